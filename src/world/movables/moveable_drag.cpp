/*
 * Lets the player push an object along a plane, turn it on the spot or carry it along a track.
 * Grab, ApplyDragForce and LetGo make up a hold, while UpdateMovement and _FixedUpdate look after
 * motion that needs no hand, such as automatic moves and coasting. On a track the placing is left
 * to the DragTrack, which has to be connected before it is asked to place the object. What must
 * last between calls, such as trackValue, lastFrameForce, heldIntensity and activeAutoMove, is
 * kept on the draggable. Objects without a rigidbody get their own smoothing and fading, since
 * nothing else would give them inertia.
 */
#include "world/movables/moveable_drag.h"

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
#include "save/constant_id.h"
#include "world/movables/drag_track_kinds.h"

#include <cmath>

namespace Tovel {

using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

float DeltaTime() {
    return Platform::Runtime::Current().time.deltaTime;
}

/// Turns `from` towards `to` by the share `t`, blending their lengths, as a swing rather than a straight
/// line, so that a smoothed drag keeps its strength while it changes direction.
Vector3 SlerpVector(Vector3 from, Vector3 to, float t) {
    // The share is built from the frame time and can pass 1 on a long frame: 0.15 seconds times 10
    // is 1.5, which is cut to 1 and gives `to` itself.
    t = Math::Clamp01(t);
    float fromLength = Math::Magnitude(from);
    float toLength = Math::Magnitude(to);
    Vector3 axis = Math::Cross(from, to);
    // The threshold is a little above zero because nearly parallel vectors give an axis too short
    // to normalize reliably.
    if (fromLength <= 0.0f || toLength <= 0.0f || Math::Magnitude(axis) <= 1e-6f) {
        return Math::Lerp(from, to, t);
    }
    Platform::Quaternion part = Math::AngleAxis(Math::Angle(from, to) * t, Math::Normalize(axis));
    return Math::Rotate(part, from / fromLength) * Math::Lerp(fromLength, toLength, t);
}

} // namespace

void Moveable_Drag::Describe(Platform::Type<Moveable_Drag>& type) {
    FIELDS(type, dragMode, track, dragTrackDirection, retainOriginalTransform, setOnStart, trackValueOnStart,
           applyGravity, actionListSource, interactionOnMove, interactionOnDrop, actionListAssetOnMove,
           actionListAssetOnDrop, moveParameterID, dropParameterID, alignMovement, plane, noGravityWhenHeld,
           moveWithRigidbody, simulatedMass, colliderRadius, toruqeDamping);
}
DEFINE_TYPE(Moveable_Drag)

// ---- Life -------------------------------------------------------------------------------------------------

void Moveable_Drag::OnCreate() {
    DragBase::OnCreate();
    Platform::Rigidbody* body = Body();
    if (body && moveWithRigidbody) {
        SetGravity(true);
        if (dragMode == DragMode::RotateOnly &&
            Platform::AnyFrozen(body->constraints, Platform::RigidbodyConstraints::FreezeRotation)) {
            TovelDebug::LogWarning("Draggable " + Owner().name +
                                       " has a Drag Mode of 'RotateOnly', but its rigidbody rotation is "
                                       "constrained. This may lead to inconsistent behaviour, and using a "
                                       "HingeTrack is advised instead.",
                                   this);
        }
    }
    if (auto* sphere = Owner().GetComponent<Platform::SphereCollider>()) {
        // A radius of 0.5 under a local x scale of 2 gives 1. Without a sphere collider the field
        // keeps the value it had.
        colliderRadius = sphere->radius * GetTransform().LocalScale().x;
    } else if (dragMode == DragMode::LockToTrack && track && track->UsesEndColliders()) {
        TovelDebug::LogWarning("Cannot calculate collider radius for Draggable object '" + Owner().name +
                                   "' - please attach a SphereCollider to it, even a disabled one.",
                               this);
    }
    if (dragMode == DragMode::LockToTrack) {
        // Run as a task because the set-up may have to wait for the end of the frame before it
        // places the object.
        StartTask(SetUpTrack());
    }
    // Only the lists of the chosen source are checked; a list left in the other kind of field
    // raises no warning.
    bool byAsset = actionListSource == ActionListSource::AssetFile;
    if (byAsset && actionListAssetOnMove &&
        actionListAssetOnMove->actionListType == ActionListType::PauseGameplay) {
        TovelDebug::LogWarning("The Draggable " + Owner().name +
                                   "'s 'ActionList on move' is set to Pause Gameplay - this should be set to "
                                   "Run In Background to prevent issues.",
                               this);
    } else if (!byAsset && interactionOnMove &&
               interactionOnMove->actionListType == ActionListType::PauseGameplay) {
        TovelDebug::LogWarning("The Draggable " + Owner().name +
                                   "'s 'Interaction on move' is set to Pause Gameplay - this should be set "
                                   "to Run In Background to prevent issues.",
                               this);
    }
}

