// game/minigames: what the three minigames share (the controller contract with its star
// thresholds, the star bar, the results screen with the collect allowance, the buttons that
// reach the controller, the help pages, the pet's copy, coins and score labels) and the collapse
// puzzle's controller, blocks and tap buttons. The collapse board's rules are plain code in
// collapse/board.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/anim.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/minigames/collapse/board.h"

namespace murkle {

class StarProgressUpdate;

// from moved toward to by at most step; to itself once it is within step.
inline glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float step) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    return length <= step || length == 0.0f ? to : from + d / length * step;
}

// ---------------------------------------------------------------------------------------------
// The run

// The base of every minigame controller: the run's score, the star thresholds (from its row of
// the minigames' table), coins found.
class MinigameScript : public engine::Component {
public:
    int32_t currScore = 0;
    int32_t oneStarScore = 0, twoStarScore = 0, threeStarScore = 0;
    engine::ObjectRef<StarProgressUpdate> starBarUpdate;
    int32_t coinsCollected = 0;

    // The scene's minigame controller, or nullptr.
    static MinigameScript* Find(engine::World& world);

    virtual void ResetGame();
    virtual void SetToGameOver() {}
    virtual void PauseGame(bool /*p*/) {}
    virtual void AddBonus(int32_t /*amount*/) {}
    void AddCoin() { ++coinsCollected; }
    // The run's "Touch to start" moment: the run waits, untouched, until BeginRun.
    virtual bool waitingToStart() const { return false; }
    virtual void BeginRun() {}

    // 0..3 stars for a score: a score equal to a threshold earns it.
    int32_t StarsFor(int32_t score) const;
    virtual MinigameKind Kind() const = 0;
    const MinigameRow& Row() const { return MinigameRowOf(Kind()); }
    // The evolution method the minigame's stars count for in the quests ("Chase", "Guide",
    // "Force").
    std::string MethodName() const { return std::string(Row().method); }

protected:
    // Takes the star thresholds from the row.
    void Start() override;
    // Keeps the run's score in the record's best score for this minigame when it beats it.
    void KeepBestScore();
    // Hands the stars and the coins found to the results screen.
    void CalculateScore();
};

// The star bar: three fills and three star icons over the thresholds.
class StarProgressUpdate : public engine::Component {
public:
    engine::ObjectRef<engine::ui::Slider> starOne, starTwo, starThree;
    engine::ObjectRef<engine::GameObject> starImage1, starImage2, starImage3;
    int32_t starOneMax = 0, starTwoMax = 0, starThreeMax = 0;

    void SetupLimits(int32_t one, int32_t two, int32_t three);
    // An icon lights only above its limit.
    void StarFill(int32_t score);

protected:
    void Start() override;
};

// The collect allowance: five icons, and the countdown to the next collection given back.
class EnergyUpdate : public engine::Component {
public:
    std::vector<engine::ObjectRef<engine::ui::Image>> icons;
    std::string energyFull, energyEmpty;  // icon pictures
    engine::ObjectRef<engine::GameObject> Timer;
    engine::ObjectRef<engine::ui::Text> timeTillEnergy;

    void RefreshIcons();
    // "+1 = HH:MM:SS" counting down over 120 minutes from elapsed; elapsed is held within
    // 0..01:59:59 so the label never reads past its range (a clock moved back, or exactly 120).
    static std::string CountdownLabel(engine::TimeSpan elapsed);

protected:
    void OnEnable() override;
    void Update() override;
};

// The results screen: stars, coins for stars plus coins found, the collect panel with the
// advert doubling, retry, and the way back to the main scene.
class MinigameComplete : public engine::Component {
public:
    static MinigameComplete* Instance();

