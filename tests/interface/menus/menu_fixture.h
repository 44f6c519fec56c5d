#pragma once
/// A running game with the persistent engine's state handler and menus, and helpers that build menus.

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "platform/scene/scene_object.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Testing {

class MenuFixture : public ::testing::Test {
protected:
    MenuFixture() {
        // Framework-drawn menus measure their texts in the pass's font.
        std::ifstream font("/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf", std::ios::binary);
        std::stringstream bytes;
        bytes << font.rdbuf();
        game.files.WriteAtomic("content/fonts/Mplus1-Regular.otf", bytes.str());
        game.AddScene("Main", [](Platform::Scene&) {});
        game.runtime().Scenes().LoadScene("Main");
        game.Step();
        auto& engine = Platform::SceneObject::Create("PersistentEngine");
        engine.AddComponent<Tovel::StateHandler>();
        menus = &engine.AddComponent<Tovel::PlayerMenus>();
        Tovel::KickStarter::SetPersistentEngine();
        auto& sceneEngine = Platform::SceneObject::Create("GameEngine");
        sceneEngine.AddComponent<Tovel::EventManager>();
        Tovel::KickStarter::SetGameEngine(&sceneEngine);
    }

    /// Builds the run-time menus from these definitions.
    void Build(std::vector<std::unique_ptr<Tovel::Menu>> definitionList) {
        definitions = std::move(definitionList);
        menus->RebuildMenus(definitions);
    }

    /// Steps frames of `seconds` and lets the menus update after each.
    void Advance(double seconds, int frames = 1) {
        for (int i = 0; i < frames; i++) {
            game.Step(1, seconds);
            menus->UpdateAllMenus();
        }
    }

    RuntimeFixture game;
    Tovel::PlayerMenus* menus = nullptr;
    std::vector<std::unique_ptr<Tovel::Menu>> definitions;
};

inline std::unique_ptr<Tovel::Menu> MakeMenu(const std::string& title, float fadeSpeed = 0.0f) {
    auto menu = std::make_unique<Tovel::Menu>();
    menu->title = title;
    menu->fadeSpeed = fadeSpeed;
    menu->transitionType = Tovel::MenuTransition::Fade;
    return menu;
}

} // namespace Testing
