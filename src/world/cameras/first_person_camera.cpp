/*
 * Drives a first-person view mounted under its player: pitch, head bob and wheel zoom. SetPitch
 * and IncreasePitch only change the tilt values; _UpdateFPCamera eases and clamps the tilt, writes
 * it to the transform, then applies the bob and the zoom. FindPlayer supplies the player and the
 * resting height that the bob is measured from. It runs on creation and again when a scene is
 * initialised.
 */
#include "world/cameras/first_person_camera.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/input/player_input.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/player.h"

#include <cmath>

namespace Tovel {

void FirstPersonCamera::Describe(Platform::Type<FirstPersonCamera>& type) {
    FIELDS(type, sensitivity, minY, maxY, allowMouseWheelZooming, minimumZoom, maximumZoom, headBob,
           headBobMethod, builtInSpeedFactor, bobbingAmount, headBobAnimator, headBobSpeedParameter,
           headBobSpeedSideParameter);
}
DEFINE_TYPE(FirstPersonCamera)

void FirstPersonCamera::SetPitch(float angle, bool isInstant) {
    // Unless instant, only the goal moves; the update eases the real tilt towards it.
    targetTilt = angle;
    if (isInstant) {
        actualTilt = angle;
    }
}

void FirstPersonCamera::IncreasePitch(float increase) {
    actualTilt += sensitivity.y * increase;
    // Moving the goal along with the tilt cancels any easing in progress, which would otherwise
    // pull the view back.
    targetTilt = actualTilt;
}

void FirstPersonCamera::OnCreate() {
    _Camera::OnCreate();
    FindPlayer();
}

void FirstPersonCamera::OnEnable() {
    // The base call registers the camera with the state handler, so it must stay.
    _Camera::OnEnable();
    // A camera put under its player after it was made finds it when the scene starts.
    EventManager::OnInitialiseScene->Subscribe(this, &FirstPersonCamera::FindPlayer);
}

void FirstPersonCamera::OnDisable() {
    _Camera::OnDisable();
    EventManager::OnInitialiseScene->Unsubscribe(this, &FirstPersonCamera::FindPlayer);
}

void FirstPersonCamera::FindPlayer() {
    // Once a player is found the height is not read again; a later reading could include the bob's
    // offset and shift the resting height.
    if (!player) {
        height = GetTransform().LocalPosition().y;
        player = Owner().GetComponentInParent<Player>();
        // An animator that is already assigned takes precedence over the one on this object.
        if (!headBobAnimator) {
            headBobAnimator = Owner().GetComponent<Platform::Animator>();
        }
    }
}

// Zero without a player or off the ground, which flattens the built-in bob during a jump.
float FirstPersonCamera::GetHeadBobSpeed() const {
    Player* own = player.Get();
    return own && own->IsGrounded() ? std::abs(own->GetMoveSpeed()) : 0.0f;
}

void FirstPersonCamera::_UpdateFPCamera() {
    namespace Math = Platform::Math;
    if (actualTilt != targetTilt) {
        float turnSpeed = player ? player->turnSpeed : defaultTurnSpeed;
        actualTilt = tiltLerp.Update(actualTilt, targetTilt, turnSpeed);
    }
    // Only the actual tilt is clamped, not its goal: with maxY at 60, a goal of 80 leaves the view
    // at 60.
    actualTilt = Math::Clamp(actualTilt, minY, maxY);
    ApplyTilt();
    if (headBob) {
        UpdateHeadBob();
    }
    if (PlayerInput* input = KickStarter::playerInput(); input && allowMouseWheelZooming) {
        Zoom(input->InputGetAxis("Mouse ScrollWheel"));
    }
}

void FirstPersonCamera::ApplyTilt() {
    // Yaw and roll are overwritten with zero on every update, so sideways turning has to come from
    // a parent transform.
    GetTransform().SetLocalEulerAngles({actualTilt, 0.0f, 0.0f});
}

void FirstPersonCamera::Zoom(float wheel) {
    StateHandler* handler = KickStarter::stateHandler();
    Platform::Camera* own = Camera();
    // A missing state handler counts as normal play.
    bool normal = !handler || handler->gameState() == GameState::Normal;
    if (!normal || !allowMouseWheelZooming || !own) {
        return;
    }
    if (wheel > 0.0f) {
        // A narrower field of view zooms in. Each call changes it by 3 degrees whatever the
        // wheel's value, and stops at the limit.
        own->fieldOfView = std::max(own->fieldOfView - 3.0f, minimumZoom);
    } else if (wheel < 0.0f) {
        own->fieldOfView = std::min(own->fieldOfView + 3.0f, maximumZoom);
    }
}

void FirstPersonCamera::UpdateHeadBob() {
    Player* own = player.Get();
    switch (headBobMethod) {
    case FirstPersonHeadBobMethod::BuiltIn: {
        float speed = GetHeadBobSpeed();
        float wave = std::sin(bobTimer);
        float moveSpeed = own ? std::abs(own->GetMoveSpeed()) : 0.0f;
        // The timer follows movement speed even in the air, so the wave keeps its place in the
        // cycle when the player stands still and moves on during a jump.
        bobTimer += builtInSpeedFactor * moveSpeed * Platform::Runtime::Current().time.deltaTime * 5.0f;
        constexpr float turn = 2.0f * Platform::Math::Pi;
        // Wrapping by a full turn leaves the sine unchanged and stops the timer from growing until
        // it loses precision.
        if (bobTimer > turn) {
            bobTimer -= turn;
        }
        Platform::Vector3 local = GetTransform().LocalPosition();
        // Speed is capped at 1 here, so running faster quickens the bob without deepening it. A
        // wave of 1, a speed of 0.5 and a bobbingAmount of 0.2 raise the camera by 0.1.
        deltaHeight = wave * Platform::Math::Clamp(speed, 0.0f, 1.0f) * bobbingAmount;
        // Measured from the resting height, not the current one, so offsets do not add up from
        // frame to frame.
        local.y = height + deltaHeight;
        GetTransform().SetLocalPosition(local);
        break;
    }
    case FirstPersonHeadBobMethod::CustomAnimation: {
        Platform::Animator* animator = headBobAnimator.Get();
        if (!animator || !own) {
            break;
        }
        bool grounded = own->IsGrounded();
        float speed = own->GetMoveSpeed();
        // The character's own facing, which a sprite character keeps apart from its transform.
        if (!headBobSpeedParameter.empty()) {
            // The sign tells the direction: moving straight ahead at speed 2 with a unit
            // moveDirection gives 2, straight back gives -2, and the side value is then 0.
            float forward = Platform::Math::Dot(own->TransformForward(), own->moveDirection) * speed;
            animator->SetFloat(headBobSpeedParameter, grounded ? forward : 0.0f);
        }
        // An empty name leaves that parameter out, so an animator can use just one of the two.
        if (!headBobSpeedSideParameter.empty()) {
            float side = Platform::Math::Dot(own->TransformRight(), own->moveDirection) * speed;
            animator->SetFloat(headBobSpeedSideParameter, grounded ? side : 0.0f);
        }
        break;
    }
    // The camera's position is left untouched with this method.
    case FirstPersonHeadBobMethod::CustomScript:
        break;
    }
}

} // namespace Tovel
