// The eyes' timed sequences: temporary look behaviours and sprites, falling asleep, waking.
#include "game/pet/pet.h"

namespace murkle {

void EyeBehaviour::TempBehaviour(float time, lookDelegate function) {
    // Coming back to wandering picks a fresh target at once.
    if (currBehaviourFunction == &EyeBehaviour::IdleLookAroundCamera) idleInterval = 0.0f;
    // Sets the idle clock to the same length, so that IdleSwitch does not replace the temporary
    // behaviour early while idling is on.
    changeTimer = time;
    tempBehaviourFunction = currBehaviourFunction;
    currBehaviourFunction = function;
    StartRoutine(RestoreBehaviourAfter(time));
}

engine::Routine EyeBehaviour::RestoreBehaviourAfter(float time) {
    co_await engine::Wait(time);
    // Not stacked: whatever is remembered now comes back.
    currBehaviourFunction = tempBehaviourFunction;
}

void EyeBehaviour::TempChangeEyeSprite(int32_t index, float timer) {
    StartRoutine(TempSprite(index, timer));
}

engine::Routine EyeBehaviour::TempSprite(int32_t index, float timer) {
    // Kept inside this run of the routine. ChangeEyeSprite makes the temporary sprite the open
    // one, so blinks in between return to it and not to the old one.
    const int32_t remembered = eyeSpriteIndex;
    ChangeEyeSprite(index);
    co_await engine::Wait(timer);
    ChangeEyeSprite(remembered);
}

void EyeBehaviour::TiredEyes() {
    StartRoutine(TiredSequence());
}
void EyeBehaviour::WakeUp() {
    StartRoutine(WakeSequence());
}

engine::Routine EyeBehaviour::TiredSequence() {
    struct Step {
        int32_t sprite;
        float wait;
    };
    // Two slow blinks of 0.6 seconds in total. ShowSprite leaves eyeSpriteIndex alone, so the
    // mood's sprite is still known while the pet sleeps.
    static constexpr Step Steps[] = {{5, 0.1f}, {6, 0.2f}, {5, 0.1f}, {6, 0.2f}};
    for (const Step& step : Steps) {
        ShowSprite(step.sprite);
        co_await engine::Wait(step.wait);
    }
    ShowSprite(7);  // asleep
}

engine::Routine EyeBehaviour::WakeSequence() {
    struct Step {
        int32_t sprite;
        float wait;
    };
    static constexpr Step Steps[] = {{4, 0.2f}, {5, 0.1f}, {4, 0.2f}, {5, 0.1f}};
    for (const Step& step : Steps) {
        ShowSprite(step.sprite);
        co_await engine::Wait(step.wait);
    }
    // Chooses the sprite from the mood as it is now, which may have changed during sleep, and
    // AdvanceBlink then draws it.
    UpdateEyeEmotionState();
}

}  // namespace murkle
