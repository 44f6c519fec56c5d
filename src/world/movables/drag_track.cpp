/*
 * Keeps a draggable on a track: where it sits along it, which snap region it is in, when it
 * settles on a snap point and when it crosses to a connected track. UpdateDraggable drives this,
 * refreshing the draggable's trackValue and then running the region, snap and connection checks
 * over the track's snap points. A snap point scores its connections against its own track and lets
 * the winner take the draggable over. AssignColliders sets up the draggable's end colliders, and
 * OnDisconnect destroys them.
 */
#include "world/movables/drag_track.h"

#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "actions/action_list_kinds.h"
#include "actions/trigger.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "interface/input/player_input.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_service.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/player.h"
#include "world/movables/moveable_drag.h"

#include <algorithm>
#include <limits>

namespace Tovel {

using Platform::Vector2;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

Vector2 ScreenPoint(const Platform::Camera& camera, Vector3 world) {
    Vector3 screen = camera.WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

} // namespace

// ---- Connections ------------------------------------------------------------------------------------------

void TrackSnapConnection::Describe(Platform::Type<TrackSnapConnection>& type) {
    FIELDS(type, connectedTrack);
}

bool TrackSnapConnection::IsValid() const {
    DragTrack* track = connectedTrack.Get();
    return track && track->TypeSupportsSnapConnections() && !track->allTrackSnapData.empty();
}

// The two scores run in opposite directions: a screen distance, where less is better, or a force
// product, where the larger magnitude is better. An invalid connection gets Infinity or 0, the one
// value of its scale that cannot beat the current track.
float TrackSnapConnection::EvaluateInputScore(DragMovementCalculation calculation, Moveable_Drag& draggable,
                                              Vector3 dragForce) const {
    bool byPointer = calculation == DragMovementCalculation::CursorPosition;
    if (!IsValid()) {
        return byPointer ? Infinity : 0.0f;
    }
    if (byPointer) {
        PlayerInput* input = KickStarter::playerInput();
        return input ? connectedTrack->GetMinDistanceToScreenPoint(input->GetMousePosition()) : Infinity;
    }
    return connectedTrack->GetForceDotProduct(dragForce, draggable);
}

void TrackSnapConnection::MakeConnection(Moveable_Drag& draggable) const {
    DragTrack* track = connectedTrack.Get();
    if (!track) {
        return;
    }
    Vector3 position = draggable.GetTransform().Position();
    const TrackSnapData* nearest = nullptr;
    float nearestDistance = Infinity;
    // The nearest enabled point by world distance receives the draggable. Distances stay squared,
    // which keeps their order without a root, and on a tie the earlier point in the list stays
    // chosen.
    for (const TrackSnapData& snap : track->allTrackSnapData) {
        if (!snap.IsEnabled()) {
            continue;
        }
        Vector3 offset = snap.GetWorldPosition(*track) - position;
        float distance = Math::Dot(offset, offset);
        if (!nearest || distance < nearestDistance) {
            nearest = &snap;
            nearestDistance = distance;
        }
    }
    // A track whose points are all disabled takes nothing over.
    if (nearest) {
        draggable.SnapToTrackRegion(track, nearest->id);
    }
}

// ---- Snap points ------------------------------------------------------------------------------------------

void TrackSnapData::Describe(Platform::Type<TrackSnapData>& type) {
    FIELDS(type, isDisabled, positionAlong, width, id, connections, cutsceneOnSnap, soundOnEnter,
           actionListAssetOnSnap);
}

TrackSnapData::TrackSnapData(float position, const std::vector<int>& usedIDs) : positionAlong(position) {
    // The lowest free ID, whatever order the used ones come in.
    while (std::find(usedIDs.begin(), usedIDs.end(), id) != usedIDs.end()) {
        id++;
    }
}

Vector3 TrackSnapData::GetWorldPosition(const DragTrack& track) const {
    return track.GetGizmoPosition(positionAlong);
}

float TrackSnapData::GetDistanceFrom(float trackValue) const {
    float distance = positionAlong - trackValue;
    if (std::abs(distance) > width) {
        return Infinity;
    }
    return distance;
}

bool TrackSnapData::IsWithinRegion(float trackValue) const {
    return IsEnabled() && std::abs(positionAlong - trackValue) <= width;
}

void TrackSnapData::MoveTo(Moveable_Drag& draggable, float speed) const {
    // Layer 0 and the layer numbered as this point; an ID past the last layer names none.
    Platform::LayerMask mask = 1u;
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, hence the range
    // test. ID 3 gives 1 | 8 = 9, while ID 40 leaves the mask at 1.
    if (id >= 0 && id < 32) {
        mask |= 1u << id;
    }
    draggable.AutoMoveAlongTrack(positionAlong, speed, true, mask, id);
}

void TrackSnapData::RunSnapCutscene(ActionListSource source) const {
    // The source alone decides: with AssetFile chosen and no asset set, nothing runs, even when a
    // scene cutscene is assigned.
    if (source == ActionListSource::AssetFile) {
        if (ActionListAsset* asset = actionListAssetOnSnap.Get()) {
            asset->Interact();
        }
        return;
    }
    if (Cutscene* cutscene = cutsceneOnSnap.Get()) {
        cutscene->Interact();
    }
}

void TrackSnapData::EvaluateConnectionPoints(DragTrack& track, Moveable_Drag& draggable,
                                             Vector3 dragForce) const {
    if (connections.empty() || !IsEnabled()) {
        return;
    }
    DragMovementCalculation calculation = track.dragMovementCalculation;
    bool byPointer = calculation == DragMovementCalculation::CursorPosition;
    float bestScore = 0.0f;
    if (byPointer) {
        PlayerInput* input = KickStarter::playerInput();
        Platform::Camera* camera = KickStarter::CameraMain();
        if (!input || !camera) {
            return;
        }
        Vector2 pointer = input->GetMousePosition();
        Vector2 onScreen = ScreenPoint(*camera, draggable.GetTransform().Position());
        if (Math::Distance(pointer, onScreen) < 0.05f) {
            return;
        }
        bestScore = track.GetMinDistanceToScreenPoint(pointer);
    } else {
        bestScore = track.GetForceDotProduct(dragForce, draggable);
    }
    // The current track's own score is the one to beat, so the draggable stays put unless a
    // connection does strictly better.
    float ownScore = bestScore;
    const TrackSnapConnection* winner = nullptr;
    for (const TrackSnapConnection& connection : connections) {
        float score = connection.EvaluateInputScore(calculation, draggable, dragForce);
        // By force, magnitude decides and the sign only breaks ties: against an own score of -0.4,
        // a connection scoring 0.4 wins, while against 0.4 another 0.4 does not.
        bool beats = byPointer ? score < bestScore
                               : std::abs(score) > std::abs(bestScore) ||
                                     (std::abs(score) == std::abs(bestScore) && score > bestScore);
        if (beats) {
            winner = &connection;
            bestScore = score;
        }
    }
    // By the pointer, the test is the current track's own distance: a pointer right on the winning track
    // scores 0 there, and must still hand over.
    float decidingScore = byPointer ? ownScore : bestScore;
    // The track test matters when several points lie at the same spot: an earlier one may already
    // have handed the draggable over, and this track must not move it again.
    if (winner && std::abs(decidingScore) > 0.0f && draggable.GetTrack() == &track) {
        winner->MakeConnection(draggable);
    }
}

// ---- Track ------------------------------------------------------------------------------------------------

void DragTrack::Describe(Platform::Type<DragTrack>& type) {
    FIELDS(type, colliderMaterial, discSize, handleColour, dragMovementCalculation, doSnapping,
           allTrackSnapData, snapSpeed, onlySnapOnPlayerRelease, preventEndToEndJumping, actionListSource);
}
DEFINE_TYPE(DragTrack)

float DragTrack::DeltaTime() {
    return Platform::Runtime::Current().time.deltaTime;
}

float DragTrack::GameTime() {
    return static_cast<float>(Platform::Runtime::Current().time.time);
}

float DragTrack::GetDecimalAlong(const Moveable_Drag&) const {
    return 0.0f;
}

void DragTrack::SetPositionAlong(float proportionAlong, Moveable_Drag& draggable) {
    draggable.trackValue = proportionAlong;
}

float DragTrack::GetScreenPointProportionAlong(Vector2, Vector3, const Moveable_Drag*) const {
    return 0.0f;
}

Vector3 DragTrack::GetGizmoPosition(float) const {
    return GetTransform().Position();
}

Vector3 DragTrack::GetForceToPosition(const Moveable_Drag&, float) const {
    return Vector3(0.0f);
}

float DragTrack::GetForceDotProduct(Vector3, const Moveable_Drag&) const {
    return 0.0f;
}

// The order matters: trackValue must be fresh before the region and snap checks read it, and
// connections come last because they can move the draggable to another track. With
// onlySnapOnPlayerRelease the snap check is left out of this update.
void DragTrack::UpdateDraggable(Moveable_Drag& draggable) {
    draggable.trackValue = GetDecimalAlong(draggable);
    DoRegionAudioCheck(draggable);
    if (!onlySnapOnPlayerRelease) {
        DoSnapCheck(draggable);
    }
    DoConnectionCheck(draggable);
}

void DragTrack::DragWithoutBody(Moveable_Drag& draggable, float along, float share) {
    // Shares below 0.3 in magnitude have no effect, and the mass test guards the division. A
    // deltaTime of 0.02 and a mass of 2 pass on 0.02 * 0.01 / 2 = 0.0001.
    if (std::abs(share) >= 0.3f && draggable.simulatedMass > 0.0f) {
        ApplyAutoForce(draggable.trackValue + along, DeltaTime() * 0.01f / draggable.simulatedMass, draggable,
                       false);
    }
}

// regionID remembers the region from the last check, so the sound plays on entry and not on each
// update. Leaving all regions resets it to -1, which lets the same region sound again on return.
// Where regions overlap, the first match in list order wins.
void DragTrack::DoRegionAudioCheck(Moveable_Drag& draggable) {
    for (const TrackSnapData& snap : allTrackSnapData) {
        if (!IsWithinTrackRegion(draggable.trackValue, snap.id)) {
            continue;
        }
        if (snap.id != draggable.regionID) {
            if (snap.soundOnEnter) {
                Platform::AudioService::Get().PlayClipAtPoint(*snap.soundOnEnter,
                                                              snap.GetWorldPosition(*this));
            }
            draggable.regionID = snap.id;
        }
        return;
    }
    draggable.regionID = -1;
}

// The player's hold takes precedence over snapping. A draggable with a rigid body is also left to
// finish its running auto move, whereas one without is sent towards its point again on each check.
void DragTrack::DoSnapCheck(Moveable_Drag& draggable) {
    if (!doSnapping || draggable.IsHeld()) {
        return;
    }
    if (draggable.UsesRigidbody() && draggable.activeAutoMove) {
        return;
    }
    SnapToNearest(draggable);
}

void DragTrack::SnapToNearest(Moveable_Drag& draggable) {
    const TrackSnapData* nearest = nullptr;
    float nearestDistance = Infinity;
    for (const TrackSnapData& snap : allTrackSnapData) {
        // Signed on purpose: a point behind the draggable wins over a nearer one ahead of it.
        float distance = snap.GetDistanceFrom(draggable.trackValue);
        // A point out of reach returns Infinity, which fails this strict test, so a draggable
        // outside each point's width is left where it is.
        if (distance < nearestDistance) {
            nearest = &snap;
            nearestDistance = distance;
        }
    }
    if (nearest) {
        nearest->MoveTo(draggable, snapSpeed);
    }
}

void DragTrack::DoConnectionCheck(Moveable_Drag& draggable) {
    if (!TypeSupportsSnapConnections()) {
        return;
    }
    PlayerInput* input = KickStarter::playerInput();
    Vector3 dragForce = input ? input->GetDragForce(&draggable) : Vector3(0.0f);
    float positionAlong = draggable.GetPositionAlong();
    // A copy of the points: a hand-over can take the draggable to another track mid-walk.
    std::vector<TrackSnapData> snaps = allTrackSnapData;
    for (const TrackSnapData& snap : snaps) {
        if (std::abs(snap.GetDistanceFrom(positionAlong)) < 0.01f) {
            snap.EvaluateConnectionPoints(*this, draggable, dragForce);
        }
    }
}

// AssignColliders parents the ends to the track, so they would not go away with the draggable.
// Their whole objects are destroyed, and clearing the references lets a second call pass without
// effect.
void DragTrack::OnDisconnect(Moveable_Drag& draggable) {
    for (Platform::Ref<Platform::Collider>* end : {&draggable.minCollider, &draggable.maxCollider}) {
        if (Platform::Collider* collider = end->Get()) {
            collider->Owner().Destroy();
        }
        *end = nullptr;
    }
}

float DragTrack::GetMinDistanceToScreenPoint(Vector2 point) const {
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!camera) {
        return Infinity;
    }
    Vector3 nearest = GetGizmoPosition(GetScreenPointProportionAlong(point, Vector3(0.0f), nullptr));
    return Math::Distance(point, ScreenPoint(*camera, nearest));
}

