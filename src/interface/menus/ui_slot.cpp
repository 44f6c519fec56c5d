/*
 * Ties menu slots to canvas buttons found by ID, and fills, shows or hides them as the number of
 * used slots changes. UISlot handles one button whose ID it stores, while SlotButtons links a
 * whole list of IDs and is then addressed by index. Linking comes first, as it finds the button
 * and then its text and picture; later calls skip parts that were not found. A slot is hidden
 * either by switching its object off or by leaving it on and emptying it.
 */
#include "interface/menus/ui_slot.h"

#include "core/tovel_debug.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"

#include <fmt/format.h>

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
    // The cast relies on the search returning only the type it is asked for.
    auto* button = static_cast<Platform::Button*>(
        FindControlBelow(canvas->Owner(), uiButtonID, Platform::TypeOf<Platform::Button>()));
    uiButton = button;
    if (button) {
        // Inactive children count too, so a slot that is hidden while linking still finds its
        // text.
        uiText = button->Owner().GetComponentInChildren<Platform::UiText>(Platform::IncludeInactive::Yes);
        uiImage = SlotPicture(*button);
    }
}

// Passes over an image on the button's own object and returns the first one on an object below it,
// or null.
Platform::UiImage* SlotPicture(const Platform::Button& button) {
    for (Platform::UiImage* image :
         button.Owner().GetComponentsInChildren<Platform::UiImage>(Platform::IncludeInactive::Yes)) {
        if (&image->Owner() != &button.Owner()) {
            return image;
        }
    }
    return nullptr;
}

// ImageComponent means the picture below the button; otherwise the button's target graphic is
// used, which may sit on the button itself. A missing or non-image graphic logs a warning and
// gives null.
Platform::UiImage* SlotPicture(const Platform::Button& button, LinkUIGraphic linkUIGraphic) {
    if (linkUIGraphic == LinkUIGraphic::ImageComponent) {
        return SlotPicture(button);
    }
    Platform::Graphic* target = button.targetGraphic.Get();
    if (!target) {
        TovelDebug::LogWarning(
            fmt::format("Cannot assign UI Image for {}'s target graphic because it has none.",
                        button.Owner().name),
            const_cast<Platform::Button*>(&button));
        return nullptr;
    }
    auto* image = dynamic_cast<Platform::UiImage*>(target);
    if (!image) {
        TovelDebug::LogWarning(
            fmt::format("Cannot assign UI Image for {}'s target graphic because it is not an image.",
                        button.Owner().name),
            const_cast<Platform::Button*>(&button));
    }
    return image;
}

void SlotButtons::Slot::ShowIcon(Platform::TextureAsset* texture, Platform::Rect pixels) {
    Platform::UiImage* picture = image.Get();
    if (!picture) {
        return;
    }
    // Made once and then updated in place. The image gets only the bare pointer, so the slot has
    // to keep the sprite alive.
    if (!sprite) {
        sprite = std::make_shared<Platform::Sprite>();
    }
    sprite->texture = texture;
    sprite->rect = pixels;
    picture->sprite = texture ? sprite.get() : nullptr;
    // When the picture sits on the button's own object, switching that off for want of an icon
    // would take the whole button away.
    if (!onButton) {
        picture->Owner().SetActive(texture != nullptr);
    }
}

void UISlot::SetText(const std::string& text) {
    if (Platform::UiText* label = uiText.Get()) {
        label->SetText(text);
    }
}

// Undoes both ways of hiding, so the style does not matter. Text cleared by HideUIElement is not
// restored; the caller sets it again.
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
    // A hidden element with slots in use leaves its buttons alone, but with no slots they are
    // hidden whether or not the element is visible.
    if (uiSlots.empty() || !(elementVisible || numSlots <= 0)) {
        return;
    }
    for (int i = 0; i < static_cast<int>(uiSlots.size()); i++) {
        // With five buttons and numSlots 3, buttons 0 to 2 are shown and 3 and 4 hidden.
        if (i < numSlots) {
            uiSlots[i].ShowUIElement(hideStyle);
        } else {
            uiSlots[i].HideUIElement(hideStyle);
        }
    }
}

