#pragma once
/// The framework's log. Each message is first offered to the hub's `OnDebugLog` listeners, which may
/// replace it, then printed with a fixed suffix when the project's log level allows. Messages written off
/// the main thread (a threaded save) wait in a queue and are logged from the main thread.

#include <string>

namespace Platform {
class Object;
}

namespace Tovel {

class Action;
class ActionList;

enum class DebugLogType : int { Info, Warning, Error };

class TovelDebug {
public:
    /// Marks every printed message as the framework's.
    static inline const std::string hr = "\n\n -> Tovel debug logger";

    static void Log(const std::string& message, Platform::Object* context = nullptr);
    static void LogWarning(const std::string& message, Platform::Object* context = nullptr);
    static void LogError(const std::string& message, Platform::Object* context = nullptr);
    static void Write(DebugLogType type, const std::string& message, Platform::Object* context);

    /// The forms about an action: the message is followed by a line naming the action and its list, and the
    /// list is the context when none is given.
    static void Log(const std::string& message, ActionList* actionList, const Action* action,
                    Platform::Object* context = nullptr);
    static void LogWarning(const std::string& message, ActionList* actionList, const Action* action,
                           Platform::Object* context = nullptr);
    static void LogError(const std::string& message, ActionList* actionList, const Action* action,
                         Platform::Object* context = nullptr);
    /// The action's place in its list when the list holds it, else its category and title; "" for neither.
    static std::string GetActionListSuffix(const ActionList* actionList, const Action* action);

    /// Whether the project's `showDebugLogs` prints a message of this kind.
    static bool CanDisplay(DebugLogType type);

    /// The thread that owns the scene; messages from any other one are queued. Set by the state handler.
    static void SetMainThread();
    /// Logs what other threads queued; the state handler calls it each frame.
    static void FlushQueued();

private:
    /// Listeners are handed `context` as the caller gave it; the printed line links to `shownContext`.
    static void Write(DebugLogType type, const std::string& message, Platform::Object* context,
                      Platform::Object* shownContext, const std::string& suffix);
};

} // namespace Tovel