// Connects the object to its track and puts it at its starting place. With retainOriginalTransform
// the object is snapped first, its children are put back to their earlier local poses, and the
// final placing waits for the end of the frame. Without it there is no wait.
Platform::Task<> Moveable_Drag::SetUpTrack() {
    DragTrack* onTrack = track.Get();
    if (!onTrack) {
        co_return;
    }
    struct Placement {
        Platform::Ref<Platform::Transform> child;
        Vector3 position;
        Platform::Quaternion rotation;
    };
    // Taken before the track touches the object, since these are the local poses to be put back
    // after the snap.
    std::vector<Placement> placements;
    Platform::Transform& own = GetTransform();
    for (int i = 0; i < own.ChildCount(); i++) {
        Platform::Transform* child = own.Child(i);
        placements.push_back({child, child->LocalPosition(), child->LocalRotation()});
    }
    onTrack->Connect(*this);
    if (retainOriginalTransform) {
        onTrack->SnapToTrack(*this, true);
        for (Placement& placement : placements) {
            if (Platform::Transform* child = placement.child.Get()) {
                child->SetLocalPosition(placement.position);
                child->SetLocalRotation(placement.rotation);
            }
        }
        co_await Platform::EndOfFrame();
    }
    // Read again because the track may have been cleared or changed during the wait.
    onTrack = track.Get();
    if (!onTrack) {
        co_return;
    }
    if (setOnStart) {
        onTrack->SetPositionAlong(trackValueOnStart, *this);
    } else {
        onTrack->SnapToTrack(*this, true);
    }
    // Keeps the first UpdateMovement from taking the initial placing for movement. Starting at 0.4
    // with a last value of 0 would otherwise count as a move of 0.4 in one frame and be passed to
    // the move sound.
    lastFrameTrackValue = trackValue;
}

void Moveable_Drag::OnFirstFrame() {
    if (dragMode != DragMode::LockToTrack) {
        LimitCollisions();
    }
    DragBase::OnFirstFrame();
}

// Having a body is not enough: with moveWithRigidbody off, the object is treated as one without a
// body wherever this is asked.
bool Moveable_Drag::UsesRigidbody() const {
    return moveWithRigidbody && Body();
}

void Moveable_Drag::SetGravity(bool value) {
    Platform::Rigidbody* body = Body();
    if (!body || !moveWithRigidbody) {
        return;
    }
    // On a track the track carries the object; off it, a held object floats where the hand holds it.
    if (dragMode != DragMode::LockToTrack && noGravityWhenHeld) {
        body->useGravity = value;
    }
}

void Moveable_Drag::ZeroVelocities() {
    if (Platform::Rigidbody* body = UsesRigidbody() ? Body() : nullptr) {
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
    }
}

// ---- Tracks -----------------------------------------------------------------------------------------------

void Moveable_Drag::SnapToTrack(DragTrack* newTrack, float positionAlong) {
    if (!newTrack) {
        return;
    }
    // A running move ends where it was going on the old track before that track lets go: placing the
    // object on an arc connects it again, and would leave fresh end colliders behind on the old track.
    if (activeAutoMove) {
        StopAutoMove(true);
    }
    // Has to happen while `track` still names the old track, which is overwritten just below.
    if (DragTrack* oldTrack = track.Get(); oldTrack && oldTrack != newTrack) {
        oldTrack->OnDisconnect(*this);
    }
    dragMode = DragMode::LockToTrack;
    // Compared before the assignment. Snapping to the track the object is already on skips Connect
    // and only moves it along.
    bool changed = track.Get() != newTrack;
    track = newTrack;
    // A new track takes the draggable's end colliders and its own geometry before it places it.
    if (changed) {
        newTrack->Connect(*this);
    }
    newTrack->SetPositionAlong(positionAlong, *this);
    // Speed gained before the snap would carry the body on from the place it was just given.
    ZeroVelocities();
}

