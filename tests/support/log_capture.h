// For tests: every message logged while a LogCapture lives, kept instead of echoed.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace murkle::testing {

class LogCapture {
public:
    // Every message, or only those of one level.
    LogCapture() : LogCapture(std::nullopt) {}
    explicit LogCapture(engine::LogType level) : LogCapture(std::optional(level)) {}
    ~LogCapture() {
        engine::Log::Unsubscribe(handle_);
        engine::Log::SetEcho(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A message of that type, exactly.
    bool Has(engine::LogType type, std::string_view message) const {
        return std::find(entries.begin(), entries.end(), std::pair{type, std::string(message)}) !=
               entries.end();
    }
    bool AnyStartingWith(engine::LogType type, std::string_view prefix) const {
        return std::any_of(entries.begin(), entries.end(), [&](const auto& entry) {
            return entry.first == type && entry.second.starts_with(prefix);
        });
    }
    // An error that contains text.
    bool HasError(std::string_view text) const {
        return std::any_of(entries.begin(), entries.end(), [&](const auto& e) {
            return e.first == engine::LogType::Error && e.second.find(text) != std::string::npos;
        });
    }
    int Errors() const {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const auto& e) {
            return e.first == engine::LogType::Error;
        }));
    }

    // The errors' texts, in the order logged.
    std::vector<std::string> ErrorMessages() const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            if (e.first == engine::LogType::Error) out.push_back(e.second);
        return out;
    }

    // How many captured messages are exactly message.
    size_t Count(std::string_view message) const {
        return static_cast<size_t>(std::count(messages.begin(), messages.end(), message));
    }

    std::vector<std::pair<engine::LogType, std::string>> entries;
    std::vector<std::string> messages;  // the captured texts, in the order logged

private:
    explicit LogCapture(std::optional<engine::LogType> only) {
        engine::Log::SetEcho(false);
        handle_ = engine::Log::Subscribe([this, only](const engine::LogMessage& entry) {
            if (only && entry.type != *only) return;
            entries.emplace_back(entry.type, std::string(entry.message));
            messages.emplace_back(entry.message);
        });
    }
    int handle_ = 0;
};

}  // namespace murkle::testing
