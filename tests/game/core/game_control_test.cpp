// The game controller's rules: time away, motivation and mood, the minigame hand-back, the
// evolution target, start-up, and the save file's life (new game, rebuild, failures, saving).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "content/content.h"
#include "content/scenes.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/interface/interface.h"
#include "game/quests/quests.h"

namespace murkle {
namespace {

using engine::World;
using State = GUIStateController::State;

// A fixed time makes every time away an exact difference: tests count back from it instead of
// reading the real clock.
const DateTime Noon = *DateTime::FromCivil(2026, 12, 23, 12, 0, 0);

// A world with the main scene's controller and interface, the device clock at noon and a data
// folder of its own.
class GameFixture : public ::testing::Test {
protected:
    // The folder carries the process number and the test's name, so tests run side by side never
    // share a save. It is emptied first because a process number can come round again.
    void SetUp() override {
        dataDir = std::filesystem::path(::testing::TempDir()) /
                  ("murkle_gc_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        NewWorld(Noon);
    }
    // The world goes before its folder, so nothing in it can write there afterwards.
    void TearDown() override {
        world.reset();
        std::filesystem::remove_all(dataDir);
    }

    // Builds a fresh world but leaves the data folder alone, so a second call in a test acts as a
    // restart of the game with whatever save is there. The old world is destroyed first, since a
    // controller that finds another one removes itself. No frame has run yet on return: start-up
    // happens in the first step.
    void NewWorld(DateTime now) {
        world.reset();
        world = std::make_unique<World>();
        world->dataPath = dataDir.string();
        auto clock = std::make_unique<engine::ManualClock>(now);
        // The world owns the clock. This pointer is only borrowed and ends with that world.
        clock_ = clock.get();
        world->SetClock(std::move(clock));
        world->random.Seed(5);
        // Data and scenes have to be registered before the main scene can be loaded by its name.
        content::RegisterData();
        content::RegisterScenes(*world);
        world->LoadScene(content::MainSceneName);
    }
    // Runs the first frame: start-up and the first interface request.
    GameControl& Started() {
        world->Step(1.0f / 60);
        GameControl* gc = GameControl::Instance();
        EXPECT_NE(gc, nullptr);
        return *gc;
    }
    std::string SavePath() const { return (dataDir / "murkleData.sav").string(); }
    // Returns nothing so that ASSERT_TRUE may be used in it; a failure there ends this function
    // but not the calling test.
    void WriteSave(const ReaperData& d) {
        std::string error;
        ASSERT_TRUE(engine::WriteFileAtomically(SavePath(), EncodeReaperData(d), error)) << error;
    }
    // A returning player's record saved at `saved`, as the game would have written it.
    ReaperData ReturningRecord(DateTime saved) {
        // Starts the game once at the saved time to get a complete record. This replaces the
        // fixture's world and leaves the writing to the caller, who calls WriteSave and then
        // NewWorld to come back as that player.
        NewWorld(saved);
        world->Step(1.0f / 60);
        ReaperData d = GameControl::Instance()->murkleData;
        d.tutorialStage = 5;
        d.prevDate = saved;
        return d;
    }

    std::filesystem::path dataDir;
    std::unique_ptr<World> world;
    engine::ManualClock* clock_ = nullptr;
};

// ---- time away ----

TEST_F(GameFixture, MoodDecaysByTimeAway) {
    struct Case {
        int32_t mood;
        TimeSpan away;
        int32_t after;
    };
    // At exactly 16 hours mood 4 still holds and one minute more costs a step; 40 hours and a
    // minute cost two. After 28 days the mood is 2 from either end, which lifts a pet at 0.
    const Case cases[] = {
        {4, TimeSpan::FromHours(16), 4},
        {4, TimeSpan::FromHours(16) + TimeSpan::FromMinutes(1), 3},
        {4, TimeSpan::FromHours(40) + TimeSpan::FromMinutes(1), 2},
        {4, TimeSpan::FromHours(100), 0},
        {2, TimeSpan::FromHours(24), 2},
        {2, TimeSpan::FromHours(48) + TimeSpan::FromSeconds(1), 0},
        {0, TimeSpan::FromDays(28), 2},
        {4, TimeSpan::FromDays(28), 2},
        {3, -TimeSpan::FromDays(3), 3},  // the clock moved back: no time away
    };
    GameControl& gc = Started();
    for (const Case& c : cases) {
        gc.murkleData.emotionalState = c.mood;
        gc.murkleData.maxMotivation = MaxMotivationFor(c.mood);
        // The energy starts at the old ceiling, so a falling mood has to cut it: from 480 at mood
        // 4 to at most 420 at mood 3.
        gc.murkleData.motivationAmount = static_cast<float>(gc.murkleData.maxMotivation);
        gc.murkleData.currDate = Noon;
        gc.murkleData.prevDate = Noon - c.away;
        // Pats and collections dated at the current time have nothing to win back, which leaves
        // the mood as the subject of the case.
        gc.murkleData.timeAtLastPat = Noon;
        gc.murkleData.timeAtCollectMinigame = Noon;
        gc.CalcTimeDiff();
        EXPECT_EQ(gc.murkleData.emotionalState, c.after)
            << "mood " << c.mood << " away " << c.away.ToString();
        // The ceiling follows the mood at once, the energy held under it.
        EXPECT_EQ(gc.murkleData.maxMotivation, MaxMotivationFor(c.after));
        EXPECT_LE(gc.murkleData.motivationAmount, static_cast<float>(MaxMotivationFor(c.after)));
        // The case with the clock moved back would give minus three days; the difference is held
        // at zero.
        EXPECT_GE(gc.timeDiff, TimeSpan(0));
    }
}

TEST_F(GameFixture, PatsAndTheCollectAllowanceComeBackWithTime) {
    GameControl& gc = Started();
    struct Case {
        TimeSpan sinceCollect;
        int32_t used, after;
    };
    // One collection comes back for each full two hours: 119 minutes give none, 239 give one and
    // ten hours give all five. Thirty hours with two used stop at 0 and do not go below.
    const Case cases[] = {
        {TimeSpan::FromMinutes(119), 5, 5}, {TimeSpan::FromHours(2), 5, 4},
        {TimeSpan::FromMinutes(239), 5, 4}, {TimeSpan::FromHours(4), 5, 3},
        {TimeSpan::FromHours(10), 5, 0},    {TimeSpan::FromHours(30), 2, 0},
    };
    for (const Case& c : cases) {
        gc.murkleData.currDate = Noon;
        gc.murkleData.collectMinigameCount = c.used;
        gc.murkleData.timeAtCollectMinigame = Noon - c.sinceCollect;
        gc.UpdateMinigameCollectTracker();
        EXPECT_EQ(gc.murkleData.collectMinigameCount, c.after) << c.sinceCollect.ToString();
        // The recharge period restarts at this run's start, or at the current time once all
        // collections are back.
        if (c.after != c.used) {
            EXPECT_EQ(gc.murkleData.timeAtCollectMinigame, c.after == 0 ? world->Now() : Noon);
        }
    }
    gc.murkleData.patsMotivationSoFar = 30;
    gc.murkleData.timeAtLastPat = Noon - TimeSpan::FromHours(1);
    gc.UpdatePats();
    EXPECT_EQ(gc.murkleData.patsMotivationSoFar, 30) << "exactly one hour keeps the pats";
    // One minute past the hour clears the whole amount at once, not a part of it.
    gc.murkleData.timeAtLastPat = Noon - TimeSpan::FromMinutes(61);
    gc.UpdatePats();
    EXPECT_EQ(gc.murkleData.patsMotivationSoFar, 0);
}

// ---- motivation, mood and the minigame hand-back ----

TEST_F(GameFixture, CrossingEightyPercentRaisesTheMoodOncePerRun) {
    GameControl& gc = Started();
    int notified = 0;
    gc.SubscribeEmotionUpdate([&] { ++notified; });
    gc.murkleData.emotionalState = 3;
    gc.murkleData.maxMotivation = 420;  // 80 % is 336
    gc.murkleData.motivationAmount = 300;
    // 300 + 40 = 340 passes the 336 mark, so the mood goes from 3 to 4.
    gc.IncreaseMotivation(40);
    EXPECT_EQ(gc.murkleData.emotionalState, 4);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(gc.murkleData.maxMotivation, 480) << "the ceiling follows the mood";
    // The same crossing is set up again. The controller remembers the first one, so the mood stays
    // at 3 and the ceiling at 420.
    gc.murkleData.emotionalState = 3;
    gc.murkleData.maxMotivation = 420;
    gc.murkleData.motivationAmount = 300;
    gc.IncreaseMotivation(40);
    EXPECT_EQ(gc.murkleData.emotionalState, 3) << "only once per run";
    gc.IncreaseMotivation(1000);
    EXPECT_EQ(gc.murkleData.motivationAmount, 420.0f) << "capped at the maximum";

    // Clearing the flag allows another crossing, so what holds the mood below is its top value and
    // not the once per run rule.
    gc.motivationEmotionIncreaseThreshold = false;
    gc.murkleData.emotionalState = 4;
    gc.murkleData.maxMotivation = 480;
    gc.murkleData.motivationAmount = 0;
    gc.IncreaseMotivation(480);
    EXPECT_EQ(gc.murkleData.emotionalState, 4) << "the happiest pet stays so";
    // The count of 2 is the first crossing plus this direct call; filling up at mood 4 announced
    // nothing.
    gc.EmotionUpdate(1);
    EXPECT_EQ(gc.murkleData.emotionalState, 4);
    EXPECT_EQ(notified, 2) << "subscribers hear of every update, changed or not";
}

TEST_F(GameFixture, ReturningFromAMinigameOpensTheReapMenuAndAddsEnergy) {
    GameControl& gc = Started();
    gc.murkleData.maxMotivation = 360;
    gc.murkleData.motivationAmount = 100;
    // Marks the mood rise as already used. Otherwise 310 would pass 80 % of 360, which is 288, and
    // a higher mood would move the ceiling this test relies on.
    gc.motivationEmotionIncreaseThreshold = true;
    // Leaves the result with the controller, which outlives the scene and hands the energy over
    // once the main scene is back.
    gc.SetMinigameData(3, GameControl::Methods::Neutral, 3);
    world->LoadScene(content::MainSceneName);
    world->Step(1.0f / 60);
    EXPECT_EQ(GameControl::Instance(), &gc) << "the controller survives the load";
    EXPECT_EQ(gc.murkleData.motivationAmount, 310.0f);  // 3 x 70
    EXPECT_EQ(GUIStateController::Instance()->currState, State::REAP);
    EXPECT_EQ(gc.CommonCurrencyGainedMini(3), 30);
    // The first argument is now 0 and the energy still arrives, so it comes from the last one: 310
    // + 3 x 70 = 520, held at 360.
    gc.SetMinigameData(0, GameControl::Methods::Neutral, 3);
    world->LoadScene(content::MainSceneName);
    world->Step(1.0f / 60);
    EXPECT_EQ(gc.murkleData.motivationAmount, 360.0f) << "capped";
}

TEST(MethodCalc, EvolutionTargets) {
    struct Case {
        std::array<int32_t, 3> counts;
        GameControl::Methods expected;
    };
    using M = GameControl::Methods;
    // The counts stand for Chase, Force and Guide in that order. A clear leader wins alone, as in
    // 8, 2, 1; a close second shares the target, as in 5, 4, 1; three equal counts give Neutral.
    const Case cases[] = {{{5, 4, 1}, M::ChaseForce}, {{3, 3, 3}, M::Neutral},
                          {{0, 0, 0}, M::Neutral},    {{0, 7, 0}, M::Force},
                          {{1, 0, 9}, M::Guide},      {{6, 0, 5}, M::GuideChase},
                          {{0, 4, 5}, M::ForceGuide}, {{8, 2, 1}, M::Chase}};
    for (const Case& c : cases) {
        // A new calculator for each case keeps the counts of the one before out of it.
        MethodCalc calc;
        calc.updateMethodsUsed(c.counts);
        EXPECT_EQ(calc.FindEvolutionTarget(), c.expected)
            << c.counts[0] << " " << c.counts[1] << " " << c.counts[2];
    }
}

// ---- start-up and the save file ----

TEST_F(GameFixture, NoSaveFileStartsANewGameWithTheIntroduction) {
    // SetUp left the data folder empty, so this first frame finds no save.
    GameControl& gc = Started();
    EXPECT_TRUE(gc.brandNewGame);
    EXPECT_TRUE(gc.gameLoadedCorrectly);
    // A new game has no income waiting, so it may save from the start. The tests that quit
    // straight after starting depend on this.
    EXPECT_TRUE(gc.collectedRewards);
    const ReaperData& d = gc.murkleData;
    EXPECT_EQ(d.currencySouls, 550);
    EXPECT_EQ(d.currencyGems, 50);
    EXPECT_EQ(d.emotionalState, 2);
    EXPECT_EQ(d.motivationAmount, 48.0f);
    EXPECT_EQ(d.maxMotivation, 360);
    EXPECT_EQ(d.murkleCust.size(), 11u);
    EXPECT_EQ(d.murkleCust[9].items[0].itemName, "1_cloak_0");
    EXPECT_EQ(d.currDate, Noon);
    EXPECT_EQ(GUIStateController::Instance()->requestedStates, std::vector<State>{State::INTRO});
    EXPECT_FALSE(engine::Input::Of(*world).multiTouchEnabled);
}

TEST_F(GameFixture, SaveAndReloadKeepEverythingButTheDates) {
    GameControl& gc = Started();
    gc.murkleData.currencySouls = 4321;
    world->SendApplicationQuit();  // a new game saves on quit
    // Read before NewWorld destroys this world and its clock.
    const DateTime savedAt = world->Now();

    NewWorld(Noon + TimeSpan::FromMinutes(30));
    GameControl& again = Started();
    EXPECT_EQ(again.murkleData.currencySouls, 4321);
    EXPECT_EQ(again.murkleData.currDate, Noon + TimeSpan::FromMinutes(30));
    // The saved date becomes the previous one and the new clock gives the current one; their
    // difference is the time away.
    EXPECT_EQ(again.murkleData.prevDate, savedAt);
    EXPECT_EQ(again.timeDiff, (Noon + TimeSpan::FromMinutes(30)) - savedAt);
    EXPECT_EQ(again.murkleData.rankQuests->size(), 20u);
}

TEST_F(GameFixture, ReturningPlayerGetsTheIdleScreenAndSavesNothingBeforeCollecting) {
    ReaperData d = ReturningRecord(Noon - TimeSpan::FromHours(20));
    d.emotionalState = 4;
    d.patsMotivationSoFar = 50;
    d.timeAtLastPat = Noon - TimeSpan::FromHours(20);
    d.collectMinigameCount = 5;
    d.timeAtCollectMinigame = Noon - TimeSpan::FromHours(20);
    WriteSave(d);
    // Taken after the test's own write, so a later save by the game would show as a new time.
    const auto before = std::filesystem::last_write_time(SavePath());
    NewWorld(Noon);
    GameControl& gc = Started();
    EXPECT_FALSE(gc.brandNewGame);
    // Twenty hours are past the 16 that mood 4 lasts and short of 40, so it drops one step.
    EXPECT_EQ(gc.murkleData.emotionalState, 3);
    EXPECT_EQ(gc.murkleData.patsMotivationSoFar, 0);
    EXPECT_EQ(gc.murkleData.collectMinigameCount, 0);
    EXPECT_EQ(GUIStateController::Instance()->currState, State::N_IDLE);
    // Pausing is normally a moment to save.
    world->SendApplicationPause(true);  // the idle screen is still open
    EXPECT_EQ(std::filesystem::last_write_time(SavePath()), before);
}

TEST_F(GameFixture, ItemOwnershipIsRebuiltAgainstTheCatalogue) {
    ReaperData d = ReturningRecord(Noon - TimeSpan::FromHours(1));
    auto& skulls = d.murkleCust[0].items;
    skulls[5].isPurchased = true;                          // "022_skull_strm_tat", owned
    std::swap(skulls[5], skulls[30]);                      // ...saved at another position
    skulls.push_back({"999_skull_gone_std", true, true});  // no longer in the catalogue
    d.murkleCust[6].items.pop_back();                      // added to the catalogue since
    d.murkleCust.resize(10);                               // the backgrounds category is new
    WriteSave(d);
    NewWorld(Noon);
    GameControl& gc = Started();
    ASSERT_TRUE(gc.gameLoadedCorrectly);
    const auto& cust = gc.murkleData.murkleCust;
    ASSERT_EQ(cust.size(), 11u);
    // The catalogue sets the length and the order: the unknown skull is dropped and no gap is
    // left.
    ASSERT_EQ(cust[0].items.size(), 40u);
    // The record held this skull at position 30, so its flags can only have been found by the
    // item's name.
    EXPECT_EQ(cust[0].items[5].itemName, "022_skull_strm_tat");
    EXPECT_TRUE(cust[0].items[5].isPurchased) << "moved items keep their flags";
    // The saved list lacked this last entry, and it is back in its catalogue position.
    EXPECT_EQ(cust[6].items[39].itemName, "104_wings_energy_special");
    EXPECT_FALSE(cust[6].items[39].isAvailable) << "new items take their defaults";
    EXPECT_TRUE(cust[10].items[0].isPurchased) << "01_bg_grave starts owned";
}

// What is at the save path before the start and after the quit: a file's bytes, a link's target,
// or a folder.
std::string Describe(const std::filesystem::path& p) {
    namespace fs = std::filesystem;
    // symlink_status looks at the link itself and not at what it points to. Dangling and looping
    // links can then be described, and the link to a device is never opened here.
    const fs::file_status status = fs::symlink_status(p);
    if (fs::is_symlink(status)) return "link to " + fs::read_symlink(p).string();
    if (fs::is_directory(status)) return "folder";
    std::vector<uint8_t> bytes;
    std::string error;
    return engine::ReadWholeFile(p.string(), bytes, error)
               ? "file " + std::string(bytes.begin(), bytes.end())
               : "unreadable";
}

TEST_F(GameFixture, AnUnreadableSaveIsToldAndNeverOverwritten) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        // The makers capture nothing, so a plain function pointer can hold them.
        void (*make)(const fs::path& save);
    } cases[] = {
        {"damaged file",
         [](const fs::path& save) {
             std::string error;
             const std::string junk = "not a save file";
             ASSERT_TRUE(engine::WriteFileAtomically(
                 save.string(), {reinterpret_cast<const uint8_t*>(junk.data()), junk.size()},
                 error));
         }},
        {"dangling link",
         [](const fs::path& save) {
             // Following this link finds no file, just like an empty folder, yet something does
             // stand at the save path. It must not pass for a new game.
             fs::create_symlink("/nonexistent-drive/murkleData.sav", save);
         }},
        {"looping link",
         [](const fs::path& save) {
             // The two links name each other, so following either never reaches a file. Their
             // targets are bare names, which are resolved in the links' own folder.
             fs::create_symlink(save.filename().string() + ".loop", save);
             fs::create_symlink(save.filename(), save.string() + ".loop");
         }},
        {"folder", [](const fs::path& save) { fs::create_directory(save); }},
        {"link to a device", [](const fs::path& save) { fs::create_symlink("/dev/full", save); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        c.make(SavePath());
        // Described before the start, so a change made while loading is caught as well as one made
        // while saving.
        const std::string before = Describe(SavePath());
        NewWorld(Noon);
        std::vector<std::string> errors;
        // The listener fills this round's local list, so it is removed right after the first
        // frame, before that list goes out of scope.
        const int handle = engine::Log::Subscribe([&](const engine::LogMessage& m) {
            if (m.type == engine::LogType::Error) errors.emplace_back(m.message);
        });
        GameControl& gc = Started();
        engine::Log::Unsubscribe(handle);
        EXPECT_FALSE(gc.gameLoadedCorrectly);
        EXPECT_FALSE(gc.brandNewGame) << "an unreadable save is not taken for no save";
        EXPECT_NE(std::find(errors.begin(), errors.end(),
                            "Error Type: SaveLoad. Data failed to translate from file."),
                  errors.end());
        // Set by hand so that income not yet collected cannot be what stops the save. Only the
        // failed load is left to do that.
        gc.collectedRewards = true;
        world->SendApplicationPause(true);
        world->SendApplicationQuit();
        EXPECT_EQ(Describe(SavePath()), before);
    }
}

TEST_F(GameFixture, AFailedWriteKeepsTheOldSave) {
    GameControl& gc = Started();
    world->SendApplicationQuit();
    std::vector<uint8_t> good;
    std::string error;
    ASSERT_TRUE(engine::ReadWholeFile(SavePath(), good, error));
    // A file size limit makes the next write fail part-way, as a full disk would.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, the write
    // returns an error instead, which is the case under test.
    const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered: a process may raise that one again up to the hard limit
    // without special rights.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Changes the record, so a save that did get through would differ from the earlier bytes.
    gc.murkleData.currencySouls = 1;
    world->SendApplicationPause(true);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldSignal);
    std::vector<uint8_t> after;
    ASSERT_TRUE(engine::ReadWholeFile(SavePath(), after, error));
    EXPECT_EQ(after, good);
    EXPECT_EQ(SaveLoad::Instance().failedSaves, 1);
}

TEST_F(GameFixture, KillingTheProcessWhileSavingNeverLosesTheSave) {
    GameControl& gc = Started();
    world->SendApplicationQuit();  // a first good save
    // The wait before the kill changes with the trial, from 200 to at most 3199 microseconds, so
    // that it strikes at different points of a save. Trial 1 waits 597; trial 8 wraps round to
    // 376.
    for (int trial = 0; trial < 25; ++trial) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child has its own copy of the controller, so these changes do not reach the
            // parent. The loop never ends, which keeps the child from going on into the rest of
            // the test.
            for (int i = 0;; ++i) {  // saves as fast as it can until killed
                gc.murkleData.currencySouls = i;
                SaveLoad::Instance().Save();
            }
        }
        ::usleep(static_cast<useconds_t>(200 + trial * 397 % 3000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child has been waited for, so no write is under way any more. Whether the file is
        // the first save or one of the child's, it must be whole.
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(engine::ReadWholeFile(SavePath(), bytes, error)) << error;
        ReaperData loaded;
        ASSERT_TRUE(DecodeReaperData(bytes, loaded, error)) << "trial " << trial << ": " << error;
    }
}

TEST_F(GameFixture, ASecondControllerRemovesItself) {
    GameControl& gc = Started();
    auto* second = world->CreateObject("GameControl")->AddComponent<GameControl>();
    // This happens while the component is being added, before any step.
    EXPECT_TRUE(second->gameObject().destroyed());
    EXPECT_EQ(GameControl::Instance(), &gc);
}

}  // namespace
}  // namespace murkle

