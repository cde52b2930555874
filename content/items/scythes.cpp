// Scythes: held at the shaft's grip (the origin), the shaft standing along +y with the blade
// at its top. The family gives the blade's outline (and a second blade for the mixed
// methods); Umbrella carries a canopy, Curved bends its shaft.
#include <string>

#include "content/items/items_internal.h"

namespace murkle::content::items {
namespace {

using namespace engine::render;

// Builds a scythe from a row of ScythesTable and a palette. BuildScythe finds the row, lays out
// the shaft's points and hangs the head parts on the last of them, so they follow a bent shaft.
// BladeMesh chooses between a flat outline cut from a curved spine, a moon made of two arcs and a
// round canopy. Meshes that depend on the row are cached under the family's name, while those
// common to all scythes have one fixed key.
constexpr float ShaftBottom = -0.45f, ShaftTop = 1.05f;

enum class Blade { Crescent, Swept, Broad, Hook, Moon, Notched, Canopy };

// One row per family. Canopy has two meanings: as blade it is the umbrella's top, as lower it
// means there is no second blade.
struct ScytheShape {
    std::string_view family;
    Blade blade;
    Blade lower;  // a second, smaller blade at the foot for the mixed methods; Canopy for none
    // Moon and Canopy blades use neither value, so their rows hold zeros.
    float length, curve;  // blade spine length and degrees of curl per step
    bool bentShaft;
    bool orb;  // a floating orb above the head (guiding light)
};

const ScytheShape ScythesTable[] = {
    {"Neutral", Blade::Crescent, Blade::Canopy, 0.85f, -9.0f, false, false},
    {"Chase", Blade::Swept, Blade::Canopy, 0.9f, -5.0f, false, false},
    {"Force", Blade::Broad, Blade::Canopy, 0.6f, -8.0f, false, false},
    {"Guide", Blade::Hook, Blade::Canopy, 0.6f, -16.0f, false, true},
    {"ChaseForce", Blade::Swept, Blade::Broad, 0.85f, -6.0f, false, false},
    {"ForceGuide", Blade::Broad, Blade::Hook, 0.6f, -9.0f, false, true},
    {"GuideChase", Blade::Hook, Blade::Swept, 0.6f, -14.0f, false, true},
    {"Umbrella", Blade::Canopy, Blade::Canopy, 0.0f, 0.0f, false, false},
    {"Curved", Blade::Crescent, Blade::Canopy, 0.7f, -12.0f, true, false},
    {"Moon", Blade::Moon, Blade::Canopy, 0.0f, 0.0f, false, false},
    {"Notch", Blade::Notched, Blade::Canopy, 0.75f, -8.0f, false, false},
};

const ScytheShape& Find(std::string_view family) {
    for (const ScytheShape& s : ScythesTable)
        if (s.family == family) return s;
    // An unknown family gets the first row, Neutral. Cache keys are made from the row's name, not
    // the requested one, so such a scythe shares Neutral's meshes.
    return ScythesTable[0];
}

// A blade outline from the shaft (origin) outwards along -x, curling down.
std::vector<glm::vec2> BladeOutline(Blade blade, float length, float curve) {
    const int steps = 12;
    // The spine is 1.2 times the given length: 0.85 makes 12 steps of 0.085. The loop below needs
    // a point for each i from 0 to 12. The table's negative curves are negated into positive
    // turns.
    std::vector<glm::vec2> spine = Flat(
        Bend({0, 0, 0}, {-1.0f, 0.35f}, steps, length * 1.2f / static_cast<float>(steps), -curve));
    std::vector<float> widths;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        float w = 0.0f;
        switch (blade) {
            case Blade::Crescent:
                // The sine term fattens the middle: at t 0.5 the width is 0.13 + 0.05 = 0.18,
                // against 0.26 at the shaft.
                w = 0.26f * (1.0f - t) + 0.05f * std::sin(t * 3.1f);
                break;
            case Blade::Swept:
                w = 0.15f * (1.0f - t * t);
                break;
            case Blade::Broad:
                w = 0.34f * std::sqrt(1.0f - t) * (0.6f + 0.4f * t);
                break;
            case Blade::Hook:
                w = 0.2f * (1.0f - t) + 0.02f;
                break;
            case Blade::Notched:
                // Steps 1, 4, 7 and 10 lose 0.1 before tapering, which cuts the notches: step 3 is
                // 0.21 wide, step 4 is 0.12 and step 5 about 0.16.
                w = (0.28f - (i % 3 == 1 ? 0.1f : 0.0f)) * (1.0f - t);
                break;
            default:
                w = 0.1f * (1.0f - t);
                break;
        }
        widths.push_back(std::max(w, 0.0f));
        spine[i].y -= w * 0.5f;  // the back of the blade stays straight-ish, the edge hangs below
    }
    // Forces a sharp tip. Hook, for one, would otherwise end 0.02 wide.
    widths.back() = 0.0f;
    return Ribbon(spine, widths);
}

std::vector<glm::vec2> MoonOutline() {
    std::vector<glm::vec2> outline;
    for (int i = 0; i <= 16; ++i) {  // outer arc, then the inner arc back
        const float a = glm::radians(-80.0f + 250.0f * static_cast<float>(i) / 16.0f);
        outline.push_back(glm::vec2(std::cos(a), std::sin(a)) * 0.38f);
    }
    // Runs backwards so the two arcs form one closed loop. This circle is smaller, 0.3 against
    // 0.38, and its centre is shifted to (0.12, 0.03), which leaves the crescent between them.
    for (int i = 16; i >= 0; --i) {
        const float a = glm::radians(-50.0f + 190.0f * static_cast<float>(i) / 16.0f);
        outline.push_back(glm::vec2(0.12f, 0.03f) + glm::vec2(std::cos(a), std::sin(a)) * 0.3f);
    }
    return Ccw(outline);
}

MeshPtr BladeMesh(Blade blade, float length, float curve) {
    if (blade == Blade::Moon) return Shapes::Extrude(MoonOutline(), 0.035f);
    // A radius and height profile turned around the axis, from under the rim, 0.55 wide, up to the
    // top at 0.29.
    if (blade == Blade::Canopy)
        return Shapes::Lathe({{0.0f, -0.02f},
                              {0.55f, -0.02f},
                              {0.5f, 0.08f},
                              {0.36f, 0.2f},
                              {0.16f, 0.27f},
                              {0.0f, 0.29f}},
                             16);
    return Shapes::Extrude(BladeOutline(blade, length, curve), 0.03f);
}

std::vector<glm::vec3> ShaftPoints(bool bent) {
    std::vector<glm::vec3> points;
    for (int i = 0; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8.0f;
        // One and a half half-waves: x is 0 at the foot, 0.16 a third of the way up and about
        // -0.16 at the top.
        const float x = bent ? 0.16f * std::sin(t * 3.14159f * 1.5f) : 0.0f;
        // Nine points from -0.45 to 1.05, 0.1875 apart in height. The rings in BuildScythe rely on
        // this count.
        points.push_back({x, ShaftBottom + (ShaftTop - ShaftBottom) * t, 0.0f});
    }
    return points;
}

}  // namespace

