/*
 * Links the managers into one references asset and registers it, then adjusts two settings.
 */
#include "support/manager_assets.h"

#include "core/resource.h"

namespace Testing {

void ManagerAssets::Install() {
    // These are plain pointers and ownership stays with this struct, so it must outlive their use.
    references->sceneManager = sceneManager.get();
    references->settingsManager = settings.get();
    references->actionsManager = actionsManager.get();
    references->variablesManager = variablesManager.get();
    references->inventoryManager = inventoryManager.get();
    references->speechManager = speechManager.get();
    references->cursorManager = cursorManager.get();
    references->menuManager = menuManager.get();
    Tovel::Resource::SetReferences(references.get());
    settings->spawnPersistentEngineTemplate = false;
    settings->movementMethod = Tovel::MovementMethod::None;
}

} // namespace Testing
