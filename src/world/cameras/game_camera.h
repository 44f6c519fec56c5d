#pragma once
/// The 3D camera that follows a target with six degrees of freedom set one by one: position x, y and z,
/// pitch, spin and field of view. Each is locked, or follows one measure of the target's movement from its
/// reference position, scaled by a gradient, shifted by an offset and optionally limited to a range.

#include "world/cameras/cursor_influence_camera.h"

namespace Tovel {

/// What a position axis or the pitch follows. `SideScrolling` trails the target with a dead zone.
enum class CameraLocConstrainType : int {
    TargetX,
    TargetZ,
    TargetAcrossScreen,
    TargetIntoScreen,
    SideScrolling,
    TargetHeight
};
/// What the spin follows. `LookAtTarget` turns the camera to face the target.
enum class CameraRotConstrainType : int {
    TargetX,
    TargetZ,
    TargetAcrossScreen,
    TargetIntoScreen,
    LookAtTarget
};

class GameCamera : public CursorInfluenceCamera {
    DESCRIBED(GameCamera, CursorInfluenceCamera)

public:
    /// Measure the target's movement from the scene's default player start, when it has one.
    bool actFromDefaultPlayerStart = true;
    bool lockXLocAxis = true;
    bool lockYLocAxis = true;
    bool lockZLocAxis = true;
    bool lockXRotAxis = true;
    bool lockYRotAxis = true;
    bool lockFOV = true;
    CameraLocConstrainType xLocConstrainType = CameraLocConstrainType::TargetX;
    CameraLocConstrainType yLocConstrainType = CameraLocConstrainType::TargetHeight;
    CameraLocConstrainType zLocConstrainType = CameraLocConstrainType::TargetX;
    CameraLocConstrainType xRotConstrainType = CameraLocConstrainType::TargetHeight;
    CameraRotConstrainType yRotConstrainType = CameraRotConstrainType::TargetX;
    float xGradient = 1.0f;
    float yGradientLoc = 1.0f;
    float zGradient = 1.0f;
    float xGradientRot = 2.0f;
    float yGradient = 2.0f;
    float FOVGradient = 2.0f;
    float xOffset = 0.0f;
    float yOffsetLoc = 0.0f;
    float zOffset = 0.0f;
    float xOffsetRot = 0.0f;
    float yOffset = 0.0f;
    float FOVOffset = 0.0f;
    /// Half the dead zone of a `SideScrolling` position axis.
    float xFreedom = 2.0f;
    float yFreedom = 2.0f;
    float zFreedom = 2.0f;
    bool limitX = false;
    bool limitYLoc = false;
    bool limitZ = false;
    bool limitXRot = false;
    bool limitY = false;
    bool limitFOV = false;
    /// Where `LookAtTarget` aims, from the target's position.
    float targetHeight = 0.0f;
    float targetXOffset = 0.0f;
    float targetZOffset = 0.0f;
    /// (minimum, maximum) of each axis.
    Platform::Vector2 constrainX{0.0f};
    Platform::Vector2 constrainYLoc{0.0f};
    Platform::Vector2 constrainZ{0.0f};
    Platform::Vector2 constrainXRot{0.0f};
    Platform::Vector2 constrainY{0.0f};
    Platform::Vector2 constrainFOV{0.0f};
    /// Look-ahead along the target's facing.
    float directionInfluence = 0.0f;
    /// 0 or less follows at once.
    float dampSpeed = 0.9f;
    /// The focal distance follows the target.
    bool focalPointIsTarget = false;

    bool AllLocked() const;
    void SwitchTarget(Platform::Transform* newTarget) override;
    void _Update() override;
    void MoveCameraInstant() override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    /// The value an axis follows: its reference value, offset, and gradient times the measure.
    float Followed(float reference, float offset, float gradient, int type) const;
    /// The target's movement from its reference position, by the measure's number.
    float Measure(int type) const;
    float DesiredLocation(int axis, bool locked, CameraLocConstrainType type, float gradient, float offset,
                          float freedom, bool limited, Platform::Vector2 range);
    void SetDesired();
    void SetOriginalPosition();
    void SetTargetOriginalPosition();
    /// The field of view, or the orthographic size of an orthographic camera.
    float CurrentFOV();
    void SetFOV(float value);
    void UpdateFocalDistance();
    /// Turns a share `factor` of the way to look along `direction`, the spin limited when asked.
    void TurnTowards(Platform::Vector3 direction, float factor);
    /// The aim point of `LookAtTarget`.
    Platform::Vector3 AimPoint() const;

    Platform::Vector3 desiredPosition{0.0f};
    /// The dead zones' resting position, before the axis offsets are added.
    Platform::Vector3 restingPosition{0.0f};
    float desiredSpin = 0.0f;
    float desiredPitch = 0.0f;
    float desiredFOV = 0.0f;
    /// (0, 0, 0) means not yet taken.
    Platform::Vector3 originalTargetPosition{0.0f};
    Platform::Vector3 originalPosition{0.0f};
    float originalSpin = 0.0f;
    float originalPitch = 0.0f;
    float originalFOV = 0.0f;
    bool haveSetOriginalPosition = false;
};

} // namespace Tovel
