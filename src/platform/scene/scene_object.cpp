/*
 * Implements the object tree: ownership of children and components, parenting, active state,
 * component lookup, messages and destruction. An object is owned by its parent or, as a root, by
 * its scene, and changing parent moves that ownership. The effective active flag is derived from
 * the object's own flag and its ancestors; the Lifecycle is told only when the object's effective
 * state changes, and not while its scene is being built. Destruction is handed to the Lifecycle
 * rather than done here.
 */
#include "platform/scene/scene_object.h"

#include "platform/base/log.h"
#include "platform/object/copy.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <algorithm>

namespace Platform {
// The effective active flag is not described, because UpdateActiveInHierarchy derives it from
// activeSelf and the parents.
void SceneObject::Describe(Type<SceneObject>& type) {
    FIELDS(type, layer, tag, activeSelf);
}
DEFINE_TYPE(SceneObject)

SceneObject::SceneObject() {
    // The Transform is the first component of every object, and the raw pointer kept beside the
    // list stays valid when the list grows, since only the owning pointers move.
    auto owned = std::make_unique<Transform>();
    transform = owned.get();
    owned->owner = this;
    components.push_back(std::move(owned));
}

SceneObject::~SceneObject() {
    // Children and components go with their owner; their handles read as dead first.
    children.clear();
    // Cleared after the children, so a child is destroyed while its parent's Transform still
    // exists.
    components.clear();
}

// Without a scene the object goes to the active scene, or to the persistent one when none is
// active. The name is set before the object joins the scene.
SceneObject& SceneObject::Create(std::string objectName, Scene* scene) {
    Runtime& runtime = Runtime::Current();
    if (!scene) {
        scene = runtime.Scenes().ActiveScene();
    }
    if (!scene) {
        scene = &runtime.Scenes().PersistentScene();
    }
    auto object = std::make_unique<SceneObject>();
    object->name = std::move(objectName);
    SceneObject& added = scene->AddRoot(std::move(object));
    return added;
}

// Destroyed children still in the list count here, whereas FindChild passes over them.
SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children[static_cast<size_t>(index)].get();
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
    for (const auto& child : children) {
        if (child->name == childName && !child->IsDestroyed()) {
            return child.get();
        }
    }
    return nullptr;
}

// Strict: an object is not its own ancestor, so SetParent checks for that case separately.
bool SceneObject::IsAncestorOf(const SceneObject& other) const {
    for (const SceneObject* node = other.parent; node; node = node->parent) {
        if (node == this) {
            return true;
        }
    }
    return false;
}

int SceneObject::SiblingIndex() const {
    if (!parent && scene) {
        // Empty places left by taken roots would otherwise be counted in the index.
        scene->CloseGaps();
    }
    // An object with neither parent nor scene falls back to its own children, where it cannot be
    // found, so the result is 0.
    const auto& siblings = parent ? parent->children : (scene ? scene->roots : children);
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    if (!parent && scene) {
        scene->CloseGaps();
    }
    auto& siblings = parent ? parent->children : (scene ? scene->roots : children);
    int current = SiblingIndex();
    // Ending up with the object's own children means it has no siblings to be ordered among.
    if (&siblings == &children || siblings.empty()) {
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto moved = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    // The index is the final position, after removal. Moving A to 2 in A, B, C, D first leaves B,
    // C, D and then gives B, C, A, D.
    siblings.insert(siblings.begin() + index, std::move(moved));
    if (!parent && scene) {
        // TakeRoot relies on these places to find a root without searching.
        for (size_t i = 0; i < siblings.size(); ++i) {
            siblings[i]->rootPlace = i;
        }
    }
}

// Returns true when the parent is already the one asked for, and false when the move is refused. A
// refusal leaves the tree as it was.
bool SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent) {
        return true;
    }
    if (newParent == this || (newParent && IsAncestorOf(*newParent))) {
        Log::Warning("Cannot make {} a child of {}: that would make a cycle", name, newParent->name);
        return false;
    }
    if (isTemplate || (newParent && newParent->isTemplate)) {
        return false;
    }
    // Read before detaching, because the world pose depends on the old parent chain.
    Vector3 worldPosition = transform->Position();
    Quaternion worldRotation = transform->Rotation();
    Vector3 worldScale = transform->LossyScale();

    std::unique_ptr<SceneObject> self;
    if (parent) {
        auto& siblings = parent->children;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (it->get() == this) {
                self = std::move(*it);
                siblings.erase(it);
                break;
            }
        }
    } else if (scene) {
        self = scene->TakeRoot(*this);
    }
    // Neither the parent nor the scene owned this object, so there is nothing to move.
    if (!self) {
        return false;
    }
    // Noted before AddRoot, which may already recompute the flag that is compared below.
    bool wasActive = activeInHierarchy;
    parent = newParent;
    if (newParent) {
        newParent->children.push_back(std::move(self));
        // Descendants carry their own scene pointer, so the whole subtree has to follow.
        std::function<void(SceneObject&)> setScene = [&](SceneObject& node) {
            node.scene = newParent->scene;
            for (auto& child : node.children) {
                setScene(*child);
            }
        };
        setScene(*this);
    } else {
        Scene* target = scene ? scene : Runtime::Current().Scenes().ActiveScene();
        target->AddRoot(std::move(self));
    }
    if (keepWorldPose) {
        transform->SetPosition(worldPosition);
        transform->SetRotation(worldRotation);
        Vector3 parentScale = newParent ? newParent->transform->LossyScale() : Vector3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives a local 3. A zero parent scale gives
        // 0 instead of a division by zero.
        auto divide = [](float a, float b) {
            return b == 0.0f ? 0.0f : a / b;
        };
        transform->SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                  divide(worldScale.z, parentScale.z)});
    } else {
        // The local values stay the same, but under a new parent they mean another world pose.
        transform->MarkMoved();
    }
    bool parentActive = !newParent || newParent->activeInHierarchy;
    if (scene && !scene->Building() && scene->IsLoaded()) {
        UpdateActiveInHierarchy(parentActive);
        // Hooks run only on a real change: an active object moved below an inactive parent is
        // deactivated, while one that was inactive before and after gets no call.
        if (activeInHierarchy && !wasActive) {
            Runtime::Current().GetLifecycle().Activate(*this);
        } else if (!activeInHierarchy && wasActive) {
            Runtime::Current().GetLifecycle().Deactivate(*this);
        }
    }
    return true;
}

