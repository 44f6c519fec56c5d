#pragma once
/// The rules of hooks: creation and enabling on activation, first-frame calls, the per-phase hook lists
/// kept in execution order then creation order, and deferred destruction with memory released at the
/// frame's end.

#include "platform/scene/component.h"

#include <memory>
#include <vector>

namespace Platform {

class SceneObject;
class Scene;

/// The components that override one hook, in execution order then creation order. Removal during a walk
/// leaves a hole that the walk skips; the list closes up afterwards.
class HookList {
public:
    explicit HookList(Hook hook) : hook(hook) {}
    void Add(Component& component);
    void Remove(Component& component);
    template <class Function>
    void ForEach(Function&& function);
    int Count() const { return count; }

private:
    void Compact();
    Hook hook;
    std::vector<Component*> entries;
    int walking = 0;
    int count = 0;
    bool holes = false;
    /// Members joined during a walk at the end, out of their place.
    bool unsorted = false;
};

class Lifecycle {
public:
    Lifecycle();
    ~Lifecycle();

    uint64_t NextSequence() { return ++sequence; }

    /// Runs `OnCreate` and `OnEnable` on what became active under `root`, in execution order.
    void Activate(SceneObject& root);
    /// The same over several roots at once, as one batch in execution order (a scene load).
    void Activate(const std::vector<SceneObject*>& roots);
    /// Runs `OnDisable` on what became inactive under `root` and stops the routines tied to it.
    void Deactivate(SceneObject& root);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    /// A newly added component on an active object.
    void ComponentAdded(Component& component);

    void RunFirstFrame();
    void RunHook(Hook hook);
    /// The component whose per-frame hook is running now, or null: the immediate-mode pass keeps each
    /// caller's state apart by it.
    Component* RunningHook() const { return running; }
    void RunApplicationHook(int which, bool value);

    void RequestDestroy(Object& object);
    /// Destroys at the first destruction point once scaled time reaches `due`.
    void RequestDestroyAt(Object& object, double due);
    void DestroyNow(Object& object);
    void ProcessDestroyRequests();
    /// Frees what was destroyed this frame.
    void ReleaseMemory();
    /// Takes ownership of a destroyed object until memory is released.
    void Bury(std::unique_ptr<Object> object);
    void DestroyScene(Scene& scene);

    /// Calls a hook and logs what it throws with the component's name, so one fault ends only that call.
    template <class Function>
    static void Guard(Component& component, Function&& function);
    static void LogFault(Component& component, const char* what);

private:
    void CollectToActivate(SceneObject& object, std::vector<Component*>& out);
    void EnterLists(Component& component);
    void LeaveLists(Component& component);
    void DestroyObject(SceneObject& object);
    void DestroyComponent(Component& component);
    void DisableAndDestroyHooks(SceneObject& object);

    HookList lists[static_cast<size_t>(Hook::Count)] = {HookList(Hook::Update), HookList(Hook::LateUpdate),
                                                        HookList(Hook::FixedStep), HookList(Hook::DrawGui)};
    std::vector<Component*> firstFrame;
    struct DelayedDestroy {
        LifeHandle life;
        Object* object = nullptr;
        double due = 0.0;
    };
    void RequestDueDestroys();

    std::vector<LifeHandle> destroyRequests;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<Object*> destroyRequestObjects;
    std::vector<std::unique_ptr<Object>> graveyard;
    std::vector<Component*> activation;
    uint64_t sequence = 0;
    Component* running = nullptr;
};

template <class Function>
void HookList::ForEach(Function&& function) {
    ++walking;
    size_t size = entries.size();
    for (size_t i = 0; i < size; ++i) {
        if (Component* component = entries[i]) {
            function(*component);
        }
    }
    --walking;
    if (walking == 0 && (holes || unsorted)) {
        Compact();
    }
}

} // namespace Platform
