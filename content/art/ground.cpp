// The decorations' grounds: a height field flat under the pet and rising a little in mounds
// further out, wearing a painted surface per setting (grass, rock, moss, sand, stone flags)
// whose colour is the setting's ground tone less the light it gets.
#include <cmath>
#include <cstring>
#include <string>

#include "content/art/decorations_internal.h"
#include "content/common.h"

namespace murkle::content::art {
namespace {

using namespace engine::render;

// Lit from above, a flat ground shows about this much brighter than its colour.
constexpr float LightOnGround = 1.1f;
// Solid ground up to here, then the strip that fades out by the far end.
constexpr float FadeFrom = 7.5f, FarEnd = 12.5f;
constexpr int SurfaceSize = 512;

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// ---- ground surfaces ----

// The surface picture spans the whole ground; pixels to world: x -9..9, z -7..12.5.
glm::vec2 World(glm::vec2 pixel) {
    return {-9.0f + 18.0f * pixel.x / F(SurfaceSize), -7.0f + 19.5f * pixel.y / F(SurfaceSize)};
}

glm::vec4 Tone(glm::vec4 c, float k) {
    return {glm::vec3(c) * k, 1.0f};
}

void Strokes(Canvas& c, int count, glm::vec4 a, glm::vec4 b, float length, float width,
             uint32_t seed) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        const glm::vec2 at{dice.Range(0.0f, F(SurfaceSize)), dice.Range(0.0f, F(SurfaceSize))};
        const glm::vec2 tip =
            at + glm::vec2(dice.Range(-0.4f, 0.4f), 1.0f) * length * dice.Range(0.6f, 1.2f);
        const glm::vec4 color = glm::mix(a, b, dice.Next());
        Fill(
            c, glm::min(at, tip) - width, glm::max(at, tip) + width,
            [&](glm::vec2 p) { return sdf::Segment(p, at, tip, width); }, color, 1.0f);
    }
}

void Blobs(Canvas& c, int count, glm::vec4 a, glm::vec4 b, float radius, uint32_t seed) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        const glm::vec2 at{dice.Range(0.0f, F(SurfaceSize)), dice.Range(0.0f, F(SurfaceSize))};
        const glm::vec2 r = glm::vec2(dice.Range(0.5f, 1.0f), dice.Range(0.4f, 0.8f)) * radius;
        Fill(
            c, at - r - 6.0f, at + r + 6.0f, [&](glm::vec2 p) { return sdf::Ellipse(p, at, r); },
            glm::mix(a, b, dice.Next()), radius * 0.5f);
    }
}

void GrassSurface(Canvas& c, glm::vec4 base, uint32_t seed) {
    Blobs(c, 50, Tone(base, 0.85f), Tone(base, 1.12f), 40.0f, seed);
    Strokes(c, 2600, Tone(base, 0.75f), Tone(base, 1.25f), 7.0f, 0.9f, seed + 1);
}

void PaintSurface(Canvas& c, Setting setting, glm::vec4 base) {
    switch (setting) {
        case Setting::Grave:
            GrassSurface(c, base, 3);
            Blobs(c, 40, {0.36f, 0.28f, 0.24f, 0.6f}, {0.30f, 0.22f, 0.20f, 0.6f}, 9.0f, 5);
            Blobs(c, 90, {0.62f, 0.40f, 0.22f, 0.8f}, {0.55f, 0.30f, 0.20f, 0.8f}, 2.5f,
                  6);  // leaves
            break;
        case Setting::Moon:
            Blobs(c, 80, Tone(base, 0.82f), Tone(base, 1.15f), 36.0f, 7);
            for (int i = 0; i < 14; ++i) {  // cracks: wandering lines
                Dice dice(static_cast<uint32_t>(40 + i));
                std::vector<glm::vec2> crack{{dice.Range(0, 512), dice.Range(0, 512)}};
                float heading = dice.Range(0.0f, 6.283f);
                for (int k = 0; k < 7; ++k) {
                    heading += dice.Range(-0.6f, 0.6f);
                    crack.push_back(crack.back() +
                                    glm::vec2(std::cos(heading), std::sin(heading)) * 14.0f);
                }
                FillStroke(c, crack, 0.8f, glm::vec4(glm::vec3(Tone(base, 0.6f)), 0.55f), 1.2f);
            }
            Blobs(c, 160, Tone(base, 1.25f), Tone(base, 1.4f), 3.0f, 8);  // pebbles
            break;
        case Setting::Forest:
            Blobs(c, 70, Tone(base, 0.8f), Tone(base, 1.2f), 34.0f, 9);
            Strokes(c, 1400, {0.40f, 0.28f, 0.18f, 0.7f}, {0.30f, 0.22f, 0.16f, 0.7f}, 5.0f, 0.7f,
                    10);
            Strokes(c, 1600, Tone(base, 0.8f), Tone(base, 1.3f), 5.0f, 0.9f, 11);
            break;
        case Setting::Cliff: {
            GrassSurface(c, base, 12);
            // A worn path winding back from the front.
            std::vector<glm::vec2> path;
            for (int i = 0; i <= 20; ++i) {
                const float t = F(i) / 20.0f;
                path.push_back({F(SurfaceSize) * (0.5f + 0.18f * std::sin(t * 5.0f + 1.0f) * t),
                                F(SurfaceSize) * t});
            }
            FillStroke(c, path, 12.0f, {0.50f, 0.42f, 0.30f, 0.55f}, 10.0f);
            Blobs(c, 200, {1.0f, 1.0f, 0.95f, 0.9f}, {1.0f, 0.85f, 0.4f, 0.9f}, 1.6f,
                  13);  // daisies
            break;
        }
        case Setting::Beach:
            Paint(c, [](glm::vec2 p) {
                const glm::vec2 w = World(p);
                const float ripple =
                    0.5f + 0.5f * std::sin(w.y * 7.0f + 0.8f * Wave(w.x * 0.9f, 1.0f));
                return glm::vec4(0.0f, 0.0f, 0.0f, 0.05f * ripple);
            });
            Blobs(c, 500, {1.0f, 1.0f, 1.0f, 0.25f}, {0.3f, 0.25f, 0.2f, 0.25f}, 1.5f, 14);
            // Wet sand towards the water.
            Paint(c, [](glm::vec2 p) {
                const float wet = Smooth((World(p).y - 7.0f) / 4.0f);
                return glm::vec4(0.10f, 0.12f, 0.18f, 0.35f * wet);
            });
            break;
        case Setting::Temple:
            // Stone flags a little over a unit across, each its own shade, with dark joints.
            Paint(c, [base](glm::vec2 p) {
                const glm::vec2 w = World(p) / 1.15f;
                const glm::vec2 cell = glm::floor(w + glm::vec2(std::floor(w.y) * 0.5f, 0.0f));
                const glm::vec2 in = w + glm::vec2(std::floor(w.y) * 0.5f, 0.0f) - cell;
                const float edge =
                    std::min(std::min(in.x, 1.0f - in.x), std::min(in.y, 1.0f - in.y));
                const float shade =
                    0.9f + 0.2f * (0.5f + 0.5f * std::sin(cell.x * 12.9898f + cell.y * 78.233f));
                return edge < 0.035f ? Tone(base, 0.55f) : Tone(base, shade);
            });
            Blobs(c, 60, {0.26f, 0.36f, 0.24f, 0.5f}, {0.2f, 0.3f, 0.2f, 0.5f}, 6.0f, 15);
            break;
    }
}

