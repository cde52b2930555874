// The crash reporter: the one place a failed data check reports a fatal condition. It only
// writes the report to the error log; the game keeps running (without saving) so the on-screen
// error log can show what went wrong. A service without scene presence, created on first use;
// it sits in the lowest folder so every loader of tables and files can report through it.
#pragma once

#include <string_view>

namespace murkle {

class CrashControl {
public:
    static CrashControl& Instance();

    // Logs crashReport as an error. Never ends the application.
    void CrashGame(std::string_view crashReport);
};

}  // namespace murkle