void Moveable_Drag::SnapToTrackRegion(DragTrack* newTrack, int regionID) {
    if (newTrack) {
        SnapToTrack(newTrack, newTrack->GetRegionPositionAlong(regionID));
    }
}

// A hinge also counts whole turns: a trackValue of 0.25 after 2 revolutions gives 2.25. Other
// tracks give trackValue alone.
float Moveable_Drag::GetPositionAlong() const {
    bool onHinge = track && dynamic_cast<const DragTrack_Hinge*>(track.Get());
    return onHinge ? trackValue + static_cast<float>(revolutions) : trackValue;
}

void Moveable_Drag::AutoMoveAlongTrack(float targetValue, float speed, bool removePlayerControl) {
    // The mask 1 has only bit 0 set, so only colliders on layer 0 stop this move, and a snapID of
    // -1 ties it to no snap point.
    AutoMoveAlongTrack(targetValue, speed, removePlayerControl, 1u, -1);
}

void Moveable_Drag::AutoMoveAlongTrack(float targetValue, float speed, bool removePlayerControl,
                                       Platform::LayerMask layerMask, int snapID) {
    if (dragMode != DragMode::LockToTrack || !track) {
        TovelDebug::LogWarning(
            "Cannot move " + Owner().name + " along a track, because no track has been assigned to it", this);
        return;
    }
    // A move that is not aimed at a snap point arms the snap events again; a move towards one
    // leaves the flag as it finds it.
    if (snapID < 0) {
        canCallSnapEvents = true;
    }
    // A speed of zero or less cancels the running move instead of starting one that could never
    // arrive.
    if (speed <= 0.0f) {
        activeAutoMove.reset();
        return;
    }
    if (removePlayerControl) {
        // Only the flag is cleared; LetGo and its drop interaction are not run here.
        isHeld = false;
    }
    // The caller's speed is scaled down before it is stored: 3000 becomes 0.5. The last value is
    // the `ended` flag, which UpdateMovement sets on arrival.
    activeAutoMove = AutoMoveTrackData{targetValue, speed / 6000.0f, layerMask, snapID, false};
}

// Works with two tolerances. Within 0.01 the object is near enough to run its snap, and within
// 0.001 it has truly arrived; at a distance of 0.005 the rough check says yes and the accurate one
// no. Without a track it reports the end, since there is nothing left to move along.
bool Moveable_Drag::AutoMoveTrackData::CheckForEnd(Moveable_Drag& draggable, bool beAccurate) {
    DragTrack* onTrack = draggable.track.Get();
    if (!onTrack) {
        return true;
    }
    float value = draggable.trackValue;
    if (onTrack->Loops()) {
        // On a loop the distance is measured the short way across the seam. With a target of 0.95
        // and a value of 0.05, the value becomes 1.05 and the distance 0.1 instead of 0.9.
        if (targetValue - value > 0.5f) {
            value += 1.0f;
        } else if (value - targetValue > 0.5f) {
            value -= 1.0f;
        }
    }
    float distance = std::abs(targetValue - value);
    if (distance < 0.01f) {
        TrackSnapData* snap = snapID >= 0 ? onTrack->GetSnapData(snapID) : nullptr;
        if (draggable.canCallSnapEvents && snap && snap->IsEnabled()) {
            // Cleared before the cutscene and the event run, so that the accurate check that
            // follows in the same frame does not run the snap a second time.
            draggable.canCallSnapEvents = false;
            snap->RunSnapCutscene(onTrack->actionListSource);
            if (EventManager* events = KickStarter::eventManager()) {
                events->Call_OnDraggableSnap(&draggable, onTrack, snap);
            }
        }
        if (!beAccurate) {
            return true;
        }
    }
    return distance < 0.001f;
}

