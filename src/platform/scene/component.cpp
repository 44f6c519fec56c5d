/*
 * Connects a component to its owner and to the current runtime: switching it on or off goes to the
 * lifecycle, and routines go to the scheduler. A delayed call by name is a routine too. Invoke
 * starts it through StartRoutine and notes its handle in a per-runtime list, which CancelInvoke
 * and IsInvoking search.
 */
#include "platform/scene/component.h"

#include "platform/scene/lifecycle.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/transform.h"

#include <algorithm>

namespace Platform {

void Component::Describe(Type<Component>& type) {
    FIELDS(type, enabled);
}
DEFINE_TYPE(Component)

Component::Component() {
    if (Runtime::Exists()) {
        sequence = Runtime::Current().GetLifecycle().NextSequence();
    }
}

Component::~Component() = default;

// Needs an owner, unlike GetScene, which answers null without one.
Transform& Component::GetTransform() const {
    return owner->GetTransform();
}
Scene* Component::GetScene() const {
    return owner ? owner->GetScene() : nullptr;
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner && owner->ActiveInHierarchy() && !IsDestroyed();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    // Stored before the lifecycle is told, so that IsActiveAndEnabled already gives the new answer
    // during that call. Without an owner or a runtime, the flag is all that changes.
    enabled = value;
    if (!owner || IsDestroyed() || !Runtime::Exists()) {
        return;
    }
    Lifecycle& lifecycle = Runtime::Current().GetLifecycle();
    if (value) {
        lifecycle.EnableComponent(*this);
    } else {
        lifecycle.DisableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Task<> task) {
    if (!owner || !owner->ActiveInHierarchy() || IsDestroyed()) {
        return {}; // a routine cannot start on an inactive object
    }
    return Runtime::Current().GetScheduler().Start(std::move(task), this, true, nullptr, ResumeAt::Update);
}

void Component::StopRoutine(RoutineHandle routine) {
    Runtime::Current().GetScheduler().Stop(routine);
}
void Component::StopAllRoutines() {
    Runtime::Current().GetScheduler().StopTiedTo(this);
}

// Asks only that the component is not destroyed; unlike StartRoutine, it also starts on an
// inactive object.
RoutineHandle Component::StartTask(Task<> task, CancellationToken token, ResumeAt resumeAt) {
    if (IsDestroyed()) {
        return {};
    }
    return Runtime::Current().GetScheduler().Start(std::move(task), this, false, &token, resumeAt);
}

namespace {

// The component pointer is only compared, never followed. An address can be used again after its
// component is gone, so a match counts only while the life handle is alive.
struct PendingInvoke {
    LifeHandle owner;
    Component* component;
    std::string method;
    RoutineHandle routine;
};

PerRuntime<std::vector<PendingInvoke>> invokes;

// Takes the name by value so that the string lives in the coroutine and outlasts the wait.
Task<> RunInvoke(Component* component, std::string method, float seconds) {
    co_await Seconds(seconds);
    if (!component->IsDestroyed() && component->OwnerPointer()) {
        component->Owner().SendMessage(method);
    }
}

/// Forgets the invokes that have run, were stopped or lost their component.
void ForgetEnded() {
    std::erase_if(*invokes, [](const PendingInvoke& pending) {
        return !pending.owner.Alive() || !pending.routine.Running();
    });
}

} // namespace

void Component::Invoke(std::string method, float seconds) {
    // Clears ended entries on each new invoke, which keeps the list from growing with calls long
    // finished.
    ForgetEnded();
    // Copied first, because the next line moves the string into the routine.
    std::string name = method;
    RoutineHandle routine = StartRoutine(RunInvoke(this, std::move(method), seconds));
    if (routine.Running()) {
        invokes->push_back({Life(), this, std::move(name), routine});
    }
}

void Component::CancelInvoke(std::string_view method) {
    Scheduler& scheduler = Runtime::Current().GetScheduler();
    // One pass stops this component's matching invokes, all of them for an empty name, and also
    // drops ended entries of any component.
    std::erase_if(*invokes, [&](const PendingInvoke& pending) {
        if (!pending.owner.Alive() || !pending.routine.Running()) {
            return true;
        }
        if (pending.component == this && (method.empty() || pending.method == method)) {
            scheduler.Stop(pending.routine);
            return true;
        }
        return false;
    });
}

bool Component::IsInvoking(std::string_view method) const {
    // Ended entries may still be in the list, so each one is checked for being alive and running
    // as well as for its name.
    return std::any_of(invokes->begin(), invokes->end(), [&](const PendingInvoke& pending) {
        return pending.component == this && pending.owner.Alive() && pending.routine.Running() &&
               (method.empty() || pending.method == method);
    });
}

} // namespace Platform
