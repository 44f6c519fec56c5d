/*
 * Declares the object that holds one reference to each manager, which a `ManagerPackage` can
 * overwrite one by one.
 */
#pragma once
/// Names the eight manager assets. Any of them may be missing.

#include "platform/object/type.h"

namespace Tovel {

// Forward declarations are enough for the references below, so including this header does not pull
// in each manager.
class ActionsManager;
class SceneManager;
class SettingsManager;
class InventoryManager;
class VariablesManager;
class SpeechManager;
class CursorManager;
class MenuManager;

class References : public Platform::Object {
    DESCRIBED(References, Platform::Object)

public:
    Platform::Ref<ActionsManager> actionsManager;
    Platform::Ref<SceneManager> sceneManager;
    Platform::Ref<SettingsManager> settingsManager;
    Platform::Ref<InventoryManager> inventoryManager;
    Platform::Ref<VariablesManager> variablesManager;
    Platform::Ref<SpeechManager> speechManager;
    Platform::Ref<CursorManager> cursorManager;
    Platform::Ref<MenuManager> menuManager;
    // The one member that is not a manager reference.
    bool viewingMenuManager = false;
};

} // namespace Tovel
