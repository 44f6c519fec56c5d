#pragma once
/// The base of every game camera. A game camera works out where the view should be; only the main camera
/// renders, copying the attached game camera's state each frame. Its own engine camera holds the
/// projection settings and stays switched off, except while it serves as the second view of a split.

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace Platform {
class Camera;
class Transform;
} // namespace Platform

namespace Tovel {

class Char;

/// How objects at equal sorting depth are ordered by distance.
enum class CameraSortMode : int { Perspective, Orthographic };

class _Camera : public Platform::Component {
    DESCRIBED(_Camera, Platform::Component)

public:
    /// Follow the active player rather than `target`.
    bool targetIsPlayer = true;
    Platform::Ref<Platform::Transform> target;
    /// Moved by dragging, rather than by following. A finger put down in play over such a view is not yet a
    /// tap: it becomes one when it lifts without having dragged.
    bool isDragControlled = false;
    float focalDistance = 10.0f;

    virtual Platform::Vector2 CreateRotationOffset() { return {}; }
    virtual void SwitchTarget(Platform::Transform* newTarget);
    virtual bool Is2D() { return is2D; }
    /// Called by the state handler once per frame, whether or not this camera is attached.
    virtual void _Update() {}
    virtual void ResetTarget();
    /// Kinds that move smoothly jump to their destination here.
    virtual void MoveCameraInstant() {}
    virtual Platform::Vector2 GetPerspectiveOffset() { return {}; }
    virtual CameraSortMode TransparencySortMode();

    /// The active player's transform with `targetIsPlayer` (null without one), else `target`.
    Platform::Transform* Target() const;
    /// The followed character's facing, else the target's forward, else zero.
    Platform::Vector3 TargetForward() const;
    /// The main camera is attached to this one.
    bool IsActive() const;
    Platform::Vector3 ForwardVector() const;
    Platform::Vector3 RightVector() const;
    Platform::Vector3 PositionRelativeToCamera(Platform::Vector3 value) const;
    /// Clamps to the range, whichever way round it is given; an angle is first brought within 180 degrees.
    static float ConstrainAxis(float desired, Platform::Vector2 range, bool isAngle);

    /// Shows this camera's own view in the main camera's second split rectangle.
    void SetSplitScreen();
    void RemoveSplitScreen();

    /// The engine camera: own component, else the first in the children.
    Platform::Camera* Camera();
    Platform::Transform& CameraTransform();
    Platform::Transform& Transform() const { return GetTransform(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

    Platform::Vector2 inputMovement{0.0f};
    bool is2D = false;
    Platform::Ref<Char> targetChar;

private:
    Platform::Ref<Platform::Camera> cachedCamera;
    bool cameraSearched = false;
};

} // namespace Tovel
