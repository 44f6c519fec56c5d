/*
 * Turns a shape and its pose into fixed world-space geometry, then answers point, overlap and ray
 * queries against it. The WorldShape2D constructor bakes the pose into either a circle or closed
 * paths of points, collects their bounds, and last files the polygon's edges into bands; the
 * queries are const and read that state. Contains and the overlap tests reject by bounds before
 * doing finer work, then split into a circle and a polygon branch. ClosestPoint, Distance and
 * Raycast rely on Contains to settle points on the filled shape, so their edge searches deal with
 * points outside it.
 */
#include "platform/physics/shape2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {

void Shape2D::Describe(Type<Shape2D>& type) {
    FIELDS(type, kind, offset, size, radius, paths);
}

namespace {

constexpr float Touch = Shape2D::TouchDistance;
constexpr float Infinity = std::numeric_limits<float>::infinity();

// Sums of products are taken in double, where the product of two floats is exact, so that side-of-line
// tests keep their sign for points on or right beside an edge.
double Cross(Vector2 a, Vector2 b) {
    // Positive when b lies counter-clockwise of a: (1, 0) with (0, 1) gives 1, and the reverse
    // order gives -1.
    return static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
}

double Dot(Vector2 a, Vector2 b) {
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y;
}

double LengthSquared(Vector2 v) {
    return Dot(v, v);
}

// Projects the point onto the line through a and b and clamps the result to the segment. For point
// (3, 1) on the segment (0, 0) to (2, 0), t is 6 / 4 = 1.5, clamped to 1, which gives (2, 0).
Vector2 ClosestOnSegment(Vector2 point, Vector2 a, Vector2 b) {
    Vector2 edge = b - a;
    double lengthSquared = LengthSquared(edge);
    // A segment of no length, as a one-point path produces, would divide zero by zero below.
    if (lengthSquared == 0.0) {
        return a;
    }
    double t = std::clamp(Dot(point - a, edge) / lengthSquared, 0.0, 1.0);
    return {static_cast<float>(a.x + edge.x * t), static_cast<float>(a.y + edge.y * t)};
}

bool NearSegment(Vector2 point, Vector2 a, Vector2 b, float margin) {
    // A cheap box test first, since most edges are far from the point and need no projection.
    if (point.x < std::min(a.x, b.x) - margin || point.x > std::max(a.x, b.x) + margin ||
        point.y < std::min(a.y, b.y) - margin || point.y > std::max(a.y, b.y) + margin) {
        return false;
    }
    return LengthSquared(ClosestOnSegment(point, a, b) - point) <= static_cast<double>(margin) * margin;
}

bool SegmentsTouch(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    // Segments whose boxes are further apart than the touch distance on either axis cannot touch.
    if (std::max(a.x, b.x) + Touch < std::min(c.x, d.x) || std::max(c.x, d.x) + Touch < std::min(a.x, b.x) ||
        std::max(a.y, b.y) + Touch < std::min(c.y, d.y) || std::max(c.y, d.y) + Touch < std::min(a.y, b.y)) {
        return false;
    }
    // The signs tell on which side of one segment's line the other's ends lie. For (0, 0)-(2, 2)
    // against (0, 2)-(2, 0), abc is 4 and abd is -4, cda is -4 and cdb is 4, so both pairs
    // straddle and the segments cross. A zero, where an end lies exactly on the line, is left to
    // the end tests below.
    double abc = Cross(b - a, c - a);
    double abd = Cross(b - a, d - a);
    double cda = Cross(d - c, a - c);
    double cdb = Cross(d - c, b - c);
    if (((abc < 0.0 && abd > 0.0) || (abc > 0.0 && abd < 0.0)) &&
        ((cda < 0.0 && cdb > 0.0) || (cda > 0.0 && cdb < 0.0))) {
        return true;
    }
    // Segments that do not cross are nearest at one of their ends.
    return NearSegment(a, c, d, Touch) || NearSegment(b, c, d, Touch) || NearSegment(c, a, b, Touch) ||
           NearSegment(d, a, b, Touch);
}

bool InBox(Vector2 point, Vector2 min, Vector2 max, float margin) {
    return point.x >= min.x - margin && point.x <= max.x + margin && point.y >= min.y - margin &&
           point.y <= max.y + margin;
}

// The margin is applied once, to box A, and boxes that just meet count. The inverted infinite
// bounds of an empty shape fail these comparisons against a finite box.
bool BoxesMeet(Vector2 minA, Vector2 maxA, Vector2 minB, Vector2 maxB, float margin) {
    return minA.x - margin <= maxB.x && maxA.x + margin >= minB.x && minA.y - margin <= maxB.y &&
           maxA.y + margin >= minB.y;
}

// Whether a ray from `origin` meets the box within `maxDistance`, by clipping it against each slab.
bool RayMeetsBox(Vector2 origin, Vector2 direction, float maxDistance, Vector2 min, Vector2 max) {
    // Starting at 0 rules out a box that lies behind the origin, and starting `leave` at the
    // maximum distance rules out one beyond reach.
    float enter = 0.0f;
    float leave = maxDistance;
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this slab never enters or leaves it, so its origin must already lie
        // between the sides. Dividing by the zero component could give NaN for an origin exactly
        // on a side.
        if (direction[axis] == 0.0f) {
            if (origin[axis] < min[axis] || origin[axis] > max[axis]) {
                return false;
            }
            continue;
        }
        float near = (min[axis] - origin[axis]) / direction[axis];
        float far = (max[axis] - origin[axis]) / direction[axis];
        // A ray heading the negative way meets the max side first. With sides 2 and 4, origin 6
        // and direction -1, near is 4 and far is 2 until they are swapped.
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

// A pose with its turn worked out once, for placing many points. Quarter turns are exact, so that a
// box turned by 90 degrees keeps straight edges and its corners land where the level designer put them.
class Placement {
public:
    explicit Placement(const Pose2D& pose) : position(pose.position), scale(pose.scale) {
        // The size limit keeps the cast to int in range; larger, infinite and NaN angles go
        // through the trigonometric branch.
        float quarters = pose.rotation / 90.0f;
        if (quarters == std::floor(quarters) && std::fabs(quarters) < 1e6f) {
            static constexpr float Cosines[] = {1, 0, -1, 0};
            int quarter = static_cast<int>(quarters) % 4;
            // The remainder of a negative number is negative in C++. For -90 degrees, quarter goes
            // from -1 to 3, giving cosine 0 and sine -1.
            quarter = quarter < 0 ? quarter + 4 : quarter;
            cosine = Cosines[quarter];
            // The sine of an angle is the cosine a quarter turn earlier, and adding 3 steps back
            // by one without going negative.
            sine = Cosines[(quarter + 3) % 4];
        } else {
            cosine = std::cos(pose.rotation * Math::Deg2Rad);
            sine = std::sin(pose.rotation * Math::Deg2Rad);
        }
    }

    // Scales first, then turns, then moves. With scale (2, 1), a turn of 90 degrees and position
    // (5, 0), the local point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    Vector2 operator()(Vector2 local) const {
        Vector2 scaled = local * scale;
        return {position.x + cosine * scaled.x - sine * scaled.y,
                position.y + sine * scaled.x + cosine * scaled.y};
    }

private:
    Vector3 position;
    Vector2 scale;
    float cosine = 1.0f;
    float sine = 0.0f;
};

} // namespace

