/*
 * Installs the input service, registers the managers with the hub and builds the persistent and
 * scene engines before a test body runs. Tests then edit the settings, inject touches through the
 * helpers, and step the game before reading a component through one of the fixture's pointers. The
 * helpers that only feed an event do not advance time, so nothing reacts until the next step.
 */
#pragma once
/// A running scene engine with input, a main camera 10 units high over a 1280 x 720 screen, and the
/// settings of a touch-screen game; touches and clicks are injected as the device would report them.

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/settings_manager.h"
#include "core/multi_scene_checker.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "data/runtime_inventory.h"
#include "interface/cursor/player_cursor.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/qte/player_qte.h"
#include "platform/input/input_service.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

namespace Testing {

class InterfaceFixture : public ::testing::Test {
protected:
    InterfaceFixture() {
        game.AddScene("Terminal", [](Platform::Scene&) {});
        // Has to come before any event is fed, because Device() dereferences the current input
        // state without a check.
        Platform::InputService::Install(game.runtime());
        game.runtime().Scenes().LoadScene("Terminal");
        game.Step();
        Platform::RenderService::Get().SetScreenSize({1280, 720});
        settings.inputMethod = Tovel::InputMethod::TouchScreen;
        settings.assumeInputsDefined = true;
        // The hub is given the addresses of the fixture's own members, so a setting that a test
        // changes later is the one the engine reads.
        Tovel::KickStarter::SetSettingsManager(&settings);
        Tovel::KickStarter::SetInventoryManager(&inventory);
        Tovel::KickStarter::SetCursorManager(&cursors);
        auto& engine = Platform::SceneObject::Create("PersistentEngine");
        auto& stateHandler = engine.AddComponent<Tovel::StateHandler>();
        engine.AddComponent<Tovel::RuntimeInventory>();
        // Takes no argument, so the persistent engine and its components have to exist by the time
        // it is called.
        Tovel::KickStarter::SetPersistentEngine();
        auto& sceneEngine = Platform::SceneObject::Create("GameEngine");
        sceneEngine.AddComponent<Tovel::SceneSettings>();
        sceneEngine.AddComponent<Tovel::EventManager>();
        input = &sceneEngine.AddComponent<Tovel::PlayerInput>();
        interaction = &sceneEngine.AddComponent<Tovel::PlayerInteraction>();
        qte = &sceneEngine.AddComponent<Tovel::PlayerQTE>();
        cursor = &sceneEngine.AddComponent<Tovel::PlayerCursor>();
        Tovel::KickStarter::SetGameEngine(&sceneEngine);
        // The hub's own start-up looks for project references this engine is built without.
        game.log.Expect(Platform::LogLevel::Error, "No References object found");
        sceneEngine.AddComponent<Tovel::MultiSceneChecker>();
        stateHandler.Register(&sceneEngine.AddComponent<Tovel::KickStarter>());
        auto& cameraObject = Platform::SceneObject::Create("Camera");
        cameraObject.tag = "MainCamera";
        cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        auto& camera = cameraObject.AddComponent<Platform::Camera>();
        camera.orthographic = true;
        // This is half the view's height: 720 pixels cover 10 units, which makes one unit 72
        // pixels and the view about 17.8 units wide.
        camera.orthographicSize = 5.0f;
    }

    Platform::InputState& Device() { return *Platform::InputService::Current(); }
    // Uses finger 1, as TouchUp does, so that the two events belong to the same touch.
    void TouchDown(Platform::Vector2 at) {
        Device().Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchDown, 1, at));
    }
    void TouchUp(Platform::Vector2 at) {
        Device().Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchUp, 1, at));
    }
    // Gives the press and the release a frame each, so code that looks for either one sees it; two
    // frames have passed on return.
    void Tap(Platform::Vector2 at) {
        TouchDown(at);
        game.Step();
        TouchUp(at);
        game.Step();
    }

    RuntimeFixture game;
    Tovel::SettingsManager settings;
    Tovel::InventoryManager inventory;
    // The scene engine object made these components in the constructor; the fixture only points at
    // them and must not delete them.
    Tovel::PlayerInput* input = nullptr;
    Tovel::PlayerInteraction* interaction = nullptr;
    Tovel::PlayerQTE* qte = nullptr;
    Tovel::PlayerCursor* cursor = nullptr;
    Tovel::CursorManager cursors;
};

} // namespace Testing
