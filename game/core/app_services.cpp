/*
 * Connects scene objects to the engine's adverts, file exchange and log, and to the save held by
 * SaveLoad and GameControl. Slow work answers through callbacks that hold a weak ObjectRef, since
 * a component may be destroyed before an advert ends, a file arrives or a message is logged.
 * Failed saves and the advert's countdown are instead polled each frame. Files coming in run from
 * the handler set in SaveTransfer::Start through TakeFile to SaveLoad::Import. SaveTransfer::Start
 * and ErrorToScreen::Start read gameLoadedCorrectly just once, so GameControl must have finished
 * its start-up before them.
 */
#include "game/core/app_services.h"

#include <cmath>
#include <cstdlib>

#include "engine/anim/anim.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/services/services.h"
#include "engine/ui/ui.h"
#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/core/record_limits.h"
#include "game/core/save_load.h"
#include "game/core/wallet.h"

namespace murkle {

using engine::Log;

AdvertisementControl* AdvertisementControl::Instance() {
    return engine::UniqueInstance<AdvertisementControl>();
}

// A copy that loses UniqueAwake returns before claimed_ is set, so only the kept instance is
// marked and carried across scene loads.
void AdvertisementControl::Awake() {
    if (!engine::UniqueAwake(this)) return;
    claimed_ = true;
    gameObject().DontDestroyOnLoad();
}

void AdvertisementControl::Start() {
    currState = AdState::WAITING;
}

// Returns at once; the outcome arrives later in currState, which callers have to watch. Nothing is
// paid out here, whatever the log lines say.
void AdvertisementControl::ShowAd() {
    engine::ObjectRef<AdvertisementControl> self(this);
    engine::Adverts::Instance().Show(placementID, [self](engine::AdResult result) {
        AdvertisementControl* control = self.get();
        if (!control) return;  // the control went away while the advert was up
        switch (result) {
            case engine::AdResult::Failed:
                Log::Info("Video failed to show - Error message shown (reward witheld)");
                control->currState = AdState::FAILED;
                break;
            case engine::AdResult::Skipped:
                Log::Info("Video was skipped - Reward witheld from the player");
                control->currState = AdState::SKIPPED;
                break;
            case engine::AdResult::Finished:
                Log::Info("Video Complete - Reward given to the player");
                control->currState = AdState::FINISHED;
                break;
        }
    });
}

// ---- closing after an animation ----

void DeactivateObject::StartAnimClose() {
    StartRoutine(CloseAfterClip());
}

// The clip length comes from the Animator on this component's own object, not on objectToClose.
// Without an Animator the wait is zero seconds. The target is tested after the wait because it may
// be destroyed meanwhile.
engine::Routine DeactivateObject::CloseAfterClip() {
    const auto* animator = gameObject().GetComponent<engine::anim::Animator>();
    co_await engine::Wait(animator ? animator->FirstClipLength() : 0.0f);
    if (objectToClose) objectToClose->SetActive(false);
}

// ---- the save notice ----

void SaveFailedNotice::Start() {
    // Starting from the current count keeps failures from before this notice existed off the
    // screen.
    seenFailures_ = SaveLoad::Instance().failedSaves;
    if (engine::GameObject* c = card.get()) c->SetActive(false);
}

void SaveFailedNotice::Update() {
    const int failures = SaveLoad::Instance().failedSaves;
    // Comparing counts rather than a flag lets a new failure restart the full ShowSeconds while
    // the card is still up. Several failures between two frames give one notice.
    if (failures > seenFailures_) {
        seenFailures_ = failures;
        shownFor = ShowSeconds;
        if (auto* text = dynamic_cast<engine::ui::Text*>(label.get())) text->text = Text;
        if (engine::GameObject* c = card.get()) c->SetActive(true);
    } else if (shownFor > 0.0f) {
        shownFor -= world().deltaTime();
        if (shownFor <= 0.0f)
            if (engine::GameObject* c = card.get()) c->SetActive(false);
    }
}

// ---- the player's copies of the save ----

namespace {

// Does nothing when the reference is empty or the component is not a Text, so callers need not
// check their labels.
void SetLabel(const engine::ObjectRef<engine::Component>& label, const std::string& text) {
    if (auto* t = dynamic_cast<engine::ui::Text*>(label.get())) t->text = text;
}

// "23 Dec 2026, 09:00" from a backup named murkleData-20261223-090000.sav.
std::string WhenOf(const std::string& path) {
    static constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The last dash splits date from time. In murkleData-20261223-090000.sav it is at index 19, so
    // the date is the 8 characters from 11 and the time the 6 from 20.
    const size_t dash = path.rfind('-');
    // The dash must have 8 characters before it, or dash - 8 would wrap round as an unsigned
    // number, and 6 after it for the time.
    if (dash == std::string::npos || dash < 8 || path.size() < dash + 7) return "an earlier day";
    const std::string day = path.substr(dash - 8, 8), time = path.substr(dash + 1, 6);
    const int month = std::atoi(day.substr(4, 2).c_str());
    // atoi gives 0 for text that is not a number, so this also stops a malformed name from
    // indexing outside Months.
    if (month < 1 || month > 12) return "an earlier day";
    // Going through atoi drops a leading zero from the day, so "03" becomes "3". The hour and
    // minute stay as text and keep theirs; the seconds are left out.
    return std::to_string(std::atoi(day.substr(6, 2).c_str())) + " " + Months[month - 1] + " " +
           day.substr(0, 4) + ", " + time.substr(0, 2) + ":" + time.substr(2, 2);
}

}  // namespace

void SaveTransfer::Start() {
    engine::FileExchange& files = engine::FileExchange::Instance();
    if (!files.pick) {  // files come by being dropped: the control says so, on one line
        SetLabel(importLabel, "Drop .sav here");
        // Scales whatever size the scene gave the label, so 40 becomes 34.
        if (auto* t = dynamic_cast<engine::ui::Text*>(importLabel.get())) t->fontSize *= 0.85f;
    }
    engine::ObjectRef<SaveTransfer> self(this);
    files.onFile = [self](const std::string& name, const std::vector<uint8_t>& bytes) {
        if (SaveTransfer* t = self.get()) t->TakeFile(name, bytes);
    };
    if (engine::GameObject* card = offerCard.get()) card->SetActive(false);
    // A save that exists but could not be read: the newest good backup may stand in.
    const GameControl* gc = GameControl::Instance();
    SaveLoad& saves = SaveLoad::Instance();
    // The file check keeps the offer away when loading failed but there is no save on disk to
    // replace.
    if (gc && !gc->gameLoadedCorrectly && engine::FileExists(saves.SavePath())) {
        // An empty path means no good backup was found; the card then stays hidden and the error
        // log stays in view.
        offeredBackup = saves.NewestGoodBackup();
        if (!offeredBackup.empty()) {
            const std::string offer = "Your saved game could not be read. The backup from " +
                                      WhenOf(offeredBackup) + " can be played instead.";
            SetLabel(offerText, offer);
            engine::Log::Info("Backups: " + offer);
            if (engine::GameObject* card = offerCard.get()) card->SetActive(true);
            // The on-screen error log would show through the card; it waits for the answer.
            if (engine::GameObject* log = world().Find("ErrorLog")) {
                log->SetActive(false);
                // Remembered so that DeclineBackup can bring the log back; it stays empty when the
                // scene has no such object.
                hiddenLog_ = log;
            }
        }
    }
}

void SaveTransfer::Say(std::string text) {
    message = std::move(text);
    SetLabel(status, message);
    engine::Log::Info("Backups: " + message);
}

void SaveTransfer::Export() {
    SaveLoad& saves = SaveLoad::Instance();
    engine::FileExchange& files = engine::FileExchange::Instance();
    std::string error;
    // Where the host can download, the save is built in memory and handed over; otherwise SaveLoad
    // writes the copy itself and fills in path for the message.
    if (files.download) {
        std::vector<uint8_t> bytes;
        if (!saves.ExportBytes(bytes, error))
            return Say("The game could not be exported: " + error);
        files.download(SaveLoad::ExportName, bytes);
        return Say(std::string("Your game was downloaded as ") + SaveLoad::ExportName + ".");
    }
    std::string path;
    if (!saves.ExportToBackups(path, error)) return Say("The game could not be exported: " + error);
    Say("Your game was copied to " + path);
}

void SaveTransfer::Import() {
    engine::FileExchange& files = engine::FileExchange::Instance();
    // This only opens the picker. The chosen file comes later through onFile to TakeFile, which
    // then replaces this status line.
    if (files.pick) {
        files.pick();
        return Say("Choose a saved game (.sav) to import.");
    }
    Say(DropHint);
}

void SaveTransfer::TakeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string error;
    // The refusal message promises an unchanged game, so Import has to reject bad bytes before it
    // touches the record.
    if (!SaveLoad::Instance().Import(bytes, error))
        return Say(name + " was not imported (" + error + "). Your game is as it was.");
    Say(name + " was imported.");
}

