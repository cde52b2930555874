// SaveLoad: the save file on disk. It writes the live state at pause and quit (crash-safely:
// the old file stays until the new one is complete), reads it at start-up and rebuilds item
// ownership against the current catalogue, and creates a new game's state. A service without
// scene presence; it owns nothing but the file name.
#pragma once

#include <string>

#include "game/core/reaper_data.h"

namespace murkle {

class SaveLoad {
public:
    static SaveLoad& Instance();

    // "<data folder>/murkleData.sav".
    std::string SavePath() const;

    // Writes the live state when the time-away rewards have been dealt with. A write that
    // fails (or a record the reader would refuse) is logged as an error, counted, and leaves
    // the previous file as it was; the next save point tries again.
    void Save();
    int failedSaves = 0;          // saves that failed in this run
    bool lastSaveFailed = false;  // the latest save failed (the player is told)
    // Reads the file, or starts a new game when there is none; false when the file exists but
    // cannot be used (the live state is then untouched).
    bool Load();

    void SetStartingMurkleValues();
    void CurrDateDefault();
    void PrevDateDefault();
    void TimeSinceLastIdlePremiumDefault();
    void MotivationAmountDefault();
    void EmotionalStateDefault();
    void MaxMotivationDefault();
    void CurrencySoulsDefault();
    void CurrencyGemsDefault();
    void CustItemsDefault();
    void G_EquippedDefault();
    void BGEquippedDefault();
    void EyeColourEquippedDefault();
    void PatMotivationSoFarDefault();
    void TimeAtLastPatDefault();
    void CollectMinigameCountDefault();
    void TimeAtCollectMinigameDefault();
    void MutedDefaults();
    void VolumeDefaults();
    void CurrMainTrackDefault();
    void TutorialStageDefault();
    void QuestsDefault();

    // Looks up name in the file's status list of slotIndex (first at firstCheckIndex) and
    // copies its two flags into data.
    bool FindMurkleCustName(ItemStatus& data, const std::string& name, int32_t slotIndex,
                            int32_t firstCheckIndex) const;
    // After a load: one status per catalogue item in catalogue order, keeping saved flags.
    // False when an item has no defaults (the load then fails).
    bool DataTransferLoadCustomisationData();

    // The record a save writes for the given state: currDate zero, prevDate now, no runTutorial.
    static ReaperData RecordToWrite(const ReaperData& live, DateTime now);

    // The time a save stamps as prevDate: now, but never earlier than the time the loaded
    // file (or an earlier save of this run) was written, nor than a time in the record.
    DateTime SaveTime(const ReaperData& live, DateTime now) const;

private:
    DateTime latestSaveTime_;                  // prevDate as loaded or last written
    std::vector<CustomisationData> fileCust_;  // the loaded file's statuses, during a rebuild
};

}  // namespace murkle
