// The interface state machine: states and their entry actions, the currency counters, the
// fade after ten seconds without a touch, and the counted input lock.
#include <iterator>

#include "engine/core/log.h"
#include "engine/render/render.h"
#include "game/audio/audio.h"
#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/customisation/customisation.h"
#include "game/interface/interface.h"
#include "game/intro/intro.h"
#include "game/pet/pet.h"
#include "game/play/play.h"

namespace murkle {

using State = GUIStateController::State;

namespace {

// Seconds on the main screen without a touch on the pet before the bar and buttons fade; a touch
// sets the countdown back to this.
constexpr float FadeAfter = 10.0f;

void ButtonPress() {
    if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound("ButtonPress");
}

}  // namespace

GUIStateController* GUIStateController::Instance() {
    return engine::UniqueInstance<GUIStateController>();
}

// The names are looked up by the enum's value, so their order has to follow the enum. The
// assertion checks only how many there are: two swapped names would still compile and mislabel the
// log. COUNT itself is not a valid argument, as it lies one past the end.
const char* GUIStateController::StateName(State state) {
    static constexpr const char* names[] = {"DEFAULT", "MAIN",       "MENUS",    "CUSTOM", "TOYS",
                                            "REAP",    "MOTIVATION", "CEREMONY", "N_AD",   "N_IDLE",
                                            "N_RANK",  "MINIGAME",   "INTRO"};
    static_assert(std::size(names) == static_cast<size_t>(State::COUNT), "a name for each state");
    return names[static_cast<int>(state)];
}

// Registers the object under a second type, MainScreen, but only when its first registration
// succeeded, so a rejected duplicate does not register as the main screen either.
void GUIStateController::Awake() {
    if (engine::UniqueAwake(this)) engine::UniqueAwake(static_cast<MainScreen*>(this));
}

// Without a main canvas the animator stays unset. The code below copes: triggers are dropped and
// the closing wait becomes zero.
void GUIStateController::Start() {
    if (mainCanvas) mainButtonsAnim = mainCanvas->GetComponent<engine::anim::Animator>();
}

// An animator that is unset or gone is skipped silently, so callers need no check of their own.
void GUIStateController::Trigger(const engine::ObjectRef<engine::anim::Animator>& animator,
                                 const char* trigger) {
    if (animator) animator->SetTrigger(trigger);
}

// ---- changing state ----

void GUIStateController::SetState(State nextState) {
    if (!enabled()) return;  // the state machine is stopped after a failed start
    requestedStates.push_back(nextState);
    TempDisableUI(0.5f);
    // Tested while currState still holds the old state. Asking for MAIN while on MAIN also starts
    // a close, which the entry then cancels.
    if (currState == State::MAIN) {
        Trigger(mainButtonsAnim, "Close");
        StartRoutine(CloseMainCanvas());
    }
    // The intro leaves the pet alone. Any other state makes sure the pet is set up and blocks its
    // interaction; the entry of MAIN later replaces the block with a one-second delay.
    if (nextState != State::INTRO) {
        CustomisationLoader* loader = CustomisationLoader::Current();
        if (loader && !loader->murkleAnimController) loader->RunMurkleSetup();
        if (MurkleAnimationController* pet = CustomisationLoader::LivePet())
            pet->DelayInteraction(MurkleAnimationController::BlockForever);
    }
    currState = nextState;
    stateOpen = true;
    engine::Log::Info(std::string("Interface state: ") + StateName(nextState));
}

// Switches the canvas off once the closing clip has had time to play. The serial taken here marks
// this close as the latest; a newer close or a reopening raises closeSerial_ and makes this one
// give up when it wakes.
engine::Routine GUIStateController::CloseMainCanvas() {
    const uint32_t serial = ++closeSerial_;
    co_await engine::Wait(mainButtonsAnim ? mainButtonsAnim->FirstClipLength() : 0.0f);
    // The main screen was asked for again meanwhile: its buttons stay.
    if (serial != closeSerial_) co_return;
    if (mainCanvas) mainCanvas->SetActive(false);
}

void GUIStateController::Update() {
    // While CountUp runs it owns the labels; refreshing here would overwrite the running numbers
    // with the final balances.
    if (!updatingCurrencyDisplay) RefreshCounters();
    // DEFAULT is only the starting point. The early return leaves the entry of MAIN to the next
    // Update.
    if (currState == State::DEFAULT) {
        SetState(State::MAIN);
        return;
    }
    if (stateOpen) RunEntry();
    if (currState == State::MAIN) {
        FadeRule();
        // The tutorial's last section waits on the main screen with its final panel.
        const GameControl* gc = GameControl::Instance();
        // Runs on each frame spent on MAIN at stage 5, so FinalPanelOpen has to bear repeated
        // calls.
        if (Tutorial* tutorial = Tutorial::Instance();
            tutorial && gc && gc->murkleData.tutorialStage == 5)
            tutorial->FinalPanelOpen();
    }
}

void GUIStateController::RunEntry() {
    // Cleared before the switch, because the N_IDLE case may set it again to request the entry of
    // MAIN; clearing it afterwards would lose that request.
    stateOpen = false;
    MurkleAnimationController* pet = CustomisationLoader::LivePet();
    EyeBehaviour* eyes = pet ? pet->eyeControlRef.get() : nullptr;
    switch (currState) {
        case State::MAIN: {
            // Reopened even when a close asked for just before has not finished yet.
            const bool closing = closeSerial_ != openedSerial_;
            // Making both serials equal records that no close is pending. Example: both are 5,
            // leaving MAIN makes closeSerial_ 6, and coming back finds 6 against 5, so it reopens
            // and sets both to 7. The close holding 6 then wakes, sees 7 and leaves the canvas on.
            openedSerial_ = ++closeSerial_;
            if (mainCanvas && (!mainCanvas->activeSelf() || closing)) {
                mainCanvas->SetActive(true);
                // A close the buttons were switched off before playing (with less motion the
                // close takes no time) is void now: left pending, it would shut them again.
                if (mainButtonsAnim) mainButtonsAnim->ResetTrigger("Close");
                Trigger(mainButtonsAnim, "Open");
            }
            if (pet) {
                pet->DelayInteraction(1.0f);
                pet->currIKState = MurkleAnimationController::ikState::IDLE;
                pet->CheckCurrentEyeBehaviour();
            }
            break;
        }
        case State::CUSTOM:
            if (pet) {
                pet->EndHighFive();
                pet->currIKState = MurkleAnimationController::ikState::LOCKED_TO_ANIM;
                pet->CheckCurrentEyeBehaviour();
            }
            ShiftCurrencyDisplay(true);
            ButtonPress();
            break;
        case State::TOYS:
            ShiftCurrencyDisplay(true);
            ButtonPress();
            break;
        case State::REAP:
            if (reapCanvas) reapCanvas->SetActive(true);
            if (pet) {
                pet->EndHighFive();
                if (pet->anim) pet->anim->SetFloat("ReapMenu", 1.0f);
                // The gaze is chosen before CheckCurrentEyeBehaviour below. The eye control may be
                // missing even when the pet is there, hence its own check.
                if (eyes) eyes->ChangeDelegateFunction(&EyeBehaviour::LookAhead);
                pet->currIKState = MurkleAnimationController::ikState::LOCKED_TO_ANIM;
                pet->CheckCurrentEyeBehaviour();
            }
            ShiftCurrencyDisplay(true);
            // MotivationBarFade(false) is what switches this button on again.
            if (settingsButton && settingsButton->activeSelf()) settingsButton->SetActive(false);
            ButtonPress();
            break;
        case State::CEREMONY:
            // The ceremony process asks for MAIN itself when it ends, so nothing here has to time
            // the way back.
            GoToCeremony();
            break;
        case State::N_IDLE: {
            CalculateCurrencyGainedIdle();
            if (gemsGained > 0 || soulsGained > 0) {
                // The state stays N_IDLE while this canvas is up; leaving it takes another
                // SetState.
                world().Instantiate(idleCanvasTemplate, &transform());
            } else {
                // Nothing earned: straight to the main screen, whose entry runs next frame.
                if (GameControl* gc = GameControl::Instance()) gc->collectedRewards = true;
                murkleGreeting = true;
                // Set directly and not through SetState, so there is no second input lock and no
                // log line for this step.
                currState = State::MAIN;
                stateOpen = true;
            }
            break;
        }
        // The remaining states have no entry action here; whatever they show is opened elsewhere.
        default:
            break;
    }
}

// The countdown runs only while the interface is visible, and each trigger fires once per change,
// guarded by fadedUI. With no live pet there is no touch to see, so the time simply runs down.
void GUIStateController::FadeRule() {
    const MurkleAnimationController* pet = CustomisationLoader::LivePet();
    if (pet && pet->isTouch) {
        touchAbsentTimer = FadeAfter;
        if (fadedUI) {
            fadedUI = false;
            Trigger(motivationBarAnim, "On");
            Trigger(settingButtonAnim, "On");
            Trigger(mainButtonsAnim, "Open");
        }
    } else if (!fadedUI) {
        touchAbsentTimer -= world().deltaTime();
        if (touchAbsentTimer <= 0.0f) {
            fadedUI = true;
            Trigger(motivationBarAnim, "Off");
            Trigger(settingButtonAnim, "Off");
            Trigger(mainButtonsAnim, "Close");
        }
    }
}

// ---- main-screen buttons ----

void GUIStateController::SetToReap() {
    const GameControl* gc = GameControl::Instance();
    // Only step 0 of stage 3 waits for this button, so pressing it at any other point does not
    // push the tutorial on.
    if (Tutorial* tutorial = Tutorial::Instance(); tutorial && gc && !tutorial->tutorialComplete &&
                                                   gc->murkleData.tutorialStage == 3 &&
                                                   tutorial->currStep == 0)
        tutorial->AdvanceTutorialStep();
    SetState(State::REAP);
}

void GUIStateController::OpenCustomisationMenu() {
    SetState(State::CUSTOM);
    MotivationBarFade(true);
    if (CameraOverlayCust* overlay = CameraOverlayCust::Instance()) overlay->OpenCustomMenu();
    const GameControl* gc = GameControl::Instance();
    if (Tutorial* tutorial = Tutorial::Instance();
        tutorial && gc && gc->murkleData.tutorialStage == 1 && tutorial->currStep == 0)
        tutorial->AdvanceTutorialStep();
}

// The pet's pose and gaze for the toys menu are set here and not in the entry of TOYS, so calling
// SetState(TOYS) alone opens neither the overlay nor the pose.
void GUIStateController::OpenToysMenu() {
    SetState(State::TOYS);
    CameraOverlayPlay* overlay = CameraOverlayPlay::Instance();
    if (overlay) overlay->OpenToysMenu();
    if (MurkleAnimationController* pet = CustomisationLoader::LivePet()) {
        pet->EndHighFive();
        if (pet->anim) pet->anim->SetFloat("PlayMenu", 1.0f);
        if (pet->eyeControlRef) pet->eyeControlRef->ReturnEyesToLookAtCamera();
    }
    const GameControl* gc = GameControl::Instance();
    if (Tutorial* tutorial = Tutorial::Instance();
        tutorial && gc && gc->murkleData.tutorialStage == 2 && tutorial->currStep == 0) {
        // The overlay is prepared before the tutorial moves to its next step.
        if (overlay) overlay->TutorialSetup();
        tutorial->AdvanceTutorialStep();
    }
}

// Fading out leaves the settings button as it is; fading in also switches it on, undoing what the
// REAP entry did.
void GUIStateController::MotivationBarFade(bool fadeOut) {
    if (fadeOut) {
        Trigger(motivationBarAnim, "Off");
        return;
    }
    if (settingsButton && !settingsButton->activeSelf()) settingsButton->SetActive(true);
    Trigger(motivationBarAnim, "On");
}

void GUIStateController::ShiftCurrencyDisplay(bool onScreen) {
    Trigger(currencyDispAnim, onScreen ? "On" : "Off");
}

void GUIStateController::GoToCeremony() {
    if (!CeremonyController) return;
    if (auto* ceremony = CeremonyController->GetComponent<CeremonyProcess>())
        ceremony->GoToCeremony();
}

// ---- counters ----

void GUIStateController::RefreshCounters() {
    const GameControl* gc = GameControl::Instance();
    if (!gc) return;
    const std::string souls = std::to_string(gc->murkleData.currencySouls);
    const std::string gems = std::to_string(gc->murkleData.currencyGems);
    // The text is written only when it differs, so an unchanged label is not touched each frame.
    if (soulsCurrencyDisplay && soulsCurrencyDisplay->text != souls)
        soulsCurrencyDisplay->text = souls;
    if (gemsCurrencyDisplay && gemsCurrencyDisplay->text != gems) gemsCurrencyDisplay->text = gems;
}

// The arguments are the amounts to count from; the amounts to count to are the balances saved in
// the game data, so those should already include the reward.
void GUIStateController::RewardsCollected(int32_t startCoins, int32_t startGems,
                                          bool gemsCollected) {
    StartRoutine(CountUp(startCoins, startGems, gemsCollected));
}

// Slides the counters in, waits 0.6 seconds, counts for one second, holds for another and slides
// them out, about 3.2 seconds in all. The flag keeps Update off the labels until the end.
engine::Routine GUIStateController::CountUp(int32_t startCoins, int32_t startGems,
                                            bool gemsCollected) {
    updatingCurrencyDisplay = true;
    if (!coinParticles.empty()) world().Instantiate(coinParticles);
    if (gemsCollected && !gemParticles.empty())
        if (engine::GameObject* g = world().Instantiate(gemParticles))
            if (auto* system = g->GetComponentInChildren<engine::render::ParticleSystem>())
                system->maxParticles = gemsGained;
    // The gem label and particles take part only when gems were collected.
    auto show = [&](engine::ObjectRef<engine::ui::Text>& label, int64_t value) {
        if (label) label->text = std::to_string(value);
    };
    show(soulsCurrencyDisplay, startCoins);
    if (gemsCollected) show(gemsCurrencyDisplay, startGems);
    ShiftCurrencyDisplay(true);
    co_await engine::Wait(0.6f);
    float timer = 1.0f;
    while (true) {
        // Fetched again on each pass because the control may disappear between frames. Reading the
        // balance anew also lets the count follow a change made meanwhile.
        const GameControl* gc = GameControl::Instance();
        if (!gc) break;
        timer -= world().deltaTime();
        if (timer <= 0.0f) break;
        const float f = 1.0f - timer;
        auto lerp = [f](int32_t a, int32_t b) {
            // Example: from 100 to 300 with 0.25 seconds left, f is 0.75 and the label shows 250.
            // Fractions are cut off.
            return static_cast<int64_t>(static_cast<float>(a) +
                                        (static_cast<float>(b) - static_cast<float>(a)) * f);
        };
        show(soulsCurrencyDisplay, lerp(startCoins, gc->murkleData.currencySouls));
        if (gemsCollected) show(gemsCurrencyDisplay, lerp(startGems, gc->murkleData.currencyGems));
        co_await engine::NextFrame();
    }
    // The loop stops before f reaches 1, and floats cannot hold each large integer exactly, so the
    // exact balances are written last.
    if (const GameControl* gc = GameControl::Instance()) {
        show(soulsCurrencyDisplay, gc->murkleData.currencySouls);
        if (gemsCollected) show(gemsCurrencyDisplay, gc->murkleData.currencyGems);
    }
    co_await engine::Wait(1.0f);
    ShiftCurrencyDisplay(false);
    co_await engine::Wait(0.6f);
    updatingCurrencyDisplay = false;
}

// ---- input lock ----

void GUIStateController::DisableUI() {
    if (disableCount++ == 0) UpdateState(false);
}

void GUIStateController::EnableUI(bool enable) {
    if (!enable) {
        DisableUI();
        return;
    }
    --disableCount;
    // Input returns only when the last holder lets go: with two locks, the first release goes from
    // 2 to 1 and changes nothing.
    if (disableCount == 0) UpdateState(true);
    if (disableCount < 0) engine::Log::Warning("Warning: EnableUI() called more than DisableUI()");
}

void GUIStateController::TempDisableUI(float time) {
    StartRoutine(TempDisable(time));
}

// Each call holds a lock of its own for its full time. Two half-second locks started 0.2 seconds
// apart keep input off for about 0.7 seconds.
engine::Routine GUIStateController::TempDisable(float time) {
    DisableUI();
    co_await engine::Wait(time);
    EnableUI(true);
}

void GUIStateController::UpdateState(bool on) {
    // Done in both directions and before the event system is looked up, so modules switched off
    // earlier come back even if no event system is current.
    for (auto& module : disabledInputModules)
        if (module) module->SetEnabled(true);
    disabledInputModules.clear();
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (!events) {
        engine::Log::Error(
            "GUIStateController error: no Event System is found inside 'UpdateState()' when doing "
            "a scene transition");
        return;
    }
    events->sendNavigationEvents = on;
    if (on) return;
    const auto modules = events->GetInputModules();
    if (modules.empty())
        engine::Log::Error(
            "GUIStateController error: no PointerInputModules found in Event System");
    for (engine::ui::PointerInputModule* module : modules) {
        // A module already off is not recorded, so the later unlock does not switch on something
        // that was disabled for another reason.
        if (!module->enabled()) continue;
        module->SetEnabled(false);
        engine::Log::Info("InputModule disabled");
        disabledInputModules.emplace_back(module);
    }
    // Dropping and taking back the event system drops input under way.
    events->SetEnabled(false);
    events->SetEnabled(true);
}

}  // namespace murkle
