/*
 * Describes the `References` fields to the type system; the manager headers are included because
 * its own header only forward-declares the classes they define.
 */
#include "core/managers/references.h"

#include "core/managers/actions_manager.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/menu_manager.h"
#include "core/managers/scene_manager.h"
#include "core/managers/settings_manager.h"
#include "core/managers/speech_manager.h"
#include "core/managers/variables_manager.h"

namespace Tovel {

// Covers the eight managers and the plain `viewingMenuManager` flag.
void References::Describe(Platform::Type<References>& type) {
    FIELDS(type, actionsManager, sceneManager, settingsManager, inventoryManager, variablesManager,
           speechManager, cursorManager, menuManager, viewingMenuManager);
}
DEFINE_TYPE(References)

} // namespace Tovel
