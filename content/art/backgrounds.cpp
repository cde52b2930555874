// The six main backdrops, one row each: a graveyard at dusk, a night under a big moon, a misty
// forest, a cliff over the sea at twilight, a moonlit beach and a temple with lanterns. Every
// one is painted the same way: sky, stars, moon, its scenery, then the ground the decoration
// model continues.
#include <algorithm>
#include <cmath>

#include "content/art/backgrounds_internal.h"

namespace murkle::content::art {
namespace {

constexpr glm::vec4 C(float r, float g, float b, float a = 1.0f) {
    return {r, g, b, a};
}

// Fields are given by position, so the rows have to follow the order of BackgroundLook. Cliff and
// Beach end in false because water, not land, lies at their foot. The table lives as long as the
// program, which the recipes at the end rely on.
const BackgroundLook Looks[] = {
    {"bg_grave_deco_BG",
     Setting::Grave,
     {C(0.09f, 0.06f, 0.22f),
      C(0.38f, 0.17f, 0.42f),
      C(0.96f, 0.55f, 0.40f),
      0.60f,
      0.50f,
      C(1.0f, 0.72f, 0.45f, 0.75f),
      {0.66f, 0.40f},
      330.0f},
     {{0.24f, 0.80f}, 34.0f, C(1.0f, 0.95f, 0.86f), 0.45f, 0},
     80,
     0.55f,
     C(0.30f, 0.16f, 0.34f),
     C(0.11f, 0.07f, 0.16f),
     C(0.78f, 0.50f, 0.66f, 0.30f),
     C(1.0f, 0.78f, 0.42f),
     GraveScenery,
     true},
    {"bg_moon_deco_BG",
     Setting::Moon,
     {C(0.02f, 0.03f, 0.10f),
      C(0.07f, 0.10f, 0.28f),
      C(0.20f, 0.27f, 0.50f),
      0.64f,
      0.47f,
      C(0.45f, 0.55f, 0.85f, 0.35f),
      {0.62f, 0.55f},
      380.0f},
     {{0.63f, 0.75f}, 112.0f, C(1.0f, 0.97f, 0.86f), 0.0f, 9},
     190,
     0.42f,
     C(0.10f, 0.14f, 0.32f),
     C(0.04f, 0.06f, 0.15f),
     C(0.45f, 0.55f, 0.80f, 0.22f),
     C(0.75f, 0.90f, 1.0f),
     MoonScenery,
     true},
    {"bg_forest_deco_BG",
     Setting::Forest,
     {C(0.04f, 0.10f, 0.14f),
      C(0.13f, 0.29f, 0.32f),
      C(0.40f, 0.56f, 0.52f),
      0.64f,
      0.52f,
      C(0.80f, 0.95f, 0.85f, 0.30f),
      {0.30f, 0.70f},
      260.0f},
     {{0.30f, 0.73f}, 44.0f, C(0.92f, 1.0f, 0.94f), 0.0f, 0},
     45,
     0.62f,
     C(0.28f, 0.43f, 0.43f),
     C(0.04f, 0.10f, 0.09f),
     C(0.62f, 0.80f, 0.76f, 0.55f),
     C(0.86f, 1.0f, 0.45f, 0.95f),
     ForestScenery,
     true},
    {"bg_cliff_deco_BG",
     Setting::Cliff,
     {C(0.10f, 0.10f, 0.30f),
      C(0.42f, 0.28f, 0.52f),
      C(1.0f, 0.66f, 0.50f),
      0.66f,
      0.46f,
      C(1.0f, 0.80f, 0.55f, 0.70f),
      {0.62f, 0.45f},
      300.0f},
     {{0.78f, 0.86f}, 22.0f, C(1.0f, 0.96f, 0.90f), 0.55f, 0},
     60,
     0.62f,
     C(0.24f, 0.15f, 0.30f),
     C(0.08f, 0.06f, 0.14f),
     C(0.85f, 0.60f, 0.70f, 0.20f),
     C(1.0f, 0.92f, 0.62f),
     CliffScenery,
     false},
    {"bg_beach_deco_BG",
     Setting::Beach,
     {C(0.03f, 0.05f, 0.16f),
      C(0.10f, 0.18f, 0.40f),
      C(0.30f, 0.42f, 0.62f),
      0.64f,
      0.45f,
      C(0.55f, 0.65f, 0.90f, 0.30f),
      {0.30f, 0.50f},
      300.0f},
     {{0.30f, 0.79f}, 60.0f, C(1.0f, 0.98f, 0.90f), 0.0f, 7},
     150,
     0.50f,
     C(0.07f, 0.10f, 0.22f),
     C(0.03f, 0.05f, 0.11f),
     C(0.50f, 0.60f, 0.85f, 0.18f),
     C(0.90f, 0.94f, 1.0f),
     BeachScenery,
     false},
    {"bg_temple_deco_BG",
     Setting::Temple,
     {C(0.12f, 0.05f, 0.20f),
      C(0.46f, 0.15f, 0.30f),
      C(0.98f, 0.52f, 0.34f),
      0.62f,
      0.50f,
      C(1.0f, 0.62f, 0.36f, 0.70f),
      {0.72f, 0.42f},
      300.0f},
     {{0.18f, 0.86f}, 26.0f, C(1.0f, 0.90f, 0.80f), 0.4f, 0},
     50,
     0.66f,
     C(0.36f, 0.16f, 0.32f),
     C(0.10f, 0.04f, 0.10f),
     C(0.90f, 0.50f, 0.50f, 0.26f),
     C(1.0f, 0.58f, 0.24f),
     TempleScenery,
     true},
};

// Paints from back to front, each layer over the last, so the order of the calls decides what
// hides what.
Canvas PaintBackground(const BackgroundLook& look) {
    Canvas c(BackdropWidth, BackdropHeight);
    const SettingTones& tones = TonesOf(look.setting);
    PaintSky(c, look.sky, HorizonLine - 0.02f);
    // The seed comes from the setting, so a picture gets the same stars each time and no two
    // settings share a seed. A setting with value 2 gives 2 * 97 + 5 = 199.
    PaintStars(c, look.stars, look.starsFrom, static_cast<uint32_t>(look.setting) * 97u + 5u,
               look.moon);
    PaintMoon(c, look.moon);
    // The scenery goes before the ground, so the ground can cover the feet of the silhouettes.
    look.scenery(c, look, tones);
    if (look.landBelow) {
        // The ground the model's ground fades into: its own colour, hazier towards the top.
        const float top = GroundRow(c);
        // The fill ends one row above the ground line, so no thin gap is left between the ground
        // and what stands on it.
        FillBelow(
            c, 0, F(c.width()), [top](float) { return top + 1.0f; },
            [&](glm::vec2 p) {
                // Haze is 0 from 60 pixels below the ground line downwards and 1 at the line. At
                // 30 pixels below it is 0.5, which mixes in 0.5 * 0.45 = 0.225 of the faraway
                // colour.
                const float haze = std::clamp((p.y - (top - 60.0f)) / 60.0f, 0.0f, 1.0f);
                const float streak = 0.04f * Wave(p.x / 23.0f + p.y / 3.0f, 2.0f);
                glm::vec4 g = glm::mix(tones.ground, tones.faraway, haze * 0.45f);
                // Brightness climbs from 0.85 at the bottom to 1 at the ground line, with slanting
                // streaks laid over it. This scales the alpha too, so the next line sets it back
                // to 1; without that the ground would be partly see-through.
                g *= 0.85f + 0.15f * (p.y / top) + streak;
                return glm::vec4(glm::vec3(g), 1.0f);
            });
    }
    return c;
}

}  // namespace

void AddBackgroundRecipes(std::vector<PictureRecipe>& recipes) {
    // The lambda keeps a reference to the row itself. That holds after the loop only because look
    // is a reference into the static Looks table; a copy made per turn would be gone by the time
    // the recipe runs.
    for (const BackgroundLook& look : Looks)
        recipes.push_back({look.file, [&look] { return PaintBackground(look); }});
}

}  // namespace murkle::content::art
