/*
 * Gives the drag tracks helpers that keep no state and work on the draggable or the values passed
 * in. The two body functions share LimitedChange, which turns a force into a capped target
 * velocity. ArcProportion and WrapDifference both deal with the seam of a closed loop, one in
 * degrees and one in track lengths.
 */
#include "world/movables/track_helpers.h"

#include "core/resource.h"
#include "core/vund_game.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "world/movables/moveable_drag.h"

#include <cmath>

namespace Tovel::Tracks {

using Platform::Vector2;
using Platform::Vector3;
namespace Math = Platform::Math;

bool PointsAgainst(DragTrackDirection direction, float along) {
    return (direction == DragTrackDirection::ForwardOnly && along < 0.0f) ||
           (direction == DragTrackDirection::BackwardOnly && along > 0.0f);
}

Vector2 ScreenPoint(const Platform::Camera& camera, Vector3 world) {
    Vector3 screen = camera.WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

float UnsignedAngle(Vector2 from, Vector2 to) {
    return std::abs(VundGame::SignedAngle(from, to));
}

float ArcProportion(float angle, float extent, bool loops) {
    if (extent < 0.0f) {
        extent += 360.0f;
    }
    if (loops) {
        extent = 360.0f;
    }
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    // Puts the jump between the two ways round opposite the middle of the arc, so a pointer just
    // before the start reads slightly negative. With an extent of 90 the limit is 225: an angle of
    // -10 became 350 and returns to -10, about -0.11 of the arc, while 200 stays beyond the end.
    if (angle > 180.0f + extent / 2.0f) {
        angle -= 360.0f;
    }
    return extent > 0.0f ? angle / extent : 0.0f;
}

namespace {

Vector3 LimitedChange(Moveable_Drag& draggable, Platform::Rigidbody& body, Vector3 force, float speed,
                      bool ignoreMaxSpeed) {
    Vector3 wanted = force * speed / body.mass;
    if (!ignoreMaxSpeed) {
        wanted = Math::ClampMagnitude(wanted, draggable.maxSpeed);
    }
    return wanted;
}

} // namespace

void PushBodyTowards(Moveable_Drag& draggable, Vector3 force, float speed, bool ignoreMaxSpeed) {
    Platform::Rigidbody* body = draggable.Body();
    if (!body || body->mass <= 0.0f) {
        return;
    }
    Vector3 wanted = LimitedChange(draggable, *body, force, speed, ignoreMaxSpeed);
    // Adding only the difference brings the body to the wanted velocity instead of piling up speed
    // at each call: wanted 3 and current 2 adds 1.
    body->AddForce(wanted - body->Velocity(), Platform::ForceMode::VelocityChange);
}

void TurnBodyTowards(Moveable_Drag& draggable, Vector3 torque, float speed, bool ignoreMaxSpeed) {
    Platform::Rigidbody* body = draggable.Body();
    if (!body || body->mass <= 0.0f) {
        return;
    }
    Vector3 wanted = LimitedChange(draggable, *body, torque, speed, ignoreMaxSpeed);
    body->AddTorque(wanted - body->AngularVelocity(), Platform::ForceMode::VelocityChange);
}

bool MakeEndColliders(Moveable_Drag& draggable) {
    for (Platform::Ref<Platform::Collider>* end : {&draggable.maxCollider, &draggable.minCollider}) {
        if (*end) {
            continue;
        }
        Platform::Collider* original = Resource::DragCollider();
        if (!original) {
            return false;
        }
        Platform::SceneObject& copy = Platform::Instantiate(original->Owner());
        *end = copy.GetComponent<Platform::Collider>();
    }
    return draggable.maxCollider && draggable.minCollider;
}

float WrapDifference(float difference) {
    // Going from 0.95 to 0.05 gives -0.9, which becomes 0.1, the short way over the seam.
    while (difference > 0.5f) {
        difference -= 1.0f;
    }
    while (difference < -0.5f) {
        difference += 1.0f;
    }
    return difference;
}

} // namespace Tovel::Tracks
