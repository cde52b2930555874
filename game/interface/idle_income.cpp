// The reaping income for the time away.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "game/core/game_control.h"
#include "game/interface/interface.h"

namespace murkle {

// Turns the time away into souls and gems and charges the saved record for it, which is why it
// must run once per absence. Souls come first from energy spent and then from time without energy,
// and the start and end values are kept for IdleCanvas to animate. Gems come from a time balance
// carried between absences.
void GUIStateController::CalculateCurrencyGainedIdle() {
    soulsGained = CommonCurrencyGainedIdle();
    gemsGained = PremiumCurrencyGainedIdle();
    const GameControl* gc = GameControl::Instance();
    if (!gc) return;
    engine::Log::Info("SO FAR - Souls: " + std::to_string(gc->murkleData.currencySouls) + " + " +
                      std::to_string(soulsGained) +
                      ". Gems: " + std::to_string(gc->murkleData.currencyGems) + " + " +
                      std::to_string(gemsGained));
}

int32_t GUIStateController::CommonCurrencyGainedIdle() {
    GameControl* gc = GameControl::Instance();
    if (!gc) return 0;
    ReaperData& d = gc->murkleData;
    const auto t = static_cast<float>(gc->timeDiff.TotalMinutes());
    const float m = d.motivationAmount;
    motivStartEnd[0] = m;
    float spent, without;
    // Energy is compared directly with minutes. With 60 energy and 120 minutes away, 60 are spent
    // and 60 pass without, giving 30 + 4 = 34 souls.
    if (m <= t) {
        d.motivationAmount = 0.0f;
        motivStartEnd[1] = 0.0f;
        spent = m;
        without = t - m;
    } else {
        d.motivationAmount = m - t;
        motivStartEnd[1] = m - t;
        spent = t;
        without = 0.0f;
    }
    const auto c = static_cast<int32_t>(std::trunc(spent * 0.5f));
    motivCoinStartEnd = {0.0f, static_cast<float>(c)};
    // Clamped before the conversion, so centuries away cannot overflow it.
    const auto timeSouls =
        static_cast<int32_t>(std::clamp(std::trunc(without / 15.0f), 0.0f, 384.0f));
    timeCoinStartEnd = {static_cast<float>(c), static_cast<float>(c + timeSouls)};
    return c + timeSouls;
}

int32_t GUIStateController::PremiumCurrencyGainedIdle() {
    gainedPremium = false;
    GameControl* gc = GameControl::Instance();
    if (!gc) return 0;
    TimeSpan& carried = gc->murkleData.timeSinceLastIdlePremium;
    carried = carried + gc->timeDiff;
    // The cap limits the loop to 24 gems. Three hours carried plus six away gives two gems and
    // leaves one hour for next time.
    if (carried > TimeSpan::FromDays(4)) carried = TimeSpan::FromDays(4);
    int32_t count = 0;
    while (carried >= TimeSpan::FromMinutes(240)) {
        gainedPremium = true;
        carried = carried - TimeSpan::FromMinutes(240);
        ++count;
    }
    return count;
}

}  // namespace murkle
