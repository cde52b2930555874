// game/interface: the main screen's interface. GUIStateController is the state machine every
// screen change goes through (with the currency counters, the coin-count animation, the idle
// fade and the counted input lock); CanvasHelper keeps each canvas's "SafeArea" inside the
// screen's safe area. IdleCanvas shows the rewards for the time away, MotivationBar the pet's
// energy; ReapCanvas launches the minigames; RankCanvas and CeremonyProcess run the rank-up
// ceremony; the rest are small components the scene binds to its controls.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/core/main_screen.h"

namespace murkle {

// ---------------------------------------------------------------------------------------------
// The interface state machine

class GUIStateController : public MainScreen {
public:
    static GUIStateController* Instance();
    static const char* StateName(State state);

    // ---- designer-set ----
    engine::ObjectRef<engine::GameObject> mainCanvas;  // the main buttons panel
    std::string idleCanvasTemplate;                    // the idle rewards screen
    engine::ObjectRef<engine::GameObject> reapCanvas;
    engine::ObjectRef<engine::GameObject> CeremonyController;
    engine::ObjectRef<engine::anim::Animator> currencyDispAnim, mainButtonsAnim;
    engine::ObjectRef<engine::ui::Text> soulsCurrencyDisplay, gemsCurrencyDisplay;
    std::string coinParticles, gemParticles;  // particle templates of the collection animation

    // ---- state ----
    bool stateOpen = false;
    std::vector<State> requestedStates;  // every state asked for, in order (for scripted checks)
    int32_t soulsGained = 0;
    int32_t gemsGained = 0;
    bool gainedPremium = false;
    std::array<float, 2> motivStartEnd{};      // energy before and after the time away
    std::array<float, 2> motivCoinStartEnd{};  // souls counted from the energy spent
    std::array<float, 2> timeCoinStartEnd{};   // then souls counted from the time without
    float touchAbsentTimer = 10.0f;
    bool fadedUI = false;
    bool updatingCurrencyDisplay = false;
    std::vector<engine::ObjectRef<engine::ui::PointerInputModule>> disabledInputModules;
    int32_t disableCount = 0;

    void SetState(State nextState) override;

    // Button handlers of the main screen.
    void SetToReap();
    void SetToMenuPanel() { SetState(State::MENUS); }
    void SetToMainScreen() { SetState(State::MAIN); }
    void OpenCustomisationMenu();
    void OpenToysMenu();

    void MotivationBarFade(bool fadeOut) override;
    void ShiftCurrencyDisplay(bool onScreen) override;
    void RewardsCollected(int32_t startCoins, int32_t startGems, bool gemsCollected);
    void GoToCeremony();

    // Counted input lock: input comes back when every DisableUI has its EnableUI(true).
    void DisableUI();
    void EnableUI(bool enable);
    void TempDisableUI(float time) override;

    // The rewards for the time away, computed when the idle screen opens. Both calculations
    // charge the state: the energy spent and the gem time carried over.
    void CalculateCurrencyGainedIdle();
    int32_t CommonCurrencyGainedIdle();   // souls: 1 per 2 minutes of energy, 1 per 15 without
    int32_t PremiumCurrencyGainedIdle();  // gems: 1 per full 4 hours, at most 4 days' worth

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void RunEntry();
    void FadeRule();
    void RefreshCounters();
    void UpdateState(bool on);
    void Trigger(const engine::ObjectRef<engine::anim::Animator>& animator, const char* trigger);
    engine::Routine CloseMainCanvas();
    engine::Routine TempDisable(float time);
    engine::Routine CountUp(int32_t startCoins, int32_t startGems, bool gemsCollected);

    uint32_t closeSerial_ = 0;   // grows with every close of the main buttons (and open)
    uint32_t openedSerial_ = 0;  // its value when the main buttons last opened
};

// Keeps the "SafeArea" child of its canvas inside the screen's safe area.
class CanvasHelper : public engine::Component {
public:
    static std::function<void()> onResolutionChange;
    static std::function<void()> onOrientationChange;
    static bool isLandscape;

