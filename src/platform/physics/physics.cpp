/*
 * Keeps a Bullet world in line with the scene's colliders and answers casts, overlaps and trigger
 * reports from it. A collider's entry is found by serial, and its engine object points back to
 * that entry, which lets `Resolve` turn a Bullet hit into a collider. `Sync` copies transforms,
 * shapes and flags into the engine; it runs ahead of queries and on both sides of a simulation
 * step. Callbacks gather hits by serial, leaving one result per collider. The static `Physics`
 * functions forward to the current runtime's world.
 */
#include "platform/physics/physics.h"

#include "platform/base/log.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/trigger_reports.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string_view>

namespace Platform {

namespace {

// Bullet needs an end to every ray; this is far past any scene of ours.
constexpr float LongestCast = 1.0e6f;

} // namespace

// Gathers what the built shape depends on, so that `SyncEntry` rebuilds only when the key differs.
// The centre is absent because it goes into the pose, not the shape.
ShapeKey KeyOf(const Collider& collider, Vector3 scale) {
    ShapeKey key;
    key.scale = scale;
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        key.size = {box->size.x, box->size.y, box->size.z, 0.0f};
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        key.size = {sphere->radius, 0.0f, 0.0f, 0.0f};
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        key.size = {capsule->radius, capsule->height, 0.0f, 0.0f};
        key.axis = static_cast<int>(capsule->direction);
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        // Only the counts are compared. Moving a vertex without changing how many there are leaves
        // the key equal, which is why `Rebuild` has to be called after such an edit.
        key.vertexCount = mesh->vertices.size();
        key.indexCount = mesh->triangles.size();
    }
    return key;
}

/// Scale is baked into the shape, since Bullet's spheres and capsules cannot stretch.
std::unique_ptr<btCollisionShape> BuildShape(const Collider& collider, Vector3 scale,
                                             std::unique_ptr<btTriangleMesh>& mesh) {
    // Mirrored scales and negative sizes are folded to positive here, since Bullet's primitive
    // shapes take positive extents. Mesh vertices further down use the signed scale.
    Vector3 magnitude = glm::abs(scale);
    float widest = std::max({magnitude.x, magnitude.y, magnitude.z});
    mesh.reset();
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        // Bullet wants half extents: size (2, 1, 1) under scale (1, 3, 1) gives (1, 1.5, 0.5).
        return std::make_unique<btBoxShape>(ToBullet(glm::abs(box->size) * magnitude * 0.5f));
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        // A sphere stays round by taking the largest scale: radius 0.5 under (1, 2, 1) becomes 1.
        return std::make_unique<btSphereShape>(std::abs(sphere->radius) * widest);
    }
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        int axis = static_cast<int>(capsule->direction);
        float along = magnitude[axis];
        float across = std::max(magnitude[(axis + 1) % 3], magnitude[(axis + 2) % 3]);
        float radius = std::abs(capsule->radius) * across;
        // Bullet's capsule length leaves out the caps, while `height` includes them. Radius 0.5
        // and height 2 along Y under scale (1, 2, 3) give a radius of 1.5 and a cylinder of 4 - 3
        // = 1. When the caps alone exceed the height, the cylinder is 0 and the capsule becomes a
        // sphere.
        float cylinder = std::max(std::abs(capsule->height) * along - 2.0f * radius, 0.0f);
        switch (capsule->direction) {
        case CapsuleAxis::X:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case CapsuleAxis::Y:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        case CapsuleAxis::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        }
    }
    if (auto* meshCollider = dynamic_cast<const MeshCollider*>(&collider)) {
        auto triangles = std::make_unique<btTriangleMesh>();
        const std::vector<Vector3>& vertices = meshCollider->vertices;
        const std::vector<int>& indices = meshCollider->triangles;
        bool reported = false;
        // One or two indices left over at the end are ignored: seven indices make two triangles.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            std::array<int, 3> corner{indices[i], indices[i + 1], indices[i + 2]};
            auto bad = std::find_if(corner.begin(), corner.end(), [&](int index) {
                return index < 0 || static_cast<size_t>(index) >= vertices.size();
            });
            if (bad != corner.end()) {
                // One message per build is enough; further bad triangles are dropped silently, and
                // the good ones still form the shape.
                if (!reported) {
                    Log::Error("MeshCollider on '{}': triangle {} names vertex {} of {}; it is left out",
                               collider.Owner().name, i / 3, *bad, vertices.size());
                    reported = true;
                }
                continue;
            }
            triangles->addTriangle(ToBullet(vertices[corner[0]] * scale),
                                   ToBullet(vertices[corner[1]] * scale),
                                   ToBullet(vertices[corner[2]] * scale));
        }
        if (triangles->getNumTriangles() == 0) {
            // An empty compound meets nothing, where an empty triangle tree would not build.
            return std::make_unique<btCompoundShape>();
        }
        auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
        // The shape keeps a plain pointer to the triangle data, so the data is handed to the
        // caller to live as long as the shape. Moving the owner does not change the address.
        mesh = std::move(triangles);
        return shape;
    }
    // A collider of some other class gets a shape that meets nothing rather than a null pointer.
    return std::make_unique<btCompoundShape>();
}