Shape2D Shape2D::Box(Vector2 size, Vector2 offset) {
    Shape2D shape;
    shape.kind = ShapeKind2D::Box;
    shape.size = size;
    shape.offset = offset;
    return shape;
}

Shape2D Shape2D::Circle(float radius, Vector2 offset) {
    Shape2D shape;
    shape.kind = ShapeKind2D::Circle;
    shape.radius = radius;
    shape.offset = offset;
    return shape;
}

Shape2D Shape2D::Polygon(std::vector<Path2D> paths, Vector2 offset) {
    Shape2D shape;
    shape.kind = ShapeKind2D::Polygon;
    shape.paths = std::move(paths);
    shape.offset = offset;
    return shape;
}

// Works out the sine and cosine on each call; code that places many points should keep one
// Placement, as the WorldShape2D constructor does.
Vector2 Pose2D::Apply(Vector2 local) const {
    return Placement(*this)(local);
}

WorldShape2D::WorldShape2D(const Shape2D& shape, const Pose2D& pose) {
    Placement place(pose);
    switch (shape.kind) {
    case ShapeKind2D::Circle: {
        isCircle = true;
        center = place(shape.offset);
        // Absolute values keep the radius from going negative under a mirroring scale: radius 0.5
        // with scale (-3, 2) gives 1.5.
        worldRadius = std::fabs(shape.radius) * std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
        boundsMin = center - Vector2(worldRadius);
        boundsMax = center + Vector2(worldRadius);
        break;
    }
    case ShapeKind2D::Box: {
        Vector2 half = glm::abs(shape.size) * 0.5f;
        AddPath(
            {place(shape.offset + Vector2(-half.x, -half.y)), place(shape.offset + Vector2(half.x, -half.y)),
             place(shape.offset + Vector2(half.x, half.y)), place(shape.offset + Vector2(-half.x, half.y))});
        break;
    }
    case ShapeKind2D::Polygon: {
        for (const Path2D& local : shape.paths) {
            std::vector<Vector2> points;
            points.reserve(local.size());
            for (Vector2 point : local) {
                // The offset is added before placing, so it is scaled and turned along with the
                // shape.
                points.push_back(place(shape.offset + point));
            }
            AddPath(std::move(points));
        }
        break;
    }
    }
    // This must come after the last AddPath, because the bands are laid out from the final bounds
    // and copy the edges of the stored paths. Circles never read them.
    if (!isCircle) {
        BuildBands();
    }
}

