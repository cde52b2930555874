// Hats sit on top of the head (origin at its crown); one model per family, the skins of a
// family share it.
#include "content/items/items_internal.h"

namespace murkle::content::items {
namespace {

using namespace engine::render;

// Turns a hat family name into parts. BuildHat looks the family up in HatsTable and calls that
// row's builder, which adds named parts to the Parts it is given, with a colour, an offset and,
// where needed, a rotation in degrees, a scale or a glow. Meshes go through Cached under a key, so
// pieces of different shape, such as the two bow loops, need keys of their own.
constexpr glm::vec4 Black{0.12f, 0.10f, 0.14f, 1}, Red{0.85f, 0.18f, 0.24f, 1},
    Gold{1.0f, 0.78f, 0.25f, 1}, White{0.96f, 0.95f, 0.92f, 1}, Blue{0.26f, 0.46f, 0.88f, 1},
    Pink{0.98f, 0.55f, 0.70f, 1};

void Tophat(Parts& p) {
    p.Add("Brim", Cached("hat/brim", [] { return Shapes::Cylinder(0.38f, 0.035f, 24); }), Black,
          {0, 0, 0}, {0, 0, 6});
    p.Add("Crown", Cached("hat/crown", [] { return Shapes::Cylinder(0.25f, 0.42f, 24); }), Black,
          {0.02f, 0.22f, 0}, {0, 0, 6});
    // The radius of 0.258 is just over the crown's 0.25, so the band shows around the crown
    // instead of being buried in it.
    p.Add("Band", Cached("hat/band", [] { return Shapes::Cylinder(0.258f, 0.08f, 24); }), Red,
          {0.005f, 0.07f, 0}, {0, 0, 6});
}

void Bow(Parts& p) {
    const std::vector<glm::vec2> lobe = {
        {0.0f, 0.0f}, {0.24f, -0.13f}, {0.30f, -0.05f}, {0.30f, 0.05f}, {0.24f, 0.13f}};
    for (float side : {-1.0f, 1.0f})
        p.Add("Loop",
              Cached(
                  side < 0 ? "hat/bowL" : "hat/bowR",
                  [&lobe, side] { return Shapes::Extrude(side < 0 ? MirrorX(lobe) : lobe, 0.1f); }),
              Pink, {0, 0.1f, -0.05f}, {0, 0, side * 12.0f});
    p.Add("Knot", Cached("hat/knot", [] { return Shapes::Sphere(1.0f, 12, 8); }), Red,
          {0, 0.1f, -0.05f}, {}, {0.08f, 0.08f, 0.07f});
}

void Cap(Parts& p) {
    std::vector<glm::vec2> dome;
    // A quarter ellipse as radius and height pairs, from the rim (0.42, 0) to the apex (0, 0.3).
    // The dome is lowered by 0.12, which puts the apex at 0.18, where the button sits.
    for (int i = 0; i <= 8; ++i) {
        const float a = glm::radians(90.0f * static_cast<float>(i) / 8.0f);
        dome.push_back({0.42f * std::cos(a), 0.3f * std::sin(a)});
    }
    p.Add("Dome", Cached("hat/dome", [&dome] { return Shapes::Lathe(dome, 24); }), Blue,
          {0, -0.12f, 0});
    p.Add("Peak",
          Cached("hat/peak",
                 [] {
                     return Shapes::Extrude(Ellipse({0, 0}, {0.3f, 0.22f}, 0, 18), 0.025f);
                 }),
          Blue, {0, -0.1f, -0.4f}, {90, 0, 0});
    p.Add("Button", Cached("hat/button", [] { return Shapes::Sphere(0.04f, 10, 6); }), White,
          {0, 0.18f, 0});
}

void Crown(Parts& p) {
    const std::vector<glm::vec2> band = {
        {0.27f, 0.0f}, {0.30f, 0.0f}, {0.30f, 0.14f}, {0.27f, 0.14f}};
    p.Add("Band", Cached("hat/crownBand", [&band] { return Shapes::Lathe(band, 24); }), Gold,
          {0, -0.02f, 0});
    for (int i = 0; i < 6; ++i) {
        // Starting at 90 degrees puts the first point at z -0.285, the front. 0.285 is midway
        // between the band's radii, 0.27 and 0.30.
        const float a = glm::radians(60.0f * static_cast<float>(i) + 90.0f);
        const glm::vec3 at{std::cos(a) * 0.285f, 0.2f, -std::sin(a) * 0.285f};
        p.Add("Point", Cached("hat/point", [] { return Shapes::Cone(0.07f, 0.16f, 8); }), Gold, at);
        // 0.285 * 1.08 is about 0.308, so the gems are centred just outside the band's outer
        // radius.
        p.Add("Gem", Cached("hat/gem", [] { return Shapes::Sphere(0.035f, 8, 6); }),
              i % 2 ? Red : Blue, {at.x * 1.08f, 0.05f, at.z * 1.08f}, {}, glm::vec3(1.0f),
              glm::vec3(0.1f));
    }
}

struct HatRow {
    std::string_view family;
    void (*build)(Parts&);
};
const HatRow HatsTable[] = {{"Tophat", Tophat}, {"Bow", Bow}, {"Cap", Cap}, {"Crown", Crown}};

}  // namespace

void BuildHat(Parts& parts, std::string_view family) {
    for (const HatRow& row : HatsTable)
        if (row.family == family) return row.build(parts);
    // An unknown family gets the top hat.
    Tophat(parts);
}

}  // namespace murkle::content::items
