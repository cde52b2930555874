// Analytics stay on the device: one JSON line per event in the data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/services/services.h"

namespace engine {
namespace {

TEST(Analytics, EventsAreJsonLinesInTheDataFolder) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir =
        std::filesystem::path(::testing::TempDir()) / ("analytics_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    World world;
    world.dataPath = dir.string();
    // The clock is set by hand and nothing here advances it, so the last event's time can be
    // compared exactly.
    world.SetClock(std::make_unique<ManualClock>(*DateTime::FromCivil(2026, 12, 24, 8, 0, 0)));
    Analytics& a = Analytics::Instance();
    a.TutorialStart();
    a.TutorialStep(3);
    a.CustomEvent("Purchased Customisation", {{"Slot", "horns"}, {"Coins", "475"}});
    a.TutorialComplete();
    // Read while the recorder still exists, so each event has to be in the file by the time its
    // call returns.
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    // Stops the test on a wrong count, since the checks below index up to lines[3].
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "tutorial_start");
    // The step was passed as the number 3 but is recorded as a string.
    EXPECT_EQ(lines[1]["fields"]["stage"], "3");
    EXPECT_EQ(lines[2]["event"], "Purchased Customisation");
    EXPECT_EQ(lines[2]["fields"]["Coins"], "475");
    EXPECT_EQ(lines[3]["time"], "2026-12-24T08:00:00");
    std::filesystem::remove_all(dir);
}

TEST(Analytics, APipeInTheRecordsPlaceIsRefusedAtOnce) {
    const auto dir = std::filesystem::path(::testing::TempDir()) /
                     ("analytics_pipe_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Opening a pipe for writing normally blocks until a reader opens it, so a recorder that
    // waited would hang this test rather than fail an expectation.
    ASSERT_EQ(::mkfifo((dir / "analytics.jsonl").c_str(), 0644), 0);
    World world;
    world.dataPath = dir.string();
    Analytics::Instance().TutorialStart();  // returns: nobody reads the pipe
    // The refusal must also leave the pipe there, not replace it with a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "analytics.jsonl"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
