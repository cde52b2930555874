// Interface art: the three minigame panel overlays (a framed, tinted panel with its game's motif)
// and the five customisation button icons, bold white shapes on a clear background with a soft
// shadow so they read on any button colour.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/art/art_internal.h"

namespace murkle::content::art {
namespace {

// ---- panel overlays ----

constexpr int PanelSize = 512;

using Motif = float (*)(glm::vec2 p, glm::vec2 at, float size);  // a shape around at, size wide

// Two arrowheads pointing right, centred 0.22 s either side of the middle. Like the other motifs
// it gives a signed distance, negative inside, with all offsets scaled by s so one shape serves
// both the faint pattern and the corners.
float Chevrons(glm::vec2 p, glm::vec2 at, float s) {
    // Starts far outside everything, so the first union simply takes the first chevron.
    float d = 1e6f;
    for (float dx : {-0.22f, 0.22f}) {
        const glm::vec2 c = at + glm::vec2(dx * s, 0);
        d = sdf::Union(d, sdf::Stroke(p,
                                      {c + glm::vec2(-0.15f, 0.3f) * s, c + glm::vec2(0.15f, 0) * s,
                                       c + glm::vec2(-0.15f, -0.3f) * s},
                                      s * 0.08f));
    }
    return d;
}

// The corners are fractions of the size around zero, half a unit up and down, so they must be
// scaled and moved to at before the polygon is measured.
float Bolt(glm::vec2 p, glm::vec2 at, float s) {
    std::vector<glm::vec2> bolt{{0.10f, 0.5f},   {-0.25f, 0.0f}, {0.0f, 0.0f},
                                {-0.12f, -0.5f}, {0.25f, 0.08f}, {0.0f, 0.08f}};
    for (glm::vec2& v : bolt)
        v = at + v * s;
    return sdf::Polygon(p, bolt);
}

// The outer radius is half of s because s is the full width; the small inner radius gives four
// thin points.
float Twinkle(glm::vec2 p, glm::vec2 at, float s) {
    return sdf::Polygon(p, Star(at, s * 0.5f, s * 0.14f, 4));
}

struct PanelLook {
    std::string_view file;
    glm::vec4 top, bottom, trim;
    Motif motif;
};

const PanelLook Panels[] = {
    {"pnl_chase_placeholder",
     {0.14f, 0.50f, 0.52f, 0.94f},
     {0.05f, 0.20f, 0.27f, 0.94f},
     {0.70f, 1.0f, 0.92f, 1},
     Chevrons},
    {"pnl_force_placeholder",
     {0.66f, 0.24f, 0.16f, 0.94f},
     {0.30f, 0.06f, 0.09f, 0.94f},
     {1.0f, 0.80f, 0.45f, 1},
     Bolt},
    {"pnl_guide_placeholder",
     {0.34f, 0.26f, 0.66f, 0.94f},
     {0.12f, 0.08f, 0.32f, 0.94f},
     {0.85f, 0.82f, 1.0f, 1},
     Twinkle},
};

// Painted back to front, since each fill lands on the ones before it: body, faint pattern, gloss,
// frames, then corner motifs. y runs upwards, so p.y / n is 0 at the bottom colour and 1 at the
// top colour.
Canvas Panel(const PanelLook& look) {
    Canvas c(PanelSize, PanelSize);
    const float n = F(PanelSize), mid = n * 0.5f;
    const glm::vec2 lo(0.0f), hi(n);
    Fill(
        c, lo, hi,
        [&](glm::vec2 p) {
            return sdf::Box(p, {mid, mid}, glm::vec2(mid - 6), 48);
        },
        [&](glm::vec2 p) { return glm::mix(look.bottom, look.top, p.y / n); }, 2.0f);
    // The motif scattered faintly over the panel, then a glossy top and a framed border.
    Dice dice(static_cast<uint32_t>(look.file.size()));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            // Odd rows shift by 46, half the 92 column step, so the motifs interlock like bricks:
            // even rows start at x = 72, odd ones at 118.
            const glm::vec2 at{72.0f + F(x) * 92.0f + (y % 2 == 0 ? 0.0f : 46.0f),
                               64.0f + F(y) * 96.0f};
            // The seed is the length of the file name, so renaming a panel can change these sizes.
            // The three present names are all 21 characters long and share one sequence.
            const float s = dice.Range(34.0f, 48.0f);
            Fill(
                c, at - s, at + s, [&](glm::vec2 p) { return look.motif(p, at, s); },
                glm::vec4(glm::vec3(look.trim), 0.07f), 1.5f);
        }
    Fill(
        c, lo, hi,
        [&](glm::vec2 p) {
            return sdf::Ellipse(p, {mid, n * 0.86f}, {n * 0.42f, n * 0.1f});
        },
        glm::vec4(1, 1, 1, 0.08f), 30.0f);
    Fill(
        c, lo, hi,
        [&](glm::vec2 p) {
            // Taking abs of the distance and subtracting 2.5 turns the filled box into a band 5
            // pixels wide along its outline, 24 pixels in from the canvas edge.
            return std::abs(sdf::Box(p, {mid, mid}, glm::vec2(mid - 24), 32)) - 2.5f;
        },
        glm::vec4(glm::vec3(look.trim), 0.7f), 1.5f);
    Fill(
        c, lo, hi,
        [&](glm::vec2 p) {
            return std::abs(sdf::Box(p, {mid, mid}, glm::vec2(mid - 6), 48)) - 2.0f;
        },
        glm::vec4(glm::vec3(look.bottom) * 0.5f, 1.0f), 1.5f);
    for (glm::vec2 corner :
         {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
        // With mid at 256 the centres fall at 58 and 454 on each axis. The 30 pixel bounds leave a
        // margin of 10 around a motif 40 wide.
        const glm::vec2 at = glm::vec2(mid) + corner * (mid - 58.0f);
        Fill(
            c, at - 30.0f, at + 30.0f, [&](glm::vec2 p) { return look.motif(p, at, 40.0f); },
            look.trim, 1.5f);
    }
    return c;
}

// ---- button icons ----

constexpr int IconSize = 128;

// Samples the shape twice, shadow first so the white lies over it. Adding (-2, 3) to the sample
// point moves the shadow the opposite way, right 2 and down 3: what the shape has at (64, 64) is
// shadowed at (66, 61).
Canvas Icon(const Distance& shape) {
    Canvas c(IconSize, IconSize);
    const glm::vec2 lo(0.0f), hi(F(IconSize));
    Fill(
        c, lo, hi, [&](glm::vec2 p) { return shape(p + glm::vec2(-2.0f, 3.0f)) - 1.0f; },
        {0.05f, 0.03f, 0.10f, 0.35f}, 6.0f);
    Fill(c, lo, hi, shape, {1, 1, 1, 1}, 1.5f);
    return c;
}

float Skull(glm::vec2 p) {
    float d =
        sdf::SmoothUnion(sdf::Circle(p, {64, 72}, 40), sdf::Box(p, {64, 36}, {25, 17}, 8), 10);
    // Eyes, nose and tooth gaps are cut after the head and jaw are joined; a later union could
    // fill them in again.
    d = sdf::Cut(d, sdf::Ellipse(p, {47, 68}, {12, 13}));
    d = sdf::Cut(d, sdf::Ellipse(p, {81, 68}, {12, 13}));
    d = sdf::Cut(d, sdf::Polygon(p, {{64, 58}, {58, 46}, {70, 46}}));
    for (float x : {55.0f, 64.0f, 73.0f})
        d = sdf::Cut(d, sdf::Box(p, {x, 26}, {1.6f, 9}));
    return d;
}

float Lantern(glm::vec2 p) {
    float d = sdf::Arc(p, {64, 100}, 13, 6, 0, 180);
    d = sdf::Union(d, sdf::Polygon(p, {{42, 84}, {86, 84}, {76, 96}, {52, 96}}));
    const float body = sdf::Box(p, {64, 58}, {25, 26}, 6);
    // The window is cut from the body alone, before the flame is added, so the flame stands free
    // inside the opening.
    d = sdf::Union(d, sdf::Cut(body, sdf::Box(p, {64, 58}, {16, 18}, 4)));
    const float flame = sdf::SmoothUnion(sdf::Circle(p, {64, 52}, 7),
                                         sdf::Polygon(p, {{58, 54}, {70, 54}, {64, 72}}), 3);
    d = sdf::Union(d, flame);
    return sdf::Union(d, sdf::Box(p, {64, 27}, {30, 5}, 2));
}

float Crown(glm::vec2 p) {
    float d = sdf::Box(p, {64, 38}, {40, 10}, 3);
    d = sdf::Union(
        d,
        sdf::Polygon(p, {{24, 46}, {104, 46}, {106, 90}, {86, 64}, {64, 98}, {42, 64}, {22, 90}}));
    // Each vec3 packs a centre in x and y and a radius in z, here and for the gems, which are
    // holes showing the button through the band.
    for (glm::vec3 ball : {glm::vec3(22, 93, 7), glm::vec3(64, 101, 8), glm::vec3(106, 93, 7)})
        d = sdf::Union(d, sdf::Circle(p, {ball.x, ball.y}, ball.z));
    for (glm::vec3 gem : {glm::vec3(44, 38, 4), glm::vec3(64, 38, 5), glm::vec3(84, 38, 4)})
        d = sdf::Cut(d, sdf::Circle(p, {gem.x, gem.y}, gem.z));
    return d;
}

float Scythe(glm::vec2 p) {
    float d = sdf::Segment(p, {38, 14}, {82, 106}, 5.5f);
    // The blade: a crescent over the top, tapering to a point on the left.
    const float blade = sdf::Cut(sdf::Circle(p, {62, 66}, 48), sdf::Circle(p, {54, 52}, 46));
    // The max calls keep only the crescent left of x = 88 and above y = 62. The point (100, 80)
    // lies in the crescent, but 100 - 88 = 12 is positive, so it is trimmed off.
    d = sdf::Union(d, std::max(blade, std::max(p.x - 88.0f, 62.0f - p.y)));
    for (float t : {0.18f, 0.28f})  // the grip
        d = sdf::Union(
            d, sdf::Segment(
                   p, glm::mix(glm::vec2(38, 14), glm::vec2(82, 106), t) - glm::vec2(5, -2),
                   glm::mix(glm::vec2(38, 14), glm::vec2(82, 106), t) + glm::vec2(5, -2), 2.5f));
    return d;
}

float Wings(glm::vec2 p) {
    // One wing, mirrored: an arm and four feathers fanning from the shoulder.
    const glm::vec2 q{p.x < 64.0f ? p.x : 128.0f - p.x, p.y};
    float d = sdf::Segment(q, {58, 74}, {20, 100}, 7);
    // Each feather runs from its root in x, y to its tip in z, w.
    const glm::vec4 feathers[] = {
        {56, 68, 10, 86}, {56, 64, 12, 64}, {56, 60, 20, 42}, {56, 58, 36, 26}};
    for (const glm::vec4& f : feathers)
        d = sdf::SmoothUnion(d, sdf::Segment(q, {f.x, f.y}, {f.z, f.w}, 8.0f), 4.0f);
    // Clears x from 59 to 69 once folded back out, keeping the two wings apart.
    return sdf::Cut(d, sdf::Box(q, {64, 64}, {5, 64}));
}

struct IconRecipe {
    std::string_view file;
    float (*shape)(glm::vec2);
};

const IconRecipe IconsTable[] = {
    {"icon_custom_face", Skull},    {"icon_custom_handitem", Lantern}, {"icon_custom_head", Crown},
    {"icon_custom_scythe", Scythe}, {"icon_custom_wings", Wings},
};

}  // namespace

// Only appends recipes; painting happens when one is called. The panel lambdas hold references
// into Panels, which is safe to outlive this call because the table is static; a local table would
// leave them dangling.
void AddInterfaceRecipes(std::vector<PictureRecipe>& recipes) {
    for (const PanelLook& look : Panels)
        recipes.push_back({look.file, [&look] { return Panel(look); }});
    for (const IconRecipe& icon : IconsTable)
        recipes.push_back({icon.file, [shape = icon.shape] { return Icon(shape); }});
}

}  // namespace murkle::content::art
