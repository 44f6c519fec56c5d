#pragma once
/// A scene object: a named node in a scene's hierarchy that carries components. Its first component is
/// always its `Transform`. Its own active flag, its being active in the hierarchy, and a component's
/// enabled flag are three different things.

#include "platform/scene/component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Scene;
class Transform;

/// Whether a search also sees inactive objects and disabled components.
enum class IncludeInactive : bool { No = false, Yes = true };

class SceneObject : public Object {
    DESCRIBED(SceneObject, Object)

public:
    SceneObject();
    ~SceneObject() override;

    /// A new, active root object in the active scene.
    static SceneObject& Create(std::string name, Scene* scene = nullptr);

    Transform& GetTransform() const { return *transform; }
    Scene* GetScene() const { return scene; }
    SceneObject* Parent() const { return parent; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    SceneObject* Child(int index) const;
    SceneObject* FindChild(std::string_view childName) const;
    /// Re-parents, keeping the world pose unless `keepWorldPose` is false. Refuses cycles. Null makes this
    /// a root of its scene.
    bool SetParent(SceneObject* newParent, bool keepWorldPose = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsAncestorOf(const SceneObject& other) const;
    /// A template is in no scene and never active; its components can be read without copying it.
    bool IsTemplate() const { return isTemplate; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    int layer = 0;
    std::string tag = "Untagged";
    bool CompareTag(std::string_view value) const { return tag == value; }

    template <class T>
    T& AddComponent();
    Component& AddComponent(const TypeInfo& type);
    /// Adds a component made elsewhere (by the content loader, say).
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    Component* GetComponent(const TypeInfo& type, IncludeInactive inactive = IncludeInactive::Yes) const;
    Component* GetComponent(std::string_view typeName) const;
    std::vector<Component*> GetComponents(const TypeInfo& type) const;
    /// Self first, then descendants depth first.
    Component* GetComponentInChildren(const TypeInfo& type,
                                      IncludeInactive inactive = IncludeInactive::No) const;
    std::vector<Component*> GetComponentsInChildren(const TypeInfo& type,
                                                    IncludeInactive inactive = IncludeInactive::No) const;
    /// The same, added to `into`, which the caller may keep between frames so that nothing is allocated.
    void GetComponentsInChildren(const TypeInfo& type, std::vector<Component*>& into,
                                 IncludeInactive inactive = IncludeInactive::No) const;
    /// Self first, then ancestors.
    Component* GetComponentInParent(const TypeInfo& type,
                                    IncludeInactive inactive = IncludeInactive::No) const;

    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(GetComponent(TypeOf<T>()));
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        return Downcast<T>(GetComponents(TypeOf<T>()));
    }
    template <class T>
    T* GetComponentInChildren(IncludeInactive inactive = IncludeInactive::No) const {
        return static_cast<T*>(GetComponentInChildren(TypeOf<T>(), inactive));
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(IncludeInactive inactive = IncludeInactive::No) const {
        return Downcast<T>(GetComponentsInChildren(TypeOf<T>(), inactive));
    }
    template <class T>
    T* GetComponentInParent(IncludeInactive inactive = IncludeInactive::No) const {
        return static_cast<T*>(GetComponentInParent(TypeOf<T>(), inactive));
    }

    /// Calls a described operation by name on every component (and, with `descendants`, on those of every
    /// descendant). An unknown name is silent.
    void SendMessage(std::string_view method, const CallArgument& argument = {}, bool descendants = false);

    /// Destroys this object at the next destruction point; harmless twice.
    void Destroy();
    bool DestroyRequested() const { return destroyRequested; }

    template <class T>
    static std::vector<T*> Downcast(const std::vector<Component*>& components) {
        std::vector<T*> result;
        result.reserve(components.size());
        for (Component* component : components) {
            result.push_back(static_cast<T*>(component));
        }
        return result;
    }

private:
    friend class Scene;
    friend class Lifecycle;
    friend class SceneManager;
    friend class Transform;

    void Attach(Component& component);
    void UpdateActiveInHierarchy(bool parentActive);
    friend std::unique_ptr<SceneObject> MakeTemplate(std::string name);
    friend class Instantiator;

    Transform* transform = nullptr;
    Scene* scene = nullptr;
    /// Its place among its scene's roots while it is one.
    size_t rootPlace = 0;
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool isTemplate = false;
    bool destroyRequested = false;
};

template <class T>
T& SceneObject::AddComponent() {
    return static_cast<T&>(AddComponent(std::unique_ptr<Component>(std::make_unique<T>())));
}

template <class T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}

/// Destroys an object or a single component at the next destruction point.
void Destroy(Object* object);
/// The same once `seconds` of scaled time have passed; a second request keeps the earlier one.
void Destroy(Object* object, float seconds);
/// Destroys at once: `OnDisable`, then `OnDestroy`, on all descendants. The memory goes at the frame's end.
void DestroyNow(Object* object);

} // namespace Platform
