#include "game/core/game_control.h"
#include "game/intro/intro.h"

namespace murkle {

Tutorial* Tutorial::Instance() {
    return engine::UniqueInstance<Tutorial>();
}

void Tutorial::Awake() {
    engine::UniqueAwake(this);
}

void Tutorial::RunStartUp() {
    if (GameControl* gc = GameControl::Instance())
        tutorialComplete = gc->murkleData.tutorialStage >= 6;
}

void Tutorial::AdvanceTutorialStep() {
    ++stepsReported;
    ++currStep;
}

void Tutorial::CustTutorialLastStep() {
    if (hornsHand) hornsHand->SetActive(false);
}

}  // namespace murkle
