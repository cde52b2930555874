// Pieces every backdrop is made of: the sky gradient with its horizon glow, the moon, stars,
// mist and glowing specks.
#include <algorithm>
#include <cmath>

#include "content/art/art_internal.h"

namespace murkle::content::art {

namespace {

// Eases in and out with zero slope at both ends: 0.25 gives about 0.16 and 0.5 stays 0.5. The
// clamp lets PaintSky pass values outside 0 to 1.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A small per-pixel offset in -0.5..0.5, the same every run.
float Hash(int x, int y) {
    // Unsigned arithmetic makes the overflow of these products well defined, so the pattern
    // repeats exactly.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Dropping 8 bits leaves 24, which a float holds exactly; dividing by 2^24 gives 0 up to but
    // not including 1.
    return static_cast<float>(h >> 8) / 16777216.0f - 0.5f;
}

glm::vec2 Pixels(const Canvas& c, glm::vec2 fraction) {
    return fraction * glm::vec2(F(c.width()), F(c.height()));
}

}  // namespace

void PaintSky(Canvas& c, const Sky& sky, float from) {
    const float lowAt = sky.lowAt;
    const float h = F(c.height());
    const glm::vec2 glowAt = Pixels(c, sky.glowAt);
    // Painting starts two rows below the given fraction of the height, but not under row 0: from
    // 0.5 on a canvas 1000 high starts at row 498.
    for (int y = std::max(0, static_cast<int>(from * h) - 2); y < c.height(); ++y) {
        const float t = (F(y) + 0.5f) / h;
        // Two gradients meet at middleAt, and rows under lowAt keep the low colour through the
        // clamp in Smooth. The floor of 1e-3 avoids dividing by zero when lowAt equals middleAt;
        // the upper branch needs none, since t stays below 1 and so middleAt does too whenever it
        // is taken.
        const glm::vec4 row =
            t >= sky.middleAt
                ? glm::mix(sky.middle, sky.top, Smooth((t - sky.middleAt) / (1.0f - sky.middleAt)))
                : glm::mix(sky.low, sky.middle,
                           Smooth((t - lowAt) / std::max(sky.middleAt - lowAt, 1e-3f)));
        for (int x = 0; x < c.width(); ++x) {
            glm::vec3 rgb(row);
            if (sky.glow.a > 0.0f) {
                // Wider than tall, as light spreads along the horizon.
                const glm::vec2 d = (glm::vec2(F(x), F(y)) - glowAt) * glm::vec2(0.7f, 1.3f);
                // Falls from 1 at the centre to 0 at the edge and is squared below for a soft rim.
                // With the scaling above, the glow reaches about 1.43 radii sideways and 0.77 up
                // and down.
                const float g = 1.0f - glm::length(d) / sky.glowRadius;
                if (g > 0.0f) rgb = glm::mix(rgb, glm::vec3(sky.glow), sky.glow.a * g * g);
            }
            // Shifts each pixel by at most 0.75 of an 8-bit colour step, which breaks up visible
            // bands in the slow gradient.
            rgb += Hash(x, y) * (1.5f / 255.0f);
            c.Blend(x, y, glm::vec4(rgb, 1.0f), 1.0f);
        }
    }
}

void PaintMoon(Canvas& c, const Moon& moon) {
    // A radius of zero means no moon, and leaving here also protects the division by r in the
    // shading.
    if (moon.radius <= 0.0f) return;
    const glm::vec2 at = Pixels(c, moon.at);
    const float r = moon.radius;
    // The wide faint halo and the tighter stronger one go down before the disc, so the disc covers
    // their centres.
    Glow(c, at, r * 4.0f, glm::vec4(glm::vec3(moon.color), 0.16f));
    Glow(c, at, r * 1.9f, glm::vec4(glm::vec3(moon.color), 0.30f));
    // Offset of the circle that bites into the disc. A larger crescent value brings it closer and
    // leaves a thinner moon: 0.5 puts it 1.1 radii away, 1 only half a radius. At 0 nothing is
    // cut.
    const glm::vec2 away =
        glm::normalize(glm::vec2(0.8f, 0.35f)) * r * (1.7f - 1.2f * moon.crescent);
    auto disc = [&](glm::vec2 p) {
        const float d = sdf::Circle(p, at, r);
        return moon.crescent > 0.0f ? sdf::Cut(d, sdf::Circle(p, at + away, r * 1.02f)) : d;
    };
    const glm::vec4 shadow = glm::vec4(glm::vec3(moon.color) * 0.86f, 1.0f);
    Fill(
        c, at - r, at + r, disc,
        [&](glm::vec2 p) {
            // Projects onto a unit direction, giving -1 to 1 across the disc, so the colour shifts
            // evenly from the moon's own to the darker shade.
            const float t = std::clamp(glm::dot(p - at, glm::vec2(0.6f, -0.8f)) / r, -1.f, 1.f);
            return glm::mix(moon.color, shadow, 0.5f + 0.5f * t);
        },
        1.5f);
    // Seeding from the radius gives moons of equal size the same craters on every run.
    Dice dice(static_cast<uint32_t>(r * 10.0f));
    for (int i = 0; i < moon.craters; ++i) {
        // The square root spreads craters evenly over the area instead of crowding the centre. A
        // centre lies at most 0.72 r out and a crater is at most 0.2 r, so none crosses the outer
        // edge.
        const float angle = dice.Range(0.0f, 6.283f), far = r * std::sqrt(dice.Next()) * 0.72f;
        const glm::vec2 o = at + glm::vec2(std::cos(angle), std::sin(angle)) * far;
        const float cr = r * dice.Range(0.07f, 0.2f);
        Fill(
            c, o - cr, o + cr,
            [&](glm::vec2 p) { return std::max(sdf::Circle(p, o, cr), disc(p)); },
            glm::vec4(glm::vec3(moon.color) * 0.78f, 0.45f), 2.0f);
    }
}

void PaintStars(Canvas& c, int count, float from, uint32_t seed, const Moon& moon) {
    Dice dice(seed);
    const float w = F(c.width()), h = F(c.height());
    const glm::vec2 moonAt = Pixels(c, moon.at);
    for (int i = 0; i < count; ++i) {
        const float x = dice.Range(0.0f, w);
        const float up = std::sqrt(dice.Next());  // more stars high up
        const float y = glm::mix(from * h, h, up);
        // Cubing favours small stars. Sizes run from 0.7 to 2.3, and only rolls above about 0.93
        // pass the size of 2 that earns a glow below.
        const float size = 0.7f + 1.6f * std::pow(dice.Next(), 3.0f);
        const float alpha = (0.45f + 0.55f * dice.Next()) * (0.35f + 0.65f * up);
        const float hue = dice.Next();
        // Stars near the moon are dropped only after all their rolls are taken, so moving the moon
        // does not rearrange the others.
        if (moon.radius > 0.0f && glm::distance(glm::vec2(x, y), moonAt) < moon.radius * 1.6f)
            continue;
        const glm::vec4 color = hue < 0.3f ? glm::vec4(0.80f, 0.88f, 1.0f, alpha)
                                           : (hue > 0.85f ? glm::vec4(1.0f, 0.92f, 0.75f, alpha)
                                                          : glm::vec4(1, 1, 1, alpha));
        const glm::vec2 p{x, y};
        if (size > 2.0f) {  // the brightest glow and twinkle
            Glow(c, p, size * 5.0f, glm::vec4(glm::vec3(color), 0.22f * alpha));
            // One horizontal and one vertical line form the twinkle. Each arm reaches 4.5 sizes,
            // inside a fill box of 5.
            for (glm::vec2 arm : {glm::vec2(1, 0), glm::vec2(0, 1)})
                Fill(
                    c, p - size * 5.0f, p + size * 5.0f,
                    [&](glm::vec2 q) {
                        return sdf::Segment(q, p - arm * size * 4.5f, p + arm * size * 4.5f, 0.45f);
                    },
                    glm::vec4(glm::vec3(color), 0.6f * alpha), 1.0f);
        }
        Fill(
            c, p - size, p + size, [&](glm::vec2 q) { return sdf::Circle(q, p, size * 0.6f); },
            color, 1.0f);
    }
}

// Here y and thick are in pixels, with thick the reach to either side of y. Strength falls with
// the square of the distance from the edge, so halfway out a quarter remains.
void MistBand(Canvas& c, float y, float thick, glm::vec4 color, float seed) {
    const int y0 = std::max(0, static_cast<int>(y - thick)),
              y1 = std::min(c.height() - 1, static_cast<int>(y + thick));
    for (int row = y0; row <= y1; ++row) {
        const float fall = 1.0f - std::abs(F(row) - y) / thick;
        if (fall <= 0.0f) continue;
        for (int x = 0; x < c.width(); ++x) {
            // Adding the row to the phase shifts the pattern from row to row, so the variation
            // does not line up in vertical stripes.
            const float drift = 0.6f + 0.4f * Wave(F(x) / 60.0f + F(row) / 90.0f, seed);
            c.Blend(x, row, color, color.a * fall * fall * drift);
        }
    }
}

// The corners lo and hi are fractions of the canvas, while size is in pixels. Each speck is a
// faint halo five times its radius with a core mixed halfway to white on top.
void Specks(Canvas& c, int count, glm::vec2 lo, glm::vec2 hi, glm::vec4 color, float size,
            uint32_t seed) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        const glm::vec2 p = Pixels(c, glm::vec2(dice.Range(lo.x, hi.x), dice.Range(lo.y, hi.y)));
        const float s = size * dice.Range(0.6f, 1.2f);
        Glow(c, p, s * 5.0f, glm::vec4(glm::vec3(color), color.a * 0.45f));
        Fill(
            c, p - s, p + s, [&](glm::vec2 q) { return sdf::Circle(q, p, s); },
            glm::vec4(glm::mix(glm::vec3(color), glm::vec3(1.0f), 0.5f), color.a), 1.2f);
    }
}

}  // namespace murkle::content::art
