/*
 * Turns device input into the pointer, button and drag state that the game acts on. UpdateInput
 * drives the frame: it advances the time curve and click timers, lets the routine for the chosen
 * input method set the cursor lock, pointer and mouse state, then limits the pointer, works out
 * the drag and updates the active inputs. The named button and axis readers serve these steps; a
 * delegate, when set, replaces them entirely, and most fall back on an input started by
 * SimulateInput. Order matters within the frame, because later steps use the mouse state and
 * position that earlier ones left.
 */
#include "interface/input/player_input.h"

#include "actions/action_list_manager.h"
#include "core/engine_version_handler.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "data/inventory/inv_instance.h"
#include "data/inventory/inventory_settings.h"
#include "data/runtime_inventory.h"
#include "interface/conversation.h"
#include "interface/cursor/player_cursor.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_dialog_list.h"
#include "interface/player_menus.h"
#include "platform/input/input_service.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/scene/routine.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "save/constant_id.h"
#include "save/main_data.h"
#include "world/boundaries/arrow_prompt.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"
#include "world/drag_base.h"
#include "world/movables/moveable_pick_up.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace Tovel {

namespace {

// Can be null, so callers either test it or first call ButtonDefined, which is false without a
// device.
Platform::InputState* Device() {
    return Platform::InputService::Current();
}

float UnscaledDelta() {
    return Platform::Runtime::Current().time.unscaledDeltaTime;
}

} // namespace

bool PlayerInput::InGameplay() {
    StateHandler* stateHandler = KickStarter::stateHandler();
    return stateHandler && stateHandler->IsInGameplay();
}

// Without a state handler this answers Normal, while InGameplay answers false, so the two do not
// agree in that case.
GameState PlayerInput::CurrentState() {
    StateHandler* stateHandler = KickStarter::stateHandler();
    return stateHandler ? stateHandler->gameState() : GameState::Normal;
}
void PlayerInput::Describe(Platform::Type<PlayerInput>& type) {
    FIELDS(type, directMovementResponsiveness, timeScale, canKeyboardControlMenusDuringGameplay, skipMovieKey,
           clickDelay, doubleClickDelay, repeatTapSeconds, repeatTapReach, dragOverrideInput,
           directMenuThreshold, cursorMoveSpeed, touchThreshold, forceGameplayCursor);
}
DEFINE_TYPE(PlayerInput)

Platform::Vector2 PlayerInput::ScreenSize() {
    // The default size stands in when there is no render service, so pointer arithmetic still has
    // a screen to work with.
    Platform::Vector2Int size = Platform::RenderService::defaultScreenSize;
    if (Platform::RenderService* render = Platform::RenderService::Find()) {
        size = render->ScreenSize();
    }
    return Platform::Vector2(static_cast<float>(size.x), static_cast<float>(size.y));
}

void PlayerInput::OnEnable() {
    enabledFrame = Platform::Runtime::Current().time.frameCount;
    touchFromBefore = true;
    EventManager::OnGrabMoveable->Subscribe(this, &PlayerInput::OnGrabMoveable);
    EventManager::OnDropMoveable->Subscribe(this, &PlayerInput::OnDropMoveable);
}

// Undoes both subscriptions made in OnEnable, so grab and drop events no longer reach a disabled
// component.
void PlayerInput::OnDisable() {
    EventManager::OnGrabMoveable->Unsubscribe(this, &PlayerInput::OnGrabMoveable);
    EventManager::OnDropMoveable->Unsubscribe(this, &PlayerInput::OnDropMoveable);
}

void PlayerInput::OnInitGameEngine() {
    SettingsManager* settings = KickStarter::settingsManager();
    if (settings) {
        InitialiseCursorLock(settings->movementMethod);
    }
    hasUnclickedSinceClick = false;
    mouseState = MouseState::Normal;
    // The click timer starts at its full delay, the same value RunDefaultItemInteraction gives it
    // after using up a press.
    clickTime = clickDelay;
    // The controller's cursor starts at the lock position, which is the screen centre unless it
    // has been overridden. The pointer itself is moved there only when the settings let the cursor
    // be dragged.
    xboxCursor = LockedCursorPosition();
    if (settings && settings->CanDragCursor()) {
        mousePosition = xboxCursor;
    }
}

// ---- Reading input ----------------------------------------------------------------------------------------

