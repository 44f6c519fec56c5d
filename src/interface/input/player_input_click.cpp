// The part of the player input that tells a click from a hold: the click and double-click timers, a press
// and its release, the rule by which a short touch clicks the scene as it lifts, and the touch screen's
// frame, where a finger that may drag the view waits to lift before it counts as a tap.
#include "interface/input/player_input.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "data/inventory/inv_instance.h"
#include "data/runtime_inventory.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "platform/input/input_service.h"
#include "platform/scene/runtime.h"
#include "world/cameras/main_camera.h"

#include <algorithm>

namespace Tovel {

MouseState PlayerInput::GetMouseState(bool forScene) const {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!forScene || !settings || settings->inputMethod != InputMethod::TouchScreen ||
        !settings->offsetTouchCursor || !settings->touchUpInteractScene ||
        settings->movementMethod == MovementMethod::FirstPerson) {
        return mouseState;
    }
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (settings->inventoryDragDrop && inventory &&
        (InvInstance::IsValid(inventory->HoverInstance()) ||
         InvInstance::IsValid(inventory->SelectedInstance()))) {
        return mouseState;
    }
    if (resetMouseClickThisFrame) {
        return MouseState::SingleClick;
    }
    return mouseState == MouseState::SingleClick ? MouseState::Normal : mouseState;
}

void PlayerInput::ResetClick(PressTaker taker) {
    hasUnclickedSinceClick = false;
    clickTime = clickDelay;
    if (taker == PressTaker::AboveScene) {
        TakePressAboveScene();
    }
}

void PlayerInput::TakePressAboveScene() {
    Platform::InputState* device = Platform::InputService::Current();
    bool touching = InputTouchCount() > 0;
    bool clicking = device && (device->GetMouseButton(0) || device->GetMouseButtonUp(0));
    if (!touching && !clicking) {
        // A key that submits a menu or skips a line leaves no spot under a finger.
        return;
    }
    const Platform::Time& time = Platform::Runtime::Current().time;
    pressTaken = true;
    // What holds play, a talk's line, its options or a menu that pauses, goes once it has taken its last
    // press and leaves the whole screen bare; what shows as play goes on stays, but for the spot pressed.
    takenHoldingPlay = !InGameplay();
    takenPressPosition = touching ? InputTouchPosition(0) : InputMousePosition(false);
    takenInFrame = time.frameCount;
    takenPressUntil = time.unscaledTime;
}

void PlayerInput::TrackPress(bool began, bool down, Platform::Vector2 position) {
    const Platform::Time& time = Platform::Runtime::Current().time;
    if (began) {
        Platform::Vector2 screen = ScreenSize();
        float reach = repeatTapReach * std::min(screen.x, screen.y);
        bool soon = takenPressUntil >= 0.0 && time.unscaledTime - takenPressUntil < repeatTapSeconds;
        bool repeats =
            soon && (takenHoldingPlay || Platform::Math::Distance(position, takenPressPosition) <= reach);
        pressedAt = time.unscaledTime;
        pressedPosition = position;
        pressRepeatsTaken = repeats;
        // A repeat is taken with the press it repeats, and so is the next that follows it as quickly; a
        // control that clicks as the finger goes down has taken this press already.
        if (takenInFrame != time.frameCount) {
            pressTaken = repeats;
        }
        if (repeats) {
            takenPressPosition = position;
        }
    }
    if (pressTaken && down) {
        takenPressUntil = time.unscaledTime;
    }
}

bool PlayerInput::IgnoreRepeatedPress(bool held) {
    if (!pressRepeatsTaken) {
        return false;
    }
    pressRepeatsTaken = held;
    // Outside play the press goes to what shows, such as the talk's next line.
    if (!InGameplay()) {
        return false;
    }
    mouseState = MouseState::Normal;
    dragState = DragState::None;
    tapAwaitsLift = false;
    touchTime = 0.0f;
    freeAim = Platform::Vector2(0.0f);
    return true;
}

bool PlayerInput::IsCursorReadable() const {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings || settings->inputMethod != InputMethod::TouchScreen) {
        return true;
    }
    if (mouseState != MouseState::Normal || resetMouseClickThisFrame) {
        return true;
    }
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (settings->inventoryDragDrop && inventory && InvInstance::IsValid(inventory->SelectedInstance())) {
        return true;
    }
    return settings->offsetTouchCursor && settings->movementMethod != MovementMethod::FirstPerson;
}

