/*
 * Drives component hooks from creation to destruction. Activation gathers the components of a
 * subtree and calls their creation and enable hooks; enabling also enters a component in the hook
 * lists its type's mask names and in the first-frame queue, which the frame functions then run.
 * Destroy requests are queued, carried out together, and end in a graveyard that keeps the memory
 * until ReleaseMemory. Hooks may enable, disable or destroy other components, so the functions
 * work on copied batches, set state flags before calling a hook and check again after it.
 */
#include "platform/scene/lifecycle.h"

#include "platform/base/log.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/transform.h"

#include <algorithm>

namespace Platform {
namespace {

// Compares execution order alone. Used with a stable sort, it leaves ties in the order they were
// collected, which is parents before children.
bool OrderedBefore(const Component* a, const Component* b) {
    int orderA = a->GetType().executionOrder;
    int orderB = b->GetType().executionOrder;
    return orderA < orderB;
}

// Visits a parent before its children. The index and the size are read afresh at each step, so
// children appended during the walk do not invalidate it.
void ForSubtree(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    visit(object);
    for (size_t i = 0; i < object.Children().size(); ++i) {
        ForSubtree(*object.Children()[i], visit);
    }
}

} // namespace

// ---- Hook lists ----------------------------------------------------------------------------------

void HookList::Add(Component& component) {
    size_t slot = static_cast<size_t>(hook);
    // A slot of -1 means the component is not in this list. Adding a member twice changes nothing,
    // which keeps count right.
    if (component.hookSlot[slot] >= 0) {
        return;
    }
    // Execution order, then creation: a new component almost always goes at the end.
    int order = component.GetType().executionOrder;
    // Searches backwards past holes and past members that run later. With execution orders 0, 0,
    // 10 in the list and a new member of order 5, position goes from 3 to 2, just before the 10.
    // Equal orders are settled by the lower sequence.
    size_t position = entries.size();
    while (position > 0) {
        Component* before = entries[position - 1];
        if (!before) {
            --position;
            continue;
        }
        int beforeOrder = before->GetType().executionOrder;
        if (beforeOrder < order || (beforeOrder == order && before->sequence < component.sequence)) {
            break;
        }
        --position;
    }
    if (position == entries.size() || walking > 0) {
        // During a walk new members wait for the next one, so they go at the end for now.
        component.hookSlot[slot] = static_cast<int32_t>(entries.size());
        entries.push_back(&component);
        // Sorting is owed only if the member belonged further forward. If its place was 2 in a
        // list of 3, it now sits at index 3 and the list is unsorted; if its place was 3, nothing
        // changes.
        unsorted = unsorted || position != entries.size() - 1;
    } else {
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(position), &component);
        // Members behind the insertion have moved by one, and Remove finds a member by its slot,
        // so slot and index must agree again.
        for (size_t i = position; i < entries.size(); ++i) {
            if (entries[i]) {
                entries[i]->hookSlot[slot] = static_cast<int32_t>(i);
            }
        }
    }
    ++count;
}

// Leaves a hole instead of erasing, so the other members keep their indexes, also while a walk is
// under way. Removing a component that is not in the list does nothing.
void HookList::Remove(Component& component) {
    size_t slot = static_cast<size_t>(hook);
    int32_t index = component.hookSlot[slot];
    if (index < 0) {
        return;
    }
    entries[static_cast<size_t>(index)] = nullptr;
    component.hookSlot[slot] = -1;
    holes = true;
    --count;
    // The next walk closes the holes; a list that is not walked (fixed steps at time scale 0) closes them
    // once they outnumber its members, so that removing many members one by one stays linear.
    if (walking == 0 && entries.size() > 2 * static_cast<size_t>(count) + 16) {
        // With 10 members left, this happens once entries is longer than 36. It must not happen
        // during a walk, because it moves members to new indexes.
        Compact();
    }
}

void HookList::Compact() {
    size_t slot = static_cast<size_t>(hook);
    // Holes go first, since the comparison below dereferences the entries it is given.
    std::erase(entries, nullptr);
    if (unsorted) {
        // Members added during a walk went to the end; put them in their place.
        std::stable_sort(entries.begin(), entries.end(), [](const Component* a, const Component* b) {
            int orderA = a->GetType().executionOrder;
            int orderB = b->GetType().executionOrder;
            return orderA != orderB ? orderA < orderB : a->sequence < b->sequence;
        });
    }
    // Every remaining member may have moved, so all slots are written again.
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i]->hookSlot[slot] = static_cast<int32_t>(i);
    }
    holes = false;
    unsorted = false;
}

