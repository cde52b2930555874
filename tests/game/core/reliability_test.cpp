// The saved record's limits and the save step's failures: out-of-range values are brought into
// range field by field, additions saturate, a record the reader would refuse never replaces a
// file, and a failed save is told to the player truthfully and tried again at the next save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "content/content.h"
#include "content/scenes.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "game/core/core.h"
#include "tests/support/log_capture.h"

namespace murkle {
namespace {

using engine::World;

// The common reference time: the manual clock starts here, and the range tests date their
// undamaged record with it, so expected dates can be written as offsets from Noon.
const DateTime Noon = *DateTime::FromCivil(2026, 12, 23, 12, 0, 0);

// The range runs from 0 to INT32_MAX, so 5 plus -10 gives 0 rather than -5. The amount is 64 bits
// wide, and 100 plus INT64_MAX would overflow even a 64-bit sum, so adding first and clamping
// afterwards is not enough to pass.
TEST(RecordLimits, AdditionsSaturateAtTheEndsOfTheRange) {
    struct Case {
        int32_t a;
        int64_t amount;
        int32_t sum;
    };
    const Case cases[] = {
        {INT32_MAX - 10, 100, INT32_MAX},
        {INT32_MAX, INT32_MAX, INT32_MAX},
        {5, -10, 0},
        {0, INT64_MIN, 0},
        {100, INT64_MAX, INT32_MAX},
        {550, 60, 610},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaturatingAdd(c.a, c.amount), c.sum) << c.a << " + " << c.amount;
}

TEST(Wallet, EarningStopsAtTheTopAndSpendingTakesAllOfThePriceOrNothing) {
    struct Case {
        const char* name;
        int32_t souls, gems;
        // A plain function pointer suffices because the lambdas capture nothing. The earning cases
        // use the comma operator to return true, since only Spend has a result to report.
        bool (*change)(ReaperData&);  // false when the wallet refused
        bool done;
        int32_t soulsAfter, gemsAfter;
    };
    // The first case passes the top by 10: INT32_MAX - 80 plus 90 must stop at INT32_MAX, with the
    // gems left at 7.
    const Case cases[] = {
        {"earn at the top", INT32_MAX - 80, 7, [](ReaperData& d) { return EarnSouls(d, 90), true; },
         true, INT32_MAX, 7},
        {"earn both", 10, INT32_MAX - 1,
         [](ReaperData& d) {
             // Each currency saturates by itself: the souls go from 10 to 15 as usual while the
             // gems stop at INT32_MAX.
             return Earn(d, {5, INT64_MAX}), true;
         },
         true, 15, INT32_MAX},
        {"a negative earning adds nothing", 10, 10,
         [](ReaperData& d) {
             return Earn(d, {-5, -5}), true;
         },
         true, 10, 10},
        {"spend what is there", 100, 3,
         [](ReaperData& d) {
             return Spend(d, {100, 3});
         },
         true, 0, 0},
        {"too few souls", 99, 3,
         [](ReaperData& d) {
             return Spend(d, {100, 3});
         },
         false, 99, 3},
        {"too few gems", 500, 2,
         [](ReaperData& d) {
             // There are souls enough here but one gem too few. The souls must still be 500
             // afterwards, so both balances have to be checked before either is reduced.
             return Spend(d, {100, 3});
         },
         false, 500, 2},
        {"a negative price", 5, 5,
         [](ReaperData& d) {
             // Subtracting a price of -100 would raise the souls from 5 to 105, so a negative
             // price is refused instead of becoming an earning.
             return Spend(d, {-100, 0});
         },
         false, 5, 5},
    };
    for (const Case& c : cases) {
        ReaperData d;
        d.currencySouls = c.souls;
        d.currencyGems = c.gems;
        EXPECT_EQ(c.change(d), c.done) << c.name;
        EXPECT_EQ(d.currencySouls, c.soulsAfter) << c.name;
        EXPECT_EQ(d.currencyGems, c.gemsAfter) << c.name;
    }
    EXPECT_EQ(Doubled(INT32_MAX - 1), INT32_MAX);
    EXPECT_EQ(Doubled(46), 92);
    // Converting a float outside the int32_t range, or a NaN, is undefined behaviour in C++, so
    // WholeAmount has to settle these cases before its cast. In-range fractions are dropped, not
    // rounded: 250.9 gives 250.
    EXPECT_EQ(WholeAmount(3.0e38f), INT32_MAX);
    EXPECT_EQ(WholeAmount(std::nanf("")), 0);
    EXPECT_EQ(WholeAmount(-4.0f), 0);
    EXPECT_EQ(WholeAmount(250.9f), 250);
    EXPECT_EQ(MaxMotivationFor(0), 240);
    EXPECT_EQ(MaxMotivationFor(4), 480);
}

TEST(RecordLimits, OutOfRangeFieldsAreClampedAndNamed) {
    // Each case damages one field of an otherwise valid record. The field text must match the name
    // ClampRecord reports, including the index for array elements.
    struct Case {
        const char* field;
        void (*damage)(ReaperData&);
        bool (*fixed)(const ReaperData&);
    };
    // Some limits depend on other fields. State 9 becomes 4 and the maximum moves from 360 to 480
    // to match, so the state must be settled before maxMotivation, and that before
    // motivationAmount. A pat dated after prevDate is pulled back to prevDate. ActiveQuestIndex
    // differs: 20 becomes -1, meaning no quest, rather than the nearest index.
    const Case cases[] = {
        {"emotionalState", [](ReaperData& d) { d.emotionalState = 9; },
         [](const ReaperData& d) { return d.emotionalState == 4 && d.maxMotivation == 480; }},
        {"emotionalState", [](ReaperData& d) { d.emotionalState = -3; },
         [](const ReaperData& d) { return d.emotionalState == 0 && d.maxMotivation == 240; }},
        {"maxMotivation", [](ReaperData& d) { d.maxMotivation = 780; },
         [](const ReaperData& d) { return d.maxMotivation == 360; }},
        {"motivationAmount", [](ReaperData& d) { d.motivationAmount = 1e9f; },
         [](const ReaperData& d) { return d.motivationAmount == 360.0f; }},
        {"motivationAmount", [](ReaperData& d) { d.motivationAmount = std::nanf(""); },
         [](const ReaperData& d) { return d.motivationAmount == 0.0f; }},
        {"currencySouls", [](ReaperData& d) { d.currencySouls = -5; },
         [](const ReaperData& d) { return d.currencySouls == 0; }},
        {"currencyGems", [](ReaperData& d) { d.currencyGems = INT32_MIN; },
         [](const ReaperData& d) { return d.currencyGems == 0; }},
        {"g_itemID[9]", [](ReaperData& d) { d.g_itemID[9] = 999; },
         [](const ReaperData& d) { return d.g_itemID[9] == 21; }},
        {"eyeColour[1]", [](ReaperData& d) { d.eyeColour[1] = -2.0f; },
         [](const ReaperData& d) { return d.eyeColour[1] == 0.0f; }},
        {"prevDate", [](ReaperData& d) { d.prevDate = DateTime(DateTime::MaxTicks + 1, {}); },
         [](const ReaperData& d) { return d.prevDate.Ticks() == DateTime::MaxTicks; }},
        {"timeAtLastPat", [](ReaperData& d) { d.timeAtLastPat = Noon + TimeSpan::FromDays(9); },
         [](const ReaperData& d) { return d.timeAtLastPat == d.prevDate; }},
        {"timeSinceLastIdlePremium",
         [](ReaperData& d) { d.timeSinceLastIdlePremium = TimeSpan(INT64_MAX - 5); },
         [](const ReaperData& d) { return d.timeSinceLastIdlePremium == TimeSpan::FromDays(4); }},
        {"timeSinceLastIdlePremium",
         [](ReaperData& d) { d.timeSinceLastIdlePremium = TimeSpan(-1); },
         [](const ReaperData& d) { return d.timeSinceLastIdlePremium == TimeSpan(0); }},
        {"collectMinigameCount", [](ReaperData& d) { d.collectMinigameCount = 7; },
         [](const ReaperData& d) { return d.collectMinigameCount == 5; }},
        {"musicVolume", [](ReaperData& d) { d.musicVolume = 3.0f; },
         [](const ReaperData& d) { return d.musicVolume == 1.0f; }},
        {"ActiveQuestIndex", [](ReaperData& d) { d.ActiveQuestIndex = 20; },
         [](const ReaperData& d) { return d.ActiveQuestIndex == -1; }},
        {"miniScoreJump", [](ReaperData& d) { d.miniScoreJump = -1; },
         [](const ReaperData& d) { return d.miniScoreJump == 0; }},
    };
    // The last slot is shorter than the others, so item 999 in slot 9 must become 21, its own last
    // index, and not 29.
    const int slotSizes[WearableSlotCount] = {30, 30, 30, 30, 30, 30, 30, 30, 30, 22};
    for (const Case& c : cases) {
        // This baseline has to be in range throughout. Otherwise the first reported fix could name
        // a field that the case did not damage.
        ReaperData d;
        d.emotionalState = 2;
        d.maxMotivation = 360;
        d.motivationAmount = 48.0f;
        d.eyeColour = {0, 1, 1, 1};
        d.soundVolume = d.musicVolume = d.ambientVolume = 0.5f;
        d.ActiveQuestIndex = -1;  // no rank quests in this record
        d.prevDate = d.timeAtLastPat = d.timeAtCollectMinigame = Noon;
        c.damage(d);
        const std::vector<RangeFix> fixes = ClampRecord(d, slotSizes);
        ASSERT_FALSE(fixes.empty()) << c.field;
        // Only the first fix is compared, because one damaged field can change another, as
        // emotionalState does with maxMotivation. The second ClampRecord call below must find
        // nothing, which shows that one pass is enough.
        EXPECT_EQ(fixes[0].field, c.field);
        EXPECT_TRUE(c.fixed(d)) << c.field;
        EXPECT_TRUE(ClampRecord(d, slotSizes).empty()) << c.field << " is in range now";
    }
}

// The main scene's controller and interface on a data folder of their own.
class SaveFailures : public ::testing::Test {
protected:
    // The process id and test name keep parallel runs out of each other's folders. The data path
    // and clock are set before the scene loads, so the scene never sees other values. If the final
    // assertion fails, gtest skips the test body but still runs TearDown.
    void SetUp() override {
        dataDir = std::filesystem::path(::testing::TempDir()) /
                  ("murkle_rel_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        world = std::make_unique<World>();
        world->dataPath = dataDir.string();
        auto clock = std::make_unique<engine::ManualClock>(Noon);
        // The raw pointer is taken before ownership moves into the world, so that tests can still
        // change the time. It is valid only while the world lives.
        clock_ = clock.get();
        world->SetClock(std::move(clock));
        content::RegisterData();
        content::RegisterScenes(*world);
        world->LoadScene(content::MainSceneName);
        world->Step(1.0f / 60);
        gc = GameControl::Instance();
        ASSERT_NE(gc, nullptr);
        gc->collectedRewards = true;
    }
    // The world is destroyed while its data folder still exists; clock_ must not be used after
    // this.
    void TearDown() override {
        world.reset();
        std::filesystem::remove_all(dataDir);
    }
    // Built from dataDir and not from world->dataPath, so it keeps naming the same file when a
    // test points the world elsewhere.
    std::string SavePath() const { return (dataDir / "murkleData.sav").string(); }
    // Reads the file back through the real decoder, so tests compare what was written and not the
    // record in memory. A failed read is reported, but the test continues with whatever d holds.
    ReaperData OnDisk() const {
        std::vector<uint8_t> bytes;
        std::string error;
        ReaperData d;
        EXPECT_TRUE(engine::ReadWholeFile(SavePath(), bytes, error)) << error;
        EXPECT_TRUE(DecodeReaperData(bytes, d, error)) << error;
        return d;
    }
    // The save notice's text while it is on screen, else "".
    std::string Notice() const {
        engine::GameObject* notice = world->Find("SaveNotice");  // found only when shown
        return notice ? notice->GetComponent<engine::ui::Text>()->text : "";
    }

    std::filesystem::path dataDir;
    std::unique_ptr<World> world;
    engine::ManualClock* clock_ = nullptr;
    GameControl* gc = nullptr;
};

TEST_F(SaveFailures, AFailedSaveIsToldTruthfullyShownAndTriedAgain) {
    SaveLoad& saves = SaveLoad::Instance();
    testing::LogCapture log;
    // No folder to write into, and no earlier save.
    world->dataPath = (dataDir / "gone").string();
    // The "gone" folder is never created, so the write fails. With no file there, the log must not
    // claim that an earlier save was kept.
    saves.Save();
    EXPECT_EQ(saves.failedSaves, 1);
    EXPECT_TRUE(log.HasError("there is no earlier save")) << log.entries.back().second;
    EXPECT_FALSE(log.HasError("previous save is kept"));
    // The notice is looked up only after a step has given the world a chance to show it.
    world->Step(1.0f / 60);
    EXPECT_EQ(Notice(), SaveFailedNotice::Text);

    // The next save point tries again and succeeds; the notice goes after a while.
    world->dataPath = dataDir.string();
    // 777 marks this save, so the later check can tell the kept file from the refused record,
    // which carries 1.
    gc->murkleData.currencySouls = 777;
    saves.Save();
    EXPECT_FALSE(saves.lastSaveFailed);
    EXPECT_EQ(OnDisk().currencySouls, 777);
    // 360 steps of 1/60 second make six seconds of game time, by which the notice must be gone.
    for (int i = 0; i < 6 * 60; ++i)
        world->Step(1.0f / 60);
    EXPECT_EQ(Notice(), "");

    // A record the reader would refuse never replaces the file; the old one is kept.
    gc->murkleData.bg_main_set = std::string(MaxRecordStringLength + 1, 'x');
    gc->murkleData.currencySouls = 1;
    saves.Save();
    // failedSaves counts over the whole run and is not reset by the success in between, whereas
    // lastSaveFailed describes only the latest attempt.
    EXPECT_EQ(saves.failedSaves, 2);
    EXPECT_TRUE(log.HasError("the previous save is kept"));
    EXPECT_TRUE(log.HasError("bg_main_set"));
    EXPECT_EQ(OnDisk().currencySouls, 777);
}

TEST_F(SaveFailures, TheSaveTimeNeverGoesBackAndTheClockStaysInTheCalendar) {
    SaveLoad& saves = SaveLoad::Instance();
    saves.Save();
    const DateTime first = OnDisk().prevDate;
    EXPECT_GE(first, Noon);
    // The clock now reads three days before the saved date, so the next save must write the
    // earlier prevDate again and not the current time.
    clock_->Set(Noon - TimeSpan::FromDays(3));  // the clock moved back within the run
    saves.Save();
    EXPECT_EQ(OnDisk().prevDate, first);
    clock_->Advance(TimeSpan(TimeSpan::MaxTicks));  // beyond the last date a file holds
    saves.Save();
    // The date is held at the last representable tick, and the save still counts as a success.
    EXPECT_EQ(OnDisk().prevDate.Ticks(), DateTime::MaxTicks);
    EXPECT_FALSE(saves.lastSaveFailed);
}

}  // namespace
}  // namespace murkle
