// Every screen a player meets, measured as a phone shows it: the game runs headless on a
// 390 x 844 screen, a script opens the screen, and `dump` lists its controls. No control that
// takes a press may be smaller than a thumb (44 CSS px each way; a cell of the collapse board
// 40), so each screen is checked whole rather than control by control.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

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
    {"Toys", "MainPetScene", 0, "wait 1\npress Toys\nwait 2\n", "Apple"},
    {"Motivation", "MainPetScene", 0, "wait 1\npress Energy\nwait 2\n", "RankBack"},
    {"CollapseBoard", "CollapseMinigame", 0, "wait 2\n", "Cell_0_0"},
    {"JumpRun", "PlatformJumpMinigame", 0, "wait 2\n", "Pause"},
    {"DodgePaused", "DodgeTrackMinigame", 0, "wait 1\npress Pause\nwait 1\n", "Resume"},
    {"Results", "PlatformJumpMinigame", 0, "wait 1\npress Pause\nwait 1\npress EndRun\nwait 4\n",
     "BackToMain"},
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

class ThumbSizes : public ::testing::TestWithParam<Screen>,
                   public murkle::testing::SessionFixture {};

TEST_P(ThumbSizes, NoControlThatTakesAPressIsSmallerThanAThumb) {
    const Screen& s = GetParam();
    WriteReturningSave(s.awayHours * 36'000'000'000LL, [](Json& d) {
        d["currencySouls"] = 1000;
        d["currencyGems"] = 50;
    });
    const auto dump = root / "screen.json";
    std::ofstream(root / "script.txt") << s.script << "dump " << dump.string() << "\nquit\n";
    const std::string command =
        std::string(MURKLE_GAME) + " --headless --window " + std::to_string(Width) + "x" +
        std::to_string(Height) + " --scene " + s.scene + " --data-dir " + (root / "data").string() +
        " --clock 2026-12-23T09:00:00 --seed 3 --script " + (root / "script.txt").string() +
        " 2> " + (root / "stderr.txt").string();
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << Read(root / "stderr.txt");

    const Json live = Json::parse(Read(dump));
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

}  // namespace
