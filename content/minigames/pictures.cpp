// The minigames' pictures, painted when first drawn: the five block colours, each with its own
// symbol so they stay apart for colour-blind players, the bomb, the slash streak, the chance
// flame, the soul, stars, the collect allowance icons and the interface glyphs.
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "content/minigames/minigames_internal.h"
#include "engine/render/pictures.h"

namespace murkle::content::minigames {
namespace {

using engine::render::PictureCanvas;

// Signed distance to a convex or concave outline (negative inside), for soft-edged shapes.
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& poly) {
    // The nearest edge gives the size of the result and a crossing count gives its sign, so the
    // points may run either way round. An empty outline skips the loop and returns 1e9, far too
    // large for Paint to draw anything.
    float d = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is covered without
    // repeating the first point.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const glm::vec2 a = poly[j], b = poly[i], e = b - a;
        // How far along the edge the nearest point lies, held to its ends. The floor of 1e-6 keeps
        // a zero-length edge from dividing by zero; the flame and soul outlines have one where
        // their last point meets their first.
        const float t =
            std::clamp(glm::dot(p - a, e) / std::max(glm::dot(e, e), 1e-6f), 0.0f, 1.0f);
        d = std::min(d, glm::length(p - (a + e * t)));
        // Counts the edges to the right of p. The same strict test on both ends counts a shared
        // corner once and skips level edges, so b.y - a.y is not zero when it divides.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * e.x)
            inside = !inside;
    }
    return inside ? -d : d;
}

// Colours the canvas from a distance function: it takes a point in pixels and returns the signed
// distance to the shape, negative inside. The cost is one call per pixel, 16384 for a 128 x 128
// picture, whatever the size of the shape.
template <class Distance>
void Paint(PictureCanvas& c, const glm::vec4& color, Distance distance) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Sampled at the pixel's centre, so a shape symmetric about a whole coordinate comes
            // out symmetric.
            const float d =
                distance(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            // A one-pixel soft edge: full cover up to d = -0.25, half at 0.25, nothing from 0.75
            // on.
            if (d < 0.75f) c.Blend(x, y, color, std::clamp(0.75f - d, 0.0f, 1.0f));
        }
}

// grow is taken off the distance, which pushes the outline out by that many pixels and rounds its
// outer corners. Drawing a shape grown and then plain gives it a rim of even width.
void FillPolygon(PictureCanvas& c, const std::vector<glm::vec2>& poly, const glm::vec4& color,
                 float grow = 0.0f) {
    Paint(c, color, [&](glm::vec2 p) { return PolygonDistance(p, poly) - grow; });
}

