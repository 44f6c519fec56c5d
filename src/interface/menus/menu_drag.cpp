/*
 * Turns a single click on a handle into a drag of its menu or of one named element. The click
 * records what is grabbed and the offset it starts from, and registers the handle with PlayerInput
 * as the active drag. DoDrag then adds the pointer's travel to that start and hands the sum on
 * with the allowed area, while CheckStop tells when the pointer is off the handle. The caption
 * takes a separate path, where PreDisplay fills fullText before Display draws it.
 */
#include "interface/menus/menu_drag.h"

#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "platform/gui/gui.h"
#include "save/options.h"
#include "world/cameras/main_camera.h"

namespace Tovel {

void MenuDrag::Describe(Platform::Type<MenuDrag>& type) {
    FIELDS(type, label, dragRect, dragType, elementName);
}
DEFINE_TYPE(MenuDrag)

MenuDrag::MenuDrag() {
    title = "Drag";
    isClickable = true;
    numSlots = 1;
    slotSize = {10.0f, 5.0f};
}

// The grab itself, held in menuToDrag, elementToDrag and startOffset, is left out, so a copy
// starts with nothing grabbed.
std::unique_ptr<MenuElement> MenuDrag::DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const {
    (void)fromEditor;
    (void)ignoreCanvasFields;
    auto copy = std::make_unique<MenuDrag>();
    copy->CopyFrom(*this);
    copy->label = label;
    copy->dragRect = dragRect;
    copy->dragType = dragType;
    copy->elementName = elementName;
    return copy;
}

bool MenuDrag::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (!menu || !menu->IsClickable() || mouseState != MouseState::SingleClick) {
        return false;
    }
    // A refused grab leaves activeDragElement as it was, yet the base call below still runs, with
    // its sound and event.
    if (StartDrag(menu)) {
        if (PlayerInput* input = KickStarter::playerInput()) {
            input->activeDragElement = this;
        }
    }
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

bool MenuDrag::StartDrag(Menu* menu) {
    menuToDrag = menu;
    // Cleared before any check can fail, so a refused grab cannot leave DoDrag moving the element
    // of an earlier one.
    elementToDrag = nullptr;
    if (!menu) {
        return false;
    }
    if (dragType == DragElementType::EntireMenu) {
        startOffset = menu->GetDragOffset();
        return true;
    }
    MenuElement* element = menu->GetElementWithName(elementName);
    if (!element) {
        TovelDebug::LogWarning("Cannot drag " + elementName + " as it cannot be found on " + menu->title);
        return false;
    }
    if (element->positionType == Tovel_PositionType2::Aligned) {
        TovelDebug::LogWarning("Cannot drag " + elementName + " as its Position is set to Aligned");
        return false;
    }
    if (menu->sizeType == Tovel_SizeType::Automatic) {
        TovelDebug::LogWarning("Cannot drag " + elementName +
                               " as its parent Menu's Size is set to Automatic");
        return false;
    }
    elementToDrag = element;
    startOffset = element->GetDragOffset();
    return true;
}

Platform::Rect MenuDrag::AllowedArea() const {
    if (sizeType == Tovel_SizeType::AbsolutePixels) {
        return dragRect;
    }
    Platform::Rect area{0.0f, 0.0f, PlayerInput::ScreenSize().x, PlayerInput::ScreenSize().y};
    if (MainCamera* camera = KickStarter::mainCamera()) {
        Platform::Rect playable = camera->GetPlayableScreenArea(false, true);
        if (playable.width > 0.0f && playable.height > 0.0f) {
            area = playable;
        }
    }
    // Percentages are taken of the area and shifted by its corner: with an area at x 100 and 800
    // wide, a dragRect x of 25 and width of 50 give x 300 and width 400.
    return {area.x + dragRect.x * area.width / 100.0f, area.y + dragRect.y * area.height / 100.0f,
            dragRect.width * area.width / 100.0f, dragRect.height * area.height / 100.0f};
}

bool MenuDrag::DoDrag(Platform::Vector2 dragVector) {
    Menu* menu = menuToDrag.Get();
    if (!menu) {
        return false;
    }
    if (dragType == DragElementType::EntireMenu) {
        if (!menu->IsEnabled() || menu->isLocked) {
            return false;
        }
        // The travel counts from the press, so it is added to the offset stored at the grab;
        // adding it to the current offset would count earlier movement again.
        menu->SetDragOffset(startOffset + dragVector, AllowedArea());
        return true;
    }
    MenuElement* element = elementToDrag.Get();
    if (!element) {
        return false;
    }
    Platform::Rect area = AllowedArea();
    // The element's area is relative to its menu.
    Platform::Rect menuRect = menu->GetRect();
    area.x -= menuRect.x;
    area.y -= menuRect.y;
    element->SetDragOffset(startOffset + dragVector, area);
    return true;
}

bool MenuDrag::CheckStop(Platform::Vector2 pointer) const {
    Menu* menu = menuToDrag.Get();
    return !menu || !menu->IsPointerOverSlot(*this, 0, pointer);
}

std::string MenuDrag::GetLabel(int slot, int languageNumber) {
    (void)slot;
    return TranslateLabel(languageNumber);
}

void MenuDrag::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)isActive;
    fullText = VundGame::ConvertTokens(GetLabel(slot, languageNumber));
}

void MenuDrag::Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    Platform::Gui::Label(ZoomRect(relativeRect, zoom), fullText, LabelStyle(style, zoom));
}

void MenuDrag::AutoSize() {
    // The base overload is named in full because this override hides it. Until PreDisplay has
    // filled fullText, the label is measured with its tokens unconverted.
    MenuElement::AutoSize(fullText.empty() ? TranslateLabel(Options::GetLanguage()) : fullText);
}

} // namespace Tovel