void WorldShape2D::AddPath(std::vector<Vector2> points) {
    // Stored paths are never empty, which is what lets the other methods call front() and back()
    // on them unchecked.
    if (points.empty()) {
        return;
    }
    Path path;
    path.min = points.front();
    path.max = points.front();
    for (Vector2 point : points) {
        path.min = glm::min(path.min, point);
        path.max = glm::max(path.max, point);
    }
    path.points = std::move(points);
    boundsMin = glm::min(boundsMin, path.min);
    boundsMax = glm::max(boundsMax, path.max);
    paths.push_back(std::move(path));
}

bool WorldShape2D::BoundsReach(Vector2 min, Vector2 max, float margin) const {
    return BoxesMeet(boundsMin, boundsMax, min, max, margin);
}

bool WorldShape2D::Contains(Vector2 point) const {
    // Besides saving work, this turns away points with a NaN coordinate, since they fail every
    // comparison.
    if (!InBox(point, boundsMin, boundsMax, Touch)) {
        return false;
    }
    if (isCircle) {
        double reach = static_cast<double>(worldRadius) + Touch;
        return LengthSquared(point - center) <= reach * reach;
    }
    return PolygonContains(point);
}

// Returns at once when the point touches an edge; otherwise counts the edges that cross a ray
// going from it towards positive x, where an odd count means inside. Edges of all paths share one
// count, which is how holes come out empty.
bool WorldShape2D::PolygonContains(Vector2 point) const {
    // Only edges that span the point's height can cross a ray from it, and only edges within the touch
    // distance can touch it; the point's band holds both kinds.
    int band = bands.Of(point.y);
    bool inside = false;
    for (uint32_t i = bands.starts[band]; i < bands.starts[band + 1]; ++i) {
        auto [a, b] = bands.edges[i];
        if (NearSegment(point, a, b, Touch)) {
            return true;
        }
        // The uneven comparison counts a corner shared by two edges once: at height 1, an edge
        // from 0 to 1 does not count and the next, from 1 to 2, does. It also skips horizontal
        // edges, so the division below never has a zero divisor.
        if ((a.y > point.y) != (b.y > point.y)) {
            double crossing = a.x + (static_cast<double>(point.y) - a.y) * (static_cast<double>(b.x) - a.x) /
                                        (static_cast<double>(b.y) - a.y);
            if (point.x < crossing) {
                inside = !inside;
            }
        }
    }
    return inside;
}

