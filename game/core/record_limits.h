// The valid ranges of the saved record and the additions that respect them. A loaded or edited
// record is brought into range field by field (the player keeps everything that is valid), a
// record is checked against the reader's rules before it replaces a file, and currencies,
// scores and counters add up without wrapping round.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/reaper_data.h"

namespace murkle {

// Limits of outside input: a save file, a record's text form, the strings in either.
inline constexpr size_t MaxSaveFileBytes = size_t{16} << 20;
inline constexpr size_t MaxRecordJsonBytes = size_t{16} << 20;
inline constexpr size_t MaxRecordStringLength = 256;  // item keys and goal texts are far shorter
inline constexpr int MaxRecordJsonDepth = 32;         // the record nests six deep

// a + amount, held to 0 .. INT32_MAX (currencies, scores and counters are never negative).
int32_t SaturatingAdd(int32_t a, int64_t amount);
inline void AddSaturating(int32_t& field, int64_t amount) {
    field = SaturatingAdd(field, amount);
}

// One field brought back into range: its name, and the value before and after, as text.
struct RangeFix {
    std::string field;
    std::string was;
    std::string now;
    std::string Describe() const;  // "emotionalState was 9, now 4"
};

// Brings every field into its valid range. slotItemCounts gives the number of catalogue items
// of each wearable slot (for the worn item indices); empty when the catalogue is not known.
std::vector<RangeFix> ClampRecord(ReaperData& data, std::span<const int> slotItemCounts = {});

// The first string field longer than MaxRecordStringLength, by name; nullopt when none is.
std::optional<std::string> OverlongString(const ReaperData& data);

// How deeply arrays and objects nest in a JSON text (strings are skipped).
int JsonNestingDepth(std::string_view json);

// Encodes the record and checks that the reader takes the bytes back; false with the reason
// when it would refuse them, so a file is never replaced by what the next start cannot read.
bool EncodeReadable(const ReaperData& data, std::vector<uint8_t>& bytes, std::string& error);

}  // namespace murkle
