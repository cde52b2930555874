#include "game/core/game_control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "game/catalogues/catalogues.h"
#include "game/core/main_screen.h"
#include "game/core/save_load.h"
#include "game/core/wallet.h"

namespace murkle {

using engine::Log;

GameControl* GameControl::Instance() {
    return engine::UniqueInstance<GameControl>();
}

MainScreen* MainScreen::Instance() {
    return engine::UniqueInstance<MainScreen>();
}

void GameControl::Awake() {
    // A second controller (the main scene loaded again) removes itself; the first stays.
    if (!engine::UniqueAwake(this)) return;
    claimed_ = true;
    gameObject().DontDestroyOnLoad();
}

void GameControl::OnEnable() {
    // Awake must have run first: a duplicate controller leaves claimed_ false and does not
    // subscribe, which keeps one scene load from being handled twice.
    if (!claimed_) return;
    sceneListener_ =
        world().SubscribeSceneLoaded([this](const std::string& scene) { OnLevelLoad(scene); });
}

void GameControl::OnDisable() {
    if (sceneListener_) world().UnsubscribeSceneLoaded(sceneListener_);
    sceneListener_ = 0;
}

void GameControl::Start() {
    StartUp();
}

void GameControl::StartUp() {
    startedUp = true;
    const bool setUp = AssetLoader::Instance().RunSetup() &&
                       CustomisationCatalogue::Instance().RunSetup() &&
                       SetsLog::Instance().RunSetup();
    if (!setUp) {
        gameLoadedCorrectly = false;
        Log::Error("Error type: Startup");
        SetEnabled(false);
        if (MainScreen* gui = MainScreen::Instance()) {
            if (engine::GameObject* settings = gui->settingsButton.get())
                settings->SetActive(false);
            gui->SetEnabled(false);
        }
    } else {
        dataLoaded = false;
        murkleData.currDate = world().Now();
        if (loadSavedData) {
            dataLoaded = SaveLoad::Instance().Load();
            if (dataLoaded) CalcTimeDiff();
        } else {
            dataLoaded = true;
            SaveLoad::Instance().SetStartingMurkleValues();
            brandNewGame = true;
        }
        if (!dataLoaded) {
            gameLoadedCorrectly = false;
        } else {
            FindLoader();
            if (murkleData.tutorialStage == 0 || brandNewGame) {
                // A first run: the introduction takes over and there is nothing to collect.
                brandNewGame = true;
                collectedRewards = true;
                if (hooks.firstRun) hooks.firstRun();
            } else if (hooks.returningRun) {
                hooks.returningRun(customLoader.get());
            }
            gameLoadedCorrectly = true;
        }
    }
    if (hooks.startQuestRun) hooks.startQuestRun();
    // A new day's daily quests come before this visit's reports, which count for them.
    if (gameLoadedCorrectly && hooks.renewQuestsForDay)
        hooks.renewQuestsForDay(murkleData.currDate);
    ReportStartUpQuests();
    engine::Input::Of(world()).multiTouchEnabled = false;
}

void GameControl::FindLoader() {
    customLoader =
        hooks.findLoader ? hooks.findLoader(world()) : engine::ObjectRef<CustomisationLoader>();
}

void GameControl::Update() {
    if (!customLoader) FindLoader();
    CountEnergisedTime(world().deltaTime());
    RenewQuestsAtMidnight();
    SaveWhenDue();
    ComeBack();
    if (startedUp) {
        startedUp = false;
        if (MainScreen* gui = MainScreen::Instance())
            gui->SetState(brandNewGame ? MainScreen::State::INTRO : MainScreen::State::N_IDLE);
    }
    if (loadedFromMinigame) {
        loadedFromMinigame = false;
        if (MainScreen* gui = MainScreen::Instance()) gui->SetState(MainScreen::State::REAP);
        IncreaseMotivation(minigameMotivationIncrease * 70);
    }
}

void GameControl::OnLevelLoad(const std::string& scene) {
    Log::Info("Scene loaded: " + scene);
    FindLoader();
    // A main scene loaded again (after a minigame) has a fresh tutorial: it takes up the saved
    // section, hiding what that section hides. The first load is set up by start-up itself.
    if (gameLoadedCorrectly && murkleData.tutorialStage > 0 && hooks.mainSceneReloaded)
        hooks.mainSceneReloaded();
    if (minigameReturn) {
        minigameReturn = false;
        loadedFromMinigame = true;
    }
}

void GameControl::SaveGame() {
    if (!gameLoadedCorrectly) return;
    // A save on a new day carries that day's date, so the day's renewal must come first.
    RenewQuestsAtMidnight();
    if (hooks.saveQuests) hooks.saveQuests();
    SaveLoad::Instance().Save();
}

void GameControl::OnApplicationPause(bool paused) {
    if (!claimed_) return;
    if (paused) {
        SaveGame();
        pausedAt_ = world().Now();
        return;
    }
    if (!pausedAt_ || !gameLoadedCorrectly) return;
    // Away from the pause, or from a later time a save already stands for, so that hours
    // already paid (a clock moved back, then forward) are not paid again; a clock moved back
    // while away counts as no time.
    const TimeSpan away = world().Now() - SaveLoad::Instance().SaveTime(murkleData, *pausedAt_);
    pausedAt_.reset();
    if (away > TimeSpan(0)) awayPending = awayPending + away;
}

void GameControl::SaveSoon() {
    if (saveIn_ < 0.0f) saveIn_ = SaveDelay;
}

GameControl::SaveMark GameControl::Mark() const {
    const ReaperData& d = murkleData;
    return {d.currencySouls, d.currencyGems,      d.emotionalState,          d.maxMotivation,
            d.tutorialStage, GetPurchasedCount(), d.collectMinigameCount,    d.g_equipped,
            d.g_itemID,      d.eyeColour,         d.bg_main_set.value_or("")};
}

void GameControl::SaveWhenDue() {
    if (!gameLoadedCorrectly) return;
    SaveMark now = Mark();
    if (!mark_) {
        mark_ = std::move(now);  // as loaded: nothing to save yet
    } else if (!(now == *mark_)) {
        mark_ = std::move(now);
        SaveSoon();
    }
    const float dt = world().deltaTime();
    if (saveIn_ >= 0.0f && (saveIn_ -= dt) < 0.0f) SaveGame();
    SaveLoad& saves = SaveLoad::Instance();
    if (!saves.lastSaveFailed) {
        retryIn_ = -1.0f;
    } else if (retryIn_ < 0.0f) {
        retryIn_ = RetryDelay;
    } else if ((retryIn_ -= dt) < 0.0f) {
        SaveGame();
    }
}

void GameControl::ComeBack() {
    if (awayPending <= TimeSpan(0) || !gameLoadedCorrectly || !collectedRewards ||
        murkleData.tutorialStage == 0)
        return;
    MainScreen* gui = MainScreen::Instance();
    if (!gui || !gui->enabled() || gui->GetState() != MainScreen::State::MAIN) return;
    if (hooks.introductionActive && hooks.introductionActive()) return;
    // As a start after that much time: mood, pats and collections first, then the income
    // screen, which holds the saves until its rewards are taken.
    murkleData.currDate = world().Now();
    murkleData.prevDate = murkleData.currDate - awayPending;
    awayPending = TimeSpan(0);
    CalcTimeDiff();
    ReportTimeAwayQuests();
    collectedRewards = false;
    gui->SetState(MainScreen::State::N_IDLE);
}

void GameControl::OnApplicationQuit() {
    if (claimed_) SaveGame();
}

void GameControl::RenewQuestsAtMidnight() {
    if (!gameLoadedCorrectly || !hooks.renewQuestsForDay || !hooks.renewQuestsForDay(world().Now()))
        return;
    if (hooks.questsRenewed) hooks.questsRenewed();
}

// ---- rules ----

void GameControl::IncreaseMotivation(int32_t amount) {
    const float threshold = static_cast<float>(murkleData.maxMotivation) * 0.8f;
    const float old = murkleData.motivationAmount;
    if (old < threshold && old + static_cast<float>(amount) >= threshold &&
        murkleData.emotionalState <= 3 && !motivationEmotionIncreaseThreshold) {
        motivationEmotionIncreaseThreshold = true;
        EmotionUpdate(1);
    }
    const auto max = static_cast<float>(murkleData.maxMotivation);
    murkleData.motivationAmount = std::min(old + static_cast<float>(amount), max);
    // Filling the bar counts for the quests.
    if (old < max && murkleData.motivationAmount >= max && max > 0.0f && hooks.report)
        hooks.report(ControllerReport::FullEnergy, 1.0f);
}

void GameControl::EmotionUpdate(int32_t addedAmount) {
    if (murkleData.emotionalState < 4) murkleData.emotionalState += addedAmount;
    FollowMood();
    const auto listeners = emotionListeners_;  // a listener may unsubscribe itself
    for (const auto& [handle, listener] : listeners)
        listener();
}

int GameControl::SubscribeEmotionUpdate(std::function<void()> listener) {
    // Handles count up from 1 and are not reused, so 0 can stand for no subscription.
    emotionListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void GameControl::UnsubscribeEmotionUpdate(int handle) {
    std::erase_if(emotionListeners_, [handle](const auto& l) { return l.first == handle; });
}

void GameControl::SetMinigameData(int32_t stars, Methods /*method*/, int32_t timesCollectedCoin) {
    minigameReturn = true;
    starsEarnedInMinigame = stars;
    minigameMotivationIncrease = timesCollectedCoin;
}

void GameControl::SetEyeColour(float r, float g, float b, float a) {
    murkleData.eyeColour = {r, g, b, a};
}

std::array<float, 4> GameControl::GetEyeColour() const {
    return murkleData.eyeColour;
}

int32_t GameControl::GetPurchasedCount() const {
    int32_t count = 0;
    for (const CustomisationData& c : murkleData.murkleCust)
        for (const ItemStatus& item : c.items)
            if (item.itemName && item.isAvailable && item.isPurchased) ++count;
    return count;
}

void GameControl::DebugMakeAllItemsAvailableAndPurchased() {
    for (CustomisationData& c : murkleData.murkleCust)
        for (ItemStatus& item : c.items)
            item.isAvailable = item.isPurchased = true;
}

// ---- time away ----

void GameControl::CalcTimeDiff() {
    // The mood rule works from timeDiff, while pats and minigame collections measure from their
    // own timestamps, where a negative span also falls short of their limits.
    timeDiff = murkleData.currDate - murkleData.prevDate;
    // A clock moved back counts as no time away.
    if (timeDiff < TimeSpan(0)) {
        Log::Warning("The device clock is earlier than the last save; no time away counted.");
        timeDiff = TimeSpan(0);
    }
    UpdateTimeAffectedEmotion();
    UpdatePats();
    UpdateMinigameCollectTracker();
}

void GameControl::UpdateTimeAffectedEmotion() {
    struct Step {
        int32_t mood;
        int64_t hours;
    };
    static constexpr Step steps[] = {{4, 16}, {3, 24}, {2, 24}, {1, 24}};
    TimeSpan remaining = timeDiff;
    for (const Step& s : steps) {
        if (remaining > TimeSpan::FromHours(s.hours) && murkleData.emotionalState == s.mood) {
            remaining = remaining - TimeSpan::FromHours(s.hours);
            --murkleData.emotionalState;
        }
    }
    if (timeDiff > TimeSpan::FromDays(27)) {
        murkleData.emotionalState = 2;
        Log::Warning(
            "Have yet to create an animation that reincentivises to the player after four weeks");
    }
    FollowMood();
}

void GameControl::FollowMood() {
    // The energy ceiling follows the mood at once, so a save made before the bar is next drawn
    // never holds a ceiling of another mood (or more energy than the ceiling).
    murkleData.maxMotivation = MaxMotivationFor(murkleData.emotionalState);
    murkleData.motivationAmount =
        std::min(murkleData.motivationAmount, static_cast<float>(murkleData.maxMotivation));
}

void GameControl::UpdatePats() {
    if (murkleData.currDate - murkleData.timeAtLastPat > TimeSpan::FromHours(1))
        murkleData.patsMotivationSoFar = 0;
}

void GameControl::UpdateMinigameCollectTracker() {
    const double h = (murkleData.currDate - murkleData.timeAtCollectMinigame).TotalHours();
    const double whole = std::trunc(h);
    // The timestamp stays put here, so short absences add up until two whole hours have passed.
    if (whole < 2.0) return;
    // One collection comes back per two whole hours: 5.5 hours count as 5, half of that is 2.5,
    // and the cast makes it 2. From 10 hours on, 5 come back.
    const int32_t givenBack = std::clamp(static_cast<int32_t>(whole * 0.5), 1, 5);
    murkleData.collectMinigameCount = std::clamp(murkleData.collectMinigameCount - givenBack, 0, 5);
    if (murkleData.collectMinigameCount != 0)
        murkleData.timeAtCollectMinigame = murkleData.currDate;  // moved forward by h hours
    else
        murkleData.timeAtCollectMinigame = world().Now();
}

// ---- evolution ----

GameControl::Methods MethodCalc::FindEvolutionTarget() const {
    // A method counts as dominant when it is within one use of the top: {5, 4, 1} marks Chase and
    // Force and gives ChaseForce. Counts of {0, 0, 0} or {1, 0, 0} mark all three and give
    // Neutral.
    const int32_t top = std::max({0, m[0], m[1], m[2]});
    const bool chase = m[0] >= top - 1, force = m[1] >= top - 1, guide = m[2] >= top - 1;
    using M = GameControl::Methods;
    // Wider combinations come first, because a test for one method would also match them.
    if (chase && force && guide) return M::Neutral;
    if (chase && force) return M::ChaseForce;
    if (force && guide) return M::ForceGuide;
    if (chase && guide) return M::GuideChase;
    if (chase) return M::Chase;
    if (force) return M::Force;
    if (guide) return M::Guide;
    // Reached when all three counts are below -1, since top does not go under 0.
    Log::Error(
        "Reach out of bounds value inside FindNextEvolution. MethodResult = 0. Returning "
        "Neutral instead");
    return M::Neutral;
}

}  // namespace murkle
