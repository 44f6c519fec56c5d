#include "world/cameras/first_person_camera.h"

namespace Tovel {

void FirstPersonCamera::Describe(Platform::Type<FirstPersonCamera>& type) {
    FIELDS(type, sensitivity, minY, maxY);
}
DEFINE_TYPE(FirstPersonCamera)

void FirstPersonCamera::SetPitch(float angle, bool isInstant) {
    targetTilt = angle;
    if (isInstant) {
        actualTilt = angle;
    }
}

void FirstPersonCamera::IncreasePitch(float increase) {
    actualTilt += sensitivity.y * increase;
    targetTilt = actualTilt;
}

} // namespace Tovel