int WorldShape2D::Bands::Of(float y) const {
    // Monotonic in y, so an edge filed by the bands of its lowest and highest points is found from any
    // height between them.
    float band = std::floor((y - minY) * perUnit);
    // Written as a negation so that NaN lands in band 0 too; casting it to int would be undefined.
    if (!(band > 0.0f)) {
        return 0;
    }
    // Compared as floats before the cast, so a height far above the shape cannot overflow the int.
    // With 4 bands over heights 0 to 8, height 5 falls in band 2, and height 8 works out as 4 and
    // is held to 3.
    return band >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(band);
}

// Packs the bands into one edge array by counting first and filling second: band i owns the
// entries from starts[i] up to starts[i + 1]. An edge that reaches several bands is copied into
// each.
void WorldShape2D::BuildBands() {
    size_t edgeCount = 0;
    for (const Path& path : paths) {
        edgeCount += path.points.size();
    }
    float height = boundsMax.y - boundsMin.y;
    // About four edges for each band, from 1 band up to 256: 100 edges give 25. A flat or empty
    // shape has no height to divide and gets a single band.
    bands.count = height > 0.0f ? static_cast<int>(std::clamp<size_t>(edgeCount / 4, 1, 256)) : 1;
    bands.minY = boundsMin.y;
    bands.perUnit = height > 0.0f ? static_cast<float>(bands.count) / height : 0.0f;
    // Both passes go through this one walk, so the counts match what is filled in; a difference
    // would write past a band's share.
    auto eachEdge = [&](auto visit) {
        for (const Path& path : paths) {
            // Starting from the last point closes the path. A two-point path yields its edge in
            // both directions, so crossings cancel and it encloses nothing.
            Vector2 a = path.points.back();
            for (Vector2 b : path.points) {
                visit(Edge{a, b}, bands.Of(std::min(a.y, b.y) - Touch), bands.Of(std::max(a.y, b.y) + Touch));
                a = b;
            }
        }
    };
    std::vector<uint32_t> sizes(static_cast<size_t>(bands.count), 0);
    eachEdge([&](Edge, int low, int high) {
        for (int band = low; band <= high; ++band) {
            ++sizes[band];
        }
    });
    bands.starts.assign(static_cast<size_t>(bands.count) + 1, 0);
    for (int band = 0; band < bands.count; ++band) {
        // Running totals: sizes of 2, 3 and 1 give starts of 0, 2, 5 and 6.
        bands.starts[band + 1] = bands.starts[band] + sizes[band];
    }
    bands.edges.resize(bands.starts.back());
    // The next free slot of each band; the final entry of starts is only an end mark and is left
    // out.
    std::vector<uint32_t> next(bands.starts.begin(), bands.starts.end() - 1);
    eachEdge([&](Edge edge, int low, int high) {
        for (int band = low; band <= high; ++band) {
            bands.edges[next[band]++] = edge;
        }
    });
}

Vector2 WorldShape2D::ClosestOnEdges(Vector2 point) const {
    Vector2 best = point;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const Path& path : paths) {
        // The distance to a path's box is never more than to its edges, so a path whose box is no
        // nearer than the best so far can be skipped whole.
        Vector2 nearestOfBox = glm::clamp(point, path.min, path.max);
        if (LengthSquared(nearestOfBox - point) >= bestDistance) {
            continue;
        }
        Vector2 a = path.points.back();
        for (Vector2 b : path.points) {
            Vector2 candidate = ClosestOnSegment(point, a, b);
            double distance = LengthSquared(candidate - point);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = candidate;
            }
            a = b;
        }
    }
    return best;
}

Vector2 WorldShape2D::ClosestPoint(Vector2 point) const {
    if (Contains(point)) {
        return point;
    }
    if (isCircle) {
        // The point is outside the circle by more than the touch distance here, so the length is
        // not zero. For radius 1 about the origin, (3, 4) has length 5 and maps to (0.6, 0.8).
        Vector2 away = point - center;
        return center + away * (worldRadius / std::sqrt(static_cast<float>(LengthSquared(away))));
    }
    return ClosestOnEdges(point);
}