std::vector<glm::vec2> Star(glm::vec2 at, float outer, float inner, int points, float turn = 0.0f) {
    std::vector<glm::vec2> poly;
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up (y grows upward in these pictures) and steps half a point at a time:
        // a five-pointed star has corners at 90, 126, 162 degrees and so on.
        const float a = turn + glm::half_pi<float>() +
                        static_cast<float>(i) * glm::pi<float>() / static_cast<float>(points);
        // Even corners are the tips, odd ones the notches between them.
        const float r = i % 2 == 0 ? outer : inner;
        poly.push_back(at + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return poly;
}

// ---- blocks ----

struct BlockLook {
    const char* path;
    glm::vec4 color;
    int symbol;  // 0 circle, 1 triangle, 2 diamond, 3 star, 4 cross
};
// Entries follow the first five of BlockPictures; the sixth, the bomb, has a painter of its own. A
// new colour needs its own symbol number in Symbol.
const std::array<BlockLook, 5> Looks = {{
    {BlockPictures[0], {0.94f, 0.32f, 0.36f, 1}, 0},  // coral red, circle
    {BlockPictures[1], {0.99f, 0.76f, 0.22f, 1}, 1},  // marigold, triangle
    {BlockPictures[2], {0.24f, 0.58f, 0.98f, 1}, 2},  // sky blue, diamond
    {BlockPictures[3], {0.30f, 0.80f, 0.46f, 1}, 3},  // mint green, star
    {BlockPictures[4], {0.70f, 0.42f, 0.96f, 1}, 4},  // violet, cross
}};

// Draws one symbol about a fixed centre for a 128 x 128 tile. PaintBlock calls it twice, grown for
// the rim and then plain, so a new shape must honour grow or it loses its rim.
void Symbol(PictureCanvas& c, int symbol, const glm::vec4& color, float grow) {
    const glm::vec2 m(64.0f, 66.0f);
    switch (symbol) {
        case 0:
            c.FillCircle(m, 24.0f + grow, color, 1.5f);
            break;
        case 1:
            FillPolygon(c, {m + glm::vec2(0, 28), m + glm::vec2(-27, -20), m + glm::vec2(27, -20)},
                        color, grow);
            break;
        case 2:
            FillPolygon(c,
                        {m + glm::vec2(0, 30), m + glm::vec2(-24, 0), m + glm::vec2(0, -30),
                         m + glm::vec2(24, 0)},
                        color, grow);
            break;
        case 3:
            FillPolygon(c, Star(m, 31, 13, 5), color, grow);
            break;
        // Any number but 0 to 3 lands here. The cross is two bars, 60 long and 18 wide, lying on
        // the two diagonals.
        default:
            for (float turn : {0.0f, glm::half_pi<float>()}) {
                const glm::vec2 along(std::cos(turn + glm::quarter_pi<float>()),
                                      std::sin(turn + glm::quarter_pi<float>()));
                // The along direction turned a quarter, used to step 9 pixels to either side of
                // the bar's middle line.
                const glm::vec2 across(-along.y, along.x);
                FillPolygon(c,
                            {m + along * 30.0f + across * 9.0f, m - along * 30.0f + across * 9.0f,
                             m - along * 30.0f - across * 9.0f, m + along * 30.0f - across * 9.0f},
                            color, grow);
            }
    }
}

// Painted back to front: side, face, gloss, rim, symbol. Each layer covers part of the one before,
// so the order matters.
void PaintBlock(PictureCanvas& c, const BlockLook& look) {
    const glm::vec4 dark(glm::vec3(look.color) * 0.62f, 1.0f);
    // Lifted and then capped at 1: the red block's 0.94 would become 1.19 and is held at 1, while
    // its green of 0.32 becomes 0.46.
    const glm::vec4 light(glm::min(glm::vec3(look.color) * 1.18f + 0.08f, glm::vec3(1.0f)), 1.0f);
    // Reaches 8 pixels lower than the face (2 against 10), and that strip stays visible as the
    // tile's thickness.
    c.FillRoundedRect({4, 2}, {124, 120}, 22, dark, 1.5f);         // the tile's side
    c.FillRoundedRect({4, 10}, {124, 124}, 22, look.color, 1.5f);  // its face
    // A lighter patch on the upper half, at 55% so the face colour shows through.
    c.FillRoundedRect({14, 70}, {114, 116}, 16, {light.r, light.g, light.b, 0.55f}, 2.0f);
    Symbol(c, look.symbol, {0.1f, 0.06f, 0.16f, 0.45f}, 4.0f);  // a dark rim round the symbol
    Symbol(c, look.symbol, {1.0f, 1.0f, 1.0f, 0.96f}, 0.0f);
}

// Uses the same two tile outlines as PaintBlock, so a bomb lines up with the coloured blocks
// around it.
void PaintBomb(PictureCanvas& c) {
    c.FillRoundedRect({4, 2}, {124, 120}, 22, {0.12f, 0.1f, 0.18f, 1}, 1.5f);
    c.FillRoundedRect({4, 10}, {124, 124}, 22, {0.26f, 0.22f, 0.34f, 1}, 1.5f);
    // The glow goes on before the body, which leaves it showing as a halo round the bomb.
    c.RadialGradient({64, 60}, 60, {1.0f, 0.45f, 0.2f, 0.35f}, {1.0f, 0.45f, 0.2f, 0.0f});
    c.FillCircle({60, 56}, 34, {0.06f, 0.05f, 0.09f, 1}, 1.5f);
    c.FillCircle({48, 68}, 10, {0.5f, 0.5f, 0.6f, 0.7f}, 3.0f);               // a shine
    c.FillRoundedRect({70, 80}, {90, 96}, 4, {0.35f, 0.33f, 0.4f, 1}, 1.2f);  // the cap
    // Overlapping dots along a curve from (84, 94) to about (98, 98), where the spark painted next
    // hides the end.
    for (float t = 0.0f; t <= 1.0f; t += 0.02f)                               // the fuse
        c.FillCircle({84.0f + 14.0f * t, 94.0f + 10.0f * t - 6.0f * t * t}, 3.0f,
                     {0.85f, 0.75f, 0.55f, 1}, 1.0f);
    FillPolygon(c, Star({100, 100}, 16, 6, 6), {1.0f, 0.85f, 0.3f, 1});
    c.FillCircle({100, 100}, 5, {1, 1, 0.9f, 1}, 1.5f);
}

// ---- effects and icons ----

void PaintSlash(PictureCanvas& c) {
    // A bright crescent streak, corner to corner.
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const glm::vec2 p(static_cast<float>(x) / w, static_cast<float>(y) / h);
            // Runs from 0 at one corner to 1 at the opposite one.
            const float along = (p.x + p.y) * 0.5f;
            // Offset from the diagonal, bowed by a sine: halfway along, the middle of the streak
            // lies where y is 0.12 less than x, and at the corners the bow is gone.
            const float across = (p.y - p.x) + 0.12f * std::sin(along * glm::pi<float>());
            // Half the streak's thickness, 0.09 in the middle and tapering to nothing at both
            // ends.
            const float width = 0.09f * std::sin(along * glm::pi<float>());
            // 0 on the middle line and 1 at the rim. The floor avoids dividing by zero at the
            // corners, where the width vanishes.
            const float d = std::abs(across) / std::max(width, 1e-3f);
            if (d < 1.0f) {
                // Fades slowly near the middle and fast at the rim: d = 0.5 still gives 0.75.
                const float a = (1.0f - d * d);
                c.Blend(x, y, {0.85f, 0.97f, 1.0f, 1.0f}, a);
            }
        }
}

