/*
 * Turns the frame's single touch into a press, a lift or nothing, with one flag carrying the press
 * from frame to frame. The answer `onPicture` gives at the press is kept until the lift, so a
 * finger that slides off the picture still counts as pressed on it.
 */
#include "game/features/picture_tap.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/input/player_input.h"

namespace Quorrin {

PictureTap::Touch PictureTap::Read(const std::function<bool(Platform::Vector2)>& onPicture) {
    Tovel::PlayerInput* input = Tovel::KickStarter::playerInput();
    Tovel::StateHandler* handler = Tovel::KickStarter::stateHandler();
    if (!input || !handler || !handler->IsInGameplay() || input->InputTouchCount() != 1) {
        pressedOn = false;
        return {};
    }
    Tovel::TouchPhaseState phase = input->InputTouchPhase(0);
    Platform::Vector2 at = input->InputTouchPosition(0);
    if (phase == Tovel::TouchPhaseState::Began) {
        pressedOn = onPicture(at);
        return {Moment::Press, at, pressedOn, false};
    }
    if (phase != Tovel::TouchPhaseState::Ended && phase != Tovel::TouchPhaseState::Canceled) {
        return {Moment::None, at, pressedOn, false};
    }
    // Built before the flag is cleared, so that the lift still reports whether its own press was
    // on the picture.
    Touch lift{Moment::Lift, at, pressedOn, phase == Tovel::TouchPhaseState::Ended};
    pressedOn = false;
    return lift;
}

void PictureTap::Forget() {
    pressedOn = false;
}

void PictureTap::UseUp() {
    if (Tovel::PlayerInput* input = Tovel::KickStarter::playerInput()) {
        input->ResetClick();
    }
}

} // namespace Quorrin
