// Skulls: the pet's face. A rounded cranium centred on the head with eye sockets, a nose and a
// jaw with teeth; each family changes the proportions and adds its feature.
#include <cmath>

#include "content/items/items_internal.h"

namespace murkle::content::items {
namespace {

using namespace engine::render;

// Turns a family name and a palette into the parts of one skull, added to the caller's Parts.
// BuildSkull looks up the family's row of proportions, places cranium, eyes, nose and jaw from it,
// then adds the family's feature in the closing switch; the feature also alters the eyes, teeth
// and stripe on the way. Apart from the bolt and the mandibles, the parts are cached unit meshes
// stretched by their scale. The face looks towards -z, so a more negative z is further forward.
enum class Feature { None, Storm, Brow, Spikes, Beak, Mandibles, Tusks, JawSpikes };

struct SkullShape {
    std::string_view family;
    glm::vec3 cranium;  // radii
    float eyeSize;      // socket radius
    float eyeSpacing;   // centre to socket
    // Measured from the model's origin, not from the cranium's centre 0.05 above it: Cute's -0.02
    // puts its eyes 0.07 below that centre.
    float eyeHeight;
    // Full width, height and depth, unlike the cranium's radii, so halves of it reach the jaw's
    // faces.
    glm::vec3 jaw;  // size
    Feature feature;
};

const SkullShape SkullsTable[] = {
    {"Standard", {0.50f, 0.46f, 0.47f}, 0.12f, 0.18f, 0.02f, {0.52f, 0.20f, 0.40f}, Feature::None},
    {"Storm", {0.50f, 0.48f, 0.47f}, 0.12f, 0.19f, 0.03f, {0.50f, 0.18f, 0.38f}, Feature::Storm},
    {"Wrath", {0.52f, 0.44f, 0.48f}, 0.11f, 0.19f, 0.0f, {0.58f, 0.22f, 0.42f}, Feature::Brow},
    {"Sharp", {0.46f, 0.50f, 0.46f}, 0.11f, 0.17f, 0.04f, {0.36f, 0.24f, 0.36f}, Feature::Spikes},
    {"Plague", {0.48f, 0.46f, 0.46f}, 0.11f, 0.18f, 0.06f, {0.40f, 0.14f, 0.34f}, Feature::Beak},
    {"Cute", {0.54f, 0.50f, 0.48f}, 0.16f, 0.20f, -0.02f, {0.40f, 0.14f, 0.32f}, Feature::None},
    {"Insect",
     {0.46f, 0.50f, 0.46f},
     0.17f,
     0.19f,
     0.05f,
     {0.30f, 0.14f, 0.30f},
     Feature::Mandibles},
    {"Small", {0.40f, 0.38f, 0.40f}, 0.10f, 0.14f, 0.02f, {0.38f, 0.16f, 0.32f}, Feature::None},
    {"Ogre", {0.56f, 0.44f, 0.50f}, 0.10f, 0.21f, 0.06f, {0.70f, 0.28f, 0.48f}, Feature::Tusks},
    {"Spikejaw",
     {0.50f, 0.46f, 0.47f},
     0.12f,
     0.18f,
     0.03f,
     {0.56f, 0.22f, 0.42f},
     Feature::JawSpikes},
};

// An unknown family gets the first row, so Standard has to stay at the top of the table.
const SkullShape& Find(std::string_view family) {
    for (const SkullShape& s : SkullsTable)
        if (s.family == family) return s;
    return SkullsTable[0];
}

// Radius 1, so a part's scale is directly its radii.
MeshPtr Ball() {
    return Cached("skull/ball", [] { return Shapes::Sphere(1.0f, 18, 12); });
}

// A unit cone pointing along y: the scale's y is the spike's length, its x and z the thickness.
MeshPtr Spike() {
    return Cached("skull/spike", [] { return Shapes::Cone(1.0f, 1.0f, 10); });
}

}  // namespace

void BuildSkull(Parts& parts, std::string_view family, const Palette& palette) {
    const SkullShape& s = Find(family);
    const glm::vec3 glow = palette.glow;
    const glm::vec4 dark = palette.second;
    const float front = -s.cranium.z;
    parts.Add("Cranium", Ball(), palette.main, {0, 0.05f, 0}, {}, s.cranium, glow * 0.3f);

    // Sockets sit just inside the front of the cranium; glowing variants light them up.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * s.eyeSpacing;
        // Follows the cranium's ellipse at this x, so wide-set eyes move back with the curve.
        // Standard: x 0.18 of radius 0.50 gives 0.47 * sqrt(1 - 0.13), about 0.44 forward, less
        // 0.02 to sink the centre. The max keeps the root real if a row's spacing exceeds the
        // cranium's radius.
        const float z =
            front * std::sqrt(std::max(0.0f, 1.0f - x * x / (s.cranium.x * s.cranium.x))) + 0.02f;
        parts.Add("Eye Socket", Ball(), dark, {x, s.eyeHeight, z}, {0, 0, side * -12.0f},
                  {s.eyeSize, s.eyeSize * (s.feature == Feature::Brow ? 0.75f : 1.0f), 0.06f},
                  glow * 2.0f);
        if (palette.extra) {  // painted petals or marks around the sockets
            for (int i = 0; i < 5; ++i) {
                // Five marks 72 degrees apart, the first straight above the socket.
                const float a = glm::radians(72.0f * static_cast<float>(i) + 90.0f);
                const float r = s.eyeSize * 1.45f;
                parts.Add("Mark", Ball(), palette.accent,
                          {x + std::cos(a) * r, s.eyeHeight + std::sin(a) * r, z + 0.015f}, {},
                          glm::vec3(0.035f, 0.035f, 0.03f));
            }
        }
        // The tilt lifts the outer end and drops the inner one on both sides, which makes the
        // frown; the socket is flattened to 0.75 to fit below it.
        if (s.feature == Feature::Brow)
            parts.Add("Brow", Ball(), palette.accent,
                      {x * 1.05f, s.eyeHeight + s.eyeSize * 1.1f, z - 0.02f}, {0, 0, side * 22.0f},
                      {s.eyeSize * 1.5f, 0.04f, 0.06f});
    }
    parts.Add("Nose", Spike(), dark, {0, -0.1f, front + 0.03f}, {0, 0, 180.0f},
              {0.05f, 0.08f, 0.02f});