// Both states share one outline and differ in colours and glow, so swapping the pictures does not
// shift the flame.
void PaintFlame(PictureCanvas& c, bool lit) {
    const glm::vec4 outer =
        lit ? glm::vec4(0.35f, 0.85f, 1.0f, 1) : glm::vec4(0.3f, 0.28f, 0.36f, 1);
    const glm::vec4 inner = lit ? glm::vec4(0.85f, 1.0f, 1.0f, 1) : glm::vec4(0.42f, 0.4f, 0.5f, 1);
    std::vector<glm::vec2> flame;
    // Goes once round from the bottom; the 41st point falls back on the first.
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f * glm::two_pi<float>();
        const float r = 26.0f;
        glm::vec2 p(std::sin(t) * r, -std::cos(t) * r);
        // Pulls the upper half into a tip. The height is stretched first and the narrowing reads
        // the stretched value: the top goes from 26 to 57.2, where widths shrink to about 0.29.
        // Swapping the two steps would give a much blunter flame.
        if (p.y > 0) p.y *= 2.2f, p.x *= 1.0f - p.y / 80.0f;
        flame.push_back(glm::vec2(48, 34) + p);
    }
    if (lit) c.RadialGradient({48, 42}, 46, {0.4f, 0.9f, 1.0f, 0.45f}, {0.4f, 0.9f, 1.0f, 0.0f});
    FillPolygon(c, flame, outer);
    c.FillCircle({48, 34}, 13, inner, 2.0f);
    c.FillCircle({43, 36}, 3.2f, {0.1f, 0.08f, 0.2f, 1}, 1.0f);  // a little face
    c.FillCircle({53, 36}, 3.2f, {0.1f, 0.08f, 0.2f, 1}, 1.0f);
}

