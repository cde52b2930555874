/*
 * Simulates a player climbing the rank quests by driving the real game managers against a manual
 * clock. Run sets up a new game once, then calls Visit for each day until every rank has a claim
 * day or maxDays is reached, and finally reads the last save for leftover items. Each visit builds
 * a fresh world, decodes the bytes in saved_, plays and encodes them again, so the record passes
 * from day to day only through the codec. The quests are reached through shared instances, so a
 * world and its session must be installed before any helper touches them.
 */
#include "tests/support/ladder_walk.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/core/save_codec.h"
#include "game/core/save_load.h"
#include "game/customisation/customisation.h"
#include "game/quests/quests.h"
#include "game/session/session.h"

namespace murkle::testing {
namespace {

using Slot = CustomisationCatalogue::Slot;

// The minigame of each method, as the results screen reports it.
struct GameOfMethod {
    // Matched against a goal's goalString to pick the game, and reported with the CollectStars
    // goal; scene is what the TryGame and star-count goals are reported with.
    const char* method;
    const char* scene;
};
// The order matters: GameToPlay falls back to the entry at index 1.
constexpr GameOfMethod Games[] = {
    {"Chase", "PlatformJumpMinigame"},
    {"Force", "CollapseMinigame"},
    {"Guide", "DodgeTrackMinigame"},
};

// Prices and keys of every item, by slot, from the game's catalogue.
using Prices = std::array<std::vector<CustItemDetails>, CustomisationCatalogue::SlotCount>;

// The match is exact. The index returned is used for both prices_ and murkleCust, so -1 must be
// tested for before indexing.
int SlotOf(const std::string& category) {
    const auto& names = CustomisationCatalogue::SlotNames;
    for (size_t slot = 0; slot < names.size(); ++slot)
        if (names[slot] == category) return static_cast<int>(slot);
    return -1;
}

// Serves a single walk: Run appends to result_ and never clears it.
class Walk {
public:
    explicit Walk(const LadderPlayer& player) : player_(player) {}

    LadderResult Run() {
        engine::Log::SetEcho(false);
        // A fixed seed, like the fixed starting date in now_, keeps draws from the shared
        // generator repeatable between walks.
        engine::Random::Shared().Seed(player_.seed);
        if (!NewGame()) {
            result_.stuck = "the catalogue failed to set up";
            return result_;
        }
        for (int32_t day = 1; day <= player_.maxDays && !AllClaimed(); ++day) {
            result_.days = day;
            // The clock moves before the visit, so the first visit already has 24 hours of time
            // away since the save NewGame made.
            now_ = now_ + TimeSpan::FromDays(1);
            Visit(day);
        }
        // A reason recorded by Visit is kept rather than replaced by this general one.
        if (!AllClaimed() && result_.stuck.empty())
            result_.stuck =
                "not every rank was claimed in " + std::to_string(player_.maxDays) + " days";
        Inventory();
        engine::Log::SetEcho(true);
        return result_;
    }

private:
    // An empty ladder counts as unclaimed, because all_of is true for an empty range and would end
    // the walk before its first day. Days start at 1, which leaves 0 free to mean not claimed.
    bool AllClaimed() const {
        return !result_.claimedOnDay.empty() &&
               std::all_of(result_.claimedOnDay.begin(), result_.claimedOnDay.end(),
                           [](int32_t d) { return d > 0; });
    }

    // A new game past its tutorial, saved at 09:00 on the first day.
    bool NewGame() {
        engine::World world;
        world.SetClock(std::make_unique<engine::ManualClock>(now_));
        auto* control = world.CreateObject("GameControl")->AddComponent<GameControl>();
        InstallSession(*control);
        if (!AssetLoader::Instance().RunSetup() || !CustomisationCatalogue::Instance().RunSetup() ||
            !SetsLog::Instance().RunSetup())
            return false;
        // Prices are copied out here, since BuyCheapest needs them on later days. They stay in
        // catalogue order, so an item and its price share an index.
        for (int slot = 0; slot < CustomisationCatalogue::SlotCount; ++slot)
            prices_[static_cast<size_t>(slot)] = CustomisationCatalogue::Instance().Items(slot);
        SaveLoad::Instance().SetStartingMurkleValues();
        control->murkleData.tutorialStage = 6;
        for (const Quest& quest : QuestsManager::Instance().rankQuests)
            result_.rankNames.push_back(quest.questName);
        // Sized and ordered like rankQuests, because ClaimRanks writes to it by rank index.
        result_.claimedOnDay.assign(result_.rankNames.size(), 0);
        Save(*control);
        return true;
    }

