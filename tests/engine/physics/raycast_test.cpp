// Rays against one shape (every kind, posed, scaled, limited by distance) and against a
// world of shapes filtered by layers; rays against planes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::physics {
namespace {

using namespace engine::physics::testing;
using Axis = CapsuleCollider::Axis;

// Casts rays at single colliders, at a world of several, and at planes, and compares the result
// with values worked out by hand. The single-shape cases sit in one table, and each runs in its
// own World so that shapes cannot affect one another. WorldRaycast instead places its spheres once
// per test and asks which one is met first. Rays are cast without stepping the world, so poses and
// switches have to count as soon as they are set.
constexpr float Near = 1e-4f;
const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, Near) << what;
    EXPECT_NEAR(actual.y, expected.y, Near) << what;
    EXPECT_NEAR(actual.z, expected.z, Near) << what;
}

// The point and normal are read just for cases that hit, so a miss leaves them out.
struct RayCase {
    const char* name;
    Shape shape;
    Pose pose;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    bool hits;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// Globals in one source file are set from top to bottom, so the axes, Inf and Diag must stay above
// the table that copies them.
const float Inf = Physics::Unlimited;
// About 0.7071: half the diagonal of a unit square, and also each part of a unit vector at 45
// degrees.
const float Diag = std::sqrt(0.5f);

const std::vector<RayCase> RayCases = {
    {"sphere front", Sphere(1), {}, {0, 0, -5}, Z, Inf, true, {0, 0, -1}, -Z},
    {"sphere passes beside", Sphere(1), {}, {1.5f, 0, -5}, Z, Inf, false},
    {"sphere grazed", Sphere(1), {}, {1, 0, -5}, Z, Inf, true, {1, 0, 0}, X},
    {"sphere from inside", Sphere(1), {}, {0, 0.2f, 0}, Z, Inf, false},
    {"sphere behind the origin", Sphere(1), {}, {0, 0, -5}, -Z, Inf, false},
    {"unnormalised direction", Sphere(1), {}, {0, 0, -5}, Z * 10.0f, Inf, true, {0, 0, -1}, -Z},
    {"sphere takes the largest scale",
     Sphere(0.5f),
     {{}, {}, {1, 3, 1}},
     {0, 0, -5},
     Z,
     Inf,
     true,
     {0, 0, -1.5f},
     -Z},
    {"sphere centre turns with the object",
     Sphere(0.5f, {0, 1, 0}),
     {{}, {0, 0, 90}, {1, 1, 1}},
     {-1, 0, -5},
     Z,
     Inf,
     true,
     {-1, 0, -0.5f},
     -Z},
    {"sphere within max distance", Sphere(1), {}, {0, 0, -5}, Z, 4.0f, true, {0, 0, -1}, -Z},
    {"sphere beyond max distance", Sphere(1), {}, {0, 0, -5}, Z, 3.99f, false},
    {"zero direction", Sphere(1), {}, {0, 0, -5}, glm::vec3(0), Inf, false},

    {"box face", Box(), {}, {-5, 0, 0}, X, Inf, true, {-0.5f, 0, 0}, -X},
    {"box passes above", Box(), {}, {-5, 0.6f, 0}, X, Inf, false},
    {"box from inside", Box(), {}, {0.1f, 0, 0}, X, Inf, false},
    {"box turned 45 degrees",
     Box(),
     {{}, {0, 45, 0}, {1, 1, 1}},
     {-5, 0, 0.1f},
     X,
     Inf,
     true,
     {-Diag + 0.1f, 0, 0.1f},
     {-Diag, 0, Diag}},
    {"box scaled on one axis",
     Box(),
     {{}, {}, {2, 1, 1}},
     {-5, 0, 0},
     X,
     Inf,
     true,
     {-1, 0, 0},
     -X},
    {"box moved and sized",
     Box({1, 2, 3}, {0, 0, 1}),
     {{0, 5, 0}, {}, {1, 1, 1}},
     {0, 5, -10},
     Z,
     Inf,
     true,
     {0, 5, -0.5f},
     -Z},
    {"box beyond max distance", Box(), {}, {-5, 0, 0}, X, 4.4f, false},
    {"box, zero direction", Box(), {}, {-5, 0, 0}, glm::vec3(0), Inf, false},

    {"capsule side", Capsule(0.5f, 4), {}, {-5, 0, 0}, X, Inf, true, {-0.5f, 0, 0}, -X},
    {"capsule top cap", Capsule(0.5f, 4), {}, {0, 10, 0}, -Y, Inf, true, {0, 2, 0}, Y},
    {"capsule cap seen from the side",
     Capsule(0.5f, 4),
     {},
     {-5, 1.8f, 0},
     X,
     Inf,
     true,
     {-0.4f, 1.8f, 0},
     {-0.8f, 0.6f, 0}},
    {"capsule along its axis, off centre",
     Capsule(0.5f, 4),
     {},
     {0.3f, -10, 0},
     Y,
     Inf,
     true,
     {0.3f, -1.9f, 0},
     {0.6f, -0.8f, 0}},
    {"capsule passes over the cap", Capsule(0.5f, 4), {}, {-5, 2.1f, 0}, X, Inf, false},
    {"capsule from inside", Capsule(0.5f, 4), {}, {0, 1.7f, 0}, X, Inf, false},
    {"capsule height follows its axis scale",
     Capsule(0.5f, 2, Axis::Z),
     {{}, {}, {1, 1, 2}},
     {0, 0, -10},
     Z,
     Inf,
     true,
     {0, 0, -2},
     -Z},
    {"capsule radius follows the other axes",
     Capsule(0.5f, 2, Axis::X),
     {{}, {}, {1, 3, 1}},
     {0, -10, 0},
     Y,
     Inf,
     true,
     {0, -1.5f, 0},
     -Y},
    {"capsule turned onto x",
     Capsule(0.5f, 4),
     {{}, {0, 0, 90}, {1, 1, 1}},
     {-10, 0, 0},
     X,
     Inf,
     true,
     {-2, 0, 0},
     -X},
    {"capsule beyond max distance", Capsule(0.5f, 4), {}, {-5, 0, 0}, X, 4.4f, false},
    {"capsule, zero direction", Capsule(0.5f, 4), {}, {-5, 0, 0}, glm::vec3(0), Inf, false},
};

TEST(ColliderRaycast, HitsAndMissesEachShape) {
    for (const RayCase& c : RayCases) {
        SCOPED_TRACE(c.name);
        World world;
        Collider* shape = MakeShape(world, c.shape, c.pose);
        RaycastHit hit;
        // No real hit has a negative distance, so this value shows whether a miss wrote to the
        // hit.
        hit.distance = -1.0f;
        const bool hits = shape->Raycast(Ray(c.origin, c.direction), c.maxDistance, hit);
        // A mismatch ends the whole test here, because the checks below need the expected answer;
        // later cases then do not run.
        ASSERT_EQ(hits, c.hits);
        if (!hits) {
            EXPECT_EQ(hit.distance, -1.0f) << "a miss leaves the hit alone";
            continue;
        }
        ExpectNear(hit.point, c.point, "point");
        ExpectNear(hit.normal, glm::normalize(c.normal), "normal");
        // Distance is in world units whatever the direction's length: the ray along Z * 10 still
        // reports 4.
        EXPECT_NEAR(hit.distance, glm::length(c.point - c.origin), Near);
        EXPECT_EQ(hit.collider, shape);
    }
}

TEST(ColliderRaycast, FollowsARotatedScaledParent) {
    World world;
    GameObject* parent = MakeObject(world, "parent", {{0, 0, 0}, {0, 0, 90}, {2, 2, 2}});
    GameObject* child = world.CreateObject("child", &parent->transform());
    // Doubled by the parent's scale to (2, 0, 0), then turned 90 degrees about z onto +y.
    child->transform().localPosition = {1, 0, 0};  // world (0, 2, 0)
    Collider* box = AddShape(*child, Box());       // world half size 1
    RaycastHit hit;
    // The top face is at 2 + 1 = 3, so a ray from y = 10 travels 7.
    ASSERT_TRUE(box->Raycast(Ray({0, 10, 0}, -Y), 20.0f, hit));
    ExpectNear(hit.point, {0, 3, 0}, "point");
    ExpectNear(hit.normal, Y, "normal");
    EXPECT_NEAR(hit.distance, 7.0f, Near);
    // The box now spans x from 4 to 6, and the ray at x = 0 passes it.
    parent->transform().localPosition = {5, 0, 0};  // the shape follows its object at once
    EXPECT_FALSE(box->Raycast(Ray({0, 10, 0}, -Y), 20.0f, hit));
}

TEST(ColliderRaycast, DisabledOrInactiveShapesAreNotHit) {
    World world;
    Collider* sphere = MakeShape(world, Sphere(1));
    const Ray ray({0, 0, -5}, Z);
    RaycastHit hit;
    sphere->SetEnabled(false);
    EXPECT_FALSE(sphere->Raycast(ray, Inf, hit));
    sphere->SetEnabled(true);
    sphere->gameObject().SetActive(false);
    EXPECT_FALSE(sphere->Raycast(ray, Inf, hit));
    sphere->gameObject().SetActive(true);
    // Hit again once both switches are back, which shows that they alone caused the misses.
    EXPECT_TRUE(sphere->Raycast(ray, Inf, hit));
}

// Three spheres of radius 0.5 along +z at 2, 4 and 6, on layers 0, 8 and 9, and one far away.
class WorldRaycast : public ::testing::Test {
protected:
    // Must stay the first member: the colliders below are initialised in order by Place, which
    // already uses the world.
    World world;
    Collider* near = Place(2, Layers::Default);
    Collider* middle = Place(4, 8);
    Collider* far = Place(6, 9, true);
    Collider* distant = Place(150, 8);

