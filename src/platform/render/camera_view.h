#pragma once
/// What a camera sees and where it draws, with the conversions between world, screen and viewport space.
/// Screen space is in pixels from the bottom left of the target; viewport space is 0..1 across the
/// camera's own rectangle. CameraView space is left-handed like the world: x right, y up, z forward.

#include "platform/base/math.h"

#include <optional>

namespace Platform {

struct Ray {
    Vector3 origin{0.0f};
    /// Of unit length.
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// `Skybox` fills with the background colour and draws the camera's sky picture over it, where it names
/// one.
enum class CameraClear { SolidColor, DepthOnly, Nothing, Skybox };

/// How a camera orders sprites at equal sorting layer and order: `Orthographic` by their distance along
/// the view's forward axis, `Perspective` by their distance from the camera, and `Default` as the project
/// says, or else by the camera's projection.
enum class TransparencySortMode { Default, Perspective, Orthographic };

/// A camera as plain data. The owner keeps the pose and the target size current; everything else is
/// settings. The conversions hold for any camera, drawing or not.
struct CameraView {
    Vector3 position{0.0f};
    Quaternion rotation = Math::Identity();
    /// Pixel size of the screen or render target drawn to.
    Vector2 targetSize{1.0f, 1.0f};
    /// The part of the target drawn to, in 0..1 of it.
    Rect viewport{0, 0, 1, 1};
    CameraClear clear = CameraClear::SolidColor;
    Color background{0.19f, 0.3f, 0.47f, 1.0f};
    bool orthographic = false;
    /// Half the visible height in world units, when orthographic.
    float orthographicSize = 5.0f;
    /// Vertical, in degrees, when in perspective.
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    /// Draw order between cameras: lower first.
    float depth = 0.0f;
    int cullingMask = -1;
    /// How sprites sort: never `Default`, which the owner resolves.
    TransparencySortMode sortMode = TransparencySortMode::Orthographic;
    /// Takes camera space to clip space in place of the one the settings give, until reset.
    std::optional<Matrix4x4> customProjection;

    /// The rectangle drawn to, in pixels.
    Rect PixelRect() const;
    float Aspect() const;
    /// World to camera space.
    Matrix4x4 ViewMatrix() const;
    /// CameraView space to clip space, from the settings or the custom projection.
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    /// z is the distance in front of the camera along its forward axis; negative behind it.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    /// z is the distance in front of the camera along its forward axis.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// A ray from the near plane through the point, in world space.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;
};

/// Sends drawing to the camera's rectangle of the bound target and clears it as the camera asks.
/// Drawing stays held to that rectangle, and to `within` when given (in whole pixels), until the next
/// camera.
void BeginCamera(const CameraView& camera, const Rect* within = nullptr);

} // namespace Platform
