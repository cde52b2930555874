// QuestsManager: building the quest tables, drawing the daily quests, and copying the quest
// state into and out of the game-state record.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/quests/quest_tables_internal.h"
#include "game/quests/quests.h"

namespace murkle {
namespace {

// Builds the quest lists from static tables, draws the daily set from a pool, and converts quests
// to and from the saved record. QuestsDefault makes everything afresh and saves it, while StartRun
// lays saved progress over lists that must already be built, matching quests by questID.
// RenewForDay replaces completed daily quests once the calendar day has moved on. The order of the
// rank list matters throughout, because the active quest is stored as a position in it.
QuestGoal GoalFrom(const quest_tables::GoalRow& row) {
    return QuestGoal{row.goal, std::string(row.parameter), row.target, 0.0f, false};
}

// Puts quest into slot, appending when the list is shorter.
void PlaceDaily(std::vector<Quest>& daily, size_t slot, const Quest& quest) {
    // A slot past the end is appended at the current end, so callers filling an empty list go up
    // from 0.
    if (slot < daily.size())
        daily[slot] = quest;
    else
        daily.push_back(quest);
}

// A pool quest as the table builds it: Active, no progress, lists of its own.
Quest PoolQuest(const quest_tables::DailyQuestRow& row) {
    Quest quest(std::string(row.name), row.id);
    quest.QuestStatus = QStatus::Active;
    float target = row.target;
    // A drawn target replaces the fixed one: min 5 and maxExclusive 10 give a whole number from 5
    // to 9. It is drawn when the pool entry is built and stays until that entry is rebuilt.
    if (row.drawnTarget)
        target = static_cast<float>(
            engine::Random::Shared().Range(row.drawnTarget->min, row.drawnTarget->maxExclusive));
    quest.questGoals->push_back(QuestGoal{row.goal, std::string(), target, 0.0f, false});
    for (const auto& reward : row.rewards)
        quest.questRewards->emplace_back(reward.reward, std::string(reward.name), reward.value);
    return quest;
}

// Integer division drops the time of day, so 23:59 and 00:01 two minutes later count as different
// days. No zone conversion happens here.
int64_t LocalDay(DateTime at) {
    return at.Ticks() / TimeSpan::TicksPerDay;
}

}  // namespace

// Replaces the pool but does not clear dailyQuests, so a full list keeps its quests. A short list
// needs at least one pool row, since the placeholders copy the first.
void QuestsManager::CreateDailyQuests() {
    premadeQuests.clear();
    for (const auto& row : quest_tables::DailyPool()) {
        QuestIDIndex = row.id;
        premadeQuests.push_back(PoolQuest(row));
    }
    // Placeholders until loading or AssignDailyQuests puts the real ones in.
    if (dailyQuests.size() < static_cast<size_t>(dailyQuestAmount))
        for (int32_t i = 0; i < dailyQuestAmount; ++i)
            dailyQuests.push_back(premadeQuests[0]);
}

void QuestsManager::CreateRankQuests() {
    rankQuests.clear();
    for (const auto& row : quest_tables::RankQuests()) {
        QuestIDIndex = row.id;
        Quest quest(std::string(row.name), QuestIDIndex);
        quest.QuestStatus = row.status;
        for (const auto& goal : row.goals)
            quest.questGoals->push_back(GoalFrom(goal));
        for (std::string_view item : row.itemRewards)
            quest.questRewards->emplace_back(QReward::UnlockItem, std::string(item), 0.0f);
        // Added after the item rewards, so the rank reward is last in each quest's list and
        // carries the quest's own name.
        quest.questRewards->emplace_back(QReward::NewRank, quest.questName, row.newRankValue);
        for (const auto& requirement : row.unlockRequirements)
            quest.questUnlockRequirement->push_back(GoalFrom(requirement));
        rankQuests.push_back(std::move(quest));
    }
}

void QuestsManager::AssignDailyQuests() {
    const auto poolSize = static_cast<int32_t>(premadeQuests.size());
    // Bounds the loop when distinct quests run out: a pool of 2 cannot fill 3 slots and stops
    // after 6 draws. An empty pool gives 0 attempts, so no draw is made from an empty range.
    int32_t attempts = 3 * poolSize;
    std::vector<int32_t> placedIDs;
    size_t slot = 0;
    while (slot < static_cast<size_t>(dailyQuestAmount) && attempts > 0) {
        --attempts;
        const Quest& drawn = premadeQuests[engine::Random::Shared().Range(0, poolSize)];
        if (std::find(placedIDs.begin(), placedIDs.end(), drawn.questID) != placedIDs.end())
            continue;
        PlaceDaily(dailyQuests, slot++, drawn);
        placedIDs.push_back(drawn.questID);
    }
    // Out of attempts: each free slot takes the pool quest at its own position.
    for (; slot < static_cast<size_t>(dailyQuestAmount) && slot < premadeQuests.size(); ++slot)
        PlaceDaily(dailyQuests, slot, premadeQuests[slot]);
}

void QuestsManager::SaveQuests() {
    if (ReaperData* record = LiveRecord("save the quests")) SaveQuestsInto(*record);
}

void QuestsManager::SaveQuestsInto(ReaperData& record) const {
    // Both lists are built aside and moved in at the end, so saving replaces the record's lists
    // and never appends to them.
    List<QuestData> rank;
    for (size_t i = 0; i < rankQuests.size(); ++i) {
        QuestData data;
        SaveQuest(data, rankQuests[i], static_cast<int32_t>(i));
        rank.Add(std::move(data));
    }
    List<QuestData> daily;
    for (const Quest& quest : dailyQuests) {
        // The pool position is kept only while the daily quest is still its pool entry.
        const auto same = std::find(premadeQuests.begin(), premadeQuests.end(), quest);
        // A match at the third pool entry gives 2; -1 says the quest equals no pool entry.
        const int32_t poolIndex =
            same == premadeQuests.end() ? -1 : static_cast<int32_t>(same - premadeQuests.begin());
        QuestData data;
        SaveQuest(data, quest, poolIndex);
        daily.Add(std::move(data));
    }
    record.rankQuests = std::move(rank);
    record.dailyQuests = std::move(daily);
}

void QuestsManager::LoadQuests() {
    const ReaperData* record = LiveRecord("load the quests");
    if (!record) return;
    // RenewForDay compares against this day, so it has to be set from the record before a renewal
    // is asked for.
    questDay = LocalDay(record->prevDate);

    // A missing list differs from an empty one: an empty list gets past this test and then warns
    // for each rank quest.
    if (!record->rankQuests) {
        engine::Log::Warning("No saved data for rank quests found!");
    } else {
        const size_t saved = record->rankQuests->size();
        for (const QuestData& data : *record->rankQuests) {
            // The search stops at the saved count. With 10 saved and 12 in the table, the first
            // ten are searched and the last two keep their table state and are warned about, so
            // new rank quests belong at the end of the table.
            for (size_t i = 0; i < std::min(saved, rankQuests.size()); ++i) {
                if (rankQuests[i].questID != data.questID) continue;
                rankQuests[i] = LoadQuest(data, rankQuests[i]);
                break;
            }
        }
        for (size_t i = saved; i < rankQuests.size(); ++i)
            engine::Log::Warning("No information found for quest: " + rankQuests[i].questName);
    }

    if (!record->dailyQuests) {
        engine::Log::Warning("No saved data for daily quests found!");
        AssignDailyQuests();
        return;
    }
    const List<QuestData>& saved = *record->dailyQuests;
    // A slot without a usable saved quest keeps what it already holds, such as a placeholder from
    // CreateDailyQuests.
    for (size_t slot = 0; slot < static_cast<size_t>(dailyQuestAmount); ++slot) {
        const auto pool =
            slot < saved.size()
                ? std::find_if(premadeQuests.begin(), premadeQuests.end(),
                               [&](const Quest& q) { return q.questID == saved[slot].questID; })
                : premadeQuests.end();
        // A saved daily quest whose identifier is not in the pool counts as no information.
        if (pool == premadeQuests.end()) {
            engine::Log::Warning("No information found for daily quest " + std::to_string(slot));
            continue;
        }
        PlaceDaily(dailyQuests, slot, LoadQuest(saved[slot], *pool));
    }
}

void QuestsManager::StartRun() {
    LoadQuests();
    TakeSavedActiveQuest();
    // Counting comes last because LoadQuests replaces whole quests and would overwrite what had
    // been counted.
    CountOwnedItems();
}

void QuestsManager::TakeSavedActiveQuest() {
    const ReaperData* record = LiveRecord("read the active quest");
    if (!record) return;
    const int32_t saved = record->ActiveQuestIndex;
    // With 12 rank quests, -1 and 0 to 11 are accepted, while 12 or -2 is logged and becomes -1.
    // The ladder must be built first, or every index from 0 up is refused. The record itself is
    // not corrected.
    if (saved == -1 || (saved >= 0 && static_cast<size_t>(saved) < rankQuests.size())) {
        CurrentlyActiveQuestIndex = saved;
        return;
    }
    engine::Log::Error("Error Type: the saved active quest " + std::to_string(saved) +
                       " is not a rank quest; no rank quest is active.");
    CurrentlyActiveQuestIndex = -1;
}

bool QuestsManager::RenewForDay(DateTime now) {
    const int64_t day = LocalDay(now);
    // With questDay 100, day 100 or an earlier clock reading does nothing, and day 103 renews
    // once, not three times. True means the day moved on, even if no daily quest was complete.
    // Nothing here saves the result.
    if (day <= questDay) return false;
    questDay = day;
    RenewDailyQuests();
    return true;
}

void QuestsManager::RenewDailyQuests() {
    std::vector<int32_t> usedIDs;
    std::vector<size_t> freeSlots;
    for (size_t slot = 0; slot < dailyQuests.size(); ++slot) {
        // Unfinished quests keep their slot and progress, and their identifiers are barred from
        // the draw.
        if (dailyQuests[slot].QuestStatus == QStatus::Complete)
            freeSlots.push_back(slot);
        else
            usedIDs.push_back(dailyQuests[slot].questID);
    }
    if (freeSlots.empty()) return;
    const auto& rows = quest_tables::DailyPool();
    // Positions index the table rows and the pool side by side, so the shorter of the two sets the
    // limit.
    const auto poolSize = static_cast<int32_t>(std::min(rows.size(), premadeQuests.size()));
    auto used = [&](int32_t id) {
        return std::find(usedIDs.begin(), usedIDs.end(), id) != usedIDs.end();
    };
    // A drawn quest starts afresh: its pool entry is rebuilt, and the slot shares it as a new
    // game's draw does.
    auto place = [&](size_t slot, int32_t position) {
        premadeQuests[static_cast<size_t>(position)] =
            PoolQuest(rows[static_cast<size_t>(position)]);
        dailyQuests[slot] = premadeQuests[static_cast<size_t>(position)];
        // Recorded at once, so a later slot in the same renewal cannot take this quest too.
        usedIDs.push_back(dailyQuests[slot].questID);
    };
    // A pool of 10 allows 30 draws, repeats included. Slots still free after the fallback pass
    // keep their completed quest.
    int32_t attempts = 3 * poolSize;
    size_t next = 0;
    while (next < freeSlots.size() && attempts > 0) {
        --attempts;
        const int32_t position = engine::Random::Shared().Range(0, poolSize);
        if (used(premadeQuests[static_cast<size_t>(position)].questID)) continue;
        place(freeSlots[next++], position);
    }
    // Out of attempts: the first pool quests not already current.
    for (int32_t position = 0; next < freeSlots.size() && position < poolSize; ++position)
        if (!used(premadeQuests[static_cast<size_t>(position)].questID))
            place(freeSlots[next++], position);
    engine::Log::Info("A new day: " + std::to_string(freeSlots.size()) + " new daily quests.");
}

// The pool has to exist before AssignDailyQuests draws from it, and saving comes last so that the
// record receives the drawn set.
void QuestsManager::QuestsDefault() {
    CreateDailyQuests();
    CreateRankQuests();
    AssignDailyQuests();
    // The rebuilt ladder starts with its first quest active; the record says the same, and
    // holds the new quests so that start-up loading finds them.
    CurrentlyActiveQuestIndex = 0;
    SetSavedActiveIndex(0);
    SaveQuests();
}

}  // namespace murkle
