#pragma once
/// Eight managers bundled together, so that they can be written into the `References` asset in one step.

#include "platform/object/type.h"

namespace Tovel {

class ActionsManager;
class SceneManager;
class SettingsManager;
class InventoryManager;
class VariablesManager;
class SpeechManager;
class CursorManager;
class MenuManager;

class ManagerPackage : public Platform::Object {
    DESCRIBED(ManagerPackage, Platform::Object)

public:
    Platform::Ref<ActionsManager> actionsManager;
    Platform::Ref<SceneManager> sceneManager;
    Platform::Ref<SettingsManager> settingsManager;
    Platform::Ref<InventoryManager> inventoryManager;
    Platform::Ref<VariablesManager> variablesManager;
    Platform::Ref<SpeechManager> speechManager;
    Platform::Ref<CursorManager> cursorManager;
    Platform::Ref<MenuManager> menuManager;

    bool IsFullyAssigned() const;
    /// Copies each manager that is set into the `References` asset, and says how many it copied.
    void AssignManagers();
};

} // namespace Tovel
