// Selection among a menu's elements: finding an element by name or by its control, the visible elements,
// selecting an element and slot, moving the selection by direction or to the nearest slot, and the control
// a canvas menu selects first.
#include "interface/menus/menu.h"

#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "interface/menus/menu_element.h"
#include "interface/player_menus.h"
#include "platform/scene/scene_object.h"

#include <cmath>
#include <limits>

namespace Tovel {

// Titles are compared exactly, and where two elements share one the earlier in `elements` wins.
// The pointer stays owned by the menu; null means no match.
MenuElement* Menu::GetElementWithName(const std::string& elementName) const {
    for (const std::unique_ptr<MenuElement>& element : elements) {
        if (element->title == elementName) {
            return element.get();
        }
    }
    return nullptr;
}

MenuElement* Menu::GetElementWithSceneObject(const Platform::SceneObject* object) const {
    if (!IsCanvasUI() || !object) {
        return nullptr;
    }
    for (const std::unique_ptr<MenuElement>& element : elements) {
        if (element->ReferencesObjectOrID(object, 0)) {
            return element.get();
        }
    }
    return nullptr;
}

// `elementIndex` counts through `elements`, hidden ones included, not through `visibleElements`.
// The range check has to come before the cast, which would turn -1 into a huge index.
bool Menu::IsElementSelectedByUINavigation(int elementIndex, int slotIndex) const {
    if (!IsCanvasUI() || elementIndex < 0 || elementIndex >= NumElements()) {
        return false;
    }
    return elements[static_cast<size_t>(elementIndex)]->IsSelectedByUINavigation(slotIndex);
}

// Rebuilds the list that the searches below walk, in the order of `elements`. Each size is
// recalculated before visibility is asked, so the answer reflects the recalculation. An element
// that is shown or hidden later is not added or dropped until this runs again.
void Menu::ResetVisibleElements() {
    visibleElements.clear();
    for (const std::unique_ptr<MenuElement>& element : elements) {
        element->RecalculateSize(menuSource);
        if (element->IsVisible()) {
            visibleElements.push_back(element.get());
        }
    }
}

MenuElement* Menu::GetFirstVisibleElement() const {
    for (const Platform::Ref<MenuElement>& element : visibleElements) {
        if (element) {
            return element.Get();
        }
    }
    return nullptr;
}

void Menu::Select(const std::string& elementName, int slotIndex) {
    MenuElement* element = GetElementWithName(elementName);
    if (!element) {
        TovelDebug::LogWarning("Cannot find element '" + elementName + "' inside Menu '" + title + "'");
        return;
    }
    Select(element, slotIndex);
}

void Menu::Select(MenuElement* elementToSelect, int slotIndex) {
    if (!elementToSelect) {
        return;
    }
    // A refused selection leaves the earlier element and slot in place.
    if (!elementToSelect->IsVisible()) {
        TovelDebug::LogWarning("Cannot select element '" + elementToSelect->title + "' inside Menu '" +
                               title + "' because it is not visible!");
        return;
    }
    selected_element = elementToSelect;
    selected_slot = slotIndex;
    // The element and slot are recorded in any case, but a canvas menu passes the control on to
    // `PlayerMenus` only while it is enabled and either unlocked or fading out.
    if (IsCanvasUI() && (IsEnabled() && (!isLocked || IsFadingOut()))) {
        if (PlayerMenus* menus = KickStarter::playerMenus()) {
            menus->SelectUIElement(elementToSelect->GetObjectToSelect(slotIndex));
        }
    }
}

MenuElement* Menu::SelectedElement() const {
    return selected_element.Get();
}

// Returns whether a slot was found to move to. With nothing selected yet the direction is ignored
// and slot 0 of the first clickable element is taken.
bool Menu::GetNextSlot(Platform::Vector2 direction, bool scrollingLocked) {
    if (scrollingLocked || (direction.x == 0.0f && direction.y == 0.0f)) {
        return false;
    }
    MenuElement* current = selected_element.Get();
    if (!current) {
        if (MenuElement* first = GetFirstClickableElement()) {
            Select(first, 0);
            return true;
        }
        return false;
    }
    // The nearest slot whose centre lies in the direction asked, within a half-plane; screen y grows down,
    // so "up" looks for smaller y.
    Platform::Vector2 from = GetSlotCentre(*current, selected_slot);
    // Flipping y puts the direction in screen terms: up, (0, 1), becomes (0, -1), so a slot 30
    // above, with a delta of (0, -30), gives `along` = 30 and qualifies.
    Platform::Vector2 want{direction.x, -direction.y};
    float best = std::numeric_limits<float>::max();
    MenuElement* bestElement = nullptr;
    int bestSlot = 0;
    for (const Platform::Ref<MenuElement>& ref : visibleElements) {
        MenuElement* element = ref.Get();
        if (!element || !element->isClickable) {
            continue;
        }
        for (int slot = 0; slot < element->GetNumSlots(); slot++) {
            if (element == current && slot == selected_slot) {
                continue;
            }
            Platform::Vector2 delta = GetSlotCentre(*element, slot) - from;
            float along = delta.x * want.x + delta.y * want.y;
            // Only the sign of `along` counts. For a move right, a slot at (40, -30) gives 40 and
            // is kept, while one straight below at (0, 30) gives 0 and is passed over.
            if (along <= 0.0f) {
                continue;
            }
            float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y);
            // Slots compete on straight-line distance, not on how well they line up: moving right,
            // (50, 0) at 50 beats (10, 60) at about 61. On a tie the slot met first stays.
            if (distance < best) {
                best = distance;
                bestElement = element;
                bestSlot = slot;
            }
        }
    }
    if (!bestElement) {
        return false;
    }
    Select(bestElement, bestSlot);
    return true;
}

