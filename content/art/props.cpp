// The grown and found props: trees, rocks, a moon pool, crystals, mushrooms, grass and flowers,
// palms and shells, each placed on the ground at `at`. Shapes are shared between copies (made
// on first use); colours are the surfaces' own, before the scene's light.
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/art/decorations_internal.h"
#include "content/common.h"

namespace murkle::content::art {

using namespace engine::render;
using content::Cached;

namespace {

// A branch and its branches, appended to one mesh: each limb a tapering tube that bends a
// little, its children thinner, splitting from its end.
void Branch(Mesh& tree, glm::vec3 from, glm::vec3 dir, float length, float radius, int depth,
            Dice& dice) {
    // Five points in the end: the start and one after each of the four steps.
    std::vector<glm::vec3> points{from};
    // Only `length` sets the limb's size, so the direction is brought to unit length first.
    glm::vec3 d = glm::normalize(dir);
    // Limbs crook a little as they go; the trunk hardly at all.
    const glm::vec3 kink =
        glm::vec3(dice.Range(-0.3f, 0.3f), dice.Range(-0.1f, 0.2f), dice.Range(-0.3f, 0.3f)) *
        (depth >= 4 ? 0.2f : 1.0f);
    for (int i = 1; i <= 4; ++i) {
        // A quarter of the kink goes in at each step, and normalizing again keeps the steps equal,
        // so the limb bends without growing longer.
        d = glm::normalize(d + kink * 0.25f);
        points.push_back(points.back() + d * (length / 4.0f));
    }
    // Children start at this radius, so a joint shows no step. Limbs at depth 0 have no children
    // and run out to a point.
    const float tip = radius * 0.6f;
    tree.Append(
        *content::Tube(points, content::Taper(points.size(), radius, depth == 0 ? 0.0f : tip), 7));
    if (depth == 0) return;
    // Two children in six cases out of ten, else three. Starting from depth 4 that makes between
    // 31 and 121 limbs, so one more level can nearly triple the mesh. An extra draw from the dice
    // would reshape the tree for a given seed.
    const int count = dice.Next() < 0.4f ? 3 : 2;
    for (int i = 0; i < count; ++i) {
        const float around = dice.Range(0.0f, glm::two_pi<float>());
        // Pushes the limb's final direction sideways at a random angle around the upright axis,
        // with a slight lift.
        const glm::vec3 out = glm::normalize(
            d + glm::vec3(std::cos(around), 0.15f, std::sin(around)) * dice.Range(0.6f, 1.1f));
        // A trunk of 0.42 carries limbs of about 0.25 to 0.33.
        Branch(tree, points.back(), out, length * dice.Range(0.6f, 0.78f), tip, depth - 1, dice);
    }
}

}  // namespace

void DeadTree(engine::GameObject& root, glm::vec3 at, float height, uint32_t seed) {
    // The tree is built small, with a trunk of 0.42, and `height` only scales the prop, so trees
    // of different heights share a mesh when their seeds match.
    Prop p(root, "Dead Tree", at, 0.0f, height);
    p.Part("Tree",
           Cached("art/deadTree" + std::to_string(seed),
                  [seed] {
                      auto tree = std::make_shared<Mesh>();
                      Dice dice(seed);
                      // The trunk starts slightly below the ground so no gap shows at its foot.
                      Branch(*tree, {0, -0.05f, 0}, {-0.08f, 1, 0.0f}, 0.42f, 0.06f, 4, dice);
                      // Branch only appends, so the bounds are worked out once, after the last
                      // limb.
                      tree->RecalculateBounds();
                      tree->MarkChanged();
                      return tree;
                  }),
           Bark);
}

void Boulder(engine::GameObject& root, glm::vec3 at, glm::vec3 size, glm::vec4 color,
             uint32_t seed) {
    // The seed also turns the rock, 10 to 10 degrees and 20 to 20, so boulders that share a mesh
    // don't look alike.
    Prop p(root, "Rock", at + glm::vec3(0, size.y * 0.25f, 0),
           F(static_cast<int>(seed * 37 % 360)));
    // Only four shapes exist, and the seed must be reduced the same way in the key and in the
    // builder, or the first caller would decide the shape for the rest. The size is halved because
    // the rock starts from a sphere of radius 1.
    p.Part("Rock", Cached("art/rock" + std::to_string(seed % 4), [seed] { return Rock(seed % 4); }),
           color, {}, {}, size * 0.5f);
}

void MoonPool(engine::GameObject& root, glm::vec3 at, float radius) {
    Prop p(root, "Moon Pool", at);
    // Flattened to an oval, 0.75 as deep as it is wide.
    auto* water = p.Part("Water", Rod(), {0.30f, 0.45f, 0.70f, 1}, {0, 0.02f, 0}, {},
                         {radius, 0.03f, radius * 0.75f}, {0.26f, 0.42f, 0.70f});
    water->material.shininess = 90.0f;
    water->material.specular = 0.9f;
    // Placed at 0.05, over the water at 0.02, so the surface doesn't hide it.
    p.Part("Moon Reflection", Rod(), {1.0f, 0.96f, 0.82f, 1},
           {0.15f * radius, 0.05f, 0.25f * radius}, {}, {radius * 0.32f, 0.01f, radius * 0.2f},
           {0.85f, 0.82f, 0.65f});
    for (int i = 0; i < 12; ++i) {
        const float a = glm::two_pi<float>() * F(i) / 12.0f;
        // Follows the water's oval just outside its edge, 1.02 against 1 across and 0.78 against
        // 0.75 in depth, with a stone every 30 degrees.
        const glm::vec3 rim{std::cos(a) * radius * 1.02f, 0.04f, std::sin(a) * radius * 0.78f};
        // Shares its four meshes with Boulder through the same keys, so both must build them
        // alike. Shapes repeat every 4 stones and sizes every 3, so no pairing comes twice among
        // the 12. The sizes don't follow `radius`, so a large pool has wider gaps.
        p.Part("Pool Stone",
               Cached("art/rock" + std::to_string(i % 4),
                      [i] { return Rock(static_cast<uint32_t>(i % 4)); }),
               Stone * 0.8f, rim, {0, F(i) * 40.0f, 0},
               glm::vec3(0.2f + 0.06f * F(i % 3)) * glm::vec3(1, 0.6f, 1));
    }
    p.Halo({0, 0.35f, -0.4f}, radius * 3.0f, {0.55f, 0.75f, 1.0f, 0.5f});
}

void Crystal(engine::GameObject& root, glm::vec3 at, float height, float yaw) {
    // No scale is passed here, so `height` is worked into each part instead. Widths and sideways
    // offsets stay fixed, and a taller cluster looks slimmer.
    Prop p(root, "Crystals", at, yaw);
    const glm::vec4 color{0.55f, 0.80f, 1.0f, 1};
    const glm::vec3 glow{0.22f, 0.42f, 0.70f};
    // Six sides give flat facets; it needs its own key because Spike is the same cone with 16.
    const MeshPtr gem = Cached("art/gem", [] { return Shapes::Cone(1.0f, 1.0f, 6); });
    p.Part("Crystal", gem, color, {0, height * 0.45f, 0}, {0, 0, 8}, {0.18f, height, 0.18f}, glow);
    p.Part("Crystal", gem, color, {0.18f, height * 0.25f, 0.05f}, {0, 30, -28},
           {0.12f, height * 0.6f, 0.12f}, glow);
    p.Part("Crystal", gem, color, {-0.16f, height * 0.2f, -0.04f}, {0, 10, 30},
           {0.1f, height * 0.5f, 0.1f}, glow);
    p.Halo({0, height * 0.5f, -0.2f}, height * 2.2f, {0.5f, 0.75f, 1.0f, 0.3f});
}

void Pine(engine::GameObject& root, glm::vec3 at, float height, uint32_t seed) {
    // The seed is used for one draw, the shade of green; the shape is the same for each pine.
    Dice dice(seed);
    Prop p(root, "Pine", at, 0.0f, height);
    p.Part("Trunk", Rod(), Bark, {0, 0.12f, 0}, {}, {0.07f, 0.26f, 0.07f});
    const glm::vec4 green =
        glm::mix(glm::vec4(0.08f, 0.22f, 0.18f, 1), glm::vec4(0.13f, 0.29f, 0.21f, 1), dice.Next());
    for (int k = 0; k < 4; ++k) {
        // The tiers narrow as they climb: the lowest has radius 0.34 at height 0.38, the top one
        // 0.13 at 0.95. Each is also a little lighter, up to 18 percent.
        const float r = 0.34f - 0.07f * F(k);
        p.Part("Needles", Spike(), green * (1.0f + 0.06f * F(k)), {0, 0.38f + 0.19f * F(k), 0}, {},
               {r, 0.36f - 0.03f * F(k), r});
    }
}

void Mushroom(engine::GameObject& root, glm::vec3 at, float height, glm::vec4 cap, bool glows) {
    Prop p(root, "Mushroom", at, 0.0f, height);
    // The light takes the cap's own colour at about half strength; zero means the part gives off
    // none.
    const glm::vec3 glow = glows ? glm::vec3(cap) * 0.55f : glm::vec3(0.0f);
    p.Part(
        "Stem",
        Cached("art/stem",
               [] {
                   // Pairs of radius and height, turned about the upright axis. Starting and
                   // ending at radius 0 closes the shape at both ends.
                   return Shapes::Lathe(
                       {{0.0f, 0.0f}, {0.16f, 0.0f}, {0.12f, 0.3f}, {0.1f, 0.62f}, {0.0f, 0.62f}},
                       14);
               }),
        {0.92f, 0.88f, 0.80f, 1}, {}, {}, glm::vec3(1), glows ? glow * 0.3f : glm::vec3(0));
    // The cap sits at 0.56 while the stem reaches 0.62, so they overlap and no gap opens between
    // them.
    p.Part("Cap",
           Cached("art/cap",
                  [] {
                      return Shapes::Lathe({{0.0f, 0.0f},
                                            {0.44f, 0.0f},
                                            {0.46f, 0.08f},
                                            {0.36f, 0.22f},
                                            {0.18f, 0.32f},
                                            {0.0f, 0.35f}},
                                           20);
                  }),
           cap, {0, 0.56f, 0}, {}, glm::vec3(1), glow);
    // A glowing mushroom gets a halo in its cap's colour in place of the pale spots.
    if (!glows)
        for (glm::vec3 spot : {glm::vec3(0.2f, 0.74f, -0.22f), glm::vec3(-0.22f, 0.72f, -0.16f),
                               glm::vec3(0.0f, 0.86f, -0.12f), glm::vec3(0.28f, 0.7f, 0.1f)})
            p.Part("Spot", Ball(), {0.98f, 0.96f, 0.92f, 1}, spot, {},
                   glm::vec3(0.06f, 0.035f, 0.06f));
    else
        p.Halo({0, 0.7f, -0.3f}, 1.8f, glm::vec4(glm::vec3(cap), 0.35f));
}

void Grass(engine::GameObject& root, glm::vec3 at, float height, glm::vec4 color, uint32_t seed) {
    Prop p(root, "Grass", at, 0.0f, height);
    p.Part(
        "Blades",
        Cached("art/grass" + std::to_string(seed % 3),
               [seed] {
                   auto tuft = std::make_shared<Mesh>();
                   // Drawn from the same reduced seed as the key, so the three tufts don't depend
                   // on which caller comes first. Adding 1 keeps the seed off zero.
                   Dice dice(seed % 3 + 1);
                   for (int i = 0; i < 9; ++i) {
                       const glm::vec3 base{dice.Range(-0.2f, 0.2f), 0, dice.Range(-0.15f, 0.15f)};
                       const glm::vec3 tip =
                           base + glm::vec3(dice.Range(-0.35f, 0.35f), dice.Range(0.6f, 1.0f),
                                            dice.Range(-0.2f, 0.2f));
                       // The middle point is lifted by 0.05 so the blade arches, and the radius
                       // runs down to 0 at the tip.
                       tuft->Append(
                           *content::Tube({base, (base + tip) * 0.5f + glm::vec3(0, 0.05f, 0), tip},
                                          {0.05f, 0.03f, 0.0f}, 5));
                   }
                   tuft->RecalculateBounds();
                   tuft->MarkChanged();
                   return tuft;
               }),
        color);
}

void Flowers(engine::GameObject& root, glm::vec3 at, uint32_t seed) {
    // Nothing but the shared Rod and Ball is used, so the seed varies only where the flowers stand
    // and how tall they are.
    Dice dice(seed);
    Prop p(root, "Flowers", at);
    const glm::vec4 petals[] = {
        {1.0f, 0.62f, 0.78f, 1}, {1.0f, 0.9f, 0.45f, 1}, {0.95f, 0.95f, 1.0f, 1}};
    for (int i = 0; i < 5; ++i) {
        const glm::vec3 base{dice.Range(-0.35f, 0.35f), 0, dice.Range(-0.25f, 0.25f)};
        const float h = dice.Range(0.25f, 0.45f);
        // Centred at half its height, so it runs from the ground up to the bloom at h.
        p.Part("Stem", Rod(), {0.25f, 0.45f, 0.22f, 1}, base + glm::vec3(0, h * 0.5f, 0), {},
               {0.015f, h, 0.015f});
        // Colours go in turn, so five flowers make two pink, two yellow and one white. The weak
        // glow keeps them from going dark in dim light.
        p.Part("Bloom", Ball(), petals[i % 3], base + glm::vec3(0, h, 0), {},
               glm::vec3(0.07f, 0.05f, 0.07f), glm::vec3(petals[i % 3]) * 0.12f);
    }
}

void WindTree(engine::GameObject& root, glm::vec3 at, float height) {
    Prop p(root, "Wind Tree", at, 0.0f, height);
    p.Part("Trunk",
           Cached("art/windTrunk",
                  [] {
                      // One radius per point. The trunk leans further towards +x the higher it
                      // gets, and the leaf clumps below are placed around its end at (0.42, 0.85).
                      return content::Tube(
                          {{0, 0, 0}, {0.05f, 0.3f, 0}, {0.2f, 0.6f, 0}, {0.42f, 0.85f, 0}},
                          {0.07f, 0.06f, 0.045f, 0.03f}, 8);
                  }),
           Bark);
    // Clumps of leaves blown out to one side.
    const glm::vec4 leaves{0.16f, 0.32f, 0.20f, 1};
    // x, y and z place a clump and w is its size: 0.17 becomes 0.27 wide, 0.13 high and 0.20 deep.
    // Clumps further along x are also slightly brighter.
    for (glm::vec4 c :
         {glm::vec4(0.40f, 0.88f, 0, 0.17f), glm::vec4(0.58f, 0.84f, 0.06f, 0.14f),
          glm::vec4(0.26f, 0.93f, -0.05f, 0.12f), glm::vec4(0.74f, 0.80f, -0.02f, 0.11f),
          glm::vec4(0.50f, 0.96f, 0.04f, 0.11f)})
        p.Part("Leaves", Ball(), leaves * (0.9f + c.x * 0.25f), {c.x, c.y, c.z}, {0, 0, -10},
               {c.w * 1.6f, c.w * 0.75f, c.w * 1.2f});
}

void PalmTree(engine::GameObject& root, glm::vec3 at, float height, float lean, uint32_t seed) {
    Dice dice(seed);
    Prop p(root, "Palm", at, 0.0f, height);
    std::vector<glm::vec3> trunk;
    std::vector<float> radii;
    for (int i = 0; i <= 10; ++i) {
        const float t = F(i) / 10.0f;
        // The square keeps the foot upright and bends the top: a lean of 0.3 moves the middle by
        // 0.075 and the crown by the full 0.3. It is multiplied by the height through the prop's
        // scale.
        trunk.push_back({lean * t * t, t, 0.0f});
        // Every other ring is drawn in to 0.86, which ridges the trunk.
        radii.push_back(glm::mix(0.07f, 0.045f, t) * (i % 2 == 0 ? 1.0f : 0.86f));
    }
    // Not cached, since the lean can differ from palm to palm; the fronds below also follow the
    // dice.
    p.Part("Trunk", content::Tube(trunk, radii, 10), {0.48f, 0.36f, 0.26f, 1});
    const glm::vec3 crown = trunk.back();
    for (int f = 0; f < 8; ++f) {
        // The fronds stand 45 degrees apart and each is shifted by at most 9, so neighbours never
        // swap places.
        const float around = glm::two_pi<float>() * (F(f) + dice.Range(-0.2f, 0.2f)) / 8.0f;
        const glm::vec3 out{std::cos(around), 0, std::sin(around)};
        const float reach = dice.Range(0.42f, 0.55f);
        std::vector<glm::vec3> spine;
        std::vector<float> widths;
        for (int i = 0; i <= 8; ++i) {
            const float t = F(i) / 8.0f;
            // Rises slightly near the crown, then droops: the tip hangs 0.52 of the reach below
            // it, 0.26 for a reach of 0.5.
            spine.push_back(crown + out * reach * t +
                            glm::vec3(0, 0.16f * t - 0.42f * t * t, 0) * reach * 2.0f);
            // Widest a little before the middle, at about 0.17. The sine is back at zero for the
            // last point, where the extra 0.01 keeps the strip from losing its width.
            widths.push_back(0.16f * std::sin(glm::pi<float>() * std::min(1.0f, t * 1.1f + 0.02f)) +
                             0.01f);
        }
        // The side is level and square to the frond's course, so it is never parallel to the
        // spine, as Strip requires.
        p.Part("Frond", Strip(spine, widths, glm::cross(out, glm::vec3(0, 1, 0))),
               glm::mix(glm::vec4(0.12f, 0.30f, 0.18f, 1), glm::vec4(0.18f, 0.38f, 0.22f, 1),
                        dice.Next()));
    }
    for (int i = 0; i < 3; ++i) {
        // 2.1 radians is about 120 degrees, so three coconuts ring the trunk evenly.
        const float a = F(i) * 2.1f;
        p.Part("Coconut", Ball(), {0.36f, 0.25f, 0.17f, 1},
               crown + glm::vec3(std::cos(a) * 0.05f, -0.04f, std::sin(a) * 0.05f), {},
               glm::vec3(0.04f));
    }
}

void Shell(engine::GameObject& root, glm::vec3 at, float yaw, float size, glm::vec4 color) {
    // The outline is drawn upright, and the 70 degree tilt leans it back so it lies almost flat.
    Prop p(root, "Shell", at + glm::vec3(0, 0.04f, 0), yaw, size, {70, 0, 0});
    p.Part("Shell",
           Cached("art/scallop",
                  [] {
                      // The short straight hinge comes first; the rim then sweeps from 20 to 160
                      // degrees and closes back to it.
                      std::vector<glm::vec2> outline{{-0.12f, 0.0f}, {0.12f, 0.0f}};
                      for (int i = 0; i <= 18; ++i) {  // a fan with a scalloped rim
                          const float a = glm::radians(20.0f + 140.0f * F(i) / 18.0f);
                          // The 19 rim points start and end on the outer radius, which gives 10
                          // ridges with 9 notches between.
                          const float r = i % 2 == 0 ? 0.5f : 0.46f;
                          outline.push_back({std::cos(a) * r, 0.08f + std::sin(a) * r});
                      }
                      return Shapes::Extrude(content::Ccw(outline), 0.07f);
                  }),
           color, {0, 0, 0});
}

void Starfish(engine::GameObject& root, glm::vec3 at, float yaw, float size) {
    // A full 90 degrees lays the flat star on the ground, and the lift of 0.03 keeps it from
    // sinking in too far.
    Prop p(root, "Starfish", at + glm::vec3(0, 0.03f, 0), yaw, size, {90, 0, 0});
    p.Part("Starfish",
           Cached("art/starfish",
                  [] {
                      std::vector<glm::vec2> star;
                      for (int i = 0; i < 10; ++i) {
                          // The first arm points to 90 degrees and corners follow every 36, tip
                          // and notch in turn. The angles rise, so the outline is already
                          // counter-clockwise.
                          const float a = glm::half_pi<float>() + glm::pi<float>() * F(i) / 5.0f;
                          const float r = i % 2 == 0 ? 0.5f : 0.2f;
                          star.push_back({std::cos(a) * r, std::sin(a) * r});
                      }
                      return Shapes::Extrude(star, 0.08f);
                  }),
           {0.95f, 0.48f, 0.32f, 1});
}

}  // namespace murkle::content::art
