// game/intro: the first run. Introduction steps a new game from a black screen through the
// skull pit (the skull rises, bobs and is flicked into the fire), the white flash and the pet
// asleep, to the wake-up tap; Skull drives the floating skull and the flick; Tutorial walks the
// new player through petting, dressing, play and reaping, section by section, and
// ToggleTutorial is the settings switch that skips it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/pet/pet.h"

namespace murkle {

class Skull;

// ---------------------------------------------------------------------------------------------
// The introduction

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

    // ---- designer-set ----
    engine::ObjectRef<engine::ui::Image> screen;  // full-screen fade picture
    engine::ObjectRef<engine::GameObject> skullPit;
    engine::ObjectRef<engine::render::ParticleSystem> pitFire, pitFireFlareUp;  // may be absent
    engine::ObjectRef<Skull> murkleSkull;
    uint32_t lm = ~0u;  // layers a wake-up tap may hit
    engine::ObjectRef<engine::GameObject> backgroundCanvas;
    engine::ObjectRef<engine::anim::Animator> flickAnim;  // the flick hint: "Start", "End"

    // ---- state ----
    IntroStage introStage = IntroStage::SetupIntro;
    bool IntroductionActive = false;
    float waitTimer = 5.0f;  // seconds of bobbing before the flick hint
    bool startedFlickAnim = false;

    // Called by the game controller on a first run.
    void StartIntroduction();
    // Called by the skull when its flight into the pit ends.
    void StartNextIntroStage();
    // Called by the skull when a flick flight starts.
    void EndFlickAnim();

protected:
    void Awake() override;
    void Update() override;

private:
    void Perform();
    void WaitThenMoveOn(float seconds);
    void TryWakeTap();
    engine::Routine MoveOnAfter(float seconds);
    engine::Routine FadeScreen(float seconds, bool fadeIn);
    engine::Routine FadeMusic(float from, float to, float seconds);
};

// ---------------------------------------------------------------------------------------------
// The skull of the pit

class Skull : public engine::Component {
public:
    enum class TouchPhase : int32_t { Waiting = 0, Touched = 1, Released = 2 };

    // A release is a flick when the last drag step per second is at least this long.
    static constexpr float FlickSpeed = 0.3f;
    // The drag's movement is measured over its last tenth of a second, whatever the frame rate.
    static constexpr float FlickWindow = 0.1f;
    // A phone often reports the lift a frame or two after the finger's last move: the last step
    // still counts when the finger lifts within this long of making it, or within a couple of
    // frames (a slow phone's frames are long).
    static constexpr float FlickGraceSeconds = 0.1f;
    static constexpr int FlickGraceFrames = 2;
    // Touch points lie this far in front of the camera.
    static constexpr float TouchDepth = 7.0f;
    static constexpr float FlightTime = 3.0f;

    // ---- designer-set ----
    engine::ObjectRef<engine::GameObject> startPosition, endPosition, skullPitPosition;
    float widthSwaySpeed = 5.0f;   // side-to-side amplitude
    float widthSinHeight = 0.0f;   // weave phase multiplier while rising
    float heightSwaySpeed = 3.0f;  // bob amplitude

    // ---- state ----
    TouchPhase tp = TouchPhase::Waiting;
    float heightSinHeight = 0.0f;
    bool isTouching = false;
    glm::vec3 touchPos{0.0f}, prevTouchPos{0.0f}, initalTouchPos{0.0f}, prevMovedPos{0.0f};
    float lastMovedAt = 0.0f;  // when the finger last moved the skull
    int stillFrames = 0;       // held frames since then
    glm::vec3 widthSwayStart{0.0f}, widthSwayEnd{0.0f}, heightSwayStart{0.0f}, heightSwayEnd{0.0f};
    bool SwayingWidth = false, SwayingHeight = false, TiltSkull = false, FlipSkull = false;
    float flipMagnitude = 10.0f;
    glm::vec3 startingRotation{0.0f};
    float travelTimer = 0.0f;
    glm::vec3 bez1{0.0f}, bez2{0.0f}, bez3{0.0f}, bez4{0.0f};
    bool skullSlam = false, skullSlamBreak = false;

    void StartUp();
    void StartTiltSkull(float timeToTake);
    void StartFloatUp(float time);
    void StartBobHeight(float time);
    void StartBobWidth(float time);
    void ResetSkull();

