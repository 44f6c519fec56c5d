/*
 * Lets the player carry a rigid body in front of the camera, turn it, zoom it nearer or farther
 * and throw it. A grab sets the hold distance; each late update turns the pointer and that
 * distance into a world point, and ApplyDragForce then adds torque and moves the body a limited
 * step towards that point. The same late update eases deltaMovement, which becomes the push of an
 * ordinary release, while a charged throw replaces it with a force away from the camera. A small
 * companion for joints tells a connected pick-up when its joint breaks.
 */
#include "world/movables/moveable_pick_up.h"

#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "actions/action_list_kinds.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/tovel_debug.h"
#include "interface/input/player_input.h"
#include "interface/sound.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <cmath>

namespace Tovel {

using Platform::Vector2;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

float DeltaTime() {
    return Platform::Runtime::Current().time.deltaTime;
}

float GameTime() {
    return static_cast<float>(Platform::Runtime::Current().time.time);
}

} // namespace

void Moveable_PickUp::Describe(Platform::Type<Moveable_PickUp>& type) {
    FIELDS(type, allowRotation, breakForce, allowThrow, chargeTime, pullbackDistance, throwForce,
           autoSetConstraints, maxAngularVelocity, maxDistance, minDistance, actionListSource,
           interactionOnGrab, interactionOnDrop, actionListAssetOnGrab, actionListAssetOnDrop,
           moveParameterID, dropParameterID, initialLift);
    METHODS(type, ChargeThrow, ReleaseThrow, ClearMoveOverride);
}
DEFINE_TYPE(Moveable_PickUp)

void Moveable_PickUp::OnCreate() {
    DragBase::OnCreate();
    Platform::Rigidbody* body = Body();
    // A missing body only brings a warning and the object stays in use, so later methods have to
    // test for the body again.
    if (!body) {
        TovelDebug::LogWarning("A Rigidbody component is required for " + Owner().name, this);
        return;
    }
    if (allowRotation) {
        body->maxAngularVelocity = maxAngularVelocity;
    }
}

void Moveable_PickUp::OnFirstFrame() {
    LimitCollisions();
    DragBase::OnFirstFrame();
}

void Moveable_PickUp::Grab(Vector3 grabPosition) {
    // Clears what the last hold left behind. ReleaseThrow leaves isChargingThrow and throwCharge
    // set, so without this a new hold would start drawn back towards the camera and, with throwing
    // allowed, be released at the next update.
    lockedScreenOffset = Vector2(0.0f);
    currentTorque = Vector3(0.0f);
    inRotationMode = false;
    isChargingThrow = false;
    throwCharge = 0.0f;
    deltaMovement = Vector3(0.0f);
    Platform::Rigidbody* body = Body();
    Platform::Camera* camera = KickStarter::CameraMain();
    Vector3 target = grabPosition;
    if (body && camera) {
        Vector3 eye = camera->GetTransform().Position();
        // Keeps the direction from the eye to the grabbed spot but limits the distance: with
        // limits of 1 and 3, a body 5 units away is held at 3. The result is also where zooming
        // starts from.
        float holdDistance = Math::Clamp(Math::Distance(eye, body->Position()), minDistance, maxDistance);
        target = eye + Math::Normalize(grabPosition - eye) * holdDistance;
        originalDistanceToCamera = Math::Distance(eye, target);
    }
    // Without a body there is nothing to carry, but the hold and its events still run.
    if (body) {
        body->SetAngularVelocity(Vector3(0.0f));
        body->SetVelocity(Vector3(0.0f));
        body->useGravity = false;
        if (autoSetConstraints) {
            body->constraints = Platform::RigidbodyConstraints::FreezeRotation;
        }
    }
    // The base is given the limited hold point, so the grab point is moved back afterwards to the
    // spot that was really grabbed.
    DragBase::Grab(target);
    if (Platform::Transform* point = grabPoint.Get()) {
        point->SetPosition(grabPosition);
    }
    RunInteraction(true);
}

