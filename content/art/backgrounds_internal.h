// The six main backdrops: one row of looks each (sky, moon, stars, silhouette colours) and the
// painter of its scenery (the silhouettes between the sky and the ground).
#pragma once

#include <cmath>

#include "content/art/art_internal.h"

namespace murkle::content::art {

struct BackgroundLook;
using Scenery = void (*)(Canvas&, const BackgroundLook&, const SettingTones&);

struct BackgroundLook {
    std::string_view file;  // the picture path's last word
    Setting setting;
    Sky sky;
    Moon moon;
    int stars;
    float starsFrom;    // fraction of the height
    glm::vec4 faraway;  // the most distant silhouettes
    glm::vec4 near;     // the nearest silhouettes
    glm::vec4 mist;     // between the layers
    glm::vec4 lights;   // windows, lanterns, fireflies
    Scenery scenery;
    bool landBelow;  // the picture's ground continues the model's (not water)
};

// scenery.cpp
void GraveScenery(Canvas& c, const BackgroundLook& look, const SettingTones& tones);
void MoonScenery(Canvas& c, const BackgroundLook& look, const SettingTones& tones);
void ForestScenery(Canvas& c, const BackgroundLook& look, const SettingTones& tones);
// shore_scenery.cpp
void CliffScenery(Canvas& c, const BackgroundLook& look, const SettingTones& tones);
void BeachScenery(Canvas& c, const BackgroundLook& look, const SettingTones& tones);
void TempleScenery(Canvas& c, const BackgroundLook& look, const SettingTones& tones);

// Shared by the scenery painters: the row where the picture's ground ends, a flat shade, a
// gnarled bare tree grown from a seed, and a palm.
inline float GroundRow(const Canvas& c) {
    return HorizonLine * F(c.height());
}
inline Shade Flat(glm::vec4 color) {
    return [color](glm::vec2) { return color; };
}
// Gulls (a two-stroke M) or bats.
void Flyer(Canvas& c, glm::vec2 at, float size, glm::vec4 color, bool bat);
inline float Bump(float x, float at, float width) {
    const float t = (x - at) / width;
    return std::exp(-t * t);
}
inline glm::vec2 Rotate(glm::vec2 v, float degrees) {
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
void BareTree(Canvas& c, glm::vec2 root, float height, float lean, glm::vec4 color, uint32_t seed);
void Palm(Canvas& c, glm::vec2 root, glm::vec2 crown, float thickness, glm::vec4 color,
          uint32_t seed);

}  // namespace murkle::content::art
