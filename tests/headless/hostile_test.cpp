// The game and the save tool run as a careless or hostile player would: the back key, a clock
// moved back and forth, edited saves with values out of range, full disks, a second game on
// the same folder, pipes and oversized files in the save's place, and nonsense in scripts and
// on the command line. Each is refused with a clear message or handled; nothing is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/files.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int64_t Nine = 639'336'132'000'000'000;  // 2026-12-23T09:00:00
constexpr int64_t Hour = 36'000'000'000;

class Hostile : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(::testing::TempDir()) /
               ("murkle_hostile_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "data");
    }
    void TearDown() override { fs::remove_all(root); }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void WriteText(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    fs::path Save() const { return root / "data" / "murkleData.sav"; }

    // Runs a shell command line (under a time limit, so a hang fails instead of blocking) and
    // returns its exit status; its standard error is kept in Errors().
    int Shell(const std::string& line) {
        const std::string command =
            "timeout 120 sh -c '" + line + "' 2> " + (root / "stderr.txt").string();
        return WEXITSTATUS(std::system(command.c_str()));
    }
    int Game(const std::string& script, const std::string& clock = "2026-12-23T09:00:00",
             const std::string& extra = "", const std::string& prefix = "") {
        WriteText(root / "script.txt", script);
        return Shell(prefix + MURKLE_GAME + " --headless --data-dir " + (root / "data").string() +
                     " --clock " + clock + " --seed 7 --script " + (root / "script.txt").string() +
                     " " + extra);
    }
    int Tool(const std::string& args) { return Shell(std::string(MURKLE_SAVE_TOOL) + " " + args); }
    std::string Errors() const { return Read(root / "stderr.txt"); }
    bool Said(const std::string& text) const { return Errors().find(text) != std::string::npos; }

    // A returning player's save, last written `away` before nine, changed by edit, written
    // by the tool's command write (with its options).
    void ReturningSave(int64_t away, const std::function<void(Json&)>& edit,
                       const std::string& write = "write ") {
        const fs::path json = root / "save.json";
        ASSERT_EQ(Tool("new " + Save().string()), 0) << Errors();
        ASSERT_EQ(Shell(std::string(MURKLE_SAVE_TOOL) + " dump " + Save().string() + " > " +
                        json.string()),
                  0);
        Json d = Json::parse(Read(json));
        for (const char* field : {"prevDate", "timeAtLastPat", "timeAtCollectMinigame"})
            d[field] = {{"ticks", Nine - away}, {"kind", "Local"}};
        d["tutorialStage"] = 6;
        edit(d);
        WriteText(json, d.dump());
        ASSERT_EQ(Tool(write + json.string() + " " + Save().string()), 0) << Errors();
    }
    Json SavedFile() {
        const fs::path json = root / "saved.json";
        EXPECT_EQ(Shell(std::string(MURKLE_SAVE_TOOL) + " dump " + Save().string() + " > " +
                        json.string()),
                  0)
            << Errors();
        return Json::parse(Read(json));
    }

    std::string Dump(const std::string& name, const std::string& when) const {
        return (root / (name + "_" + when + ".json")).string();
    }

    fs::path root;
};

// Escape closes whichever panel or menu is open, through its own close; on the main screen it
// quits, and the quit saves.
TEST_F(Hostile, TheBackKeyClosesTheOpenMenuAndOnTheMainScreenQuitsWithTheSave) {
    ReturningSave(10 * Hour, [](Json& d) { d["currencySouls"] = 100; });
    std::string script = "wait 1\npress Collect\nwait 4\n";
    const char* menus[] = {"Help", "Reap", "Quests", "Energy", "Settings"};
    for (const char* menu : menus)
        script += std::string("press ") + menu + "\nwait 1.5\ndump " + Dump(menu, "open") +
                  "\nkey escape\nwait 1.5\ndump " + Dump(menu, "closed") + "\nwait 1\n";
    // The settings panel is no interface state: that it closed shows in the next Escape
    // quitting rather than closing it again.
    script += "key escape\nwait 1\ndump " + Dump("after", "quit") + "\n";
    ASSERT_EQ(Game(script), 0) << Errors();
    for (const char* menu : menus) {
        SCOPED_TRACE(menu);
        const Json open = Json::parse(Read(Dump(menu, "open")));
        const Json closed = Json::parse(Read(Dump(menu, "closed")));
        if (std::string(menu) != "Settings") {
            EXPECT_NE(open["interfaceState"], "MAIN");
        }
        EXPECT_EQ(closed["interfaceState"], "MAIN");
    }
    EXPECT_FALSE(fs::exists(Dump("after", "quit")));  // the game quit at the last Escape
    EXPECT_EQ(SavedFile()["currencySouls"], 100 + 60);
}

