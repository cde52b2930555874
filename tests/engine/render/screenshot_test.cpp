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

namespace {

namespace fs = std::filesystem;
namespace demo = murkle::content::render_demo;

constexpr int Width = 540, Height = 960;

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(::testing::TempDir()) / ("murkle_shot_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs the demo in an offscreen window; the exit status, standard error kept.
    int Shoot(const fs::path& png) {
        std::ofstream(root / "script.txt") << "wait 0.5\nscreenshot " << png.string() << "\n";
        const std::string command =
            // The GL driver's allocations would fail a sanitizer build's leak check at exit.
            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
            "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 " +
            std::string(MURKLE_GAME) +
            " --scene RenderDemo --window 540x960 --seed 5 --clock 2026-12-23T09:00:00"
            " --data-dir " +
            (root / "data").string() + " --script " + (root / "script.txt").string() + " 2> " +
            (root / "stderr.txt").string();
        return WEXITSTATUS(std::system(command.c_str()));
    }
    std::string Errors() const {
        std::ifstream in(root / "stderr.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path root;
};

struct Pixels {
    int w = 0, h = 0;
    unsigned char* data = nullptr;
    ~Pixels() { stbi_image_free(data); }
    // Pixel at game coordinates (origin bottom left), 0..1.
    glm::vec3 At(glm::vec2 p) const {
        const int x = static_cast<int>(p.x), y = h - 1 - static_cast<int>(p.y);
        const unsigned char* c = data + (static_cast<size_t>(y) * w + x) * 4;
        return glm::vec3(c[0], c[1], c[2]) / 255.0f;
    }
};

TEST_F(Screenshot, TheRenderDemoShowsItsShapesSpriteAndInterface) {
    const fs::path png = root / "demo.png";
    const int status = Shoot(png);
    if (status == 3) GTEST_SKIP() << "no GL window here: " << Errors();
    ASSERT_EQ(status, 0) << Errors();
    Pixels image;
    int channels = 0;
    image.data = stbi_load(png.c_str(), &image.w, &image.h, &channels, 4);
    ASSERT_NE(image.data, nullptr) << "no readable PNG at " << png;
    ASSERT_EQ(image.w, Width);
    ASSERT_EQ(image.h, Height);

    // Where the demo's camera puts things on this screen.
    engine::Input::Shared().SetScreenSize({Width, Height});
    engine::World world;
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
