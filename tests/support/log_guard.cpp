/*
 * Listens to the log for as long as the guard lives, stores each message and checks it on arrival
 * against the expectations, which are used up one by one. What is left unmet is reported on
 * destruction.
 */
#include "support/log_guard.h"

#include <gtest/gtest.h>

namespace Testing {

LogGuard::LogGuard() {
    listener = Platform::Log::AddListener([this](const Platform::LogMessage& message) {
        std::lock_guard hold(lock);
        messages.push_back(message);
        if (message.level == Platform::LogLevel::Info) {
            return;
        }
        // The first open expectation that fits is used up, so two identical warnings need two
        // calls to `Expect`.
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
    // The listener captures `this`, so it is removed before the expectations are tallied.
    Platform::Log::RemoveListener(listener);
    std::lock_guard hold(lock);
    for (const Expectation& expectation : expectations) {
        if (!expectation.met) {
            ADD_FAILURE() << "Expected a " << Platform::Log::LevelName(expectation.level)
                          << " containing: " << expectation.text;
        }
    }
}

// Must come before the message is logged, since matching happens on arrival.
void LogGuard::Expect(Platform::LogLevel level, std::string text) {
    std::lock_guard hold(lock);
    expectations.push_back({level, std::move(text)});
}

std::vector<Platform::LogMessage> LogGuard::Messages() const {
    std::lock_guard hold(lock);
    return messages;
}

// Expectations stay, met or not.
void LogGuard::Clear() {
    std::lock_guard hold(lock);
    messages.clear();
}

bool LogGuard::Contains(std::string_view text) const {
    std::lock_guard hold(lock);
    for (const Platform::LogMessage& message : messages) {
        if (message.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace Testing
