/*
 * Carries a draggable round an arc by turning both its place and its rotation about the track's
 * forward axis, so that its right axis points out from the centre and its up axis runs along the
 * arc. Pushes, velocity and drag are therefore measured on the draggable's up axis. Connect
 * records the start point that SetPositionAlong and AssignColliders rotate, so it has to run
 * before they use it. A draggable with a rigid body is moved by forces and pulled back onto the
 * arc in UpdateDraggable; one without is placed straight from a position value.
 */
#include "core/kick_starter.h"
#include "core/vund_game.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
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

void DragTrack_Curved::Describe(Platform::Type<DragTrack_Curved>& type) {
    FIELDS(type, maxAngle, radius, doLoop, generateColliders, startPosition);
}
DEFINE_TYPE(DragTrack_Curved)

float DragTrack_Curved::EffectiveAngle() const {
    return Loops() ? 360.0f : maxAngle;
}

Vector3 DragTrack_Curved::StartPoint() const {
    // A flag is needed because any vector, the origin included, can be a real start point. Once
    // Connect has set it, the recorded point is used here until the next Connect replaces it.
    if (startPositionSet) {
        return startPosition;
    }
    Platform::Transform& own = GetTransform();
    return own.Position() + own.Right() * radius;
}

float DragTrack_Curved::GetDecimalAlong(const Moveable_Drag& draggable) const {
    float angle = EffectiveAngle();
    if (angle == 0.0f) {
        return 0.0f;
    }
    Platform::Transform& own = GetTransform();
    Vector3 offset = draggable.GetTransform().Position() - own.Position();
    // Measured from the left axis and signed by the up axis, so that 180 minus it is the turn from
    // the start, 0 to 360 degrees: straight up gives 90 and a turn of 90, straight down gives -90
    // and a turn of 270.
    float fromLeft = Math::Angle(-own.Right(), offset);
    if (Math::Dot(offset, own.Up()) < 0.0f) {
        fromLeft = -fromLeft;
    }
    float turned = 180.0f - fromLeft;
    // The part of the circle outside the arc is split at its middle. With maxAngle 60 the split is
    // at 210 degrees: a draggable at 350 lies just behind the start and reads 0, while one at 90
    // lies past the end and reads 90 / 60 = 1.5.
    if (!Loops() && turned > 180.0f + maxAngle / 2.0f) {
        return 0.0f;
    }
    return turned / angle;
}

void DragTrack_Curved::SetPositionAlong(float proportionAlong, Moveable_Drag& draggable) {
    // Connect comes first because it refreshes startPosition from the track's current pose, and
    // that is the point rotated below; an old one would misplace the draggable after the track had
    // moved.
    Connect(draggable);
    DragTrack::SetPositionAlong(proportionAlong, draggable);
    Platform::Transform& own = GetTransform();
    Platform::Quaternion turn = Math::AngleAxis(EffectiveAngle() * proportionAlong, own.Forward());
    draggable.GetTransform().SetPositionAndRotation(
        RotatePointAroundPivot(startPosition, own.Position(), turn), turn * own.Rotation());
    if (UsesEndColliders()) {
        UpdateColliders(proportionAlong, draggable);
    }
}

void DragTrack_Curved::Connect(Moveable_Drag& draggable) {
    Platform::Transform& own = GetTransform();
    startPosition = own.Position() + own.Right() * radius;
    startPositionSet = true;
    AssignColliders(draggable);
}

void DragTrack_Curved::ApplyDragForce(Vector3 force, Moveable_Drag& draggable) {
    float along = GetForceDotProduct(force, draggable);
    if (Tracks::PointsAgainst(draggable.dragTrackDirection, along)) {
        return;
    }
    if (!draggable.UsesRigidbody()) {
        DragWithoutBody(draggable, along, GetForceDotProduct(Math::Normalize(force), draggable));
        return;
    }
    draggable.Body()->AddForce(draggable.GetTransform().Up() * along);
}

float DragTrack_Curved::GetScreenPointProportionAlong(Vector2 point, Vector3, const Moveable_Drag*) const {
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!camera) {
        return 0.0f;
    }
    Platform::Transform& own = GetTransform();
    Vector2 centre = Tracks::ScreenPoint(*camera, own.Position());
    Vector2 start = Tracks::ScreenPoint(*camera, GetGizmoPosition(0.0f));
    Vector2 end = Tracks::ScreenPoint(*camera, GetGizmoPosition(1.0f));
    float angle = VundGame::SignedAngle(start - centre, point - centre);
    float extent = VundGame::SignedAngle(start - centre, end - centre);
    // Seen from behind, the arc runs the other way round on screen, so both angles change sign
    // together and still agree with each other.
    if (Math::Dot(own.Forward(), camera->GetTransform().Forward()) < 0.0f) {
        angle = -angle;
        extent = -extent;
    }
    return Tracks::ArcProportion(angle, extent, Loops());
}

void DragTrack_Curved::ApplyAutoForce(float position, float speed, Moveable_Drag& draggable,
                                      bool ignoreMaxSpeed) {
    if (!draggable.UsesRigidbody()) {
        SetPositionAlong(Math::Lerp(draggable.trackValue, position, DeltaTime() * speed * 100.0f), draggable);
        return;
    }
    Tracks::PushBodyTowards(draggable, GetForceToPosition(draggable, position), speed, ignoreMaxSpeed);
}

