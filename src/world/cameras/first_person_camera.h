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
    bool IsTilting() const { return actualTilt != 0.0f; }
    float GetTilt() const { return actualTilt; }
    float GetTargetTilt() const { return targetTilt; }
    // TODO(FirstPersonCamera): _UpdateFPCamera with the smoothed pitch, head bob and wheel zoom.

private:
    float actualTilt = 0.0f;
    float targetTilt = 0.0f;
};

} // namespace Tovel
