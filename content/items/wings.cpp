// Wings: a pair behind the back (origin between the shoulders), each a thin extruded outline
// angled backwards; feathered and bat wings fan out from the shoulder, faerie, butterfly and
// insect wings are lobes, silky wings drape and energy wings flicker like flames.
#include <string>

#include "content/items/items_internal.h"

namespace murkle::content::items {
namespace {

using namespace engine::render;

// Turns a family name into a pair of wings. A table row gives the kind and its measurements, and
// the kind decides how one side is shaped into a main mesh and a second-colour mesh. Outlines are
// worked out for the +x side with the shoulder at the origin, then mirrored for the other. Both
// meshes are cached per family and side, then placed on the back with the palette's colours, the
// row's alpha and its added glow.
enum class Kind { Fan, Lobes, Drape };

struct Tip {
    float angle, radius;  // degrees from +x (up is positive), from the shoulder
};

struct WingShape {
    std::string_view family;
    Kind kind;
    float size;
    // Lobes read the first two entries, upper then lower, as each lobe's direction and length, so
    // both must be there; Drape reads none.
    std::vector<Tip> tips;  // Fan: the points of the outline, top first
    float valley;           // Fan: how far the edge between tips dips, as a share of the radius
    glm::vec2 elbow;        // Fan: the top edge's bend (zero for none)
    bool bones;             // bat fingers drawn over the membrane
    float alpha;
    float glow;  // extra emission in the main colour
};

// Spaces the tips evenly, both ends included. The count must be at least 2, since one tip would
// divide zero by zero. Fan(6, 35, -95, 1.0f, 0.45f) steps by -26 degrees and shortens each radius
// by 0.11.
std::vector<Tip> Fan(int count, float fromAngle, float toAngle, float fromRadius, float toRadius,
                     float jitter = 0.0f) {
    std::vector<Tip> tips;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        // A fixed pattern rather than a random one, so both wings match: i * 7 % 5 runs 0, 2, 4,
        // 1, 3 and repeats, and a jitter of 0.35 shifts the radii by -0.175, 0, 0.175, -0.0875 and
        // 0.0875.
        const float wobble = jitter * (static_cast<float>(i * 7 % 5) / 4.0f - 0.5f);
        tips.push_back({fromAngle + (toAngle - fromAngle) * t,
                        fromRadius + (toRadius - fromRadius) * t + wobble});
    }
    return tips;
}

const WingShape WingsTable[] = {
    {"SmallFeathered",
     Kind::Fan,
     0.55f,
     Fan(6, 35, -95, 1.0f, 0.45f),
     0.8f,
     {0.45f, 0.55f},
     false,
     1,
     0},
    {"Tattered",
     Kind::Fan,
     0.75f,
     Fan(9, 40, -90, 1.0f, 0.45f, 0.35f),
     0.62f,
     {0.4f, 0.6f},
     true,
     1,
     0},
    {"LargeFeathered",
     Kind::Fan,
     0.95f,
     Fan(8, 30, -95, 1.0f, 0.4f),
     0.82f,
     {0.45f, 0.6f},
     false,
     1,
     0},
    {"SmallBat", Kind::Fan, 0.55f, Fan(4, 35, -70, 1.0f, 0.6f), 0.5f, {0.4f, 0.65f}, true, 1, 0},
    {"LargeBat", Kind::Fan, 0.95f, Fan(5, 40, -75, 1.0f, 0.55f), 0.5f, {0.4f, 0.7f}, true, 1, 0},
    {"Faerie", Kind::Lobes, 0.6f, {{35, 1.0f}, {-40, 0.7f}}, 0, {}, false, 0.7f, 0.15f},
    {"Butterfly", Kind::Lobes, 0.7f, {{30, 1.0f}, {-45, 0.75f}}, 0, {}, false, 1, 0},
    {"Insect", Kind::Lobes, 0.8f, {{12, 1.0f}, {-14, 0.9f}}, 0, {}, false, 0.5f, 0.1f},
    {"Silky", Kind::Drape, 0.75f, {}, 0, {}, false, 0.85f, 0.05f},
    {"Energy", Kind::Fan, 0.8f, Fan(7, 45, -80, 1.0f, 0.5f, 0.3f), 0.45f, {}, false, 0.9f, 0.6f},
};

const WingShape& Find(std::string_view family) {
    for (const WingShape& s : WingsTable)
        if (s.family == family) return s;
    return WingsTable[0];
}

glm::vec2 Polar(float angle, float radius) {
    return {std::cos(glm::radians(angle)) * radius, std::sin(glm::radians(angle)) * radius};
}

// Walks from the top of the shoulder over the elbow and along the tips to the shoulder's
// underside. The tips must run from high angle to low, or the outline would cross itself.
std::vector<glm::vec2> FanOutline(const WingShape& s) {
    std::vector<glm::vec2> outline{{0.0f, 0.06f}};
    if (s.elbow != glm::vec2(0.0f)) outline.push_back(s.elbow * s.size);
    for (size_t i = 0; i < s.tips.size(); ++i) {
        const Tip& t = s.tips[i];
        if (s.valley > 0.7f) {  // feathers end in rounded tips
            for (float d : {4.0f, 0.0f, -4.0f})
                outline.push_back(
                    Polar(t.angle + d, t.radius * s.size * (d == 0.0f ? 1.0f : 0.97f)));
        } else {
            outline.push_back(Polar(t.angle, t.radius * s.size));
        }
        if (i + 1 < s.tips.size()) {
            const Tip& n = s.tips[i + 1];
            // The dip lies at the mean angle and mean radius of its two tips, scaled by the
            // valley. SmallBat's first tips, 35 degrees at 1.0 and 0 degrees at 0.867, give 17.5
            // degrees and 0.933 * 0.55 * 0.5 = 0.257.
            outline.push_back(Polar((s.tips[i].angle + n.angle) * 0.5f,
                                    (s.tips[i].radius + n.radius) * 0.5f * s.size * s.valley));
        }
    }
    outline.push_back({0.0f, -0.06f});
    return Ccw(outline);
}

std::vector<glm::vec2> Mirror(std::vector<glm::vec2> outline, float side) {
    return side < 0 ? MirrorX(outline) : outline;
}

// One wing's meshes: the membrane and, in the second colour, its bones or lower lobe.
struct WingMeshes {
    MeshPtr main, second;
};

WingMeshes MakeWing(const WingShape& s, float side) {
    WingMeshes m;
    switch (s.kind) {
        case Kind::Fan: {
            m.main = Shapes::Extrude(Mirror(FanOutline(s), side), 0.03f);
            if (s.bones) {
                m.second = std::make_shared<Mesh>();
                // The bones do not go through Mirror, so x is multiplied by the side here and for
                // each tip. The tip formula repeats the one in FanOutline, which makes the fingers
                // end on the membrane's points.
                const glm::vec3 elbow{s.elbow * s.size * glm::vec2(side, 1.0f), 0.0f};
                m.second->Append(*Tube({{0, 0, 0}, elbow}, {0.03f, 0.022f}, 6));
                for (const Tip& t : s.tips) {
                    const glm::vec2 tip = Polar(t.angle, t.radius * s.size) * glm::vec2(side, 1.0f);
                    m.second->Append(*Tube({elbow, {tip, 0.0f}}, {0.018f, 0.004f}, 5),
                                     glm::translate(glm::mat4(1.0f), {0, 0, -0.02f}));
                }
            } else {
                // An inner row of shorter feathers in the second colour.
                WingShape inner = s;
                // Shrinks the elbow and tips together, while the shoulder points stay at 0.06
                // above and below.
                inner.size *= 0.62f;
                m.second = Shapes::Extrude(Mirror(FanOutline(inner), side), 0.03f);
            }
            break;
        }
        case Kind::Lobes: {
            const Tip upper = s.tips[0], lower = s.tips[1];
            // Half the size, because each lobe's centre lies as far out as its half length, so it
            // starts at the shoulder. Butterfly's upper lobe is centred at 0.35 and reaches 0.7.
            const float r = s.size * 0.5f;
            const float thin = s.family == "Insect" ? 0.22f : 0.62f;
            m.main = Shapes::Extrude(
                Mirror(Ellipse(Polar(upper.angle, r * upper.radius),
                               {r * upper.radius, r * upper.radius * thin}, upper.angle, 20),
                       side),
                0.02f);
            m.second = Shapes::Extrude(
                Mirror(Ellipse(Polar(lower.angle, r * lower.radius),
                               {r * lower.radius, r * lower.radius * thin}, lower.angle, 20),
                       side),
                0.02f);
            break;
        }
        case Kind::Drape: {
            std::vector<glm::vec2> spine;
            std::vector<float> widths;
            for (int i = 0; i <= 10; ++i) {
                const float t = static_cast<float>(i) / 10.0f;
                // The sine lifts the spine first and the squared term then pulls it down: for
                // Silky, y is 0.14 halfway and -0.315 at the end.
                spine.push_back(
                    {t * s.size, 0.35f * s.size * std::sin(t * 2.6f) - t * t * 0.6f * s.size});
                widths.push_back(s.size * (0.2f + 0.7f * t * (1.1f - t)));
            }
            m.main = Shapes::Extrude(Mirror(Ribbon(spine, widths), side), 0.02f);
            for (float& w : widths)
                w *= 0.45f;
            m.second = Shapes::Extrude(Mirror(Ribbon(spine, widths), side), 0.03f);
            break;
        }
    }
    return m;
}

}  // namespace

