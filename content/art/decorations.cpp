// Each background's decoration model, one row each: its ground (fading into the picture at the
// back unless it ends at a cliff's edge), the scene's light on its props, and the props.
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/art/decorations_internal.h"
#include "content/common.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace murkle::content::art {
namespace {

using namespace engine::render;

// ---- the rows ----

struct Dressing {
    // Read twice for one model: GroundHeight uses it to lift the props, then BuildGround uses it
    // to make the mesh, so props and ground follow the same relief.
    GroundLook ground;
    glm::vec3 tint;  // the light of the scene on the props (dusk, moonlight, lanterns)
    // Places props as if the ground were flat at GroundTop. RegisterDecoration adds the relief
    // afterwards, so a function here must not add it too.
    void (*props)(engine::GameObject& root);
};

// The z where the cliff's ground ends at x. Wave stays within -1..1, so the edge wanders between 9
// and 10 up to x = 3, then comes 0.9 nearer per unit: at x = 6 it lies 2.7 nearer, between 6.3 and
// 7.3. The ground's keep test and the row of boulders both use it, so they move together.
float CliffEdge(float x) {
    return 9.5f + 0.5f * Wave(x * 0.8f, 2.0f) - std::max(0.0f, x - 3.0f) * 0.9f;
}

void GraveProps(engine::GameObject& root) {
    struct Grave {
        float x, z, height;
        int kind;
    };
    const Grave graves[] = {{-3.3f, 2.6f, 1.1f, 0}, {-4.4f, 5.4f, 1.3f, 1}, {-2.9f, 8.0f, 1.0f, 0},
                            {3.4f, 3.0f, 1.2f, 0},  {4.7f, 6.6f, 1.0f, 1},  {2.3f, 9.6f, 0.9f, 0},
                            {-5.8f, 9.6f, 1.2f, 0}, {0.7f, 11.2f, 0.8f, 1}};
    uint32_t seed = 1;
    // The turn grows with the distance from the middle: x = -3.3 gives -13.2 and x = 3.4 gives
    // 13.6, so the two sides turn opposite ways. Seeds run from 1 in list order, so inserting a
    // grave reseeds those after it.
    for (const Grave& g : graves)
        Gravestone(root, {g.x, GroundTop, g.z}, g.x * 4.0f, g.height, g.kind, seed++);
    Fence(root, {-6.8f, GroundTop, 4.6f}, {-2.4f, GroundTop, 7.0f}, 4);
    Fence(root, {2.6f, GroundTop, 9.4f}, {6.4f, GroundTop, 7.2f}, 9);
    DeadTree(root, {3.3f, GroundTop, 6.8f}, 4.4f, 11);
    Pumpkin(root, {2.95f, GroundTop, 0.3f}, -15.0f);
    Prop candle(root, "Candle", {-3.0f, GroundTop, 2.3f});
    candle.Part("Wax",
                content::Cached("art/candle", [] { return Shapes::Cylinder(1.0f, 1.0f, 12); }),
                {0.95f, 0.92f, 0.85f, 1}, {0, 0.12f, 0}, {}, {0.06f, 0.24f, 0.06f});
    candle.Part("Flame", content::Cached("art/flame", [] { return Shapes::Sphere(1.0f, 10, 8); }),
                {1.0f, 0.8f, 0.4f, 1}, {0, 0.3f, 0}, {}, {0.04f, 0.07f, 0.04f}, {1.0f, 0.7f, 0.3f});
    // The camera looks along +z, so the z of -0.1 brings the halo in front of the flame.
    candle.Halo({0, 0.3f, -0.1f}, 0.9f, {1.0f, 0.7f, 0.35f, 0.6f});
    const glm::vec3 tufts[] = {{-2.8f, 0, 0.6f}, {3.2f, 0, 1.9f}, {-3.9f, 0, 3.6f}, {1.3f, 0, 6.2f},
                               {-1.5f, 0, 5.6f}, {4.0f, 0, 8.2f}, {-4.8f, 0, 7.6f}};
    // The listed places leave y at 0 and GroundTop is added here. The index is the seed, so
    // reordering the list changes which tuft gets which.
    for (size_t i = 0; i < std::size(tufts); ++i)
        Grass(root, tufts[i] + glm::vec3(0, GroundTop, 0), 0.45f, {0.22f, 0.32f, 0.22f, 1},
              static_cast<uint32_t>(i));
}

void MoonProps(engine::GameObject& root) {
    const glm::vec4 rock{0.40f, 0.42f, 0.52f, 1};
    Boulder(root, {-3.9f, GroundTop, 4.8f}, {2.8f, 2.2f, 2.3f}, rock, 1);
    // Packed as x, world z, size, seed: the first row stands at x = -3.1, z = 2.2, measures 0.9 by
    // 0.63 by 0.9 and uses seed 2.
    const glm::vec4 rocks[] = {{-3.1f, 2.2f, 0.9f, 2}, {3.8f, 7.6f, 1.5f, 3},
                               {5.4f, 4.0f, 1.1f, 0},  {-1.9f, 9.6f, 1.2f, 2},
                               {1.6f, 10.6f, 0.8f, 1}, {-6.2f, 8.5f, 1.6f, 3}};
    for (const glm::vec4& r : rocks)
        Boulder(root, {r.x, GroundTop, r.y}, glm::vec3(r.z, r.z * 0.7f, r.z), rock * 0.9f,
                static_cast<uint32_t>(r.w));
    MoonPool(root, {2.7f, GroundTop, 5.0f}, 1.5f);
    Crystal(root, {-3.0f, GroundTop, 0.9f}, 0.9f, 20.0f);
    Crystal(root, {4.9f, GroundTop, 6.4f}, 1.2f, -30.0f);
    for (glm::vec3 g :
         {glm::vec3(1.3f, 0, 5.8f), glm::vec3(4.2f, 0, 4.3f), glm::vec3(-2.6f, 0, 3.6f)})
        Grass(root, g + glm::vec3(0, GroundTop, 0), 0.6f, {0.26f, 0.34f, 0.40f, 1}, 2);
}

void ForestProps(engine::GameObject& root) {
    // Packed as x, world z, height, seed: the first pine stands at x = -4.4, z = 4.1 and is 5
    // high.
    const glm::vec4 pines[] = {{-4.4f, 4.1f, 5.0f, 1},  {-5.6f, 7.2f, 6.0f, 2},
                               {4.5f, 4.6f, 5.5f, 3},   {6.0f, 9.2f, 6.5f, 4},
                               {-2.6f, 10.6f, 5.0f, 5}, {2.2f, 11.4f, 5.6f, 6},
                               {-7.2f, 11.0f, 6.2f, 7}, {7.5f, 5.5f, 5.5f, 8}};
    for (const glm::vec4& p : pines)
        Pine(root, {p.x, GroundTop, p.y}, p.z, static_cast<uint32_t>(p.w));
    const glm::vec4 red{0.86f, 0.20f, 0.18f, 1}, blue{0.22f, 0.50f, 0.95f, 1};
    Mushroom(root, {-3.0f, GroundTop, 0.2f}, 0.7f, red, false);
    Mushroom(root, {-2.75f, GroundTop, -0.5f}, 0.45f, red, false);
    Mushroom(root, {-3.5f, GroundTop, 0.9f}, 0.5f, red * 0.9f, false);
    Mushroom(root, {3.0f, GroundTop, 1.6f}, 0.6f, blue, true);
    Mushroom(root, {3.35f, GroundTop, 1.0f}, 0.4f, blue, true);
    Mushroom(root, {2.8f, GroundTop, 2.3f}, 0.35f, blue, true);
    // The part's 90 degree roll about z lays the cylinder down, so its 1.8 of length runs sideways
    // before the prop's yaw of 30. The 0.3 of lift matches the 0.3 it is scaled to across.
    Prop log(root, "Log", {-4.6f, GroundTop + 0.3f, 2.2f}, 30.0f);
    log.Part("Log", content::Cached("art/log", [] { return Shapes::Cylinder(1.0f, 1.0f, 14); }),
             {0.36f, 0.26f, 0.20f, 1}, {}, {0, 0, 90}, {0.3f, 1.8f, 0.3f});
    const glm::vec3 ferns[] = {{-3.0f, 0, 1.5f}, {3.6f, 0, 2.6f},  {-4.5f, 0, 5.4f},
                               {1.0f, 0, 7.0f},  {-1.4f, 0, 6.2f}, {5.0f, 0, 7.4f}};
    for (size_t i = 0; i < std::size(ferns); ++i)
        Grass(root, ferns[i] + glm::vec3(0, GroundTop, 0), 0.6f, {0.20f, 0.40f, 0.24f, 1},
              static_cast<uint32_t>(i));
}

void CliffProps(engine::GameObject& root) {
    // A fixed seed gives the same row of boulders each time. Size and step draw from the one
    // sequence, so an extra draw in the loop changes every boulder after it.
    Dice dice(21);
    // Covers 16 units in steps of 0.9 to 1.7, which makes between 10 and 18 boulders.
    for (float x = -8.5f; x < 7.5f; x += dice.Range(0.9f, 1.7f)) {
        const float s = dice.Range(0.5f, 1.1f);
        // Sunk 0.1 into the ground and set 0.25 to the near side of the edge, so the boulder's
        // centre stays over ground that the keep test leaves in.
        Boulder(root, {x, GroundTop - 0.1f, CliffEdge(x) - 0.25f}, glm::vec3(s * 1.3f, s * 0.7f, s),
                {0.34f, 0.33f, 0.38f, 1}, static_cast<uint32_t>(x * 10 + 20));
    }
    WindTree(root, {-4.3f, GroundTop, 5.6f}, 3.2f);
    Signpost(root, {3.3f, GroundTop, 2.8f}, -20.0f);
    const glm::vec3 tufts[] = {{-2.8f, 0, 0.8f}, {2.9f, 0, 0.6f},  {-3.6f, 0, 3.0f},
                               {4.1f, 0, 4.2f},  {-1.2f, 0, 8.2f}, {1.8f, 0, 7.5f},
                               {-5.5f, 0, 8.0f}, {-3.0f, 0, 6.8f}};
    for (size_t i = 0; i < std::size(tufts); ++i)
        Grass(root, tufts[i] + glm::vec3(0, GroundTop, 0), 0.55f, {0.30f, 0.50f, 0.24f, 1},
              static_cast<uint32_t>(i));
    // The seed is ten times the patch's z, 1.8 giving 18, so moving a patch in z also changes its
    // seed.
    for (glm::vec3 f : {glm::vec3(-3.2f, 0, 1.8f), glm::vec3(3.6f, 0, 1.2f),
                        glm::vec3(2.2f, 0, 5.6f), glm::vec3(-2.2f, 0, 4.8f)})
        Flowers(root, f + glm::vec3(0, GroundTop, 0), static_cast<uint32_t>(f.z * 10));
}

void BeachProps(engine::GameObject& root) {
    PalmTree(root, {-4.0f, GroundTop, 5.0f}, 5.2f, 0.3f, 1);
    PalmTree(root, {-2.4f, GroundTop, 10.4f}, 3.6f, 0.16f, 2);
    Shell(root, {2.8f, GroundTop, 0.4f}, 20.0f, 0.55f, {1.0f, 0.80f, 0.82f, 1});
    Shell(root, {-2.9f, GroundTop, 1.4f}, -30.0f, 0.45f, {1.0f, 0.94f, 0.84f, 1});
    Shell(root, {3.9f, GroundTop, 3.4f}, 60.0f, 0.5f, {0.98f, 0.86f, 0.70f, 1});
    Starfish(root, {-3.1f, GroundTop, -0.2f}, 15.0f, 0.6f);
    Starfish(root, {3.4f, GroundTop, 2.0f}, -25.0f, 0.5f);
    const glm::vec4 rock{0.42f, 0.40f, 0.44f, 1};
    Boulder(root, {4.4f, GroundTop, 5.6f}, {1.0f, 0.7f, 0.9f}, rock, 2);
    Boulder(root, {-5.8f, GroundTop, 8.2f}, {1.5f, 1.0f, 1.2f}, rock, 3);
    Boulder(root, {-3.6f, GroundTop, 6.6f}, {0.6f, 0.4f, 0.5f}, rock, 1);
}

void TempleProps(engine::GameObject& root) {
    Steps(root, {0, GroundTop, 7.2f}, 6.4f, 4);
    // Packed as x, world z, height: two pillars of 4.2 in front at z = 3.5 and two of 4.8 behind
    // at z = 8.4.
    for (glm::vec3 p : {glm::vec3(-3.4f, 3.5f, 4.2f), glm::vec3(3.4f, 3.5f, 4.2f),
                        glm::vec3(-3.7f, 8.4f, 4.8f), glm::vec3(3.7f, 8.4f, 4.8f)})
        Pillar(root, {p.x, GroundTop, p.y}, p.z);
    // The lintel over the back pillars, with lanterns hanging from it.
    const float top = GroundTop + 0.3f + 4.8f + 0.2f;
    // Here top is -3.2 + 0.3 + 4.8 + 0.2 = 2.1. The 4.8 repeats the back pillars' height, so the
    // two must change together.
    Prop gate(root, "Lintel", {0, top, 8.4f});
    gate.Part("Beam", Cube(), {0.72f, 0.20f, 0.17f, 1}, {0, 0.2f, 0}, {}, {8.6f, 0.36f, 0.5f});
    gate.Part("Top", Cube(), {0.20f, 0.12f, 0.14f, 1}, {0, 0.55f, 0}, {}, {10.0f, 0.3f, 0.7f});
    for (float x : {-2.0f, 2.0f})
        PaperLantern(root, {x, top - 0.9f, 8.2f}, 1.1f);
    StoneLantern(root, {-3.0f, GroundTop, 2.8f}, 10.0f);
    StoneLantern(root, {3.0f, GroundTop, 2.8f}, -10.0f);
}

// Each row holds the ground (setting, relief, fades, keep), the tint and the props function. The
// temple's relief is 0 because its lintel, lanterns and pillars are separate props, each lifted by
// the ground at its own place; uneven ground would pull them apart.
const Dressing Dressings[] = {
    {{Setting::Grave, 0.3f, true, {}}, {0.72f, 0.66f, 0.80f}, GraveProps},
    {{Setting::Moon, 0.4f, true, {}}, {0.62f, 0.68f, 0.88f}, MoonProps},
    {{Setting::Forest, 0.25f, true, {}}, {0.62f, 0.78f, 0.76f}, ForestProps},
    {{Setting::Cliff, 0.15f, false, [](float x, float z) { return z < CliffEdge(x); }},
     {0.88f, 0.76f, 0.82f},
     CliffProps},
    {{Setting::Beach, 0.12f, true, {}}, {0.66f, 0.72f, 0.90f}, BeachProps},
    {{Setting::Temple, 0.0f, true, {}}, {0.92f, 0.76f, 0.74f}, TempleProps},
};

// The scene's light on every prop's surface; what glows keeps its glow.
void Light(engine::Transform& t, glm::vec3 tint) {
    // Objects without a renderer are passed over, but their children are still visited. Alpha is
    // kept, so see-through parts stay so. The tint multiplies the stored colour, so a second pass
    // would darken it again.
    if (auto* r = t.gameObject().GetComponent<MeshRenderer>())
        r->material.baseColor =
            glm::vec4(glm::vec3(r->material.baseColor) * tint, r->material.baseColor.a);
    for (engine::Transform* child : t.children())
        Light(*child, tint);
}

}  // namespace