    // The encoded bytes are a snapshot, so SaveQuests has to come first: a change it made to the
    // record afterwards would be lost to the next visit.
    void Save(GameControl& control) {
        QuestsManager::Instance().SaveQuests();
        saved_ = EncodeReaperData(SaveLoad::RecordToWrite(control.murkleData, now_));
    }

    // Plays one day from the last save to the next. If the bytes do not decode it returns before
    // Save, leaving saved_ as it was.
    void Visit(int32_t day) {
        engine::World world;
        world.SetClock(std::make_unique<engine::ManualClock>(now_));
        auto* control = world.CreateObject("GameControl")->AddComponent<GameControl>();
        InstallSession(*control);
        std::string error;
        if (!DecodeReaperData(saved_, control->murkleData, error)) {
            result_.stuck = "day " + std::to_string(day) + ": the save did not read: " + error;
            return;
        }
        // Start-up as the game makes it: time away, the quests loaded and renewed, the visit
        // and the energised hours reported.
        ReaperData& d = control->murkleData;
        // The date is set before CalcTimeDiff runs, and CollectIdleIncome later reads
        // control.timeDiff.
        d.currDate = now_;
        control->dataLoaded = control->gameLoadedCorrectly = true;
        control->CalcTimeDiff();
        QuestsManager& quests = QuestsManager::Instance();
        quests.StartRun();
        quests.RenewForDay(now_);
        control->ReportStartUpQuests();

        // Collected before anything refills the energy, because the income depends on what was
        // left at the last save.
        CollectIdleIncome(*control);
        quests.IncrementActiveAndDailyQuests(QGoal::HighFiveMurkle, "", 1);
        quests.IncrementActiveAndDailyQuests(QGoal::GiveToyOrFood, "", 1);  // the free ball
        PlayMinigames(*control);
        control->IncreaseMotivation(d.maxMotivation);  // pats until the bar is full
        // Claims, purchases and a change of active quest can each open the way for another, so the
        // steps repeat. A round that neither claims a rank nor switches quest ends the loop, and
        // eight rounds is the limit. ChooseActiveQuest is tried only when no rank was claimed in
        // that round.
        for (int round = 0; round < 8; ++round) {
            ClaimDailies(day);
            BuyForActiveQuest(d);
            if (!ClaimRanks(day) && !ChooseActiveQuest(d)) break;
        }
        control->IncreaseMotivation(d.maxMotivation);
        Save(*control);
    }

    // The income for the time away, as the idle screen computes it: half a soul a minute the
    // energy lasted, one for every further quarter hour (at most 384), a gem every four hours.
    void CollectIdleIncome(GameControl& control) {
        // With 100 energy and 1440 minutes away, 100 minutes are spent for 50 souls, and the other
        // 1340 give 1340 / 15 = 89 after truncation, so 139 in all. Each part is truncated
        // separately, so their fractions never add up to an extra soul.
        ReaperData& d = control.murkleData;
        const auto away = static_cast<float>(control.timeDiff.TotalMinutes());
        const float spent = std::min(d.motivationAmount, away);
        d.motivationAmount -= spent;
        const auto souls = static_cast<int32_t>(spent * 0.5f) +
                           static_cast<int32_t>(std::clamp((away - spent) / 15.0f, 0.0f, 384.0f));
        // A reference into the record, so the remainder after paying out gems is saved for next
        // time. 100 minutes carried plus 1440 away makes 1540, which pays 6 gems and leaves 100.
        // The four-day cap limits one collection to 24 gems.
        TimeSpan& carried = d.timeSinceLastIdlePremium;
        carried = std::min(carried + control.timeDiff, TimeSpan::FromDays(4));
        int32_t gems = 0;
        while (carried >= TimeSpan::FromMinutes(240)) {
            carried = carried - TimeSpan::FromMinutes(240);
            ++gems;
        }
        d.currencySouls += souls;
        d.currencyGems += gems;
        QuestsManager::Instance().IncrementActiveAndDailyQuests(QGoal::Souls, "",
                                                                static_cast<float>(souls));
    }

    // The method whose stars the active rank quest still needs, else none.
    static const GameOfMethod& GameToPlay() {
        // The first unmet star goal with a method in the table decides. With no active quest or no
        // such goal the result is Games[1], so the caller gets a playable entry in every case.
        const QuestsManager& quests = QuestsManager::Instance();
        const int32_t active = quests.CurrentlyActiveQuestIndex;
        if (active >= 0)
            for (const QuestGoal& goal : *quests.rankQuests[static_cast<size_t>(active)].questGoals)
                if (goal.goal == QGoal::CollectStars && !goal.goalAchieved)
                    for (const GameOfMethod& game : Games)
                        if (goal.goalString == game.method) return game;
        return Games[1];
    }

