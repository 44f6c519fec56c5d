/*
 * Slides a draggable along the track's up axis and, if asked, rolls or screws it by an angle
 * worked out from its distance. In UpdateDraggable the pose is first projected onto the line, then
 * read as trackValue, then used for the rotation, before the base class runs its checks; the
 * reading is a plain distance and counts on that projection. Rigid bodies are pushed by forces
 * along the line and keep just the velocity that lies on it, while other draggables are placed
 * from a position value.
 */
#include "core/kick_starter.h"
#include "core/resource.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/movables/drag_track_kinds.h"
#include "world/movables/moveable_drag.h"
#include "world/movables/track_helpers.h"

#include <cmath>

namespace Tovel {

using Platform::Vector2;
using Platform::Vector3;
namespace Math = Platform::Math;

void DragTrack_Straight::Describe(Platform::Type<DragTrack_Straight>& type) {
    FIELDS(type, rotationType, maxDistance, dragMustScrew, screwThread, generateColliders);
}
DEFINE_TYPE(DragTrack_Straight)

float DragTrack_Straight::GetDecimalAlong(const Moveable_Drag& draggable) const {
    if (maxDistance <= 0.0f) {
        return 0.0f;
    }
    // The distance has no sign, so on a track 2 long a draggable 0.5 behind the start would read
    // 0.25. SnapToTrack has to put it on the line before this value is used.
    return Math::Distance(draggable.GetTransform().Position(), GetTransform().Position()) / maxDistance;
}

void DragTrack_Straight::SetPositionAlong(float proportionAlong, Moveable_Drag& draggable) {
    DragTrack::SetPositionAlong(proportionAlong, draggable);
    draggable.GetTransform().SetPosition(GetGizmoPosition(proportionAlong));
    if (rotationType != DragRotationType::None) {
        ApplyRotation(draggable, proportionAlong);
    }
}

void DragTrack_Straight::Connect(Moveable_Drag& draggable) {
    AssignColliders(draggable);
}

void DragTrack_Straight::ApplyRotation(Moveable_Drag& draggable, float proportionAlong) const {
    // The radius is a divisor below, so a draggable without one keeps its rotation.
    if (draggable.colliderRadius <= 0.0f) {
        return;
    }
    // Distance over radius is an angle in radians, halved and turned into degrees: 2 units along
    // with a radius of 0.5 gives 4, then 2 radians, about 114.6 degrees. It is worked out afresh
    // from the position, so repeated calls do not add up.
    float angle = (maxDistance * proportionAlong / draggable.colliderRadius) * 0.5f * 57.29578f;
    Platform::Transform& own = GetTransform();
    Platform::Quaternion turn = rotationType == DragRotationType::Screw
                                    ? Math::AngleAxis(angle * screwThread, own.Up())
                                    : Math::AngleAxis(angle, own.Forward());
    Platform::Quaternion rotation = turn * own.Rotation();
    if (Platform::Rigidbody* body = draggable.UsesRigidbody() ? draggable.Body() : nullptr) {
        body->SetRotation(rotation);
    } else {
        draggable.GetTransform().SetRotation(rotation);
    }
}

void DragTrack_Straight::ApplyDragForce(Vector3 force, Moveable_Drag& draggable) {
    float along = GetForceDotProduct(force, draggable);
    if (Tracks::PointsAgainst(draggable.dragTrackDirection, along)) {
        return;
    }
    if (!draggable.UsesRigidbody()) {
        DragWithoutBody(draggable, along, GetForceDotProduct(Math::Normalize(force), draggable));
        return;
    }
    Vector3 push = GetTransform().Up() * along;
    if (rotationType == DragRotationType::Screw) {
        if (dragMustScrew) {
            float grabDistance =
                Math::Distance(draggable.GetTransform().Position(), draggable.GetGrabPosition());
            if (grabDistance <= 0.0f) {
                return;
            }
            // The drag's whole strength replaces its part along the track, and `push` gives just
            // the direction. The further out the grab, the weaker the push: a force of 10 held at
            // 0.25 gives 10 * 0.4 / 0.5 = 8.
            push = Math::Normalize(push) * Math::Magnitude(force) * 0.4f / std::sqrt(grabDistance);
        }
        // The square root below is a divisor, so a thread of zero or less moves nothing.
        if (screwThread <= 0.0f) {
            return;
        }
        // A larger thread makes the screw harder to push: at 4 a push of 8 becomes 4.
        push /= std::sqrt(screwThread);
    }
    draggable.Body()->AddForce(push);
}

float DragTrack_Straight::GetScreenPointProportionAlong(Vector2 point, Vector3, const Moveable_Drag*) const {
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!camera) {
        return 0.0f;
    }
    Platform::Transform& own = GetTransform();
    Vector2 start = Tracks::ScreenPoint(*camera, own.Position());
    Vector2 end = Tracks::ScreenPoint(*camera, own.Position() + own.Up() * maxDistance);
    // Both vectors start at the far end, so the cosine below gives how far the pointer lies back
    // towards the start.
    Vector2 along = start - end;
    Vector2 toPoint = point - end;
    float trackLength = Math::Magnitude(along);
    // A track seen end-on shrinks to a point on screen and gives no line to measure along.
    if (trackLength <= 0.0f) {
        return 0.0f;
    }
    float angle = Tracks::UnsignedAngle(along, toPoint);
    // Projects the pointer onto the line and counts from the start. On a track 100 pixels long, a
    // pointer 25 back from the end gives 1 - 0.25 = 0.75; one 25 beyond it has a cosine of -1 and
    // gives 1.25.
    return 1.0f - std::cos(angle * Math::Deg2Rad) * Math::Magnitude(toPoint) / trackLength;
}

