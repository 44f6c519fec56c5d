#pragma once
/// The eight manager assets of a quiet project, named by one `References` asset: no engine template to
/// look for and no player to expect.

#include "core/managers/actions_manager.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/menu_manager.h"
#include "core/managers/references.h"
#include "core/managers/scene_manager.h"
#include "core/managers/settings_manager.h"
#include "core/managers/speech_manager.h"
#include "core/managers/variables_manager.h"

#include <memory>

namespace Testing {

struct ManagerAssets {
    /// Names the managers in `references` and makes it the current runtime's.
    void Install();

    std::unique_ptr<Tovel::SceneManager> sceneManager = std::make_unique<Tovel::SceneManager>();
    std::unique_ptr<Tovel::SettingsManager> settings = std::make_unique<Tovel::SettingsManager>();
    std::unique_ptr<Tovel::ActionsManager> actionsManager = std::make_unique<Tovel::ActionsManager>();
    std::unique_ptr<Tovel::VariablesManager> variablesManager = std::make_unique<Tovel::VariablesManager>();
    std::unique_ptr<Tovel::InventoryManager> inventoryManager = std::make_unique<Tovel::InventoryManager>();
    std::unique_ptr<Tovel::SpeechManager> speechManager = std::make_unique<Tovel::SpeechManager>();
    std::unique_ptr<Tovel::CursorManager> cursorManager = std::make_unique<Tovel::CursorManager>();
    std::unique_ptr<Tovel::MenuManager> menuManager = std::make_unique<Tovel::MenuManager>();
    std::unique_ptr<Tovel::References> references = std::make_unique<Tovel::References>();
};

} // namespace Testing