// Flat where the pet floats, rising a little in soft mounds further out.
float Height(float x, float z, float relief, float seed) {
    const float away = std::max(std::abs(x) - 3.0f, z - 3.0f);
    const float rise = Smooth(away / 3.0f);
    if (rise == 0.0f) return GroundTop;  // the flat middle: no mounds to work out
    const float mounds =
        0.6f + 0.4f * Wave(x * 0.7f + z * 0.3f, seed) * Wave(z * 0.5f - x * 0.2f, seed + 1.0f);
    return GroundTop + relief * rise * mounds;
}

float Seed(const GroundLook& look) {
    return F(static_cast<int>(look.setting)) * 1.3f;
}

}  // namespace

float GroundHeight(const GroundLook& look, float x, float z) {
    return Height(x, z, look.relief, Seed(look));
}

std::string PaintGroundSurface(Setting setting) {
    const SettingTones& tones = TonesOf(setting);
    const std::string path = "ArtAssets/Sprites/Backgrounds/Ground/" + std::string(tones.word);
    const glm::vec4 base = Tone(tones.ground, 1.0f / LightOnGround);
    // Painted when the ground is first drawn.
    engine::render::Pictures::Shared().RegisterPainter(path, [path, setting, base] {
        Canvas canvas(SurfaceSize, SurfaceSize, base);
        PaintSurface(canvas, setting, base);
        canvas.Register(path);
    });
    return path;
}

void BuildGround(engine::GameObject& root, const GroundLook& d, const std::string& surface) {
    const float seed = Seed(d);
    GroundShape shape;
    shape.height = [&d, seed](float x, float z) { return Height(x, z, d.relief, seed); };
    shape.color = [seed](float x, float z) {
        // Broad light and dark patches, darker towards the sides; see-through at the far end.
        const float patch =
            0.94f + 0.08f * Wave(x * 0.4f + 1.3f, seed) * Wave(z * 0.35f, seed + 2.0f);
        const float side = 1.0f - 0.12f * Smooth((std::abs(x) - 5.0f) / 3.0f);
        return glm::vec4(glm::vec3(patch * side),
                         1.0f - Smooth((z - FadeFrom) / (FarEnd - FadeFrom)));
    };
    shape.keep = d.keep;
    auto add = [&](const char* name, glm::vec2 zRange, int rows, float alpha) {
        shape.z = zRange;
        shape.rows = rows;
        Prop part(root, name, {});
        // The same for every copy of the setting's ground, and kept on disk for the next start.
        content::Digest digest;
        digest.Add(name, std::strlen(name));
        for (float f : {d.relief, seed, zRange.x, zRange.y})
            digest.Add(&f, sizeof f);
        const int counts[3] = {static_cast<int>(d.setting), rows, d.fades ? 1 : 0};
        digest.Add(counts, sizeof counts);
        const std::string key = "art/ground/" + std::to_string(digest.value);
        auto* r = part.Part(name, content::Kept(key, digest.value, [&] { return Ground(shape); }),
                            glm::vec4(1, 1, 1, alpha));
        r->material.picture = surface;
        r->material.rim = 0.2f;
        r->material.specular = 0.05f;
        r->material.shininess = 8.0f;
    };
    if (!d.fades) {
        add("Ground", {-7.0f, FarEnd}, 40, 1.0f);
        return;
    }
    add("Ground", {-7.0f, FadeFrom}, 30, 1.0f);
    add("Ground Far", {FadeFrom, FarEnd}, 10, 0.995f);  // see-through, fading into the picture
}

}  // namespace murkle::content::art