MenuElement* Menu::GetFirstClickableElement() const {
    for (const Platform::Ref<MenuElement>& element : visibleElements) {
        if (element && element->isClickable && element->GetNumSlots() > 0) {
            return element.Get();
        }
    }
    return nullptr;
}

// Keeps a selection on menus that are not canvas menus: a visible selection is left alone, a
// missing one becomes the first clickable element, and a hidden one moves to the slot nearest its
// old place. It relies on `visibleElements` being up to date, and does nothing while that is
// empty.
void Menu::AutoSelect() {
    if (IsCanvasUI() || visibleElements.empty()) {
        return;
    }
    MenuElement* current = selected_element.Get();
    if (!current) {
        if (MenuElement* first = GetFirstClickableElement()) {
            Select(first, 0);
        }
        return;
    }
    if (current->IsVisible()) {
        return;
    }
    GetNearestSlot(current, selected_slot);
}

// Unlike `GetNextSlot`, this looks in every direction and asks each element again whether it is
// visible. If nothing qualifies, the selection is unchanged and the result is false.
bool Menu::GetNearestSlot(const MenuElement* currentElement, int currentSlotIndex) {
    if (IsCanvasUI() || !currentElement) {
        return false;
    }
    Platform::Vector2 from = GetSlotCentre(*currentElement, currentSlotIndex);
    float best = std::numeric_limits<float>::max();
    MenuElement* bestElement = nullptr;
    int bestSlot = 0;
    for (const Platform::Ref<MenuElement>& ref : visibleElements) {
        MenuElement* element = ref.Get();
        if (!element || !element->isClickable || !element->IsVisible()) {
            continue;
        }
        for (int slot = 0; slot < element->GetNumSlots(); slot++) {
            Platform::Vector2 delta = GetSlotCentre(*element, slot) - from;
            // The square root can be left out because only the order matters: (3, 4) gives 25 and
            // beats (6, 0) with 36.
            float distance = delta.x * delta.x + delta.y * delta.y;
            if (distance < best) {
                best = distance;
                bestElement = element;
                bestSlot = slot;
            }
        }
    }
    if (!bestElement) {
        return false;
    }
    // Set directly rather than through `Select`: the candidate's visibility was checked above, and
    // canvas menus, the only ones that need a control selected too, have already been turned away.
    selected_element = bestElement;
    selected_slot = bestSlot;
    return true;
}

// `autoSelectFirstVisibleElement` takes precedence, and `firstSelectedElement` is then not read
// even if no control turns up. Elements that return no control for slot 0 are passed over, so the
// result may belong to a later element than the first visible one.
Platform::SceneObject* Menu::GetObjectToSelect() const {
    if (autoSelectFirstVisibleElement) {
        for (const Platform::Ref<MenuElement>& element : visibleElements) {
            if (!element) {
                continue;
            }
            if (Platform::SceneObject* control = element->GetObjectToSelect(0)) {
                return control;
            }
        }
        return nullptr;
    }
    if (!firstSelectedElement.empty()) {
        MenuElement* element = GetElementWithName(firstSelectedElement);
        if (element && element->IsVisible()) {
            return element->GetObjectToSelect(0);
        }
    }
    return nullptr;
}

} // namespace Tovel
