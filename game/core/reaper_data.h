// The saved game state: ReaperData and the records nested in it. The game controller owns the one
// live copy (murkleData); every other subsystem reads and writes its fields directly. Field order
// is the member order of the save file and must not change.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/serial/serial.h"

namespace murkle {

using engine::DateTime;
using engine::TimeSpan;
using engine::serial::List;

// Quest states and goal kinds, with the numbers stored in the save file.
enum class QStatus : int32_t {
    Locked = 0,
    Unlocked = 1,
    Active = 2,
    Complete = 3,
    RewardReady = 4
};

enum class QGoal : int32_t {
    DailyComplete = 0,
    Souls = 1,
    EarnRank = 2,
    TryGame = 3,
    ThreeStarGame = 4,
    TwoStarGame = 5,
    OwnItemType = 6,
    CollectStars = 7,
    OpenGameCount = 8,
    GiveToyOrFood = 9,
    EnergiseMurkle = 10,
    FullEnergyMurkle = 11,
    HighFiveMurkle = 12,
};

// Ownership state of one catalogue item.
struct ItemStatus {
    std::optional<std::string> itemName;  // the item key; absent only in a damaged state
    bool isAvailable = false;
    bool isPurchased = false;
    bool operator==(const ItemStatus&) const = default;
};

// The status of every item of one catalogue category, in catalogue order.
struct CustomisationData {
    std::vector<ItemStatus> items;
    bool operator==(const CustomisationData&) const = default;
};

// Progress of one goal (or unlock requirement) of a saved quest.
struct QuestGoalData {
    QGoal goalType = QGoal::DailyComplete;
    std::optional<std::string> goalInformation;
    float goalCurrentValue = 0.0f;
    bool hasGoalBeenAchieved = false;
    bool operator==(const QuestGoalData&) const = default;
};

// The saved form of one quest.
struct QuestData {
    int32_t questIndex = -1;
    int32_t questID = -1;
    List<QuestGoalData> questGoalData;
    List<QuestGoalData> questUnlockData;
    QStatus questStatus = QStatus::Locked;
    bool operator==(const QuestData&) const = default;
};

inline constexpr int WearableSlotCount = 10;  // slots 0..9: Skulls to Cloaks
inline constexpr int EyeColourChannels = 4;   // red, green, blue, alpha

struct ReaperData {
    int32_t emotionalState = 0;     // mood 0..4
    float motivationAmount = 0.0f;  // energy; one unit per minute away
    int32_t maxMotivation = 0;      // 240 + 60 * emotionalState
    int32_t currencySouls = 0;      // the common currency, shown as "Coins"
    int32_t currencyGems = 0;
    std::array<bool, WearableSlotCount> g_equipped{};
    std::array<int32_t, WearableSlotCount> g_itemID{};
    std::array<float, EyeColourChannels> eyeColour{};
    std::optional<std::string> bg_main_set;     // item key of the background
    std::vector<CustomisationData> murkleCust;  // one per catalogue category
    DateTime currDate;
    DateTime prevDate;
    TimeSpan timeSinceLastIdlePremium;
    DateTime timeAtCollectMinigame;
    int32_t collectMinigameCount = 0;
    int32_t patsMotivationSoFar = 0;
    DateTime timeAtLastPat;
    bool soundMuted = false;
    bool musicMuted = false;
    bool ambientMuted = false;
    float soundVolume = 0.0f;
    float musicVolume = 0.0f;
    float ambientVolume = 0.0f;
    std::optional<std::string> currentMainTrack;   // "v1" or "v2"
    std::optional<std::vector<bool>> runTutorial;  // unused; kept only as stored
    int32_t tutorialStage = 0;
    std::optional<List<QuestData>> rankQuests;
    int32_t ActiveQuestIndex = 0;
    std::optional<List<QuestData>> dailyQuests;
    int32_t miniScoreJump = 0;
    int32_t miniScoreDodge = 0;
    int32_t miniScoreCollapse = 0;

    bool operator==(const ReaperData&) const = default;
};

}  // namespace murkle