namespace {

/// Every hit of a ray, filtered by layer and trigger, keeping the nearest of each collider.
struct RayHits final : btCollisionWorld::RayResultCallback {
    explicit RayHits(Physics3DWorld& world) : world(world) {}
    Physics3DWorld& world;
    LayerMask mask = AllLayers;
    QueryTriggers triggers = QueryTriggers::Collide;
    btVector3 from;
    btVector3 to;
    std::map<uint64_t, std::pair<float, RaycastHit>> nearest;

    // Replaces Bullet's own group and mask test. That test would turn away triggers, which
    // `SyncEntry` adds with a mask of 0, so layers and `QueryTriggers` decide here instead.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Sees(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }

    /// A body is looked at part by part once it is hit; a collider of its own is filtered at once.
    bool Sees(const btCollisionObject* object, LayerMask layers, QueryTriggers seen) const {
        // The parts of a body may differ in layer, so the body as a whole cannot be judged yet.
        // `Keep` filters the part that was hit.
        if (object->getUserIndex() == BodyTag) {
            return true;
        }
        Physics3DWorld::Entry* entry = world.Resolve(object, -1);
        return entry != nullptr && entry->Answers(layers, seen);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_collisionObject;
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // For a compound this index names the child that was hit; for a mesh standing alone it is
        // a triangle, which `Resolve` ignores because such an object has just one entry.
        int part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        Keep(world.Resolve(object, part), result.m_hitFraction,
             FromBullet(from.lerp(to, result.m_hitFraction)), FromBullet(normal));
        // The closest fraction is never lowered, so Bullet does not shorten the ray and goes on to
        // report colliders behind the first hit.
        return m_closestHitFraction;
    }

    void Keep(const Physics3DWorld::Entry* entry, float fraction, Vector3 point, Vector3 normal) {
        if (entry == nullptr || !entry->Answers(mask, triggers)) {
            return;
        }
        // A mesh or a body can be hit several times by one ray. Hits at fractions 0.75 and then
        // 0.25 on the same collider leave 0.25; a tie keeps the earlier one.
        auto found = nearest.find(entry->serial);
        if (found != nearest.end() && found->second.first <= fraction) {
            return;
        }
        // A zero normal is passed on as it is, since normalizing it would divide by zero.
        Vector3 unitNormal = glm::length(normal) > 0.0f ? glm::normalize(normal) : normal;
        // The distance is a placeholder of 0 until `Sorted`, which knows the length of the cast.
        nearest[entry->serial] = {fraction, {point, unitNormal, 0.0f, entry->collider.Get()}};
    }

