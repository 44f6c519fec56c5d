/*
 * Ties canvas buttons, scroll-wheel input and scene text to menu elements, and fits a canvas to
 * the playable screen area. Slot buttons are given their element through Setup, while the wheel
 * scroller and the scene-text link look theirs up by name; without an element they do nothing. The
 * canvas fitter listens for screen area changes while it is enabled and reapplies its anchors and
 * reference resolution on each one. Shared services are fetched from KickStarter at each use and
 * checked for null, not stored.
 */
#include "interface/menus/canvas_helpers.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_element.h"
#include "interface/player_menus.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"
#include "world/cameras/main_camera.h"

#include <cmath>

namespace Tovel {

void UISlotClick::Describe(Platform::Type<UISlotClick>& type) {
    (void)type;
}
DEFINE_TYPE(UISlotClick)

void UISlotClick::Setup(Menu* forMenu, MenuElement* element, int forSlot) {
    // A call without a menu leaves the earlier menu, element and slot in place.
    if (!forMenu) {
        return;
    }
    menu = forMenu;
    menuElement = element;
    slot = forSlot;
}

void UISlotClick::OnSelect() {
    StateHandler* state = KickStarter::stateHandler();
    // Selection counts as hovering only where the menu accepts keyboard control in the current
    // game state; otherwise neither the sound nor the event goes out.
    if (!menu || !menuElement || !state || !menu->CanCurrentlyKeyboardControl(state->gameState())) {
        return;
    }
    if (SceneSettings* scene = KickStarter::sceneSettings()) {
        scene->PlayDefaultSound(menuElement->GetHoverSound(slot), false);
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnMouseOverMenuElement(menu.Get(), menuElement.Get(), slot);
    }
}

void UISlotClickRight::Describe(Platform::Type<UISlotClickRight>& type) {
    (void)type;
}
DEFINE_TYPE(UISlotClickRight)

void UISlotClickRight::OnUpdate() {
    PlayerInput* input = KickStarter::playerInput();
    PlayerMenus* menus = KickStarter::playerMenus();
    // The selection test keeps one button press from right-clicking the slots of all the other
    // buttons that update in the same frame.
    if (!menu || !menuElement || !input || !menus || !menus->IsUINavigationSelectingObject(&Owner())) {
        return;
    }
    if (input->InputGetButtonDown("InteractionB")) {
        menuElement->ProcessClick(menu.Get(), slot, MouseState::RightClick);
    }
}

void MousewheelScrollingUI::Describe(Platform::Type<MousewheelScrollingUI>& type) {
    FIELDS(type, inputName, elementToScroll, inputThreshold);
}
DEFINE_TYPE(MousewheelScrollingUI)

void MousewheelScrollingUI::OnEnable() {
    // A found element is kept when the canvas is enabled again, so a later change to
    // elementToScroll has no effect. A failed lookup is tried again at the next enable.
    if (element) {
        return;
    }
    auto* canvas = Owner().GetComponent<Platform::Canvas>();
    if (Menu* menu = PlayerMenus::GetMenuWithCanvas(canvas)) {
        element = menu->GetElementWithName(elementToScroll);
    }
}

void MousewheelScrollingUI::OnUpdate() {
    PlayerInput* input = KickStarter::playerInput();
    if (!element || !input) {
        return;
    }
    float value = input->InputGetAxisRaw(inputName);
    // Only a reading within the threshold rearms the latch. With the default 0.05, readings of
    // 0.1, 0.1, 0.0 and 0.1 shift on the first and the last.
    if (std::abs(value) <= inputThreshold) {
        allowScrollWheel = true;
        return;
    }
    if (!allowScrollWheel) {
        return;
    }
    // One slot per push, however long the wheel is held.
    allowScrollWheel = false;
    element->Shift(value > 0.0f ? Tovel_ShiftInventory::ShiftPrevious : Tovel_ShiftInventory::ShiftNext, 1);
}

void MenuLink::Describe(Platform::Type<MenuLink>& type) {
    FIELDS(type, menuName, elementName, slot, setTextLabels);
}
DEFINE_TYPE(MenuLink)

void MenuLink::OnFirstFrame() {
    // A link with either name empty counts as not set up and skips the lookup without a warning.
    if (menuName.empty() || elementName.empty()) {
        return;
    }
    text = Owner().GetComponent<Platform::UiText>();
    menu = PlayerMenus::GetMenuWithName(menuName);
    element = PlayerMenus::GetElementWithName(menuName, elementName);
    if (!menu || !element) {
        TovelDebug::LogWarning("Cannot find Menu Element with name: " + elementName +
                               " on Menu: " + menuName);
    }
}

void MenuLink::OnFixedStep() {
    // The label is fetched again on each fixed step, so the scene text follows changes of language
    // and of the element's label.
    if (element && setTextLabels && text) {
        text->SetText(GetLabel(Options::GetLanguage()));
    }
}

void MenuLink::OnDestroy() {
    menu = nullptr;
    element = nullptr;
    text = nullptr;
}

std::string MenuLink::GetLabel(int languageNumber) const {
    return element ? element->GetLabel(slot, languageNumber) : std::string();
}

bool MenuLink::IsVisible() const {
    return element && element->IsVisible() && menu && menu->IsVisible();
}

void MenuLink::Interact() {
    if (!element) {
        return;
    }
    if (!element->isClickable) {
        TovelDebug::Log("Cannot click on " + elementName);
    }
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->SimulateClick(menuName, element.Get(), slot);
    }
}

