/*
 * Carries out a `Rigidbody` component's calls on its Bullet object. The body joins the 3D world
 * when first enabled and leaves it when destroyed, and a serial of 0 means that it is in none.
 * Methods reach the engine's object through `BodyAccess::Of`, which first brings it up to the
 * component's fields and transform. Without a body, velocities read as zero, poses come from the
 * transform, and forces do nothing. `SetPosition` and `SetRotation` place the body at once, while
 * `MovePosition` and `MoveRotation` leave a target on it.
 */
#include "platform/physics/rigidbody.h"

#include "platform/base/log.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/physics.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <cmath>

namespace Platform {

namespace {

bool Finite(Vector3 value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

/// A vector that is not finite would spoil the whole world's solve, so it is refused with a word.
bool Accepts(const Rigidbody& body, Vector3 value, const char* what) {
    if (Finite(value)) {
        return true;
    }
    Log::Error("Rigidbody on '{}' refuses a {} that is not finite", body.Owner().name, what);
    return false;
}

// Asks whether a runtime exists before touching the current one, and uses `Find` so that reading a
// body never makes a world.
Physics3DWorld* WorldOf(const Rigidbody& body) {
    if (body.Serial() == 0 || !Runtime::Exists()) {
        return nullptr;
    }
    return Physics3DWorld::Find(Runtime::Current());
}

} // namespace

/// The engine's side of a body, with its fields and its transform's pose pushed to it; null while the body
/// is in no world.
struct BodyAccess {
    // The getters come through here too, so even reading a velocity can write to the engine's
    // object. Fetch the body anew in each call, since it is null once the component has left the
    // world.
    static Physics3DWorld::Body* Of(const Rigidbody& rigidbody) {
        Physics3DWorld* world = WorldOf(rigidbody);
        Physics3DWorld::Body* body = world != nullptr ? world->FindBody(rigidbody.Serial()) : nullptr;
        if (body != nullptr) {
            world->ApplyFields(*body);
            world->FollowTransform(*body);
        }
        return body;
    }
};

void Rigidbody::Describe(Type<Rigidbody>& type) {
    FIELDS(type, mass, drag, angularDrag, useGravity, isKinematic, constraints, maxAngularVelocity);
    METHODS(type, WakeUp, Sleep);
}

// The serial test keeps a body that is disabled and enabled again from being added twice.
void Rigidbody::OnEnable() {
    if (serial == 0) {
        Physics3DWorld::Of(Runtime::Current()).AddBody(*this);
    }
}

// The runtime may already be gone, in which case there is no world to leave. Clearing the serial
// sends later calls down the paths for a body without a world.
void Rigidbody::OnDestroy() {
    if (serial != 0 && Runtime::Exists()) {
        if (Physics3DWorld* world = Physics3DWorld::Find(Runtime::Current())) {
            world->RemoveBody(*this);
        }
    }
    serial = 0;
}

Vector3 Rigidbody::Velocity() const {
    Physics3DWorld::Body* body = BodyAccess::Of(*this);
    return body != nullptr ? FromBullet(body->object->getLinearVelocity()) : Vector3(0.0f);
}

void Rigidbody::SetVelocity(Vector3 value) {
    Physics3DWorld::Body* body = BodyAccess::Of(*this);
    // The kinematic test comes before `Accepts`, so a kinematic body ignores the call without
    // logging, whatever the value.
    if (body == nullptr || isKinematic || !Accepts(*this, value, "velocity")) {
        return;
    }
    body->object->setLinearVelocity(ToBullet(value));
    // Setting a velocity does not wake a sleeping Bullet body, which would then stay where it is.
    body->object->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
    Physics3DWorld::Body* body = BodyAccess::Of(*this);
    return body != nullptr ? FromBullet(body->object->getAngularVelocity()) : Vector3(0.0f);
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
    Physics3DWorld::Body* body = BodyAccess::Of(*this);
    if (body == nullptr || isKinematic || !Accepts(*this, value, "angular velocity")) {
        return;
    }
    body->object->setAngularVelocity(ToBullet(value));
    body->object->activate(true);
}

// While the body is in the world the engine's pose is the answer; otherwise its object may not be
// kept up, so the transform's is.
Vector3 Rigidbody::Position() const {
    Physics3DWorld::Body* body = BodyAccess::Of(*this);
    if (body == nullptr || !body->inWorld) {
        return GetTransform().Position();
    }
    return FromBullet(body->object->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::Rotation() const {
    Physics3DWorld::Body* body = BodyAccess::Of(*this);
    if (body == nullptr || !body->inWorld) {
        return GetTransform().Rotation();
    }
    return FromBullet(body->object->getWorldTransform().getRotation());
}

namespace {

/// Places the body and its transform together, with no sweep between.
void Place(Rigidbody& rigidbody, Physics3DWorld::Body* body) {
    if (body == nullptr) {
        return;
    }
    // The pose is read back from the transform, so callers must set that first. Without a body,
    // the transform alone has moved.
    body->PlaceAt(rigidbody.GetTransform().Position(), rigidbody.GetTransform().Rotation());
    body->object->activate(true);
}

} // namespace

void Rigidbody::SetPosition(Vector3 value) {
    if (!Accepts(*this, value, "position")) {
        return;
    }
    GetTransform().SetPosition(value);
    Place(*this, BodyAccess::Of(*this));
}

void Rigidbody::SetRotation(Quaternion value) {
    GetTransform().SetRotation(value);
    Place(*this, BodyAccess::Of(*this));
}

// Outside the world there is nothing to carry out a later move, so the body is placed at once.
void Rigidbody::MovePosition(Vector3 value) {
    if (!Accepts(*this, value, "position")) {
        return;
    }
    Physics3DWorld::Body* body = BodyAccess::Of(*this);
    if (body == nullptr || !body->inWorld) {
        SetPosition(value);
        return;
    }
    // Neither the body nor its transform moves in this call, and a second call before the target
    // is taken up replaces the first.
    body->movePosition = value;
}

void Rigidbody::MoveRotation(Quaternion value) {
    Physics3DWorld::Body* body = BodyAccess::Of(*this);
    if (body == nullptr || !body->inWorld) {
        SetRotation(value);
        return;
    }
    // Kept apart from the position target, so a body can be given both, in either order.
    body->moveRotation = value;
}

// The modes differ in whether mass counts and whether the change is spread over a step. With a
// mass of 2 and a value of 10, `Force` accelerates by 5 and `Acceleration` by 10, while `Impulse`
// changes the velocity by 5 at once and `VelocityChange` by 10.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    Physics3DWorld::Body* body = BodyAccess::Of(*this);
    if (body == nullptr || isKinematic || !Accepts(*this, force, "force")) {
        return;
    }
    btRigidBody& object = *body->object;
    btVector3 value = ToBullet(force);
    switch (mode) {
    case ForceMode::Force:
        object.applyCentralForce(value);
        break;
    case ForceMode::Acceleration:
        // Bullet divides a force by the mass, so multiplying by it first cancels that out.
        object.applyCentralForce(value * body->mass);
        break;
    case ForceMode::Impulse:
        object.applyCentralImpulse(value);
        break;
    case ForceMode::VelocityChange:
        // Bullet's force and impulse calls apply the linear factor themselves, but setting the
        // velocity does not. Without it here, an axis with a factor of 0 would still pick up
        // speed.
        object.setLinearVelocity(object.getLinearVelocity() + value * object.getLinearFactor());
        break;
    }
    object.activate(true);
}

// Like `AddForce`, but the inertia tensor takes the place of the mass: `Force` and `Impulse` turn
// a body less the more inertia it has about the axis, and the other two modes leave inertia out by
// writing the angular velocity directly.
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    Physics3DWorld::Body* body = BodyAccess::Of(*this);
    if (body == nullptr || isKinematic || !Accepts(*this, torque, "torque")) {
        return;
    }
    btRigidBody& object = *body->object;
    btVector3 value = ToBullet(torque);
    switch (mode) {
    case ForceMode::Force:
        object.applyTorque(value);
        break;
    case ForceMode::Acceleration: {
        // Over one step, whatever the spread of mass.
        float step = Runtime::Current().time.fixedDeltaTime;
        // The gain is added at once rather than gathered as a torque: 50 radians per second
        // squared with a step of 0.02 adds 1 radian per second. The angular factor keeps locked
        // axes still.
        object.setAngularVelocity(object.getAngularVelocity() + value * step * object.getAngularFactor());
        break;
    }
    case ForceMode::Impulse:
        object.applyTorqueImpulse(value);
        break;
    case ForceMode::VelocityChange:
        object.setAngularVelocity(object.getAngularVelocity() + value * object.getAngularFactor());
        break;
    }
    object.activate(true);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    Physics3DWorld::Body* body = BodyAccess::Of(*this);
    if (body == nullptr || isKinematic || !Accepts(*this, force, "force") ||
        !Accepts(*this, position, "position")) {
        return;
    }
    btRigidBody& object = *body->object;
    btVector3 value = ToBullet(force);
    // Bullet wants the point relative to the centre of mass, in world axes. For a centre at (1, 0,
    // 0) and a point at (3, 0, 0) the offset is (2, 0, 0), so a force of (0, 5, 0) also gives a
    // torque of 10 about z.
    btVector3 offset = ToBullet(position) - object.getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force:
        object.applyForce(value, offset);
        break;
    case ForceMode::Acceleration:
        // The mass cancels for the straight-line part only; the spin still depends on the body's
        // inertia.
        object.applyForce(value * body->mass, offset);
        break;
    case ForceMode::Impulse:
        object.applyImpulse(value, offset);
        break;
    case ForceMode::VelocityChange:
        // An impulse of mass times value changes the linear velocity by exactly the value on free
        // axes, and the offset adds spin in the same call.
        object.applyImpulse(value * body->mass, offset);
        break;
    }
    object.activate(true);
}

// False for a body in no world, so false does not prove that it is being simulated.
bool Rigidbody::IsSleeping() const {
    Physics3DWorld::Body* body = BodyAccess::Of(*this);
    return body != nullptr && body->object->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (Physics3DWorld::Body* body = BodyAccess::Of(*this)) {
        // This also restarts Bullet's count of time at rest, so the body does not fall asleep
        // again straight away.
        body->object->activate(true);
    }
}

void Rigidbody::Sleep() {
    Physics3DWorld::Body* body = BodyAccess::Of(*this);
    if (body == nullptr || isKinematic) {
        return;
    }
    // Both velocities are cleared before the state changes; otherwise the body would take up its
    // old motion when next woken.
    body->object->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body->object->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body->object->setActivationState(ISLAND_SLEEPING);
}

DEFINE_TYPE(Rigidbody)

} // namespace Platform
