/*
 * Copies a tree of scene objects in two passes: the first builds the new objects and records in a
 * CopyMap which copy stands for which original, the second points component references at the
 * copies. A unique_ptr owns the copy until it is put under a parent or into a scene, and that last
 * step is where hooks may run. Pose and template flags are therefore settled before it.
 */
#include "platform/scene/instantiate.h"

#include "platform/base/log.h"
#include "platform/object/copy.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <functional>

namespace Platform {

class Instantiator {
public:
    // The object enters the map before its fields are copied and its children visited. Destroyed
    // components and children are left out of both the copy and the map.
    static std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, CopyMap& map, bool asTemplate) {
        auto copy = std::make_unique<SceneObject>();
        map.Add(&original, copy.get());
        CopyFields(TypeOf<SceneObject>(), copy.get(), &original, map);
        copy->name = original.name;
        copy->isTemplate = asTemplate;
        for (const auto& component : original.Components()) {
            if (component->IsDestroyed()) {
                continue;
            }
            // A new SceneObject already has its own transform, so the original's is copied into it
            // field by field; cloning it would leave the object with two.
            if (component.get() == original.transform) {
                map.Add(component.get(), copy->transform);
                CopyFields(component->GetType(), copy->transform, component.get(), map);
                continue;
            }
            // A component that cannot be cloned is logged and dropped, and the rest of the tree is
            // still copied.
            std::unique_ptr<Object> cloned = CloneObject(*component, map);
            if (!cloned) {
                Log::Error("{} on {} cannot be copied: its type has no default constructor",
                           component->GetType().Name(), original.name);
                continue;
            }
            auto* typed = static_cast<Component*>(cloned.release());
            typed->owner = copy.get();
            copy->components.emplace_back(typed);
        }
        for (const auto& child : original.Children()) {
            if (child->IsDestroyed()) {
                continue;
            }
            auto childCopy = CopyTree(*child, map, asTemplate);
            childCopy->parent = copy.get();
            copy->children.push_back(std::move(childCopy));
        }
        return copy;
    }

    // Runs once the whole tree is in the map, because a component may refer to an object that is
    // copied after it, such as a later sibling.
    static void RemapTree(SceneObject& object, const CopyMap& map) {
        for (const auto& component : object.Components()) {
            Remap(*component, map);
        }
        for (const auto& child : object.Children()) {
            RemapTree(*child, map);
        }
    }

    // Clears activeInHierarchy for both values of the flag, so a fresh copy counts as inactive
    // until Place works out its real state.
    static void MarkTemplate(SceneObject& object, bool value) {
        object.isTemplate = value;
        object.activeInHierarchy = false;
        for (const auto& child : object.children) {
            MarkTemplate(*child, value);
        }
    }

    static void AddChild(SceneObject& parent, std::unique_ptr<SceneObject> child) {
        child->parent = &parent;
        SetScene(*child, parent.scene);
        parent.children.push_back(std::move(child));
    }

    static void SetScene(SceneObject& object, Scene* scene) {
        object.scene = scene;
        for (const auto& child : object.children) {
            SetScene(*child, scene);
        }
    }

    // With a parent, the scene argument is ignored and the parent's scene is taken. Without one,
    // the choice falls to the given scene, then the active scene, then the persistent one.
    static SceneObject& Place(std::unique_ptr<SceneObject> copy, SceneObject* parent, Scene* scene) {
        // Taken before the move: copy is null afterwards, while the object itself stays where it
        // is.
        SceneObject& placed = *copy;
        if (parent) {
            copy->parent = parent;
            SetScene(*copy, parent->scene);
            parent->children.push_back(std::move(copy));
        } else {
            Runtime& runtime = Runtime::Current();
            if (!scene) {
                scene = runtime.Scenes().ActiveScene();
            }
            if (!scene) {
                scene = &runtime.Scenes().PersistentScene();
            }
            scene->AddRoot(std::move(copy));
        }
        placed.transform->MarkMoved();
        Scene* home = placed.scene;
        // No hooks run here if the object has no scene, or if its scene is not loaded or still
        // being built.
        if (home && home->IsLoaded() && !home->Building()) {
            placed.UpdateActiveInHierarchy(!placed.parent || placed.parent->activeInHierarchy);
            if (placed.activeInHierarchy) {
                Runtime::Current().GetLifecycle().Activate(placed);
            }
        }
        return placed;
    }
};

std::unique_ptr<SceneObject> MakeTemplate(std::string name) {
    auto object = std::make_unique<SceneObject>();
    object->name = std::move(name);
    object->isTemplate = true;
    return object;
}

std::unique_ptr<SceneObject> CopyDetached(const SceneObject& original, bool asTemplate) {
    CopyMap map;
    auto copy = Instantiator::CopyTree(original, map, asTemplate);
    Instantiator::RemapTree(*copy, map);
    return copy;
}

SceneObject& AdoptDetached(SceneObject& parent, std::unique_ptr<SceneObject> child) {
    SceneObject& adopted = *child;
    if (parent.IsTemplate()) {
        Instantiator::MarkTemplate(*child, true);
    }
    Instantiator::AddChild(parent, std::move(child));
    return adopted;
}

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent, Scene* scene) {
    CopyMap map;
    auto copy = Instantiator::CopyTree(original, map, false);
    Instantiator::RemapTree(*copy, map);
    Instantiator::MarkTemplate(*copy, false);
    return Instantiator::Place(std::move(copy), parent, scene);
}

SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         SceneObject* parent) {
    CopyMap map;
    auto copy = Instantiator::CopyTree(original, map, false);
    Instantiator::RemapTree(*copy, map);
    Instantiator::MarkTemplate(*copy, false);
    SceneObject* parentObject = parent;
    // Pose before hooks run, so OnCreate sees where the copy is.
    SceneObject& placedRef = *copy;
    if (parentObject) {
        // The arguments are in world space, but a child's transform stores its pose relative to
        // the parent. If parent and copy are both to be turned 90 degrees about the same axis, the
        // local rotation comes out as identity.
        Vector3 local = parentObject->GetTransform().InverseTransformPoint(position);
        placedRef.GetTransform().SetLocalPosition(local);
        placedRef.GetTransform().SetLocalRotation(Math::Inverse(parentObject->GetTransform().Rotation()) *
                                                  rotation);
    } else {
        placedRef.GetTransform().SetLocalPosition(position);
        placedRef.GetTransform().SetLocalRotation(rotation);
    }
    return Instantiator::Place(std::move(copy), parentObject, nullptr);
}

} // namespace Platform