void Moveable_Drag::StopAutoMove(bool snapToTarget) {
    if (!activeAutoMove) {
        return;
    }
    if (snapToTarget && track) {
        // The target is read from the move itself, so this must come before the reset.
        track->SetPositionAlong(activeAutoMove->targetValue, *this);
    }
    activeAutoMove.reset();
    // DragAlongTrack blends from this force when there is no body, so clearing it keeps the next
    // drag from starting with an old push.
    lastFrameForce = Vector3(0.0f);
    ZeroVelocities();
}

// An accurate query stays true until the move is removed; the rough one turns false as soon as the
// object has come within reach of its target.
bool Moveable_Drag::IsAutoMoving(bool beAccurate) const {
    return activeAutoMove && (beAccurate || !activeAutoMove->ended);
}

void Moveable_Drag::UpdateScrewVector() {
    Platform::Transform& own = GetTransform();
    Vector3 grab = GetGrabPosition() - own.Position();
    // Gives the grab offset turned a quarter turn in the plane of the right and forward axes,
    // without its part along up. An offset of 1 along forward yields the right axis, and an offset
    // of 1 along right yields minus forward.
    dragVector = own.Right() * Math::Dot(grab, own.Forward()) - own.Forward() * Math::Dot(grab, own.Right());
}

// ---- Holding ----------------------------------------------------------------------------------------------

void Moveable_Drag::Grab(Vector3 grabPosition) {
    BeginHold(grabPosition);
    // The offset is kept in world axes as it was at the grab and does not turn with the object.
    grabPositionRelative = grabPosition - GetTransform().Position();
    grabDistance = Math::Magnitude(grabPositionRelative);
    // Off a track the grab itself counts as movement. On a track the interaction waits until a
    // drag or a moving body calls for it.
    if (dragMode != DragMode::LockToTrack) {
        RunInteraction(true);
    }
    if (DragTrack* onTrack = dragMode == DragMode::LockToTrack ? track.Get() : nullptr) {
        // The hand takes over from an automatic move where the object stands, without jumping to
        // that move's target.
        StopAutoMove(false);
        if (onTrack->dragMovementCalculation == DragMovementCalculation::CursorPosition) {
            PlayerInput* input = KickStarter::playerInput();
            Platform::Vector2 pointer = input ? input->GetMousePosition() : Platform::Vector2(0.0f);
            // Remembers how far the object is from the pointer's place on the track, so that it
            // does not jump to the pointer. With trackValue 0.6 and the pointer at 0.5 the offset
            // is 0.1, and FollowPointerAlongTrack adds it back to get 0.6.
            screenToWorldOffset =
                trackValue - onTrack->GetScreenPointProportionAlong(pointer, grabPositionRelative, this);
            endLocked = false;
            // Gives the end lock a place to hold if the very first target already lies beyond an
            // end.
            lastFrameTotalCursorPositionAlong = GetPositionAlong();
            if (onTrack->Loops()) {
                // Across the seam of a loop the raw offset is nearly a whole track too long. A
                // trackValue of 0.05 with the pointer at 0.95 gives -0.9, which becomes 0.1.
                if (trackValue < 0.5f && screenToWorldOffset < -0.5f) {
                    screenToWorldOffset += 1.0f;
                } else if (trackValue > 0.5f && screenToWorldOffset > 0.5f) {
                    screenToWorldOffset -= 1.0f;
                }
            }
        }
        // The same field carries different things by track: a straight track gets the turned
        // offset, a hinge the grabbed world point itself.
        if (dynamic_cast<DragTrack_Straight*>(onTrack)) {
            UpdateScrewVector();
        } else if (dynamic_cast<DragTrack_Hinge*>(onTrack)) {
            dragVector = grabPosition;
        }
    }
    SetGravity(false);
    if (dragMode == DragMode::RotateOnly) {
        if (Platform::Rigidbody* body = Body()) {
            body->SetVelocity(Vector3(0.0f));
        }
    }
    AnnounceGrab();
}