void RegisterDecoration(const std::string& path, Setting setting) {
    const Dressing* found = nullptr;
    for (const Dressing& d : Dressings)
        if (d.ground.setting == setting) found = &d;
    if (!found) {
        engine::Log::Error("No dressing for the decoration " + path + ".");
        return;
    }
    const std::string surface = PaintGroundSurface(setting);
    // The builder can run after this function has returned, so it keeps its own copy of the
    // surface path, and found points into Dressings, which lasts as long as the program.
    engine::Resources::Shared().RegisterTemplate(path, [found, surface](engine::GameObject& root) {
        found->props(root);
        // Each prop stands where the ground is at its place, where it rises away from the pet.
        for (engine::Transform* prop : root.transform().children()) {
            // These are the root's direct children, so a prop's parts move with it. The rise is
            // added to y, not assigned, which keeps offsets such as the log's 0.3 or the lintel's
            // height.
            glm::vec3& at = prop->localPosition;
            at.y += GroundHeight(found->ground, at.x, at.z) - GroundTop;
        }
        Light(root.transform(), found->tint);
        // Comes after the lifting loop and Light, since both walk everything under root: added
        // sooner, the ground would be shifted and tinted like a prop.
        BuildGround(root, found->ground, surface);
        // Nothing of the scenery moves: it is drawn once into the stage picture.
        MarkStill(root);
    });
}

}  // namespace murkle::content::art
