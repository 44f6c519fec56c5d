#pragma once
/// Questions about the world of 3D colliders, asked of the running runtime: nearest-hit ray and sphere
/// casts, sphere overlaps, and pairs that never touch. Every query first brings each collider up to its
/// object's transform, layer and active state. The world is made when the first collider joins it, so a
/// scene without 3D colliders never pays for it.

#include "platform/base/math.h"
#include "platform/scene/runtime.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace Platform {

class Collider;

/// One bit a layer, 0..31.
using LayerMask = uint32_t;
inline constexpr LayerMask AllLayers = 0xFFFFFFFFu;

/// Whether casts and overlaps see triggers.
enum class QueryTriggers : bool { Ignore = false, Collide = true };

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

/// The runtime's 3D world, stepped in each fixed step for trigger reports.
class Physics3DWorld final : public RuntimeService {
public:
    Physics3DWorld();
    ~Physics3DWorld() override;

    /// Made, and hooked into the fixed step, the first time it is asked for.
    static Physics3DWorld& Of(Runtime& runtime);
    /// Null while no 3D collider has joined a world in this runtime.
    static Physics3DWorld* Find(Runtime& runtime);

    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// Reads a collider's shape again after its fields changed.
    void Reshape(Collider& collider);
    /// Brings every collider up to its transform, layer and active state.
    void Sync();
    /// Reports trigger enters, stays and exits since the last step to both objects' components.
    void Step();

    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float distance, LayerMask mask,
                                       QueryTriggers triggers);
    std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float distance,
                                          LayerMask mask, QueryTriggers triggers);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                         QueryTriggers triggers);
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore);
    bool IsIgnored(uint64_t a, uint64_t b) const;

    struct Entry;
    struct Engine;

private:
    /// Brings one collider up to date; the broadphase's bounds wait for the next full sync.
    void SyncEntry(Entry& entry);

    std::unique_ptr<Engine> engine;
    // Keyed by creation serial, so that reports and overlaps go in creation order.
    std::map<uint64_t, std::unique_ptr<Entry>> entries;
    std::set<std::pair<uint64_t, uint64_t>> ignored;
    std::vector<std::pair<uint64_t, uint64_t>> lastPairs;
    uint64_t nextSerial = 1;
};

class Physics {
public:
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    /// The acceleration every body with `useGravity` falls by, in metres per second squared.
    static Vector3 Gravity();
    static void SetGravity(Vector3 value);

    /// The nearest collider along the ray.
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float distance = Unlimited,
                                             LayerMask mask = AllLayers,
                                             QueryTriggers triggers = QueryTriggers::Collide);
    /// Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float distance = Unlimited,
                                              LayerMask mask = AllLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);
    /// The nearest collider that a sphere moved along the ray meets.
    static std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction,
                                                float distance = Unlimited, LayerMask mask = AllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    /// The colliders that reach into the sphere, in the order they were made.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = AllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    /// The pair never reports touching, until called again with `ignore` false.
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
};

} // namespace Platform
