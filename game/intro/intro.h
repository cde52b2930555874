// game/intro: the first run. Introduction is the first-run sequence (for now from the moment
// the pet appears asleep: a tap wakes it and hands over to the main screen and the tutorial);
// Tutorial is the tutorial's state the rest of the game reads (is it complete, which step is
// running) and its step report. The skull pit, the sections and the hints arrive with the
// first-run work.
#pragma once

#include <cstdint>

#include "engine/anim/anim.h"
#include "engine/core/world.h"

namespace murkle {

class Introduction : public engine::Component {
public:
    enum class IntroStage : int32_t {
        SetupIntro = 0,
        FadeToSkullPit = 1,
        LightPitFire = 2,
        FloatUpSkull = 3,
        BobSkullWaitForFlick = 4,
        FlarePitFireFadeOut = 5,
        FadeInMurkleAppears = 6,
        WakeMurkle = 7,
        FinishIntro = 8,
    };

    static Introduction* Instance();

    IntroStage introStage = IntroStage::SetupIntro;
    bool IntroductionActive = false;
    uint32_t lm = ~0u;  // layers a wake-up tap may hit

    // Called by the game controller on a first run.
    void StartIntroduction();

protected:
    void Awake() override;
    void Update() override;

private:
    void Perform();
    engine::Routine Begin();
    engine::Routine MoveOnAfter(float seconds);
};

class Tutorial : public engine::Component {
public:
    static Tutorial* Instance();

    bool tutorialComplete = false;
    int32_t currStep = 0;
    int32_t stepsReported = 0;  // step reports received, for scripted checks
    // The play section's hint (triggers "Throw", "Brush", "Sandbag", "Complete") and the play
    // overlay's back button it shows when the section's item was received; may be none.
    engine::ObjectRef<engine::anim::Animator> PlayIdleAnimator;
    engine::ObjectRef<engine::GameObject> playExitButton;
    // The customisation menu's exit button, shown once the tutorial item is bought, and the
    // pointing hand of the customisation section.
    engine::ObjectRef<engine::GameObject> custExitButton, hornsHand;

    // Reads whether the saved tutorial stage is past the last section.
    void RunStartUp();
    // The player did the step in progress.
    void AdvanceTutorialStep();
    // Hints how to use a floating item of this type (0..2 thrown, 3 brush, 4 sandbag).
    void PlayIdleTut(int32_t itemType);
    // After the tutorial purchase: the pointing hand goes.
    void CustTutorialLastStep();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace murkle
