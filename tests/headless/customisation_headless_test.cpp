// The dressing menu played from scripts, as a tester would: buying a skull from a save with
// 1000 souls, an item the player cannot pay for, a body, a background, and an eye colour.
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
using Json = nlohmann::json;
using murkle::testing::Swipe;

// Each test writes a save, runs the game on a script in a child process, then compares two kinds
// of evidence: JSON dumped in mid-script for the live menu, and the save read after exit for what
// was kept. The helpers share files under the fixture's root, so WriteSave comes before Game, and
// Game before any dump or save is read. The clock and seed passed to the game are fixed, so the
// outcome does not hang on the day the test runs.
constexpr const char* Clock = "2026-12-23T09:00:00";

class DressingScripts : public ::testing::Test, public murkle::testing::SessionFixture {
protected:
    Json Dump(const fs::path& save) { return DumpSave(save); }
    // A returning player last seen just now (nothing earned while away, so saving is on), with
    // 1000 souls and 50 gems, changed by edit.
    void WriteSave(const std::function<void(Json&)>& edit) {
        // The caller's edit runs last, so it can override the amounts set here: the test of an
        // unaffordable item replaces 1000 souls with 100.
        WriteReturningSave(0, [&](Json& d) {
            d["currencySouls"] = 1000;
            d["currencyGems"] = 50;
            edit(d);
        });
    }
    // Runs a script; the exit status, with standard error kept.
    int Game(const std::string& script) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before the game opens it.
        std::ofstream(root / "script.txt") << script;
        const std::string command = std::string(MURKLE_GAME) + " --headless --data-dir " +
                                    (root / "data").string() + " --clock " + Clock +
                                    " --seed 3 --script " + (root / "script.txt").string() +
                                    " 2> " + (root / "stderr.txt").string();
        // The call blocks until the game has exited, so its dumps and save can be read as soon as
        // Game returns.
        return WEXITSTATUS(std::system(command.c_str()));
    }
    std::string Errors() const { return Read(root / "stderr.txt"); }
    Json LiveDump(const char* name) { return Json::parse(Read(root / name)); }
    // Finds the first item of that name in the slot and returns a reference into state, so the
    // caller must keep state alive while using it. An unknown name gives null, and looking up a
    // key in a const null throws, so a misspelt item fails the test instead of passing as false.
    static const Json& Item(const Json& state, int slot, const std::string& key) {
        for (const Json& item : state["murkleCust"][slot]["items"])
            if (item["itemName"] == key) return item;
        // Static, because the reference handed back must outlive the call.
        static const Json none;
        return none;
    }
    std::string Dumped(const char* name) const { return (root / name).string(); }
};

TEST_F(DressingScripts, ASkullBoughtWithSoulsIsOwnedAndWorn) {
    WriteSave([](Json&) {});
    // The first swipe moves the category row until Skulls can be tapped, the second does the same
    // for the skull in the item list. One dump is taken with the offer open and one after Buy.
    ASSERT_EQ(Game("wait 1\ntap @Customise\nwait 1\n" + Swipe("Pins", 0.8f) +
                   "tap @Skulls\nwait 1\n" + Swipe("011_skull_stnd_std", -1.2f) +
                   "tap @012_skull_stnd_tat\nwait 1\ndump " + Dumped("offer.json") +
                   "\ntap @Buy\nwait 1\ndump " + Dumped("bought.json") + "\nquit\n"),
              0)
        << Errors();
    const Json offer = LiveDump("offer.json");
    EXPECT_EQ(offer["customisation"]["panel"], 0);
    EXPECT_EQ(offer["customisation"]["purchasePopup"], true);
    EXPECT_EQ(offer["customisation"]["previewing"], true);
    EXPECT_EQ(LiveDump("bought.json")["customisation"]["purchasePopup"], false);

    const Json saved = Dump(Save());
    // The skull costs 500: 1000 - 500 leaves 500.
    EXPECT_EQ(saved["currencySouls"], 500);
    EXPECT_EQ(Item(saved, 0, "012_skull_stnd_tat")["isPurchased"], true);
    EXPECT_EQ(saved["g_equipped"][0], true);
    // The worn item is kept as its index in the slot's items, not by name.
    EXPECT_EQ(saved["g_itemID"][0], 1);
}