bool PlayerInput::ButtonDefined(const std::string& name, bool warn) {
    Platform::InputState* device = Device();
    if (!device) {
        return false;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    // With assumeInputsDefined set, the map is not asked whether the name exists, so no warning
    // can follow either.
    if ((settings && settings->assumeInputsDefined) || device->Map().IsDefined(name)) {
        return true;
    }
    // Each name is reported once. Buttons are polled frame after frame, and without this list one
    // missing name would fill the log.
    if (warn && std::find(reportedButtons.begin(), reportedButtons.end(), name) == reportedButtons.end()) {
        reportedButtons.push_back(name);
        TovelDebug::LogWarning("Cannot find Input button '" + name +
                               "' - please define it in the project's input map.");
    }
    return false;
}

bool PlayerInput::InputGetButtonDown(const std::string& name) {
    if (InputGetButtonDownDelegate) {
        return InputGetButtonDownDelegate(name);
    }
    if (name.empty()) {
        return false;
    }
    // ButtonDefined is true only when there is a device, which is why Device() is used unchecked
    // after it here and in the readers below. A real press returns before the simulated one is
    // looked at, so a simulated press of the same name stays pending for the next reader.
    if (ButtonDefined(name, true) && Device()->Map().GetButtonDown(name)) {
        return true;
    }
    // A simulated press is seen once: by the first reader of this frame or a later one.
    if (simulatedPressPending && menuInput == SimulateInputType::Button && menuButtonInput == name) {
        simulatedPressPending = false;
        return true;
    }
    return false;
}

bool PlayerInput::InputGetButton(const std::string& name) {
    if (InputGetButtonDelegate) {
        return InputGetButtonDelegate(name);
    }
    if (name.empty()) {
        return false;
    }
    if (ButtonDefined(name, false) && Device()->Map().GetButton(name)) {
        return true;
    }
    // Unlike the simulated press, the held state is not used up by reading it: every caller sees
    // the button as held until StopSimulatingInputAfter clears the name.
    return menuInput == SimulateInputType::Button && menuButtonInput == name && menuButtonValue > 0.0f;
}

bool PlayerInput::InputGetButtonUp(const std::string& name) {
    if (InputGetButtonUpDelegate) {
        return InputGetButtonUpDelegate(name);
    }
    // A simulated button has no release. When its time runs out the name is just cleared, so code
    // that waits for a button-up does not react to SimulateInput.
    return !name.empty() && ButtonDefined(name, false) && Device()->Map().GetButtonUp(name);
}

float PlayerInput::InputGetAxis(const std::string& name) {
    if (InputGetAxisDelegate) {
        return InputGetAxisDelegate(name);
    }
    if (name.empty()) {
        return 0.0f;
    }
    float value = ButtonDefined(name, false) ? Device()->Map().GetAxis(name) : 0.0f;
    // The simulated value fills in only while the real axis rests at exactly 0. A stick at 0.3
    // hides a simulated 1, and a stick at 0 lets it through.
    if (value == 0.0f && menuInput == SimulateInputType::Axis && menuButtonInput == name) {
        return menuButtonValue;
    }
    return value;
}

float PlayerInput::InputGetAxisRaw(const std::string& name) {
    // Shares its delegate with InputGetAxis, so a project that replaces axis reading gets the same
    // number from both methods.
    if (InputGetAxisDelegate) {
        return InputGetAxisDelegate(name);
    }
    if (name.empty()) {
        return 0.0f;
    }
    float value = ButtonDefined(name, false) ? Device()->Map().GetAxisRaw(name) : 0.0f;
    if (value == 0.0f && menuInput == SimulateInputType::Axis && menuButtonInput == name) {
        return menuButtonValue;
    }
    return value;
}

bool PlayerInput::InputGetMouseButton(int button) {
    if (InputGetMouseButtonDelegate) {
        return InputGetMouseButtonDelegate(button);
    }
    SettingsManager* settings = KickStarter::settingsManager();
    // Turning defaultMouseClicks off silences the mouse buttons under MouseAndKeyboard only.
    // Clicks then have to come from the InteractionA and InteractionB buttons, which
    // UpdateMouseAndKeyboard reads beside the mouse.
    if (settings && settings->inputMethod == InputMethod::MouseAndKeyboard && !settings->defaultMouseClicks) {
        return false;
    }
    return Device() && Device()->GetMouseButton(button);
}

bool PlayerInput::InputGetMouseButtonDown(int button) {
    if (InputGetMouseButtonDownDelegate) {
        return InputGetMouseButtonDownDelegate(button);
    }
    SettingsManager* settings = KickStarter::settingsManager();
    if (settings && settings->inputMethod == InputMethod::MouseAndKeyboard && !settings->defaultMouseClicks) {
        return false;
    }
    return Device() && Device()->GetMouseButtonDown(button);
}

Platform::Vector2 PlayerInput::InputMousePosition(bool locked) {
    if (InputMousePositionDelegate) {
        return InputMousePositionDelegate(locked);
    }
    // While the cursor is locked the device's position is ignored, and the pointer stays at the
    // screen centre or at the override.
    if (locked) {
        return LockedCursorPosition();
    }
    return Device() ? Device()->MousePosition() : Platform::Vector2(0.0f);
}

int PlayerInput::InputTouchCount() {
    if (InputTouchCountDelegate) {
        return InputTouchCountDelegate();
    }
    return Device() ? Device()->TouchCount() : 0;
}

TouchPhaseState PlayerInput::InputTouchPhase(int index) {
    if (InputGetTouchPhaseDelegate) {
        return InputGetTouchPhaseDelegate(index);
    }
    // An index outside the current touches reads as a cancelled touch, so a caller may ask about a
    // finger that has just been lifted.
    if (!Device() || index < 0 || index >= Device()->TouchCount()) {
        return TouchPhaseState::Canceled;
    }
    // The cast relies on both enums numbering their phases alike; adding or reordering a phase in
    // one means changing the other.
    return static_cast<TouchPhaseState>(Device()->GetTouch(index).phase);
}

Platform::Vector2 PlayerInput::InputTouchPosition(int index) {
    if (InputTouchPositionDelegate) {
        return InputTouchPositionDelegate(index);
    }
    return Device() ? Device()->GetTouch(index).position : Platform::Vector2(0.0f);
}

Platform::Vector2 PlayerInput::InputTouchDeltaPosition(int index) {
    if (InputTouchDeltaPositionDelegate) {
        return InputTouchDeltaPositionDelegate(index);
    }
    if (!Device() || index < 0 || index >= Device()->TouchCount()) {
        return Platform::Vector2(0.0f);
    }
    Platform::Touch touch = Device()->GetTouch(index);
    // The usual path below depends on the game's deltaTime, which the time scale governs. While
    // paused a fixed factor is used instead, so a movement of 10 becomes 17 whatever the time
    // scale.
    if (CurrentState() == GameState::Paused) {
        return touch.delta * 1.7f;
    }
    // A touch that has only just changed has no time of its own to scale by: its delta is taken raw.
    if (touch.deltaTime <= 0.0f) {
        return touch.delta;
    }
    // Fits the movement to the length of this frame: a touch that moved 12 pixels in 0.02 seconds
    // counts as 6 in a frame of 0.01 seconds.
    return touch.delta * Platform::Runtime::Current().time.deltaTime / touch.deltaTime;
}

Platform::Vector2 PlayerInput::InputGetFreeAim(bool locked, float factor) {
    if (InputGetFreeAimDelegate) {
        return InputGetFreeAimDelegate(locked, factor);
    }
    // Aiming needs a locked cursor, because the same two axes move the pointer itself in
    // UpdateKeyboardOrController while it is unlocked.
    if (!locked) {
        return Platform::Vector2(0.0f);
    }
    return Platform::Vector2(InputGetAxis("CursorHorizontal"), InputGetAxis("CursorVertical")) * factor;
}

bool PlayerInput::InputAnyKey() {
    // A simulated input, axis or button, counts as a held key for as long as its name is set.
    if (!menuButtonInput.empty()) {
        return true;
    }
    return Device() && Device()->AnyKey();
}

bool PlayerInput::InputAnyKeyDown() {
    return Device() && Device()->AnyKeyDown();
}

void PlayerInput::SimulateInput(SimulateInputType type, const std::string& name, float value) {
    if (name.empty()) {
        return;
    }
    // There is room for one simulated input at a time, so a new call replaces the one before it.
    // The value given is used for axes only; a button is stored as 1.
    menuInput = type;
    menuButtonInput = name;
    menuButtonValue = type == SimulateInputType::Button ? 1.0f : value;
    simulatedPressPending = type == SimulateInputType::Button;
    // The earlier countdown must be stopped first. Left running, it would end partway through the
    // new input's 0.1 seconds and clear the new name too early.
    StopRoutine(stopSimulating);
    stopSimulating = StartRoutine(StopSimulatingInputAfter(0.1));
}

Platform::Task<> PlayerInput::StopSimulatingInputAfter(double seconds) {
    // Waiting in unscaled time lets the simulated input end even when the game's own time is
    // slowed or stopped.
    co_await Platform::UnscaledSeconds(seconds);
    menuButtonInput.clear();
    simulatedPressPending = false;
}

// ---- The pointer ------------------------------------------------------------------------------------------

Platform::Vector2 PlayerInput::GetInvertedMouse() const {
    // The pointer counts y from the bottom of the screen, drags count it from the top. On a screen
    // 1080 pixels high a pointer at y 100 becomes 980.
    return Platform::Vector2(mousePosition.x, ScreenSize().y - mousePosition.y);
}

void PlayerInput::SetInGameCursorState(bool state) {
    toggleCursorOn = state;
    // Unlocking drops the aim together with its smoothing, so that no leftover movement carries on
    // when the cursor is locked again.
    if (!state) {
        freeAim = Platform::Vector2(0.0f);
        freeAimLerp = LerpUtils::Vector2Lerp(false);
    }
}

Platform::Vector2 PlayerInput::GetSmoothFreeAim(Platform::Vector2 raw) {
    SettingsManager* settings = KickStarter::settingsManager();
    // With no smoothing speed the raw aim passes straight through; the slow-down for dragging
    // takes part only in the smoothed branch.
    if (!settings || settings->freeAimSmoothSpeed <= 0.0f) {
        return raw;
    }
    return freeAimLerp.Update(freeAim, raw * GetDragMovementSlowDown(), settings->freeAimSmoothSpeed);
}

Platform::Vector2 PlayerInput::GetFreeAim() const {
    Player* player = KickStarter::player();
    // Only the answer is zero while the player's aim is locked. The stored freeAim goes on being
    // updated, and is reported again once the lock is lifted.
    return player && player->freeAimLocked ? Platform::Vector2(0.0f) : freeAim;
}

void PlayerInput::OverrideLockedCursorPosition(Platform::Vector2 position) {
    lockedCursorPositionOverride = position;
    overrideLockedCursorPosition = true;
}

Platform::Vector2 PlayerInput::LockedCursorPosition() const {
    return overrideLockedCursorPosition ? lockedCursorPositionOverride : ScreenSize() * 0.5f;
}

void PlayerInput::SetSimulatedCursorPosition(Platform::Vector2 position) {
    // The controller's cursor takes the new position even while locked, but the pointer must then
    // stay at the lock position. After unlocking, UpdateKeyboardOrController carries on from the
    // position stored here.
    xboxCursor = position;
    if (!cursorIsLocked) {
        mousePosition = position;
    }
}

// ---- Time scale -------------------------------------------------------------------------------------------

void PlayerInput::SetTimeScale(float value) {
    // Zero and negative values are refused and leave the old scale in place, so neither a direct
    // call nor a time curve can stop the game through this method.
    if (value <= 0.0f) {
        return;
    }
    timeScale = value;
    // While paused only the field changes, so that setting a scale does not start time running
    // again in the middle of a pause.
    if (CurrentState() != GameState::Paused) {
        Platform::Runtime::Current().time.timeScale = value;
    }
}

void PlayerInput::SetTimeCurve(const Platform::AnimationCurve& curve) {
    timeCurve = curve;
    // The curve's keys count in seconds from this moment, because UpdateTimeCurve subtracts this
    // start time before it evaluates the curve.
    changeTimeStart = static_cast<float>(Platform::Runtime::Current().time.time);
}

float PlayerInput::GetDeltaTime() const {
    return Platform::Runtime::Current().time.deltaTime;
}

void PlayerInput::UpdateTimeCurve() {
    // An empty curve means that none is running. The check also guarantees that there is a last
    // key to take below.
    if ((timeCurve.Length() == 0)) {
        return;
    }
    float t = static_cast<float>(Platform::Runtime::Current().time.time) - changeTimeStart;
    const Platform::Keyframe& last = timeCurve.Keys().back();
    // A long frame may jump past the end, so the last key's value is set outright. With a last key
    // at 2 seconds and value 1, a frame at 2.3 clears the curve and leaves the scale at 1.
    if (t > last.time) {
        float value = last.value;
        timeCurve = Platform::AnimationCurve();
        SetTimeScale(value);
        return;
    }
    SetTimeScale(timeCurve.Evaluate(t));
}

// ---- Conversations and arrows -----------------------------------------------------------------------------

bool PlayerInput::IsInConversation(bool alsoPendingOption) const {
    return activeConversation || (alsoPendingOption && pendingOptionConversation);
}

void PlayerInput::EndConversation() {
    if (Conversation* conversation = activeConversation.Get()) {
        // Cleared before the event, so that a conversation its listeners open stays open.
        activeConversation.Reset();
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnEndConversation(conversation);
        }
    }
}