    std::vector<RaycastHit> Sorted(float length) const {
        std::vector<std::pair<float, RaycastHit>> found;
        found.reserve(nearest.size());
        // The map runs by rising serial, which is the order of creation that the stable sort then
        // preserves among ties.
        for (const auto& [serial, hit] : nearest) {
            found.push_back(hit);
        }
        // Stable, so that equal distances keep creation order.
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<RaycastHit> hits;
        for (auto& [fraction, hit] : found) {
            // Fractions run from 0 to 1 along the cast: 0.25 of a 40 unit cast is a distance of
            // 10.
            hit.distance = fraction * length;
            hits.push_back(hit);
        }
        return hits;
    }
};

/// Every collider a swept sphere meets, with the same filter and bookkeeping as a ray.
struct SweepHits final : btCollisionWorld::ConvexResultCallback {
    // The inner `from` and `to` stay unset. They serve only the ray's own `addSingleResult`, while
    // a sweep takes its point from Bullet's result.
    explicit SweepHits(Physics3DWorld& world) : hits(world) {}
    RayHits hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return hits.needsCollision(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_hitCollisionObject;
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        int part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        // Despite its name, `m_hitPointLocal` is already in world space, so it is used without a
        // transform.
        hits.Keep(hits.world.Resolve(object, part), result.m_hitFraction, FromBullet(result.m_hitPointLocal),
                  FromBullet(normal));
        return m_closestHitFraction;
    }
};

/// The colliders that touch one object, by serial.
struct Touching final : btCollisionWorld::ContactResultCallback {
    explicit Touching(Physics3DWorld& world) : rays(world) {}
    RayHits rays;
    LayerMask mask = AllLayers;
    QueryTriggers triggers = QueryTriggers::Collide;
    const btCollisionObject* self = nullptr;
    std::set<uint64_t> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The object asking must not find itself. `self` may also be a probe that is not in the
        // world at all.
        return proxy->m_clientObject != self &&
               rays.Sees(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // The engine also hands over nearest points of shapes that are apart.
        if (point.getDistance() > 0.0f) {
            return 0.0f;
        }
        // Bullet may hand over the pair in either order, and each index belongs to its own side,
        // so object and index are picked together.
        bool selfFirst = a->getCollisionObject() == self;
        const Physics3DWorld::Entry* other = rays.world.Resolve(
            selfFirst ? b->getCollisionObject() : a->getCollisionObject(), selfFirst ? indexB : indexA);
        if (other != nullptr && other->Answers(mask, triggers)) {
            // A set, because two objects often share several contact points; it also yields the
            // serials in rising order.
            found.insert(other->serial);
        }
        return 0.0f;
    }
};

// Zero, infinite and NaN lengths all come back as the zero vector, which the casts take as a
// direction they cannot follow.
Vector3 UnitOrZero(Vector3 direction) {
    float length = glm::length(direction);
    return length > 0.0f && std::isfinite(length) ? direction / length : Vector3(0.0f);
}

// Infinity and NaN become the longest cast, and a negative distance becomes 0, for which the casts
// return nothing.
float CastLength(float distance) {
    return std::isfinite(distance) ? std::clamp(distance, 0.0f, LongestCast) : LongestCast;
}

/// Reports go out in this order: exits, then enters, then stays, as the flat world sends them.
struct TriggerPhase {
    std::string_view method;
    void (TriggerListener::*hook)(Collider&);
};
// The positions must match `phases` in `ReportTriggers`: 0 exits, 1 enters, 2 stays. The hooks are
// virtual, so calling through these pointers reaches a listener's override.
constexpr std::array<TriggerPhase, 3> TriggerPhases{{{"OnTriggerExit", &TriggerListener::OnTriggerExit},
                                                     {"OnTriggerEnter", &TriggerListener::OnTriggerEnter},
                                                     {"OnTriggerStay", &TriggerListener::OnTriggerStay}}};

} // namespace

Physics3DWorld::Physics3DWorld() : engine(std::make_unique<Engine>(*this)) {}

// Constraints go before the bodies they connect, because taking a constraint out of Bullet still
// touches both of its bodies.
Physics3DWorld::~Physics3DWorld() {
    // The engine's world still points at every object in it; each leaves before it is freed.
    for (auto& [serial, joint] : joints) {
        DropConstraint(*joint);
    }
    for (auto& [serial, body] : bodies) {
        LeaveWorld(*body);
    }
    for (auto& [serial, entry] : entries) {
        if (entry->inWorld) {
            engine->world.removeCollisionObject(&entry->object);
        }
    }
}

// The only place that makes the world. The step is registered along with it, so it is added once
// per world; the lambda holds a reference, so the world must stay at its address for as long as
// that system runs.
Physics3DWorld& Physics3DWorld::Of(Runtime& runtime) {
    if (Physics3DWorld* world = Find(runtime)) {
        return *world;
    }
    Physics3DWorld& world = runtime.AddService(std::make_unique<Physics3DWorld>());
    runtime.AddSystem(FramePhase::FixedStep, [&world] { world.Step(); });
    return world;
}

