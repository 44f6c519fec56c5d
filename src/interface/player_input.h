#pragma once
/// Turns the device's input into click states, a pointer position and named virtual inputs.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <vector>

namespace Tovel {

class DragBase;

/// The click state of the pointer this frame.
enum class MouseState : int { Normal, SingleClick, RightClick, DoubleClick, HeldDown, LetGo };
/// What the pointer is dragging this frame.
enum class DragState : int { None, Player, Inventory, PreInventory, Menu, ScreenArrow, Moveable, _Camera };

/// One object held by a drag.
struct HeldObjectData {
    Platform::Ref<DragBase> dragBase;
    // TODO(PlayerInput): the grab point and the rest of the record.
};

class PlayerInput : public Platform::Component {
    DESCRIBED(PlayerInput, Platform::Component)

public:
    /// Scene start-up, run by the service hub when the scene's engine object starts.
    void OnInitGameEngine();
    /// The gameplay time scale, kept while paused.
    float timeScale = 1.0f;
    std::vector<HeldObjectData> heldObjectDatas;
    void DetectConversationInputs();
    void UpdateInput();
    void UpdateDirectInput(bool isInGameplay);
    void _FixedUpdate();
    bool IsInConversation(bool alsoPendingOption);
    MouseState GetMouseState(bool ignoreDrags);
    void DetectConversationNumerics();
    void DrawDragLine();
    void OnLoad();
    Platform::Vector2 GetMousePosition() const;
    void SetSimulatedCursorPosition(Platform::Vector2 position);

    DragState dragState = DragState::None;
    /// The pointer's displacement since the drag began, in pixels.
    Platform::Vector2 GetDragVector() const;
    /// Keeps direct-control input in its old meaning after the camera cut to a new angle, until let go.
    void BeginCameraLockSnap();
};

} // namespace Tovel