void Moveable_Drag::LetGo(bool ignoreInteractions) {
    lastFrameForce = Vector3(0.0f);
    canCallSnapEvents = true;
    SetGravity(true);
    if (dragMode == DragMode::RotateOnly) {
        if (Platform::Rigidbody* body = Body()) {
            body->SetVelocity(Vector3(0.0f));
        }
    }
    // The drop interaction runs before the base class ends the hold, and the track is told last.
    if (!ignoreInteractions) {
        RunInteraction(false);
    }
    DragBase::LetGo(ignoreInteractions);
    if (DragTrack* onTrack = dragMode == DragMode::LockToTrack ? track.Get() : nullptr) {
        onTrack->OnLetGo(*this);
    }
}

void Moveable_Drag::ApplyDragForce(Vector3 force, Vector3 mousePosition, float cameraDistance) {
    distanceToCamera = cameraDistance;
    // The pull grows with the distance to the camera and is then capped at maxSpeed. With a
    // speedFactor of 1 at distance 100, a force of length 2 becomes 4 before the cap.
    force = Math::ClampMagnitude(force * speedFactor * distanceToCamera / 50.0f, maxSpeed);
    Platform::Camera* camera = KickStarter::CameraMain();
    Vector3 cameraForward = camera ? camera->GetTransform().Forward() : Math::Forward();
    switch (dragMode) {
    case DragMode::MoveAlongPlane: {
        Platform::Rigidbody* body = Body();
        if (alignMovement == AlignDragMovement::AlignToPlane && !plane) {
            TovelDebug::LogWarning("No alignment plane assigned to " + Owner().name, this);
            return;
        }
        // Sliding is the body's own motion; without one there is nothing to push.
        if (!body) {
            return;
        }
        Vector3 position = GetTransform().Position();
        if (alignMovement == AlignDragMovement::AlignToPlane) {
            // The second cross product, with the plane's up, always gives a vector at right angles
            // to that up, so the push stays within the plane.
            Vector3 axis = Math::Cross(force, cameraForward);
            Vector3 planeUp = plane->Up();
            body->AddForceAtPosition(Math::Cross(axis, planeUp), position + planeUp * grabDistance);
        } else {
            // The force acts at a point moved from the object towards the viewer by the grab
            // distance, so it can tip the body as well as slide it.
            body->AddForceAtPosition(force, position - cameraForward * grabDistance);
        }
        return;
    }
    case DragMode::RotateOnly: {
        // The square root makes the resistance grow slowly with distance: at a rotationFactor of
        // 1, distances of 1 and 4 give levers of 2.4 and 4.8.
        float lever =
            std::sqrt(Math::Distance(GetTransform().Position(), GetGrabPosition())) * 2.4f * rotationFactor;
        // The lever is zero when the grabbed point sits on the object's own position, and dividing
        // by it would give no usable torque.
        if (lever > 0.0f) {
            Vector3 torque = Math::Cross(force, cameraForward) / lever;
            if (Platform::Rigidbody* body = Body()) {
                body->AddTorque(torque);
            } else {
                // Without a body the torque is only eased and stored here; _FixedUpdate turns the
                // transform by it.
                thisFrameTorque = torqueDampingLerp.Update(thisFrameTorque, torque, toruqeDamping);
            }
        }
        if (allowZooming) {
            UpdateZoom();
        }
        return;
    }
    case DragMode::LockToTrack:
        if (!track) {
            return;
        }
        if (track->dragMovementCalculation == DragMovementCalculation::DragVector) {
            DragAlongTrack(force);
        } else {
            FollowPointerAlongTrack(mousePosition);
        }
        return;
    }
}

void Moveable_Drag::DragAlongTrack(Vector3 force) {
    bool byBody = UsesRigidbody();
    if (!byBody) {
        // Without a body there is no inertia, so the force is eased from the last one. A frame of
        // 0.02 seconds moves it a fifth of the way.
        force = SlerpVector(lastFrameForce, force, DeltaTime() * 10.0f);
    }
    track->ApplyDragForce(force, *this);
    lastFrameForce = force;
    if (!byBody) {
        // With a body, UpdateMovement runs this once the body has speed. Without one there is no
        // speed to watch, so the drag itself reports it.
        RunInteraction(true);
    }
}