Physics3DWorld* Physics3DWorld::Find(Runtime& runtime) {
    return runtime.Service<Physics3DWorld>();
}

// Expects a collider without a serial, as `OnEnable` checks. The entry lives on the heap, so the
// pointer given to Bullet stays valid when ownership moves into the map.
void Physics3DWorld::Add(Collider& collider) {
    auto entry = std::make_unique<Entry>();
    entry->serial = nextSerial++;
    entry->collider = Ref<Collider>(collider);
    entry->object.setUserPointer(entry.get());
    collider.serial = entry->serial;
    Entry& added = *entries.emplace(entry->serial, std::move(entry)).first->second;
    // Until the next sync finds its body, a collider on a body's object stands alone.
    SyncEntry(added);
}

// Leaves `collider.serial` as it is; `OnDestroy` clears it afterwards. An unknown serial is
// ignored.
void Physics3DWorld::Remove(Collider& collider) {
    auto found = entries.find(collider.serial);
    if (found == entries.end()) {
        return;
    }
    Entry& entry = *found->second;
    if (entry.inWorld) {
        engine->world.removeCollisionObject(&entry.object);
        // Losing scenery may take the ground from under a sleeping body, so the next `Sync` is
        // told. A trigger held nothing up.
        sceneryChanged = sceneryChanged || !entry.isTrigger;
    }
    if (Body* body = FindBody(entry.body)) {
        // The body's shape holds this collider's shape, which goes with the entry.
        RebuildShape(*body, {});
    }
    entries.erase(found);
}

void Physics3DWorld::Reshape(Collider& collider) {
    auto found = entries.find(collider.serial);
    if (found != entries.end()) {
        // A key that matches nothing forces the next sync to build the shape again.
        found->second->key.vertexCount = SIZE_MAX;
        // A collider standing alone is rebuilt at once, while one that belongs to a body waits for
        // the next `Sync`. If it is disabled, `SyncEntry` returns early, but the spoilt key
        // remains and forces the rebuild once it is enabled.
        if (found->second->body == 0) {
            SyncEntry(*found->second);
        }
    }
}

// The order matters: `SyncEntry` reads `entry.body` to decide whether a collider stands alone, and
// entries must all have had their chance to set `sceneryChanged` before the loop over bodies acts
// on it. Bounds come last, once the poses are written, because casts and contact tests look
// candidates up by them.
void Physics3DWorld::Sync() {
    AssignParts();
    for (auto& [serial, entry] : entries) {
        SyncEntry(*entry);
    }
    for (auto& [serial, body] : bodies) {
        SyncBody(*body);
        if (sceneryChanged && body->inWorld) {
            // Scenery that moves, comes or goes may leave a sleeping body resting on nothing.
            body->object->activate();
        }
    }
    // Cleared only after all bodies have been visited, so that each one in the world is woken by
    // the same change.
    sceneryChanged = false;
    for (auto& [serial, joint] : joints) {
        SyncJoint(*joint);
    }
    engine->world.updateAabbs();
}

// A null collider or an empty material gives friction 0.5 and bounciness 0, which repeat the
// initial values in `PhysicsMaterial` and must change with them. Friction has no upper bound,
// while a bounciness of 1.5 is cut to 1.
void ApplySurface(btCollisionObject& object, const Collider* collider) {
    const PhysicsMaterial* material = collider != nullptr ? collider->material.Get() : nullptr;
    // The defaults of a material that nobody made.
    float friction = material != nullptr ? material->friction : 0.5f;
    float bounciness = material != nullptr ? material->bounciness : 0.0f;
    object.setFriction(std::max(friction, 0.0f));
    object.setRestitution(std::clamp(bounciness, 0.0f, 1.0f));
}

