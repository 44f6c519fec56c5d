#pragma once
/// Puts a sprite's renderers in the sorting order (or layer) of the sorting-map area it stands in, and
/// tells its character how much to scale and slow it there. Followers that share an area are moved
/// slightly apart in depth by their map.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <string>
#include <vector>

namespace Platform {
class Renderer;
class SortingGroup;
} // namespace Platform

namespace Tovel {

class SortingMap;

enum class DepthAxis : int { Y, Z };

class FollowSortingMap : public Platform::Component {
    DESCRIBED(FollowSortingMap, Platform::Component)

public:
    /// The map's scale here as a factor when the map scales sprites, else 0: keep the character's own.
    float GetLocalScale() const;
    /// The map's scale here as a factor when the map changes speed, else 1.
    float GetLocalSpeed() const;
    SortingMap* GetSortingMap() const;
    void SetSortingMap(SortingMap* map);
    /// Fixes the order (or layer) and stops following the map's until the lock is released.
    void LockSortingOrder(int order);
    void LockSortingLayer(const std::string& layer);
    /// Moves the follower by `depth` separation steps from where it began on this map.
    void SetDepth(int depth);
    /// Takes the scene's map, or the custom one, recording the starting depth when the map changes.
    void UpdateSortingMap();
    /// Applies the order (or layer) of the area reached to the renderers, unless sorting is locked.
    void UpdateRenderers();
    int SortingOrder() const { return sortingOrder; }
    const std::string& SortingLayer() const { return sortingLayer; }
    int SharedDepth() const { return sharedDepth; }
    bool HasSortingMap() const;

    bool lockSorting = false;
    bool affectChildren = true;
    bool followSortingMap = true;
    Platform::Ref<SortingMap> customSortingMap;
    bool offsetOriginal = false;
    bool livePreview = false;
    Platform::Vector3 originalDepth{0.0f};
    DepthAxis depthAxis = DepthAxis::Z;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    void Subscribe();
    void Unsubscribe();

    std::vector<Platform::Ref<Platform::Renderer>> renderers;
    Platform::Ref<Platform::SortingGroup> sortingGroup;
    std::vector<int> offsets;
    int sortingOrder = 0;
    std::string sortingLayer;
    Platform::Ref<SortingMap> sortingMap;
    int sharedDepth = 0;
    bool depthSet = false;
    bool started = false;
    bool subscribed = false;
};

} // namespace Tovel
