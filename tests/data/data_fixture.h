/*
 * Brings a RuntimeFixture to a loaded scene, registers the managers with KickStarter and then
 * builds the persistent engine object and the scene's engine object. Derived tests can therefore
 * use both from their first line. The managers are members and are registered by address, while
 * the runtime components belong to their scene objects and are kept here as plain pointers.
 * Definitions live in the managers and current values in the runtime components, and AddGlobal
 * fills both sides.
 */
#pragma once
/// A running game with the persistent engine's data components and hand-made definitions assets.

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/settings_manager.h"
#include "core/managers/speech_manager.h"
#include "core/managers/variables_manager.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "data/local_variables.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "data/runtime_languages.h"
#include "data/runtime_objectives.h"
#include "data/runtime_variables.h"
#include "platform/scene/scene_object.h"
#include "save/player_data.h"
#include "save/save_system.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

class DataFixture : public ::testing::Test {
protected:
    DataFixture() {
        game.AddScene("Main", [](Platform::Scene&) {});
        game.runtime().Scenes().LoadScene("Main");
        game.Step();
        // The managers are registered before any engine component is added, so a component that
        // looks them up as it starts finds them.
        Tovel::KickStarter::SetVariablesManager(&variables);
        Tovel::KickStarter::SetInventoryManager(&inventory);
        Tovel::KickStarter::SetSettingsManager(&settings);
        Tovel::KickStarter::SetSpeechManager(&speech);
        auto& engine = Platform::SceneObject::Create("PersistentEngine");
        engine.AddComponent<Tovel::StateHandler>();
        runtimeInventory = &engine.AddComponent<Tovel::RuntimeInventory>();
        runtimeVariables = &engine.AddComponent<Tovel::RuntimeVariables>();
        languages = &engine.AddComponent<Tovel::RuntimeLanguages>();
        documents = &engine.AddComponent<Tovel::RuntimeDocuments>();
        objectives = &engine.AddComponent<Tovel::RuntimeObjectives>();
        saves = &engine.AddComponent<Tovel::SaveSystem>();
        // Unlike SetGameEngine below, this call isn't told which object to use, so the engine
        // object has to exist with its components by now.
        Tovel::KickStarter::SetPersistentEngine();
        auto& sceneEngine = Platform::SceneObject::Create("GameEngine");
        sceneEngine.AddComponent<Tovel::SceneSettings>();
        sceneEngine.AddComponent<Tovel::EventManager>();
        localVariables = &sceneEngine.AddComponent<Tovel::LocalVariables>();
        Tovel::KickStarter::SetGameEngine(&sceneEngine);
    }

    // Returns the runtime copy and not the definition, so a test that changes the result leaves
    // the manager's variable as it was. An empty label is filled in from the ID: 4 becomes
    // "Variable 4".
    std::shared_ptr<Tovel::GVar> AddGlobal(int id, Tovel::VariableType type, std::string label = "") {
        auto variable = std::make_shared<Tovel::GVar>();
        variable->id = id;
        variable->type = type;
        variable->label = label.empty() ? "Variable " + std::to_string(id) : label;
        variables.vars.push_back(variable);
        // The runtime list gets a copy because sharing the pointer would let play overwrite the
        // definition.
        runtimeVariables->globalVars.push_back(Tovel::GVar::CopyOf(*variable));
        return runtimeVariables->globalVars.back();
    }

    RuntimeFixture game;
    Tovel::VariablesManager variables;
    Tovel::InventoryManager inventory;
    Tovel::SettingsManager settings;
    Tovel::SpeechManager speech;
    Tovel::RuntimeInventory* runtimeInventory = nullptr;
    Tovel::RuntimeVariables* runtimeVariables = nullptr;
    Tovel::RuntimeLanguages* languages = nullptr;
    Tovel::RuntimeDocuments* documents = nullptr;
    Tovel::RuntimeObjectives* objectives = nullptr;
    Tovel::LocalVariables* localVariables = nullptr;
    Tovel::SaveSystem* saves = nullptr;
};

} // namespace Testing
