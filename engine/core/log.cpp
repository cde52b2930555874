/*
 * Prints log messages to standard error and hands them to the subscribed listeners. The
 * level-named calls all end in Write, which copies the listeners and the echo flag under the
 * mutex, then prints and calls back with the mutex released. That one mutex guards all the shared
 * state.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, LogListener>> listeners;
    int nextHandle = 1;
    bool echo = true;
};

LogState& State() {
    // Built on first use, so logging also works from static initialisers elsewhere; the language
    // makes this first construction thread-safe.
    static LogState state;
    return state;
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Log:
            return "Log";
        case LogType::Warning:
            return "Warning";
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

void Log::Info(std::string_view message) {
    Write(LogType::Log, message);
}
void Log::Warning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogType::Error, message);
}
void Log::Exception(std::string_view message, std::string_view stackTrace) {
    Write(LogType::Exception, message, stackTrace);
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    LogState& state = State();
    // Copy the listeners so one may unsubscribe (or log) from inside its callback.
    std::vector<std::pair<int, LogListener>> listeners;
    bool echo;
    {
        // The lock must end with this block, as a callback that logs or unsubscribes takes the
        // same mutex. A listener removed after the copy can still get this message.
        std::lock_guard lock(state.mutex);
        listeners = state.listeners;
        echo = state.echo;
    }
    if (echo) {
        // A string_view need not end in a zero byte, hence the explicit length.
        std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()),
                     message.data());
        if (!stackTrace.empty())
            std::fprintf(stderr, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
    }
    // The entry only views the caller's text, so a listener that keeps it must copy it.
    const LogMessage entry{type, message, stackTrace};
    for (auto& [handle, listener] : listeners)
        listener(entry);
}

int Log::Subscribe(LogListener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const int handle = state.nextHandle++;
    state.listeners.emplace_back(handle, std::move(listener));
    return handle;
}

void Log::Unsubscribe(int handle) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // An unknown handle removes nothing.
    std::erase_if(state.listeners, [handle](const auto& entry) { return entry.first == handle; });
}

void Log::SetEcho(bool echo) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

}  // namespace engine
