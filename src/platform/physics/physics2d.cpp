/*
 * Keeps a flat collision world in step with the `Collider2D` components and turns its answers back
 * into components. Each handle that `World2D` gives out has a slot in `entries` holding the
 * component, and `ColliderOf` is the way back from one to the other. The overlap and ray queries
 * update the world first, then ask it, and answer with nothing while there is no world. In each
 * fixed step the same update runs before the triggers are worked out, and each event then goes to
 * both sides.
 */
#include "platform/physics/physics2d.h"

#include "platform/physics/collider2d.h"
#include "platform/physics/trigger_reports.h"
#include "platform/scene/scene_object.h"

#include <array>
#include <string_view>

namespace Platform {

namespace {

// Exact, with no tolerance, so that even the smallest move reaches the world.
bool SamePose(const Pose2D& a, const Pose2D& b) {
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

// Keeps the order of the handles but leaves out those whose component is gone, so the result can
// be shorter than the input and holds no nulls.
template <class Handles>
std::vector<Collider2D*> CollidersOf(const Physics2DWorld& world, const Handles& handles) {
    std::vector<Collider2D*> colliders;
    colliders.reserve(handles.size());
    for (Collider2DHandle handle : handles) {
        if (Collider2D* collider = world.ColliderOf(handle)) {
            colliders.push_back(collider);
        }
    }
    return colliders;
}

// Unlike `CollidersOf`, keeps a hit whose component is gone, with a null collider.
Hit2D HitOf(const Physics2DWorld& world, const RaycastHit2D& hit) {
    return {hit.point, hit.normal, hit.distance, hit.fraction, world.ColliderOf(hit.collider)};
}

// The flat world after bringing it up to date, or null when there is none: then nothing answers.
Physics2DWorld* SyncedWorld() {
    Physics2DWorld* world = Physics2DWorld::Find(Runtime::Current());
    if (world != nullptr) {
        world->Sync();
    }
    return world;
}

// One trigger report in two forms, a method name and a listener hook; `Step` passes both to
// `ReportTrigger`.
struct TriggerPhase {
    std::string_view method;
    void (TriggerListener2D::*hook)(Collider2D&);
};
// In the order of `TriggerPhase2D`.
constexpr std::array<TriggerPhase, 3> TriggerPhases{
    {{"OnTriggerEnter2D", &TriggerListener2D::OnTriggerEnter2D},
     {"OnTriggerStay2D", &TriggerListener2D::OnTriggerStay2D},
     {"OnTriggerExit2D", &TriggerListener2D::OnTriggerExit2D}}};

} // namespace

// The system is added only along with a new world, since a second one would step the triggers
// twice in each fixed step. It holds the world by reference, so the world must live for as long as
// the system can run.
Physics2DWorld& Physics2DWorld::Of(Runtime& runtime) {
    if (Physics2DWorld* world = Find(runtime)) {
        return *world;
    }
    Physics2DWorld& world = runtime.AddService(std::make_unique<Physics2DWorld>());
    runtime.AddSystem(FramePhase::FixedStep, [&world] { world.Step(); });
    return world;
}

// Never makes a world, so asking a question in a scene without flat colliders leaves the runtime
// as it was.
Physics2DWorld* Physics2DWorld::Find(Runtime& runtime) {
    return runtime.Service<Physics2DWorld>();
}

// Copies the collider's present state into a record, which `Sync` later compares against. The
// caller has to keep the returned handle where `Handle()` finds it, because `Remove` starts from
// there.
Collider2DHandle Physics2DWorld::Add(Collider2D& collider) {
    ColliderRecord2D record;
    record.shape = collider.LocalShape();
    record.pose = collider.CurrentPose();
    record.layer = collider.Owner().layer;
    record.isTrigger = collider.IsTrigger();
    record.enabled = collider.IsActiveAndEnabled();
    Collider2DHandle handle = world.Add(std::move(record));
    // Slots can be skipped: with 3 entries, a handle of index 5 grows the list to 6, and the blank
    // slots between hold no component, so `Sync` passes over them.
    if (entries.size() <= handle.index) {
        entries.resize(handle.index + 1);
    }
    entries[handle.index] = {handle, Ref<Collider2D>(collider)};
    return handle;
}

void Physics2DWorld::Remove(Collider2D& collider) {
    Collider2DHandle handle = collider.Handle();
    world.Remove(handle);
    // The whole handle is compared, not just its index, so that a handle left over from earlier
    // cannot clear a slot that now belongs to another collider.
    if (handle.index < entries.size() && entries[handle.index].handle == handle) {
        entries[handle.index] = {};
    }
}

// Null for an empty handle, an index past the list, a slot now held under another handle, or a
// component that no longer exists. Callers can therefore hold on to a handle and ask again after
// running listeners.
Collider2D* Physics2DWorld::ColliderOf(Collider2DHandle handle) const {
    if (!handle || handle.index >= entries.size() || !(entries[handle.index].handle == handle)) {
        return nullptr;
    }
    return entries[handle.index].collider.Get();
}

// Writes only what differs from the stored record, so a collider that has not changed costs a few
// comparisons.
void Physics2DWorld::Sync() {
    for (const Entry& entry : entries) {
        Collider2D* collider = entry.collider.Get();
        if (collider == nullptr) {
            continue;
        }
        // `Add` and `Remove` change the slot and the world's record together, so a slot with a
        // living component has a record to find.
        const ColliderRecord2D& record = *world.Find(entry.handle);
        bool enabled = collider->IsActiveAndEnabled();
        if (record.enabled != enabled) {
            world.SetEnabled(entry.handle, enabled);
        }
        // The switch to disabled must be passed on before this exit, or the world would go on
        // answering with the collider. Changes of pose, layer or trigger flag made while disabled
        // wait, and are caught up in the same pass that enables it again.
        if (!enabled) {
            continue;
        }
        // Replacing the pose rebuilds the placed shape, so only a pose that moved is handed over.
        Pose2D pose = collider->CurrentPose();
        if (!SamePose(record.pose, pose)) {
            world.SetPose(entry.handle, pose);
        }
        if (record.isTrigger != collider->IsTrigger()) {
            world.SetTrigger(entry.handle, collider->IsTrigger());
        }
        if (record.layer != collider->Owner().layer) {
            world.SetLayer(entry.handle, collider->Owner().layer);
        }
    }
}

void Physics2DWorld::Step() {
    Sync();
    // Copied, since a listener may query the world or add colliders while the reports go out.
    std::vector<TriggerEvent2D> events = world.StepTriggers();
    for (const TriggerEvent2D& event : events) {
        // Looked up afresh for each event, since the listeners of an earlier one may have
        // destroyed either collider; the pair is then skipped for both sides.
        Collider2D* first = ColliderOf(event.first);
        Collider2D* second = ColliderOf(event.second);
        if (first == nullptr || second == nullptr) {
            continue;
        }
        const TriggerPhase& report = TriggerPhases[static_cast<size_t>(event.phase)];
        Detail::ReportTrigger(*first, *second, report.method, report.hook);
        // The first object's listeners may have destroyed either collider.
        if (ColliderOf(event.second) != nullptr && ColliderOf(event.first) != nullptr) {
            // The same report with the two swapped, so that the second object's components hear of
            // the first.
            Detail::ReportTrigger(*second, *first, report.method, report.hook);
        }
    }
}

// Takes the front of the full list, so if the foremost collider's component is gone, the next one
// answers.
Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask2D mask) {
    std::vector<Collider2D*> all = OverlapPointAll(point, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, LayerMask2D mask) {
    Physics2DWorld* world = SyncedWorld();
    if (world == nullptr) {
        return {};
    }
    return CollidersOf(*world, world->GetWorld().OverlapPointAll(point, mask));
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, LayerMask2D mask) {
    std::vector<Collider2D*> all = OverlapCircleAll(center, radius, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, LayerMask2D mask) {
    Physics2DWorld* world = SyncedWorld();
    if (world == nullptr) {
        return {};
    }
    return CollidersOf(*world, world->GetWorld().OverlapCircleAll(center, radius, mask));
}

// Gathers every hit along the ray and keeps the first, so it costs as much as `RaycastAll`.
std::optional<Hit2D> Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask2D mask) {
    std::vector<Hit2D> all = RaycastAll(origin, direction, distance, mask);
    if (all.empty()) {
        return std::nullopt;
    }
    return all.front();
}

std::vector<Hit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                         LayerMask2D mask) {
    Physics2DWorld* world = SyncedWorld();
    if (world == nullptr) {
        return {};
    }
    std::vector<Hit2D> hits;
    // Hits stay in the order in which the world gives them, which `Raycast` relies on when it
    // takes the front one.
    for (const RaycastHit2D& hit : world->GetWorld().RaycastAll(origin, direction, distance, mask)) {
        hits.push_back(HitOf(*world, hit));
    }
    return hits;
}

// Goes straight to the collider, without the world update that the other queries begin with.
Vector2 Physics2D::ClosestPoint(Vector2 point, const Collider2D& collider) {
    return collider.ClosestPoint(point);
}

} // namespace Platform