TEST_F(DressingScripts, AnItemThePlayerCannotPayForCannotBeBought) {
    // Below the skull's price of 500, yet not zero, so a wrong partial charge would show too.
    WriteSave([](Json& d) { d["currencySouls"] = 100; });
    ASSERT_EQ(Game("wait 1\ntap @Customise\nwait 1\n" + Swipe("Pins", 0.8f) +
                   "tap @Skulls\nwait 1\n" + Swipe("011_skull_stnd_std", -1.2f) +
                   "tap @012_skull_stnd_tat\nwait 1\ndump " + Dumped("offer.json") +
                   "\ntap @Buy\nwait 1\ndump " + Dumped("tapped.json") + "\nquit\n"),
              0)
        << Errors();
    EXPECT_EQ(LiveDump("offer.json")["customisation"]["purchasePopup"], true);
    EXPECT_EQ(LiveDump("tapped.json")["customisation"]["purchasePopup"], true)
        << "the greyed Buy takes the tap and does nothing";
    const Json saved = Dump(Save());
    EXPECT_EQ(saved["currencySouls"], 100);
    EXPECT_EQ(Item(saved, 0, "012_skull_stnd_tat")["isPurchased"], false);
    EXPECT_EQ(saved["g_itemID"][0], 0);
}

TEST_F(DressingScripts, ABodyABackgroundAndAnEyeColour) {
    std::string body;
    // The body's name is read out of the save as it is written, so WriteSave must run before the
    // script that taps that name is built. The item is made available and unpurchased so that
    // there is something to buy.
    WriteSave([&](Json& d) {
        Json& item = d["murkleCust"][9]["items"][2];
        item["isAvailable"] = true;
        item["isPurchased"] = false;
        body = item["itemName"];
        d["eyeColour"] = {0.2, 0.4, 0.6, 0.3};
    });
    ASSERT_EQ(Game("wait 1\ntap @Customise\nwait 1\n" + Swipe("Pins", -1.2f) +
                   "tap @Cloaks\nwait 1\ntap @" + body +
                   "\nwait 1\ntap @Buy\nwait 1\ntap @Backgrounds\nwait 1.5\n"
                   "tap @03_bg_forest\nwait 1\ntap @Buy\nwait 1\n" +
                   Swipe("Backgrounds", -0.5f) +
                   "tap @Eyes\nwait 1\n"
                   "dump " +
                   Dumped("eyes.json") + "\ntap @EyeRed\nwait 0.5\nquit\n"),
              0)
        << Errors();
    // Dumped with the sliders open but not yet touched. The tolerance absorbs rounding should 0.3
    // have passed through a float.
    const Json untouched = LiveDump("eyes.json")["state"]["eyeColour"];
    EXPECT_NEAR(untouched[3].get<double>(), 0.3, 1e-6) << "opening the sliders stores nothing";
    const Json saved = Dump(Save());
    EXPECT_EQ(saved["g_itemID"][9], 2);
    EXPECT_EQ(Item(saved, 9, body)["isPurchased"], true);
    EXPECT_EQ(saved["bg_main_set"], "03_bg_forest");
    EXPECT_EQ(Item(saved, 10, "03_bg_forest")["isPurchased"], true);
    // Prices are not fixed here; it is enough that the two purchases together took some of the 50
    // gems.
    EXPECT_LT(saved["currencyGems"].get<int>(), 50);
    // A single tap on the red slider changes red from 0.2 and also raises the fourth number from
    // 0.3 to 1.0.
    EXPECT_EQ(saved["eyeColour"][3], 1.0);
    EXPECT_NE(saved["eyeColour"][0].get<double>(), 0.2);
}

TEST_F(DressingScripts, TheSetsPanelOpensByKindAndRarityAndClosesToTheMainScreen) {
    WriteSave([](Json&) {});
    // No dump follows the HornsSets and Rarity2 taps. They are covered by the exit status, since a
    // tap on a name that does not exist ends the run with an error.
    ASSERT_EQ(Game("wait 1\ntap @Sets\nwait 1\ndump " + Dumped("open.json") +
                   "\ntap @HornsSets\nwait 0.5\ntap @Rarity2\nwait 0.5\ntap @SetsClose\n"
                   "wait 1\ndump " +
                   Dumped("closed.json") + "\nquit\n"),
              0)
        << Errors();
    EXPECT_EQ(LiveDump("open.json")["interfaceState"], "MENUS");
    EXPECT_EQ(LiveDump("closed.json")["interfaceState"], "MAIN");
}

}  // namespace
