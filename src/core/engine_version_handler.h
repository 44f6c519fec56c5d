#pragma once
/// Questions about scenes and their objects that many parts ask: which scene an object belongs to, and
/// the framework components of that scene.

#include "platform/object/type.h"
#include "platform/physics/physics2d.h"
#include "platform/scene/component.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform {
class Scene;
class SceneObject;
} // namespace Platform

namespace Tovel {

class LocalVariables;
class SceneSettings;

class SceneObjectExtensions {
public:
    /// Whether the object lives in the scene of objects kept across loads.
    static bool IsPersistent(const Platform::SceneObject* object);
};

class EngineVersionHandler {
public:
    /// False for null; true in the active scene, and in the persistent one when that counts.
    static bool ObjectIsInActiveScene(const Platform::SceneObject* object, bool persistentIsValid);
    static int GetSceneIndexFromSceneObject(const Platform::SceneObject& object);
    static std::string GetSceneNameFromSceneObject(const Platform::SceneObject& object);
    /// The hub's for an object of the main scene; else those of the sub-scene that holds it, or null.
    static LocalVariables* GetLocalVariablesOfSceneObject(const Platform::SceneObject& object);
    static SceneSettings* GetSceneSettingsOfSceneObject(const Platform::SceneObject& object);
    /// The scene that holds the scene settings.
    static std::string GetCurrentSceneName();
    static bool CanUseJson() { return true; }
    /// Parents the object to the active scene's folder of that name (an object at the origin whose name
    /// contains "_"); false when there is none.
    static bool PutInFolder(Platform::SceneObject* object, const std::string& folder);
    /// The first hit of one 2D ray of `length`, on the layers of `layerMask`; none when nothing is hit.
    static std::optional<Platform::Hit2D>
    Perform2DRaycast(Platform::Vector2 origin, Platform::Vector2 direction, float length,
                     Platform::LayerMask2D layerMask = Platform::AllLayers2D);
    /// Whether the system cursor is locked.
    static bool CursorLock();
    /// Unlocks, or locks unless the framework draws the cursor and the settings leave the system's free.
    static void SetCursorLock(bool lock);

    /// The first loaded component of that type, or null.
    template <class T>
    static T* GetKickStarterComponent() {
        return static_cast<T*>(FirstLoaded(Platform::TypeOf<T>()));
    }
    /// The first component of that type among the scene's own objects, active or not.
    template <class T>
    static T* GetSceneInstance(const Platform::Scene& scene) {
        return static_cast<T*>(FirstInScene(Platform::TypeOf<T>(), scene));
    }
    template <class T>
    static T* GetOwnSceneInstance(const Platform::SceneObject& object) {
        const Platform::Scene* scene = SceneOf(object);
        return scene ? GetSceneInstance<T>(*scene) : nullptr;
    }

private:
    static Platform::Component* FirstLoaded(const Platform::TypeInfo& type);
    static Platform::Component* FirstInScene(const Platform::TypeInfo& type, const Platform::Scene& scene);
    static const Platform::Scene* SceneOf(const Platform::SceneObject& object);
};

} // namespace Tovel
