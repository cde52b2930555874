/*
 * Moves the live record held by GameControl to and from the save file, and fills it with starting
 * values when there is no file. Saving stamps a copy of the record, encodes it and replaces the
 * file atomically. Loading decodes into a separate record, swaps it in, rebuilds its item statuses
 * against the catalogue and clamps its values, putting the old record back if the items cannot be
 * matched. fileCust_ holds the file's statuses only during that rebuild, while latestSaveTime_
 * carries the last stored time from a load or save to the next save.
 */
#include "game/core/save_load.h"

#include <algorithm>

#include "engine/core/core.h"
#include "game/catalogues/catalogues.h"
#include "game/catalogues/crash_control.h"
#include "game/core/game_control.h"
#include "game/core/record_limits.h"
#include "game/core/save_codec.h"
#include "game/core/wallet.h"

namespace murkle {
namespace {

using engine::Log;

// Null while there is no GameControl; the callers test for it and then do nothing.
ReaperData* Live() {
    GameControl* gc = GameControl::Instance();
    return gc ? &gc->murkleData : nullptr;
}

// Every catalogue item once, in catalogue order, with both flags false.
std::vector<CustomisationData> FreshStatuses() {
    const CustomisationCatalogue& catalogue = CustomisationCatalogue::Instance();
    // Sized up front so that the index is the slot number even for a slot with no items.
    std::vector<CustomisationData> out(CustomisationCatalogue::SlotCount);
    for (int s = 0; s < CustomisationCatalogue::SlotCount; ++s)
        for (const CustItemDetails& item :
             catalogue.customisationsData[static_cast<size_t>(s)].items) {
            ItemStatus status;
            // An item without a key keeps its name unset, which is what ReportMissingNames looks
            // for.
            if (!item.nameKey.empty()) status.itemName = item.nameKey;
            out[static_cast<size_t>(s)].items.push_back(std::move(status));
        }
    return out;
}

// The number of catalogue items of each wearable slot, for the worn item indices.
std::vector<int> WearableSlotSizes() {
    const CustomisationCatalogue& catalogue = CustomisationCatalogue::Instance();
    std::vector<int> sizes;
    // Both limits apply because the sizes are read from the catalogue: the wearable slots are its
    // first ones, and the index must stay inside it.
    for (int s = 0; s < WearableSlotCount && s < CustomisationCatalogue::SlotCount; ++s)
        sizes.push_back(
            static_cast<int>(catalogue.customisationsData[static_cast<size_t>(s)].items.size()));
    return sizes;
}

// Does not stop at the first unnamed item: if CrashGame returns, the loop goes on and reports the
// next one.
void ReportMissingNames(const std::vector<CustomisationData>& statuses, const char* report) {
    for (const CustomisationData& c : statuses)
        for (const ItemStatus& item : c.items)
            if (!item.itemName) {
                Log::Error("itemDetails in the loading process has failed. Closing Application.");
                CrashControl::Instance().CrashGame(report);
            }
}

}  // namespace

SaveLoad& SaveLoad::Instance() {
    return engine::World::Current().Service<SaveLoad>();
}

std::string SaveLoad::SavePath() const {
    return engine::World::Current().dataPath + "/murkleData.sav";
}

// Works on a copy, so the live record keeps its own start time and tutorial flags. currDate is
// blanked because Apply keeps the running game's value anyway, and prevDate becomes the time of
// this save.
ReaperData SaveLoad::RecordToWrite(const ReaperData& live, DateTime now) {
    ReaperData copy = live;
    copy.currDate = DateTime(0, DateTime::Kind::Unspecified);
    copy.prevDate = now;
    copy.runTutorial.reset();
    return copy;
}

// Takes the latest of four times. If the last save was at 18:00 and the clock now says 15:00, the
// result is still 18:00.
DateTime SaveLoad::SaveTime(const ReaperData& live, DateTime now) const {
    // Never earlier than a time already stored: a clock moved back and then forward again
    // must not pay the same hours twice.
    return std::max({now, latestSaveTime_, live.timeAtLastPat, live.timeAtCollectMinigame});
}

void SaveLoad::Save() {
    GameControl* gc = GameControl::Instance();
    // Before the rewards are collected nothing is written and the failure fields stay as they are.
    // A save at that point would replace the stored prevDate with a newer time.
    if (!gc || !gc->collectedRewards) return;
    // InRange is applied after the maximum is taken, so it also covers times that came from the
    // record and not from the clock.
    const ReaperData record = RecordToWrite(
        gc->murkleData, SaveTime(gc->murkleData, engine::World::Current().Now()).InRange());
    const std::string path = SavePath();
    std::vector<uint8_t> bytes;
    std::string error;
    // The file is touched only if encoding succeeded, and error holds the message of whichever
    // step failed.
    if (!EncodeReadable(record, bytes, error) || !engine::WriteFileAtomically(path, bytes, error)) {
        // failedSaves only grows here, while lastSaveFailed describes the latest attempt and is
        // cleared by the next save that works.
        ++failedSaves;
        lastSaveFailed = true;
        Log::Error("Error Type: SaveLoad. The game could not be saved (" + error + "); " +
                   (engine::IsRegularFile(path)
                        ? "the previous save is kept."
                        : "there is no earlier save, so nothing of this game is on disk yet.") +
                   " It is tried again at the next save.");
        return;
    }
    lastSaveFailed = false;
    // Set only once the file is written, so a failed save does not move the stored time forward.
    // It takes the stamped value from the record and not the raw clock.
    latestSaveTime_ = record.prevDate;
}

// True means the game has a usable record, either loaded or new. On false the save file stays
// where it is and no starting values are set, so an unreadable save is not taken for a new game.
bool SaveLoad::Load() {
    GameControl* gc = GameControl::Instance();
    if (!gc) return false;
    const std::string path = SavePath();
    // A save cut off by a crash leaves its temporary file; the finished file is what counts.
    engine::RemoveStaleTemporaries(path);
    // Only a path with nothing at it is a new game: a broken link (a save on a drive that is
    // not mounted), a folder or a device there is an unreadable save, left as it is.
    if (!engine::PathTaken(path)) {
        // The record is filled before the purchased count is taken, so that the count is made on
        // the new item statuses.
        SetStartingMurkleValues();
        gc->brandNewGame = true;
        gc->purchasedCount = gc->GetPurchasedCount();
        return true;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    // The size limit keeps a huge file from being read into memory whole.
    const bool read = engine::ReadWholeFile(path, bytes, error, MaxSaveFileBytes);
    if (!read)
        Log::Error("Error Type: SaveLoad. The save file cannot be read; it is left as it is.");
    // Apply runs only on bytes that were read in full; either failure leaves its reason in error
    // for the warning below.
    if (!read || !Apply(bytes, error)) {
        Log::Error("Error Type: SaveLoad. Data failed to translate from file.");
        Log::Warning("Save file problem: " + error);
        return false;
    }
    // Comes after Apply, so only bytes that loaded are backed up. They are the bytes as read,
    // before any clamping, and go with the save time found in the record.
    BackUp(bytes, gc->murkleData.prevDate);
    return true;
}

// Decoding and the string check work on a local record, so a failure there never touches the live
// one. From the swap on, a failure has to put back the copy in before.
bool SaveLoad::Apply(const std::vector<uint8_t>& bytes, std::string& error) {
    GameControl* gc = GameControl::Instance();
    // The comma expression sets the message and yields false in a single return; the same form is
    // used below.
    if (!gc) return (error = "no game to load into", false);
    ReaperData loaded;
    if (!DecodeReaperData(bytes, loaded, error)) return false;
    if (const auto field = OverlongString(loaded))
        return (error = "the string " + *field + " is longer than any real one", false);
    // Everything but this run's start time and the unused tutorial flags comes from the file.
    const DateTime currDate = gc->murkleData.currDate;
    // A full copy and not a move, because gc->murkleData must be whole again if the items do not
    // match, and the tutorial flags are taken from it as well.
    const ReaperData before = gc->murkleData;
    gc->murkleData = std::move(loaded);
    gc->murkleData.currDate = currDate;
    gc->murkleData.runTutorial = before.runTutorial;
    // Must follow the swap: the rebuild takes the file's statuses out of the live record.
    if (!DataTransferLoadCustomisationData()) {
        gc->murkleData = before;  // a failed load leaves the live state as it was
        return (error = "its items do not match the game's catalogue", false);
    }
    // Values out of their range (an edited or damaged file) are brought back into it; the rest
    // of the file is kept.
    for (const RangeFix& fix : ClampRecord(gc->murkleData, WearableSlotSizes()))
        Log::Warning("Save value out of range: " + fix.Describe());
    // Taken after clamping, so the next save compares its time with the value the game really
    // holds.
    latestSaveTime_ = gc->murkleData.prevDate;
    gc->purchasedCount = gc->GetPurchasedCount();
    return true;
}

// Looks for the name in the file's statuses for one slot and copies its two flags into data. The
// caller's index is tried first, as it fits while file and catalogue have the same order. If an
// item was inserted at position 2, the old item 2 is now asked for at 3, misses there and is found
// by the scan. On false, data is unchanged.
bool SaveLoad::FindMurkleCustName(ItemStatus& data, const std::string& name, int32_t slotIndex,
                                  int32_t firstCheckIndex) const {
    // A file with fewer slots than the catalogue ends here, and the caller then uses the defaults
    // for that slot's items.
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= fileCust_.size()) return false;
    const std::vector<ItemStatus>& items = fileCust_[static_cast<size_t>(slotIndex)].items;
    const ItemStatus* found = nullptr;
    if (firstCheckIndex >= 0 && static_cast<size_t>(firstCheckIndex) < items.size() &&
        items[static_cast<size_t>(firstCheckIndex)].itemName == name) {
        found = &items[static_cast<size_t>(firstCheckIndex)];
        if (!found->itemName) {
            Log::Error("Save data corruption at customisation names.");
            CrashControl::Instance().CrashGame("Error Type: loading issue #03");
        }
    } else {
        // With a duplicated name the scan takes the first entry, though a match at the caller's
        // index has already won over it.
        for (const ItemStatus& item : items)
            if (item.itemName == name) {
                found = &item;
                break;
            }
    }
    if (!found) return false;
    data.isPurchased = found->isPurchased;
    data.isAvailable = found->isAvailable;
    return true;
}

// Rebuilds the statuses so that they hold exactly the catalogue's items in its order. Items known
// to the file keep their flags, new ones get the catalogue's defaults, and file entries that the
// catalogue no longer has are dropped.
bool SaveLoad::DataTransferLoadCustomisationData() {
    ReaperData* live = Live();
    if (!live) return false;
    // The move leaves the live list without usable content, so each way out below must fill it
    // again.
    fileCust_ = std::move(live->murkleCust);
    std::vector<CustomisationData> rebuilt = FreshStatuses();
    ReportMissingNames(rebuilt, "Error Type: loading issue #01b");
    const CustomisationCatalogue& catalogue = CustomisationCatalogue::Instance();
    for (size_t s = 0; s < rebuilt.size(); ++s) {
        for (size_t i = 0; i < rebuilt[s].items.size(); ++i) {
            ItemStatus& entry = rebuilt[s].items[i];
            const std::string name = entry.itemName.value_or("");
            if (FindMurkleCustName(entry, name, static_cast<int32_t>(s), static_cast<int32_t>(i)))
                continue;
            // Only an item that the file does not have needs defaults, so a missing entry goes
            // unnoticed here while the save still knows the item.
            if (!catalogue.HasDefaults(name)) {
                Log::Error("purchasedDefaults does not have key: " + name +
                           ". Closing Application.");
                CrashControl::Instance().CrashGame("Error Type: loading issue #02");
                // Reached if CrashGame returns: the file's statuses go back into the record, so it
                // is not left with a moved-from list.
                live->murkleCust = std::move(fileCust_);
                fileCust_.clear();
                return false;
            }
            const ItemDefaults defaults = catalogue.Defaults(name);
            entry.isPurchased = defaults.isPurchased;
            entry.isAvailable = defaults.isAvailable;
        }
    }
    // The new list goes in only when it is complete, so the record never shows a half-built one.
    live->murkleCust = std::move(rebuilt);
    fileCust_.clear();
    return true;
}

// ---- a new game ----

void SaveLoad::SetStartingMurkleValues() {
    // The order matters in two places: prevDate copies currDate, and maxMotivation is worked out
    // from emotionalState, so each must come after the value it reads.
    CurrDateDefault();
    PrevDateDefault();
    TimeSinceLastIdlePremiumDefault();
    MotivationAmountDefault();
    EmotionalStateDefault();
    MaxMotivationDefault();
    CurrencySoulsDefault();
    CurrencyGemsDefault();
    CustItemsDefault();
    G_EquippedDefault();
    BGEquippedDefault();
    EyeColourEquippedDefault();
    PatMotivationSoFarDefault();
    TimeAtLastPatDefault();
    CollectMinigameCountDefault();
    TimeAtCollectMinigameDefault();
    MutedDefaults();
    VolumeDefaults();
    CurrMainTrackDefault();
    TutorialStageDefault();
    QuestsDefault();
}

void SaveLoad::CurrDateDefault() {
    if (ReaperData* d = Live()) d->currDate = engine::World::Current().Now();
}
void SaveLoad::PrevDateDefault() {
    // Copies currDate instead of asking the clock again, so the two are exactly equal and a new
    // game starts with no time passed between them.
    if (ReaperData* d = Live()) d->prevDate = d->currDate;
}
void SaveLoad::TimeSinceLastIdlePremiumDefault() {
    if (ReaperData* d = Live()) d->timeSinceLastIdlePremium = TimeSpan(0);
}
void SaveLoad::MotivationAmountDefault() {
    if (ReaperData* d = Live()) d->motivationAmount = 48.0f;
}
void SaveLoad::EmotionalStateDefault() {
    if (ReaperData* d = Live()) d->emotionalState = 2;
}
void SaveLoad::MaxMotivationDefault() {
    // Reads the emotional state just set, which is 2 in a new game. Called before
    // EmotionalStateDefault it would use the old state.
    if (ReaperData* d = Live()) d->maxMotivation = MaxMotivationFor(d->emotionalState);
}
void SaveLoad::CurrencySoulsDefault() {
    if (ReaperData* d = Live()) d->currencySouls = 550;
}
void SaveLoad::CurrencyGemsDefault() {
    if (ReaperData* d = Live()) d->currencyGems = 50;
}

// Builds the list aside from the catalogue and stores it whole at the end. Unlike the rebuild
// after a load, an item without defaults does not stop it.
void SaveLoad::CustItemsDefault() {
    ReaperData* d = Live();
    if (!d) return;
    std::vector<CustomisationData> statuses = FreshStatuses();
    const CustomisationCatalogue& catalogue = CustomisationCatalogue::Instance();
    for (CustomisationData& c : statuses)
        for (ItemStatus& item : c.items) {
            // Every catalogue item has defaults; one that has not starts hidden and unowned.
            if (!item.itemName || !catalogue.HasDefaults(*item.itemName)) continue;
            const ItemDefaults defaults = catalogue.Defaults(*item.itemName);
            item.isAvailable = defaults.isAvailable;
            item.isPurchased = defaults.isPurchased;
        }
    ReportMissingNames(statuses, "Error Type: loading issue #01a");
    d->murkleCust = std::move(statuses);
}

void SaveLoad::G_EquippedDefault() {
    ReaperData* d = Live();
    if (!d) return;
    // Both arrays are indexed by wearable slot. Slots 0, 7 and 9 start worn, with item 0 in the
    // first two and item 1 in slot 9.
    d->g_equipped = {true, false, false, false, false, false, false, true, false, true};
    d->g_itemID = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
}
void SaveLoad::BGEquippedDefault() {
    if (ReaperData* d = Live()) d->bg_main_set = "01_bg_grave";
}
void SaveLoad::EyeColourEquippedDefault() {
    // Goes through GameControl's setter, where the neighbouring defaults write the record
    // directly.
    if (GameControl* gc = GameControl::Instance()) gc->SetEyeColour(0.0f, 1.0f, 1.0f, 1.0f);
}
void SaveLoad::PatMotivationSoFarDefault() {
    if (ReaperData* d = Live()) d->patsMotivationSoFar = 0;
}
void SaveLoad::TimeAtLastPatDefault() {
    // SaveTime counts this stamp among its candidates, so a save cannot be dated before it. The
    // minigame stamp below works the same way.
    if (ReaperData* d = Live()) d->timeAtLastPat = engine::World::Current().Now();
}
void SaveLoad::CollectMinigameCountDefault() {
    if (ReaperData* d = Live()) d->collectMinigameCount = 0;
}
void SaveLoad::TimeAtCollectMinigameDefault() {
    if (ReaperData* d = Live()) d->timeAtCollectMinigame = engine::World::Current().Now();
}
void SaveLoad::MutedDefaults() {
    ReaperData* d = Live();
    if (!d) return;
    d->soundMuted = d->musicMuted = d->ambientMuted = false;
}
void SaveLoad::VolumeDefaults() {
    ReaperData* d = Live();
    if (!d) return;
    d->soundVolume = 1.0f;
    d->musicVolume = 0.8f;
    d->ambientVolume = 0.7f;
}
void SaveLoad::CurrMainTrackDefault() {
    if (ReaperData* d = Live()) d->currentMainTrack = "v2";
}
void SaveLoad::TutorialStageDefault() {
    if (ReaperData* d = Live()) d->tutorialStage = 0;
}
void SaveLoad::QuestsDefault() {
    // The quests are filled by a callback set from outside. With none set, the quest fields keep
    // what they held.
    if (questsDefault) questsDefault();
}

}  // namespace murkle