void Physics3DWorld::SyncEntry(Entry& entry) {
    Collider* collider = entry.collider.Get();
    bool enabled = collider != nullptr && collider->IsActiveAndEnabled();
    // Layer and trigger flag are refreshed ahead of the early return, so they stay current for
    // colliders that are disabled or part of a body too.
    if (collider != nullptr) {
        entry.layer = collider->Owner().layer;
    }
    bool standsAlone = enabled && entry.body == 0;
    bool wasTrigger = entry.isTrigger;
    if (collider != nullptr) {
        entry.isTrigger = collider->isTrigger;
    }
    // A flipped trigger flag also takes the object out, because collision flags and filter groups
    // are set only on adding. If it still stands alone, it carries on below and goes back in with
    // the new ones.
    if (!standsAlone || wasTrigger != entry.isTrigger) {
        if (entry.inWorld) {
            engine->world.removeCollisionObject(&entry.object);
            entry.inWorld = false;
            sceneryChanged = true;
        }
        if (!standsAlone) {
            return;
        }
    }
    // `collider` cannot be null from here on, since standing alone requires an enabled collider.
    const Transform& transform = collider->GetTransform();
    Vector3 scale = transform.LossyScale();
    ShapeKey key = KeyOf(*collider, scale);
    // True on the first pass, when there is no shape yet, and later when a dimension, the scale or
    // a mesh count has changed.
    bool reshape = entry.shape == nullptr || !(key == entry.key);
    if (reshape && entry.inWorld) {
        // The broadphase keeps the old shape's bounds; going out and back in is the sure way to drop
        // them.
        engine->world.removeCollisionObject(&entry.object);
        entry.inWorld = false;
    }
    if (reshape) {
        entry.shape = BuildShape(*collider, scale, entry.mesh);
        entry.object.setCollisionShape(entry.shape.get());
        entry.key = key;
    }
    Quaternion rotation = transform.Rotation();
    // The centre is scaled, then turned, then moved. With centre (1, 0, 0), scale 2, a quarter
    // turn about Z and position (5, 0, 0), the shape lands at (5, 2, 0).
    Vector3 position = transform.Position() + rotation * (collider->center * scale);
    btTransform pose = ToBullet(position, rotation);
    // The comparison is exact, so the slightest movement of scenery wakes bodies. Triggers are
    // left out because nothing rests on them.
    if (!entry.isTrigger && !(pose == entry.object.getWorldTransform())) {
        sceneryChanged = true;
    }
    entry.object.setWorldTransform(pose);
    ApplySurface(entry.object, collider);
    if (!entry.inWorld) {
        sceneryChanged = sceneryChanged || !entry.isTrigger;
        if (entry.isTrigger) {
            // Triggers are found by asking what touches them; they never pair in the engine's own step.
            entry.object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                           btCollisionObject::CF_NO_CONTACT_RESPONSE);
            engine->world.addCollisionObject(&entry.object, btBroadphaseProxy::StaticFilter, 0);
        } else {
            // Scenery is moved by its transform only; as static it never wakes or pairs with other scenery.
            entry.object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            // The mask is every bit except `StaticFilter`, which is the group this object is in
            // itself.
            engine->world.addCollisionObject(&entry.object, btBroadphaseProxy::StaticFilter,
                                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
        entry.inWorld = true;
    }
}

// The user pointer has two meanings: a `Body` when the user index is `BodyTag`, otherwise an
// `Entry`. Whoever sets one must set the other to match, or the cast reads the wrong type. The
// result is null for a body without parts or a part whose entry is gone.
Physics3DWorld::Entry* Physics3DWorld::Resolve(const void* object, int part) {
    const auto* engineObject = static_cast<const btCollisionObject*>(object);
    if (engineObject->getUserIndex() != BodyTag) {
        return static_cast<Entry*>(engineObject->getUserPointer());
    }
    const Body* body = static_cast<const Body*>(engineObject->getUserPointer());
    if (body->parts.empty()) {
        return nullptr;
    }
    // The engine names the part of a compound it touched; without a name, the first part stands in.
    size_t index =
        part >= 0 && static_cast<size_t>(part) < body->parts.size() ? static_cast<size_t>(part) : 0;
    auto found = entries.find(body->parts[index].serial);
    return found != entries.end() ? found->second.get() : nullptr;
}

// Direction (0, 0, 5) with distance 10 ends 10 units along Z, not 50, because the direction is
// made a unit vector first. `Sync` runs before the ray so that transforms changed since the last
// step count.
std::vector<RaycastHit> Physics3DWorld::RaycastAll(Vector3 origin, Vector3 direction, float distance,
                                                   LayerMask mask, QueryTriggers triggers) {
    Vector3 unit = UnitOrZero(direction);
    float length = CastLength(distance);
    if (unit == Vector3(0.0f) || length <= 0.0f) {
        return {};
    }
    Sync();
    RayHits hits(*this);
    hits.mask = mask;
    hits.triggers = triggers;
    hits.from = ToBullet(origin);
    hits.to = ToBullet(origin + unit * length);
    engine->world.rayTest(hits.from, hits.to, hits);
    return hits.Sorted(length);
}

std::vector<RaycastHit> Physics3DWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                      float distance, LayerMask mask,
                                                      QueryTriggers triggers) {
    Vector3 unit = UnitOrZero(direction);
    float length = CastLength(distance);
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (unit == Vector3(0.0f) || length <= 0.0f || !(radius > 0.0f)) {
        return {};
    }
    Sync();
    SweepHits sweep(*this);
    sweep.hits.mask = mask;
    sweep.hits.triggers = triggers;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    btTransform to(btQuaternion::getIdentity(), ToBullet(origin + unit * length));
    engine->world.convexSweepTest(&sphere, from, to, sweep);
    // The distance reported is how far the sphere's centre travels before it touches, not the
    // distance to the point of contact.
    return sweep.hits.Sorted(length);
}

