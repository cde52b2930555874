// A returning player's game played by finger only: every step a tap or a swipe where the finger
// lands, through the same hit-testing as a phone's screen, and the back key out of every menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/headless/session_fixture.h"

namespace {

using Json = nlohmann::json;
using murkle::testing::Swipe;

// Scripts of taps, swipes and back keys are run by the game in a child process, and the JSON they
// dump along the way is checked afterwards. DumpTo writes the script line that makes a dump and
// Live reads the same file back by the same short name, so Live is of use only once Game has
// returned. SetUp leaves a fresh save with 1000 souls, which serves as the yardstick for whether a
// flow charged anything. Tests that run the game several times write the save again before each
// run, because all runs share one data folder.
class FingerFlows : public ::testing::Test, public murkle::testing::SessionFixture {
protected:
    // A returning player last seen just now, with 1000 souls.
    void SetUp() override {
        WriteReturningSave(0, [](Json& d) { d["currencySouls"] = 1000; });
    }
    // An empty scene leaves out the --scene option, so the game opens where it normally would.
    // Each run overwrites the script and the error file, so Errors speaks of the latest run alone.
    int Game(const std::string& script, const std::string& scene = "") {
        std::ofstream(root / "script.txt") << script;
        const std::string command =
            std::string(MURKLE_GAME) + " --headless" + (scene.empty() ? "" : " --scene " + scene) +
            " --data-dir " + (root / "data").string() +
            " --clock 2026-12-23T09:00:00 --seed 3 --script " + (root / "script.txt").string() +
            " 2> " + (root / "stderr.txt").string();
        return WEXITSTATUS(std::system(command.c_str()));
    }
    std::string Errors() const { return Read(root / "stderr.txt"); }
    // Ends with a newline so that it can be joined straight to the next command.
    std::string DumpTo(const std::string& name) const {
        return "dump " + (root / (name + ".json")).string() + "\n";
    }
    Json Live(const std::string& name) const { return Json::parse(Read(root / (name + ".json"))); }
};

TEST_F(FingerFlows, BuyingThenTheReapMenuToJumpByTapsAlone) {
    // Two taps on Back are needed after buying: the first leaves the item list and the second the
    // dressing menu, where the main dump is taken. The rest of the script goes through the reap
    // menu into the climb.
    const std::string script =
        "wait 2\ntap @Customise\nwait 1.5\n" +
        Swipe("Pins", 0.8f) +  // the category row to its start
        "tap @Skulls\nwait 1.5\n" + Swipe("011_skull_stnd_std", -1.2f) +
        "tap @012_skull_stnd_tat\nwait 1\n" + DumpTo("offer") + "tap @Buy\nwait 1\n" +
        DumpTo("bought") + "tap @Back\nwait 1\ntap @Back\nwait 1.5\n" + DumpTo("main") +
        "tap @Reap\nwait 1\ntap @Jump\nwait 1\ntap @Play\nwait 3\n" + DumpTo("jump") + "quit\n";
    ASSERT_EQ(Game(script), 0) << Errors();

    const Json offer = Live("offer");
    EXPECT_EQ(offer["customisation"]["purchasePopup"], true);
    // Opening the offer must not charge; the 500 souls go only after Buy.
    EXPECT_EQ(offer["state"]["currencySouls"], 1000);
    const Json bought = Live("bought");
    EXPECT_EQ(bought["customisation"]["purchasePopup"], false);
    EXPECT_EQ(bought["state"]["currencySouls"], 500);
    EXPECT_EQ(Live("main")["interfaceState"], "MAIN");
    EXPECT_EQ(Live("jump")["scene"], "PlatformJumpMinigame");
}

TEST_F(FingerFlows, ASwipeOverTheItemsScrollsThemAndOpensNothing) {
    // The first swipe on the items brings the second skull into view. The next one starts on that
    // very skull, where a plain tap would have opened its offer, so it tells a drag from a tap.
    const std::string script = "wait 2\ntap @Customise\nwait 1.5\n" + Swipe("Pins", 0.8f) +
                               "tap @Skulls\nwait 1.5\n" + Swipe("011_skull_stnd_std", -1.2f) +
                               Swipe("012_skull_stnd_tat", 0.4f) + DumpTo("swiped") + "quit\n";
    ASSERT_EQ(Game(script), 0) << Errors();
    const Json swiped = Live("swiped")["customisation"];
    // Panel 0 shows the skull list is still open, so the checks below are not passing merely
    // because the menu was left.
    EXPECT_EQ(swiped["panel"], 0);
    EXPECT_EQ(swiped["purchasePopup"], false);
    EXPECT_EQ(swiped["previewing"], false);
}

// Each row: the menu's button on the main screen, then what it takes to reach the uppermost
// layer the back key must peel off first (each further back key closes one more).
struct BackCase {
    // The control's name without the @, which is added when the script is built.
    const char* menu;
    // Script text run after the menu opens. It must be empty or end in a newline, because the dump
    // command is appended directly to it.
    std::string deeper;
    int keys;  // back keys to the main screen
};

TEST_F(FingerFlows, TheBackKeyReturnsEveryMenuToTheMainScreen) {
    // The number of keys counts layers, not taps: picking Dodge in the reap menu adds none, so one
    // key is enough there, while a picked apple or an open help topic needs a second.
    const BackCase cases[] = {
        {"Customise", "", 1},
        {"Customise", Swipe("Pins", -1.2f) + Swipe("Backgrounds", -0.5f) + "tap @Eyes\nwait 1.5\n",
         2},
        {"Customise", "tap @Neck\nwait 1.5\n", 2},
        {"Toys", "", 1},
        {"Toys", "tap @Apple\nwait 1\n", 2},
        {"Sets", "", 1},
        {"Quests", "", 1},
        {"Help", "", 1},
        {"Help", "tap @HelpDress\nwait 1\n", 2},
        {"Reap", "tap @Dodge\nwait 1\n", 1},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " " + c.deeper);
        // The run before this one used the same data folder, so every row starts from a newly
        // written save.
        WriteReturningSave(0, [](Json& d) { d["currencySouls"] = 1000; });
        std::string script = std::string("wait 2\ntap @") + c.menu + "\nwait 1.5\n" + c.deeper;
        // A dump is taken before each key. With two keys the order is before0, key, before1, key,
        // after, so before1 shows the state with one layer closed.
        for (int i = 0; i < c.keys; ++i)
            script += DumpTo("before" + std::to_string(i)) + "key escape\nwait 1.5\n";
        script += DumpTo("after") + "quit\n";
        ASSERT_EQ(Game(script), 0) << Errors();
        EXPECT_NE(Live("before0")["interfaceState"], "MAIN");
        // Starts at 1 because before0 was checked above; rows with a single key skip this loop.
        for (int i = 1; i < c.keys; ++i)
            EXPECT_NE(Live("before" + std::to_string(i))["interfaceState"], "MAIN")
                << "one back key closes one layer";
        EXPECT_EQ(Live("after")["interfaceState"], "MAIN");
        EXPECT_EQ(Live("after")["state"]["currencySouls"], 1000) << "backing out buys nothing";
    }
}