void PaintSoul(PictureCanvas& c) {
    c.RadialGradient({128, 120}, 126, {0.55f, 0.95f, 1.0f, 0.55f}, {0.55f, 0.95f, 1.0f, 0.0f});
    std::vector<glm::vec2> body;  // a drop with a wisp of a tail
    for (int i = 0; i <= 60; ++i) {
        const float t = static_cast<float>(i) / 60.0f * glm::two_pi<float>();
        glm::vec2 p(std::sin(t) * 62.0f, -std::cos(t) * 58.0f);
        // Draws the lower half into a tail. Here the narrowing comes first and reads the
        // unstretched height: at the bottom, -58 gives a width factor of 0.61, and then the height
        // becomes -87.
        if (p.y < 0) p.x *= 1.0f + p.y / 150.0f, p.y *= 1.5f;
        // Sways the tail sideways by up to 10 pixels. At -40 the sway is about half a pixel, so it
        // sets in without a visible step.
        p.x += p.y < -40 ? std::sin(p.y * 0.08f) * 10.0f : 0.0f;
        body.push_back(glm::vec2(128, 138) + p);
    }
    // The grown copy underneath leaves a bluish rim 6 pixels wide round the paler body.
    FillPolygon(c, body, {0.78f, 0.97f, 1.0f, 1}, 6.0f);
    FillPolygon(c, body, {0.95f, 1.0f, 1.0f, 1});
    c.FillCircle({104, 150}, 11, {0.12f, 0.1f, 0.24f, 1}, 1.5f);
    c.FillCircle({152, 150}, 11, {0.12f, 0.1f, 0.24f, 1}, 1.5f);
    c.FillCircle({108, 154}, 3.5f, {1, 1, 1, 1}, 1.0f);
    c.FillCircle({156, 154}, 3.5f, {1, 1, 1, 1}, 1.0f);
    c.FillRoundedRect({118, 118}, {138, 126}, 4, {0.12f, 0.1f, 0.24f, 0.8f}, 1.2f);
}

// The lit and dim stars have the same outline and rim, so a lit one laid over a dim one, as in the
// star bar, covers it exactly.
void PaintStar(PictureCanvas& c, bool lit) {
    const glm::vec2 m(64, 62);
    if (lit) c.RadialGradient(m, 64, {1.0f, 0.9f, 0.4f, 0.5f}, {1.0f, 0.9f, 0.4f, 0.0f});
    const glm::vec4 rim =
        lit ? glm::vec4(0.78f, 0.45f, 0.08f, 1) : glm::vec4(0.1f, 0.08f, 0.16f, 0.9f);
    const glm::vec4 face =
        lit ? glm::vec4(1.0f, 0.82f, 0.22f, 1) : glm::vec4(0.32f, 0.28f, 0.42f, 1);
    FillPolygon(c, Star(m, 50, 22, 5), rim, 4.0f);
    FillPolygon(c, Star(m, 50, 22, 5), face);
    // A small pale star up and to the left of the centre serves as the highlight.
    if (lit) FillPolygon(c, Star(m + glm::vec2(-6, 8), 20, 9, 5), {1.0f, 0.95f, 0.7f, 0.8f});
}

void PaintEnergy(PictureCanvas& c, bool full) {
    // A small scythe blade in a ring: a collection the player still has.
    const glm::vec4 ring =
        full ? glm::vec4(0.42f, 0.88f, 0.62f, 1) : glm::vec4(0.3f, 0.27f, 0.38f, 1);
    // The ring is what remains of this disc once a dark one 8 pixels smaller covers its middle.
    c.FillCircle({48, 48}, 44, ring, 1.5f);
    c.FillCircle({48, 48}, 36, {0.12f, 0.09f, 0.2f, 1}, 1.5f);
    const glm::vec4 mark =
        full ? glm::vec4(0.95f, 1.0f, 0.97f, 1) : glm::vec4(0.4f, 0.37f, 0.48f, 1);
    // The mark is a four-pointed star with one tip straight up.
    FillPolygon(c, Star({48, 48}, 26, 11, 4, glm::quarter_pi<float>() * 0.0f), mark);
}

