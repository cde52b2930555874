// The pet's five particle effects: hearts, souls, a happy splash of stars, a golden equip shower
// and a pulse ring. Each template plays one burst when made (the game caps it with maxParticles
// and destroys the copy after `duration`), so every particle is big and lives less than that.
// Instantiating places a copy's root at the origin, so the system sits on a child at its place
// in the world around the pet (floor point (0, -3, 0), head about (0, 0.3, 0), camera at -z).
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/art/art_internal.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace murkle::content::art {
namespace {

using engine::render::ParticleSystem;

constexpr const char* PicturePrefix = "ArtAssets/Sprites/Particles/Pictures/";
constexpr int Size = 128;
// Half of Size, written out by hand. The coordinates in the painters below also assume 128 pixels,
// so a new Size means changing them too.
constexpr glm::vec2 Mid{64.0f, 64.0f};
// Together they span the whole canvas, for fills that don't work out a tighter box.
const glm::vec2 Lo(0.0f), Hi(static_cast<float>(Size));

// ---- pictures ----

Canvas HeartPicture() {
    Canvas c(Size, Size);
    // Built once and captured by reference, since the distance is measured anew for each pixel.
    const std::vector<glm::vec2> heart = Heart({64, 62}, 104);
    auto shape = [&](glm::vec2 p) { return sdf::Polygon(p, heart); };
    Glow(c, Mid, 64, {1.0f, 0.55f, 0.7f, 0.35f});
    // Taking 5 off the distance grows the heart by 5 pixels. This white shape has to go down
    // first: the pink one then covers its middle and leaves a rim.
    Fill(
        c, Lo, Hi, [&](glm::vec2 p) { return shape(p) - 5.0f; }, {1, 1, 1, 0.95f}, 1.5f);
    Fill(
        c, Lo, Hi, shape,
        [](glm::vec2 p) {
            // y points up, so the colour runs from deep pink at the tip to light pink at the
            // lobes, halfway at y = 55.
            return glm::vec4(glm::mix(glm::vec3(0.90f, 0.16f, 0.38f), glm::vec3(1.0f, 0.50f, 0.66f),
                                      std::clamp(p.y / 110.0f, 0.0f, 1.0f)),
                             1.0f);
        },
        1.5f);
    // The two highlights sit on the left lobe and come last, or the pink fill would cover them.
    Fill(
        c, Lo, Hi,
        [](glm::vec2 p) {
            return sdf::Ellipse(p, {42, 80}, {10, 14});
        },
        {1, 1, 1, 0.85f}, 2.0f);
    Fill(
        c, Lo, Hi,
        [](glm::vec2 p) {
            return sdf::Circle(p, {38, 60}, 4);
        },
        {1, 1, 1, 0.8f}, 1.5f);
    return c;
}

// A little soul: a glowing flame with a face, painted light so the tint colours it.
Canvas SoulPicture() {
    Canvas c(Size, Size);
    Glow(c, {64, 52}, 62, {1, 1, 1, 0.45f});
    auto body = [](glm::vec2 p) {
        // A round bottom and a tail that curls up to the top.
        const float sway = 7.0f * std::sin((p.y - 40.0f) / 22.0f);
        const float tail = sdf::Polygon(p - glm::vec2(sway, 0), {{42, 50}, {86, 50}, {66, 116}});
        // The 10-pixel blend melts the tail into the round body, where a plain minimum would leave
        // a crease.
        return sdf::SmoothUnion(sdf::Circle(p, {64, 46}, 25), tail, 10);
    };
    Fill(
        c, Lo, Hi, body,
        [](glm::vec2 p) {
            // Only grey levels, from 1 near the middle down to 0.72 at 60 pixels out, so the hue
            // is left to the effect's startColor.
            const float t = std::clamp(glm::length(p - glm::vec2(60, 50)) / 60.0f, 0.0f, 1.0f);
            return glm::vec4(glm::vec3(glm::mix(1.0f, 0.72f, t)), glm::mix(1.0f, 0.75f, t));
        },
        3.0f);
    // The eyes stand 9 pixels to either side of the body's centre line at 64, painted after the
    // body so they show.
    for (float x : {55.0f, 73.0f})
        Fill(
            c, Lo, Hi,
            [x](glm::vec2 p) {
                return sdf::Ellipse(p, {x, 46}, {4, 5.5f});
            },
            {0.08f, 0.10f, 0.16f, 1}, 1.2f);
    Fill(
        c, Lo, Hi,
        [](glm::vec2 p) {
            // With y up, 200 to 340 degrees is the lower part of the circle, which makes a smile.
            return sdf::Arc(p, {64, 38}, 5, 2.5f, 200, 340);
        },
        {0.08f, 0.10f, 0.16f, 1}, 1.2f);
    return c;
}

// A happy starburst: a round-pointed gold star with small sparkles around it.
Canvas SplashPicture() {
    Canvas c(Size, Size);
    Glow(c, Mid, 64, {1.0f, 0.95f, 0.7f, 0.4f});
    const std::vector<glm::vec2> star = Star({64, 62}, 34, 16, 5);
    // Growing a polygon outward rounds its corners, so the 4 pixels here give the star blunt
    // points. The white layer below takes 4 more and shows as an outline.
    auto shape = [&](glm::vec2 p) { return sdf::Polygon(p, star) - 4.0f; };
    Fill(
        c, Lo, Hi, [&](glm::vec2 p) { return shape(p) - 4.0f; }, {1, 1, 1, 1}, 1.5f);
    Fill(
        c, Lo, Hi, shape,
        [](glm::vec2 p) {
            return glm::vec4(glm::mix(glm::vec3(1.0f, 0.70f, 0.20f), glm::vec3(1.0f, 0.92f, 0.45f),
                                      std::clamp((p.y - 30.0f) / 70.0f, 0.0f, 1.0f)),
                             1.0f);
        },
        1.5f);
    struct Bit {
        glm::vec2 at;
        // The radius of the long points; the short ones are 0.3 of it.
        float size;
        glm::vec4 color;
    };
    const Bit bits[] = {{{18, 96}, 11, {1.0f, 0.55f, 0.75f, 1}},
                        {{108, 100}, 9, {0.55f, 0.9f, 1.0f, 1}},
                        {{112, 30}, 10, {1.0f, 0.55f, 0.75f, 1}},
                        {{16, 26}, 8, {0.6f, 1.0f, 0.7f, 1}}};
    for (const Bit& b : bits) {
        const std::vector<glm::vec2> sparkle = Star(b.at, b.size, b.size * 0.3f, 4);
        // The box needs only the sparkle's own reach, because Fill widens it by the softness.
        Fill(
            c, b.at - b.size, b.at + b.size, [&](glm::vec2 p) { return sdf::Polygon(p, sparkle); },
            b.color, 1.2f);
    }
    return c;
}

// A twinkle: a long four-pointed glint in a glow, with two small ones beside it.
Canvas TwinklePicture() {
    Canvas c(Size, Size);
    Glow(c, Mid, 60, {1.0f, 0.9f, 0.6f, 0.55f});
    // Each entry is x, y and the length of the long points.
    for (glm::vec3 s : {glm::vec3(64, 64, 48), glm::vec3(26, 96, 13), glm::vec3(100, 30, 11)}) {
        // An inner radius of 0.16 keeps the arms thin: 48 long gives under 8 at the waist.
        const std::vector<glm::vec2> glint = Star({s.x, s.y}, s.z, s.z * 0.16f, 4);
        Fill(
            c, Lo, Hi, [&](glm::vec2 p) { return sdf::Polygon(p, glint); }, {1, 1, 1, 1}, 1.2f);
    }
    Fill(
        c, Lo, Hi, [](glm::vec2 p) { return sdf::Circle(p, Mid, 9); }, {1, 1, 1, 1}, 2.0f);
    return c;
}

// A soft ring for the pulse, bright on its rim and faint inside.
Canvas RingPicture() {
    Canvas c(Size * 2, Size * 2);
    // On this double-sized canvas the middle is at Size, 128, not at Mid.
    const glm::vec2 mid(F(Size));
    Fill(
        c, glm::vec2(0.0f), glm::vec2(F(Size * 2)),
        [&](glm::vec2 p) { return sdf::Circle(p, mid, 120); },
        [&](glm::vec2 p) {
            // A bell curve around radius 100. There the alpha is clamped to 1, 13 pixels away it
            // is about 0.49, and the middle keeps the faint 0.12. The disc of radius 120 trims the
            // outer tail.
            const float d = (glm::length(p - mid) - 100.0f) / 13.0f;
            return glm::vec4(1, 1, 1, std::clamp(std::exp(-d * d) + 0.12f, 0.0f, 1.0f));
        },
        6.0f);
    return c;
}

// ---- templates ----

struct Effect {
    const char* name;  // the template is ArtAssets/Sprites/Particles/<name>_Particles
    // A plain function pointer, so listing an effect paints nothing; the work waits for the
    // picture's painter to be called.
    Canvas (*paint)();
    glm::vec3 place;  // world position of the emitter
    // Being a plain pointer it takes only lambdas without captures, so an effect's settings can't
    // depend on outside values.
    void (*tune)(ParticleSystem&);
};

// `in` and `out` are fractions of a particle's life and must satisfy 0 < in < out < 1 to keep the
// keys in rising order.
void FadeInOut(ParticleSystem& s, float in, float out) {
    s.colorOverLife.keys = {
        {0.0f, {1, 1, 1, 0}}, {in, {1, 1, 1, 1}}, {out, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
}

const Effect Effects[] = {
    {"Heart",
     HeartPicture,
     {0.0f, 1.3f, -1.1f},
     [](ParticleSystem& s) {
         // The burst fires at time 0 and the longest life is 1.7, so the last heart is gone before
         // 1.8. Raising a lifetime in one of these effects means raising its duration too.
         s.duration = 1.8f;
         s.startLifetime = {1.4f, 1.7f};
         s.startSpeed = {1.0f, 1.5f};
         s.spreadAngle = 28.0f;
         s.shapeRadius = 0.35f;
         // Negative gravity lifts the hearts while drag slows their first push.
         s.gravityModifier = -0.04f;
         s.drag = 0.7f;
         s.startSize = {0.7f, 0.9f};
         s.startRotation = {-18.0f, 18.0f};
         s.angularVelocity = {-25.0f, 25.0f};
         s.startColor = {glm::vec4(1.0f), {1.0f, 0.85f, 0.92f, 1.0f}};
         FadeInOut(s, 0.08f, 0.7f);
         // Grows past full size to 1.15 and settles back, which reads as a pop.
         s.sizeOverLife.keys = {{0.0f, 0.3f}, {0.15f, 1.15f}, {0.3f, 1.0f}, {1.0f, 0.85f}};
     }},
    {"Soul",
     SoulPicture,
     {0.0f, -0.9f, -1.2f},
     [](ParticleSystem& s) {
         s.duration = 2.0f;
         s.startLifetime = {1.5f, 1.9f};
         s.startSpeed = {0.7f, 1.2f};
         s.spreadAngle = 20.0f;
         // A much wider start area than the hearts' 0.35, so the souls rise around the pet and not
         // from one spot.
         s.shapeRadius = 1.7f;
         s.gravityModifier = -0.03f;
         s.drag = 0.3f;
         s.startSize = {0.85f, 1.1f};
         s.startRotation = {-12.0f, 12.0f};
         s.angularVelocity = {-20.0f, 20.0f};
         s.startColor = {{0.45f, 1.0f, 0.85f, 1.0f}, {0.55f, 0.85f, 1.0f, 1.0f}};
         FadeInOut(s, 0.15f, 0.65f);
         s.sizeOverLife.keys = {{0.0f, 0.5f}, {0.25f, 1.0f}, {1.0f, 0.75f}};
     }},
    // The climax's stars burst upwards from over the hood, so none crosses the pet's face.
    {"Splash",
     SplashPicture,
     {0.0f, 1.5f, -1.3f},
     [](ParticleSystem& s) {
         s.duration = 1.2f;
         s.startLifetime = {0.8f, 1.1f};
         s.startSpeed = {3.0f, 4.2f};
         s.direction = {0.0f, 1.0f, 0.0f};
         s.spreadAngle = 75.0f;
         s.drag = 3.0f;
         s.startSize = {0.85f, 1.05f};
         s.startRotation = {-30.0f, 30.0f};
         s.angularVelocity = {-160.0f, 160.0f};
         s.startColor = {glm::vec4(1.0f), {1.0f, 0.95f, 0.85f, 1.0f}};
         FadeInOut(s, 0.05f, 0.7f);
         s.sizeOverLife.keys = {{0.0f, 0.2f}, {0.2f, 1.2f}, {0.5f, 1.0f}, {1.0f, 0.3f}};
     }},
    {"Equip",
     TwinklePicture,
     {0.0f, 2.3f, -0.9f},
     [](ParticleSystem& s) {
         s.duration = 1.6f;
         s.startLifetime = {1.1f, 1.5f};
         s.startSpeed = {0.6f, 1.2f};
         // Starts about 2 above the head and falls, with positive gravity adding to the downward
         // push.
         s.direction = {0.0f, -1.0f, 0.0f};
         s.spreadAngle = 20.0f;
         s.shapeRadius = 1.2f;
         s.gravityModifier = 0.12f;
         s.drag = 0.5f;
         s.startSize = {0.9f, 1.3f};
         s.angularVelocity = {-90.0f, 90.0f};
         s.startColor = {{1.0f, 0.82f, 0.35f, 1.0f}, {1.0f, 0.95f, 0.7f, 1.0f}};
         s.additive = true;
         FadeInOut(s, 0.08f, 0.75f);
         // It twinkles: the size swells and dips a few times.
         s.sizeOverLife.keys = {{0.0f, 0.2f},   {0.12f, 1.1f}, {0.3f, 0.6f}, {0.45f, 1.0f},
                                {0.62f, 0.55f}, {0.8f, 0.9f},  {1.0f, 0.2f}};
     }},
    {"Pulse",
     RingPicture,
     {0.0f, -0.5f, -1.2f},
     [](ParticleSystem& s) {
         s.duration = 1.2f;
         // Both ends of each range are equal, so the burst's three rings live, grow and fade in
         // step.
         s.startLifetime = {1.0f, 1.0f};
         s.startSpeed = {0.0f, 0.0f};
         s.startSize = {1.2f, 1.2f};
         s.startColor = {{1.0f, 0.78f, 0.9f, 0.9f}, {1.0f, 0.78f, 0.9f, 0.9f}};
         s.additive = true;
         // Not FadeInOut: the ring is already faintly visible at birth and fades from a tenth of
         // its life to the end, while it keeps growing.
         s.colorOverLife.keys = {
             {0.0f, {1, 1, 1, 0.2f}}, {0.1f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
         s.sizeOverLife.keys = {{0.0f, 0.5f}, {0.5f, 2.9f}, {1.0f, 4.0f}};
     }},
};

// Shared by the path list and the registration, so the two can't drift apart. The first entry
// gives ArtAssets/Sprites/Particles/Heart_Particles.
std::string TemplatePath(const Effect& e) {
    return std::string("ArtAssets/Sprites/Particles/") + e.name + "_Particles";
}

}  // namespace

std::vector<std::string> ParticleTemplatePaths() {
    std::vector<std::string> paths;
    for (const Effect& e : Effects)
        paths.push_back(TemplatePath(e));
    return paths;
}

void RegisterParticles() {
    // The pictures are painted when first drawn. A soft round glow, also the halo of the
    // decorations' lights.
    engine::render::Pictures::Shared().RegisterPainter(GlowPicture, [] {
        Canvas glow(64, 64);
        // The radius reaches the canvas edge, where Glow falls to zero, so the square border
        // doesn't show.
        Glow(glow, {32, 32}, 32, {1, 1, 1, 1});
        glow.Register(GlowPicture);
    });
    for (const Effect& effect : Effects) {
        const std::string picture = std::string(PicturePrefix) + effect.name;
        // The effect is held by reference because the table outlives this call; the name is a loop
        // local and has to be copied.
        engine::render::Pictures::Shared().RegisterPainter(
            picture, [&effect, picture] { effect.paint().Register(picture); });
        engine::Resources::Shared().RegisterTemplate(
            TemplatePath(effect), [&effect, picture](engine::GameObject& root) {
                engine::GameObject* emitter = root.world().CreateObject(
                    std::string(effect.name) + " Emitter", &root.transform());
                emitter->transform().localPosition = effect.place;
                auto* s = emitter->AddComponent<ParticleSystem>();
                // No looping and no steady rate leave the burst of three at time 0 as the only
                // source of particles.
                s->looping = false;
                s->emissionRate = 0.0f;
                s->maxParticles = 3;
                s->bursts = {{0.0f, 3}};
                s->picture = picture;
                // Runs last, so an effect may override the shared settings above.
                effect.tune(*s);
            });
    }
}

}  // namespace murkle::content::art
