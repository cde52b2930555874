#include "engine/core/log.h"
#include "game/interface/interface.h"

namespace murkle {

GUIStateController* GUIStateController::Instance() {
    return engine::UniqueInstance<GUIStateController>();
}

const char* GUIStateController::StateName(State state) {
    static constexpr const char* names[] = {"DEFAULT",    "MAIN",     "MENUS", "CUSTOM", "TOYS",
                                            "REAP",       "MOTIVATION", "CEREMONY", "N_AD",
                                            "N_IDLE",     "N_RANK",   "MINIGAME", "INTRO"};
    return names[static_cast<int>(state)];
}

void GUIStateController::Awake() { engine::UniqueAwake(this); }

void GUIStateController::SetState(State newState) {
    if (!enabled()) return;  // the state machine is stopped after a failed start
    requestedStates.push_back(newState);
    currState = newState;
    // Until the idle rewards screen exists, reaching it counts as arriving on the main screen.
    if (newState == State::N_IDLE) murkleGreeting = true;
    engine::Log::Info(std::string("Interface state: ") + StateName(newState));
}

}  // namespace murkle
