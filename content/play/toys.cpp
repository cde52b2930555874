// The toys and treats, each one mesh in vertex colours (so its first mesh carries the whole
// silhouette that the list and the overlay fit by), about a unit across, facing the camera (-z).
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/common.h"
#include "content/play/play_internal.h"

namespace murkle::content::play {
namespace {

using engine::render::Mesh;
using engine::render::MeshPtr;
namespace Shapes = engine::render::Shapes;

// Parts appended into one mesh, each moved, turned (degrees, z then x then y) and tinted.
class Model {
public:
    // The matrix is built as move, y, x, z and scale, and a vertex meets these in reverse. A part
    // is therefore scaled along its own axes, then turned, then moved, and the offset is affected
    // by neither turn nor scale. The apple's leaf, for one, is flattened first and tilted by -35
    // degrees afterwards.
    Model& Add(const MeshPtr& part, glm::vec4 color, glm::vec3 at = {}, glm::vec3 euler = {},
               glm::vec3 scale = glm::vec3(1.0f)) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
        m = glm::rotate(m, glm::radians(euler.y), {0, 1, 0});
        m = glm::rotate(m, glm::radians(euler.x), {1, 0, 0});
        m = glm::rotate(m, glm::radians(euler.z), {0, 0, 1});
        mesh_->Append(*part, glm::scale(m, scale), color);
        return *this;
    }
    // A part whose vertices are coloured by the part's own shape (stripes, segments).
    Model& AddPainted(const MeshPtr& part, glm::vec4 (*paint)(const glm::vec3&), glm::vec3 at = {},
                      glm::vec3 euler = {}, glm::vec3 scale = glm::vec3(1.0f)) {
        // Works on a copy, so the mesh passed in keeps its colours. The paint function is asked
        // once per vertex and sees the part's own coordinates, before scale, turn and move. A
        // pattern can therefore be no finer than the part's vertices.
        Mesh painted = *part;
        painted.colors.resize(painted.positions.size());
        for (size_t i = 0; i < painted.positions.size(); ++i)
            painted.colors[i] = paint(painted.positions[i]);
        glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
        m = glm::rotate(m, glm::radians(euler.y), {0, 1, 0});
        m = glm::rotate(m, glm::radians(euler.x), {1, 0, 0});
        m = glm::rotate(m, glm::radians(euler.z), {0, 0, 1});
        // No tint is passed here, unlike in Add, because the colours are already in the vertices.
        mesh_->Append(painted, glm::scale(m, scale));
        return *this;
    }
    // A part already in its colours.
    Model& Keep(const MeshPtr& part, glm::vec3 euler = {}) {
        // The turn is about z, in the plane that faces the camera, and it goes round the origin
        // with no move or scale.
        glm::mat4 m = glm::rotate(glm::mat4(1.0f), glm::radians(euler.z), {0, 0, 1});
        mesh_->Append(*part, m);
        return *this;
    }
    // Call this last: the bounds must cover all the appended parts. It hands out the model's own
    // mesh and not a copy, so adding more to the same Model afterwards would change the mesh
    // already returned.
    MeshPtr Done() {
        mesh_->RecalculateBounds();
        mesh_->MarkChanged();
        return mesh_;
    }

private:
    MeshPtr mesh_ = std::make_shared<Mesh>();
};

constexpr glm::vec4 Red{0.86f, 0.16f, 0.18f, 1}, White{0.97f, 0.95f, 0.92f, 1},
    Cream{1.0f, 0.92f, 0.80f, 1}, Pink{0.98f, 0.55f, 0.72f, 1}, Leaf{0.33f, 0.70f, 0.26f, 1},
    Stem{0.42f, 0.27f, 0.14f, 1}, Blue{0.26f, 0.52f, 0.90f, 1}, Yellow{1.0f, 0.83f, 0.20f, 1},
    Orange{0.98f, 0.52f, 0.10f, 1}, Purple{0.36f, 0.22f, 0.52f, 1}, Teal{0.18f, 0.72f, 0.70f, 1},
    Dark{0.12f, 0.09f, 0.14f, 1}, Wood{0.62f, 0.40f, 0.22f, 1}, Canvas{0.72f, 0.23f, 0.18f, 1},
    Tan{0.90f, 0.80f, 0.60f, 1}, Glass{0.80f, 0.90f, 0.95f, 1};

// A beach ball: six segments round the axis, white poles.
glm::vec4 BallPaint(const glm::vec3& p) {
    // The ball's radius is 0.5, so this leaves a cap 0.06 deep at each end of the y axis.
    if (std::abs(p.y) > 0.44f) return White;
    static constexpr glm::vec4 segments[] = {Red, White, Blue, Yellow, White, Teal};
    // atan2 gives -pi to pi; adding pi makes it 0 to two pi, so the index below can't be negative.
    const float a = std::atan2(p.z, p.x) + glm::pi<float>();
    // A point on +z has atan2 = pi/2, so a = 3pi/2, which gives 4.5 and segment 4, White. The
    // remainder matters at exactly two pi, where the product is 6, one past the end, and wraps to
    // segment 0.
    return segments[static_cast<int>(a / glm::two_pi<float>() * 6.0f) % 6];
}

MeshPtr Ball() {
    // Tilted so the stripes and a pole both show.
    return Model().AddPainted(Shapes::Sphere(0.5f, 36, 24), BallPaint, {}, {-25, 0, 20}).Done();
}

// The pale sphere is a highlight. Its centre lies just inside the body on the camera's side, so
// only a shallow cap shows.
MeshPtr Apple() {
    return Model()
        .Add(Shapes::Sphere(0.42f, 32, 20), Red, {0, -0.04f, 0}, {}, {1.08f, 0.95f, 1.0f})
        .Add(Shapes::Sphere(0.08f), {0.95f, 0.55f, 0.55f, 1}, {-0.16f, 0.1f, -0.33f})
        .Add(Shapes::Cylinder(0.035f, 0.22f), Stem, {0.02f, 0.42f, 0}, {0, 0, -12})
        .Add(Shapes::Sphere(0.13f), Leaf, {0.16f, 0.44f, 0}, {0, 0, -35}, {1.2f, 0.45f, 0.5f})
        .Done();
}

// Sixteen pleats, odd ones pink. The count must stay even, or two pleats of one colour would meet
// at the seam. A full turn gives 16, which is white like pleat 0, so no wrap is needed.
glm::vec4 WrapperPaint(const glm::vec3& p) {
    const float a = std::atan2(p.z, p.x) + glm::pi<float>();
    return static_cast<int>(a / glm::two_pi<float>() * 16.0f) % 2 ? Pink : White;
}

// Lathe profiles are pairs of radius and height, and they start and end at radius 0 so the shape
// is closed. The icing begins at -0.12, just below the wrapper's top at -0.1, and that overlap
// hides the join. Its radius goes from 0.30 back out to 0.34 to form a second tier.
MeshPtr Cupcake() {
    return Model()
        .AddPainted(Shapes::Lathe({{0.0f, -0.5f}, {0.3f, -0.5f}, {0.4f, -0.1f}, {0.0f, -0.1f}}, 32),
                    WrapperPaint)
        .Add(Shapes::Lathe({{0.0f, -0.12f},
                            {0.46f, -0.12f},
                            {0.44f, 0.0f},
                            {0.30f, 0.08f},
                            {0.34f, 0.14f},
                            {0.20f, 0.24f},
                            {0.14f, 0.32f},
                            {0.0f, 0.36f}},
                           32),
             Cream)
        .Add(Shapes::Sphere(0.11f), Red, {0, 0.42f, 0})
        .Add(Shapes::Cylinder(0.015f, 0.14f), Stem, {0.04f, 0.55f, 0}, {0, 0, -20})
        .Done();
}

// The eye sockets are spheres flattened to half depth, so they reach z = -0.395. The dark pupils
// reach -0.445 and so stand out in front of them.
MeshPtr CandySkull() {
    Model m;
    m.Add(Shapes::Sphere(0.45f, 32, 20), White, {0, 0.06f, 0}, {}, {1.0f, 0.95f, 0.92f})
        .Add(Shapes::RoundedBox({0.5f, 0.26f, 0.5f}, 0.1f), White, {0, -0.3f, -0.02f})
        .Add(Shapes::Sphere(0.13f), Teal, {-0.17f, 0.02f, -0.33f}, {}, {1, 1, 0.5f})
        .Add(Shapes::Sphere(0.13f), Pink, {0.17f, 0.02f, -0.33f}, {}, {1, 1, 0.5f})
        .Add(Shapes::Sphere(0.055f), Dark, {-0.17f, 0.02f, -0.39f})
        .Add(Shapes::Sphere(0.055f), Dark, {0.17f, 0.02f, -0.39f})
        .Add(Shapes::Cone(0.06f, 0.1f), Dark, {0, -0.12f, -0.4f}, {180, 0, 0});
    // Placed 0.08 apart from x = -0.16 to 0.16, so the row is centred on the face.
    for (int i = 0; i < 5; ++i)  // teeth
        m.Add(Shapes::Box({0.06f, 0.1f, 0.04f}), Dark,
              {-0.16f + 0.08f * static_cast<float>(i), -0.33f, -0.27f});
    // Icing petals on the brow.
    for (int i = 0; i < 5; ++i) {
        // Sine drives x and cosine y, so petal 0 sits straight above the ring's centre at y 0.3.
        // With five petals the colours alternate except at the seam, where the last and the first
        // are both orange.
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 5.0f;
        m.Add(Shapes::Sphere(0.05f), i % 2 ? Yellow : Orange,
              {0.07f * std::sin(a), 0.3f + 0.07f * std::cos(a), -0.37f}, {}, {1, 1, 0.5f});
    }
    return m.Done();
}

glm::vec4 MilkPaint(const glm::vec3& p) {
    return p.y > -0.05f && p.y < 0.12f ? Blue : White;
}

// The cap spans y 0.34 to 0.46 and is wider than the neck, so it covers the neck's top at 0.36.
// The white dot sits at z = -0.27, the body's own radius, and so lies on its front.
MeshPtr Milk() {
    return Model()
        .AddPainted(Shapes::Lathe({{0.0f, -0.5f},
                                   {0.24f, -0.5f},
                                   {0.27f, -0.44f},
                                   {0.27f, 0.12f},
                                   {0.14f, 0.3f},
                                   {0.11f, 0.36f},
                                   {0.0f, 0.36f}},
                                  32),
                    MilkPaint)
        .Add(Shapes::Cylinder(0.13f, 0.12f), Blue, {0, 0.4f, 0})
        .Add(Shapes::Sphere(0.06f), White, {0, 0.04f, -0.27f}, {}, {1, 1, 0.4f})
        .Done();
}

glm::vec4 JuicePaint(const glm::vec3& p) {
    return p.y > 0.22f ? Glass : Orange;
}

// The face must follow the glass, which widens from radius 0.25 at y = -0.46 to 0.32 at y = 0.3.
// That makes about 0.29 at the eyes' height of 0.02 and 0.28 at the mouth's -0.14, which are the
// depths used below. Changing the profile means moving the face too.
MeshPtr PumpkinJuice() {
    Model m;
    m.AddPainted(Shapes::Lathe({{0.0f, -0.5f},
                                {0.22f, -0.5f},
                                {0.25f, -0.46f},
                                {0.32f, 0.3f},
                                {0.3f, 0.3f},
                                {0.0f, 0.28f}},
                               32),
                 JuicePaint)
        .Add(Shapes::Cylinder(0.035f, 0.62f), {0.2f, 0.75f, 0.35f, 1}, {0.12f, 0.42f, 0.0f},
             {0, 0, -18})
        // A little pumpkin face on the glass.
        .Add(Shapes::Cone(0.06f, 0.08f), Dark, {-0.1f, 0.02f, -0.29f}, {-90, 0, 0}, {1, 1, 0.5f})
        .Add(Shapes::Cone(0.06f, 0.08f), Dark, {0.1f, 0.02f, -0.29f}, {-90, 0, 0}, {1, 1, 0.5f})
        .Add(Shapes::Box({0.2f, 0.05f, 0.03f}), Dark, {0, -0.14f, -0.28f});
    return m.Done();
}

MeshPtr Bone() {
    Model m;
    // Cylinders stand along y, so a quarter turn lays the shaft along x. It ends at 0.37 on either
    // side, inside the knobs, which are centred at 0.4 with radius 0.13.
    m.Add(Shapes::Cylinder(0.1f, 0.74f), Cream, {}, {0, 0, 90});
    for (float x : {-0.4f, 0.4f})
        for (float y : {-0.09f, 0.09f})
            m.Add(Shapes::Sphere(0.13f), Cream, {x, y, 0});
    // Turned a little so it reads as a bone, not a bar.
    return Model().Keep(m.Done(), {0, 0, 20}).Done();
}

MeshPtr RubberBat() {
    // Outline of one wing, starting and ending at x = 0 where it joins the body. The other wing is
    // this outline through MirrorX with the offset reversed, so an edit here changes both.
    const std::vector<glm::vec2> wing = {{0.0f, 0.12f},  {0.22f, 0.2f},   {0.5f, 0.16f},
                                         {0.44f, 0.02f}, {0.36f, -0.06f}, {0.26f, 0.0f},
                                         {0.16f, -0.1f}, {0.0f, -0.04f}};
    return Model()
        .Add(Shapes::Extrude(wing, 0.06f), Purple, {0.12f, 0, 0.02f})
        .Add(Shapes::Extrude(MirrorX(wing), 0.06f), Purple, {-0.12f, 0, 0.02f})
        .Add(Shapes::Sphere(0.2f, 28, 18), Purple, {0, -0.02f, 0}, {}, {1, 1.1f, 1})
        .Add(Shapes::Cone(0.06f, 0.14f), Purple, {-0.09f, 0.22f, 0}, {0, 0, 15})
        .Add(Shapes::Cone(0.06f, 0.14f), Purple, {0.09f, 0.22f, 0}, {0, 0, -15})
        .Add(Shapes::Sphere(0.05f), Yellow, {-0.07f, 0.03f, -0.17f})
        .Add(Shapes::Sphere(0.05f), Yellow, {0.07f, 0.03f, -0.17f})
        .Add(Shapes::Sphere(0.022f), Dark, {-0.07f, 0.03f, -0.215f})
        .Add(Shapes::Sphere(0.022f), Dark, {0.07f, 0.03f, -0.215f})
        .Add(Shapes::Cone(0.02f, 0.05f), White, {-0.03f, -0.09f, -0.18f}, {180, 0, 0})
        .Add(Shapes::Cone(0.02f, 0.05f), White, {0.03f, -0.09f, -0.18f}, {180, 0, 0})
        .Done();
}

// The block spans y -0.05 to 0.17 and the bristles reach up to -0.03, so their tops are sunk into
// the wood and no gap shows.
MeshPtr Brush() {
    Model m;
    m.Add(Shapes::RoundedBox({0.7f, 0.22f, 0.2f}, 0.08f), Wood, {0.05f, 0.06f, 0})
        .Add(Shapes::Capsule(0.06f, 0.5f), Wood, {-0.5f, 0.1f, 0}, {0, 0, 80})
        .Add(Shapes::Sphere(0.05f), Yellow, {0.1f, 0.08f, -0.1f}, {}, {1, 1, 0.4f});
    // Seven bristles, 0.09 apart from x = -0.22 to 0.32; the middle one is at 0.05, the block's
    // own centre.
    for (int i = 0; i < 7; ++i)  // bristles
        m.Add(Shapes::Cylinder(0.035f, 0.18f), Cream,
              {-0.22f + 0.09f * static_cast<float>(i), -0.12f, 0});
    return m.Done();
}

glm::vec4 BagPaint(const glm::vec3& p) {
    return std::abs(p.y - 0.25f) < 0.05f || std::abs(p.y + 0.25f) < 0.05f ? Tan : Canvas;
}

// The cut is at y = 0 with radius 0.3, exactly where SandbagLower ends, so the halves meet without
// a step. Each profile also returns to the axis at the cut, which gives a half a closed face once
// they separate. Change the height or radius of the cut in both.
MeshPtr SandbagTop() {
    return Model()
        .AddPainted(Shapes::Lathe({{0.0f, 0.0f},
                                   {0.3f, 0.0f},
                                   {0.3f, 0.3f},
                                   {0.26f, 0.4f},
                                   {0.14f, 0.46f},
                                   {0.0f, 0.47f}},
                                  32),
                    BagPaint)
        .Add(Shapes::Torus(0.06f, 0.018f), {0.6f, 0.6f, 0.65f, 1}, {0, 0.52f, 0}, {90, 0, 0})
        .Done();
}

MeshPtr SandbagLower() {
    return Model()
        .AddPainted(Shapes::Lathe({{0.0f, -0.5f},
                                   {0.18f, -0.49f},
                                   {0.27f, -0.42f},
                                   {0.3f, -0.3f},
                                   {0.3f, 0.0f},
                                   {0.0f, 0.0f}},
                                  32),
                    BagPaint)
        .Done();
}

// Both halves are modelled in the same space, so they fit together with no offset. Building the
// whole bag from them also keeps its shape equal to the two pieces it bursts into.
MeshPtr Sandbag() {
    return Model().Keep(SandbagTop()).Keep(SandbagLower()).Done();
}

}  // namespace

