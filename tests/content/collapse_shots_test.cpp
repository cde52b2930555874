// The collapse puzzle drawn by the game offscreen: a fresh board shows its three colours and
// the pet below it, the results screen its card and the way home. The pictures are kept in
// the build tree (the "screenshots" folder); the checks are coarse, by colour share.
#include <filesystem>

#include "../engine/render/offscreen_game.h"

namespace {

namespace fs = std::filesystem;
using murkle::testing::OffscreenGame;
using murkle::testing::Shot;

// The share of sampled pixels in an area (x0 y0 x1 y1, 0..1 from the bottom left) within
// tolerance of a colour.
float ShareOf(const Shot& shot, glm::vec3 color, glm::vec4 area, float tolerance = 0.12f) {
    const float w = static_cast<float>(shot.w), h = static_cast<float>(shot.h);
    int near = 0, all = 0;
    for (float y = area.y * h; y < area.w * h; y += 2.0f)
        for (float x = area.x * w; x < area.z * w; x += 2.0f) {
            ++all;
            if (glm::length(shot.At({x, y}) - color) < tolerance) ++near;
        }
    return all > 0 ? static_cast<float>(near) / static_cast<float>(all) : 0.0f;
}

class CollapseShots : public OffscreenGame {
protected:
    void Keep(const char* name) {
        fs::create_directories(MURKLE_SHOTS_DIR);
        fs::copy_file(root / name, fs::path(MURKLE_SHOTS_DIR) / name,
                      fs::copy_options::overwrite_existing);
    }
};

TEST_F(CollapseShots, ABoardOfThreeColoursAndTheResultsCard) {
    const std::string board = (root / "collapse_board.png").string();
    const std::string results = (root / "collapse_results.png").string();
    const int status = Run("CollapseMinigame", 1,
                           "wait 2\nscreenshot " + board +
                               "\npress Pause\npress EndRun\nwait 1\nscreenshot " + results + "\n");
    if (status == 3) GTEST_SKIP() << "no GL window here: " << Errors();
    ASSERT_EQ(status, 0) << Errors();
    Keep("collapse_board.png");
    Keep("collapse_results.png");

    Shot shot;
    ASSERT_TRUE(shot.Load(board));
    const glm::vec4 boardArea{0.25f, 0.3f, 0.75f, 0.55f};
    const struct {
        const char* name;
        glm::vec3 color;
    } colours[] = {{"red", {0.94f, 0.32f, 0.36f}},
                   {"yellow", {0.99f, 0.76f, 0.22f}},
                   {"blue", {0.24f, 0.58f, 0.98f}}};
    for (const auto& c : colours)
        EXPECT_GT(ShareOf(shot, c.color, boardArea), 0.05f) << c.name << " blocks not seen";
    EXPECT_LT(ShareOf(shot, {0.30f, 0.80f, 0.46f}, boardArea), 0.01f)
        << "a first level has only three colours";

    Shot card;
    ASSERT_TRUE(card.Load(results));
    EXPECT_GT(ShareOf(card, {0.99f, 0.58f, 0.22f}, {0.55f, 0.18f, 0.85f, 0.24f}), 0.3f)
        << "the way home is not seen";
    EXPECT_GT(ShareOf(card, {0.17f, 0.13f, 0.25f}, {0.1f, 0.2f, 0.9f, 0.8f}, 0.08f), 0.3f)
        << "the results card is not seen";
}

}  // namespace
