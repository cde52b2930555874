// For whole scripted sessions of the game executable: a data folder of the test's own, and a
// returning player's save made with the save tool (as a tester would make one).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace murkle::testing {

// A finger put down on an object and dragged sideways in steps (dx in screen fractions), held
// still a moment (so a list does not coast on), then lifted: a player's swipe along a row.
inline std::string Swipe(const std::string& from, float dx) {
    // The first short step takes the press over the drag threshold; the row follows from there.
    std::string s =
        "down @" + from + "\nframes 1\nmove by " + (dx < 0 ? "-" : "") + "0.02 0\nframes 1\n";
    for (int i = 0; i < 4; ++i)
        s += "move by " + std::to_string(dx / 4.0f) + " 0\nframes 1\n";
    return s + "wait 0.5\nup\nwait 1\n";
}

class SessionFixture {
public:
    using Json = nlohmann::json;
    // The test clock, 2026-12-23T09:00:00, in ticks.
    static constexpr int64_t Nine = 639'336'132'000'000'000;

    SessionFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        root = std::filesystem::path(::testing::TempDir()) /
               ("murkle_session_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
    }
    ~SessionFixture() { std::filesystem::remove_all(root); }
    SessionFixture(const SessionFixture&) = delete;
    SessionFixture& operator=(const SessionFixture&) = delete;

    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path Save() const { return root / "data" / "murkleData.sav"; }
    // The save tool's JSON of a save file.
    Json DumpSave(const std::filesystem::path& save) const {
        const std::filesystem::path json = root / "dumped.json";
        EXPECT_EQ(std::system((std::string(MURKLE_SAVE_TOOL) + " dump " + save.string() + " > " +
                               json.string())
                                  .c_str()),
                  0);
        return Json::parse(Read(json));
    }
    // A returning player past the tutorial, last here `away` ticks before the test clock,
    // changed by edit, written as the data folder's save.
    void WriteReturningSave(int64_t away, const std::function<void(Json&)>& edit = {}) const {
        ASSERT_EQ(std::system((std::string(MURKLE_SAVE_TOOL) + " new " + Save().string()).c_str()),
                  0);
        Json d = DumpSave(Save());
        for (const char* field : {"prevDate", "timeAtLastPat", "timeAtCollectMinigame"})
            d[field] = {{"ticks", Nine - away}, {"kind", "Local"}};
        d["tutorialStage"] = 6;
        if (edit) edit(d);
        const std::filesystem::path json = root / "save.json";
        std::ofstream(json) << d.dump();
        ASSERT_EQ(std::system((std::string(MURKLE_SAVE_TOOL) + " write " + json.string() + " " +
                               Save().string())
                                  .c_str()),
                  0);
    }

    std::filesystem::path root;
};

}  // namespace murkle::testing
