#pragma once
/// Hooks for scripts that open and close menus of their own.

#include "platform/scene/component.h"

namespace Tovel {

class Menu;
class MenuElement;

class MenuSystem : public Platform::Component {
    DESCRIBED(MenuSystem, Platform::Component)

public:
    /// Called by custom-script buttons, cycles, toggles and inventory boxes; a game gives it a body.
    virtual void OnElementClick(Menu* menu, MenuElement* element, int slot, int buttonPressed);
    /// Called when a menu turns on: the "Pause" menu's "SaveButton" shows only while saving is allowed.
    void OnMenuEnable(Menu* menu);
};

} // namespace Tovel
