#include "support/log_guard.h"

#include <gtest/gtest.h>

namespace Testing {

LogGuard::LogGuard() {
    listener = Platform::Log::AddListener([this](const Platform::LogMessage& message) {
        messages.push_back(message);
        if (message.level == Platform::LogLevel::Info) {
            return;
        }
        for (Expectation& expectation : expectations) {
            if (!expectation.met && message.level >= expectation.level &&
                message.text.find(expectation.text) != std::string::npos) {
                expectation.met = true;
                return;
            }
        }
        ADD_FAILURE() << "Unexpected " << Platform::Log::LevelName(message.level)
                      << " in the log: " << message.text;
    });
}

LogGuard::~LogGuard() {
    Platform::Log::RemoveListener(listener);
    for (const Expectation& expectation : expectations) {
        if (!expectation.met) {
            ADD_FAILURE() << "Expected a " << Platform::Log::LevelName(expectation.level)
                          << " containing: " << expectation.text;
        }
    }
}

void LogGuard::Expect(Platform::LogLevel level, std::string text) {
    expectations.push_back({level, std::move(text)});
}

bool LogGuard::Contains(std::string_view text) const {
    for (const Platform::LogMessage& message : messages) {
        if (message.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace Testing
