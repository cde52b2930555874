// Whole-file reads and crash-safe writes. A write goes to a temporary file beside the target,
// is flushed to disk and then renamed over the target, so the target is always either the old
// file or the new one, never a half-written mix.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Returns false (with a reason) when the file cannot be read; files larger than maxBytes are
// refused rather than loaded.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error,
                   size_t maxBytes = size_t{256} << 20);

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error);

bool FileExists(const std::string& path);

// Creates the folder and any missing parents; false if it cannot (or a file is in the way).
bool MakeFolders(const std::string& path);

// The per-user folder where an application keeps its data: $MURKLE_DATA_DIR when set, else
// $XDG_DATA_HOME/<app>, else ~/.local/share/<app>.
std::string PersistentDataFolder(const std::string& app);

}  // namespace engine