    // A release whose last drag step (world units) over the frame time flicks the skull.
    static bool IsFlick(const glm::vec3& lastStep, float frameTime);
    // Builds the flight from the release point r and the point before it p; true when the
    // flight goes to the pit, false when it flies back to the resting point.
    bool BuildFlight(const glm::vec3& r, const glm::vec3& p, float flightTime);
    // The point of the flight curve with timeLeft of flightTime to go.
    glm::vec3 FlightPoint(float timeLeft, float flightTime) const;
    // In the main camera's view (strictly inside the viewport); true without a camera.
    static bool Visible(const glm::vec3& world);
    // Pulls a point that left the view back toward the resting point within one frame; the
    // loop advances by at least 1/60 of the way each pass and gives up after a fixed count.
    glm::vec3 PullBackIntoView(const glm::vec3& from, float frameTime) const;

protected:
    void Update() override;

private:
    struct DragSample {
        float time;
        glm::vec3 at;
    };
    std::vector<DragSample> drag_;  // this drag's points, the last FlickWindow and one before

    bool TouchHeld(glm::vec3& worldPoint) const;
    void DragTo(const glm::vec3& point);
    void Release();
    void MoveAlongFlight(float flightTime);
    glm::vec3 End() const;
    glm::vec3 Pit() const;
    void TurnAboutOwnX(float degrees);
    engine::Routine Rise(float time);
    engine::Routine Tilt(float time);
    engine::Routine BobHeight(float time);
    engine::Routine BobWidth(float time);
    engine::Routine Spin(float a);
    engine::Routine PitFlight(float time);
    engine::Routine FlightBack(float time);
    engine::Routine ReturnToRest(float time);
};

// ---------------------------------------------------------------------------------------------
// The tutorial

class Tutorial : public PetTutorial {
public:
    static Tutorial* Instance();

    // Which customisation category buttons are usable after the tutorial, and during its
    // customisation section, by index of custCategoryButtons.
    static constexpr std::array<bool, 11> custDefault = {true, false, false, true, true, false,
                                                         true, false, false, true, true};
    static constexpr std::array<bool, 11> custTutorial = {false, false, false, true,  false, false,
                                                          false, false, false, false, false};
    // Steps of each section.
    static constexpr std::array<int32_t, 6> tutorialSteps = {3, 5, 4, 3, 3, 2};
    // The horns the customisation section has the player buy.
    static constexpr const char* TutorialItem = "011_horns_round_standard";

    struct AnimatorHashTable {
        std::string key;  // "Section" + section number
        engine::ObjectRef<engine::anim::Animator> value;
    };

    // ---- designer-set ----
    engine::ObjectRef<engine::GameObject> customisationButton, toysButton, minigameButton,
        questPageButton, setsPageButton, custExitButton, reapExitButton, playExitButton, finalPanel,
        hornsHand, settingsButton;
    std::array<engine::ObjectRef<engine::ui::Selectable>, 11> custCategoryButtons;
    std::vector<AnimatorHashTable> targetAnimators;
    engine::ObjectRef<engine::anim::Animator> PlayIdleAnimator;

    // ---- state ----
    std::map<std::string, engine::ObjectRef<engine::anim::Animator>> animatorList;
    std::map<std::string, float> animTimingStartList;  // hint delays, by section and step
    int32_t currStep = 0;
    int32_t stepsReported = 0;  // step reports received, for scripted checks

    // Sets up if needed and shows the saved section; every start-up begins at its first step.
    void RunStartUp();
    // The player did the step in progress.
    void AdvanceTutorialStep();
    // The first section's steps are a pat, a belly rub and a pat again.
    void AffectionGiven(bool belly) override;
    // Shows and hides the main screen's objects for a section.
    void SetStage(int32_t stage);
    void CompleteTutorial();
    // The play-mode hint for an item type (0..2 thrown, 3 brush, 4 sandbag).
    void PlayIdleTut(int32_t index);
    void FinalPanelOpen();
    void CustTutorialLastStep();

protected:
    void Awake() override;

private:
    void SetUp();
    void StartHint(float delay);
    engine::Routine Hint(float delay, int32_t step, int32_t stage);
    engine::anim::Animator* SectionAnimator(int32_t stage) const;
    bool setUp_ = false;
};

// The settings switch that skips the tutorial: it shows on once the tutorial is done, and any
// change the player makes completes it.
class ToggleTutorial : public engine::Component {
public:
    engine::ObjectRef<engine::ui::Toggle> toggleObject;
    bool wasUpdated = false;

    void switchTutorial(bool on);

protected:
    void OnEnable() override;
};

}  // namespace murkle