// ---- Lifecycle -----------------------------------------------------------------------------------

Lifecycle::Lifecycle() = default;
Lifecycle::~Lifecycle() = default;

// A component without an owner is logged with an empty name.
void Lifecycle::LogFault(Component& component, const char* what) {
    std::string name = component.OwnerPointer() ? component.Owner().name : std::string();
    Log::Write(LogLevel::Error, fmt::format("{} ({}): {}", name, component.GetType().Name(), what), name);
}

// Logs a std::exception thrown by a hook and returns normally, so one failing component does not
// keep the rest of a batch from running. The caller's state flags stay as they were set before the
// call.
template <class Function>
void Lifecycle::Guard(Component& component, Function&& function) {
    try {
        function();
    } catch (const std::exception& exception) {
        LogFault(component, exception.what());
    }
}

// Takes a component that was never created even if it is disabled, because OnCreate does not
// depend on the component's own switch. One already created is taken only if it is enabled and its
// OnEnable is still due. Inactive objects contribute nothing.
void Lifecycle::CollectToActivate(SceneObject& object, std::vector<Component*>& out) {
    ForSubtree(object, [&out](SceneObject& each) {
        if (!each.ActiveInHierarchy()) {
            return;
        }
        for (const auto& component : each.Components()) {
            if (!component->created || (component->enabled && !component->enableCalled)) {
                out.push_back(component.get());
            }
        }
    });
}

void Lifecycle::Activate(SceneObject& root) {
    Activate(std::vector<SceneObject*>{&root});
}

// Sorts the components of all roots together, so execution order holds across them and not just
// within one tree.
void Lifecycle::Activate(const std::vector<SceneObject*>& roots) {
    std::vector<Component*> batch;
    for (SceneObject* root : roots) {
        CollectToActivate(*root, batch);
    }
    std::stable_sort(batch.begin(), batch.end(), OrderedBefore);
    std::vector<LifeHandle> lives;
    lives.reserve(batch.size());
    // The handles are taken before the first hook runs, because a hook may destroy components
    // further along in the batch.
    for (Component* component : batch) {
        lives.push_back(component->Life());
    }
    // Each component gets both hooks before the next one gets its first. For two new enabled
    // components A and B the order is A OnCreate, A OnEnable, B OnCreate, B OnEnable, so A cannot
    // count on B being created yet.
    for (size_t i = 0; i < batch.size(); ++i) {
        Component& component = *batch[i];
        if (!lives[i].Alive() || !component.Owner().ActiveInHierarchy()) {
            continue; // destroyed or deactivated by an earlier hook: held back until active again
        }
        if (!component.created) {
            // Set before the call, so an activation started from inside OnCreate does not run it a
            // second time.
            component.created = true;
            Guard(component, [&] { component.OnCreate(); });
            if (!lives[i].Alive() || !component.Owner().ActiveInHierarchy()) {
                continue;
            }
        }
        if (component.enabled && !component.enableCalled) {
            // The flag and the list entries come before the hook. A component that disables itself
            // in OnEnable is then taken out of the lists and gets its OnDisable.
            component.enableCalled = true;
            EnterLists(component);
            Guard(component, [&] { component.OnEnable(); });
        }
    }
}

// Expects activeInHierarchy to be cleared already, since objects still active are passed over. The
// components' own enabled switch is left alone, so a later activation enables the same ones again.
void Lifecycle::Deactivate(SceneObject& root) {
    std::vector<Component*> batch;
    ForSubtree(root, [&batch](SceneObject& each) {
        if (each.ActiveInHierarchy()) {
            return;
        }
        for (const auto& component : each.Components()) {
            batch.push_back(component.get());
        }
    });
    Scheduler& scheduler = Runtime::Current().GetScheduler();
    for (Component* component : batch) {
        if (component->IsDestroyed()) {
            continue;
        }
        // Done for disabled components as well, because routines end with the object's activity
        // and not with the component's switch.
        scheduler.StopTiedTo(component);
        if (component->enableCalled) {
            component->enableCalled = false;
            LeaveLists(*component);
            Guard(*component, [&] { component->OnDisable(); });
        }
    }
}

// Does nothing on an inactive object; Activate picks the component up once the object becomes
// active.
void Lifecycle::EnableComponent(Component& component) {
    if (component.enableCalled || !component.Owner().ActiveInHierarchy()) {
        return;
    }
    if (!component.created) {
        component.created = true;
        Guard(component, [&] { component.OnCreate(); });
        // OnCreate may have destroyed the component, deactivated its object or switched the
        // component off, and in each case OnEnable must not follow.
        if (component.IsDestroyed() || !component.Owner().ActiveInHierarchy() || !component.enabled) {
            return;
        }
    }
    component.enableCalled = true;
    EnterLists(component);
    Guard(component, [&] { component.OnEnable(); });
}