std::vector<Collider*> Physics3DWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                                     QueryTriggers triggers) {
    Sync();
    // A negative radius is taken as 0.
    btSphereShape sphere(std::max(radius, 0.0f));
    // The probe is never added to the world; `contactTest` accepts a loose object, and both it and
    // its shape can live on the stack for the length of the call.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    Touching touching(*this);
    touching.mask = mask;
    touching.triggers = triggers;
    touching.self = &probe;
    engine->world.contactTest(&probe, touching);
    std::vector<Collider*> colliders;
    for (uint64_t serial : touching.found) {
        // `at` cannot miss here, because the serials were read from `entries` a moment ago and
        // nothing has been erased since.
        if (Collider* collider = entries.at(serial)->collider.Get()) {
            colliders.push_back(collider);
        }
    }
    return colliders;
}

void Physics3DWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    // The smaller serial goes first, so (7, 3) and (3, 7) both become (3, 7). `IsIgnored` orders
    // its arguments the same way.
    std::pair<uint64_t, uint64_t> key = std::minmax(a.Serial(), b.Serial());
    if (ignore) {
        ignored.insert(key);
    } else {
        ignored.erase(key);
    }
}

bool Physics3DWorld::IsIgnored(uint64_t a, uint64_t b) const {
    return ignored.contains(std::minmax(a, b));
}

void Physics3DWorld::Step() {
    Sync();
    float step = Runtime::Current().time.fixedDeltaTime;
    // Without bodies, or with no time to pass, the simulation is skipped, but triggers are still
    // reported because transforms alone can bring colliders together.
    if (!bodies.empty() && step > 0.0f) {
        PrepareBodies(step);
        // With 0 substeps Bullet advances by exactly `step` in one go, without saving up time or
        // interpolating, as the fixed step has already done the dividing.
        engine->world.stepSimulation(step, 0, step);
        FinishBodies();
        BreakJoints();
        ReportContacts();
        // Triggers riding on bodies follow them before they are asked what they touch.
        Sync();
    }
    ReportTriggers();
}

