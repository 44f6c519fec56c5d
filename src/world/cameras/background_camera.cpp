/*
 * Keeps one background camera per runtime at hand, limits what it draws to a single layer and
 * gives it the viewport of the camera that renders the game. Creation sets both viewport and
 * layer; later lookups through Instance refresh only the layer, so a changed viewport needs
 * another UpdateRect. The component registers with the state handler while enabled.
 */
#include "world/cameras/background_camera.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

namespace Tovel {

namespace {

Platform::PerRuntime<Platform::Ref<BackgroundCamera>> instance;

} // namespace

void BackgroundCamera::Describe(Platform::Type<BackgroundCamera>&) {}
DEFINE_TYPE(BackgroundCamera)

BackgroundCamera* BackgroundCamera::Instance() {
    // The search runs only while the stored reference is empty, so a scene without such a camera
    // is searched on every call.
    if (!*instance) {
        *instance = Platform::Runtime::Current().FindComponent<BackgroundCamera>();
    }
    BackgroundCamera* found = instance->Get();
    if (found) {
        // As this runs on each lookup, a missing layer or missing settings logs its warning each
        // time too.
        found->SetCorrectLayer();
    }
    return found;
}

void BackgroundCamera::OnCreate() {
    UpdateRect();
    SetCorrectLayer();
}

void BackgroundCamera::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void BackgroundCamera::OnFirstFrame() {
    // Registering twice is harmless: the handler keeps each camera once.
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void BackgroundCamera::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

Platform::Camera* BackgroundCamera::Camera() {
    // Looked up on first use and again if the reference empties. The result can still be null,
    // which callers check.
    if (!ownCamera) {
        ownCamera = Owner().GetComponent<Platform::Camera>();
    }
    return ownCamera.Get();
}

void BackgroundCamera::UpdateRect() {
    Platform::Camera* own = Camera();
    Platform::Camera* rendering = KickStarter::CameraMain();
    if (own && rendering) {
        own->rect = rendering->rect;
    }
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
    if (Platform::Camera* own = Camera()) {
        // The mask has one bit per layer: layer 8 gives 256, and objects on other layers are not
        // drawn.
        own->cullingMask = 1 << layer;
    }
}

} // namespace Tovel
