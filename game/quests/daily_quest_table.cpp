// The pool of daily quests, in pool order. Every pool quest starts Active.
#include "game/quests/quest_tables_internal.h"

namespace murkle::quest_tables {

// Built on the first call, then the same list is returned by reference. Ids skip 5 and 6, so an id
// is not a position: id 7 sits at index 4. That row alone has a TargetDraw in place of a fixed
// target.
const std::vector<DailyQuestRow>& DailyPool() {
    static const std::vector<DailyQuestRow> rows = {
        {1, "Gimmie Five", QGoal::HighFiveMurkle, 1, std::nullopt, {{QReward::Gems, "", 1}}},
        {2, "Play Time", QGoal::TryGame, 3, std::nullopt, {}},
        {3, "Double Star", QGoal::TwoStarGame, 1, std::nullopt, {}},
        {4, "Mine", QGoal::GiveToyOrFood, 1, std::nullopt, {}},
        {7, "All The Energy", QGoal::EnergiseMurkle, 0, TargetDraw{2, 5}, {}},
        {8, "Star Collector", QGoal::CollectStars, 5, std::nullopt, {}},
        {9, "Keeping Good Company", QGoal::OpenGameCount, 3, std::nullopt, {}},
        {10, "Ready To Work", QGoal::FullEnergyMurkle, 1, std::nullopt, {}},
    };
    return rows;
}

}  // namespace murkle::quest_tables