// A start with the clock moved back pays nothing and must not move the save time back, or the
// same hours would be paid again once the clock is put right.
TEST_F(Hostile, AClockMovedBackAndForwardAgainPaysTheHoursOnce) {
    ReturningSave(0, [](Json& d) { d["timeSinceLastIdlePremium"] = {{"ticks", 0}}; });
    ASSERT_EQ(Game("wait 2\nquit\n", "2026-12-22T07:00:00"), 0) << Errors();  // 26 hours back
    EXPECT_EQ(SavedFile()["prevDate"]["ticks"], Nine);
    // Three hours after the save: three hours towards a gem, not 29.
    ASSERT_EQ(Game("wait 1\npress Collect\nwait 4\nquit\n", "2026-12-23T12:00:00"), 0) << Errors();
    const Json saved = SavedFile();
    EXPECT_EQ(saved["timeSinceLastIdlePremium"]["ticks"], 3 * Hour);
    EXPECT_GE(saved["prevDate"]["ticks"].get<int64_t>(), Nine + 3 * Hour);
}

// Values out of range in an edited save: each is brought into range with a warning naming it,
// the rest is kept, and the time arithmetic cannot overflow.
TEST_F(Hostile, OutOfRangeValuesInASaveAreClampedWithAWarningNamingEach) {
    struct Case {
        std::function<void(Json&)> edit;
        std::vector<std::string> warnings;
        std::function<void(const Json&)> check;
    };
    const Case cases[] = {
        {[](Json& d) {
             d["emotionalState"] = 9;
             d["currencySouls"] = -5;
             d["currencyGems"] = 2147483640;
             d["timeSinceLastIdlePremium"] = {{"ticks", INT64_MAX - 10}};
             d["g_itemID"][9] = 9999;
         },
         {"emotionalState was 9, now 4", "currencySouls was -5, now 0", "timeSinceLastIdlePremium",
          "g_itemID[9] was 9999"},
         [](const Json& s) {
             EXPECT_EQ(s["emotionalState"], 4);
             EXPECT_EQ(s["maxMotivation"], 480);
             EXPECT_EQ(s["currencySouls"], 60);         // what ten hours away paid
             EXPECT_EQ(s["currencyGems"], 2147483647);  // 24 gems on top saturate
             EXPECT_EQ(s["timeSinceLastIdlePremium"]["ticks"], 0);
             EXPECT_LT(s["g_itemID"][9].get<int>(), 9999);
         }},
        {[](Json& d) {
             d["emotionalState"] = -3;
             d["motivationAmount"] = 5000.0;
             d["collectMinigameCount"] = 40;
         },
         {"emotionalState was -3, now 0", "motivationAmount was 5000, now 240",
          "collectMinigameCount was 40, now 5"},
         [](const Json& s) {
             EXPECT_EQ(s["emotionalState"], 0);
             EXPECT_EQ(s["maxMotivation"], 240);
             EXPECT_LE(s["motivationAmount"].get<float>(), 240.0f);
             EXPECT_EQ(s["collectMinigameCount"], 0);  // ten hours gave all five back
         }},
    };
    for (const Case& c : cases) {
        fs::remove_all(root / "data");
        fs::create_directories(root / "data");
        ReturningSave(10 * Hour, c.edit);
        ASSERT_EQ(Game("wait 1\npress Collect\nwait 4\nquit\n"), 0) << Errors();
        for (const std::string& w : c.warnings)
            EXPECT_TRUE(Said("Save value out of range: " + w)) << w << "\n" << Errors();
        c.check(SavedFile());
    }
}

