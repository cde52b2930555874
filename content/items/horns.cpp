// Horns: a pair on top of the head, left and right, each a tapered tube bent by the family's
// curve (curled for ram, branching for antlers and elk, short for jackalope).
#include <string>

#include "content/items/items_internal.h"

namespace murkle::content::items {
namespace {

using namespace engine::render;

constexpr float Thick = 1.35f;

struct Tine {
    int at;  // the main curve's point it grows from
    glm::vec2 dir;
    int steps;
    float step, bend;
};

struct HornShape {
    std::string_view family;
    glm::vec2 dir;  // the right horn's starting direction (x out, y up)
    int steps;
    float step, bend;  // length and degrees of turn per step (positive turns inward)
    float back;        // sweep backwards per step
    float base, tip;   // radii
    bool roundTip;
    std::vector<Tine> tines;
};

const HornShape HornsTable[] = {
    {"SmallRounded", {0.3f, 1.0f}, 3, 0.075f, 10.0f, 0.0f, 0.075f, 0.045f, true, {}},
    {"Antlers",
     {0.5f, 1.0f},
     6,
     0.07f,
     8.0f,
     0.01f,
     0.035f,
     0.016f,
     true,
     {{2, {-0.2f, 1.0f}, 3, 0.06f, 0.0f}, {4, {1.0f, 0.6f}, 3, 0.05f, 15.0f}}},
    {"Ram", {0.4f, 1.0f}, 12, 0.06f, -30.0f, 0.012f, 0.085f, 0.025f, true, {}},
    {"Demon", {0.7f, 1.0f}, 6, 0.07f, 14.0f, 0.0f, 0.07f, 0.0f, false, {}},
    {"Gazelle", {0.25f, 1.0f}, 7, 0.08f, -6.0f, 0.03f, 0.045f, 0.0f, false, {}},
    {"Dragon",
     {0.9f, 0.6f},
     7,
     0.08f,
     10.0f,
     0.045f,
     0.06f,
     0.0f,
     false,
     {{2, {0.3f, 1.0f}, 2, 0.06f, 0.0f}}},
    {"Bison", {1.0f, 0.0f}, 6, 0.06f, 22.0f, 0.0f, 0.075f, 0.0f, false, {}},
    {"Jackalope",
     {0.35f, 1.0f},
     4,
     0.08f,
     6.0f,
     0.0f,
     0.04f,
     0.02f,
     true,
     {{1, {-0.3f, 1.0f}, 2, 0.06f, 0.0f}, {2, {1.0f, 0.7f}, 2, 0.06f, 0.0f}}},
    {"Elk",
     {0.9f, 1.0f},
     7,
     0.08f,
     10.0f,
     0.015f,
     0.042f,
     0.02f,
     true,
     {{2, {0.0f, 1.0f}, 3, 0.06f, 0.0f},
      {4, {0.1f, 1.0f}, 3, 0.06f, 0.0f},
      {6, {0.5f, 1.0f}, 2, 0.06f, 0.0f}}},
    {"Antelope", {0.15f, 1.0f}, 8, 0.08f, 0.0f, 0.02f, 0.04f, 0.0f, false, {}},
};

const HornShape& Find(std::string_view family) {
    for (const HornShape& s : HornsTable)
        if (s.family == family) return s;
    return HornsTable[0];
}

// One horn with its tines; side -1 mirrors it to the left.
MeshPtr MakeHorn(const HornShape& s, float side) {
    std::vector<glm::vec3> main = Bend({0, 0, 0}, s.dir, s.steps, s.step, s.bend);
    for (size_t i = 0; i < main.size(); ++i)
        main[i].z = s.back * static_cast<float>(i);
    // Tubes a little fatter than the table's radii read better at the pet's size.
    const std::vector<float> radii = Taper(main.size(), s.base * Thick, s.tip * Thick);
    auto mirror = [side](std::vector<glm::vec3> points) {
        for (glm::vec3& p : points)
            p.x *= side;
        return points;
    };
    MeshPtr horn = Tube(mirror(main), radii, 8);
    if (s.roundTip)
        horn->Append(*Shapes::Sphere(s.tip * Thick, 8, 6),
                     glm::translate(glm::mat4(1.0f),
                                    glm::vec3(main.back().x * side, main.back().y, main.back().z)));
    for (const Tine& t : s.tines) {
        std::vector<glm::vec3> points = Bend(main[t.at], t.dir, t.steps, t.step, t.bend);
        for (glm::vec3& p : points)
            p.z = main[t.at].z;
        const float r = radii[t.at] * 0.8f;
        horn->Append(*Tube(mirror(points), Taper(points.size(), r, r * 0.3f), 6));
    }
    horn->RecalculateBounds();
    horn->MarkChanged();
    return horn;
}

}  // namespace

void BuildHorns(Parts& parts, std::string_view family, const Palette& palette) {
    const HornShape& s = Find(family);
    for (float side : {-1.0f, 1.0f}) {
        const std::string key = "horns/" + std::string(s.family) + (side < 0 ? "/L" : "/R");
        const glm::vec3 base{side * 0.26f, -0.05f, 0.02f};
        parts.Add(side < 0 ? "Horn L" : "Horn R",
                  Cached(key, [&s, side] { return MakeHorn(s, side); }), palette.main, base, {},
                  glm::vec3(1.0f), palette.glow);
        // Every horn sits in a socket ring; fancy horns get a gold band.
        parts.Add("Socket", Cached("horns/ring", [] { return Shapes::Torus(1.0f, 0.3f, 16, 8); }),
                  palette.extra ? palette.accent : palette.second, base, {0, 0, side * -15.0f},
                  glm::vec3(s.base * Thick * 1.1f), palette.glow * 0.5f);
        if (palette.extra) {
            const glm::vec2 d = glm::normalize(s.dir) * s.step * 1.6f;
            parts.Add("Band", Cached("horns/ring", [] { return Shapes::Torus(1.0f, 0.3f, 16, 8); }),
                      palette.accent, base + glm::vec3(side * d.x, d.y, 0.0f),
                      {0, 0, side * -glm::degrees(std::atan2(s.dir.x, s.dir.y))},
                      glm::vec3(s.base * Thick * 0.95f), glm::vec3(0.15f, 0.1f, 0.0f));
        }
    }
}

}  // namespace murkle::content::items