// Updates flags down the whole subtree and runs no hooks. A child with activeSelf true below an
// inactive parent ends up inactive, and a template is never active.
void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    activeInHierarchy = parentActive && activeSelf && !isTemplate;
    for (auto& child : children) {
        child->UpdateActiveInHierarchy(activeInHierarchy);
    }
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) {
        return;
    }
    activeSelf = active;
    // The wish is stored in activeSelf all the same, and LoadNow applies it when the scene has
    // been built.
    if (isTemplate || !scene || scene->Building() || !scene->IsLoaded()) {
        return;
    }
    bool parentActive = !parent || parent->activeInHierarchy;
    bool was = activeInHierarchy;
    UpdateActiveInHierarchy(parentActive);
    // Below an inactive parent the object's own flag changes but its effective state does not, so
    // no hooks run.
    if (activeInHierarchy == was) {
        return;
    }
    Lifecycle& lifecycle = Runtime::Current().GetLifecycle();
    if (activeInHierarchy) {
        lifecycle.Activate(*this);
    } else {
        lifecycle.Deactivate(*this);
    }
}

// Sets the owner only; it does not add the component to the list.
void SceneObject::Attach(Component& component) {
    component.owner = this;
}

Component& SceneObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Object> created = type.Create();
    // A null result from Create also ends up in the error branch.
    auto* component = dynamic_cast<Component*>(created.get());
    if (!component) {
        Log::Error("{} is not a component type that can be created", type.Name());
        // The Transform stands in so that the reference is valid; the caller must not assume it
        // has the requested type.
        return *transform;
    }
    // Ownership passes from the Object pointer to a Component pointer; the cast above has already
    // proved the type.
    return AddComponent(std::unique_ptr<Component>(static_cast<Component*>(created.release())));
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.owner = this;
    components.push_back(std::move(component));
    // The owner is set and the component is in the list before this call, so its hooks can find
    // it. During a build it is skipped, since LoadNow activates the roots later.
    if (!isTemplate && scene && !scene->Building() && scene->IsLoaded() && Runtime::Exists()) {
        Runtime::Current().GetLifecycle().ComponentAdded(added);
    }
    return added;
}

Component* SceneObject::GetComponent(const TypeInfo& type, IncludeInactive inactive) const {
    for (const auto& component : components) {
        if (component->IsA(type) && !component->IsDestroyed() &&
            (inactive == IncludeInactive::Yes || component->Enabled())) {
            return component.get();
        }
    }
    return nullptr;
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
    for (const auto& component : components) {
        // Walks up the base types, so a base's name also finds a derived component. Disabled
        // components are found too.
        for (const TypeInfo* type = &component->GetType(); type; type = type->Base()) {
            if (type->Name() == typeName && !component->IsDestroyed()) {
                return component.get();
            }
        }
    }
    return nullptr;
}

