// Data of the customisation catalogue: each slot's items in display order, with prices, set keys
// and new-game flags. Only the catalogue's builders read these.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace murkle::catalogue_tables {

// New-game flags: A available (listed), P purchased (owned).
enum Start : uint8_t { Neither = 0, A = 1, P = 2, AP = A | P };

struct ItemRow {
    std::string_view key;
    int32_t souls;
    int32_t gems;
    std::array<std::string_view, 2> setKeys;  // unused entries empty
    Start start;
};

extern const std::span<const ItemRow> SkullItems;
extern const std::span<const ItemRow> HatItems;
extern const std::span<const ItemRow> HornItems;
extern const std::span<const ItemRow> GlassesItems;
extern const std::span<const ItemRow> NeckItems;
extern const std::span<const ItemRow> WingItems;
extern const std::span<const ItemRow> ScytheItems;
extern const std::span<const ItemRow> CloakItems;
extern const std::span<const ItemRow> BackgroundItems;

}  // namespace murkle::catalogue_tables
