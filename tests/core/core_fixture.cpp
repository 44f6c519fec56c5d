/*
 * Builds the scenes the core tests run in and records what the framework announces. The
 * constructor registers types, installs the managers and then subscribes, so `events` covers the
 * first load onwards. A test describes its scenes through AddScene or AddBareScene, which hand
 * builder functions to the runtime fixture, and then calls Start to load one and run a frame.
 */
#include "core/core_fixture.h"

#include "actions/action_list_manager.h"
#include "core/kick_starter.h"
#include "core/multi_scene_checker.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/tovel_types.h"
#include "data/local_variables.h"
#include "interface/cursor/player_cursor.h"
#include "interface/dialog.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/menu_preview.h"
#include "interface/menu_system.h"
#include "interface/qte/player_qte.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "save/save_system.h"
#include "world/cameras/main_camera.h"
#include "world/navigation_manager.h"
#include "world/player_movement.h"

#include <fmt/format.h>

namespace Tovel::Testing {

// The unique_ptr owns the object until AddRoot takes it over, so callers get a plain reference
// into a scene that owns the hub.
Platform::SceneObject& AddGameEngine(Platform::Scene& scene) {
    auto engine = std::make_unique<Platform::SceneObject>();
    engine->name = "GameEngine";
    engine->AddComponent<KickStarter>();
    engine->AddComponent<MultiSceneChecker>();
    engine->AddComponent<SceneSettings>();
    engine->AddComponent<PlayerInput>();
    engine->AddComponent<PlayerInteraction>();
    engine->AddComponent<PlayerMovement>();
    engine->AddComponent<PlayerCursor>();
    engine->AddComponent<PlayerQTE>();
    engine->AddComponent<Dialog>();
    engine->AddComponent<MenuSystem>();
    engine->AddComponent<NavigationManager>();
    engine->AddComponent<ActionListManager>();
    engine->AddComponent<LocalVariables>();
    engine->AddComponent<MenuPreview>();
    engine->AddComponent<EventManager>();
    return scene.AddRoot(std::move(engine));
}

CoreTest::CoreTest() {
    // Navigation engines and other parts are made by type name.
    RegisterTovelTypes(Platform::TypeRegistry::Global());
    // By now the `fixture` member exists, which it does not while the base classes are being
    // built.
    Install();
    Record();
}

CoreTest::~CoreTest() = default;

// The listeners hold `this`, so they are usable only while the test object lives. The loading kind
// is written as its number, which gives entries such as "AfterChangeScene(0)"; a sub-scene is
// noted without its argument.
void CoreTest::Record() {
    EventManager::OnInitialiseScene->Subscribe([this] { events.push_back("InitialiseScene"); });
    EventManager::OnStartScene->Subscribe([this] { events.push_back("StartScene"); });
    EventManager::OnBeforeChangeScene->Subscribe(
        [this](const std::string& name) { events.push_back("BeforeChangeScene(" + name + ")"); });
    EventManager::OnAfterChangeScene->Subscribe([this](LoadingGame kind) {
        events.push_back(fmt::format("AfterChangeScene({})", static_cast<int>(kind)));
    });
    EventManager::OnAwaitSceneActivation->Subscribe(
        [this](const std::string& name) { events.push_back("AwaitSceneActivation(" + name + ")"); });
    EventManager::OnCompleteScenePreload->Subscribe(
        [this](const std::string& name) { events.push_back("CompleteScenePreload(" + name + ")"); });
    EventManager::OnAddSubScene->Subscribe([this](SubScene*) { events.push_back("AddSubScene"); });
}

void CoreTest::AddScene(const std::string& name, Builder extra) {
    // `extra` is captured by value, so the builder still has its copy after AddScene has returned.
    fixture.AddScene(name, [extra](Platform::Scene& scene) {
        AddGameEngine(scene);
        auto camera = std::make_unique<Platform::SceneObject>();
        camera->name = "MainCamera";
        // The main camera needs a rendering camera and its tag. Its own is off, so tests choose whether
        // the scene has one that draws.
        camera->tag = "MainCamera";
        camera->AddComponent<Platform::Camera>().SetEnabled(false);
        camera->AddComponent<MainCamera>();
        scene.AddRoot(std::move(camera));
        // An empty std::function throws when called, hence the check. Running `extra` last puts
        // its objects after GameEngine and MainCamera among the roots, an order the sub-scene test
        // compares.
        if (extra) {
            extra(scene);
        }
    });
}

void CoreTest::AddBareScene(const std::string& name, Builder builder) {
    fixture.AddScene(name, [builder](Platform::Scene& scene) {
        if (builder) {
            builder(scene);
        }
    });
}

// Goes straight to the platform's scenes and not through SceneChanger, so no "BeforeChangeScene"
// entry precedes the scene's own notifications.
void CoreTest::Start(const std::string& name) {
    runtime().Scenes().LoadScene(name);
    Step();
}

// Without an active scene this gives an empty string, so a comparison with a scene name fails
// cleanly instead of reading through null.
std::string CoreTest::ActiveScene() {
    Platform::Scene* scene = runtime().Scenes().ActiveScene();
    return scene ? scene->Name() : std::string();
}

} // namespace Tovel::Testing
