// The game run headless from scripts: replays are exact, time away shows in the saved state,
// a new game saves on quit and comes back on restart, and script mistakes name their line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/headless/session_fixture.h"

namespace {

namespace fs = std::filesystem;
using murkle::testing::Swipe;
using Json = nlohmann::json;

class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(::testing::TempDir()) /
               ("murkle_headless_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "data");
    }
    void TearDown() override { fs::remove_all(root); }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

    // Runs the game; returns its exit status and keeps its standard error.
    int Game(const std::string& script, const std::string& clock, const std::string& dump,
             const std::string& seed = "7") {
        WriteText(root / "script.txt", script);
        const std::string command = std::string(MURKLE_GAME) + " --headless --data-dir " +
                                    (root / "data").string() + " --clock " + clock + " --seed " +
                                    seed + " --script " + (root / "script.txt").string() +
                                    " --dump-state " + dump + " 2> " +
                                    (root / "stderr.txt").string();
        return WEXITSTATUS(std::system(command.c_str()));
    }
    int Tool(const std::string& args) {
        return WEXITSTATUS(std::system(
            (std::string(MURKLE_SAVE_TOOL) + " " + args + " 2> " + (root / "tool.txt").string())
                .c_str()));
    }
    std::string Errors() const { return Read(root / "stderr.txt"); }

    // A returning player's save, last written `away` before 2026-12-23T09:00:00, changed by
    // edit before it is written.
    void ReturningSave(int64_t awayTicks, const std::function<void(Json&)>& edit) {
        const fs::path save = root / "data" / "murkleData.sav", json = root / "save.json";
        ASSERT_EQ(Tool("new " + save.string()), 0) << Read(root / "tool.txt");
        ASSERT_EQ(std::system((std::string(MURKLE_SAVE_TOOL) + " dump " + save.string() + " > " +
                               json.string())
                                  .c_str()),
                  0);
        Json d = Json::parse(Read(json));
        const int64_t then = 639'336'132'000'000'000 - awayTicks;  // before 09:00
        for (const char* field : {"prevDate", "timeAtLastPat", "timeAtCollectMinigame"})
            d[field] = {{"ticks", then}, {"kind", "Local"}};
        d["tutorialStage"] = 6;
        edit(d);
        WriteText(json, d.dump());
        ASSERT_EQ(Tool("write " + json.string() + " " + save.string()), 0)
            << Read(root / "tool.txt");
    }
    Json SavedFile() {
        const fs::path json = root / "saved.json";
        std::system((std::string(MURKLE_SAVE_TOOL) + " dump " +
                     (root / "data" / "murkleData.sav").string() + " > " + json.string())
                        .c_str());
        return Json::parse(Read(json));
    }

    fs::path root;
};

TEST_F(Headless, TheSameScriptClockAndSeedGiveTheSameState) {
    const std::string script =
        "wait 2\npause\nclock +3h\nresume\nframes 30\ntap 0.5 0.5\nwait 1.5\nquit\n";
    const fs::path a = root / "a.json", b = root / "b.json";
    ASSERT_EQ(Game(script, "2026-12-23T09:00:00", a.string()), 0) << Errors();
    fs::remove_all(root / "data");
    fs::create_directories(root / "data");
    ASSERT_EQ(Game(script, "2026-12-23T09:00:00", b.string()), 0) << Errors();
    EXPECT_EQ(Read(a), Read(b));
    EXPECT_FALSE(Read(a).empty());
}

TEST_F(Headless, ANewGameSavesOnQuitAndLoadsAgainOnRestart) {
    const fs::path dump = root / "state.json";
    ASSERT_EQ(Game("wait 1\nrestart\nwait 1\n", "2026-12-23T09:00:00", dump.string()), 0)
        << Errors();
    ASSERT_TRUE(fs::exists(root / "data" / "murkleData.sav"));
    const Json state = Json::parse(Read(dump));
    EXPECT_EQ(state["currencySouls"], 550);
    // The second run started from the file the first one wrote when it quit, about a second
    // in; the device clock ran on from there.
    const int64_t nine = 639'336'132'000'000'000;  // 2026-12-23T09:00:00
    EXPECT_GT(state["prevDate"]["ticks"].get<int64_t>(), nine + 9'000'000);
    EXPECT_EQ(state["prevDate"]["ticks"], state["currDate"]["ticks"]);
    EXPECT_EQ(state["rankQuests"].size(), 20u);
    EXPECT_EQ(state["dailyQuests"].size(), 3u);
}