void BuildWings(Parts& parts, std::string_view family, const Palette& palette) {
    const WingShape& s = Find(family);
    glm::vec4 main = palette.main, second = palette.second;
    main.a = second.a = s.alpha;
    const glm::vec3 glow = palette.glow + glm::vec3(main) * s.glow;
    for (float side : {-1.0f, 1.0f}) {
        // Uses the row's name, not the one passed in, so an unknown family shares the meshes of
        // the row it fell back to.
        const std::string key = "wings/" + std::string(s.family) + (side < 0 ? "/L" : "/R");
        const MeshPtr membrane = Cached(key, [&] {
            WingMeshes m = MakeWing(s, side);
            // One build makes both meshes, so the detail is stored here while the membrane is
            // being built. The membrane has to be requested first: otherwise the lookup below
            // would store its empty mesh under this key.
            Cached(key + "/2", [&] { return m.second; });
            return m.main;
        });
        const MeshPtr detail = Cached(key + "/2", [] { return std::make_shared<Mesh>(); });
        const glm::vec3 at{side * 0.12f, 0.1f, 0.05f};
        // Swings each wing's outer end towards +z, behind the back; the sign follows the side so
        // the pair stays symmetrical.
        const glm::vec3 turn{0, side * -28.0f, 0};
        parts.Add(side < 0 ? "Wing L" : "Wing R", membrane, main, at, turn, glm::vec3(1), glow);
        // The small shift along z keeps the faces of equally thick meshes from lying in the same
        // plane, where they would flicker.
        parts.Add("Wing Detail", detail, second, at + glm::vec3(0, 0, -0.012f), turn, glm::vec3(1),
                  glow);
        if (s.family == "Butterfly")  // spots on the upper lobes
            parts.Add("Spot", Cached("wings/spot", [] { return Shapes::Sphere(1.0f, 10, 6); }),
                      palette.accent, at + glm::vec3(side * 0.28f, 0.2f, -0.03f), turn,
                      {0.06f, 0.06f, 0.02f}, glow);
    }
}

}  // namespace murkle::content::items
