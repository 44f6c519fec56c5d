#pragma once
/// The run-time menus, built from the menu manager, and their input and drawing.

#include "platform/scene/component.h"

namespace Tovel {

class PlayerMenus : public Platform::Component {
    DESCRIBED(PlayerMenus, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();

    // TODO(PlayerMenus): menus that pause the game.
    /// Whether a menu that pauses the game is on, leaving out `excluding`.
    static bool ArePauseMenusOn(const class Menu* excluding = nullptr) { return false; }
};

} // namespace Tovel