void Physics3DWorld::ReportTriggers() {
    std::vector<std::pair<uint64_t, uint64_t>> pairs;
    for (auto& [serial, entry] : entries) {
        if (!entry->inWorld || !entry->isTrigger) {
            continue;
        }
        // The default filter takes in all layers and other triggers, so two overlapping triggers
        // report each other.
        Touching touching(*this);
        touching.self = &entry->object;
        engine->world.contactTest(&entry->object, touching);
        for (uint64_t other : touching.found) {
            if (!IsIgnored(serial, other)) {
                pairs.push_back(std::minmax(serial, other));
            }
        }
    }
    // Triggers 4 and 9 that touch each find the other and add (4, 9) twice; sorting brings the
    // copies together for `unique`. The set operations below need both lists sorted as well.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());

    // If the last pairs were (1, 2) and (1, 3) and the present ones are (1, 3) and (2, 3), then
    // (1, 2) exits, (2, 3) enters and (1, 3) stays.
    std::array<std::vector<std::pair<uint64_t, uint64_t>>, 3> phases;
    std::set_difference(lastPairs.begin(), lastPairs.end(), pairs.begin(), pairs.end(),
                        std::back_inserter(phases[0]));
    std::set_difference(pairs.begin(), pairs.end(), lastPairs.begin(), lastPairs.end(),
                        std::back_inserter(phases[1]));
    std::set_intersection(pairs.begin(), pairs.end(), lastPairs.begin(), lastPairs.end(),
                          std::back_inserter(phases[2]));
    // Stored before any listener runs, and after the last comparison that needs the old list. The
    // reports below walk the local `phases`, so listeners that add or remove colliders do not
    // disturb the loop.
    lastPairs = std::move(pairs);

    // Null once a collider has been removed. Its old pairs still turn up among the exits, but are
    // skipped, so the other side gets no exit report for a destroyed collider.
    auto colliderOf = [this](uint64_t serial) -> Collider* {
        auto found = entries.find(serial);
        return found != entries.end() ? found->second->collider.Get() : nullptr;
    };
    for (size_t phase = 0; phase < phases.size(); ++phase) {
        const TriggerPhase& report = TriggerPhases[phase];
        for (const auto& [first, second] : phases[phase]) {
            // Looked up again each time, since the first object's listeners may destroy either collider.
            if (colliderOf(first) != nullptr && colliderOf(second) != nullptr) {
                Detail::ReportTrigger(*colliderOf(first), *colliderOf(second), report.method, report.hook);
            }
            if (colliderOf(first) != nullptr && colliderOf(second) != nullptr) {
                Detail::ReportTrigger(*colliderOf(second), *colliderOf(first), report.method, report.hook);
            }
        }
    }
}

namespace {

// Queries go through this rather than `Of`, so asking a question does not create a world; without
// one they return empty results.
Physics3DWorld* ExistingWorld() {
    return Physics3DWorld::Find(Runtime::Current());
}

} // namespace

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float distance, LayerMask mask,
                                           QueryTriggers triggers) {
    std::vector<RaycastHit> hits = RaycastAll(origin, direction, distance, mask, triggers);
    if (hits.empty()) {
        return std::nullopt;
    }
    // The list is sorted by distance, so the front is the nearest hit. All hits are gathered
    // first, which makes this no cheaper than `RaycastAll`.
    return hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float distance, LayerMask mask,
                                            QueryTriggers triggers) {
    Physics3DWorld* world = ExistingWorld();
    return world != nullptr ? world->RaycastAll(origin, direction, distance, mask, triggers)
                            : std::vector<RaycastHit>{};
}

std::optional<RaycastHit> Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, float distance,
                                              LayerMask mask, QueryTriggers triggers) {
    Physics3DWorld* world = ExistingWorld();
    if (world == nullptr) {
        return std::nullopt;
    }
    std::vector<RaycastHit> hits = world->SphereCastAll(origin, radius, direction, distance, mask, triggers);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    Physics3DWorld* world = ExistingWorld();
    return world != nullptr ? world->OverlapSphere(center, radius, mask, triggers) : std::vector<Collider*>{};
}

Vector3 Physics::Gravity() {
    Physics3DWorld* world = ExistingWorld();
    // Before any world exists, the standard value is reported without making one.
    return world != nullptr ? world->Gravity() : Physics3DWorld::StandardGravity();
}

void Physics::SetGravity(Vector3 value) {
    // Creates the world if need be, so that gravity set before the first collider is enabled is
    // not lost.
    Physics3DWorld::Of(Runtime::Current()).SetGravity(value);
}

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    // Serial 0 is shared by all colliders that have not joined, so a pair containing it would not
    // identify anyone.
    if (a.Serial() == 0 || b.Serial() == 0) {
        Log::Error("IgnoreCollision needs two colliders that have been enabled");
        return;
    }
    Physics3DWorld::Of(Runtime::Current()).IgnoreCollision(a, b, ignore);
}

} // namespace Platform