void SaveTransfer::UseBackup() {
    std::vector<uint8_t> bytes;
    std::string error;
    // Import runs only if the read succeeded, so error holds the reason of whichever step failed.
    // On failure the card stays up and the player can still decline.
    if (!engine::ReadWholeFile(offeredBackup, bytes, error, MaxSaveFileBytes) ||
        !SaveLoad::Instance().Import(bytes, error)) {
        SetLabel(offerText, "The backup could not be used either (" + error + ").");
        return;
    }
    if (engine::GameObject* card = offerCard.get()) card->SetActive(false);
}

void SaveTransfer::DeclineBackup() {
    if (engine::GameObject* card = offerCard.get()) card->SetActive(false);
    if (engine::GameObject* log = hiddenLog_.get()) log->SetActive(true);
}

// ---- the screenshot ----

engine::Routine TakePicture::Capture() {
    co_await engine::NextFrame();
    // The canvas must be hidden before the wait for the end of the frame, so that the frame being
    // captured is drawn without it.
    if (engine::GameObject* canvas = canvasObject.get()) canvas->SetActive(false);
    co_await engine::EndOfFrame();
    const std::string folder = world().dataPath + "/Screenshots";
    const std::string path = folder + "/screenshot.png";
    if (!world().screenshotHook) {
        Log::Warning("This host does not draw, so no screenshot was taken.");
    } else if (!engine::MakeFolders(folder) || !world().screenshotHook(path)) {
        Log::Error("The screenshot could not be saved to " + path);
    } else {
        // Set only on success, so after a failed attempt it still names the previous picture.
        lastSaved = path;
    }
    // Every branch above falls through to here. An early return after a failure would leave the
    // player without an interface.
    if (engine::GameObject* canvas = canvasObject.get()) canvas->SetActive(true);
}

