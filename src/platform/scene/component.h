#pragma once
/// A component is a piece of behaviour on a scene object. Its hooks run after its authored fields are set,
/// never from constructors. A phase costs only the components whose type overrides that phase's hook.

#include "platform/object/type.h"
#include "platform/scene/routine.h"

#include <array>
#include <string>
#include <type_traits>

namespace Platform {

class SceneObject;
class Transform;
class Scene;

/// The per-frame hooks a component type can override; the runtime keeps a list for each.
enum class Hook : uint8_t { Update, LateUpdate, FixedStep, DrawGui, Count };

class Component : public Object {
    DESCRIBED(Component, Object)

public:
    Component();
    ~Component() override;

    SceneObject& Owner() const { return *owner; }
    SceneObject* OwnerPointer() const { return owner; }
    Transform& GetTransform() const;
    Scene* GetScene() const;

    /// The component's own switch; it acts only while its object is also active in the hierarchy.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    /// Starts a routine tied to this component's object: it ends when the object is deactivated or
    /// destroyed (not when only this component is disabled). It cannot start on an inactive object.
    RoutineHandle StartRoutine(Task<> task);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();
    /// Starts asynchronous work that survives deactivation and ends silently with this component or the
    /// token.
    RoutineHandle StartTask(Task<> task, CancellationToken token = {}, ResumeAt resumeAt = ResumeAt::Update);

    /// Calls a described operation by name on this component's object after `seconds` (scaled time).
    void Invoke(std::string method, float seconds);
    void CancelInvoke(std::string_view method = {});
    bool IsInvoking(std::string_view method = {}) const;

    template <class T>
    T* GetComponent() const;

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedStep() {}
    virtual void OnDrawGui() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Lifecycle;
    friend class HookList;
    friend class Instantiator;

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool enableCalled = false;
    bool firstFrameDone = false;
    bool firstFramePending = false;
    bool destroyRequested = false;
    uint64_t sequence = 0;
    std::array<int32_t, static_cast<size_t>(Hook::Count)> hookSlot{-1, -1, -1, -1};
};

namespace Detail {
constexpr uint32_t HookBit(Hook hook) {
    return 1u << static_cast<uint32_t>(hook);
}
} // namespace Detail

/// Component types record which hooks they override, so the runtime can skip the rest.
template <class T>
    requires std::is_base_of_v<Component, T>
struct TypeExtension<T> {
    static void Extend(TypeInfo& type) {
        uint32_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) {
            mask |= Detail::HookBit(Hook::Update);
        }
        if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) {
            mask |= Detail::HookBit(Hook::LateUpdate);
        }
        if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>) {
            mask |= Detail::HookBit(Hook::FixedStep);
        }
        if constexpr (!std::is_same_v<decltype(&T::OnDrawGui), void (Component::*)()>) {
            mask |= Detail::HookBit(Hook::DrawGui);
        }
        type.flags = mask;
    }
};

} // namespace Platform