// Built on the first call and kept until the program ends, so references and pointers to the rows
// stay good. The first field becomes part of the template path and of the mesh key, so it must be
// unique. The last is the function that builds the mesh, and listing it here doesn't run it.
const std::vector<Toy>& Toys() {
    static const std::vector<Toy> toys = {
        {"Ball", "Ball", 2, 0, 15, Ball},
        {"Apple", "Apple", 0, 10, 30, Apple},
        {"Cupcake", "Cupcake", 0, 25, 60, Cupcake},
        {"CandySkull", "Candy Skull", 0, 40, 90, CandySkull},
        {"Milk", "Milk", 1, 15, 30, Milk},
        {"PumpkinJuice", "Pumpkin Juice", 1, 30, 60, PumpkinJuice},
        {"Bone", "Bone", 2, 20, 45, Bone},
        {"RubberBat", "Rubber Bat", 2, 35, 75, RubberBat},
        {"Brush", "Brush", 3, 20, 60, Brush},
        {"Sandbag", "Sandbag", 4, 50, 120, Sandbag},
    };
    return toys;
}

// The builder is handed to Cached and not called here. The key comes from the name alone, so two
// toys with one name would collide.
MeshPtr ToyMesh(const Toy& toy) {
    return Cached(std::string("Toy_") + toy.name, toy.make);
}

// These keys share the "Toy_" prefix with ToyMesh, so no toy may be named SandbagTop or
// SandbagLower.
MeshPtr BagHalfMesh(bool top) {
    return Cached(top ? "Toy_SandbagTop" : "Toy_SandbagLower", top ? SandbagTop : SandbagLower);
}

}  // namespace murkle::content::play
