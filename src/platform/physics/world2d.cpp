/*
 * Keeps 2D colliders in an array of slots and answers overlap, ray and touching queries by testing
 * them one after another. Each slot pairs a collider's record with its shape placed in the world,
 * which is what the geometry tests read. Handles are checked against the slot's generation, while
 * creation serials break ties and identify pairs between trigger steps. StepTriggers compares the
 * pairs touching now with those kept from its last call.
 */
#include "platform/physics/world2d.h"

#include "platform/base/log.h"
#include "platform/base/scratch.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace Platform {

namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

// Only logs: the layer is still stored as given. TouchingPairs does not look at layers, so such a
// collider still takes part in trigger reports.
void CheckLayer(int layer) {
    if (!ValidLayer(layer)) {
        Log::Error("2D collider layer {} is outside 0..31; it will match no layer mask", layer);
    }
}

// A NaN depth sorts last rather than breaking the order.
float DepthOf(const ColliderRecord2D& collider) {
    float z = collider.pose.position.z;
    return std::isnan(z) ? std::numeric_limits<float>::infinity() : z;
}

} // namespace

// Growing the slot array can move every slot, so pointers from Find or WorldShape must not be kept
// across a call to this.
Collider2DHandle World2D::Add(ColliderRecord2D collider) {
    CheckLayer(collider.layer);
    uint32_t index = 0;
    if (freeSlots.empty()) {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    } else {
        index = freeSlots.back();
        freeSlots.pop_back();
    }
    Slot& slot = slots[index];
    slot.collider = std::move(collider);
    // Unlike slot indices, serials are not reused, so they give creation order even after slots
    // are.
    slot.serial = nextSerial++;
    // A first use gives generation 1 and a reuse adds one: slot 3 freed at generation 1 comes back
    // as 2, so the old handle {3, 1} no longer matches. Wrapping goes to 1, because 0 marks an
    // empty handle.
    slot.generation = slot.generation == std::numeric_limits<uint32_t>::max() ? 1 : slot.generation + 1;
    slot.used = true;
    Place(slot);
    ++count;
    return HandleOf(slot);
}

void World2D::Remove(Collider2DHandle handle) {
    Slot* slot = Live(handle);
    if (slot == nullptr) {
        return;
    }
    // The generation stays, as the next Add counts on from it. lastPairs keeps its own serials and
    // handles, so the next step can still report the exit, though the removed collider's handle no
    // longer resolves.
    slot->used = false;
    slot->collider = {};
    slot->world = {};
    freeSlots.push_back(handle.index);
    --count;
}

const World2D::Slot* World2D::Live(Collider2DHandle handle) const {
    if (!handle || handle.index >= slots.size()) {
        return nullptr;
    }
    const Slot& slot = slots[handle.index];
    return slot.used && slot.generation == handle.generation ? &slot : nullptr;
}

World2D::Slot* World2D::Live(Collider2DHandle handle) {
    return const_cast<Slot*>(std::as_const(*this).Live(handle));
}

Collider2DHandle World2D::HandleOf(const Slot& slot) const {
    // The index is the distance from the start of the array, so `slot` must be an element of slots
    // and not a copy.
    return {static_cast<uint32_t>(&slot - slots.data()), slot.generation};
}

const ColliderRecord2D* World2D::Find(Collider2DHandle handle) const {
    const Slot* slot = Live(handle);
    return slot != nullptr ? &slot->collider : nullptr;
}

const WorldShape2D* World2D::WorldShape(Collider2DHandle handle) const {
    const Slot* slot = Live(handle);
    return slot != nullptr ? &slot->world : nullptr;
}

// Must follow a change of shape or pose, or queries would go on testing the old outline. Layer,
// flags and user data are read from the record, so their setters skip it.
void World2D::Place(Slot& slot) {
    slot.world = WorldShape2D(slot.collider.shape, slot.collider.pose);
}

void World2D::SetShape(Collider2DHandle handle, Shape2D shape) {
    if (Slot* slot = Live(handle)) {
        slot->collider.shape = std::move(shape);
        Place(*slot);
    }
}

