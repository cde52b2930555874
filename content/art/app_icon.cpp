// The game's icon for a phone's home screen: the pet's hooded skull with its cyan eyes on the
// night sky of the grave, painted at any size. The figure keeps inside the middle four fifths,
// so a launcher that rounds or circles the icon cuts only sky.
#include <algorithm>
#include <cmath>

#include "content/art.h"
#include "content/art/art_internal.h"

namespace murkle::content {

std::vector<uint8_t> PaintAppIcon(int size) {
    using namespace art;
    const float s = F(size) / 512.0f;  // painted at 512 and scaled
    Canvas c(size, size);
    PaintSky(c,
             {{0.05f, 0.03f, 0.12f, 1},
              {0.14f, 0.08f, 0.28f, 1},
              {0.30f, 0.16f, 0.42f, 1},
              0.6f,
              0.1f,
              {0.56f, 0.42f, 1.0f, 0.45f},
              {0.5f, 0.45f},
              300.0f * s},
             0.0f);
    PaintStars(c, 40, 0.55f, 9);
    const glm::vec2 head(256.0f * s, 250.0f * s);
    // The hood: a dark cowl, rounded above and falling wide to the shoulders.
    const auto hood = [&](glm::vec2 p) {
        return sdf::SmoothUnion(sdf::Ellipse(p, head + glm::vec2(0, 20 * s), {165 * s, 175 * s}),
                                sdf::Box(p, {256 * s, 95 * s}, {185 * s, 95 * s}, 60 * s), 40 * s);
    };
    Fill(c, {0, 0}, {F(size), F(size)}, hood, glm::vec4(0.10f, 0.07f, 0.18f, 1.0f), 1.5f);
    Glow(c, head, 190 * s, {0.56f, 0.42f, 1.0f, 0.18f});
    // The skull: a bone-white dome over a narrower jaw, inside the hood's shadow.
    const auto skull = [&](glm::vec2 p) {
        return sdf::SmoothUnion(sdf::Ellipse(p, head + glm::vec2(0, 18 * s), {112 * s, 104 * s}),
                                sdf::Box(p, head + glm::vec2(0, -72 * s), {62 * s, 40 * s}, 26 * s),
                                30 * s);
    };
    const Shade bone = [&](glm::vec2 p) {
        const float t = std::clamp((p.y - (head.y - 120 * s)) / (240 * s), 0.0f, 1.0f);
        return glm::mix(glm::vec4(0.72f, 0.68f, 0.80f, 1), glm::vec4(0.97f, 0.95f, 0.92f, 1), t);
    };
    Fill(c, {0, 0}, {F(size), F(size)}, skull, bone, 1.5f);
    // Eye sockets, each with the pet's cyan glow.
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec2 eye = head + glm::vec2(side * 46 * s, 8 * s);
        Fill(
            c, eye - glm::vec2(50 * s), eye + glm::vec2(50 * s),
            [&](glm::vec2 p) {
                return sdf::Ellipse(p, eye, {36 * s, 40 * s});
            },
            glm::vec4(0.08f, 0.05f, 0.14f, 1.0f), 1.5f);
        Glow(c, eye, 34 * s, {0.2f, 1.0f, 1.0f, 0.9f});
        Fill(
            c, eye - glm::vec2(20 * s), eye + glm::vec2(20 * s),
            [&](glm::vec2 p) { return sdf::Circle(p, eye, 13 * s); },
            glm::vec4(0.75f, 1.0f, 1.0f, 1.0f), 1.2f);
    }
    // The nose, a small dark heart turned over.
    Fill(
        c, head + glm::vec2(-20 * s, -60 * s), head + glm::vec2(20 * s, -20 * s),
        [&](glm::vec2 p) {
            return sdf::Polygon(p, {head + glm::vec2(0, -54 * s), head + glm::vec2(14 * s, -30 * s),
                                    head + glm::vec2(-14 * s, -30 * s)});
        },
        glm::vec4(0.25f, 0.20f, 0.32f, 1.0f), 1.2f);
    // Rows top to bottom, as image files store them.
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec4 v = c.Get(x, size - 1 - y);
            uint8_t* out = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) +
                                  static_cast<size_t>(x)) *
                                 4];
            for (int k = 0; k < 3; ++k)
                out[k] = static_cast<uint8_t>(std::lround(std::clamp(v[k], 0.0f, 1.0f) * 255.0f));
            out[3] = 255;  // icons are opaque
        }
    return rgba;
}

}  // namespace murkle::content