TEST_F(FingerFlows, TheBackKeyClosesTheOfferBeforeTheItemList) {
    const std::string script = "wait 2\ntap @Customise\nwait 1.5\n" + Swipe("Pins", 0.8f) +
                               "tap @Skulls\nwait 1.5\n" + Swipe("011_skull_stnd_std", -1.2f) +
                               "tap @012_skull_stnd_tat\nwait 1\nkey escape\nwait 1.2\n" +
                               DumpTo("closed") + "key escape\nwait 1.2\n" + DumpTo("list") +
                               "quit\n";
    ASSERT_EQ(Game(script), 0) << Errors();
    // After the first escape only the offer is gone. The second closes the list, which shows as
    // panel -1, and the interface is still CUSTOM, so the dressing menu itself needs a further
    // key.
    const Json closed = Live("closed")["customisation"];
    EXPECT_EQ(closed["purchasePopup"], false);
    EXPECT_EQ(closed["panel"], 0) << "the item list stays under the closed offer";
    EXPECT_EQ(Live("list")["customisation"]["panel"], -1);
    EXPECT_EQ(Live("list")["interfaceState"], "CUSTOM");
}

TEST_F(FingerFlows, APickedToyIsPutBackByTheBackKeyForNothing) {
    const std::string script = "wait 2\ntap @Toys\nwait 1.5\ntap @Apple\nwait 1\n" +
                               DumpTo("picked") + "key escape\nwait 1.2\n" + DumpTo("putBack") +
                               "quit\n";
    ASSERT_EQ(Game(script), 0) << Errors();
    EXPECT_EQ(Live("picked")["play"]["item"], "Apple");
    const Json back = Live("putBack");
    // The back key puts the toy away but stays in the toys menu, and the apple, which costs souls
    // only when the pet receives it, leaves all 1000.
    EXPECT_EQ(back["interfaceState"], "TOYS");
    EXPECT_EQ(back["play"]["item"], nullptr);
    EXPECT_EQ(back["state"]["currencySouls"], 1000);
}

