// A collapse scene for the minigame tests: the scene as the game lays it out, with a new game's
// controller and the advert service, on a clock the test moves; boards come from tables.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/minigames.h"
#include "engine/core/core.h"
#include "engine/services/services.h"
#include "engine/ui/ui.h"
#include "game/core/core.h"
#include "game/minigames/minigames.h"
#include "game/quests/quests.h"
#include "game/session/session.h"

namespace murkle::testing {

class CollapseScene : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override {
        world = std::make_unique<engine::World>();
        auto clockOwned = std::make_unique<engine::ManualClock>(
            engine::DateTime::Parse("2026-12-24T08:00:00").value());
        clock = clockOwned.get();
        world->SetClock(std::move(clockOwned));
        world->random.Seed(5);
        content::RegisterData();
        engine::Adverts::Instance().fixedResult = engine::AdResult::Finished;
        world->RegisterScene("CollapseMinigame", [](engine::World& w) {
            auto* sceneControl = w.CreateObject("GameControl")->AddComponent<GameControl>();
            InstallSession(*sceneControl);
            sceneControl->loadSavedData = false;
            w.CreateObject("Ads")->AddComponent<AdvertisementControl>();
            content::BuildCollapseScene(w);
        });
        world->RegisterScene("MainPetScene", [](engine::World&) {});
        BeforeLoad();
        world->LoadScene("CollapseMinigame");
        Run(0.1f);
        gc = GameControl::Instance();
        control = world->FindObjectOfType<BlockControl>();
        results = MinigameComplete::Instance();
        ASSERT_NE(control, nullptr);
        ASSERT_NE(results, nullptr);
        gc->minigameName = "CollapseMinigame";
    }

    virtual void BeforeLoad() {}
    void Step() { world->Step(Frame); }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += Frame)
            Step();
    }
    bool Press(const std::string& name) {
        std::string why;
        const bool pressed = engine::ui::PressControl(*world, name, why);
        EXPECT_TRUE(pressed) << name << ": " << why;
        Step();
        return pressed;
    }
    bool Tap(int col, int row) {
        return Press("Cell_" + std::to_string(col) + "_" + std::to_string(row));
    }
    // Taps a group twice and waits out the slash and the collapse.
    void Slash(int col, int row) {
        Tap(col, row);
        Tap(col, row);
        Run(0.7f);
    }
    void Load(const std::vector<std::vector<int>>& columns) {
        control->LoadBoard(collapse::Board::FromColumns(columns));
        Step();
    }
    // Ends the run and waits for the results screen.
    void EndRun() {
        control->SetToGameOver();
        Step();
        ASSERT_TRUE(results->shown());
    }

    std::unique_ptr<engine::World> world;
    engine::ManualClock* clock = nullptr;
    GameControl* gc = nullptr;
    BlockControl* control = nullptr;
    MinigameComplete* results = nullptr;
};

}  // namespace murkle::testing
