#pragma once
/// The camera at the player's eye height, a child of the player object. The player drives it each frame:
/// it tilts, bobs while walking and may zoom with the wheel.

#include "core/lerp_utils.h"
#include "world/cameras/camera.h"

#include <string>

namespace Platform {
class Animator;
}

namespace Tovel {

class Player;

enum class FirstPersonHeadBobMethod : int { BuiltIn, CustomAnimation, CustomScript };

class FirstPersonCamera : public _Camera {
    DESCRIBED(FirstPersonCamera, _Camera)

public:
    Platform::Vector2 sensitivity{15.0f, 15.0f};
    float minY = -60.0f;
    float maxY = 60.0f;

    void ResetTarget() override {}
    void SetPitch(float angle, bool isInstant);
    void IncreasePitch(float increase);
    bool allowMouseWheelZooming = false;
    float minimumZoom = 13.0f;
    float maximumZoom = 65.0f;

    bool IsTilting() const { return actualTilt != 0.0f; }
    float GetTilt() const { return actualTilt; }
    float GetTargetTilt() const { return targetTilt; }
    /// The player's per-frame step for its head: pitch towards the target, within the limits, then zoom.
    void _UpdateFPCamera();
    /// Turns the camera to the current pitch.
    void ApplyTilt();
    /// Zooms by 3 degrees a frame in which the wheel turns, within the zoom limits.
    void Zoom(float wheel);
    /// Bobbing while the player walks: built in (a sine of the walk), by the camera's animator parameters,
    /// or left to another component.
    bool headBob = true;
    FirstPersonHeadBobMethod headBobMethod = FirstPersonHeadBobMethod::BuiltIn;
    float builtInSpeedFactor = 1.0f;
    float bobbingAmount = 0.2f;
    Platform::Ref<Platform::Animator> headBobAnimator;
    /// Float parameters given the player's speed along its facing and along its right.
    std::string headBobSpeedParameter;
    std::string headBobSpeedSideParameter;
    /// The player's absolute move speed, 0 off the ground.
    float GetHeadBobSpeed() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Finds the player it belongs to, and its resting height, while it knows of none.
    void FindPlayer();
    void UpdateHeadBob();
    Platform::Ref<Player> player;
    /// The camera's resting local height, from which the built-in bob is measured.
    float height = 0.0f;
    /// Radians, kept within one turn.
    float bobTimer = 0.0f;

    /// Degrees a second at which the pitch approaches its target, as a player turns without its own speed.
    static constexpr float defaultTurnSpeed = 7.0f;
    float actualTilt = 0.0f;
    float targetTilt = 0.0f;
    LerpUtils::FloatLerp tiltLerp{false};
    /// This frame's built-in bob above the resting height.
    float deltaHeight = 0.0f;
};

} // namespace Tovel
