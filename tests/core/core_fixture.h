#pragma once
/// A game of C++-built scenes, each with a full scene engine object and a main camera, on the eight
/// manager assets named by a `References` asset. Steps the runtime by hand and records the framework's
/// scene notifications in order.

#include "core/event_manager.h"
#include "core/managers/actions_manager.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/menu_manager.h"
#include "core/managers/references.h"
#include "core/managers/scene_manager.h"
#include "core/managers/settings_manager.h"
#include "core/managers/speech_manager.h"
#include "core/managers/variables_manager.h"
#include "support/runtime_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Tovel::Testing {

class CoreTest : public ::testing::Test {
protected:
    using Builder = std::function<void(Platform::Scene&)>;

    CoreTest();
    ~CoreTest() override;

    /// Adds a scene to the build: the engine object, a main camera, then whatever `extra` adds.
    void AddScene(const std::string& name, Builder extra = {});
    /// Adds a scene without an engine object.
    void AddBareScene(const std::string& name, Builder builder = {});
    /// Loads a scene plainly and runs its first frame.
    void Start(const std::string& name);
    void Step(int frames = 1) { fixture.Step(frames); }
    Platform::Runtime& runtime() { return fixture.runtime(); }
    std::string ActiveScene();
    /// The scene notifications seen so far, as "Name(argument)".
    std::vector<std::string> events;

    ::Testing::RuntimeFixture fixture;
    std::unique_ptr<SceneManager> sceneManager = std::make_unique<SceneManager>();
    std::unique_ptr<SettingsManager> settings = std::make_unique<SettingsManager>();
    std::unique_ptr<ActionsManager> actionsManager = std::make_unique<ActionsManager>();
    std::unique_ptr<VariablesManager> variablesManager = std::make_unique<VariablesManager>();
    std::unique_ptr<InventoryManager> inventoryManager = std::make_unique<InventoryManager>();
    std::unique_ptr<SpeechManager> speechManager = std::make_unique<SpeechManager>();
    std::unique_ptr<CursorManager> cursorManager = std::make_unique<CursorManager>();
    std::unique_ptr<MenuManager> menuManager = std::make_unique<MenuManager>();
    std::unique_ptr<References> references = std::make_unique<References>();

private:
    void Record();
};

/// The scene engine object, with the fifteen components of every scene.
Platform::SceneObject& AddGameEngine(Platform::Scene& scene);

} // namespace Tovel::Testing
