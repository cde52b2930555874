// Replays are exact: the same script, clock and seed give the same run frame by frame, in the
// climbs' 2D physics as on the main screen, and in the game's window as headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/headless/session_fixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class Replay : public ::testing::Test, public murkle::testing::SessionFixture {
protected:
    void SetUp() override {
        WriteReturningSave(13LL * 3600 * 10'000'000);
        fs::copy_file(Save(), root / "fresh.sav");
    }
    // Plays the script from the returning player's save; `frames` dumps are written as
    // f0.json, f1.json, ... in folder. Exit status 3: no window can be made here.
    int Play(const std::string& script, const fs::path& folder, bool window) {
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        fs::copy_file(root / "fresh.sav", folder / "data" / "murkleData.sav");
        std::ofstream(folder / "script.txt") << script;
        // The GL driver's allocations would fail a sanitizer build's leak check at exit.
        const std::string command =
            "cd " + folder.string() + " && " +
            (window ? "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
                      "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "
                    : "") +
            MURKLE_GAME + (window ? " --window 180x320" : " --headless") +
            " --data-dir data --clock 2026-12-23T09:00:00 --seed 11 --script script.txt 2> "
            "stderr.txt";
        return WEXITSTATUS(std::system(command.c_str()));
    }
    static Json Frame(const fs::path& folder, int i) {
        std::string name = "f";
        name += std::to_string(i);
        name += ".json";
        return Json::parse(Read(folder / name));
    }
    // Into a minigame from the main screen (set up by presses; what is compared is the run).
    static std::string Into(const std::string& game) {
        return "wait 2.5\npress Collect\nwait 4\npress Reap\nwait 1\npress " + game +
               "\nwait 1\npress Play\nwait 3\n";
    }
    // Input of the test's own choosing, with a dump after every frame.
    static std::string EveryFrame(int frames, const std::function<std::string(int)>& input) {
        std::string s;
        for (int i = 0; i < frames; ++i) {
            s += input(i);
            s += "frames 1\ndump f";
            s += std::to_string(i);
            s += ".json\n";
        }
        return s;
    }
};

TEST_F(Replay, AJumpAndADodgeRunGoTheSameWayEveryFrame) {
    const struct {
        const char* game;
        std::function<std::string(int)> input;
    } cases[] = {
        {"Jump",
         [](int i) {
             // Touch to start, then the finger held left, let go, held right.
             if (i == 0) return std::string("tap 0.5 0.7\n");
             if (i % 50 == 10)
                 return std::string(i % 100 < 50 ? "down 0.2 0.6\n" : "down 0.8 0.6\n");
             if (i % 50 == 35) return std::string("up\n");
             return std::string();
         }},
        {"Dodge", [](int i) { return std::string(i % 37 == 0 ? "tap 0.5 0.5\n" : ""); }},
    };
    constexpr int Frames = 240;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        const std::string script = Into(c.game) + EveryFrame(Frames, c.input);
        ASSERT_EQ(Play(script, root / "a", false), 0) << Read(root / "a" / "stderr.txt");
        ASSERT_EQ(Play(script, root / "b", false), 0) << Read(root / "b" / "stderr.txt");
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < Frames; ++i) {
            const Json a = Frame(root / "a", i)["minigame"], b = Frame(root / "b", i)["minigame"];
            ASSERT_TRUE(a.contains("position")) << i;
            ASSERT_EQ(a, b) << "frame " << i;
            lowest = std::min(lowest, a["position"][1].get<float>());
            highest = std::max(highest, a["position"][1].get<float>());
        }
        EXPECT_GT(highest - lowest, 1.0f) << "the pet climbed: the physics ran";
    }
}

TEST_F(Replay, TheWindowPlaysAScriptAsHeadlessDoes) {
    // The collapse puzzle: its boards are drawn from the seeded source, while the window plays
    // sounds on a real audio device.
    constexpr int Taps = 12;
    std::string script = Into("Collapse");
    for (int i = 0; i < Taps; ++i) {
        std::string cell = "Cell_";
        cell += std::to_string(i * 7 % 6);
        cell += '_';
        cell += std::to_string(i % 6);
        for (int twice = 0; twice < 2; ++twice) {
            script += "try press ";
            script += cell;
            script += '\n';
        }
        script += "wait 0.8\ndump f";
        script += std::to_string(i);
        script += ".json\n";
    }
    ASSERT_EQ(Play(script, root / "headless", false), 0) << Read(root / "headless" / "stderr.txt");
    const int window = Play(script, root / "window", true);
    if (window == 3) GTEST_SKIP() << "no GL window can be made here";
    ASSERT_EQ(window, 0) << Read(root / "window" / "stderr.txt");
    for (int i = 0; i < Taps; ++i) {
        const Json h = Frame(root / "headless", i), w = Frame(root / "window", i);
        ASSERT_EQ(h["minigame"], w["minigame"]) << "after " << i + 1 << " double taps";
        ASSERT_EQ(h["state"], w["state"]) << i;
    }
}

}  // namespace
