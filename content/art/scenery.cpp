// The scenery of the graveyard, the moonlit hills and the misty forest: silhouettes layered from
// far to near with mist between them, and the shared bare tree, palm and flyers.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/art/backgrounds_internal.h"

namespace murkle::content::art {
namespace {

// One tapering limb, then its branches, each thinner and shorter.
void Limb(Canvas& c, glm::vec2 from, float angle, float length, float radius, int depth,
          glm::vec4 color, Dice& dice) {
    // An angle of 0 points the limb straight up, because the unturned vector is {0, length};
    // angles are in degrees, and a child's turn is added to its parent's angle.
    const glm::vec2 to = from + Rotate({0, length}, angle);
    // The tip radius is handed to the branches as their base radius, so the joints meet without a
    // step. From 16.5 the levels run 16.5, 10.2, 6.3, 3.9, 2.4 and 1.5.
    const float tip = radius * 0.62f;
    Fill(
        c, glm::min(from, to) - radius, glm::max(from, to) + radius,
        [&](glm::vec2 p) {
            const glm::vec2 pa = p - from, ba = to - from;
            // Position of the nearest point along the limb, 0 at its foot and 1 at its tip. The
            // clamp rounds off both ends; the division needs a length above zero.
            const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
            return glm::length(pa - ba * h) - glm::mix(radius, tip, h);
        },
        color);
    // The test comes after the fill, so the last thin twig is still drawn and only its branches
    // are left out. Depth bounds the recursion even for a thick limb.
    if (depth == 0 || radius < 0.9f) return;
    const int branches = dice.Next() < 0.35f ? 3 : 2;
    for (int i = 0; i < branches; ++i) {
        // Even and odd branches turn opposite ways, so a fork of two opens to both sides and a
        // third branch joins the first one's side.
        const float turn = (i % 2 == 0 ? -1.0f : 1.0f) * dice.Range(18.0f, 42.0f);
        // Each branch is finished, with its own branches, before the next one draws from the
        // shared dice. One more or one fewer draw anywhere reshapes the rest of the tree for the
        // same seed.
        Limb(c, to, angle + turn, length * dice.Range(0.62f, 0.8f), tip, depth - 1, color, dice);
    }
}

// A pine's top edge at dx from its trunk: stacked tiers, each wider than the one above.
float Pine(float dx, float height, float width) {
    // Stands for no pine at this column. The caller takes the maximum with its ground line, so
    // such a low value drops out there.
    float top = -1e6f;
    for (int k = 0; k < 5; ++k) {
        // Apexes sit at 1, 0.83, 0.66, 0.49 and 0.32 of the height, while the half widths grow
        // from 0.3 to 1.0 of width. The width given is therefore the reach to one side, not the
        // full span.
        const float apex = height * (1.0f - 0.17f * F(k));
        const float half = width * (0.3f + 0.175f * F(k));
        // A tier falls by 0.28 of the height from apex to rim, more than the 0.17 between apexes,
        // so tiers overlap. At dx = 0.3 * width the top tier ends at 0.72 of the height and the
        // next one stands at about 0.65, which makes the notch in the outline.
        if (std::abs(dx) <= half) top = std::max(top, apex - std::abs(dx) * height * 0.28f / half);
    }
    if (std::abs(dx) < width * 0.09f) top = std::max(top, height * 0.2f);
    return top;
}

// x is the trunk's column, height is measured from the layer's base, and width is the half width
// that Pine expects.
struct Tree {
    float x, height, width;
};

// A gravestone's shape at its own base point, upright.
float Gravestone(glm::vec2 q, float width, float height, int kind) {
    const float half = width * 0.5f;
    switch (kind) {
        case 1:  // a cross
            return sdf::Union(sdf::Box(q, {0, height * 0.5f}, {width * 0.17f, height * 0.5f}, 1),
                              sdf::Box(q, {0, height * 0.68f}, {half, width * 0.16f}, 1));
        case 2:  // an obelisk
            return sdf::Polygon(q, {{-half, 0},
                                    {half, 0},
                                    {half * 0.6f, height * 0.85f},
                                    {0, height},
                                    {-half * 0.6f, height * 0.85f}});
        default:  // a rounded slab
            // The circle's centre lies half a width below the top, so the slab ends exactly at
            // height. A 26 by 48 stone has a box up to 35 and a circle of radius 13 on it; height
            // must not be less than half the width.
            return sdf::Union(
                sdf::Box(q, {0, (height - half) * 0.5f}, {half, (height - half) * 0.5f}),
                sdf::Circle(q, {0, height - half}, half));
    }
}

}  // namespace

void Flyer(Canvas& c, glm::vec2 at, float size, glm::vec4 color, bool bat) {
    if (bat) {
        // Right half of the outline in units of size, from the lower point on the body's axis
        // round the wing to the upper one. No coordinate exceeds 1, so the box of one size each
        // way holds the bat.
        std::vector<glm::vec2> wing{{0, -0.2f},    {0.3f, 0.0f}, {0.55f, -0.1f}, {1.0f, 0.35f},
                                    {0.7f, 0.25f}, {0.4f, 0.4f}, {0.15f, 0.2f},  {0, 0.3f}};
        std::vector<glm::vec2> shape;
        for (auto p : wing)
            shape.push_back(at + p * size);
        // The mirrored half runs backwards to keep the outline going round in one direction. The
        // first and last points lie on the axis and are skipped, or they would appear twice: 8
        // points plus 6 make 14.
        for (auto it = wing.rbegin() + 1; it != wing.rend() - 1; ++it)
            shape.push_back(at + glm::vec2(-it->x, it->y) * size);
        Fill(
            c, at - size, at + size, [&](glm::vec2 p) { return sdf::Polygon(p, shape); }, color);
        return;
    }
    const std::vector<glm::vec2> line{
        at + glm::vec2(-1.0f, 0.35f) * size, at + glm::vec2(-0.45f, 0.15f) * size, at,
        at + glm::vec2(0.45f, 0.15f) * size, at + glm::vec2(1.0f, 0.35f) * size};
    Fill(
        c, at - size, at + size, [&](glm::vec2 p) { return sdf::Stroke(p, line, size * 0.09f); },
        color);
}

// Height sets the scale and is no exact limit: the trunk takes 0.42 of it and the branches add to
// that. For 300 the trunk is 126 long with a radius of 16.5 at its foot.
void BareTree(Canvas& c, glm::vec2 root, float height, float lean, glm::vec4 color, uint32_t seed) {
    Dice dice(seed);
    Limb(c, root, lean, height * 0.42f, height * 0.055f, 5, color, dice);
}

// Root and crown must differ, since the direction between them is normalized. Their distance also
// scales the bow and the fronds, so one function serves both a framing palm and a tiny one far
// off.
void Palm(Canvas& c, glm::vec2 root, glm::vec2 crown, float thickness, glm::vec4 color,
          uint32_t seed) {
    // The trunk bows away from a straight line; rings as slight bulges.
    const glm::vec2 bow =
        Rotate(glm::normalize(crown - root), 90.0f) * glm::distance(root, crown) * 0.12f;
    std::vector<glm::vec2> trunk;
    for (int i = 0; i <= 12; ++i) {
        const float t = F(i) / 12.0f;
        // The sine is zero at both ends, so the trunk still starts at root and ends at crown, and
        // bends the most halfway.
        trunk.push_back(glm::mix(root, crown, t) + bow * std::sin(t * glm::pi<float>()));
    }
    for (size_t i = 1; i < trunk.size(); ++i) {
        const float r = glm::mix(thickness, thickness * 0.6f, F(static_cast<int>(i)) / 12.0f);
        const glm::vec2 a = trunk[i - 1], b = trunk[i];
        // The margin of 1.3 radii leaves room for the 1.1 bulge of the even segments.
        Fill(
            c, glm::min(a, b) - r * 1.3f, glm::max(a, b) + r * 1.3f,
            [&](glm::vec2 p) { return sdf::Segment(p, a, b, r * (i % 2 == 0 ? 1.1f : 1.0f)); },
            color);
    }
    // Fronds: arching out and drooping, feathered with leaflets that hang towards the tip.
    Dice dice(seed);
    const float reach = glm::distance(root, crown) * 0.45f;
    // The constant half keeps leaflets of a small palm from vanishing: a thickness of 2 gives 0.9,
    // one of 12 gives 2.9.
    const float leaflet = thickness * 0.2f + 0.5f;
    for (int f = 0; f < 7; ++f) {
        // Start angles are 25 degrees apart and shift by at most 7 each, so neighbouring fronds
        // begin at least 11 degrees apart and keep their order.
        glm::vec2 dir = Rotate({1, 0}, 14.0f + F(f) * 25.0f + dice.Range(-7.0f, 7.0f));
        glm::vec2 p = crown;
        std::vector<glm::vec2> spine{p};
        const float step = reach * dice.Range(0.85f, 1.1f) / 10.0f;
        for (int i = 0; i < 10; ++i) {
            // The downward pull grows from 0.1 to about 0.21 along the frond, so it bends more
            // towards the tip. Normalizing again keeps the steps equally long.
            dir = glm::normalize(dir + glm::vec2(0, -0.1f - 0.012f * F(i)));
            p += dir * step;
            spine.push_back(p);
        }
        Fill(
            c, glm::min(crown, p) - reach * 0.4f, glm::max(crown, p) + reach * 0.4f,
            [&](glm::vec2 q) { return sdf::Stroke(q, spine, leaflet * 1.6f); }, color);
        for (size_t i = 1; i < spine.size(); ++i) {
            const float t = F(static_cast<int>(i)) / 10.0f;
            const glm::vec2 along = glm::normalize(spine[i] - spine[i - 1]);
            // Leaflets are longest near the middle, about 0.34 of reach, and shrink to about 0.08
            // at the tip. The sine's argument stays below pi, so pow gets a positive base.
            const float length =
                reach * 0.34f * std::pow(std::sin(t * glm::pi<float>() * 0.9f + 0.15f), 0.8f);
            // With the added 0.5 this places a pair at the middle and at the end of each spine
            // segment, 20 pairs to a frond.
            for (float half : {0.0f, 0.5f}) {
                const glm::vec2 at = glm::mix(spine[i - 1], spine[i], half + 0.5f);
                for (float side : {-1.0f, 1.0f}) {
                    // The downward part is added after the turn to either side, so both rows hang
                    // instead of standing out evenly from the spine.
                    const glm::vec2 out =
                        glm::normalize(Rotate(along, side * 50.0f) + glm::vec2(0, -0.55f));
                    const glm::vec2 end = at + out * length;
                    Fill(
                        c, glm::min(at, end) - leaflet, glm::max(at, end) + leaflet,
                        [&](glm::vec2 q) { return sdf::Segment(q, at, end, leaflet); }, color);
                }
            }
        }
    }
}

void GraveScenery(Canvas& c, const BackgroundLook& look, const SettingTones&) {
    const float g = GroundRow(c), w = F(c.width());
    // A far hill with a chapel and a few round trees.
    auto far = [g](float x) { return g + 150.0f + 26.0f * Wave(x / 90.0f, 1.3f); };
    FillBelow(c, 0, w, far, Flat(look.faraway), g - 4);
    // Sinking the chapel 6 rows below the hill line at its middle hides its foot where the slope
    // falls away.
    const float base = far(395.0f) - 6.0f;
    // Parts overlap by two rows where they meet, such as the walls ending at base + 70 and the
    // roof starting at base + 68, so no seam shows. An added part must also fit the box passed to
    // Fill below.
    auto chapel = [&](glm::vec2 p) {
        float d = sdf::Box(p, {395, base + 34}, {30, 36});
        d = sdf::Union(d, sdf::Polygon(p, {{358, base + 68}, {432, base + 68}, {395, base + 104}}));
        d = sdf::Union(d, sdf::Box(p, {370, base + 78}, {11, 62}));
        d = sdf::Union(d,
                       sdf::Polygon(p, {{357, base + 138}, {383, base + 138}, {370, base + 178}}));
        d = sdf::Union(d, sdf::Box(p, {370, base + 188}, {1.6f, 10}));
        return sdf::Union(d, sdf::Box(p, {370, base + 191}, {6, 1.6f}));
    };
    Fill(c, {350, base - 4}, {440, base + 204}, chapel, look.faraway);
    for (glm::vec2 win : {glm::vec2(405, base + 30), glm::vec2(370, base + 110)}) {
        Glow(c, win, 26, glm::vec4(glm::vec3(look.lights), 0.45f));
        Fill(
            c, win - 10.0f, win + 12.0f,
            [&](glm::vec2 p) {
                return sdf::Union(sdf::Box(p, win, {4.5f, 6}),
                                  sdf::Circle(p, win + glm::vec2(0, 6), 4.5f));
            },
            look.lights);
    }
    // x is the column and y the crown's radius; z is not read.
    for (glm::vec3 t : {glm::vec3(110, 20, 0), glm::vec3(148, 26, 0), glm::vec3(262, 18, 0),
                        glm::vec3(490, 22, 0)}) {
        // For a radius of 20 the crown's centre is 30 above the hill, and the trunk runs from 14
        // below the hill line to 26 above it, inside the crown.
        const glm::vec2 at{t.x, far(t.x) + t.y * 1.5f};
        Fill(
            c, at - t.y * 1.2f - glm::vec2(0, t.y * 2), at + t.y * 1.2f,
            [&](glm::vec2 p) {
                return sdf::Union(sdf::Ellipse(p, at, {t.y, t.y * 1.15f}),
                                  sdf::Box(p, at - glm::vec2(0, t.y * 1.2f), {2.5f, t.y}));
            },
            look.faraway);
    }
    // Painted after the far hill and before the mound, so it veils the one and leaves the other
    // dark.
    MistBand(c, g + 128, 46, look.mist, 2.0f);

    // The near mound: graves, crosses and a dead tree.
    auto near = [g](float x) {
        return g + 52.0f + 18.0f * Wave(x / 70.0f, 4.1f) + 34.0f * Bump(x, 70, 110);
    };
    FillBelow(c, 0, w, near, Flat(look.near), g - 4);
    struct Stone {
        float x, width, height, tilt;
        int kind;
    };
    const Stone stones[] = {{30, 26, 48, -8, 0},  {150, 20, 40, 6, 1},  {210, 30, 54, 3, 0},
                            {318, 22, 44, -5, 2}, {372, 20, 36, 10, 1}, {444, 32, 58, -4, 0},
                            {512, 22, 46, 7, 1}};
    for (const Stone& s : stones) {
        // A tilted stone lifts one corner by less than 2 rows here; the 6 rows of sinking cover
        // that and some slope.
        const glm::vec2 at{s.x, near(s.x) - 6.0f};
        const float reach = s.height + s.width;
        Fill(
            c, at - reach, at + reach,
            [&](glm::vec2 p) {
                // The point is turned back by the tilt instead of the stone being turned, so
                // Gravestone can stay upright around its own origin.
                return Gravestone(Rotate(p - at, -s.tilt), s.width, s.height, s.kind);
            },
            look.near);
    }
    BareTree(c, {84, near(84) - 4}, 300, -8, look.near, 7);
    for (glm::vec3 b : {glm::vec3(388, 720, 13), glm::vec3(430, 760, 10), glm::vec3(352, 790, 8)})
        Flyer(c, {b.x, b.y}, b.z, look.near, true);
}

void MoonScenery(Canvas& c, const BackgroundLook& look, const SettingTones&) {
    const float g = GroundRow(c), w = F(c.width()), h = F(c.height());
    // Thin clouds drifting across the lower half of the moon.
    const glm::vec2 moon = look.moon.at * glm::vec2(w, h);
    for (glm::vec3 cloud :
         {glm::vec3(-60, -50, 150), glm::vec3(90, -88, 120), glm::vec3(-180, 40, 110)}) {
        const glm::vec2 at = moon + glm::vec2(cloud.x, cloud.y);
        const glm::vec2 radii{cloud.z, 11.0f};
        Fill(
            c, at - radii - 20.0f, at + radii + 20.0f,
            [&](glm::vec2 p) { return sdf::Ellipse(p, at, radii); },
            glm::vec4(0.12f, 0.15f, 0.32f, 0.8f), 16.0f);
    }
    auto far = [g](float x) { return g + 118.0f + 34.0f * Wave(x / 110.0f, 2.2f); };
    FillBelow(c, 0, w, far, Flat(look.faraway), g - 4);
    MistBand(c, g + 104, 44, look.mist, 3.0f);
    // A jagged ridge, a rock spire on the left and a lone tree on the right.
    auto near = [g](float x) {
        // The absolute value folds the wave into sharp notches. Three bumps build the spire and
        // its shoulders, and the fast small wave is multiplied by a bump so that it roughens only
        // the rock around x = 60.
        return g + 42.0f + 22.0f * std::abs(Wave(x / 38.0f, 5.0f)) + 120.0f * Bump(x, 52, 30) +
               70.0f * Bump(x, 92, 42) + 30.0f * Bump(x, 20, 18) +
               8.0f * Wave(x / 7.0f, 2.0f) * Bump(x, 60, 60);
    };
    FillBelow(c, 0, w, near, Flat(look.near), g - 4);
    BareTree(c, {468, near(468) - 4}, 170, 12, look.near, 3);
    Specks(c, 10, {0.05f, HorizonLine + 0.02f}, {0.95f, HorizonLine + 0.12f},
           glm::vec4(glm::vec3(look.lights), 0.7f), 1.4f, 11);
}

void ForestScenery(Canvas& c, const BackgroundLook& look, const SettingTones&) {
    const float g = GroundRow(c), w = F(c.width());
    struct Layer {
        float base, height, spacing;
    };
    // Towards the viewer the layers stand lower, their trees grow taller and the gaps widen.
    const Layer layers[] = {
        {g + 170, 150, 34}, {g + 118, 175, 40}, {g + 62, 205, 48}, {g + 14, 250, 62}};
    // One dice serves the four layers in turn, so changing the draws of a far layer also moves the
    // trees of the nearer ones.
    Dice dice(17);
    for (int i = 0; i < 4; ++i) {
        const Layer& l = layers[i];
        std::vector<Tree> trees;
        // Starting and ending outside the picture lets trees be cut by its edges. In the nearest
        // layer a tree between 150 and 390 stays only on a draw under 0.25, which keeps a clearing
        // in the middle.
        for (float x = -30.0f; x < w + 40.0f; x += l.spacing * dice.Range(0.7f, 1.25f))
            if (i < 3 || x < 150.0f || x > 390.0f || dice.Next() < 0.25f)
                trees.push_back({x + dice.Range(-8, 8), l.height * dice.Range(0.65f, 1.25f),
                                 l.height * dice.Range(0.16f, 0.21f)});
        const float seed = F(i) * 2.3f;
        auto top = [&](float x) {
            float y = l.base + 14.0f * Wave(x / 60.0f, seed);
            for (const Tree& t : trees)
                y = std::max(y, l.base + Pine(x - t.x, t.height, t.width));
            return y;
        };
        const glm::vec4 color = glm::mix(look.faraway, look.near, F(i) / 3.0f);
        FillBelow(c, 0, w, top, Flat(color), g - 4);
        // Mist follows each layer but the nearest, thinner and fainter each time: 54, 46 and 38 in
        // size, with 1, 0.8 and 0.6 of the look's alpha.
        if (i < 3)
            MistBand(c, l.base + 24.0f, 54.0f - F(i) * 8.0f,
                     glm::vec4(glm::vec3(look.mist), look.mist.a * (1.0f - F(i) * 0.2f)), seed);
    }
    Specks(c, 26, {0.04f, HorizonLine + 0.01f}, {0.96f, HorizonLine + 0.26f}, look.lights, 1.8f, 5);
}

}  // namespace murkle::content::art
