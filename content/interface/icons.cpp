// The main screen's icons, painted at start-up: the coin and the gem of the counters, the heart
// of the energy bar, the six main buttons, the pet's two faces on the idle screen and the clock.
// Button icons are white on a clear ground so a button's colour shows through its label.
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/interface.h"
#include "engine/render/pictures.h"

namespace murkle::content::ui {

namespace {

using engine::render::PictureCanvas;

constexpr int Size = 128;
const glm::vec4 White(1.0f);
const glm::vec4 Clear(0.0f);

void Line(PictureCanvas& c, glm::vec2 a, glm::vec2 b, float width, const glm::vec4& color) {
    const float length = glm::distance(a, b);
    const int steps = std::max(2, static_cast<int>(length / 1.5f));
    for (int i = 0; i <= steps; ++i)
        c.FillCircle(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)),
                     width * 0.5f, color, 1.2f);
}

void Arc(PictureCanvas& c, glm::vec2 centre, float radius, float from, float to, float width,
         const glm::vec4& color) {
    for (float a = from; a <= to; a += 0.03f)
        c.FillCircle(centre + radius * glm::vec2(std::cos(a), std::sin(a)), width * 0.5f, color,
                     1.2f);
}

void Heart(PictureCanvas& c, glm::vec2 centre, float size, const glm::vec4& color) {
    c.FillCircle(centre + glm::vec2(-0.26f, 0.12f) * size, 0.3f * size, color, 1.5f);
    c.FillCircle(centre + glm::vec2(0.26f, 0.12f) * size, 0.3f * size, color, 1.5f);
    for (float t = 0.0f; t <= 1.0f; t += 0.02f) {  // the point, narrowing downwards
        const float half = 0.5f * size * (1.0f - t);
        c.FillRoundedRect(centre + glm::vec2(-half, -0.62f * size * t + 0.04f * size),
                          centre + glm::vec2(half, -0.62f * size * t + 0.10f * size), 0, color,
                          1.0f);
    }
}

void Coin(PictureCanvas& c) {
    c.FillCircle({64, 62}, 56, {0.62f, 0.40f, 0.07f, 1}, 2.0f);
    c.FillCircle({64, 66}, 54, {1.0f, 0.80f, 0.25f, 1}, 2.0f);
    c.FillCircle({64, 66}, 40, {0.95f, 0.66f, 0.16f, 1}, 2.0f);
    // A little skull stamped on it.
    c.FillCircle({64, 72}, 20, {1.0f, 0.86f, 0.40f, 1}, 1.5f);
    c.FillRoundedRect({52, 46}, {76, 60}, 5, {1.0f, 0.86f, 0.40f, 1}, 1.5f);
    c.FillCircle({56, 72}, 6, {0.70f, 0.45f, 0.08f, 1}, 1.2f);
    c.FillCircle({72, 72}, 6, {0.70f, 0.45f, 0.08f, 1}, 1.2f);
    c.FillCircle({46, 92}, 8, {1, 1, 0.9f, 0.7f}, 3.0f);
}

void Gem(PictureCanvas& c) {
    const glm::vec4 dark{0.35f, 0.16f, 0.62f, 1}, mid{0.62f, 0.36f, 0.95f, 1},
        light{0.86f, 0.70f, 1, 1};
    for (int y = 8; y < 120; ++y) {
        const float fy = static_cast<float>(y);
        // A cut stone: a crown above y = 84, a point below.
        const float half = fy > 84 ? 52.0f - (fy - 84) * 1.0f : 52.0f * (fy - 8) / 76.0f;
        for (int x = 0; x < Size; ++x) {
            const float dx = static_cast<float>(x) - 64.0f;
            if (std::abs(dx) > half) continue;
            const glm::vec4 col =
                fy > 84 ? light : (dx < -half * 0.3f ? mid : (dx > half * 0.3f ? dark : mid));
            c.Blend(x, y, col, std::clamp(half - std::abs(dx), 0.0f, 1.0f));
        }
    }
    Line(c, {26, 84}, {64, 10}, 2, {1, 1, 1, 0.35f});
    Line(c, {102, 84}, {64, 10}, 2, {0.2f, 0.1f, 0.4f, 0.35f});
    c.FillCircle({48, 100}, 7, {1, 1, 1, 0.8f}, 3.0f);
}

