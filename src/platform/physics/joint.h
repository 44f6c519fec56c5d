#pragma once
/// Joints hold a body to another body, or to a point in the world, in the physics step. One sits on the
/// object of the body it holds; `connectedBody` names the other side, or the world when empty. A joint that
/// is pulled harder than its `breakForce`, or twisted past its `breakTorque`, breaks once: it reports
/// `OnJointBreak` to the components of its object and is then destroyed.

#include "platform/base/math.h"
#include "platform/object/object.h"
#include "platform/scene/component.h"

#include <cstdint>
#include <limits>

namespace Platform {

class Rigidbody;

class Joint : public Component {
    DESCRIBED(Joint, Component)

public:
    static constexpr float Unbreakable = std::numeric_limits<float>::infinity();

    /// The other side; empty holds the body to the world where it stands.
    Ref<Rigidbody> connectedBody;
    /// Where the joint holds, in its own object's space.
    Vector3 anchor{0.0f};
    /// Newtons and newton-metres; a joint strained past either breaks at the end of that step.
    float breakForce = Unbreakable;
    float breakTorque = Unbreakable;
    /// Whether the two bodies still collide with each other.
    bool enableCollision = false;

    /// The force and torque the joint applied to its own body over the last step, in world space.
    Vector3 CurrentForce() const { return currentForce; }
    Vector3 CurrentTorque() const { return currentTorque; }

    /// The world's key for this joint; 0 while it is in no world.
    uint64_t Serial() const { return serial; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class Physics3DWorld;
    uint64_t serial = 0;
    Vector3 currentForce{0.0f};
    Vector3 currentTorque{0.0f};
};

/// Holds the two sides in the pose they had when the joint was made.
class FixedJoint final : public Joint {
    DESCRIBED(FixedJoint, Joint)
};

/// Limits of a hinge, in degrees either side of the pose the joint was made in.
struct JointLimits {
    static void Describe(Type<JointLimits>& type);
    float min = 0.0f;
    float max = 0.0f;
};

/// Lets the two sides turn about one axis through the anchor, optionally between limits.
class HingeJoint final : public Joint {
    DESCRIBED(HingeJoint, Joint)

public:
    /// In the object's own space; a zero axis is taken as its right axis.
    Vector3 axis{1.0f, 0.0f, 0.0f};
    bool useLimits = false;
    JointLimits limits;

    /// Degrees the joint's own body has turned about `axis` (by the right-hand rule) relative to the other
    /// side, since the joint was made.
    float Angle() const;
};

/// What a joint's break hands to a component that wants it: the force, in newtons, that broke it. Others can
/// describe `OnJointBreak`, taking that force as a float, or nothing. A joint disabled, or left without its
/// own body, holds nothing until it is whole again; only a break destroys it.
class JointListener {
public:
    virtual void OnJointBreak(float breakForce) {}

protected:
    ~JointListener() = default;
};

} // namespace Platform