namespace murkle {
namespace {

TEST_F(GameFixture, ReapingIncomeForTheTimeAway) {
    struct Case {
        TimeSpan away;
        float energy;
        TimeSpan carried;
        int32_t souls, gems;
        float energyAfter;
        TimeSpan carriedAfter;
    };
    // Energy is spent first, one a minute, and earns a soul every two minutes; after that a soul
    // takes 15. In the second row 48 energy gives 24 souls and the other 552 minutes give 36. A
    // gem takes four hours and the rest is carried: ten hours leave two, and so do 3 + 3 hours in
    // the last row. Five days pay as four, since 96 hours make 384 souls and 24 gems.
    const Case cases[] = {
        {TimeSpan::FromMinutes(30), 48, TimeSpan(0), 15, 0, 18, TimeSpan::FromMinutes(30)},
        {TimeSpan::FromHours(10), 48, TimeSpan(0), 24 + 36, 2, 0, TimeSpan::FromHours(2)},
        {TimeSpan::FromDays(5), 0, TimeSpan(0), 384, 24, 0, TimeSpan(0)},
        {TimeSpan::FromMinutes(1), 360, TimeSpan(0), 0, 0, 359, TimeSpan::FromMinutes(1)},
        {TimeSpan::FromHours(3), 0, TimeSpan::FromHours(3), 12, 1, 0, TimeSpan::FromHours(2)},
    };
    GameControl& gc = Started();
    GUIStateController& gui = *GUIStateController::Instance();
    for (const Case& c : cases) {
        gc.timeDiff = c.away;
        gc.murkleData.motivationAmount = c.energy;
        gc.murkleData.timeSinceLastIdlePremium = c.carried;
        gui.CalculateCurrencyGainedIdle();
        EXPECT_EQ(gui.soulsGained, c.souls) << c.away.ToString();
        EXPECT_EQ(gui.gemsGained, c.gems) << c.away.ToString();
        EXPECT_EQ(gui.gainedPremium, c.gems > 0);
        EXPECT_EQ(gc.murkleData.motivationAmount, c.energyAfter) << c.away.ToString();
        EXPECT_EQ(gc.murkleData.timeSinceLastIdlePremium, c.carriedAfter) << c.away.ToString();
        // The first entry keeps the energy from before the income was worked out, while the record
        // already holds what is left.
        EXPECT_EQ(gui.motivStartEnd[0], c.energy);
        EXPECT_EQ(gui.timeCoinStartEnd[1], static_cast<float>(c.souls));
    }
}

// A fresh, active copy of the daily pool's quest for a goal, with a target out of reach.
Quest ActiveCopy(const QuestsManager& quests, QGoal goal) {
    for (const Quest& pooled : quests.premadeQuests) {
        if (pooled.questGoals->empty() || pooled.questGoals->front().goal != goal) continue;
        Quest copy = pooled;
        // The goals sit behind a shared pointer, so a plain copy of the quest would still share
        // them with the pool, and the changed target and progress would show up there.
        copy.questGoals = std::make_shared<std::vector<QuestGoal>>(*pooled.questGoals);
        copy.questGoals->front().goalEndValue = 1000.0f;
        copy.QuestStatus = QStatus::Active;
        return copy;
    }
    // Records the failure without leaving the function, which still has to return a quest.
    ADD_FAILURE() << "no daily quest for goal " << static_cast<int>(goal);
    return Quest();
}

TEST_F(GameFixture, VisitsAndEnergisedHoursAreReportedForTheQuests) {
    struct Case {
        const char* name;
        TimeSpan away;
        float energy;
        float visits, hoursAway;
        float playToNextHour;  // seconds of play with energy until one more hour counts
    };
    // One energy covers one minute away. 150 minutes on 200 energy count in full: two hours, with
    // 30 minutes towards the next and 1800 s to go. Ten hours on 130 energy count 130 minutes: two
    // hours, with 10 minutes over and 3000 s to go. Five minutes away are too short for a visit,
    // but they still count towards the hour.
    const Case cases[] = {
        {"a quick restart", TimeSpan::FromMinutes(5), 200, 0, 0, 3600 - 300},
        {"just long enough", TimeSpan::FromMinutes(15), 200, 1, 0, 3600 - 900},
        {"the energy outlasts the time", TimeSpan::FromMinutes(150), 200, 1, 2, 1800},
        {"the energy runs out first", TimeSpan::FromHours(10), 130, 1, 2, 3000},
        {"no energy at all", TimeSpan::FromHours(10), 0, 1, 0, 3600},
    };
    WriteSave(ReturningRecord(Noon - TimeSpan::FromHours(1)));
    NewWorld(Noon);
    GameControl& gc = Started();
    // A brand new game counts as a visit on its own, as the next test shows, and would upset the
    // first case.
    ASSERT_FALSE(gc.brandNewGame);
    QuestsManager& quests = QuestsManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quests.CurrentlyActiveQuestIndex = -1;
        quests.dailyQuests = {ActiveCopy(quests, QGoal::OpenGameCount),
                              ActiveCopy(quests, QGoal::EnergiseMurkle)};
        // These refer into the goal lists the quests share, so they show progress as it is
        // reported. The next round's new quests replace them.
        const QuestGoal& visits = quests.dailyQuests[0].questGoals->front();
        const QuestGoal& hours = quests.dailyQuests[1].questGoals->front();
        gc.timeDiff = c.away;
        gc.murkleData.motivationAmount = c.energy;
        gc.ReportStartUpQuests();
        EXPECT_EQ(visits.goalCurrentValue, c.visits);
        EXPECT_EQ(hours.goalCurrentValue, c.hoursAway);
        // Playing: nothing counts while the energy is empty, the rest of the hour then counts.
        gc.murkleData.motivationAmount = 0.0f;
        gc.CountEnergisedTime(7200.0f);
        EXPECT_EQ(hours.goalCurrentValue, c.hoursAway);
        gc.murkleData.motivationAmount = 10.0f;
        // One second short of the hour nothing is added, and the second after it tips the count.
        // This shows that the minutes left over from the time away were kept.
        gc.CountEnergisedTime(c.playToNextHour - 1.0f);
        EXPECT_EQ(hours.goalCurrentValue, c.hoursAway);
        gc.CountEnergisedTime(1.0f);
        EXPECT_EQ(hours.goalCurrentValue, c.hoursAway + 1);
        // One long call counts all three of its hours on 10 energy: the energy has to be above
        // zero, not enough to cover the time.
        gc.CountEnergisedTime(3 * 3600.0f);
        EXPECT_EQ(hours.goalCurrentValue, c.hoursAway + 4);
    }
}

TEST_F(GameFixture, AFirstRunCountsAsAVisit) {
    GameControl& gc = Started();
    ASSERT_TRUE(gc.brandNewGame);
    QuestsManager& quests = QuestsManager::Instance();
    quests.CurrentlyActiveQuestIndex = -1;
    quests.dailyQuests = {ActiveCopy(quests, QGoal::OpenGameCount)};
    // Start-up has already made its own report, before this quest was put in place, so it is
    // called again by hand for the copy to receive it.
    gc.ReportStartUpQuests();
    EXPECT_EQ(quests.dailyQuests[0].questGoals->front().goalCurrentValue, 1.0f);
}

}  // namespace
}  // namespace murkle
