// game/quests: the quest model (goals, rewards, the player-facing sentences) and QuestsManager,
// the world service that owns the rank-quest ladder, the daily pool and the three current daily
// quests. The live progress belongs to the manager for the run; it is copied into GameControl's
// murkleData (rankQuests, dailyQuests, ActiveQuestIndex) before each save and read back at start.
// QuestsPanel is the menu that lists the quests, one QuestLog entry per quest, and where the
// player picks the rank quest that receives progress and claims finished quests.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "game/core/reaper_data.h"

namespace murkle {

enum class QReward : int32_t { Coins = 0, Gems = 1, UnlockItem = 2, FreeItem = 3, NewRank = 4 };

// Kept for the save format's vocabulary; unlock requirements are QuestGoal records.
enum class QUnlockRequirement : int32_t { EarnRank = 0, BuyItem = 1 };

// A number as quest texts show it: up to 7 significant digits, no trailing zeros ("3", "2.5").
std::string QuestNumberText(float value);

struct QuestGoal {
    QGoal goal = QGoal::DailyComplete;
    std::string goalString;  // the goal's parameter: a minigame, rank, category or method name
    float goalEndValue = 0.0f;
    float goalCurrentValue = 0.0f;
    bool goalAchieved = false;

    // The goal sentence; an unknown kind logs and returns "Error! Goal not found!".
    std::string GetGoalTitle() const;
    // Store and return whether the target is reached (by the progress, or by the given value).
    bool IsGoalComplete();
    bool IsGoalComplete(float optionalGoalCurrentvalue);
    std::string CompletionFraction() const;  // "2/3"
    float CompletionPercentage() const;      // progress / target
    // Apply a progress report when the goal accepts it; goalAchieved is left to the caller.
    void IncreaseCurrentGoalValue(std::string_view goalInfomation, float value);
    void SetCurrentGoalValue(std::string_view goalInfomation, float value);
    // Whether a report with this parameter counts for the goal. EarnRank goals consult the
    // rank quests of QuestsManager::Instance().
    bool AcceptsReport(std::string_view goalInfomation) const;

    bool operator==(const QuestGoal&) const = default;
};

struct QuestReward {
    QReward reward = QReward::Coins;
    std::string rewardName;    // item or rank name; empty for souls and gems
    float rewardValue = 0.0f;  // souls or gems; for NewRank the EarnRank progress it gives

    QuestReward() = default;
    QuestReward(QReward kind, std::string name, float value);
    // The reward sentence; an unknown kind logs and returns "Error! Reward not found".
    std::string RewardTitle() const;

    bool operator==(const QuestReward&) const = default;
};

// A list that copies of a quest share: advancing a copy's goals advances the original's.
template <class T>
using SharedList = std::shared_ptr<std::vector<T>>;

struct Quest {
    int32_t questID = 0;
    std::string questName;  // also the key by which EarnRank goals name a rank quest
    QStatus QuestStatus = QStatus::Locked;
    SharedList<QuestGoal> questGoals;
    SharedList<QuestReward> questRewards;
    SharedList<QuestGoal> questUnlockRequirement;

    Quest();  // unnamed, id 0, three empty lists
    Quest(std::string name, int32_t id);

    // Every field equal, the lists by identity (the very same lists).
    bool operator==(const Quest&) const = default;
};

// Saved form of a quest. Only progress, parameters and status are stored; names, targets and
// rewards come back from the tables.
void Clear(QuestData& data);
void SaveQuest(QuestData& data, const Quest& quest, int32_t questIndex);
// Merges the saved progress into quest (freshly built from the tables) and returns it.
Quest LoadQuest(const QuestData& data, Quest quest);

// The catalogue item keys an item reward name stands for; empty for a name with no items.
const std::vector<std::string>& RewardItemKeys(std::string_view rewardName);

class QuestsManager {
public:
    static constexpr int32_t dailyQuestAmount = 3;

    // The world's quest manager, created (with both tables built) on first use.
    static QuestsManager& Instance();

    QuestsManager();
    QuestsManager(const QuestsManager&) = delete;
    QuestsManager& operator=(const QuestsManager&) = delete;

    std::vector<Quest> rankQuests;          // the ladder in table order; positions are rank indexes
    std::vector<Quest> premadeQuests;       // the daily pool
    std::vector<Quest> dailyQuests;         // the current daily quests
    int32_t CurrentlyActiveQuestIndex = 0;  // position in rankQuests, -1 for none
    int32_t QuestIDIndex = 0;               // the identifier being assigned while building