    // Jaw under the cranium, set back so it stays inside the hood's opening, with an even row
    // of rounded teeth on its front, their tops below the jaw's.
    const float jawY = -s.cranium.y * 0.58f, jawZ = front * 0.22f;
    // One unit box serves both jaw and teeth; its 0.3 rounding stretches with the scale, so it
    // stays in proportion on either.
    const MeshPtr rounded = Cached("skull/jaw", [] {
        return Shapes::RoundedBox({1, 1, 1}, 0.3f, 3);
    });
    parts.Add("Jaw", rounded, palette.main, {0, jawY, jawZ}, {}, s.jaw, glow * 0.3f);
    const int teeth = s.feature == Feature::Beak ? 0 : 5;
    for (int i = 0; i < teeth; ++i) {
        // The 2.0 centres five teeth and must change with their count. Steps of 0.15 jaw widths
        // against teeth 0.115 wide leave gaps of 0.035, and the row ends about 0.36 from the
        // middle, inside the jaw's half width.
        const float x = (static_cast<float>(i) - 2.0f) * s.jaw.x * 0.15f;
        parts.Add("Tooth", rounded, palette.main * glm::vec4(0.97f, 0.97f, 0.95f, 1.0f),
                  {x, jawY + s.jaw.y * 0.05f, jawZ - s.jaw.z * 0.5f}, {},
                  {s.jaw.x * 0.115f, s.jaw.y * 0.55f, 0.05f});
    }
    // A painted stripe on the brow, on the cranium's surface and well inside the face.
    if (palette.extra && s.feature != Feature::Beak && s.feature != Feature::Storm) {
        constexpr float Up = 0.45f;
        // At 0.45 of the cranium's height the surface is sqrt(1 - 0.45 * 0.45), about 0.89, of the
        // way forward; the extra 0.005 brings the stripe just out of it.
        parts.Add("Stripe", Ball(), palette.accent,
                  {0, 0.05f + s.cranium.y * Up, front * std::sqrt(1.0f - Up * Up) - 0.005f},
                  {-28.0f, 0, 0}, {0.04f, 0.08f, 0.03f});
    }

