// A returning player's visits to the two climbs, headless: Reap, the game's button, Play; a
// climb steered or tapped, then ended from the pause panel; the results; the way back to the
// main screen. The dumps show the run's score and height, and the save what was reached.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/headless/session_fixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class ClimbSession : public ::testing::TestWithParam<const char*>,
                     public murkle::testing::SessionFixture {
protected:
    int Run(const std::string& command) {
        return WEXITSTATUS(std::system((command + " 2> " + (root / "err.txt").string()).c_str()));
    }
    // A returning player past the tutorial, last here thirteen hours ago.
    void ReturningSave() { WriteReturningSave(13LL * 3600 * 10'000'000); }
    std::string DumpLine(const std::string& name) {
        return "dump " + (root / (name + ".json")).string() + "\n";
    }
    Json Dump(const std::string& name) { return Json::parse(Read(root / (name + ".json"))); }
};

TEST_P(ClimbSession, FromTheReapMenuToTheResultsAndBack) {
    const std::string game = GetParam();
    const bool jump = game == "Jump";
    ReturningSave();
    // Jump: the first touch starts the climb, then steer left and right. Dodge: leap now and
    // then.
    const std::string play = jump ? "tap 0.5 0.7\nwait 1\ndown 0.3 0.7\nwait 1\nmove 0.7 0.7\n"
                                    "wait 1\nup\nwait 0.5\n"
                                  : "wait 0.5\ntap 0.5 0.5\nwait 0.4\ntap 0.5 0.5\nwait 0.6\n";
    const std::string script = "wait 2.5\ntap @Collect\nwait 4\ntap @Reap\nwait 1\ntap @" + game +
                               "\nwait 1\ntap @Play\nwait 3\n" + DumpLine("start") + play +
                               DumpLine("run") + "tap @Pause\nwait 0.5\n" + DumpLine("paused") +
                               "tap @EndRun\nwait 1.5\n" + DumpLine("over") +
                               "tap @BackToMain\nwait 4\n" + DumpLine("back");
    std::ofstream(root / "script.txt") << script;
    ASSERT_EQ(
        Run(std::string(MURKLE_GAME) + " --headless --data-dir " + (root / "data").string() +
            " --clock 2026-12-23T09:00:00 --seed 7 --script " + (root / "script.txt").string()),
        0)
        << Read(root / "err.txt");

    const char* scene = jump ? "PlatformJumpMinigame" : "DodgeTrackMinigame";
    const Json start = Dump("start"), run = Dump("run"), paused = Dump("paused"),
               over = Dump("over"), back = Dump("back");
    EXPECT_EQ(start["scene"], scene);
    if (jump) {
        EXPECT_EQ(start["minigame"]["score"], 0) << "the climb waits for the first touch";
    }
    EXPECT_GT(run["minigame"]["height"].get<double>(),
              start["minigame"]["height"].get<double>() + 0.5);
    EXPECT_GE(run["minigame"]["score"].get<int>(),
              static_cast<int>(run["minigame"]["height"].get<double>()));
    EXPECT_TRUE(paused["minigame"]["paused"]);
    const Json& result = over["minigame"];
    EXPECT_TRUE(result["resultsShown"]);
    EXPECT_EQ(result["stars"], 0) << "a short climb earns no star";
    const char* bestField = jump ? "miniScoreJump" : "miniScoreDodge";
    EXPECT_EQ(over["state"][bestField], result["score"]);
    EXPECT_EQ(back["scene"], "MainPetScene");
    EXPECT_EQ(back["state"][bestField], result["score"]);
    // Nothing was collected: no collection counted and no energy given.
    EXPECT_EQ(back["state"]["collectMinigameCount"], start["state"]["collectMinigameCount"]);
    EXPECT_EQ(back["state"]["currencySouls"], start["state"]["currencySouls"]);
}

INSTANTIATE_TEST_SUITE_P(Climbs, ClimbSession, ::testing::Values("Jump", "Dodge"));

}  // namespace

