#include "world/cameras/background_camera.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "world/cameras/main_camera.h"

namespace Tovel {

void BackgroundCamera::Describe(Platform::Type<BackgroundCamera>&) {}
DEFINE_TYPE(BackgroundCamera)

void BackgroundCamera::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void BackgroundCamera::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

void BackgroundCamera::UpdateRect() {
    Platform::Camera* own = Owner().GetComponent<Platform::Camera>();
    MainCamera* mainCamera = KickStarter::mainCamera();
    Platform::Camera* rendering = mainCamera ? mainCamera->Camera() : nullptr;
    if (own && rendering) {
        own->rect = rendering->rect;
    }
    // TODO(BackgroundCamera): the background layer as its only culled layer.
}

} // namespace Tovel
