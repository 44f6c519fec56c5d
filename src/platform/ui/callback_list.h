#pragma once
/// What a control calls when it acts: an authored list of calls by name, kept with the content, and
/// listeners added while running, which can be removed again. The two are separate: clearing or removing
/// the run-time listeners never touches what was authored.

#include "platform/base/event.h"
#include "platform/object/type.h"

#include <string>
#include <vector>

namespace Platform {

class SceneObject;

/// What an authored call passes: nothing, a value written with it, or the control's own value.
enum class CallArgumentKind { None, Int, Float, Bool, String, Value };

/// One authored call: a method by name on every component of `target`, with at most one argument.
struct PersistentCall {
    static void Describe(Type<PersistentCall>& type);

    Ref<SceneObject> target;
    std::string method;
    CallArgumentKind argument = CallArgumentKind::None;
    int intArgument = 0;
    float floatArgument = 0.0f;
    bool boolArgument = false;
    std::string stringArgument;

    /// `value` is what the control passes for `CallArgumentKind::Value`.
    void Invoke(const CallArgument& value) const;
};

/// An authored call list with run-time listeners beside it.
template <class... Args>
class CallbackList {
public:
    static void Describe(Type<CallbackList>& type) { FIELDS(type, calls); }

    std::vector<PersistentCall> calls;

    CallbackList() = default;
    /// A copy has the authored calls only: run-time listeners belong to the control they were added to.
    CallbackList(const CallbackList& other) : calls(other.calls) {}
    CallbackList& operator=(const CallbackList& other) {
        calls = other.calls;
        return *this;
    }

    template <class Owner, class Method>
    void AddListener(Owner* owner, Method method) {
        listeners.Subscribe(owner, method);
    }
    int AddListener(std::function<void(Args...)> callback) {
        return listeners.Subscribe(std::move(callback));
    }
    int AddListener(const Living* owner, std::function<void(Args...)> callback) {
        return listeners.Subscribe(owner, std::move(callback));
    }
    void RemoveListener(int token) { listeners.Unsubscribe(token); }
    template <class Owner, class Method>
    void RemoveListener(Owner* owner, Method method) {
        listeners.Unsubscribe(owner, method);
    }
    /// Removes every run-time listener; the authored calls stay.
    void RemoveAllListeners() { listeners.Clear(); }
    int ListenerCount() const { return listeners.Count(); }

    /// The authored calls first, in order, then the listeners.
    void Invoke(Args... args) {
        CallArgument value = ValueOf(args...);
        // A call may change the list it came from; walk a copy.
        std::vector<PersistentCall> authored = calls;
        for (const PersistentCall& call : authored) {
            call.Invoke(value);
        }
        listeners.Raise(args...);
    }

private:
    static CallArgument ValueOf() { return {}; }
    template <class V>
    static CallArgument ValueOf(V value) {
        if constexpr (requires { CallArgument::Of(value); }) {
            return CallArgument::Of(value);
        } else {
            return {};
        }
    }

    Event<Args...> listeners;
};

} // namespace Platform