void World2D::SetPath(Collider2DHandle handle, int index, std::span<const Vector2> points) {
    Slot* slot = Live(handle);
    if (slot == nullptr) {
        return;
    }
    Shape2D& shape = slot->collider.shape;
    if (shape.kind != ShapeKind2D::Polygon || index < 0) {
        Log::Error("SetPath needs a polygon collider and a path index of 0 or more (got {})", index);
        return;
    }
    // With one path present, index 2 resizes to three: path 1 is left empty and path 2 takes the
    // points.
    if (static_cast<size_t>(index) >= shape.paths.size()) {
        shape.paths.resize(static_cast<size_t>(index) + 1);
    }
    shape.paths[static_cast<size_t>(index)].assign(points.begin(), points.end());
    Place(*slot);
}

void World2D::SetPose(Collider2DHandle handle, const Pose2D& pose) {
    if (Slot* slot = Live(handle)) {
        slot->collider.pose = pose;
        Place(*slot);
    }
}

void World2D::SetLayer(Collider2DHandle handle, int layer) {
    if (Slot* slot = Live(handle)) {
        CheckLayer(layer);
        slot->collider.layer = layer;
    }
}

void World2D::SetTrigger(Collider2DHandle handle, bool isTrigger) {
    if (Slot* slot = Live(handle)) {
        slot->collider.isTrigger = isTrigger;
    }
}

void World2D::SetEnabled(Collider2DHandle handle, bool enabled) {
    if (Slot* slot = Live(handle)) {
        slot->collider.enabled = enabled;
    }
}

void World2D::SetUserData(Collider2DHandle handle, void* userData) {
    if (Slot* slot = Live(handle)) {
        slot->collider.userData = userData;
    }
}

bool World2D::Answers(const Slot& slot, LayerMask2D mask) const {
    const ColliderRecord2D& collider = slot.collider;
    // ValidLayer comes before the shift, since shifting a 32-bit value by a negative count or by
    // 32 or more is undefined. For layer 3, a mask of 8 shifts to 1 and matches.
    return slot.used && collider.enabled && ValidLayer(collider.layer) &&
           ((mask >> collider.layer) & 1u) != 0;
}

template <class Test>
std::vector<const World2D::Slot*> World2D::Matching(LayerMask2D mask, Test test) const {
    // The pointers lead into slots, so they hold only until the array changes; the callers turn
    // them into handles at once.
    std::vector<const Slot*> found;
    for (const Slot& slot : slots) {
        if (Answers(slot, mask) && test(slot.world)) {
            found.push_back(&slot);
        }
    }
    std::sort(found.begin(), found.end(), [](const Slot* a, const Slot* b) {
        float depthA = DepthOf(a->collider);
        float depthB = DepthOf(b->collider);
        // std::sort keeps no order among equals, so the unique serial settles equal depths and
        // makes the result repeatable.
        return depthA != depthB ? depthA < depthB : a->serial < b->serial;
    });
    return found;
}

Collider2DHandle World2D::OverlapPoint(Vector2 point, LayerMask2D mask) const {
    std::vector<Collider2DHandle> all = OverlapPointAll(point, mask);
    return all.empty() ? Collider2DHandle{} : all.front();
}

std::vector<Collider2DHandle> World2D::OverlapPointAll(Vector2 point, LayerMask2D mask) const {
    std::vector<Collider2DHandle> handles;
    for (const Slot* slot :
         Matching(mask, [&](const WorldShape2D& shape) { return shape.Contains(point); })) {
        handles.push_back(HandleOf(*slot));
    }
    return handles;
}

Collider2DHandle World2D::OverlapCircle(Vector2 center, float radius, LayerMask2D mask) const {
    std::vector<Collider2DHandle> all = OverlapCircleAll(center, radius, mask);
    return all.empty() ? Collider2DHandle{} : all.front();
}

std::vector<Collider2DHandle> World2D::OverlapCircleAll(Vector2 center, float radius,
                                                        LayerMask2D mask) const {
    std::vector<Collider2DHandle> handles;
    auto reaches = [&](const WorldShape2D& shape) {
        return shape.OverlapsCircle(center, radius);
    };
    for (const Slot* slot : Matching(mask, reaches)) {
        handles.push_back(HandleOf(*slot));
    }
    return handles;
}

std::optional<RaycastHit2D> World2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                             LayerMask2D mask) const {
    std::vector<RaycastHit2D> all = RaycastAll(origin, direction, distance, mask);
    if (all.empty()) {
        return std::nullopt;
    }
    return all.front();
}