void SlotButtons::Link(Platform::Canvas* canvas, const std::vector<int>& ids, LinkUIGraphic linkUIGraphic) {
    slots.clear();
    if (!canvas) {
        return;
    }
    for (int id : ids) {
        // An ID without a button still gets an entry, so a slot's index always matches its place
        // in ids.
        slots.push_back(LinkOne(*canvas, id, linkUIGraphic));
    }
}

SlotButtons::Slot SlotButtons::LinkOne(Platform::Canvas& canvas, int id, LinkUIGraphic linkUIGraphic) {
    Slot slot;
    slot.button = static_cast<Platform::Button*>(
        FindControlBelow(canvas.Owner(), id, Platform::TypeOf<Platform::Button>()));
    if (Platform::Button* button = slot.button.Get()) {
        slot.text = button->Owner().GetComponentInChildren<Platform::UiText>(Platform::IncludeInactive::Yes);
        slot.image = SlotPicture(*button, linkUIGraphic);
        slot.onButton = slot.image && &slot.image->Owner() == &button->Owner();
    }
    return slot;
}

void SlotButtons::Limit(int count, bool visible) const {
    for (size_t i = 0; i < slots.size(); i++) {
        if (Platform::Button* button = slots[i].button.Get()) {
            button->Owner().SetActive(visible && static_cast<int>(i) < count);
        }
    }
}

void SlotButtons::Limit(int count, bool visible, UIHideStyle hideStyle) {
    if (hideStyle == UIHideStyle::DisableObject) {
        Limit(count, visible);
        return;
    }
    for (size_t i = 0; i < slots.size(); i++) {
        Platform::Button* button = slots[i].button.Get();
        if (!button) {
            continue;
        }
        // Switched on even when unused, since in this style an unused slot is emptied, not
        // removed; this also undoes an earlier hiding by the other overload.
        button->Owner().SetActive(true);
        if (!visible || static_cast<int>(i) >= count) {
            SetText(static_cast<int>(i), {});
            slots[i].ShowIcon(nullptr);
        }
    }
}

void SlotButtons::SetText(int slot, const std::string& text) const {
    // An index out of range is ignored, so callers may hold more slots than there are buttons.
    if (slot >= 0 && slot < static_cast<int>(slots.size())) {
        if (Platform::UiText* shown = slots[static_cast<size_t>(slot)].text.Get()) {
            shown->SetText(text);
        }
    }
}

void SlotButtons::SetIcon(int slot, Platform::TextureAsset* texture, Platform::Rect pixels) {
    if (slot >= 0 && slot < static_cast<int>(slots.size())) {
        slots[static_cast<size_t>(slot)].ShowIcon(texture, pixels);
    }
}

void SlotButtons::SetInteractable(bool state) const {
    for (const Slot& slot : slots) {
        if (Platform::Button* button = slot.button.Get()) {
            button->interactable = state;
        }
    }
}

// Null for an index out of range or a slot without a button; Rect and IsSelected rely on that.
Platform::SceneObject* SlotButtons::Object(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots.size()) || !slots[static_cast<size_t>(slot)].button) {
        return nullptr;
    }
    return &slots[static_cast<size_t>(slot)].button->Owner();
}

Platform::Button* SlotButtons::Button(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) {
        return nullptr;
    }
    return slots[static_cast<size_t>(slot)].button.Get();
}

Platform::RectTransform* SlotButtons::Rect(int slot) const {
    Platform::SceneObject* object = Object(slot);
    return object ? object->GetComponent<Platform::RectTransform>() : nullptr;
}

bool SlotButtons::IsSelected(int slot) const {
    Platform::EventSystem* navigation = Platform::EventSystem::Current();
    Platform::SceneObject* object = Object(slot);
    // Without the object test, an unlinked slot would match when nothing is selected.
    return navigation && object && navigation->CurrentSelected() == object;
}

bool SlotButtons::References(const Platform::SceneObject* object) const {
    for (const Slot& slot : slots) {
        Platform::Button* button = slot.button.Get();
        if (button && object && &button->Owner() == object) {
            return true;
        }
    }
    return false;
}

} // namespace Tovel
