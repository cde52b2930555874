// The dressed pet on the main scene, in a few outfits: each run starts from a returning player's
// save with a body, items and a background, and keeps its screenshot in the build tree (the
// "screenshots" folder) for people to look at. The checks are coarse: the pet is drawn over
// its background, in front of the camera, and a different outfit gives a different picture.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../engine/render/offscreen_game.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using murkle::testing::OffscreenGame;
using murkle::testing::Shot;

struct Outfit {
    const char* name;
    int body;                  // item index in the body slot
    std::array<int, 9> items;  // per wearing point, -1 for nothing
    const char* background;
    int mood;
};

// Item indices: skulls, hats, horns, pins, glasses, neck, wings, scythes, off-hand.
const Outfit Outfits[] = {
    {"baby_graveyard", 0, {0, -1, -1, -1, -1, -1, -1, 0, -1}, "01_bg_grave", 2},
    {"chase_child_moon", 4, {5, 0, -1, -1, 1, -1, -1, 4, -1}, "02_bg_moon", 3},
    {"force_teen_forest", 8, {12, -1, 8, -1, -1, 2, 10, 12, -1}, "03_bg_forest", 4},
    {"guide_adult_temple", 12, {21, 3, 16, -1, 3, 5, 22, 30, -1}, "06_bg_temple", 4},
    {"guidechase_adult_beach", 21, {33, 2, 30, -1, 0, 7, 35, 40, -1}, "05_bg_beach", 1},
};

class DressingShots : public OffscreenGame {
protected:
    int SaveTool(const std::string& args) {
        return WEXITSTATUS(std::system((std::string(MURKLE_SAVE_TOOL) + " " + args + " > " +
                                        (root / "tool.txt").string() + " 2>&1")
                                           .c_str()));
    }

    // A returning player's save, last written `away` ticks before the test clock, changed by
    // edit.
    void WriteSave(int64_t away, const std::function<void(Json&)>& edit) {
        const fs::path save = root / "data" / "murkleData.sav", json = root / "save.json";
        ASSERT_EQ(SaveTool("new " + save.string()), 0);
        ASSERT_EQ(std::system((std::string(MURKLE_SAVE_TOOL) + " dump " + save.string() + " > " +
                               json.string())
                                  .c_str()),
                  0);
        std::ifstream in(json);
        Json d = Json::parse(in);
        const int64_t then = 639'336'132'000'000'000 - away;  // before 2026-12-23T09:00:00
        for (const char* field : {"prevDate", "timeAtLastPat", "timeAtCollectMinigame"})
            d[field] = {{"ticks", then}, {"kind", "Local"}};
        d["tutorialStage"] = 6;
        edit(d);
        std::ofstream(json) << d.dump();
        ASSERT_EQ(SaveTool("write " + json.string() + " " + save.string()), 0);
    }
    void WriteSave(const Outfit& outfit) {
        WriteSave(0, [&](Json& d) {
            d["emotionalState"] = outfit.mood;
            d["g_itemID"][9] = outfit.body;
            d["g_equipped"][9] = true;
            for (size_t i = 0; i < outfit.items.size(); ++i) {
                d["g_equipped"][i] = outfit.items[i] >= 0;
                d["g_itemID"][i] = std::max(0, outfit.items[i]);
            }
            d["bg_main_set"] = outfit.background;
        });
    }
};

TEST_F(DressingShots, EachOutfitShowsTheDressedPetOnItsBackground) {
    const fs::path kept = MURKLE_SHOTS_DIR;
    fs::create_directories(kept);
    std::vector<glm::vec3> middles;
    for (const Outfit& outfit : Outfits) {
        SCOPED_TRACE(outfit.name);
        fs::remove_all(root / "data");
        fs::create_directories(root / "data");
        WriteSave(outfit);
        const fs::path png = kept / (std::string("dressed_") + outfit.name + ".png");
        fs::remove(png);
        const int status = Run("MainPetScene", 3, "wait 1.5\nscreenshot " + png.string() + "\n");
        if (status == 3) GTEST_SKIP() << "no GL window here";
        ASSERT_EQ(status, 0) << Errors();
        EXPECT_EQ(Errors().find("No model at"), std::string::npos) << Errors();
        Shot shot;
        ASSERT_TRUE(shot.Load(png));
        // The pet fills the middle of the screen: somewhere down its middle it stands out from
        // the background at the screen's edge.
        float standsOut = 0.0f;
        for (float y = 280; y <= 560; y += 20)
            standsOut = std::max(standsOut, glm::length(shot.At({270, y}) - shot.At({20, y})));
        EXPECT_GT(standsOut, 0.25f);
        middles.push_back(shot.At({270, 560}));
    }
    // Different outfits look different.
    ASSERT_GE(middles.size(), 2u);
    EXPECT_GT(glm::length(middles[0] - middles[3]), 0.02f);
}

}  // namespace

