#pragma once
/// The flat world: colliders held by handle, queried by point, circle and ray, and stepped for trigger
/// reports. Every edit of a collider's shape, pose, layer or flags is seen by the next query at once.
///
/// Queries see triggers as well as solid colliders, and skip disabled ones. Where several colliders
/// answer, the nearest z comes first (lower z is nearer the camera), then the earlier created.

#include "platform/physics/shape2d.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace Platform {

/// A collider's identity in a `World2D`. A handle whose collider was removed stays invalid, even when
/// its slot is used again.
struct Collider2DHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const Collider2DHandle&, const Collider2DHandle&) = default;
};

/// One bit a layer, 0..31.
using LayerMask2D = uint32_t;
inline constexpr LayerMask2D AllLayers2D = 0xFFFFFFFFu;

/// What a world holds for each collider. `userData` is the owner's and never read here.
struct ColliderRecord2D {
    Shape2D shape;
    Pose2D pose;
    /// 0..31; a collider on any other layer matches no mask.
    int layer = 0;
    bool isTrigger = false;
    bool enabled = true;
    void* userData = nullptr;
};

struct RaycastHit2D {
    Vector2 point{0.0f};
    Vector2 normal{0.0f};
    float distance = 0.0f;
    /// The share of the ray's length at which it hit; 0 for an unlimited ray.
    float fraction = 0.0f;
    Collider2DHandle collider;
};

enum class TriggerPhase2D { Enter, Stay, Exit };

/// A pair that touches, at least one of them a trigger. `first` is the one created earlier.
struct TriggerEvent2D {
    TriggerPhase2D phase = TriggerPhase2D::Enter;
    Collider2DHandle first;
    Collider2DHandle second;
};

class World2D {
public:
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    Collider2DHandle Add(ColliderRecord2D collider);
    /// Harmless for a stale handle. A pair it was in is reported as exited by the next step.
    void Remove(Collider2DHandle handle);
    /// Null for a stale handle.
    const ColliderRecord2D* Find(Collider2DHandle handle) const;
    int Count() const { return count; }

    void SetShape(Collider2DHandle handle, Shape2D shape);
    /// Replaces one path of a polygon, adding empty paths up to `index` if needed.
    void SetPath(Collider2DHandle handle, int index, std::span<const Vector2> points);
    void SetPose(Collider2DHandle handle, const Pose2D& pose);
    void SetLayer(Collider2DHandle handle, int layer);
    void SetTrigger(Collider2DHandle handle, bool isTrigger);
    void SetEnabled(Collider2DHandle handle, bool enabled);
    void SetUserData(Collider2DHandle handle, void* userData);
    /// The collider's shape placed in the world, for callers that keep asking about one area.
    const WorldShape2D* WorldShape(Collider2DHandle handle) const;

    /// The nearest-z collider containing the point, edges included.
    Collider2DHandle OverlapPoint(Vector2 point, LayerMask2D mask = AllLayers2D) const;
    std::vector<Collider2DHandle> OverlapPointAll(Vector2 point, LayerMask2D mask = AllLayers2D) const;
    /// The nearest-z collider that reaches into the circle; a negative radius acts as 0.
    Collider2DHandle OverlapCircle(Vector2 center, float radius, LayerMask2D mask = AllLayers2D) const;
    std::vector<Collider2DHandle> OverlapCircleAll(Vector2 center, float radius,
                                                   LayerMask2D mask = AllLayers2D) const;

    /// The first collider along the ray; ties in distance go to the nearest z. A ray that starts in a
    /// collider hits it at the origin; a zero direction tests the origin alone.
    std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance = Unlimited,
                                        LayerMask2D mask = AllLayers2D) const;
    /// Every collider along the ray, nearest first, once each.
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Unlimited,
                                         LayerMask2D mask = AllLayers2D) const;

    /// The point of the collider nearest to `point`, which is `point` itself inside. None for a stale
    /// handle or a shape with no points; a disabled collider still answers.
    std::optional<Vector2> ClosestPoint(Collider2DHandle handle, Vector2 point) const;

    /// Compares the touching pairs with those of the last step. Exits come first, then enters, then
    /// stays, each in the order the pairs' colliders were created. The list lasts until the next step.
    const std::vector<TriggerEvent2D>& StepTriggers();

private:
    struct Slot {
        ColliderRecord2D collider;
        WorldShape2D world;
        uint64_t serial = 0;
        uint32_t generation = 0;
        bool used = false;
    };

    struct Pair {
        uint64_t firstSerial = 0;
        uint64_t secondSerial = 0;
        Collider2DHandle first;
        Collider2DHandle second;
        friend bool operator<(const Pair& a, const Pair& b) {
            return a.firstSerial != b.firstSerial ? a.firstSerial < b.firstSerial
                                                  : a.secondSerial < b.secondSerial;
        }
    };

    Slot* Live(Collider2DHandle handle);
    const Slot* Live(Collider2DHandle handle) const;
    Collider2DHandle HandleOf(const Slot& slot) const;
    bool Answers(const Slot& slot, LayerMask2D mask) const;
    void Place(Slot& slot);
    template <class Test>
    std::vector<const Slot*> Matching(LayerMask2D mask, Test test) const;
    /// Fills `pairs` with the pairs touching now, in order; a step reuses the lists of the last.
    void TouchingPairs(std::vector<Pair>& pairs) const;

    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    uint64_t nextSerial = 1;
    int count = 0;
    std::vector<Pair> lastPairs;
    /// Where a step gathers the pairs touching now before they become `lastPairs`.
    std::vector<Pair> touching;
    std::vector<TriggerEvent2D> events;
};

} // namespace Platform