    glm::vec2 GetCanvasSize() const;
    glm::vec2 GetSafeAreaSize() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplySafeArea();
    engine::ObjectRef<engine::ui::Canvas> canvas_;
    engine::ObjectRef<engine::ui::RectTransform> safeArea_;
};

// ---------------------------------------------------------------------------------------------
// Idle rewards and energy

class AdvertNotice;

class IdleCanvas : public engine::Component {
public:
    engine::ObjectRef<engine::ui::Text> timeAway, soulsCollected, gemsCollected;
    engine::ObjectRef<engine::GameObject> adButton;
    engine::ObjectRef<engine::ui::Slider> motivationBar;
    std::string MurkleIconHigh, MurkleIconLow;  // pictures
    engine::ObjectRef<engine::ui::Image> IconObject;
    engine::ObjectRef<engine::GameObject> timerRotate;

    engine::ObjectRef<AdvertNotice> adNotice;  // says so when an advert brings nothing

    void DisplayInfo();
    void UpdateMurkleInfo();  // the collect button
    void WatchAd();
    void AdComplete();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine Count();
    bool paidShown_ = false;  // the souls text shows the doubled payment: the count leaves it
};

// A short message on a screen that offers a rewarded advert, shown for a few seconds when the
// advert asked for is skipped or fails, so the player knows why nothing was paid. Watch() is
// called as the advert is asked for; the message object starts hidden.
class AdvertNotice : public engine::Component {
public:
    engine::ObjectRef<engine::ui::Text> message;
    engine::ObjectRef<engine::GameObject> box;  // shown and hidden with the message, if set
    float showSeconds = 3.0f;

    static constexpr const char* SkippedMessage = "No reward this time: the advert was skipped";
    static constexpr const char* FailedMessage =
        "No reward this time: the advert could not be shown";

    void Watch();
    bool Showing() const { return shownFor_ > 0.0f; }

protected:
    void Update() override;

private:
    void Show(bool on);
    bool watching_ = false;
    float shownFor_ = 0.0f;
};

class MotivationBar : public engine::Component {
public:
    engine::ObjectRef<engine::ui::Slider> motivationBar;
    int32_t maxValue = 0;
    float barWidth = 0.0f;
    float currValue = 0.0f;
    float currEmotion = 0.0f;
    engine::ObjectRef<engine::render::ParticleSystem> heartParticleControl;
    float lerpPoint1 = 0.0f, lerpPoint2 = 0.0f;
    float startMotivation = 0.0f, currMotivation = 0.0f;

    void BarSetup();
    void AdjustBarSize(bool setup);
    void UpdateMotivationBarFill();
    void OpenMotivationMenu();

protected:
    void Start() override;
    void Update() override;

private:
    void MoveEmitter();
    engine::Routine Fill();
    uint32_t fillSerial_ = 0;  // a newer fill makes an older one stop
};

// The motivation panel: references only.
class MotivationCanvas : public engine::Component {
public:
    engine::ObjectRef<engine::ui::Slider> experienceBar;
    engine::ObjectRef<engine::GameObject> rankUpButton, rank1, rank2, rank3, currPosOnChart;
    std::vector<engine::ObjectRef<engine::GameObject>> influencePositions;
};

// ---------------------------------------------------------------------------------------------
// Reap menu

class ReapCanvas : public engine::Component {
public:
    // Both by the index of the minigame's row in Minigames(); either may be empty.
    std::vector<engine::ObjectRef<engine::ui::Button>> buttons;
    std::vector<engine::ObjectRef<engine::ui::Text>> scoreTexts;  // "Highscore: N"
    engine::ObjectRef<engine::ui::Button> playButton;
    engine::ObjectRef<engine::ui::RectTransform> myRect;  // the sliding row
    engine::ObjectRef<engine::anim::Animator> myAnim;
    bool loadingMinigame = false;