void PlayerInput::SetCanKeyboardControlMenusDuringGameplay(bool value) {
    Platform::EventSystem* navigation = Platform::EventSystem::Current();
    Platform::SceneObject* selected = navigation ? navigation->CurrentSelected() : nullptr;
    StateHandler* state = KickStarter::stateHandler();
    // Only a change from on to off needs the search for a selection to clear. The field is written
    // at the very end, so the menus are asked about keyboard control while the old value still
    // stands.
    if (canKeyboardControlMenusDuringGameplay && !value && selected && state) {
        for (Menu* menu : PlayerMenus::GetMenus(true)) {
            Platform::Canvas* canvas = menu->IsOn() ? menu->RuntimeCanvas() : nullptr;
            if (!canvas || !menu->CanCurrentlyKeyboardControl(state->gameState())) {
                continue;
            }
            // Climbs from the selected object to the root. Meeting the canvas's owner on the way
            // means that the selection lies inside this menu, and it is then cleared.
            for (Platform::SceneObject* up = selected; up; up = up->Parent()) {
                if (up == &canvas->Owner()) {
                    navigation->SetSelected(nullptr);
                    break;
                }
            }
        }
    }
    canKeyboardControlMenusDuringGameplay = value;
}

bool PlayerInput::ActiveArrowsDisablingHotspots() const {
    ArrowPrompt* arrows = activeArrows.Get();
    return arrows && arrows->disableHotspots;
}

