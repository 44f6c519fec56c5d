#include "world/cameras/background_camera.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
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
}

void BackgroundCamera::OnCreate() {
    UpdateRect();
    SetCorrectLayer();
}

void BackgroundCamera::SetCorrectLayer() {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings) {
        TovelDebug::LogWarning("A Settings Manager is required for this camera type", this);
        return;
    }
    int layer = Platform::Runtime::Current().LayerFromName(settings->backgroundImageLayer);
    if (layer < 0) {
        TovelDebug::LogWarning("No '" + settings->backgroundImageLayer +
                                   "' layer exists - please define one in the project's layers.",
                               this);
        return;
    }
    if (Platform::Camera* own = Owner().GetComponent<Platform::Camera>()) {
        own->cullingMask = 1 << layer;
    }
}

} // namespace Tovel
