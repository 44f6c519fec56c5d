/*
 * Gives custom scripts an element-click hook whose body is empty here, and sets whether the pause
 * menu's save button shows whenever that menu is reported as enabled.
 */
#include "interface/menu_system.h"

#include "core/kick_starter.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_element.h"
#include "interface/player_menus.h"

namespace Tovel {

void MenuSystem::Describe(Platform::Type<MenuSystem>& type) {
    (void)type;
}
DEFINE_TYPE(MenuSystem)

void MenuSystem::OnElementClick(Menu* menu, MenuElement* element, int slot, int buttonPressed) {
    (void)menu;
    (void)element;
    (void)slot;
    (void)buttonPressed;
}

void MenuSystem::OnMenuEnable(Menu* menu) {
    if (!menu || menu->title != "Pause") {
        return;
    }
    if (MenuElement* save = menu->GetElementWithName("SaveButton")) {
        PlayerMenus* menus = KickStarter::playerMenus();
        // With no PlayerMenus there is no lock to ask about, so the button shows.
        save->SetVisible(!(menus && menus->IsSavingLocked(nullptr, false)));
        menu->Recalculate();
    }
}

} // namespace Tovel