    int32_t starsEarned = 0;
    std::array<std::string, 4> starTemplates;  // for 0 to 3 stars
    engine::ObjectRef<engine::GameObject> starDisplay;
    engine::ObjectRef<engine::ui::Text> coinText;
    int32_t coinsEarned = 0;     // for stars
    int32_t coinsCollected = 0;  // found in play
    engine::ObjectRef<engine::GameObject> adButton, collectPanel, collectPanelExitButton,
        retryButton, backtoMainButton, timerDisplay;
    engine::ObjectRef<engine::ui::Button> collectButton;
    engine::ObjectRef<engine::ui::Text> collectText, collectPanelCollectButtonText;
    engine::ObjectRef<engine::anim::Animator> currencyBar;
    engine::ObjectRef<engine::ui::Text> soulsCurrency, gemsCurrency;
    std::string coinBurst;  // effect template
    engine::ObjectRef<engine::GameObject> particleObject;
    bool isLoading = false;
    int32_t collectedCount = 0;  // collections made while this scene lives
    GameControl::Methods myMethod = GameControl::Methods::Neutral;

    bool shown() const { return gameObject().activeSelf(); }
    void GiveStars(int32_t amountStars, int32_t amountCoinsCollected);
    void DisplayStars();
    void DisplayRewards();
    void OpenCollectPanel();
    void CloseCollectPanel();
    void CollectRewards();
    void WatchAd();
    void AdComplete();
    void ReturnToMain();
    void ResetMenu();
    // The collect button: usable while there are coins and collections left.
    void ShowCollectButton();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine Collection(int32_t stars, int32_t amount);
    std::string CollectLabel() const;
    bool claimed_ = false;
    bool adWatched_ = false;  // these results were doubled already: the advert is not offered
};

// The interface buttons of a minigame: pause, resume, give up and retry reach the controller.
// The run is held while the pause panel or the help card is open; the controller hears only
// the changes, so a help card opened over the pause panel (or the other way round) resumes
// nothing until both are closed. The "Touch to start" card shows while the run waits.
class ButtonToGameScript : public engine::Component {
public:
    engine::ObjectRef<MinigameScript> controller;
    engine::ObjectRef<engine::GameObject> pausePanel, helpPanel;
    // The card's touch catcher under the run's buttons, and its text over the effects.
    engine::ObjectRef<engine::GameObject> readyCard, readyText;
    bool paused = false;

    void PauseGame(bool p);
    void SetToGameOver();
    // Ignored once the way back to the main scene has begun.
    void ResetGame();
    // The back key: closes the help card, pauses a run, or resumes a paused one.
    void BackKey();
    void OpenHelp(bool open);
    bool helpOpen() const { return helpOpen_; }
    // The touch on the "Touch to start" card.
    void StartRun();
    // Whether the run is held (paused or under the help card).
    bool held() const { return paused || helpOpen_; }

protected:
    void Update() override;
    // The app sent to the background pauses a run under way; it stays paused until the player
    // resumes it.
    void OnApplicationPause(bool toBackground) override;

private:
    MinigameScript* Controller();
    void ApplyHold();
    bool helpOpen_ = false;
    bool controllerHeld_ = false;
};

// Paged help: forward and back through its pages.
class MiniTutorialPanel : public engine::Component {
public:
    std::vector<engine::ObjectRef<engine::GameObject>> panels;
    int32_t page = 0;
    int32_t maxCount = 0;
    engine::ObjectRef<engine::GameObject> backButton, forwardButton, buttonsObject;

    void ForwardPage();
    void BackPage();

protected:
    void Start() override;
};

// Places the carried pet copy (or, with none carried, a copy of the saved body) in the
// minigame on its first frame.
class MiniMurkle : public engine::Component {
public:
    MinigameKind kind = MinigameKind::Collapse;  // the controller's on this object, if any
    // The copy's parent: the jump player, or the dodge or collapse controller's murkleGuide
    // (taken from the controller on this object when left empty).
    engine::ObjectRef<engine::GameObject> parent;
    engine::anim::ControllerPtr minigameAnimationController;
    engine::ObjectRef<engine::GameObject> murkleObject;

protected:
    void Start() override;
};

// ---------------------------------------------------------------------------------------------
// Coins and score labels

