#pragma once
/// The run-time menus, built from the menu manager, and their input and drawing.

#include "platform/scene/component.h"

namespace Tovel {

class Menu;

class PlayerMenus : public Platform::Component {
    DESCRIBED(PlayerMenus, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
    void RecalculateAll();
    void UpdateLoadingMenus();
    void CheckForInput();
    void UpdateAllMenus();
    void DrawLoadingMenus();
    void DrawMenus();
    bool ArePauseMenusOn(const Menu* excluding);
    void ShowEnabledOnStartMenus();
    void ClearParents();
    void ResetInventoryBoxes();
    void ResetInventoryBoxOffsets();
};

} // namespace Tovel