void PlayerInput::RemoveActiveArrows() {
    if (ArrowPrompt* arrows = activeArrows.Get()) {
        arrows->TurnOff();
    }
    // Cleared whether or not a prompt was found, so SaveMainData records no arrows after this.
    activeArrows.Reset();
}

void PlayerInput::DetectConversationInputs() {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings || !settings->runConversationsWithKeys || !activeConversation) {
        return;
    }
    // Slots 0 to 8 answer to the buttons DialogueOption1 to DialogueOption9. The loop ends at the
    // first press, since running an option can replace the conversation that a later slot would
    // act on.
    for (int slot = 0; slot < 9; ++slot) {
        if (InputGetButtonDown("DialogueOption" + std::to_string(slot + 1))) {
            RunConversationSlot(slot);
            return;
        }
    }
}

void PlayerInput::DetectConversationNumerics() {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings || !settings->runConversationsWithKeys || !activeConversation || !Device()) {
        return;
    }
    static const char* const padKeys[9] = {"keypad 1", "keypad 2", "keypad 3", "keypad 4", "keypad 5",
                                           "keypad 6", "keypad 7", "keypad 8", "keypad 9"};
    for (int slot = 0; slot < 9; ++slot) {
        // Builds the key names "1" to "9" from the slot, so slot 0 is key 1. The keypad names are
        // listed in the same order, and either key will do.
        char digit[2] = {static_cast<char>('1' + slot), '\0'};
        if (Device()->GetKeyDown(digit) || Device()->GetKeyDown(padKeys[slot])) {
            RunConversationSlot(slot);
            return;
        }
    }
}

