// GameControl: the one game controller. It keeps itself across scene loads, owns the live game
// state (murkleData), runs start-up, applies the rules for time away (at start and after time in
// the background), and offers the operations that change state under rules (motivation, mood,
// the minigame hand-back). It saves when the application is paused or quits, and soon after
// anything that matters changed.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/catalogues/catalogues.h"
#include "game/core/reaper_data.h"

namespace murkle {

class CustomisationLoader;  // dresses the pet of each main scene (game/pet)

// The quest goals the controller reports (the quests count them in game/quests).
enum class ControllerReport { Visit, EnergisedHours, FullEnergy };

// What the controller's turns ask of the folders above it: the quests, the pet's stage, the
// introduction and the tutorial, and the music. The session (game/session) fills them when it
// puts a controller in a world; an empty one does nothing.
struct SessionHooks {
    // The scene's pet loader (none when it has none).
    std::function<engine::ObjectRef<CustomisationLoader>(engine::World&)> findLoader;
    // Start-up after the record is loaded: a first run (the introduction takes over), or a
    // returning one (the pet dressed, the music, the tutorial's saved section, the eyes).
    std::function<void()> firstRun;
    std::function<void(CustomisationLoader* loader)> returningRun;
    // A main scene loaded again with the tutorial begun: its saved section shows.
    std::function<void()> mainSceneReloaded;
    // Whether the introduction is playing (the time away waits for it).
    std::function<bool()> introductionActive;
    // The quests: a run's start, a new day (true when it renewed the daily quests; an open
    // panel then shows them), their copy into the record, and the controller's reports.
    std::function<void()> startQuestRun;
    std::function<bool(DateTime now)> renewQuestsForDay;
    std::function<void()> questsRenewed;
    std::function<void()> saveQuests;
    std::function<void(ControllerReport goal, float amount)> report;
};

class GameControl : public engine::Component {
public:
    static constexpr int ExecutionOrder = -100;  // start-up runs before other first frames

    // The evolution methods (game/catalogues, whose method sets are named by them).
    using Methods = murkle::Methods;

    // The shared instance, or nullptr before the main scene made one.
    static GameControl* Instance();

    SessionHooks hooks;

    ReaperData murkleData;
    bool loadSavedData = true;
    engine::ObjectRef<CustomisationLoader> customLoader;
    bool startedUp = false;
    bool minigameReturn = false;
    bool loadedFromMinigame = false;
    int32_t starsEarnedInMinigame = 0;
    std::string minigameName;
    TimeSpan timeDiff;
    int32_t purchasedCount = 0;
    bool gameLoadedCorrectly = false;
    bool brandNewGame = false;
    int32_t minigameMotivationIncrease = 0;
    bool motivationEmotionIncreaseThreshold = false;
    bool dataLoaded = false;
    bool collectedRewards = false;

    void IncreaseMotivation(int32_t amount);
    void EmotionUpdate(int32_t addedAmount);
    int SubscribeEmotionUpdate(std::function<void()> listener);
    void UnsubscribeEmotionUpdate(int handle);
    int32_t CommonCurrencyGainedMini(int32_t stars) const { return stars * 10; }
    void SetMinigameData(int32_t stars, Methods method, int32_t timesCollectedCoin);
    void SetEyeColour(float r, float g, float b, float a);
    std::array<float, 4> GetEyeColour() const;
    int32_t GetPurchasedCount() const;
    void DebugMakeAllItemsAvailableAndPurchased();

    // Time away, applied once at start-up after loading.
    void CalcTimeDiff();
    void UpdateTimeAffectedEmotion();
    // Keeps the energy ceiling (and the energy under it) with the mood.
    void FollowMood();
    void UpdatePats();
    void UpdateMinigameCollectTracker();

    void OnLevelLoad(const std::string& scene);

    // Quest reports of the controller. At start-up: a visit (a start at least OpenGameGap after
    // the last save; quick restarts are one visit) and the whole hours of the time away that
    // the energy lasted. While playing: every whole hour with energy above zero.
    static constexpr TimeSpan OpenGameGap = TimeSpan::FromMinutes(15);
    void ReportStartUpQuests();
    void ReportTimeAwayQuests();  // a visit after the gap, the hours the energy lasted
    void CountEnergisedTime(float seconds);
    void Report(ControllerReport goal, float amount);  // to the quests, through the hooks

    // Saving soon: a change in currencies, mood, tutorial stage, owned or worn items or
    // minigame collections is saved SaveDelay seconds later, many changes in one write; a
    // failed save is tried again every RetryDelay seconds. SaveSoon asks for one directly.
    static constexpr float SaveDelay = 0.5f, RetryDelay = 10.0f;
    void SaveSoon();

    // Time spent in the background (paused) and not yet reckoned: it is dealt with as a start
    // after that much time, once the main screen is up with nothing else to collect.
    TimeSpan awayPending;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void StartUp();
    void FindLoader();
    void SaveGame();
    // A running game that passes midnight (or is resumed on a later day) renews the daily quests.
    void RenewQuestsAtMidnight();
    void ComeBack();
    void SaveWhenDue();

    // What a save must not lose; compared every frame.
    struct SaveMark {
        int32_t souls = 0, gems = 0, mood = 0, maxMotivation = 0, tutorialStage = 0;
        int32_t owned = 0, collects = 0;
        std::array<bool, WearableSlotCount> equipped{};
        std::array<int32_t, WearableSlotCount> worn{};
        std::array<float, EyeColourChannels> eyes{};
        std::string background;
        bool operator==(const SaveMark&) const = default;
    };
    SaveMark Mark() const;
    std::optional<SaveMark> mark_;
    float saveIn_ = -1.0f;   // seconds to the coalesced save, < 0 when none is due
    float retryIn_ = -1.0f;  // seconds to the next try after a failed save
    std::optional<DateTime> pausedAt_;

    std::vector<std::pair<int, std::function<void()>>> emotionListeners_;
    int nextListener_ = 1;
    int sceneListener_ = 0;
    bool claimed_ = false;
    float energisedSeconds_ = 0.0f;  // energised play time not yet reported as an hour
};

// The evolution target from how often each base method was used (Chase, Force, Guide).
struct MethodCalc {
    std::array<int32_t, 3> m{};
    void updateMethodsUsed(const std::array<int32_t, 3>& a) { m = a; }
    GameControl::Methods FindEvolutionTarget() const;
};

}  // namespace murkle
