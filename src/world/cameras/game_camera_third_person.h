#pragma once
/// An orbit camera around a target, by default the active player. The player turns it with two axes or by
/// dragging; it swings behind a moving target after a delay, keeps its distance by pitch-dependent regions,
/// pulls in when the target moves fast or a wall is in the way, zooms, can be turned to look at another
/// object with a blend, and can turn by itself. It does its work in its own late step, before the state
/// handler's, so the main camera copies this frame's pose.
///
/// Angles are in degrees. Spin is the horizontal angle around the target from the world's forward axis,
/// -180..180; pitch is the vertical angle, positive looking down.

#include "core/lerp_utils.h"
#include "platform/base/curve.h"
#include "world/cameras/camera.h"

#include <string>

namespace Tovel {

class Player;
class PlayerStart;

enum class InitialDirection : int {
    BehindTarget,
    PreviousCameraSpin,
    PreviousCameraDirection,
    PreviousCameraRelativePosition,
    SetAngles,
    None
};
enum class ZoomMethod : int { None, AxisControlsDistance, ButtonControlsFOV };

class GameCameraThirdPerson : public _Camera {
    DESCRIBED(GameCameraThirdPerson, _Camera)

public:
    /// How high the focal point stands and how far the camera keeps from it, at one pitch.
    struct RegionInfluence {
        static void Describe(Platform::Type<RegionInfluence>& type);
        float HeightOffset() const { return heightOffset; }
        float Distance() const { return distance; }
        float heightOffset = 1.5f;
        float distance = 2.0f;
    };

    GameCameraThirdPerson();

    std::string spinAxis = "CursorHorizontal";
    std::string pitchAxis = "CursorVertical";
    bool requireLockedCursor = false;
    bool allowCutsceneControl = false;
    bool allowConversationControl = false;
    /// Spin and pitch for `SetAngles`.
    Platform::Vector2 intialDirectionAngles{0.0f};
    InitialDirection initialDirection = InitialDirection::BehindTarget;
    /// Apply the initial direction whenever the camera is switched to.
    bool initialOnSwitch = false;
    Platform::Vector2 inputInfluence{3.0f, 3.0f};
    /// The most input per 0.02 s on each axis.
    Platform::Vector2 maxInput{3.0f, 3.0f};
    RegionInfluence topRegion;
    RegionInfluence midRegion;
    RegionInfluence bottomRegion;
    /// The resting distance, worked out again from the regions each frame.
    float normalDistance = 2.0f;
    /// How far the distance stretches while the target moves fast; 0 for not at all.
    float fastDistanceFactor = 2.0f;
    float distanceAcceleration = 5.0f;
    float distanceInfluenceAcceleration = 10.0f;
    bool targetMovementInfluencesSpin = true;
    float targetSpinAcceleration = 2.0f;
    float targetSpinInfluence = 1.0f;
    /// Seconds without spin input before the camera swings behind a moving target.
    float targetSpinDelay = 2.0f;
    /// 0..1: how wide the rounded corners at the spin limits are.
    float edgeCurvature = 0.0f;
    Platform::AnimationCurve edgeCurve;
    bool targetMovementInfluencesPitch = true;
    float targetPitchInfluence = 1.0f;
    float targetPitchRestAngle = 0.0f;
    /// 0 for no smoothing.
    float pitchAcceleration = 8.0f;
    float minPitch = -80.0f;
    float maxPitch = 80.0f;
    bool doLimitSpin = false;
    /// Relative to `spinLimitOffset`.
    float minSpin = -80.0f;
    float maxSpin = 80.0f;
    float spinLimitOffset = 0.0f;
    /// 0 for no smoothing.
    float spinAcceleration = 8.0f;
    /// Maps the pitch, -1 at the lowest to 1 at the highest, to the region blend, -1 to 1.
    Platform::AnimationCurve heightOffsetCurve;
    /// Raises the focal point further.
    float heightOffset = 0.0f;
    /// Moves the engine camera sideways, over the target's shoulder.
    float horizontalOffset = 0.0f;
    bool detectCollisions = true;
    uint32_t collisionLayerMask = 0xFFFFFFFFu;
    float minimumDistance = 0.2f;
    /// The gap kept from a wall.
    float wallSeparator = 0.1f;
    /// Degrees of pitch at most that vertical target movement adds.
    float heightChangeInfluenceLimit = 10.0f;
    float maxRaycastDistance = 5.0f;
    Platform::AnimationCurve lookAtCurve;
    /// The smallest zoom factor.
    float zoomLimit = 0.5f;
    std::string zoomAxis = "Mouse ScrollWheel";
    float zoomSpeed = 1.0f;
    ZoomMethod zoomMethod = ZoomMethod::None;
    /// 0 for none.
    Platform::Vector2 inputSmoothing{0.3f, 0.3f};
    /// Hand the distance on as the focal distance.
    bool focalPointIsTarget = true;