void Moveable_PickUp::OnUpdate() {
    PlayerInput* input = KickStarter::playerInput();
    if (!isHeld || !input) {
        return;
    }
    if (allowThrow) {
        if (input->InputGetButton("ThrowMoveable")) {
            ChargeThrow();
        } else if (isChargingThrow) {
            ReleaseThrow();
        }
    }
    // ReleaseThrow lets go of the object, so the hold is tested again before rotation or zooming
    // may touch it.
    if (!isHeld) {
        return;
    }
    // Holding the button sets the mode again every frame and returns, which also keeps zooming
    // off. Its release ends the mode even if the toggle had started it. A mode started by the
    // toggle lets later frames fall through to zooming.
    if (allowRotation) {
        if (input->InputGetButton("RotateMoveable")) {
            SetRotationMode(true);
            return;
        }
        if (input->InputGetButtonUp("RotateMoveable")) {
            SetRotationMode(false);
            return;
        }
        if (input->InputGetButtonDown("RotateMoveableToggle")) {
            SetRotationMode(!inRotationMode);
            return;
        }
    }
    if (allowZooming) {
        UpdateZoomDistance(*input);
    }
}

void Moveable_PickUp::UpdateZoomDistance(PlayerInput& input) {
    float zoom = input.InputGetAxis("ZoomMoveable");
    if ((zoom < 0.0f && originalDistanceToCamera > minZoom) ||
        (zoom > 0.0f && originalDistanceToCamera < maxZoom)) {
        originalDistanceToCamera += DeltaTime() * zoom * zoomSpeed / 10.0f;
    }
    // Runs without any zoom input too, so a distance that Grab set outside the zoom range is
    // pulled into it at the first update that gets here.
    originalDistanceToCamera = Math::Clamp(originalDistanceToCamera, minZoom, maxZoom);
}

void Moveable_PickUp::ChargeThrow() {
    // The first call only notes the start time; later calls measure from it. With a chargeTime of
    // 2, a call 0.5 seconds after the start gives a charge of 0.25, and the charge stays at 1 once
    // full.
    if (!isChargingThrow) {
        isChargingThrow = true;
        throwCharge = 0.0f;
        chargeStartTime = GameTime();
        return;
    }
    if (throwCharge >= 1.0f) {
        return;
    }
    // A throw that needs no time to charge is charged at once.
    throwCharge = chargeTime > 0.0f ? std::min((GameTime() - chargeStartTime) / chargeTime, 1.0f) : 1.0f;
}

void Moveable_PickUp::ReleaseThrow() {
    // Must come while isChargingThrow is still set: LetGo then leaves out its own push, and the
    // throw force below is not added on top of it.
    LetGo(false);
    Platform::Rigidbody* body = Body();
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!body) {
        return;
    }
    body->useGravity = true;
    RestoreBodyDrags();
    if (camera) {
        // The throw goes along the line from the camera through the object, not along the camera's
        // forward axis. A throwForce of 400 at half charge gives a force of 200.
        Vector3 away = Math::Normalize(GetTransform().Position() - camera->GetTransform().Position());
        body->AddForce(away * throwForce * throwCharge);
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnPickUpThrow(this);
    }
}

// The velocity is zeroed on every call, so holding the rotate button keeps the body from drifting.
// The cursor, constraints and offset change only when the mode really switches, which keeps the
// start position of the pointer intact through repeated calls.
void Moveable_PickUp::SetRotationMode(bool on) {
    Platform::Rigidbody* body = Body();
    if (body) {
        body->SetVelocity(Vector3(0.0f));
    }
    PlayerInput* input = KickStarter::playerInput();
    if (on != inRotationMode && input) {
        if (on) {
            startRotationMousePosition = input->GetMousePosition();
            cursorUnlockedWhenRotate = !input->IsCursorLocked();
            input->forceGameplayCursor = ForceGameplayCursor::KeepUnlocked;
            if (autoSetConstraints && body) {
                body->constraints = Platform::RigidbodyConstraints::None;
            }
        } else {
            input->forceGameplayCursor = ForceGameplayCursor::None;
            if (autoSetConstraints && body) {
                body->constraints = Platform::RigidbodyConstraints::FreezeRotation;
            }
            if (cursorUnlockedWhenRotate) {
                // Cancels the pointer travel spent on turning, so the object does not jump when
                // carrying resumes. If the pointer went from x 400 to x 500, the offset changes by
                // -100 and the sum is 400 again. Offsets add up over several turns within one
                // hold.
                lockedScreenOffset += startRotationMousePosition - input->GetMousePosition();
            } else {
                lockedScreenOffset = Vector2(0.0f);
            }
        }
    }
    inRotationMode = on;
}

