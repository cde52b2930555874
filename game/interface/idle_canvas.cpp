// The idle rewards screen: how long the pet reaped alone, the energy it spent, the souls and
// gems it earned, the advert that doubles them, and collecting.
#include "engine/core/log.h"
#include "game/audio/audio.h"
#include "game/comfort/comfort.h"
#include "game/core/app_services.h"
#include "game/core/game_control.h"
#include "game/core/wallet.h"
#include "game/interface/interface.h"
#include "game/quests/quests.h"

namespace murkle {

namespace {

// Shows what the pet earned while the player was away and pays it out on collect. The figures are
// read from GUIStateController: the opening step fills in the texts and starts a routine that
// counts the souls up over several frames. Meanwhile the per-frame update watches for a finished
// advert, which doubles the shared totals in place. Collecting pays whatever those totals then
// hold, returns to the main state and destroys the screen.
constexpr float PhaseSeconds = 2.0f;

// Does not clamp t, so callers keep it between 0 and 1.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

void SetText(engine::ObjectRef<engine::ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void IdleCanvas::Start() {
    DisplayInfo();
}

void IdleCanvas::DisplayInfo() {
    GUIStateController* gui = GUIStateController::Instance();
    const GameControl* gc = GameControl::Instance();
    if (!gui || !gc) return;
    // With nothing earned there is nothing to collect, so the screen removes itself before any
    // count starts.
    if (gui->gemsGained == 0 && gui->soulsGained == 0) {
        gui->SetState(GUIStateController::State::MAIN);
        world().Destroy(&gameObject());
        return;
    }
    const TimeSpan away = gc->timeDiff;
    SetText(timeAway, "Days: " + std::to_string(away.Days()) +
                          ". Hours: " + std::to_string(away.Hours()) +
                          ". Minutes: " + std::to_string(away.Minutes()));
    if (motivationBar) {
        if (auto* r = motivationBar->gameObject().GetComponent<engine::ui::RectTransform>())
            r->sizeDelta = {450.0f, 100.0f};
        motivationBar->SetMaxValue(static_cast<float>(gc->murkleData.maxMotivation));
        motivationBar->SetValue(gui->motivStartEnd[0]);
    }
    if (IconObject) {
        if (gui->soulsGained != 0) {
            // A pet that had energy left when the player went away starts with the high picture;
            // Count() may switch it to the low one later.
            IconObject->picture = gui->motivStartEnd[0] > 0.0f ? MurkleIconHigh : MurkleIconLow;
        } else {
            // Only gems were earned, so there is no reaping to picture.
            IconObject->gameObject().SetActive(false);
        }
    }
    SetText(soulsCollected, "0");
    SetText(gemsCollected, std::to_string(gui->gemsGained));
    StartRoutine(Count());
}

// Animates in two phases with a pause between, each skipped when it has no souls to add. The cubed
// fraction makes the number start slowly and finish fast: counting from 0 to 40, it shows 5 after
// one second of the two.
engine::Routine IdleCanvas::Count() {
    GUIStateController* gui = GUIStateController::Instance();
    if (!gui) co_return;
    auto resetHand = [this] {
        if (timerRotate) timerRotate->transform().localRotation = glm::quat(1, 0, 0, 0);
    };
    // The energy the pet spent reaping.
    if (gui->motivCoinStartEnd[1] > 0.0f) {
        for (float timer = 0.0f; timer < PhaseSeconds;) {
            timer += world().deltaTime();
            // The last frame usually overshoots the phase; capping the timer ends the fraction at
            // exactly 1.
            const float f = std::min(timer, PhaseSeconds) / PhaseSeconds;
            if (motivationBar)
                motivationBar->SetValue(Lerp(gui->motivStartEnd[0], gui->motivStartEnd[1], f * f));
            // Checked every frame because an advert can finish in mid-count, and the count would
            // then overwrite the doubled number.
            if (!paidShown_)
                SetText(soulsCollected,
                        std::to_string(static_cast<int32_t>(Lerp(
                            gui->motivCoinStartEnd[0], gui->motivCoinStartEnd[1], f * f * f))));
            co_await engine::NextFrame();
        }
        // Sets the exact end values, since float rounding in the interpolation could leave the
        // truncated number one short.
        if (motivationBar) motivationBar->SetValue(gui->motivStartEnd[1]);
        if (!paidShown_)
            SetText(soulsCollected,
                    std::to_string(static_cast<int32_t>(gui->motivCoinStartEnd[1])));
        resetHand();
    }
    co_await engine::Wait(1.0f);
    // Then the time it reaped with no energy left, slowly.
    if (gui->timeCoinStartEnd[1] > gui->timeCoinStartEnd[0]) {
        if (IconObject) IconObject->picture = MurkleIconLow;
        for (float timer = 0.0f; timer < PhaseSeconds;) {
            timer += world().deltaTime();
            const float f = std::min(timer, PhaseSeconds) / PhaseSeconds;
            if (!paidShown_)
                SetText(soulsCollected,
                        std::to_string(static_cast<int32_t>(
                            Lerp(gui->timeCoinStartEnd[0], gui->timeCoinStartEnd[1], f * f * f))));
            // One full turn over the phase, speeding up: a quarter turn at half time.
            if (timerRotate) timerRotate->transform().SetLocalEulerAngles({0, 0, -360.0f * f * f});
            co_await engine::NextFrame();
        }
        resetHand();
    }
    // The count ends on what will be paid, doubled or not.
    SetText(soulsCollected, std::to_string(gui->soulsGained));
}

void IdleCanvas::Update() {
    AdvertisementControl* ads = AdvertisementControl::Instance();
    if (ads && ads->currState == AdvertisementControl::AdState::FINISHED) {
        AdComplete();
        if (adButton) adButton->SetActive(false);
        // Leaving FINISHED makes one advert pay once; otherwise the next frame would double the
        // totals again.
        ads->currState = AdvertisementControl::AdState::WAITING;
    }
}

void IdleCanvas::WatchAd() {
    // Starts watching before the advert is requested, so an immediate failure is noticed too.
    if (adNotice) adNotice->Watch();
    if (AdvertisementControl* ads = AdvertisementControl::Instance()) ads->ShowAd();
}

// Writes the doubled amounts back to the controller, which is where UpdateMurkleInfo() reads the
// payment. Every call doubles again, so it must run once per advert.
void IdleCanvas::AdComplete() {
    GUIStateController* gui = GUIStateController::Instance();
    if (!gui) return;
    gui->soulsGained = Doubled(gui->soulsGained);
    gui->gemsGained = Doubled(gui->gemsGained);
    paidShown_ = true;
    SetText(soulsCollected, std::to_string(gui->soulsGained));
    SetText(gemsCollected, std::to_string(gui->gemsGained));
}

void IdleCanvas::UpdateMurkleInfo() {
    GUIStateController* gui = GUIStateController::Instance();
    GameControl* gc = GameControl::Instance();
    if (!gui || !gc) return;
    ReaperData& d = gc->murkleData;
    // Read before Earn() changes the balances, because RewardsCollected() needs the counts from
    // before the payment.
    const int32_t startCoins = d.currencySouls, startGems = d.currencyGems;
    // Gems are paid only when gainedPremium is set, whatever gemsGained holds.
    Earn(d, {gui->soulsGained, gui->gainedPremium ? gui->gemsGained : 0});
    // The souls are already paid here, so a quest error is logged and the rest of the collection
    // still runs.
    try {
        QuestsManager::Instance().IncrementActiveAndDailyQuests(
            QGoal::Souls, "", static_cast<float>(gui->soulsGained));
    } catch (const std::exception&) {
        engine::Log::Error("Quest Manager update broke.");
    }
    gui->murkleGreeting = true;
    gui->SetState(GUIStateController::State::MAIN);
    gc->collectedRewards = true;
    gui->RewardsCollected(startCoins, startGems, gui->gainedPremium);
    if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound("CollectCoins");
    Comfort::Instance().Buzz();
    world().Destroy(&gameObject());
}

}  // namespace murkle
