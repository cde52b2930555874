// The art showcase drawn offscreen at 540 x 960 on two of its pages, the screenshots kept in
// the build tree ("screenshots/art_*.png") for people to look at. The checks are coarse: the
// background picture fills the screen behind the 3D scene, the decoration's ground is drawn in
// front of it, hearts rise over the pet's head, the tinted eye sheet shows, and turning the
// page takes the last decoration away.
#include <filesystem>
#include <functional>

#include "../engine/render/offscreen_game.h"
#include "content/art.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render.h"

namespace {

namespace fs = std::filesystem;
namespace show = murkle::content::art_showcase;
using murkle::testing::Shot;

constexpr int Width = murkle::testing::ShotWidth, Height = murkle::testing::ShotHeight;

class ArtShots : public murkle::testing::OffscreenGame {
protected:
    static int Count(const Shot& s, glm::vec2 lo, glm::vec2 hi,
                     const std::function<bool(glm::vec3)>& test) {
        int n = 0;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
                n += test(s.At({x, y})) ? 1 : 0;
        return n;
    }
    static glm::vec3 Mean(const Shot& s, glm::vec2 at) {
        glm::vec3 sum(0.0f);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                sum += s.At(at + glm::vec2(dx, dy));
        return sum / 25.0f;
    }
};

TEST_F(ArtShots, BackgroundsDecorationsParticlesAndEyesShowPageByPage) {
    const struct {
        const char* name;
        int page;
        float into;  // seconds into the page
    } shots[] = {{"grave", 0, 0.95f}, {"cliff", 3, 0.95f}};
    std::string script;
    float at = 0.0f;
    for (const auto& s : shots) {
        const float next = static_cast<float>(s.page) * show::PageSeconds + s.into;
        script += "frames " + std::to_string(static_cast<int>((next - at) * 60.0f + 0.5f)) +
                  "\nscreenshot " + (root / (std::string(s.name) + ".png")).string() + "\n";
        at = next;
    }
    const int status = Run(murkle::content::ArtShowcaseSceneName, 3, script);
    if (status == 3) GTEST_SKIP() << "no GL window here: " << Errors();
    ASSERT_EQ(status, 0) << Errors();
    const fs::path kept = fs::path(MURKLE_SHOTS_DIR);
    fs::create_directories(kept);
    for (const auto& s : shots)
        fs::copy_file(root / (std::string(s.name) + ".png"),
                      kept / ("art_" + std::string(s.name) + ".png"),
                      fs::copy_options::overwrite_existing);
    Shot grave, cliff;
    ASSERT_TRUE(grave.Load(root / "grave.png"));
    ASSERT_TRUE(cliff.Load(root / "cliff.png"));

    // The graveyard's picture fills the screen: its sky high on the left is the picture's own.
    murkle::content::RegisterArt();
    const auto* picture = engine::render::Pictures::Shared().Find(
        "ArtAssets/Sprites/Backgrounds/Prefab_SeparatedBGs/bg_grave_deco_BG");
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width, Width);
    auto painted = [&](glm::ivec2 p) {
        glm::vec3 sum(0.0f);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const size_t i =
                    (static_cast<size_t>(p.y + dy) * Width + static_cast<size_t>(p.x + dx)) * 4;
                sum += glm::vec3(picture->rgba[i], picture->rgba[i + 1], picture->rgba[i + 2]) /
                       255.0f;
            }
        return sum / 25.0f;
    };
    for (glm::ivec2 p : {glm::ivec2(30, 860), glm::ivec2(500, 620)}) {
        EXPECT_LT(glm::length(Mean(grave, glm::vec2(p)) - painted(p)), 0.08f)
            << "at " << p.x << ", " << p.y;
    }

    // Hearts over the pet's head, where the camera sees the heart template's place.
    engine::World world;
    engine::Input::Of(world).SetScreenSize({Width, Height});
    engine::GameObject* o = world.CreateObject("Camera");
    o->transform().localPosition = show::CameraPosition;
    auto* camera = o->AddComponent<engine::render::Camera>();
    camera->fieldOfView = show::FieldOfView;
    const glm::vec2 hearts = glm::vec2(camera->WorldToScreenPoint({0.0f, 1.8f, -1.1f}));
    const int pink =
        Count(grave, hearts - glm::vec2(110, 90), hearts + glm::vec2(110, 110),
              [](glm::vec3 c) { return c.r > 0.75f && c.g < 0.6f && c.b > 0.35f && c.r > c.b; });
    EXPECT_GT(pink, 300) << "hearts above the head";

    // The eye sheet along the bottom, tinted the new game's cyan.
    const auto cyan = [](glm::vec3 c) { return c.r < 0.35f && c.g > 0.7f && c.b > 0.7f; };
    EXPECT_GT(Count(grave, {0, 0}, {Width, 110}, cyan), 1000);

    // On the cliff page the grass ground is drawn in front of the sea in the picture, and the
    // graveyard's glowing pumpkin (front right) has gone with its page.
    const glm::vec3 grass = Mean(cliff, {60, 170});
    EXPECT_TRUE(grass.g > grass.b && grass.g > grass.r)
        << "got (" << grass.r << ", " << grass.g << ", " << grass.b << ")";
    const glm::vec2 pumpkin = glm::vec2(camera->WorldToScreenPoint({2.95f, -2.95f, 0.3f}));
    const auto orange = [](glm::vec3 c) {
        return c.r > 0.6f && c.g > 0.2f && c.g < 0.55f && c.b < 0.25f;
    };
    EXPECT_GT(Count(grave, pumpkin - 25.0f, pumpkin + 25.0f, orange), 100);
    EXPECT_LT(Count(cliff, pumpkin - 25.0f, pumpkin + 25.0f, orange), 20);
}

}  // namespace
