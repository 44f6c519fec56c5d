/*
 * Turns a draggable in place about the track's forward axis, reading its position from the angle
 * between its up axis and the track's. No end colliders are used: KeepOnHinge runs first in
 * UpdateDraggable, puts the draggable back on the pivot, clamps its angle and counts revolutions
 * of a looping hinge. Drags and automatic moves become torques on a rigid body, or a new position
 * value where there is none. Revolution counting compares against the trackValue left from before
 * the update, so code that writes that field also affects the count.
 */
#include "core/kick_starter.h"
#include "core/vund_game.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/movables/drag_track_kinds.h"
#include "world/movables/moveable_drag.h"
#include "world/movables/track_helpers.h"

#include <algorithm>
#include <cmath>

namespace Tovel {

using Platform::Vector2;
using Platform::Vector3;
namespace Math = Platform::Math;

void DragTrack_Hinge::Describe(Platform::Type<DragTrack_Hinge>& type) {
    FIELDS(type, maxAngle, radius, doLoop, limitRevolutions, maxRevolutions, alignDragToFront);
}
DEFINE_TYPE(DragTrack_Hinge)

float DragTrack_Hinge::EffectiveAngle() const {
    // A looping hinge measures one revolution at a time, even if maxAngle is larger: 720 loops
    // too, and a half turn still reads 0.5.
    return Loops() ? 360.0f : maxAngle;
}

Vector3 DragTrack_Hinge::GetAxisOffset(Vector3 grabPosition) const {
    Platform::Transform& own = GetTransform();
    Vector3 forward = own.Forward();
    return grabPosition - (own.Position() + forward * Math::Dot(forward, grabPosition));
}

float DragTrack_Hinge::GetDecimalAlong(const Moveable_Drag& draggable) const {
    float angle = EffectiveAngle();
    if (angle == 0.0f) {
        return 0.0f;
    }
    Platform::Transform& own = GetTransform();
    Vector3 up = draggable.GetTransform().Up();
    float turned = Math::Angle(own.Up(), up);
    // The plain angle stops at 180, so the right axis tells the two halves apart. A turn of 90
    // takes up to the left and stays 90; a turn of 270 takes it to the right, where the angle is
    // again 90 and becomes 360 - 90 = 270.
    if (Math::Dot(up, own.Right()) > 0.0f) {
        turned = 360.0f - turned;
    }
    // Angles outside the range go to the nearer end: with maxAngle 60, those above 210 count as
    // behind the start and read 0, and those from 60 to 210 read above 1 for KeepOnHinge to clamp.
    if (!Loops() && turned > 180.0f + maxAngle / 2.0f) {
        return 0.0f;
    }
    return turned / angle;
}

void DragTrack_Hinge::SetPositionAlong(float proportionAlong, Moveable_Drag& draggable) {
    DragTrack::SetPositionAlong(proportionAlong, draggable);
    Platform::Transform& own = GetTransform();
    draggable.GetTransform().SetPositionAndRotation(
        own.Position(), Math::AngleAxis(EffectiveAngle() * proportionAlong, own.Forward()) * own.Rotation());
}

void DragTrack_Hinge::Connect(Moveable_Drag& draggable) {
    // KeepOnHinge takes maxRevolutions - 1 as the highest count. Left at its default of 0 that
    // would be -1, and a count of 0 would already be over the limit.
    maxRevolutions = std::max(maxRevolutions, 1);
    LimitCollisions(draggable);
}

void DragTrack_Hinge::ApplyDragForce(Vector3 force, Moveable_Drag& draggable) {
    Platform::Transform& axes = alignDragToFront ? GetTransform() : draggable.GetTransform();
    Vector3 offset = GetAxisOffset(alignDragToFront ? draggable.dragVector : draggable.GetGrabPosition());
    float along = Math::Dot(force, axes.Up());
    float share = Math::Dot(Math::Normalize(force), axes.Up());
    // An upward pull on the right of the axis turns the hinge forwards, while the same pull on the
    // left turns it backwards. The flip comes before the direction check, so that
    // dragTrackDirection is compared with the turn and not with the raw pull.
    if (Math::Dot(axes.Right(), offset) < 0.0f) {
        along = -along;
    }
    if (Tracks::PointsAgainst(draggable.dragTrackDirection, along)) {
        return;
    }
    if (!draggable.UsesRigidbody()) {
        DragWithoutBody(draggable, along, share);
        return;
    }
    float lever = Math::Magnitude(offset);
    // Grabbed on the axis itself, a push has no lever to turn it by.
    if (lever <= 0.0f) {
        return;
    }
    // Normalizing leaves just the sense of the turn from `along`; the strength comes from the
    // whole force and the lever. A force of 10 gives 5 at a lever of 0.86 and 20 at 0.215.
    Vector3 torque = Math::Normalize(draggable.GetTransform().Forward() * along) * Math::Magnitude(force) /
                     (lever / 0.43f);
    draggable.Body()->AddTorque(torque);
}

float DragTrack_Hinge::GetScreenPointProportionAlong(Vector2 point, Vector3 grabRelativePosition,
                                                     const Moveable_Drag* draggable) const {
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!camera) {
        return 0.0f;
    }
    Platform::Transform& own = GetTransform();
    bool flip = false;
    if (draggable) {
        Platform::Transform& moved = draggable->GetTransform();
        flip = Math::Dot(draggable->GetGrabPosition() - moved.Position(), moved.Right()) < 0.0f;
    }
    // Moves the centre and both ends along the axis to the depth of the grabbed point, so that
    // perspective does not skew the angles when the draggable is held far from the pivot's plane.
    Vector3 shift = own.Forward() * Math::Dot(own.Forward(), grabRelativePosition);
    Vector2 centre = Tracks::ScreenPoint(*camera, own.Position() + shift);
    Vector2 start = Tracks::ScreenPoint(*camera, GetGizmoPosition(0.0f) + shift);
    Vector2 end = Tracks::ScreenPoint(*camera, GetGizmoPosition(1.0f) + shift);
    float angle = VundGame::SignedAngle(start - centre, point - centre);
    float extent = VundGame::SignedAngle(start - centre, end - centre);
    if (Math::Dot(own.Forward(), camera->GetTransform().Forward()) < 0.0f) {
        angle = -angle;
        extent = -extent;
    }
    // A signed angle cannot show an arc of more than a half turn: 270 degrees comes out as -90,
    // and adding 360 restores it.
    if (extent < 0.0f) {
        extent += 360.0f;
    }
    // The arc is drawn on the draggable's right side. A draggable held by its left side has the
    // pointer half a turn away from that, which this makes up for.
    if (flip) {
        angle += 180.0f;
    }
    return Tracks::ArcProportion(angle, extent, Loops());
}

