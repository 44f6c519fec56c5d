#include "world/cameras/first_person_camera.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/input/player_input.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/transform.h"

namespace Tovel {

void FirstPersonCamera::Describe(Platform::Type<FirstPersonCamera>& type) {
    FIELDS(type, sensitivity, minY, maxY, allowMouseWheelZooming, minimumZoom, maximumZoom);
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

void FirstPersonCamera::_UpdateFPCamera() {
    namespace Math = Platform::Math;
    if (actualTilt != targetTilt) {
        float step = Math::Clamp01(Platform::Runtime::Current().time.deltaTime * defaultTurnSpeed);
        actualTilt = Math::Lerp(actualTilt, targetTilt, step);
    }
    actualTilt = Math::Clamp(actualTilt, minY, maxY);
    GetTransform().SetLocalEulerAngles({actualTilt, 0.0f, 0.0f});
    if (PlayerInput* input = KickStarter::playerInput(); input && allowMouseWheelZooming) {
        Zoom(input->InputGetAxis("Mouse ScrollWheel"));
    }
}

void FirstPersonCamera::Zoom(float wheel) {
    StateHandler* handler = KickStarter::stateHandler();
    Platform::Camera* own = Camera();
    bool normal = !handler || handler->gameState() == GameState::Normal;
    if (!normal || !allowMouseWheelZooming || !own) {
        return;
    }
    if (wheel > 0.0f) {
        own->fieldOfView = std::max(own->fieldOfView - 3.0f, minimumZoom);
    } else if (wheel < 0.0f) {
        own->fieldOfView = std::min(own->fieldOfView + 3.0f, maximumZoom);
    }
}

} // namespace Tovel
