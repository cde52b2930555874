/*
 * Checks the quests panel by building it in a small world, preparing quests in the shared manager,
 * opening the panel and reading its entries back. Tests act through button events or direct panel
 * calls, then compare the manager's quest lists, the saved record and the entries on screen, which
 * have to agree. After a change made straight in the manager, a test opens the panel or calls
 * SetupQuestLog before it reads the entries. Time passes only when a test steps the world, which
 * matters for the claim notice and the close animation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "content/interface.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "game/core/game_control.h"
#include "game/interface/interface.h"
#include "game/quests/quests.h"
#include "game/session/session.h"

namespace murkle {
namespace {

// The quests panel as the main screen lays it out, on a canvas of its own, with a game
// controller whose record holds the saved active quest. Daily quests: Gimmie Five (1 gem),
// Play Time, Double Star. The lists are kept apart, so each can be read on its own; the cases
// of the single list say so.
class QuestsPanelTest : public ::testing::Test {
protected:
    QuestsPanelTest() {
        engine::Log::SetEcho(false);
        engine::Random::Shared().Seed(11);
        control = world.CreateObject("GameControl")->AddComponent<GameControl>();
        InstallSession(*control);
        auto& pool = Quests().premadeQuests;
        // The dailies are set by hand instead of drawn, so their names and order are known. Each
        // is a copy that still shares its goal list with the pool entry, so progress written to a
        // daily shows in the pool too, while its status is its own.
        Quests().dailyQuests = {pool[0], pool[1], pool[2]};
        engine::ui::Canvas* canvas = engine::ui::CreateCanvas(world, "Canvas");
        root = content::ui::BuildQuestsPanel(&canvas->transform());
        panel = root->GetComponent<QuestsPanel>();
        panel->questViewSetup = QuestsPanel::QuestViewSetup::SeparateScrollPanels;
    }
    // The echo setting belongs to the log and not to this fixture, so it is switched back on for
    // the tests that run afterwards.
    ~QuestsPanelTest() override { engine::Log::SetEcho(true); }

    static QuestsManager& Quests() { return QuestsManager::Instance(); }
    // Gives the position in the manager's rank list, the same form the active index takes. The
    // name has to exist, because a miss gives the list's size, which is no valid position.
    static int32_t Rank(std::string_view name) {
        const auto& ranks = Quests().rankQuests;
        const auto it = std::find_if(ranks.begin(), ranks.end(),
                                     [&](const Quest& q) { return q.questName == name; });
        return static_cast<int32_t>(it - ranks.begin());
    }
    static QStatus RankStatus(std::string_view name) {
        return Quests().rankQuests[Rank(name)].QuestStatus;
    }
    // Writes the finished state directly and reports nothing to the manager. The active index
    // therefore stays as it was, unlike when a rank quest finishes through reported progress.
    static void MakeRewardReady(Quest& quest) {
        for (QuestGoal& goal : *quest.questGoals) {
            goal.goalCurrentValue = goal.goalEndValue;
            goal.goalAchieved = true;
        }
        quest.QuestStatus = QStatus::RewardReady;
    }

    // The names of the entries shown in one of the panel's lists, in list order.
    static std::vector<std::string> Names(const std::vector<engine::ObjectRef<QuestLog>>& list) {
        std::vector<std::string> names;
        for (const auto& entry : list)
            if (entry && entry->gameObject().activeSelf())
                names.push_back(entry->questNameText->text);
        return names;
    }
    // Searches the daily list first and then the rank list by the full shown title, prefix
    // included. A miss records a failure and returns null, so a caller has to name an entry that
    // is on show at that moment.
    QuestLog* Entry(const std::string& name) const {
        for (const auto* list : {&panel->dailyQuestLogs, &panel->rankQuestLogs})
            for (const auto& entry : *list)
                if (entry && entry->gameObject().activeSelf() && entry->questNameText->text == name)
                    return entry.get();
        ADD_FAILURE() << "no entry " << name;
        return nullptr;
    }
    // Counts goals, rewards and unlock requirements together. The sum reads as (row &&
    // row->activeSelf()) ? 1 : 0, so an empty reference adds nothing and is not followed.
    static int ShownRows(const QuestLog& log) {
        int shown = 0;
        for (const auto* rows : {&log.goals, &log.rewards, &log.unlockRequirements})
            for (const auto& row : *rows)
                shown += row && row->activeSelf() ? 1 : 0;
        return shown;
    }
    // Takes the text by child position: 0 is the sentence and 2 the fraction, such as "0/15". The
    // order of children in the row's layout is therefore part of what these tests rely on.
    static std::string RowText(const engine::GameObject& row, size_t child) {
        return row.transform().GetChild(child)->gameObject().GetComponent<engine::ui::Text>()->text;
    }
    // Fires the event of one given button, which is needed where several entries carry the same
    // kind of button. On null the assertion leaves only this helper, and the calling test goes on.
    static void Click(engine::GameObject* control) {
        ASSERT_NE(control, nullptr);
        control->GetComponent<engine::ui::Button>()->onClick.Invoke();
    }
    // The button component sits on a child called "SetActive". The object around it is the one
    // whose visibility and height the tests read.
    static void ClickSetActive(QuestLog* log) {
        Click(&log->setActiveQuestButton->transform().Find("SetActive")->gameObject());
    }
    // Returns the outcome as well as recording it, so that a test can stop with ASSERT_TRUE before
    // it checks the effects of a press that did not happen.
    bool Press(const std::string& name) {
        std::string why;
        const bool pressed = engine::ui::PressControl(world, name, why);
        EXPECT_TRUE(pressed) << why;
        return pressed;
    }
    // Steps the world at a fixed sixtieth of a second, so Run(0.5f) makes about thirty steps,
    // however fast the machine is.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
            world.Step(1.0f / 60.0f);
    }
    float Height(const engine::ObjectRef<engine::ui::RectTransform>& element) const {
        return element->height();
    }

    // The pointers below refer to objects created in this world, and the fixture frees none of
    // them itself.
    engine::World world;
    GameControl* control = nullptr;
    engine::GameObject* root = nullptr;
    QuestsPanel* panel = nullptr;
};

TEST_F(QuestsPanelTest, OpensHiddenPanelAndListsDailyAndUnlockedRankQuests) {
    EXPECT_FALSE(root->activeSelf());
    ASSERT_EQ(QuestsPanel::Instance(), panel);  // found while hidden, for the menu button
    panel->SetMenuStatus(true);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(Names(panel->dailyQuestLogs),
              (std::vector<std::string>{"Daily Quest: Gimmie Five", "Daily Quest: Play Time",
                                        "Daily Quest: Double Star"}));
    // Four of the twenty rank quests are listed: the active one and the three that start unlocked,
    // in ladder order. Locked quests stay out.
    EXPECT_EQ(Names(panel->rankQuestLogs),
              (std::vector<std::string>{"Rank Quest: Neutral Rank 2", "Rank Quest: Chase Rank 1",
                                        "Rank Quest: Force Rank 1", "Rank Quest: Guide Rank 1"}));
    QuestLog* active = Entry("Rank Quest: Neutral Rank 2");
    EXPECT_EQ(panel->currentlyActiveQuestLog.get(), active);
    EXPECT_EQ(active->LogColor(), panel->activeQuestColor);
    EXPECT_FALSE(active->isMinimised);
    ASSERT_EQ(active->GoalsActive, 2);
    EXPECT_EQ(RowText(*active->goals[0], 0), "- Goal: Complete 3 Daily Quests.");
    EXPECT_EQ(RowText(*active->goals[1], 2), "0/15");
    EXPECT_EQ(active->RewardsActive, 3);  // two items and the rank
    EXPECT_EQ(active->rewards[2]->GetComponent<engine::ui::Text>()->text,
              "+ Reward: Neutral Rank 2 earned");
}

TEST_F(QuestsPanelTest, ClaimingRemovesTheEntryAndADailyClaimReportsADailyComplete) {
    MakeRewardReady(Quests().dailyQuests[0]);  // Gimmie Five
    const int32_t gems = control->murkleData.currencyGems;
    panel->SetMenuStatus(true);
    // Scripts press the first claim button shown: the daily entry's.
    ASSERT_TRUE(Press("Claim"));
    EXPECT_EQ(Quests().dailyQuests[0].QuestStatus, QStatus::Complete);
    EXPECT_EQ(control->murkleData.currencyGems, gems + 1);
    // The claim is itself reported as a daily complete, so the active rank quest's first goal
    // moves from 0 to 1 of 3.
    EXPECT_FLOAT_EQ((*Quests().rankQuests[Rank("Neutral Rank 2")].questGoals)[0].goalCurrentValue,
                    1.0f);
    EXPECT_EQ(Names(panel->dailyQuestLogs),
              (std::vector<std::string>{"Daily Quest: Play Time", "Daily Quest: Double Star"}));

    Quests().QuickCompleteActiveQuest();  // Neutral Rank 2 reaches its rewards
    // The quest was finished in the manager while the panel was open, so the entries are built
    // again to show its claim button. No daily is ready now, which makes the rank entry's button
    // the one that "Claim" finds.
    panel->SetupQuestLog();
    ASSERT_TRUE(Press("Claim"));
    EXPECT_EQ(RankStatus("Neutral Rank 2"), QStatus::Complete);
    const std::vector<std::string> ranks = Names(panel->rankQuestLogs);
    EXPECT_EQ(std::count(ranks.begin(), ranks.end(), "Rank Quest: Neutral Rank 2"), 0);
    // Its rank unlocked the next, which became the active quest.
    EXPECT_EQ(ranks.front(), "Rank Quest: Neutral Rank 3");
    EXPECT_EQ(panel->currentlyActiveQuestLog.get(), Entry("Rank Quest: Neutral Rank 3"));
    // The record keeps the position in the rank list, here 1, and not the quest's ID.
    EXPECT_EQ(control->murkleData.ActiveQuestIndex, Rank("Neutral Rank 3"));
}

TEST_F(QuestsPanelTest, AClaimSaysWhatItPaidForAMoment) {
    MakeRewardReady(Quests().dailyQuests[0]);  // Gimmie Five: a gem
    panel->SetMenuStatus(true);
    ASSERT_NE(panel->claimNotice.get(), nullptr);
    EXPECT_FALSE(panel->claimNoticeBox->activeSelf());
    ASSERT_TRUE(Press("Claim"));
    EXPECT_TRUE(panel->claimNoticeBox->activeSelf());
    EXPECT_EQ(panel->claimNotice->text, "+1 Gem");
    // The extra tenth of a second leaves room for the time being counted in whole steps.
    Run(panel->claimNoticeSeconds + 0.1f);
    EXPECT_FALSE(panel->claimNoticeBox->activeSelf());

    Quests().QuickCompleteActiveQuest();  // Neutral Rank 2: items and a rank, no currency
    panel->SetupQuestLog();
    ASSERT_TRUE(Press("Claim"));
    EXPECT_EQ(panel->claimNotice->text, "Reward claimed!");
    // An amount of 0 is left out, an amount of 1 takes the singular, and two amounts are joined by
    // three spaces. So 120 and 0 give "+120 Coins", while 1 and 3 give "+1 Coin   +3 Gems".
    const struct {
        int32_t souls, gems;
        const char* shown;
    } amounts[] = {{120, 0, "+120 Coins"}, {1, 3, "+1 Coin   +3 Gems"}};
    for (const auto& a : amounts) {
        panel->ShowClaimed(a.souls, a.gems);
        EXPECT_EQ(panel->claimNotice->text, a.shown);
    }
}

// A long quest name keeps to the one line of its entry's header in smaller type.
TEST_F(QuestsPanelTest, LongNamesShrinkToOneLine) {
    auto& pool = Quests().premadeQuests;
    const auto longest = std::find_if(pool.begin(), pool.end(), [](const Quest& q) {
        return q.questName == "Keeping Good Company";
    });
    // Stops the test before the iterator is followed, should the pool no longer hold a quest of
    // this name.
    ASSERT_NE(longest, pool.end());
    Quests().dailyQuests = {pool[0], *longest};
    panel->SetMenuStatus(true);
    Run(0.1f);
    const engine::ui::Text* shortName = Entry("Daily Quest: Gimmie Five")->questNameText.get();
    const engine::ui::Text* longName =
        Entry("Daily Quest: Keeping Good Company")->questNameText.get();
    // The short name serves as the measure of normal type size, so no size is written into the
    // test.
    EXPECT_LT(longName->fontSize, shortName->fontSize);
    const auto* header = longName->gameObject().GetComponent<engine::ui::RectTransform>();
    // The width check is what proves a single line: text wider than its header would have to wrap
    // or spill over.
    EXPECT_LE(longName->PreferredSize().x, header->width());
    EXPECT_LE(longName->PreferredSize().y, header->height());
}

TEST_F(QuestsPanelTest, LockedQuestsAreListedOnlyWhenAskedAndThenShowTheirRequirements) {
    for (const bool showLocked : {false, true}) {
        SCOPED_TRACE(showLocked);
        panel->showLockedQuests = showLocked;
        // The second pass opens a panel that is still open, so this call also has to rebuild the
        // lists under the new setting.
        panel->SetMenuStatus(true);
        const std::vector<std::string> ranks = Names(panel->rankQuestLogs);
        EXPECT_EQ(ranks.size(), showLocked ? 20u : 4u);
        EXPECT_EQ(std::count(ranks.begin(), ranks.end(), "Rank Quest: Trap Rank 1"),
                  showLocked ? 1 : 0);
        if (!showLocked) continue;
        QuestLog* locked = Entry("Rank Quest: Trap Rank 1");
        EXPECT_TRUE(locked->isMinimised);
        EXPECT_EQ(locked->GoalsActive, 0);
        EXPECT_EQ(locked->RewardsActive, 0);
        ASSERT_EQ(locked->UnlockRequirementsActive, 2);
        // Two rows in all, the same number as the requirements, means that no goal or reward row
        // of the locked entry is left showing.
        EXPECT_EQ(ShownRows(*locked), 2);
        const engine::GameObject& row = *locked->unlockRequirements[1];
        EXPECT_EQ(RowText(row, 0), "- Unlock Requirement: Earn Force Rank 1.");
        EXPECT_EQ(RowText(row, 2), "0/1");
        // The slider runs up to the requirement's target, so with a target of 1 it is either empty
        // or full.
        EXPECT_FLOAT_EQ(row.transform()
                            .GetChild(1)
                            ->gameObject()
                            .GetComponent<engine::ui::Slider>()
                            ->maxValue(),
                        1.0f);
    }
}

TEST_F(QuestsPanelTest, ChoosingAnotherActiveQuestLeavesExactlyOneActiveAndSavesIt) {
    panel->SetMenuStatus(true);
    QuestLog* chase = Entry("Rank Quest: Chase Rank 1");
    ClickSetActive(chase);
    // The quest that was active goes back to Unlocked, so it can be chosen again later.
    EXPECT_EQ(RankStatus("Neutral Rank 2"), QStatus::Unlocked);
    EXPECT_EQ(RankStatus("Chase Rank 1"), QStatus::Active);
    EXPECT_EQ(std::count_if(Quests().rankQuests.begin(), Quests().rankQuests.end(),
                            [](const Quest& q) { return q.QuestStatus == QStatus::Active; }),
              1);
    EXPECT_EQ(Quests().CurrentlyActiveQuestIndex, Rank("Chase Rank 1"));
    EXPECT_EQ(control->murkleData.ActiveQuestIndex, Rank("Chase Rank 1"));
    EXPECT_EQ(chase->LogColor(), panel->activeQuestColor);
    EXPECT_FALSE(chase->setActiveQuestButton->activeSelf());
    QuestLog* neutral = Entry("Rank Quest: Neutral Rank 2");
    // White is the colour of an entry that is not active; the active colour has to be taken off
    // the old entry as well as put on the new one.
    EXPECT_EQ(neutral->LogColor(), glm::vec4(1.0f));
    EXPECT_TRUE(neutral->setActiveQuestButton->activeSelf());

    // The choice holds through closing and opening: progress goes to it.
    panel->TurnOffMenu();
    Quests().CurrentlyActiveQuestIndex = 0;  // as in a new run
    panel->SetMenuStatus(true);
    // Chase Rank 1's second goal counts scythes, so a value of 1 after this report shows that the
    // saved choice replaced the 0 set above.
    Quests().IncrementActiveAndDailyQuests(QGoal::OwnItemType, "Scythes", 1);
    EXPECT_FLOAT_EQ((*Quests().rankQuests[Rank("Chase Rank 1")].questGoals)[1].goalCurrentValue,
                    1.0f);
    EXPECT_EQ(panel->currentlyActiveQuestLog.get(), Entry("Rank Quest: Chase Rank 1"));
}

TEST_F(QuestsPanelTest, AQuestThatReachedItsRewardsKeepsThemWhenAnotherIsChosen) {
    // Neutral Rank 2 is put one step from its end: 2 of 3 daily quests and 15 of 15 items. The
    // daily claim below supplies the third.
    Quest& neutral = Quests().rankQuests[Rank("Neutral Rank 2")];
    (*neutral.questGoals)[0].goalCurrentValue = 2;
    (*neutral.questGoals)[1].goalCurrentValue = 15;
    (*neutral.questGoals)[1].goalAchieved = true;
    MakeRewardReady(Quests().dailyQuests[0]);
    panel->SetMenuStatus(true);
    ASSERT_TRUE(Press("Claim"));  // the daily claim completes the rank quest's last goal
    ASSERT_EQ(RankStatus("Neutral Rank 2"), QStatus::RewardReady);
    ClickSetActive(Entry("Rank Quest: Force Rank 1"));
    // Only an active quest falls back to Unlocked when another is chosen. Doing the same to this
    // one would lose rewards that were already earned.
    EXPECT_EQ(RankStatus("Neutral Rank 2"), QStatus::RewardReady);
    EXPECT_EQ(RankStatus("Force Rank 1"), QStatus::Active);
    // Neither a finished nor a locked quest can be chosen.
    panel->SetCurrentlyActiveQuest(Entry("Rank Quest: Neutral Rank 2"));
    EXPECT_EQ(RankStatus("Neutral Rank 2"), QStatus::RewardReady);
    // The refused call must not move the index either, or progress would go to a quest that is
    // already finished.
    EXPECT_EQ(Quests().CurrentlyActiveQuestIndex, Rank("Force Rank 1"));
}

TEST_F(QuestsPanelTest, RewardReadyEntryShowsOnlyItsNameAndTheClaimButton) {
    // Finishing the quest before the panel opens means that the entry is built in its claimable
    // form from the start.
    Quests().QuickCompleteActiveQuest();
    panel->SetMenuStatus(true);
    QuestLog* done = Entry("Rank Quest: Neutral Rank 2");
    EXPECT_TRUE(done->claimRewardButton->activeSelf());
    EXPECT_FALSE(done->minMaxButton->gameObject().activeSelf());
    EXPECT_EQ(ShownRows(*done), 0);
    EXPECT_TRUE(done->isMinimised);
    EXPECT_FLOAT_EQ(done->logSizeYAxis, QuestLog::MinimisedHeight);  // the top line only
    for (const char* other : {"Rank Quest: Chase Rank 1", "Daily Quest: Play Time"})
        EXPECT_FALSE(Entry(other)->claimRewardButton->activeSelf()) << other;
}

// Expanding one entry and re-sizing: with separate lists a daily entry leaves the rank list's
// expanded entry alone, in the single list it collapses it; expand-all keeps both.
TEST_F(QuestsPanelTest, SingleExpandCollapsesTheOtherExpandedEntryOfTheSameList) {
    using View = QuestsPanel::QuestViewSetup;
    struct Case {
        View view;
        bool singleExpand;
        const char* expand;
        bool activeStaysOpen;
    };
    // The rows run in order on one panel, and the view mode carries over from row to row. The last
    // row leaves it on expand-all, which the label check after the loop depends on.
    const Case cases[] = {
        {View::SeparateScrollPanels, true, "Rank Quest: Chase Rank 1", false},
        {View::SeparateScrollPanels, true, "Daily Quest: Play Time", true},
        {View::SingleScrollPanel, true, "Daily Quest: Play Time", false},
        {View::SeparateScrollPanels, false, "Rank Quest: Chase Rank 1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expand);
        panel->questViewSetup = c.view;
        panel->SetMenuStatus(true);
        // The button toggles, so it is pressed only when the mode differs from the one the row
        // asks for.
        if (panel->isSingleExpandView != c.singleExpand) Press("QuestsView");
        QuestLog* opened = Entry(c.expand);
        ASSERT_TRUE(opened->isMinimised);
        Click(&opened->minMaxButton->gameObject());
        EXPECT_FALSE(opened->isMinimised);
        QuestLog* active = Entry("Rank Quest: Neutral Rank 2");
        EXPECT_EQ(active->isMinimised, !c.activeStaysOpen);
        EXPECT_EQ(
            active->minMaxButton->gameObject().GetComponentInChildren<engine::ui::Text>(true)->text,
            c.activeStaysOpen ? "-" : "+");
        // Closing lets the next row start afresh. The first row collapses the active entry, yet
        // the second expects it open, so the next opening has to expand it again.
        panel->TurnOffMenu();
    }
    EXPECT_EQ(panel->viewButton->gameObject().GetComponentInChildren<engine::ui::Text>(true)->text,
              "View Type: Expand All");
}

TEST_F(QuestsPanelTest, EntriesAndListsAreSizedFromWhatTheyShow) {
    for (const auto view : {QuestsPanel::QuestViewSetup::SeparateScrollPanels,
                            QuestsPanel::QuestViewSetup::SingleScrollPanel}) {
        const bool single = view == QuestsPanel::QuestViewSetup::SingleScrollPanel;
        SCOPED_TRACE(single);
        panel->questViewSetup = view;
        panel->SetMenuStatus(true);
        // Opened, every list's height is its titles and its entries: the daily entries were
        // collapsed by the single-expand rule when the active quest was set.
        QuestLog* neutral = Entry("Rank Quest: Neutral Rank 2");
        // Seven entries are listed, three daily and four rank. Single list: two titles make 200,
        // six collapsed entries 600, and the open one adds its own height. The separate rank list
        // has one title and three collapsed entries, so 400 plus the open one.
        if (single)
            EXPECT_FLOAT_EQ(Height(panel->singleScrollParent),
                            200 + 6 * 100 + neutral->logSizeYAxis);
        else
            EXPECT_FLOAT_EQ(Height(panel->rankQuestLogParent),
                            100 + 3 * 100 + neutral->logSizeYAxis);

        QuestLog* chase = Entry("Rank Quest: Chase Rank 1");
        // Opening this entry collapses Neutral Rank 2, so the count of collapsed entries used in
        // the sums stays the same.
        Click(&chase->minMaxButton->gameObject());
        // Two goals, three rewards and the set-active button under the top line.
        const float goal = chase->goals[0]->GetComponent<engine::ui::RectTransform>()->height();
        const float reward = chase->rewards[0]->GetComponent<engine::ui::RectTransform>()->height();
        const float button =
            chase->setActiveQuestButton->GetComponent<engine::ui::RectTransform>()->height();
        EXPECT_FLOAT_EQ(chase->logSizeYAxis, 100 + 2 * goal + 3 * reward + button);
        // The computed size has to reach the entry's rectangle too, since the list heights are
        // built from it.
        EXPECT_FLOAT_EQ(chase->gameObject().GetComponent<engine::ui::RectTransform>()->height(),
                        chase->logSizeYAxis);
        // All but Chase Rank 1 collapsed now.
        if (single) {
            EXPECT_FLOAT_EQ(Height(panel->singleScrollParent), 200 + 6 * 100 + chase->logSizeYAxis);
        } else {
            EXPECT_FLOAT_EQ(Height(panel->rankQuestLogParent), 100 + 3 * 100 + chase->logSizeYAxis);
            // The daily list has no open entry: one title and three collapsed entries, 400 in all.
            EXPECT_FLOAT_EQ(Height(panel->dailyQuestLogParent), 100 + 3 * 100);
        }
        panel->TurnOffMenu();
    }
}

TEST_F(QuestsPanelTest, CloseButtonPlaysOutHidesThePanelAndReturnsToTheMainScreen) {
    control->SetEnabled(false);  // no start-up in this world
    auto* gui = world.CreateObject("GUIStateController")->AddComponent<GUIStateController>();
    gui->currState = GUIStateController::State::MENUS;
    panel->SetMenuStatus(true);
    ASSERT_TRUE(Press("QuestsClose"));
    // The list has to hold a request before back() may be called on it.
    ASSERT_FALSE(gui->requestedStates.empty());
    EXPECT_EQ(gui->requestedStates.back(), GUIStateController::State::MAIN);
    EXPECT_TRUE(root->activeSelf());  // the close animation plays first
    Run(0.5f);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(panel->dailyQuestLogs.empty());
    EXPECT_EQ(Names(panel->rankQuestLogs).size(), 4u);  // kept for the next opening
    // Opened again during a close, it stays open.
    panel->SetMenuStatus(true);
    panel->SetMenuStatus(false);
    panel->SetMenuStatus(true);
    // Half a second was enough to hide the panel above, so a close still pending from the call
    // before would show here.
    Run(0.5f);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(Names(panel->dailyQuestLogs).size(), 3u);
}

}  // namespace
}  // namespace murkle
