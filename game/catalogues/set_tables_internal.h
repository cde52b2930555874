// Data of the item sets: the bonus names and texts, the rarity words and the set key words.
// Only the set builders read these.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "game/catalogues/catalogues.h"

namespace murkle::set_tables {

struct Bonus {
    SetCatalogue::SetBonus bonus;
    std::string_view name;  // as the set files spell effectName
    std::string_view description;
};

// A rarity word and the position, within its kind, of the set it names.
struct RarityPosition {
    std::string_view word;
    int32_t position;
};

// The first word of a set key and the kind of set it files an item into.
struct KindWord {
    std::string_view word;
    ItemSetTypes kind;
};

extern const std::span<const Bonus> Bonuses;  // in SetBonus order
extern const std::span<const RarityPosition> RarityPositions;
extern const std::span<const KindWord> SetKeyWords;
extern const std::span<const std::string_view> KindNames;  // by ItemSetTypes, for messages

}  // namespace murkle::set_tables
