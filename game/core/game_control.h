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
#include "game/core/reaper_data.h"

namespace murkle {

class CustomisationLoader;  // dresses the pet of each main scene (game/catalogues)

class GameControl : public engine::Component {
public:
    static constexpr int ExecutionOrder = -100;  // start-up runs before other first frames

    // The evolution methods; also the catalogue's method set names.
    enum class Methods : int32_t {
        Neutral = 0,
        Chase = 1,
        Force = 2,
        Guide = 3,
        ChaseForce = 4,
        ForceGuide = 5,
        GuideChase = 6,
    };

    // The shared instance, or nullptr before the main scene made one.
    static GameControl* Instance();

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
