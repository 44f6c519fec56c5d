/*
 * Shows or hides an object's renderers and video according to whether the main camera's current
 * view comes from a listed camera. The component registers with the state handler while enabled,
 * and _Update recomputes the state on each call. With an empty list or no main camera, visibility
 * is left as it was.
 */
#include "world/visuals/limit_visibility.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/video/video_player.h"
#include "world/cameras/camera.h"
#include "world/cameras/main_camera.h"

#include <algorithm>

namespace Tovel {

void LimitVisibility::Describe(Platform::Type<LimitVisibility>& type) {
    FIELDS(type, limitToCamera, limitToCameras, affectChildren, negateEffect, isLockedOff);
    METHODS(type, SetVisibility, Upgrade);
}
DEFINE_TYPE(LimitVisibility)

void LimitVisibility::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void LimitVisibility::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

void LimitVisibility::OnFirstFrame() {
    // Repeats the registration from OnEnable, which does nothing if no state handler was available
    // at that point.
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
    // Must come before the empty-list test, or an object with only the legacy camera set would
    // return early.
    Upgrade();
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (limitToCameras.empty() || !mainCamera) {
        return;
    }
    SetVisibility(InList(mainCamera->attachedCamera()) && !isLockedOff);
}

void LimitVisibility::Upgrade() {
    if (_Camera* legacy = limitToCamera.Get()) {
        if (!InList(legacy)) {
            limitToCameras.emplace_back(legacy);
        }
        limitToCamera = nullptr;
    }
}

bool LimitVisibility::InList(const _Camera* camera) const {
    // Rejecting null first keeps an empty list entry from matching when there is no camera.
    return camera &&
           std::any_of(limitToCameras.begin(), limitToCameras.end(),
                       [camera](const Platform::Ref<_Camera>& entry) { return entry.Get() == camera; });
}

void LimitVisibility::_Update() {
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (limitToCameras.empty() || !mainCamera) {
        return;
    }
    if (isLockedOff) {
        if (isVisible) {
            SetVisibility(false);
        }
        return;
    }
    // The camera being left counts too, so the object does not vanish while a transition still
    // shows its view.
    bool listed = InList(mainCamera->attachedCamera()) || InList(mainCamera->GetTransitionFromCamera());
    SetVisibility(listed != negateEffect);
}

void LimitVisibility::SetVisibility(bool state) {
    if (Platform::Renderer* own = Owner().GetComponent<Platform::Renderer>()) {
        own->SetEnabled(state);
    }
    if (affectChildren) {
        for (Platform::Renderer* child :
             Owner().GetComponentsInChildren<Platform::Renderer>(Platform::IncludeInactive::Yes)) {
            // Inactive children are included so that they already have the right state when
            // activated.
            child->SetEnabled(state);
        }
    }
    if (auto* video = Owner().GetComponent<Platform::VideoPlayer>()) {
        // The player stays enabled; only its alpha is switched, overwriting any value set
        // elsewhere.
        video->targetCameraAlpha = state ? 1.0f : 0.0f;
    }
    isVisible = state;
}

} // namespace Tovel
