// game/intro: the first-run introduction and the tutorial. For now the tutorial's state that
// the rest of the game reads (is it complete, which step is running) and its step report; the
// sections, hints and the introduction itself arrive with the first-run work.
#pragma once

#include <cstdint>

#include "engine/core/world.h"

namespace murkle {

class Tutorial : public engine::Component {
public:
    static Tutorial* Instance();

    bool tutorialComplete = false;
    int32_t currStep = 0;
    int32_t stepsReported = 0;  // step reports received, for scripted checks

    // Reads whether the saved tutorial stage is past the last section.
    void RunStartUp();
    // The player did the step in progress.
    void AdvanceTutorialStep();

protected:
    void Awake() override;
};

}  // namespace murkle
