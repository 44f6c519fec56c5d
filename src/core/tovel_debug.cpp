/*
 * Takes messages from any thread, but lets only the main one reach the listeners and the log. The
 * public forms all end in the private Write, which queues the message when called from another
 * thread, or else offers it to the event manager, checks the level and prints. FlushQueued later
 * sends the waiting entries through that same Write. SetMainThread has to run first for threads to
 * be told apart, and one lock guards both the queue and the thread's identity.
 */
#include "core/tovel_debug.h"

#include "actions/action.h"
#include "actions/action_list.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "platform/base/log.h"
#include "platform/object/enum.h"
#include "platform/scene/component.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

#include <fmt/format.h>

#include <mutex>
#include <thread>
#include <vector>

namespace Tovel {

namespace {

// Holds life handles instead of bare pointers, since an object may be gone by the time the main
// thread gets to the entry.
struct Queued {
    DebugLogType type;
    std::string message;
    std::string suffix;
    Platform::LifeHandle context;
    Platform::LifeHandle shownContext;
};

// Shared with the save worker, so guarded by a lock rather than kept per runtime.
std::mutex queueLock;
std::vector<Queued> queue;
std::thread::id mainThread;
bool mainThreadKnown = false;

// Until a main thread is set, every thread counts as it and nothing is queued. The lock is
// released on return, which lets Write take it again for the push.
bool OnMainThread() {
    std::lock_guard lock(queueLock);
    return !mainThreadKnown || std::this_thread::get_id() == mainThread;
}

Platform::LogLevel LevelOf(DebugLogType type) {
    switch (type) {
    case DebugLogType::Warning:
        return Platform::LogLevel::Warning;
    case DebugLogType::Error:
        return Platform::LogLevel::Error;
    case DebugLogType::Info:
        break;
    }
    return Platform::LogLevel::Info;
}

/// The name the log links a line to: a component's is its scene object's.
std::string_view ContextName(Platform::Object* context) {
    if (auto* component = dynamic_cast<Platform::Component*>(context)) {
        return component->Owner().name;
    }
    return context ? std::string_view(context->name) : std::string_view();
}

} // namespace

void TovelDebug::SetMainThread() {
    std::lock_guard lock(queueLock);
    mainThread = std::this_thread::get_id();
    mainThreadKnown = true;
    // Whatever was still waiting from before this call is dropped, not logged.
    queue.clear();
}

void TovelDebug::FlushQueued() {
    std::vector<Queued> pending;
    {
        std::lock_guard lock(queueLock);
        // The entries are swapped out under the lock and written after it is released. Write locks
        // the same mutex through OnMainThread, and a std::mutex must not be locked twice by one
        // thread.
        pending.swap(queue);
    }
    for (const Queued& entry : pending) {
        // Listeners and the level check come into play only now, so the log level in force at the
        // flush decides, not the one at the time of queueing.
        Write(entry.type, entry.message, static_cast<Platform::Object*>(entry.context.Get()),
              static_cast<Platform::Object*>(entry.shownContext.Get()), entry.suffix);
    }
}

void TovelDebug::Log(const std::string& message, Platform::Object* context) {
    Write(DebugLogType::Info, message, context);
}

void TovelDebug::LogWarning(const std::string& message, Platform::Object* context) {
    Write(DebugLogType::Warning, message, context);
}

void TovelDebug::LogError(const std::string& message, Platform::Object* context) {
    Write(DebugLogType::Error, message, context);
}

void TovelDebug::Write(DebugLogType type, const std::string& message, Platform::Object* context) {
    Write(type, message, context, context, std::string());
}

void TovelDebug::Log(const std::string& message, ActionList* actionList, const Action* action,
                     Platform::Object* context) {
    Write(DebugLogType::Info, message, context, context ? context : actionList,
          GetActionListSuffix(actionList, action));
}

void TovelDebug::LogWarning(const std::string& message, ActionList* actionList, const Action* action,
                            Platform::Object* context) {
    Write(DebugLogType::Warning, message, context, context ? context : actionList,
          GetActionListSuffix(actionList, action));
}

void TovelDebug::LogError(const std::string& message, ActionList* actionList, const Action* action,
                          Platform::Object* context) {
    Write(DebugLogType::Error, message, context, context ? context : actionList,
          GetActionListSuffix(actionList, action));
}

std::string TovelDebug::GetActionListSuffix(const ActionList* actionList, const Action* action) {
    if (!action) {
        return {};
    }
    std::string suffix;
    // A missing list gives -1, which leads to the same wording as an action the list does not
    // hold. An index of 2 in a list called Intro gives "(From Action #2 in ActionList 'Intro')" on
    // a new line.
    int index = actionList ? actionList->IndexOf(action) : -1;
    if (index >= 0) {
        suffix = fmt::format("\n(From Action #{} in ActionList '{}')", index, actionList->Owner().name);
    } else {
        suffix =
            fmt::format("\n(From Action '{}: {}')", Platform::EnumName(action->Category()), action->Title());
    }
    if (std::string where = action->Source().Where(); !where.empty()) {
        suffix += fmt::format("\n(Written at {})", where);
    }
    return suffix;
}

void TovelDebug::Write(DebugLogType type, const std::string& message, Platform::Object* context,
                       Platform::Object* shownContext, const std::string& suffix) {
    if (!OnMainThread()) {
        std::lock_guard lock(queueLock);
        // The listeners see the message as given, without the action's line, as on the main thread.
        queue.push_back({type, message, suffix, context ? context->Life() : Platform::LifeHandle{},
                         shownContext ? shownContext->Life() : Platform::LifeHandle{}});
        return;
    }
    std::string text = message;
    // Without a runtime there is no game to ask: the message goes straight to the log.
    bool inGame = Platform::Runtime::Exists();
    if (EventManager* eventManager = inGame ? KickStarter::eventManager() : nullptr) {
        // Listeners are called even for a message that will not be printed, and the last argument
        // tells them which it is. Their answer replaces the message only; the suffix and the
        // closing mark are added afterwards.
        text = eventManager->Call_OnDebugLog(message, type, context, CanDisplay(type));
    }
    if (!CanDisplay(type)) {
        return;
    }
    Platform::Log::Write(LevelOf(type), text + suffix + hr, ContextName(shownContext));
}

bool TovelDebug::CanDisplay(DebugLogType type) {
    SettingsManager* settings = Platform::Runtime::Exists() ? KickStarter::settingsManager() : nullptr;
    // With no runtime or no settings, every kind is printed, so early messages are not lost.
    if (!settings) {
        return true;
    }
    switch (settings->showDebugLogs) {
    case ShowDebugLogs::OnlyWarningsOrErrors:
        return type != DebugLogType::Info;
    case ShowDebugLogs::Never:
        return false;
    case ShowDebugLogs::Always:
        break;
    }
    return true;
}

} // namespace Tovel