float WorldShape2D::Distance(Vector2 point) const {
    // With no paths, ClosestPoint hands back the point itself, which would read as a distance of
    // 0.
    if (!isCircle && paths.empty()) {
        return Infinity;
    }
    return std::sqrt(static_cast<float>(LengthSquared(ClosestPoint(point) - point)));
}

bool WorldShape2D::OverlapsCircle(Vector2 otherCenter, float radius) const {
    // A negative radius is taken as 0, which tests the centre point alone.
    radius = std::max(radius, 0.0f);
    if (!InBox(otherCenter, boundsMin, boundsMax, radius + Touch)) {
        return false;
    }
    if (isCircle) {
        double reach = static_cast<double>(worldRadius) + radius + Touch;
        return LengthSquared(otherCenter - center) <= reach * reach;
    }
    // Distance is 0 inside the filled shape, so a circle wholly within it overlaps, while one
    // floating in a hole does not.
    return Distance(otherCenter) <= radius + Touch;
}

bool WorldShape2D::Overlaps(const WorldShape2D& other) const {
    if (!BoundsReach(other.boundsMin, other.boundsMax, Touch)) {
        return false;
    }
    if (isCircle) {
        return other.OverlapsCircle(center, worldRadius);
    }
    if (other.isCircle) {
        return OverlapsCircle(other.center, other.worldRadius);
    }
    if (EdgesTouch(other)) {
        return true;
    }
    // With no edges meeting, each path lies wholly inside or wholly outside the other shape, so one
    // point of it tells which.
    for (const Path& path : paths) {
        if (other.Contains(path.points.front())) {
            return true;
        }
    }
    for (const Path& path : other.paths) {
        if (Contains(path.points.front())) {
            return true;
        }
    }
    return false;
}

bool WorldShape2D::EdgesTouch(const WorldShape2D& other) const {
    for (const Path& path : paths) {
        // Skipping whole paths by their boxes matters because the loops below compare every edge
        // of one path with every edge of the other.
        if (!other.BoundsReach(path.min, path.max, Touch)) {
            continue;
        }
        for (const Path& otherPath : other.paths) {
            if (!BoxesMeet(path.min, path.max, otherPath.min, otherPath.max, Touch)) {
                continue;
            }
            Vector2 a = path.points.back();
            for (Vector2 b : path.points) {
                Vector2 c = otherPath.points.back();
                for (Vector2 d : otherPath.points) {
                    if (SegmentsTouch(a, b, c, d)) {
                        return true;
                    }
                    c = d;
                }
                a = b;
            }
        }
    }
    return false;
}