void Moveable_PickUp::OnLateUpdate() {
    Platform::Rigidbody* body = Body();
    if (!isHeld || !body) {
        return;
    }
    worldMousePosition = GetWorldMousePosition();
    // Eases towards a hundred times the remaining gap, by 12% in a frame of 0.02 seconds. This
    // smooths out jerks of the pointer, and LetGo later uses the value as the release push.
    deltaMovement = Math::Lerp(deltaMovement, (worldMousePosition - body->Position()) * 100.0f,
                               Math::Clamp01(DeltaTime() * 6.0f));
}

Vector3 Moveable_PickUp::GetWorldMousePosition() {
    Platform::Camera* camera = KickStarter::CameraMain();
    PlayerInput* input = KickStarter::playerInput();
    if (!camera || !input) {
        return worldMousePosition;
    }
    // In rotation mode the last screen point is kept, so pointer movement turns the object without
    // also carrying it.
    if (!inRotationMode) {
        Vector2 pointer = input->IsCursorLocked() ? input->LockedCursorPosition() : input->GetMousePosition();
        screenMousePosition = {pointer.x + lockedScreenOffset.x, pointer.y + lockedScreenOffset.y, 0.0f};
    }
    Vector3 screen = screenMousePosition;
    // Charging draws the object back towards the camera.
    screen.z = GetAlignedDistance(screenMousePosition) - throwCharge * pullbackDistance;
    return camera->ScreenToWorldPoint(screen) + Math::Up() * initialLift;
}

float Moveable_PickUp::GetAlignedDistance(Vector3 screenPoint) const {
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!camera) {
        return originalDistanceToCamera;
    }
    Vector3 onScreen = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    Platform::Transform& view = camera->GetTransform();
    Vector3 offset = onScreen - view.Position();
    // Through a lens every screen point lies at the eye itself; rounding must not turn that into an angle.
    if (Math::Magnitude(offset) < 1e-4f) {
        return originalDistanceToCamera;
    }
    // Takes the part of the hold distance that lies along the camera's forward axis, since the
    // caller uses it as screen depth. A distance of 4 at an angle of 60 degrees gives 2.
    float angle = Math::Angle(view.Forward(), offset);
    return originalDistanceToCamera * std::cos(angle * Math::Deg2Rad);
}

void Moveable_PickUp::ApplyDragForce(Vector3 force, Vector3, float cameraDistance) {
    distanceToCamera = cameraDistance;
    Platform::Rigidbody* body = Body();
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!body) {
        return;
    }
    // Outside rotation mode leftover torque fades out, completely within one call once the frame
    // time reaches 0.02 seconds.
    if (!inRotationMode) {
        currentTorque = Math::Lerp(currentTorque, Vector3(0.0f), Math::Clamp01(DeltaTime() * 50.0f));
    } else if (camera) {
        force =
            Math::ClampMagnitude(force * speedFactor * body->drag * distanceToCamera * DeltaTime(), maxSpeed);
        // The lever grows with the square root of the distance from the object's position to the
        // grab point: 0.25 units and a rotationFactor of 1 give 0.5 * 2.4 = 1.2. Dividing by it
        // makes a grab farther out turn the object less for the same force.
        float lever =
            std::sqrt(Math::Distance(GetTransform().Position(), GetGrabPosition())) * 2.4f * rotationFactor;
        // Grabbed at its very centre, or with no rotation factor, the object has no lever to turn by.
        currentTorque =
            lever > 0.0f ? Math::Cross(force, camera->GetTransform().Forward()) / lever : Vector3(0.0f);
    }
    body->AddTorque(currentTorque);
    UpdateFixedJoint();
}

// Needs a body and does not test for one; ApplyDragForce has done so before calling.
void Moveable_PickUp::UpdateFixedJoint() {
    Platform::Rigidbody* body = Body();
    Vector3 from = body->Position();
    float fixedStep = Platform::Runtime::Current().time.fixedDeltaTime;
    // Limits the carry to 10 units per second, so a fixed step of 0.02 seconds moves the body at
    // most 0.2 units, however far the pointer has jumped.
    Vector3 next = Math::MoveTowards(from, MoveToPosition(), 10.0f * fixedStep);
    Vector3 path = next - from;
    float length = Math::Magnitude(path);
    // A zero path has no direction to cast along, and dividing by its length would spoil the ray.
    if (length > 0.0f) {
        for (const Platform::RaycastHit& hit : Platform::Physics::RaycastAll(
                 from, path / length, length, Platform::AllLayers, Platform::QueryTriggers::Ignore)) {
            // The ray starts inside the object, so hits on itself or on its children must not
            // count as obstacles.
            if (hit.collider && &hit.collider->Owner() != &Owner() &&
                !Owner().IsAncestorOf(hit.collider->Owner())) {
                next = hit.point;
                break;
            }
        }
    }
    body->MovePosition(next);
}

