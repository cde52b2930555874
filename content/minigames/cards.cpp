// The minigames' pictures on their reap menu cards: each its own sky with a picture of the game,
// darker at the foot where the menu writes the name and the high score.
#include <algorithm>
#include <array>
#include <cmath>

#include "content/interface.h"
#include "content/minigames/minigames_internal.h"
#include "engine/render/pictures.h"

namespace murkle::content::minigames {
namespace {

using content::ui::Paint;
using engine::render::PictureCanvas;

void FillTriangle(PictureCanvas& c, glm::vec2 a, glm::vec2 b, glm::vec2 d, const glm::vec4& color) {
    const std::array<glm::vec2, 3> v = {a, b, d};
    const float winding = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x) > 0 ? 1.0f : -1.0f;
    Paint(c, color, [&](glm::vec2 p) {
        float inside = -1e9f;
        for (size_t i = 0; i < 3; ++i) {
            const glm::vec2 e = v[(i + 1) % 3] - v[i];
            const glm::vec2 n = glm::normalize(glm::vec2(e.y, -e.x)) * winding;
            inside = std::max(inside, glm::dot(p - v[i], n));
        }
        return inside;
    });
}

void Stroke(PictureCanvas& c, glm::vec2 from, glm::vec2 to, float width, const glm::vec4& color) {
    Paint(c, color, [&](glm::vec2 p) {
        const glm::vec2 d = to - from;
        const float t =
            std::clamp(glm::dot(p - from, d) / std::max(glm::dot(d, d), 1e-4f), 0.0f, 1.0f);
        return glm::length(p - (from + d * t)) - width * 0.5f;
    });
}

// A little soul: a glowing round body with two dark eyes.
void Soul(PictureCanvas& c, glm::vec2 at, float r) {
    c.RadialGradient(at, r * 2.2f, {0.7f, 0.95f, 1.0f, 0.0f}, {0.7f, 0.95f, 1.0f, 0.0f});
    Paint(c, {0.75f, 0.95f, 1.0f, 0.35f},
          [&](glm::vec2 p) { return glm::length(p - at) - r * 1.5f; });
    c.FillCircle(at, r, {0.95f, 0.99f, 1.0f, 1.0f}, 1.5f);
    c.FillCircle(at + glm::vec2(-r * 0.35f, r * 0.15f), r * 0.17f, {0.14f, 0.1f, 0.25f, 1}, 1.2f);
    c.FillCircle(at + glm::vec2(r * 0.35f, r * 0.15f), r * 0.17f, {0.14f, 0.1f, 0.25f, 1}, 1.2f);
}

// Each game's card: its own sky with a picture of the game, darker at the foot where the name
// and the high score are written.
void Backdrop(PictureCanvas& c, glm::vec4 top, glm::vec4 bottom) {
    c.VerticalGradient(top, bottom);
    const float h = static_cast<float>(c.height());
    for (int y = 0; y < c.height() * 2 / 5; ++y)
        for (int x = 0; x < c.width(); ++x)
            c.Blend(x, y, {0.05f, 0.03f, 0.1f, 1.0f},
                    0.55f * (1.0f - static_cast<float>(y) / (h * 0.4f)));
}

}  // namespace

void PaintJumpCard(PictureCanvas& c) {
    Backdrop(c, {0.36f, 0.26f, 0.62f, 1}, {0.93f, 0.55f, 0.58f, 1});
    const glm::vec4 ledge{0.46f, 0.83f, 0.62f, 1}, shade{0.23f, 0.5f, 0.42f, 1};
    const std::array<glm::vec3, 4> ledges = {
        {{60, 142, 84}, {190, 190, 70}, {88, 238, 76}, {204, 268, 60}}};
    for (const glm::vec3& l : ledges) {
        c.FillRoundedRect({l.x - l.z * 0.5f, l.y - 12}, {l.x + l.z * 0.5f, l.y + 2}, 7, shade,
                          1.5f);
        c.FillRoundedRect({l.x - l.z * 0.5f, l.y - 6}, {l.x + l.z * 0.5f, l.y + 8}, 7, ledge, 1.5f);
    }
    for (float i = 0; i < 3; ++i)  // the arc of the leap
        c.FillCircle({110.0f + 16.0f * i, 176.0f + 12.0f * i}, 3.0f, {1, 1, 1, 0.6f}, 1.2f);
    Soul(c, {176, 226}, 20);
}

void PaintDodgeCard(PictureCanvas& c) {
    Backdrop(c, {0.18f, 0.2f, 0.42f, 1}, {0.42f, 0.3f, 0.6f, 1});
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec4 wall{0.3f, 0.22f, 0.42f, 1}, spike{0.86f, 0.88f, 0.96f, 1};
    c.FillRoundedRect({0, 0}, {44, h}, 0, wall, 1);
    c.FillRoundedRect({w - 44, 0}, {w, h}, 0, wall, 1);
    for (float y : {150.0f, 250.0f})
        FillTriangle(c, {44, y - 22}, {44, y + 22}, {90, y}, spike);
    for (float y : {200.0f, 290.0f})
        FillTriangle(c, {w - 44, y - 22}, {w - 90, y}, {w - 44, y + 22}, spike);
    for (float i = 0; i < 4; ++i)  // the flip from wall to wall
        c.FillCircle({76.0f + 22.0f * i, 150.0f + 14.0f * i}, 3.0f, {1, 1, 1, 0.55f}, 1.2f);
    Soul(c, {176, 214}, 20);
}

void PaintCollapseCard(PictureCanvas& c) {
    Backdrop(c, {0.16f, 0.28f, 0.42f, 1}, {0.3f, 0.5f, 0.55f, 1});
    const std::array<glm::vec4, 4> colours = {{{0.98f, 0.45f, 0.5f, 1},
                                               {0.99f, 0.76f, 0.3f, 1},
                                               {0.45f, 0.82f, 0.95f, 1},
                                               {0.62f, 0.5f, 0.95f, 1}}};
    constexpr int pattern[4][5] = {
        {0, 0, 1, 2, 2}, {3, 0, 1, 1, 2}, {3, 3, 2, 1, 0}, {1, 3, 2, -1, 0}};
    const float cell = 44.0f, left = (static_cast<float>(c.width()) - 5 * cell) * 0.5f;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            const int k = pattern[row][col];
            if (k < 0) continue;
            const glm::vec2 min =
                glm::vec2(left, 112) +
                glm::vec2(static_cast<float>(col), static_cast<float>(row)) * cell + 3.0f;
            c.FillRoundedRect(min, min + glm::vec2(cell - 6), 9,
                              colours[static_cast<size_t>(k)] * 0.8f, 1.5f);
            c.FillRoundedRect(min + glm::vec2(0, 4), min + glm::vec2(cell - 6), 9,
                              colours[static_cast<size_t>(k)], 1.5f);
        }
    Stroke(c, {40, 130}, {230, 290}, 7, {1, 1, 1, 0.9f});  // a scythe's slash
    Stroke(c, {52, 138}, {220, 280}, 2.5f, {0.7f, 0.95f, 1, 1});
}

}  // namespace murkle::content::minigames
