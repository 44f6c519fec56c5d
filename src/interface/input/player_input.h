#pragma once
/// The single reader of the player's input. Every other part asks it, never the device, for buttons,
/// axes, the pointer and the touches, so a game can replace any raw reading by a callback and a menu can
/// simulate a button press. Each frame it turns the raw pointer, touch or controller input into a click
/// state with single- and double-click timing, a drag state and a pointer position.

#include "core/lerp_utils.h"
#include "interface/input/active_input.h"
#include "platform/base/curve.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class GuiWindow;
} // namespace Platform

namespace Tovel {

enum class GameState : int;

class PlayerInteraction;
class Hotspot;

class SettingsManager;

class DragBase;
class Conversation;
class ArrowPrompt;
class Container;
class MenuDrag;
class Menu;
struct MainData;
enum class MovementMethod : int;

/// The click state of the pointer this frame.
enum class MouseState : int { Normal, SingleClick, RightClick, DoubleClick, HeldDown, LetGo };
/// What a held pointer drags.
enum class DragState : int { None, Player, Inventory, PreInventory, Menu, ScreenArrows, Moveable, _Camera };
enum class ForceGameplayCursor : int { None, KeepLocked, KeepUnlocked };
enum class TouchPhaseState : int { Began, Moved, Stationary, Ended, Canceled };
/// Who used up a press: what shows above the scene (a line, a menu, a picture), or the scene itself.
enum class PressTaker : int { AboveScene, Scene };

/// One object held by a drag.
struct HeldObjectData {
    Platform::Ref<DragBase> dragBase;
    Platform::Vector3 dragForce{0.0f};
    bool ignoreDragState = false;
    /// The finger that holds the object, by its index among the screen's touches; below 0 for the pointer
    /// (or the pointer a touch screen emulates). The reader leaves it below 0; a caller that tracks
    /// fingers sets it, and the object then follows that finger and is let go when it lifts.
    int touchIndex = -1;
    bool ignoreBuiltInDragInput = false;
};

class PlayerInput : public Platform::Component {
    DESCRIBED(PlayerInput, Platform::Component)

public:
    /// Scene start-up: the click that loaded the scene cannot click into it.
    void OnInitGameEngine();
    void UpdateInput();
    void UpdateDirectInput(bool isInGameplay);
    void _FixedUpdate();
    void DetectConversationInputs();
    void DetectConversationNumerics();
    void DrawDragLine();
    /// Before a saved game is applied.
    void OnLoad();
    MainData& SaveMainData(MainData& mainData);
    void LoadMainData(const MainData& mainData);

    // Reading input. Each read asks its override callback first, when one is set.
    bool InputGetButtonDown(const std::string& name);
    bool InputGetButton(const std::string& name);
    bool InputGetButtonUp(const std::string& name);
    float InputGetAxis(const std::string& name);
    float InputGetAxisRaw(const std::string& name);
    bool InputGetMouseButton(int button);
    bool InputGetMouseButtonDown(int button);
    Platform::Vector2 InputMousePosition(bool cursorIsLocked);
    int InputTouchCount();
    /// The phase of a touch; a missing touch reads as Canceled, which is no press.
    TouchPhaseState InputTouchPhase(int index);
    Platform::Vector2 InputTouchPosition(int index);
    Platform::Vector2 InputTouchDeltaPosition(int index);
    Platform::Vector2 InputGetFreeAim(bool cursorIsLocked, float factor);
    bool InputAnyKey();
    /// Whether any key went down this frame.
    bool InputAnyKeyDown();