void PlayerInput::RunConversationSlot(int slot) {
    // The running of the option clears the active conversation itself, so that one opened at once by the
    // option stays open.
    Conversation* conversation = activeConversation.Get();
    if (!conversation) {
        return;
    }
    // A scrolled list shifts the numbering: with an offset of 3, key 1 is slot 0 and runs option
    // 3. Without a linked list the slot is the option's index.
    MenuDialogList* list = conversation->LinkedDialogList();
    conversation->RunOption(slot + (list ? list->GetOffset() : 0));
}

// ---- The frame --------------------------------------------------------------------------------------------

bool PlayerInput::HeldObjectFreesCursor(const SettingsManager& settings) const {
    if (settings.movementMethod != MovementMethod::FirstPerson) {
        return false;
    }
    for (const HeldObjectData& held : heldObjectDatas) {
        // Pick-ups and other draggable objects have separate settings, so the kind is found by the
        // cast. One held object whose setting is on is enough to free the cursor.
        bool pickUp = dynamic_cast<const Moveable_PickUp*>(held.dragBase.Get()) != nullptr;
        if (pickUp ? settings.disableFreeAimWhenDraggingPickUp : settings.disableFreeAimWhenDragging) {
            return true;
        }
    }
    return false;
}

// The callers weigh this differently. With mouse and keyboard it only cancels the toggle, so
// KeepLocked still locks the cursor; with keyboard or controller it unlocks the cursor even
// against KeepLocked.
bool PlayerInput::FreeAimLockFreesCursor(const SettingsManager& settings) const {
    Player* player = KickStarter::player();
    return settings.movementMethod == MovementMethod::FirstPerson && player && player->freeAimLocked;
}

void PlayerInput::UpdateMouseAndKeyboard(bool inGameplay) {
    GameState state = CurrentState();
    SettingsManager* settings = KickStarter::settingsManager();
    // Any one of these reasons is enough, and they win over both KeepLocked and the player's
    // toggle.
    bool unlocked = state == GameState::Paused ||
                    (state == GameState::DialogOptions && !settings->allowGameplayDuringConversations) ||
                    HeldObjectFreesCursor(*settings) ||
                    forceGameplayCursor == ForceGameplayCursor::KeepUnlocked;
    bool toggled = toggleCursorOn && !FreeAimLockFreesCursor(*settings);
    cursorIsLocked = !unlocked && (forceGameplayCursor == ForceGameplayCursor::KeepLocked || toggled);
    // The lock is settled before the pointer and the aim are read, because both readings below
    // depend on it.
    EngineVersionHandler::SetCursorLock(cursorIsLocked);
    mousePosition = InputMousePosition(cursorIsLocked);
    freeAim = GetSmoothFreeAim(InputGetFreeAim(cursorIsLocked, 1.0f));
    // The buttons of this frame are not read yet, so mouseState still holds what was left before
    // this routine ran.
    if (mouseState == MouseState::Normal) {
        dragState = DragState::None;
    }
    resetMouseClickThisFrame = false;
    Platform::InputState* device = Device();
    bool pressing = InputGetMouseButton(0);
    // The second argument stays true on the frame in which the button comes up, so TrackPress is
    // also given the position of the release.
    TrackPress(InputGetMouseButtonDown(0), pressing || (device && device->GetMouseButtonUp(0)),
               mousePosition);
    // A press judged to be a repeat skips all the button handling below, but the double-click
    // state is still brought up to date, as on the normal path.
    if (IgnoreRepeatedPress(pressing)) {
        SetDoubleClickState();
        return;
    }

    // A drag override replaces the usual buttons for holding only. The mouse button and
    // InteractionA still register presses in the branch below.
    bool held = !dragOverrideInput.empty() ? InputGetButton(dragOverrideInput)
                                           : InputGetMouseButton(0) || InputGetButton("InteractionA");
    // A button is also held on the frame it goes down, so presses are tested before holding; the
    // other way round, the held branch would hide them.
    if (InputGetMouseButtonDown(0) || InputGetButtonDown("InteractionA")) {
        RegisterPress();
    } else if (!dragOverrideInput.empty() && InputGetButtonDown(dragOverrideInput)) {
        if (inGameplay && mouseState == MouseState::Normal && CanClick() && !CanDoubleClick()) {
            // The override button marks where a drag begins without registering a click. The point
            // is stored with y counted from the top, as the drag vector in UpdateInput expects.
            dragStartPosition = GetInvertedMouse();
        }
    } else if (InputGetMouseButtonDown(1) || InputGetButtonDown("InteractionB")) {
        mouseState = MouseState::RightClick;
    } else if (held) {
        mouseState = MouseState::HeldDown;
        SetDragState();
    } else {
        Release();
    }
    SetDoubleClickState();
}

