#include "interface/menus/menu_button.h"

#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "interface/input/player_input.h"
#include "interface/menu_system.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"

namespace Tovel {

void MenuButton::Describe(Platform::Type<MenuButton>& type) {
    FIELDS(type, label, hotspotLabel, hotspotLabelID, buttonClickType, switchMenuTitle, inventoryBoxTitle,
           shiftInventory, shiftAmount, onlyShowWhenEffective, doFade, parameterID, parameterValue,
           uiSelectableHideStyle, uiPointerState);
}
DEFINE_TYPE(MenuButton)

MenuButton::MenuButton() {
    title = "Button";
    isClickable = true;
    numSlots = 1;
    slotSize = {10.0f, 5.0f};
}

std::unique_ptr<MenuElement> MenuButton::DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const {
    (void)fromEditor;
    (void)ignoreCanvasFields;
    auto copy = std::make_unique<MenuButton>();
    copy->CopyFrom(*this);
    copy->label = label;
    copy->hotspotLabel = hotspotLabel;
    copy->hotspotLabelID = hotspotLabelID;
    copy->buttonClickType = buttonClickType;
    copy->switchMenuTitle = switchMenuTitle;
    copy->inventoryBoxTitle = inventoryBoxTitle;
    copy->shiftInventory = shiftInventory;
    copy->shiftAmount = shiftAmount;
    copy->onlyShowWhenEffective = onlyShowWhenEffective;
    copy->doFade = doFade;
    copy->parameterID = parameterID;
    copy->parameterValue = parameterValue;
    copy->uiSelectableHideStyle = uiSelectableHideStyle;
    copy->uiPointerState = uiPointerState;
    return copy;
}

void MenuButton::Initialise(Menu* menu) {
    MenuElement::Initialise(menu);
    elementToShift = nullptr;
    if (menu && buttonClickType == Tovel_ButtonClickType::OffsetElementSlot) {
        elementToShift = menu->GetElementWithName(inventoryBoxTitle);
    }
}

void MenuButton::LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) {
    uiButton = LinkUIElement<Platform::Button>(canvas);
    uiText = nullptr;
    if (Platform::Button* button = uiButton.Get()) {
        uiText = button->Owner().GetComponentInChildren<Platform::UiText>(Platform::IncludeInactive::Yes);
        if (addEventListeners) {
            // TODO(MenuElement): pointer-down and pointer-enter triggers for the other pointer states.
            ConnectClick(button, menu, 0);
        }
    }
}

bool MenuButton::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (!menu || !menu->IsClickable() || mouseState != MouseState::SingleClick) {
        return false;
    }
    switch (buttonClickType) {
    case Tovel_ButtonClickType::TurnOffMenu:
        menu->TurnOff(doFade);
        break;
    case Tovel_ButtonClickType::OffsetElementSlot:
        if (MenuElement* target = elementToShift.Get()) {
            target->Shift(shiftInventory, shiftAmount);
            target->RecalculateSize(menu->menuSource);
            menu->Recalculate();
        } else {
            TovelDebug::LogWarning("Cannot find '" + inventoryBoxTitle + "' inside '" + menu->title + "'");
        }
        break;
    case Tovel_ButtonClickType::Crossfade:
        if (Menu* target = PlayerMenus::GetMenuWithName(switchMenuTitle)) {
            if (PlayerMenus* menus = KickStarter::playerMenus()) {
                menus->CrossFade(target);
            }
        } else {
            TovelDebug::LogWarning("Cannot find any menu of name '" + switchMenuTitle + "'");
        }
        break;
    case Tovel_ButtonClickType::CustomScript:
        if (MenuSystem* hooks = KickStarter::menuSystem()) {
            hooks->OnElementClick(menu, this, slot, static_cast<int>(mouseState));
        }
        break;
    default:
        // TODO(MenuButton): RunActionList (VundGame.RunActionListAsset, ending a running single instance
        // first), OffsetJournal (MenuJournal.Shift) and SimulateInput (PlayerInput.SimulateInput).
        break;
    }
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

std::string MenuButton::GetLabel(int slot, int languageNumber) {
    (void)slot;
    return TranslateLabel(languageNumber);
}

void MenuButton::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)slot;
    (void)isActive;
    fullText = VundGame::ConvertTokens(TranslateLabel(languageNumber));
    if (Platform::Button* button = uiButton.Get()) {
        if (uiSelectableHideStyle == UISelectableHideStyle::DisableObject) {
            button->Owner().SetActive(IsVisible());
        } else {
            button->interactable = IsVisible();
        }
    }
    if (Platform::UiText* text = uiText.Get()) {
        text->SetText(fullText);
    }
}

void MenuButton::SetUIInteractableState(bool state) {
    if (Platform::Button* button = uiButton.Get()) {
        button->interactable = state;
    }
}

} // namespace Tovel
