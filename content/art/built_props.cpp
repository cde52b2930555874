// The built props: gravestones, a crooked fence, a signpost, temple steps and pillars, lanterns
// and a carved pumpkin, each placed on the ground at `at`.
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/art/decorations_internal.h"
#include "content/common.h"

namespace murkle::content::art {

using namespace engine::render;
using content::Cached;

// Kind 1 is a cross and any other value a rounded slab. The seed settles the tilt, the shade and
// the place of the moss, so the same seed gives the same stone.
void Gravestone(engine::GameObject& root, glm::vec3 at, float yaw, float height, int kind,
                uint32_t seed) {
    Dice dice(seed);
    Prop p(root, "Gravestone", at, yaw, height,
           {dice.Range(-7.0f, 7.0f), 0, dice.Range(-9.0f, 9.0f)});
    // The shade changes only red, green and blue; the factor for alpha is 1.
    const glm::vec4 stone = Stone * glm::vec4(glm::vec3(dice.Range(0.85f, 1.1f)), 1.0f);
    MeshPtr mesh;
    if (kind == 1) {
        // The outline is exactly one unit tall, so the height given to the Prop is the height of
        // the stone. The mesh is kept under a fixed name, so nothing that differs between stones
        // may go into its making.
        mesh = Cached("art/cross", [] {
            return Shapes::Extrude({{-0.09f, 0},
                                    {0.09f, 0},
                                    {0.09f, 0.62f},
                                    {0.3f, 0.62f},
                                    {0.3f, 0.8f},
                                    {0.09f, 0.8f},
                                    {0.09f, 1.0f},
                                    {-0.09f, 1.0f},
                                    {-0.09f, 0.8f},
                                    {-0.3f, 0.8f},
                                    {-0.3f, 0.62f},
                                    {-0.09f, 0.62f}},
                                   0.14f);
        });
    } else {
        mesh = Cached("art/slab", [] {
            std::vector<glm::vec2> outline{{-0.32f, 0}, {0.32f, 0}};
            // Eleven points go anticlockwise over a half circle, from (0.32, 0.68) across (0, 1.0)
            // to (-0.32, 0.68). They carry on from the lower right corner, so the outline does not
            // cross itself, and the top ends at height 1 like the cross.
            for (int i = 0; i <= 10; ++i) {  // the rounded top
                const float a = glm::pi<float>() * F(i) / 10.0f;
                outline.push_back({0.32f * std::cos(a), 0.68f + 0.32f * std::sin(a)});
            }
            return Shapes::Extrude(outline, 0.18f);
        });
    }
    p.Part("Stone", mesh, stone);
    // The plinth reaches slightly below the ground, from -0.03 to 0.07 before scaling, which hides
    // the gap a tilted stone would show at its foot.
    p.Part("Plinth", Cube(), stone * 0.85f, {0, 0.02f, 0}, {},
           {kind == 1 ? 0.5f : 0.8f, 0.1f, 0.34f});
    p.Part("Moss", Ball(), Moss, {dice.Range(-0.2f, 0.2f), 0.02f, -0.12f}, {},
           {0.16f, 0.04f, 0.09f});
}

void Fence(engine::GameObject& root, glm::vec3 from, glm::vec3 to, uint32_t seed) {
    Dice dice(seed);
    const float length = glm::distance(from, to);
    // Posts stand at least 0.9 apart on any fence that long. A length of 5.01 gives 5 + 1 = 6
    // posts, about 1.0 apart. The minimum of two keeps posts - 1 from being zero in the division
    // below.
    const int posts = std::max(2, static_cast<int>(length / 0.9f) + 1);
    const MeshPtr picket = Cached("art/picket", [] {
        return Shapes::Extrude(
            {{-0.07f, 0}, {0.07f, 0}, {0.07f, 0.92f}, {0, 1.04f}, {-0.07f, 0.92f}}, 0.1f);
    });
    // Holds the points where the posts stand, at ground level; the rails add their own height to
    // these.
    std::vector<glm::vec3> tops;
    for (int i = 0; i < posts; ++i) {
        const glm::vec3 at = glm::mix(from, to, F(i) / F(posts - 1));
        const glm::vec3 tilt{dice.Range(-8.0f, 8.0f), 0, dice.Range(-12.0f, 12.0f)};
        Prop post(root, "Fence Post", at, dice.Range(-20.0f, 20.0f), 1.0f, tilt);
        post.Part("Post", picket, Wood * glm::vec4(glm::vec3(dice.Range(0.85f, 1.1f)), 1));
        tops.push_back(at);
    }
    // The two ends have to differ, since a zero vector has no direction to normalize.
    const glm::vec3 dir = glm::normalize(to - from);
    // A positive yaw turns +x towards -z, hence the minus sign. A fence running along +z gets -90
    // degrees. The difference in height is left out, so rails do not follow a slope.
    const float yaw = glm::degrees(std::atan2(-dir.z, dir.x));
    for (size_t i = 0; i + 1 < tops.size(); ++i)
        for (float h : {0.35f, 0.72f}) {
            // The rail is centred between two posts and moved 0.07 towards -z, the side the props
            // show to the viewer, so it lies on the front of the pickets.
            const glm::vec3 mid = (tops[i] + tops[i + 1]) * 0.5f +
                                  glm::vec3(0, h + dice.Range(-0.05f, 0.05f), -0.07f);
            // A rail is 0.12 longer than the gap, so it reaches past both posts and its small
            // random roll opens no gap at the ends.
            Prop rail(root, "Fence Rail", mid, yaw, 1.0f, {0, 0, dice.Range(-7.0f, 7.0f)});
            rail.Part("Rail", Cube(), Wood * 0.9f, {}, {},
                      {glm::distance(tops[i], tops[i + 1]) + 0.12f, 0.08f, 0.05f});
        }
}

void Signpost(engine::GameObject& root, glm::vec3 at, float yaw) {
    Prop p(root, "Signpost", at, yaw, 1.0f, {0, 0, 4});
    p.Part("Post", Cube(), Wood, {0, 0.55f, 0}, {}, {0.1f, 1.1f, 0.1f});
    p.Part(
        "Sign",
        Cached("art/arrowSign",
               [] {
                   return Shapes::Extrude(
                       {{-0.4f, -0.12f}, {0.3f, -0.12f}, {0.45f, 0}, {0.3f, 0.12f}, {-0.4f, 0.12f}},
                       0.05f);
               }),
        Wood * 1.25f, {0.1f, 0.9f, -0.07f}, {0, 0, 6});
}

void Steps(engine::GameObject& root, glm::vec3 at, float width, int count) {
    // Each step runs from its front edge to the back of the flight, half a unit deeper in
    // than the one below it.
    Prop p(root, "Steps", at);
    // The shared back of all steps. With a count of 4 it lies at 2.5, so the lowest step is 2.5
    // deep and the top one, starting at 1.5, still has a depth of 1.0.
    const float back = 0.5f * F(count + 1);
    for (int k = 0; k < count; ++k) {
        const float front = 0.5f * F(k), shade = 0.92f + 0.06f * F(k % 2);
        // Blocks are stacked 0.32 apart, so four of them end at a height of 1.28. Each is 0.4
        // narrower than the one below, so the width has to exceed 0.4 * (count - 1). The
        // alternating shade keeps the edges readable.
        p.Part("Step", Cube(), glm::vec4(glm::vec3(0.58f, 0.52f, 0.52f) * shade, 1),
               {0, 0.16f + 0.32f * F(k), (front + back) * 0.5f}, {},
               {width - 0.4f * F(k), 0.32f, back - front});
    }
}

// The height is that of the shaft alone. Base and capital add 0.3 and 0.2, so the pillar stands
// height + 0.5 tall, and TempleProps repeats this sum to place its lintel.
void Pillar(engine::GameObject& root, glm::vec3 at, float height) {
    Prop p(root, "Pillar", at);
    p.Part("Base",
           Cached("art/pillarBase",
                  [] {
                      return Shapes::RoundedBox({0.9f, 0.3f, 0.9f}, 0.05f, 3);
                  }),
           {0.56f, 0.50f, 0.50f, 1}, {0, 0.15f, 0});
    p.Part("Shaft", Rod(), {0.72f, 0.20f, 0.17f, 1}, {0, 0.3f + height * 0.5f, 0}, {},
           {0.3f, height, 0.3f});
    p.Part("Capital", Cube(), {0.78f, 0.60f, 0.30f, 1}, {0, 0.3f + height + 0.1f, 0}, {},
           {0.8f, 0.2f, 0.8f});
}

void StoneLantern(engine::GameObject& root, glm::vec3 at, float yaw) {
    Prop p(root, "Stone Lantern", at, yaw);
    const glm::vec4 stone{0.55f, 0.52f, 0.50f, 1};
    p.Part("Base", Cube(), stone, {0, 0.08f, 0}, {}, {0.62f, 0.16f, 0.62f});
    p.Part("Post", Rod(), stone, {0, 0.5f, 0}, {}, {0.12f, 0.7f, 0.12f});
    p.Part("Shelf", Cube(), stone, {0, 0.88f, 0}, {}, {0.5f, 0.08f, 0.5f});
    p.Part("Light", Cube(), {1.0f, 0.85f, 0.55f, 1}, {0, 1.1f, 0}, {}, {0.36f, 0.34f, 0.36f},
           WarmGlow);
    // A cone with four sides is a pyramid. The turn of 45 degrees brings its flat sides in line
    // with those of the square light box.
    p.Part("Roof", Cached("art/pyramid", [] { return Shapes::Cone(1.0f, 1.0f, 4); }), stone * 0.9f,
           {0, 1.42f, 0}, {0, 45, 0}, {0.52f, 0.32f, 0.52f});
    p.Part("Finial", Ball(), stone, {0, 1.64f, 0}, {}, glm::vec3(0.07f));
    p.Halo({0, 1.1f, -0.3f}, 1.6f, {1.0f, 0.65f, 0.3f, 0.55f});
}

void PaperLantern(engine::GameObject& root, glm::vec3 at, float size) {
    Prop p(root, "Paper Lantern", at, 0.0f, size);
    p.Part("String", Rod(), {0.1f, 0.08f, 0.1f, 1}, {0, 0.55f, 0}, {}, {0.012f, 0.5f, 0.012f});
    p.Part("Paper", Ball(), {0.98f, 0.40f, 0.24f, 1}, {}, {}, {0.26f, 0.3f, 0.26f},
           {0.75f, 0.28f, 0.10f});
    for (float y : {-0.3f, 0.3f})
        p.Part("Cap", Rod(), {0.15f, 0.08f, 0.08f, 1}, {0, y, 0}, {}, {0.12f, 0.05f, 0.12f});
    p.Halo({0, 0, -0.3f}, 1.5f, {1.0f, 0.5f, 0.25f, 0.5f});
}

void Pumpkin(engine::GameObject& root, glm::vec3 at, float yaw) {
    Prop p(root, "Pumpkin", at, yaw);
    const glm::vec4 orange{0.92f, 0.46f, 0.12f, 1};
    // Six lobes stand 60 degrees apart on a circle of radius 0.12. The yaw is the negative of the
    // angle because a positive yaw turns towards -z; this points the longer axis of each lobe
    // outwards. The two shades alternate so that the ribs show.
    for (int i = 0; i < 6; ++i) {
        const float a = glm::two_pi<float>() * F(i) / 6.0f;
        p.Part("Lobe", Ball(), orange * (i % 2 == 0 ? 1.0f : 0.92f),
               {std::cos(a) * 0.12f, 0.22f, std::sin(a) * 0.12f}, {0, -glm::degrees(a), 0},
               {0.2f, 0.22f, 0.16f});
    }
    p.Part("Stem", Rod(), {0.30f, 0.42f, 0.18f, 1}, {0, 0.47f, 0}, {0, 0, 12},
           {0.04f, 0.12f, 0.04f});
    const glm::vec3 lit{1.0f, 0.78f, 0.30f};
    const MeshPtr eye = Cached("art/pumpkinEye", [] {
        return Shapes::Extrude({{-0.05f, -0.035f}, {0.05f, -0.035f}, {0, 0.045f}}, 0.02f);
    });
    // The face sits on the -z side. Its colour is given twice, as base colour and as glow; the
    // scene's tint later darkens only the first, so the face stays lit.
    for (float x : {-0.09f, 0.09f})
        p.Part("Eye", eye, glm::vec4(lit, 1), {x, 0.28f, -0.295f}, {}, glm::vec3(1), lit);
    p.Part("Mouth",
           Cached("art/pumpkinMouth",
                  [] {
                      // The mouth is listed along its zigzag top from left to right and then back
                      // underneath, which is clockwise. Ccw turns it round to the direction the
                      // other outlines here have.
                      return Shapes::Extrude(content::Ccw({{-0.13f, 0.02f},
                                                           {-0.07f, -0.01f},
                                                           {-0.04f, 0.02f},
                                                           {0, -0.01f},
                                                           {0.04f, 0.02f},
                                                           {0.07f, -0.01f},
                                                           {0.13f, 0.02f},
                                                           {0.06f, -0.06f},
                                                           {-0.06f, -0.06f}}),
                                             0.02f);
                  }),
           glm::vec4(lit, 1), {0, 0.16f, -0.3f}, {}, glm::vec3(1), lit);
    p.Halo({0, 0.25f, -0.45f}, 1.0f, {1.0f, 0.6f, 0.2f, 0.35f});
}

}  // namespace murkle::content::art
