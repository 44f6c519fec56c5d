/*
 * Ties 3D colliders to the physics world by their lifecycle: the first enabling adds one,
 * destruction removes it, and `serial` tells the two states apart. Disabling does not remove it,
 * so enabling it again finds a serial and adds nothing.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

namespace Platform {

void PhysicsMaterial::Describe(Type<PhysicsMaterial>& type) {
    FIELDS(type, friction, bounciness);
}

void Collider::Describe(Type<Collider>& type) {
    FIELDS(type, isTrigger, center, material);
}

void Collider::OnEnable() {
    if (serial == 0) {
        Physics3DWorld::Of(Runtime::Current()).Add(*this);
    }
}

void Collider::OnDestroy() {
    if (serial != 0 && Runtime::Exists()) {
        if (Physics3DWorld* world = Physics3DWorld::Find(Runtime::Current())) {
            world->Remove(*this);
        }
    }
    // Cleared last, because `Remove` looks the entry up by this serial.
    serial = 0;
}

// Walks from the owner up through its parents. A disabled body is passed over, so an enabled one
// higher up can still be returned.
Rigidbody* Collider::AttachedRigidbody() const {
    for (SceneObject* object = OwnerPointer(); object != nullptr; object = object->Parent()) {
        if (Rigidbody* body = object->GetComponent<Rigidbody>();
            body != nullptr && body->IsActiveAndEnabled()) {
            return body;
        }
    }
    return nullptr;
}

void BoxCollider::Describe(Type<BoxCollider>& type) {
    FIELDS(type, size);
}

void SphereCollider::Describe(Type<SphereCollider>& type) {
    FIELDS(type, radius);
}

void CapsuleCollider::Describe(Type<CapsuleCollider>& type) {
    FIELDS(type, radius, height, direction);
}

void MeshCollider::Describe(Type<MeshCollider>& type) {
    FIELDS(type, vertices, triangles);
    METHODS(type, Rebuild);
}

// Without a serial there is no built shape to replace, so the call does nothing.
void MeshCollider::Rebuild() {
    if (Serial() == 0) {
        return;
    }
    if (Physics3DWorld* world = Physics3DWorld::Find(Runtime::Current())) {
        world->Reshape(*this);
    }
}

DEFINE_TYPE(PhysicsMaterial)
DEFINE_TYPE(Collider)
DEFINE_TYPE(BoxCollider)
DEFINE_TYPE(SphereCollider)
DEFINE_TYPE(CapsuleCollider)
DEFINE_TYPE(MeshCollider)

} // namespace Platform