    switch (s.feature) {
        case Feature::Storm:  // a lightning bolt down the brow, inside the hood's opening
            parts.Add("Bolt",
                      Cached("skull/bolt",
                             [] {
                                 return Shapes::Extrude({{-0.04f, 0.0f},
                                                         {0.05f, 0.0f},
                                                         {0.02f, 0.12f},
                                                         {0.09f, 0.12f},
                                                         {-0.05f, 0.34f},
                                                         {-0.02f, 0.18f},
                                                         {-0.09f, 0.18f}},
                                                        0.05f);
                             }),
                      palette.accent, {0.0f, 0.05f + s.cranium.y * 0.12f, front * 0.86f},
                      {-24, 0, 0}, glm::vec3(0.9f), glow * 2.0f + glm::vec3(0.1f, 0.1f, 0.02f));
            break;
        case Feature::Spikes:
            for (float side : {-1.0f, 1.0f})
                parts.Add("Cheek Spike", Spike(), palette.main,
                          {side * s.cranium.x * 0.9f, -0.1f, -0.1f}, {0, 0, side * -70.0f},
                          {0.05f, 0.18f, 0.05f});
            parts.Add("Chin Spike", Spike(), palette.main,
                      {0, -s.cranium.y * 0.62f - s.jaw.y * 0.7f, front * 0.4f}, {180, 0, 0},
                      {0.07f, 0.16f, 0.07f});
            break;
        case Feature::Beak:
            // Turning -100 degrees about x points the cone forward and 10 degrees downward. It
            // starts 0.2 behind the cranium's front, so its base is buried.
            parts.Add("Beak", Spike(), palette.accent, {0, -0.12f, front - 0.2f}, {-100.0f, 0, 0},
                      {0.12f, 0.45f, 0.1f}, glow);
            break;
        case Feature::Mandibles:
            // The sides curve in opposite directions, so each needs its own cache key; a shared
            // one would give both the same mesh.
            for (float side : {-1.0f, 1.0f})
                parts.Add(
                    "Mandible",
                    Cached(side < 0 ? "skull/mandibleL" : "skull/mandibleR",
                           [side] {
                               // Starts straight down and turns towards the middle, so the pair
                               // closes like pincers.
                               const auto p = Bend({0, 0, 0}, {0, -1}, 5, 0.05f, -side * 22.0f);
                               return Tube(p, Taper(p.size(), 0.035f, 0.0f), 6);
                           }),
                    palette.accent, {side * 0.12f, -0.26f, front + 0.02f});
            break;
        case Feature::Tusks:
            for (float side : {-1.0f, 1.0f})
                parts.Add("Tusk", Spike(), palette.accent,
                          {side * s.jaw.x * 0.35f, jawY + s.jaw.y * 0.8f, jawZ - s.jaw.z * 0.45f},
                          {0, 0, side * -12.0f}, {0.05f, 0.2f, 0.05f});
            break;
        case Feature::JawSpikes:
            for (int i = 0; i < 4; ++i) {
                // Four spikes centred by 1.5, at 0.15 and 0.45 jaw widths either side, just inside
                // the jaw's edges.
                const float x = (static_cast<float>(i) - 1.5f) * s.jaw.x * 0.3f;
                parts.Add("Jaw Spike", Spike(), palette.main, {x, jawY - s.jaw.y * 0.6f, jawZ},
                          {180, 0, 0}, {0.04f, 0.14f, 0.04f});
            }
            break;
        // Nothing left to add: the brows were placed in the eye loop, where each socket's position
        // is known.
        case Feature::Brow:
        case Feature::None:
            break;
    }
}

}  // namespace murkle::content::items
