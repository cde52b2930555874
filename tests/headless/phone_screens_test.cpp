// Every screen a player meets, measured as a phone shows it: the game runs headless on a
// 390 x 844 screen, a script opens the screen, and `dump` lists its controls. No control that
// takes a press may be smaller than a thumb (44 CSS px each way; a cell of the collapse board
// 40), so each screen is checked whole rather than control by control; and the dressing and reap
// menus open (and swipe) with what the player needs whole on the screen. With large text, in
// either language and on a tall or a short phone, every text grows by about the type's scale
// and still fits, and the layouts that grow for it keep every control apart and on the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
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
    // With settings, the settings file the game starts from; with a size, the screen's.
    Json Play(const std::string& scene, int64_t awayHours, const std::string& script,
              int tutorialStage = 6, const Json& settings = nullptr, int width = Width,
              int height = Height) {
        WriteReturningSave(awayHours * 36'000'000'000LL, [tutorialStage](Json& d) {
            d["currencySouls"] = 1000;
            d["currencyGems"] = 50;
            d["tutorialStage"] = tutorialStage;
        });
        if (!settings.is_null()) std::ofstream(root / "data" / "settings.json") << settings.dump();
        const auto dump = root / "screen.json";
        std::ofstream(root / "script.txt") << script << "dump " << dump.string() << "\nquit\n";
        const std::string command =
            std::string(MURKLE_GAME) + " --headless --window " + std::to_string(width) + "x" +
            std::to_string(height) + " --scene " + scene + " --data-dir " +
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

// ---- large text ----

struct Shape {
    const char* name;
    int width, height;
};
const Shape Shapes[] = {{"Tall", Width, Height}, {"Short", 540, 960}};
const char* const Languages[] = {"en", "es"};

// About the type's scale of 1.3: the fitting's last step and a panel fitted whole to a short
// screen may take a little of it.
constexpr double LeastGrowth = 1.2;

// Texts the layout does not yet give the whole growth (by object name and the English the
// code holds; "" for any), and why. They still fit and grow, less.
const std::set<std::pair<std::string, std::string>> GrowthNotYetHeld = {
    {"Title", "Reap Souls"},  // the reap card fitted to a short screen under the pet's face
};

class LargeText : public ::testing::TestWithParam<std::tuple<Screen, const char*, Shape>>,
                  public PhoneRun {};

// Each text by object name and the English it holds, in the order shown.
std::map<std::string, Json> ByName(const Json& texts) {
    std::map<std::string, Json> out;
    std::map<std::string, int> seen;
    for (const Json& t : texts) {
        const std::string key = t["name"].get<std::string>() + "|" + t["source"].get<std::string>();
        out[key + "|" + std::to_string(seen[key]++)] = t;
    }
    return out;
}

bool Overlap(const Json& a, const Json& b, int width, int height) {
    const double x = std::min(a["x"].get<double>() + a["w"].get<double>(),
                              b["x"].get<double>() + b["w"].get<double>()) -
                     std::max(a["x"].get<double>(), b["x"].get<double>());
    const double y = std::min(a["y"].get<double>() + a["h"].get<double>(),
                              b["y"].get<double>() + b["h"].get<double>()) -
                     std::max(a["y"].get<double>(), b["y"].get<double>());
    return x * width > 1.0 && y * height > 1.0;
}

std::set<std::pair<std::string, std::string>> Overlaps(const Json& live, int width, int height) {
    std::set<std::pair<std::string, std::string>> out;
    const Json& c = live["controls"];
    for (size_t i = 0; i < c.size(); ++i)
        for (size_t j = i + 1; j < c.size(); ++j)
            if (c[i]["interactable"].get<bool>() && c[j]["interactable"].get<bool>() &&
                Overlap(c[i], c[j], width, height))
                out.insert({c[i]["name"].get<std::string>(), c[j]["name"].get<std::string>()});
    return out;
}

TEST_P(LargeText, TextsGrowAndFitAndControlsStayApartAndOnTheScreen) {
    const auto& [s, language, shape] = GetParam();
    Json live[2];
    for (const bool large : {false, true}) {
        live[large] = Play(s.scene, s.awayHours, s.script, 6,
                           {{"textSize", large ? "large" : "normal"},
                            {"reducedMotion", false},
                            {"captions", false},
                            {"haptics", false},
                            {"language", language}},
                           shape.width, shape.height);
        ASSERT_TRUE(live[large].is_object());
    }
    EXPECT_EQ(live[1]["settings"]["textSize"], "large");
    const auto normal = ByName(live[0]["texts"]), large = ByName(live[1]["texts"]);
    ASSERT_FALSE(large.empty());
    for (const auto& [key, t] : large) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(t["fits"].get<bool>()) << "clipped: \"" << t["text"] << "\"";
        const auto before = normal.find(key);
        // A text collapsed to nothing (a counter tucked away) is not read.
        if (before == normal.end() || !before->second["fits"].get<bool>() ||
            before->second["pixels"].get<double>() <= 0.0 || t["pixels"].get<double>() <= 0.0)
            continue;
        const double grown = t["pixels"].get<double>() / before->second["pixels"].get<double>();
        if (GrowthNotYetHeld.count({t["name"].get<std::string>(), ""}) ||
            GrowthNotYetHeld.count(
                {t["name"].get<std::string>(), t["source"].get<std::string>()})) {
            EXPECT_GE(grown, 0.99) << "\"" << t["text"] << "\"";  // never smaller
            continue;
        }
        EXPECT_GE(grown, LeastGrowth) << "\"" << t["text"] << "\" grew only " << grown;
    }
    // No two controls that take presses come to overlap, and each stays thumb-sized and as
    // whole on the screen as at the normal size: a row of wider buttons may run off the side,
    // as it scrolls sideways, but nothing leaves the top or the foot.
    const auto apart = Overlaps(live[0], shape.width, shape.height);
    for (const auto& pair : Overlaps(live[1], shape.width, shape.height))
        EXPECT_TRUE(apart.count(pair)) << pair.first << " overlaps " << pair.second;
    std::set<std::string> wholeBefore;
    std::map<long, int> rows;  // controls by the height of their middle
    auto row = [](const Json& c) {
        return std::lround((c["y"].get<double>() + 0.5 * c["h"].get<double>()) * 100.0);
    };
    for (const Json& c : live[0]["controls"])
        if (Whole(c)) wholeBefore.insert(c["name"]);
    for (const Json& c : live[1]["controls"])
        ++rows[row(c)];
    for (const Json& c : live[1]["controls"]) {
        if (!c["interactable"].get<bool>()) continue;
        const std::string name = c["name"];
        const double least = name.starts_with("Cell_") ? Cell : Thumb;
        EXPECT_GE(c["w"].get<double>() * shape.width, least - 0.5) << name;
        EXPECT_GE(c["h"].get<double>() * shape.height, least - 0.5) << name;
        if (!wholeBefore.count(name)) continue;
        const double y = c["y"], h = c["h"];
        EXPECT_TRUE(y >= -1e-3 && y + h <= 1 + 1e-3) << name << " leaves the screen";
        EXPECT_TRUE(rows[row(c)] >= 3 || Whole(c)) << name << " leaves the screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Phone, LargeText,
                         ::testing::Combine(::testing::ValuesIn(Screens),
                                            ::testing::ValuesIn(Languages),
                                            ::testing::ValuesIn(Shapes)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    std::get<1>(p.param) + "_" + std::get<2>(p.param).name;
                         });

}  // namespace