std::vector<RaycastHit2D> World2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                              LayerMask2D mask) const {
    Vector2 unit = Math::Normalize(direction);
    // With a distance that is zero, negative, infinite or NaN there is no length to divide by, so
    // the fraction stays 0. For a ray of length 10, a hit at 2.5 gives 0.25.
    bool limited = std::isfinite(distance) && distance > 0.0f;
    struct Found {
        RaycastHit2D hit;
        float depth = 0.0f;
        uint64_t serial = 0;
    };
    std::vector<Found> found;
    for (const Slot& slot : slots) {
        if (!Answers(slot, mask)) {
            continue;
        }
        if (std::optional<ShapeHit2D> hit = slot.world.Raycast(origin, unit, distance)) {
            float fraction = limited ? hit->distance / distance : 0.0f;
            found.push_back({{hit->point, hit->normal, hit->distance, fraction, HandleOf(slot)},
                             DepthOf(slot.collider),
                             slot.serial});
        }
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.hit.distance != b.hit.distance) {
            return a.hit.distance < b.hit.distance;
        }
        return a.depth != b.depth ? a.depth < b.depth : a.serial < b.serial;
    });
    std::vector<RaycastHit2D> hits;
    hits.reserve(found.size());
    for (const Found& entry : found) {
        hits.push_back(entry.hit);
    }
    return hits;
}

std::optional<Vector2> World2D::ClosestPoint(Collider2DHandle handle, Vector2 point) const {
    const Slot* slot = Live(handle);
    if (slot == nullptr || std::isinf(slot->world.Distance(point))) {
        return std::nullopt;
    }
    return slot->world.ClosestPoint(point);
}

void World2D::TouchingPairs(std::vector<Pair>& pairs) const {
    Scratch<const Slot*> live;
    for (const Slot& slot : slots) {
        if (slot.used && slot.collider.enabled) {
            live->push_back(&slot);
        }
    }
    // Serial order makes the loops below emit pairs already sorted by Pair's operator<: serials 1,
    // 2, 3 can give (1,2), (1,3), (2,3). The set operations in StepTriggers need that order.
    std::sort(live->begin(), live->end(), [](const Slot* a, const Slot* b) { return a->serial < b->serial; });
    pairs.clear();
    for (size_t i = 0; i < live->size(); ++i) {
        for (size_t j = i + 1; j < live->size(); ++j) {
            const Slot& a = *(*live)[i];
            const Slot& b = *(*live)[j];
            if ((a.collider.isTrigger || b.collider.isTrigger) && a.world.Overlaps(b.world)) {
                pairs.push_back({a.serial, b.serial, HandleOf(a), HandleOf(b)});
            }
        }
    }
}

const std::vector<TriggerEvent2D>& World2D::StepTriggers() {
    // Every fixed step runs this, so it works in lists kept from the steps before.
    TouchingPairs(touching);
    events.clear();
    Scratch<Pair> exited;
    // Pairs are matched by serial alone. If the last step had (1,2) and (1,3) and this one has
    // (1,3) and (2,3), then (1,2) exits, (2,3) enters and (1,3) stays. A collider removed and
    // added again has a new serial, so its old pair exits.
    std::set_difference(lastPairs.begin(), lastPairs.end(), touching.begin(), touching.end(),
                        std::back_inserter(*exited));
    Scratch<Pair> entered;
    std::set_difference(touching.begin(), touching.end(), lastPairs.begin(), lastPairs.end(),
                        std::back_inserter(*entered));
    Scratch<Pair> stayed;
    std::set_intersection(touching.begin(), touching.end(), lastPairs.begin(), lastPairs.end(),
                          std::back_inserter(*stayed));
    auto report = [this](TriggerPhase2D phase, const std::vector<Pair>& list) {
        for (const Pair& pair : list) {
            events.push_back({phase, pair.first, pair.second});
        }
    };
    report(TriggerPhase2D::Exit, *exited);
    report(TriggerPhase2D::Enter, *entered);
    report(TriggerPhase2D::Stay, *stayed);
    // Comes after the comparisons, which need the old list. TouchingPairs clears the pairs now
    // left in touching when the next step begins.
    lastPairs.swap(touching);
    return events;
}

} // namespace Platform