// The enableCalled check pairs each OnDisable with an earlier OnEnable.
void Lifecycle::DisableComponent(Component& component) {
    if (!component.enableCalled) {
        return;
    }
    component.enableCalled = false;
    LeaveLists(component);
    Guard(component, [&] { component.OnDisable(); });
}

// On an inactive object, created stays false, so the first activation runs OnCreate. On an active
// object a disabled component still gets OnCreate, but no OnEnable.
void Lifecycle::ComponentAdded(Component& component) {
    if (!component.Owner().ActiveInHierarchy()) {
        return;
    }
    LifeHandle life = component.Life();
    component.created = true;
    Guard(component, [&] { component.OnCreate(); });
    if (!life.Alive() || !component.Owner().ActiveInHierarchy() || !component.enabled) {
        return;
    }
    component.enableCalled = true;
    EnterLists(component);
    Guard(component, [&] { component.OnEnable(); });
}

void Lifecycle::EnterLists(Component& component) {
    // Bit n of the mask stands for list n. A type that overrides OnUpdate and OnFixedStep has mask
    // 1 + 4 = 5 and enters lists 0 and 2.
    uint32_t mask = component.GetType().flags;
    for (size_t hook = 0; hook < static_cast<size_t>(Hook::Count); ++hook) {
        if (mask & (1u << hook)) {
            lists[hook].Add(component);
        }
    }
    // The two flags keep a component from being queued twice, and from being queued again after
    // its first frame has run.
    if (!component.firstFrameDone && !component.firstFramePending) {
        component.firstFramePending = true;
        firstFrame.push_back(&component);
    }
}

void Lifecycle::LeaveLists(Component& component) {
    // Goes through all lists without looking at the mask, as removal from a list the component is
    // not in has no effect.
    for (HookList& list : lists) {
        list.Remove(component);
    }
    // One disabled before its first frame waits outside the list, and joins it again when enabled.
    if (component.firstFramePending) {
        component.firstFramePending = false;
        std::erase(firstFrame, &component);
    }
}

// Passes repeat while first-frame calls enable further components, up to 16 in one call. What is
// still queued after that stays for the next call.
void Lifecycle::RunFirstFrame() {
    // Components enabled by a first-frame call get theirs in this same pass, before any update.
    for (int pass = 0; pass < 16 && !firstFrame.empty(); ++pass) {
        std::vector<Component*> batch;
        // The swap leaves firstFrame empty, so whatever joins during this pass can be told apart
        // from the batch.
        batch.swap(firstFrame);
        auto runsBefore = [](const Component* a, const Component* b) {
            int orderA = a->GetType().executionOrder;
            int orderB = b->GetType().executionOrder;
            return orderA != orderB ? orderA < orderB : a->sequence < b->sequence;
        };
        // Components mostly arrive in the order they run, as a scene's objects do when it loads: a batch
        // of thousands is then checked in one pass rather than sorted.
        if (!std::is_sorted(batch.begin(), batch.end(), runsBefore)) {
            std::stable_sort(batch.begin(), batch.end(), runsBefore);
        }
        std::vector<LifeHandle> lives;
        lives.reserve(batch.size());
        for (Component* component : batch) {
            lives.push_back(component->Life());
        }
        std::vector<Component*> waiting;
        for (size_t i = 0; i < batch.size(); ++i) {
            Component& component = *batch[i];
            // The pending flag decides, because LeaveLists cannot erase from the local batch. A
            // component disabled and enabled again during the pass is in both the batch and
            // firstFrame; the flag cleared at its first call makes the second entry drop out.
            if (!lives[i].Alive() || !component.firstFramePending) {
                continue; // destroyed, or disabled by an earlier call: enabling it again brings it back
            }
            if (!component.IsActiveAndEnabled()) {
                waiting.push_back(&component); // never while inactive: it waits
                continue;
            }
            component.firstFramePending = false;
            component.firstFrameDone = true;
            Guard(component, [&] { component.OnFirstFrame(); });
        }
        // Read before the waiting components are put back. Otherwise a single inactive component
        // would look like a newcomer and use up all 16 passes.
        bool newcomers = !firstFrame.empty();
        firstFrame.insert(firstFrame.begin(), waiting.begin(), waiting.end());
        if (!newcomers) {
            break;
        }
    }
}