TEST_F(Hostile, TheSaveToolWarnsOfOutOfRangeValuesAndStrictRefusesThem) {
    ReturningSave(0, [](Json&) {});
    Json d = SavedFile();
    d["emotionalState"] = 7;
    d["currencyGems"] = -1;
    WriteText(root / "bad.json", d.dump());
    const fs::path out = root / "out.sav";
    EXPECT_EQ(Tool("write --strict " + (root / "bad.json").string() + " " + out.string()), 1);
    EXPECT_TRUE(Said("emotionalState is out of range")) << Errors();
    EXPECT_TRUE(Said("currencyGems is out of range")) << Errors();
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(Tool("write " + (root / "bad.json").string() + " " + out.string()), 0) << Errors();
    EXPECT_TRUE(Said("warning: emotionalState is out of range (7; the game reads it as 4)"))
        << Errors();
    EXPECT_TRUE(fs::exists(out));
    EXPECT_EQ(Tool("write --strict " + (root / "save.json").string() + " " + out.string()), 0)
        << Errors();
}

// The tool refuses by default what the game would refuse to read (--force writes it with a
// warning), and writes nothing into a folder while a game holds it.
TEST_F(Hostile, TheSaveToolWritesOnlyWhatTheGameReadsAndNeverUnderARunningGame) {
    ReturningSave(0, [](Json& d) { d["currencySouls"] = 123; });
    const std::string before = Read(Save());
    Json d = SavedFile();
    d["bg_main_set"] = std::string(300, 'x');
    WriteText(root / "long.json", d.dump());
    const std::string longJson = (root / "long.json").string() + " " + Save().string();
    EXPECT_EQ(Tool("write " + longJson), 1);
    EXPECT_TRUE(Said("nothing written: the string bg_main_set is too long")) << Errors();
    EXPECT_EQ(Read(Save()), before);
    EXPECT_EQ(Tool("write --force " + longJson), 0) << Errors();
    EXPECT_TRUE(Said("warning: written anyway; the game will refuse it")) << Errors();
    EXPECT_NE(Read(Save()), before);

    // A game runs on the folder (it holds the lock): the tool leaves the save alone.
    ReturningSave(0, [](Json& e) { e["currencySouls"] = 123; });
    d = SavedFile();
    d["currencySouls"] = 999;
    WriteText(root / "edit.json", d.dump());
    const std::string edit = (root / "edit.json").string() + " " + Save().string();
    {
        engine::FolderLock game;
        std::string error;
        ASSERT_TRUE(game.Acquire((root / "data").string(), error)) << error;
        for (const char* command : {"write ", "write --force ", "new "}) {
            SCOPED_TRACE(command);
            EXPECT_EQ(Tool(command + (std::string(command) == "new " ? Save().string() : edit)), 1);
            EXPECT_TRUE(Said("is in use by another game")) << Errors();
            EXPECT_EQ(Read(Save()), before);
        }
    }
    EXPECT_EQ(Tool("write " + edit), 0) << Errors();
    EXPECT_EQ(SavedFile()["currencySouls"], 999);
}

