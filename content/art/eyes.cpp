// The eye sprites: four moods, each open and closed, in the order the eye behaviour indexes
// them. The sprite renderer multiplies them by the player's iris colour, so the iris is painted
// in white and light greys (the colour comes from the tint), pupils and outlines in ink, on a
// clear background for the dark sockets. Shapes are bold so they read at a few dozen pixels.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/art_internal.h"

namespace murkle::content::art {
namespace {

using namespace engine::render;

constexpr int Cell = 128;
constexpr glm::vec2 Mid{64.0f, 64.0f};
constexpr glm::vec4 Ink{0.05f, 0.04f, 0.08f, 1.0f};
constexpr glm::vec4 Pupil{0.10f, 0.09f, 0.14f, 1.0f};
constexpr glm::vec4 Shine{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float Outline = 7.0f;

// The iris: white towards the upper left, light grey at the rim, so the tint keeps a shape.
Shade Iris(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) {
        const float t = std::clamp(
            glm::length(p - (centre + glm::vec2(-0.2f, 0.25f) * radius)) / (radius * 1.6f), 0.0f,
            1.0f);
        return glm::vec4(glm::vec3(glm::mix(1.0f, 0.66f, t * t)), 1.0f);
    };
}

// An outlined eye shape: ink around it, the iris inside.
void Eye(Canvas& c, const Distance& shape, glm::vec2 centre, float radius) {
    const glm::vec2 lo(0.0f), hi(F(Cell));
    Fill(
        c, lo, hi, [&](glm::vec2 p) { return shape(p) - Outline; }, Ink, 1.5f);
    Fill(c, lo, hi, shape, Iris(centre, radius), 1.5f);
}

// A closed eye: a light stroke with an ink edge.
void Lid(Canvas& c, const Distance& line) {
    const glm::vec2 lo(0.0f), hi(F(Cell));
    Fill(
        c, lo, hi, [&](glm::vec2 p) { return line(p) - Outline * 0.8f; }, Ink, 1.5f);
    Fill(c, lo, hi, line, Iris(Mid, 50.0f), 1.5f);
}

void Sparkle(Canvas& c, glm::vec2 at, float size) {
    const std::vector<glm::vec2> star = Star(at, size, size * 0.28f, 4);
    Fill(
        c, at - size, at + size, [&](glm::vec2 p) { return sdf::Polygon(p, star); }, Shine, 1.2f);
}

// ---- the eight sprites ----

// Fierce: narrowed under a lid that dips in the middle, a tall slit of a pupil.
void FierceOpen(Canvas& c) {
    const glm::vec2 e{64, 58};
    auto lid = [](glm::vec2 p) {  // below the lid line is negative
        return (p.y - (74.0f + 0.32f * std::abs(p.x - 64.0f))) / 1.05f;
    };
    auto shape = [&](glm::vec2 p) { return std::max(sdf::Circle(p, e, 46), lid(p)); };
    Eye(c, shape, e, 46);
    Fill(
        c, {0, 0}, {128, 128},
        [&](glm::vec2 p) {
            return sdf::Ellipse(p, {64, 54}, {10, 19});
        },
        Pupil);
    // The heavy lid line, a touch wider than the eye.
    Fill(
        c, {0, 0}, {128, 128},
        [&](glm::vec2 p) {
            return std::max(std::abs(lid(p)) - 6.0f, sdf::Circle(p, e, 46 + Outline + 2));
        },
        Ink, 1.5f);
    Fill(
        c, {0, 0}, {128, 128},
        [](glm::vec2 p) {
            return sdf::Circle(p, {78, 60}, 6);
        },
        Shine);
}

void FierceClosed(Canvas& c) {
    const std::vector<glm::vec2> line{{24, 72}, {64, 58}, {104, 72}};
    Lid(c, [&](glm::vec2 p) { return sdf::Stroke(p, line, 7.0f); });
}

// Joy: a big round eye, a large pupil and sparkles.
void JoyOpen(Canvas& c) {
    const glm::vec2 e{64, 63};
    Eye(
        c, [&](glm::vec2 p) { return sdf::Circle(p, e, 50); }, e, 50);
    Fill(
        c, {0, 0}, {128, 128},
        [&](glm::vec2 p) {
            return sdf::Circle(p, {64, 58}, 27);
        },
        Pupil);
    // A bright ring round the pupil.
    Fill(
        c, {0, 0}, {128, 128},
        [&](glm::vec2 p) {
            return std::abs(sdf::Circle(p, {64, 58}, 31)) - 2.0f;
        },
        glm::vec4(1, 1, 1, 0.9f));
    // Bigger glints than the content eye's, so the happiest mood reads at phone size.
    Sparkle(c, {76, 72}, 22);
    Sparkle(c, {48, 45}, 11);
    Fill(
        c, {0, 0}, {128, 128},
        [](glm::vec2 p) {
            return sdf::Circle(p, {84, 86}, 4.0f);
        },
        Shine);
}

void JoyClosed(Canvas& c) {  // ^
    Lid(c, [](glm::vec2 p) { return sdf::Arc(p, {64, 44}, 34, 15, 25, 155); });
}

// Content: round, one big highlight and a small one.
void ContentOpen(Canvas& c) {
    const glm::vec2 e{64, 62};
    Eye(
        c, [&](glm::vec2 p) { return sdf::Circle(p, e, 47); }, e, 47);
    Fill(
        c, {0, 0}, {128, 128},
        [](glm::vec2 p) {
            return sdf::Circle(p, {64, 57}, 21);
        },
        Pupil);
    Fill(
        c, {0, 0}, {128, 128},
        [](glm::vec2 p) {
            return sdf::Circle(p, {76, 71}, 10);
        },
        Shine);
    Fill(
        c, {0, 0}, {128, 128},
        [](glm::vec2 p) {
            return sdf::Circle(p, {53, 46}, 5);
        },
        Shine);
}

void ContentClosed(Canvas& c) {  // a soft line, the blink
    Lid(c, [](glm::vec2 p) { return sdf::Arc(p, {64, 118}, 60, 13, 236, 304); });
}

// Sad: a drooping lid over the top, the pupil looking down, a wet shine and a tear.
void SadOpen(Canvas& c) {
    const glm::vec2 e{64, 62};
    auto lid = [](glm::vec2 p) { return sdf::Circle(p, {64, 6}, 80); };  // inside is the eye
    auto shape = [&](glm::vec2 p) { return std::max(sdf::Circle(p, e, 46), lid(p)); };
    Eye(c, shape, e, 46);
    Fill(
        c, {0, 0}, {128, 128},
        [&](glm::vec2 p) {
            return std::max(sdf::Circle(p, {64, 46}, 19), shape(p));
        },
        Pupil);
    Fill(
        c, {0, 0}, {128, 128},
        [&](glm::vec2 p) {
            return std::max(std::abs(lid(p)) - 5.5f, sdf::Circle(p, e, 46 + Outline + 1));
        },
        Ink, 1.5f);
    // The wet shine along the lower rim, highlights, and a tear at the corner.
    Fill(
        c, {0, 0}, {128, 128}, [&](glm::vec2 p) { return sdf::Arc(p, e, 38, 5, 215, 325); },
        glm::vec4(1, 1, 1, 0.95f));
    Fill(
        c, {0, 0}, {128, 128},
        [](glm::vec2 p) {
            return sdf::Circle(p, {74, 56}, 7);
        },
        Shine);
    Fill(
        c, {0, 0}, {128, 128},
        [](glm::vec2 p) {
            return sdf::Circle(p, {56, 40}, 3.5f);
        },
        Shine);
    const std::vector<glm::vec2> drop{{98, 36}, {92, 22}, {94, 15}, {98, 12}, {102, 15}, {104, 22}};
    Fill(
        c, {80, 0}, {116, 48},
        [&](glm::vec2 p) {
            return sdf::SmoothUnion(sdf::Polygon(p, drop), sdf::Circle(p, {98, 18}, 6.5f), 3) -
                   3.0f;
        },
        Ink, 1.5f);
    Fill(
        c, {80, 0}, {116, 48},
        [&](glm::vec2 p) {
            return sdf::SmoothUnion(sdf::Polygon(p, drop), sdf::Circle(p, {98, 18}, 6.5f), 3);
        },
        Iris({96, 22}, 12), 1.2f);
}

void SadClosed(Canvas& c) {  // asleep: a downward arc with lashes
    Lid(c, [](glm::vec2 p) {
        float d = sdf::Arc(p, {64, 86}, 36, 13, 205, 335);
        for (float a : {235.0f, 270.0f, 305.0f}) {
            const glm::vec2 dir{std::cos(glm::radians(a)), std::sin(glm::radians(a))};
            d = sdf::Union(d, sdf::Segment(p, glm::vec2(64, 86) + dir * 36.0f,
                                           glm::vec2(64, 86) + dir * 50.0f, 4.0f));
        }
        return d;
    });
}

struct EyeSprite {
    const char* name;
    void (*paint)(Canvas&);
};

// Sheet order: fierce, joy, content, sad; each open, then closed.
const EyeSprite Eyes[] = {
    {"0_FierceOpen", FierceOpen},   {"1_FierceClosed", FierceClosed},
    {"2_JoyOpen", JoyOpen},         {"3_JoyClosed", JoyClosed},
    {"4_ContentOpen", ContentOpen}, {"5_ContentBlink", ContentClosed},
    {"6_SadOpen", SadOpen},         {"7_SadAsleep", SadClosed},
};

}  // namespace

void PaintEyes() {
    std::vector<Sprite> sheet;
    for (const EyeSprite& eye : Eyes) {
        const std::string path = std::string(EyeSheetPath) + "/" + eye.name;
        // Painted when first drawn.
        Pictures::Shared().RegisterPainter(path, [path, paint = eye.paint] {
            Canvas canvas(Cell, Cell);
            paint(canvas);
            canvas.Register(path);
        });
        sheet.push_back({path, {0.0f, 0.0f, 1.0f, 1.0f}});
    }
    Pictures::Shared().RegisterSheet(EyeSheetPath, std::move(sheet));
}

}  // namespace murkle::content::art
