// Neck pieces go around the neck (origin at its centre, radius about a quarter unit); what
// hangs from them hangs in front, towards the camera (-z).
#include "content/items/items_internal.h"

namespace murkle::content::items {
namespace {

using namespace engine::render;

// Turns a neck family name into parts: BuildNeck finds the family's row in Necks and calls its
// builder. Ties, bows and pendants are placed by hand in front of the ring, at z -Neck and a
// little beyond. Strung pieces go through String instead, which works out a frame for each place
// around the ring and lets a callback append coloured geometry to one shared mesh. Those parts are
// then added in plain white, because their colours are already given to the mesh piece by piece.
constexpr float Neck = 0.25f;
constexpr glm::vec4 Red{0.86f, 0.16f, 0.24f, 1}, Navy{0.16f, 0.2f, 0.42f, 1},
    White{0.96f, 0.95f, 0.92f, 1}, Gold{1.0f, 0.8f, 0.3f, 1}, Bone{0.95f, 0.92f, 0.84f, 1},
    Dark{0.14f, 0.11f, 0.16f, 1}, Wool{0.36f, 0.72f, 0.62f, 1}, Plum{0.82f, 0.42f, 0.95f, 1},
    Sand{0.95f, 0.82f, 0.55f, 1};

// One thin ring under one key for the hourglass, the skulls and the teeth; the colour is given
// when the part is added, so they can share the mesh.
MeshPtr Cord() {
    return Cached("neck/cord", [] { return Shapes::Torus(Neck, 0.012f, 32, 5); });
}

// Small things strung around the front of the neck, merged into one mesh in their colours.
MeshPtr String(int count, float spread, const std::function<void(Mesh&, glm::mat4)>& bead) {
    // The bead callback runs count times before this returns, so it may hold references to the
    // caller's locals. It must place its geometry with the matrix it is given.
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i < count; ++i) {
        // Spreads the beads evenly about -90 degrees, the front. With count 9 and spread 200 they
        // run from -190 to 10 degrees, 25 apart. count must be at least 2, since the step divides
        // by count - 1.
        const float a = glm::radians(
            -90.0f + spread * (static_cast<float>(i) / static_cast<float>(count - 1) - 0.5f));
        glm::mat4 at = glm::translate(glm::mat4(1.0f), {std::cos(a) * Neck, 0, std::sin(a) * Neck});
        // At the front, a is -90 degrees and this turn is zero, so a bead's own -z is the side
        // that faces away from the neck. Callbacks put outward details, such as eyes, at negative
        // z.
        at = glm::rotate(at, -a - glm::half_pi<float>(), glm::vec3(0, 1, 0));  // facing outwards
        bead(*mesh, at);
    }
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

// A sphere of radius 1, so the scale a callback applies is directly the bead's radii in units.
MeshPtr Bead() {
    return Cached("neck/bead", [] { return Shapes::Sphere(1.0f, 8, 5); });
}
// Also a unit sphere, but with fewer segments than Bead, as a lei uses forty of them: eight
// flowers of five petals.
MeshPtr Petal() {
    return Cached("neck/petal", [] { return Shapes::Sphere(1.0f, 6, 3); });
}

void Bowtie(Parts& p) {
    p.Add("Bow",
          Cached("neck/bow",
                 [] {
                     // Six points around a bow pinched in the middle: 0.18 high at the ends and
                     // 0.05 high at the centre, where the knot covers it.
                     return Shapes::Extrude({{-0.16f, -0.09f},
                                             {0.0f, -0.025f},
                                             {0.16f, -0.09f},
                                             {0.16f, 0.09f},
                                             {0.0f, 0.025f},
                                             {-0.16f, 0.09f}},
                                            0.05f);
                 }),
          Red, {0, -0.05f, -Neck - 0.02f});
    p.Add("Knot",
          Cached("neck/knot",
                 [] {
                     // The knot sits 0.025 further forward than the bow, and its red is multiplied
                     // by 0.8 to stand out; the alpha factor stays 1.
                     return Shapes::RoundedBox({0.07f, 0.07f, 0.07f}, 0.02f, 2);
                 }),
          Red * glm::vec4(0.8f, 0.8f, 0.8f, 1), {0, -0.05f, -Neck - 0.045f});
}

std::vector<glm::vec2> TieOutline(float length) {
    // Starts at the bottom tip, climbs the +x side to the top at y 0 and comes down the other
    // side. The widest place is always 0.08 above the tip: length 0.24 puts it at y -0.16. The
    // length has to stay well above 0.1, or the wide corners would pass the narrow ones at -0.02.
    return {{0.0f, -length}, {0.07f, -length + 0.08f}, {0.04f, -0.02f},
            {0.0f, 0.0f},    {-0.04f, -0.02f},         {-0.07f, -length + 0.08f}};
}

void Collartie(Parts& p) {
    p.Add("Collar", Cached("neck/collar", [] { return Shapes::Torus(Neck, 0.04f, 32, 8); }), White);
    for (float side : {-1.0f, 1.0f})
        p.Add("Tip",
              Cached(side < 0 ? "neck/tipL" : "neck/tipR",
                     [side] {
                         // The left tip is a mirrored outline and so a different mesh, hence the
                         // two keys.
                         std::vector<glm::vec2> tip{{0, 0}, {0.13f, -0.02f}, {0.03f, -0.1f}};
                         return Shapes::Extrude(side < 0 ? MirrorX(tip) : tip, 0.02f);
                     }),
              White, {side * 0.02f, 0.0f, -Neck - 0.03f});
    p.Add("Tie",
          Cached("neck/shortTie", [] { return Shapes::Extrude(Ccw(TieOutline(0.24f)), 0.03f); }),
          Navy, {0, -0.03f, -Neck - 0.03f}, {-10, 0, 0});
}

void Tie(Parts& p) {
    p.Add("Knot",
          Cached("neck/tieKnot",
                 [] {
                     return Shapes::RoundedBox({0.09f, 0.07f, 0.06f}, 0.02f, 2);
                 }),
          Red, {0, -0.03f, -Neck - 0.02f});
    p.Add("Tie",
          Cached("neck/longTie", [] { return Shapes::Extrude(Ccw(TieOutline(0.46f)), 0.03f); }),
          Red, {0, -0.06f, -Neck - 0.03f}, {-14, 0, 0});
    p.Add("Stripe",
          Cached("neck/stripe",
                 [] {
                     return Shapes::Box({0.1f, 0.025f, 0.035f});
                 }),
          Gold, {0, -0.22f, -Neck - 0.07f}, {-14, 0, 25});
}

void Scarf(Parts& p) {
    p.Add("Wrap", Cached("neck/wrap", [] { return Shapes::Torus(Neck, 0.075f, 32, 10); }), Wool);
    p.Add("Tail",
          Cached("neck/tail",
                 [] {
                     return Shapes::RoundedBox({0.13f, 0.38f, 0.05f}, 0.02f, 2);
                 }),
          Wool, {0.1f, -0.2f, -Neck - 0.06f}, {-8, 0, -8});
    for (float y : {-0.3f, -0.18f})
        p.Add("Band",
              Cached("neck/band",
                     [] {
                         // A little larger than the tail's 0.13 by 0.05 section, so the stripes
                         // wrap around it instead of vanishing inside.
                         return Shapes::Box({0.135f, 0.035f, 0.055f});
                     }),
              White, {0.1f + (y + 0.2f) * -0.14f, y, -Neck - 0.065f}, {-8, 0, -8});
}

void Feathers(Parts& p) {
    p.Add("Boa",
          Cached("neck/boa",
                 [] {
                     // Fourteen plumes over 330 degrees are about 25 degrees apart and leave a 30
                     // degree gap at the back of the neck.
                     return String(14, 330.0f, [](Mesh& m, glm::mat4 at) {
                         m.Append(*Bead(), glm::scale(at, {0.06f, 0.13f, 0.035f}), Plum);
                     });
                 }),
          glm::vec4(1.0f));
}

void Flowers(Parts& p) {
    p.Add("Lei",
          Cached("neck/lei",
                 [] {
                     return String(8, 300.0f, [](Mesh& m, glm::mat4 at) {
                         static const glm::vec4 colors[] = {
                             {1.0f, 0.5f, 0.7f, 1}, {1.0f, 0.86f, 0.3f, 1}, {0.6f, 0.6f, 1.0f, 1}};
                         // The counter is static, so it carries on from flower to flower: the
                         // first eight take colours 0, 1, 2, 0, 1, 2, 0, 1. It is not reset if the
                         // mesh is built again, which would then start at colour 2.
                         static int n = 0;
                         const glm::vec4 petal = colors[n++ % 3];
                         for (int i = 0; i < 5; ++i) {
                             // Five petals 72 degrees apart in the flower's own plane. The
                             // translation is applied outside the scale, so the 0.045 offset is
                             // not shrunk with the petal.
                             const float a = glm::radians(72.0f * static_cast<float>(i));
                             m.Append(*Petal(),
                                      glm::scale(glm::translate(at, {std::cos(a) * 0.045f,
                                                                     std::sin(a) * 0.045f, 0}),
                                                 glm::vec3(0.035f, 0.035f, 0.02f)),
                                      petal);
                         }
                         // The yellow centre is moved towards -z, outwards, so that it stands
                         // proud of the petals.
                         m.Append(
                             *Bead(),
                             glm::scale(glm::translate(at, {0, 0, -0.015f}), glm::vec3(0.025f)),
                             glm::vec4(1.0f, 0.95f, 0.6f, 1));
                     });
                 }),
          glm::vec4(1.0f));
}

void Hourglass(Parts& p) {
    p.Add("Chain", Cord(), Gold, {0, 0, 0}, {-20, 0, 0});
    const glm::vec3 at{0, -0.24f, -Neck - 0.04f};
    p.Add("Glass",
          Cached("neck/glass",
                 [] {
                     // The profile is radius and height from bottom to top, narrowing to 0.012 at
                     // the waist. Its ends at -0.08 and 0.08 meet the caps centred at -0.085 and
                     // 0.085.
                     return Shapes::Lathe({{0.0f, -0.08f},
                                           {0.055f, -0.075f},
                                           {0.05f, -0.03f},
                                           {0.012f, 0.0f},
                                           {0.05f, 0.03f},
                                           {0.055f, 0.075f},
                                           {0.0f, 0.08f}},
                                          14);
                 }),
          Sand, at);
    for (float y : {-0.085f, 0.085f})
        p.Add("Cap", Cached("neck/cap", [] { return Shapes::Cylinder(0.07f, 0.02f, 14); }), Gold,
              at + glm::vec3(0, y, 0));
}

void Skulls(Parts& p) {
    p.Add("Cord", Cord(), Dark);
    p.Add("Beads",
          Cached("neck/skulls",
                 [] {
                     return String(7, 200.0f, [](Mesh& m, glm::mat4 at) {
                         m.Append(*Bead(), glm::scale(at, glm::vec3(0.055f, 0.05f, 0.045f)), Bone);
                         // The eyes are centred 0.04 out, just within the head's depth of 0.045,
                         // so they break through its surface.
                         for (float x : {-0.02f, 0.02f})
                             m.Append(*Bead(),
                                      glm::scale(glm::translate(at, {x, 0.005f, -0.04f}),
                                                 glm::vec3(0.014f)),
                                      Dark);
                     });
                 }),
          glm::vec4(1.0f), {0, -0.04f, 0});
}

void Teeth(Parts& p) {
    p.Add("Cord", Cord(), Dark);
    p.Add("Teeth",
          Cached("neck/teeth",
                 [] {
                     // Built once and appended nine times; only the matrix differs between teeth.
                     const MeshPtr tooth = Shapes::Cone(0.025f, 0.09f, 8);
                     return String(9, 200.0f, [&tooth](Mesh& m, glm::mat4 at) {
                         // Read from the inside out: the half turn about z points the cone down,
                         // then it drops by 0.045, half its height, to hang from the cord.
                         m.Append(*tooth,
                                  glm::rotate(glm::translate(at, {0, -0.045f, 0}), glm::pi<float>(),
                                              glm::vec3(0, 0, 1)),
                                  Bone);
                     });
                 }),
          glm::vec4(1.0f));
}

struct NeckRow {
    std::string_view family;
    void (*build)(Parts&);
};
const NeckRow Necks[] = {{"Bowtie", Bowtie},       {"Collartie", Collartie}, {"Tie", Tie},
                         {"Scarf", Scarf},         {"Feathers", Feathers},   {"Flowers", Flowers},
                         {"Hourglass", Hourglass}, {"Skulls", Skulls},       {"Teeth", Teeth}};

}  // namespace

void BuildNeck(Parts& parts, std::string_view family) {
    for (const NeckRow& row : Necks)
        if (row.family == family) return row.build(parts);
    // An unknown family gets the bow tie.
    Bowtie(parts);
}

}  // namespace murkle::content::items
