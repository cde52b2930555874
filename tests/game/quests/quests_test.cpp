/*
 * Checks the quest rules without any panel: texts, goal counting, the rank ladder, daily quests,
 * rewards, and saving and loading. Most tests drive the one shared manager, setting a quest's
 * status by hand where playing up to it would take long, then reporting progress or claiming.
 * Results are read from the manager's lists, the controller's record and the captured log. Copies
 * of a quest share their goal lists, and quests compare by the identity of those lists, which
 * several checks depend on. The random seed is fixed, so drawn quests and targets repeat from run
 * to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/core/save_codec.h"
#include "game/quests/quests.h"
#include "game/session/session.h"
#include "tests/support/log_capture.h"

namespace murkle {
namespace {

using engine::LogType;

using murkle::testing::LogCapture;

// The item ownership of a new game, from a catalogue built on its own asset tables.
const std::vector<CustomisationData>& NewGameItems() {
    // Built once, on first use, and handed to each fixture from then on. The asset tables and the
    // catalogue live only inside the lambda; the plain item records are what remains.
    static const std::vector<CustomisationData> items = [] {
        AssetLoader assets;
        CustomisationCatalogue catalogue(assets);
        // The asset tables are set up before the catalogue that was built on them.
        EXPECT_TRUE(assets.RunSetup());
        EXPECT_TRUE(catalogue.RunSetup());
        std::vector<CustomisationData> all;
        for (const CustItemList& list : catalogue.customisationsData) {
            CustomisationData category;
            for (const CustItemDetails& item : list.items) {
                const ItemDefaults flags = catalogue.Defaults(item.nameKey);
                category.items.push_back({item.nameKey, flags.isAvailable, flags.isPurchased});
            }
            all.push_back(std::move(category));
        }
        return all;
    }();
    return items;
}

// The achieved flag starts false whatever the progress is, so a goal made with its target already
// reached still has to be marked by other code.
QuestGoal Goal(QGoal kind, std::string parameter, float target, float progress = 0.0f) {
    return QuestGoal{kind, std::move(parameter), target, progress, false};
}

// A fresh world with a controller (not started) whose record owns the new-game items, and a
// fixed random seed. The quest manager is created on first use.
class QuestsTest : public ::testing::Test {
protected:
    static constexpr uint64_t Seed = 11;

    QuestsTest() {
        // The seed comes before the manager is first used, because building the daily pool draws a
        // random energy target.
        engine::Random::Shared().Seed(Seed);
        control = world.CreateObject("GameControl")->AddComponent<GameControl>();
        InstallSession(*control);
        control->murkleData.murkleCust = NewGameItems();
    }

    static QuestsManager& Quests() { return QuestsManager::Instance(); }
    ReaperData& Record() { return control->murkleData; }

    // A miss is recorded as a failure but still returns the list's size, so the name has to be a
    // real one wherever the result is used as a position.
    static int32_t RankIndex(std::string_view name) {
        const auto& ranks = Quests().rankQuests;
        const auto found = std::find_if(ranks.begin(), ranks.end(),
                                        [&](const Quest& q) { return q.questName == name; });
        EXPECT_NE(found, ranks.end()) << name;
        return static_cast<int32_t>(found - ranks.begin());
    }
    // Gives the manager's own quest and not a copy, so tests can set a status through it.
    static Quest& Rank(std::string_view name) { return Quests().rankQuests[RankIndex(name)]; }

    // Looks through the categories of the record as it stands now, so a later call sees changes
    // made by rewards. The static stand-alone status keeps the returned reference valid after a
    // miss.
    const ItemStatus& Item(std::string_view key) {
        for (const CustomisationData& category : Record().murkleCust)
            for (const ItemStatus& item : category.items)
                if (item.itemName == key) return item;
        ADD_FAILURE() << "no item " << key;
        static const ItemStatus none;
        return none;
    }

    // Declared before the world, so it is constructed first and destroyed last, and outlives the
    // objects that may log while the world is torn down.
    LogCapture log;
    engine::World world;
    GameControl* control = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Texts

TEST(QuestTextTest, GoalSentencesForEveryKind) {
    struct Case {
        QGoal goal;
        const char* parameter;
        float target;
        const char* text;
    };
    // Texts are compared to the letter. For the game goals an empty parameter picks the general
    // sentence: TryGame with "" and 3 gives "Play any mini-game 3 times.", while a name puts that
    // game into the sentence.
    const Case cases[] = {
        {QGoal::DailyComplete, "", 3, "Complete 3 Daily Quests."},
        {QGoal::Souls, "", 2.5f, "Earn 2.5 Souls."},
        {QGoal::EarnRank, "Chase Rank 1", 1, "Earn Chase Rank 1."},
        {QGoal::TryGame, "", 3, "Play any mini-game 3 times."},
        {QGoal::TryGame, "CollapseMinigame", 2, "Play the CollapseMinigame minigame 2 times."},
        {QGoal::ThreeStarGame, "", 1, "Earn three-stars in any minigame 1 times."},
        {QGoal::ThreeStarGame, "DodgeTrackMinigame", 4,
         "Earn three-stars in the DodgeTrackMinigame minigame 4 times."},
        {QGoal::TwoStarGame, "", 1, "Earn two-stars in any minigame 1 times."},
        {QGoal::TwoStarGame, "CollapseMinigame", 2,
         "Earn two-stars in the CollapseMinigame minigame 2 times."},
        {QGoal::OwnItemType, "", 15, "Own 15 items of any type."},
        {QGoal::OwnItemType, "Skulls", 15, "Own 15 different types of Skulls."},
        {QGoal::CollectStars, "", 5, "Earn 5 stars from any minigame over time."},
        {QGoal::CollectStars, "Chase", 5, "Earn 5stars from Chase minigame over time."},
        {QGoal::OpenGameCount, "", 7, "Check on the Murkle 3 times today."},
        {QGoal::GiveToyOrFood, "", 1, "Give your murkle some food or a toy."},
        {QGoal::EnergiseMurkle, "", 4, "Keep your murkle energised for 4 hours."},
        {QGoal::FullEnergyMurkle, "", 1, "Fill the energy bar."},
        {QGoal::HighFiveMurkle, "", 1, "Give your murkle a high-five."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Goal(c.goal, c.parameter, c.target).GetGoalTitle(), c.text);

    LogCapture log;
    // 13 matches none of the kinds in the table. Such a goal still gives a text to show, and the
    // same text is logged as an error.
    EXPECT_EQ(Goal(static_cast<QGoal>(13), "", 1).GetGoalTitle(), "Error! Goal not found!");
    EXPECT_TRUE(log.Has(LogType::Error, "Error! Goal not found!"));
}

TEST(QuestTextTest, RewardSentencesAndTheUnknownKind) {
    EXPECT_EQ(QuestReward(QReward::Coins, "", 250).RewardTitle(), "250 souls");
    EXPECT_EQ(QuestReward(QReward::Gems, "", 10).RewardTitle(), "10 gems");
    // For items and ranks the sentence uses only the name, so the value of 0 does not appear.
    EXPECT_EQ(QuestReward(QReward::UnlockItem, "Horns Antlers", 0).RewardTitle(),
              "New Item Available: Horns Antlers");
    EXPECT_EQ(QuestReward(QReward::FreeItem, "Skull Storm", 0).RewardTitle(),
              "Free Item: Skull Storm");
    EXPECT_EQ(QuestReward(QReward::NewRank, "Chase Rank 1", 1).RewardTitle(),
              "Chase Rank 1 earned");

    LogCapture log;
    // The returned text has no exclamation mark, while the logged one ends in it; both are
    // compared exactly.
    EXPECT_EQ(QuestReward(static_cast<QReward>(5), "", 1).RewardTitle(), "Error! Reward not found");
    EXPECT_TRUE(log.Has(LogType::Error, "Error! Reward not found!"));
}

TEST(QuestTextTest, NumbersFractionsAndPercentages) {
    // Whole numbers carry no decimal point, a third stops at seven digits, and 1234567 is written
    // out and not turned into exponent form.
    const std::pair<float, const char*> numbers[] = {
        {3.0f, "3"},     {2.5f, "2.5"},           {0.0f, "0"},
        {0.1f, "0.1"},   {1.0f / 3, "0.3333333"}, {1234567.0f, "1234567"},
        {-1.5f, "-1.5"},
    };
    for (const auto& [value, text] : numbers)
        EXPECT_EQ(QuestNumberText(value), text);

    EXPECT_EQ(Goal(QGoal::Souls, "", 3, 1).CompletionFraction(), "1/3");
    EXPECT_EQ(Goal(QGoal::Souls, "", 2, 0.5f).CompletionFraction(), "0.5/2");
    // The result is a share of one and not of a hundred: 0.5 of 2 is 0.25. It is not capped
    // either, so 3 of 2 gives 1.5 in the next check.
    EXPECT_FLOAT_EQ(Goal(QGoal::Souls, "", 2, 0.5f).CompletionPercentage(), 0.25f);
    EXPECT_FLOAT_EQ(Goal(QGoal::Souls, "", 2, 3).CompletionPercentage(), 1.5f);
}

// ---------------------------------------------------------------------------------------------
// Goals

TEST(QuestGoalTest, IsGoalCompleteStoresItsAnswer) {
    // The check also writes goalAchieved, in both directions. With 2 of 3 it is false; asked about
    // 3 it becomes true; asked again without a value it goes by the stored 2 and clears the flag.
    QuestGoal goal = Goal(QGoal::Souls, "", 3, 2);
    EXPECT_FALSE(goal.IsGoalComplete());
    EXPECT_TRUE(goal.IsGoalComplete(3.0f));
    EXPECT_TRUE(goal.goalAchieved);
    EXPECT_FLOAT_EQ(goal.goalCurrentValue, 2.0f);  // the given value is only tested
    EXPECT_FALSE(goal.IsGoalComplete());
    EXPECT_FALSE(goal.goalAchieved);
}

TEST(QuestGoalTest, ReportsCountOnlyForTheGoalsParameter) {
    struct Case {
        QGoal goal;
        const char* parameter;
        const char* report;
        bool accepted;
    };
    // For game goals the report has to equal the parameter, letter case included, and an empty
    // parameter accepts any game. The last two rows show that item and star goals take a report
    // whose name differs from their parameter.
    const Case cases[] = {
        {QGoal::TryGame, "CollapseMinigame", "PlatformJumpMinigame", false},
        {QGoal::TryGame, "CollapseMinigame", "CollapseMinigame", true},
        {QGoal::TryGame, "", "PlatformJumpMinigame", true},
        {QGoal::TryGame, "", "CollapseMinigame", true},
        {QGoal::ThreeStarGame, "DodgeTrackMinigame", "CollapseMinigame", false},
        {QGoal::TwoStarGame, "DodgeTrackMinigame", "dodgetrackminigame", false},
        {QGoal::TwoStarGame, "DodgeTrackMinigame", "DodgeTrackMinigame", true},
        {QGoal::OwnItemType, "Skulls", "", true},
        {QGoal::CollectStars, "Chase", "Force", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + " <- " + c.report);
        QuestGoal goal = Goal(c.goal, c.parameter, 1);
        // An accepted report adds, so 2 and 2 make 4, while SetCurrentGoalValue replaces the sum
        // and may lower it, here to 0.5. A report for another parameter leaves all three steps at
        // 0.
        goal.IncreaseCurrentGoalValue(c.report, 2);
        EXPECT_FLOAT_EQ(goal.goalCurrentValue, c.accepted ? 2.0f : 0.0f);
        goal.IncreaseCurrentGoalValue(c.report, 2);
        EXPECT_FLOAT_EQ(goal.goalCurrentValue, c.accepted ? 4.0f : 0.0f);
        goal.SetCurrentGoalValue(c.report, 0.5f);
        EXPECT_FLOAT_EQ(goal.goalCurrentValue, c.accepted ? 0.5f : 0.0f);
        EXPECT_FALSE(goal.goalAchieved);  // marking achievement is the manager's step
    }
}

// Needs the fixture, because this kind of goal looks up the named rank quest in the manager and
// goes by its status.
TEST_F(QuestsTest, EarnRankCountsOnlyOnceTheNamedRankReachedItsRewards) {
    QuestGoal goal = Goal(QGoal::EarnRank, "Chase Rank 1", 1);
    ASSERT_EQ(Rank("Chase Rank 1").QuestStatus, QStatus::Unlocked);
    goal.IncreaseCurrentGoalValue("Chase Rank 1", 1);
    EXPECT_FLOAT_EQ(goal.goalCurrentValue, 0.0f);

    for (QStatus status : {QStatus::RewardReady, QStatus::Complete}) {
        Rank("Chase Rank 1").QuestStatus = status;
        goal.goalCurrentValue = 0;
        // Chase Rank 1 is ready at this point, so it is the differing name alone that keeps this
        // report from counting.
        goal.IncreaseCurrentGoalValue("Force Rank 1", 1);
        EXPECT_FLOAT_EQ(goal.goalCurrentValue, 0.0f);
        goal.IncreaseCurrentGoalValue("Chase Rank 1", 1);
        EXPECT_FLOAT_EQ(goal.goalCurrentValue, 1.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// Quests and their saved form

TEST(QuestTest, NewQuestIsLockedWithItsOwnEmptyListsThatCopiesShare) {
    const Quest quest("Play Time", 2);
    EXPECT_EQ(quest.questID, 2);
    EXPECT_EQ(quest.questName, "Play Time");
    EXPECT_EQ(quest.QuestStatus, QStatus::Locked);
    ASSERT_TRUE(quest.questGoals && quest.questRewards && quest.questUnlockRequirement);
    EXPECT_TRUE(quest.questGoals->empty() && quest.questRewards->empty() &&
                quest.questUnlockRequirement->empty());
    // Goals and requirements have the same type, so a single list used for both would go unnoticed
    // until one of them was filled.
    EXPECT_NE(quest.questGoals, quest.questUnlockRequirement);
    EXPECT_NE(quest, Quest("Play Time", 2));  // same values, other lists

    // Copying a quest copies references to its lists and not their contents. The goal added
    // through the copy therefore appears in the original, and the two still compare equal.
    Quest copy = quest;
    copy.questGoals->push_back(Goal(QGoal::TryGame, "", 3));
    EXPECT_EQ(quest.questGoals->size(), 1u);
    EXPECT_EQ(copy, quest);
}

// Holds two goals of the same kind, which makes the order of matching visible when a save is
// loaded. The requirement's target of 2 fits the progress of 2 that a rank 2 reward gives.
Quest TrapRank3Like() {
    Quest quest("Trap Rank 3", 14);
    *quest.questGoals = {Goal(QGoal::DailyComplete, "", 30),
                         Goal(QGoal::OwnItemType, "Scythes", 20),
                         Goal(QGoal::OwnItemType, "Horns", 20)};
    quest.questRewards->emplace_back(QReward::NewRank, "Trap Rank 3", 1);
    *quest.questUnlockRequirement = {Goal(QGoal::EarnRank, "Trap Rank 2", 2)};
    return quest;
}

TEST(QuestTest, SaveQuestKeepsProgressParametersAndStatusOnly) {
    Quest quest = TrapRank3Like();
    (*quest.questGoals)[1].goalCurrentValue = 7;
    (*quest.questUnlockRequirement)[0].goalCurrentValue = 2;
    (*quest.questUnlockRequirement)[0].goalAchieved = true;
    quest.QuestStatus = QStatus::Active;

    QuestData data;
    // An old entry is left in the target on purpose: the saved lists have to replace what was
    // there and not add to it.
    data.questGoalData.Add({QGoal::Souls, "stale", 9, true});
    // Position 13 and ID 14 differ, so mixing up the two fields would show.
    SaveQuest(data, quest, 13);
    EXPECT_EQ(data.questIndex, 13);
    EXPECT_EQ(data.questID, 14);
    EXPECT_EQ(data.questStatus, QStatus::Active);
    // Targets such as 30 and 20 are absent from the saved form. On loading they come from the
    // quest as it was built.
    const std::vector<QuestGoalData> goals = {{QGoal::DailyComplete, "", 0, false},
                                              {QGoal::OwnItemType, "Scythes", 7, false},
                                              {QGoal::OwnItemType, "Horns", 0, false}};
    EXPECT_EQ(data.questGoalData.items, goals);
    const std::vector<QuestGoalData> unlock = {{QGoal::EarnRank, "Trap Rank 2", 2, true}};
    EXPECT_EQ(data.questUnlockData.items, unlock);
}

TEST(QuestTest, LoadQuestRestoresGoalsOfOneKindInOrder) {
    // Saved goals are paired with built goals by kind, and in order within one kind. The daily
    // goal is saved last here but built first, and still finds its partner.
    QuestData data;
    data.questID = 14;
    data.questStatus = QStatus::RewardReady;
    data.questGoalData.Add({QGoal::OwnItemType, "Horns", 4, false});
    data.questGoalData.Add({QGoal::OwnItemType, "Scythes", 20, true});
    data.questGoalData.Add({QGoal::OwnItemType, "Wings", 1, true});  // no third such goal
    // A saved parameter may be missing altogether; the loaded goal then has an empty string.
    data.questGoalData.Add({QGoal::DailyComplete, std::nullopt, 30, true});
    data.questUnlockData.Add({QGoal::EarnRank, "Trap Rank 2", 2, true});

    const Quest built = TrapRank3Like();
    // The name, rewards and targets come from the built quest, while status, progress and the goal
    // parameters come from the save. That is why the two item goals end up with Horns first and
    // Scythes second.
    const Quest loaded = LoadQuest(data, built);
    EXPECT_EQ(loaded.QuestStatus, QStatus::RewardReady);
    EXPECT_EQ(loaded.questName, "Trap Rank 3");
    EXPECT_EQ(loaded.questRewards, built.questRewards);
    const std::vector<QuestGoal> goals = {
        {QGoal::DailyComplete, "", 30, 30, true},
        {QGoal::OwnItemType, "Horns", 20, 4, false},    // first OwnItemType goal, first entry
        {QGoal::OwnItemType, "Scythes", 20, 20, true},  // second goal, second entry
    };
    EXPECT_EQ(*loaded.questGoals, goals);
    const std::vector<QuestGoal> unlock = {{QGoal::EarnRank, "Trap Rank 2", 2, 2, true}};
    EXPECT_EQ(*loaded.questUnlockRequirement, unlock);
}

// ---------------------------------------------------------------------------------------------
// The tables as the manager builds them

TEST_F(QuestsTest, LadderStartsWithNeutralActiveAndEachMethodsFirstRankUnlocked) {
    const auto& ranks = Quests().rankQuests;
    ASSERT_EQ(ranks.size(), 20u);
    EXPECT_EQ(Quests().CurrentlyActiveQuestIndex, 0);
    for (size_t i = 0; i < ranks.size(); ++i) {
        const Quest& quest = ranks[i];
        SCOPED_TRACE(quest.questName);
        EXPECT_EQ(quest.questID, static_cast<int32_t>(i) + 1);
        // Position 0 is Neutral Rank 2, and 2, 5 and 8 are the first ranks of Chase, Force and
        // Guide.
        const QStatus expected = i == 0                         ? QStatus::Active
                                 : (i == 2 || i == 5 || i == 8) ? QStatus::Unlocked
                                                                : QStatus::Locked;
        EXPECT_EQ(quest.QuestStatus, expected);
        // Only the quests that start unlocked have no requirement. Neutral Rank 2 starts active
        // and has one all the same, so an empty list is not a test for being available.
        EXPECT_EQ(quest.questUnlockRequirement->empty(), expected == QStatus::Unlocked);

        // Item rewards first, closing NewRank named like the quest; rank 2s give progress 2.
        const QuestReward& last = quest.questRewards->back();
        EXPECT_EQ(last.reward, QReward::NewRank);
        EXPECT_EQ(last.rewardName, quest.questName);
        EXPECT_FLOAT_EQ(last.rewardValue, quest.questName.ends_with("Rank 2") ? 2.0f : 1.0f);
        // Stops one short of the end, because the last reward is the rank itself.
        for (size_t r = 0; r + 1 < quest.questRewards->size(); ++r) {
            EXPECT_EQ((*quest.questRewards)[r].reward, QReward::UnlockItem);
            EXPECT_FLOAT_EQ((*quest.questRewards)[r].rewardValue, 0.0f);
        }
    }
}

TEST_F(QuestsTest, DailyPoolIsActiveWithADrawnEnergyTargetAndPlaceholderDailies) {
    const auto& pool = Quests().premadeQuests;
    std::vector<int32_t> ids;
    for (const Quest& quest : pool) {
        ids.push_back(quest.questID);
        EXPECT_EQ(quest.QuestStatus, QStatus::Active);
        EXPECT_EQ(quest.questGoals->size(), 1u);
    }
    // IDs 5 and 6 are not used, so an ID is no guide to the position: the quest at position 4 has
    // ID 7.
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 4, 7, 8, 9, 10}));
    EXPECT_EQ(*pool[0].questRewards, (std::vector<QuestReward>{QuestReward(QReward::Gems, "", 1)}));
    // Until a draw is made, the three slots hold copies of the first pool quest. They compare
    // equal to it because they share its lists.
    EXPECT_EQ(Quests().dailyQuests, (std::vector<Quest>(3, pool[0])));

    // Forty seeds give each of the three targets ample chance to turn up, and the set also shows
    // that no other value does.
    std::set<float> targets;
    for (uint64_t seed = 0; seed < 40; ++seed) {
        engine::Random::Shared().Seed(seed);
        Quests().CreateDailyQuests();
        // Read again after each rebuild, since the pool and its goals have just been replaced.
        const QuestGoal& energy = (*Quests().premadeQuests[4].questGoals)[0];
        EXPECT_EQ(energy.goal, QGoal::EnergiseMurkle);
        targets.insert(energy.goalEndValue);
    }
    EXPECT_EQ(targets, (std::set<float>{2, 3, 4}));
    EXPECT_EQ(Quests().dailyQuests.size(), 3u);  // rebuilding adds no further placeholders
}

// ---------------------------------------------------------------------------------------------
// The rank ladder

TEST_F(QuestsTest, NeutralRank2ReachesRewardReadyAndClearsTheActiveIndex) {
    Quests().IncrementActiveAndDailyQuests(QGoal::DailyComplete, "", 3);
    // The daily goal is met with 3 of 3, but 14 of 15 items leaves the second goal open, so the
    // quest has to stay active.
    Quests().IncrementActiveAndDailyQuests(QGoal::OwnItemType, "", 14);
    const Quest& neutral = Rank("Neutral Rank 2");
    EXPECT_EQ(neutral.QuestStatus, QStatus::Active);
    EXPECT_EQ(Record().ActiveQuestIndex, 0);

    Quests().IncrementActiveAndDailyQuests(QGoal::OwnItemType, "", 1);
    EXPECT_EQ(neutral.QuestStatus, QStatus::RewardReady);
    // Once its goals are met, the quest no longer takes progress, and -1 in both the manager and
    // the record says that no rank quest does.
    EXPECT_EQ(Quests().CurrentlyActiveQuestIndex, -1);
    EXPECT_EQ(Record().ActiveQuestIndex, -1);

    // With no active quest this report goes nowhere, so the count stays at 15 and does not become
    // 16.
    Quests().IncrementActiveAndDailyQuests(QGoal::OwnItemType, "", 1);
    EXPECT_FLOAT_EQ((*neutral.questGoals)[1].goalCurrentValue, 15.0f);
    EXPECT_EQ(neutral.QuestStatus, QStatus::RewardReady);
}

TEST_F(QuestsTest, ClaimingNeutralRank2UnlocksAndActivatesNeutralRank3) {
    Quests().QuickCompleteActiveQuest();
    ASSERT_EQ(Rank("Neutral Rank 2").QuestStatus, QStatus::RewardReady);
    ASSERT_EQ(Quests().CurrentlyActiveQuestIndex, -1);

    // Claims take the position in the rank list. One call pays the rewards, reports the new rank
    // to the requirements of other quests and then picks the next active quest.
    Quests().ClaimRankRewards(0);
    EXPECT_EQ(Rank("Neutral Rank 2").QuestStatus, QStatus::Complete);
    const Quest& next = Rank("Neutral Rank 3");
    EXPECT_EQ(next.QuestStatus, QStatus::Active);
    // The rank reward's value of 2 is what arrives as progress on the next quest's requirement.
    EXPECT_FLOAT_EQ((*next.questUnlockRequirement)[0].goalCurrentValue, 2.0f);
    EXPECT_EQ(Quests().CurrentlyActiveQuestIndex, 1);
    EXPECT_EQ(Record().ActiveQuestIndex, 1);
    EXPECT_TRUE(log.Has(LogType::Warning, "Quest: Neutral Rank 3 has been unlocked!"));
    EXPECT_TRUE(log.Has(LogType::Log, "You have claimed Rank Quest Rewards"));

    // Its item rewards: the neutral rank-2 body (already owned) and the antelope horns.
    EXPECT_TRUE(Item("1_cloak_2_n").isAvailable);
    EXPECT_TRUE(Item("1_cloak_2_n").isPurchased);
    // The horns are now on offer but still have to be bought: an unlocking reward changes
    // availability only.
    for (const char* key : {"101_horns_antelope_standard", "104_horns_antelope_special"}) {
        EXPECT_TRUE(Item(key).isAvailable) << key;
        EXPECT_FALSE(Item(key).isPurchased) << key;
    }
}

TEST_F(QuestsTest, ChaseThenForceRank1UnlockTrapRank1) {
    // The status is set by hand, which skips the goals; claiming needs only a quest that is ready.
    Rank("Chase Rank 1").QuestStatus = QStatus::RewardReady;
    Quests().ClaimRankRewards(RankIndex("Chase Rank 1"));
    EXPECT_EQ(Rank("Chase Rank 2").QuestStatus, QStatus::Active);  // first unlocked in order
    EXPECT_EQ(Quests().CurrentlyActiveQuestIndex, RankIndex("Chase Rank 2"));
    EXPECT_EQ(Rank("Trap Rank 1").QuestStatus, QStatus::Locked);
    // Trap Rank 1 asks for Chase Rank 1 and then Force Rank 1. One of the two is not enough, so
    // the quest stays locked with its first requirement marked.
    EXPECT_TRUE((*Rank("Trap Rank 1").questUnlockRequirement)[0].goalAchieved);
    EXPECT_FALSE((*Rank("Trap Rank 1").questUnlockRequirement)[1].goalAchieved);
    EXPECT_EQ(Rank("Lure Rank 1").QuestStatus, QStatus::Locked);
    EXPECT_TRUE((*Rank("Lure Rank 1").questUnlockRequirement)[1].goalAchieved);

    Rank("Force Rank 1").QuestStatus = QStatus::RewardReady;
    Quests().ClaimRankRewards(RankIndex("Force Rank 1"));
    // The second requirement is met now. Trap stays merely unlocked because Force Rank 2 comes
    // earlier in the ladder and is the one made active.
    EXPECT_EQ(Rank("Trap Rank 1").QuestStatus, QStatus::Unlocked);
    EXPECT_EQ(Rank("Force Rank 2").QuestStatus, QStatus::Active);
    EXPECT_EQ(Rank("Discipline Rank 1").QuestStatus, QStatus::Locked);
    EXPECT_TRUE(log.Has(LogType::Warning, "Quest: Trap Rank 1 has been unlocked!"));
}

TEST_F(QuestsTest, EveryRank2RewardUnlocksItsRank3) {
    for (const char* method : {"Chase", "Force", "Guide", "Trap", "Discipline", "Lure"}) {
        const std::string rank2 = std::string(method) + " Rank 2";
        const std::string rank3 = std::string(method) + " Rank 3";
        SCOPED_TRACE(rank2);
        ASSERT_EQ(Rank(rank3).QuestStatus, QStatus::Locked);
        Rank(rank2).QuestStatus = QStatus::RewardReady;
        Quests().ClaimRankRewards(RankIndex(rank2));
        // The new rank 3 may be unlocked or already picked as the active quest, depending on what
        // else is open, so the check rules out only Locked.
        EXPECT_NE(Rank(rank3).QuestStatus, QStatus::Locked);
        EXPECT_TRUE(log.Has(LogType::Warning, "Quest: " + rank3 + " has been unlocked!"));
    }
}

TEST_F(QuestsTest, WithNoUnlockedRankLeftNoRankQuestReceivesProgress) {
    // With the whole ladder complete but for its last quest, the claim finds nothing left to
    // activate.
    for (Quest& quest : Quests().rankQuests)
        quest.QuestStatus = QStatus::Complete;
    Rank("Lure Rank 3").QuestStatus = QStatus::RewardReady;
    Quests().ClaimRankRewards(RankIndex("Lure Rank 3"));
    EXPECT_TRUE(log.Has(LogType::Error, "No available quest found to set as active quest!"));
    EXPECT_EQ(Quests().CurrentlyActiveQuestIndex, -1);

    Rank("Neutral Rank 2").QuestStatus = QStatus::Active;  // active, but not the active one
    // Progress follows the active index and not the status, so a quest marked active by hand gets
    // nothing while the index is -1.
    Quests().IncrementActiveAndDailyQuests(QGoal::DailyComplete, "", 1);
    for (const Quest& quest : Quests().rankQuests)
        EXPECT_FLOAT_EQ((*quest.questGoals)[0].goalCurrentValue, 0.0f) << quest.questName;
}

// ---------------------------------------------------------------------------------------------
// Daily quests

TEST_F(QuestsTest, DailyQuestsAdvanceUntilTheyAreDoneAndLeaveTheActiveIndex) {
    const auto& pool = Quests().premadeQuests;
    // The order differs from the pool's, so a daily slot cannot be mistaken for a pool position.
    Quests().dailyQuests = {pool[1], pool[0], pool[2]};  // Play Time, Gimmie Five, Double Star
    auto& daily = Quests().dailyQuests;

    // Play Time accepts any game and moves to 1. Double Star is about stars earned, so merely
    // playing leaves it at 0.
    Quests().IncrementActiveAndDailyQuests(QGoal::TryGame, "DodgeTrackMinigame", 1);
    EXPECT_FLOAT_EQ((*daily[0].questGoals)[0].goalCurrentValue, 1.0f);
    EXPECT_FLOAT_EQ((*daily[2].questGoals)[0].goalCurrentValue, 0.0f);

    // One high-five finishes this daily. Unlike a rank quest that finishes, it must not clear the
    // active index, or the ladder would stop receiving progress.
    Quests().IncrementActiveAndDailyQuests(QGoal::HighFiveMurkle, "", 1);
    EXPECT_EQ(daily[1].QuestStatus, QStatus::RewardReady);
    EXPECT_EQ(Quests().CurrentlyActiveQuestIndex, 0);
    EXPECT_EQ(Record().ActiveQuestIndex, 0);

    daily[0].QuestStatus = QStatus::Complete;
    // A claimed daily takes no more progress. If it did, these five plays could make it ready
    // again and let it pay twice.
    Quests().IncrementActiveAndDailyQuests(QGoal::TryGame, "", 5);
    EXPECT_FLOAT_EQ((*daily[0].questGoals)[0].goalCurrentValue, 1.0f);
    EXPECT_EQ(daily[0].QuestStatus, QStatus::Complete);
}

TEST_F(QuestsTest, ClaimingADailyQuestPaysAndReportsADailyComplete) {
    Quests().dailyQuests[0].QuestStatus = QStatus::RewardReady;  // Gimmie Five: 1 gem
    const int32_t gems = Record().currencyGems;
    Quests().ClaimDailyRewards(0);
    EXPECT_EQ(Record().currencyGems, gems + 1);
    EXPECT_EQ(Quests().dailyQuests[0].QuestStatus, QStatus::Complete);
    EXPECT_TRUE(log.Has(LogType::Log, "You have claimed Daily Quest Rewards"));
    EXPECT_FLOAT_EQ((*Rank("Neutral Rank 2").questGoals)[0].goalCurrentValue, 1.0f);
}

TEST_F(QuestsTest, CurrencyRewardsPayTheirWholePart) {
    const ReaperData before = Record();
    // Fractions are dropped and not rounded: 250.9 pays 250 and 3.5 pays 3.
    Quests().QuestRewardIndex(QReward::Coins, "", 250.9f);
    Quests().QuestRewardIndex(QReward::Gems, "", 3.5f);
    EXPECT_EQ(Record().currencySouls, before.currencySouls + 250);
    EXPECT_EQ(Record().currencyGems, before.currencyGems + 3);
    // At the top of the range the reward fills the wallet and no more; a reward too large for
    // a whole number pays the most there is.
    Record().currencySouls = INT32_MAX - 80;
    Record().currencyGems = INT32_MAX - 1;
    Quests().QuestRewardIndex(QReward::Coins, "", 250.0f);
    // Turning a float this large straight into an int32_t is undefined in C++, so the amount has
    // to be limited before it is converted, and the sum must not overflow either.
    Quests().QuestRewardIndex(QReward::Gems, "", 3.0e38f);
    EXPECT_EQ(Record().currencySouls, INT32_MAX);
    EXPECT_EQ(Record().currencyGems, INT32_MAX);
}

std::vector<int32_t> DailyIds(const QuestsManager& quests) {
    std::vector<int32_t> ids;
    for (const Quest& quest : quests.dailyQuests)
        ids.push_back(quest.questID);
    return ids;
}

TEST_F(QuestsTest, AssignDailyQuestsDrawsThreeDistinctPoolQuestsRepeatably) {
    Quests().AssignDailyQuests();
    const std::vector<int32_t> ids = DailyIds(Quests());
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), 3u);
    for (const Quest& quest : Quests().dailyQuests) {
        const auto& pool = Quests().premadeQuests;
        // Quests compare by list identity, so finding the daily in the pool proves that it is a
        // copy sharing the pool quest's lists and not one built anew.
        EXPECT_NE(std::find(pool.begin(), pool.end(), quest), pool.end()) << quest.questName;
    }

    // Two draws from the same seed have to be identical, order included, so the set ends up with
    // one element.
    std::set<std::vector<int32_t>> draws;
    for (int round = 0; round < 2; ++round) {
        engine::Random::Shared().Seed(5);
        Quests().AssignDailyQuests();
        draws.insert(DailyIds(Quests()));
    }
    EXPECT_EQ(draws.size(), 1u);
}

TEST_F(QuestsTest, AssignDailyQuestsFallsBackToPoolPositionsWhenAttemptsRunOut) {
    auto& pool = Quests().premadeQuests;
    // A draw is refused when its ID is already taken. With the same ID on each pool quest, the
    // first slot succeeds and the others use up their attempts.
    for (Quest& quest : pool)
        quest.questID = 1;  // every draw after the first is spent
    Quests().AssignDailyQuests();
    const auto& daily = Quests().dailyQuests;
    ASSERT_EQ(daily.size(), 3u);
    EXPECT_NE(std::find(pool.begin(), pool.end(), daily[0]), pool.end());
    // A slot that runs out of attempts takes the pool quest at its own position, so slot 1 gets
    // pool[1] and slot 2 gets pool[2].
    EXPECT_EQ(daily[1], pool[1]);
    EXPECT_EQ(daily[2], pool[2]);
}

// ---------------------------------------------------------------------------------------------
// Saving and loading

// Some progress everywhere: a claimed rank and its unlocks, goals part-way, a claimed daily.
void PlaySome(QuestsManager& quests) {
    quests.AssignDailyQuests();
    quests.rankQuests[2].QuestStatus = QStatus::RewardReady;  // Chase Rank 1
    // The claim makes Chase Rank 2 the active quest, so the daily completes reported next go
    // there.
    quests.ClaimRankRewards(2);
    quests.IncrementActiveAndDailyQuests(QGoal::DailyComplete, "", 2);
    quests.IncrementActiveAndDailyQuests(QGoal::TryGame, "CollapseMinigame", 1);
    quests.IncrementActiveAndDailyQuests(QGoal::HighFiveMurkle, "", 1);
    // Which quest sits in slot 1 depends on the draw, so it is made ready by hand and not through
    // its goal.
    quests.dailyQuests[1].QuestStatus = QStatus::RewardReady;
    quests.ClaimDailyRewards(1);
}

TEST_F(QuestsTest, SaveQuestsWritesEveryRankByPositionAndDailiesByPoolPosition) {
    PlaySome(Quests());
    Quests().SaveQuests();
    ASSERT_TRUE(Record().rankQuests && Record().dailyQuests);
    const List<QuestData>& rank = *Record().rankQuests;
    ASSERT_EQ(rank.size(), 20u);
    // Twenty entries added one by one double the capacity past 16 to 32; a list sized to fit would
    // show 20.
    EXPECT_EQ(rank.capacity, 32);  // grown by appending, as the platform's list grows
    for (size_t i = 0; i < rank.size(); ++i) {
        EXPECT_EQ(rank[i].questIndex, static_cast<int32_t>(i));
        EXPECT_EQ(rank[i].questID, Quests().rankQuests[i].questID);
        EXPECT_EQ(rank[i].questStatus, Quests().rankQuests[i].QuestStatus);
    }
    EXPECT_EQ(rank[2].questStatus, QStatus::Complete);

    const List<QuestData>& daily = *Record().dailyQuests;
    ASSERT_EQ(daily.size(), 3u);
    const auto& pool = Quests().premadeQuests;
    for (size_t slot = 0; slot < 3; ++slot) {
        const Quest& quest = Quests().dailyQuests[slot];
        // Equality covers the status as well as the lists. Progress alone keeps a daily equal to
        // its pool quest, because both see the same goals, but a changed status breaks the match
        // and the position is saved as -1.
        const auto same = std::find(pool.begin(), pool.end(), quest);
        EXPECT_EQ(daily[slot].questIndex,
                  same == pool.end() ? -1 : static_cast<int32_t>(same - pool.begin()));
        EXPECT_EQ(daily[slot].questID, quest.questID);
    }
    EXPECT_EQ(daily[1].questIndex, -1);  // claimed: no longer its pool entry
}

// What a quest holds apart from list identity, for comparing two managers.
struct QuestState {
    int32_t id;
    std::string name;
    QStatus status;
    std::vector<QuestGoal> goals;
    std::vector<QuestReward> rewards;
    std::vector<QuestGoal> unlock;
    bool operator==(const QuestState&) const = default;
};

std::vector<QuestState> StateOf(const std::vector<Quest>& quests) {
    std::vector<QuestState> state;
    for (const Quest& q : quests)
        state.push_back({q.questID, q.questName, q.QuestStatus, *q.questGoals, *q.questRewards,
                         *q.questUnlockRequirement});
    return state;
}

TEST_F(QuestsTest, QuestsComeBackFromTheRecordAndFromTheSaveFile) {
    PlaySome(Quests());
    Quests().SaveQuests();
    // Both the record and the states are taken before another world exists, so nothing done by the
    // later manager can alter what it is compared with.
    const ReaperData saved = Record();
    const auto ranks = StateOf(Quests().rankQuests);
    const auto dailies = StateOf(Quests().dailyQuests);

    ReaperData fromFile;
    std::string error;
    ASSERT_TRUE(DecodeReaperData(EncodeReaperData(saved), fromFile, error)) << error;

    for (const ReaperData* source : std::initializer_list<const ReaperData*>{&saved, &fromFile}) {
        SCOPED_TRACE(source == &saved ? "record" : "file");
        engine::World next;  // a later run of the game
        // The energy target is drawn when the pool is built and is not part of the save. The same
        // seed makes the new manager draw the same target; another could differ and fail the
        // comparison.
        engine::Random::Shared().Seed(Seed);
        auto* nextControl = next.CreateObject("GameControl")->AddComponent<GameControl>();
        InstallSession(*nextControl);
        // The saved record has to be in place before LoadQuests, which reads it from the
        // controller.
        nextControl->murkleData = *source;
        QuestsManager& loaded = QuestsManager::Instance();
        loaded.LoadQuests();
        EXPECT_EQ(StateOf(loaded.rankQuests), ranks);
        EXPECT_EQ(StateOf(loaded.dailyQuests), dailies);

        // Saving the loaded quests writes the same lists again.
        loaded.SaveQuests();
        // Saving again has to give the same lists, the -1 of the claimed daily included, so that
        // repeated loading and saving does not wear the data away.
        EXPECT_EQ(nextControl->murkleData.rankQuests, saved.rankQuests);
        EXPECT_EQ(nextControl->murkleData.dailyQuests, saved.dailyQuests);
    }
}

TEST_F(QuestsTest, LoadQuestsWithoutSavedListsWarnsAndDrawsDailies) {
    Record().rankQuests.reset();
    Record().dailyQuests.reset();
    Quests().LoadQuests();
    EXPECT_TRUE(log.Has(LogType::Warning, "No saved data for rank quests found!"));
    EXPECT_TRUE(log.Has(LogType::Warning, "No saved data for daily quests found!"));
    // Without a saved list the ladder stays as it was built.
    EXPECT_EQ(Rank("Neutral Rank 2").QuestStatus, QStatus::Active);
    const std::vector<int32_t> ids = DailyIds(Quests());
    // Three different IDs show that a draw was made, since the built placeholders are all the same
    // quest.
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), 3u);
}

TEST_F(QuestsTest, LoadQuestsWithShortListsKeepsTheRestAsBuilt) {
    Quests().AssignDailyQuests();
    // Gives this quest a status that differs from its built one, so a wrongly kept or loaded value
    // would show below.
    Rank("Lure Rank 2").QuestStatus = QStatus::Unlocked;
    Quests().SaveQuests();
    // Keeps positions 0 to 17, which end with Lure Rank 1. Lure Rank 2 and 3, at 18 and 19, lose
    // their entries.
    Record().rankQuests->items.resize(18);
    Record().dailyQuests->items.resize(2);
    const Quest third = Quests().dailyQuests[2];

    // Rebuilding first puts the quests back to their built state, so whatever is not loaded can be
    // told from what is.
    Quests().CreateRankQuests();
    Quests().LoadQuests();
    EXPECT_TRUE(log.Has(LogType::Warning, "No information found for quest: Lure Rank 2"));
    EXPECT_TRUE(log.Has(LogType::Warning, "No information found for quest: Lure Rank 3"));
    EXPECT_FALSE(
        log.AnyStartingWith(LogType::Warning, "No information found for quest: Lure Rank 1"));
    EXPECT_EQ(Rank("Lure Rank 2").QuestStatus, QStatus::Locked);
    EXPECT_TRUE(log.Has(LogType::Warning, "No information found for daily quest 2"));
    EXPECT_EQ(Quests().dailyQuests[2], third);
}

TEST_F(QuestsTest, NewGameDefaultsRebuildTheQuestsAndStoreThem) {
    // Leaves progress behind in the manager, so the test shows that the defaults rebuild the
    // quests and do not just store them.
    PlaySome(Quests());
    Record().rankQuests.reset();
    Quests().QuestsDefault();
    EXPECT_EQ(Rank("Chase Rank 1").QuestStatus, QStatus::Unlocked);
    EXPECT_EQ(Rank("Neutral Rank 2").QuestStatus, QStatus::Active);
    EXPECT_EQ(Quests().CurrentlyActiveQuestIndex, 0);
    EXPECT_EQ(Record().ActiveQuestIndex, 0);
    ASSERT_TRUE(Record().rankQuests && Record().dailyQuests);
    EXPECT_EQ(Record().rankQuests->size(), 20u);
    ASSERT_EQ(Record().dailyQuests->size(), 3u);
    for (const QuestData& daily : *Record().dailyQuests)
        EXPECT_GE(daily.questIndex, 0);
}

TEST(QuestsWithoutControllerTest, RecordStepsLogAndChangeNothing) {
    LogCapture log;
    // The manager gets a world but no controller, so there is no record to pay into, save to or
    // load from.
    engine::World world;
    QuestsManager& quests = QuestsManager::Instance();
    quests.QuestRewardIndex(QReward::Gems, "", 5);
    quests.SaveQuests();
    quests.LoadQuests();
    EXPECT_TRUE(
        log.AnyStartingWith(LogType::Error, "Error Type: QuestsManager found no GameControl"));
    // Loading has to stop at the missing controller. The warnings about absent lists are about a
    // record that exists but is empty.
    EXPECT_FALSE(log.AnyStartingWith(LogType::Warning, "No saved data"));
}

// Item goals count the items owned, those bought before the quest became active too; a quest
// whose goals are then all met is ready at once.
TEST_F(QuestsTest, ItemGoalsCountTheItemsOwnedFromTheMomentTheQuestIsActive) {
    // Completing this quest without a claim leaves Neutral Rank 3 locked, so the first unlocked
    // quest in order is Chase Rank 1.
    Rank("Neutral Rank 2").QuestStatus = QStatus::Complete;
    Quests().SetActiveQuestToAvailableIndex();
    ASSERT_EQ(Quests().CurrentlyActiveQuestIndex, RankIndex("Chase Rank 1"));
    const QuestGoal& scythes = (*Rank("Chase Rank 1").questGoals)[1];
    ASSERT_EQ(scythes.goalString, "Scythes");
    EXPECT_EQ(scythes.goalCurrentValue, 1.0f) << "the starting scythe";
    // Owning a second scythe is counted at once, with no separate progress report from the test.
    Quests().ChangeItemStatus("091_scythe_curved_std", true, true);
    EXPECT_EQ(scythes.goalCurrentValue, 2.0f);
    EXPECT_TRUE(scythes.goalAchieved);
    EXPECT_EQ(Rank("Chase Rank 1").QuestStatus, QStatus::Active)
        << "its daily quests are still due";

    // "Force Rank 1" asks for two horns, owned before it is chosen: active and ready at once.
    for (const char* horns : {"012_horns_round_dark", "013_horns_round_fancy"})
        Quests().ChangeItemStatus(horns, true, true);
    Quest& force = Rank("Force Rank 1");
    (*force.questGoals)[0].goalCurrentValue = 3.0f;
    (*force.questGoals)[0].goalAchieved = true;
    // The switch is made by hand on both status and index, so no count has run yet for the new
    // quest. The call to CountOwnedItems then finds the horns, and with the daily goal already met
    // the quest is finished on the spot.
    Rank("Chase Rank 1").QuestStatus = QStatus::Unlocked;
    force.QuestStatus = QStatus::Active;
    Quests().CurrentlyActiveQuestIndex = RankIndex("Force Rank 1");
    Quests().CountOwnedItems();
    EXPECT_EQ(force.QuestStatus, QStatus::RewardReady);
    EXPECT_EQ(Quests().CurrentlyActiveQuestIndex, -1);
}

// ---------------------------------------------------------------------------------------------
// Item rewards

TEST_F(QuestsTest, EveryItemRewardNamesRealItems) {
    std::set<std::string> keys;
    for (const CustomisationData& category : NewGameItems())
        for (const ItemStatus& item : category.items)
            keys.insert(*item.itemName);

    // Names without a mapping are gathered first, so one failure lists them all together.
    std::set<std::string> unmapped;
    for (const Quest& quest : Quests().rankQuests) {
        for (const QuestReward& reward : *quest.questRewards) {
            if (reward.reward != QReward::UnlockItem) continue;
            // Rewards carry display names while the record uses item keys; this table joins the
            // two, and one name may stand for several keys, as "Skull Storm" does for four.
            const auto& mapped = RewardItemKeys(reward.rewardName);
            if (mapped.empty()) unmapped.insert(reward.rewardName);
            for (const std::string& key : mapped)
                EXPECT_TRUE(keys.count(key)) << reward.rewardName << " -> " << key;
        }
    }
    EXPECT_EQ(unmapped, std::set<std::string>{});
    EXPECT_EQ(RewardItemKeys("Scythes Spooky").front(), "051_scythe_cf_std");
    EXPECT_EQ(RewardItemKeys("Cloak Trap 1"), std::vector<std::string>{"5_cloak_1_cf"});
    EXPECT_EQ(RewardItemKeys("Skull Storm").size(), 4u);
}

TEST_F(QuestsTest, ItemRewardsUnlockOrGiveAndNeverTakeAnOwnedItemAway) {
    ASSERT_TRUE(Item("2_cloak_2_c").isPurchased);  // bodies are owned, just not offered yet
    ASSERT_FALSE(Item("2_cloak_2_c").isAvailable);
    Quests().QuestRewardIndex(QReward::UnlockItem, "Cloak Chase 2", 0);
    EXPECT_TRUE(Item("2_cloak_2_c").isAvailable);
    EXPECT_TRUE(Item("2_cloak_2_c").isPurchased);

    // A free item has to become both available and owned, where an unlocking reward leaves
    // ownership alone.
    Quests().QuestRewardIndex(QReward::FreeItem, "Skull Storm", 0);
    for (const char* key :
         {"021_skull_strm_std", "022_skull_strm_tat", "023_skull_strm_san", "024_skull_strm_spc"}) {
        EXPECT_TRUE(Item(key).isAvailable) << key;
        EXPECT_TRUE(Item(key).isPurchased) << key;
    }
    // Unlocking an item that is already owned must not reset its ownership.
    Quests().QuestRewardIndex(QReward::UnlockItem, "Skull Storm", 0);
    EXPECT_TRUE(Item("024_skull_strm_spc").isPurchased);

    const auto before = Record().murkleCust;
    // ChangeItemStatus takes item keys only. A name that matches no key has to leave the whole
    // record as it was, which the comparison with the earlier copy shows.
    for (const char* name : {"Scythe Ice", "Scythes Spooky", "Scythe Feathered", "Horns Antelope"})
        Quests().ChangeItemStatus(name, true, true);  // display names are not item keys
    EXPECT_EQ(Record().murkleCust, before);
}

}  // namespace
}  // namespace murkle