    // The sphere's near side is 0.5 before z, so the one at 4 is first met at 3.5.
    Collider* Place(float z, int layer, bool isTrigger = false) {
        Collider* c = MakeShape(world, Sphere(0.5f), {{0, 0, z}, {}, {1, 1, 1}}, isTrigger);
        c->gameObject().layer = layer;
        return c;
    }
};

TEST_F(WorldRaycast, NearestHitAmongTheMaskedLayers) {
    struct Case {
        const char* name;
        LayerMask mask;
        float maxDistance;
        Collider* expected;
    };
    // Masked-out shapes do not block the ray: with layers 8 and 9 it passes the first sphere and
    // meets the second. A trigger is hit like a solid shape. On layer 8, a limit of 3 stops short
    // of the surface at 3.5, while 3.5 just reaches it.
    const Case cases[] = {
        {"every layer", Layers::AllMask, 200, near},
        {"layers 8 and 9", Layers::MaskOf(8) | Layers::MaskOf(9), 200, middle},
        {"layer 9 only, a trigger", Layers::MaskOf(9), 200, far},
        {"no layer", Layers::NoneMask, 200, nullptr},
        {"layer 8 within 3 units", Layers::MaskOf(8), 3, nullptr},
        {"layer 8 within 3.5 units", Layers::MaskOf(8), 3.5f, middle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool hits = Physics::Raycast(Ray({0, 0, 0}, Z), c.maxDistance, c.mask, hit);
        EXPECT_EQ(hits, c.expected != nullptr);
        if (hits) {
            EXPECT_EQ(hit.collider, c.expected);
        }
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, glm::vec3(0)), 200, Layers::AllMask, hit));
}