void AutoCorrectUIDimensions::Describe(Platform::Type<AutoCorrectUIDimensions>& type) {
    FIELDS(type, transformToControl, minAnchorPoint, maxAnchorPoint, updatePosition, updateScale);
}
DEFINE_TYPE(AutoCorrectUIDimensions)

void AutoCorrectUIDimensions::OnFirstFrame() {
    canvasScaler = Owner().GetComponent<Platform::CanvasScaler>();
    if (Platform::CanvasScaler* scaler = canvasScaler.Get()) {
        // Kept as the base for every later scaling. Until this has run, canvasScaler is unset and
        // OnUpdatePlayableScreenArea leaves the scale alone.
        originalReferenceResolution = scaler->referenceResolution;
    } else if (updateScale) {
        TovelDebug::LogWarning("The AutoCorrectUIDimensions component on " + Owner().name +
                               " must be placed on the root canvas object, the one with the CanvasScaler.");
    }
}

void AutoCorrectUIDimensions::OnEnable() {
    EventManager::OnUpdatePlayableScreenArea->Subscribe(this,
                                                        &AutoCorrectUIDimensions::OnUpdatePlayableScreenArea);
    // Applies the fit once without waiting for a screen area event. The delay to the end of the
    // frame lets the rest of the frame's setup go first.
    StartRoutine(ApplyAtEndOfFrame());
}

void AutoCorrectUIDimensions::OnDisable() {
    EventManager::OnUpdatePlayableScreenArea->Unsubscribe(
        this, &AutoCorrectUIDimensions::OnUpdatePlayableScreenArea);
}

Platform::Task<> AutoCorrectUIDimensions::ApplyAtEndOfFrame() {
    co_await Platform::EndOfFrame();
    OnUpdatePlayableScreenArea();
}

Platform::Vector2 AutoCorrectUIDimensions::ConvertToPlayableSpace(Platform::Vector2 point,
                                                                  const Platform::Rect& playable) {
    // Maps 0 to 1 onto the playable span. With x 0.125 and width 0.75, a point at 0 lands on
    // 0.125, 0.5 stays at 0.5 and 1 lands on 0.875.
    return {playable.x + playable.width * point.x, playable.y + playable.height * point.y};
}

void AutoCorrectUIDimensions::OnUpdatePlayableScreenArea() {
    MainCamera* camera = KickStarter::mainCamera();
    // Without a camera the whole screen counts as playable, so anchor points pass through
    // unchanged and the resolution is divided by 1.
    Platform::Rect playable =
        camera ? camera->GetPlayableScreenArea(true) : Platform::Rect{0.0f, 0.0f, 1.0f, 1.0f};
    Platform::RectTransform* panel = transformToControl.Get();
    // The menu's panel is looked up on each call and not stored in transformToControl, so a menu
    // linked to the canvas later is still picked up.
    if (!panel) {
        if (Menu* menu = PlayerMenus::GetMenuWithCanvas(Owner().GetComponent<Platform::Canvas>())) {
            panel = menu->CanvasPanel();
        }
    }
    if (updatePosition) {
        if (!panel) {
            TovelDebug::LogWarning("Cannot find the RectTransform to reposition on " + Owner().name +
                                   " - set its Transform To Control, or link its Canvas to a Menu.");
        } else {
            panel->anchorMin = ConvertToPlayableSpace(minAnchorPoint, playable);
            panel->anchorMax = ConvertToPlayableSpace(maxAnchorPoint, playable);
        }
    }
    Platform::CanvasScaler* scaler = canvasScaler.Get();
    // The size tests keep an empty playable area from causing a division by zero.
    if (updateScale && scaler && playable.width > 0.0f && playable.height > 0.0f) {
        // Dividing the stored original, not the current value, keeps repeated events from
        // compounding. An original of 1920 by 1080 with a playable width of 0.75 and height of 1
        // becomes 2560 by 1080.
        scaler->referenceResolution = {originalReferenceResolution.x / playable.width,
                                       originalReferenceResolution.y / playable.height};
    }
}

} // namespace Tovel