void PlayerInput::UpdateKeyboardOrController(bool inGameplay) {
    SettingsManager* settings = KickStarter::settingsManager();
    // Stricter than the mouse routine: anything other than gameplay unlocks the cursor, including
    // a cutscene.
    bool unlocked = !inGameplay || forceGameplayCursor == ForceGameplayCursor::KeepUnlocked ||
                    HeldObjectFreesCursor(*settings) || FreeAimLockFreesCursor(*settings);
    cursorIsLocked = !unlocked && (forceGameplayCursor == ForceGameplayCursor::KeepLocked || toggleCursorOn);
    if (cursorIsLocked) {
        mousePosition = LockedCursorPosition();
    } else {
        Platform::Vector2 screen = ScreenSize();
        // The cursor crosses a big screen as soon as a small one, when the settings ask.
        float scale = 300.0f;
        MainCamera* camera = KickStarter::mainCamera();
        if (settings->scaleCursorSpeedWithScreen && camera && camera->PlayableScreenDiagonalLength() > 0.0f) {
            // Half the diagonal replaces the fixed 300. For a playable area of 1920 by 1080 the
            // diagonal is about 2203, which gives a scale of about 1100.
            scale = camera->PlayableScreenDiagonalLength() * 0.5f;
        }
        // Unscaled time keeps the cursor moving while the game is slowed or paused. With a speed
        // of 4, a frame of 0.02 seconds and a scale of 300, a fully tilted stick moves it 24
        // pixels.
        float speed = cursorMoveSpeed * UnscaledDelta() * scale;
        // The clamp is on the stored position and not on a copy, so pushing against an edge builds
        // up no distance that would have to be undone on the way back.
        xboxCursor.x = std::clamp(xboxCursor.x + speed * InputGetAxis("CursorHorizontal"), 0.0f, screen.x);
        xboxCursor.y = std::clamp(xboxCursor.y + speed * InputGetAxis("CursorVertical"), 0.0f, screen.y);
        mousePosition = xboxCursor;
        // Zeroed before the smoothing below, which starts from the current aim; an unlocked cursor
        // would otherwise ease out of its old movement.
        freeAim = Platform::Vector2(0.0f);
    }
    freeAim = GetSmoothFreeAim(InputGetFreeAim(cursorIsLocked, 50.0f));
    if (mouseState == MouseState::Normal) {
        dragState = DragState::None;
    }
    bool held =
        !dragOverrideInput.empty() ? InputGetButton(dragOverrideInput) : InputGetButton("InteractionA");
    // As with the mouse, the press is tested before holding, since both are true on the first
    // frame.
    if (InputGetButtonDown("InteractionA")) {
        RegisterPress();
    } else if (InputGetButtonDown("InteractionB")) {
        mouseState = MouseState::RightClick;
    } else if (held) {
        mouseState = MouseState::HeldDown;
        SetDragState();
    } else {
        mouseState = MouseState::Normal;
    }
    SetDoubleClickState();
}