TEST_F(WorldRaycast, SkipsShapesThatDoNotTakePart) {
    near->SetEnabled(false);
    middle->gameObject().SetActive(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, Z), 200, Layers::AllMask, hit));
    // The first two are out, one by its component and one by its object, so the trigger at 6 is
    // now nearest.
    EXPECT_EQ(hit.collider, far);
    // No step runs before the next ray, so a destroyed object must drop out at once.
    world.Destroy(&far->gameObject());
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, Z), 200, Layers::AllMask, hit));
    EXPECT_EQ(hit.collider, distant);
    EXPECT_NEAR(hit.distance, 149.5f, Near);
    // The last sphere starts at 149.5, beyond this limit.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, Z), 100, Layers::AllMask, hit));
}

TEST(PlaneRaycast, MeetsThePlaneFromEitherSide) {
    // The plane z = 5, made from a normal (0, 0, 1) and a point on it.
    const Plane plane(glm::vec3(0, 0, 2), glm::vec3(3, -1, 5));
    // The normal of length 2 is brought to unit length first, giving -(1 * 5) = -5; left as it
    // was, it would give -10.
    EXPECT_NEAR(plane.distance, -5.0f, Near);
    struct Case {
        const char* name;
        glm::vec3 origin, direction;
        bool hits;
        float enter;
    };
    // The slanted ray advances 1 / sqrt(3) in z per unit, so reaching z = 5 takes 5 * sqrt(3),
    // about 8.66. Pointing away is a miss but still reports the signed distance -5, while parallel
    // and zero directions report 0.
    const Case cases[] = {
        {"straight at it", {0, 0, 0}, Z, true, 5},
        {"slanted, unnormalised", {1, 2, 0}, {2, 2, 2}, true, 5 * std::sqrt(3.0f)},
        {"from behind", {0, 0, 12}, -Z, true, 7},
        {"parallel", {0, 0, 0}, X, false, 0},
        {"pointing away", {0, 0, 0}, -Z, false, -5},
        {"zero direction", {0, 0, 0}, glm::vec3(0), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ray ray(c.origin, c.direction);
        // No case expects 123, so a value left unwritten fails even on a miss.
        float enter = 123.0f;
        EXPECT_EQ(plane.Raycast(ray, enter), c.hits);
        EXPECT_NEAR(enter, c.enter, Near);
        EXPECT_FALSE(std::isnan(enter));
        if (c.hits) {
            // Holds because enter counts along the unit direction: 8.66 / sqrt(3) = 5.
            EXPECT_NEAR(ray.GetPoint(enter).z, 5.0f, Near);
        }
    }
    // A zero normal cannot be scaled to unit length, so the plane faces nowhere and even a ray
    // through its point must miss.
    float enter = 1.0f;
    EXPECT_FALSE(Plane(glm::vec3(0), glm::vec3(0, 0, 5)).Raycast(Ray({0, 0, 0}, Z), enter))
        << "a plane without a normal is never met";
}

}  // namespace
}  // namespace engine::physics
