// Test helper: the error messages logged while an ErrorLog lives, without echoing them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace murkle::testing {

class ErrorLog {
public:
    ErrorLog() {
        engine::Log::SetEcho(false);
        handle_ = engine::Log::Subscribe([this](const engine::LogMessage& entry) {
            if (entry.type == engine::LogType::Error) messages.emplace_back(entry.message);
        });
    }
    ~ErrorLog() {
        engine::Log::Unsubscribe(handle_);
        engine::Log::SetEcho(true);
    }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::vector<std::string> messages;

private:
    int handle_ = 0;
};

}  // namespace murkle::testing