    void SetTarget(Platform::Transform* newTarget) { SwitchTarget(newTarget); }
    /// Turns the camera towards `lookAt` over `transitionTime` seconds, or at once.
    void SetLookAtOverride(Platform::Transform* lookAt, float transitionTime);
    /// Gives control back over `transitionTime` seconds, or at once, keeping the current angles.
    void ClearLookAtOverride(float transitionTime);
    bool IsLookAtInfluenceComplete() const { return lookAtInfluence >= 1.0f; }
    Platform::Transform* LookAtOverride() const { return lookAtOverride.Get(); }

    void SnapToCurrentCamera(bool fromRelativePosition);
    void SnapToCurrentCameraSpin(float newPitchAngle);
    void SnapToDirection(Platform::Vector3 forward, Platform::Vector3 right);
    void SnapToRotation(float newSpinAngle, float newPitchAngle, bool spinIsRelativeToTarget);
    /// Behind the target at no pitch; a positive distance below the current one pulls the camera in.
    void SnapBehindTarget(float newDistance);
    void SnapToOwnCameraAngle();
    void SetInitialDirection();

    /// The spin and pitch of a transform's facing.
    Platform::Vector2 GenerateTargetAngles(const Platform::Transform& transform) const;
    /// Turns to the spin and pitch in `targetAngles` at `speed`, or at once at a speed of 0 or less.
    void BeginAutoMove(float speed, Platform::Vector2 targetAngles, bool relativeToTarget);
    bool IsAutoMoving() const { return autoMoveSpeed > 0.0f; }

    float SpinAngle() const { return actualSpinAngle; }
    float PitchAngle() const { return actualPitchAngle; }
    float ActualDistance() const { return actualDistance; }
    float TargetSpinAngle() const { return targetSpinAngle; }
    float TargetPitchAngle() const { return targetPitchAngle; }
    /// The target's position, or the origin without one.
    Platform::Vector3 TargetPoint() const;
    /// The target's position raised by the region's height offset and `heightOffset`.
    Platform::Vector3 FocalPosition() const;
    Platform::Vector2 OffsetSpinLimits() const;
    /// This frame's turning input, scaled by `inputInfluence`.
    Platform::Vector2 FrameInput();
    /// The frame time in steps of 0.02 s.
    static float DeltaTime();
    Player* GetPlayer() const { return player.Get(); }

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void OnSetPlayer(Player* newPlayer);
    void OnSwitchCamera(_Camera* fromCamera, _Camera* toCamera, float transitionTime);
    void OnOccupyPlayerStart(Player* occupant, PlayerStart* playerStart);

    float UpdateLookAtInfluence();
    void UpdateZoom();
    void ApplyLookAtAngles();
    void UpdateTargetVelocity();
    void UpdateTargetInfluence(Platform::Vector2 input);
    void UpdateDistance();
    void ApplyInput(Platform::Vector2 input);
    void UpdateRegions(bool instant);
    void UpdateActualAngles();
    void UpdatePosition();
    void UpdateRotation();
    bool InputAllowed() const;
    /// Keeps the pitch within its limits and rounds the corners of the spin limits.
    void ClampAngles(float& spin, float& pitch) const;
    /// The spin of a direction, within the spin limits when they hold.
    float SpinOf(Platform::Vector3 direction) const;
    float PitchOf(Platform::Vector3 direction) const;
    void SnapAngle();
    void StopAutoMove();

    Platform::Ref<Player> player;
    Platform::Ref<Platform::Transform> lookAtOverride;
    float lookAtTransitionTime = 0.0f;
    float lookAtTransitionTotalTime = 0.0f;
    float lookAtInfluence = 0.0f;
    float actualDistance = 2.0f;
    float distanceInfluence = 0.0f;
    float targetSpinTimer = 0.0f;
    Platform::Vector3 lastTargetPoint{0.0f};
    Platform::Vector3 targetVelocity{0.0f};
    float actualPitchAngle = 0.0f;
    float targetPitchAngle = 0.0f;
    float actualSpinAngle = 0.0f;
    float targetSpinAngle = 0.0f;
    float pivotHeightOffset = 0.0f;
    float heightChangeInfluence = 0.0f;
    float originalFOV = 0.0f;
    float zoomAmount = 1.0f;
    float autoMoveSpeed = 0.0f;
    Platform::Vector2 autoMoveTargetAngles{0.0f};
    Platform::Vector2 lastFrameInput{0.0f};
    LerpUtils::FloatLerp distanceLerp{false};
    LerpUtils::FloatLerp distanceInfluenceLerp{false};
    LerpUtils::FloatLerp pitchLerp{false};
    LerpUtils::FloatLerp spinLerp{false};
    LerpUtils::Vector3Lerp targetVelocityLerp{false};
    LerpUtils::FloatLerp zoomLerp{false};
    LerpUtils::FloatLerp autoMoveSpinLerp{false};
    LerpUtils::FloatLerp autoMovePitchLerp{false};
};

} // namespace Tovel
