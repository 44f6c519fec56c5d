#include "interface/player_input.h"

namespace Tovel {

void PlayerInput::Describe(Platform::Type<PlayerInput>& type) {
    // TODO(PlayerInput): describe the stored fields.
}
DEFINE_TYPE(PlayerInput)

void PlayerInput::OnInitGameEngine() {
    // TODO(PlayerInput): scene start-up.
}

void PlayerInput::DetectConversationInputs() {
    // TODO(PlayerInput): the number keys of conversation options.
}

void PlayerInput::UpdateInput() {
    // TODO(PlayerInput): read the virtual inputs and the pointer.
}

void PlayerInput::UpdateDirectInput(bool isInGameplay) {
    // TODO(PlayerInput): direct movement input.
    (void)isInGameplay;
}

void PlayerInput::_FixedUpdate() {
    // TODO(PlayerInput): move held objects.
}

bool PlayerInput::IsInConversation(bool alsoPendingOption) {
    // TODO(PlayerInput): whether a conversation is open.
    (void)alsoPendingOption;
    return false;
}

MouseState PlayerInput::GetMouseState(bool ignoreDrags) {
    // TODO(PlayerInput): this frame's click state.
    (void)ignoreDrags;
    return MouseState::Normal;
}

void PlayerInput::DetectConversationNumerics() {
    // TODO(PlayerInput): conversation option keys in the immediate-mode pass.
}

void PlayerInput::DrawDragLine() {
    // TODO(PlayerInput): the drag line.
}

void PlayerInput::OnLoad() {
    // TODO(PlayerInput): after a saved game is restored.
}

Platform::Vector2 PlayerInput::GetMousePosition() const {
    // TODO(PlayerInput): the pointer position.
    return {};
}

void PlayerInput::SetSimulatedCursorPosition(Platform::Vector2 position) {
    // TODO(PlayerInput): the simulated cursor of keyboard and controller input.
    (void)position;
}

Platform::Vector2 PlayerInput::GetDragVector() const {
    // TODO(PlayerInput): the displacement of the current drag since it began.
    return {};
}

void PlayerInput::BeginCameraLockSnap() {
    // TODO(PlayerInput): hold the direct-control directions until the player lets go.
}

} // namespace Tovel
