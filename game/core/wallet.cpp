/*
 * Gains are clamped before they are added, and a price is checked in both currencies before either
 * balance changes.
 */
#include "game/core/wallet.h"

#include <algorithm>
#include <cmath>

#include "game/core/record_limits.h"

namespace murkle {

void Earn(ReaperData& data, Currencies amount) {
    AddSaturating(data.currencySouls, std::max<int64_t>(amount.souls, 0));
    AddSaturating(data.currencyGems, std::max<int64_t>(amount.gems, 0));
}

bool CanAfford(const ReaperData& data, Currencies price) {
    // A negative price is refused, because subtracting it in Spend would add currency.
    return price.souls >= 0 && price.gems >= 0 && data.currencySouls >= price.souls &&
           data.currencyGems >= price.gems;
}

bool Spend(ReaperData& data, Currencies price) {
    if (!CanAfford(data, price)) return false;
    // Here 0 <= price <= balance, so the narrowed result always fits.
    data.currencySouls = static_cast<int32_t>(data.currencySouls - price.souls);
    data.currencyGems = static_cast<int32_t>(data.currencyGems - price.gems);
    return true;
}

int32_t Doubled(int32_t amount) {
    return SaturatingAdd(amount, amount);
}

int64_t WholeAmount(float value) {
    if (!(value > 0.0f)) return 0;  // also a NaN
    // As a float INT32_MAX rounds up to 2147483648; smaller values drop their fraction, so 2.9
    // gives 2.
    return value >= static_cast<float>(INT32_MAX) ? INT32_MAX : static_cast<int64_t>(value);
}

}  // namespace murkle