void PaintPause(PictureCanvas& c) {
    // Two bars 22 wide with a gap of 16, together spanning 34 to 94 and so centred on 64.
    c.FillRoundedRect({34, 28}, {56, 100}, 7, glm::vec4(1), 1.5f);
    c.FillRoundedRect({72, 28}, {94, 100}, 7, glm::vec4(1), 1.5f);
}

void PaintQuestion(PictureCanvas& c) {
    // A question mark: a hook and a dot.
    for (float a = -0.9f; a <= 3.3f; a += 0.03f)
        c.FillCircle({64.0f + 22.0f * std::cos(a), 84.0f + 20.0f * std::sin(a)}, 8.0f, glm::vec4(1),
                     1.2f);
    // The stem carries on from near the hook's lower end, about (72.7, 68), down to (64, 52). Its
    // foot ends near 44, which leaves a small gap above the dot's top at 40.
    for (float t = 0.0f; t <= 1.0f; t += 0.05f)
        c.FillCircle({64.0f + 14.0f * (1.0f - t) * std::cos(-0.9f), 68.0f - 16.0f * t}, 8.0f,
                     glm::vec4(1), 1.2f);
    c.FillCircle({64, 30}, 10, glm::vec4(1), 1.5f);
}

void PaintSpark(PictureCanvas& c) {
    c.RadialGradient({32, 32}, 32, {1, 1, 1, 0.9f}, {1, 1, 1, 0});
    FillPolygon(c, Star({32, 32}, 30, 6, 4), {1, 1, 1, 1});
}

// ---- the climbs' help pictures ----

void Arrow(PictureCanvas& c, glm::vec2 from, glm::vec2 to, const glm::vec4& color) {
    // from and to must differ, because a zero vector cannot be normalized.
    const glm::vec2 d = glm::normalize(to - from), n(-d.y, d.x);
    // The shaft stops 10 pixels short of the tip, inside the 22-pixel head, so its round end does
    // not poke out of the point.
    for (float t = 0.0f; t <= 1.0f; t += 0.02f)
        c.FillCircle(glm::mix(from, to - d * 10.0f, t), 5.0f, color, 1.2f);
    FillPolygon(c, {to, to - d * 22.0f + n * 14.0f, to - d * 22.0f - n * 14.0f}, color);
}

// A fingertip pressing, with the rings of its touch.
void PaintHelpTouch(PictureCanvas& c) {
    // Taking the absolute distance to a circle of radius r and subtracting 3 gives a ring 6 pixels
    // wide. The outer ring is the fainter of the two.
    for (float r : {52.0f, 38.0f})
        Paint(c, {1, 1, 1, r > 45 ? 0.35f : 0.6f},
              [r](glm::vec2 p) { return std::abs(glm::length(p - glm::vec2(64, 64)) - r) - 3.0f; });
    c.FillCircle({64, 64}, 22, {1.0f, 0.86f, 0.72f, 1}, 1.5f);
    c.FillCircle({60, 70}, 8, {1, 1, 1, 0.7f}, 1.5f);
}

// Steering: the pet's dot with arrows to either side.
void PaintHelpSteer(PictureCanvas& c) {
    c.FillCircle({64, 64}, 18, {0.78f, 0.74f, 0.95f, 1}, 1.5f);
    c.FillCircle({58, 68}, 3.5f, {0.1f, 0.08f, 0.2f, 1}, 1.0f);
    c.FillCircle({70, 68}, 3.5f, {0.1f, 0.08f, 0.2f, 1}, 1.0f);
    Arrow(c, {42, 64}, {6, 64}, {0.55f, 1.0f, 0.85f, 1});
    Arrow(c, {86, 64}, {122, 64}, {0.55f, 1.0f, 0.85f, 1});
}