TEST_F(FingerFlows, TheQuestsPanelByTaps) {
    // The same button is tapped twice, once to open an entry and once to close it, and the panel
    // must still be up afterwards.
    const std::string script = "wait 2\ntap @Quests\nwait 1.5\n" + DumpTo("open") +
                               "tap @MinMax\nwait 1\ntap @MinMax\nwait 1\n" + DumpTo("entry") +
                               "tap @QuestsClose\nwait 1.5\n" + DumpTo("closed") + "quit\n";
    ASSERT_EQ(Game(script), 0) << Errors();
    EXPECT_NE(Live("open")["interfaceState"], "MAIN");
    EXPECT_NE(Live("entry")["interfaceState"], "MAIN") << "an entry opens and closes in the panel";
    EXPECT_EQ(Live("closed")["interfaceState"], "MAIN");
}

TEST_F(FingerFlows, AClimbEndingUnderASteeringFingerStaysOnTheResults) {
    // A first touch starts the climb from its ready card; the next one steers it to its end.
    std::string script = "wait 1\ntap 0.5 0.6\nwait 0.3\ndown 0.5 0.6\n";
    // Fifteen rounds of two half-second moves steer for 15 seconds without lifting the finger, so
    // the climb ends while the touch is still held.
    for (int i = 0; i < 15; ++i)
        script += "move 0.2 0.6\nwait 0.5\nmove 0.8 0.6\nwait 0.5\n";
    // The held finger slides onto BackToMain and lifts there. As that touch began elsewhere it
    // must not count as a press, so the lifted dump still shows the climb's scene, and only the
    // fresh tap afterwards leaves it.
    script += DumpTo("over") + "move @BackToMain\nwait 0.5\nup\nwait 2\n" + DumpTo("lifted") +
              "tap @BackToMain\nwait 3\n" + DumpTo("home") + "quit\n";
    ASSERT_EQ(Game(script, "PlatformJumpMinigame"), 0) << Errors();
    EXPECT_EQ(Live("over")["minigame"]["resultsShown"], true);
    EXPECT_EQ(Live("lifted")["scene"], "PlatformJumpMinigame") << "lifting the finger goes nowhere";
    EXPECT_EQ(Live("home")["scene"], "MainPetScene") << "a tap of its own does";
}

// The controls scripts and outside tests name, each on the screen that shows it: every one is a
// scene object a finger can be put on (and lifted elsewhere, so nothing is pressed). A control
// in a scrolling row may lie out of view (a swipe brings it), but must exist.
struct NamedScreen {
    const char* scene;  // empty: the main scene
    const char* setUp;  // presses that open the screen
    // Names in onScreen must be reachable by the finger at once; those in inRow are only required
    // to exist.
    std::vector<const char*> onScreen, inRow;
    int64_t away = 0;  // ticks since the player was last here
};