// Changes only where the body is moved to. The pointer's world point is still updated, and the
// release push is still worked out from it.
void Moveable_PickUp::OverrideMoveToPosition(Vector3 newPosition) {
    overrideMoveToPosition = true;
    moveToPositionOverride = newPosition;
}

Vector3 Moveable_PickUp::MoveToPosition() const {
    return overrideMoveToPosition ? moveToPositionOverride : worldMousePosition;
}

Vector3 Moveable_PickUp::FixedJointPosition() const {
    Platform::Rigidbody* body = Body();
    return body ? body->Position() : GetTransform().Position();
}

void Moveable_PickUp::UpdateMovement() {
    Platform::Rigidbody* body = Body();
    if (!body || !moveSound || !moveSoundClip || inRotationMode) {
        return;
    }
    // Carried through the air it makes no sound; it slides only while it rubs against something.
    if (numCollisions < 1) {
        if (moveSound->IsPlaying()) {
            moveSound->Stop();
        }
        return;
    }
    PlayMoveSound(Math::Magnitude(body->Velocity()));
}

void Moveable_PickUp::OnCollisionEnter(const Platform::Collision& collision) {
    BaseOnCollisionEnter(*collision.collider);
}

void Moveable_PickUp::OnCollisionExit(const Platform::Collision& collision) {
    BaseOnCollisionExit(*collision.collider);
}

void Moveable_PickUp::LetGo(bool ignoreInteractions) {
    // Has to come first: leaving rotation mode can set FreezeRotation again, and the code below
    // must then clear it so that the dropped body can tumble.
    if (inRotationMode) {
        SetRotationMode(false);
    }
    Platform::Rigidbody* body = Body();
    if (body) {
        if (autoSetConstraints) {
            body->constraints = Platform::RigidbodyConstraints::None;
        }
        RestoreBodyDrags();
        float fixedStep = Platform::Runtime::Current().time.fixedDeltaTime;
        if (!isChargingThrow && !ignoreInteractions && fixedStep > 0.0f) {
            // Caps the push so that a quick flick cannot fling the object. At the cap of 3, a mass
            // of 2 and a step of 0.02 give a force of 3 * 2 * 0.5 / 0.02 = 150. The mass factor
            // makes light and heavy objects leave at the same speed.
            deltaMovement = Math::ClampMagnitude(deltaMovement, 3.0f);
            body->AddForce(deltaMovement * body->mass * 0.5f / fixedStep);
        }
        body->useGravity = true;
    }
    DragBase::LetGo(ignoreInteractions);
    RunInteraction(false);
}

void Moveable_PickUp::RunInteraction(bool onGrab) {
    if (onGrab) {
        RunList(actionListSource, interactionOnGrab.Get(), actionListAssetOnGrab.Get(), moveParameterID,
                true);
    } else {
        RunList(actionListSource, interactionOnDrop.Get(), actionListAssetOnDrop.Get(), dropParameterID,
                false);
    }
}

// ---- The joint's companion --------------------------------------------------------------------------------

void JointBreaker::Describe(Platform::Type<JointBreaker>& type) {
    FIELDS(type, fixedJoint);
}
DEFINE_TYPE(JointBreaker)

void JointBreaker::OnCreate() {
    fixedJoint = Owner().GetComponent<Platform::FixedJoint>();
}

// The pick-up is told before this object is destroyed, while the joint can still be asked for its
// connected body.
void JointBreaker::OnJointBreak(float) {
    Platform::FixedJoint* joint = fixedJoint.Get();
    Platform::Rigidbody* connected = joint ? joint->connectedBody.Get() : nullptr;
    // A joint may hold something other than a pick-up; then there is nobody to tell.
    if (auto* pickUp = connected ? connected->Owner().GetComponent<Moveable_PickUp>() : nullptr) {
        pickUp->UnsetFixedJoint();
    }
    Owner().Destroy();
}

} // namespace Tovel