void PlayerInput::UpdateInput() {
    // Runs ahead of the early return below, so the time curve and click timers advance even
    // without a state handler or settings.
    UpdateTimeCurve();
    CountDownClicks();
    bool movieSkipped = false;
    if (!skipMovieKey.empty() && InputGetButtonDown(skipMovieKey) && CurrentState() != GameState::Paused) {
        // The skip key works once and is then forgotten. The flag keeps the same press from also
        // ending the cutscene when EndCutscene is bound to the same key.
        skipMovieKey.clear();
        movieSkipped = true;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    if (!KickStarter::stateHandler() || !settings) {
        UpdateDragLine();
        return;
    }
    // Keeps the previous frame's position, from before limiting, and must be taken before an input
    // routine moves the pointer.
    lastMousePosition = unconstrainedMousePosition;
    // Read once for the frame, so ending a cutscene below does not turn the rest of this frame
    // into gameplay.
    bool inGameplay = InGameplay();
    if (inGameplay && InputGetButtonDown("ToggleCursor")) {
        ToggleCursor();
    }
    if (CurrentState() == GameState::Cutscene && InputGetButtonDown("EndCutscene") && !movieSkipped) {
        if (ActionListManager* lists = KickStarter::actionListManager()) {
            lists->EndCutscene();
        }
    }
    switch (settings->inputMethod) {
    case InputMethod::MouseAndKeyboard:
        UpdateMouseAndKeyboard(inGameplay);
        break;
    case InputMethod::TouchScreen:
        UpdateTouchScreen(inGameplay);
        break;
    case InputMethod::KeyboardOrController:
        UpdateKeyboardOrController(inGameplay);
        break;
    }
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    // Comes after the input routines because it overrides the aim they have just set: there is
    // none while a hotspot is being moved to.
    if (interaction && interaction->GetHotspotMovingTo()) {
        freeAim = Platform::Vector2(0.0f);
    }
    if (inGameplay) {
        DetectCursorInputs();
    }
    // The press has gone to the inventory item. Leaving here keeps the rest of the frame, such as
    // the drag and the active inputs, from acting on it too.
    if (RunDefaultItemInteraction()) {
        return;
    }
    CycleInteractionMenu();
    // Stored before the limit is applied, since the next frame takes its lastMousePosition from
    // here.
    unconstrainedMousePosition = mousePosition;
    if (MainCamera* camera = KickStarter::mainCamera()) {
        std::optional<Platform::Rect> limit = CursorLimit();
        mousePosition = camera->LimitToAspect(mousePosition, limit ? &*limit : nullptr);
    }
    // A requested reset makes the last and current positions equal, so this frame shows no pointer
    // movement. It has to follow the update of unconstrainedMousePosition above.
    if (resetMouseDelta) {
        lastMousePosition = unconstrainedMousePosition;
        resetMouseDelta = false;
    }
    // Both flags are set again only in a frame that ends up with no button active.
    if (mouseState == MouseState::Normal) {
        hasUnclickedSinceClick = true;
        canDragMoveable = true;
    }
    UpdateDrag(inGameplay);
    if (dragState == DragState::None) {
        dragVector = Platform::Vector2(0.0f);
        dragSpeed = 0.0f;
    } else {
        // With a height of 1080, a drag from (100, 200) to a pointer at (130, 840) has y at 1080 -
        // 840 = 240, giving the vector (30, 40). The dragSpeed below is that vector's length, 50
        // pixels, and involves no time.
        dragVector = Platform::Vector2(mousePosition.x - dragStartPosition.x,
                                       (ScreenSize().y - mousePosition.y) - dragStartPosition.y);
        dragSpeed = Platform::Math::Distance(dragVector, Platform::Vector2(0.0f));
    }
    UpdateActiveInputs();
    Platform::Vector2 screen = ScreenSize();
    // Tests the position after limiting, and the screen's edges themselves count as on screen.
    mouseIsOnScreen = mousePosition.x >= 0.0f && mousePosition.x <= screen.x && mousePosition.y >= 0.0f &&
                      mousePosition.y <= screen.y;
    UpdateDragLine();
}

// An empty result means no limit, and UpdateInput then passes a null rectangle on to the camera. A
// rectangle is given in screen pixels with y counted from the bottom, like the pointer.
std::optional<Platform::Rect> PlayerInput::CursorLimit() {
    PlayerCursor* cursor = KickStarter::playerCursor();
    Menu* menu = cursor ? cursor->LimitCursorToMenu() : nullptr;
    if (!menu) {
        return std::nullopt;
    }
    if (!menu->IsCanvasUI()) {
        // The menu's rectangle is measured from the top; the pointer from the bottom.
        Platform::Rect rect = menu->GetRect();
        // A menu 100 pixels from the top and 200 high, on a screen of 1080, has its lower edge at
        // 1080 - 100 - 200 = 780.
        return Platform::Rect{rect.x, ScreenSize().y - rect.y - rect.height, rect.width, rect.height};
    }
    Platform::Canvas* canvas = menu->RuntimeCanvas();
    Platform::RectTransform* panel = menu->CanvasPanel();
    if (!canvas || !panel) {
        return std::nullopt;
    }
    if (!canvas->DrawsAsOverlay()) {
        // Runs each frame while the limit is asked for, so the menu last warned about is
        // remembered and not reported again.
        if (warnedCursorLimit.Get() != menu) {
            warnedCursorLimit = menu;
            TovelDebug::LogWarning("Cannot limit the cursor's position within the boundary of Menu " +
                                   canvas->Owner().name +
                                   " as it is not set to the 'Screen Space Overlay' render mode!");
        }
        return std::nullopt;
    }
    // An overlay canvas's world units are screen pixels.
    std::array<Platform::Vector3, 4> corners = panel->WorldCorners();
    // Starts from one corner and widens over all four, so a rotated panel still gets the upright
    // box that encloses it.
    float xMin = corners[0].x;
    float yMin = corners[0].y;
    float xMax = xMin;
    float yMax = yMin;
    for (const Platform::Vector3& corner : corners) {
        xMin = std::min(xMin, corner.x);
        yMin = std::min(yMin, corner.y);
        xMax = std::max(xMax, corner.x);
        yMax = std::max(yMax, corner.y);
    }
    return Platform::Rect::MinMax(xMin, yMin, xMax, yMax);
}

void PlayerInput::DetectCursorInputs() {
    SettingsManager* settings = KickStarter::settingsManager();
    CursorManager* cursors = KickStarter::cursorManager();
    PlayerCursor* cursor = KickStarter::playerCursor();
    if (!settings || !cursors || !cursor || !cursors->allowIconInput ||
        settings->interactionMethod != Tovel_InteractionMethod::ChooseInteractionThenHotspot) {
        return;
    }
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // Tested ahead of the icons and ends the method, so the walk cursor wins when its button and
    // an icon's go down in the same frame.
    if (cursors->allowWalkCursor && InputGetButtonDown("Icon_Walk")) {
        if (inventory) {
            inventory->SetNull();
        }
        cursor->ResetSelectedCursor();
        return;
    }
    for (const CursorIcon& icon : cursors->cursorIcons) {
        // The first icon in list order whose button went down is chosen, and the rest are not
        // read.
        if (InputGetButtonDown(icon.GetButtonName())) {
            if (inventory) {
                inventory->SetNull();
            }
            cursor->SetCursor(icon);
            return;
        }
    }
}

namespace {

// Zero stands for none, both for a missing component and for an object without a ConstantID.
// LoadMainData skips zero, so such an object is not brought back from a save.
int ConstantIDOf(Platform::Component* component) {
    if (!component) {
        return 0;
    }
    ConstantID* identity = component->Owner().GetComponent<ConstantID>();
    return identity ? identity->constantID : 0;
}

} // namespace

MainData& PlayerInput::SaveMainData(MainData& mainData) {
    // Saves the field and not the runtime's current scale, because SetTimeScale keeps the field up
    // to date even while the game is paused.
    mainData.timeScale = timeScale;
    mainData.activeArrows = ConstantIDOf(activeArrows.Get());
    mainData.activeConversation = ConstantIDOf(activeConversation.Get());
    mainData.canKeyboardControlMenusDuringGameplay = canKeyboardControlMenusDuringGameplay;
    return mainData;
}

void PlayerInput::LoadMainData(const MainData& mainData) {
    // Held objects and arrows of the running game are let go before the saved ones are looked up,
    // so the two states do not mix.
    LetGo();
    RemoveActiveArrows();
    if (mainData.activeArrows != 0) {
        if (ArrowPrompt* arrows = ConstantID::GetComponent<ArrowPrompt>(mainData.activeArrows)) {
            arrows->TurnOn();
        }
    }
    // Reset directly and not through EndConversation, so loading sends listeners no end event for
    // the conversation it replaces.
    activeConversation.Reset();
    pendingOptionConversation.Reset();
    if (mainData.activeConversation != 0) {
        activeConversation = ConstantID::GetComponent<Conversation>(mainData.activeConversation);
    }
    timeScale = mainData.timeScale;
    canKeyboardControlMenusDuringGameplay = mainData.canKeyboardControlMenusDuringGameplay;
    // Zero leaves the toggle as it is; 1 turns it on and any other positive value turns it off.
    if (mainData.toggleCursorState > 0) {
        toggleCursorOn = mainData.toggleCursorState == 1;
    }
}

void PlayerInput::OnLoad() {
    pendingOptionConversation.Reset();
    mouseState = MouseState::Normal;
}

void PlayerInput::InitialiseCursorLock(MovementMethod movementMethod) {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings) {
        return;
    }
    // Starts unlocked, whatever lockCursorOnStart says, when the settings are first person but the
    // given method is not. OnInitGameEngine passes the settings' own method, so its call does not
    // take this branch.
    if (settings->movementMethod == MovementMethod::FirstPerson &&
        movementMethod != MovementMethod::FirstPerson) {
        toggleCursorOn = false;
        return;
    }
    toggleCursorOn = settings->lockCursorOnStart;
    // Only a warning: the cursor stays locked, although hotspots are then found by a pointer that
    // the mouse cannot move.
    if (toggleCursorOn && movementMethod != MovementMethod::FirstPerson &&
        settings->inputMethod == InputMethod::MouseAndKeyboard &&
        settings->hotspotDetection == HotspotDetection::MouseOver) {
        TovelDebug::LogWarning("Starting a non-First Person game with a locked cursor - is this correct?");
    }
}

