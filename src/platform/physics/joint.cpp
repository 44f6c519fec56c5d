/*
 * Adds joints to the 3D world on first enabling and removes them on destruction, with `serial`
 * marking membership, and reads a hinge's angle back from its Bullet constraint.
 */
#include "platform/physics/joint.h"

#include "platform/physics/bullet_world.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/runtime.h"

namespace Platform {

void Joint::Describe(Type<Joint>& type) {
    FIELDS(type, connectedBody, anchor, breakForce, breakTorque, enableCollision);
}

void Joint::OnEnable() {
    if (serial == 0) {
        Physics3DWorld::Of(Runtime::Current()).AddJoint(*this);
    }
}

void Joint::OnDestroy() {
    if (serial != 0 && Runtime::Exists()) {
        if (Physics3DWorld* world = Physics3DWorld::Find(Runtime::Current())) {
            world->RemoveJoint(*this);
        }
    }
    // Cleared after `RemoveJoint`, while the serial could still name the joint to the world.
    serial = 0;
}

void FixedJoint::Describe(Type<FixedJoint>&) {}

void JointLimits::Describe(Type<JointLimits>& type) {
    FIELDS(type, min, max);
}

void HingeJoint::Describe(Type<HingeJoint>& type) {
    FIELDS(type, axis, useLimits, limits);
}

// Gives 0 whenever there is no hinge to read: no serial, runtime, world or entry, or an entry
// whose constraint is empty. Bullet answers in radians, hence the conversion.
float HingeJoint::Angle() const {
    if (Serial() == 0 || !Runtime::Exists()) {
        return 0.0f;
    }
    Physics3DWorld* world = Physics3DWorld::Find(Runtime::Current());
    Physics3DWorld::JointEntry* entry = world != nullptr ? world->FindJoint(Serial()) : nullptr;
    auto* hinge = entry != nullptr ? dynamic_cast<btHingeConstraint*>(entry->constraint.get()) : nullptr;
    return hinge != nullptr ? glm::degrees(hinge->getHingeAngle()) : 0.0f;
}

DEFINE_TYPE(Joint)
DEFINE_TYPE(FixedJoint)
DEFINE_TYPE(HingeJoint)

} // namespace Platform