TEST_F(FingerFlows, EveryNamedControlHasItsSceneObjectOnItsScreen) {
    // Ticks are 100 ns, 10,000,000 to the second, so ten hours is 360,000,000,000. That is too
    // large for 32 bits, hence the LL on the first factor.
    constexpr int64_t TenHours = 10LL * 3600 * 10'000'000;
    // The first row alone uses a long absence, since Collect and WatchAd belong to the rewards for
    // time away. The screens are opened with press instead of tap, so Skulls or Eyes can be opened
    // without first swiping the row to them.
    const NamedScreen screens[] = {
        {"", "wait 2\n", {"Collect", "WatchAd"}, {}, TenHours},
        {"",
         "wait 3\n",
         {"Customise", "Toys", "Reap", "Quests", "Sets", "Help", "Settings", "Head", "Belly",
          "Scythe", "Hand"},
         {}},
        {"", "wait 2\npress Reap\nwait 1\n", {"Jump", "Dodge", "Collapse", "Back"}, {}},
        {"", "wait 2\npress Reap\nwait 1\npress Collapse\nwait 1\n", {"Play", "Back"}, {}},
        {"", "wait 2\npress Energy\nwait 1\n", {"RankUp", "RankBack"}, {}},
        {"", "wait 2\npress Quests\nwait 1\n", {"MinMax", "QuestsClose"}, {}},
        {"", "wait 2\npress Settings\nwait 1\n", {"Close"}, {}},
        {"", "wait 2\npress Help\nwait 1\n", {"HelpClose"}, {}},
        {"", "wait 2\npress Toys\nwait 1\n", {"Apple", "Back"}, {"Brush", "Sandbag"}},
        {"",
         "wait 2\npress Toys\nwait 1\npress Apple\nwait 1\n",
         {"PutBack", "DragItem", "PlayItem"},
         {}},
        {"",
         "wait 2\npress Customise\nwait 1.5\n",
         {"Back"},
         {"Skulls", "Hats", "Horns", "Pins", "Glasses", "Neck", "Wings", "Scythes", "OffHand",
          "Cloaks", "Backgrounds", "Eyes"}},
        {"",
         "wait 2\npress Customise\nwait 1.5\npress Skulls\nwait 1.5\n",
         {"Sort", "011_skull_stnd_std"},
         {"012_skull_stnd_tat"}},
        {"",
         "wait 2\npress Customise\nwait 1.5\npress Skulls\nwait 1.5\n"
         "press 012_skull_stnd_tat\nwait 1\n",
         {"Buy", "NotNow", "CancelBuy"},
         {}},
        {"",
         "wait 2\npress Customise\nwait 1.5\npress Eyes\nwait 1.5\n",
         {"EyeRed", "EyeGreen", "EyeBlue"},
         {}},
        {"",
         "wait 2\npress Sets\nwait 1\n",
         {"Evolution", "HornsSets", "ScythesSets", "SkullsSets", "WingsSets", "MiscSets", "Rarity1",
          "Rarity2", "SetsClose"},
         {}},
        {"PlatformJumpMinigame", "wait 1\n", {"Pause", "Help"}, {}},
        {"PlatformJumpMinigame",
         "wait 1\npress Pause\nwait 1\n",
         {"Resume", "EndRun", "Retry"},
         {}},
        {"PlatformJumpMinigame", "wait 1\npress Help\nwait 1\n", {"HelpForward", "HelpClose"}, {}},
        {"PlatformJumpMinigame",
         "wait 1\npress Help\nwait 1\npress HelpForward\nwait 1\n",
         {"HelpBack"},
         {}},
        {"DodgeTrackMinigame",
         "wait 1\npress Pause\nwait 1\npress EndRun\nwait 3\n",
         {"Collect", "Retry", "BackToMain"},
         {}},
        {"CollapseMinigame", "wait 2\n", {"Cell_0_0", "Pause"}, {}},
    };
    for (const NamedScreen& screen : screens) {
        SCOPED_TRACE(std::string(screen.scene) + " " + screen.setUp);
        WriteReturningSave(screen.away, [](Json& d) { d["currencySouls"] = 1000; });
        std::string script = screen.setUp;
        // Both lists are probed the same way, through pointers so that neither is copied. The
        // finger goes down on the control, moves to a height of -0.5, outside the screen, and
        // lifts there, which leaves the screen unchanged for the next name.
        for (const auto* names : {&screen.onScreen, &screen.inRow})
            for (const char* name : *names)
                script += std::string("try down @") + name + "\nmove 0.5 -0.5\nup\nframes 1\n";
        script += "quit\n";
        // The script's try lets a run go on past a control it cannot touch, so an exit status of 0
        // does not show that all were found. The error text has to be searched as well.
        ASSERT_EQ(Game(script, screen.scene), 0) << Errors();
        const std::string errors = Errors();
        // This message means the name does not exist at all, which is a failure for either list.
        EXPECT_EQ(errors.find("there is no scene object named"), std::string::npos) << errors;
        // Only these names must also be placeable. The colon ends the name in the search, so that
        // Help is not mistaken for HelpClose.
        for (const char* name : screen.onScreen)
            EXPECT_EQ(errors.find(std::string("cannot place the finger on ") + name + ":"),
                      std::string::npos)
                << name << " is not on screen";
    }
}

}  // namespace