std::optional<ShapeHit2D> WorldShape2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance) const {
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) {
        return std::nullopt;
    }
    // Comes before the direction and length checks, so a zero direction or zero length still
    // reports a hit at the origin.
    if (Contains(origin)) {
        return ShapeHit2D{origin, -direction, 0.0f};
    }
    if (direction == Vector2(0.0f)) {
        return std::nullopt;
    }
    // NaN and negative lengths reach nothing beyond the origin.
    if (!(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    // The box is grown by the touch distance so that it does not cut off rays that merely graze
    // the shape.
    if (!RayMeetsBox(origin, direction, maxDistance, boundsMin - Vector2(Touch),
                     boundsMax + Vector2(Touch))) {
        return std::nullopt;
    }
    if (isCircle) {
        return RaycastCircle(origin, direction, maxDistance);
    }
    return RaycastEdges(origin, direction, maxDistance);
}

// Expects a unit direction and an origin outside the circle, which Raycast has checked. For radius
// 1 about (0, 0), a ray from (-3, 0) along (1, 0) has along -3 and missSquared 0, so it hits at
// distance 3 - 1 = 2.
std::optional<ShapeHit2D> WorldShape2D::RaycastCircle(Vector2 origin, Vector2 direction,
                                                      float maxDistance) const {
    Vector2 fromCenter = origin - center;
    double along = Dot(fromCenter, direction);
    // The centre is behind the origin, and since the origin is outside, the ray only moves further
    // away.
    if (along > 0.0) {
        return std::nullopt;
    }
    // The squared distance from the centre to the ray's line; rounding can push it slightly below
    // zero.
    double missSquared = std::max(LengthSquared(fromCenter) - along * along, 0.0);
    double reach = static_cast<double>(worldRadius) + Touch;
    if (missSquared > reach * reach) {
        return std::nullopt;
    }
    double radiusSquared = static_cast<double>(worldRadius) * worldRadius;
    // A ray that passes outside the radius but within the touch distance has no true crossing; the
    // clamp to 0 makes it hit at its nearest approach.
    double distance = -along - std::sqrt(std::max(radiusSquared - missSquared, 0.0));
    if (distance > maxDistance) {
        return std::nullopt;
    }
    distance = std::max(distance, 0.0);
    Vector2 point = origin + direction * static_cast<float>(distance);
    Vector2 normal = Math::Normalize(point - center);
    // On a circle of zero radius the hit can be the centre itself, which has no outward direction.
    if (normal == Vector2(0.0f)) {
        normal = -direction;
    }
    return ShapeHit2D{point, normal, static_cast<float>(distance)};
}

std::optional<ShapeHit2D> WorldShape2D::RaycastEdges(Vector2 origin, Vector2 direction,
                                                     float maxDistance) const {
    double best = std::numeric_limits<double>::infinity();
    Vector2 bestNormal{0.0f};
    // An edge that runs along the ray is met at one of its ends, which a neighbouring edge usually
    // meets too and with a better normal; such grazes count only where nothing else is as near.
    double graze = std::numeric_limits<double>::infinity();
    for (const Path& path : paths) {
        Vector2 a = path.points.back();
        for (Vector2 b : path.points) {
            Vector2 edge = b - a;
            Vector2 toStart = a - origin;
            double length = std::sqrt(LengthSquared(edge));
            double denominator = Cross(direction, edge);
            // The denominator is the edge length times the sine of the angle to the ray, so
            // scaling the limit by length makes this a test of angle, whatever the edge's size.
            // Zero-length edges are treated as grazes too.
            if (std::fabs(denominator) <= 1e-9 * length || length == 0.0) {
                for (Vector2 end : {a, b}) {
                    double along = Dot(end - origin, direction);
                    // With a unit direction, the cross product is the end's distance from the
                    // ray's line and the dot product is its distance along the ray.
                    if (std::fabs(Cross(end - origin, direction)) <= Touch && along >= 0.0 &&
                        along <= maxDistance) {
                        graze = std::min(graze, along);
                    }
                }
                a = b;
                continue;
            }
            // Solves origin + direction × distance = a + edge × across. From (0, 0) along (1, 0),
            // the edge (2, -1) to (2, 1) has denominator 2, distance 4 / 2 = 2 and across 1 / 2,
            // its middle.
            double distance = Cross(toStart, edge) / denominator;
            double across = Cross(toStart, direction) / denominator;
            // The touch distance as a fraction of this edge, so that rounding does not let a ray
            // slip between two edges at their shared corner.
            double slack = Touch / length;
            if (across >= -slack && across <= 1.0 + slack && distance >= 0.0 && distance <= maxDistance &&
                distance < best) {
                best = distance;
                Vector2 normal = Math::Normalize(Vector2(-edge.y, edge.x));
                // Path winding is free, so the perpendicular may point either way; it is flipped
                // to face the ray.
                bestNormal = Dot(normal, direction) > 0.0 ? -normal : normal;
            }
            a = b;
        }
    }
    // A proper crossing wins even when a graze is nearer by up to the touch distance, because it
    // has a real edge normal; a graze reports the reversed direction instead.
    if (best <= graze + Touch && best <= maxDistance) {
        return ShapeHit2D{origin + direction * static_cast<float>(best), bestNormal,
                          static_cast<float>(best)};
    }
    if (graze <= maxDistance) {
        return ShapeHit2D{origin + direction * static_cast<float>(graze), -direction,
                          static_cast<float>(graze)};
    }
    return std::nullopt;
}

} // namespace Platform