bool PlayerInput::PressLiftedThisFrame() {
    for (int index = 0; index < InputTouchCount(); ++index) {
        TouchPhaseState phase = InputTouchPhase(index);
        if (phase == TouchPhaseState::Ended || phase == TouchPhaseState::Canceled) {
            return true;
        }
    }
    Platform::InputState* device = Platform::InputService::Current();
    return device && device->GetMouseButtonUp(0);
}

void PlayerInput::CountDownClicks() {
    float step = 4.0f * Platform::Runtime::Current().time.unscaledDeltaTime;
    if (clickTime > 0.0f) {
        clickTime = std::max(0.0f, clickTime - step);
    }
    if (doubleClickTime > 0.0f) {
        doubleClickTime = std::max(0.0f, doubleClickTime - step);
    }
}

void PlayerInput::RegisterPress() {
    if (mouseState != MouseState::Normal) {
        return;
    }
    if (CanDoubleClick()) {
        mouseState = MouseState::DoubleClick;
        hasUnclickedSinceClick = false;
        clickTime = clickDelay;
    } else if (CanClick()) {
        mouseState = MouseState::SingleClick;
        dragStartPosition = GetInvertedMouse();
        hasUnclickedSinceClick = false;
        clickTime = clickDelay;
        doubleClickTime = doubleClickDelay;
    }
}

void PlayerInput::Release() {
    if (mouseState == MouseState::Normal) {
        return;
    }
    if (mouseState == MouseState::HeldDown && dragState == DragState::None && CanClick()) {
        mouseState = MouseState::LetGo;
        return;
    }
    if (clickTime > 0.0f) {
        resetMouseClickThisFrame = true;
    }
    mouseState = MouseState::Normal;
}

void PlayerInput::SetDoubleClickState() {
    switch (mouseState) {
    case MouseState::SingleClick:
    case MouseState::RightClick:
    case MouseState::DoubleClick:
        lastclickTime = clickDelay;
        lastClickWasDouble = mouseState == MouseState::DoubleClick;
        break;
    case MouseState::LetGo:
        lastClickWasDouble = false;
        [[fallthrough]];
    default:
        if (lastclickTime > 0.0f) {
            lastclickTime -= Platform::Runtime::Current().time.deltaTime;
        }
        break;
    }
}

bool PlayerInput::IsTouchFromBefore(int touches) {
    if (!touchFromBefore) {
        return false;
    }
    // A touch read in the frame the scene loaded in was given before it was here, and one given while it
    // still fades in from black was aimed at what showed before: a finger still down from then is the last
    // scene's. One that begins later is this scene's own, from the frame after its first.
    MainCamera* camera = KickStarter::mainCamera();
    bool shown = !camera || !camera->isFading();
    bool settled = shown && Platform::Runtime::Current().time.frameCount > enabledFrame;
    if (settled && (touches == 0 || InputTouchPhase(0) == TouchPhaseState::Began)) {
        touchFromBefore = false;
    }
    return touchFromBefore;
}