TEST_F(Headless, TimeAwayShowsInTheState) {
    // A returning player's save written the evening before (13 hours before nine): happiest
    // mood, petted just then, every minigame collection used.
    const fs::path save = root / "data" / "murkleData.sav", json = root / "save.json";
    ReturningSave(13LL * 3600 * 10'000'000, [](Json& d) {
        d["tutorialStage"] = 5;
        d["emotionalState"] = 4;
        d["maxMotivation"] = 480;
        d["patsMotivationSoFar"] = 60;
        d["collectMinigameCount"] = 5;
    });

    const fs::path dump = root / "state.json";
    // 16 h 30 min later: one mood step, the pats reset, all five collections back.
    ASSERT_EQ(Game("wait 1\n", "2026-12-23T12:30:00", dump.string()), 0) << Errors();
    const Json state = Json::parse(Read(dump));
    EXPECT_EQ(state["emotionalState"], 3);
    EXPECT_EQ(state["patsMotivationSoFar"], 0);
    EXPECT_EQ(state["collectMinigameCount"], 0);
    EXPECT_EQ(state["tutorialStage"], 5);
    // The rewards for the time away were not collected, so nothing was saved over the file.
    ASSERT_EQ(std::system(
                  (std::string(MURKLE_SAVE_TOOL) + " dump " + save.string() + " > " + json.string())
                      .c_str()),
              0);
    EXPECT_EQ(Json::parse(Read(json))["emotionalState"], 4);
}

