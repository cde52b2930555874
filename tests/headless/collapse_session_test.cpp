// A returning player's whole visit to the collapse puzzle, headless: Reap, Collapse, Play; the
// first board played out by the largest group each time (the test works the taps out with the
// board's own rules, from the board the dump shows), the run ended, the coins collected (with
// and without the advert) and the way back to the main screen. Every dump along the way must
// agree with the rules, and the save left on disk with what was collected.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/minigames/collapse/board.h"
#include "tests/headless/session_fixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using murkle::collapse::Board;
using murkle::collapse::Cell;

constexpr const char* Clock = "2026-12-23T09:00:00";

// Each Play starts the game as a process of its own, so the test sees it only through files under
// root: the script goes in, the JSON dumps and the save come out. ReturningSave has to run before
// the first Play, which copies from fresh.sav. A later script that dumps the same name overwrites
// the earlier dump.
class CollapseSession : public ::testing::Test, public murkle::testing::SessionFixture {
protected:
    Json Dump(const std::string& name) { return Json::parse(Read(root / (name + ".json"))); }
    std::string DumpLine(const std::string& name) {
        return "dump " + (root / (name + ".json")).string() + "\n";
    }
    // The game's standard error goes to a file, overwritten by each run, for the failure message;
    // WEXITSTATUS takes the exit code out of the status system() returns.
    int Run(const std::string& command) {
        return WEXITSTATUS(
            std::system((command + " 2> " + (root / "stderr.txt").string()).c_str()));
    }
    // A returning player, last here thirteen hours ago, past the tutorial.
    void ReturningSave() {
        // Thirteen hours in ticks of 100 ns: 13 * 3600 * 10,000,000 = 468,000,000,000, too large
        // for a 32-bit int, hence the LL.
        WriteReturningSave(13LL * 3600 * 10'000'000);
        // The game writes to its save while it plays, so an untouched copy is set aside for every
        // Play to start from.
        fs::copy_file(Save(), root / "fresh.sav", fs::copy_options::overwrite_existing);
    }
    // Plays a script from the fresh save.
    void Play(const std::string& script) {
        fs::copy_file(root / "fresh.sav", root / "data" / "murkleData.sav",
                      fs::copy_options::overwrite_existing);
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the game starts.
        std::ofstream(root / "script.txt") << script;
        ASSERT_EQ(Run(std::string(MURKLE_GAME) + " --headless --data-dir " +
                      (root / "data").string() + " --clock " + Clock + " --seed " +
                      std::to_string(seed) + " --script " + (root / "script.txt").string()),
                  0)
            << Read(root / "stderr.txt");
    }
    Json SavedFile() { return DumpSave(Save()); }

    // The test's loop moves this on, and the value it stops at is used by the later Play calls, so
    // they get the board the taps were worked out for.
    int seed = 7;
};

// The dump lists the board column by column; a null cell becomes -1, the same mapping ExpectSame
// uses.
Board FromDump(const Json& m) {
    std::vector<std::vector<int>> columns;
    for (const Json& col : m["board"]) {
        columns.emplace_back();
        for (const Json& v : col)
            columns.back().push_back(v.is_null() ? -1 : v.get<int>());
    }
    return Board::FromColumns(columns);
}

void ExpectSame(const Board& b, const Json& m, const std::string& when) {
    SCOPED_TRACE(when);
    // Fatal, since the loops below index the dump by the board's own column count.
    ASSERT_EQ(m["colCount"], b.colCount());
    for (int c = 0; c < b.colCount(); ++c)
        for (int r = 0; r < b.rowCount(); ++r) {
            const Json& v = m["board"][c][r];
            EXPECT_EQ(v.is_null() ? -1 : v.get<int>(), b.colour(c, r)) << c << "," << r;
            EXPECT_EQ(m["groups"][c][r], b.group(c, r)) << c << "," << r;
        }
    EXPECT_EQ(m["selectedGroup"], b.selectedGroup);
    EXPECT_EQ(m["selectedBomb"], b.selectedBomb);
    // JSON arrays compare in order, so the dump has to list its lit cells by column and then by
    // row, as built here.
    Json lit = Json::array();
    for (int c = 0; c < b.colCount(); ++c)
        for (int r = 0; r < b.rowCount(); ++r)
            if (b.HasBlock(c, r) && b.highlighted(c, r)) lit.push_back({c, r});
    EXPECT_EQ(m["highlighted"], lit);
}

