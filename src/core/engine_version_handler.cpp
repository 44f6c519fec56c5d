/*
 * Tells which scene an object belongs to and hands back that scene's variables, settings or
 * components, with helpers for folders, 2D rays and the cursor lock. Nothing is stored here:
 * answers come from the runtime, KickStarter or the input service at the time of the call. The
 * lookups of variables and settings first ask ObjectIsInActiveScene; a yes gives KickStarter's
 * own, a no leads to a search of the sub-scenes.
 */
#include "core/engine_version_handler.h"

#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "core/sub_scene.h"
#include "platform/input/input_service.h"
#include "platform/input/input_state.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Tovel {

// False for a null object and for one in no scene, so callers need no check of their own.
bool SceneObjectExtensions::IsPersistent(const Platform::SceneObject* object) {
    return object && object->GetScene() && object->GetScene()->IsPersistent();
}

bool EngineVersionHandler::ObjectIsInActiveScene(const Platform::SceneObject* object,
                                                 bool persistentIsValid) {
    if (!object) {
        return false;
    }
    // The test for a scene matters when none is active: two null pointers would otherwise compare
    // equal and count as a match.
    if (object->GetScene() && object->GetScene() == Platform::Runtime::Current().Scenes().ActiveScene()) {
        return true;
    }
    return persistentIsValid && SceneObjectExtensions::IsPersistent(object);
}

const Platform::Scene* EngineVersionHandler::SceneOf(const Platform::SceneObject& object) {
    return object.GetScene();
}

// An object in no scene gives -1.
int EngineVersionHandler::GetSceneIndexFromSceneObject(const Platform::SceneObject& object) {
    return object.GetScene() ? object.GetScene()->BuildIndex() : -1;
}

std::string EngineVersionHandler::GetSceneNameFromSceneObject(const Platform::SceneObject& object) {
    return object.GetScene() ? object.GetScene()->Name() : std::string();
}

namespace {

// Compares scenes by address and returns the first sub-scene that matches; null when there is no
// scene changer or no match.
SubScene* SubSceneHolding(const Platform::SceneObject& object) {
    SceneChanger* changer = KickStarter::sceneChanger();
    if (!changer) {
        return nullptr;
    }
    for (SubScene* subScene : changer->SubScenes()) {
        if (subScene->GetScene() == object.GetScene()) {
            return subScene;
        }
    }
    return nullptr;
}

} // namespace

// Persistent objects count as the main scene's, hence the `true`. An object in neither the main
// scene nor a sub-scene gets null.
LocalVariables* EngineVersionHandler::GetLocalVariablesOfSceneObject(const Platform::SceneObject& object) {
    if (ObjectIsInActiveScene(&object, true)) {
        return KickStarter::localVariables();
    }
    SubScene* subScene = SubSceneHolding(object);
    return subScene ? subScene->GetLocalVariables() : nullptr;
}

SceneSettings* EngineVersionHandler::GetSceneSettingsOfSceneObject(const Platform::SceneObject& object) {
    if (ObjectIsInActiveScene(&object, true)) {
        return KickStarter::sceneSettings();
    }
    SubScene* subScene = SubSceneHolding(object);
    return subScene ? subScene->GetSceneSettings() : nullptr;
}

// Goes by where the settings live, without asking which scene is active; empty when there are no
// settings or they have no scene.
std::string EngineVersionHandler::GetCurrentSceneName() {
    SceneSettings* settings = KickStarter::sceneSettings();
    Platform::Scene* scene = settings ? settings->GetScene() : nullptr;
    return scene ? scene->Name() : std::string();
}

bool EngineVersionHandler::PutInFolder(Platform::SceneObject* object, const std::string& folder) {
    Platform::Scene* active = Platform::Runtime::Current().Scenes().ActiveScene();
    if (!object || folder.empty() || !active) {
        return false;
    }
    for (Platform::SceneObject* root : active->RootObjects()) {
        bool atOrigin = root->GetTransform().Position() == Platform::Vector3(0.0f);
        // The underscore is looked for in the requested name: "_Props" can match a root at the
        // origin, "Props" cannot match at all, and "_Props" standing at (1, 0, 0) is passed over.
        // The first root that fits wins.
        if (root->name == folder && atOrigin && folder.find('_') != std::string::npos) {
            object->SetParent(root);
            return true;
        }
    }
    return false;
}

Platform::Component* EngineVersionHandler::FirstLoaded(const Platform::TypeInfo& type) {
    return Platform::Runtime::Current().FindComponent(type);
}

Platform::Component* EngineVersionHandler::FirstInScene(const Platform::TypeInfo& type,
                                                        const Platform::Scene& scene) {
    // Candidates come from all loaded scenes, inactive ones included because of the `true`, so
    // each one's scene is compared with the one asked for.
    for (Platform::Component* candidate : Platform::Runtime::Current().FindComponents(type, true)) {
        if (candidate->GetScene() == &scene) {
            return candidate;
        }
    }
    return nullptr;
}

std::optional<Platform::Hit2D> EngineVersionHandler::Perform2DRaycast(Platform::Vector2 origin,
                                                                      Platform::Vector2 direction,
                                                                      float length,
                                                                      Platform::LayerMask2D layerMask) {
    return Platform::Physics2D::Raycast(origin, direction, length, layerMask);
}

// With no input device the cursor counts as unlocked.
bool EngineVersionHandler::CursorLock() {
    Platform::InputState* device = Platform::InputService::Current();
    return device && device->Cursor().lock == Platform::CursorLock::Locked;
}

void EngineVersionHandler::SetCursorLock(bool lock) {
    Platform::InputState* device = Platform::InputService::Current();
    if (!device) {
        return;
    }
    CursorManager* cursors = KickStarter::cursorManager();
    // Only a request to lock can be dropped here; unlocking goes through whatever the settings
    // say. Without a cursor manager the lock goes through too.
    if (lock && cursors && cursors->cursorRendering == CursorRendering::Software &&
        !cursors->lockSystemCursor) {
        return;
    }
    device->SetCursorLock(lock ? Platform::CursorLock::Locked : Platform::CursorLock::None);
}

} // namespace Tovel