bool PlayerInput::RunDefaultItemInteraction() {
    SettingsManager* settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    // The button is read last on purpose, since InputGetButtonDown can use up a simulated press.
    // The press is taken only once everything else allows the interaction.
    if (!settings || !inventory || !interaction ||
        settings->interactionMethod != Tovel_InteractionMethod::ChooseInteractionThenHotspot ||
        !settings->allowDefaultInventoryInteractions ||
        InventorySettings::Interactions(settings) != InventoryInteractions::Multiple ||
        !InventorySettings::CanSelectItems(settings, false) ||
        !InvInstance::IsValid(inventory->HoverInstance()) || interaction->IsMouseOverHotspot() ||
        !InputGetButtonDown("DefaultInteraction")) {
        return false;
    }
    inventory->HoverInstance()->RunDefaultInteraction();
    // Marks the press as spent: the mouse state returns to normal and the click timer starts again
    // from its full delay.
    mouseState = MouseState::Normal;
    hasUnclickedSinceClick = false;
    clickTime = clickDelay;
    return true;
}

void PlayerInput::CycleInteractionMenu() {
    SettingsManager* settings = KickStarter::settingsManager();
    PlayerMenus* menus = KickStarter::playerMenus();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    if (!settings || !menus || !interaction ||
        settings->SelectInteractionMethod() != SelectInteractions::CyclingMenuAndClickingHotspot ||
        !menus->IsInteractionMenuOn()) {
        return;
    }
    // Right is tested first, so when both buttons go down in one frame the menu moves forward.
    if (InputGetButtonDown("CycleInteractionsRight")) {
        interaction->SetNextInteraction();
    } else if (InputGetButtonDown("CycleInteractionsLeft")) {
        interaction->SetPreviousInteraction();
    }
    float axis = InputGetAxis("CycleInteractions");
    // The axis moves one step each time it leaves the middle.
    if (std::abs(axis) <= 0.1f) {
        canCycleInteractionInput = true;
    } else if (canCycleInteractionInput) {
        // Further steps wait until the axis returns to within 0.1 of the middle. Readings of 0.6,
        // 0.9, 0.05 and -0.7 give one step forward, nothing, a release and one step back.
        canCycleInteractionInput = false;
        if (axis > 0.0f) {
            interaction->SetNextInteraction();
        } else {
            interaction->SetPreviousInteraction();
        }
    }
}

void PlayerInput::DrawStatus(Platform::GuiWindow& window) const {
    window.Label("Mouse state: " + Platform::EnumName(mouseState));
    window.Label("Drag state: " + Platform::EnumName(dragState));
}
} // namespace Tovel