void Moveable_Drag::FollowPointerAlongTrack(Vector3 mousePosition) {
    DragTrack& onTrack = *track;
    float target = onTrack.GetScreenPointProportionAlong({mousePosition.x, mousePosition.y},
                                                         grabPositionRelative, this) +
                   screenToWorldOffset;
    if (onTrack.preventEndToEndJumping) {
        // A pointer beyond either end holds the last accepted target, so the object cannot jump to
        // the other end. After an accepted 0.9, a target of 1.05 is replaced by 0.9. Looping
        // tracks ignore the lock, since passing the seam is normal there.
        if (target <= 0.0f || target >= 1.0f) {
            endLocked = true;
        } else {
            endLocked = false;
        }
        if (endLocked && !onTrack.Loops()) {
            target = lastFrameTotalCursorPositionAlong;
        } else {
            lastFrameTotalCursorPositionAlong = target;
        }
    } else {
        lastFrameTotalCursorPositionAlong = target;
    }
    float along = GetPositionAlong();
    // A one-way track drops a request against its direction entirely: no force, no interaction,
    // and the target kept for coasting stays as it was.
    if ((dragTrackDirection == DragTrackDirection::BackwardOnly && target > along) ||
        (dragTrackDirection == DragTrackDirection::ForwardOnly && target < along)) {
        return;
    }
    RunInteraction(true);
    // Kept for CoastAlongTrack, which goes on towards this place after the object is released.
    lastFrameTotalPositionAlong = target;
    // The mass is a divisor, so with zero mass no force is applied. A speedFactor of 10 and a mass
    // of 2 give a speed of 0.1.
    if (simulatedMass > 0.0f) {
        onTrack.ApplyAutoForce(target, speedFactor * 0.02f / simulatedMass, *this, false);
    }
}

// ---- Each frame and step ----------------------------------------------------------------------------------

void Moveable_Drag::UpdateMovement() {
    DragTrack* onTrack = dragMode == DragMode::LockToTrack ? track.Get() : nullptr;
    if (onTrack) {
        onTrack->UpdateDraggable(*this);
        Platform::Rigidbody* body = UsesRigidbody() ? Body() : nullptr;
        if (body &&
            (Math::Magnitude(body->Velocity()) > 0.0f || Math::Magnitude(body->AngularVelocity()) > 0.0f)) {
            RunInteraction(true);
        }
        if (activeAutoMove) {
            // The rough result is latched, so a move that has once come within reach stays `ended`
            // while the accurate arrival is still awaited.
            activeAutoMove->ended = activeAutoMove->ended || activeAutoMove->CheckForEnd(*this, false);
            // Both are tested again because the rough check can start a cutscene and raise an
            // event, and what those run may change the track or the move.
            if (track && activeAutoMove && activeAutoMove->CheckForEnd(*this, true)) {
                StopAutoMove(true);
            }
        } else if (!body) {
            // A body carries its own speed after release, so the coasting force is only for
            // objects that move without one.
            CoastAlongTrack();
        }
        SoundTrackEnds();
    } else if (dragMode == DragMode::RotateOnly && isHeld && allowZooming && distanceToCamera > 0.0f) {
        LimitZoom();
    }
    if (moveSound) {
        if (onTrack) {
            PlayMoveSound(onTrack->GetMoveSoundIntensity(trackValue - lastFrameTrackValue));
        } else if (Platform::Rigidbody* body = Body()) {
            // Off a track, only a body has a speed to sound.
            PlayMoveSound(Math::Magnitude(body->Velocity()));
        }
    }
    // Updated last, because the move sound above needs the distance covered since the previous
    // frame.
    lastFrameTrackValue = trackValue;
}

void Moveable_Drag::SoundTrackEnds() {
    if (!collideSoundClip || track->Loops()) {
        return;
    }
    constexpr float nearEnd = 0.001f;
    // The sound plays once on reaching an end and is armed again only between 0.03 and 0.97. An
    // object trembling between 0.998 and 1 is heard once, not at each touch.
    bool atEnd = trackValue <= nearEnd || (!onlyPlayLowerCollisionSound && trackValue >= 1.0f - nearEnd);
    if (atEnd && canPlayCollideSound) {
        canPlayCollideSound = false;
        PlayCollideSound();
    } else if (trackValue > 0.03f && trackValue < 0.97f) {
        canPlayCollideSound = true;
    }
}

