#include "world/navigation/navigation_engine_polygon_collider.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "platform/physics/collider2d.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/char.h"
#include "world/navigation/navigation_mesh.h"
#include "world/navigation_manager.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <limits>
#include <numeric>

namespace Tovel {

namespace {

constexpr float NoEdge = -1.0f;

Platform::Vector2 Flat(Platform::Vector3 v) {
    return {v.x, v.y};
}

std::string Text(Platform::Vector3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

} // namespace

void NavigationEngine_PolygonCollider::Describe(Platform::Type<NavigationEngine_PolygonCollider>& type) {
    FIELDS(type, searchRadius, searchStep);
}
DEFINE_TYPE(NavigationEngine_PolygonCollider)

void NavigationEngine_PolygonCollider::SetSearchStep(float accuracy) {
    // Past 1 the step would reach zero and the clearance walk would never end.
    accuracy = Platform::Math::Clamp01(accuracy);
    searchRadius = 0.1f - 0.08f * accuracy;
    searchStep = 100.0f * searchRadius * searchRadius;
}

NavigationMesh* NavigationEngine_PolygonCollider::CurrentMesh() const {
    NavigationManager* manager = KickStarter::navigationManager();
    return manager ? manager->CurrentMesh() : nullptr;
}

void NavigationEngine_PolygonCollider::OnReset(NavigationMesh* navMesh) {
    is2D = true;
    if (!navMesh) {
        SettingsManager* settings = KickStarter::settingsManager();
        if (settings && settings->movementMethod == MovementMethod::PointAndClick) {
            TovelDebug::LogWarning(
                "Could not initialise NavMesh - was one set as the Default in the Scene Manager?");
        }
        return;
    }
    ResetHoles(navMesh, true);
    if (navMesh->characterEvasion != CharacterEvasion::None && navMesh->PolygonColliders().size() > 1) {
        TovelDebug::LogWarning("Only the first polygon of the active walkable area " + navMesh->Owner().name +
                                   " is affected by character evasion.",
                               navMesh);
    }
}

void NavigationEngine_PolygonCollider::TurnOn(NavigationMesh* navMesh) {
    if (!navMesh) {
        return;
    }
    if (SettingsManager* settings = KickStarter::settingsManager()) {
        int layer = Platform::Runtime::Current().LayerFromName(settings->navMeshLayer);
        if (layer < 0) {
            TovelDebug::LogError("No '" + settings->navMeshLayer +
                                 "' layer exists - please define one in the project's layers.");
        } else {
            navMesh->Owner().layer = layer;
        }
    }
    if (navMesh->PolygonColliders().empty()) {
        TovelDebug::LogWarning("A 2D Collider component must be attached to " + navMesh->Owner().name +
                                   " for pathfinding to work - please attach one.",
                               navMesh);
    }
}

void NavigationEngine_PolygonCollider::ResetHoles(NavigationMesh* navMesh) {
    ResetHoles(navMesh, true);
}

void NavigationEngine_PolygonCollider::ResetHoles(NavigationMesh* navMesh, bool rebuild) {
    if (!navMesh) {
        return;
    }
    SetSearchStep(navMesh->accuracy);
    std::vector<NavPolygon*> colliders = navMesh->PolygonColliders();
    if (!colliders.empty()) {
        // Only the first polygon takes holes, so only its paths are trimmed back to its own.
        NavPolygon& first = *colliders[0];
        if (navMesh->originalPathCount < 0) {
            navMesh->originalPathCount = static_cast<int>(first.paths.size());
        }
        first.paths.resize(static_cast<size_t>(navMesh->originalPathCount));
        const Platform::Transform& meshTransform = navMesh->GetTransform();
        Platform::Vector3 meshPosition = meshTransform.Position();
        Platform::Vector3 meshScale = meshTransform.LocalScale();
        for (const Platform::Ref<NavPolygon>& hole : navMesh->polygonColliderHoles) {
            if (!hole || meshScale.x == 0.0f || meshScale.y == 0.0f) {
                continue;
            }
            for (const Platform::Path2D& worldPath : hole->WorldPaths()) {
                Platform::Path2D& path = first.paths.emplace_back();
                for (Platform::Vector2 point : worldPath) {
                    path.push_back(
                        {(point.x - meshPosition.x) / meshScale.x, (point.y - meshPosition.y) / meshScale.y});
                }
            }
        }
    }
    if (rebuild) {
        RebuildShapes(*navMesh);
    }
}

void NavigationEngine_PolygonCollider::RebuildShapes(NavigationMesh& navMesh, bool withCaches) {
    cachedMesh = &navMesh;
    evasionHolesCut = !withCaches;
    polygons.clear();
    std::vector<Platform::WorldShape2D> shapes;
    std::vector<std::vector<Platform::Path2D>> paths;
    for (NavPolygon* collider : navMesh.PolygonColliders()) {
        shapes.push_back(collider->WorldShape());
        paths.push_back(collider->WorldPaths());
    }
    area = WalkableArea(std::move(shapes), paths);
    area.PrepareFor(searchRadius);
    for (size_t i = 0; i < paths.size(); i++) {
        PolygonData& data = polygons.emplace_back();
        for (const Platform::Path2D& path : paths[i]) {
            data.vertices.insert(data.vertices.end(), path.begin(), path.end());
        }
        if (StandsAlone(i)) {
            // A line can hop over whatever lies between two samples and both circles' reach.
            float gap = searchStep + 2.0f * (searchRadius + Platform::Shape2D::TouchDistance);
            data.bends = BendVertices(paths[i], area.Shapes()[i], gap);
        } else {
            data.bends.resize(data.vertices.size());
            std::iota(data.bends.begin(), data.bends.end(), 0u);
        }
        if (withCaches) {
            BuildCache(data);
        }
    }
    if (withCaches && navMesh.characterEvasion != CharacterEvasion::None) {
        TovelDebug::Log(
            "The NavMesh's 'Character evasion' setting should be set to 'None' for best performance on "
            "mobile devices.");
    }
}

bool NavigationEngine_PolygonCollider::StandsAlone(size_t polygon) const {
    // Every point of a route over one polygon lies within its bounds, or touching them, so a polygon
    // further off than a search circle can reach never makes one of its lines clear.
    const std::vector<Platform::WorldShape2D>& shapes = area.Shapes();
    const Platform::WorldShape2D& own = shapes[polygon];
    float margin = 2.0f * (searchRadius + Platform::Shape2D::TouchDistance);
    for (size_t other = 0; other < shapes.size(); other++) {
        if (other != polygon && shapes[other].BoundsReach(own.BoundsMin(), own.BoundsMax(), margin)) {
            return false;
        }
    }
    return true;
}

void NavigationEngine_PolygonCollider::BuildCache(PolygonData& data) const {
    const size_t count = data.bends.size();
    data.cache.assign(count * count, NoEdge);
    for (size_t i = 0; i < count; i++) {
        Platform::Vector2 from = data.vertices[data.bends[i]];
        for (size_t j = i + 1; j < count; j++) {
            Platform::Vector2 to = data.vertices[data.bends[j]];
            if (IsLineClear(from, to)) {
                float distance = Platform::Math::Distance(from, to);
                data.cache[i * count + j] = distance;
                data.cache[j * count + i] = distance;
            }
        }
    }
}

bool NavigationEngine_PolygonCollider::IsLineClear(Platform::Vector2 startPos,
                                                   Platform::Vector2 endPos) const {
    Platform::Vector2 line = endPos - startPos;
    float length = Platform::Math::Magnitude(line);
    if (length <= 0.0f || searchStep <= 0.0f) {
        return true;
    }
    Platform::Vector2 direction = line / length;
    for (float t = 0.0f; t < length; t += searchStep) {
        if (!area.Touches(startPos + direction * t, searchRadius)) {
            return false;
        }
    }
    return true;
}

Platform::Vector2 NavigationEngine_PolygonCollider::GetNearestToMesh(Platform::Vector2 point,
                                                                     int polygon) const {
    if (polygon < 0 || polygon >= static_cast<int>(area.Shapes().size())) {
        return point;
    }
    if (area.Shapes()[static_cast<size_t>(polygon)].Contains(point)) {
        return point;
    }
    std::vector<NavPolygon*> colliders =
        cachedMesh ? cachedMesh->PolygonColliders() : std::vector<NavPolygon*>{};
    if (polygon >= static_cast<int>(colliders.size())) {
        return point;
    }
    Platform::Vector2 nearest = point;
    float best = std::numeric_limits<float>::infinity();
    for (const Platform::Path2D& path : colliders[static_cast<size_t>(polygon)]->WorldPaths()) {
        for (size_t i = 0; i < path.size(); i++) {
            Platform::Vector2 a = path[i];
            Platform::Vector2 b = path[(i + 1) % path.size()];
            for (int step = 0; step <= 10; step++) {
                Platform::Vector2 sample = a + (b - a) * (static_cast<float>(step) / 10.0f);
                float distance = Platform::Math::Distance(sample, point);
                if (distance < best) {
                    best = distance;
                    nearest = sample;
                }
            }
        }
    }
    return nearest;
}

std::vector<int> NavigationEngine_PolygonCollider::FindShortestPath(int source, int destination,
                                                                    const std::vector<float>& weight,
                                                                    int count) {
    const float infinity = std::numeric_limits<float>::infinity();
    std::vector<float> distance(static_cast<size_t>(count), infinity);
    std::vector<int> precede(static_cast<size_t>(count), -1);
    std::vector<bool> visited(static_cast<size_t>(count), false);
    distance[static_cast<size_t>(source)] = 0.0f;
    int current = source;
    while (current != destination) {
        visited[static_cast<size_t>(current)] = true;
        for (int i = 0; i < count; i++) {
            if (visited[static_cast<size_t>(i)]) {
                continue;
            }
            float edge =
                weight[static_cast<size_t>(current) * static_cast<size_t>(count) + static_cast<size_t>(i)];
            if (edge < 0.0f) {
                continue;
            }
            float candidate = distance[static_cast<size_t>(current)] + edge;
            if (candidate < distance[static_cast<size_t>(i)]) {
                distance[static_cast<size_t>(i)] = candidate;
                precede[static_cast<size_t>(i)] = current;
            }
        }
        int next = -1;
        for (int i = 0; i < count; i++) {
            if (!visited[static_cast<size_t>(i)] && distance[static_cast<size_t>(i)] < infinity &&
                (next < 0 || distance[static_cast<size_t>(i)] < distance[static_cast<size_t>(next)])) {
                next = i;
            }
        }
        if (next < 0) {
            return {};
        }
        current = next;
    }
    std::vector<int> route;
    for (int node = destination; node >= 0; node = precede[static_cast<size_t>(node)]) {
        route.push_back(node);
        if (node == source) {
            break;
        }
        if (static_cast<int>(route.size()) >= MAXNODES) {
            // A route this long cannot be a real one; answering none is safer than cutting it short.
            return {};
        }
    }
    return {route.rbegin(), route.rend()};
}

bool NavigationEngine_PolygonCollider::AddCharHoles(NavigationMesh& navMesh, const Char* character) {
    StateHandler* stateHandler = KickStarter::stateHandler();
    if (navMesh.characterEvasion == CharacterEvasion::None || !stateHandler) {
        return false;
    }
    ResetHoles(&navMesh, false);
    std::vector<NavPolygon*> colliders = navMesh.PolygonColliders();
    const Platform::Transform& meshTransform = navMesh.GetTransform();
    Platform::Vector3 meshPosition = meshTransform.Position();
    Platform::Vector3 meshScale = meshTransform.LocalScale();
    if (!colliders.empty() && meshScale.x != 0.0f && meshScale.y != 0.0f) {
        NavPolygon& first = *colliders[0];
        // The area as it is before any character is cut out of it.
        Platform::WorldShape2D area = first.WorldShape();
        // Round each circle in order, so the hole is a simple polygon.
        static constexpr std::array<Platform::Vector2, 16> around = {{{0.0f, 1.0f},
                                                                      {0.37f, 0.93f},
                                                                      {0.71f, 0.71f},
                                                                      {0.93f, 0.37f},
                                                                      {1.0f, 0.0f},
                                                                      {0.93f, -0.37f},
                                                                      {0.71f, -0.71f},
                                                                      {0.37f, -0.93f},
                                                                      {0.0f, -1.0f},
                                                                      {-0.37f, -0.93f},
                                                                      {-0.71f, -0.71f},
                                                                      {-0.93f, -0.37f},
                                                                      {-1.0f, 0.0f},
                                                                      {-0.93f, 0.37f},
                                                                      {-0.71f, 0.71f},
                                                                      {-0.37f, 0.93f}}};
        size_t stride = navMesh.characterEvasionPoints == CharacterEvasionPoints::Four    ? 4
                        : navMesh.characterEvasionPoints == CharacterEvasionPoints::Eight ? 2
                                                                                          : 1;
        stateHandler->Characters().ForEach([&](Char& other) {
            if (&other == character) {
                return;
            }
            if (navMesh.characterEvasion == CharacterEvasion::OnlyStationaryCharacters &&
                (other.charState == CharState::Move || other.IsMovingAlongPath())) {
                return;
            }
            Platform::CircleCollider2D* circle = other.GetComponent<Platform::CircleCollider2D>();
            Platform::Vector3 position = other.GetTransform().Position();
            if (!circle || !area.Contains(Flat(position))) {
                return;
            }
            // The circle must not stop the walker it stands for, nor the one that walks round it.
            circle->SetTrigger(true);
            Platform::Vector3 scale = other.GetTransform().LocalScale();
            float radius = circle->Radius() * scale.x;
            Platform::Vector2 centre = circle->CurrentPose().Apply(circle->Offset());
            Platform::Path2D& hole = first.paths.emplace_back();
            for (size_t i = 0; i < around.size(); i += stride) {
                Platform::Vector2 point =
                    centre +
                    Platform::Vector2(around[i].x, around[i].y * navMesh.characterEvasionYScale) * radius;
                hole.push_back(
                    {(point.x - meshPosition.x) / meshScale.x, (point.y - meshPosition.y) / meshScale.y});
            }
        });
    }
    RebuildShapes(navMesh, false);
    return true;
}

std::vector<Platform::Vector3>
NavigationEngine_PolygonCollider::GetPointsArray(Platform::Vector3 startPosition,
                                                 Platform::Vector3 targetPosition, Char* character) {
    NavigationMesh* navMesh = CurrentMesh();
    if (!KickStarter::sceneSettings() || !navMesh || navMesh->PolygonColliders().empty()) {
        return {targetPosition};
    }
    bool evading = AddCharHoles(*navMesh, character);
    if (!evading && (evasionHolesCut || cachedMesh.Get() != navMesh ||
                     polygons.size() != navMesh->PolygonColliders().size())) {
        ResetHoles(navMesh, true);
    }
    SetSearchStep(navMesh->accuracy);
    area.PrepareFor(searchRadius);
    Platform::Vector2 origin = Flat(startPosition);
    Platform::Vector2 target = Flat(targetPosition);
    if (IsLineClear(origin, target)) {
        return {targetPosition};
    }
    int polygon = 0;
    Platform::Vector2 correctedOrigin = GetNearestToMesh(origin, 0);
    for (int i = 1; i < static_cast<int>(area.Shapes().size()); i++) {
        Platform::Vector2 candidate = GetNearestToMesh(origin, i);
        if (Platform::Math::Distance(candidate, origin) < Platform::Math::Distance(correctedOrigin, origin)) {
            correctedOrigin = candidate;
            polygon = i;
        }
    }
    Platform::Vector2 correctedTarget = GetNearestToMesh(target, polygon);
    const PolygonData& data = polygons[static_cast<size_t>(polygon)];

    // Bend vertices that coincide with an end are left out, so each kept one remembers its place in the
    // cache.
    std::vector<Platform::Vector2> points{correctedOrigin, correctedTarget};
    std::vector<size_t> cacheIndex{0, 0};
    auto squaredDistance = [](Platform::Vector2 a, Platform::Vector2 b) {
        Platform::Vector2 d = a - b;
        return d.x * d.x + d.y * d.y;
    };
    for (size_t i = 0; i < data.bends.size(); i++) {
        Platform::Vector2 vertex = data.vertices[data.bends[i]];
        if (squaredDistance(vertex, correctedOrigin) < 1e-10f ||
            squaredDistance(vertex, correctedTarget) < 1e-10f) {
            continue;
        }
        points.push_back(vertex);
        cacheIndex.push_back(i);
    }
    const int count = static_cast<int>(points.size());
    const size_t bendCount = data.bends.size();
    std::vector<float> weight(static_cast<size_t>(count * count), NoEdge);
    for (int i = 0; i < count; i++) {
        for (int j = i + 1; j < count; j++) {
            float edge = NoEdge;
            if (i < 2 || evading) {
                if (IsLineClear(points[static_cast<size_t>(i)], points[static_cast<size_t>(j)])) {
                    edge = Platform::Math::Distance(points[static_cast<size_t>(i)],
                                                    points[static_cast<size_t>(j)]);
                }
            } else {
                edge = data.cache[cacheIndex[static_cast<size_t>(i)] * bendCount +
                                  cacheIndex[static_cast<size_t>(j)]];
            }
            weight[static_cast<size_t>(i) * static_cast<size_t>(count) + static_cast<size_t>(j)] = edge;
            weight[static_cast<size_t>(j) * static_cast<size_t>(count) + static_cast<size_t>(i)] = edge;
        }
    }
    std::vector<int> path = FindShortestPath(0, 1, weight, count);
    Platform::Vector3 correctedOrigin3{correctedOrigin.x, correctedOrigin.y, startPosition.z};
    Platform::Vector3 correctedTarget3{correctedTarget.x, correctedTarget.y, startPosition.z};
    if (path.empty()) {
        TovelDebug::LogWarning("Pathfinding error - cannot build spanning tree from " +
                               Text(correctedOrigin3) + " to " + Text(correctedTarget3));
        return {targetPosition};
    }
    std::vector<Platform::Vector3> route;
    for (int node : path) {
        Platform::Vector2 point = points[static_cast<size_t>(node)];
        route.push_back({point.x, point.y, startPosition.z});
    }
    if (!route.empty() && (Platform::Math::Equal(Flat(route[0]), origin) ||
                           Platform::Math::Equal(Flat(route[0]), correctedOrigin))) {
        route.erase(route.begin());
    }
    if (route.empty()) {
        TovelDebug::LogError("Error attempting to pathfind to point " + Text(targetPosition) +
                             " corrected = " + Text(correctedTarget3));
        return {correctedOrigin3};
    }
    return route;
}

Platform::Vector3 NavigationEngine_PolygonCollider::GetPointNear(Platform::Vector3 point, float minDistance,
                                                                 float maxDistance) {
    static Platform::PerRuntime<Platform::Random> random;
    Platform::Vector2 centre = Flat(point);
    float angle = random->Range(0.0f, 2.0f * Platform::Math::Pi);
    float radius = std::sqrt(random->Value());
    Platform::Vector2 inCircle{std::cos(angle) * radius, std::sin(angle) * radius};
    Platform::Vector2 candidate = centre + inCircle * random->Range(minDistance, maxDistance);
    if (IsLineClear(centre, candidate)) {
        return {candidate.x, candidate.y, 0.0f};
    }
    Platform::Vector2 back = centre - candidate;
    float length = Platform::Math::Magnitude(back);
    int touches = 0;
    for (float t = 0.0f; t <= 1.0f; t += 0.04f) {
        Platform::Vector2 sample = candidate + back * t;
        if (area.Touches(sample, 0.02f * length) && ++touches == 2) {
            return {sample.x, sample.y, 0.0f};
        }
    }
    return point;
}

} // namespace Tovel