namespace {

// Every screen of the main scene in one run, from the rewards for a night away to the
// ceremony, each kept as a screenshot. Each screen is probed twice: the live state says the
// interface is where the script took it, and the picture shows it (a panel covers the middle
// of the stage, the bright stage and its buttons are back on the main screen).
TEST_F(DressingShots, EveryMainScreenIsShown) {
    const fs::path kept = MURKLE_SHOTS_DIR;
    fs::create_directories(kept);
    WriteSave(10LL * 3600 * 10'000'000, [](Json& d) {
        d["motivationAmount"] = 120.0;
        d["emotionalState"] = 3;
        d["bg_main_set"] = "02_bg_moon";
    });
    enum class Look { Dimmed, Stage, Counters, Panel };
    struct Screen {
        const char* name;
        const char* steps;  // script lines before the screenshot
        const char* state;  // the interface state the live state reports
        Look look;
    };
    const Screen screens[] = {
        {"idle_rewards", "wait 2.5", "N_IDLE", Look::Dimmed},
        {"collecting", "press Collect\nwait 1.2", "MAIN", Look::Counters},
        {"main", "wait 4", "MAIN", Look::Stage},
        {"head_pat", "down @Head\nwait 1.5", "MAIN", Look::Stage},
        {"reap_menu", "wait 2.5\nup\nwait 2.5\npress Reap\nwait 1\npress Collapse\nwait 1", "REAP",
         Look::Panel},
        {"quests", "press Back\nwait 1.5\npress Quests\nwait 1", "MENUS", Look::Panel},
        {"motivation", "press QuestsClose\nwait 1.5\npress Energy\nwait 1", "MOTIVATION",
         Look::Panel},
        {"ceremony", "press RankUp\nwait 4.5", "CEREMONY", Look::Panel},
        {"help", "wait 6\npress Help\nwait 1", "MENUS", Look::Panel},
        {"settings", "press HelpClose\nwait 1\npress Settings\nwait 0.5", "MAIN", Look::Panel},
    };
    auto shotPath = [&](const Screen& s) {
        return kept / (std::string("screen_") + s.name + ".png");
    };
    auto dumpPath = [&](const Screen& s) {
        return root / (std::string("dump_") + s.name + ".json");
    };
    std::string script;
    for (const Screen& s : screens)
        script += std::string(s.steps) + "\nscreenshot " + shotPath(s).string() + "\ndump " +
                  dumpPath(s).string() + "\n";
    for (const Screen& s : screens)
        fs::remove(shotPath(s));
    const int status = Run("MainPetScene", 5, script);
    if (status == 3) GTEST_SKIP() << "no GL window here";
    ASSERT_EQ(status, 0) << Errors();

    std::map<std::string, Json> dumps;
    for (const Screen& s : screens) {
        std::ifstream in(dumpPath(s));
        ASSERT_TRUE(in) << s.name;
        dumps[s.name] = Json::parse(in);
    }
    Shot main;
    ASSERT_TRUE(main.Load(kept / "screen_main.png"));
    // The mean brightness of a box of the picture (game pixels, origin bottom left).
    auto brightness = [](const Shot& shot, glm::vec2 lo, glm::vec2 hi) {
        float sum = 0.0f;
        int n = 0;
        for (float y = lo.y; y < hi.y; y += 8.0f)
            for (float x = lo.x; x < hi.x; x += 8.0f, ++n) {
                const glm::vec3 c = shot.At({x, y});
                sum += (c.r + c.g + c.b) / 3.0f;
            }
        return sum / static_cast<float>(n);
    };
    auto difference = [](const Shot& a, const Shot& b, glm::vec2 lo, glm::vec2 hi) {
        float sum = 0.0f;
        int n = 0;
        for (float y = lo.y; y < hi.y; y += 8.0f)
            for (float x = lo.x; x < hi.x; x += 8.0f, ++n)
                sum += glm::length(a.At({x, y}) - b.At({x, y}));
        return sum / static_cast<float>(n);
    };
    const glm::vec2 middleLo{60, 300}, middleHi{480, 700};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(dumps[s.name]["scene"], "MainPetScene");
        EXPECT_EQ(dumps[s.name]["interfaceState"], s.state);
        Shot shot;
        ASSERT_TRUE(shot.Load(shotPath(s)));
        switch (s.look) {
            case Look::Dimmed:  // the rewards screen dims the whole stage
                EXPECT_LT(brightness(shot, {0, 400}, {60, 560}),
                          brightness(main, {0, 400}, {60, 560}));
                break;
            case Look::Stage: {  // the orange Reap button at the bottom middle
                const glm::vec3 reap = shot.At({270, 110});
                EXPECT_GT(reap.r, 0.8f);
                EXPECT_LT(reap.b, 0.4f);
                break;
            }
            case Look::Counters: {  // the counters come down while the coins fly to them
                const glm::vec3 coin = shot.At({130, 910});
                EXPECT_GT(coin.r, 0.8f);
                EXPECT_GT(coin.g, 0.55f);
                EXPECT_GT(coin.r - coin.b, 0.35f);  // gold, not the grey-blue sky
                break;
            }
            case Look::Panel:  // a panel over the middle of the stage
                EXPECT_GT(difference(shot, main, middleLo, middleHi), 0.15f);
                break;
        }
    }
    // Collecting pays the night's souls; a held head pat fills the energy.
    const Json& idle = dumps["idle_rewards"]["state"];
    EXPECT_GT(dumps["collecting"]["state"]["currencySouls"].get<int>(),
              idle["currencySouls"].get<int>());
    EXPECT_GT(dumps["head_pat"]["state"]["motivationAmount"].get<double>(),
              dumps["main"]["state"]["motivationAmount"].get<double>());
}

}  // namespace
