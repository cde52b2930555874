// The other portrait backdrops: the three minigames (a chase across moonlit hills, a burst of
// force over crags, a guiding path under constellations), the fire and the skull circle. Each
// keeps its middle calm, where the game plays.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/art/art_internal.h"

namespace murkle::content::art {
namespace {

// The picture size as floats, so that places can be given as fractions of it. Rows count up from
// the bottom, so H * 0.2f is a low line and adding to y moves up.
constexpr float W = static_cast<float>(BackdropWidth), H = static_cast<float>(BackdropHeight);

Shade Solid(glm::vec4 color) {
    return [color](glm::vec2) { return color; };
}

// A smooth hill of height 1 at `at`. One width away it has fallen to 1/e, about 0.37, and two
// widths away to about 0.02, so it fades out without a visible edge.
float Bump(float x, float at, float width) {
    const float t = (x - at) / width;
    return std::exp(-t * t);
}

// A flame tongue, row by row: a round foot, narrowing as it rises, its tip curling aside.
void Tongue(Canvas& c, float x, float base, float height, float width, float curl, glm::vec4 root,
            glm::vec4 tip) {
    // The foot reaches one width below the base and the tip one height above it. Both ends are
    // clipped to the canvas, since a low base minus the width can fall below row 0.
    for (int row = std::max(0, static_cast<int>(base - width));
         row <= std::min(c.height() - 1, static_cast<int>(base + height)); ++row) {
        // Measured at the middle of the pixel row: t is negative in the foot, 0 at the base and 1
        // at the tip.
        const float y = F(row) + 0.5f, t = (y - base) / height;
        // Both branches give the full width at t = 0, so the round foot meets the body without a
        // step. Halfway up a tongue of width 44 the radius is 44 * 0.5^0.8, about 25. The max
        // calls matter at the end rows, where the half-pixel offset can push the inner value below
        // zero and sqrt or pow would return NaN.
        const float radius =
            t < 0.0f
                ? width *
                      std::sqrt(std::max(0.0f, 1.0f - (base - y) * (base - y) / (width * width)))
                : width * std::pow(std::max(0.0f, 1.0f - t), 0.8f);
        // The extra factor t keeps the foot in place and leaves the bending to the upper part. The
        // shift peaks at about 0.76 of curl near t = 0.85 and eases back to about 0.68 at the tip.
        const float centre = x + curl * std::sin(std::max(t, 0.0f) * 2.4f) * std::max(t, 0.0f);
        const glm::vec4 color = glm::mix(root, tip, std::clamp(t, 0.0f, 1.0f));
        // Coverage runs from 1 half a pixel inside the edge to 0 half a pixel outside it, which
        // smooths the outline. The extra column on both sides leaves room for that soft edge.
        for (int px = static_cast<int>(centre - radius - 1);
             px <= static_cast<int>(centre + radius + 1); ++px)
            c.Blend(px, row, color,
                    std::clamp(radius - std::abs(F(px) + 0.5f - centre) + 0.5f, 0.0f, 1.0f));
    }
}

Canvas Chase() {
    Canvas c(BackdropWidth, BackdropHeight);
    PaintSky(c,
             {{0.04f, 0.08f, 0.24f, 1},
              {0.10f, 0.26f, 0.42f, 1},
              {0.26f, 0.60f, 0.58f, 1},
              0.66f,
              0.36f,
              {0.7f, 1.0f, 0.85f, 0.35f},
              {0.5f, 0.3f},
              320.0f},
             0.0f);
    PaintStars(c, 110, 0.45f, 41);
    PaintMoon(c, {{0.80f, 0.84f}, 30.0f, {0.95f, 1.0f, 0.95f, 1}, 0.0f, 3});
    // Hills rolling away in three greens, the nearest darkest.
    const glm::vec4 hills[] = {
        {0.16f, 0.40f, 0.42f, 1}, {0.09f, 0.27f, 0.30f, 1}, {0.04f, 0.14f, 0.17f, 1}};
    // Farthest first, so that nearer hills cover the feet of those behind. The base lines fall
    // from 0.34 to 0.25 to 0.16 of the height while the waves tighten from 120 to 100 to 80, and a
    // different seed keeps the ridges from running in parallel.
    for (int i = 0; i < 3; ++i) {
        const float base = H * (0.34f - 0.09f * F(i)), seed = F(i) * 1.9f + 0.4f;
        FillBelow(
            c, 0, W, [&](float x) { return base + 40.0f * Wave(x / (120.0f - 20 * F(i)), seed); },
            Solid(hills[i]));
    }
    // Speed streaks sweeping across the sky.
    Dice dice(13);
    // The seed is fixed, so the streaks come out the same each time. The draws are used in the
    // order y, x, length, a; an added or moved draw changes the streaks that follow.
    for (int i = 0; i < 26; ++i) {
        const float y = dice.Range(0.38f, 0.9f) * H, x = dice.Range(-60.0f, W);
        const float length = dice.Range(50.0f, 170.0f), a = dice.Range(0.08f, 0.28f);
        // The box has to enclose the whole streak. Its 4 pixel margin leaves room for the largest
        // radius, 2.2, and a soft edge.
        Fill(
            c, {x - 4, y - 4}, {x + length + 4, y + 4},
            [&](glm::vec2 p) {
                // From tail to head the radius grows from 0.6 to 2.2 while the opacity below rises
                // from 0 to a. Halfway along, the radius is 1.4 and the opacity a / 2. The clamp
                // holds the end values in the margin past both ends.
                const float t = std::clamp((p.x - x) / length, 0.0f, 1.0f);
                return sdf::Segment(p, {x, y}, {x + length, y}, 0.6f + 1.6f * t);
            },
            [&](glm::vec2 p) {
                return glm::vec4(0.8f, 1.0f, 0.95f, a * std::clamp((p.x - x) / length, 0.f, 1.f));
            });
    }
    Specks(c, 14, {0.05f, 0.12f}, {0.95f, 0.34f}, {0.6f, 1.0f, 0.9f, 0.8f}, 2.0f, 8);
    return c;
}

Canvas Force() {
    Canvas c(BackdropWidth, BackdropHeight);
    // Shared by the rays and the glow, which have to turn around the same point.
    const glm::vec2 heart{W * 0.5f, H * 0.45f};
    PaintSky(c,
             {{0.16f, 0.03f, 0.10f, 1},
              {0.48f, 0.10f, 0.16f, 1},
              {0.98f, 0.46f, 0.20f, 1},
              0.7f,
              0.35f,
              {1.0f, 0.78f, 0.40f, 0.8f},
              {0.5f, 0.45f},
              360.0f},
             0.0f);
    // Rays of force turning around the middle.
    Paint(c, [&](glm::vec2 p) {
        const glm::vec2 d = p - heart;
        // The angle jumps from pi to -pi on the left of the heart. The factor 14 below has to stay
        // a whole number, or the rays would show a seam there.
        const float angle = std::atan2(d.y, d.x);
        const float ray = 0.5f + 0.5f * std::cos(angle * 14.0f);
        // The rays die out 720 pixels from the heart. Squaring ray narrows the bright part, so a
        // pixel in the middle of a ray and 360 pixels out gets an opacity of 0.10 * 1 * 0.5 =
        // 0.05.
        const float fade = std::clamp(1.0f - glm::length(d) / 720.0f, 0.0f, 1.0f);
        return glm::vec4(1.0f, 0.85f, 0.55f, 0.10f * ray * ray * fade);
    });
    Glow(c, heart, 150, {1.0f, 0.9f, 0.6f, 0.35f});
    // Crags on both sides and a cracked floor.
    const glm::vec4 rock{0.14f, 0.04f, 0.08f, 1};
    FillBelow(
        c, 0, W,
        [](float x) {
            // The two bumps raise the crags at the picture's sides and leave the middle near 0.2
            // of the height. The left one has dropped from 260 to about 96 pixels at x = 110.
            // Taking the absolute value of the short wave folds its troughs upwards, which gives a
            // jagged edge instead of a rolling one.
            return H * 0.2f + 260.0f * Bump(x, 0, 110) + 220.0f * Bump(x, W, 100) +
                   18.0f * std::abs(Wave(x / 14.0f, 1.0f)) + 30.0f * Wave(x / 60.0f, 3.0f);
        },
        Solid(rock));
    Dice dice(3);
    // A crack starts on the floor line at 0.2 of the height and takes four steps down, so it ends
    // 100 to 200 pixels lower. The sideways steps go either way, which makes it zigzag.
    for (int i = 0; i < 7; ++i) {
        std::vector<glm::vec2> crack{{dice.Range(0, W), H * 0.2f}};
        for (int k = 0; k < 4; ++k)
            crack.push_back(crack.back() + glm::vec2(dice.Range(-30, 30), -dice.Range(25, 50)));
        FillStroke(c, crack, 1.6f, {1.0f, 0.55f, 0.25f, 0.8f});
    }
    Specks(c, 40, {0.02f, 0.2f}, {0.98f, 0.9f}, {1.0f, 0.7f, 0.35f, 0.9f}, 1.6f, 6);
    return c;
}

Canvas Guide() {
    Canvas c(BackdropWidth, BackdropHeight);
    PaintSky(c,
             {{0.03f, 0.02f, 0.14f, 1},
              {0.12f, 0.10f, 0.36f, 1},
              {0.30f, 0.34f, 0.62f, 1},
              0.65f,
              0.3f,
              {0.6f, 0.7f, 1.0f, 0.3f},
              {0.5f, 0.3f},
              300.0f},
             0.0f);
    PaintStars(c, 150, 0.3f, 77);
    // An aurora ribbon across the top.
    Paint(c, [](glm::vec2 p) {
        // The ribbon's middle line sways around 0.78 of the height, and d is the signed distance
        // from it in units of 60 pixels. The colour turns from green at d = -1 to violet at d = 1,
        // and the max below keeps the opacity from going negative.
        const float centre = H * 0.78f + 50.0f * Wave(p.x / 110.0f, 2.0f);
        const float d = (p.y - centre) / 60.0f;
        const float a = std::exp(-d * d) * (0.5f + 0.5f * Wave(p.x / 30.0f, 5.0f));
        return glm::vec4(glm::mix(glm::vec3(0.3f, 1.0f, 0.8f), glm::vec3(0.7f, 0.5f, 1.0f),
                                  std::clamp(d * 0.5f + 0.5f, 0.f, 1.f)),
                         0.32f * std::max(a, 0.0f));
    });
    // Constellations: a few joined stars.
    const std::vector<std::vector<glm::vec2>> figures = {
        {{60, 860}, {110, 880}, {150, 850}, {190, 870}, {230, 905}},
        {{360, 700}, {400, 735}, {450, 720}, {470, 680}, {430, 655}, {360, 700}},
        {{70, 620}, {120, 660}, {160, 640}}};
    // These points are pixels, not fractions of W and H, so they do not follow a change of picture
    // size. The second figure repeats its first point to close the loop, so that star is drawn
    // twice.
    for (const auto& figure : figures) {
        FillStroke(c, figure, 0.7f, {0.75f, 0.85f, 1.0f, 0.45f});
        for (glm::vec2 s : figure) {
            Glow(c, s, 14, {0.8f, 0.9f, 1.0f, 0.5f});
            Fill(c, s - 4.0f, s + 4.0f, [&](glm::vec2 p) { return sdf::Circle(p, s, 2.2f); },
                 {1, 1, 1, 1});
        }
    }
    // Dark hills and a path of glowing stepping stones winding to the horizon.
    FillBelow(
        c, 0, W, [](float x) { return H * 0.32f + 30.0f * Wave(x / 90.0f, 1.0f); },
        Solid({0.06f, 0.05f, 0.16f, 1}));
    // Here t runs from 0 at the nearest stone to 1 at the farthest. Stones shrink from 34 by 11 to
    // 10.2 by 3.3, the sway narrows to 30 percent and the path climbs from 0.04 to 0.30 of the
    // height, which together give the depth.
    for (int i = 0; i < 9; ++i) {
        const float t = F(i) / 8.0f;
        const glm::vec2 at{W * 0.5f + 120.0f * std::sin(t * 5.0f) * (1.0f - t * 0.7f),
                           H * (0.04f + 0.26f * std::pow(t, 0.8f))};
        const glm::vec2 radii = glm::vec2(34.0f, 11.0f) * (1.0f - 0.7f * t);
        Glow(c, at, radii.x * 2.2f, {0.5f, 0.8f, 1.0f, 0.35f});
        Fill(c, at - radii - 2.0f, at + radii + 2.0f,
             [&](glm::vec2 p) { return sdf::Ellipse(p, at, radii); }, {0.62f, 0.85f, 1.0f, 0.9f});
    }
    return c;
}

Canvas Fire() {
    Canvas c(BackdropWidth, BackdropHeight);
    PaintSky(c,
             {{0.05f, 0.02f, 0.04f, 1},
              {0.24f, 0.05f, 0.06f, 1},
              {0.70f, 0.20f, 0.06f, 1},
              0.62f,
              0.2f,
              {1.0f, 0.5f, 0.15f, 0.6f},
              {0.5f, 0.1f},
              420.0f},
             0.0f);
    // Tongues of flame in three layers, each brighter and lower: every tongue a column of
    // blobs shrinking as it rises and curling to one side.
    struct Flames {
        float base, height, width;
        glm::vec4 root, tip;
    };
    const Flames layers[] = {
        {H * 0.13f, 300, 44, {0.80f, 0.14f, 0.06f, 1}, {0.55f, 0.08f, 0.06f, 1}},
        {H * 0.07f, 230, 36, {1.0f, 0.46f, 0.10f, 1}, {0.92f, 0.25f, 0.08f, 1}},
        {H * 0.02f, 150, 28, {1.0f, 0.86f, 0.40f, 1}, {1.0f, 0.62f, 0.18f, 1}}};
    Dice dice(31);
    for (const Flames& f : layers) {
        // A solid bank in the root colour, reaching 0.6 of a width above the base, joins the feet
        // of this layer into one body of fire.
        FillBelow(
            c, 0, W, [&](float) { return f.base + f.width * 0.6f; }, Solid(f.root));
        // Starting and ending one width outside the picture keeps the edges from looking bare. A
        // step of at most 1.4 widths is less than the 2 widths a foot spans, so neighbours overlap
        // at the base. The dice run on through the layers, so a change in one alters the later
        // ones.
        for (float x = -f.width; x < W + f.width; x += f.width * dice.Range(0.9f, 1.4f)) {
            const float h = f.height * dice.Range(0.55f, 1.1f),
                        curl = dice.Range(-0.9f, 0.9f) * f.width;
            Tongue(c, x, f.base, h, f.width, curl, f.root, f.tip);
        }
    }
    Specks(c, 60, {0.02f, 0.15f}, {0.98f, 0.95f}, {1.0f, 0.65f, 0.25f, 0.9f}, 1.5f, 4);
    return c;
}

Canvas SkullCircle() {
    Canvas c(BackdropWidth, BackdropHeight);
    const glm::vec2 mid{W * 0.5f, H * 0.55f};
    Paint(c, [&](glm::vec2 p) {
        // The root in the mix makes the colour darken quickly near the middle: at 155 pixels t is
        // 0.25, yet the mix is already halfway.
        const float t = std::clamp(glm::length(p - mid) / 620.0f, 0.0f, 1.0f);
        return glm::vec4(
            glm::mix(glm::vec3(0.36f, 0.20f, 0.52f), glm::vec3(0.07f, 0.04f, 0.12f), std::sqrt(t)),
            1.0f);
    });
    const glm::vec4 line{0.85f, 0.75f, 1.0f, 0.45f};
    for (float r : {180.0f, 250.0f})
        Fill(
            c, mid - r - 4.0f, mid + r + 4.0f,
            [&](glm::vec2 p) { return std::abs(sdf::Circle(p, mid, r)) - 1.6f; }, line);
    // Small skulls around the ring, dots between them.
    for (int i = 0; i < 12; ++i) {
        // Twelve places 30 degrees apart, the first a quarter turn round, which is the top. The
        // 0.2618 added for the dots is 15 degrees, half a place. It has to change along with the
        // count of 12.
        const float a = glm::two_pi<float>() * F(i) / 12.0f + glm::half_pi<float>();
        const glm::vec2 at = mid + glm::vec2(std::cos(a), std::sin(a)) * 215.0f;
        const glm::vec2 dot =
            mid + glm::vec2(std::cos(a + 0.2618f), std::sin(a + 0.2618f)) * 215.0f;
        Fill(
            c, dot - 5.0f, dot + 5.0f, [&](glm::vec2 p) { return sdf::Circle(p, dot, 3.0f); },
            line);
        // Eyes and nose are cut after head and jaw are joined, because a hole cut in the head
        // alone would be filled again where the jaw overlaps it. The offsets are not turned by the
        // angle, so the skulls stay upright all round the ring.
        auto skull = [&](glm::vec2 p) {
            float d = sdf::Union(sdf::Circle(p, at + glm::vec2(0, 4), 17),
                                 sdf::Box(p, at - glm::vec2(0, 12), {9, 6}, 3));
            d = sdf::Cut(d, sdf::Circle(p, at + glm::vec2(-7, 3), 5));
            d = sdf::Cut(d, sdf::Circle(p, at + glm::vec2(7, 3), 5));
            return sdf::Cut(d, sdf::Box(p, at - glm::vec2(0, 6), {1.5f, 3}));
        };
        Fill(c, at - 24.0f, at + 24.0f, skull, {0.93f, 0.90f, 1.0f, 0.9f});
    }
    Glow(c, mid, 170, {0.8f, 0.6f, 1.0f, 0.25f});
    PaintStars(c, 60, 0.0f, 91);
    return c;
}

}  // namespace

// Stores the painters without running them, so a backdrop costs nothing until its recipe is
// called. The entries are appended to whatever the list already holds.
void AddBackdropRecipes(std::vector<PictureRecipe>& recipes) {
    recipes.push_back({"bg_chase_minigame", Chase});
    recipes.push_back({"bg_force_minigame", Force});
    recipes.push_back({"bg_guide_minigame", Guide});
    recipes.push_back({"bg_fire_deco", Fire});
    recipes.push_back({"Skullcircle_Background", SkullCircle});
}

}  // namespace murkle::content::art
