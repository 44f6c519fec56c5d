#include "interface/menu_system.h"

#include "interface/menus/menu.h"
#include "interface/menus/menu_element.h"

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
        // TODO(PlayerMenus): IsSavingLocked(null, false), with the saving lock and the save system's state.
        save->SetVisible(true);
        menu->Recalculate();
    }
}

} // namespace Tovel
