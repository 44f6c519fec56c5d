#pragma once
/// Turns the device's input into click states, a pointer position and named virtual inputs.

#include "platform/scene/component.h"

namespace Tovel {

class PlayerInput : public Platform::Component {
    DESCRIBED(PlayerInput, Platform::Component)

public:
    /// Scene start-up, run by the service hub when the scene's engine object starts.
    void OnInitGameEngine();
};

} // namespace Tovel
