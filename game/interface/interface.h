// game/interface: the main screen's interface. For now only the state machine's entry point:
// it records the states asked for, so the game controller and scripted runs can be checked.
// Its screens, transitions and entry actions arrive with the main-screen work.
#pragma once

#include <array>
#include <cstdint>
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

    // The rewards for the time away, computed when the idle screen opens. Both calculations
    // charge the state: the energy spent and the gem time carried over.
    void CalculateCurrencyGainedIdle();
    int32_t CommonCurrencyGainedIdle();   // souls: 1 per 2 minutes of energy, 1 per 15 without
    int32_t PremiumCurrencyGainedIdle();  // gems: 1 per full 4 hours, at most 4 days' worth

    State currState = State::DEFAULT;
    // Raised when the main screen is reached after the rewards for the time away; the pet
    // greets and clears it.
    bool murkleGreeting = false;
    std::vector<State> requestedStates;  // every state asked for, in order

    int32_t soulsGained = 0;
    int32_t gemsGained = 0;
    bool gainedPremium = false;
    std::array<float, 2> motivStartEnd{};      // energy before and after the time away
    std::array<float, 2> motivCoinStartEnd{};  // souls counted from the energy spent
    std::array<float, 2> timeCoinStartEnd{};   // then souls counted from the time without

protected:
    void Awake() override;
};

}  // namespace murkle