    void ButtonPressed(int32_t index);
    void LoadMinigame(int32_t index);
    void BackToMainProcedure();

protected:
    void OnEnable() override;

private:
    engine::Routine Slide(float target);
    engine::Routine Launch(int32_t index);
    engine::Routine CloseMenu();
    uint32_t slideSerial_ = 0;  // a newer slide makes an older one stop
};

// Keeps the dressed pet's copy across the load of a minigame scene, where the minigame takes
// it. One instance; it survives scene loads.
class MurkleCarryOver : public engine::Component {
public:
    static MurkleCarryOver* Instance();
    // The shared instance, made (kept across scene loads) when there is none yet.
    static MurkleCarryOver& FindOrCreate(engine::World& world);

    engine::ObjectRef<engine::GameObject> murkleCopyForMinigames;  // inactive until taken

    // Replaces any copy still held by an inactive copy of the live pet's body, wearing what the
    // live pet wears. False (and logged) when there is no body to copy.
    bool CopyLivePet();

protected:
    void Awake() override;
};

// ---------------------------------------------------------------------------------------------
// Rank display and ceremony

class RankCanvas : public engine::Component {
public:
    void GoToCeremony();
    void BackToMain();
};

class ImageManipulator;

class CeremonyProcess : public engine::Component {
public:
    std::string poolObjectRef;  // template of the pool scenery
    engine::ObjectRef<engine::GameObject> poolPos;
    engine::ObjectRef<ImageManipulator> backgroundCanvas;
    std::string atCameraParticles;
    engine::ObjectRef<engine::GameObject> particles;
    engine::ObjectRef<engine::anim::Animator> myAnim;

    void GoToCeremony();

protected:
    void Start() override;

private:
    engine::Routine Ceremony();
    engine::ObjectRef<engine::GameObject> pool_;  // the scenery made for this ceremony
    std::string shownBefore_;                     // the background picture before the skull
    engine::RoutineHandle ceremony_;
};

// ---------------------------------------------------------------------------------------------
// Small components

class ImageManipulator : public engine::Component {
public:
    engine::ObjectRef<engine::ui::Image> myImage;
    void ChangeSprite(const std::string& nameKey);
    void TempSwitchSprite(const std::string& nameKey);

protected:
    void Start() override;
};

class ParticleObjectSelfDestroy : public engine::Component {
public:
    float timer = 3.0f;

protected:
    void Update() override;
};

class ScrollMenuButton : public engine::Component {
public:
    engine::ObjectRef<engine::ui::ScrollRect> panel;
    float dirSpeed = 1.0f;
    bool pressed = false;
    void SetPressed(bool press) { pressed = press; }

protected:
    void Update() override;
};

class HelpMenuNavi : public engine::Component {
public:
    engine::ObjectRef<engine::GameObject> ButtonMenu, CarePage, CustPage, SetsPage, MiniPage,
        PlayPage, QustPage;
    void OpenPage(int32_t index);
};

class PanelSwitch : public engine::Component {
public:
    std::vector<engine::ObjectRef<engine::GameObject>> panels;
    void SwitchPanel(engine::GameObject* keepOpen);
};

class ItemButton : public engine::Component {
public:
    engine::ObjectRef<engine::GameObject> item;
    bool isAvailable = false;
    void SetItem(engine::GameObject* itemRef) { item = itemRef; }
    engine::GameObject* GetItem() const { return item.get(); }
};

class ItemMenuController : public engine::Component {
public:
    std::string buttonReference, canvasReference;  // templates
    std::vector<engine::ObjectRef<engine::GameObject>> buttons, items;
    float displayDistScale = 2.0f;

    void OpenMurkleItemList(int32_t slotID);
    void DestroyObjects();
    void CreateItemSlotButtons(bool /*isMurkle*/) {}
};

}  // namespace murkle
