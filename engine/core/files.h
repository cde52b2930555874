// Whole-file reads and crash-safe writes. A write goes to a fresh temporary file of its own
// beside the target (created exclusively, never through a link), is flushed to disk and then
// renamed over the target, so the target is always either the old file or the new one, never a
// half-written mix, even with several writers. A folder lock keeps a second game out.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Returns false (with a reason) when the file cannot be read or is not a regular file (a pipe
// is refused without waiting on it); files larger than maxBytes are refused rather than loaded.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error,
                   size_t maxBytes = size_t{256} << 20);

// Refuses (with a reason, touching nothing) a path that holds a folder, a device, a pipe or a
// broken or looping link; a link to a regular file is replaced, never written through.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error);

bool FileExists(const std::string& path);
// Something is at the path, even a link that leads nowhere or a folder: a path that is not free
// (a start must not take a broken link to the save for "no save yet").
bool PathTaken(const std::string& path);
// Removes the temporary files a writer of path left behind when it was killed mid-write;
// returns how many. Only for the folder's owner (the holder of its FolderLock).
int RemoveStaleTemporaries(const std::string& path);

// A regular file itself, not a link to one.
bool IsRegularFile(const std::string& path);

// An exclusive hold on a folder ("<folder>/.lock") for as long as the object lives, so two
// copies of the game never write into one data folder. Acquire fails with "... is in use ..."
// while another process holds it.
class FolderLock {
public:
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    ~FolderLock();

    bool Acquire(const std::string& folder, std::string& error);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// The names of the regular files in folder, sorted; empty when it cannot be read.
std::vector<std::string> FilesIn(const std::string& folder);
// Removes a file (not a folder); false with a reason when it cannot.
bool RemoveFile(const std::string& path, std::string& error);

// Creates the folder and any missing parents; false if it cannot (or a file is in the way).
bool MakeFolders(const std::string& path);

// The per-user folder where an application keeps its data: $MURKLE_DATA_DIR when set, else
// $XDG_DATA_HOME/<app>, else ~/.local/share/<app>.
std::string PersistentDataFolder(const std::string& app);

}  // namespace engine