// ---- button icons ----

void Hanger(PictureCanvas& c) {  // customise: a little cloak on a hook
    Arc(c, {64, 104}, 10, -0.6f, glm::pi<float>(), 7, White);
    Line(c, {64, 94}, {64, 86}, 7, White);
    for (float y = 86; y > 22; y -= 1.0f) {
        const float half = 14.0f + (86.0f - y) * 0.55f;
        c.FillRoundedRect({64 - half, y - 1}, {64 + half, y + 1}, 0, White, 1.0f);
    }
    // The cloak's hood opening, cut clear.
    for (int y = 63; y < 90; ++y)
        for (int x = 51; x < 78; ++x)
            if (glm::distance(glm::vec2(x, y), glm::vec2(64, 76)) < 12.0f) c.Set(x, y, Clear);
}

void Ball(PictureCanvas& c) {  // toys: a bouncy ball with two seams and a shine
    c.FillCircle({64, 60}, 44, White, 1.5f);
    // The seams, cut clear: two curves across the ball.
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const glm::vec2 p(static_cast<float>(x), static_cast<float>(y));
            if (glm::distance(p, glm::vec2(64, 60)) > 43.0f) continue;
            const float a = std::abs(glm::distance(p, glm::vec2(-4, 60)) - 80.0f);
            const float b = std::abs(glm::distance(p, glm::vec2(132, 60)) - 80.0f);
            if (std::min(a, b) < 3.0f) c.Set(x, y, Clear);
        }
    // A little shadow under it, so it reads as a ball on the floor.
    c.FillRoundedRect({36, 6}, {92, 12}, 3, {1, 1, 1, 0.45f}, 1.5f);
}

void Scythe(PictureCanvas& c) {  // reap: a long handle and a crescent blade at its top
    Line(c, {38, 12}, {80, 112}, 10, White);
    // The blade: inside one circle and outside another, above the grip, curving to the left.
    const glm::vec2 outer{50, 86}, inner{56, 74};
    for (int y = 60; y < 124; ++y)
        for (int x = 4; x < 96; ++x) {
            const glm::vec2 p(static_cast<float>(x), static_cast<float>(y));
            const float in = 42.0f - glm::distance(p, outer);
            const float out = glm::distance(p, inner) - 38.0f;
            const float cover = std::min(in, out);
            if (cover > -1.0f && p.y > 78.0f - 0.3f * (p.x - 50.0f))
                c.Blend(x, y, White, std::clamp(cover + 1.0f, 0.0f, 1.0f));
        }
}

void Scroll(PictureCanvas& c) {  // quests: a list with ticks
    c.FillRoundedRect({26, 14}, {102, 114}, 14, White, 1.5f);
    for (int i = 0; i < 3; ++i) {
        const float y = 88.0f - static_cast<float>(i) * 26.0f;
        Line(c, {40, y}, {48, y - 7}, 6, {0, 0, 0, 0.55f});
        Line(c, {48, y - 7}, {58, y + 8}, 6, {0, 0, 0, 0.55f});
        c.FillRoundedRect({64, y - 4}, {92, y + 4}, 3, {0, 0, 0, 0.55f}, 1.0f);
    }
}

void Star(PictureCanvas& c) {  // sets
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const glm::vec2 d = glm::vec2(x, y) - glm::vec2(64, 60);
            const float angle = std::atan2(d.y, d.x) - glm::half_pi<float>();
            const float k = std::cos(2.5f * angle);
            const float radius = 30.0f + 22.0f * k * k * (k > 0 ? 1.0f : 0.35f);
            c.Blend(x, y, White, std::clamp(radius - glm::length(d), 0.0f, 1.0f));
        }
}

