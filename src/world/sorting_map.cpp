/*
 * Places a point along the map's forward axis by dot products, and from that yields the area it
 * has reached or a scale in percent. The lookups take the first area still ahead, so sortingAreas
 * must stand in ascending z; nothing here sorts them. GetScale and GetAreaIndex only read the map,
 * while SetInBetweenScales rewrites the stored scales. UpdateSimilarFollowers goes through the
 * state handler's followers, refreshes those that use this map, then numbers those sharing an area
 * from the lowest on the screen upwards.
 */
#include "world/sorting_map.h"

#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "world/follow_sorting_map.h"

#include <algorithm>
#include <cstdint>

namespace Tovel {

namespace {

/// A colour for the editor's view of a new area; any will do, so it comes from a cheap running hash.
Platform::Color NewAreaColor() {
    // The state lives as long as the program and is shared by every new area, so successive calls
    // give different colours. Unsigned arithmetic wraps, so overflow is harmless here.
    static uint32_t state = 0x2545F491u;
    state = state * 1664525u + 1013904223u;
    auto channel = [](uint32_t bits) {
        return static_cast<float>(bits & 0xFFu) / 255.0f;
    };
    // The lowest byte is left out, since the low bits of such a generator repeat in short cycles.
    return Platform::Color(channel(state >> 8), channel(state >> 16), channel(state >> 24), 1.0f);
}

/// Whether a point at `offset` from it lies ahead along `forward`: "within 90 degrees", with a point on
/// the spot counting as ahead.
bool Ahead(Platform::Vector3 forward, Platform::Vector3 offset) {
    // The second test compares a squared length, so "on the spot" means within about 0.000001
    // units. A point level with the offset's end but off to the side has a dot product of zero and
    // does not count as ahead.
    return Platform::Math::Dot(forward, offset) > 0.0f || Platform::Math::Dot(offset, offset) < 1e-12f;
}

} // namespace

void SortingArea::Describe(Platform::Type<SortingArea>& type) {
    FIELDS(type, z, order, layer, color, scale, orderAsString);
}

// The unnamed bool only tells this constructor from the copy constructor. The layer name is not
// carried over and starts empty.
SortingArea::SortingArea(const SortingArea& last, bool)
    : z(last.z + 1.0f), order(last.order + 1), color(NewAreaColor()), scale(last.scale) {}

// Integer division truncates: between orders 1 and 2 the new area gets 3 / 2 = 1, the same order
// as the one before it. Orders 2 and 6 give 4.
SortingArea::SortingArea(const SortingArea& before, const SortingArea& after)
    : z((before.z + after.z) / 2.0f), order((before.order + after.order) / 2), color(NewAreaColor()),
      scale((before.scale + after.scale) / 2) {}

SortingArea::SortingArea(float z, int order) : z(z), order(order), color(NewAreaColor()) {}

void SortingMap::Describe(Platform::Type<SortingMap>& type) {
    FIELDS(type, mapType, sortingAreas, affectScale, affectSpeed, originScale, sortingMapScaleType,
           scalingAnimationCurve);
    METHODS(type, SetInBetweenScales);
}
DEFINE_TYPE(SortingMap)

void SortingMap::OnEnable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->Register(this);
    }
}

void SortingMap::OnDisable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->Unregister(this);
    }
}

Platform::Vector3 SortingMap::GetAreaPosition(int index) const {
    // The index is not checked, so callers must pass one from 0 to the number of areas less one.
    const Platform::Transform& transform = GetTransform();
    return transform.Position() + transform.Forward() * sortingAreas[static_cast<size_t>(index)].z;
}

float SortingMap::CurveScale(float time) const {
    // Curve values are fractions, so 0.5 becomes 50 percent.
    return std::max(scalingAnimationCurve.Evaluate(time) * 100.0f, 1.0f);
}

float SortingMap::GetScale(Platform::Vector3 followPosition) const {
    if (sortingAreas.empty()) {
        return static_cast<float>(originScale);
    }
    Platform::Vector3 forward = GetTransform().Forward();
    bool curve = sortingMapScaleType == SortingMapScaleType::AnimationCurve;
    // The offset runs from the point to the map's origin; if the origin is still ahead, the point
    // stands before the map.
    if (Ahead(forward, GetTransform().Position() - followPosition)) {
        return curve ? CurveScale(0.0f) : static_cast<float>(originScale);
    }
    int last = static_cast<int>(sortingAreas.size()) - 1;
    Platform::Vector3 toLast = GetAreaPosition(last) - followPosition;
    if (!Ahead(forward, toLast)) {
        return curve ? CurveScale(1.0f) : static_cast<float>(sortingAreas.back().scale);
    }
    if (curve) {
        float lastZ = sortingAreas.back().z;
        // A last area at or behind the origin leaves no length to divide by, so the curve is not
        // read.
        if (lastZ <= 0.0f) {
            return static_cast<float>(sortingAreas.back().scale);
        }
        // The distance still to go, as a share of the whole, is turned into the distance covered.
        // With the last area at 20 and the point at 5, 15 remain, and 1 - 15 / 20 reads the curve
        // at 0.25.
        return CurveScale(1.0f - Platform::Math::Dot(forward, toLast) / lastZ);
    }
    for (int i = 0; i <= last; i++) {
        Platform::Vector3 toArea = GetAreaPosition(i) - followPosition;
        if (!Ahead(forward, toArea)) {
            continue;
        }
        const SortingArea& area = sortingAreas[static_cast<size_t>(i)];
        // The first area has none before it, so its band starts at the map's origin with
        // originScale.
        float z0 = i == 0 ? 0.0f : sortingAreas[static_cast<size_t>(i - 1)].z;
        float s0 = static_cast<float>(i == 0 ? originScale : sortingAreas[static_cast<size_t>(i - 1)].scale);
        float s1 = static_cast<float>(area.scale);
        float span = area.z - z0;
        // Areas at one depth leave no line between them: the sprite simply takes the nearer area's scale.
        if (span <= 0.0f) {
            return s1;
        }
        // With scale 100 at the origin and 50 at an area 10 units on, a point 4 units in has 6 to
        // go: 1 - 6 / 10 = 0.4, and 100 + 0.4 * -50 = 80.
        return s0 + (1.0f - Platform::Math::Dot(forward, toArea) / span) * (s1 - s0);
    }
    return static_cast<float>(sortingAreas.back().scale);
}

