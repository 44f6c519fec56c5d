#pragma once
/// The solid world's records on the engine's side, shared by the files that wrap it. Not for callers, and
/// included only by this folder's source files.

#include "platform/base/math.h"
#include "platform/object/object.h"
#include "platform/physics/physics.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

class Collider;
class Joint;
class Rigidbody;

inline btVector3 ToBullet(Vector3 value) {
    return {value.x, value.y, value.z};
}

inline Vector3 FromBullet(const btVector3& value) {
    return {value.x(), value.y(), value.z()};
}

inline btQuaternion ToBullet(Quaternion value) {
    return {value.x, value.y, value.z, value.w};
}

inline Quaternion FromBullet(const btQuaternion& value) {
    return Quaternion(value.w(), value.x(), value.y(), value.z());
}

inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

/// What a collider's shape was built from; a change rebuilds it.
struct ShapeKey {
    std::array<float, 4> size{};
    Vector3 scale{0.0f};
    size_t vertexCount = 0;
    size_t indexCount = 0;
    int axis = 0;
    bool operator==(const ShapeKey&) const = default;
};

ShapeKey KeyOf(const Collider& collider, Vector3 scale);
/// Scale is baked into the shape, since the engine's spheres and capsules cannot stretch. A mesh's
/// triangles go to `mesh`, which must live as long as the shape.
std::unique_ptr<btCollisionShape> BuildShape(const Collider& collider, Vector3 scale,
                                             std::unique_ptr<btTriangleMesh>& mesh);

/// Gives the engine's object the surface of `collider`'s material, or the default surface.
void ApplySurface(btCollisionObject& object, const Collider* collider);

/// Marks a collision object that is a body; every other one is a collider's own entry.
inline constexpr int BodyTag = 1;

struct Physics3DWorld::Entry {
    uint64_t serial = 0;
    Ref<Collider> collider;
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    ShapeKey key;
    int layer = 0;
    bool isTrigger = false;
    /// In the world as its own object: scenery or a trigger.
    bool inWorld = false;
    /// The body whose shape this collider is part of; 0 when it stands alone.
    uint64_t body = 0;

    /// Whether a query may see it, as scenery or as part of a body.
    bool Answers(LayerMask mask, QueryTriggers triggers) const {
        if ((!inWorld && body == 0) || layer < 0 || layer >= 32 || ((mask >> layer) & 1u) == 0) {
            return false;
        }
        return !isTrigger || triggers == QueryTriggers::Collide;
    }
};

/// One collider of a body's shape, as the shape was last built.
struct BodyPart {
    uint64_t serial = 0;
    ShapeKey key;
    btTransform local;
    bool operator==(const BodyPart& other) const {
        return serial == other.serial && key == other.key && local == other.local;
    }
};

struct Physics3DWorld::Body {
    uint64_t serial = 0;
    Ref<Rigidbody> rigidbody;
    btCompoundShape compound{false};
    btCompoundShape empty{false};
    std::unique_ptr<btRigidBody> object;
    std::vector<BodyPart> parts;
    /// The colliders that make the body's shape now, in creation order, found by the last sync.
    std::vector<uint64_t> wanted;
    bool inWorld = false;
    bool kinematic = false;
    /// The mass the engine was last given; below zero when it must be given again.
    float mass = -1.0f;
    /// The pose last written to the transform, or read from it; anything else there is a teleport.
    Vector3 lastPosition{0.0f};
    Quaternion lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    /// Where the body stood before the step, for the axes it may not move along.
    btVector3 heldPosition;
    /// The velocity going into the last step, which contact reports give as the speed of meeting.
    Vector3 stepVelocity{0.0f};

    /// Puts the body where its transform stands, with no sweep from where it was; the velocity is kept.
    void PlaceAt(Vector3 position, Quaternion rotation) {
        lastPosition = position;
        lastRotation = rotation;
        btTransform pose = ToBullet(position, rotation);
        object->setWorldTransform(pose);
        object->setInterpolationWorldTransform(pose);
    }
};

struct Physics3DWorld::JointEntry {
    uint64_t serial = 0;
    Ref<Joint> joint;
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;
    /// The sides the constraint was made between; 0 for the world.
    uint64_t bodyA = 0;
    uint64_t bodyB = 0;
    bool broken = false;
    bool warned = false;
};

/// Decides, before the narrow phase, whether a pair of objects may touch at all.
struct Dispatcher final : btCollisionDispatcher {
    Dispatcher(btCollisionConfiguration* configuration, Physics3DWorld& world);
    Physics3DWorld& world;
};

/// The engine's world and what it needs, made only once a 3D collider or body exists.
struct Physics3DWorld::Engine {
    explicit Engine(Physics3DWorld& owner) : dispatcher(&configuration, owner) {}
    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

} // namespace Platform
