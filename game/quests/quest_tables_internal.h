// Data of the quest system: the rank ladder, the daily pool, the goal and reward sentences and
// the items each reward name stands for. Only the quest model and the manager read these.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/quests/quests.h"

namespace murkle::quest_tables {

// One goal or unlock requirement: kind, parameter, target.
struct GoalRow {
    QGoal goal;
    std::string_view parameter;
    float target;
};

struct RankQuestRow {
    int32_t id;
    std::string_view name;
    QStatus status;
    std::vector<GoalRow> goals;
    std::vector<std::string_view> itemRewards;  // UnlockItem rewards, value 0
    float newRankValue;                         // the closing NewRank reward, named like the quest
    std::vector<GoalRow> unlockRequirements;
};

// A target drawn each time the pool is built: a whole number in [min, maxExclusive).
struct TargetDraw {
    int32_t min;
    int32_t maxExclusive;
};

struct RewardRow {
    QReward reward;
    std::string_view name;
    float value;
};

struct DailyQuestRow {
    int32_t id;
    std::string_view name;
    QGoal goal;
    float target;
    std::optional<TargetDraw> drawnTarget;  // replaces target when set
    std::vector<RewardRow> rewards;
};

const std::vector<RankQuestRow>& RankQuests();
const std::vector<DailyQuestRow>& DailyPool();

// Goal sentences with the placeholders {N} (target) and {S} (parameter).
struct GoalTextRow {
    QGoal goal;
    std::string_view whenEmpty;  // parameter empty
    std::string_view whenGiven;  // parameter given
};
extern const std::span<const GoalTextRow> GoalTexts;

// Reward sentences with the placeholders {V} (value) and {R} (name).
struct RewardTextRow {
    QReward reward;
    std::string_view text;
};
extern const std::span<const RewardTextRow> RewardTexts;

// Item reward name -> catalogue item keys.
const std::map<std::string, std::vector<std::string>, std::less<>>& RewardItems();

}  // namespace murkle::quest_tables
