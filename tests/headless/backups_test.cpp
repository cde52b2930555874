// The player's copies of the save, headless (the desktop's way: files dropped on the window):
// an export from the settings panel, imports that are refused (nothing changes) or taken (the
// game replaced, saved at once, the old save kept), the last five good saves kept, and a save
// that cannot be read answered with the newest good backup.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "tests/headless/session_fixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class Backups : public ::testing::Test, public murkle::testing::SessionFixture {
protected:
    int Run(const std::string& script, const std::string& clock = "2026-12-23T09:00:00") {
        std::ofstream(root / "script.txt") << script;
        return WEXITSTATUS(
            std::system(("timeout 120 " + std::string(MURKLE_GAME) + " --headless --data-dir " +
                         (root / "data").string() + " --clock " + clock + " --seed 7 --script " +
                         (root / "script.txt").string() + " 2> " + (root / "err.txt").string())
                            .c_str()));
    }
    // Runs the script until the dump `name` is written, then kills the game (no quit, no save).
    void RunUntil(const std::string& script, const std::string& name) {
        std::ofstream(root / "script.txt") << script;
        const std::string marker = (root / (name + ".json")).string();
        const std::string line =
            "( " + std::string(MURKLE_GAME) + " --headless --data-dir " + (root / "data").string() +
            " --clock 2026-12-23T09:00:00 --seed 7 --script " + (root / "script.txt").string() +
            " 2> " + (root / "err.txt").string() + " & pid=$!; for i in $(seq 1200); do [ -s " +
            marker +
            " ] && break; kill -0 $pid || break; sleep 0.05; done; kill -9 $pid; wait $pid; "
            "true ) 2> /dev/null";
        ASSERT_EQ(WEXITSTATUS(std::system(line.c_str())), 0);
        ASSERT_TRUE(fs::exists(marker)) << Errors();
    }
    std::string Errors() const { return Read(root / "err.txt"); }
    bool Said(const std::string& text) const { return Errors().find(text) != std::string::npos; }
    std::string DumpLine(const std::string& name) const {
        return "dump " + (root / (name + ".json")).string() + "\n";
    }
    Json Dumped(const std::string& name) const {
        return Json::parse(Read(root / (name + ".json")));
    }
    fs::path Folder() const { return root / "data" / "backups"; }
    // The files in backups/ whose names start with prefix, sorted.
    std::vector<fs::path> Kept(const std::string& prefix) const {
        std::vector<fs::path> out;
        if (fs::exists(Folder()))
            for (const auto& entry : fs::directory_iterator(Folder()))
                if (entry.path().filename().string().starts_with(prefix))
                    out.push_back(entry.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Another player's save (souls as given), made as the data folder's save and moved to path.
    void OtherSave(const fs::path& path, int souls) {
        const fs::path mine = root / "mine.sav";
        if (fs::exists(Save())) fs::rename(Save(), mine);
        WriteReturningSave(0, [souls](Json& d) { d["currencySouls"] = souls; });
        fs::rename(Save(), path);
        if (fs::exists(mine)) fs::rename(mine, Save());
    }
};

// Export: a dated copy in backups/ that the save tool reads, the path shown on the panel.
TEST_F(Backups, ExportWritesADatedCopyIntoTheBackupsFolder) {
    WriteReturningSave(0, [](Json& d) { d["currencySouls"] = 321; });
    ASSERT_EQ(Run("wait 2\ntap @Settings\nwait 1\ntap @ExportSave\nwait 1\nquit\n"), 0) << Errors();
    const std::vector<fs::path> exports = Kept("export-");
    ASSERT_EQ(exports.size(), 1u) << Errors();
    EXPECT_TRUE(exports[0].filename().string().starts_with("export-20261223-0900"));
    EXPECT_EQ(DumpSave(exports[0])["currencySouls"], 321);
    EXPECT_TRUE(Said("Your game was copied to " + exports[0].string())) << Errors();
}

// Dropped files: what the loader refuses changes nothing and says why; another player's save
// replaces the game, is on disk at once, and the replaced save is kept.
TEST_F(Backups, ADamagedImportChangesNothingAndAGoodOneReplacesTheGame) {
    WriteReturningSave(0, [](Json& d) { d["currencySouls"] = 100; });
    const std::string before = Read(Save());
    const fs::path damaged = root / "damaged.sav", other = root / "other.sav";
    std::ofstream(damaged, std::ios::binary) << before.substr(0, before.size() / 2);
    OtherSave(other, 4321);
    // Killed once the import is in: the save on disk is the import's own, at once.
    RunUntil("wait 2\ntap @Settings\nwait 1\ntap @ImportSave\nwait 0.5\ndrop " + damaged.string() +
                 "\nwait 1\n" + DumpLine("refused") + "drop " + other.string() + "\nwait 2\n" +
                 DumpLine("taken") + "wait 600\n",
             "taken");
    EXPECT_TRUE(Said(std::string("Drop a .sav file on this window"))) << Errors();
    EXPECT_TRUE(Said("damaged.sav was not imported (")) << Errors();
    EXPECT_TRUE(Said("Your game is as it was.")) << Errors();
    EXPECT_EQ(Dumped("refused")["state"]["currencySouls"], 100);
    const Json taken = Dumped("taken");
    EXPECT_EQ(taken["scene"], "MainPetScene");
    EXPECT_EQ(taken["state"]["currencySouls"], 4321);
    const std::vector<fs::path> kept = Kept("murkleData-");
    ASSERT_FALSE(kept.empty());
    bool replacedKept = false;
    for (const fs::path& p : kept)
        replacedKept = replacedKept || DumpSave(p)["currencySouls"] == 100;
    EXPECT_TRUE(replacedKept) << "the replaced save is among the backups";
    EXPECT_EQ(DumpSave(Save())["currencySouls"], 4321);
}

// Each start keeps the save it read; seven starts an hour apart leave the newest five.
// Then the main save is damaged: the next start offers the newest backup, and taking it plays
// it (the damaged file is kept aside).
TEST_F(Backups, TheLastFiveGoodSavesAreKeptAndOneStandsInForAnUnreadableSave) {
    WriteReturningSave(0, [](Json& d) { d["currencySouls"] = 100; });
    std::string script = "wait 1\n";
    for (int i = 0; i < 6; ++i)
        script += "clock +1h\nrestart\nwait 1\n";
    ASSERT_EQ(Run(script + "quit\n"), 0) << Errors();
    const std::vector<fs::path> kept = Kept("murkleData-");
    ASSERT_EQ(kept.size(), 5u) << Errors();
    // Named by when each was written: 11:00 to 15:00 are left, 09:00 and 10:00 are gone.
    EXPECT_TRUE(kept.front().filename().string().starts_with("murkleData-20261223-11"));
    EXPECT_TRUE(kept.back().filename().string().starts_with("murkleData-20261223-15"));

    std::ofstream(Save(), std::ios::binary | std::ios::trunc) << "not a save at all";
    ASSERT_EQ(Run("wait 1.5\n" + DumpLine("offer") + "tap @UseBackup\nwait 2\n" +
                      DumpLine("restored") + "quit\n",
                  "2026-12-23T18:00:00"),
              0)
        << Errors();
    EXPECT_NE(Dumped("offer")["state"]["currencySouls"], 100) << "nothing was read at start";
    EXPECT_TRUE(Said("The backup from 23 Dec 2026, 15:0")) << Errors();
    EXPECT_EQ(Dumped("restored")["state"]["currencySouls"], 100);
    EXPECT_EQ(DumpSave(Save())["currencySouls"], 100);
    ASSERT_EQ(Kept("unreadable-").size(), 1u);
    EXPECT_EQ(Read(Kept("unreadable-")[0]), "not a save at all");
}

}  // namespace
