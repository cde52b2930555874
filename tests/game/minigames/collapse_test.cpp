// The collapse puzzle in its scene: taps through the cell buttons, scoring, the level end with
// its chances and soul coins, game over, retry and the input lock.
#include <algorithm>
#include <set>

#include "tests/game/minigames/minigame_fixture.h"
#include "tests/support/log_capture.h"

namespace murkle {
namespace {

using testing::CollapseScene;

// The cell buttons take the taps while the blocks are separate objects, so the two grids must be
// laid out alike: a shifted button would slash a neighbour of the block the player sees.
TEST_F(CollapseScene, EveryCellsButtonCoversItsBlock) {
    // Brings the rectangles up to date before they are read; the comparison below is between
    // centres in canvas space.
    engine::ui::UpdateCanvasLayouts(*world);
    for (int col = 0; col < control->colCount; ++col)
        for (int row = 0; row < control->rowCount; ++row) {
            const std::string name = "Cell_" + std::to_string(col) + "_" + std::to_string(row);
            engine::GameObject* button = world->Find(name);
            ASSERT_NE(button, nullptr) << name;
            Block* block = control->BlockAt(col, row);
            ASSERT_NE(block, nullptr) << name;
            const glm::vec2 a =
                button->GetComponent<engine::ui::RectTransform>()->CanvasRect().center();
            const glm::vec2 b = block->gameObject()
                                    .GetComponent<engine::ui::RectTransform>()
                                    ->CanvasRect()
                                    .center();
            EXPECT_NEAR(a.x, b.x, 0.5f) << name;
            EXPECT_NEAR(a.y, b.y, 0.5f) << name;
        }
}

TEST_F(CollapseScene, ASlashScoresTheSquareLocksInputAndShowsItsPoints) {
    // The zeros fill the left column and the bottom of the other two, five connected cells, so the
    // slash is worth 5 x 5 = 25. The pairs of ones and twos remain.
    Load({{0, 0, 0}, {0, 1, 1}, {0, 2, 2}});
    Tap(0, 0);
    EXPECT_TRUE(control->BlockAt(0, 0)->GetIsSelected());
    Tap(0, 0);
    EXPECT_EQ(control->currScore, 25);
    EXPECT_EQ(control->score->text, "25");
    EXPECT_TRUE(control->inputLocked());
    std::string why;
    // Pressed directly, since the fixture's Tap expects the press to succeed and also steps a
    // frame.
    EXPECT_FALSE(engine::ui::PressControl(*world, "Cell_1_1", why)) << "taps wait for the slash";
    engine::GameObject* label = world->Find("ScoreLabelHolder");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponentInChildren<engine::ui::Text>()->text, "+25");
    Run(0.7f);
    EXPECT_FALSE(control->inputLocked());
    EXPECT_EQ(control->board.BlockCount(), 4);
    EXPECT_EQ(control->board.colour(0, 0), 1) << "the right columns closed up";
}

// Each leftover block costs one chance. With 10 chances, three leftovers leave 7 and the soul is
// freed; with 2, the count stops at 0 and the run ends without a soul.
TEST_F(CollapseScene, LeftoversBurnChancesThenTheSoulIsFreedOrTheRunEnds) {
    const struct {
        int chances, chancesAfter, souls;
        bool over;
    } cases[] = {{10, 7, 1, false}, {2, 0, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chances);
        control->ResetGame();
        Run(0.1f);
        // Set after the reset has run, so that the case's number is the one the level end starts
        // from.
        control->chancesLeft = c.chances;
        // A pair and three lone blocks: after the pair is slashed, three are left.
        Load({{0, 0}, {1}, {2}, {1}});
        Slash(0, 0);
        EXPECT_TRUE(control->levelComplete);
        EXPECT_TRUE(control->inputLocked()) << "leftovers are slashed under the lock";
        Run(2.0f);
        EXPECT_EQ(control->chancesLeft, c.chancesAfter);
        EXPECT_EQ(control->gameOver, c.over);
        EXPECT_EQ(results->shown(), c.over);
        EXPECT_EQ(control->soulsCollected, c.souls);
        if (c.over) {
            EXPECT_EQ(control->board.BlockCount(), 3) << "the blocks stay on the board";
            // The pair's 2 x 2. The 14 points of the case before are gone, which also shows that
            // the reset cleared the score.
            EXPECT_EQ(gc->murkleData.miniScoreCollapse, 4);
            continue;
        }
        // From here the waits follow the level end in stages: the soul's coin with its 10 points
        // first, then the building of the next board.
        Run(1.2f);
        EXPECT_EQ(control->coinsCollected, 1) << "one coin for the first soul";
        EXPECT_EQ(control->currScore, 4 + 10);
        Run(3.5f);
        EXPECT_EQ(control->colCount, 7) << "the next level is bigger";
        EXPECT_EQ(control->rowCount, 6);
        EXPECT_FALSE(control->levelComplete);
        EXPECT_EQ(control->chancesLeft, 7) << "chances carry over";
        EXPECT_EQ(control->board.selectedGroup, 1) << "and so does the slashed group's number";
    }
}

// The total builds up as 4 for the pair, 100 for the empty board, 30 for three coins and 10 for
// the soul's coin, 144 in all. Each wait must end between two payments, so a change to the
// sequence's delays means changing these times too.
TEST_F(CollapseScene, AClearedBoardPaysTheBonusAndThreeCoinsThenTheSoulsCoin) {
    Load({{0, 0}});
    Slash(0, 0);
    ASSERT_TRUE(control->levelComplete);
    Run(1.2f);
    EXPECT_EQ(control->currScore, 4 + 100);
    Run(1.2f);
    EXPECT_EQ(control->coinsCollected, 3);
    EXPECT_EQ(control->currScore, 4 + 100 + 30);
    Run(2.5f);
    EXPECT_EQ(control->soulsCollected, 1);
    EXPECT_EQ(control->coinsCollected, 4);
    EXPECT_EQ(control->currScore, 144);
    EXPECT_EQ(control->chancesLeft, 10);
}

TEST_F(CollapseScene, RetryRestoresTheFirstLevelAndStopsTheOldLevelEnd) {
    Load({{0, 0}, {1}, {2}, {1}});
    Slash(0, 0);
    Run(0.7f);  // a chance is burning
    // Makes sure the retry interrupts a level end in progress; otherwise the checks below would
    // prove nothing about stopping it.
    ASSERT_LT(control->chancesLeft, 10);
    if (auto* buttons = world->FindObjectOfType<ButtonToGameScript>(true)) buttons->ResetGame();
    Step();
    Step();
    EXPECT_FALSE(control->inputLocked()) << "the lock's count starts again";
    // Long enough for the old level end to have run its whole course, so a sequence that survived
    // the retry would show up in the counts below.
    Run(8.0f);
    EXPECT_EQ(control->chancesLeft, 10);
    EXPECT_EQ(control->soulsCollected, 0) << "the old sequence went no further";
    EXPECT_EQ(control->coinsCollected, 0);
    EXPECT_EQ(control->currScore, 0);
    EXPECT_EQ(control->colCount, 6);
    EXPECT_EQ(control->rowCount, 6);
    std::set<int> colours;
    // Bombs share the colour field, so they are left out of the count of distinct colours.
    for (const collapse::Cell& c : control->board.Blocks())
        if (control->board.colour(c.col, c.row) != collapse::Bomb)
            colours.insert(control->board.colour(c.col, c.row));
    EXPECT_EQ(colours.size(), 3u);
    const auto lit = std::count_if(control->chancesObjects.begin(), control->chancesObjects.end(),
                                   [](const auto& icon) { return icon && icon->activeSelf(); });
    EXPECT_EQ(lit, 10);
}

// Locks nest: after two calls to disable, the first enable leaves one outstanding and input stays
// locked until the second.
TEST_F(CollapseScene, TheInputLockCountsAndSaysWhenThereIsNothingToLock) {
    control->DisableUI();
    control->DisableUI();
    control->EnableUI(true);
    EXPECT_TRUE(control->inputLocked());
    control->EnableUI(true);
    EXPECT_FALSE(control->inputLocked());
    std::string why;
    EXPECT_TRUE(engine::ui::PressControl(*world, "Pause", why)) << why;

    world->Destroy(&engine::ui::EventSystem::current()->gameObject());
    Step();
    // Capture starts after the event system is gone and a frame has passed, so the error found
    // comes from the DisableUI call itself.
    testing::LogCapture log;
    control->DisableUI();
    EXPECT_TRUE(log.Has(engine::LogType::Error,
                        "GUIStateController error: no Event System is found inside "
                        "'UpdateState()' when doing a scene transition"));
}

}  // namespace
}  // namespace murkle
