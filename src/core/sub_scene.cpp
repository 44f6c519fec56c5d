/*
 * Ties an additional open scene to the scene changer and can later hand the game over to it. An
 * object either registers itself on creation or is filled by Initialise, which collects references
 * from the checker's object, switches the scene's own hub, camera and player off, and registers
 * last. MakeMain goes the other way with the references kept, then destroys the object.
 */
#include "core/sub_scene.h"

#include "core/engine_version_handler.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/multi_scene_checker.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "core/tovel_debug.h"
#include "data/local_variables.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"

#include <fmt/format.h>

namespace Tovel {

void SubScene::Describe(Platform::Type<SubScene>& type) {
    FIELDS(type, selfInitialise);
}
DEFINE_TYPE(SubScene)

void SubScene::OnCreate() {
    SceneChanger* changer = KickStarter::sceneChanger();
    Platform::Scene* scene = GetScene();
    // An object set up through Initialise leaves the flag at its default of false and is
    // registered there instead.
    if (selfInitialise && changer && scene) {
        // Index and name are filled before the registration, so the changer can read them from the
        // first moment.
        sceneIndex = scene->BuildIndex();
        sceneName = scene->Name();
        changer->RegisterSubScene(this);
    }
}

void SubScene::OnDestroy() {
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->UnregisterSubScene(this);
    }
}

void SubScene::Initialise(MultiSceneChecker& checker) {
    // The checker must already belong to a scene, as the result is used without a test.
    Platform::Scene& scene = *checker.GetScene();
    sceneIndex = scene.BuildIndex();
    sceneName = scene.Name();
    // Any of these three may be missing from the checker's object, so later uses test them first.
    kickStarter = checker.GetComponent<KickStarter>();
    localVariables = checker.GetComponent<LocalVariables>();
    sceneSettings = checker.GetComponent<SceneSettings>();

    Owner().name = fmt::format("SubScene {}", sceneIndex);
    Platform::Runtime::Current().Scenes().MoveToScene(Owner(), scene);
    // The components are gathered before their object is switched off; MakeMain wakes it again
    // through the kick starter reference.
    checker.Owner().SetActive(false);

    mainCamera = EngineVersionHandler::GetSceneInstance<MainCamera>(scene);
    if (mainCamera) {
        mainCamera->Owner().SetActive(false);
    }
    // No reference to the player is kept, so MakeMain itself does not switch it back on.
    if (Player* player = EngineVersionHandler::GetSceneInstance<Player>(scene)) {
        player->Owner().SetActive(false);
    }
    // This is only reported; the scene is still registered as a sub-scene.
    if (sceneSettings && sceneSettings->OverridesCameraPerspective()) {
        TovelDebug::LogError(
            fmt::format("The added scene ({}, {}) overrides the default camera perspective - this "
                        "feature should not be used in conjunction with multiple-open scenes.",
                        sceneName, sceneIndex),
            &Owner());
    }
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->RegisterSubScene(this);
    }
}

void SubScene::MakeMain() {
    if (MainCamera* camera = mainCamera.Get()) {
        camera->Owner().SetActive(true);
        SettingsManager* settings = KickStarter::settingsManager();
        if (settings && settings->blackOutWhenInitialising) {
            camera->overlayFrames = 4;
        }
    }
    if (KickStarter* hub = kickStarter.Get()) {
        hub->Owner().SetActive(true);
        // The hub is made the game engine before the camera is handed over, and without a hub
        // neither call is made.
        KickStarter::SetGameEngine(&hub->Owner());
        if (mainCamera) {
            KickStarter::SetMainCamera(mainCamera.Get());
        }
    }
    // OnDestroy makes this same call once more when the object goes, so the changer is given the
    // same pointer twice.
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->UnregisterSubScene(this);
    }
    Platform::Destroy(&Owner());
}

LocalVariables* SubScene::GetLocalVariables() const {
    return localVariables.Get();
}

SceneSettings* SubScene::GetSceneSettings() const {
    return sceneSettings.Get();
}

} // namespace Tovel
