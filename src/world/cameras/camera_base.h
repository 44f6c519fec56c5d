#pragma once
/// The base of the game cameras, which the main camera follows one at a time.

#include "platform/scene/component.h"

namespace Tovel {

class _Camera : public Platform::Component {
    DESCRIBED(_Camera, Platform::Component)

public:
    void _Update();
    void ResetTarget();

    // Declared for the player starts.
    /// Jumps to where the camera's target wants it, without easing.
    virtual void MoveCameraInstant();
};

} // namespace Tovel
