/*
 * Holds what game cameras have in common: the thing they follow, its facing, ground-plane
 * directions, range clamping and control of their own engine camera. Creation switches the engine
 * camera off when a main camera exists and resolves the stored target; after that, SetSplitScreen
 * and RemoveSplitScreen switch it on and off. Registration with the state handler is tried on
 * enabling and again on the first frame.
 */
#include "world/cameras/camera.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/cameras/main_camera.h"
#include "world/characters/char.h"
#include "world/characters/player.h"

namespace Tovel {

using Platform::Vector2;
using Platform::Vector3;

void _Camera::Describe(Platform::Type<_Camera>& type) {
    FIELDS(type, targetIsPlayer, target, isDragControlled, focalDistance);
}
DEFINE_TYPE(_Camera)

void _Camera::OnCreate() {
    // Without a main camera the engine camera keeps its state, so it can go on rendering by
    // itself.
    if (Platform::Camera* own = Camera(); own && KickStarter::mainCamera()) {
        own->SetEnabled(false);
    }
    SwitchTarget(target.Get());
}

void _Camera::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void _Camera::OnFirstFrame() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void _Camera::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

void _Camera::SwitchTarget(Platform::Transform* newTarget) {
    target = newTarget;
    // The character is looked up together with the target so that the two stay in step; a null
    // target clears both.
    targetChar = newTarget ? newTarget->Owner().GetComponent<Char>() : nullptr;
}

void _Camera::ResetTarget() {
    if (!targetIsPlayer) {
        return;
    }
    // Without a player the previous target stays.
    if (Player* player = KickStarter::player()) {
        SwitchTarget(&player->GetTransform());
    }
}

CameraSortMode _Camera::TransparencySortMode() {
    Platform::Camera* own = Camera();
    return own && own->orthographic ? CameraSortMode::Orthographic : CameraSortMode::Perspective;
}

Platform::Transform* _Camera::Target() const {
    // Asks for the player on each call, so a change of active player is followed without a call to
    // SwitchTarget.
    if (targetIsPlayer) {
        Player* player = KickStarter::player();
        return player ? &player->GetTransform() : nullptr;
    }
    return target.Get();
}

Vector3 _Camera::TargetForward() const {
    if (Platform::Transform* followed = Target()) {
        // A character's facing is its own, which its object's axes need not show.
        if (const Char* character = followed->GetComponent<Char>()) {
            return character->TransformForward();
        }
        return followed->Forward();
    }
    return {};
}

bool _Camera::IsActive() const {
    MainCamera* mainCamera = KickStarter::mainCamera();
    return mainCamera && mainCamera->attachedCamera() == this;
}

Vector3 _Camera::ForwardVector() const {
    Vector3 forward = GetTransform().Forward();
    // Flattened onto the ground plane but not normalised: a camera pitched 60 degrees down gives a
    // vector of length 0.5.
    forward.y = 0.0f;
    return forward;
}

Vector3 _Camera::RightVector() const {
    return GetTransform().Right();
}

// The x component runs along the flattened forward vector and z along the right vector; y is
// ignored. An input of (1, 0, 0) gives ForwardVector itself.
Vector3 _Camera::PositionRelativeToCamera(Vector3 value) const {
    return ForwardVector() * value.x + RightVector() * value.z;
}

float _Camera::ConstrainAxis(float desired, Vector2 range, bool isAngle) {
    float low = std::min(range.x, range.y);
    float high = std::max(range.x, range.y);
    // Shifts by one full turn at most. With a range of -30 to 30, a desired 350 lies above 210 and
    // becomes -10, which is in range; unshifted it would be clamped to 30.
    if (isAngle) {
        if (desired > high + 180.0f) {
            desired -= 360.0f;
        } else if (desired < low - 180.0f) {
            desired += 360.0f;
        }
    }
    return Platform::Math::Clamp(desired, low, high);
}

void _Camera::SetSplitScreen() {
    Platform::Camera* own = Camera();
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (!own || !mainCamera) {
        return;
    }
    own->SetEnabled(true);
    own->rect = mainCamera->GetSplitScreenRect(false);
}

void _Camera::RemoveSplitScreen() {
    Platform::Camera* own = Camera();
    // A camera that is already off keeps its rectangle, so calling this outside a split changes
    // nothing.
    if (own && own->Enabled()) {
        own->rect = {0.0f, 0.0f, 1.0f, 1.0f};
        own->SetEnabled(false);
    }
}

Platform::Camera* _Camera::Camera() {
    // The flag limits the search, and so the warning, to one time. A camera added after a failed
    // search is not picked up.
    if (!cachedCamera && !cameraSearched) {
        cameraSearched = true;
        cachedCamera = Owner().GetComponentInChildren<Platform::Camera>(Platform::IncludeInactive::Yes);
        if (!cachedCamera) {
            TovelDebug::LogWarning(Owner().name + " has no Camera component!", this);
        }
    }
    return cachedCamera.Get();
}

Platform::Transform& _Camera::CameraTransform() {
    Platform::Camera* own = Camera();
    // Falls back to this object's own transform, so callers get a valid reference even without an
    // engine camera.
    return own ? own->GetTransform() : GetTransform();
}

} // namespace Tovel
