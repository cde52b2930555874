// The game window draws the render demo as it should: run offscreen from a script, the
// screenshot shows each shape, the sprite and the interface in its colours where the camera
// puts them (with a tolerance for lighting and anti-aliasing, not byte for byte).
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/render_demo.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "tests/engine/render/offscreen_game.h"

namespace {

namespace fs = std::filesystem;
namespace demo = murkle::content::render_demo;
using murkle::testing::Shot;

constexpr int Width = murkle::testing::ShotWidth, Height = murkle::testing::ShotHeight;

using Screenshot = murkle::testing::OffscreenGame;

TEST_F(Screenshot, TheRenderDemoShowsItsShapesSpriteAndInterface) {
    const fs::path png = root / "demo.png";
    const int status = Run("RenderDemo", 5, "wait 0.5\nscreenshot " + png.string() + "\n");
    if (status == 3) GTEST_SKIP() << "no GL window here: " << Errors();
    ASSERT_EQ(status, 0) << Errors();
    Shot image;
    ASSERT_TRUE(image.Load(png)) << "no readable 540 x 960 PNG at " << png;

    // Where the demo's camera puts things on this screen.
    engine::World world;
    engine::Input::Of(world).SetScreenSize({Width, Height});
    engine::GameObject* o = world.CreateObject("Camera");
    o->transform().localPosition = demo::CameraPosition;
    o->transform().SetLocalEulerAngles({demo::CameraPitch, 0, 0});
    auto* camera = o->AddComponent<engine::render::Camera>();
    camera->fieldOfView = demo::FieldOfView;
    auto screen = [&](glm::vec3 p) { return glm::vec2(camera->WorldToScreenPoint(p)); };
    const glm::vec2 ref = glm::vec2(Width, Height) / glm::vec2(1080, 1920);

    // Lit surfaces keep their base colour's hue (its share of red, green and blue) whatever the
    // lights make of its brightness; flat drawings keep their colour.
    auto hue = [](glm::vec3 c) { return c / std::max(c.r + c.g + c.b, 1e-3f); };
    struct Probe {
        const char* what;
        glm::vec2 at;
        glm::vec3 color;
        bool lit;
        float tolerance;
    };
    const Probe probes[] = {
        {"sphere", screen(demo::SpherePosition + glm::vec3(0.2f, 0.1f, 0)), demo::SphereColor, true,
         0.05f},
        {"capsule", screen(demo::CapsulePosition), demo::CapsuleColor, true, 0.05f},
        {"torus ring", screen(demo::TorusPosition + glm::vec3(-0.62f, 0, 0)), demo::TorusColor,
         true, 0.05f},
        {"soul sprite",
         screen(demo::SpritePosition + glm::vec3(0.1f, -0.1f, 0)),
         {0.93f, 0.98f, 1.0f},
         false,
         0.1f},
        // The backdrop's gradient shows through the torus's hole and at the top.
        {"torus hole",
         screen(demo::TorusPosition + glm::vec3(0, 0.3f, 0)),
         {0.72f, 0.62f, 0.78f},
         false,
         0.12f},
        {"sky", glm::vec2(20, Height - 20), {0.57f, 0.51f, 0.80f}, false, 0.08f},
        // Interface: the plaque (see-through over the sky) and the bar's two fills.
        {"plaque", glm::vec2(200, 1700) * ref, {0.19f, 0.16f, 0.31f}, false, 0.06f},
        {"bar fill", glm::vec2(260, 150) * ref, {1.0f, 0.80f, 0.45f}, false, 0.06f},
        {"bar rest", glm::vec2(840, 210) * ref, {1.0f, 0.62f, 0.36f}, false, 0.06f},
    };
    for (const Probe& p : probes) {
        const glm::vec3 got = image.At(p.at);
        const float off = p.lit ? glm::length(hue(got) - hue(p.color)) : glm::length(got - p.color);
        EXPECT_LT(off, p.tolerance) << p.what << " at (" << p.at.x << ", " << p.at.y << "): got ("
                                    << got.r << ", " << got.g << ", " << got.b << ")";
        if (p.lit) {
            EXPECT_GT(got.r + got.g + got.b, 0.9f) << p.what << " is too dark";
        }
    }
    // Shading: the key light from the upper left makes that side of the sphere the brighter.
    const glm::vec2 c = screen(demo::SpherePosition);
    const float r = demo::SphereRadius * 0.6f * (Height / 2.0f) /
                    (10.0f * std::tan(glm::radians(demo::FieldOfView / 2)));
    const glm::vec3 lit = image.At(c + glm::vec2(-r, r)), shade = image.At(c + glm::vec2(r, -r));
    EXPECT_GT(lit.r + lit.g + lit.b, shade.r + shade.g + shade.b + 0.3f);
}

}  // namespace
