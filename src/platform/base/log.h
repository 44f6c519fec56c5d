#pragma once
/// The log: every message goes to the listeners in order, then to standard error.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

struct LogMessage {
    LogLevel level = LogLevel::Info;
    std::string text;
    /// The name of the object the message is about, or empty.
    std::string context;
};

namespace Log {

void Write(LogLevel level, std::string_view text, std::string_view context = {});

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Receives every message; returns an id for RemoveListener. Listeners run on the writing thread.
int AddListener(std::function<void(const LogMessage&)> listener);
void RemoveListener(int id);
/// Whether messages are also printed to standard error (on by default).
void SetEcho(bool echo);

std::string_view LevelName(LogLevel level);

} // namespace Log
} // namespace Platform
