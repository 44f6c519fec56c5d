/*
 * Keeps the listeners and the echo switch in one shared state behind a mutex. Write copies both
 * under the lock, then calls the listeners and prints with the lock released, so a listener may
 * itself add or remove listeners without a deadlock.
 */
#include "platform/base/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace Platform::Log {
namespace {

struct Listener {
    int id;
    std::function<void(const LogMessage&)> callback;
};

struct State {
    std::mutex mutex;
    std::vector<Listener> listeners;
    int nextId = 1;
    bool echo = true;
};

State& GetState() {
    static State state;
    return state;
}

} // namespace

std::string_view LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "info";
}

void Write(LogLevel level, std::string_view text, std::string_view context) {
    State& state = GetState();
    LogMessage message{level, std::string(text), std::string(context)};
    std::vector<Listener> listeners;
    bool echo = false;
    {
        std::lock_guard lock(state.mutex);
        // Because of this copy, a listener removed during delivery can still receive the current
        // message.
        listeners = state.listeners;
        echo = state.echo;
    }
    for (const Listener& listener : listeners) {
        listener.callback(message);
    }
    if (echo) {
        if (context.empty()) {
            // A string_view need not end in a null, so the text is printed by its length.
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level).data(), static_cast<int>(text.size()),
                         text.data());
        } else {
            std::fprintf(stderr, "[%s] %.*s (%.*s)\n", LevelName(level).data(), static_cast<int>(text.size()),
                         text.data(), static_cast<int>(context.size()), context.data());
        }
    }
}

int AddListener(std::function<void(const LogMessage&)> listener) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // Ids are not taken back on removal, so a stale id does not match a later listener.
    int id = state.nextId++;
    state.listeners.push_back({id, std::move(listener)});
    return id;
}

void RemoveListener(int id) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [id](const Listener& listener) { return listener.id == id; });
}

void SetEcho(bool echo) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

} // namespace Platform::Log
