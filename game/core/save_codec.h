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

// On failure returns false, leaves out untouched and says why in error.
bool DecodeReaperData(std::span<const uint8_t> bytes, ReaperData& out, std::string& error);

// JSON with the 32 fields in file order (see the save tool's help). indent < 0 gives one line.
std::string ReaperDataToJson(const ReaperData& data, int indent = 2);
bool ReaperDataFromJson(std::string_view json, ReaperData& out, std::string& error);

}  // namespace murkle
