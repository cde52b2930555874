// Shared pieces of the pictures and effects drawn by code: shape painting by signed distance,
// a seeded noise for scattering details, the six settings that a background picture and its
// decoration model share, and the builders each file of this folder provides.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/render.h"

namespace murkle::content::art {

inline float F(int v) {
    return static_cast<float>(v);
}

// A painting surface like engine::render::PictureCanvas (straight alpha, origin bottom left,
// the same blending), kept here so the per-pixel work of painting is compiled for speed.
class Canvas {
public:
    Canvas(int width, int height, glm::vec4 background = glm::vec4(0.0f));

    int width() const { return width_; }
    int height() const { return height_; }
    glm::vec4 Get(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.0f);
        return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) +
                       static_cast<size_t>(x)];
    }
    void Blend(int x, int y, const glm::vec4& color, float coverage) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
        engine::render::BlendStraight(
            pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)],
            color, coverage);
    }
    // Into engine::render::Pictures::Shared().
    const engine::render::Picture* Register(std::string path) const;

private:
    int width_, height_;
    std::vector<glm::vec4> pixels_;
};

// ---- painting by signed distance (pixels, negative inside) ----

using Distance = std::function<float(glm::vec2)>;
using Shade = std::function<glm::vec4(glm::vec2)>;

// Fills the shape within the box lo..hi (pixels), edges softness pixels wide.
void Fill(Canvas& c, glm::vec2 lo, glm::vec2 hi, const Distance& shape, glm::vec4 color,
          float softness = 1.2f);
void Fill(Canvas& c, glm::vec2 lo, glm::vec2 hi, const Distance& shape, const Shade& shade,
          float softness = 1.2f);
// A soft glow: color at the centre falling to nothing at radius (a smooth, squared falloff).
void Glow(Canvas& c, glm::vec2 centre, float radius, glm::vec4 color);
// Fills a polyline of capsules of radius r (within the points' box).
void FillStroke(Canvas& c, const std::vector<glm::vec2>& points, float r, glm::vec4 color,
                float softness = 1.2f);
// Every pixel, bottom row to top: the colour of a pixel from its position.
void Paint(Canvas& c, const Shade& shade);
// Fills under a skyline: each column x from x0 to x1, from row floor up to height(x), colour by
// position.
void FillBelow(Canvas& c, float x0, float x1, const std::function<float(float)>& height,
               const Shade& shade, float floor = 0.0f);

namespace sdf {
float Circle(glm::vec2 p, glm::vec2 c, float r);
float Ellipse(glm::vec2 p, glm::vec2 c, glm::vec2 radii);  // close to exact for soft edges
float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius = 0.0f);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r);  // a capsule
// A ring of the given width along a circle, between two angles (degrees, counter-clockwise).
float Arc(glm::vec2 p, glm::vec2 c, float r, float width, float from, float to);
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points);
// A polyline of capsules.
float Stroke(glm::vec2 p, const std::vector<glm::vec2>& points, float r);
inline float Union(float a, float b) {
    return a < b ? a : b;
}
inline float Cut(float a, float b) {
    return a > -b ? a : -b;
}  // a with b taken out
float SmoothUnion(float a, float b, float k);
}  // namespace sdf

// Outlines, counter-clockwise.
std::vector<glm::vec2> Star(glm::vec2 c, float outer, float inner, int points, float turn = 90.0f);
std::vector<glm::vec2> Heart(glm::vec2 c, float size, int points = 40);

// ---- seeded randomness, so every picture comes out the same each start ----

class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float Next();  // 0..1
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state_;
};
// Smooth 1D noise in -1..1 from a seed: a few sines of unrelated frequencies.
float Wave(float x, float seed);

// ---- pieces of backdrops (portrait pictures, 540 x 960) ----

inline constexpr int BackdropWidth = 540, BackdropHeight = 960;

struct Sky {
    glm::vec4 top, middle, low;  // zenith, middle (at middleAt of the height), lowest sky
    float middleAt = 0.6f;
    float lowAt = 0.5f;    // where the low colour is reached, just above the scenery
    glm::vec4 glow{0.0f};  // light low on the horizon (a sunset, a fire), alpha its strength
    glm::vec2 glowAt{0.5f, 0.4f};  // fractions of the picture
    float glowRadius = 300.0f;     // pixels
};
// The sky from row from (fraction of the height) to the top, with a faint dither against banding.
void PaintSky(Canvas& c, const Sky& sky, float from);

struct Moon {
    glm::vec2 at{0.0f};   // fractions of the picture
    float radius = 0.0f;  // pixels; 0: no moon
    glm::vec4 color{1.0f};
    float crescent = 0.0f;  // 0: full; towards 1 a thinner crescent
    int craters = 0;
};
void PaintMoon(Canvas& c, const Moon& moon);
// count stars above row from (fraction), fewer towards the bottom, none on the moon.
void PaintStars(Canvas& c, int count, float from, uint32_t seed, const Moon& moon = {});
// A soft horizontal band of mist centred on row y (pixels), thick pixels, wavering.
void MistBand(Canvas& c, float y, float thick, glm::vec4 color, float seed);
// Glowing specks (fireflies, embers) in the box lo..hi (fractions).
void Specks(Canvas& c, int count, glm::vec2 lo, glm::vec2 hi, glm::vec4 color, float size,
            uint32_t seed);

// ---- the six settings: a background picture and its decoration model ----

// Where the camera sees the decoration ground's far edge, as a fraction of the picture height:
// the picture's own ground ends here and its distant scenery begins.
inline constexpr float HorizonLine = 0.34f;

enum class Setting { Grave, Moon, Forest, Cliff, Beach, Temple };

// What a setting's picture and model agree on.
struct SettingTones {
    Setting setting;
    std::string_view word;  // "grave": bg_grave_deco_BG, bg_grave_deco_BGPREFAB
    glm::vec4 ground;       // the decoration ground as lit, which the picture's ground matches
    glm::vec4 faraway;      // what the picture shows just above its ground (fog, water, sand)
};
const std::vector<SettingTones>& Settings();
const SettingTones& TonesOf(Setting setting);

// ---- what each file of this folder makes ----

// A picture of the asset table: the last word of its path and what paints it.
struct PictureRecipe {
    std::string_view file;
    std::function<Canvas()> paint;
};
void AddBackgroundRecipes(std::vector<PictureRecipe>& recipes);  // backgrounds.cpp
void AddBackdropRecipes(std::vector<PictureRecipe>& recipes);    // backdrops.cpp
void AddInterfaceRecipes(std::vector<PictureRecipe>& recipes);   // interface.cpp

inline constexpr const char* EyeSheetPath = "ArtAssets/Sprites/eyeSprite";
void PaintEyes();  // eyes.cpp: the eight eye pictures and their sheet

// particles.cpp: the pictures (with a soft glow the decorations use too) and the five templates.
inline constexpr const char* GlowPicture = "ArtAssets/Sprites/Particles/Pictures/Glow";
void RegisterParticles();
std::vector<std::string> ParticleTemplatePaths();

// decorations.cpp: a template at each path, the setting named by the path's word.
void RegisterDecoration(const std::string& path, Setting setting);

}  // namespace murkle::content::art
