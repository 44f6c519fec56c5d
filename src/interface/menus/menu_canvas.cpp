// A menu shown on a canvas: finding or making the canvas, linking its controls, switching it on and off,
// and asking whether the pointer is over its panel.

#include "interface/menus/menu.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu_element.h"
#include "interface/player_menus.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "save/constant_id.h"
#include "save/options.h"
#include "world/cameras/main_camera.h"

#include <algorithm>

namespace Tovel {

// Moves the canvas out from under "_UI" to the top level. Only a direct parent of exactly that
// name counts; a canvas held by anything else stays where it is. A menu that gets duplicated is
// left alone unless it is itself a duplicate.
void Menu::ClearParent() {
    if (GetsDuplicated() && !isDuplicate) {
        return;
    }
    Platform::Canvas* found = runtimeCanvas.Get();
    if (!found) {
        return;
    }
    Platform::Transform& moved = found->GetTransform();
    Platform::Transform* parent = moved.Parent();
    if (parent && parent->Owner().name == "_UI") {
        moved.SetParent(nullptr, true);
    }
}

// Hides the canvas for a save's screenshot and records whether its own active flag was set. It
// must run before PostScreenshotBackup, which tests the same conditions and reads that record.
void Menu::PreScreenshotBackup() {
    Platform::Canvas* found = runtimeCanvas.Get();
    if (!IsCanvasUI() || !hideDuringSaveScreenshots || !found) {
        return;
    }
    wasActiveBeforeScreenshot = found->Owner().ActiveSelf();
    found->Owner().SetActive(false);
}

void Menu::PostScreenshotBackup() {
    Platform::Canvas* found = runtimeCanvas.Get();
    if (!IsCanvasUI() || !hideDuringSaveScreenshots || !found) {
        return;
    }
    // A canvas that was off before the screenshot stays off; switching it on regardless would show
    // a menu that was hidden.
    if (wasActiveBeforeScreenshot) {
        found->Owner().SetActive(true);
    }
}

// Sets runtimeCanvas from the menu's source. A scene canvas is looked up by canvasID, and a failed
// lookup leaves runtimeCanvas as it was. A template is instantiated anew on each call, and
// runtimeCanvas then holds the newest copy.
void Menu::LocateLocalCanvas() {
    if (menuSource == MenuSource::CanvasInScene) {
        if (Platform::Canvas* found = ConstantID::GetComponent<Platform::Canvas>(canvasID)) {
            runtimeCanvas = found;
        }
        return;
    }
    if (menuSource == MenuSource::CanvasTemplate && canvas) {
        Platform::SceneObject& copy = Platform::Instantiate(*canvas);
        copy.name = canvas->name;
        runtimeCanvas = copy.GetComponent<Platform::Canvas>();
        // The menu outlives every scene, and so does its canvas.
        Platform::Runtime::Current().Scenes().KeepAcrossLoads(copy);
    }
}

void Menu::LoadCanvasUI(bool addEventListeners) {
    if (!IsCanvasUI()) {
        return;
    }
    LocateLocalCanvas();
    Platform::Canvas* found = runtimeCanvas.Get();
    if (!found) {
        const char* source = menuSource == MenuSource::CanvasTemplate ? "CanvasTemplate" : "CanvasInScene";
        TovelDebug::LogWarning("The Menu '" + title + "' has its Source set to " + source +
                               ", but no Linked Canvas can be found!");
        return;
    }
    // The canvas is switched on while its parts are linked; the end of this method hides it again
    // if the menu is not enabled.
    EnableUI();
    // IsPointInside tests against this rectangle and answers false when there is none. The cast
    // relies on the search being given the RectTransform type.
    canvasRect = static_cast<Platform::RectTransform*>(
        FindControlBelow(found->Owner(), canvasRectID, Platform::TypeOf<Platform::RectTransform>()));
    if (canvasRect && &canvasRect->Owner() == &found->Owner()) {
        TovelDebug::LogWarning(
            "The Menu '" + title +
                "' uses its canvas as its boundary; the boundary should be a child object of "
                "the canvas.",
            found);
    }
    canvasGroup = found->Owner().GetComponent<Platform::CanvasGroup>();
    canvasAnimator = found->Owner().GetComponent<Platform::Animator>();
    if (Platform::Animator* animator = canvasAnimator.Get()) {
        // Menus fade on real time, so that they still move while the game is paused.
        animator->updateMode = Platform::AnimatorUpdateMode::UnscaledTime;
    }
    if (uiTransitionType == UITransition::CanvasGroupFade) {
        if (!canvasGroup) {
            TovelDebug::LogWarning(
                "The canvas " + found->Owner().name +
                    " has no canvas group, so its menu's fade transition cannot be performed.",
                found);
        } else if (!IsOn()) {
            // A menu that is not on starts fully transparent, ready to fade in. One already on
            // keeps its alpha, or loading its canvas again would make it vanish.
            canvasGroup->alpha = 0.0f;
        }
    }
    for (const std::unique_ptr<MenuElement>& element : elements) {
        element->LoadCanvasUI(this, found, addEventListeners);
    }
    if (!isEnabled) {
        HideCanvas();
    }
}

// Sets two switches, the scene object's and the canvas component's. HideCanvas turns off only the
// first.
void Menu::EnableUI() {
    if (Platform::Canvas* found = runtimeCanvas.Get()) {
        found->Owner().SetActive(true);
        found->SetEnabled(true);
    }
}

// Only hides: isEnabled, the selection and the links stay as they are, unlike in DisableUI.
void Menu::HideCanvas() {
    if (Platform::Canvas* found = runtimeCanvas.Get()) {
        found->Owner().SetActive(false);
    }
}

void Menu::DisableUI() {
    Platform::Canvas* found = runtimeCanvas.Get();
    if (!found) {
        return;
    }
    // Both flags are cleared before SetAnimState reads them, so that it picks "OffInstant". It
    // must also run before the object is switched off, since it does nothing on an inactive
    // canvas.
    isEnabled = false;
    isFading = false;
    if (found->Owner().ActiveInHierarchy()) {
        SetAnimState();
        found->Owner().SetActive(false);
    }
    // Keys and controllers need a selection: one that lay in this canvas moves to another menu, or, with
    // none to take it, goes, so that a control of this menu never comes back looking chosen.
    Platform::EventSystem* navigation = Platform::EventSystem::Current();
    Platform::SceneObject* selected = navigation ? navigation->CurrentSelected() : nullptr;
    // Climbs from the selected object towards the root; meeting this canvas on the way means the
    // selection lies in it, at any depth. Without an event system selected is null, so navigation
    // is never null inside the loop.
    for (Platform::SceneObject* up = selected; up; up = up->Parent()) {
        if (up == &found->Owner()) {
            navigation->SetSelected(nullptr);
            if (PlayerMenus* menus = KickStarter::playerMenus()) {
                menus->FindFirstSelectedElement(this);
            }
            break;
        }
    }
    if (!deleteUIWhenTurnOff) {
        return;
    }
    // The next TurnOn makes or finds a new canvas.
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->ScheduleForDeletion(&found->Owner());
    } else {
        found->Owner().Destroy();
    }
    // The links are dropped once the object has been handed over for deletion. From here
    // RuntimeCanvas gives null, and the methods that need a canvas return early.
    runtimeCanvas = nullptr;
    canvasGroup = nullptr;
    canvasAnimator = nullptr;
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->UnregisterCustomMenu(this);
    }
}

