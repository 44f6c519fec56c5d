#pragma once
/// Solid colliders as components: boxes, spheres, capsules and static triangle meshes that sit where their
/// object's transform puts them and answer on its layer. Queries and trigger reports go through `Physics`.
///
/// A collider joins the world when it is first enabled and leaves it when destroyed; while disabled, or
/// on an inactive object, it answers nothing. A solid collider on a body's object, or below it with no
/// body of its own between, is part of that body's shape (`rigidbody.h`).

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <cstdint>
#include <vector>

namespace Platform {

class Rigidbody;

/// How a surface meets another: how much it grips and how much it bounces. An asset, shared by every
/// collider that names it. Where two surfaces touch, their frictions multiply, and so do their bouncinesses:
/// a ball bounces only off a floor that bounces too.
class PhysicsMaterial : public Object {
    DESCRIBED(PhysicsMaterial, Object)

public:
    /// 0 slides freely; 1 and above grips hard.
    float friction = 0.5f;
    /// The share of the speed of meeting that is kept, turned back: 0 stops dead, 1 bounces back as fast.
    float bounciness = 0.0f;
};

class Collider : public Component {
    DESCRIBED(Collider, Component)

public:
    /// A trigger reports what enters it; casts see it unless asked not to.
    bool isTrigger = false;
    /// The shape's centre in the object's own space.
    Vector3 center{0.0f};
    /// The surface; without one, the defaults of `PhysicsMaterial`. A body meets others with the material
    /// of the first collider of its shape.
    Ref<PhysicsMaterial> material;

    /// The world's key for this collider; 0 while it is in no world.
    uint64_t Serial() const { return serial; }
    /// The enabled body on this object or the nearest ancestor that has one; null for scenery.
    Rigidbody* AttachedRigidbody() const;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class Physics3DWorld;
    uint64_t serial = 0;
};

class BoxCollider final : public Collider {
    DESCRIBED(BoxCollider, Collider)

public:
    Vector3 size{1.0f};
};

class SphereCollider final : public Collider {
    DESCRIBED(SphereCollider, Collider)

public:
    float radius = 0.5f;
};

/// The axis a capsule runs along, in its object's space.
enum class CapsuleAxis { X, Y, Z };

class CapsuleCollider final : public Collider {
    DESCRIBED(CapsuleCollider, Collider)

public:
    float radius = 0.5f;
    /// End to end, caps included; never less than the diameter.
    float height = 2.0f;
    CapsuleAxis direction = CapsuleAxis::Y;
};

/// Static triangles: three indices a triangle into `vertices`, in the object's own space. The mesh is
/// read when the collider joins the world; call `Rebuild` after changing it.
class MeshCollider final : public Collider {
    DESCRIBED(MeshCollider, Collider)

public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    void Rebuild();
};

/// What a trigger report hands to a component that wants the other collider. Components that only need
/// to know that something happened can describe `OnTriggerEnter`, `OnTriggerStay` or `OnTriggerExit`
/// instead, taking nothing or the other object's name.
class TriggerListener {
public:
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

protected:
    ~TriggerListener() = default;
};

} // namespace Platform
