// Camera conversions and rays: a table of screen points and the world points they stand for,
// for a perspective and an orthographic camera, and the main-camera lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render.h"

namespace engine::render {
namespace {

// Checks engine cameras against positions worked out by hand. Each test gets a new fixture with
// its own world, whose screen size is set before a camera is made; Make then places a camera in
// that world, and the test converts points or rays and compares them through one tolerance helper.
// Conversion cases mostly run both ways, so a mistake in one direction can't be hidden by its
// inverse. Camera settings the tests don't touch are relied on at their defaults, such as the near
// distance of 0.3.
constexpr float Tan30 = 0.57735027f;
// A 1080 x 1920 screen: at depth d a 60-degree camera sees d * tan 30 up and 9/16 of that across.
constexpr float HalfH10 = 10.0f * Tan30, HalfW10 = HalfH10 * 0.5625f;

// Compares per component, so a failure names the axis by index and prints the whole vector. The
// 1e-3 tolerance applies alike to pixels, viewport fractions and world units.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " [" << i << "]: (" << actual.x
                                                   << ", " << actual.y << ", " << actual.z << ")";
}

class CameraTest : public ::testing::Test {
protected:
    // The camera's aspect comes from this size: 1080 / 1920 = 0.5625, the factor in the expected
    // widths.
    void SetUp() override { Input::Of(world).SetScreenSize({1080.0f, 1920.0f}); }
    Camera* Make(const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.0f)) {
        GameObject* o = world.CreateObject("Camera");
        o->transform().localPosition = position;
        o->transform().SetLocalEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
    World world;
};

// The third screen component is the distance along the camera's forward axis in world units, so a
// camera at z = -10 looking along +z puts depth 10 at z = 0.
struct ScreenCase {
    glm::vec3 screen;  // pixels and depth
    glm::vec3 world;
};

TEST_F(CameraTest, PerspectiveScreenPointsMapToWorldPointsAtDepth) {
    Camera* cam = Make({0, 0, -10});
    // The last case shows both scalings at once: pixel 810 is halfway from the centre to the right
    // edge, and depth 20 doubles the half width, so x comes to HalfW10 again, while z is -10 + 20
    // = 10.
    const ScreenCase cases[] = {
        {{540, 960, 10}, {0, 0, 0}},
        {{0, 0, 10}, {-HalfW10, -HalfH10, 0}},
        {{1080, 1920, 10}, {HalfW10, HalfH10, 0}},
        {{1080, 960, 5}, {HalfW10 / 2, 0, -5}},
        {{810, 480, 20}, {HalfW10, -HalfH10, 10}},
    };
    for (const ScreenCase& c : cases) {
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, "screen to world");
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, "world to screen");
    }
    // Viewport coordinates run from 0 to 1 across the view, but z stays a depth in world units.
    ExpectNear(cam->WorldToViewportPoint({HalfW10, HalfH10, 0}), {1, 1, 10}, "viewport");
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 0.5f, 3}), {0, 0, -7}, "viewport to world");
}

TEST_F(CameraTest, OrthographicScreenPointsIgnoreDepthForSize) {
    Camera* cam = Make({2, 3, -10});
    cam->projection = Camera::Projection::Orthographic;
    cam->orthographicSize = 5.0f;
    // The view reaches 5 units up and 2.8125 across at any depth. With the camera at y = 3, the
    // bottom edge is -2 at depth 7 and the top edge is 8 at depth 1.
    const float halfW = 5.0f * 0.5625f;
    const ScreenCase cases[] = {
        {{540, 960, 10}, {2, 3, 0}},
        {{0, 0, 7}, {2 - halfW, -2, -3}},
        {{1080, 1920, 1}, {2 + halfW, 8, -9}},
        {{270, 1440, 10}, {2 - halfW / 2, 5.5f, 0}},
    };
    for (const ScreenCase& c : cases) {
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, "screen to world");
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, "world to screen");
    }
}

