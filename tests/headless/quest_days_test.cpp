// The quests of a returning player across days, headless: claimed daily quests are replaced on
// the first start of a new local day (and when a running game passes midnight), never twice a
// day and never on a clock moved back; the saved active rank quest counts from the start of a
// run; `dump` shows the quests as they stand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tests/headless/session_fixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int64_t Minute = 60LL * 10'000'000;
constexpr int64_t Hour = 60 * Minute;
constexpr int QStatusActive = 2, QStatusComplete = 3;

class QuestDays : public ::testing::Test, public murkle::testing::SessionFixture {
protected:
    int Game(const std::string& script, const std::string& clock = "2026-12-23T09:00:00") {
        std::ofstream(root / "script.txt") << script;
        const std::string command = std::string(MURKLE_GAME) + " --headless --data-dir " +
                                    (root / "data").string() + " --clock " + clock +
                                    " --seed 5 --script " + (root / "script.txt").string() +
                                    " 2> " + (root / "stderr.txt").string();
        return WEXITSTATUS(std::system(command.c_str()));
    }
    std::string DumpLine(const char* name) const { return "dump " + (root / name).string() + "\n"; }
    Json Live(const char* name) const { return Json::parse(Read(root / name)); }
    std::string Errors() const { return Read(root / "stderr.txt"); }

    // A save whose three daily quests (Gimmie Five, Play Time, Double Star) are all claimed,
    // written `away` before the test clock.
    void ClaimedDailySave(int64_t away) {
        WriteReturningSave(away, [](Json& d) {
            const int ids[] = {1, 2, 3};
            for (int i = 0; i < 3; ++i) {
                Json& q = d["dailyQuests"][i];
                q["questID"] = ids[i];
                q["questStatus"] = QStatusComplete;
                q["questGoalData"][0]["hasGoalBeenAchieved"] = true;
                q["questGoalData"][0]["goalCurrentValue"] = 3.0;
            }
            d["dailyQuests"][0]["questGoalData"][0]["goalType"] = 12;  // high five
            d["dailyQuests"][1]["questGoalData"][0]["goalType"] = 3;   // try a game
            d["dailyQuests"][2]["questGoalData"][0]["goalType"] = 5;   // two stars
        });
    }
    static int Claimed(const Json& daily) {
        int n = 0;
        for (const Json& q : daily)
            n += q["questStatus"] == QStatusComplete ? 1 : 0;
        return n;
    }
    static std::set<int> Ids(const Json& daily) {
        std::set<int> ids;
        for (const Json& q : daily)
            ids.insert(q["questID"].get<int>());
        return ids;
    }
};

