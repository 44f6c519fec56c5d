#pragma once
/// Binds one slot of a canvas element to a button below the canvas, with the text under that button.

#include "interface/menus/menu_element.h"

namespace Platform {
class UiImage;
class UiText;
} // namespace Platform

namespace Tovel {

struct UISlot {
    static void Describe(Platform::Type<UISlot>& type);

    /// The constant ID of the slot's button below the canvas.
    int uiButtonID = 0;
    Platform::Ref<Platform::Button> uiButton;
    Platform::Ref<Platform::UiText> uiText;
    /// The first picture below the button, not the button's own background.
    Platform::Ref<Platform::UiImage> uiImage;

    /// Finds the button, and the first text and picture below it; none without a canvas.
    void LinkUIElements(Platform::Canvas* canvas);
    void SetText(const std::string& text);
    void ShowUIElement(UIHideStyle hideStyle);
    void HideUIElement(UIHideStyle hideStyle);
};

/// Shows the slots below `numSlots` and hides the rest, while the element is visible or has no slots.
void LimitUISlotVisibility(std::vector<UISlot>& uiSlots, int numSlots, bool elementVisible,
                           UIHideStyle hideStyle);

} // namespace Tovel
