#pragma once
/// A solid body that the physics step moves: it falls, is pushed by forces and torques, slows under its
/// drags, and rests on the colliders around it. Its shape is made of the solid colliders on its object and
/// on descendants that have no body of their own; triggers among them stay triggers and ride along, and mesh
/// colliders stay scenery, since the solver cannot move hollow triangles.
///
/// The body joins the world when first enabled. Each fixed step reads its fields, moves it, and writes its
/// pose back to the transform; a transform moved by hand in between teleports it. A kinematic body is not
/// moved by the solver: it follows its transform, or `MovePosition` and `MoveRotation`, and pushes others.

#include "platform/base/math.h"
#include "platform/object/enum.h"
#include "platform/scene/component.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Platform {

class Collider;

/// How `AddForce` and `AddTorque` read their vector.
enum class ForceMode {
    Force,          ///< newtons, spread over the next step: Δv = F ÷ mass × step
    Acceleration,   ///< as a force, whatever the mass: Δv = a × step
    Impulse,        ///< newton-seconds, at once: Δv = I ÷ mass
    VelocityChange, ///< at once, whatever the mass: Δv = v
};

/// Axes, in world space, that the solver may not move or turn the body along. Combined with `|`.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

template <>
struct EnumRange<RigidbodyConstraints> {
    static constexpr int min = 0;
    static constexpr int max = 127;
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                             static_cast<int>(RigidbodyConstraints::FreezeAll));
}
/// Whether any of `axes` is frozen in `constraints`.
constexpr bool AnyFrozen(RigidbodyConstraints constraints, RigidbodyConstraints axes) {
    return (constraints & axes) != RigidbodyConstraints::None;
}

class Rigidbody final : public Component {
    DESCRIBED(Rigidbody, Component)

public:
    /// Kilograms; a mass at or below zero is taken as a small positive one, so nothing divides by zero.
    float mass = 1.0f;
    /// Share of the velocity lost per second: each step keeps 1 − drag × step of it, never less than none.
    float drag = 0.0f;
    /// The same for the angular velocity.
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    /// Radians per second; the spin is cut down to it after each step.
    float maxAngularVelocity = 7.0f;

    /// Metres per second, world space. Setting either wakes the body; a kinematic body ignores it.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 value);
    /// Radians per second about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 value);

    /// The body's pose in the world, as the last step left it or as it was last placed.
    Vector3 Position() const;
    Quaternion Rotation() const;
    /// Places the body and its transform at once, with no sweep between.
    void SetPosition(Vector3 value);
    void SetRotation(Quaternion value);
    /// Moves the body there during the next step: a kinematic body carries what it meets, a dynamic one
    /// is placed there with its velocity kept.
    void MovePosition(Vector3 value);
    void MoveRotation(Quaternion value);

    /// Frozen axes and a kinematic body take no part of these. They wake the body.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// A force at a world point, which turns the body about its centre as well.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);

    /// A body that has rested for a while sleeps until something touches, pushes or wakes it.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    /// The world's key for this body; 0 while it is in no world.
    uint64_t Serial() const { return serial; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class Physics3DWorld;
    uint64_t serial = 0;
};

/// One point where two colliders touch, in world space. `normal` points from the other collider towards
/// this one.
struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    /// Negative while the shapes overlap.
    float separation = 0.0f;
};

/// What a contact report hands to a component: the other side of the contact. The pointers hold only for
/// the call.
struct Collision {
    /// The other collider; never null in a report.
    Collider* collider = nullptr;
    /// The other body, or null when the other collider is scenery.
    Rigidbody* rigidbody = nullptr;
    /// Velocity of the other side relative to this one as they met, before the step pushed them apart.
    Vector3 relativeVelocity{0.0f};
    /// The push the solver gave this side over the last step, in newton-seconds.
    Vector3 impulse{0.0f};
    std::vector<ContactPoint> contacts;
};

/// Contact reports for components that want the whole `Collision`. Others can describe `OnCollisionEnter`,
/// `OnCollisionStay` or `OnCollisionExit` instead, taking nothing or the other object's name. Reports go to
/// the collider's object and, when the body sits on another object, to the body's object too.
class CollisionListener {
public:
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}

protected:
    ~CollisionListener() = default;
};

} // namespace Platform