// Bits that fly out from a point of the interface and fade: sparkles, coin bursts. Removes its
// object when the last bit is gone.
class InterfaceBurst : public engine::Component {
public:
    std::string picture;  // empty: soft dots
    int32_t count = 12;
    float duration = 1.4f;            // life of each bit, seconds
    glm::vec2 speed{300.0f, 700.0f};  // canvas units a second, least and most
    glm::vec2 size{30.0f, 60.0f};
    float gravity = 900.0f;  // canvas units a second, per second, downwards
    float spread = 180.0f;   // degrees either side of straight up
    glm::vec4 color{1.0f};
    bool spin = true;

protected:
    void Start() override;
    void Update() override;

private:
    struct Bit {
        engine::ObjectRef<engine::ui::RectTransform> rect;
        glm::vec2 velocity;
        float turn;
    };
    std::vector<Bit> bits_;
    float age_ = 0.0f;
};

// A floating "+N" label; the special one cycles through the rainbow. Removes its holder when
// its life is over.
class PointsGainedDisplay : public engine::Component {
public:
    static const std::array<glm::vec4, 8> rainbow;

    engine::ObjectRef<engine::ui::Text> myText;
    engine::ObjectRef<engine::anim::Animator> myAnim;
    float lifeTimer = 0.0f;
    float lifeSpan = 2.0f;
    std::string sparkles;  // effect template
    engine::ObjectRef<engine::GameObject> sparkleObject;
    bool isSuperScore = false;

    void InputScore(int32_t score, bool special);
    static glm::vec4 RainbowAt(float percent);

protected:
    void Update() override;
};

// Puts a copy of a score-label template in a new holder under layer at a position (canvas
// units from the layer's centre) and scale, and starts it; nullptr without a layer.
PointsGainedDisplay* ShowScoreLabel(engine::Transform* layer, const std::string& labelTemplate,
                                    glm::vec2 at, float scale, int32_t score, bool special);

// A coin to collect: one coin found, 10 points, a "+10" label, then it vanishes.
class Coin : public engine::Component {
public:
    engine::ObjectRef<engine::GameObject> mySprite;
    std::string pickupEffect, scoreLabel;  // templates
    engine::ObjectRef<engine::GameObject> particle;
    engine::ObjectRef<engine::GameObject> canvasRef;  // the layer of score labels
    engine::ObjectRef<MinigameScript> scriptRef;
    bool collected = false;  // its trigger is off: a second touch counts nothing

    // A touch by another object: the player's pet (tag "Soul") collects it.
    void OnContact(const engine::GameObject& other);
    void CoinCollected();
    void FlyUpAndCollect(glm::vec2 flyDir);

private:
    engine::Routine Vanish();
    engine::Routine FlyUp(glm::vec2 flyDir);
};

// ---------------------------------------------------------------------------------------------
// The collapse puzzle

class BlockControl;

class Block : public engine::Component {
public:
    engine::ObjectRef<engine::ui::Image> myRenderer;
    int32_t myColor = 0, myCol = 0, myRow = 0;
    bool isSelected = false;
    float timer = 0.0f;

    void GiveData(int32_t color, int32_t col, int32_t row);
    void UpdateData(int32_t col, int32_t row);
    void SelectBlock();
    void DeselectBlock();
    bool GetIsSelected() const { return isSelected; }
    void Slash();  // fires "Slash" on its animation

protected:
    void Update() override;
};

class SelectBlockButton : public engine::Component {
public:
    int32_t myCol = 0, myRow = 0;
    engine::ObjectRef<BlockControl> controlRef;

    void SetButtonData(int32_t col, int32_t row, BlockControl* control);
    void SelectBlock();
};

class BlockControl : public MinigameScript {
public:
    collapse::Board board;
    std::array<engine::ObjectRef<Block>, collapse::MaxColumns * collapse::MaxRows> blocks;
    int32_t colCount = 8, rowCount = 10;