    std::function<bool(const std::string&)> InputGetButtonDownDelegate;
    std::function<bool(const std::string&)> InputGetButtonUpDelegate;
    std::function<bool(const std::string&)> InputGetButtonDelegate;
    std::function<float(const std::string&)> InputGetAxisDelegate;
    std::function<bool(int)> InputGetMouseButtonDelegate;
    std::function<bool(int)> InputGetMouseButtonDownDelegate;
    std::function<Platform::Vector2(bool)> InputMousePositionDelegate;
    std::function<Platform::Vector2(int)> InputTouchPositionDelegate;
    std::function<Platform::Vector2(int)> InputTouchDeltaPositionDelegate;
    std::function<TouchPhaseState(int)> InputGetTouchPhaseDelegate;
    std::function<Platform::Vector2(bool, float)> InputGetFreeAimDelegate;
    std::function<int()> InputTouchCountDelegate;

    /// A menu presses a button, or holds an axis, for 0.1 s; an empty name does nothing.
    void SimulateInputButton(const std::string& name) {
        SimulateInput(SimulateInputType::Button, name, 1.0f);
    }
    void SimulateInputAxis(const std::string& name, float value) {
        SimulateInput(SimulateInputType::Axis, name, value);
    }
    void SimulateInput(SimulateInputType type, const std::string& name, float value);

    // Click state.
    /// `forScene` applies the touch-release rule: a short touch clicks the scene when it is lifted.
    MouseState GetMouseState(bool forScene = true) const;
    DragState GetDragState() const { return dragState; }
    /// The pointer's and the drag's state, in the debug window.
    void DrawStatus(Platform::GuiWindow& window) const;
    /// Uses up the press: it clicks nothing more, and no new click begins for the click delay. Unless the
    /// scene took it, what took it stands above the scene: see `TakePressAboveScene`.
    void ResetClick(PressTaker taker = PressTaker::AboveScene);
    void ResetMouseClick() { mouseState = MouseState::Normal; }
    /// What shows above the scene took the latest press: it skipped or ended a line, clicked a menu's
    /// control, chose an option or closed a menu. That may go at once, as the last line of a talk or a
    /// menu that closes does, and leave the scene bare under the finger; the next touch of a player tapping
    /// on through it was meant for what took the last, so a press that goes down within `repeatTapSeconds`
    /// of that one lifting reaches nothing in the scene, and neither does one that follows that as quickly.
    /// Taken by what holds play, a talk or a menu that pauses it, that is so wherever the press lands; taken
    /// by what shows as play goes on, which stays, only within `repeatTapReach` of it.
    void TakePressAboveScene();
    void ResetDoubleClick() { doubleClickTime = doubleClickDelay; }
    bool CanClick() const { return clickTime <= 0.0f; }
    bool CanDoubleClick() const { return doubleClickTime > 0.0f && clickTime <= 0.0f; }
    bool ClickedRecently(bool checkForDouble) const {
        return lastclickTime > 0.0f && lastClickWasDouble == checkForDouble;
    }
    bool LastClickWasDouble() const { return lastClickWasDouble; }
    /// The unscaled time at which the latest touch, or press of the pointer's button, went down.
    double PressedAt() const { return pressedAt; }
    /// Where that touch or press went down, in pixels from the screen's bottom left.
    Platform::Vector2 PressedPosition() const { return pressedPosition; }
    /// The hotspot that was under the finger when the tap lifted this frame went down, if any: the tap is
    /// that hotspot's, though what is drawn may have moved from under a still finger since.
    Hotspot* TapPressedOn() const { return tapLiftedNow ? tapPressedOn.Get() : nullptr; }
    /// Whether a touch, or the pointer's button, was lifted this frame.
    bool PressLiftedThisFrame();
    Platform::Vector2 GetMousePosition() const { return mousePosition; }
    /// The pointer with y measured from the top.
    Platform::Vector2 GetInvertedMouse() const;
    bool IsMouseOnScreen() const { return mouseIsOnScreen; }
    bool IsCursorReadable() const;
    bool IsCursorLocked() const { return cursorIsLocked; }
    bool GetInGameCursorState() const { return toggleCursorOn; }
    void SetInGameCursorState(bool state);
    void ToggleCursor() { toggleCursorOn = !toggleCursorOn; }
    void OverrideLockedCursorPosition(Platform::Vector2 position);
    void ReleaseLockedCursorPositionOverride() { overrideLockedCursorPosition = false; }
    /// The override when set, else the screen centre.
    Platform::Vector2 LockedCursorPosition() const;
    void SetSimulatedCursorPosition(Platform::Vector2 position);
    Platform::Vector2 GetDragVector() const { return dragVector; }
    /// Keeps direct-control input in its old meaning after the camera cut to a new angle, until let go.
    void BeginCameraLockSnap();
    /// The free-aim input of this frame; zero while the player's free aim is locked.
    Platform::Vector2 GetFreeAim() const;
    /// `raw`, eased towards at the settings' free-aim smoothing speed and slowed by a held object.
    virtual Platform::Vector2 GetSmoothFreeAim(Platform::Vector2 raw);
    /// Forgets the free-aim input, so a scripted turn is not undone by the aim held before it.
    void ClearFreeAimInput() { freeAim = Platform::Vector2(0.0f); }
    Platform::Vector2 GetMoveKeys() const { return moveKeys; }
    bool IsPlayerControlledRunning() const { return playerIsControlledRunning; }
    /// While set, direct movement keeps the world direction it had before the camera cut.
    bool IsCameraLockSnapped() const { return cameraLockSnap; }
    /// A player exists and may move in at least one direction.
    bool CanDirectControlPlayer() const;
    /// Flashes every hotspot that is on, has a highlight, admits the player and is not the selected one.
    virtual void FlashHotspots();
    void ResetDragMovement() { dragSpeed = 0.0f; }
    /// The drag is faster than the settings' walking threshold.
    bool IsDragMoveSpeedOverWalkThreshold() const;
    void SetActiveDragElement(MenuDrag* element);
    /// 1 less the first held object's reduction of the player's movement; 1 when nothing is held.
    float GetDragMovementSlowDown() const;

