// The main screen's interface state as the folders below the interface see it: which screen is
// up, the way to another, a short input lock, and the controls they show, hide and fade. The
// interface's GUIStateController is the one implementation; the folders below reach it here.
#pragma once

#include "engine/anim/anim.h"
#include "engine/core/world.h"

namespace murkle {

class MainScreen : public engine::Component {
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
        COUNT,  // the number of states: keep it last
    };

    // The interface's controller of this scene, or nullptr when it has none.
    static MainScreen* Instance();

    // ---- designer-set ----
    engine::ObjectRef<engine::anim::Animator> motivationBarAnim, settingButtonAnim;
    engine::ObjectRef<engine::GameObject> settingsButton;

    // ---- state ----
    State currState = State::DEFAULT;
    // Raised when the main screen is reached after the rewards for the time away; the pet
    // greets and clears it.
    bool murkleGreeting = false;

    virtual void SetState(State nextState) = 0;
    State GetState() const { return currState; }
    // Input is locked for time seconds.
    virtual void TempDisableUI(float time) = 0;
    virtual void MotivationBarFade(bool fadeOut) = 0;
    virtual void ShiftCurrencyDisplay(bool onScreen) = 0;
};

}  // namespace murkle