    // The progress report of the whole game: the active rank quest, then each daily quest.
    void IncrementActiveAndDailyQuests(QGoal goalType, const std::string& goalInformation,
                                       float valueToIncreaseBy);
    // Advances one quest; returns it with its new status (its lists change in place).
    Quest IncrementQuestValue(Quest quest, QGoal goalType, const std::string& goalInformation,
                              float valueToIncreaseBy);
    // Advances a locked rank quest's unlock requirements; unlocks its table entry when all are met.
    void CheckForQuestUnlock(Quest quest, QGoal goalType, const std::string& goalInformation,
                             int32_t valueToIncreaseBy);
    void QuestRewardIndex(QReward reward, const std::string& rewardName, float rewardValue);
    // Sets the flags of the first owned-items entry with this key. An item already owned stays
    // owned.
    void ChangeItemStatus(const std::string& itemName, bool unlockItem, bool giveItem);

    // Item goals count the items owned: every OwnItemType goal of the active rank quest and of
    // the daily quests takes the number the player owns of its category (of all, when it names
    // none). Run when an item is newly owned and when a rank quest becomes the active one, so
    // items bought before count as well.
    void CountOwnedItems();

    void ClaimRankRewards(int32_t index);
    void ClaimDailyRewards(int32_t index);
    void SetActiveQuestToAvailableIndex();
    void QuickCompleteActiveQuest();

    void CreateDailyQuests();
    void CreateRankQuests();
    void AssignDailyQuests();
    void LoadQuests();
    void SaveQuests();
    // Start-up: the saved quests loaded, the saved active rank quest taken up (every report of
    // the run reaches it, whether or not the quests panel is opened) and the items counted.
    void StartRun();
    // The quest state as a save holds it, written into record (SaveQuests writes the live one).
    void SaveQuestsInto(ReaperData& record) const;

    // Daily renewal. questDay is the local calendar day the current daily quests belong to:
    // the day of the save's time of writing at load. A later day replaces every claimed daily
    // quest by a fresh draw from the pool (the three keep distinct identifiers), once per day;
    // an earlier one (a clock moved back) changes nothing. True when it renewed.
    bool RenewForDay(DateTime now);
    void RenewDailyQuests();
    int64_t questDay = 0;  // days since 0001-01-01

    // The saved ActiveQuestIndex as the active rank quest; one that names no rank quest gives -1.
    void TakeSavedActiveQuest();

    // The quests of a new game: both tables rebuilt, daily quests drawn, the first rank quest
    // active, and the result copied into the record.
    void QuestsDefault();

private:
    // GameControl's live record, or nullptr (and an error naming the step) when there is none.
    static ReaperData* LiveRecord(std::string_view step);
    // The unlock step shared by IncrementQuestValue and CheckForQuestUnlock; true when the quest
    // has just had its last requirement met.
    bool AdvanceUnlock(Quest& quest, QGoal goalType, const std::string& goalInformation,
                       float valueToIncreaseBy);
    bool IsActiveRankQuest(const Quest& quest) const;
    void SetSavedActiveIndex(int32_t index);
    void PayRewards(const Quest& quest);
    // Sets a quest's unachieved OwnItemType goals to what is owned; a quest with every goal
    // achieved becomes RewardReady, as a report makes it.
    void SetOwnedGoals(Quest& quest, const ReaperData& record);
};

// ---------------------------------------------------------------------------------------------
// The quests panel

class QuestsPanel;

// One entry of the quests panel: a quest's name, its goals (or unlock requirements) with a
// progress bar and a fraction each, its rewards, and the buttons to expand it, to make its rank
// quest the active one and to claim its rewards. Rows are made from the row templates as needed
// and reused by position; a goal or requirement row has a text, a progress bar and a fraction
// text as its first three children, a reward row one text.
class QuestLog : public engine::Component {
public:
    static constexpr float MinimisedHeight = 100.0f;

    // ---- designer-set ----
    std::string questGoalObject, questRewardObject, questUnlockRequirementObject;  // row templates
    float minimisedHeight = MinimisedHeight;  // the top line's height; taller for large text
    engine::ObjectRef<engine::GameObject> claimRewardButton;
    engine::ObjectRef<engine::ui::Text> questNameText;
    engine::ObjectRef<engine::ui::Button> minMaxButton;          // its label shows "+" or "-"
    engine::ObjectRef<engine::GameObject> setActiveQuestButton;  // none on daily entries
    engine::ObjectRef<engine::ui::RectTransform> rowParent;      // none: this object
    engine::ObjectRef<engine::ui::Graphic> background;           // tinted; none: this object's
    engine::ObjectRef<QuestsPanel> panel;                        // none: QuestsPanel::Instance()

    // ---- run-time ----
    int32_t RankQuestIndex = 0;  // position in the rank list, or in the daily list
    bool ShowingActiveQuest = false;
    int32_t GoalsActive = 0, RewardsActive = 0, UnlockRequirementsActive = 0;  // rows shown
    bool isMinimised = true;
    float logSizeYAxis = MinimisedHeight;
    std::vector<engine::ObjectRef<engine::GameObject>> goals, rewards, unlockRequirements;