void GameDataManipulator::Start() {
    if (!manipulateMurkle) return;
    GameControl* gc = GameControl::Instance();
    if (!gc) return;
    // A reference to the live record, so the test values replace the player's own.
    ReaperData& d = gc->murkleData;
    d.emotionalState = emotionalState;
    // The ceiling is derived from the mood, as GameControl::FollowMood does, so the two agree.
    d.maxMotivation = MaxMotivationFor(emotionalState);
    d.motivationAmount = motivationAmount;
    d.currencySouls = currencySouls;
    d.currencyGems = currencyGems;
    // PURCHASED and AVAILABLE set one flag each and leave the other as it was. GetPurchasedCount
    // wants both, so only OWNED is sure to make every named item count.
    switch (itemState) {
        case ITEMSTATE::PURCHASED:
            for (CustomisationData& c : d.murkleCust)
                for (ItemStatus& item : c.items)
                    item.isPurchased = true;
            break;
        case ITEMSTATE::AVAILABLE:
            for (CustomisationData& c : d.murkleCust)
                for (ItemStatus& item : c.items)
                    item.isAvailable = true;
            break;
        case ITEMSTATE::OWNED:
            gc->DebugMakeAllItemsAvailableAndPurchased();
            break;
        case ITEMSTATE::NONE:
            break;
    }
}

}  // namespace murkle

namespace murkle {

void GameVersion::OnEnable() {
    if (auto* label = gameObject().GetComponent<engine::ui::Text>())
        label->text = "Version: " + world().version;
}

void ErrorToScreen::Start() {
    const GameControl* gc = GameControl::Instance();
    // Without a GameControl the log stays visible, as it does after a failed load.
    if (gc && gc->gameLoadedCorrectly) gameObject().SetActive(false);
}

void ErrorToScreen::OnEnable() {
    if (auto* label = gameObject().GetComponent<engine::ui::Text>()) label->fontSize = 50.0f;
    engine::ObjectRef<ErrorToScreen> self(this);
    subscription_ = Log::Subscribe([self](const engine::LogMessage& m) {
        ErrorToScreen* log = self.get();
        if (!log || (m.type != engine::LogType::Error && m.type != engine::LogType::Exception))
            return;
        std::string entry =
            "\n [" + std::string(engine::LogTypeName(m.type)) + "] : " + std::string(m.message);
        if (m.type == engine::LogType::Exception) {
            // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "\n" + string here.
            entry += '\n';
            entry.append(m.stackTrace);
        }
        // The queue outlives disabling, so when the log is shown again the next error appears
        // below the earlier ones.
        log->queue.push_back(std::move(entry));
        log->shown.clear();
        for (const std::string& e : log->queue)
            log->shown += e;
        if (auto* label = log->gameObject().GetComponent<engine::ui::Text>())
            label->text = log->shown;
    });
}

void ErrorToScreen::OnDisable() {
    if (subscription_) Log::Unsubscribe(subscription_);
    // Zero stands for no subscription, so a second disable does not unsubscribe twice.
    subscription_ = 0;
}

void DebugQuestSets::Start() {
    // questsOn governs both the quest and the sets button; toysOn governs only the play button.
    for (auto* button : {questButton.get(), setsButton.get()})
        if (button) button->SetActive(questsOn);
    if (engine::GameObject* play = playButton.get()) play->SetActive(toysOn);
}

}  // namespace murkle

namespace murkle {

void AdvertScreen::Update() {
    const engine::Adverts& adverts = engine::Adverts::Instance();
    if (engine::GameObject* c = card.get()) {
        // Switches the card only when its state differs from the service's, not on every frame.
        if (c->activeSelf() != adverts.showing()) c->SetActive(adverts.showing());
    }
    if (auto* label = dynamic_cast<engine::ui::Text*>(countdown.get());
        label && adverts.showing()) {
        // Rounding up makes 4.2 seconds show as 5 and 0.3 as 1, so 0 appears only once no time is
        // left.
        const int seconds = static_cast<int>(std::ceil(adverts.secondsLeft()));
        label->text = "Your reward in " + std::to_string(seconds);
    }
}

}  // namespace murkle
