// The platform log: every diagnostic of the engine and the game goes through here, with a level.
// Listeners (the on-screen error log, tests) receive every message while subscribed. Messages
// also go to standard error unless echoing is switched off (command-line tools do that).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error, Assert, Exception };

// "Log", "Warning", "Error", "Assert", "Exception".
const char* LogTypeName(LogType type);

struct LogMessage {
    LogType type;
    std::string_view message;
    std::string_view stackTrace;  // only for exceptions; empty otherwise
};

using LogListener = std::function<void(const LogMessage&)>;

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message, std::string_view stackTrace);
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    // Returns a handle for Unsubscribe. Listeners run on the thread that logged.
    static int Subscribe(LogListener listener);
    static void Unsubscribe(int handle);

    // Whether messages are also printed to standard error (on by default).
    static void SetEcho(bool echo);
};

}  // namespace engine