// Written yesterday: three new daily quests, distinct and none claimed, in the live state and
// in the save the run leaves. Written earlier today, or "tomorrow" by a clock since moved
// back: the three claimed ones stay.
TEST_F(QuestDays, ClaimedDailyQuestsRenewOnceOnTheFirstStartOfANewDay) {
    struct Case {
        const char* name;
        int64_t away;
        bool renewed;
    };
    const Case cases[] = {
        {"written yesterday", 24 * Hour, true},
        {"written just before midnight", 9 * Hour + Minute, true},
        {"written earlier today", 8 * Hour, false},
        {"written by a clock now moved back a day", -24 * Hour, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClaimedDailySave(c.away);
        // The idle income collected, so that the game saves when it quits.
        ASSERT_EQ(Game("wait 2.5\ntry press Collect\nwait 4\n" + DumpLine("start.json") +
                       "restart\nwait 1\n" + DumpLine("again.json")),
                  0)
            << Errors();
        const Json start = Live("start.json")["state"]["dailyQuests"];
        ASSERT_EQ(start.size(), 3u);
        EXPECT_EQ(Ids(start).size(), 3u) << start.dump();
        EXPECT_EQ(Claimed(start), c.renewed ? 0 : 3) << start.dump();
        // The same day again: nothing more is renewed, and what the first run had stays.
        const Json again = Live("again.json")["state"]["dailyQuests"];
        EXPECT_EQ(Ids(again), Ids(start));
        EXPECT_EQ(Claimed(again), Claimed(start));
        EXPECT_EQ(Ids(DumpSave(Save())["dailyQuests"]), Ids(start));
    }
}

// Only claimed quests make way: an unfinished one keeps its progress, and the new ones never
// repeat it.
TEST_F(QuestDays, AnUnfinishedDailyQuestStaysWithItsProgress) {
    WriteReturningSave(24 * Hour, [](Json& d) {
        Json& kept = d["dailyQuests"][0];
        kept["questID"] = 2;  // Play Time, one game of three played
        kept["questStatus"] = QStatusActive;
        kept["questGoalData"][0] = {{"goalType", 3},
                                    {"goalInformation", ""},
                                    {"goalCurrentValue", 1.0},
                                    {"hasGoalBeenAchieved", false}};
        for (int i : {1, 2})
            d["dailyQuests"][i]["questStatus"] = QStatusComplete;
    });
    ASSERT_EQ(Game("wait 1\n" + DumpLine("start.json")), 0) << Errors();
    const Json daily = Live("start.json")["state"]["dailyQuests"];
    EXPECT_EQ(daily[0]["questID"], 2);
    EXPECT_EQ(daily[0]["questGoalData"][0]["goalCurrentValue"], 1.0);
    EXPECT_EQ(Ids(daily).size(), 3u);
    EXPECT_EQ(Claimed(daily), 0);
}

// A game left running over midnight renews its claimed daily quests as the date changes.
TEST_F(QuestDays, ARunningGameRenewsAtMidnight) {
    ClaimedDailySave(Minute);
    ASSERT_EQ(Game("wait 1\n" + DumpLine("evening.json") + "wait 40\n" + DumpLine("night.json"),
                   "2026-12-23T23:59:30"),
              0)
        << Errors();
    EXPECT_EQ(Claimed(Live("evening.json")["state"]["dailyQuests"]), 3);
    const Json night = Live("night.json")["state"]["dailyQuests"];
    EXPECT_EQ(Claimed(night), 0);
    EXPECT_EQ(Ids(night).size(), 3u);
}

// With "Neutral Rank 2" claimed and "Chase Rank 1" the saved active quest, a scythe bought
// before the quests panel is ever opened counts for it, and the dump shows it at once.
TEST_F(QuestDays, TheSavedActiveQuestCountsFromTheStart) {
    WriteReturningSave(0, [](Json& d) {
        d["currencySouls"] = 1000;
        d["rankQuests"][0]["questStatus"] = QStatusComplete;
        d["rankQuests"][2]["questStatus"] = QStatusActive;
        d["ActiveQuestIndex"] = 2;
    });
    ASSERT_EQ(Game("wait 1\n" + DumpLine("before.json") +
                   "press Customise\nwait 1\npress Scythes\nwait 1\n"
                   "press 091_scythe_curved_std\nwait 1\npress Buy\nwait 1\n" +
                   DumpLine("after.json")),
              0)
        << Errors();
    auto scythes = [](const Json& live) {
        const Json& goals = live["state"]["rankQuests"][2]["questGoalData"];
        EXPECT_EQ(goals[1]["goalInformation"], "Scythes");
        return goals[1]["goalCurrentValue"].get<double>();
    };
    EXPECT_EQ(scythes(Live("before.json")), 1.0) << "the starting scythe";
    EXPECT_EQ(scythes(Live("after.json")), 2.0);
    EXPECT_EQ(Live("after.json")["state"]["ActiveQuestIndex"], 2);
}

// What a visit does, by taps: the idle income collected, a high five, the head patted until the
// energy bar is full, the free ball thrown to the pet, then every finished quest claimed in the
// quests panel.
std::string Visit(const std::string& dump) {
    std::string script =
        "wait 2.5\ntry tap @Collect\nwait 4\ntap @Hand\nwait 1.5\ntap @Hand\nwait 2\n";
    for (int pat = 0; pat < 18; ++pat)
        script += "down @Head\nwait 4\nup\nwait 1\n";
    script +=
        "tap @Toys\nwait 2\ntap @Ball\nwait 2\ndown @PlayItem\nframes 1\nmove 0.5 0.45\n"
        "frames 1\nmove 0.5 0.35\nframes 1\nup\nwait 4\ntap @Back\nwait 2\ntap @Quests\nwait 2\n";
    for (int claim = 0; claim < 3; ++claim)
        script += "try tap @Claim\nwait 2\n";
    return script + "dump " + dump + "\ntap @QuestsClose\nwait 2\n";
}

// A player who visits on three days running (the clock a day on and the game started again in
// between) claims what the day's quests let them; each day starts with none claimed, and every
// claim counts for the active rank quest.
TEST_F(QuestDays, ThreeVisitsOnThreeDaysClaimFreshDailyQuestsEachDay) {
    WriteReturningSave(24 * Hour);
    std::string script;
    for (int day = 0; day < 3; ++day) {
        if (day > 0) script += "clock +24h\nrestart\n";
        const std::string n = std::to_string(day);
        script += "wait 1\ndump " + (root / ("morning" + n + ".json")).string() + "\n" +
                  Visit((root / ("evening" + n + ".json")).string());
    }
    ASSERT_EQ(Game(script), 0) << Errors();
    int claims = 0;
    for (int day = 0; day < 3; ++day) {
        SCOPED_TRACE(day);
        const std::string n = std::to_string(day);
        const Json morning = Json::parse(Read(root / ("morning" + n + ".json")))["state"];
        const Json evening = Json::parse(Read(root / ("evening" + n + ".json")))["state"];
        EXPECT_EQ(Claimed(morning["dailyQuests"]), 0);
        EXPECT_EQ(Ids(morning["dailyQuests"]).size(), 3u);
        claims += Claimed(evening["dailyQuests"]);
        // "Neutral Rank 2" counts the daily quests claimed (up to its three).
        const Json& counted = evening["rankQuests"][0]["questGoalData"][0];
        EXPECT_EQ(counted["goalCurrentValue"].get<double>(), std::min(claims, 3));
    }
    EXPECT_GE(claims, 3) << "at least one a day";
}

// The first rank by a player's own hand: fourteen skulls bought on the first visit (a returning
// player with savings), then daily visits until three daily quests are claimed; the claim
// button of "Neutral Rank 2" pays its body and horns and makes "Neutral Rank 3" the quest that
// counts. The item buttons are pressed by name: the list scrolls, and the purchase pop-up's Buy
// does not take a tap yet. The saved daily quests are ones a visit finishes (a new save's Gimmie
// Five and Ready To Work, and Mine), so the claims do not hang on what later days draw.
TEST_F(QuestDays, VisitsOverDaysClaimTheFirstRank) {
    WriteReturningSave(Hour, [](Json& d) {
        d["currencySouls"] = 7000;
        d["currencyGems"] = 120;
        d["dailyQuests"][2] = {{"questIndex", 3},
                               {"questID", 4},
                               {"questGoalData",
                                {{{"goalType", 9},
                                  {"goalInformation", ""},
                                  {"goalCurrentValue", 0.0},
                                  {"hasGoalBeenAchieved", false}}}},
                               {"questUnlockData", Json::array()},
                               {"questStatus", QStatusActive}};
    });
    std::string script =
        "wait 2.5\ntry tap @Collect\nwait 4\ntap @Customise\nwait 1.5\npress Skulls\nwait 1.5\n";
    for (const char* skull :
         {"012_skull_stnd_tat", "013_skull_stnd_san", "014_skull_stnd_spc", "081_skull_smll_std",
          "082_skull_smll_tat", "083_skull_smll_san", "084_skull_smll_spc", "091_skull_ogre_std",
          "092_skull_ogre_tat", "094_skull_ogre_spc", "101_skull_spkj_std", "102_skull_spkj_tat",
          "103_skull_spkj_san", "104_skull_spkj_spc"})
        script += std::string("press ") + skull + "\nwait 1\npress Buy\nwait 1\n";
    script += "tap @Back\nwait 1.5\ntap @Back\nwait 1.5\n";
    for (int day = 0; day < 4; ++day) {
        if (day > 0) script += "clock +24h\nrestart\n";
        script += Visit((root / ("day" + std::to_string(day) + ".json")).string());
    }
    ASSERT_EQ(Game(script), 0) << Errors();
    const Json first = Json::parse(Read(root / "day0.json"))["state"];
    EXPECT_EQ(first["rankQuests"][0]["questGoalData"][1]["goalCurrentValue"], 15.0);
    const Json saved = DumpSave(Save());
    EXPECT_EQ(saved["rankQuests"][0]["questStatus"], QStatusComplete);
    EXPECT_EQ(saved["rankQuests"][1]["questStatus"], QStatusActive);
    EXPECT_EQ(saved["ActiveQuestIndex"], 1);
    auto offered = [&](int slot, const std::string& key) {
        for (const Json& item : saved["murkleCust"][slot]["items"])
            if (item["itemName"] == key) return item["isAvailable"].get<bool>();
        return false;
    };
    EXPECT_TRUE(offered(9, "1_cloak_2_n"));
    EXPECT_TRUE(offered(2, "101_horns_antelope_standard"));
}

}  // namespace
