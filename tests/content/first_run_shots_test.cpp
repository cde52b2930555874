// A brand-new game in the offscreen window, from the black screen through the skull pit, the
// flick, the white flash and the pet asleep to the tutorial's first hint; every stage's
// screenshot is kept in the build tree ("screenshots") for people to look at. The checks are
// coarse: black first, the fire's glow and the pale skull over the pit, white at the flash,
// and the pet's scene after it.
#include <algorithm>
#include <filesystem>
#include <string>

#include "../engine/render/offscreen_game.h"

namespace {

namespace fs = std::filesystem;
using murkle::testing::OffscreenGame;
using murkle::testing::Shot;

class FirstRunShots : public OffscreenGame {};

TEST_F(FirstRunShots, EveryStageOfTheFirstRunIsShown) {
    const fs::path kept = MURKLE_SHOTS_DIR;
    fs::create_directories(kept);
    struct Screen {
        const char* name;
        const char* steps;  // script lines before the screenshot
    };
    // The skull bobs from about 9.6 s; the flick hint shows 5 s later.
    const Screen screens[] = {
        {"black", "frames 3"},
        {"pit_fading_in", "wait 1.6"},
        {"pit_fire", "wait 2.5"},
        {"skull_rising", "wait 2.5"},
        {"skull_bobbing", "wait 4"},
        {"flick_hint", "wait 6"},
        {"skull_flying",
         // A gentle flick: the finger rises steadily for a tenth of a second, then lifts.
         "down @Skull\nframes 1\nmove 0.5 0.50\nframes 1\nmove 0.5 0.48\nframes 1\nmove 0.5 "
         "0.46\nframes 1\nmove 0.5 0.44\nframes 1\nmove 0.5 0.42\nframes 1\nmove 0.5 "
         "0.40\nframes 1\nmove 0.5 0.38\nframes 1\nup\nwait 1"},
        {"flare", "wait 3.5"},
        {"white", "wait 2"},
        {"flash_clearing", "wait 2.5"},
        {"pet_asleep", "wait 4.5"},
        {"tutorial_pat_head", "tap @Head\nwait 4"},
        {"tutorial_rub_belly", "down @Head\nwait 1.5\nup\nwait 3.5"},
    };
    std::string script;
    for (const Screen& s : screens) {
        fs::remove(kept / (std::string("firstrun_") + s.name + ".png"));
        script += std::string(s.steps) + "\nscreenshot " +
                  (kept / (std::string("firstrun_") + s.name + ".png")).string() + "\n";
    }
    const int status = Run("MainPetScene", 3, script);
    if (status == 3) GTEST_SKIP() << "no GL window here";
    ASSERT_EQ(status, 0) << Errors();
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        Shot shot;
        EXPECT_TRUE(shot.Load(kept / (std::string("firstrun_") + s.name + ".png")));
    }
    auto load = [&](const char* name, Shot& shot) {
        return shot.Load(kept / (std::string("firstrun_") + name + ".png"));
    };
    Shot black, bobbing, flash, asleep;
    ASSERT_TRUE(load("black", black));
    ASSERT_TRUE(load("skull_bobbing", bobbing));
    ASSERT_TRUE(load("white", flash));
    ASSERT_TRUE(load("pet_asleep", asleep));
    const glm::vec2 middle{270.0f, 480.0f};
    EXPECT_LT(glm::length(black.At(middle)), 0.05f);
    // The pit's lava glows orange at the foot of the screen; the skull rests pale above it.
    const glm::vec3 lava = bobbing.At({270.0f, 80.0f});
    EXPECT_GT(lava.r, 0.6f);
    EXPECT_GT(lava.r - lava.b, 0.3f);
    float palest = 0.0f;  // up the middle, where the skull bobs
    for (float y = 440.0f; y < 680.0f; y += 4.0f)
        palest = std::max(palest, bobbing.At({270.0f, y}).g);
    EXPECT_GT(palest, 0.8f);
    // The flare turns the screen white; after it the pet's scene is neither black nor white.
    EXPECT_GT(flash.At(middle).g, 0.85f);
    const glm::vec3 scene = asleep.At({270.0f, 900.0f});  // the sky
    EXPECT_GT(glm::length(scene), 0.1f);
    EXPECT_LT(glm::length(scene), 1.5f);
}

}  // namespace
