// Play mode drawn by the game offscreen, from a returning player's save: the toy list, a dragged
// apple, the apple in flight and caught, brushing and the burst sandbag. The pictures stay in the
// build tree (the "screenshots" folder) for people to look at; the checks are coarse, by colour
// share in an area.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "../engine/render/offscreen_game.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using murkle::testing::OffscreenGame;
using murkle::testing::Shot;

// The share of sampled pixels in an area (x0 y0 x1 y1, 0..1 from the bottom left) within
// tolerance of a colour.
float ShareOf(const Shot& shot, glm::vec3 color, glm::vec4 area, float tolerance) {
    const float w = static_cast<float>(shot.w), h = static_cast<float>(shot.h);
    int near = 0, all = 0;
    for (float y = area.y * h; y < area.w * h; y += 2.0f)
        for (float x = area.x * w; x < area.z * w; x += 2.0f) {
            ++all;
            if (glm::length(shot.At({x, y}) - color) < tolerance) ++near;
        }
    return all > 0 ? static_cast<float>(near) / static_cast<float>(all) : 0.0f;
}

class PlayShots : public OffscreenGame {
protected:
    int SaveTool(const std::string& args) {
        return WEXITSTATUS(std::system((std::string(MURKLE_SAVE_TOOL) + " " + args + " > " +
                                        (root / "tool.txt").string() + " 2>&1")
                                           .c_str()));
    }
    // A returning player's save from a minute before the test clock.
    void WriteSave() {
        const fs::path save = root / "data" / "murkleData.sav", json = root / "save.json";
        ASSERT_EQ(SaveTool("new " + save.string()), 0);
        ASSERT_EQ(std::system((std::string(MURKLE_SAVE_TOOL) + " dump " + save.string() + " > " +
                               json.string())
                                  .c_str()),
                  0);
        std::ifstream in(json);
        Json d = Json::parse(in);
        const int64_t then = 639'336'132'000'000'000 - 600'000'000;
        for (const char* field : {"prevDate", "timeAtLastPat", "timeAtCollectMinigame"})
            d[field] = {{"ticks", then}, {"kind", "Local"}};
        d["tutorialStage"] = 6;
        std::ofstream(json) << d.dump();
        ASSERT_EQ(SaveTool("write " + json.string() + " " + save.string()), 0);
    }
    std::string Shoot(const char* name) { return "screenshot " + (root / name).string() + "\n"; }
    void Keep(const char* name, Shot& shot) {
        fs::create_directories(MURKLE_SHOTS_DIR);
        fs::copy_file(root / name, fs::path(MURKLE_SHOTS_DIR) / name,
                      fs::copy_options::overwrite_existing);
        ASSERT_TRUE(shot.Load(root / name)) << "no readable 540 x 960 PNG " << name;
    }
};

TEST_F(PlayShots, ToysAreShownDraggedThrownCaughtUsedAndBurst) {
    ASSERT_NO_FATAL_FAILURE(WriteSave());
    const std::string script =
        "wait 1\npress Toys\nwait 1\n" + Shoot("play_list.png") +
        "press Apple\nwait 1.2\ndown @PlayItem\nframes 2\nmove 0.35 0.62\nframes 10\n" +
        Shoot("play_drag.png") +
        "move 0.36 0.55\nframes 1\nmove 0.37 0.48\nframes 1\nup\nframes 25\n" +
        Shoot("play_throw.png") + "frames 40\n" + Shoot("play_catch.png") +
        "wait 0.8\npress Brush\nwait 1\ndown @PlayItem\nframes 2\nmove @Head\nwait 2\n" +
        Shoot("play_brush.png") +
        "up\nframes 2\npress PutBack\nframes 5\npress Sandbag\nwait 1\ndown @PlayItem\nframes 2\n"
        "move @PunchArea\nwait 1.6\n" +
        Shoot("play_burst.png") + "up\n";
    const int status = Run("MainPetScene", 1, script);
    if (status == 3) GTEST_SKIP() << "no GL window here: " << Errors();
    ASSERT_EQ(status, 0) << Errors();

    const glm::vec3 apple{0.80f, 0.10f, 0.12f}, sand{0.85f, 0.72f, 0.48f};
    Shot list, drag, throwing, caught, brush, burst;
    ASSERT_NO_FATAL_FAILURE(Keep("play_list.png", list));
    ASSERT_NO_FATAL_FAILURE(Keep("play_drag.png", drag));
    ASSERT_NO_FATAL_FAILURE(Keep("play_throw.png", throwing));
    ASSERT_NO_FATAL_FAILURE(Keep("play_catch.png", caught));
    ASSERT_NO_FATAL_FAILURE(Keep("play_brush.png", brush));
    ASSERT_NO_FATAL_FAILURE(Keep("play_burst.png", burst));
    // The apple's model on its button in the list, then under the finger (left of the middle),
    // high in the air, and held low in front of the pet.
    EXPECT_GT(ShareOf(list, apple, {0.25f, 0.15f, 0.5f, 0.35f}, 0.25f), 0.05f);
    EXPECT_GT(ShareOf(drag, apple, {0.15f, 0.25f, 0.5f, 0.45f}, 0.25f), 0.15f);
    EXPECT_LT(ShareOf(drag, apple, {0.55f, 0.0f, 1.0f, 1.0f}, 0.25f), 0.01f);
    EXPECT_GT(ShareOf(throwing, apple, {0.3f, 0.7f, 0.7f, 1.0f}, 0.25f), 0.02f);
    EXPECT_GT(ShareOf(caught, apple, {0.35f, 0.2f, 0.65f, 0.4f}, 0.25f), 0.1f);
    // Sand falls from the burst bag.
    EXPECT_GT(ShareOf(burst, sand, {0.25f, 0.1f, 0.75f, 0.5f}, 0.15f), 0.01f);
}

}  // namespace