// A save that fails (here a file size limit, as on a full disk) is reported truthfully and
// makes the run's exit status 1; so does a state dump that cannot be written.
TEST_F(Hostile, FailedSavesAndDumpsEndTheRunWithStatusOne) {
    const std::string limit = "trap \"\" XFSZ; ulimit -f 8; ";  // 4 KB: less than a save
    EXPECT_EQ(Game("wait 1\nquit\n", "2026-12-23T09:00:00", "", limit), 1);
    EXPECT_TRUE(Said("there is no earlier save")) << Errors();
    EXPECT_TRUE(Said("1 save(s) failed")) << Errors();
    EXPECT_FALSE(fs::exists(Save()));

    ReturningSave(0, [](Json& d) { d["currencySouls"] = 321; });
    const std::string before = Read(Save());
    EXPECT_EQ(Game("wait 1\npause\nresume\nwait 1\nquit\n", "2026-12-23T09:00:00", "", limit), 1);
    EXPECT_TRUE(Said("the previous save is kept")) << Errors();
    EXPECT_TRUE(Said("2 save(s) failed")) << Errors();  // the pause, then the quit
    EXPECT_EQ(Read(Save()), before);

    EXPECT_EQ(Game("wait 1\n", "2026-12-23T09:00:00",
                   "--dump-state " + (root / "no" / "such" / "state.json").string()),
              1);
    EXPECT_TRUE(Said("Could not write the state dump")) << Errors();
}

// The game's clock is held to the dates a save can hold, so a save at the end of the calendar
// (or after a huge clock jump) loads again.
TEST_F(Hostile, TheEndOfTheCalendarStillSavesWhatTheReaderTakes) {
    ASSERT_EQ(
        Game("wait 1\nclock +3000000d\nwait 1\nrestart\nwait 1\nquit\n", "9999-12-31T23:59:00"), 0)
        << Errors();
    EXPECT_FALSE(Said("Data failed to translate")) << Errors();
    EXPECT_FALSE(Said("could not be saved")) << Errors();
    EXPECT_LE(SavedFile()["prevDate"]["ticks"].get<int64_t>(), 3'155'378'975'999'999'999);
}

TEST_F(Hostile, ASecondGameOnTheSameFolderIsToldItIsInUse) {
    engine::FolderLock first;
    std::string error;
    ASSERT_TRUE(first.Acquire((root / "data").string(), error)) << error;
    EXPECT_EQ(Game("wait 1\n"), 1);
    EXPECT_TRUE(Said("is in use by another game")) << Errors();
    first.Release();
    EXPECT_EQ(Game("wait 1\n"), 0) << Errors();
}

TEST_F(Hostile, PipesAndHugeFilesInTheSavesPlaceAreRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(Save().c_str(), 0644), 0);
    EXPECT_EQ(Game("wait 1\n"), 0);  // returns (under the time limit): nobody writes the pipe
    EXPECT_TRUE(Said("Data failed to translate")) << Errors();
    EXPECT_EQ(Tool("dump " + Save().string()), 1);
    EXPECT_TRUE(Said("not a regular file")) << Errors();
    fs::remove(Save());

    fs::resize_file((WriteText(Save(), "x"), Save()), (size_t{16} << 20) + 1);
    EXPECT_EQ(Game("wait 1\n"), 0);
    EXPECT_TRUE(Said("too large")) << Errors();
    EXPECT_EQ(Tool("dump " + Save().string()), 1);
    EXPECT_TRUE(Said("too large")) << Errors();
    fs::remove(Save());

    // A string longer than any real key: written by the tool when forced, refused on reading.
    ReturningSave(
        0, [](Json& d) { d["bg_main_set"] = std::string(300, 'x'); }, "write --force ");
    EXPECT_EQ(Game("wait 1\n"), 0);
    EXPECT_TRUE(Said("bg_main_set is longer than any real one")) << Errors();
    EXPECT_EQ(Tool("dump " + Save().string()), 1);
}

TEST_F(Hostile, ADanglingLinkAtTheSavePathIsToldAndStillALinkAfterQuitting) {
    const fs::path away = "/nonexistent-drive/murkleData.sav";
    fs::create_symlink(away, Save());
    EXPECT_EQ(Game("wait 1\nquit\n"), 0);
    EXPECT_TRUE(Said("The save file cannot be read")) << Errors();
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(Save())));
    EXPECT_EQ(fs::read_symlink(Save()), away);
}

