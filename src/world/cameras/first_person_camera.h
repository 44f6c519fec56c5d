#pragma once
/// The camera at the player's eye height, a child of the player object. The player drives it each frame:
/// it tilts, bobs while walking and may zoom with the wheel.

#include "world/cameras/camera.h"

namespace Tovel {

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
    /// Zooms by 3 degrees a frame in which the wheel turns, within the zoom limits.
    void Zoom(float wheel);
    // TODO(Player): the head bob, built in or by animator parameters, from the player's move speed.

private:
    /// Degrees a second at which the pitch approaches its target, as a player turns without its own speed.
    static constexpr float defaultTurnSpeed = 7.0f;
    float actualTilt = 0.0f;
    float targetTilt = 0.0f;
};

} // namespace Tovel
