/*
 * A function-local static gives every caller the same reporter, built on the first Instance()
 * call.
 */
#include "game/catalogues/crash_control.h"

#include "engine/core/log.h"

namespace murkle {

CrashControl& CrashControl::Instance() {
    static CrashControl instance;
    return instance;
}

void CrashControl::CrashGame(std::string_view crashReport) {
    engine::Log::Error(crashReport);
}

}  // namespace murkle
