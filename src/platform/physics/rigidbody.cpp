#include "platform/physics/rigidbody.h"

#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Platform {

void Rigidbody::Describe(Type<Rigidbody>& type) {
    FIELDS(type, mass, drag, angularDrag, useGravity, isKinematic, constraints, maxAngularVelocity);
    METHODS(type, WakeUp, Sleep);
}

// TODO(Rigidbody): join the world, step, report contacts.
void Rigidbody::OnEnable() {}
void Rigidbody::OnDestroy() {}
Vector3 Rigidbody::Velocity() const {
    return Vector3(0.0f);
}
void Rigidbody::SetVelocity(Vector3) {}
Vector3 Rigidbody::AngularVelocity() const {
    return Vector3(0.0f);
}
void Rigidbody::SetAngularVelocity(Vector3) {}
Vector3 Rigidbody::Position() const {
    return GetTransform().Position();
}
Quaternion Rigidbody::Rotation() const {
    return GetTransform().Rotation();
}
void Rigidbody::SetPosition(Vector3 value) {
    GetTransform().SetPosition(value);
}
void Rigidbody::SetRotation(Quaternion value) {
    GetTransform().SetRotation(value);
}
void Rigidbody::MovePosition(Vector3 value) {
    SetPosition(value);
}
void Rigidbody::MoveRotation(Quaternion value) {
    SetRotation(value);
}
void Rigidbody::AddForce(Vector3, ForceMode) {}
void Rigidbody::AddTorque(Vector3, ForceMode) {}
void Rigidbody::AddForceAtPosition(Vector3, Vector3, ForceMode) {}
bool Rigidbody::IsSleeping() const {
    return false;
}
void Rigidbody::WakeUp() {}
void Rigidbody::Sleep() {}

DEFINE_TYPE(Rigidbody)

} // namespace Platform
