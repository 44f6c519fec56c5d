#pragma once
/// The fixed camera of a 2.5D scene, standing where its pre-rendered background was painted from. When the
/// main camera attaches to it, its background image shows behind the game; it follows no target.

#include "world/cameras/camera.h"

namespace Tovel {

class BackgroundImage;

class GameCamera25D : public _Camera {
    DESCRIBED(GameCamera25D, _Camera)

public:
    Platform::Ref<BackgroundImage> backgroundImage;
    /// The vanishing-point offset handed to the main camera.
    Platform::Vector2 perspectiveOffset{0.0f};

    /// Shows this camera's background and no other, and has the main camera draw over it. Nothing without
    /// a background image.
    void SetActiveBackground();

    /// A fixed camera has no target.
    void ResetTarget() override {}
    Platform::Vector2 GetPerspectiveOffset() override { return perspectiveOffset; }
};

} // namespace Tovel