    engine::ObjectRef<engine::anim::Animator> animationControl;  // the soul display
    engine::ObjectRef<engine::GameObject> buttonGridParent;
    engine::ObjectRef<engine::ui::GridLayoutGroup> buttonGridLayout;
    engine::ObjectRef<engine::GameObject> blockGridParent;
    std::string buttonRef;                // tap button template
    std::array<std::string, 6> blockRef;  // colours 0..4 and the bomb
    std::vector<int8_t> coloursAvailable;
    int32_t soulsCollected = 0;
    bool beginRound = false;
    bool dropBlocks = false;
    engine::ObjectRef<engine::ui::Text> score;
    int32_t blockRemovedCount = 0;
    engine::ObjectRef<engine::GameObject> shiftTrans;
    std::vector<collapse::Cell> blocksToDestroy;
    engine::ObjectRef<engine::GameObject> murkleGuide;
    engine::ObjectRef<engine::anim::Animator> murkleAnim;
    std::string scoreLabel;  // template
    engine::ObjectRef<engine::GameObject> chancesBar;
    std::string chanceIcon;  // template
    std::vector<engine::ObjectRef<engine::GameObject>> chancesObjects;
    int32_t chancesLeft = 10;
    bool levelComplete = false;
    bool gameOver = false;
    bool runningCleanUpAnim = false, cleanUpAnimStarted = false;
    engine::ObjectRef<engine::GameObject> soulObject;
    std::string coinRef;  // coin holder template (the coin is its first child)
    engine::ObjectRef<engine::GameObject> coinCanvasRef;
    bool eyeBehaviourUpdate = true;
    engine::ObjectRef<engine::anim::Animator> redOverlayAnim;
    bool destroyingRemainingBlocks = false;
    std::vector<engine::ObjectRef<engine::Component>> disabledInputModules;
    int32_t disableCount = 0;

    static constexpr int32_t Chances = 10;

    MinigameKind Kind() const override { return MinigameKind::Collapse; }
    void ResetGame() override;
    void SetToGameOver() override { gameOver = true; }
    // The board waits for its first tap; nothing runs against the clock before it, so the
    // hint lets the tap through to the board.
    bool waitingToStart() const override { return waiting_ && !gameOver; }
    void BeginRun() override { waiting_ = false; }
    void AddBonus(int32_t amount) override;

    void SelectBlock(int32_t col, int32_t row);
    void UpdateBlockPosition(int32_t col, int32_t row);
    void PrepareBlockShifts() { dropBlocks = true; }
    void SetupRound();
    // Lays a board out as the level's: its blocks and tap buttons (a level from a fixed
    // board, as tests and tutorials build them).
    void LoadBoard(const collapse::Board& next);
    void UpdateChancesDisplay();
    Block* BlockAt(int32_t col, int32_t row) const;

    // The input lock, counted.
    void DisableUI() { EnableUI(false); }
    void EnableUI(bool enable);
    void UpdateState(bool on);
    bool inputLocked() const { return disableCount > 0; }
    uint32_t runSerial() const { return runSerial_; }

protected:
    void Start() override;
    void Update() override;

private:
    size_t Slot(int32_t col, int32_t row) const {
        return static_cast<size_t>(col * collapse::MaxRows + row);
    }
    void ShowScore();
    void FindGroupsAndCollapse();
    void RemoveAllBlocks();
    void SyncHighlights();
    void MakeChanceIcons();
    engine::GameObject* MakeCoin(glm::vec3 localPosition, glm::vec2 flyDir);
    glm::vec2 LayerPoint(glm::vec2 inBlocks) const;
    engine::Routine SlashBlocks(std::vector<collapse::Cell> cells);
    engine::Routine LevelEnd(int32_t blocksLeft);
    engine::Routine RemoveChance(engine::ObjectRef<engine::GameObject> icon);

    // Coins still flying when the run ends are counted, as the score already counts them.
    void CollectFlyingCoins();
    bool waiting_ = true;
    uint32_t runSerial_ = 0;  // a new run stops the sequences of the old one
    std::vector<engine::ObjectRef<engine::GameObject>> coins_;
    std::vector<engine::ObjectRef<engine::GameObject>> removingIcons_;
};

// The `minigame` section of the live-state dump for the minigame on screen, as JSON text
// ("null" when none is); installed into the game's live-state table.
std::string MinigameLiveState(engine::World& world);
void InstallMinigameLiveState();

}  // namespace murkle