// Ten hours away with 48 energy: 24 souls from the energy, 36 from the time without, and two
// gems; watching the advert doubles both before collecting. Collecting allows saving.
TEST_F(Headless, TheIdleRewardsAreCollectedAndSaved) {
    constexpr int64_t tenHours = 10LL * 3600 * 10'000'000;
    struct Case {
        const char* ads;
        const char* script;
        int souls, gems;
    };
    const Case cases[] = {
        {"finished", "wait 1\ntap @Collect\nwait 4\nquit\n", 60, 2},
        {"finished", "wait 1\ntap @WatchAd\nwait 0.5\ntap @Collect\nwait 4\nquit\n", 120, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        fs::remove_all(root / "data");
        fs::create_directories(root / "data");
        ReturningSave(tenHours, [](Json& d) {
            d["motivationAmount"] = 48.0;
            d["emotionalState"] = 2;
            d["currencySouls"] = 100;
            d["currencyGems"] = 10;
            d["timeSinceLastIdlePremium"] = {{"ticks", 0}};
        });
        WriteText(root / "script.txt", c.script);
        const std::string command =
            std::string(MURKLE_GAME) + " --headless --ads " + c.ads + " --data-dir " +
            (root / "data").string() + " --clock 2026-12-23T09:00:00 --seed 7 --script " +
            (root / "script.txt").string() + " 2> " + (root / "stderr.txt").string();
        ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << Errors();
        const Json saved = SavedFile();
        EXPECT_EQ(saved["currencySouls"], 100 + c.souls) << Errors();
        EXPECT_EQ(saved["currencyGems"], 10 + c.gems);
        EXPECT_FLOAT_EQ(saved["motivationAmount"].get<float>(), 0.0f);
    }
}

// A minute away with full energy earns nothing: no rewards screen, straight to the main screen,
// and the game saves when it quits.
TEST_F(Headless, NothingEarnedGoesStraightToTheMainScreen) {
    ReturningSave(60LL * 10'000'000, [](Json& d) {
        d["emotionalState"] = 2;
        d["maxMotivation"] = 360;
        d["motivationAmount"] = 360.0;
        d["currencySouls"] = 100;
    });
    const fs::path dump = root / "state.json";
    ASSERT_EQ(Game("wait 1\ntap @Reap\nwait 1\nquit\n", "2026-12-23T09:00:00", dump.string()), 0)
        << Errors();
    EXPECT_EQ(Errors().find("Collect"), std::string::npos);
    const Json saved = SavedFile();
    EXPECT_EQ(saved["currencySouls"], 100);
    EXPECT_FLOAT_EQ(saved["motivationAmount"].get<float>(), 359.0f);
    EXPECT_NE(Errors().find("Interface state: REAP"), std::string::npos) << Errors();
}

TEST_F(Headless, PattingTheHeadOfAReturningPlayersPetRaisesItsEnergy) {
    const int64_t nine = 639'336'132'000'000'000;  // 2026-12-23T09:00:00
    ReturningSave(0, [](Json& d) {
        d["emotionalState"] = 2;
        d["maxMotivation"] = 360;
        d["motivationAmount"] = 100.0;
        d["patsMotivationSoFar"] = 0;
    });

    // Held on the head for 3.7 s: a point every half second, then the big reaction's 40.
    const fs::path dump = root / "state.json";
    ASSERT_EQ(
        Game("wait 1\ndown @Head\nwait 3.7\nup\nwait 0.5\n", "2026-12-23T09:00:00", dump.string()),
        0)
        << Errors();
    const Json state = Json::parse(Read(dump));
    const int pats = state["patsMotivationSoFar"].get<int>();
    EXPECT_GE(pats, 46);
    EXPECT_LE(pats, 47);
    EXPECT_FLOAT_EQ(state["motivationAmount"].get<float>(), 100.0f + static_cast<float>(pats));
    EXPECT_EQ(state["emotionalState"], 2);
    EXPECT_GT(state["timeAtLastPat"]["ticks"].get<int64_t>(), nine);
}

// The first run's skull: it rises and bobs from about 9.6 s; a finger on it and two quick
// moves up flick it into the pit; the flash clears on the pet asleep about 11 s later.
constexpr const char* FlickTheSkull =
    "wait 10\n"
    "down @Skull\nframes 1\nmove 0.5 0.30\nframes 1\nmove 0.5 0.20\nframes 1\nup\n"
    "wait 12\n";

// A flick counts when the finger lifts moving or a moment after its last step (a phone often
// reports the lift a frame or two late); a finger that stopped and then lifted only lets go.
TEST_F(Headless, TheSkullFliesIntoThePitFromAFlickLiftedLate) {
    const struct {
        const char* beforeLifting;
        int stage;  // 7: the pet rose from the pit; 4: the skull still waits over it
    } cases[] = {{"frames 1", 7}, {"frames 3", 7}, {"wait 0.5", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.beforeLifting);
        const fs::path dump = root / "state.json", live = root / "live.json";
        fs::remove_all(root / "data");
        fs::create_directories(root / "data");
        ASSERT_EQ(Game(std::string("wait 10\ndown @Skull\nframes 1\nmove 0.5 0.30\nframes 1\n"
                                   "move 0.5 0.20\n") +
                           c.beforeLifting + "\nup\nwait 12\ndump " + live.string() + "\n",
                       "2026-12-23T09:00:00", dump.string()),
                  0)
            << Errors();
        EXPECT_EQ(Json::parse(Read(live))["intro"]["stage"], c.stage);
    }
}

// A first run shows the pet asleep after the skull pit; taps beside it do nothing, a tap on it
// wakes it into the main screen.
TEST_F(Headless, AFirstRunWakesThePetWithATap) {
    const fs::path dump = root / "state.json", asleep = root / "asleep.json";
    ASSERT_EQ(Game(std::string(FlickTheSkull) + "tap 0.1 0.1\nwait 1\ndump " + asleep.string() +
                       "\ntap @Head\nwait 1\n",
                   "2026-12-23T09:00:00", dump.string()),
              0)
        << Errors();
    EXPECT_EQ(Json::parse(Read(asleep))["intro"], Json({{"stage", 7}, {"active", true}}));
    EXPECT_NE(Errors().find("Interface state: MAIN"), std::string::npos) << Errors();
}

// A brand-new game from the black screen: the skull flicked into the pit, the pet woken, and
// the first tutorial section done by petting: head, belly, head again.
TEST_F(Headless, AFirstRunGoesFromTheSkullPitIntoTheTutorial) {
    const fs::path dump = root / "state.json", woken = root / "woken.json";
    const std::string script = std::string(FlickTheSkull) + "tap @Head\nwait 1\ndump " +
                               woken.string() +
                               "\nwait 2\n"
                               "down @Head\nwait 1.5\nup\nwait 1\n"
                               "down @Belly\nwait 1.5\nup\nwait 1\n"
                               "down @Head\nwait 1.5\nup\nwait 1\nquit\n";
    ASSERT_EQ(Game(script, "2026-12-23T09:00:00", dump.string()), 0) << Errors();
    const Json live = Json::parse(Read(woken));
    EXPECT_EQ(live["intro"], Json({{"stage", 8}, {"active", false}}));
    EXPECT_EQ(live["tutorial"], Json({{"stage", 0}, {"step", 0}, {"complete", false}}));
    EXPECT_EQ(live["interfaceState"], "MAIN");
    EXPECT_EQ(SavedFile()["tutorialStage"], 1);
}

// The reap section ends when a game starts; back in the main scene (here: the next start, as
// this build has no minigame scenes) the final panel's button, pressed twice, ends the tutorial.
// The skip switch is then shown on and a flip keeps it complete.
TEST_F(Headless, TheReapSectionAndTheFinalPanelEndTheTutorial) {
    ReturningSave(13LL * 3600 * 10'000'000, [](Json& d) { d["tutorialStage"] = 3; });
    const fs::path dump = root / "state.json", reaped = root / "reaped.json",
                   done = root / "done.json";
    const std::string script =
        "wait 2\ntap @Collect\nwait 3\n"
        "tap @Reap\nwait 1\ntap @Jump\nwait 1\ntap @Play\nwait 2\n"
        "dump " +
        reaped.string() +
        "\nrestart\nwait 3\n"
        "tap @TutorialDone\nwait 1\ntap @TutorialDone\nwait 1\n"
        "tap @Settings\nwait 0.5\ntap @SkipTutorial\nwait 0.5\n"
        "dump " +
        done.string() + "\nquit\n";
    ASSERT_EQ(Game(script, "2026-12-23T09:00:00", dump.string()), 0) << Errors();
    EXPECT_EQ(Json::parse(Read(reaped))["tutorial"],
              Json({{"stage", 5}, {"step", 0}, {"complete", false}}));
    EXPECT_EQ(Json::parse(Read(done))["tutorial"],
              Json({{"stage", 6}, {"step", 0}, {"complete", true}}));
    EXPECT_EQ(SavedFile()["tutorialStage"], 6);
}

TEST_F(Headless, ScriptMistakesNameTheirLine) {
    const fs::path dump = root / "state.json";
    EXPECT_EQ(Game("wait 1\n# a comment\njump 3\n", "2026-12-23T09:00:00", dump.string()), 1);
    EXPECT_NE(Errors().find("line 3"), std::string::npos) << Errors();
    EXPECT_NE(Errors().find("jump"), std::string::npos) << Errors();
    EXPECT_EQ(Game("clock tomorrow\n", "2026-12-23T09:00:00", dump.string()), 1);
    EXPECT_NE(Errors().find("line 1"), std::string::npos) << Errors();
    EXPECT_EQ(Game("tap @Nowhere\n", "2026-12-23T09:00:00", dump.string()), 1);
    EXPECT_NE(Errors().find("Nowhere"), std::string::npos) << Errors();
}

TEST_F(Headless, ADamagedSaveIsReportedAndLeftAlone) {
    WriteText(root / "data" / "murkleData.sav", "garbage");
    const fs::path dump = root / "state.json";
    ASSERT_EQ(Game("wait 1\n", "2026-12-23T09:00:00", dump.string()), 0);
    EXPECT_NE(Errors().find("Error Type: SaveLoad. Data failed to translate from file."),
              std::string::npos);
    EXPECT_EQ(Read(root / "data" / "murkleData.sav"), "garbage");
}

// Play mode from a returning player's save: a thrown apple is caught and paid for; a sideways
// flick and a put-back cost nothing; the brush pays after 4 s of brushing across two holds; a
// sandbag held in the punch area bursts and pays.
TEST_F(Headless, PlayModeChargesOnlyWhatThePetReceives) {
    ReturningSave(60LL * 10'000'000, [](Json&) {});
    const auto dump = [&](const char* name) { return (root / name).string(); };
    const std::string script =
        "wait 1\ntap @Toys\nwait 1\ndump " + dump("open.json") +
        "\ntap @Apple\nwait 1\ndown @PlayItem\nframes 2\nmove 0.5 0.74\nframes 1\n"
        "move 0.5 0.70\nframes 1\nup\nframes 1\ndump " +
        dump("thrown.json") + "\nwait 2\ndump " + dump("caught.json") + "\n" +
        Swipe("Apple", -0.4f) +
        "tap @Milk\nwait 1\ndown @PlayItem\nframes 2\nmove 0.62 0.79\nframes 1\n"
        "move 0.72 0.78\nframes 1\nup\nframes 5\ndump " +
        dump("sideways.json") + "\ntap @PutBack\nframes 5\ndump " + dump("putback.json") + "\n" +
        Swipe("Milk", -1.0f) +
        "tap @Brush\nwait 1\ndown @PlayItem\nframes 2\nmove @Head\nwait 2\nup\nwait 1\n"
        "dump " +
        dump("brushed.json") +
        "\ndown @PlayItem\nframes 2\nmove @Head\nwait 2.3\nup\nframes 2\ndump " +
        dump("brushpaid.json") +
        "\ntap @Sandbag\nwait 1\ndown @PlayItem\nframes 2\nmove @PunchArea\nwait 4\nup\n"
        "frames 2\ndump " +
        dump("burst.json") + "\nquit\n";
    ASSERT_EQ(Game(script, "2026-12-23T09:00:00", (root / "end.json").string()), 0) << Errors();
    auto live = [&](const char* name) { return Json::parse(Read(root / name)); };
    const Json open = live("open.json");
    ASSERT_EQ(open["interfaceState"], "TOYS");
    const int souls = open["state"]["currencySouls"];
    const float motivation = open["state"]["motivationAmount"];
    EXPECT_EQ(live("thrown.json")["play"]["touchState"], "THROWN_MURKLE");
    EXPECT_EQ(live("thrown.json")["play"]["item"], "Apple");
    const Json caught = live("caught.json");
    EXPECT_EQ(caught["state"]["currencySouls"], souls - 10);
    EXPECT_FLOAT_EQ(caught["state"]["motivationAmount"].get<float>(), motivation + 30.0f);
    const Json sideways = live("sideways.json");
    EXPECT_EQ(sideways["play"]["touchState"], "IDLE");
    EXPECT_EQ(sideways["play"]["item"], "Milk");
    EXPECT_EQ(sideways["state"]["currencySouls"], souls - 10);
    EXPECT_EQ(live("putback.json")["play"]["item"], nullptr);
    EXPECT_EQ(live("putback.json")["state"]["currencySouls"], souls - 10);
    EXPECT_EQ(live("brushed.json")["play"]["item"], "Brush");
    EXPECT_EQ(live("brushed.json")["state"]["currencySouls"], souls - 10);
    EXPECT_EQ(live("brushpaid.json")["play"]["item"], nullptr);
    EXPECT_EQ(live("brushpaid.json")["state"]["currencySouls"], souls - 30);
    EXPECT_EQ(live("burst.json")["play"]["item"], nullptr);
    EXPECT_EQ(live("burst.json")["state"]["currencySouls"], souls - 80);
    const Json saved = SavedFile();
    EXPECT_EQ(saved["currencySouls"], souls - 80);
    EXPECT_FLOAT_EQ(saved["motivationAmount"].get<float>(), motivation + 210.0f);
}

// A toss lifted a frame or two after the finger's last move still goes to the pet; one held
// still first is only let go.
TEST_F(Headless, ATossLiftedLateStillGoesToThePet) {
    const struct {
        const char* beforeLifting;
        const char* state;
    } cases[] = {
        {"frames 1", "THROWN_MURKLE"}, {"frames 3", "THROWN_MURKLE"}, {"wait 0.5", "IDLE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.beforeLifting);
        ReturningSave(60LL * 10'000'000, [](Json&) {});
        const fs::path live = root / "live.json";
        const std::string script =
            std::string(
                "wait 1\ntap @Toys\nwait 1\ntap @Apple\nwait 1\ndown @PlayItem\n"
                "frames 2\nmove 0.5 0.74\nframes 1\nmove 0.5 0.70\n") +
            c.beforeLifting + "\nup\nframes 1\ndump " + live.string() + "\nquit\n";
        ASSERT_EQ(Game(script, "2026-12-23T09:00:00", (root / "end.json").string()), 0) << Errors();
        EXPECT_EQ(Json::parse(Read(live))["play"]["touchState"], c.state);
    }
}

TEST_F(Headless, PlayModeOffersOnlyWhatThePlayerCanPayFor) {
    ReturningSave(60LL * 10'000'000, [](Json& d) { d["currencySouls"] = 5; });
    const std::string script = "wait 1\ntap @Toys\nwait 1\ntap @Apple\nframes 5\ndump " +
                               (root / "dear.json").string() + "\ntap @Ball\nframes 5\ndump " +
                               (root / "free.json").string() + "\n";
    ASSERT_EQ(Game(script, "2026-12-23T09:00:00", (root / "end.json").string()), 0) << Errors();
    const Json dear = Json::parse(Read(root / "dear.json"));
    EXPECT_EQ(dear["play"]["item"], nullptr);
    EXPECT_EQ(dear["state"]["currencySouls"], 5);
    EXPECT_EQ(Json::parse(Read(root / "free.json"))["play"]["item"], "Ball");
}

// The whole first run walked by script: the pet's section, then the dressing menu (the offered
// horns bought and the menu left), the toys (the free ball flicked to the pet, the list left),
// a climb from the reap menu and back, and the final panel's two pages.
TEST_F(Headless, TheWholeTutorialCanBeWalkedToTheEnd) {
    const fs::path dump = root / "state.json";
    const std::string script = std::string(FlickTheSkull) +
                               "tap @Head\n"
                               "wait 3\n"
                               "down @Head\n"
                               "wait 1.5\n"
                               "up\n"
                               "wait 1\n"
                               "down @Belly\n"
                               "wait 1.5\n"
                               "up\n"
                               "wait 1\n"
                               "down @Head\n"
                               "wait 1.5\n"
                               "up\n"
                               "wait 2\n"
                               "tap @Customise\n"
                               "wait 2\n" +
                               Swipe("Pins", 0.8f) +  // the category row to its start
                               "tap @Horns\n"
                               "wait 2\n"
                               "tap @011_horns_round_standard\n"
                               "wait 1.5\n"
                               "tap @Buy\n"
                               "wait 2\n"
                               "tap @Back\n"
                               "wait 1.5\n"
                               "tap @Back\n"
                               "wait 2\n"
                               "tap @Toys\n"
                               "wait 2\n"
                               "tap @Ball\n"
                               "wait 2\n"
                               "down @PlayItem\n"
                               "frames 1\n"
                               "move 0.5 0.45\n"
                               "frames 1\n"
                               "move 0.5 0.35\n"
                               "frames 1\n"
                               "up\n"
                               "wait 4\n"
                               "tap @Back\n"
                               "wait 2\n"
                               "tap @Reap\n"
                               "wait 1.5\n"
                               "tap @Jump\n"
                               "wait 1\n"
                               "tap @Play\n"
                               "wait 3\n"
                               "tap @Pause\n"
                               "wait 0.5\n"
                               "tap @EndRun\n"
                               "wait 1.5\n"
                               "tap @BackToMain\n"
                               "wait 5\n"
                               "tap @Back\n"
                               "wait 2\n"
                               "tap @TutorialDone\n"
                               "wait 1.5\n"
                               "tap @TutorialDone\n"
                               "wait 2\n";
    ASSERT_EQ(Game(script, "2026-12-23T09:00:00", dump.string()), 0) << Errors();
    EXPECT_EQ(SavedFile()["tutorialStage"], 6);
}

}  // namespace
