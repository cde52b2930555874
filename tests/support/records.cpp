/*
 * Builds a fixed, fully populated save record in memory, and loads fixture bytes from the source
 * tree, so that tests start from the same input on each run.
 */
#include "tests/support/records.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/files.h"

namespace murkle::testing {

ReaperData MakeFullRecord() {
    ReaperData d;
    d.emotionalState = 3;
    d.motivationAmount = 287.25f;
    // Follows 240 + 60 * emotionalState, the rule the soak's invariants check: 240 + 60 * 3 = 420.
    // Change the two together, and keep motivationAmount within the maximum.
    d.maxMotivation = 420;
    d.currencySouls = 12345;
    d.currencyGems = 67;
    d.g_equipped = {true, true, false, false, true, false, true, true, false, true};
    d.g_itemID = {3, 5, 0, 0, 2, 0, 11, 7, 0, 4};
    d.eyeColour = {0.25f, 0.5f, 1.0f, 1.0f};
    d.bg_main_set = "03_bg_forest";
    // One length per list; the loop's bound of 11 must match. The zeros give empty lists at
    // indexes 3 and 8.
    const int sizes[] = {40, 24, 40, 0, 5, 9, 40, 44, 0, 22, 6};
    for (int c = 0; c < 11; ++c) {
        CustomisationData& data = d.murkleCust.emplace_back();
        for (int i = 0; i < sizes[c]; ++i)
            data.items.push_back(
                {"item_" + std::to_string(c) + "_" + std::to_string(i), i % 3 != 0, i % 4 == 0});
    }
    d.currDate = DateTime(0, DateTime::Kind::Unspecified);
    // The two activity times below must not be later than this one, or the soak's invariants would
    // reject such a record.
    d.prevDate = *DateTime::FromCivil(2026, 12, 22, 21, 30, 0);
    d.timeSinceLastIdlePremium = TimeSpan::FromMinutes(135);
    d.timeAtCollectMinigame = *DateTime::FromCivil(2026, 12, 22, 19, 0, 0);
    d.collectMinigameCount = 2;
    d.patsMotivationSoFar = 40;
    d.timeAtLastPat = *DateTime::FromCivil(2026, 12, 22, 21, 10, 5);
    d.soundMuted = false;
    d.musicMuted = true;
    d.ambientMuted = false;
    d.soundVolume = 1.0f;
    d.musicVolume = 0.8f;
    d.ambientVolume = 0.7f;
    d.currentMainTrack = "v2";
    d.tutorialStage = 6;
    d.rankQuests.emplace();
    for (int q = 0; q < 20; ++q) {
        QuestData quest;
        quest.questIndex = q;
        quest.questID = q;
        // Quests 0 to 4 are complete, 5 is active and the rest are locked, which agrees with
        // ActiveQuestIndex below.
        quest.questStatus = q < 5 ? QStatus::Complete : q == 5 ? QStatus::Active : QStatus::Locked;
        quest.questGoalData.Add({QGoal::Souls, "", static_cast<float>(q * 10), q < 5});
        // Odd quests get a second goal and quest 0 gets no unlock entry, so list lengths vary:
        // quest 3 has two goals, quest 4 one.
        if (q % 2) quest.questGoalData.Add({QGoal::TryGame, "PlatformJumpMinigame", 1.0f, false});
        if (q > 0) quest.questUnlockData.Add({QGoal::EarnRank, "Neutral Rank 1", 0.0f, q < 6});
        d.rankQuests->Add(std::move(quest));
    }
    d.ActiveQuestIndex = 5;
    d.dailyQuests.emplace();
    for (int q = 0; q < 3; ++q) {
        QuestData quest;
        quest.questIndex = q + 2;
        // Unlike the rank quests, index and ID differ here (2 and 100 for the first), so a codec
        // that swapped them would show.
        quest.questID = q + 100;
        quest.questStatus = QStatus::Active;
        quest.questGoalData.Add({QGoal::HighFiveMurkle, "", 2.0f, false});
        d.dailyQuests->Add(std::move(quest));
    }
    d.miniScoreJump = 1520;
    d.miniScoreDodge = 48;
    d.miniScoreCollapse = 9000;
    return d;
}

std::vector<uint8_t> ReadFixture(const std::string& relativePath) {
    std::vector<uint8_t> bytes;
    std::string error;
    // A failed read throws with the reader's message, so a caller never goes on with partial
    // bytes.
    if (!engine::ReadWholeFile(std::string(MURKLE_SOURCE_DIR) + "/tests/fixtures/" + relativePath,
                               bytes, error))
        throw std::runtime_error(error);
    return bytes;
}

}  // namespace murkle::testing