// A coffin-lid platform: a stone slab with moss on top; cracked, it shows a dark split.
void PaintHelpLid(PictureCanvas& c, bool cracked) {
    const glm::vec4 stone =
        cracked ? glm::vec4(0.52f, 0.42f, 0.36f, 1) : glm::vec4(0.5f, 0.5f, 0.6f, 1);
    // Side, face and moss overlap from the bottom up, as on the block tiles: the face starts 8
    // pixels above the side, and the moss covers its top edge.
    c.FillRoundedRect({8, 42}, {120, 80}, 10, glm::vec4(glm::vec3(stone) * 0.6f, 1), 1.5f);
    c.FillRoundedRect({8, 50}, {120, 86}, 10, stone, 1.5f);
    c.FillRoundedRect({10, 78}, {118, 90}, 6, {0.45f, 0.8f, 0.5f, 1}, 1.5f);
    if (cracked)
        FillPolygon(
            c, {{60, 90}, {70, 74}, {58, 64}, {72, 46}, {66, 46}, {52, 64}, {64, 74}, {54, 90}},
            {0.12f, 0.08f, 0.1f, 1});
}

// A bone raft with a little arrow for its drift.
void PaintHelpRaft(PictureCanvas& c) {
    const glm::vec4 bone{0.95f, 0.92f, 0.82f, 1};
    c.FillRoundedRect({22, 54}, {106, 74}, 9, bone, 1.5f);
    // Pairs of knobs centred just beyond the shaft's ends make it read as a bone.
    for (glm::vec2 k :
         {glm::vec2(20, 56), glm::vec2(20, 72), glm::vec2(108, 56), glm::vec2(108, 72)})
        c.FillCircle(k, 11, bone, 1.5f);
    Arrow(c, {40, 100}, {90, 100}, {1, 1, 1, 0.75f});
}

// The glowing launch pad.
void PaintHelpPad(PictureCanvas& c) {
    c.RadialGradient({64, 70}, 62, {0.5f, 1.0f, 0.7f, 0.7f}, {0.5f, 1.0f, 0.7f, 0.0f});
    c.FillRoundedRect({14, 46}, {114, 74}, 12, {0.35f, 0.95f, 0.6f, 1}, 1.5f);
    c.FillRoundedRect({26, 62}, {102, 70}, 4, {0.85f, 1.0f, 0.9f, 1}, 1.5f);
    Arrow(c, {64, 82}, {64, 124}, {1, 1, 1, 0.9f});
}

// An imp: a round purple body, two horns, yellow eyes.
void PaintHelpImp(PictureCanvas& c) {
    const glm::vec4 skin{0.55f, 0.3f, 0.7f, 1};
    // The horns come before the head, which hides their wide bases.
    FillPolygon(c, {{40, 82}, {30, 114}, {54, 90}}, skin);
    FillPolygon(c, {{88, 82}, {98, 114}, {74, 90}}, skin);
    c.FillCircle({64, 62}, 36, skin, 1.5f);
    c.FillCircle({52, 68}, 8, {1.0f, 0.85f, 0.2f, 1}, 1.2f);
    c.FillCircle({76, 68}, 8, {1.0f, 0.85f, 0.2f, 1}, 1.2f);
    c.FillCircle({52, 67}, 3.5f, {0.1f, 0.05f, 0.1f, 1}, 1.0f);
    c.FillCircle({76, 67}, 3.5f, {0.1f, 0.05f, 0.1f, 1}, 1.0f);
    c.FillRoundedRect({52, 44}, {76, 50}, 3, {0.2f, 0.08f, 0.2f, 1}, 1.0f);
}

// Spikes out of a wall, steel with a glint.
void PaintHelpSpike(PictureCanvas& c) {
    c.FillRoundedRect({4, 10}, {28, 118}, 6, {0.36f, 0.33f, 0.42f, 1}, 1.5f);
    for (float y : {34.0f, 64.0f, 94.0f}) {
        // The base starts at x = 26, two pixels inside the wall's edge at 28, so no gap shows. The
        // pale sliver after it lights the upper edge.
        FillPolygon(c, {{26, y + 13}, {26, y - 13}, {112, y}}, {0.72f, 0.74f, 0.82f, 1});
        FillPolygon(c, {{26, y + 13}, {26, y + 3}, {100, y + 1}}, {0.95f, 0.96f, 1.0f, 1});
    }
}

