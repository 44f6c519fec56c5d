#pragma once
/// Flat shapes for picking, trigger regions and walkable areas: boxes, circles and polygons with holes,
/// and their world-space form, which answers containment, closest point, ray and overlap questions.
///
/// A polygon is filled by the even-odd rule over all of its paths together: a path inside another is a
/// hole, a path inside a hole is an island again, and the winding of each path does not matter. Paths
/// may be concave; a path of one or two points has no area but can still be touched.
///
/// Touching counts: a point within `Shape2D::TouchDistance` of an edge is on the shape.

#include "platform/base/math.h"
#include "platform/object/type.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace Platform {

using Path2D = std::vector<Vector2>;

enum class ShapeKind2D { Box, Circle, Polygon };

/// A shape in its own space. Only the fields of its kind are read.
struct Shape2D {
    static void Describe(Type<Shape2D>& type);

    /// How far from an edge a point still touches it, in world units.
    static constexpr float TouchDistance = 1e-5f;

    ShapeKind2D kind = ShapeKind2D::Box;
    Vector2 offset{0.0f};
    Vector2 size{1.0f, 1.0f};
    float radius = 0.5f;
    std::vector<Path2D> paths;

    static Shape2D Box(Vector2 size, Vector2 offset = Vector2(0.0f));
    static Shape2D Circle(float radius, Vector2 offset = Vector2(0.0f));
    static Shape2D Polygon(std::vector<Path2D> paths, Vector2 offset = Vector2(0.0f));
};

/// Where a shape sits: z orders overlapping shapes (lower is nearer), rotation is in degrees
/// counter-clockwise about z, and scale stretches the shape along its own axes before it turns.
/// Negative scale mirrors; zero scale flattens the shape to a line or a point.
struct Pose2D {
    Vector3 position{0.0f};
    float rotation = 0.0f;
    Vector2 scale{1.0f, 1.0f};

    Vector2 Apply(Vector2 local) const;
};

/// Where a ray met a shape. A ray that starts on the shape meets it at its origin, with the normal
/// facing back along the ray.
struct ShapeHit2D {
    Vector2 point{0.0f};
    Vector2 normal{0.0f};
    float distance = 0.0f;
};

/// A shape placed in the world. A box becomes a four-point polygon; a circle takes the larger of the
/// two scale factors, so it stays round.
class WorldShape2D {
public:
    WorldShape2D() = default;
    WorldShape2D(const Shape2D& shape, const Pose2D& pose);

    /// Inside, or touching an edge.
    bool Contains(Vector2 point) const;
    /// The nearest point of the filled shape: `point` itself when the shape contains it.
    Vector2 ClosestPoint(Vector2 point) const;
    /// The distance to the filled shape: 0 inside.
    float Distance(Vector2 point) const;
    bool OverlapsCircle(Vector2 center, float radius) const;
    bool Overlaps(const WorldShape2D& other) const;
    /// `direction` is unit length or zero; a zero direction tests the origin alone.
    std::optional<ShapeHit2D> Raycast(Vector2 origin, Vector2 direction, float maxDistance) const;

    Vector2 BoundsMin() const { return boundsMin; }
    Vector2 BoundsMax() const { return boundsMax; }
    /// Whether the bounds, grown by `margin`, reach the other box.
    bool BoundsReach(Vector2 min, Vector2 max, float margin) const;

private:
    struct Path {
        std::vector<Vector2> points;
        Vector2 min{0.0f};
        Vector2 max{0.0f};
    };

    struct Edge {
        Vector2 a;
        Vector2 b;
    };

    /// The polygon's edges sorted into horizontal bands, each listing the edges whose height range,
    /// grown by the touch distance, reaches into it: a point meets only the edges of its own band.
    struct Bands {
        float minY = 0.0f;
        float perUnit = 0.0f;
        int count = 1;
        std::vector<uint32_t> starts{0, 0};
        std::vector<Edge> edges;

        int Of(float y) const;
    };

    bool PolygonContains(Vector2 point) const;
    Vector2 ClosestOnEdges(Vector2 point) const;
    std::optional<ShapeHit2D> RaycastCircle(Vector2 origin, Vector2 direction, float maxDistance) const;
    std::optional<ShapeHit2D> RaycastEdges(Vector2 origin, Vector2 direction, float maxDistance) const;
    bool EdgesTouch(const WorldShape2D& other) const;
    void AddPath(std::vector<Vector2> points);
    void BuildBands();

    bool isCircle = false;
    Vector2 center{0.0f};
    float worldRadius = 0.0f;
    std::vector<Path> paths;
    // Empty bounds until a path is added, so that an empty shape meets nothing.
    Vector2 boundsMin{std::numeric_limits<float>::infinity()};
    Vector2 boundsMax{-std::numeric_limits<float>::infinity()};
    Bands bands;
};

} // namespace Platform
