#pragma once
/// A game camera whose view drifts a little towards the pointer, so that moving the cursor to a screen
/// edge nudges the view that way. The base of the following cameras.

#include "world/cameras/camera.h"

namespace Tovel {

class CursorInfluenceCamera : public _Camera {
    DESCRIBED(CursorInfluenceCamera, _Camera)

public:
    bool followCursor = false;
    /// The largest offset on each axis.
    Platform::Vector2 cursorInfluence{0.3f, 0.1f};
    bool constrainCursorInfluenceX = false;
    Platform::Vector2 limitCursorInfluenceX{0.0f};
    bool constrainCursorInfluenceY = false;
    Platform::Vector2 limitCursorInfluenceY{0.0f};
    float followCursorSpeed = 3.0f;
    bool cursorInfluenceDuringCutscenes = false;

    Platform::Vector2 CreateRotationOffset() override;

private:
    Platform::Vector2 actualCursorOffset{0.0f};
};

} // namespace Tovel
