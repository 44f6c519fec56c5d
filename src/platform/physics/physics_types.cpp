/*
 * Enters the flat and 3D colliders, the physics material, the rigid body and the two joints in the
 * caller's registry; a further physics type needs its own line in this list.
 */
#include "platform/physics/physics_types.h"

#include "platform/physics/collider.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"

namespace Platform {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Add<BoxCollider2D>();
    registry.Add<CircleCollider2D>();
    registry.Add<PolygonCollider2D>();
    registry.Add<PhysicsMaterial>();
    registry.Add<BoxCollider>();
    registry.Add<SphereCollider>();
    registry.Add<CapsuleCollider>();
    registry.Add<MeshCollider>();
    registry.Add<Rigidbody>();
    registry.Add<FixedJoint>();
    registry.Add<HingeJoint>();
}

} // namespace Platform