    // Time scale.
    /// Ignores values of 0 or less; the engine's scale changes only outside a pause.
    void SetTimeScale(float value);
    void SetTimeCurve(const Platform::AnimationCurve& curve);
    bool HasTimeCurve() const { return !(timeCurve.Length() == 0); }
    float GetDeltaTime() const;

    // Conversations and arrow prompts.
    bool IsInConversation(bool alsoPendingOption = false) const;
    void EndConversation();
    bool ActiveArrowsDisablingHotspots() const;
    void RemoveActiveArrows();
    /// Turning keyboard control of menus during gameplay off also clears a UI selection held by a menu that
    /// keys were driving, so that no key goes on acting in it.
    void SetCanKeyboardControlMenusDuringGameplay(bool value);

    bool IsDragObjectHeld() const { return !heldObjectDatas.empty(); }
    bool IsDragObjectHeld(const DragBase* dragBase) const;
    /// The held object's last drag force; zero when it is not held.
    Platform::Vector3 GetDragForce(const DragBase* dragBase) const;
    /// Lets go of every held object.
    void LetGo();
    /// A newly selected item under drag-and-drop starts as a possible drag from the pointer.
    void EnforcePreInventoryDragState();

    /// The screen's size in pixels.
    static Platform::Vector2 ScreenSize();