TrackSnapData* DragTrack::GetSnapData(int regionID) {
    for (TrackSnapData& snap : allTrackSnapData) {
        if (snap.id == regionID) {
            return &snap;
        }
    }
    return nullptr;
}

const TrackSnapData* DragTrack::GetSnapData(int regionID) const {
    return const_cast<DragTrack*>(this)->GetSnapData(regionID);
}

float DragTrack::GetRegionPositionAlong(int regionID) const {
    if (const TrackSnapData* snap = GetSnapData(regionID)) {
        return snap->positionAlong;
    }
    TovelDebug::LogWarning("Could not find snap point with ID " + std::to_string(regionID) + " on Track " +
                               Owner().name,
                           const_cast<DragTrack*>(this));
    return 0.0f;
}

bool DragTrack::IsWithinTrackRegion(float trackValue, int regionID) const {
    const TrackSnapData* snap = GetSnapData(regionID);
    return snap && snap->IsWithinRegion(trackValue);
}

void DragTrack::AssignColliders(Moveable_Drag& draggable) {
    Platform::Collider* maxEnd = draggable.maxCollider.Get();
    Platform::Collider* minEnd = draggable.minCollider.Get();
    if (UsesEndColliders() && maxEnd && minEnd) {
        for (Platform::Collider* end : {maxEnd, minEnd}) {
            Platform::Transform& transform = end->GetTransform();
            // The axis is the collider's right direction in world space, so the turn is multiplied
            // on the left. Each call adds a further 90 degrees, so this step suits a new pair of
            // ends and not a repeated refresh.
            transform.SetRotation(Math::AngleAxis(90.0f, transform.Right()) * transform.Rotation());
            if (colliderMaterial) {
                end->material = colliderMaterial;
            }
        }
        maxEnd->GetTransform().SetParent(&GetTransform());
        minEnd->GetTransform().SetParent(&GetTransform());
        maxEnd->Owner().name = draggable.Owner().name + "_UpperLimit";
        minEnd->Owner().name = draggable.Owner().name + "_LowerLimit";
    }
    LimitCollisions(draggable);
}

