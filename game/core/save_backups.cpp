// The saves kept beside the game's own: the last good saves in "<data folder>/backups" (one
// taken at each start from the save that was read), the player's exports, and imports, which
// pass the same checks as a start and keep the save they replace.
#include <cstdio>

#include "engine/core/core.h"
#include "game/core/game_control.h"
#include "game/core/record_limits.h"
#include "game/core/save_codec.h"
#include "game/core/save_load.h"

namespace murkle {
namespace {

using engine::Log;

constexpr const char* BackupPrefix = "murkleData-";  // the kept good saves
constexpr const char* Suffix = ".sav";

// "20261223-090000": sorts as the time does.
std::string Stamp(DateTime t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.Year(), t.Month(), t.Day(),
                  t.Hour(), t.Minute(), t.Second());
    return text;
}

bool IsBackupName(const std::string& name) {
    return name.starts_with(BackupPrefix) && name.ends_with(Suffix) &&
           name.size() == std::string(BackupPrefix).size() + 15 + 4;
}

}  // namespace

std::string SaveLoad::BackupsFolder() const {
    return engine::World::Current().dataPath + "/backups";
}

void SaveLoad::BackUp(const std::vector<uint8_t>& bytes, DateTime written) {
    const std::string folder = BackupsFolder();
    if (!engine::MakeFolders(folder)) {
        Log::Warning("Backups: cannot make the folder " + folder);
        return;
    }
    const std::string path = folder + "/" + BackupPrefix + Stamp(written) + Suffix;
    std::string error;
    if (!engine::FileExists(path) && !engine::WriteFileAtomically(path, bytes, error)) {
        Log::Warning("Backups: " + error);
        return;
    }
    std::vector<std::string> kept;
    for (const std::string& name : engine::FilesIn(folder))
        if (IsBackupName(name)) kept.push_back(name);
    for (size_t i = 0; i + KeptBackups < kept.size(); ++i)
        if (!engine::RemoveFile(folder + "/" + kept[i], error)) Log::Warning("Backups: " + error);
}

std::string SaveLoad::NewestGoodBackup() const {
    const std::string folder = BackupsFolder();
    const std::vector<std::string> names = engine::FilesIn(folder);
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!IsBackupName(*it)) continue;
        std::vector<uint8_t> bytes;
        std::string error;
        ReaperData record;
        const std::string path = folder + "/" + *it;
        if (engine::ReadWholeFile(path, bytes, error, MaxSaveFileBytes) &&
            DecodeReaperData(bytes, record, error) && !OverlongString(record))
            return path;
    }
    return {};
}

bool SaveLoad::ExportBytes(std::vector<uint8_t>& out, std::string& error) {
    GameControl* gc = GameControl::Instance();
    if (!gc || !gc->gameLoadedCorrectly) return (error = "there is no game to export", false);
    // The game as it is now, with the time it was written, as a save would write it.
    const ReaperData record = RecordToWrite(
        gc->murkleData, SaveTime(gc->murkleData, engine::World::Current().Now()).InRange());
    return EncodeReadable(record, out, error);
}

bool SaveLoad::ExportToBackups(std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ExportBytes(bytes, error)) return false;
    const std::string folder = BackupsFolder();
    if (!engine::MakeFolders(folder)) return (error = "cannot make the folder " + folder, false);
    path = folder + "/export-" + Stamp(engine::World::Current().Now()) + Suffix;
    return engine::WriteFileAtomically(path, bytes, error);
}

bool SaveLoad::Import(const std::vector<uint8_t>& bytes, std::string& error) {
    GameControl* gc = GameControl::Instance();
    if (!gc) return (error = "there is no game to import into", false);
    if (bytes.size() > MaxSaveFileBytes) return (error = "the file is far too large", false);
    {
        ReaperData probe;
        if (!DecodeReaperData(bytes, probe, error)) return false;  // nothing touched yet
    }
    // The game being replaced goes to disk as it is now, then into the backups.
    if (gc->gameLoadedCorrectly) {
        if (saveQuests) saveQuests();
        Save();
    }
    std::vector<uint8_t> replaced;
    std::string why;
    const bool hadSave = engine::ReadWholeFile(SavePath(), replaced, why, MaxSaveFileBytes);
    if (!Apply(bytes, error)) return false;
    if (hadSave) {
        ReaperData old;
        if (DecodeReaperData(replaced, old, why)) {
            BackUp(replaced, old.prevDate);
        } else {  // an unreadable save is kept too, under a name of its own
            const std::string path =
                BackupsFolder() + "/unreadable-" + Stamp(engine::World::Current().Now()) + Suffix;
            if (!engine::MakeFolders(BackupsFolder()) ||
                !engine::WriteFileAtomically(path, replaced, why))
                Log::Warning("Backups: could not keep the replaced save: " + why);
        }
    }
    gc->dataLoaded = gc->gameLoadedCorrectly = true;
    gc->collectedRewards = true;
    gc->brandNewGame = gc->murkleData.tutorialStage == 0;
    gc->awayPending = TimeSpan(0);
    if (loadQuests) loadQuests();
    Save();
    Log::Info("Imported a saved game");
    // The main scene is built again around the imported game.
    engine::World::Current().LoadScene("MainPetScene");
    return true;
}

}  // namespace murkle