void DragTrack_Hinge::ApplyAutoForce(float position, float speed, Moveable_Drag& draggable,
                                     bool ignoreMaxSpeed) {
    if (!draggable.UsesRigidbody()) {
        // The first moments of a scene leave the hinge where it was set up.
        if (GameTime() <= 0.2f) {
            return;
        }
        float value = Math::Lerp(draggable.trackValue, position, DeltaTime() * speed * 100.0f);
        // Looping values are passed on as they are, since rotation wraps by itself; on a limited
        // hinge the clamp keeps the move within the ends.
        SetPositionAlong(Loops() ? value : Math::Clamp01(value), draggable);
        return;
    }
    Tracks::TurnBodyTowards(draggable, GetForceToPosition(draggable, position), speed, ignoreMaxSpeed);
}

void DragTrack_Hinge::UpdateDraggable(Moveable_Drag& draggable) {
    KeepOnHinge(draggable);
    DragTrack::UpdateDraggable(draggable);
}

void DragTrack_Hinge::KeepOnHinge(Moveable_Drag& draggable) {
    Platform::Rigidbody* body = draggable.UsesRigidbody() ? draggable.Body() : nullptr;
    auto stopSpin = [body] {
        if (body) {
            body->SetAngularVelocity(Vector3(0.0f));
        }
    };
    draggable.GetTransform().SetPosition(GetTransform().Position());
    // Saved now because SetPositionAlong overwrites trackValue, and the seam check below needs the
    // value from before.
    float previous = draggable.trackValue;
    float value = GetDecimalAlong(draggable);
    if (value < 0.0f || value > 1.0f) {
        stopSpin();
    }
    SetPositionAlong(Math::Clamp01(value), draggable);
    if (!Loops() || !limitRevolutions) {
        return;
    }
    // Positions 0 and 1 are the same pose on a loop, so a crossing shows as a jump between the
    // outer tenths: 0.95 to 0.05 adds a revolution, 0.05 to 0.95 takes one off. A step from 0.85
    // to 0.05 is not counted.
    if (previous < 0.1f && draggable.trackValue > 0.9f) {
        draggable.revolutions--;
    } else if (previous > 0.9f && draggable.trackValue < 0.1f) {
        draggable.revolutions++;
    }
    if (draggable.revolutions < 0) {
        draggable.revolutions = 0;
        SetPositionAlong(0.0f, draggable);
        // With maxRevolutions 3 the count runs from 0 to 2. Crossing forwards from 2 gives 3,
        // which is put back to 2 with the hinge held at 1.
        stopSpin();
    } else if (draggable.revolutions > maxRevolutions - 1) {
        draggable.revolutions = maxRevolutions - 1;
        SetPositionAlong(1.0f, draggable);
        stopSpin();
    }
}

void DragTrack_Hinge::SnapToTrack(Moveable_Drag& draggable, bool onStart) {
    Platform::Transform& own = GetTransform();
    draggable.GetTransform().SetPosition(own.Position());
    if (onStart) {
        // Starting resets the hinge to the track's own rotation, whatever angle the draggable had;
        // trackValue is set to match that pose.
        draggable.GetTransform().SetRotation(own.Rotation());
        draggable.trackValue = 0.0f;
    }
}

Vector3 DragTrack_Hinge::GetGizmoPosition(float proportionAlong) const {
    Platform::Transform& own = GetTransform();
    Platform::Quaternion turn = Math::AngleAxis(EffectiveAngle() * proportionAlong, own.Forward());
    // The draggable itself stays on the pivot; the radius sets the size of the arc against which
    // the pointer is measured.
    return own.Position() + Math::Rotate(turn, own.Right() * radius);
}

Vector3 DragTrack_Hinge::GetForceToPosition(const Moveable_Drag& draggable,
                                            float targetProportionAlong) const {
    float difference = Math::Clamp01(targetProportionAlong) - draggable.trackValue;
    if (Loops()) {
        difference = Tracks::WrapDifference(difference);
    }
    // Used as a torque, so the vector is the axis to turn about: from 0.2 to 0.5 it is 300 about
    // forward, and a negative difference turns back.
    return draggable.GetTransform().Forward() * difference * 1000.0f;
}

float DragTrack_Hinge::GetMoveSoundIntensity(float deltaTrackPosition) const {
    // Position change times the angle is the degrees turned, so 6 degrees counts the same as 0.1
    // of a 60 degree hinge or a sixtieth of a full circle.
    return std::abs(deltaTrackPosition) * DeltaTime() * 2500.0f * EffectiveAngle();
}

} // namespace Tovel
