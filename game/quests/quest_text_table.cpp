// The sentences that describe quest goals and rewards. {N} is the goal's target, {S} its
// parameter, {V} the reward's value and {R} its name; the pieces join without added spaces.
#include "game/quests/quest_tables_internal.h"

namespace murkle::quest_tables {
namespace {

// Supplies the wording for quest goals and rewards as fixed rows keyed by kind. A goal row holds
// two sentences, one for an empty parameter and one for a given parameter: a TryGame goal with
// target 3 and no parameter reads "Play any mini-game 3 times.". The arrays are private here, and
// other code reaches them through the two spans at the end.
constexpr GoalTextRow GoalTextRows[] = {
    {QGoal::DailyComplete, "Complete {N} Daily Quests.", "Complete {N} Daily Quests."},
    {QGoal::Souls, "Earn {N} Souls.", "Earn {N} Souls."},
    {QGoal::EarnRank, "Earn {S}.", "Earn {S}."},
    {QGoal::TryGame, "Play any mini-game {N} times.", "Play the {S} minigame {N} times."},
    {QGoal::ThreeStarGame, "Earn three-stars in any minigame {N} times.",
     "Earn three-stars in the {S} minigame {N} times."},
    {QGoal::TwoStarGame, "Earn two-stars in any minigame {N} times.",
     "Earn two-stars in the {S} minigame {N} times."},
    {QGoal::OwnItemType, "Own {N} items of any type.", "Own {N} different types of {S}."},
    {QGoal::CollectStars, "Earn {N} stars from any minigame over time.",
     "Earn {N}stars from {S} minigame over time."},
    {QGoal::OpenGameCount, "Check on the Murkle 3 times today.",
     "Check on the Murkle 3 times today."},
    {QGoal::GiveToyOrFood, "Give your murkle some food or a toy.",
     "Give your murkle some food or a toy."},
    {QGoal::EnergiseMurkle, "Keep your murkle energised for {N} hours.",
     "Keep your murkle energised for {N} hours."},
    {QGoal::FullEnergyMurkle, "Fill the energy bar.", "Fill the energy bar."},
    {QGoal::HighFiveMurkle, "Give your murkle a high-five.", "Give your murkle a high-five."},
};

// Souls and gems show their amount, while item and rank rewards show just their name, so the value
// of a NewRank reward never appears in its sentence.
constexpr RewardTextRow RewardTextRows[] = {
    {QReward::Coins, "{V} souls"},
    {QReward::Gems, "{V} gems"},
    {QReward::UnlockItem, "New Item Available: {R}"},
    {QReward::FreeItem, "Free Item: {R}"},
    {QReward::NewRank, "{R} earned"},
};

}  // namespace

// The header's extern declaration gives this constant external linkage; a namespace-scope
// constexpr would otherwise stay private to its own source file.
constexpr std::span<const GoalTextRow> GoalTexts{GoalTextRows};
constexpr std::span<const RewardTextRow> RewardTexts{RewardTextRows};

}  // namespace murkle::quest_tables