void PlayerInput::UpdateTouchScreen(bool inGameplay) {
    (void)inGameplay;
    SettingsManager* settings = KickStarter::settingsManager();
    int touches = InputTouchCount();
    bool canDragCursor = settings->CanDragCursor();
    cursorIsLocked = forceGameplayCursor == ForceGameplayCursor::KeepLocked ||
                     (forceGameplayCursor != ForceGameplayCursor::KeepUnlocked && toggleCursorOn);
    if (cursorIsLocked) {
        mousePosition = LockedCursorPosition();
    } else if (touches > 0) {
        if (!canDragCursor) {
            mousePosition = InputTouchPosition(0);
        } else if (touchTime > touchThreshold && touches == 1 &&
                   InputTouchPhase(0) == TouchPhaseState::Moved) {
            Platform::Vector2 screen = ScreenSize();
            mousePosition += InputTouchDeltaPosition(0);
            mousePosition.x = std::clamp(mousePosition.x, 0.0f, screen.x);
            mousePosition.y = std::clamp(mousePosition.y, 0.0f, screen.y);
        }
    }
    if (mouseState == MouseState::Normal) {
        dragState = DragState::None;
    }
    if (touchTime > 0.0f && touchTime < touchThreshold) {
        dragStartPosition = GetInvertedMouse();
    }
    resetMouseClickThisFrame = false;
    tapLiftedNow = false;
    if (IsTouchFromBefore(touches)) {
        mouseState = MouseState::Normal;
        dragState = DragState::None;
        tapAwaitsLift = false;
        touchTime = 0.0f;
        freeAim = Platform::Vector2(0.0f);
        return;
    }

    TouchPhaseState first = InputTouchPhase(0);
    bool lifted = touches == 0 || first == TouchPhaseState::Ended || first == TouchPhaseState::Canceled;
    TrackPress(touches > 0 && first == TouchPhaseState::Began, touches > 0,
               touches > 0 ? InputTouchPosition(0) : mousePosition);
    if (IgnoreRepeatedPress(!lifted)) {
        return;
    }
    bool firstActive = first == TouchPhaseState::Moved || first == TouchPhaseState::Stationary;
    bool tapBegins = touches == 1 && first == TouchPhaseState::Began &&
                     (CurrentState() == GameState::Cutscene || !canDragCursor);
    if (tapBegins && TapWaitsForLift()) {
        // A finger that may yet drag the view neither walks nor uses a hotspot until it lifts undragged.
        tapAwaitsLift = true;
        dragStartPosition = GetInvertedMouse();
        PlayerInteraction* interaction = KickStarter::playerInteraction();
        tapPressedOn = interaction ? interaction->HotspotUnderPointer() : nullptr;
    } else if (tapAwaitsLift && lifted) {
        tapAwaitsLift = false;
        // Lifted in play without a drag, it is the tap it waited to be, where the finger lifted, and for the
        // hotspot under it as it went down if there was one; a finger taken away, or lifted once play has
        // paused, taps nothing.
        mouseState = MouseState::Normal;
        if (first == TouchPhaseState::Ended && InGameplay()) {
            RegisterPress();
            tapLiftedNow = mouseState != MouseState::Normal;
        }
    } else if (tapBegins || touchTime == -1.0f) {
        RegisterPress();
    } else if (touches == 2 && InputTouchPhase(1) == TouchPhaseState::Began) {
        mouseState = MouseState::RightClick;
        if (settings->IsFirstPersonDragComplex()) {
            dragStartPosition = GetInvertedMouse();
        }
    } else if (touches == 1 && firstActive) {
        mouseState = MouseState::HeldDown;
        SetDragState();
        // A finger that drags, the view or across the picture, is no tap when it lifts.
        if (dragState == DragState::_Camera ||
            (tapAwaitsLift && Platform::Math::Distance(GetInvertedMouse(), dragStartPosition) >= TapSlop)) {
            tapAwaitsLift = false;
        }
    } else if (touches == 2 && firstActive && settings->IsFirstPersonDragComplex()) {
        // One finger turns and two move: the second finger's drag walks the player.
        mouseState = MouseState::HeldDown;
        SetDragStateTouchScreen();
    } else if (lifted) {
        Release();
    }
    SetDoubleClickState();

    if (canDragCursor) {
        bool touched = touches > 0 && first != TouchPhaseState::Ended && first != TouchPhaseState::Canceled;
        if (touched) {
            touchTime = std::max(touchTime, 0.0f) + Platform::Runtime::Current().time.unscaledDeltaTime;
        } else {
            touchTime = touchTime > 0.0f && touchTime < touchThreshold ? -1.0f : 0.0f;
        }
    }

    Platform::Vector2 aim{0.0f};
    if (InputGetFreeAimDelegate) {
        aim = InputGetFreeAim(dragState == DragState::Player, 1.0f);
    } else if (dragState == DragState::Player) {
        // A first-person drag walks with the vertical: only the horizontal turns.
        float vertical = settings->IsFirstPersonDragMovement() ? 0.0f : -dragVector.y;
        aim = Platform::Vector2(dragVector.x, vertical) * settings->freeAimTouchSpeed;
    }
    freeAim = GetSmoothFreeAim(aim);
}

} // namespace Tovel
