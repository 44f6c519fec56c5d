#pragma once
/// Questions about the world of 3D colliders, asked of the running runtime: nearest-hit ray and sphere
/// casts, sphere overlaps, and pairs that never touch. Every query first brings each collider up to its
/// object's transform, layer and active state. The world is made when the first collider or body joins it,
/// so a scene without 3D colliders never pays for it.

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
class Joint;
class Rigidbody;
struct BodyPart;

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

/// The runtime's 3D world: colliders for queries and trigger reports, and the bodies and joints that each
/// fixed step moves, with their contact reports.
class Physics3DWorld final : public RuntimeService {
public:
    Physics3DWorld();
    ~Physics3DWorld() override;

    /// Made, and hooked into the fixed step, the first time it is asked for.
    static Physics3DWorld& Of(Runtime& runtime);
    /// Null while no 3D collider or body has joined a world in this runtime.
    static Physics3DWorld* Find(Runtime& runtime);

    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// Reads a collider's shape again after its fields changed.
    void Reshape(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    /// Brings every collider, body and joint up to its component and transform.
    void Sync();
    /// Moves the bodies by one fixed step, then reports joint breaks, contacts, and trigger enters, stays
    /// and exits since the last step to both objects' components.
    void Step();

    /// Metres per second squared, until content sets its own.
    static Vector3 StandardGravity() { return {0.0f, -9.81f, 0.0f}; }
    Vector3 Gravity() const { return gravity; }
    void SetGravity(Vector3 value) { gravity = value; }

    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float distance, LayerMask mask,
                                       QueryTriggers triggers);
    std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float distance,
                                          LayerMask mask, QueryTriggers triggers);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                         QueryTriggers triggers);
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore);
    bool IsIgnored(uint64_t a, uint64_t b) const;

    struct Entry;
    struct Body;
    struct JointEntry;
    struct Engine;

    /// Null for a serial that is not a body of this world.
    Body* FindBody(uint64_t serial);
    JointEntry* FindJoint(uint64_t serial);
    /// The collider that a part of an engine object stands for: the object's own entry, or a body's part.
    Entry* Resolve(const void* object, int part);
    /// Whether every pair of colliders between the two engine objects is ignored.
    bool AllIgnored(const void* a, const void* b);
    /// Pushes a body's fields to the engine, so that a force added now sees the mass and axes set now.
    void ApplyFields(Body& body);
    /// Takes up a move of the body's transform by hand since the last step, so that the body is read where
    /// its transform now stands.
    void FollowTransform(Body& body);

private:
    /// Brings one standalone collider up to date; the broadphase's bounds wait for the next full sync.
    void SyncEntry(Entry& entry);
    void AssignParts();
    void SyncBody(Body& body);
    void RebuildShape(Body& body, std::vector<BodyPart> parts);
    void LeaveWorld(Body& body);
    void SyncJoint(JointEntry& joint);
    void DropConstraint(JointEntry& joint);
    void PrepareBodies(float step);
    void FinishBodies();
    void BreakJoints();
    void ReportContacts();
    void ReportTriggers();

    std::unique_ptr<Engine> engine;
    // Keyed by creation serial, so that reports and overlaps go in creation order.
    std::map<uint64_t, std::unique_ptr<Entry>> entries;
    std::map<uint64_t, std::unique_ptr<Body>> bodies;
    std::map<uint64_t, std::unique_ptr<JointEntry>> joints;
    std::set<std::pair<uint64_t, uint64_t>> ignored;
    std::vector<std::pair<uint64_t, uint64_t>> lastPairs;
    std::vector<std::pair<uint64_t, uint64_t>> lastContacts;
    Vector3 gravity = StandardGravity();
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