void Question(PictureCanvas& c) {  // help
    Arc(c, {64, 80}, 24, -1.3f, 3.0f, 14, White);
    Line(c, {64, 56}, {64, 44}, 14, White);
    c.FillCircle({64, 20}, 9, White, 1.5f);
}

// ---- the idle screen's pet faces and clock ----

void PetFace(PictureCanvas& c, bool lively) {
    c.FillCircle({64, 60}, 54, {0.20f, 0.14f, 0.32f, 1}, 2.0f);  // the hood
    c.FillCircle({64, 58}, 40, {0.96f, 0.94f, 0.90f, 1}, 2.0f);  // the skull
    const glm::vec4 socket{0.10f, 0.07f, 0.16f, 1};
    c.FillCircle({49, 62}, 12, socket, 1.5f);
    c.FillCircle({79, 62}, 12, socket, 1.5f);
    if (lively) {
        c.FillCircle({49, 63}, 7, {0.55f, 1.0f, 0.80f, 1}, 1.5f);
        c.FillCircle({79, 63}, 7, {0.55f, 1.0f, 0.80f, 1}, 1.5f);
        Arc(c, {64, 44}, 12, glm::pi<float>() + 0.4f, glm::two_pi<float>() - 0.4f, 4, socket);
    } else {
        Line(c, {41, 60}, {57, 60}, 4, {0.55f, 1.0f, 0.80f, 1});
        Line(c, {71, 60}, {87, 60}, 4, {0.55f, 1.0f, 0.80f, 1});
        Arc(c, {64, 34}, 10, 0.5f, glm::pi<float>() - 0.5f, 4, socket);
        for (float i = 0.0f; i < 3.0f; i += 1.0f)  // a sleepy "z"
            Line(c, {98.0f + i * 8, 98.0f + i * 8}, {108.0f + i * 8, 98.0f + i * 8}, 3, White);
    }
}

void ClockFace(PictureCanvas& c) {
    c.FillCircle({64, 64}, 60, {0.98f, 0.93f, 0.80f, 1}, 2.0f);
    c.FillCircle({64, 64}, 52, {0.26f, 0.20f, 0.38f, 1}, 2.0f);
    for (int k = 0; k < 12; ++k) {
        const float a = static_cast<float>(k) * glm::two_pi<float>() / 12.0f;
        c.FillCircle(glm::vec2(64, 64) + 44.0f * glm::vec2(std::cos(a), std::sin(a)),
                     k % 3 == 0 ? 4.5f : 2.5f, {0.98f, 0.93f, 0.80f, 1}, 1.2f);
    }
}

void ClockHand(PictureCanvas& c) {  // pointing up from the centre, which is the pivot
    Line(c, {64, 64}, {64, 112}, 7, {1.0f, 0.62f, 0.25f, 1});
    c.FillCircle({64, 64}, 8, {1.0f, 0.62f, 0.25f, 1}, 1.5f);
}

}  // namespace

void PaintInterfaceIcons() {
    struct Icon {
        const char* path;
        void (*paint)(PictureCanvas&);
    };
    static const Icon IconsTable[] = {
        {Icons::Coin, Coin},
        {Icons::Gem, Gem},
        {Icons::Heart,
         [](PictureCanvas& c) {
             Heart(c, {64, 70}, 100, {1.0f, 0.36f, 0.52f, 1});
         }},
        {Icons::Customise, Hanger},
        {Icons::Toys, Ball},
        {Icons::Reap, Scythe},
        {Icons::Quests, Scroll},
        {Icons::Sets, Star},
        {Icons::Help, Question},
        {Icons::PetLively, [](PictureCanvas& c) { PetFace(c, true); }},
        {Icons::PetTired, [](PictureCanvas& c) { PetFace(c, false); }},
        {Icons::ClockFace, ClockFace},
        {Icons::ClockHand, ClockHand},
    };
    // Painted when first drawn, once: a later main scene finds them already there.
    auto& pictures = engine::render::Pictures::Shared();
    for (const Icon& icon : IconsTable)
        if (!pictures.Known(icon.path)) pictures.RegisterPainter(icon.path, Size, Size, icon.paint);
}

}  // namespace murkle::content::ui
