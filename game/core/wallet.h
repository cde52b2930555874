// The player's wallet: every change of souls and gems goes through these functions, so no
// earning path can wrap the currency round and no spending path can take what is not there.
// Also the pet's energy ceiling, which follows its mood.
#pragma once

#include <cstdint>

#include "game/core/reaper_data.h"

namespace murkle {

// An amount of both currencies. Wide, so a sum or a doubling of two amounts never wraps.
struct Currencies {
    int64_t souls = 0;
    int64_t gems = 0;
};

// Adds a non-negative amount, each currency held at INT32_MAX; a negative part adds nothing.
void Earn(ReaperData& data, Currencies amount);
inline void EarnSouls(ReaperData& data, int64_t souls) {
    Earn(data, {souls, 0});
}
inline void EarnGems(ReaperData& data, int64_t gems) {
    Earn(data, {0, gems});
}

// Whether the player holds at least the price in both currencies.
bool CanAfford(const ReaperData& data, Currencies price);

// Takes the price when the player can afford all of it; otherwise takes nothing and is false.
bool Spend(ReaperData& data, Currencies price);

// Twice an amount, held at INT32_MAX (the advert's doubling of a reward).
int32_t Doubled(int32_t amount);

// A float reward value (quest rewards are stored as floats) as a whole, non-negative amount.
int64_t WholeAmount(float value);

// The most motivation the pet can hold at a mood: 240 + 60 per step of mood.
constexpr int32_t MaxMotivationFor(int32_t emotionalState) {
    return 240 + 60 * emotionalState;
}

}  // namespace murkle
