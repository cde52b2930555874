// The rank-up ceremony's content: a full-screen black-out, two great wings that sweep in over
// the pet and away again (for less motion, fade in and out over it), a touch guard while the
// show runs, the glowing skull pool that rises under the pet, sparkles in front of the camera,
// and the skull-circle background picture.
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/interface.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/render.h"
#include "game/interface/interface.h"

namespace murkle::content::ui {
namespace {

using engine::anim::ClipBuilder;
using engine::anim::Interpolation;
using engine::render::PictureCanvas;

// BuildCeremony registers builders under these two paths and hands the same paths to the
// CeremonyProcess, so the two uses have to stay equal.
constexpr const char* PoolTemplate = "Prefabs/Ceremony/RankPool";
constexpr const char* SparklesTemplate = "Prefabs/Ceremony/RankSparkles";
constexpr const char* WingPicture = "ArtAssets/Sprites/UI/Ceremony/Wing";
constexpr const char* SparklePicture = "ArtAssets/Sprites/Particles/Ceremony_Sparkle";
constexpr const char* WispPicture = "ArtAssets/Sprites/Particles/Ceremony_Wisp";
// The skull background the ceremony shows (its key in the picture table is "bg_skull").
constexpr const char* SkullBackgroundPicture =
    "ArtAssets/Sprites/Backgrounds/Skullcircle_Background";

// A position in the scene, not on the canvas: BuildCeremony gives it to "PoolPos", which is
// created without a parent.
constexpr glm::vec3 PoolPosition{0.0f, -1.35f, 0.4f};  // under the pet's feet
constexpr float SparklesAhead = 3.5f;                  // in front of the camera
// In canvas units, with nearly the proportions of the 360 x 520 wing picture (0.691 against
// 0.692), so the feathers are not visibly stretched. Change the two together.
constexpr glm::vec2 WingSize{760.0f, 1100.0f};
constexpr float WingHeight = 0.58f;  // of the screen, where the pet floats
// Sideways distance of each wing from the middle of the screen. For a wing centred on its
// position, 1260 leaves the inner edge at 1260 - 380 = 880, beyond the 540 of half a 1080 canvas,
// even with the 30 degree turn. At 250 the inner edge reaches 130 past the middle, so the two
// wings overlap by 260 and leave no gap over the pet.
constexpr float WingAway = 1260.0f, WingCovering = 250.0f;

// ---- pictures ----

// A feather: a capsule from root to tip that narrows from width to a point.
void Feather(PictureCanvas& c, glm::vec2 root, glm::vec2 tip, float width, const glm::vec4& color) {
    // The box is grown by the full width although the feather reaches only half of it from its
    // middle line, so the soft edge is not cut off.
    Paint(
        c, color,
        [&](glm::vec2 p) {
            const glm::vec2 d = tip - root;
            // How far along the feather the nearest point of its middle line lies, 0 at the root
            // and 1 at the tip. The clamp rounds both ends. Root and tip must differ, or this
            // divides zero by zero.
            const float t = std::clamp(glm::dot(p - root, d) / glm::dot(d, d), 0.0f, 1.0f);
            // The half width shrinks slowly at first and faster near the tip, down to a quarter. A
            // width of 74 gives 37 at the root, about 30 halfway and 9.25 at the tip.
            const float w = width * 0.5f * (1.0f - 0.75f * t * t);
            return glm::length(p - (root + d * t)) - w;
        },
        glm::min(root, tip) - glm::vec2(width), glm::max(root, tip) + glm::vec2(width));
}

// A left wing: the arm along the top from the shoulder (right) out to its tip, and three rows
// of long feathers hanging from it, the front rows lighter.
void PaintWing(PictureCanvas& c) {
    // Pixels of the 360 x 520 canvas given in PaintPictures, with y upwards. A different canvas
    // size needs these points and the lengths below changed too.
    const glm::vec2 shoulder{330, 440}, armTip{110, 486};
    const std::array<glm::vec4, 3> rows = {
        {{0.15f, 0.09f, 0.26f, 1}, {0.25f, 0.16f, 0.4f, 1}, {0.38f, 0.27f, 0.56f, 1}}};
    // The rows go from back to front, as each is painted over the one before. They hold 11, 9 and
    // 7 feathers, so count - 1 below is never zero.
    for (int row = 0; row < 3; ++row) {
        const float r = static_cast<float>(row);
        const int count = 11 - row * 2;
        for (int k = 0; k < count; ++k) {
            // 0 at the arm's tip, 1 at the shoulder.
            const float f = static_cast<float>(k) / static_cast<float>(count - 1);
            // 270 degrees is straight down. The back row fans from 254 at the arm's tip, leaning
            // outwards, to 276 at the shoulder, leaning slightly inwards; each row in front is
            // turned 3 degrees further.
            const float angle = glm::radians(254.0f + 22.0f * f + 3.0f * r);
            const glm::vec2 root = glm::mix(armTip, shoulder, f) + glm::vec2(0, -30.0f * r);
            // Feathers get shorter towards the shoulder and in the front rows: 380 down to 285 in
            // the back row, 220 down to 165 in the front one.
            const float reach = (380.0f - 80.0f * r) * (1.0f - 0.25f * f);
            const glm::vec2 tip = root + reach * glm::vec2(std::cos(angle), std::sin(angle));
            const glm::vec4 colour = rows[static_cast<size_t>(row)];
            // A darker, wider feather goes under each one. What shows round the narrower one on
            // top separates it from its neighbours of the same colour.
            Feather(c, root, tip, 74.0f - 12.0f * r, colour * glm::vec4(0.75f, 0.75f, 0.75f, 1));
            Feather(c, root + glm::vec2(4, 2), tip + glm::vec2(4, 6), 58.0f - 12.0f * r, colour);
        }
    }
    // The arm comes after the feathers so that it covers their roots.
    Feather(c, shoulder + glm::vec2(6, 6), armTip + glm::vec2(0, 4), 44, {0.5f, 0.4f, 0.66f, 1});
    Feather(c, shoulder, armTip, 32, {0.66f, 0.56f, 0.82f, 1});
    c.FillCircle(shoulder, 26, {0.66f, 0.56f, 0.82f, 1}, 1.5f);
}

void PaintSparkle(PictureCanvas& c) {
    c.RadialGradient({32, 32}, 30, {1, 1, 1, 0.75f}, {1, 1, 1, 0});
    // Both arms are rows of discs that shrink from radius 3.2 in the middle to 0 at the ends, for
    // example 1.6 at s = 15. The half pixel step is fine enough to make them look solid.
    for (float s = -30.0f; s <= 30.0f; s += 0.5f) {  // a four-pointed glint
        const float r = 3.2f * (1.0f - std::abs(s) / 30.0f);
        c.FillCircle({32 + s, 32}, r, {1, 1, 1, 1}, 1.0f);
        c.FillCircle({32, 32 + s}, r, {1, 1, 1, 1}, 1.0f);
    }
}

void PaintWisp(PictureCanvas& c) {
    c.RadialGradient({32, 32}, 32, {0.85f, 1, 0.98f, 0.9f}, {0.5f, 1, 0.9f, 0});
    c.FillCircle({32, 32}, 9, {1, 1, 1, 1}, 4);
}

// A skull seen from the front: a rounded dome, a jaw, two eye holes and a nose.
void SkullFace(PictureCanvas& c, glm::vec2 at, float r, const glm::vec4& bone,
               const glm::vec4& hole) {
    // The point "at" is the middle of the dome. With y upwards the jaw hangs to 1.15 r below it,
    // so the skull is taller below the point than above. The bone has to be painted before the
    // holes.
    c.FillCircle(at, r, bone, 1.2f);
    c.FillRoundedRect(at + glm::vec2(-r * 0.55f, -r * 1.15f), at + glm::vec2(r * 0.55f, -r * 0.3f),
                      r * 0.25f, bone, 1.2f);
    c.FillCircle(at + glm::vec2(-r * 0.38f, -r * 0.1f), r * 0.26f, hole, 1.2f);
    c.FillCircle(at + glm::vec2(r * 0.38f, -r * 0.1f), r * 0.26f, hole, 1.2f);
    c.FillCircle(at + glm::vec2(0, -r * 0.5f), r * 0.1f, hole, 1.0f);
}

// The ceremony's sky: deep violet fading to black, a green-blue glow where the pool lies, and
// a circle of skulls round the pet.
void PaintSkullBackground(PictureCanvas& c) {
    c.VerticalGradient({0.14f, 0.06f, 0.22f, 1}, {0.02f, 0.01f, 0.05f, 1});
    // The middle of the skull circle and its glow, on a canvas of 270 x 480.
    const glm::vec2 centre{135, 230};
    c.RadialGradient(centre, 150, {0.25f, 0.75f, 0.7f, 0.55f}, {0.25f, 0.75f, 0.7f, 0.0f});
    for (int i = 0; i < 40; ++i) {  // faint stars, the same every time
        // The remainders scatter the stars without a random generator. Star 5 has 37 * 5 * 1.618 =
        // 299.3, which wraps to x = 29.3, and lands at y = 325.9. The offset of 300 keeps them all
        // in the upper part of the picture.
        const float x = std::fmod(37.0f * static_cast<float>(i) * 1.618f, 270.0f);
        const float y = 300.0f + std::fmod(53.0f * static_cast<float>(i) * 0.777f, 180.0f);
        c.FillCircle({x, y}, 0.8f + static_cast<float>(i % 3) * 0.4f, {1, 1, 1, 0.5f}, 1.0f);
    }
    // At the widest radius, 150, a step of 0.004 moves 0.6 pixels, well under the disc's radius of
    // 2, so the discs join into an unbroken line.
    for (float a = 0.0f; a < glm::two_pi<float>(); a += 0.004f)  // the glowing circle
        c.FillCircle(centre + glm::vec2(112 * std::cos(a), 150 * std::sin(a)), 2.0f,
                     {0.55f, 1.0f, 0.9f, 0.5f}, 2.0f);
    constexpr int SkullsTable = 12;
    for (int i = 0; i < SkullsTable; ++i) {
        // The same ellipse as the glowing line, so the skulls sit on it; change the 112 and 150 in
        // both places.
        const float a = glm::two_pi<float>() * static_cast<float>(i) / SkullsTable;
        const glm::vec2 at = centre + glm::vec2(112 * std::cos(a), 150 * std::sin(a));
        // The lower skulls count as nearer: radius 12 at the bottom (sine -1), 10.5 at the sides
        // and 9 at the top.
        const float r = 9.0f + 3.0f * (1.0f - std::sin(a)) * 0.5f;  // nearer ones look bigger
        SkullFace(c, at, r, {0.86f, 0.82f, 0.9f, 1}, {0.1f, 0.05f, 0.15f, 1});
    }
}

// Safe to repeat, since names already known are skipped. The wing's name stands for the sparkle
// and the wisp as well, so those three must be registered together; the background is checked by
// itself.
void PaintPictures() {
    auto& pictures = engine::render::Pictures::Shared();
    // Painted when the ceremony first shows them.
    if (!pictures.Known(WingPicture)) {
        pictures.RegisterPainter(WingPicture, 360, 520, PaintWing);
        pictures.RegisterPainter(SparklePicture, 64, 64, PaintSparkle);
        pictures.RegisterPainter(WispPicture, 64, 64, PaintWisp);
    }
    if (!pictures.Known(SkullBackgroundPicture))
        pictures.RegisterPainter(SkullBackgroundPicture, 270, 480, PaintSkullBackground);
}

// ---- templates ----

engine::render::MeshRenderer* Part(engine::GameObject& root, const char* name,
                                   engine::render::MeshPtr mesh, glm::vec4 color,
                                   glm::vec3 position, glm::vec3 glow = glm::vec3(0.0f)) {
    // Glow is the light the part gives off by itself; left at zero, the part shows only its base
    // colour under the scene's lights. The renderer is returned so that callers can adjust the
    // material further.
    engine::render::Material look;
    look.baseColor = color;
    look.emission = glow;
    return engine::render::AddMeshPart(root, name, std::move(mesh), look, position);
}

// The pool: a stone rim with a glowing lip, a shining surface, skulls round it and souls
// rising from it.
void BuildPool(engine::GameObject& root) {
    using engine::render::Shapes::Cylinder;
    using engine::render::Shapes::Sphere;
    using engine::render::Shapes::Torus;
    // The sizes fit together: the surface (1.45) reaches just past the lip (1.42), which hides its
    // edge, and the skulls below stand on the rim's own radius of 1.55.
    Part(root, "Rim", Torus(1.55f, 0.18f, 48, 16), {0.3f, 0.24f, 0.4f, 1}, {0, 0, 0});
    Part(root, "Lip", Torus(1.42f, 0.05f, 48, 8), {0.5f, 1.0f, 0.9f, 1}, {0, 0.12f, 0},
         {0.35f, 0.9f, 0.8f})
        ->material.unlit = true;
    auto* surface = Part(root, "Surface", Cylinder(1.45f, 0.05f, 48), {0.1f, 0.32f, 0.4f, 1},
                         {0, 0.02f, 0}, {0.04f, 0.22f, 0.26f});
    surface->material.shininess = 80.0f;
    surface->material.specular = 0.8f;
    constexpr int SkullsTable = 8;
    for (int i = 0; i < SkullsTable; ++i) {
        // The half step starts the ring at 22.5 degrees, which puts two skulls either side of the
        // point nearest the camera instead of one straight in front.
        const float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / SkullsTable;
        const glm::vec3 at{1.55f * std::cos(a), 0.2f, 1.55f * std::sin(a)};
        // The skulls are not turned to follow the ring, so one eye offset towards -z makes all of
        // them face the camera. The eyes' centres lie about 0.187 from the skull's middle, just
        // inside its 0.2, so they bulge out and stay visible.
        auto* skull = Part(root, "Skull", Sphere(0.2f, 16, 10), {0.9f, 0.86f, 0.8f, 1}, at);
        skull->material.specular = 0.1f;
        // Eye holes towards the camera, which looks along +z.
        for (float side : {-1.0f, 1.0f})
            Part(skull->gameObject(), "Eye", Sphere(0.055f, 10, 6), {0.08f, 0.04f, 0.1f, 1},
                 {side * 0.075f, 0.02f, -0.17f})
                ->material.specular = 0.0f;
    }
    // A child of the pool, so the wisps move and vanish with it.
    engine::GameObject* wisps = root.world().CreateObject("Wisps", &root.transform());
    auto* ps = wisps->AddComponent<engine::render::ParticleSystem>();
    ps->picture = WispPicture;
    ps->additive = true;
    // At 14 a second and at most 2.4 seconds of life about 34 wisps are alive at once, so the
    // limit of 60 does not thin them out.
    ps->emissionRate = 14.0f;
    ps->maxParticles = 60;
    // Narrower than the lip, so the wisps start over the surface and not in the stone.
    ps->shapeRadius = 1.1f;
    ps->direction = {0, 1, 0};
    ps->spreadAngle = 12.0f;
    ps->startSpeed = {0.5f, 1.1f};
    ps->startLifetime = {1.6f, 2.4f};
    ps->startSize = {0.12f, 0.26f};
    ps->startColor = {{0.5f, 1.0f, 0.9f, 0.9f}, {0.75f, 0.7f, 1.0f, 0.9f}};
    // The alpha multiplies in over the first fifth of a wisp's life and then fades to the end,
    // which avoids wisps popping in or out.
    ps->colorOverLife.keys = {
        {0.0f, glm::vec4(1, 1, 1, 0)}, {0.2f, glm::vec4(1)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
}

// Sparkles that burst and drift in front of the camera, wherever the camera is.
void BuildSparkles(engine::GameObject& root) {
    // The camera is read once, when the template is built, so the sparkles do not follow it if it
    // moves later. The result is a world position written to localPosition, which is right only
    // for a root without a moved parent. With no main camera the root stays where it is.
    if (const engine::render::Camera* camera = engine::render::Camera::main()) {
        const engine::Transform& t = camera->transform();
        root.transform().localPosition =
            t.position() + t.rotation() * glm::vec3(0, 0, SparklesAhead);
    }
    auto* ps = root.AddComponent<engine::render::ParticleSystem>();
    ps->picture = SparklePicture;
    ps->additive = true;
    ps->duration = 1.0f;
    ps->emissionRate = 30.0f;
    // Forty at once, then about thirty more over the second of emission.
    ps->bursts = {{0.0f, 40}};
    ps->maxParticles = 160;
    ps->shapeRadius = 0.6f;
    ps->spreadAngle = 180.0f;
    ps->startSpeed = {0.6f, 2.0f};
    ps->drag = 0.8f;
    ps->gravityModifier = -0.03f;
    ps->startLifetime = {1.0f, 1.8f};
    ps->startSize = {0.12f, 0.32f};
    ps->startRotation = {0.0f, 45.0f};
    ps->angularVelocity = {-90.0f, 90.0f};
    ps->startColor = {{1.0f, 0.85f, 0.4f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    ps->colorOverLife.keys = {
        {0.0f, glm::vec4(1)}, {0.7f, glm::vec4(1)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
}

// ---- the animator ----

engine::anim::ClipPtr Screen(const char* name, float length, float fromAlpha, float toAlpha,
                             bool guarded) {
    // One clip sets both the darkness and the touch guard, so the two cannot drift apart. It finds
    // them by name among the ceremony's children, so the names must match those in BuildCeremony.
    // With a length of 0 both keys fall at the same time, so the two alphas should be equal.
    return ClipBuilder(name)
        .Length(length)
        .Curve("BlackOut", "color.a", {{0, fromAlpha}, {length, toAlpha}}, Interpolation::Smooth)
        .Active("TouchGuard", {{0.0f, guarded}})
        .Build();
}

// The wings from one place, turn and opacity to another.
struct WingPose {
    float x, turn, alpha;
};

engine::anim::ClipPtr Wings(const char* name, float length, WingPose from, WingPose to) {
    ClipBuilder clip(name);
    clip.Length(length);
    for (float side : {-1.0f, 1.0f}) {
        const char* wing = side < 0 ? "WingLeft" : "WingRight";
        clip.Curve(wing, "localPosition.x", {{0, side * from.x}, {length, side * to.x}},
                   Interpolation::Smooth)
            .Curve(wing, "localEulerAngles.z", {{0, -side * from.turn}, {length, -side * to.turn}},
                   Interpolation::Smooth)
            .Curve(wing, "color.a", {{0, from.alpha}, {length, to.alpha}}, Interpolation::Smooth);
    }
    return clip.Build();
}

// The show's animation; for less motion the wings fade in and out over the pet, still.
engine::anim::ControllerPtr CeremonyAnimation(bool wanted) {
    auto make = [](bool calm) {
        engine::anim::ControllerBuilder b(calm ? "CeremonyCalm" : "Ceremony");
        b.Trigger("BlackOut").Trigger("Reveal").Trigger("WingsCover").Trigger("WingsRemove");
        // The screen goes dark and clears twice: onto the pool, then back to the main screen.
        // Touches are kept off from the first dark to the last clear.
        const auto clear = Screen("Clear", 0, 0, 0, false);
        const auto darken = Screen("Darken", 0.8f, 0, 1, true);
        const auto dark = Screen("Dark", 0, 1, 1, true);
        const auto brighten = Screen("Brighten", 0.8f, 1, 0, true);
        auto& screen = b.Layer("Screen");
        screen.State("Clear", clear)
            .State("Darken", darken)
            .State("Dark", dark)
            .State("Brighten", brighten)
            .State("Stage", Screen("Stage", 0, 0, 0, true))
            .State("DarkenAgain", darken)
            .State("DarkAgain", dark)
            .State("BrightenAgain", brighten);
        screen.Transition("Clear", "Darken").When("BlackOut");
        screen.Transition("Darken", "Dark").ExitTime(1);
        screen.Transition("Dark", "Brighten").When("Reveal");
        screen.Transition("Brighten", "Stage").ExitTime(1);
        screen.Transition("Stage", "DarkenAgain").When("BlackOut");
        screen.Transition("DarkenAgain", "DarkAgain").ExitTime(1);
        screen.Transition("DarkAgain", "BrightenAgain").When("Reveal");
        screen.Transition("BrightenAgain", "Clear").ExitTime(1);
        // The wings swoop in turning, flutter while they cover the pet, and swoop away.
        const auto flutter = ClipBuilder("WingsFlutter")
                                 .Loop()
                                 .Length(1.2f)
                                 .Curve("WingLeft", "localPosition.x", {{0, -WingCovering}})
                                 .Curve("WingRight", "localPosition.x", {{0, WingCovering}})
                                 .Curve("WingLeft", "localEulerAngles.z",
                                        {{0, 0}, {0.6f, -5}, {1.2f, 0}}, Interpolation::Smooth)
                                 .Curve("WingRight", "localEulerAngles.z",
                                        {{0, 0}, {0.6f, 5}, {1.2f, 0}}, Interpolation::Smooth)
                                 .Build();
        const WingPose away = calm ? WingPose{WingCovering, 0, 0} : WingPose{WingAway, 30, 1};
        const WingPose covering{WingCovering, 0, 1};
        auto& wings = b.Layer("Wings");
        wings.State("Away", Wings("WingsAway", 0, away, away))
            .State("Covering", Wings("WingsCovering", 1.0f, away, covering))
            .State("Covered", calm ? Wings("WingsStill", 0, covering, covering) : flutter)
            .State("Uncovering", Wings("WingsUncovering", 0.9f, covering, away));
        wings.Transition("Away", "Covering").When("WingsCover");
        wings.Transition("Covering", "Covered").ExitTime(1);
        wings.Transition("Covered", "Uncovering").When("WingsRemove");
        wings.Transition("Covering", "Uncovering").When("WingsRemove");
        wings.Transition("Uncovering", "Away").ExitTime(1);
        return b.Build();
    };
    static const engine::anim::ControllerPtr lively = make(false), still = make(true);
    return wanted ? still : lively;
}

engine::ui::Image* FullScreen(engine::Transform* parent, const char* name, glm::vec4 color) {
    auto* image = engine::ui::CreateImage(parent, name, "", {0, 0});
    Fill(image);
    image->color = color;
    return image;
}

}  // namespace

engine::GameObject* BuildCeremony(engine::Transform* parent, engine::ui::Image* background) {
    PaintPictures();
    engine::Resources& resources = engine::Resources::Shared();
    resources.RegisterTemplate(PoolTemplate, BuildPool);
    resources.RegisterTemplate(SparklesTemplate, BuildSparkles);

    engine::ui::RectTransform* root =
        engine::ui::CreateElement(parent, "CeremonyController", {0, 0});
    root->StretchToParent();
    root->transform().SetAsLastSibling();  // over everything built before it
    engine::GameObject& ceremony = root->gameObject();
    engine::World& world = ceremony.world();

    // Invisible, but it takes every touch while the ceremony runs.
    FullScreen(&root->transform(), "TouchGuard", glm::vec4(0.0f))->gameObject().SetActive(false);
    for (float side : {-1.0f, 1.0f}) {
        auto* wing = engine::ui::CreateImage(
            &root->transform(), side < 0 ? "WingLeft" : "WingRight", WingPicture, WingSize);
        Place(wing, {0.5f, WingHeight}, {side * WingAway, 0});
        wing->raycastTarget = false;
        wing->transform().localScale.x = -side;  // the picture is a left wing
    }
    auto* blackOut = FullScreen(&root->transform(), "BlackOut", {0, 0, 0, 0});
    blackOut->raycastTarget = false;

    FollowMotionSetting(*ceremony.AddComponent<engine::anim::Animator>(), CeremonyAnimation(false),
                        CeremonyAnimation(true), "Clear");
    auto* process = ceremony.AddComponent<CeremonyProcess>();
    process->poolObjectRef = PoolTemplate;
    process->atCameraParticles = SparklesTemplate;
    engine::GameObject* poolPos = world.CreateObject("PoolPos");
    poolPos->transform().localPosition = PoolPosition;
    process->poolPos = poolPos;
    if (background) {
        auto* manipulator = background->gameObject().GetComponent<ImageManipulator>();
        if (!manipulator) manipulator = background->gameObject().AddComponent<ImageManipulator>();
        manipulator->myImage = background;
        process->backgroundCanvas = manipulator;
    } else {
        engine::Log::Warning("The ceremony has no background image to swap.");
    }
    return &ceremony;
}

}  // namespace murkle::content::ui
