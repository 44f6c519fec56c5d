#pragma once
/// Fails the running test on any warning or error in the log that the test did not expect. Messages may
/// come from any thread (a save worker logs its write), so the guard takes them under a lock.

#include "platform/base/log.h"

#include <mutex>
#include <string>
#include <vector>

namespace Testing {

class LogGuard {
public:
    LogGuard();
    ~LogGuard();
    LogGuard(const LogGuard&) = delete;
    LogGuard& operator=(const LogGuard&) = delete;

    /// Allows one message at this level or above that contains `text`; unmet expectations fail the test.
    void Expect(Platform::LogLevel level, std::string text);
    /// Messages seen so far, expected or not.
    std::vector<Platform::LogMessage> Messages() const;
    bool Contains(std::string_view text) const;
    void Clear();

private:
    struct Expectation {
        Platform::LogLevel level;
        std::string text;
        bool met = false;
    };
    int listener = 0;
    mutable std::mutex lock;
    std::vector<Platform::LogMessage> messages;
    std::vector<Expectation> expectations;
};

} // namespace Testing