void BuildScythe(Parts& parts, std::string_view family, const Palette& palette) {
    const ScytheShape& s = Find(family);
    const std::string key = "scythe/" + std::string(s.family);
    const std::vector<glm::vec3> shaft = ShaftPoints(s.bentShaft);
    parts.Add("Shaft",
              Cached(key + "/shaft",
                     [&] { return Tube(shaft, std::vector<float>(shaft.size(), 0.035f), 8); }),
              palette.second);
    // Taken from the points rather than from ShaftTop, because a bent shaft also ends off the
    // axis.
    const glm::vec3 top = shaft.back();
    // The canopy is lowered by 0.25, so its top, at 0.29, ends 0.04 above the shaft. The other
    // blades start 0.04 below the shaft's end.
    parts.Add(
        "Blade", Cached(key + "/blade", [&] { return BladeMesh(s.blade, s.length, s.curve); }),
        palette.main,
        s.blade == Blade::Canopy ? top + glm::vec3(0, -0.25f, 0) : top - glm::vec3(0, 0.04f, 0),
        s.blade == Blade::Moon ? glm::vec3(0, 0, 90) : glm::vec3(0), glm::vec3(1), palette.glow);
    // Only the length is cut to 0.45, so 0.85 becomes about 0.38; the widths depend on the
    // position along the blade and stay full size. The half turn about z points it to the side
    // opposite the main blade.
    if (s.lower != Blade::Canopy)
        parts.Add(
            "Lower Blade",
            Cached(key + "/lower", [&] { return BladeMesh(s.lower, s.length * 0.45f, s.curve); }),
            palette.main, {0.0f, ShaftBottom + 0.05f, 0}, {0, 0, 180}, glm::vec3(1), palette.glow);
    if (s.blade == Blade::Canopy)  // an umbrella's hooked handle
        parts.Add("Handle",
                  Cached(key + "/handle",
                         [] {
                             // Carries on from the shaft's foot, heading down and turning 32
                             // degrees per step to form the hook.
                             auto c = Bend({0, ShaftBottom, 0}, {0, -1}, 6, 0.05f, 32.0f);
                             return Tube(c, std::vector<float>(c.size(), 0.03f), 8);
                         }),
                  palette.second);
    parts.Add("Collar", Cached("scythe/collar", [] { return Shapes::Cylinder(0.055f, 0.09f, 12); }),
              palette.accent, top - glm::vec3(0, 0.06f, 0));
    parts.Add("Grip", Cached("scythe/grip", [] { return Shapes::Cylinder(0.045f, 0.22f, 12); }),
              palette.accent, {0, 0, 0});
    // A fixed glow is added to the palette's, so the orb shines even with a palette that has none.
    if (s.orb)
        parts.Add("Orb", Cached("scythe/orb", [] { return Shapes::Sphere(0.08f, 12, 8); }),
                  palette.accent, top + glm::vec3(0, 0.14f, 0), {}, glm::vec3(1),
                  palette.glow + glm::vec3(0.35f, 0.32f, 0.15f));
    if (palette.extra) {  // gilded rings and a gem
        // On a straight shaft, points 4 and 6 are at heights 0.3 and 0.675, both above the grip.
        // Using the shaft's own points keeps the rings on a bent one too.
        for (size_t i : {size_t{4}, size_t{6}})
            parts.Add("Ring",
                      Cached("scythe/ring", [] { return Shapes::Torus(0.04f, 0.012f, 12, 6); }),
                      palette.accent, shaft[i]);
        // The gem's red and its glow are fixed and do not follow the palette.
        parts.Add("Gem", Cached("scythe/gem", [] { return Shapes::Sphere(0.05f, 10, 6); }),
                  {0.9f, 0.2f, 0.35f, 1}, top + glm::vec3(0, 0.03f, -0.04f), {}, glm::vec3(1),
                  glm::vec3(0.2f, 0.04f, 0.08f));
    }
}

}  // namespace murkle::content::items
