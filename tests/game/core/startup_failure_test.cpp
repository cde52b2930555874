// A start-up whose catalogues fail to set up: "Error type: Startup" is logged and shown on
// screen, the settings button is hidden, the interface is stopped, and nothing is ever saved.
// A program of its own: the broken set file it adds stays in the process's resources.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "content/content.h"
#include "content/scenes.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/interface/interface.h"
#include "tests/support/log_capture.h"

namespace murkle {
namespace {

TEST(StartupFailure, StopsTheInterfaceShowsTheErrorAndNeverSaves) {
    const auto dataDir = std::filesystem::path(::testing::TempDir()) /
                         ("murkle_startup_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    content::RegisterData();
    engine::Resources::Shared().RegisterData(std::string(SetsLog::SetFolder) + "/Broken",
                                             "this is not a set file");
    testing::LogCapture log;
    {
        engine::World world;
        world.dataPath = dataDir.string();
        world.SetClock(
            std::make_unique<engine::ManualClock>(*DateTime::FromCivil(2026, 12, 23, 12, 0, 0)));
        content::RegisterScenes(world);
        world.LoadScene(content::MainSceneName);
        for (int i = 0; i < 120; ++i)
            world.Step(1.0f / 60);

        EXPECT_TRUE(log.Has(engine::LogType::Error, "Error type: Startup"));
        GameControl* gc = GameControl::Instance();
        ASSERT_NE(gc, nullptr);
        EXPECT_FALSE(gc->gameLoadedCorrectly);
        EXPECT_FALSE(gc->enabled());
        GUIStateController* gui = GUIStateController::Instance();
        ASSERT_NE(gui, nullptr);
        EXPECT_FALSE(gui->enabled());
        EXPECT_TRUE(gui->requestedStates.empty());  // no idle screen, no main screen
        engine::GameObject* settings = gui->settingsButton.get();
        ASSERT_NE(settings, nullptr);
        EXPECT_FALSE(settings->activeSelf());
        EXPECT_EQ(world.Find("Settings"), nullptr);  // nothing to press
        const auto* errors = world.Find("ErrorLog")->GetComponent<ErrorToScreen>();
        EXPECT_TRUE(errors->gameObject().activeInHierarchy());
        EXPECT_NE(errors->shown.find("Error type: Startup"), std::string::npos) << errors->shown;

        world.SendApplicationPause(true);
        world.SendApplicationPause(false);
        world.SendApplicationQuit();
    }
    EXPECT_FALSE(std::filesystem::exists(dataDir / "murkleData.sav"));
    std::filesystem::remove_all(dataDir);
}

}  // namespace
}  // namespace murkle
