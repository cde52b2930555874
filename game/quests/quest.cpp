// The quest model: goal and reward sentences, goal progress, and the saved form of a quest.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "game/quests/quest_tables_internal.h"
#include "game/quests/quests.h"

namespace murkle {
namespace {

// Replaces each {X} of text whose letter has a value; other characters are copied as they are.
std::string Fill(std::string_view text, char letterA, std::string_view valueA, char letterB,
                 std::string_view valueB) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The bound makes sure that the closing brace can be read, and still accepts a placeholder
        // that ends the text. With N as "3", "Win {N}" becomes "Win 3".
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}') {
            const char letter = text[i + 1];
            if (letter == letterA || letter == letterB) {
                out += letter == letterA ? valueA : valueB;
                // Together with the loop's own step this passes all three characters. The inserted
                // value is not scanned again, so braces inside a goal or reward name stay as they
                // are.
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace

// Whole numbers come out without a decimal point: 5 gives "5" and 2.5 gives "2.5". From 10000000
// upwards the text turns to exponent form, "1e+07".
std::string QuestNumberText(float value) {
    // "%.7g" is what to_chars(general, 7) writes; the browser's library has no float to_chars.
    char buffer[32];
    // snprintf returns a negative number on failure; clamping it to 0 gives an empty string
    // instead of a huge length.
    const int n = std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return std::string(buffer, static_cast<size_t>(std::max(n, 0)));
}

// ---------------------------------------------------------------------------------------------
// QuestGoal

std::string QuestGoal::GetGoalTitle() const {
    for (const auto& row : quest_tables::GoalTexts) {
        if (row.goal != goal) continue;
        // The row holds two sentences, and an empty goalString picks the one that has no
        // particular name to mention.
        return Fill(goalString.empty() ? row.whenEmpty : row.whenGiven, 'N',
                    QuestNumberText(goalEndValue), 'S', goalString);
    }
    engine::Log::Error("Error! Goal not found!");
    return "Error! Goal not found!";
}

// Recomputes goalAchieved from the current value each time, so it can go back to false if progress
// is set lower. Reaching the target exactly counts: 3 of 3 is complete.
bool QuestGoal::IsGoalComplete() {
    goalAchieved = goalEndValue <= goalCurrentValue;
    return goalAchieved;
}

// Judges the goal by the value passed in and stores the verdict, but leaves goalCurrentValue
// untouched.
bool QuestGoal::IsGoalComplete(float optionalGoalCurrentvalue) {
    goalAchieved = goalEndValue <= optionalGoalCurrentvalue;
    return goalAchieved;
}

std::string QuestGoal::CompletionFraction() const {
    return QuestNumberText(goalCurrentValue) + "/" + QuestNumberText(goalEndValue);
}

// A fraction of 1 and not of 100: 1 of 4 gives 0.25. It is not capped, so progress past the target
// gives more than 1.
float QuestGoal::CompletionPercentage() const {
    return goalCurrentValue / goalEndValue;
}

// Decides whether a report counts towards this goal. A goal without a goalString takes every
// report; game goals need the exact name, and kinds not listed in the switch ignore the name.
bool QuestGoal::AcceptsReport(std::string_view goalInfomation) const {
    if (goalString.empty()) return true;
    switch (goal) {
        case QGoal::TryGame:
        case QGoal::ThreeStarGame:
        case QGoal::TwoStarGame:
            return goalInfomation == goalString;
        case QGoal::EarnRank: {
            if (goalInfomation != goalString) return false;
            // A rank counts only once its quest has reached its rewards.
            for (const Quest& quest : QuestsManager::Instance().rankQuests) {
                if (quest.QuestStatus == QStatus::Complete ||
                    quest.QuestStatus == QStatus::RewardReady)
                    continue;
                // A rank quest of that name which is still short of its rewards rejects the
                // report. If no such quest is in the list, the report is accepted.
                if (quest.questName == goalInfomation) return false;
            }
            return true;
        }
        default:
            return true;
    }
}

// Adds to the progress, for reports that count single events. SetCurrentGoalValue replaces it, for
// reports that carry a total; both drop what AcceptsReport refuses.
void QuestGoal::IncreaseCurrentGoalValue(std::string_view goalInfomation, float value) {
    if (AcceptsReport(goalInfomation)) goalCurrentValue += value;
}

void QuestGoal::SetCurrentGoalValue(std::string_view goalInfomation, float value) {
    if (AcceptsReport(goalInfomation)) goalCurrentValue = value;
}

// ---------------------------------------------------------------------------------------------
// QuestReward

QuestReward::QuestReward(QReward kind, std::string name, float value)
    : reward(kind), rewardName(std::move(name)), rewardValue(value) {}

std::string QuestReward::RewardTitle() const {
    for (const auto& row : quest_tables::RewardTexts) {
        if (row.reward == reward)
            return Fill(row.text, 'V', QuestNumberText(rewardValue), 'R', rewardName);
    }
    engine::Log::Error("Error! Reward not found!");
    return "Error! Reward not found";
}

// ---------------------------------------------------------------------------------------------
// Quest and its saved form

Quest::Quest() : Quest(std::string(), 0) {}

// The three lists are allocated here, though empty, so that SaveQuest and LoadQuest can
// dereference them without a null check. Copying one of these pointers shares its list and does
// not duplicate it.
Quest::Quest(std::string name, int32_t id)
    : questID(id),
      questName(std::move(name)),
      questGoals(std::make_shared<std::vector<QuestGoal>>()),
      questRewards(std::make_shared<std::vector<QuestReward>>()),
      questUnlockRequirement(std::make_shared<std::vector<QuestGoal>>()) {}

void Clear(QuestData& data) {
    data.questGoalData.Clear();
    data.questUnlockData.Clear();
}

namespace {

// The target value is not saved. After loading it comes from the quest's own definition, so
// changing a target there also affects quests in old saves.
QuestGoalData SavedGoal(const QuestGoal& goal) {
    return QuestGoalData{goal.goal, goal.goalString, goal.goalCurrentValue, goal.goalAchieved};
}

// Each saved entry goes to the first goal of its kind that has not had one yet.
void MergeGoals(const List<QuestGoalData>& saved, std::vector<QuestGoal>& goals) {
    // Marks goals already filled, so two saved entries of one kind land on different goals. With
    // goals of kinds A, B, A and saved entries A, A, they go to indices 0 and 2. An entry without
    // a match is dropped, and a goal without an entry keeps its own values.
    std::vector<bool> merged(goals.size(), false);
    for (const QuestGoalData& entry : saved) {
        for (size_t i = 0; i < goals.size(); ++i) {
            if (merged[i] || goals[i].goal != entry.goalType) continue;
            // A saved goal without information gets an empty goalString, which AcceptsReport reads
            // as no restriction.
            goals[i].goalString = entry.goalInformation.value_or(std::string());
            goals[i].goalCurrentValue = entry.goalCurrentValue;
            goals[i].goalAchieved = entry.hasGoalBeenAchieved;
            merged[i] = true;
            break;
        }
    }
}

}  // namespace

void SaveQuest(QuestData& data, const Quest& quest, int32_t questIndex) {
    // The lists below are appended to, so without clearing them a second save into the same data
    // would hold every goal twice.
    Clear(data);
    data.questIndex = questIndex;
    data.questID = quest.questID;
    for (const QuestGoal& goal : *quest.questGoals)
        data.questGoalData.Add(SavedGoal(goal));
    for (const QuestGoal& goal : *quest.questUnlockRequirement)
        data.questUnlockData.Add(SavedGoal(goal));
    data.questStatus = quest.QuestStatus;
}

// The quest passed in must already have its goals, because merging fills existing ones and adds
// none. Name, id, targets and rewards stay those of that quest; only progress, goal strings and
// status come from the save.
Quest LoadQuest(const QuestData& data, Quest quest) {
    MergeGoals(data.questGoalData, *quest.questGoals);
    MergeGoals(data.questUnlockData, *quest.questUnlockRequirement);
    quest.QuestStatus = data.questStatus;
    return quest;
}

const std::vector<std::string>& RewardItemKeys(std::string_view rewardName) {
    // Static, so the reference returned for an unknown reward name stays valid. Callers get an
    // empty list and need no null check.
    static const std::vector<std::string> none;
    const auto& items = quest_tables::RewardItems();
    const auto found = items.find(rewardName);
    return found == items.end() ? none : found->second;
}

}  // namespace murkle