// A component destroyed earlier in the same walk is skipped.
void Lifecycle::RunHook(Hook hook) {
    lists[static_cast<size_t>(hook)].ForEach([this, hook](Component& component) {
        if (component.IsDestroyed()) {
            return;
        }
        // Restored after, in case a hook ever runs another hook inside it.
        Component* outer = running;
        running = &component;
        Guard(component, [&] {
            switch (hook) {
            case Hook::Update:
                component.OnUpdate();
                break;
            case Hook::LateUpdate:
                component.OnLateUpdate();
                break;
            case Hook::FixedStep:
                component.OnFixedStep();
                break;
            case Hook::DrawGui:
                component.OnDrawGui();
                break;
            case Hook::Count:
                break;
            }
        });
        running = outer;
    });
}

// A value of 0 for which selects focus and 1 selects pause; anything else means quit, which
// ignores value. These hooks have no bit in the type mask, so the components are searched for
// rather than read from a list.
void Lifecycle::RunApplicationHook(int which, bool value) {
    Runtime& runtime = Runtime::Current();
    std::vector<Component*> all = runtime.FindComponents(TypeOf<Component>(), false);
    for (Component* component : all) {
        // Checked just before each call, since an earlier hook may have destroyed or disabled this
        // component.
        if (component->IsDestroyed() || !component->IsActiveAndEnabled()) {
            continue;
        }
        Guard(*component, [&] {
            if (which == 0) {
                component->OnApplicationFocus(value);
            } else if (which == 1) {
                component->OnApplicationPause(value);
            } else {
                component->OnApplicationQuit();
            }
        });
    }
}

// Only queues the object; ProcessDestroyRequests does the work. Scene objects and components carry
// a flag against being queued twice. Other objects may be queued twice, and the second entry is
// dropped because the first has ended the object's life.
void Lifecycle::RequestDestroy(Object& object) {
    if (object.IsDestroyed()) {
        return;
    }
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
        if (sceneObject->destroyRequested) {
            return;
        }
        sceneObject->destroyRequested = true;
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (component->destroyRequested) {
            return;
        }
        component->destroyRequested = true;
    }
    // The two vectors run in parallel: entry i of both belongs to the same object, so they must be
    // filled and swapped together.
    destroyRequests.push_back(object.Life());
    destroyRequestObjects.push_back(&object);
}

// The due value is an absolute time on the runtime's clock, not a delay.
void Lifecycle::RequestDestroyAt(Object& object, double due) {
    if (!object.IsDestroyed()) {
        delayedDestroys.push_back({object.Life(), &object, due});
    }
}

void Lifecycle::RequestDueDestroys() {
    double now = Runtime::Current().time.time;
    // Drops entries whose object is already gone and those that are now requested. With a due time
    // of 12.5, an entry stays at time 12.0 and goes at 12.5 or later. RequestDestroy adds to other
    // vectors, so the one being filtered does not change underneath.
    std::erase_if(delayedDestroys, [this, now](const DelayedDestroy& delayed) {
        if (!delayed.life.Alive()) {
            return true;
        }
        if (delayed.due > now) {
            return false;
        }
        RequestDestroy(*delayed.object);
        return true;
    });
}

// Delayed destroys that are due join the queue first and are handled in this same call. Requests
// made by hooks land in the emptied vectors and are taken by the next round of the loop.
void Lifecycle::ProcessDestroyRequests() {
    if (!delayedDestroys.empty()) {
        RequestDueDestroys();
    }
    while (!destroyRequests.empty()) {
        std::vector<LifeHandle> lives;
        std::vector<Object*> objects;
        lives.swap(destroyRequests);
        objects.swap(destroyRequestObjects);
        for (size_t i = 0; i < lives.size(); ++i) {
            // An object may have gone already with a parent destroyed earlier in the round.
            if (lives[i].Alive()) {
                DestroyNow(*objects[i]);
            }
        }
    }
}

void Lifecycle::DestroyNow(Object& object) {
    if (object.IsDestroyed()) {
        return;
    }
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
        DestroyObject(*sceneObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponent(*component);
    } else {
        // Assets and other objects are owned elsewhere: they only stop being referable.
        object.MarkDestroyed();
    }
}