void Moveable_Drag::OnCollisionEnter(const Platform::Collision& collision) {
    int layer = collision.collider->Owner().layer;
    // The range test comes before the shift, because shifting a 32-bit value by a negative count
    // or by 32 or more is undefined. Layer 3 tests the bit with value 8.
    if (activeAutoMove && layer >= 0 && layer < 32 && (activeAutoMove->blockLayerMask & (1u << layer)) != 0) {
        // A blocked move stops where it stands, not at its target, and this contact does not reach
        // the base class.
        StopAutoMove(false);
        return;
    }
    if (dragMode != DragMode::LockToTrack) {
        BaseOnCollisionEnter(*collision.collider);
    }
}

void Moveable_Drag::OnCollisionExit(const Platform::Collision& collision) {
    if (dragMode != DragMode::LockToTrack) {
        BaseOnCollisionExit(*collision.collider);
    }
}

void Moveable_Drag::CoastAlongTrack() {
    if (isHeld) {
        // Held at full strength during the drag, so that fading starts from 1 at the moment of
        // release.
        heldIntensity = 1.0f;
        return;
    }
    // The fade takes a share of what is left and only creeps towards zero, so 0.01 counts as
    // finished. At either end of the track there is nowhere further to coast.
    if (heldIntensity <= 0.01f || trackValue <= 0.0f || trackValue >= 1.0f) {
        return;
    }
    if (track->dragMovementCalculation == DragMovementCalculation::CursorPosition) {
        if (simulatedMass > 0.0f) {
            track->ApplyAutoForce(lastFrameTotalPositionAlong,
                                  heldIntensity * speedFactor * 0.02f / simulatedMass, *this, false);
        }
    } else {
        track->ApplyDragForce(lastFrameForce * heldIntensity, *this);
    }
    // A larger simulated mass fades sooner. At a mass of 3 and a frame of 0.02 seconds the share
    // is 0.1, so the strength goes 1, 0.9, 0.81.
    heldIntensity = Math::Lerp(heldIntensity, 0.0f, DeltaTime() * (simulatedMass + 2.0f));
}

void Moveable_Drag::_FixedUpdate() {
    Platform::Rigidbody* body = Body();
    if (activeAutoMove && track) {
        // Automatic moves advance in the fixed step, while their arrival is judged each frame in
        // UpdateMovement.
        track->ApplyAutoForce(activeAutoMove->targetValue, activeAutoMove->speed, *this, true);
    } else if (dragMode == DragMode::RotateOnly && !body) {
        // Turns a body-less object by the torque stored in ApplyDragForce. While it is held the
        // drag keeps that value fresh; after release it is eased to zero here, so the turn dies
        // away.
        GetTransform().Rotate(thisFrameTorque, true);
        if (!isHeld) {
            thisFrameTorque = torqueDampingLerp.Update(thisFrameTorque, Vector3(0.0f), toruqeDamping);
        }
    }
    if (body && !isHeld && applyGravity && !activeAutoMove) {
        body->AddForceAtPosition(-Platform::Physics::Gravity() * DeltaTime(), body->Position());
    }
}

void Moveable_Drag::DrawGrabIcon() {
    if (!track || !track->IconIsStationary()) {
        DragBase::DrawGrabIcon();
        return;
    }
    CursorIcon* icon = GetMainIcon();
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!isHeld || !showIcon || !icon || !camera) {
        return;
    }
    // Uses the offset stored at the grab, added to where the object is now, so the icon travels
    // with the object but does not swing round as it turns.
    Vector3 screen = camera->WorldToScreenPoint(GetTransform().Position() + grabPositionRelative);
    // The z value is the depth in front of the camera; a point behind it still has screen
    // coordinates but must not be drawn.
    if (screen.z > 0.0f) {
        DrawIconAt(*icon, screen);
    }
}

// ---- Interactions -----------------------------------------------------------------------------------------

void Moveable_Drag::RunInteraction(bool onMove) {
    // The move side may be asked for on every frame of a drag, the drop side once from LetGo. The
    // last argument tells RunList which of the two it is.
    if (onMove) {
        RunList(actionListSource, interactionOnMove.Get(), actionListAssetOnMove.Get(), moveParameterID,
                true);
    } else {
        RunList(actionListSource, interactionOnDrop.Get(), actionListAssetOnDrop.Get(), dropParameterID,
                false);
    }
}

} // namespace Tovel