    Platform::AnimationCurve timeCurve;
    float changeTimeStart = 0.0f;
    MouseState mouseState = MouseState::Normal;
    DragState dragState = DragState::None;
    Platform::Vector2 moveKeys{0.0f};
    bool playerIsControlledRunning = false;
    float directMovementResponsiveness = 50.0f;
    /// The gameplay time scale, restored when a pause ends.
    float timeScale = 1.0f;
    bool canKeyboardControlMenusDuringGameplay = false;
    std::string skipMovieKey;
    float clickDelay = 0.3f;
    float doubleClickDelay = 1.0f;
    /// How soon, in unscaled seconds from the lift of the press before it, and how near, as a share of the
    /// screen's shorter side, a press repeats that press, as the next touch of a finger tapping on does.
    /// A reader tapping through a talk comes down again a third to two fifths of a second after the last
    /// touch; a tap aimed at what the talk's going has uncovered has to find it first, and comes later.
    float repeatTapSeconds = 0.5f;
    float repeatTapReach = 0.1f;
    std::string dragOverrideInput;
    float directMenuThreshold = 0.05f;
    float cursorMoveSpeed = 4.0f;
    float touchThreshold = 0.2f;
    ForceGameplayCursor forceGameplayCursor = ForceGameplayCursor::None;
    std::vector<HeldObjectData> heldObjectDatas;
    Platform::Ref<Conversation> activeConversation;
    Platform::Ref<Conversation> pendingOptionConversation;
    Platform::Ref<ArrowPrompt> activeArrows;
    Platform::Ref<Container> activeContainer;
    /// The menu drag handle held now.
    Platform::Ref<MenuDrag> activeDragElement;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// How far, in pixels, a pointer may move from where it went down and still be a tap rather than a drag.
    static constexpr float TapSlop = 10.0f;

    static bool InGameplay();
    static GameState CurrentState();
    /// The view is dragged: the attached game camera is moved by drags and cameras are on.
    bool CameraIsDragged() const;
    /// Whether a finger put down now waits to lift before it counts as a tap: in play, off the menus,
    /// where a drag from it would move the view.
    bool TapWaitsForLift() const;
    void SetCameraDragState(const SettingsManager& settings, PlayerInteraction* interaction);

    bool ButtonDefined(const std::string& name, bool warn);
    void UpdateTimeCurve();
    void CountDownClicks();
    void RegisterPress();
    void Release();
    /// Follows the pointer's press each frame: one that `began` now at `position` is noted, with whether it
    /// repeats the one taken above the scene, and one taken there keeps its time for as long as it is `down`.
    void TrackPress(bool began, bool down, Platform::Vector2 position);
    /// Whether the press now down repeats one taken above the scene while in play, where it is no click,
    /// hold or drag; it is done with once it is no longer `held`.
    bool IgnoreRepeatedPress(bool held);
    /// In first person, what frees the cursor from the view: an object held while the settings stop the
    /// free aim for it, or a player whose free aim is locked.
    bool HeldObjectFreesCursor(const SettingsManager& settings) const;
    bool FreeAimLockFreesCursor(const SettingsManager& settings) const;
    void UpdateMouseAndKeyboard(bool inGameplay);
    /// Whether the touch now on the screen was given before this scene's input began; see `touchFromBefore`.
    bool IsTouchFromBefore(int touches);
    void UpdateTouchScreen(bool inGameplay);
    void UpdateKeyboardOrController(bool inGameplay);
    void SetDoubleClickState();
    void SetDragState();
    /// Two-finger first-person drag: only the player's own drag, when nothing else would be dragged.
    void SetDragStateTouchScreen();
    /// The player drag, or none where the pointer is on a menu or a hotspot or the player may not move.
    DragState PlayerDragState(const SettingsManager& settings, PlayerInteraction* interaction);
    /// Grabs the draggable under a held pointer, or checks each held object may still be held.
    void UpdateDrag(bool inGameplay);
    void TryGrab();
    /// Lets go of the object unless it is still held, on screen and within reach.
    void AttemptRelease(HeldObjectData& data, bool force);
    /// Whether the touch at `index` is listed and not yet lifted.
    bool TouchIsDown(int index);
    void OnGrabMoveable(DragBase* dragBase);
    void OnDropMoveable(DragBase* dragBase);
    /// The hovered item's default interaction on "DefaultInteraction"; true when it ran.
    bool RunDefaultItemInteraction();
    /// Moves the cycling interaction menu's highlight by the cycling buttons and axis.
    void CycleInteractionMenu();
    void UpdateDragLine();
    void UpdateActiveInputs();
    void RunConversationSlot(int slot);
    /// Reads the direct-movement axes, or the drag, into `moveKeys` and `playerIsControlledRunning`.
    void ReadDirectMovement(const SettingsManager& settings);
    bool ReadRunning(const SettingsManager& settings, bool dragControlled);
    /// The input as the movement method may use it: limited to four or eight directions, smoothed.
    Platform::Vector2 CreateMoveKeys(const SettingsManager& settings, float h, float v);
    void DetectCursorInputs();
    /// The rectangle of the menu the cursor is confined to, in pixels from the bottom left.
    std::optional<Platform::Rect> CursorLimit();
    Platform::Task<> StopSimulatingInputAfter(double seconds);

