#include "interface/menus/menu_element.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "data/runtime_languages.h"
#include "data/translations/translatable.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"
#include "save/constant_id.h"
#include "save/options.h"

#include <algorithm>
#include <cmath>

namespace Tovel {

using Platform::Vector2;

void MenuElement::Describe(Platform::Type<MenuElement>& type) {
    FIELDS(type, ID, title, slotSize, sizeType, positionType, slotSpacing, lineID, alternativeInputButton,
           fontScaleFactor, isVisible, isClickable, orientation, gridWidth, changeCursor, cursorID,
           linkedUiID, offset, relativePosition, numSlots);
}
DEFINE_TYPE(MenuElement)

MenuElement::MenuElement() {
    name = "Element";
}

void MenuElement::CopyFrom(const MenuElement& other) {
    ID = other.ID;
    title = other.title;
    slotSize = other.slotSize;
    sizeType = other.sizeType;
    positionType = other.positionType;
    slotSpacing = other.slotSpacing;
    lineID = other.lineID;
    alternativeInputButton = other.alternativeInputButton;
    fontScaleFactor = other.fontScaleFactor;
    isVisible = other.isVisible;
    isClickable = other.isClickable;
    orientation = other.orientation;
    gridWidth = other.gridWidth;
    changeCursor = other.changeCursor;
    cursorID = other.cursorID;
    linkedUiID = other.linkedUiID;
    offset = other.offset;
    relativePosition = other.relativePosition;
    numSlots = other.numSlots;
    name = other.name;
}

void MenuElement::Initialise(Menu* menu) {
    parentMenu = menu;
}

void MenuElement::OnMenuTurnOn(Menu* menu) {
    parentMenu = menu;
}

void MenuElement::LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) {
    (void)menu;
    (void)canvas;
    (void)addEventListeners;
}

bool MenuElement::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    // TODO(SceneSettings): play clickSound through the scene's default sound source.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnMenuElementClick(menu, this, slot, static_cast<int>(mouseState));
    }
    return true;
}

void MenuElement::ProcessClickUI(Menu* menu, int slot, MouseState mouseState) {
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->ResetClick();
    }
    ProcessClick(menu, slot, mouseState);
}

std::string MenuElement::GetLabel(int slot, int languageNumber) {
    (void)slot;
    (void)languageNumber;
    return {};
}

void MenuElement::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)slot;
    (void)languageNumber;
    (void)isActive;
}

bool MenuElement::CanBeShifted(Tovel_ShiftInventory shiftType) const {
    (void)shiftType;
    return true;
}

void MenuElement::Shift(Tovel_ShiftInventory shiftType, int amount) {
    (void)shiftType;
    (void)amount;
    TovelDebug::LogWarning("The MenuElement " + title + " cannot be 'Shifted'");
}

void MenuElement::SetUIInteractableState(bool state) {
    (void)state;
}

void MenuElement::SetVisible(bool value) {
    if (isVisible == value) {
        return;
    }
    isVisible = value;
    if (value) {
        EventManager::OnMenuElementShow->Raise(this);
    } else {
        EventManager::OnMenuElementHide->Raise(this);
    }
}

void MenuElement::UpdateID(const std::vector<int>& idArray) {
    for (int existing : idArray) {
        if (existing == ID) {
            ID++;
        }
    }
}

void MenuElement::UpdateLabel(int languageNumber) {
    std::string text = GetLabelToTranslate();
    if (text.empty()) {
        return;
    }
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    cachedLabel = languages
                      ? languages->GetTranslation(text, lineID, languageNumber, Tovel_TextType::MenuElement)
                      : text;
}

std::string MenuElement::TranslateLabel(int languageNumber) {
    // The cache holds the current language's label; another language is translated afresh.
    if (languageNumber != Options::GetLanguage()) {
        std::string text = GetLabelToTranslate();
        RuntimeLanguages* languages = KickStarter::runtimeLanguages();
        return languages && !text.empty()
                   ? languages->GetTranslation(text, lineID, languageNumber, Tovel_TextType::MenuElement)
                   : text;
    }
    if (cachedLabel.empty()) {
        UpdateLabel(languageNumber);
    }
    return cachedLabel;
}