    // The runs the five collections allow, each booked as the results screen books it.
    void PlayMinigames(GameControl& control) {
        ReaperData& d = control.murkleData;
        QuestsManager& quests = QuestsManager::Instance();
        const int32_t stars = player_.starsPerRun;
        // The count lives in the record, so runs already counted there reduce how many are played
        // now.
        while (d.collectMinigameCount < 5) {
            // Asked again for each run, since the previous one may have met the goal that chose
            // the game.
            const GameOfMethod& game = GameToPlay();
            const int32_t coins = stars * 10 + player_.coinsFound;
            ++d.collectMinigameCount;
            d.timeAtCollectMinigame = now_;
            d.currencySouls += coins;
            quests.IncrementActiveAndDailyQuests(QGoal::TryGame, game.scene, 1);
            // Star goals are cumulative: a three-star run reports TryGame, TwoStarGame and
            // ThreeStarGame, a two-star run the first two.
            if (stars > 1) quests.IncrementActiveAndDailyQuests(QGoal::TwoStarGame, game.scene, 1);
            if (stars > 2)
                quests.IncrementActiveAndDailyQuests(QGoal::ThreeStarGame, game.scene, 1);
            // Only the star coins count towards the Souls goal. With 3 stars and 20 coins found,
            // the player receives 50 but 30 are reported.
            quests.IncrementActiveAndDailyQuests(QGoal::Souls, "", static_cast<float>(stars * 10));
            if (stars > 0)
                quests.IncrementActiveAndDailyQuests(QGoal::CollectStars, game.method,
                                                     static_cast<float>(stars));
            control.IncreaseMotivation(70);
        }
    }

    void ClaimDailies(int32_t) {
        QuestsManager& quests = QuestsManager::Instance();
        for (size_t i = 0; i < quests.dailyQuests.size(); ++i)
            if (quests.dailyQuests[i].QuestStatus == QStatus::RewardReady) {
                quests.ClaimDailyRewards(static_cast<int32_t>(i));
                ++result_.dailyClaimed;
            }
    }

    // Tells Visit whether another round is worthwhile. Status is read as the loop reaches each
    // quest, so one made ready by an earlier claim is taken in the same pass if its index is
    // higher, otherwise in a later round.
    bool ClaimRanks(int32_t day) {
        QuestsManager& quests = QuestsManager::Instance();
        bool claimed = false;
        for (size_t i = 0; i < quests.rankQuests.size(); ++i)
            if (quests.rankQuests[i].QuestStatus == QStatus::RewardReady) {
                quests.ClaimRankRewards(static_cast<int32_t>(i));
                result_.claimedOnDay[i] = day;
                claimed = true;
            }
        return claimed;
    }

    // Items of a category the player does not own yet but could buy now.
    int32_t OnOffer(const ReaperData& d, int slot) const {
        int32_t n = 0;
        const auto& items = d.murkleCust[static_cast<size_t>(slot)].items;
        for (const ItemStatus& item : items)
            n += item.isAvailable && !item.isPurchased ? 1 : 0;
        return n;
    }
    // Counts purchased items whether or not they are still available. OnOffer leaves purchased
    // items out, so adding the two counts no item twice.
    static int32_t Owned(const ReaperData& d, int slot) {
        int32_t n = 0;
        for (const ItemStatus& item : d.murkleCust[static_cast<size_t>(slot)].items)
            n += item.isPurchased ? 1 : 0;
        return n;
    }

    // Whether a rank quest's item goals can be met with what is on offer today.
    bool ItemsWithinReach(const Quest& quest, const ReaperData& d) const {
        // Price plays no part here: an item on offer counts even if the player cannot afford it
        // yet, so a quest can stay active while currency builds up. With 2 owned, 2 on offer and a
        // goal of 5, the quest is out of reach. Goals of other kinds are ignored.
        for (const QuestGoal& goal : *quest.questGoals) {
            if (goal.goal != QGoal::OwnItemType || goal.goalAchieved) continue;
            const int slot = SlotOf(goal.goalString);
            // An unknown category puts the whole quest out of reach, while BuyForActiveQuest
            // merely skips such a goal.
            if (slot < 0) return false;
            if (static_cast<float>(Owned(d, slot) + OnOffer(d, slot)) < goal.goalEndValue)
                return false;
        }
        return true;
    }