// Disabled components are included; only destroyed ones are left out.
std::vector<Component*> SceneObject::GetComponents(const TypeInfo& type) const {
    std::vector<Component*> result;
    for (const auto& component : components) {
        if (component->IsA(type) && !component->IsDestroyed()) {
            result.push_back(component.get());
        }
    }
    return result;
}

Component* SceneObject::GetComponentInChildren(const TypeInfo& type, IncludeInactive inactive) const {
    // An inactive object ends the search of its whole branch. Templates are exempt because their
    // effective flag is always computed as false.
    if (inactive == IncludeInactive::No && !activeInHierarchy && !isTemplate) {
        return nullptr;
    }
    if (Component* own = GetComponent(type)) {
        return own;
    }
    for (const auto& child : children) {
        if (Component* found = child->GetComponentInChildren(type, inactive)) {
            return found;
        }
    }
    return nullptr;
}

std::vector<Component*> SceneObject::GetComponentsInChildren(const TypeInfo& type,
                                                             IncludeInactive inactive) const {
    std::vector<Component*> result;
    GetComponentsInChildren(type, result, inactive);
    return result;
}

// Appends without clearing, so one list can gather several searches. An object's components come
// before those of its children, depth first.
void SceneObject::GetComponentsInChildren(const TypeInfo& type, std::vector<Component*>& into,
                                          IncludeInactive inactive) const {
    if (inactive == IncludeInactive::No && !activeInHierarchy && !isTemplate) {
        return;
    }
    for (const auto& component : components) {
        if (component->IsA(type) && !component->IsDestroyed()) {
            into.push_back(component.get());
        }
    }
    for (const auto& child : children) {
        child->GetComponentsInChildren(type, into, inactive);
    }
}

Component* SceneObject::GetComponentInParent(const TypeInfo& type, IncludeInactive inactive) const {
    for (const SceneObject* node = this; node; node = node->parent) {
        if (inactive == IncludeInactive::No && !node->activeInHierarchy && !node->isTemplate) {
            // An inactive object is passed over but the climb continues, unlike the search through
            // children, which stops there.
            continue;
        }
        if (Component* found = node->GetComponent(type)) {
            return found;
        }
    }
    return nullptr;
}

// Targets are gathered before the first call, because a called method may add, remove or destroy
// components and children. Components added meanwhile do not get the message. Neither active state
// nor enabled state is checked.
void SceneObject::SendMessage(std::string_view method, const CallArgument& argument, bool descendants) {
    LifeHandle life = Life();
    std::vector<Component*> targets;
    std::vector<LifeHandle> lives;
    std::function<void(SceneObject&)> collect = [&](SceneObject& node) {
        for (const auto& component : node.components) {
            targets.push_back(component.get());
            lives.push_back(component->Life());
        }
        if (descendants) {
            for (const auto& child : node.children) {
                collect(*child);
            }
        }
    };
    collect(*this);
    for (size_t i = 0; i < targets.size(); ++i) {
        // Once this object itself is gone, the remaining targets get no call.
        if (!life.Alive()) {
            return;
        }
        // The raw pointer is used only while its life handle says the component still exists.
        if (lives[i].Alive()) {
            CallMethod(*targets[i], method, argument);
        }
    }
}

void SceneObject::Destroy() {
    // Qualified because the member's own name hides the free function.
    Platform::Destroy(this);
}

// Does nothing for null, for an object already destroyed or when no runtime exists, so repeated
// calls are harmless.
void Destroy(Object* object) {
    if (!object || object->IsDestroyed() || !Runtime::Exists()) {
        return;
    }
    Runtime::Current().GetLifecycle().RequestDestroy(*object);
}

void Destroy(Object* object, float seconds) {
    // A delay of zero or less is the same as a plain Destroy.
    if (seconds <= 0.0f) {
        Destroy(object);
        return;
    }
    if (!object || object->IsDestroyed() || !Runtime::Exists()) {
        return;
    }
    Runtime& runtime = Runtime::Current();
    // The delay becomes a point on the runtime's clock: 1.5 seconds asked for at time 12 is due at
    // 13.5.
    runtime.GetLifecycle().RequestDestroyAt(*object, runtime.time.time + seconds);
}

void DestroyNow(Object* object) {
    if (!object || object->IsDestroyed() || !Runtime::Exists()) {
        return;
    }
    Runtime::Current().GetLifecycle().DestroyNow(*object);
}

} // namespace Platform
