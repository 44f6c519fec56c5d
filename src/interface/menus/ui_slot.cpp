#include "interface/menus/ui_slot.h"

#include "platform/ui/graphic.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"

namespace Tovel {

void UISlot::Describe(Platform::Type<UISlot>& type) {
    FIELDS(type, uiButtonID);
}

void UISlot::LinkUIElements(Platform::Canvas* canvas) {
    uiButton = nullptr;
    uiText = nullptr;
    uiImage = nullptr;
    if (!canvas) {
        return;
    }
    auto* button = static_cast<Platform::Button*>(
        FindControlBelow(canvas->Owner(), uiButtonID, Platform::TypeOf<Platform::Button>()));
    uiButton = button;
    if (button) {
        uiText = button->Owner().GetComponentInChildren<Platform::UiText>(Platform::IncludeInactive::Yes);
        for (Platform::UiImage* image :
             button->Owner().GetComponentsInChildren<Platform::UiImage>(Platform::IncludeInactive::Yes)) {
            if (&image->Owner() != &button->Owner()) {
                uiImage = image;
                break;
            }
        }
    }
}

void UISlot::SetText(const std::string& text) {
    if (Platform::UiText* label = uiText.Get()) {
        label->SetText(text);
    }
}

void UISlot::ShowUIElement(UIHideStyle hideStyle) {
    (void)hideStyle;
    if (Platform::Button* button = uiButton.Get()) {
        button->Owner().SetActive(true);
        button->interactable = true;
    }
}

void UISlot::HideUIElement(UIHideStyle hideStyle) {
    Platform::Button* button = uiButton.Get();
    if (!button) {
        return;
    }
    if (hideStyle == UIHideStyle::DisableObject) {
        button->Owner().SetActive(false);
        return;
    }
    // An emptied slot must not stay clickable: its click would reach an option that is not there.
    SetText({});
    button->interactable = false;
}

void LimitUISlotVisibility(std::vector<UISlot>& uiSlots, int numSlots, bool elementVisible,
                           UIHideStyle hideStyle) {
    if (uiSlots.empty() || !(elementVisible || numSlots <= 0)) {
        return;
    }
    for (int i = 0; i < static_cast<int>(uiSlots.size()); i++) {
        if (i < numSlots) {
            uiSlots[i].ShowUIElement(hideStyle);
        } else {
            uiSlots[i].HideUIElement(hideStyle);
        }
    }
}

} // namespace Tovel
