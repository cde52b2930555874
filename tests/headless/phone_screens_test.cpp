// Every screen a player meets, measured as a phone shows it: the game runs headless on a
// 390 x 844 screen, a script opens the screen, and `dump` lists its controls. No control that
// takes a press may be smaller than a thumb (44 CSS px each way; a cell of the collapse board
// 40), so each screen is checked whole rather than control by control; and the dressing and reap
// menus open (and swipe) with what the player needs whole on the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "tests/headless/session_fixture.h"

namespace {

using Json = nlohmann::json;

constexpr int Width = 390, Height = 844;
constexpr double Thumb = 44.0, Cell = 40.0;

struct Screen {
    const char* name;
    const char* scene;
    int64_t awayHours;    // the returning player's time away (rewards waiting when above 0)
    const char* script;   // brings the screen up
    const char* control;  // a control the screen shows, so a screen that did not open fails
};

const Screen Screens[] = {
    {"Main", "MainPetScene", 0, "wait 2\n", "Customise"},
    {"AwayRewards", "MainPetScene", 5, "wait 2\n", "Collect"},
    {"DressingCategories", "MainPetScene", 0, "wait 1\npress Customise\nwait 2\n", "Skulls"},
    {"DressingItems", "MainPetScene", 0, "wait 1\npress Customise\nwait 2\npress Skulls\nwait 2\n",
     "Sort"},
    {"PurchasePopup", "MainPetScene", 0,
     "wait 1\npress Customise\nwait 2\npress Skulls\nwait 2\npress 012_skull_stnd_tat\nwait 1\n",
     "Buy"},
    {"EyeColour", "MainPetScene", 0, "wait 1\npress Customise\nwait 2\npress Eyes\nwait 2\n",
     "EyeRed"},
    {"ReapMenu", "MainPetScene", 0, "wait 1\npress Reap\nwait 2\npress Jump\nwait 2\n", "Play"},
    {"Quests", "MainPetScene", 0, "wait 1\npress Quests\nwait 2\n", "MinMax"},
    {"Sets", "MainPetScene", 0, "wait 1\npress Sets\nwait 2\n", "Rarity1"},
    {"Help", "MainPetScene", 0, "wait 1\npress Help\nwait 2\n", "Extras"},
    {"Settings", "MainPetScene", 0, "wait 1\npress Settings\nwait 2\n", "TextSize"},
    {"Toys", "MainPetScene", 0, "wait 1\npress Toys\nwait 2\n", "Apple"},
    {"Motivation", "MainPetScene", 0, "wait 1\npress Energy\nwait 2\n", "RankBack"},
    {"CollapseBoard", "CollapseMinigame", 0, "wait 2\n", "Cell_0_0"},
    {"JumpRun", "PlatformJumpMinigame", 0, "wait 2\n", "Pause"},
    {"JumpHelp", "PlatformJumpMinigame", 0,
     "wait 1\npress Help\nwait 1\npress HelpForward\nwait 1\n", "HelpBack"},
    {"DodgePaused", "DodgeTrackMinigame", 0, "wait 1\npress Pause\nwait 1\n", "Resume"},
    {"Results", "PlatformJumpMinigame", 0, "wait 1\npress Pause\nwait 1\npress EndRun\nwait 4\n",
     "BackToMain"},
    {"SoulField", "ToolPlayField", 0, "wait 2\n", "FieldBack"},
    {"ClawField", "ForceClawField", 0, "wait 2\n", "FieldBack"},
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

// Runs a script on the phone-sized screen from a returning player's save (tutorial at the given
// stage) and returns what its last line dumps.
class PhoneRun : public murkle::testing::SessionFixture {
public:
    Json Play(const std::string& scene, int64_t awayHours, const std::string& script,
              int tutorialStage = 6) {
        WriteReturningSave(awayHours * 36'000'000'000LL, [tutorialStage](Json& d) {
            d["currencySouls"] = 1000;
            d["currencyGems"] = 50;
            d["tutorialStage"] = tutorialStage;
        });
        const auto dump = root / "screen.json";
        std::ofstream(root / "script.txt") << script << "dump " << dump.string() << "\nquit\n";
        const std::string command =
            std::string(MURKLE_GAME) + " --headless --window " + std::to_string(Width) + "x" +
            std::to_string(Height) + " --scene " + scene + " --data-dir " +
            (root / "data").string() + " --clock 2026-12-23T09:00:00 --seed 3 --script " +
            (root / "script.txt").string() + " 2> " + (root / "stderr.txt").string();
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << Read(root / "stderr.txt");
        return Json::parse(Read(dump), nullptr, false);
    }
};

class ThumbSizes : public ::testing::TestWithParam<Screen>, public PhoneRun {};

TEST_P(ThumbSizes, NoControlThatTakesAPressIsSmallerThanAThumb) {
    const Screen& s = GetParam();
    const Json live = Play(s.scene, s.awayHours, s.script);
    ASSERT_TRUE(live.is_object());
    EXPECT_EQ(live["screen"], Json({{"width", Width}, {"height", Height}}));
    bool found = false;
    for (const Json& c : live["controls"]) {
        const std::string name = c["name"];
        found = found || name == s.control;
        if (!c["interactable"].get<bool>()) continue;
        const double least = name.starts_with("Cell_") ? Cell : Thumb;
        const double w = c["w"].get<double>() * Width, h = c["h"].get<double>() * Height;
        EXPECT_GE(w, least) << name << " is " << w << " x " << h << " px";
        EXPECT_GE(h, least) << name << " is " << w << " x " << h << " px";
    }
    EXPECT_TRUE(found) << s.control << " is not on the screen";
}

INSTANTIATE_TEST_SUITE_P(Phone, ThumbSizes, ::testing::ValuesIn(Screens),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- what is whole on the screen as a menu opens ----

bool Whole(const Json& c) {
    constexpr double Slack = 1e-3;
    const double x = c["x"], y = c["y"], w = c["w"], h = c["h"];
    return x >= -Slack && y >= -Slack && x + w <= 1 + Slack && y + h <= 1 + Slack;
}
const Json* Control(const Json& live, const std::string& name) {
    for (const Json& c : live["controls"])
        if (c["name"] == name) return &c;
    return nullptr;
}

struct Opening {
    const char* name;
    int tutorialStage;
    const char* script;
    std::vector<std::string> whole;  // controls that must lie whole on the screen
};

const Opening MenuOpenings[] = {
    {"CategoriesFromTheFirst", 6, "wait 1\npress Customise\nwait 2\n", {"Skulls", "Hats"}},
    {"CategoriesAtTheTutorialsHorns", 1, "wait 1\npress Customise\nwait 2\n", {"Horns"}},
    {"ItemsFromTheFirst",
     6,
     "wait 1\npress Customise\nwait 2\npress Skulls\nwait 2\n",
     {"RemoveItem", "011_skull_stnd_std", "081_skull_smll_std", "091_skull_ogre_std"}},
    {"ReapChosenCardWhole",
     6,
     "wait 1\npress Reap\nwait 2\npress Jump\nwait 2\n",
     {"Jump", "Play", "Back"}},
    // A swipe to the left brings the next game to the middle and chooses it.
    {"ReapSwipedToTheNext",
     6,
     "wait 1\npress Reap\nwait 2\npress Jump\nwait 2\ndown 0.7 0.8\nframes 2\n"
     "move 0.55 0.8\nframes 2\nmove 0.4 0.8\nframes 2\nup\nwait 1.5\n",
     {"Dodge", "Play"}},
};

void PrintTo(const Opening& o, std::ostream* os) {
    *os << o.name;
}

class Openings : public ::testing::TestWithParam<Opening>, public PhoneRun {};

TEST_P(Openings, WhatThePlayerNeedsIsWholeOnTheScreen) {
    const Opening& o = GetParam();
    const Json live = Play("MainPetScene", 0, o.script, o.tutorialStage);
    ASSERT_TRUE(live.is_object());
    for (const std::string& name : o.whole) {
        const Json* c = Control(live, name);
        ASSERT_TRUE(c) << name << " is not on the screen";
        EXPECT_TRUE(Whole(*c)) << name << " is cut by the screen's edge: " << c->dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Phone, Openings, ::testing::ValuesIn(MenuOpenings),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
