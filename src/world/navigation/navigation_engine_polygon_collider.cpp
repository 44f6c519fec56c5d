/*
 * Finds walking routes over 2D polygon colliders: straight when the line is clear, otherwise the
 * shortest chain of polygon corners. ResetHoles and AddCharHoles edit the paths of the mesh's
 * first polygon, then RebuildShapes copies all polygons into `area` and `polygons`, which the line
 * tests and searches read. The lines between corners are cached for a mesh without character
 * holes; with evasion on, they are built again for each request that reaches the search. An edit
 * to the colliders therefore has no effect on routes until the shapes are rebuilt.
 */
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

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <queue>

namespace Tovel {

namespace {

// Negative because Search skips negative distances, while 0 would count as a real line that costs
// nothing.
constexpr float NoEdge = -1.0f;

Platform::Vector2 Flat(Platform::Vector3 v) {
    return {v.x, v.y};
}

std::string Text(Platform::Vector3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

/// Dijkstra's search with a heap. `visit(node, relax)` calls `relax(other, distance)` for every line
/// from the node. Nodes are settled nearest first and the lower of equally near ones first, and a
/// distance is replaced only by a strictly shorter one, so the route is the one a search over every node
/// in index order finds.
template <typename Visit>
std::vector<int> Search(int source, int destination, int count, int longest, Visit&& visit) {
    // Both `source` and `destination` must lie in 0 to `count` - 1, since they index these arrays
    // unchecked.
    const float infinity = std::numeric_limits<float>::infinity();
    std::vector<float> distance(static_cast<size_t>(count), infinity);
    std::vector<int> precede(static_cast<size_t>(count), -1);
    std::vector<bool> visited(static_cast<size_t>(count), false);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    distance[static_cast<size_t>(source)] = 0.0f;
    open.push({0.0f, source});
    bool reached = false;
    while (!open.empty()) {
        auto [settled, current] = open.top();
        open.pop();
        // The heap can't lower an entry in place, so a node is pushed again whenever its distance
        // improves. The older, longer entries surface later and are dropped here.
        if (visited[static_cast<size_t>(current)] || settled > distance[static_cast<size_t>(current)]) {
            continue;
        }
        // Stopping when the destination is taken from the heap, not when it is first seen,
        // matters: only then can no shorter way to it remain open.
        if (current == destination) {
            reached = true;
            break;
        }
        visited[static_cast<size_t>(current)] = true;
        visit(current, [&](int other, float edge) {
            if (visited[static_cast<size_t>(other)] || edge < 0.0f) {
                return;
            }
            float candidate = settled + edge;
            if (candidate < distance[static_cast<size_t>(other)]) {
                distance[static_cast<size_t>(other)] = candidate;
                precede[static_cast<size_t>(other)] = current;
                open.push({candidate, other});
            }
        });
    }
    if (!reached) {
        return {};
    }
    std::vector<int> route;
    // Follows the predecessors back from the destination, so the nodes are gathered in reverse and
    // turned round at the return. The source ends the walk before the length check, so a route may
    // hold up to `longest` nodes with both ends counted.
    for (int node = destination; node >= 0; node = precede[static_cast<size_t>(node)]) {
        route.push_back(node);
        if (node == source) {
            break;
        }
        if (static_cast<int>(route.size()) >= longest) {
            // A route this long cannot be a real one; answering none is safer than cutting it short.
            return {};
        }
    }
    return {route.rbegin(), route.rend()};
}

} // namespace

void NavigationEngine_PolygonCollider::Describe(Platform::Type<NavigationEngine_PolygonCollider>& type) {
    // ResetHoles and GetPointsArray overwrite both values from the mesh's accuracy, so stored
    // values last only until then.
    FIELDS(type, searchRadius, searchStep);
}
DEFINE_TYPE(NavigationEngine_PolygonCollider)

void NavigationEngine_PolygonCollider::SetSearchStep(float accuracy) {
    // Past 1 the step would reach zero and the clearance walk would never end.
    accuracy = Platform::Math::Clamp01(accuracy);
    // Higher accuracy means smaller circles set closer together, and more work for each line.
    // Accuracy 0 gives radius 0.1 and step 1, accuracy 0.5 gives 0.06 and 0.36, and accuracy 1
    // gives 0.02 and 0.04.
    searchRadius = 0.1f - 0.08f * accuracy;
    searchStep = 100.0f * searchRadius * searchRadius;
}

NavigationMesh* NavigationEngine_PolygonCollider::CurrentMesh() const {
    NavigationManager* manager = KickStarter::navigationManager();
    return manager ? manager->CurrentMesh() : nullptr;
}

void NavigationEngine_PolygonCollider::OnReset(NavigationMesh* navMesh) {
    // Set before the null check, so the engine counts as 2D even in a scene without a mesh.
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
        // A missing layer is only reported; the mesh then keeps the layer it had.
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
        // A negative count means the polygon's own paths have not been counted yet. This must
        // happen before the first hole is added, because every later call cuts the list back to
        // this length. With one path of its own and two holes of one path each, the list grows to
        // 3, and the next call trims it to 1 before adding the holes again.
        if (navMesh->originalPathCount < 0) {
            navMesh->originalPathCount = static_cast<int>(first.paths.size());
        }
        first.paths.resize(static_cast<size_t>(navMesh->originalPathCount));
        const Platform::Transform& meshTransform = navMesh->GetTransform();
        Platform::Vector3 meshPosition = meshTransform.Position();
        Platform::Vector3 meshScale = meshTransform.LocalScale();
        for (const Platform::Ref<NavPolygon>& hole : navMesh->polygonColliderHoles) {
            // A scale of zero on either axis can't be divided out below, so no holes are cut then.
            if (!hole || meshScale.x == 0.0f || meshScale.y == 0.0f) {
                continue;
            }
            for (const Platform::Path2D& worldPath : hole->WorldPaths()) {
                Platform::Path2D& path = first.paths.emplace_back();
                for (Platform::Vector2 point : worldPath) {
                    // Holes are given in world space but the polygon stores its paths relative to
                    // the mesh. For a mesh at x 3 with scale 2, a world x of 7 is stored as 2.
                    path.push_back(
                        {(point.x - meshPosition.x) / meshScale.x, (point.y - meshPosition.y) / meshScale.y});
                }
            }
        }
    }
    // AddCharHoles passes false, since it still has its own holes to add and rebuilds once after
    // them.
    if (rebuild) {
        RebuildShapes(*navMesh);
    }
}

void NavigationEngine_PolygonCollider::RebuildShapes(NavigationMesh& navMesh, bool withCaches) {
    cachedMesh = &navMesh;
    // Shapes built without caches are the ones made for evasion, so this flag tells GetPointsArray
    // that they may hold character holes and that their lines are missing.
    evasionHolesCut = !withCaches;
    polygons.clear();
    std::vector<Platform::WorldShape2D> shapes;
    std::vector<std::vector<Platform::Path2D>> paths;
    for (NavPolygon* collider : navMesh.PolygonColliders()) {
        shapes.push_back(collider->WorldShape());
        paths.push_back(collider->WorldPaths());
    }
    area = WalkableArea(std::move(shapes), paths);
    // The area was just replaced, so it has to be prepared again for the current radius before
    // BuildCache tests any line.
    area.PrepareFor(searchRadius);
    for (size_t i = 0; i < paths.size(); i++) {
        PolygonData& data = polygons.emplace_back();
        for (const Platform::Path2D& path : paths[i]) {
            // The outline and the holes share one flat list, and `bends` holds indices into it.
            // Anything that needs a bend's position must go through both.
            data.vertices.insert(data.vertices.end(), path.begin(), path.end());
        }
        if (StandsAlone(i)) {
            // A line can hop over whatever lies between two samples and both circles' reach.
            float gap = searchStep + 2.0f * (searchRadius + Platform::Shape2D::TouchDistance);
            data.bends = BendVertices(paths[i], area.Shapes()[i], gap);
        } else {
            // A neighbouring polygon can make lines clear that leave this one's outline, so no
            // corner can be ruled out and all of them become bends.
            data.bends.resize(data.vertices.size());
            std::iota(data.bends.begin(), data.bends.end(), 0u);
        }
        // Without caches `lines` stays empty, and BuildCache must run on the polygon before its
        // links are read.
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
        // A mesh with a single polygon never gets here with another index, so it always stands
        // alone.
        if (other != polygon && shapes[other].BoundsReach(own.BoundsMin(), own.BoundsMax(), margin)) {
            return false;
        }
    }
    return true;
}

void NavigationEngine_PolygonCollider::BuildCache(PolygonData& data) const {
    const uint32_t count = static_cast<uint32_t>(data.bends.size());
    std::vector<std::pair<uint32_t, Link>> found;
    for (uint32_t i = 0; i < count; i++) {
        Platform::Vector2 from = data.vertices[data.bends[i]];
        // Each pair is tested once, from the lower index to the higher, and the result serves both
        // directions. The number of tests grows with the square of the bends: 4 bends need 6 tests
        // and 40 need 780.
        for (uint32_t j = i + 1; j < count; j++) {
            Platform::Vector2 to = data.vertices[data.bends[j]];
            if (IsLineClear(from, to)) {
                float distance = Platform::Math::Distance(from, to);
                found.push_back({i, {j, distance}});
                found.push_back({j, {i, distance}});
            }
        }
    }
    Graph& lines = data.lines;
    lines.starts.assign(count + 1, 0);
    for (const auto& [from, link] : found) {
        ++lines.starts[from + 1];
    }
    for (uint32_t i = 0; i < count; i++) {
        lines.starts[i + 1] += lines.starts[i];
    }
    lines.links.resize(found.size());
    // A copy serves as the write position for each bend, because `starts` itself must stay as it
    // is for the searches. The last entry is only the end mark and gets no position.
    std::vector<uint32_t> next(lines.starts.begin(), lines.starts.end() - 1);
    for (const auto& [from, link] : found) {
        lines.links[next[from]++] = link;
    }
}

bool NavigationEngine_PolygonCollider::IsLineClear(Platform::Vector2 startPos,
                                                   Platform::Vector2 endPos) const {
    Platform::Vector2 line = endPos - startPos;
    float length = Platform::Math::Magnitude(line);
    // Ends that coincide count as clear without asking the area, and a step of zero would make the
    // division below meaningless.
    if (length <= 0.0f || searchStep <= 0.0f) {
        return true;
    }
    Platform::Vector2 direction = line / length;
    // Samples at 0, step, 2 step, ... short of the end.
    auto samples = static_cast<int64_t>(std::ceil(length / searchStep));
    // The division can round to one sample too many or too few, so both loops settle the count by
    // the same product that places the samples. A length of 1 with step 0.36 gives 3 samples, at
    // 0, 0.36 and 0.72; the end itself is not tested.
    while (samples > 0 && static_cast<float>(samples - 1) * searchStep >= length) {
        samples--;
    }
    while (static_cast<float>(samples) * searchStep < length) {
        samples++;
    }
    auto touches = [&](int64_t sample) {
        return area.Touches(startPos + direction * (static_cast<float>(sample) * searchStep), searchRadius);
    };
    // Every few samples first: a line is mostly blocked for more than one sample, and is then found
    // without walking up to it.
    constexpr int64_t stride = 8;
    // With 20 samples this pass tests 0, 8 and 16, and the next one the other 17. The answer is
    // the same as for a plain walk, only a blocked line tends to be found sooner.
    for (int64_t sample = 0; sample < samples; sample += stride) {
        if (!touches(sample)) {
            return false;
        }
    }
    for (int64_t sample = 0; sample < samples; sample++) {
        if (sample % stride != 0 && !touches(sample)) {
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
    // `area` dates from the last rebuild while the colliders are read now, so the index has to be
    // checked against both.
    if (polygon >= static_cast<int>(colliders.size())) {
        return point;
    }
    Platform::Vector2 nearest = point;
    float best = std::numeric_limits<float>::infinity();
    // The paths include the holes, so a point inside a hole is brought to the hole's edge if that
    // is nearest.
    for (const Platform::Path2D& path : colliders[static_cast<size_t>(polygon)]->WorldPaths()) {
        for (size_t i = 0; i < path.size(); i++) {
            Platform::Vector2 a = path[i];
            Platform::Vector2 b = path[(i + 1) % path.size()];
            // The nearest point is picked from eleven samples on each edge, not computed exactly.
            // On an edge of length 5 they lie 0.5 apart. The modulo above closes the path from its
            // last point to its first.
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
    return Search(source, destination, count, MAXNODES, [&](int node, auto relax) {
        for (int i = 0; i < count; i++) {
            // `weight` holds `count` rows of `count` distances, and a negative one means no line.
            // With a count of 3, the distance from node 1 to node 2 is at index 5.
            relax(i, weight[static_cast<size_t>(node) * static_cast<size_t>(count) + static_cast<size_t>(i)]);
        }
    });
}

std::vector<int> NavigationEngine_PolygonCollider::FindShortestPath(int source, int destination,
                                                                    const Graph& graph) {
    // `starts` has one entry more than there are nodes, so a graph that BuildCache has not filled
    // can't be searched.
    const int count = static_cast<int>(graph.starts.size()) - 1;
    return Search(source, destination, count, MAXNODES, [&](int node, auto relax) {
        for (uint32_t i = graph.starts[static_cast<size_t>(node)];
             i < graph.starts[static_cast<size_t>(node) + 1]; i++) {
            relax(static_cast<int>(graph.links[i].to), graph.links[i].distance);
        }
    });
}

// Returns whether evasion is in force, not whether a hole was cut: it is true even when no
// character stands in the area. On false the shapes are left untouched, and the caller must check
// whether they are still current.
bool NavigationEngine_PolygonCollider::AddCharHoles(NavigationMesh& navMesh, const Char* character) {
    StateHandler* stateHandler = KickStarter::stateHandler();
    if (navMesh.characterEvasion == CharacterEvasion::None || !stateHandler) {
        return false;
    }
    // Also removes the holes that the previous request cut for characters, who may have moved
    // since.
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
        // The stride picks evenly spread points from the table: 4 takes the entries 0, 4, 8 and
        // 12, which are up, right, down and left, and 2 adds the diagonals.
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
            // Only a character with a circle collider whose position lies in the area gets a hole.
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
                // The Y scale flattens the hole for scenes seen at a slant: with radius 0.5 and a
                // Y scale of 0.5, the top point lies 0.25 above the centre.
                Platform::Vector2 point =
                    centre +
                    Platform::Vector2(around[i].x, around[i].y * navMesh.characterEvasionYScale) * radius;
                hole.push_back(
                    {(point.x - meshPosition.x) / meshScale.x, (point.y - meshPosition.y) / meshScale.y});
            }
        });
    }
    // Skips the caches, since a request whose straight line is clear never needs them.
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
    // Three things make the shapes stale when not evading: character holes left from an earlier
    // request, a different current mesh, and a changed number of polygons.
    if (!evading && (evasionHolesCut || cachedMesh.Get() != navMesh ||
                     polygons.size() != navMesh->PolygonColliders().size())) {
        ResetHoles(navMesh, true);
    }
    // The mesh's accuracy may have changed since the shapes were built, so the step and the
    // prepared radius are brought up to date before the first line test.
    SetSearchStep(navMesh->accuracy);
    area.PrepareFor(searchRadius);
    Platform::Vector2 origin = Flat(startPosition);
    Platform::Vector2 target = Flat(targetPosition);
    // Tests the points as given, so a clear straight walk ends exactly at the target and keeps the
    // target's own z.
    if (IsLineClear(origin, target)) {
        return {targetPosition};
    }
    int polygon = 0;
    Platform::Vector2 correctedOrigin = GetNearestToMesh(origin, 0);
    for (int i = 1; i < static_cast<int>(area.Shapes().size()); i++) {
        Platform::Vector2 candidate = GetNearestToMesh(origin, i);
        // The origin alone chooses the polygon. A point inside a polygon has distance 0 to it, and
        // the strict comparison keeps the lower index when two are equally near.
        if (Platform::Math::Distance(candidate, origin) < Platform::Math::Distance(correctedOrigin, origin)) {
            correctedOrigin = candidate;
            polygon = i;
        }
    }
    // The target is pulled onto the origin's polygon even when it lies in another one, because the
    // search covers the corners of a single polygon.
    Platform::Vector2 correctedTarget = GetNearestToMesh(target, polygon);
    PolygonData& data = polygons[static_cast<size_t>(polygon)];
    if (evading) {
        // The holes round characters change which lines are clear.
        BuildCache(data);
    }

    // Nodes 0 and 1 are the two ends and node 2 + i is bend i. Bends that coincide with an end are left
    // out; the lines from the ends are the only ones this route tests.
    auto squaredDistance = [](Platform::Vector2 a, Platform::Vector2 b) {
        Platform::Vector2 d = a - b;
        return d.x * d.x + d.y * d.y;
    };
    const size_t bendCount = data.bends.size();
    std::vector<bool> skipped(bendCount, false);
    std::vector<float> fromOrigin(bendCount, NoEdge);
    std::vector<float> fromTarget(bendCount, NoEdge);
    for (size_t i = 0; i < bendCount; i++) {
        Platform::Vector2 vertex = data.vertices[data.bends[i]];
        // The limit is a squared distance, so it stands for 0.00001 units. A bend this close would
        // only add a second node at the same place.
        if (squaredDistance(vertex, correctedOrigin) < 1e-10f ||
            squaredDistance(vertex, correctedTarget) < 1e-10f) {
            skipped[i] = true;
            continue;
        }
        if (IsLineClear(correctedOrigin, vertex)) {
            fromOrigin[i] = Platform::Math::Distance(correctedOrigin, vertex);
        }
        if (IsLineClear(correctedTarget, vertex)) {
            fromTarget[i] = Platform::Math::Distance(correctedTarget, vertex);
        }
    }
    // The corrected ends can see each other even where the points as given could not, for example
    // when the target lay outside the area.
    float direct = IsLineClear(correctedOrigin, correctedTarget)
                       ? Platform::Math::Distance(correctedOrigin, correctedTarget)
                       : NoEdge;
    auto nodePoint = [&](int node) {
        return node == 0   ? correctedOrigin
               : node == 1 ? correctedTarget
                           : data.vertices[data.bends[static_cast<size_t>(node - 2)]];
    };
    const Graph& lines = data.lines;
    std::vector<int> path =
        Search(0, 1, static_cast<int>(bendCount) + 2, MAXNODES, [&](int node, auto relax) {
            if (node < 2) {
                relax(1 - node, direct);
                const std::vector<float>& ends = node == 0 ? fromOrigin : fromTarget;
                for (size_t i = 0; i < bendCount; i++) {
                    relax(static_cast<int>(i) + 2, ends[i]);
                }
                return;
            }
            size_t bend = static_cast<size_t>(node - 2);
            relax(0, fromOrigin[bend]);
            relax(1, fromTarget[bend]);
            for (uint32_t i = lines.starts[bend]; i < lines.starts[bend + 1]; i++) {
                // A skipped bend has no line from either end, so leaving it out here too keeps it
                // off the route entirely.
                if (!skipped[lines.links[i].to]) {
                    relax(static_cast<int>(lines.links[i].to) + 2, lines.links[i].distance);
                }
            }
        });
    Platform::Vector3 correctedOrigin3{correctedOrigin.x, correctedOrigin.y, startPosition.z};
    Platform::Vector3 correctedTarget3{correctedTarget.x, correctedTarget.y, startPosition.z};
    if (path.empty()) {
        TovelDebug::LogWarning("Pathfinding error - cannot build spanning tree from " +
                               Text(correctedOrigin3) + " to " + Text(correctedTarget3));
        // With no route the character is still sent straight to the target as given, after the
        // warning.
        return {targetPosition};
    }
    std::vector<Platform::Vector3> route;
    for (int node : path) {
        Platform::Vector2 point = nodePoint(node);
        // Points on a searched route take the start's z, as the search itself knows only x and y.
        route.push_back({point.x, point.y, startPosition.z});
    }
    // The first node is the corrected origin, and it is dropped so that the route begins with the
    // next point to walk to.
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
    // The square root spreads the points evenly over the disc instead of crowding them at the
    // centre: a value of 0.25 gives radius 0.5, so a quarter of the points fall in the inner half,
    // which is a quarter of the area.
    float radius = std::sqrt(random->Value());
    Platform::Vector2 inCircle{std::cos(angle) * radius, std::sin(angle) * radius};
    Platform::Vector2 candidate = centre + inCircle * random->Range(minDistance, maxDistance);
    // Uses the shapes of the last rebuild without refreshing them. Points found here or below get
    // z 0, while the fallback at the end returns the given point unchanged.
    if (IsLineClear(centre, candidate)) {
        return {candidate.x, candidate.y, 0.0f};
    }
    Platform::Vector2 back = centre - candidate;
    float length = Platform::Math::Magnitude(back);
    int touches = 0;
    // Walks from the blocked candidate back to the centre in steps of a 25th of the distance, with
    // circles of half a step so that neighbours just meet. For a distance of 5 the step is 0.2 and
    // the radius 0.1. The second touching sample is taken, which lies further in than the first
    // contact with the edge.
    for (float t = 0.0f; t <= 1.0f; t += 0.04f) {
        Platform::Vector2 sample = candidate + back * t;
        if (area.Touches(sample, 0.02f * length) && ++touches == 2) {
            return {sample.x, sample.y, 0.0f};
        }
    }
    return point;
}

} // namespace Tovel
