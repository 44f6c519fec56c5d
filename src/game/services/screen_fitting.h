#pragma once
/// Fitting the picture to the device: a UI rectangle to the safe area, an orthographic camera to the
/// screen's aspect ratio. Both act once, when created; later rotations are not followed.

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace Platform {
class Camera;
}

namespace Quorrin {

namespace UI {

/// Fits the rectangle on its object to the part of the screen that no notch or rounded corner covers.
class SafeAreaAdjuster : public Platform::Component {
    DESCRIBED(SafeAreaAdjuster, Platform::Component)

protected:
    void OnCreate() override;
};

} // namespace UI

/// Adapts an orthographic camera's size to the device's aspect ratio, against a portrait base of 9 by 19.5.
class CameraAspectController : public Platform::Component {
    DESCRIBED(CameraAspectController, Platform::Component)

public:
    enum class MatchMode { FixedWidth, FixedHeight, Middle };

    /// The size for a screen of `width` by `height` pixels, from the authored size.
    float FittedSize(float authoredSize, float width, float height) const;

    MatchMode matchMode = MatchMode::FixedHeight;
    Platform::Ref<Platform::Camera> camera;
    float baseWidth = 9.0f;
    float baseHeight = 19.5f;
    /// In a window wider than it is tall, the orthographic size to use in place of the fitted one, so that
    /// a place painted for a phone held upright is shown at a readable scale rather than as a narrow
    /// column; 0 keeps the fitted size there too.
    float landscapeSize = 0.0f;
    /// In a window wider than it is tall, whether the camera's game camera follows the player up and down
    /// within its background, although it stands still upright: a place that fits a phone's height needs
    /// no following there, but shown at `landscapeSize` only part of its height is in view.
    bool landscapeFollows = false;
    /// In a window wider than it is tall, how far a camera that stands still moves from where it stands, so
    /// that the part of the place that matters is in view at `landscapeSize`.
    Platform::Vector2 landscapeShift{0.0f};

protected:
    void OnCreate() override;
};

} // namespace Quorrin