void DragTrack::LimitCollisions(Moveable_Drag& draggable) {
    std::vector<Platform::Collider*> scene = SceneColliders();
    std::vector<Platform::Collider*> own =
        draggable.Owner().GetComponentsInChildren<Platform::Collider>(Platform::IncludeInactive::Yes);
    Platform::Collider* maxEnd = draggable.maxCollider.Get();
    Platform::Collider* minEnd = draggable.minCollider.Get();
    bool hasEnds = maxEnd && minEnd;
    auto isEnd = [&](const Platform::Collider* collider) {
        return collider == maxEnd || collider == minEnd;
    };
    if (hasEnds) {
        // The ends are first cut off from each active collider in the scene, the draggable's own
        // included, so that they block nothing else. The last loop joins them to the draggable
        // again.
        for (Platform::Collider* other : scene) {
            if (isEnd(other) || !other->IsActiveAndEnabled()) {
                continue;
            }
            for (Platform::Collider* end : {maxEnd, minEnd}) {
                if (end->IsActiveAndEnabled()) {
                    Platform::Physics::IgnoreCollision(*other, *end);
                }
            }
        }
    }
    Player* player = KickStarter::player();
    for (Platform::Collider* other : scene) {
        if (other->Owner().GetComponent<Tovel_Trigger>()) {
            continue;
        }
        for (Platform::Collider* mine : own) {
            if (mine == other || !other->IsActiveAndEnabled() || !mine->IsActiveAndEnabled()) {
                continue;
            }
            // Plain scenery keeps this default: a collider with no rigid body is ignored, so the
            // draggable passes through it. Apart from the player, a collider with a body still
            // collides, unless it sits on the draggable's own object or is a Moveable while
            // ignoreMoveableRigidbodies is set.
            bool ignore = true;
            if (isEnd(other)) {
                ignore = false;
            } else if (player && (&other->Owner() == &player->Owner() ||
                                  player->Owner().IsAncestorOf(other->Owner()))) {
                ignore = draggable.ignorePlayerCollider;
            } else if (other->AttachedRigidbody()) {
                ignore = &other->Owner() == &draggable.Owner() ||
                         (other->Owner().GetComponent<Moveable>() && draggable.ignoreMoveableRigidbodies);
            }
            Platform::Physics::IgnoreCollision(*other, *mine, ignore);
        }
    }
    // Must come after the first loop, which switched these same pairs off: the ends have to stop
    // this draggable.
    if (hasEnds) {
        for (Platform::Collider* mine : own) {
            if (!mine->IsActiveAndEnabled()) {
                continue;
            }
            Platform::Physics::IgnoreCollision(*mine, *maxEnd, false);
            Platform::Physics::IgnoreCollision(*mine, *minEnd, false);
        }
    }
}

// The point is taken relative to the pivot, turned and shifted back: (3, 0, 0) about (1, 0, 0) by
// 180 degrees around the y axis becomes (2, 0, 0), then (-2, 0, 0), and ends at (-1, 0, 0).
Vector3 DragTrack::RotatePointAroundPivot(Vector3 point, Vector3 pivot, Platform::Quaternion rotation) {
    return Math::Rotate(rotation, point - pivot) + pivot;
}

} // namespace Tovel