TEST_F(Hostile, EveryWriterRefusesAPipeAndLeavesItAPipe) {
    const fs::path fifo = root / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        const char* name;
        std::function<int()> run;
        const char* says;
    } cases[] = {
        {"dump", [&] { return Game("wait 1\ndump " + fifo.string() + "\n"); },
         "could not write the dump"},
        {"--dump-state",
         [&] { return Game("wait 1\n", "2026-12-23T09:00:00", "--dump-state " + fifo.string()); },
         "Could not write the state dump"},
        {"murkle-save new", [&] { return Tool("new " + fifo.string()); }, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(), 1);
        EXPECT_TRUE(Said(c.says)) << Errors();
        EXPECT_TRUE(Said("it is a pipe, not a regular file")) << Errors();
        EXPECT_TRUE(fs::is_fifo(fifo));
    }
}

TEST_F(Hostile, TheSaveToolCapsWhatItReadsFromStandardInput) {
    const std::string out = (root / "out.sav").string();
    EXPECT_EQ(
        Shell("head -c 17000000 /dev/zero | " + std::string(MURKLE_SAVE_TOOL) + " write - " + out),
        1);
    EXPECT_TRUE(Said("larger than")) << Errors();
    WriteText(root / "deep.json", std::string(5000, '[') + std::string(5000, ']'));
    EXPECT_EQ(Shell(std::string(MURKLE_SAVE_TOOL) + " write - " + out + " < " +
                    (root / "deep.json").string()),
              1);
    EXPECT_TRUE(Said("nested more than 32 deep")) << Errors();
    EXPECT_FALSE(fs::exists(out));
}

// Nonsense in a script stops it on line 1 with a clear message; sense that merely came early
// (a named object before the first frame, a byte-order mark) runs.
TEST_F(Hostile, ScriptsRefuseWhatMakesNoSense) {
    const char* refused[] = {
        "wait inf",     "wait nan",          "wait 1e30",       "wait 4000",
        "frames 1e9",   "frames 2.5",        "tap 1e30 0.5",    "down nan 0.5",
        "move inf inf", "clock +999999999d", "clock -9999999d", "clock +1e3d",
    };
    for (const char* line : refused) {
        EXPECT_EQ(Game(std::string(line) + "\n"), 1) << line;
        EXPECT_TRUE(Said("line 1:")) << line << ": " << Errors();
    }
    ReturningSave(0, [](Json&) {});
    EXPECT_EQ(Game("tap @Head\nwait 1\n"), 0) << Errors();
    EXPECT_EQ(Game("\xEF\xBB\xBFwait 1\n"), 0) << Errors();
    EXPECT_EQ(Game("try press Nowhere\ntry tap @Nothing\nwait 1\n"), 0) << Errors();
    EXPECT_TRUE(Said("not done: there is no interface control")) << Errors();
    EXPECT_EQ(Game("try jump\n"), 1);  // an unknown command is still a mistake
}

TEST_F(Hostile, TheCommandLineRefusesAnEmptyFolderSeedsAndWindowSizesOutOfRange) {
    const std::string game = std::string(MURKLE_GAME) + " --headless ";
    EXPECT_EQ(Shell(game + "--data-dir \"\""), 2);
    EXPECT_TRUE(Said("--data-dir wants a folder")) << Errors();
    const std::string dir = " --data-dir " + (root / "data").string();
    for (const char* seed : {"-1", "18446744073709551616", "12x", ""}) {
        EXPECT_EQ(Shell(game + "--seed \"" + seed + "\"" + dir), 2) << seed;
        EXPECT_TRUE(Said("--seed wants a whole number")) << seed;
    }
    EXPECT_EQ(Shell(game + "--seed 18446744073709551615" + dir), 0) << Errors();
    for (const char* size : {"16000x16000", "8193x960", "540x99999999999", "89x960", "540x",
                             "-540x960", "540x960x2"}) {
        EXPECT_EQ(Shell(game + "--window " + size + dir), 2) << size;
        EXPECT_TRUE(Said("--window wants WIDTHxHEIGHT from 90x160 to 8192x8192")) << size;
    }
    EXPECT_EQ(Shell(game + "--window 4320x7680" + dir), 0) << Errors();
}

}  // namespace
