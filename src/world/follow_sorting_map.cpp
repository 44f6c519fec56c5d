#include "world/follow_sorting_map.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/char.h"
#include "world/sorting_map.h"

namespace Tovel {

void FollowSortingMap::Describe(Platform::Type<FollowSortingMap>& type) {
    FIELDS(type, lockSorting, affectChildren, followSortingMap, customSortingMap, offsetOriginal, livePreview,
           originalDepth, depthAxis);
    METHODS(type, UpdateSortingMap);
}
DEFINE_TYPE(FollowSortingMap)

// Life.

void FollowSortingMap::OnCreate() {
    if (GetComponent<Char>()) {
        TovelDebug::LogWarning(
            "The 'Follow Sorting Map' component attached to the character '" + Owner().name +
                " is on the character's root - it should instead be placed on their sprite "
                "child.  To prevent movement locking, the Follow Sorting Map has been "
                "disabled.",
            this);
        SetEnabled(false);
        return;
    }
    sortingGroup = Owner().GetComponentInChildren<Platform::SortingGroup>(Platform::IncludeInactive::Yes);
    if (affectChildren) {
        for (Platform::Renderer* renderer :
             Owner().GetComponentsInChildren<Platform::Renderer>(Platform::IncludeInactive::Yes)) {
            renderers.emplace_back(renderer);
        }
    } else if (Platform::Renderer* renderer = GetComponent<Platform::Renderer>()) {
        renderers.emplace_back(renderer);
    }
    if (renderers.empty() && !affectChildren) {
        TovelDebug::LogWarning("FollowSortingMap on " + Owner().name +
                                   " must be attached alongside a Renderer component.",
                               this);
    }
}

void FollowSortingMap::OnEnable() {
    Subscribe();
}

void FollowSortingMap::OnFirstFrame() {
    started = true;
    Subscribe();
    // Each renderer keeps the distance in order it was authored with from the first.
    offsets.clear();
    for (const Platform::Ref<Platform::Renderer>& renderer : renderers) {
        offsets.push_back(
            renderer && renderers.front() ? renderer->sortingOrder - renderers.front()->sortingOrder : 0);
    }
    if (!sortingMap) {
        TovelDebug::Log(Owner().name + " cannot find Sorting Map to follow!", this);
    }
}

void FollowSortingMap::OnDisable() {
    Unsubscribe();
}

void FollowSortingMap::Subscribe() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->Register(this);
    }
    if (!subscribed) {
        EventManager::OnInitialiseScene->Subscribe(this, &FollowSortingMap::UpdateSortingMap);
        subscribed = true;
    }
}

void FollowSortingMap::Unsubscribe() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->Unregister(this);
    }
    if (subscribed) {
        EventManager::OnInitialiseScene->Unsubscribe(this, &FollowSortingMap::UpdateSortingMap);
        subscribed = false;
    }
}

// The map.

SortingMap* FollowSortingMap::GetSortingMap() const {
    return sortingMap.Get();
}

bool FollowSortingMap::HasSortingMap() const {
    return sortingMap != nullptr;
}

void FollowSortingMap::SetSortingMap(SortingMap* map) {
    customSortingMap = map;
    followSortingMap = false;
    UpdateSortingMap();
}

void FollowSortingMap::UpdateSortingMap() {
    SortingMap* wanted = customSortingMap.Get();
    if (followSortingMap) {
        SceneSettings* sceneSettings = KickStarter::sceneSettings();
        wanted = sceneSettings ? sceneSettings->sortingMap.Get() : nullptr;
    }
    if (wanted == sortingMap.Get()) {
        return;
    }
    sortingMap = wanted;
    if (!depthSet) {
        const Platform::Transform& transform = GetTransform();
        originalDepth = transform.Parent() ? transform.LocalPosition() : transform.Position();
        depthAxis = SceneSettings::IsTopDown() ? DepthAxis::Y : DepthAxis::Z;
        depthSet = true;
    }
}

float FollowSortingMap::GetLocalScale() const {
    if (!sortingMap || !sortingMap->affectScale) {
        return 0.0f;
    }
    return sortingMap->GetScale(GetTransform().Position()) / 100.0f;
}

float FollowSortingMap::GetLocalSpeed() const {
    if (!sortingMap || !sortingMap->affectSpeed) {
        return 1.0f;
    }
    return sortingMap->GetScale(GetTransform().Position()) / 100.0f;
}

// Sorting.

void FollowSortingMap::LockSortingOrder(int order) {
    sortingOrder = order;
    lockSorting = true;
    for (size_t i = 0; i < renderers.size(); i++) {
        if (renderers[i]) {
            renderers[i]->sortingOrder = order + (offsetOriginal && i < offsets.size() ? offsets[i] : 0);
        }
    }
    if (sortingGroup) {
        sortingGroup->sortingOrder = order;
    }
}

void FollowSortingMap::LockSortingLayer(const std::string& layer) {
    sortingLayer = layer;
    lockSorting = true;
    for (const Platform::Ref<Platform::Renderer>& renderer : renderers) {
        if (renderer) {
            renderer->sortingLayerName = layer;
        }
    }
    if (sortingGroup) {
        sortingGroup->sortingLayerName = layer;
    }
}

void FollowSortingMap::OnLateUpdate() {
    UpdateRenderers();
}

void FollowSortingMap::UpdateRenderers() {
    if (lockSorting || !sortingMap || (renderers.empty() && !sortingGroup)) {
        return;
    }
    // A map without areas says nothing about order: what the renderers have stays.
    int index = sortingMap->GetAreaIndex(GetTransform().Position());
    if (index < 0) {
        return;
    }
    const SortingArea& area = sortingMap->sortingAreas[static_cast<size_t>(index)];
    bool byOrder = sortingMap->mapType == SortingMapType::OrderInLayer;
    if (byOrder) {
        sortingOrder = area.order;
    } else {
        sortingLayer = area.layer;
    }
    if (sortingGroup) {
        if (byOrder) {
            sortingGroup->sortingOrder = sortingOrder;
        } else {
            sortingGroup->sortingLayerName = sortingLayer;
        }
        return;
    }
    size_t count = affectChildren ? renderers.size() : std::min<size_t>(renderers.size(), 1);
    for (size_t i = 0; i < count; i++) {
        Platform::Renderer* renderer = renderers[i].Get();
        if (!renderer) {
            continue;
        }
        if (byOrder) {
            renderer->sortingOrder = sortingOrder + (offsetOriginal && i < offsets.size() ? offsets[i] : 0);
        } else {
            renderer->sortingLayerName = sortingLayer;
        }
    }
}

void FollowSortingMap::SetDepth(int depth) {
    sharedDepth = depth;
    SceneSettings* sceneSettings = KickStarter::sceneSettings();
    if (!sceneSettings || !depthSet) {
        return;
    }
    float offset = sceneSettings->sharedLayerSeparationDistance * static_cast<float>(depth);
    Platform::Transform& transform = GetTransform();
    bool local = transform.Parent() != nullptr;
    // Only the depth moves: the follower stays wherever it has walked to in the other axes.
    Platform::Vector3 position = local ? transform.LocalPosition() : transform.Position();
    if (depthAxis == DepthAxis::Y) {
        position.y = originalDepth.y - offset;
    } else {
        position.z = originalDepth.z + offset;
    }
    if (local) {
        transform.SetLocalPosition(position);
    } else {
        transform.SetPosition(position);
    }
}

} // namespace Tovel