void DragTrack_Straight::ApplyAutoForce(float position, float speed, Moveable_Drag& draggable,
                                        bool ignoreMaxSpeed) {
    if (!draggable.UsesRigidbody()) {
        // Covers a share of the way that is left, not a fixed step: with a frame of 0.01 s and
        // speed 0.25 the share is 0.25, so 0.2 heading for 0.6 goes to 0.3.
        float value = Math::Lerp(draggable.trackValue, position, DeltaTime() * speed * 100.0f);
        SetPositionAlong(Loops() ? value : Math::Clamp01(value), draggable);
        return;
    }
    Tracks::PushBodyTowards(draggable, GetForceToPosition(draggable, position), speed, ignoreMaxSpeed);
}

void DragTrack_Straight::UpdateDraggable(Moveable_Drag& draggable) {
    // The order matters: the reading below is right just for a draggable already on the line, and
    // the rotation follows from that reading.
    SnapToTrack(draggable, false);
    draggable.trackValue = GetDecimalAlong(draggable);
    if (rotationType != DragRotationType::None) {
        ApplyRotation(draggable, draggable.trackValue);
    }
    DragTrack::UpdateDraggable(draggable);
}

void DragTrack_Straight::SnapToTrack(Moveable_Drag& draggable, bool onStart) {
    Platform::Transform& own = GetTransform();
    Vector3 offset = draggable.GetTransform().Position() - own.Position();
    // Unlike GetDecimalAlong this projection is signed, so a draggable behind the start gives a
    // negative value and is clamped to 0. Sideways offset drops out, and a track without length
    // puts everything at its start.
    float proportion = maxDistance > 0.0f ? Math::Clamp01(Math::Dot(offset, own.Up()) / maxDistance) : 0.0f;
    if (onStart) {
        ApplyRotation(draggable, proportion);
        draggable.ZeroVelocities();
    }
    draggable.GetTransform().SetPosition(GetGizmoPosition(proportion));
    if (Platform::Rigidbody* body = draggable.UsesRigidbody() ? draggable.Body() : nullptr) {
        // Removes sideways velocity, which would otherwise push the body off the line again before
        // the next update.
        body->SetVelocity(own.Up() * Math::Dot(body->Velocity(), own.Up()));
    }
}

bool DragTrack_Straight::IconIsStationary() const {
    return dragMovementCalculation == DragMovementCalculation::CursorPosition ||
           rotationType == DragRotationType::Roll ||
           (rotationType == DragRotationType::Screw && !dragMustScrew);
}

Vector3 DragTrack_Straight::GetGizmoPosition(float proportionAlong) const {
    Platform::Transform& own = GetTransform();
    return own.Position() + own.Up() * proportionAlong * maxDistance;
}

Vector3 DragTrack_Straight::GetForceToPosition(const Moveable_Drag& draggable,
                                               float targetProportionAlong) const {
    // Falls off in proportion to the way left and changes sign past the target: from 0.2 to 0.5 it
    // is 300 up the track, from 0.6 to 0.5 it is 100 back.
    return GetTransform().Up() * (Math::Clamp01(targetProportionAlong) - draggable.trackValue) * 1000.0f;
}

float DragTrack_Straight::GetMoveSoundIntensity(float deltaTrackPosition) const {
    // Scaling by maxDistance turns the change in position into distance covered, so tracks of
    // different lengths sound alike for the same movement.
    return maxDistance * std::abs(deltaTrackPosition) * DeltaTime() * 250000.0f;
}

float DragTrack_Straight::GetForceDotProduct(Vector3 force, const Moveable_Drag& draggable) const {
    if (Math::Equal(force, Vector3(0.0f))) {
        return 0.0f;
    }
    // Here the drag is measured against the draggable's dragVector instead of the track, so a pull
    // straight along the line counts just by its part along that vector.
    if (rotationType == DragRotationType::Screw && dragMustScrew) {
        return Math::Dot(force, draggable.dragVector);
    }
    return Math::Dot(force, GetTransform().Up());
}

void DragTrack_Straight::AssignColliders(Moveable_Drag& draggable) {
    if (UsesEndColliders() && draggable.UsesRigidbody() && Tracks::MakeEndColliders(draggable)) {
        Platform::Transform& own = GetTransform();
        Vector3 up = own.Up();
        Platform::Transform& maxEnd = draggable.maxCollider->GetTransform();
        Platform::Transform& minEnd = draggable.minCollider->GetTransform();
        // The colliders sit one draggable radius beyond the ends, because positions are measured
        // at the draggable's centre: with a length of 2 and a radius of 0.3 they are at 2.3 and
        // -0.3. Their up axes point at each other, inwards along the track.
        maxEnd.SetPositionAndRotation(own.Position() + up * (maxDistance + draggable.colliderRadius),
                                      Math::LookRotation(own.Forward(), -up));
        minEnd.SetPositionAndRotation(own.Position() - up * draggable.colliderRadius,
                                      Math::LookRotation(own.Forward(), up));
    }
    // Called with or without new colliders, since the base also decides which colliders ignore
    // each other.
    DragTrack::AssignColliders(draggable);
}

} // namespace Tovel