namespace {

// The two tool play fields, opened from the help panel's extras, played for a minute each with
// touches and drags: no error is logged, and the way home works.
class FieldSession : public ClimbSession {};

TEST_P(FieldSession, AMinuteOfPlayLogsNoError) {
    const std::string field = GetParam();
    const std::string drags =
        "down 0.5 0.75\nmove 0.4 0.7\nwait 2\nmove 0.6 0.5\nwait 2\nmove 0.5 0.3\nwait 2\nup\n"
        "wait 2\n";
    std::string script =
        "wait 2.5\ntap @Collect\nwait 4\ntap @Help\nwait 1\ntap @Extras\n"
        "wait 0.5\ntap @" +
        field + "\nwait 1\n";
    for (int i = 0; i < 7; ++i) {
        script += drags;
        if (field == "ExtrasToolField" && i == 2) script += "tap @ToolForce\n";
        if (field == "ExtrasToolField" && i == 4) script += "tap @ToolGuide\n";
    }
    script += DumpLine("field") + "tap @FieldBack\nwait 3\n" + DumpLine("home");
    ReturningSave();
    std::ofstream(root / "script.txt") << script;
    ASSERT_EQ(
        Run(std::string(MURKLE_GAME) + " --headless --data-dir " + (root / "data").string() +
            " --clock 2026-12-23T09:00:00 --seed 9 --script " + (root / "script.txt").string()),
        0)
        << Read(root / "err.txt");
    const std::string log = Read(root / "err.txt");
    EXPECT_EQ(log.find("[Error]"), std::string::npos) << log;
    EXPECT_EQ(Dump("field")["scene"],
              field == "ExtrasToolField" ? "ToolPlayField" : "ForceClawField");
    EXPECT_EQ(Dump("home")["scene"], "MainPetScene");
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldSession,
                         ::testing::Values("ExtrasToolField", "ExtrasClawField"));

}  // namespace

namespace {

// The run's holds, played with taps where the finger lands: the help button's tap neither starts
// nor steers a climb, the open help card holds the run still, the app sent to the background
// leaves it paused until Resume, and Home, Retry within the fade's second, then Home again still
// goes home.
class ClimbHolds : public ClimbSession {};

TEST_P(ClimbHolds, HelpBackgroundAndTheWayHome) {
    const std::string game = GetParam();
    ReturningSave();
    const std::string script =
        "wait 2.5\npress Collect\nwait 4\npress Reap\nwait 1\npress " + game +
        "\nwait 1\npress Play\nwait 3\n" + DumpLine("waiting") +
        "tap @Help\nwait 0.5\ntap @HelpClose\nwait 1\n" + DumpLine("helped") +
        "tap 0.5 0.5\nwait 1.5\n" + DumpLine("playing") + "tap @Help\nwait 0.1\n" +
        DumpLine("held") + "wait 8\n" + DumpLine("held8") + "tap @HelpClose\nwait 0.5\n" +
        DumpLine("resumed") + "pause\nwait 1\nresume\nwait 2\n" + DumpLine("background") +
        "tap @Resume\nwait 0.5\npress Pause\nwait 0.3\npress EndRun\nwait 1.5\n" +
        DumpLine("over") +
        "tap @BackToMain\nwait 0.3\ntap @Retry\nwait 0.3\ntap @BackToMain\nwait 3\n" +
        DumpLine("home");
    std::ofstream(root / "script.txt") << script;
    ASSERT_EQ(
        Run(std::string(MURKLE_GAME) + " --headless --data-dir " + (root / "data").string() +
            " --clock 2026-12-23T09:00:00 --seed 7 --script " + (root / "script.txt").string()),
        0)
        << Read(root / "err.txt");

    const Json waiting = Dump("waiting")["minigame"], helped = Dump("helped")["minigame"];
    EXPECT_TRUE(waiting["ready"]) << "the run opens on its touch to start";
    EXPECT_TRUE(helped["ready"]) << "the help button's tap did not start the run";
    EXPECT_EQ(helped["pet"], waiting["pet"]);
    EXPECT_EQ(helped["score"], 0);

    const Json playing = Dump("playing")["minigame"], held = Dump("held")["minigame"],
               held8 = Dump("held8")["minigame"], resumed = Dump("resumed")["minigame"];
    EXPECT_FALSE(playing["ready"]);
    EXPECT_NE(playing["pet"], waiting["pet"]) << "the touch on the card started the run";
    EXPECT_TRUE(held["helpOpen"]);
    EXPECT_EQ(held8["pet"], held["pet"]) << "nothing moves behind the help card";
    EXPECT_EQ(held8["height"], held["height"]);
    EXPECT_EQ(held8["score"], held["score"]);
    EXPECT_FALSE(held8["resultsShown"]);
    EXPECT_FALSE(resumed["helpOpen"]);
    EXPECT_NE(resumed["pet"], held8["pet"]) << "closing the card lets the run go on";

    const Json background = Dump("background")["minigame"];
    EXPECT_TRUE(background["paused"]) << "back from the background, the run waits for Resume";

    const Json over = Dump("over")["minigame"];
    EXPECT_TRUE(over["resultsShown"]);
    EXPECT_EQ(Dump("home")["scene"], "MainPetScene");
}

INSTANTIATE_TEST_SUITE_P(Climbs, ClimbHolds, ::testing::Values("Jump", "Dodge"));

}  // namespace