    float clickTime = 0.0f;
    float doubleClickTime = 0.0f;
    bool hasUnclickedSinceClick = false;
    bool lastClickWasDouble = false;
    float lastclickTime = 0.0f;
    std::string menuButtonInput;
    /// Undefined button names already reported, so that a name polled every frame warns once.
    std::vector<std::string> reportedButtons;
    float menuButtonValue = 0.0f;
    SimulateInputType menuInput = SimulateInputType::Button;
    /// Consumed by the first read of the simulated button's press.
    bool simulatedPressPending = false;
    Platform::RoutineHandle stopSimulating;
    Platform::Vector2 xboxCursor{0.0f};
    Platform::Vector2 mousePosition{0.0f};
    Platform::Vector2 dragStartPosition{0.0f};
    Platform::Vector2 dragEndPosition{0.0f};
    float dragSpeed = 0.0f;
    Platform::Vector2 dragVector{0.0f};
    float touchTime = 0.0f;
    /// A finger is down whose tap waits for it to lift, and it has not yet dragged the view.
    bool tapAwaitsLift = false;
    /// The hotspot under that finger as it went down, and whether it lifted as that tap this frame.
    Platform::Ref<Hotspot> tapPressedOn;
    bool tapLiftedNow = false;
    /// The frame this scene's input began in, whose touches were read before it: the frame a scene load
    /// enables it in. A touch begun by then, or while the scene still fades in, was given to what showed
    /// before, and taps nothing here until the screen has been let go.
    int64_t enabledFrame = 0;
    bool touchFromBefore = true;
    Platform::Vector2 freeAim{0.0f};
    bool toggleCursorOn = false;
    bool cursorIsLocked = false;
    bool canDragMoveable = false;
    Platform::Vector2 lastMousePosition{0.0f};
    Platform::Vector2 unconstrainedMousePosition{0.0f};
    bool resetMouseDelta = false;
    Platform::Vector2 deltaDragMouse{0.0f};
    /// Where the camera was at the last fixed step, for the drag it adds to held objects.
    Platform::Vector3 lastCameraPosition{0.0f};
    bool mouseIsOnScreen = true;
    Platform::Vector2 lockedCursorPositionOverride{0.0f};
    bool overrideLockedCursorPosition = false;
    bool resetMouseClickThisFrame = false;
    double pressedAt = -1.0;
    Platform::Vector2 pressedPosition{0.0f};
    /// Whether the latest press was taken above the scene, where, in which frame, and when it last touched
    /// the screen (below 0 for no such press).
    bool pressTaken = false;
    /// Whether what took it held play, as a talk or a pausing menu does.
    bool takenHoldingPlay = false;
    Platform::Vector2 takenPressPosition{0.0f};
    int64_t takenInFrame = -1;
    double takenPressUntil = -1.0;
    /// The press now down repeats one taken above the scene.
    bool pressRepeatsTaken = false;
    bool canCycleInteractionInput = true;
    LerpUtils::Vector2Lerp directMoveLerp{false};
    LerpUtils::Vector2Lerp freeAimLerp{false};
    bool cameraLockSnap = false;
    /// The input held when the camera cut; turning away from it ends the snap.
    Platform::Vector2 cameraLockSnapKeys{0.0f};
    /// The canvas menu last reported as unable to hold the cursor, so the warning is given once.
    Platform::Ref<Menu> warnedCursorLimit;

public:
    /// Locks or frees the cursor as a new movement method needs.
    void InitialiseCursorLock(MovementMethod movementMethod);
};

} // namespace Tovel
