// The quest goals the game controller reports: visits, and hours with the pet energised.
#include <cmath>

#include "game/core/game_control.h"

namespace murkle {

namespace {
constexpr float SecondsPerHour = 3600.0f;
}

void GameControl::Report(ControllerReport goal, float amount) {
    if (hooks.report) hooks.report(goal, amount);
}

void GameControl::ReportStartUpQuests() {
    energisedSeconds_ = 0.0f;
    if (!dataLoaded) return;
    if (brandNewGame) {
        Report(ControllerReport::Visit, 1.0f);
        return;
    }
    ReportTimeAwayQuests();
}

void GameControl::ReportTimeAwayQuests() {
    if (timeDiff >= OpenGameGap) Report(ControllerReport::Visit, 1.0f);
    // Away, the energy drains one point a minute: it lasted as many minutes as it had points.
    const double energised =
        std::min(timeDiff.TotalMinutes(), static_cast<double>(murkleData.motivationAmount));
    if (energised <= 0.0) return;
    const double hours = std::floor(energised / 60.0);
    if (hours > 0.0) Report(ControllerReport::EnergisedHours, static_cast<float>(hours));
    // The part hour goes on counting while the game is played.
    energisedSeconds_ += static_cast<float>((energised - hours * 60.0) * 60.0);
}

void GameControl::CountEnergisedTime(float seconds) {
    if (!gameLoadedCorrectly || murkleData.motivationAmount <= 0.0f || seconds <= 0.0f) return;
    energisedSeconds_ += seconds;
    if (energisedSeconds_ < SecondsPerHour) return;
    const float hours = std::floor(energisedSeconds_ / SecondsPerHour);
    energisedSeconds_ -= hours * SecondsPerHour;
    Report(ControllerReport::EnergisedHours, hours);
}

}  // namespace murkle