void Menu::InitUIElements() {
    if (!IsCanvasUI()) {
        return;
    }
    int language = Options::GetLanguage();
    for (const std::unique_ptr<MenuElement>& element : elements) {
        // An element with no slots, or one that is not visible, has its controls hidden first. An
        // invisible element that has slots still goes through PreDisplay below.
        if (element->GetNumSlots() == 0 || !element->IsVisible()) {
            element->HideAllUISlots();
        }
        for (int slot = 0; slot < element->GetNumSlots(); slot++) {
            element->PreDisplay(slot, language, false);
        }
    }
}

void Menu::UpdateInteractability() {
    if (!IsCanvasUI()) {
        return;
    }
    bool clickable = IsClickable();
    for (const std::unique_ptr<MenuElement>& element : elements) {
        element->SetUIInteractableState(clickable);
    }
}

Platform::Canvas* Menu::RuntimeCanvas() const {
    return runtimeCanvas.Get();
}

bool Menu::IsPointInside(Platform::Vector2 point) const {
    if (!IsCanvasUI()) {
        Platform::Vector2 screen = PlayerInput::ScreenSize();
        // The point's y is flipped to suit the menu's rectangle: on a screen 1080 high, a y of 100
        // becomes 980.
        return GetRectAbsolute({0.0f, 0.0f, rect.width / GetZoom(), rect.height / GetZoom()})
            .Contains({point.x, screen.y - point.y});
    }
    Platform::Canvas* found = runtimeCanvas.Get();
    Platform::RectTransform* panel = canvasRect.Get();
    if (!found || !panel) {
        return false;
    }
    // With ignoreMouseClicks set, a canvas group that is not interactable makes the menu count as
    // not under the pointer, wherever its panel is.
    if (ignoreMouseClicks && canvasGroup && !canvasGroup->interactable) {
        return false;
    }
    // The test is pure geometry, so an inactive canvas answers as it would when shown.
    std::optional<Platform::CameraView> view = found->EventCamera();
    return panel->ContainsScreenPoint(point, view ? &*view : nullptr);
}

// Puts the animator in the state that fits the menu's flags. It acts only for custom animations
// with a fade speed above zero on an active canvas, so callers set isFading and isEnabled first.
void Menu::SetAnimState() {
    Platform::Animator* animator = canvasAnimator.Get();
    Platform::Canvas* found = runtimeCanvas.Get();
    if (!IsCanvasUI() || uiTransitionType != UITransition::CustomAnimation || fadeSpeed <= 0.0f ||
        !animator || !found || !found->Owner().ActiveInHierarchy()) {
        return;
    }
    if (isFading) {
        bool in = fadeType == MenuFadeType::fadeIn;
        // The start time follows the fade's progress. At a progress of 0.3, a fade in plays "On"
        // from 0.3, and a fade out plays "Off" from 0.7.
        animator->Play(in ? "On" : "Off", -1, in ? transitionProgress : 1.0f - transitionProgress);
    } else {
        animator->Play(isEnabled ? "OnInstant" : "OffInstant", -1, 0.0f);
    }
}

} // namespace Tovel
