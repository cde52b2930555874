// The results screen of every minigame and its collect allowance display.
#include <algorithm>

#include "engine/core/log.h"
#include "game/audio/audio.h"
#include "game/comfort/comfort.h"
#include "game/core/app_services.h"
#include "game/core/wallet.h"
#include "game/minigames/minigames.h"
#include "game/quests/quests.h"
#include "game/session/session.h"

namespace murkle {

namespace {

// Pays out a finished minigame run and rations how often that can be done. GiveStars takes the
// stars and found coins and fills the display, and OnEnable sets the collect button from those
// totals, so they must be in place before the screen is activated. CollectRewards books coins and
// quest progress in GameControl's murkleData, clears the totals and leaves Collection to animate
// the gain. EnergyUpdate shares collectMinigameCount and timeAtCollectMinigame with it: it draws
// the uses as icons and gives one back after more than 120 minutes.
constexpr int32_t Allowance = 5;
// Passed to engine::Wait or counted down by deltaTime in Collection. CountUp must stay 1 unless
// the fraction there changes too, because it is computed as 1 - timer.
constexpr float BarInOut = 0.6f, CountUp = 1.0f, Hold = 1.0f;

void SetShown(const engine::ObjectRef<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

void SetText(const engine::ObjectRef<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* t = label.get()) t->text = text;
}

// Points into the live GameControl, so writes through it change the shared record. Null when there
// is no GameControl, which callers have to check.
ReaperData* State() {
    GameControl* gc = GameControl::Instance();
    return gc ? &gc->murkleData : nullptr;
}

}  // namespace

MinigameComplete* MinigameComplete::Instance() {
    return engine::UniqueInstance<MinigameComplete>();
}

void MinigameComplete::Awake() {
    claimed_ = engine::UniqueAwake(this);
}

void MinigameComplete::Start() {
    // Hidden until the run is over.
    gameObject().SetActive(false);
}

void MinigameComplete::OnEnable() {
    // An instance that did not win the claim in Awake leaves the labels and buttons alone.
    if (!claimed_) return;
    if (const ReaperData* d = State()) {
        SetText(soulsCurrency, std::to_string(d->currencySouls));
        SetText(gemsCurrency, std::to_string(d->currencyGems));
    }
    ShowCollectButton();
    SetShown(backtoMainButton, true);
}

void MinigameComplete::OnDisable() {
    isLoading = false;  // the way home, if begun, stopped with this screen
    if (particleObject) world().Destroy(particleObject.get());
    particleObject = nullptr;
}

// Polls the ad state instead of taking a callback. Setting it back to WAITING consumes the result,
// so one finished ad is handled once.
void MinigameComplete::Update() {
    AdvertisementControl* ads = AdvertisementControl::Instance();
    if (ads && ads->currState == AdvertisementControl::AdState::FINISHED) {
        AdComplete();
        SetShown(adButton, false);
        SetShown(collectPanelExitButton, false);
        ads->currState = AdvertisementControl::AdState::WAITING;
    }
}

std::string MinigameComplete::CollectLabel() const {
    const ReaperData* d = State();
    // The clamp keeps the label between 0/5 and 5/5 whatever count is stored. With 2 used it reads
    // "Collect 3/5".
    const int32_t used = d ? std::clamp(d->collectMinigameCount, 0, Allowance) : 0;
    return "Collect " + std::to_string(Allowance - used) + "/" + std::to_string(Allowance);
}

void MinigameComplete::ShowCollectButton() {
    engine::ui::Button* button = collectButton.get();
    if (!button) return;
    button->gameObject().SetActive(true);
    SetShown(timerDisplay, true);
    const ReaperData* d = State();
    // With no record the allowance counts as used up, so the button shows but can't be pressed.
    // CollectLabel makes the opposite choice and reads 5/5 then.
    const int32_t used = d ? d->collectMinigameCount : Allowance;
    // Needs something to collect as well as a use left. After CollectRewards has zeroed both
    // totals this stays false until the next run brings coins.
    button->interactable = (coinsEarned != 0 || coinsCollected != 0) && used < Allowance;
    SetText(collectText, CollectLabel());
}

// Takes over the result of a run, called from MinigameScript::CalculateScore. It clears adWatched_
// so the new run can be doubled once, but neither activates the screen nor refreshes the collect
// button.
void MinigameComplete::GiveStars(int32_t amountStars, int32_t amountCoinsCollected) {
    Comfort::Instance().Buzz();
    Comfort::Instance().Caption("run over");
    coinsCollected = amountCoinsCollected;
    adWatched_ = false;
    starsEarned = std::clamp(amountStars, 0, 3);
    DisplayStars();
}

void MinigameComplete::DisplayStars() {
    // The previous run's display goes first, otherwise a second run would stack its stars on top
    // of the old ones.
    if (starDisplay) world().Destroy(starDisplay.get());
    starDisplay = nullptr;
    // Indexed by star count from 0 to 3, so starTemplates needs four entries. An empty path means
    // that no display is made for that count.
    const std::string& path = starTemplates[static_cast<size_t>(std::clamp(starsEarned, 0, 3))];
    if (!path.empty()) starDisplay = world().Instantiate(path, &transform());
    DisplayRewards();
}

void MinigameComplete::DisplayRewards() {
    const GameControl* gc = GameControl::Instance();
    // Without a GameControl each star is worth 10 coins: 3 stars and 7 found coins read "30 + 7
    // Found".
    coinsEarned = gc ? gc->CommonCurrencyGainedMini(starsEarned) : starsEarned * 10;
    SetText(coinText,
            std::to_string(coinsEarned) + " + " + std::to_string(coinsCollected) + " Found");
}

void MinigameComplete::OpenCollectPanel() {
    SetShown(backtoMainButton, false);
    SetShown(collectPanel, true);
    if (collectPanel) collectPanel->transform().SetAsLastSibling();  // over the star display
    // Added in 64 bits because two large int32 totals could overflow before the text is made.
    const int64_t sum = int64_t{coinsEarned} + coinsCollected;
    SetText(collectPanelCollectButtonText, "Collect " + std::to_string(sum) + " Coins");
    // The ad is offered only when there are coins to double and this run has not been doubled yet.
    if (sum > 0 && !adWatched_) {
        SetShown(adButton, true);
        SetShown(collectPanelExitButton, true);
    }
}

void MinigameComplete::CloseCollectPanel() {
    SetShown(backtoMainButton, true);
    SetShown(collectPanel, false);
}

// Books the reward and spends one use of the allowance. With no record or no use left it returns
// before changing anything, so the coins stay available for a later try.
void MinigameComplete::CollectRewards() {
    ReaperData* d = State();
    if (!d || d->collectMinigameCount >= Allowance) {
        engine::Log::Warning("No collection left to collect the minigame's coins with.");
        return;
    }
    if (collectButton) collectButton->gameObject().SetActive(false);
    SetShown(timerDisplay, false);
    SetShown(backtoMainButton, true);
    CloseCollectPanel();
    gameObject().SetActive(true);
    // Each collect restarts the 120 minute countdown that EnergyUpdate measures from this time,
    // even if an earlier one was still running.
    d->timeAtCollectMinigame = world().Now();
    ++d->collectMinigameCount;
    ++collectedCount;
    // Redraws the icons now, which also turns on the timer after the first use.
    // EnergyUpdate::Update does nothing while that timer is hidden.
    if (auto* allowance = gameObject().GetComponentInChildren<EnergyUpdate>(true))
        allowance->RefreshIcons();
    // The coins and the quest progress are booked at once, so a retry or a return during the
    // counting never loses them; the sequence only shows them arriving.
    const int32_t stars = starsEarned, start = d->currencySouls;
    EarnSouls(*d, int64_t{coinsEarned} + coinsCollected);
    QuestsManager& quests = QuestsManager::Instance();
    const GameControl* gc = GameControl::Instance();
    const std::string game = gc ? gc->minigameName : std::string();
    engine::Log::Info("Minigame collect: " + game + " " +
                      std::to_string(int64_t{coinsEarned} + coinsCollected) + " coins");
    quests.IncrementActiveAndDailyQuests(QGoal::TryGame, game, 1);
    // The star goals add up: a 3 star run advances TryGame, TwoStarGame and ThreeStarGame by 1
    // each, and CollectStars by 3.
    if (stars > 1) quests.IncrementActiveAndDailyQuests(QGoal::TwoStarGame, game, 1);
    if (stars > 2) quests.IncrementActiveAndDailyQuests(QGoal::ThreeStarGame, game, 1);
    quests.IncrementActiveAndDailyQuests(QGoal::Souls, "", static_cast<float>(coinsEarned));
    if (stars > 0) {
        const MinigameScript* controller = MinigameScript::Find(world());
        quests.IncrementActiveAndDailyQuests(QGoal::CollectStars,
                                             controller ? controller->MethodName() : "",
                                             static_cast<float>(stars));
    }
    // Cleared only after the last booking has read them. From here a second collect of the same
    // run would find no coins.
    coinsEarned = coinsCollected = 0;
    // The end value is read back from the record instead of being added up here, so the counter
    // stops at what EarnSouls really left there.
    StartRoutine(Collection(start, d->currencySouls));
}

// Shows the coins arriving in four steps: bar in, count up, hold, bar out. It changes no balance,
// so being stopped halfway costs only the animation.
engine::Routine MinigameComplete::Collection(int32_t from, int32_t to) {
    // A burst left from an earlier collect is removed before the reference is reused, or nothing
    // would be left to destroy it by.
    if (particleObject) world().Destroy(particleObject.get());
    particleObject = nullptr;
    if (!coinBurst.empty()) {
        glm::vec3 at = transform().position();
        if (collectButton) at = collectButton->transform().position();
        particleObject = world().Instantiate(coinBurst, &transform());
        if (particleObject) particleObject->transform().SetPosition(at);
    }
    if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound("CollectCoins");
    Comfort::Instance().Buzz();
    if (engine::anim::Animator* bar = currencyBar.get()) {
        bar->gameObject().SetActive(true);
        bar->SetTrigger("On");
    }
    co_await engine::Wait(BarInOut);
    float timer = CountUp;
    while (timer > 0.0f) {
        timer -= world().deltaTime();
        // The fraction runs from 0 to 1 as the timer falls from 1 to 0. Going from 100 to 140 with
        // 0.25 seconds left gives 0.75, so the label shows 130.
        const float f = std::clamp(1.0f - timer, 0.0f, 1.0f);
        SetText(soulsCurrency,
                std::to_string(from + static_cast<int64_t>(static_cast<double>(to - from) * f)));
        co_await engine::NextFrame();
    }
    // Writes the exact end value, free of any rounding in the fraction.
    SetText(soulsCurrency, std::to_string(to));
    co_await engine::Wait(Hold);
    // The bar is looked up through its reference again after each wait, since a raw pointer taken
    // before could have gone stale in the meantime.
    if (currencyBar) currencyBar->SetTrigger("Off");
    co_await engine::Wait(BarInOut);
    if (currencyBar) currencyBar->gameObject().SetActive(false);
    if (particleObject) world().Destroy(particleObject.get());
    particleObject = nullptr;
}

void MinigameComplete::WatchAd() {
    if (AdvertisementControl* ads = AdvertisementControl::Instance()) ads->ShowAd();
}

void MinigameComplete::AdComplete() {
    // One doubling per run: the flag stays set until GiveStars or ResetMenu clears it.
    if (adWatched_) return;
    adWatched_ = true;
    coinsEarned = Doubled(coinsEarned);
    coinsCollected = Doubled(coinsCollected);
    SetText(coinText, std::to_string(coinsEarned) + " + " + std::to_string(coinsCollected));
    SetText(collectPanelCollectButtonText,
            "Collect " + std::to_string(int64_t{coinsEarned} + coinsCollected) + " Coins");
}

void MinigameComplete::ReturnToMain() {
    if (isLoading) return;
    isLoading = true;
    // The count is passed as a function, so it is read when the routine asks for it and not when
    // the button is pressed. isLoading blocks a second press and also makes
    // ButtonToGameScript::ResetGame refuse a retry.
    StartRoutine(ReturnToMainScene(world(), [this] { return collectedCount; }));
}

// Drops whatever was not collected and hides the screen. collectedCount is kept, because it runs
// over all the runs played before the return to the main scene.
void MinigameComplete::ResetMenu() {
    coinsEarned = coinsCollected = 0;
    adWatched_ = false;
    SetText(coinText, "0");
    SetShown(collectPanel, false);
    gameObject().SetActive(false);
}

// ---- the collect allowance ----

std::string EnergyUpdate::CountdownLabel(engine::TimeSpan elapsed) {
    // One second short of two hours is the largest value for which every part below stays at zero
    // or above.
    const engine::TimeSpan longest =
        engine::TimeSpan::FromMinutes(120) - engine::TimeSpan::FromSeconds(1);
    elapsed = std::clamp(elapsed, engine::TimeSpan(0), longest);
    auto two = [](int32_t v) {
        std::string digits = std::to_string(v);
        if (v < 10) digits.insert(digits.begin(), '0');
        return digits;
    };
    // Counts down by subtracting each part from its maximum. Elapsed 0 gives "+1 = 01:59:59", 30
    // minutes 15 seconds gives "+1 = 01:29:44", and the clamped end gives "+1 = 00:00:00".
    return "+1 = " + two(1 - static_cast<int32_t>(elapsed.TotalHours())) + ":" +
           two(59 - elapsed.Minutes()) + ":" + two(59 - elapsed.Seconds());
}

void EnergyUpdate::RefreshIcons() {
    const ReaperData* d = State();
    const int32_t used = d ? d->collectMinigameCount : 0;
    // The literal 5 matches Allowance, so the two must change together. Used icons fill from the
    // front: with 2 used, icons 0 and 1 are empty and the others full.
    for (size_t i = 0; i < icons.size() && i < 5; ++i)
        if (engine::ui::Image* icon = icons[i].get())
            icon->picture = static_cast<int32_t>(i) < used ? energyEmpty : energyFull;
    // The timer's visibility is also the switch for Update, so with nothing used no time is
    // counted.
    SetShown(Timer, used != 0);
}

void EnergyUpdate::OnEnable() {
    RefreshIcons();
}

void EnergyUpdate::Update() {
    ReaperData* d = State();
    if (!d || !Timer || !Timer->activeSelf()) return;
    const engine::TimeSpan elapsed = world().Now() - d->timeAtCollectMinigame;
    if (elapsed > engine::TimeSpan::FromMinutes(120)) {
        // Restarting from now makes the next use take its own full 120 minutes.
        d->timeAtCollectMinigame = world().Now();
        d->collectMinigameCount = std::max(0, d->collectMinigameCount - 1);
        RefreshIcons();
        // A collection given back while the results are up can be used at once.
        MinigameComplete* results = MinigameComplete::Instance();
        // Only a button that is still visible is refreshed. After a collect it is hidden, and
        // ShowCollectButton would bring it back.
        if (results && results->shown() && results->collectButton &&
            results->collectButton->gameObject().activeSelf())
            results->ShowCollectButton();
        return;
    }
    SetText(timeTillEnergy, CountdownLabel(elapsed));
}

}  // namespace murkle