    // A daily entry is one whose name says so.
    bool IsDaily() const;
    void SetupQuestPanel(const Quest& quest, bool showUnlockRequirements, bool showRewards,
                         int32_t index);
    // Shows the set-active button where it belongs and sizes the entry from what it shows.
    void MinMaxQuestLog();
    void ReverseMinMax();
    void Minimise();
    void ClaimQuestRewards();

    glm::vec4 LogColor() const;
    void SetLogColor(const glm::vec4& color);
    void ShowSign();  // "+" when collapsed, "-" when expanded

private:
    QuestsPanel* Panel() const;
    engine::GameObject* Row(std::vector<engine::ObjectRef<engine::GameObject>>& rows, size_t index,
                            const std::string& rowTemplate);
    void ShowGoalRow(engine::GameObject& row, const std::string& prefix, const QuestGoal& goal);
    int32_t ShowGoalRows(std::vector<engine::ObjectRef<engine::GameObject>>& rows,
                         const std::string& rowTemplate, const std::vector<QuestGoal>& list,
                         const std::string& prefix);
    static float RowHeight(const std::vector<engine::ObjectRef<engine::GameObject>>& rows);
};

class QuestsPanel : public engine::Component {
public:
    enum class QuestViewSetup : int32_t { SingleScrollPanel = 0, SeparateScrollPanels = 1 };
    // Height of a list's section title; the single list holds both titles.
    static constexpr float TitleHeight = 100.0f;

    // The panel of the scene, shown or hidden; nullptr when the scene has none.
    static QuestsPanel* Instance();

    // ---- designer-set ----
    QuestViewSetup questViewSetup = QuestViewSetup::SeparateScrollPanels;
    bool showLockedQuests = false;
    bool showUnlockRequirements = true;
    bool showRewards = true;
    bool autoCompleteActiveQuest = false;  // a designer switch: finish the active rank quest
    glm::vec4 activeQuestColor{1.0f, 0.86f, 0.55f, 1.0f};
    engine::ObjectRef<engine::ui::Button> viewButton;
    std::string rankQuestLogTemplate, dailyQuestLogTemplate;
    engine::ObjectRef<engine::ui::RectTransform> singleScrollParent, rankQuestLogParent,
        dailyQuestLogParent;
    engine::ObjectRef<engine::GameObject> dailyQuestTitle, rankQuestTitle;
    engine::ObjectRef<engine::anim::Animator> myAnim;  // none: the animator on this object
    // Says what a claim just paid ("+120 Coins  +5 Gems") for a moment; none: nothing says so.
    engine::ObjectRef<engine::ui::Text> claimNotice;
    engine::ObjectRef<engine::GameObject> claimNoticeBox;  // shown with it; none: the text's own
    float claimNoticeSeconds = 2.5f;

    // ---- run-time ----
    bool isSingleExpandView = true;
    engine::ObjectRef<QuestLog> recentlyExpandedRankLog, recentlyExpandedDailyLog,
        currentlyActiveQuestLog;
    std::vector<engine::ObjectRef<QuestLog>> dailyQuestLogs, rankQuestLogs;
    engine::ObjectRef<engine::ui::ScrollRect> singleScrollArea, rankScrollArea, dailyScrollArea;

    // The menu button: true shows the panel and rebuilds it, false plays it out and then
    // TurnOffMenu runs.
    void SetMenuStatus(bool status);
    void TurnOffMenu();
    void ReverseView();
    void SetCurrentlyActiveQuest(QuestLog* entry);
    // The set-active button: the entry's quest becomes the active one and counts the items
    // already owned; one that is then finished is shown ready to claim.
    void ChooseActiveQuest(QuestLog* entry);
    // Rebuilds every entry from the quest manager's lists.
    void SetupQuestLog();
    // Shows the claim notice for a claim that paid these souls and gems.
    void ShowClaimed(int32_t souls, int32_t gems);
    // Collapses the entries single-expand leaves no room for, then sizes both lists.
    void ResizeQuestLists();

    bool SingleList() const { return questViewSetup == QuestViewSetup::SingleScrollPanel; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void ShowNotice(bool on);
    float noticeLeft_ = 0.0f;
    QuestLog* EntryAt(std::vector<engine::ObjectRef<QuestLog>>& list, size_t index,
                      const std::string& entryTemplate, engine::ui::RectTransform* parent);
    static float ShownHeight(const std::vector<engine::ObjectRef<QuestLog>>& list);
    static void SetHeight(engine::ui::RectTransform* element, float height);
    engine::anim::Animator* Anim() const;
    engine::Routine CloseAfterAnimation(uint32_t serial);

    // The section titles' own parents, which the single list borrows them from.
    engine::ObjectRef<engine::GameObject> dailyTitleHome_, rankTitleHome_;
    uint32_t menuSerial_ = 0;  // grows with every open and close, so a stale close stops
};

}  // namespace murkle
