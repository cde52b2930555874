#include "game/core/game_control.h"
#include "game/intro/intro.h"

namespace murkle {

Tutorial* Tutorial::Instance() {
    return engine::UniqueInstance<Tutorial>();
}

void Tutorial::Awake() {
    engine::UniqueAwake(this);
}

void Tutorial::Start() {
    // The main scene loaded again (back from a minigame) brings a fresh tutorial: it reads the
    // saved stage as the game's start-up had it do. At the start-up itself the controller has
    // just done so (it starts first and is still marked as starting up).
    const GameControl* gc = GameControl::Instance();
    if (gc && !gc->startedUp && gc->gameLoadedCorrectly && gc->murkleData.tutorialStage > 0)
        RunStartUp();
}

void Tutorial::RunStartUp() {
    if (GameControl* gc = GameControl::Instance())
        tutorialComplete = gc->murkleData.tutorialStage >= 6;
}

void Tutorial::AdvanceTutorialStep() {
    ++stepsReported;
    ++currStep;
}

void Tutorial::PlayIdleTut(int32_t itemType) {
    static constexpr const char* hints[] = {"Throw", "Throw", "Throw", "Brush", "Sandbag"};
    if (itemType < 0 || itemType > 4 || !PlayIdleAnimator) return;
    PlayIdleAnimator->SetTrigger(hints[itemType]);
}

void Tutorial::CustTutorialLastStep() {
    if (hornsHand) hornsHand->SetActive(false);
}

}  // namespace murkle
