// Glasses sit in front of the eyes (origin between them, on the face's front); the frames face
// the camera (-z), their arms run back along the head.
#include "content/items/items_internal.h"

namespace murkle::content::items {
namespace {

using namespace engine::render;

// Builds a pair of glasses from a few shared meshes. BuildGlasses looks the family up in
// GlassesTable and runs its builder, which adds coloured, scaled parts to the given Parts; a
// family that is not in the table gets the Sunnies. Ring, Disc and Bar are unit shapes that the
// builders size through each part's scale, and Cached keeps a mesh under its key, so one key must
// stand for one shape.
constexpr float Eye = 0.18f;  // eye centre from the middle
constexpr glm::vec4 Frame{0.14f, 0.12f, 0.16f, 1}, Gold{1.0f, 0.8f, 0.3f, 1},
    Glass{0.75f, 0.9f, 1.0f, 0.35f}, Shade{0.08f, 0.08f, 0.14f, 0.92f}, Hot{1.0f, 0.32f, 0.62f, 1},
    Sun{1.0f, 0.86f, 0.2f, 1}, Brown{0.42f, 0.25f, 0.16f, 1};

// The ring and the disc lie flat, so the builders turn them 90 degrees about x to face the camera;
// their y scale then becomes depth.
MeshPtr Ring() {
    return Cached("glasses/ring", [] { return Shapes::Torus(1.0f, 0.2f, 24, 8); });
}
MeshPtr Disc() {
    return Cached("glasses/disc", [] { return Shapes::Cylinder(1.0f, 1.0f, 24); });
}
MeshPtr Bar() {
    return Cached("glasses/bar", [] { return Shapes::Box({1, 1, 1}); });
}

void Arms(Parts& p, float x, glm::vec4 color) {
    // The centre's depth, 0.22, is half the length of 0.44, so an arm starts at the frame and runs
    // back.
    for (float side : {-1.0f, 1.0f})
        p.Add("Arm", Bar(), color, {side * x, 0.02f, 0.22f}, {}, {0.025f, 0.025f, 0.44f});
}

void Monocle(Parts& p) {
    p.Add("Rim", Ring(), Gold, {Eye, 0, 0}, {90, 0, 0}, glm::vec3(0.11f));
    // The lens radius of 0.1 lies between the rim's inner edge, 0.088, and its outer edge, 0.132,
    // so no gap shows.
    p.Add("Lens", Disc(), Glass, {Eye, 0, 0}, {90, 0, 0}, {0.1f, 0.01f, 0.1f});
    p.Add("Chain",
          Cached("glasses/chain",
                 [] {
                     const auto c = Bend({0, 0, 0}, {0.2f, -1.0f}, 6, 0.06f, 8.0f);
                     return Tube(c, Taper(c.size(), 0.008f, 0.008f), 5);
                 }),
          Gold, {Eye + 0.02f, -0.13f, 0});
}

void Sunnies(Parts& p) {
    for (float side : {-1.0f, 1.0f})
        p.Add("Lens",
              Cached("glasses/sunLens",
                     [] {
                         return Shapes::RoundedBox({0.27f, 0.17f, 0.03f}, 0.06f, 3);
                     }),
              Shade, {side * Eye, 0, 0});
    // The lenses' inner edges are 0.09 apart (0.18 - 0.135 on each side), so a bridge of 0.12
    // reaches into both.
    p.Add("Bridge", Bar(), Frame, {0, 0.04f, 0}, {}, {0.12f, 0.03f, 0.03f});
    Arms(p, 0.33f, Frame);
}

void Yolo(Parts& p) {
    std::vector<glm::vec2> star;
    // Ten corners 36 degrees apart, starting at the top: even ones are tips at 0.15, odd ones
    // notches at 0.065. Corner 0 is (0, 0.15).
    for (int i = 0; i < 10; ++i) {
        const float a = glm::radians(36.0f * static_cast<float>(i) + 90.0f),
                    r = i % 2 ? 0.065f : 0.15f;
        star.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    for (float side : {-1.0f, 1.0f}) {
        p.Add("Star", Cached("glasses/star", [&star] { return Shapes::Extrude(star, 0.035f); }),
              Hot, {side * Eye, 0, 0});
        // Moved towards the camera to show in front of the star; its radius equals that of the
        // notches.
        p.Add("Lens", Disc(), Sun, {side * Eye, 0, -0.02f}, {90, 0, 0}, {0.065f, 0.01f, 0.065f});
    }
    p.Add("Bridge", Bar(), Hot, {0, 0.02f, 0}, {}, {0.1f, 0.03f, 0.03f});
    Arms(p, 0.3f, Hot);
}

void EyePatch(Parts& p) {
    p.Add("Patch",
          Cached("glasses/patch",
                 [] {
                     return Shapes::Extrude(Ellipse({0, 0}, {0.12f, 0.1f}), 0.03f);
                 }),
          Frame, {Eye, 0, 0}, {0, 0, -10});
    // A ring of radius 0.52 centred at depth 0.5 passes the face at -0.02, level with the patch,
    // and circles the head behind it.
    p.Add("Strap", Cached("glasses/strap", [] { return Shapes::Torus(0.52f, 0.012f, 40, 5); }),
          Frame, {0, 0.02f, 0.5f}, {0, 0, -18});
}

void Nerdy(Parts& p) {
    for (float side : {-1.0f, 1.0f}) {
        p.Add("Frame", Ring(), Brown, {side * Eye, 0, 0}, {90, 0, 0}, {0.12f, 0.2f, 0.12f});
        p.Add("Lens", Disc(), Glass, {side * Eye, 0, 0}, {90, 0, 0}, {0.11f, 0.01f, 0.11f});
    }
    p.Add("Bridge", Bar(), Brown, {0, 0.03f, 0}, {}, {0.1f, 0.035f, 0.035f});
    Arms(p, 0.32f, Brown);
}

struct GlassesRow {
    std::string_view family;
    void (*build)(Parts&);
};
const GlassesRow GlassesTable[] = {{"Monocle", Monocle},
                                   {"Sunnies", Sunnies},
                                   {"YOLO", Yolo},
                                   {"EyePatch", EyePatch},
                                   {"Nerdy", Nerdy}};

}  // namespace

void BuildGlasses(Parts& parts, std::string_view family) {
    // Names are compared exactly, so YOLO matches in capitals only.
    for (const GlassesRow& row : GlassesTable)
        if (row.family == family) return row.build(parts);
    Sunnies(parts);
}

}  // namespace murkle::content::items
