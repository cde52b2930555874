// World boxes around shapes on turned and scaled objects: what the pet uses to place its pat
// point from the head shape's centre and half-extents.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::physics {
namespace {

using namespace engine::physics::testing;
using Axis = CapsuleCollider::Axis;

// Builds one collider per case in a World of its own and compares its world-aligned box with
// values worked out by hand. The box is read straight after creation, without a Step, so it has to
// follow from the object's current pose. Sizes are full lengths, while extents are half lengths
// measured from the centre.
TEST(ColliderBounds, FollowTheObjectsPose) {
    const float diag = std::sqrt(0.5f);
    struct Case {
        const char* name;
        Shape shape;
        Pose pose;
        glm::vec3 center, extents;
    };
    // In the first row the half sizes (0.5, 1, 1.5) double to (1, 2, 3), and the quarter turn
    // swaps x and y. Offsets scale per axis, so the sphere's centre rises to 3 while its radius
    // takes the largest factor, 0.5 * 3 = 1.5. A capsule's height includes its caps: height 4
    // reaches 2 from the centre, and a height below twice the radius leaves a sphere.
    const Case cases[] = {
        {"box, scaled then turned a quarter about z",
         Box({1, 2, 3}),
         {{1, 2, 3}, {0, 0, 90}, {2, 2, 2}},
         {1, 2, 3},
         {2, 1, 3}},
        {"box turned 45 degrees about y",
         Box(),
         {{}, {0, 45, 0}, {1, 1, 1}},
         {0, 0, 0},
         {diag, 0.5f, diag}},
        {"box with an offset centre on a scaled object",
         Box({1, 1, 1}, {0, 1, 0}),
         {{0, 0, 0}, {}, {1, 3, 1}},
         {0, 3, 0},
         {0.5f, 1.5f, 0.5f}},
        {"sphere takes the largest scale",
         Sphere(0.5f, {0, 1, 0}),
         {{5, 0, 0}, {}, {1, 3, -2}},
         {5, 3, 0},
         {1.5f, 1.5f, 1.5f}},
        {"capsule upright", Capsule(0.5f, 4), {}, {0, 0, 0}, {0.5f, 2, 0.5f}},
        {"capsule laid along x",
         Capsule(0.5f, 4),
         {{0, 1, 0}, {0, 0, 90}, {1, 1, 1}},
         {0, 1, 0},
         {2, 0.5f, 0.5f}},
        {"capsule shorter than its width is a sphere",
         Capsule(1, 1, Axis::Z),
         {},
         {0, 0, 0},
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        const Bounds b = MakeShape(world, c.shape, c.pose)->bounds();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.center[i], c.center[i], 1e-4f) << "centre " << i;
            EXPECT_NEAR(b.extents[i], c.extents[i], 1e-4f) << "extent " << i;
        }
    }
}

TEST(ColliderBounds, ChildOfATurnedScaledParent) {
    World world;
    GameObject* parent = MakeObject(world, "pet", {{0, 1, 0}, {0, 90, 0}, {2, 2, 2}});
    GameObject* head = world.CreateObject("head", &parent->transform());
    // The parent doubles the offset to (2, 0, 0), its turn takes +x to -z, and its position adds 1
    // to y.
    head->transform().localPosition = {1, 0, 0};  // world (0, 1, -2)
    const Bounds b = AddShape(*head, Box({1, 1, 2}))->bounds();
    EXPECT_NEAR(b.center.x, 0, 1e-4f);
    EXPECT_NEAR(b.center.y, 1, 1e-4f);
    EXPECT_NEAR(b.center.z, -2, 1e-4f);
    // Half sizes (0.5, 0.5, 1) double to (1, 1, 2) before the turn swaps x and z.
    EXPECT_NEAR(b.extents.x, 2, 1e-4f);  // the local z side now runs along x
    EXPECT_NEAR(b.extents.y, 1, 1e-4f);
    EXPECT_NEAR(b.extents.z, 1, 1e-4f);
}

}  // namespace
}  // namespace engine::physics
