// game/interface: the main screen's interface. For now only the state machine's entry point:
// it records the states asked for, so the game controller and scripted runs can be checked.
// Its screens, transitions and entry actions arrive with the main-screen work.
#pragma once

#include <vector>

#include "engine/core/world.h"

namespace murkle {

class GUIStateController : public engine::Component {
public:
    enum class State {
        DEFAULT,
        MAIN,
        MENUS,
        CUSTOM,
        TOYS,
        REAP,
        MOTIVATION,
        CEREMONY,
        N_AD,
        N_IDLE,
        N_RANK,
        MINIGAME,
        INTRO,
    };

    static GUIStateController* Instance();
    static const char* StateName(State state);

    void SetState(State newState);

    State currState = State::DEFAULT;
    std::vector<State> requestedStates;  // every state asked for, in order

protected:
    void Awake() override;
};

}  // namespace murkle