TEST_F(CameraTest, ATurnedCameraLooksAlongItsForwardAxis) {
    // Turned 90 degrees about y, the camera looks along +x with -z on its right.
    Camera* cam = Make({1, 0, 0}, {0, 90, 0});
    ExpectNear(cam->ScreenToWorldPoint({540, 960, 4}), {5, 0, 0}, "centre");
    ExpectNear(cam->ScreenToWorldPoint({1080, 960, 10}), {11, 0, -HalfW10}, "right edge");
    // A turn about y leaves the up axis alone, so the height still maps to the top row, 1920.
    ExpectNear(cam->WorldToScreenPoint({11, HalfH10, 0}), {540, 1920, 10}, "top");
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheScreenPoint) {
    Camera* persp = Make({0, 0, -10});
    const Ray centre = persp->ScreenPointToRay({540, 960});
    // A screen point for a ray has no depth; the origin is 0.3 in front of the camera, at -10 +
    // 0.3.
    ExpectNear(centre.origin, {0, 0, -9.7f}, "centre origin");
    ExpectNear(centre.direction, {0, 0, 1}, "centre direction");
    const Ray corner = persp->ScreenPointToRay({0, 0});
    // The ray meets the depth-10 plane where ScreenToWorldPoint puts the corner.
    const float t = (0.0f - corner.origin.z) / corner.direction.z;
    // The direction has unit length, so t is a distance along the slanted ray, about 11.64, rather
    // than the 9.7 between the two planes.
    ExpectNear(corner.GetPoint(t), {-HalfW10, -HalfH10, 0}, "corner at depth 10");
    EXPECT_NEAR(glm::length(corner.direction), 1.0f, 1e-5f);

    Camera* ortho = Make({2, 3, -10});
    ortho->projection = Camera::Projection::Orthographic;
    const Ray parallel = ortho->ScreenPointToRay({0, 0});
    // Orthographic rays differ in origin, not direction: the corner shifts the start by 2.8125
    // left and 5 down from the camera, using the default orthographicSize.
    ExpectNear(parallel.origin, {2 - 5.0f * 0.5625f, -2, -9.7f}, "ortho origin");
    ExpectNear(parallel.direction, {0, 0, 1}, "ortho direction");
}

TEST_F(CameraTest, AViewportRectNarrowsTheScreenArea) {
    Camera* cam = Make({0, 0, -10});
    cam->rect = {0.5f, 0.0f, 0.5f, 0.5f};  // the bottom-right quarter: 540 x 960
    // Halving both sides keeps the ratio: 540 / 960 is still 0.5625.
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
    // The rect starts at pixel 540 and is 540 wide, so its centre is 540 + 270 = 810 across and
    // 480 up. Screen points stay in full-screen pixels, while viewport points are relative to the
    // rect.
    ExpectNear(cam->ScreenToWorldPoint({810, 480, 10}), {0, 0, 0}, "quarter centre");
    ExpectNear(cam->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10}, "viewport centre");
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = Make({0, 0, 0});
    // The camera to be tagged is made second, so creation order alone can't make the tagged lookup
    // pass.
    Camera* tagged = Make({0, 0, 0});
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // Deactivating the object rules its camera out just as disabling the component does; with the
    // tagged one still disabled, no candidate is left.
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// The first finger down, as the world point under it; none with no finger or no camera.
TEST_F(CameraTest, TheFirstFingerBecomesTheWorldPointUnderIt) {
    Camera* cam = Make({0, 0, -10});
    const struct {
        std::vector<std::pair<int, glm::vec2>> fingers;  // id and pixels, in the order put down
        bool found;
        glm::vec3 world;
    } cases[] = {
        {{}, false, {}},
        {{{0, {540, 960}}}, true, {0, 0, 0}},
        {{{1, {1080, 1920}}}, true, {HalfW10, HalfH10, 0}},  // a second finger alone
        {{{0, {0, 0}}, {1, {1080, 1920}}}, true, {-HalfW10, -HalfH10, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fingers.size());
        Input& input = Input::Of(world);
        // The cases share one world, so fingers from the previous case must be cleared before the
        // next ones go down.
        input.Reset();
        input.SetScreenSize({1080.0f, 1920.0f});
        for (const auto& [id, at] : c.fingers)
            input.FingerDown(id, at);
        // Depth 10 from z = -10 puts the point on the z = 0 plane. With two fingers down the
        // earlier one decides, giving the bottom-left corner.
        const std::optional<glm::vec3> point = FirstFingerInWorld(input, cam, 10.0f);
        // Stops the test on a mismatch; a case expected to be empty goes on with no point to
        // compare.
        ASSERT_EQ(point.has_value(), c.found);
        if (point) ExpectNear(*point, c.world, "under the finger");
        // A null camera gives no point even when a finger is down.
        EXPECT_EQ(FirstFingerInWorld(input, static_cast<const Camera*>(nullptr), 10.0f),
                  std::nullopt);
    }
}

}  // namespace
}  // namespace engine::render
