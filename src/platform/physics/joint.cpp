#include "platform/physics/joint.h"

#include "platform/physics/rigidbody.h"

namespace Platform {

void Joint::Describe(Type<Joint>& type) {
    FIELDS(type, connectedBody, anchor, breakForce, breakTorque, enableCollision);
}

// TODO(Rigidbody): hold the bodies in the physics step and break.
void Joint::OnEnable() {}
void Joint::OnDisable() {}
void Joint::OnDestroy() {}

void FixedJoint::Describe(Type<FixedJoint>&) {}

void JointLimits::Describe(Type<JointLimits>& type) {
    FIELDS(type, min, max);
}

void HingeJoint::Describe(Type<HingeJoint>& type) {
    FIELDS(type, axis, useLimits, limits);
}

float HingeJoint::Angle() const {
    return 0.0f;
}

DEFINE_TYPE(Joint)
DEFINE_TYPE(FixedJoint)
DEFINE_TYPE(HingeJoint)

} // namespace Platform