// The biggest group's first cell, else a bomb.
Cell Choice(const Board& b) {
    std::map<int, int> sizes;
    for (int c = 0; c < b.colCount(); ++c)
        for (int r = 0; r < b.rowCount(); ++r)
            if (b.group(c, r) > 0) ++sizes[b.group(c, r)];
    // The map runs in rising group number and only a strictly larger group replaces the best, so a
    // tie goes to the lower number: sizes 3, 5, 5 for groups 1, 2, 3 pick group 2. With no
    // positive group, best stays 0 and the scan below looks for a cell of group -1.
    int best = 0, size = 0;
    for (const auto& [g, n] : sizes)
        if (n > size) best = g, size = n;
    for (int c = 0; c < b.colCount(); ++c)
        for (int r = 0; r < b.rowCount(); ++r)
            if ((best > 0 && b.group(c, r) == best) || (best == 0 && b.group(c, r) == -1))
                return {c, r};
    return {0, 0};
}

std::string Press(const Cell& c) {
    return "tap @Cell_" + std::to_string(c.col) + "_" + std::to_string(c.row) + "\n";
}

TEST_F(CollapseSession, ReapCollapsePlayCollectAndReturn) {
    ReturningSave();
    const std::string toTheBoard = "wait 1\ntap @Collect\nwait 4\n" + DumpLine("main") +
                                   "tap @Reap\nwait 1\ntap @Collapse\nwait 1\ntap @Play\nwait 4\n" +
                                   DumpLine("start");
    // Work the taps out with the rules, the expected state after each with them; a seed whose
    // first board leaves more leftovers than chances (the run would end with nothing to
    // collect) is passed over for the next.
    std::string taps;
    // Element i is the board expected in dump "tap" + i. The dump is named from the size before
    // the push, so the two must stay in this order.
    std::vector<Board> after;
    int score = 0, left = 0;
    for (seed = 7; seed < 12; ++seed) {
        Play(toTheBoard + "quit\n");
        Json start = Dump("start");
        ASSERT_EQ(start["scene"], "CollapseMinigame");
        ASSERT_FALSE(start["minigame"].is_null());
        const Json& first = start["minigame"];
        EXPECT_EQ(first["colCount"], 6);
        EXPECT_EQ(first["rowCount"], 6);
        EXPECT_EQ(first["chancesLeft"], 10);
        Board board = FromDump(first);
        taps.clear();
        after.clear();
        score = 0;
        // Each step adds two boards, one after the first tap and one after the fall; the cap of 40
        // ends the loop if the groups never run out.
        for (int step = 0; board.currGroupIndex != 0 && step < 40; ++step) {
            const Cell at = Choice(board);
            auto result = board.Tap(at.col, at.row);
            taps += Press(at) + "frames 2\n" + DumpLine("tap" + std::to_string(after.size()));
            after.push_back(board);
            // A first tap that slashes nothing has only selected the cell, so the same cell is
            // pressed again; one that slashes at once gets no second press.
            if (result.slashed.empty()) {
                result = board.Tap(at.col, at.row);
                taps += Press(at);
            }
            ASSERT_FALSE(result.slashed.empty());
            // Blocks score the square of the number removed together: 5 blocks give 25.
            score += result.removedCount * result.removedCount;
            // Groups are joined again only after the blocks have fallen, because the next Choice
            // reads them from the settled board.
            board.Remove(result.slashed);
            int emptied = 0;
            board.Collapse(emptied);
            board.ConnectBlockGroups();
            taps += "wait 0.8\n" + DumpLine("tap" + std::to_string(after.size()));
            after.push_back(board);
        }
        left = board.BlockCount();
        // Leaving here keeps the seed, taps, boards and score of this same game together.
        if (left <= 10) break;
    }
    ASSERT_LE(left, 10) << "a first level that ends with a soul freed";
    // A cleared board is worth 4 coins and 100 points, leftovers 1 coin and nothing extra, and
    // each coin adds 10 points: 140 in all for a cleared board, 10 otherwise.
    const int found = left == 0 ? 4 : 1;
    score += (left == 0 ? 100 : 0) + 10 * found;

    const std::string end = "wait 12\n" + DumpLine("level2") + "key escape\nframes 2\n" +
                            DumpLine("paused") + "wait 0.2\ntap @EndRun\nwait 0.5\n" +
                            DumpLine("results");
    for (const bool advert : {false, true}) {
        SCOPED_TRACE(advert);
        Play(toTheBoard + taps + end + "tap @Collect\nwait 0.5\n" +
             (advert ? "tap @WatchAd\nwait 0.5\n" : "") + "tap @CollectCoins\nwait 3.5\n" +
             DumpLine("collected") + "tap @BackToMain\nwait 3\n" + DumpLine("back") + "quit\n");
        // The advert pass replays the same seed and taps, so the boards are compared once.
        if (!advert) {
            for (size_t i = 0; i < after.size(); ++i)
                ExpectSame(after[i], Dump("tap" + std::to_string(i))["minigame"],
                           "after tap " + std::to_string(i));
        }
        const Json level2 = Dump("level2")["minigame"];
        EXPECT_EQ(level2["soulsCollected"], 1);
        EXPECT_EQ(level2["colCount"], 7);
        // Each leftover block costs one of the ten chances: 3 left over leave 7.
        EXPECT_EQ(level2["chancesLeft"], 10 - left);
        EXPECT_EQ(level2["coinsCollected"], found);
        EXPECT_EQ(level2["score"], score);

        EXPECT_EQ(Dump("paused")["minigame"]["paused"], true) << "the back key pauses";
        const Json results = Dump("results")["minigame"];
        EXPECT_TRUE(results["resultsShown"]);
        EXPECT_TRUE(results["gameOver"]);
        const int stars = results["stars"];
        // The stars are read from the results, not predicted. With 2 stars and 1 coin the pay is
        // 21, or 42 with the advert.
        const int paid = (10 * stars + found) * (advert ? 2 : 1);

        // Dumped after the idle reward was collected, so that gain is not counted as the puzzle's
        // pay.
        const Json before = Dump("main")["state"];
        const Json collected = Dump("collected");
        EXPECT_EQ(collected["minigame"]["collectedCount"], 1);
        EXPECT_EQ(collected["state"]["currencySouls"], before["currencySouls"].get<int>() + paid);
        // The advert doubles the pay but still counts as one collection.
        EXPECT_EQ(collected["state"]["collectMinigameCount"],
                  before["collectMinigameCount"].get<int>() + 1);
        EXPECT_EQ(collected["state"]["miniScoreCollapse"], score);

        const Json back = Dump("back");
        EXPECT_EQ(back["scene"], "MainPetScene");
        EXPECT_EQ(back["interfaceState"], "REAP");
        EXPECT_TRUE(back["minigame"].is_null());
        EXPECT_EQ(back["tutorial"]["complete"], true) << "the reloaded tutorial read its state";
        // Collecting gives the pet 70 energy; the tolerance of 1 allows for a small change while
        // the script runs.
        EXPECT_NEAR(back["state"]["motivationAmount"].get<double>(),
                    before["motivationAmount"].get<double>() + 70.0, 1.0);

        const Json saved = SavedFile();
        EXPECT_EQ(saved["currencySouls"], before["currencySouls"].get<int>() + paid);
        EXPECT_EQ(saved["collectMinigameCount"], before["collectMinigameCount"].get<int>() + 1);
        EXPECT_EQ(saved["miniScoreCollapse"], score);
    }

    // Leaving without collecting: nothing paid, no collection used, no energy for the pet.
    Play(toTheBoard + taps + end + "tap @BackToMain\nwait 3\n" + DumpLine("back") + "quit\n");
    // This run has written its own "main" dump over the earlier one, so both sides of the
    // comparison come from the same visit.
    const Json before = Dump("main")["state"];
    const Json back = Dump("back");
    EXPECT_EQ(back["interfaceState"], "REAP");
    EXPECT_NEAR(back["state"]["motivationAmount"].get<double>(),
                before["motivationAmount"].get<double>(), 1.0);
    const Json saved = SavedFile();
    EXPECT_EQ(saved["currencySouls"], before["currencySouls"]);
    EXPECT_EQ(saved["collectMinigameCount"], before["collectMinigameCount"]);
    EXPECT_EQ(saved["miniScoreCollapse"], score) << "the best score is kept all the same";
}

}  // namespace
