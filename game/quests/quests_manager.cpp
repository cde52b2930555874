// QuestsManager: progress reports, unlocking, rewards and claims, and the choice of the active
// rank quest.
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/core/wallet.h"
#include "game/quests/quests.h"

namespace murkle {
namespace {

// True for an empty list. Callers therefore ask only after a goal has just been advanced or
// completed, so a quest without goals does not finish by itself.
bool AllAchieved(const std::vector<QuestGoal>& goals) {
    return std::all_of(goals.begin(), goals.end(),
                       [](const QuestGoal& goal) { return goal.goalAchieved; });
}

// An index of -1, which means no active quest, counts as out of range, so callers need no separate
// test for it.
template <class T>
bool InRange(const std::vector<T>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

// Items the record owns in the category named (every category when the name is empty).
int32_t OwnedIn(const ReaperData& record, const std::string& category) {
    // Slot names and the record's categories are matched by position, and the loop stops at the
    // shorter of the two.
    const auto& names = CustomisationCatalogue::SlotNames;
    int32_t owned = 0;
    for (size_t slot = 0; slot < record.murkleCust.size() && slot < names.size(); ++slot) {
        if (!category.empty() && names[slot] != category) continue;
        // Entries with no name set are not counted, even if they are marked as purchased.
        for (const ItemStatus& item : record.murkleCust[slot].items)
            if (item.itemName && item.isPurchased) ++owned;
    }
    return owned;
}

}  // namespace

QuestsManager& QuestsManager::Instance() {
    return engine::World::Current().Service<QuestsManager>();
}

QuestsManager::QuestsManager() {
    CreateDailyQuests();
    CreateRankQuests();
}

// The step completes the logged sentence, as in "found no GameControl to pay souls." Callers skip
// their work on nullptr, and a non-null result points into the live record, so writes through it
// take effect directly.
ReaperData* QuestsManager::LiveRecord(std::string_view step) {
    if (GameControl* control = GameControl::Instance()) return &control->murkleData;
    engine::Log::Error("Error Type: QuestsManager found no GameControl to " + std::string(step) +
                       ".");
    return nullptr;
}

// Without a record only the saved copy is skipped; CurrentlyActiveQuestIndex is changed by the
// callers themselves.
void QuestsManager::SetSavedActiveIndex(int32_t index) {
    if (ReaperData* record = LiveRecord("store the active quest")) record->ActiveQuestIndex = index;
}

// Compares the goal lists by identity, not content. IncrementQuestValue works on a copy of the
// quest, and that copy still shares its list with the table entry, so it is recognised.
bool QuestsManager::IsActiveRankQuest(const Quest& quest) const {
    return InRange(rankQuests, CurrentlyActiveQuestIndex) &&
           rankQuests[CurrentlyActiveQuestIndex].questGoals == quest.questGoals;
}

// ---------------------------------------------------------------------------------------------
// Progress

void QuestsManager::IncrementActiveAndDailyQuests(QGoal goalType,
                                                  const std::string& goalInformation,
                                                  float valueToIncreaseBy) {
    // Kept in a local because finishing the quest sets CurrentlyActiveQuestIndex to -1 inside
    // IncrementQuestValue, and the returned quest must still be stored at its old position.
    const int32_t active = CurrentlyActiveQuestIndex;
    if (active != -1) {
        if (InRange(rankQuests, active)) {
            rankQuests[active] = IncrementQuestValue(rankQuests[active], goalType, goalInformation,
                                                     valueToIncreaseBy);
        } else {
            engine::Log::Error("Error Type: QuestsManager has no rank quest at active index " +
                               std::to_string(active) + ".");
        }
    }
    for (Quest& quest : dailyQuests)
        quest = IncrementQuestValue(quest, goalType, goalInformation, valueToIncreaseBy);
}

// Requirements already met are skipped, so this gives true only in the call that meets the last
// one; a later report for the same quest gives false.
bool QuestsManager::AdvanceUnlock(Quest& quest, QGoal goalType, const std::string& goalInformation,
                                  float valueToIncreaseBy) {
    bool unlocked = false;
    for (QuestGoal& requirement : *quest.questUnlockRequirement) {
        if (requirement.goal != goalType || requirement.goalAchieved) continue;
        requirement.IncreaseCurrentGoalValue(goalInformation, valueToIncreaseBy);
        // Adding progress leaves goalAchieved alone. This call stores the flag, which the
        // AllAchieved test below reads.
        requirement.IsGoalComplete();
        if (AllAchieved(*quest.questUnlockRequirement)) {
            engine::Log::Warning("Quest: " + quest.questName + " has been unlocked!");
            unlocked = true;
        }
    }
    return unlocked;
}

// The status changes only in the returned copy, so the caller has to store it back, while goal
// progress is already visible through the shared lists.
Quest QuestsManager::IncrementQuestValue(Quest quest, QGoal goalType,
                                         const std::string& goalInformation,
                                         float valueToIncreaseBy) {
    // The status is examined once, so a report that unlocks a quest does not also count towards
    // its goals. Unlocked, finished and claimed quests ignore reports.
    switch (quest.QuestStatus) {
        case QStatus::Locked:
            if (AdvanceUnlock(quest, goalType, goalInformation, valueToIncreaseBy))
                quest.QuestStatus = QStatus::Unlocked;
            break;
        case QStatus::Active:
            for (QuestGoal& goal : *quest.questGoals) {
                if (goal.goal != goalType || goal.goalAchieved) continue;
                goal.IncreaseCurrentGoalValue(goalInformation, valueToIncreaseBy);
                goal.IsGoalComplete();
                // The loop goes on to the remaining goals, because one report can advance several
                // goals of the same kind.
                if (!AllAchieved(*quest.questGoals)) continue;
                // Only the active rank quest clears the active index; daily quests leave it.
                if (IsActiveRankQuest(quest)) {
                    CurrentlyActiveQuestIndex = -1;
                    SetSavedActiveIndex(-1);
                }
                quest.QuestStatus = QStatus::RewardReady;
                break;
            }
            break;
        default:
            break;
    }
    return quest;
}

// Expects a locked quest: the status is not checked here, and a match is set to Unlocked whatever
// it was. QuestRewardIndex filters for locked quests before calling.
void QuestsManager::CheckForQuestUnlock(Quest quest, QGoal goalType,
                                        const std::string& goalInformation,
                                        int32_t valueToIncreaseBy) {
    if (!AdvanceUnlock(quest, goalType, goalInformation, static_cast<float>(valueToIncreaseBy)))
        return;
    // The argument is a copy, so its table entry is found through the requirement list they share.
    for (Quest& entry : rankQuests)
        if (entry.questUnlockRequirement == quest.questUnlockRequirement)
            entry.QuestStatus = QStatus::Unlocked;
}

void QuestsManager::SetOwnedGoals(Quest& quest, const ReaperData& record) {
    if (quest.QuestStatus != QStatus::Active) return;
    bool changed = false;
    for (QuestGoal& goal : *quest.questGoals) {
        if (goal.goal != QGoal::OwnItemType || goal.goalAchieved) continue;
        // The count replaces the old progress instead of adding to it, so repeated runs do not
        // count an item twice: four owned items give 4 each time.
        goal.goalCurrentValue = static_cast<float>(OwnedIn(record, goal.goalString));
        // IsGoalComplete stands first so that it runs for every goal reaching this line. With the
        // operands swapped, the first completed goal would short-circuit the rest and their flags
        // would not be stored.
        changed = goal.IsGoalComplete() || changed;
    }
    // Requiring a change keeps a quest with no goals, or with nothing newly completed, from
    // becoming ready here.
    if (!changed || !AllAchieved(*quest.questGoals)) return;
    // Tested before the index is cleared, since the comparison relies on it. The quest is held by
    // reference, so setting its status below still reaches the right entry.
    if (IsActiveRankQuest(quest)) {
        CurrentlyActiveQuestIndex = -1;
        SetSavedActiveIndex(-1);
    }
    quest.QuestStatus = QStatus::RewardReady;
}

void QuestsManager::CountOwnedItems() {
    const ReaperData* record = LiveRecord("count the owned items");
    if (!record) return;
    // Having no active rank quest is normal here and passes without a log entry; the daily quests
    // are still counted.
    if (InRange(rankQuests, CurrentlyActiveQuestIndex))
        SetOwnedGoals(rankQuests[CurrentlyActiveQuestIndex], *record);
    for (Quest& quest : dailyQuests)
        SetOwnedGoals(quest, *record);
}

// ---------------------------------------------------------------------------------------------
// Rewards

void QuestsManager::QuestRewardIndex(QReward reward, const std::string& rewardName,
                                     float rewardValue) {
    // Souls, gems and rank progress use this whole amount; the item rewards ignore it.
    const int64_t whole = WholeAmount(rewardValue);
    switch (reward) {
        case QReward::Coins:
            if (ReaperData* record = LiveRecord("pay souls")) EarnSouls(*record, whole);
            break;
        case QReward::Gems:
            if (ReaperData* record = LiveRecord("pay gems")) EarnGems(*record, whole);
            break;
        // Both kinds make the items available, but only FreeItem also makes the player their
        // owner.
        case QReward::UnlockItem:
        case QReward::FreeItem:
            // Rewards name items for the player; the reward table turns a name into item keys.
            for (const std::string& key : RewardItemKeys(rewardName))
                ChangeItemStatus(key, true, reward == QReward::FreeItem);
            break;
        case QReward::NewRank:
            // The reward's name goes out as the parameter of an EarnRank report to each locked
            // quest. CheckForQuestUnlock changes statuses in this same list but does not add or
            // remove entries, so the loop stays valid.
            for (Quest& quest : rankQuests)
                if (quest.QuestStatus == QStatus::Locked)
                    CheckForQuestUnlock(quest, QGoal::EarnRank, rewardName,
                                        static_cast<int32_t>(whole));
            break;
    }
}

// Stops at the first entry with the key; a key that matches nothing changes nothing and logs
// nothing.
void QuestsManager::ChangeItemStatus(const std::string& itemName, bool unlockItem, bool giveItem) {
    ReaperData* record = LiveRecord("change item " + itemName);
    if (!record) return;
    for (CustomisationData& category : record->murkleCust) {
        for (ItemStatus& item : category.items) {
            if (item.itemName != itemName) continue;
            // Has to be worked out before isPurchased is overwritten below, or a newly given item
            // could not be told from one already owned.
            const bool newlyOwned = giveItem && !item.isPurchased;
            item.isAvailable = unlockItem;
            // Unlocking must never take away an item the player already owns.
            item.isPurchased = item.isPurchased || giveItem;
            // Runs after the flag is set so that the count includes this item. It can finish an
            // active quest on the spot.
            if (newlyOwned) CountOwnedItems();
            return;
        }
    }
}

// Pays without looking at the quest's status, and so do the two claim methods that call it.
// QuestLog::ClaimQuestRewards checks for RewardReady first, and any other caller must do the same
// to avoid paying twice.
void QuestsManager::PayRewards(const Quest& quest) {
    for (const QuestReward& reward : *quest.questRewards)
        QuestRewardIndex(reward.reward, reward.rewardName, reward.rewardValue);
}

void QuestsManager::ClaimRankRewards(int32_t index) {
    if (!InRange(rankQuests, index)) {
        engine::Log::Error("Error Type: QuestsManager has no rank quest " + std::to_string(index) +
                           " to claim.");
        return;
    }
    // Paid before the next quest is chosen, because a NewRank reward can unlock that quest. In the
    // other order SetActiveQuestToAvailableIndex would not yet find it.
    PayRewards(rankQuests[index]);
    rankQuests[index].QuestStatus = QStatus::Complete;
    SetActiveQuestToAvailableIndex();
    engine::Log::Info("You have claimed Rank Quest Rewards");
}

void QuestsManager::ClaimDailyRewards(int32_t index) {
    if (!InRange(dailyQuests, index)) {
        engine::Log::Error("Error Type: QuestsManager has no daily quest " + std::to_string(index) +
                           " to claim.");
        return;
    }
    PayRewards(dailyQuests[index]);
    dailyQuests[index].QuestStatus = QStatus::Complete;
    engine::Log::Info("You have claimed Daily Quest Rewards");
    // A daily quest counts towards DailyComplete goals when it is claimed, not when its own goals
    // are met, so a goal of 3 needs three claims. The report reaches the active rank quest and the
    // daily quests that are still active.
    IncrementActiveAndDailyQuests(QGoal::DailyComplete, "", 1.0f);
}

// ---------------------------------------------------------------------------------------------
// The active rank quest

void QuestsManager::SetActiveQuestToAvailableIndex() {
    // Takes the unlocked quest lowest on the ladder and stops there, so one call activates at most
    // one quest.
    for (size_t i = 0; i < rankQuests.size(); ++i) {
        if (rankQuests[i].QuestStatus != QStatus::Unlocked) continue;
        rankQuests[i].QuestStatus = QStatus::Active;
        CurrentlyActiveQuestIndex = static_cast<int32_t>(i);
        SetSavedActiveIndex(CurrentlyActiveQuestIndex);
        // Needs the status and index set above, as only an active quest has its owned items
        // counted. If the player already owns enough, the quest becomes RewardReady at once and
        // the active index is -1 again on return.
        CountOwnedItems();
        return;
    }
    CurrentlyActiveQuestIndex = -1;
    engine::Log::Error("No available quest found to set as active quest!");
}

void QuestsManager::QuickCompleteActiveQuest() {
    if (!InRange(rankQuests, CurrentlyActiveQuestIndex)) {
        engine::Log::Error("Error Type: QuestsManager has no active rank quest to complete.");
        return;
    }
    // The reference is taken while the index is still valid; the index is cleared at the end.
    Quest& quest = rankQuests[CurrentlyActiveQuestIndex];
    for (QuestGoal& goal : *quest.questGoals) {
        goal.goalCurrentValue += goal.goalEndValue;
        goal.goalAchieved = true;
    }
    // Nothing is paid here: the quest only becomes ready, and its rewards still have to be
    // claimed.
    quest.QuestStatus = QStatus::RewardReady;
    CurrentlyActiveQuestIndex = -1;
    SetSavedActiveIndex(-1);
}

}  // namespace murkle
