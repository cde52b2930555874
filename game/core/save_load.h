// SaveLoad: the save file on disk. It writes the live state at pause and quit (crash-safely:
// the old file stays until the new one is complete), reads it at start-up and rebuilds item
// ownership against the current catalogue, and creates a new game's state. It keeps the last
// good saves in the data folder's "backups" and takes saves in and out (export, import). A
// service without scene presence; it owns nothing but the file names.
#pragma once

#include <functional>
#include <string>

#include "game/core/reaper_data.h"

namespace murkle {

class SaveLoad {
public:
    static SaveLoad& Instance();

    // The quests keep their own state and copy it into the record and back (set by the session
    // in game/session; empty, the record's quests are left as they are).
    std::function<void()> saveQuests, loadQuests, questsDefault;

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
    // Decodes bytes as Load does and, when they are a save the game can use, makes them the
    // live state; otherwise false with the reason and the live state untouched.
    bool Apply(const std::vector<uint8_t>& bytes, std::string& error);

    // ---- backups, export and import (save_backups.cpp) ----
    static constexpr int KeptBackups = 5;
    static constexpr const char* ExportName = "murkleData.sav";
    std::string BackupsFolder() const;  // "<data folder>/backups"
    // Keeps a good save's bytes in backups/, named by when it was written (the same save is
    // kept once); only the newest KeptBackups stay.
    void BackUp(const std::vector<uint8_t>& bytes, DateTime written);
    // The newest backup the loader takes, or "" when there is none.
    std::string NewestGoodBackup() const;
    // The current game as save-file bytes, for an export.
    bool ExportBytes(std::vector<uint8_t>& out, std::string& error);
    // A dated copy of the current game in backups/ (the desktop's export); its path.
    bool ExportToBackups(std::string& path, std::string& error);
    // Checks bytes as a start would. Refused: false with the reason, nothing changed.
    // Accepted: the save on disk is kept as a backup, the bytes become the game and are saved
    // at once; the time before the import pays nothing (an import is no time away).
    bool Import(const std::vector<uint8_t>& bytes, std::string& error);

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
