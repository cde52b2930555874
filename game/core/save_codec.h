// The save file's encoding: a ReaperData as one MS-NRBF stream, byte for byte what the
// platform's serializer writes for the same record, and its JSON form for tools and tests.
// Decoding never trusts the input: a damaged or hostile file gives an error, never a crash.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/reaper_data.h"

namespace murkle {

// Names the record types carry in the file.
inline constexpr std::string_view SaveLibraryName =
    "Murkle, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

std::vector<uint8_t> EncodeReaperData(const ReaperData& data);

// The most a read may hold, in bytes, for the decoded stream and the record built from it
// together: a fixed multiple of the file's size plus a small constant. A file standing for more
// (references fanning out to one array many times) is refused as it passes this, before the
// memory is taken.
constexpr size_t ReadBudgetBytes(size_t fileSize) {
    return 16 * fileSize + (size_t{16} << 20);
}

// On failure returns false, leaves out untouched and says why in error.
bool DecodeReaperData(std::span<const uint8_t> bytes, ReaperData& out, std::string& error);

// The two ways behind each of the calls above, kept apart so tests can hold them to each other.
// The direct reader reads the stream shape the platform's serializer and ours write straight
// into the record and declines anything else (false, out untouched, no reason); the graph reader
// reads any conforming stream into a graph first and says why it refuses one. The direct writer
// is EncodeReaperData; the Writer's way gives the same bytes and is used for a list holding more
// entries than its capacity.
bool DecodeReaperDataDirect(std::span<const uint8_t> bytes, ReaperData& out);
bool DecodeReaperDataFromGraph(std::span<const uint8_t> bytes, ReaperData& out, std::string& error);
std::vector<uint8_t> EncodeReaperDataWithWriter(const ReaperData& data);

// JSON with the 32 fields in file order (see the save tool's help). indent < 0 gives one line.
std::string ReaperDataToJson(const ReaperData& data, int indent = 2);
bool ReaperDataFromJson(std::string_view json, ReaperData& out, std::string& error);

// The whole-number field saved under name (a minigame's best score, as the minigames' table
// names it), or nullptr when the record has none of that name.
int32_t* Int32Field(ReaperData& data, std::string_view name);
const int32_t* Int32Field(const ReaperData& data, std::string_view name);

}  // namespace murkle