void MenuElement::SetOffset(int value) {
    offset = value;
    LimitOffset();
}

void MenuElement::LimitOffset() {
    if (offset > 0 && offset + numSlots > MaxSlotsForOffset()) {
        offset = MaxSlotsForOffset() - numSlots;
    }
    offset = std::max(offset, 0);
}

void MenuElement::Shift(Tovel_ShiftInventory shiftType, int maxSlots, int arraySize, int amount) {
    int newOffset = offset;
    if (shiftType == Tovel_ShiftInventory::ShiftNext) {
        newOffset = offset + amount;
        if (newOffset + maxSlots >= arraySize) {
            newOffset = std::min(newOffset, arraySize - maxSlots);
        }
        // A list shorter than the slots would give a negative offset; there is nothing to scroll to.
        newOffset = std::max(newOffset, 0);
    } else if (offset > 0) {
        newOffset = std::max(0, offset - amount);
    }
    if (newOffset == offset) {
        return;
    }
    offset = newOffset;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnMenuElementShift(this, shiftType);
    }
    if (Menu* menu = ParentMenu()) {
        menu->ResetVisibleElements();
    }
}

void MenuElement::RecalculateSize(MenuSource source) {
    (void)source;
    // TODO(MenuElement): framework-drawn sizing (RecalculateSize, AutoSize) against the playable area.
}

Platform::Rect MenuElement::GetSlotRectRelative(int slot) const {
    int columns = std::max(gridWidth, 1);
    slot = std::clamp(slot, 0, std::max(numSlots - 1, 0));
    Platform::Rect rect{0.0f, 0.0f, slotSize.x, slotSize.y};
    switch (orientation) {
    case ElementOrientation::Horizontal:
        rect.x += (slotSize.x + slotSpacing) * static_cast<float>(slot);
        break;
    case ElementOrientation::Vertical:
        rect.y += (slotSize.y + slotSpacing) * static_cast<float>(slot);
        break;
    case ElementOrientation::Grid:
        rect.x += (slotSize.x + slotSpacing) * static_cast<float>(slot % columns);
        rect.y += (slotSize.y + slotSpacing) * static_cast<float>(slot / columns);
        break;
    }
    return rect;
}

Menu* MenuElement::ParentMenu() const {
    return parentMenu.Get();
}

Platform::Component* FindControlBelow(Platform::SceneObject& root, int id, const Platform::TypeInfo& type) {
    for (ConstantID* constant : root.GetComponentsInChildren<ConstantID>(Platform::IncludeInactive::Yes)) {
        if (constant->constantID != id) {
            continue;
        }
        if (Platform::Component* control = constant->Owner().GetComponent(type)) {
            return control;
        }
    }
    return nullptr;
}

Platform::Component* MenuElement::LinkUIElement(Platform::Canvas* canvas,
                                                const Platform::TypeInfo& type) const {
    if (!canvas) {
        return nullptr;
    }
    Platform::Component* control = FindControlBelow(canvas->Owner(), linkedUiID, type);
    if (!control) {
        TovelDebug::LogWarning("Cannot find linked UI Element for " + title, canvas);
    }
    return control;
}

void MenuElement::ConnectClick(Platform::Button* button, Menu* menu, int slot) {
    if (!button) {
        return;
    }
    std::erase_if(clickLinks, [](const ClickLink& link) { return !link.button; });
    for (auto it = clickLinks.begin(); it != clickLinks.end();) {
        if (it->button.Get() == button) {
            button->onClick.RemoveListener(it->token);
            it = clickLinks.erase(it);
        } else {
            ++it;
        }
    }
    Platform::Ref<Menu> menuRef = menu;
    const Platform::Living* owner = this;
    int token = button->onClick.AddListener(owner, std::function<void()>([this, menuRef, slot] {
                                                ProcessClickUI(menuRef.Get(), slot, MouseState::SingleClick);
                                            }));
    clickLinks.push_back({button, token});
}

} // namespace Tovel
