#pragma once
/// Routes over a 2D walkable area of polygons with holes. Points see each other when circles sampled
/// along the line between them all touch the area; the shortest route through the visible vertices is
/// found with a heap over the lines that are clear. Only the vertices that a shortest route can bend at
/// take part, so the graph grows with the area's inward corners rather than with its outline. The lines
/// between those vertices are found per polygon and kept until the holes change, so a request tests just
/// the lines from its two end points and searches only the lines there are. A mesh that evades characters
/// cuts a hole round each of them for every request, and then tests every line afresh.

#include "world/navigation/navigation_engine.h"
#include "world/navigation/walkable_area.h"

#include <vector>

namespace Tovel {

class NavPolygon;

class NavigationEngine_PolygonCollider : public NavigationEngine {
    DESCRIBED(NavigationEngine_PolygonCollider, NavigationEngine)

public:
    static constexpr int MAXNODES = 1000;

    void OnReset(NavigationMesh* navMesh) override;
    std::vector<Platform::Vector3> GetPointsArray(Platform::Vector3 startPosition,
                                                  Platform::Vector3 targetPosition,
                                                  Char* character = nullptr) override;
    using NavigationEngine::GetPointsArray;
    Platform::Vector3 GetPointNear(Platform::Vector3 point, float minDistance, float maxDistance) override;
    void TurnOn(NavigationMesh* navMesh) override;
    void ResetHoles(NavigationMesh* navMesh) override;
    bool RequiresNavMeshObject() const override { return true; }

    /// Rebuilds the holes of the mesh, and with `rebuild` its vertex arrays and visibility caches.
    void ResetHoles(NavigationMesh* navMesh, bool rebuild);
    /// Whether circles of `searchRadius` every `searchStep` along the line all touch the walkable area.
    bool IsLineClear(Platform::Vector2 startPos, Platform::Vector2 endPos) const;
    /// The point itself when it is on the polygon, else the nearest of its edges sampled in tenths.
    Platform::Vector2 GetNearestToMesh(Platform::Vector2 point, int polygon) const;
    /// The nodes of the shortest route from source to destination over a square matrix of distances (-1
    /// where there is no line), or empty when there is none.
    static std::vector<int> FindShortestPath(int source, int destination, const std::vector<float>& weight,
                                             int count);

    /// A line from one node to another and its length.
    struct Link {
        uint32_t to = 0;
        float distance = 0.0f;
    };
    /// The lines of each node, node i's being `links[starts[i]]` up to `links[starts[i + 1]]`.
    struct Graph {
        std::vector<uint32_t> starts;
        std::vector<Link> links;
    };
    /// The same over a graph of its lines. Nodes are settled nearest first, the lower of equally near
    /// ones first, and a node keeps the predecessor that first offered its distance.
    static std::vector<int> FindShortestPath(int source, int destination, const Graph& graph);

    float searchRadius = 0.02f;
    float searchStep = 0.04f;

private:
    struct PolygonData {
        std::vector<Platform::Vector2> vertices;
        /// The vertices a route may bend at, in order: every vertex when another polygon lies close enough
        /// to change which lines are clear.
        std::vector<uint32_t> bends;
        /// The clear lines between bend vertices, by their place in `bends`.
        Graph lines;
    };

    void SetSearchStep(float accuracy);
    /// With `withCaches` off the vertex arrays are rebuilt but not their visibility.
    void RebuildShapes(NavigationMesh& navMesh, bool withCaches = true);
    /// Cuts a hole round every other character that carries a circle collider, for this route only; false
    /// when the mesh evades no one.
    bool AddCharHoles(NavigationMesh& navMesh, const Char* character);
    /// Whether no other polygon of the mesh lies near enough to this one to make any of its lines clear.
    bool StandsAlone(size_t polygon) const;
    void BuildCache(PolygonData& data) const;
    NavigationMesh* CurrentMesh() const;

    Platform::Ref<NavigationMesh> cachedMesh;
    WalkableArea area;
    std::vector<PolygonData> polygons;
    /// The holes round characters are cut, and the caches do not match the vertices.
    bool evasionHolesCut = false;
};

} // namespace Tovel
