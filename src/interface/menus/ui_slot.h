#pragma once
/// Binds the slots of a canvas element to buttons below the canvas, with the text and picture under each
/// button.

#include "interface/menus/menu_element.h"

#include <memory>

namespace Platform {
class Sprite;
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

/// The first picture below `button`, not the button's own background: where a slot's icon shows.
Platform::UiImage* SlotPicture(const Platform::Button& button);
/// Where a slot's icon shows by the element's choice: the first picture below the button, or the button's
/// own target graphic, with a warning when that is missing or is not a picture.
Platform::UiImage* SlotPicture(const Platform::Button& button, LinkUIGraphic linkUIGraphic);

/// Buttons found by constant ID below a canvas, one per visible slot, each with its text and picture.
struct SlotButtons {
    struct Slot {
        Platform::Ref<Platform::Button> button;
        Platform::Ref<Platform::UiText> text;
        Platform::Ref<Platform::UiImage> image;
        /// The icon's sprite, held here: the picture only refers to it.
        std::shared_ptr<Platform::Sprite> sprite;
        /// The picture is the button's own target graphic, so an empty slot clears it rather than hiding it.
        bool onButton = false;

        /// Shows `pixels` of `texture` (all of it when empty) in the picture; without a texture the picture
        /// hides, so that an empty slot shows no stale icon.
        void ShowIcon(Platform::TextureAsset* texture, Platform::Rect pixels = {});
    };
    std::vector<Slot> slots;

    void Link(Platform::Canvas* canvas, const std::vector<int>& ids,
              LinkUIGraphic linkUIGraphic = LinkUIGraphic::ImageComponent);
    /// The button, its text and its picture, found below the canvas by constant ID.
    static Slot LinkOne(Platform::Canvas& canvas, int id, LinkUIGraphic linkUIGraphic);
    /// Shows the first `count` slots when the element is visible, hides the rest.
    void Limit(int count, bool visible) const;
    /// As `Limit`, hiding by the element's style: DisableObject deactivates a slot's button, ClearContent
    /// leaves it in place with no text and no picture.
    void Limit(int count, bool visible, UIHideStyle hideStyle);
    void SetText(int slot, const std::string& text) const;
    void SetIcon(int slot, Platform::TextureAsset* texture, Platform::Rect pixels = {});
    void SetInteractable(bool state) const;
    /// The slot's button; none past the linked slots.
    Platform::Button* Button(int slot) const;
    Platform::SceneObject* Object(int slot) const;
    Platform::RectTransform* Rect(int slot) const;
    bool IsSelected(int slot) const;
    /// Whether one of the buttons is on that object.
    bool References(const Platform::SceneObject* object) const;
};

/// Shows the slots below `numSlots` and hides the rest, while the element is visible or has no slots.
void LimitUISlotVisibility(std::vector<UISlot>& uiSlots, int numSlots, bool elementVisible,
                           UIHideStyle hideStyle);

} // namespace Tovel
