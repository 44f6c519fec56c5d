#pragma once
/// Questions about the flat world of `Collider2D` components, asked of the running runtime. Every query
/// first brings each collider up to its object's transform, layer and active state, so nothing is stale.
/// Where several colliders answer, the nearest z comes first.

#include "platform/object/object.h"
#include "platform/physics/world2d.h"
#include "platform/scene/runtime.h"

#include <optional>
#include <vector>

namespace Platform {

class Collider2D;

/// Where a ray met a collider.
struct Hit2D {
    Vector2 point{0.0f};
    Vector2 normal{0.0f};
    float distance = 0.0f;
    /// The share of the ray's length at which it hit; 0 for an unlimited ray.
    float fraction = 0.0f;
    Collider2D* collider = nullptr;
};

/// The runtime's flat world: made on first use, stepped in each fixed step for trigger reports.
class Physics2DWorld final : public RuntimeService {
public:
    /// The runtime's world, made and hooked into the fixed step the first time it is asked for.
    static Physics2DWorld& Of(Runtime& runtime);
    /// Null when no flat collider has been made in this runtime.
    static Physics2DWorld* Find(Runtime& runtime);

    Collider2DHandle Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    /// Brings every collider up to its transform, layer and active state.
    void Sync();
    /// Reports trigger enters, stays and exits since the last step to both objects' components.
    void Step();

    Collider2D* ColliderOf(Collider2DHandle handle) const;
    World2D& GetWorld() { return world; }

private:
    struct Entry {
        Collider2DHandle handle;
        Ref<Collider2D> collider;
    };

    World2D world;
    // Indexed by the handle's slot, so that a hit finds its component without a search.
    std::vector<Entry> entries;
};

/// The flat world's queries; `mask` has one bit a layer.
class Physics2D {
public:
    static Collider2D* OverlapPoint(Vector2 point, LayerMask2D mask = AllLayers2D);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, LayerMask2D mask = AllLayers2D);
    static Collider2D* OverlapCircle(Vector2 center, float radius, LayerMask2D mask = AllLayers2D);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     LayerMask2D mask = AllLayers2D);
    /// A ray that starts inside a collider hits it at the origin; a zero direction tests the origin alone.
    static std::optional<Hit2D> Raycast(Vector2 origin, Vector2 direction,
                                        float distance = World2D::Unlimited, LayerMask2D mask = AllLayers2D);
    /// Every collider along the ray, nearest first.
    static std::vector<Hit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                         float distance = World2D::Unlimited, LayerMask2D mask = AllLayers2D);
    /// The point of `collider` nearest to `point`; `point` itself inside.
    static Vector2 ClosestPoint(Vector2 point, const Collider2D& collider);
};

} // namespace Platform
