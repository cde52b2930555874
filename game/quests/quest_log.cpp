// QuestLog: one entry of the quests panel. It fills its rows from a quest, sizes itself from the
// rows it shows, expands and collapses, and claims its quest's rewards.
#include <string>

#include "engine/core/log.h"
#include "game/core/game_control.h"
#include "game/quests/quests.h"

namespace murkle {
namespace {

using engine::GameObject;
using engine::ObjectRef;
using RowList = std::vector<ObjectRef<GameObject>>;

// A text on the object itself wins over one on a child, so this finds the label of a button that
// keeps it on a child as well as a reward row that is itself a text.
engine::ui::Text* TextOf(GameObject& object) {
    if (auto* text = object.GetComponent<engine::ui::Text>()) return text;
    return object.GetComponentInChildren<engine::ui::Text>(true);
}

// Gives null both for a child that does not exist and for one without the component, so
// ShowGoalRow can test for either with one check. The index is compared with childCount before
// GetChild is called.
template <class T>
T* ChildComponent(GameObject& row, size_t index) {
    const engine::Transform& t = row.transform();
    return index < t.childCount() ? t.GetChild(index)->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

// The test is a case-sensitive search of the name on screen, so questNameText must already hold
// the quest's name when SetupQuestPanel, MinMaxQuestLog or ClaimQuestRewards runs. An entry
// without a name text counts as a rank entry.
bool QuestLog::IsDaily() const {
    return questNameText && questNameText->text.find("Daily") != std::string::npos;
}

// Can still be null when no panel is assigned and the scene has none, so callers test the result.
QuestsPanel* QuestLog::Panel() const {
    return panel ? panel.get() : QuestsPanel::Instance();
}

// Opaque white stands in when there is neither an assigned background nor a graphic on this
// object.
glm::vec4 QuestLog::LogColor() const {
    const engine::ui::Graphic* graphic =
        background ? background.get() : gameObject().GetComponent<engine::ui::Graphic>();
    return graphic ? graphic->color : glm::vec4(1.0f);
}

// Picks its graphic the same way as LogColor, so a colour read there can be put back here; with no
// graphic it does nothing.
void QuestLog::SetLogColor(const glm::vec4& color) {
    engine::ui::Graphic* graphic =
        background ? background.get() : gameObject().GetComponent<engine::ui::Graphic>();
    if (graphic) graphic->color = color;
}

void QuestLog::ShowSign() {
    if (!minMaxButton) return;
    if (engine::ui::Text* sign = TextOf(minMaxButton->gameObject()))
        sign->text.assign(
            1, isMinimised ? '+' : '-');  // assigning a literal trips g++ 12's -Wrestrict
}

// ---- rows ----

GameObject* QuestLog::Row(RowList& rows, size_t index, const std::string& rowTemplate) {
    // A slot can outlive its object. An empty reference falls through to the code below, which
    // makes a new row and puts it back in the same slot.
    if (index < rows.size())
        if (GameObject* row = rows[index].get()) return row;
    engine::Transform* parent = rowParent ? &rowParent->transform() : &transform();
    GameObject* row = world().Instantiate(rowTemplate, parent);  // logs when there is none
    if (!row) return nullptr;
    // The index may be at most rows.size(), since a new row is appended at the end. Callers meet
    // this by counting up from 0 and stopping at the first failure.
    if (index < rows.size())
        rows[index] = row;
    else
        rows.emplace_back(row);
    return row;
}

void QuestLog::ShowGoalRow(GameObject& row, const std::string& prefix, const QuestGoal& goal) {
    auto* text = ChildComponent<engine::ui::Text>(row, 0);
    auto* bar = ChildComponent<engine::ui::Slider>(row, 1);
    auto* fraction = ChildComponent<engine::ui::Text>(row, 2);
    // The row keeps whatever it showed before, and ShowGoalRows still counts it as shown.
    if (!text || !bar || !fraction) {
        engine::Log::Error("Error Type: quest row " + row.name +
                           " needs a text, a progress bar and a fraction text as its children.");
        return;
    }
    text->text = prefix + goal.GetGoalTitle();
    // Rows are reused, so the maximum is replaced first; otherwise the new progress would be set
    // against the target of the goal shown here before.
    bar->SetMaxValue(goal.goalEndValue);
    bar->SetValue(goal.goalCurrentValue);
    fraction->text = goal.CompletionFraction();
}

// Returns how many rows are in use, which is less than the list's length if a row could not be
// made. MinMaxQuestLog multiplies this count by the row height.
int32_t QuestLog::ShowGoalRows(RowList& rows, const std::string& rowTemplate,
                               const std::vector<QuestGoal>& list, const std::string& prefix) {
    int32_t shown = 0;
    for (const QuestGoal& goal : list) {
        GameObject* row = Row(rows, static_cast<size_t>(shown), rowTemplate);
        // Later goals use the same template and would fail too, so stopping here logs a missing
        // template once instead of once per goal.
        if (!row) break;
        row->SetActive(true);
        row->transform().SetAsLastSibling();  // rows read in the order the quest lists them
        ShowGoalRow(*row, prefix, goal);
        ++shown;
    }
    return shown;
}

// The first live row stands for the whole list, as its rows come from one template. A list with no
// rows gives 0 and adds nothing to the entry.
float QuestLog::RowHeight(const RowList& rows) {
    for (const ObjectRef<GameObject>& row : rows)
        if (GameObject* r = row.get())
            if (auto* rect = r->GetComponent<engine::ui::RectTransform>()) return rect->height();
    return 0.0f;
}

// ---- set-up and size ----

void QuestLog::SetupQuestPanel(const Quest& quest, bool showUnlockRequirements, bool showRewards,
                               int32_t index) {
    // Rows are kept between quests, so all are hidden first and only the needed ones shown again.
    // Going from three goals to two leaves the third row hidden but ready for reuse.
    for (RowList* rows : {&goals, &rewards, &unlockRequirements})
        for (const ObjectRef<GameObject>& row : *rows)
            if (row) row->SetActive(false);
    RankQuestIndex = index;
    ShowingActiveQuest = quest.QuestStatus == QStatus::Active;
    // Branches below that show no rows of a kind leave its count alone, so a count from the
    // previous quest would otherwise still add height.
    GoalsActive = RewardsActive = UnlockRequirementsActive = 0;
    const bool rewardReady = quest.QuestStatus == QStatus::RewardReady;
    if (claimRewardButton) claimRewardButton->SetActive(rewardReady);
    // A finished quest has nothing to expand: its top line is all it shows.
    if (minMaxButton) minMaxButton->gameObject().SetActive(!rewardReady);

    bool showGoals = false;
    if (quest.QuestStatus == QStatus::Active) {
        isMinimised = false;
        if (!IsDaily())
            if (QuestsPanel* p = Panel()) p->recentlyExpandedRankLog = this;
        ShowSign();
        showGoals = true;
    } else {
        isMinimised = true;
        if (quest.QuestStatus == QStatus::Locked && showUnlockRequirements &&
            quest.questUnlockRequirement)
            UnlockRequirementsActive =
                ShowGoalRows(unlockRequirements, questUnlockRequirementObject,
                             *quest.questUnlockRequirement, "- Unlock Requirement: ");
        else if (quest.QuestStatus == QStatus::Unlocked)
            showGoals = true;
    }

    // Unlocked quests get their rows filled while collapsed, so expanding one needs only a new
    // size.
    if (showGoals && quest.questGoals)
        GoalsActive = ShowGoalRows(goals, questGoalObject, *quest.questGoals, "- Goal: ");
    if (showGoals && showRewards && quest.questRewards) {
        for (const QuestReward& reward : *quest.questRewards) {
            // RewardsActive is both the count so far and the next free position, so it grows only
            // after the row exists.
            GameObject* row = Row(rewards, static_cast<size_t>(RewardsActive), questRewardObject);
            if (!row) break;
            row->SetActive(true);
            // Rewards are placed after the goals have been moved, which keeps them below the goals
            // even when the rows are reused.
            row->transform().SetAsLastSibling();
            if (engine::ui::Text* text = TextOf(*row))
                text->text = "+ Reward: " + reward.RewardTitle();
            ++RewardsActive;
        }
    }
    // Must come last: the size depends on the row counts, ShowingActiveQuest and isMinimised set
    // above.
    MinMaxQuestLog();
}

void QuestLog::MinMaxQuestLog() {
    const bool offerSetActive = !IsDaily() && !ShowingActiveQuest;
    GameObject* setActive = setActiveQuestButton.get();
    if (setActive) {
        setActive->SetActive(offerSetActive);
        if (offerSetActive) setActive->transform().SetAsLastSibling();
    }
    // With the default top line of 100, three goal rows of 40 and one reward row of 30 give 100 +
    // 120 + 30 = 250 when expanded, plus the set-active button's height if it is offered.
    // Collapsed, the entry is 100.
    float height = minimisedHeight;
    if (!isMinimised) {
        height += RowHeight(goals) * static_cast<float>(GoalsActive) +
                  RowHeight(rewards) * static_cast<float>(RewardsActive) +
                  RowHeight(unlockRequirements) * static_cast<float>(UnlockRequirementsActive);
        if (offerSetActive && setActive)
            if (auto* rect = setActive->GetComponent<engine::ui::RectTransform>())
                height += rect->height();
    }
    // Stored even when this object has no rectangle to resize.
    logSizeYAxis = height;
    if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>())
        rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, height);
}

// ---- buttons ----

void QuestLog::ReverseMinMax() {
    // Changes only the state, the sign and the panel's record; the height stays as it was until
    // MinMaxQuestLog runs.
    isMinimised = !isMinimised;
    ShowSign();
    if (isMinimised) return;
    QuestsPanel* p = Panel();
    if (!p) return;
    // In the single list a daily entry is recorded in the rank slot, so that one slot holds the
    // last entry expanded from either kind.
    if (IsDaily() && !p->SingleList())
        p->recentlyExpandedDailyLog = this;
    else
        p->recentlyExpandedRankLog = this;
}

// Unlike ReverseMinMax, this also resizes the entry at once and leaves the panel's record of
// expanded entries alone.
void QuestLog::Minimise() {
    isMinimised = true;
    ShowSign();
    MinMaxQuestLog();
}

void QuestLog::ClaimQuestRewards() {
    QuestsManager& quests = QuestsManager::Instance();
    const bool daily = IsDaily();
    // A reference to the manager's own list, so the check below sees the current status and not
    // the one this entry was set up with.
    const std::vector<Quest>& list = daily ? quests.dailyQuests : quests.rankQuests;
    // Rewards are paid once: only a quest that is waiting for its claim pays.
    if (RankQuestIndex < 0 || static_cast<size_t>(RankQuestIndex) >= list.size() ||
        list[RankQuestIndex].QuestStatus != QStatus::RewardReady) {
        engine::Log::Warning("Quest entry " + std::to_string(RankQuestIndex) +
                             " has no rewards ready to claim.");
        return;
    }
    // The balances are read before the claim so that the difference afterwards is what it paid:
    // 200 souls before and 320 after are announced as 120.
    const GameControl* gc = GameControl::Instance();
    const int32_t souls = gc ? gc->murkleData.currencySouls : 0;
    const int32_t gems = gc ? gc->murkleData.currencyGems : 0;
    if (daily)
        quests.ClaimDailyRewards(RankQuestIndex);
    else
        quests.ClaimRankRewards(RankQuestIndex);
    QuestsPanel* p = Panel();
    // Rebuilt after the claim, because claiming changes the quest's status and, for a rank quest,
    // can make another one active.
    if (p) p->SetupQuestLog();
    if (p && gc)
        p->ShowClaimed(gc->murkleData.currencySouls - souls, gc->murkleData.currencyGems - gems);
}

}  // namespace murkle