    // Buys the cheapest items on offer for the active rank quest's unmet item goals: souls
    // first, gems for what has no soul price.
    void BuyForActiveQuest(ReaperData& d) {
        QuestsManager& quests = QuestsManager::Instance();
        const int32_t active = quests.CurrentlyActiveQuestIndex;
        if (active < 0) return;
        const Quest quest = quests.rankQuests[static_cast<size_t>(active)];
        for (const QuestGoal& goal : *quest.questGoals) {
            if (goal.goal != QGoal::OwnItemType || goal.goalAchieved) continue;
            const int slot = SlotOf(goal.goalString);
            if (slot < 0) continue;
            // Ends when enough items are owned or nothing affordable remains. Each successful call
            // marks one more item as purchased, so the loop cannot run forever.
            while (static_cast<float>(Owned(d, slot)) < goal.goalEndValue && BuyCheapest(d, slot)) {
            }
        }
    }

    // Buys at most one item and returns false when none can be afforded. The item must be within
    // both the soul and gem balances, so neither goes negative. An item at 2 gems weighs 200 and
    // beats one at 250 souls; on equal cost the lower index wins.
    bool BuyCheapest(ReaperData& d, int slot) {
        auto& items = d.murkleCust[static_cast<size_t>(slot)].items;
        const auto& details = prices_[static_cast<size_t>(slot)];
        int best = -1;
        int64_t bestCost = std::numeric_limits<int64_t>::max();
        for (size_t i = 0; i < items.size() && i < details.size(); ++i) {
            const ItemStatus& item = items[i];
            if (!item.isAvailable || item.isPurchased) continue;
            const CustItemDetails& price = details[i];
            if (d.currencySouls < price.soulCost || d.currencyGems < price.gemCost) continue;
            // A gem is worth about a hundred souls of income.
            const int64_t cost = price.soulCost + 100LL * price.gemCost;
            if (cost < bestCost) bestCost = cost, best = static_cast<int>(i);
        }
        if (best < 0) return false;
        const CustItemDetails& price = details[static_cast<size_t>(best)];
        d.currencySouls -= price.soulCost;
        d.currencyGems -= price.gemCost;
        // Marked as owned before the report, so quest code that reads the record then already sees
        // the purchase.
        items[static_cast<size_t>(best)].isPurchased = true;
        ReportOwnedItem(price.nameKey);
        return true;
    }

    // With no active rank quest, or one whose items are out of reach, the player picks the
    // first unlocked quest in the panel's order that is within reach (as its set-active button
    // does). False when nothing changed.
    bool ChooseActiveQuest(ReaperData& d) {
        QuestsManager& quests = QuestsManager::Instance();
        const int32_t active = quests.CurrentlyActiveQuestIndex;
        // An active quest that is still within reach is kept, even if today's currency could not
        // finish it.
        if (active >= 0 && ItemsWithinReach(quests.rankQuests[static_cast<size_t>(active)], d))
            return false;
        for (size_t i = 0; i < quests.rankQuests.size(); ++i) {
            Quest& quest = quests.rankQuests[i];
            if (static_cast<int32_t>(i) == active || quest.QuestStatus != QStatus::Unlocked ||
                !ItemsWithinReach(quest, d))
                continue;
            // The old quest returns to Unlocked so that it can be picked again later, as the
            // search accepts no other status.
            if (active >= 0)
                quests.rankQuests[static_cast<size_t>(active)].QuestStatus = QStatus::Unlocked;
            quest.QuestStatus = QStatus::Active;
            // This index is what the walk reads, while the one in the record goes into the save;
            // both must change together.
            quests.CurrentlyActiveQuestIndex = static_cast<int32_t>(i);
            d.ActiveQuestIndex = static_cast<int32_t>(i);
            quests.CountOwnedItems();
            return true;
        }
        return false;
    }

    // What the catalogue holds that the walk never offered or never owned.
    void Inventory() {
        // Works from the last saved bytes, as the visits' worlds are gone by now. If they do not
        // decode, both lists stay empty.
        ReaperData d;
        std::string error;
        if (!DecodeReaperData(saved_, d, error)) return;
        for (const CustomisationData& category : d.murkleCust)
            for (const ItemStatus& item : category.items) {
                if (!item.itemName) continue;
                // Purchased items go in neither list, even when they are no longer available.
                if (!item.isAvailable && !item.isPurchased)
                    result_.neverOffered.push_back(*item.itemName);
                else if (!item.isPurchased)
                    result_.neverOwned.push_back(*item.itemName);
            }
    }

    LadderPlayer player_;
    LadderResult result_;
    Prices prices_;
    // The record as last encoded by Save, and the starting point of each Visit.
    std::vector<uint8_t> saved_;
    DateTime now_ = *DateTime::FromCivil(2026, 12, 1, 9, 0, 0);
};

}  // namespace

LadderResult WalkTheLadder(const LadderPlayer& player) {
    return Walk(player).Run();
}

}  // namespace murkle::testing