void DragTrack_Curved::UpdateDraggable(Moveable_Drag& draggable) {
    // Read before SnapToTrack clamps the pose onto the arc, so an overshoot such as 1.5 still
    // reaches UpdateColliders, which then leaves the colliders as they are.
    draggable.trackValue = GetDecimalAlong(draggable);
    SnapToTrack(draggable, false);
    if (UsesEndColliders()) {
        UpdateColliders(draggable.trackValue, draggable);
    }
    DragTrack::UpdateDraggable(draggable);
}

void DragTrack_Curved::SnapToTrack(Moveable_Drag& draggable, bool onStart) {
    Platform::Transform& moved = draggable.GetTransform();
    if (Platform::Rigidbody* body = draggable.UsesRigidbody() ? draggable.Body() : nullptr) {
        // Done before the pose changes: the velocity keeps its part along the arc and loses the
        // part that would carry the body off it.
        Vector3 up = moved.Up();
        body->SetVelocity(up * Math::Dot(body->Velocity(), up));
    }
    Platform::Transform& own = GetTransform();
    float proportion = Math::Clamp01(GetDecimalAlong(draggable));
    moved.SetRotation(Math::AngleAxis(EffectiveAngle() * proportion, own.Forward()) * own.Rotation());
    // Relies on the rotation set just above: the new right axis points from the centre to the
    // draggable's place on the arc.
    moved.SetPosition(own.Position() + moved.Right() * radius);
    if (onStart) {
        SetPositionAlong(proportion, draggable);
    }
}

Vector3 DragTrack_Curved::GetGizmoPosition(float proportionAlong) const {
    Platform::Transform& own = GetTransform();
    Platform::Quaternion turn = Math::AngleAxis(EffectiveAngle() * proportionAlong, own.Forward());
    return RotatePointAroundPivot(StartPoint(), own.Position(), turn);
}

Vector3 DragTrack_Curved::GetForceToPosition(const Moveable_Drag& draggable,
                                             float targetProportionAlong) const {
    // The sign gives the direction and the size fades as the target nears: from 0.25 to 0.75 the
    // push is 500 along the draggable's up axis, from 0.7 to 0.75 it is 50.
    float difference = Math::Clamp01(targetProportionAlong) - draggable.trackValue;
    if (Loops()) {
        difference = Tracks::WrapDifference(difference);
    }
    return draggable.GetTransform().Up() * difference * 1000.0f;
}

float DragTrack_Curved::GetMoveSoundIntensity(float deltaTrackPosition) const {
    return std::abs(deltaTrackPosition) * DeltaTime() * 2500.0f * EffectiveAngle();
}

float DragTrack_Curved::GetForceDotProduct(Vector3 force, const Moveable_Drag& draggable) const {
    return Math::Dot(force, draggable.GetTransform().Up());
}

// The halves matter on a nearly closed arc, where the two ends stand close together. With maxAngle
// 350 and colliders set 10 degrees beyond the ends, the far one sits at 360, right on the start
// point, and would catch a draggable resting there. At exactly 0.5 the start's collider is the one
// left on.
void DragTrack_Curved::UpdateColliders(float value, Moveable_Drag& draggable) {
    if (value > 1.0f || !draggable.UsesRigidbody()) {
        return;
    }
    if (Platform::Collider* minEnd = draggable.minCollider.Get()) {
        minEnd->SetEnabled(value <= 0.5f);
    }
    if (Platform::Collider* maxEnd = draggable.maxCollider.Get()) {
        maxEnd->SetEnabled(value > 0.5f);
    }
}

void DragTrack_Curved::AssignColliders(Moveable_Drag& draggable) {
    if (UsesEndColliders() && draggable.UsesRigidbody() && Tracks::MakeEndColliders(draggable)) {
        Platform::Transform& own = GetTransform();
        // Past each end by the angle the draggable's own radius takes up on the arc.
        float reach = radius > 0.0f ? Math::Clamp(draggable.colliderRadius / radius, -1.0f, 1.0f) : 0.0f;
        // The clamp keeps asin within its domain when the draggable is larger than the arc. A
        // collider radius of 0.2 on an arc of radius 2 gives about 5.7 degrees, so a 60 degree arc
        // has its colliders at about 65.7 and -5.7.
        float beyond = std::asin(reach) * Math::Rad2Deg;
        auto place = [&](Platform::Collider& end, Vector3 up, float angle) {
            Platform::Quaternion turn = Math::AngleAxis(angle, own.Forward());
            Platform::Transform& transform = end.GetTransform();
            transform.SetPositionAndRotation(RotatePointAroundPivot(startPosition, own.Position(), turn),
                                             turn * Math::LookRotation(own.Forward(), up));
        };
        place(*draggable.maxCollider, -own.Up(), maxAngle + beyond);
        place(*draggable.minCollider, own.Up(), -beyond);
    }
    // Runs even when no colliders were made, because the base also sets which colliders ignore
    // each other; it follows the placing because it goes on to turn and parent them.
    DragTrack::AssignColliders(draggable);
}

} // namespace Tovel