// The leap from wall to wall: an arc of dots with an arrowhead.
void PaintHelpLeap(PictureCanvas& c) {
    c.FillRoundedRect({2, 8}, {16, 120}, 5, {0.36f, 0.33f, 0.42f, 1}, 1.5f);
    c.FillRoundedRect({112, 8}, {126, 120}, 5, {0.36f, 0.33f, 0.42f, 1}, 1.5f);
    // Follows half a sine wave from (24, 40) over a top near (64, 100). It ends early, around (91,
    // 69), to leave room for the arrowhead.
    for (float t = 0.0f; t <= 0.86f; t += 0.06f) {
        const glm::vec2 p(24.0f + 80.0f * t, 40.0f + 60.0f * std::sin(t * glm::pi<float>()));
        c.FillCircle(p, 5.0f, {0.55f, 1.0f, 0.85f, 1}, 1.2f);
    }
    FillPolygon(c, {{108, 44}, {88, 56}, {96, 34}}, {0.55f, 1.0f, 0.85f, 1});
}

}  // namespace

// Registers the painters under their paths and paints nothing itself. The sizes given here must
// match the fixed coordinates inside the painters; the soul, for instance, is centred on 128 in a
// 256-pixel picture.
void PaintMinigamePictures() {
    auto& pictures = engine::render::Pictures::Shared();
    // The first block's path stands for the whole set, so repeated calls from several screens do
    // nothing. A picture registered elsewhere under that path would keep all of these out.
    if (pictures.Known(BlockPictures[0])) return;
    // The look is captured by value, so each painter keeps its own copy for when it runs later.
    for (const BlockLook& look : Looks)
        pictures.RegisterPainter(look.path, 128, 128,
                                 [look](PictureCanvas& c) { PaintBlock(c, look); });
    pictures.RegisterPainter(BlockPictures[5], 128, 128, PaintBomb);
    pictures.RegisterPainter(SlashPicture, 128, 128, PaintSlash);
    pictures.RegisterPainter(ChanceLit, 96, 96, [](PictureCanvas& c) { PaintFlame(c, true); });
    pictures.RegisterPainter(ChanceSpent, 96, 96, [](PictureCanvas& c) { PaintFlame(c, false); });
    pictures.RegisterPainter(SoulPicture, 256, 256, PaintSoul);
    pictures.RegisterPainter(StarLit, 128, 128, [](PictureCanvas& c) { PaintStar(c, true); });
    pictures.RegisterPainter(StarDim, 128, 128, [](PictureCanvas& c) { PaintStar(c, false); });
    pictures.RegisterPainter(EnergyFull, 96, 96, [](PictureCanvas& c) { PaintEnergy(c, true); });
    pictures.RegisterPainter(EnergyEmpty, 96, 96, [](PictureCanvas& c) { PaintEnergy(c, false); });
    pictures.RegisterPainter(PauseGlyph, 128, 128, PaintPause);
    pictures.RegisterPainter(HelpGlyph, 128, 128, PaintQuestion);
    pictures.RegisterPainter(SparkPicture, 64, 64, PaintSpark);
    pictures.RegisterPainter(HelpTouchPicture, 128, 128, PaintHelpTouch);
    pictures.RegisterPainter(HelpSteerPicture, 128, 128, PaintHelpSteer);
    pictures.RegisterPainter(HelpLidPicture, 128, 128,
                             [](PictureCanvas& c) { PaintHelpLid(c, false); });
    pictures.RegisterPainter(HelpCrackedPicture, 128, 128,
                             [](PictureCanvas& c) { PaintHelpLid(c, true); });
    pictures.RegisterPainter(HelpRaftPicture, 128, 128, PaintHelpRaft);
    pictures.RegisterPainter(HelpPadPicture, 128, 128, PaintHelpPad);
    pictures.RegisterPainter(HelpImpPicture, 128, 128, PaintHelpImp);
    pictures.RegisterPainter(HelpSpikePicture, 128, 128, PaintHelpSpike);
    pictures.RegisterPainter(HelpLeapPicture, 128, 128, PaintHelpLeap);
}

}  // namespace murkle::content::minigames