// Every OnDisable in the subtree comes before the first OnDestroy, so a component being disabled
// can still reach neighbours that have not been torn down.
void Lifecycle::DisableAndDestroyHooks(SceneObject& root) {
    std::vector<Component*> batch;
    ForSubtree(root, [&batch](SceneObject& each) {
        for (const auto& component : each.Components()) {
            batch.push_back(component.get());
        }
    });
    Scheduler& scheduler = Runtime::Current().GetScheduler();
    for (Component* component : batch) {
        scheduler.StopAllOf(component);
        if (component->enableCalled) {
            component->enableCalled = false;
            LeaveLists(*component);
            Guard(*component, [&] { component->OnDisable(); });
        }
    }
    for (Component* component : batch) {
        // Repeated here because a hook in the loop above may have enabled the component again.
        LeaveLists(*component);
        if (component->created && !component->IsDestroyed()) {
            // Cleared before the call, so a destroy started from inside OnDestroy does not run the
            // hook twice.
            component->created = false;
            Guard(*component, [&] { component->OnDestroy(); });
        }
    }
    for (Component* component : batch) {
        if (component->firstFramePending) {
            std::erase(firstFrame, component);
            component->firstFramePending = false;
        }
    }
}

void Lifecycle::DestroyObject(SceneObject& object) {
    // Makes a RequestDestroy on this object from one of its own hooks a no-op.
    object.destroyRequested = true;
    LifeHandle life = object.Life();
    DisableAndDestroyHooks(object);
    if (!life.Alive()) {
        return; // a hook destroyed it already
    }
    // Marked only after all hooks have run, so during them the objects of the tree still count as
    // alive.
    ForSubtree(object, [](SceneObject& each) {
        for (const auto& component : each.Components()) {
            component->MarkDestroyed();
        }
        each.MarkDestroyed();
    });
    // Ownership is taken from the parent or the scene. An object with neither leaves this null and
    // stays with whoever holds it.
    std::unique_ptr<SceneObject> owned;
    if (SceneObject* parent = object.parent) {
        auto& siblings = parent->children;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (it->get() == &object) {
                owned = std::move(*it);
                siblings.erase(it);
                break;
            }
        }
        parent->GetTransform().MarkMoved();
    } else if (object.scene) {
        owned = object.scene->TakeRoot(object);
    }
    if (owned) {
        // The memory must outlive this call, because callers and running batches may still hold
        // raw pointers to the object or its components.
        graveyard.push_back(std::move(owned));
    }
}

void Lifecycle::DestroyComponent(Component& component) {
    // An object cannot do without its transform, so destroying that destroys the whole object.
    if (dynamic_cast<Transform*>(&component)) {
        DestroyObject(component.Owner());
        return;
    }
    Runtime::Current().GetScheduler().StopAllOf(&component);
    LifeHandle life = component.Life();
    if (component.enableCalled) {
        component.enableCalled = false;
        LeaveLists(component);
        Guard(component, [&] { component.OnDisable(); });
    }
    // Covers a component that its own OnDisable enabled again, and one still listed for another
    // reason.
    LeaveLists(component);
    if (component.created && life.Alive()) {
        component.created = false;
        Guard(component, [&] { component.OnDestroy(); });
    }
    // A hook may have destroyed the component already; burying it is then done.
    if (!life.Alive()) {
        return;
    }
    if (component.firstFramePending) {
        std::erase(firstFrame, &component);
    }
    component.MarkDestroyed();
    auto& components = component.Owner().components;
    for (auto it = components.begin(); it != components.end(); ++it) {
        if (it->get() == &component) {
            // Moved out before the erase, which would otherwise free the component at once.
            graveyard.push_back(std::move(*it));
            components.erase(it);
            break;
        }
    }
}

// Takes ownership of an object and frees it at the next ReleaseMemory. No hooks run and the object
// is not marked destroyed here.
void Lifecycle::Bury(std::unique_ptr<Object> object) {
    graveyard.push_back(std::move(object));
}

void Lifecycle::DestroyScene(Scene& scene) {
    // A local list of pointers, since DestroyObject takes each root out of the scene while the
    // loop runs. A root may also have been destroyed by the hooks of an earlier one.
    std::vector<SceneObject*> roots = scene.RootObjects();
    for (SceneObject* root : roots) {
        if (!root->IsDestroyed()) {
            DestroyObject(*root);
        }
    }
}

// Call it when no batch of raw component or object pointers is in use, because those pointers
// dangle afterwards.
void Lifecycle::ReleaseMemory() {
    // Destructors of what is freed may destroy more; keep going until nothing is left.
    while (!graveyard.empty()) {
        std::vector<std::unique_ptr<Object>> batch;
        // Destructors run on the local batch, so graveyard itself can grow meanwhile without being
        // changed in the middle of its own clearing.
        batch.swap(graveyard);
        batch.clear();
    }
}

} // namespace Platform
