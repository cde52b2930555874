// The scenery of the three backdrops by the sea and the temple: a cliff with a lighthouse over
// the twilight sea, a moonlit beach framed by a palm, a pagoda under a string of lanterns.
#include <algorithm>
#include <cmath>

#include "content/art/backgrounds_internal.h"

namespace murkle::content::art {
namespace {

glm::vec4 Darker(glm::vec4 c, float k) {
    return {glm::vec3(c) * k, c.a};
}

// The sea from its horizon down: the sky's low colour near the horizon, deeper towards us,
// with glints under a light.
void Sea(Canvas& c, float horizon, glm::vec4 high, glm::vec4 low, float glintX, glm::vec4 glint,
         float glintSpread, uint32_t seed) {
    FillBelow(
        c, 0, F(c.width()), [horizon](float) { return horizon; },
        [&](glm::vec2 p) {
            // Runs from 0 at the bottom row to 1 at the horizon, which must be above zero. The
            // power keeps the bright tone near the horizon: halfway down only about 22 percent of
            // it is left.
            const float t = std::pow(std::clamp(p.y / horizon, 0.0f, 1.0f), 2.2f);
            return glm::mix(low, high, t);
        });
    Dice dice(seed);
    // Rows of glints spread out towards the viewer as perspective asks: the gap is about 3 at the
    // horizon and 12 at 300 rows below it.
    for (float y = horizon - 3.0f; y > 0.0f; y -= 3.0f + (horizon - y) * 0.03f) {
        const float depth = (horizon - y) / horizon;  // 0 at the horizon
        // Depth stays below 1 because y stays above 0, so a row gets 2 to 5 dashes.
        const int dashes = 2 + static_cast<int>(depth * 4.0f);
        for (int i = 0; i < dashes; ++i) {
            const float spread = glintSpread * (0.25f + depth * 1.4f);
            // Multiplying two draws crowds the dashes around glintX and leaves few near the edge
            // of the spread.
            const float x = glintX + (dice.Next() - 0.5f) * 2.0f * spread * dice.Next();
            const float half = 3.0f + depth * 16.0f * dice.Next();
            // Fades both with depth, down to 40 percent, and sideways away from the light. The
            // added 1 keeps the divisor above zero when the spread is zero.
            const float a =
                glint.a * (1.0f - 0.6f * depth) * (1.0f - std::abs(x - glintX) / (spread + 1));
            // The row's draws for this dash are already made, so skipping a faint one does not
            // shift those that follow.
            if (a <= 0.02f) continue;
            Fill(
                c, {x - half - 2, y - 3}, {x + half + 2, y + 3},
                [&](glm::vec2 p) {
                    return sdf::Segment(p, {x - half, y}, {x + half, y}, 0.8f);
                },
                glm::vec4(glm::vec3(glint), a), 1.2f);
        }
    }
}

}  // namespace

void CliffScenery(Canvas& c, const BackgroundLook& look, const SettingTones& tones) {
    const float w = F(c.width()), h = F(c.height());
    const float sea = 0.45f * h;
    // The sea goes first because the islands, headland and beam are painted over it; its glints
    // sit under the sky's glow.
    Sea(c, sea, glm::mix(look.sky.low, tones.faraway, 0.35f), Darker(tones.faraway, 0.8f),
        look.sky.glowAt.x * w, glm::vec4(1.0f, 0.86f, 0.66f, 0.8f), 70.0f, 23);
    // Islands far off on the right, a headland with a lighthouse on the left.
    auto islands = [sea](float x) {
        return sea - 2.0f + 20.0f * Bump(x, 430, 40) + 11.0f * Bump(x, 500, 30);
    };
    FillBelow(c, 370, w, islands, Flat(glm::mix(look.faraway, look.sky.low, 0.35f)), sea - 4);
    auto headland = [sea](float x) {
        // The clamp keeps the base of the power below from going negative. At x = 145, t is 0.5
        // and the slope stands about 72 rows above its low end, before the roughness, which itself
        // fades out towards the sea.
        const float t = std::clamp(x / 290.0f, 0.0f, 1.0f);
        return sea - 8.0f + 178.0f * std::pow(1.0f - t * t * (3.0f - 2.0f * t), 1.3f) +
               7.0f * Wave(x / 13.0f, 4.0f) * (1.0f - t);
    };
    FillBelow(c, 0, 300, headland, Flat(look.faraway), sea - 6);
    const float foot = headland(62) - 6.0f;
    // The lighthouse is measured from this point: the tower stops 8 below it and the roof starts 8
    // above, leaving an opening for the lamp.
    const glm::vec2 lamp{62, foot + 76};
    Fill(
        c, {40, foot - 4}, {84, lamp.y + 24},
        [&](glm::vec2 p) {
            float d = sdf::Polygon(p, {{50, foot}, {74, foot}, {68, lamp.y - 8}, {56, lamp.y - 8}});
            d = sdf::Union(d, sdf::Box(p, {62, lamp.y - 8}, {10, 2.5f}));
            return sdf::Union(
                d, sdf::Polygon(p, {{52, lamp.y + 8}, {72, lamp.y + 8}, {62, lamp.y + 20}}));
        },
        look.faraway);
    // The beam ends 40 beyond the right edge, so its far side stays out of the picture. It comes
    // before the glow and the lamp, which then cover its narrow start.
    Fill(
        c, {0, lamp.y - 60}, {w, lamp.y + 60},
        [&](glm::vec2 p) {
            return sdf::Polygon(p, {lamp, {w + 40, lamp.y - 40}, {w + 40, lamp.y + 30}});
        },
        glm::vec4(glm::vec3(look.lights), 0.10f), 14.0f);
    Glow(c, lamp, 44, glm::vec4(glm::vec3(look.lights), 0.6f));
    Fill(
        c, lamp - 8.0f, lamp + 8.0f,
        [&](glm::vec2 p) {
            return sdf::Box(p, lamp, {5, 5}, 1);
        },
        look.lights);
    for (glm::vec3 b : {glm::vec3(300, 640, 11), glm::vec3(334, 668, 8), glm::vec3(272, 690, 7),
                        glm::vec3(380, 616, 6)})
        Flyer(c, {b.x, b.y}, b.z, look.near, false);
}

void BeachScenery(Canvas& c, const BackgroundLook& look, const SettingTones& tones) {
    const float g = GroundRow(c), w = F(c.width()), h = F(c.height());
    const float sea = 0.44f * h;
    // The glints take the moon's column, so moving the moon in the look moves its reflection too.
    Sea(c, sea, glm::mix(look.sky.low, tones.faraway, 0.3f), Darker(tones.faraway, 0.85f),
        look.moon.at.x * w, glm::vec4(0.92f, 0.95f, 1.0f, 0.85f), 40.0f, 29);
    // A small island with two palms far out.
    auto island = [sea](float x) { return sea - 2.0f + 16.0f * Bump(x, 430, 55); };
    FillBelow(c, 340, 520, island, Flat(look.faraway), sea - 4);
    // These palms are rooted 10 rows above the horizon, on the island. The first spans about 43,
    // which gives fronds of about 19.
    Palm(c, {418, sea + 10}, {410, sea + 52}, 2.0f, look.faraway, 3);
    Palm(c, {444, sea + 10}, {456, sea + 44}, 1.8f, look.faraway, 4);
    // Foam where the waves break, just above the sand.
    for (int i = 0; i < 3; ++i) {
        // Three lines at 10, 26 and 42 above the ground row, with alpha falling from 0.20 to 0.10
        // as they lie farther out. The index also shifts each wave, so the lines do not run
        // parallel.
        const float y = g + 10.0f + F(i) * 16.0f;
        FillBelow(
            c, 0, w, [&](float x) { return y + 2.5f * Wave(x / 18.0f, F(i)); },
            Flat(glm::vec4(0.8f, 0.88f, 1.0f, 0.20f - 0.05f * F(i))), y - 4.0f);
    }
    // A big palm leaning in from the right edge frames the moon.
    Palm(c, {w + 30, g - 10}, {w - 120, 0.66f * h}, 12.0f, look.near, 8);
}

void TempleScenery(Canvas& c, const BackgroundLook& look, const SettingTones&) {
    const float g = GroundRow(c), w = F(c.width()), h = F(c.height());
    // Two ranges of peaks in the haze.
    auto peaks = [g](float x) {
        // One minus the absolute sine comes to a sharp point wherever the sine crosses zero, here
        // about every 298 columns; the hills below do the same about every 220.
        return g + 150.0f + 120.0f * (1.0f - std::abs(std::sin(x / 95.0f + 1.0f))) * 0.8f +
               18.0f * Wave(x / 26.0f, 3.0f);
    };
    FillBelow(c, 0, w, peaks, Flat(look.faraway), g - 4);
    MistBand(c, g + 160, 50, look.mist, 4.0f);
    auto hills = [g](float x) {
        return g + 84.0f + 60.0f * (1.0f - std::abs(std::sin(x / 70.0f + 2.4f))) +
               10.0f * Wave(x / 18.0f, 5.0f);
    };
    FillBelow(c, 0, w, hills, Flat(glm::mix(look.faraway, look.near, 0.5f)), g - 4);
    MistBand(c, g + 80, 40, look.mist, 6.0f);

    // The pagoda on the right: four tiers of upturned roofs over lit walls.
    auto ground = [g](float x) { return g + 30.0f + 8.0f * Wave(x / 50.0f, 1.0f); };
    FillBelow(c, 0, w, ground, Flat(look.near), g - 4);
    const float px = 420.0f;
    // Carries the foot of the next tier up through the loop, and after it the foot of the spire.
    float y = ground(px) - 4.0f;
    // Windows are collected here and painted after the last tier and the spire, so no dark wall or
    // roof covers a pane or its glow.
    std::vector<glm::vec2> windows;
    auto roof = [](glm::vec2 p, float x, float y0, float a) {
        // The tips are 14 rows higher than the eaves between them, which turns the corners up. The
        // outline goes along the underside and back over the peak at y0 + 36.
        return sdf::Polygon(p, {{x - a, y0 + 18},
                                {x - a + 20, y0 + 4},
                                {x + a - 20, y0 + 4},
                                {x + a, y0 + 18},
                                {x + a * 0.55f, y0 + 22},
                                {x, y0 + 36},
                                {x - a * 0.55f, y0 + 22}});
    };
    for (int k = 0; k < 4; ++k) {
        // Half widths shrink 46, 38, 30, 22 and walls 40, 36, 32, 28. The roof reaches 28 past the
        // wall, within the 40 that the box allows.
        const float half = 46.0f - 8.0f * F(k), wall = 40.0f - 4.0f * F(k);
        const float y0 = y;
        Fill(
            c, {px - half - 40, y0 - 2}, {px + half + 40, y0 + wall + 40},
            [&](glm::vec2 p) {
                return sdf::Union(sdf::Box(p, {px, y0 + wall * 0.5f}, {half, wall * 0.5f + 1}),
                                  roof(p, px, y0 + wall - 2, half + 28));
            },
            look.near);
        for (float wx : {-half * 0.5f, half * 0.5f})
            windows.push_back({px + wx, y0 + wall * 0.45f});
        if (k == 0) windows.push_back({px, y0 + wall * 0.45f});
        // The roof peaks at wall + 34, so the next tier starts 4 rows inside it and the two join.
        y = y0 + wall + 30.0f;
    }
    Fill(
        c, {px - 10, y - 4}, {px + 10, y + 64},
        [&](glm::vec2 p) {
            float d = sdf::Segment(p, {px, y - 2}, {px, y + 56}, 2.2f);
            // Three rings with radii 5, 4 and 3 at 12, 25 and 38 above the foot.
            for (int i = 0; i < 3; ++i)
                d = sdf::Union(d, sdf::Circle(p, {px, y + 12 + F(i) * 13}, 5.0f - F(i)));
            return d;
        },
        look.near);
    for (glm::vec2 win : windows) {
        Glow(c, win, 22, glm::vec4(glm::vec3(look.lights), 0.5f));
        Fill(
            c, win - 8.0f, win + 8.0f,
            [&](glm::vec2 p) {
                return sdf::Box(p, win, {4, 7}, 1.5f);
            },
            look.lights);
    }
    // A small gate on the left hill.
    const float gy = ground(80.0f) - 4.0f;
    Fill(
        c, {20, gy - 2}, {140, gy + 100},
        [&](glm::vec2 p) {
            // The posts end at gy + 82, inside the top beam that spans gy + 78 to gy + 86, so they
            // meet it without a gap.
            float d = sdf::Union(sdf::Box(p, {52, gy + 40}, {4.5f, 42}),
                                 sdf::Box(p, {108, gy + 40}, {4.5f, 42}));
            d = sdf::Union(d, sdf::Box(p, {80, gy + 66}, {38, 3.5f}));
            return sdf::Union(
                d, sdf::Polygon(p, {{28, gy + 86}, {132, gy + 86}, {126, gy + 78}, {34, gy + 78}}));
        },
        look.near);

    // A string of paper lanterns across the sky.
    const glm::vec2 from{-10, 0.80f * h}, to{w + 10, 0.76f * h};
    auto rope = [&](float t) {
        // The factor 4t(1 - t) is 0 at both ends and 1 in the middle, so the rope sags 60 there
        // and 45 at a quarter of its length.
        return glm::mix(from, to, t) - glm::vec2(0, 60.0f * 4.0f * t * (1 - t));
    };
    std::vector<glm::vec2> line;
    for (int i = 0; i <= 24; ++i)
        line.push_back(rope(F(i) / 24.0f));
    FillStroke(c, line, 1.2f, glm::vec4(0.08f, 0.03f, 0.08f, 0.9f));
    // Eight lanterns at ninths of the rope; the two ends are left out because they lie outside the
    // picture.
    for (int i = 1; i < 9; ++i) {
        // The upper cap reaches 15 above the centre, so a drop of 16 hangs the lantern just under
        // the rope.
        const glm::vec2 at = rope(F(i) / 9.0f) - glm::vec2(0, 16);
        Glow(c, at, 40, glm::vec4(glm::vec3(look.lights), 0.45f));
        Fill(
            c, at - glm::vec2(12, 18), at + glm::vec2(12, 18),
            [&](glm::vec2 p) {
                float d = sdf::Ellipse(p, at, {10, 13});
                d = sdf::Union(d, sdf::Box(p, at + glm::vec2(0, 13), {5, 2}));
                return sdf::Union(d, sdf::Box(p, at - glm::vec2(0, 13), {5, 2}));
            },
            [&](glm::vec2 p) {
                // Zero at the middle and 1 either way at the ends, so the paper is palest in the
                // centre. The clamp holds the colour steady on the caps, which reach past 13.
                const float t = std::clamp((p.y - at.y) / 13.0f, -1.0f, 1.0f);
                return glm::vec4(glm::mix(glm::vec3(1.0f, 0.9f, 0.6f),
                                          glm::vec3(look.lights) * 0.8f, std::abs(t)),
                                 1.0f);
            });
    }
    Specks(c, 24, {0.02f, 0.40f}, {0.98f, 0.72f}, glm::vec4(1.0f, 0.62f, 0.72f, 0.6f), 1.2f, 19);
}

}  // namespace murkle::content::art