// Unlike GetScale, this has no case for a point before the map: the first area is then ahead, so
// it gets index 0.
int SortingMap::GetAreaIndex(Platform::Vector3 followPosition) const {
    if (sortingAreas.empty()) {
        return -1;
    }
    Platform::Vector3 forward = GetTransform().Forward();
    int count = static_cast<int>(sortingAreas.size());
    for (int i = 0; i < count; i++) {
        if (Ahead(forward, GetAreaPosition(i) - followPosition)) {
            return i;
        }
    }
    return count - 1;
}

void SortingMap::SetInBetweenScales() {
    if (sortingAreas.size() < 2) {
        return;
    }
    const SortingArea& last = sortingAreas.back();
    // The loop stops short of the last area, so the scale that `last` refers to stays fixed while
    // the others are worked out from it.
    for (size_t i = 0; i + 1 < sortingAreas.size(); i++) {
        if (last.z <= 0.0f) {
            sortingAreas[i].scale = last.scale;
            continue;
        }
        float proportion = sortingAreas[i].z / last.z;
        // The cast drops the fraction: from 100 at the origin to 50 at depth 20, an area at depth
        // 5 gets 87.5, stored as 87.
        sortingAreas[i].scale = static_cast<int>(static_cast<float>(originScale) +
                                                 proportion * static_cast<float>(last.scale - originScale));
    }
}

bool SortingMap::SortByScreenPosition(const FollowSortingMap& a, const FollowSortingMap& b) {
    Platform::Vector3 positionA = a.GetTransform().Position();
    Platform::Vector3 positionB = b.GetTransform().Position();
    if (Platform::Camera* camera = KickStarter::CameraMain()) {
        // Comparing projected points makes the order follow what the camera shows; without a
        // camera, world height stands in for it. The comparison is strict, which the stable sort
        // below relies on for followers at equal height.
        return camera->WorldToScreenPoint(positionA).y < camera->WorldToScreenPoint(positionB).y;
    }
    return positionA.y < positionB.y;
}

void SortingMap::UpdateSimilarFollowers() {
    SceneSettings* sceneSettings = KickStarter::sceneSettings();
    StateHandler* stateHandler = KickStarter::stateHandler();
    // A separation distance of zero or less turns the spreading off, and the followers' depths are
    // then left as they are.
    if (!sceneSettings || !stateHandler || sceneSettings->sharedLayerSeparationDistance <= 0.0f) {
        return;
    }
    // Each follower first takes the area it stands in this frame, so that one that has just stepped into
    // an area is spread with the others there at once, not a frame later.
    stateHandler->FollowSortingMaps().ForEach([&](FollowSortingMap& follower) {
        if (follower.GetSortingMap() == this) {
            follower.UpdateRenderers();
        }
    });
    for (const SortingArea& area : sortingAreas) {
        // Clearing drops the pointers gathered for the previous area but keeps the vector's
        // capacity.
        sharing.clear();
        stateHandler->FollowSortingMaps().ForEach([&](FollowSortingMap& follower) {
            if (follower.GetSortingMap() != this) {
                return;
            }
            // The map type decides what "sharing" means: equal order numbers or equal layer names.
            // Areas with the same order or layer therefore gather the same followers.
            bool same = mapType == SortingMapType::OrderInLayer ? follower.SortingOrder() == area.order
                                                                : follower.SortingLayer() == area.layer;
            if (same) {
                sharing.push_back(&follower);
            }
        });
        // An area holds a few people, so an insertion sort keeps their order stable without the scratch
        // buffer a library stable sort would allocate every frame.
        for (size_t i = 1; i < sharing.size(); i++) {
            FollowSortingMap* moving = sharing[i];
            size_t place = i;
            // Only a follower strictly lower on the screen moves forward, so equals keep the order
            // they were gathered in.
            while (place > 0 && SortByScreenPosition(*moving, *sharing[place - 1])) {
                sharing[place] = sharing[place - 1];
                --place;
            }
            sharing[place] = moving;
        }
        for (size_t i = 0; i < sharing.size(); i++) {
            // Depth 0 goes to the lowest on the screen: heights 300, 120 and 200 get depths 2, 0
            // and 1. A follower alone in its area also gets 0, which replaces a depth left from
            // when it shared one.
            sharing[i]->SetDepth(static_cast<int>(i));
        }
    }
}

} // namespace Tovel
