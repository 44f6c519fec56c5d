/*
 * Checks the geometry of single 2D shapes: containment, closest points, rays and overlaps, with no
 * collider world involved. A Shape2D holds local geometry, and a WorldShape2D pairs it with a pose
 * and answers the questions. Most tests walk a table whose last field names the case in a failure
 * message, and many share one concave floor with a hole and an island. The last test compares a
 * large polygon with a plain walk over its edges.
 */
#include "platform/physics/shape2d.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;

namespace {

// An L of walkable floor with a square pillar cut out of its corner and a crate standing in the pillar's
// middle: concave, with a hole, and with an island inside the hole.
Shape2D Floor() {
    // The second path leaves the square from 1 to 3 empty, and the third fills the square from 1.5
    // to 2.5 again. That leaves a gap 0.5 wide around the island, which the hole cases aim at.
    return Shape2D::Polygon({
        {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}},
        {{1, 1}, {1, 3}, {3, 3}, {3, 1}},
        {{1.5f, 1.5f}, {2.5f, 1.5f}, {2.5f, 2.5f}, {1.5f, 2.5f}},
    });
}

// The tolerance applies to each axis on its own. A NaN on either side fails the check, so expected
// values of NaN must be handled before calling this.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

} // namespace

TEST(Shape2D, PolygonsFillByEvenOddWithEdgesIncluded) {
    WorldShape2D floor(Floor(), {});
    struct Case {
        Vector2 point;
        bool inside;
        const char* what;
    };
    // A point is filled when an odd number of paths enclose it: (2, 2) lies within all three and
    // is in, (1.2, 2) lies within two and is out. Points on an edge or corner count as in, the
    // hole's edge included, while 10.001 shows that this tolerance stays below a thousandth.
    const Case cases[] = {
        // clang-format off
        {{0.5f, 0.5f},  true,  "inside the outer path"},
        {{6, 2},        true,  "in the foot of the L"},
        {{6, 6},        false, "in the concave notch"},
        {{1.2f, 2},     false, "in the hole"},
        {{2, 2},        true,  "on the island inside the hole"},
        {{10, 2},       true,  "on an outer edge"},
        {{4, 7},        true,  "on the concave edge"},
        {{10, 4},       true,  "on a convex corner"},
        {{4, 4},        true,  "on the concave corner"},
        {{1, 2},        true,  "on the hole's edge"},
        {{10.001f, 2},  false, "just outside an edge"},
        {{-1, 5},       false, "left of the bounds"},
        // clang-format on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(floor.Contains(c.point), c.inside) << c.what;
    }
}

TEST(Shape2D, ClosestPointIsExactAndKeepsPointsInside) {
    WorldShape2D floor(Floor(), {});
    // The circle's own offset (1, 0) adds to the position (3, 0), so its centre is (4, 0) and it
    // spans x 2 to 6.
    WorldShape2D ring(Shape2D::Circle(2, {1, 0}), {{3, 0, 0}, 0, {1, 1}});
    struct Case {
        // Held by reference, so the shapes are declared before the table and outlive it.
        const WorldShape2D& shape;
        Vector2 point;
        Vector2 closest;
        const char* what;
    };
    // The nearest edge wins whichever path it belongs to. From (1.2, 2) the hole's edge at x 1 is
    // 0.2 away and the island 0.3, so the answer is (1, 2). From (7, 5) the foot is 1 away and the
    // upright 3.
    const Case cases[] = {
        {floor, {6, 2}, {6, 2}, "a point inside is its own closest point"},
        {floor, {12, 1}, {10, 1}, "beyond an outer edge"},
        {floor, {12, 7}, {10, 4}, "beyond a corner"},
        {floor, {7, 5}, {7, 4}, "in the notch, nearer the foot"},
        {floor, {5, 8}, {4, 8}, "in the notch, nearer the upright"},
        {floor, {1.2f, 2}, {1, 2}, "in the hole"},
        {floor, {2.9f, 1.2f}, {3, 1.2f}, "in the hole near another edge"},
        {ring, {10, 0}, {6, 0}, "outside a circle"},
        {ring, {4, 1}, {4, 1}, "inside a circle"},
    };
    for (const Case& c : cases) {
        ExpectNear(c.shape.ClosestPoint(c.point), c.closest, c.what);
    }
    EXPECT_NEAR(floor.Distance({12, 1}), 2.0f, 1e-5f);
    // Exactly zero is expected, since a point in the filled area is its own closest point.
    EXPECT_EQ(floor.Distance({2, 2}), 0.0f);
}

TEST(Shape2D, RaysMeetTheFirstEdgeAndStartInsideAtTheirOrigin) {
    WorldShape2D floor(Floor(), {});
    WorldShape2D ball(Shape2D::Circle(1), {{0, 10, 0}, 0, {1, 1}});
    struct Case {
        const WorldShape2D& shape;
        Vector2 origin;
        Vector2 direction;
        float maxDistance;
        // When this is false the three expected values after it are placeholders, and the loop
        // does not read them.
        bool hits;
        Vector2 point;
        Vector2 normal;
        float distance;
        const char* what;
    };
    // A ray that starts in the shape, or on its edge, hits at distance 0 with a normal opposite to
    // its direction; with a zero direction the normal is zero as well. The maximum distance is
    // inclusive: the edge 5 away is met with a length of 5 and missed with 4.9. The ball is
    // centred at (0, 10) with radius 1, so a ray at y 11 just touches its top.
    const Case cases[] = {
        {floor, {-5, 2}, {1, 0}, 100, true, {0, 2}, {-1, 0}, 5, "onto an outer edge"},
        {floor, {6, 8}, {0, -1}, 100, true, {6, 4}, {0, 1}, 4, "from the notch onto the concave edge"},
        {floor, {1.2f, 2}, {1, 0}, 100, true, {1.5f, 2}, {-1, 0}, 0.3f, "from the hole onto the island"},
        {floor, {1.2f, 1.2f}, {-1, 0}, 100, true, {1, 1.2f}, {1, 0}, 0.2f, "from the hole onto its edge"},
        {floor, {6, 2}, {1, 0}, 100, true, {6, 2}, {-1, 0}, 0, "starting inside"},
        {floor, {10, 2}, {1, 0}, 100, true, {10, 2}, {-1, 0}, 0, "starting on an edge"},
        {floor, {6, 2}, {0, 0}, 100, true, {6, 2}, {0, 0}, 0, "zero direction inside"},
        {floor, {6, 6}, {0, 0}, 100, false, {}, {}, 0, "zero direction outside"},
        {floor, {-5, 2}, {1, 0}, 4.9f, false, {}, {}, 0, "too short to arrive"},
        {floor, {-5, 2}, {1, 0}, 5, true, {0, 2}, {-1, 0}, 5, "just long enough"},
        {floor, {-5, 2}, {-1, 0}, 100, false, {}, {}, 0, "pointing away"},
        {floor,
         {8, 6},
         Math::Normalize(Vector2(1, -1)),
         100,
         true,
         {10, 4},
         {NAN, NAN},
         2.828427f,
         "touching a corner only"},
        {floor, {-1, 4}, {1, 0}, 100, true, {0, 4}, {-1, 0}, 1, "into a vertex"},
        {floor, {12, 0}, {-1, 0}, 100, true, {10, 0}, {1, 0}, 2, "grazing along the bottom edge"},
        {ball, {-5, 11}, {1, 0}, 100, true, {0, 11}, {0, 1}, 5, "tangent to a circle"},
        {ball, {-5, 10}, {1, 0}, 100, true, {-1, 10}, {-1, 0}, 4, "into a circle"},
        {ball, {-5, 11.01f}, {1, 0}, 100, false, {}, {}, 0, "just past a circle"},
    };
    for (const Case& c : cases) {
        std::optional<ShapeHit2D> hit = c.shape.Raycast(c.origin, c.direction, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.hits) << c.what;
        if (hit) {
            ExpectNear(hit->point, c.point, c.what);
            // NaN marks a corner hit, where two edges meet and no single normal is required. It
            // only must not point along the ray: the top edge's normal (0, 1) gives a dot product
            // of about -0.71 and passes, while the right edge's (1, 0) would give +0.71 and fail.
            if (std::isnan(c.normal.x)) {
                EXPECT_LE(glm::dot(hit->normal, c.direction), 0.0f) << c.what;
            } else {
                ExpectNear(hit->normal, c.normal, c.what);
            }
            EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.what;
        }
    }
}

TEST(Shape2D, OverlapsCountTouchingAndRespectHoles) {
    WorldShape2D floor(Floor(), {});
    auto box = [](Vector2 center, Vector2 size) {
        return WorldShape2D(Shape2D::Box(size), {{center, 0}, 0, {1, 1}});
    };
    auto ball = [](Vector2 center, float radius) {
        return WorldShape2D(Shape2D::Circle(radius), {{center, 0}, 0, {1, 1}});
    };
    struct Case {
        WorldShape2D other;
        bool overlaps;
        const char* what;
    };
    // Touching counts as overlap: a box 2 wide centred at x 11 starts at exactly 10, the floor's
    // edge. The boxes around the whole floor and wholly inside it cross no edge, so they are found
    // only by testing whether one shape contains the other. The circle at (7, 7) is 3 away from
    // both edges of the notch, so radius 2.9 is clear and 3 touches.
    const Case cases[] = {
        {box({11, 2}, {2, 2}), true, "a box touching an outer edge"},
        {box({11.01f, 2}, {2, 2}), false, "a box just clear of it"},
        {box({7, 7}, {2, 2}), false, "a box in the notch"},
        {box({1.25f, 2}, {0.3f, 0.3f}), false, "a box in the hole"},
        {box({2, 2}, {3, 3}), true, "a box over the whole pillar"},
        {box({5, 5}, {30, 30}), true, "a box around the whole floor"},
        {box({6, 2}, {0.5f, 0.5f}), true, "a box wholly inside"},
        {ball({7, 7}, 2.9f), false, "a circle in the notch"},
        {ball({7, 7}, 3), true, "a circle touching the notch's edges"},
        {ball({7, 7}, 3.0f * std::sqrt(2.0f)), true, "a circle reaching the concave corner"},
        {ball({1.2f, 1.2f}, 0.1f), false, "a circle in the hole"},
        {ball({1.2f, 1.2f}, 0.2f), true, "a circle touching the hole's edges"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(floor.Overlaps(c.other), c.overlaps) << c.what;
        // Asking both ways matters most for containment, where the enclosing shape is the caller
        // in one direction and the argument in the other.
        EXPECT_EQ(c.other.Overlaps(floor), c.overlaps) << c.what << ", asked the other way";
    }
    EXPECT_TRUE(ball({0, 0}, 1).Overlaps(ball({2, 0}, 1))) << "circles touching";
}

TEST(Shape2D, PoseOrdersScaleRotationThenPosition) {
    Shape2D bar = Shape2D::Box({2, 1}, {1, 0});
    WorldShape2D turned(bar, {{5, 5, 0}, 90, {2, 1}});
    // Scaled to 4 x 1 about its offset (2, 0), turned a quarter counter-clockwise, then moved.
    EXPECT_TRUE(turned.Contains({5, 5}));
    // The bar runs from 0 to 4 along its own x once scaled. The quarter turn makes that y 5 to 9,
    // and its height of 1 becomes x 4.5 to 5.5. This point is the far end, and it would lie
    // outside if the offset were not scaled and turned with the box.
    EXPECT_TRUE(turned.Contains({5, 9}));
    EXPECT_TRUE(turned.Contains({5.5f, 7}));
    EXPECT_FALSE(turned.Contains({5.6f, 7}));
    EXPECT_FALSE(turned.Contains({7, 5}));
    EXPECT_EQ(turned.BoundsMin(), Vector2(4.5f, 5)) << "quarter turns are exact";
    EXPECT_EQ(turned.BoundsMax(), Vector2(5.5f, 9));

    Shape2D wedge = Shape2D::Polygon({{{0, 0}, {4, 0}, {0, 2}}});
    // Mirroring puts the corners at (0, 0), (-4, 0) and (0, 2), so the slope passes through (-2,
    // 1), where the ray below lands. It also reverses the order in which the corners wind, so a
    // normal taken from the winding alone would point into the shape.
    WorldShape2D mirrored(wedge, {{0, 0, 0}, 0, {-1, 1}});
    EXPECT_TRUE(mirrored.Contains({-1, 0.5f})) << "a negative scale mirrors";
    EXPECT_FALSE(mirrored.Contains({1, 0.5f}));
    std::optional<ShapeHit2D> hit = mirrored.Raycast({-2, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit.has_value());
    ExpectNear(hit->point, {-2, 1}, "mirrored slope");
    ExpectNear(hit->normal, Math::Normalize(Vector2(-1, 2)), "mirrored slope faces the ray");

    // The circle stays a circle: radius 1 becomes 3 on both axes. With the y scale of 0.5 it would
    // end far short of 2.9.
    WorldShape2D ellipse(Shape2D::Circle(1), {{0, 0, 0}, 0, {3, -0.5f}});
    EXPECT_TRUE(ellipse.Contains({0, 2.9f})) << "a circle takes the larger scale";
}

TEST(Shape2D, EmptyShapesMeetNothing) {
    // Two ways of having no geometry are covered: a default shape, and a polygon whose paths hold
    // no points.
    for (const WorldShape2D& empty : {WorldShape2D(), WorldShape2D(Shape2D::Polygon({{}, {}}), {})}) {
        EXPECT_FALSE(empty.Contains({0, 0}));
        EXPECT_FALSE(empty.OverlapsCircle({0, 0}, 100));
        EXPECT_FALSE(empty.Raycast({-1, 0}, {1, 0}, 10).has_value());
        // The box covers the origin, so an empty shape must not be taken for a point at its pose.
        // The infinite distance below follows the same rule, as no finite radius can reach it.
        EXPECT_FALSE(empty.Overlaps(WorldShape2D(Shape2D::Box({100, 100}), {})));
        EXPECT_TRUE(std::isinf(empty.Distance({0, 0})));
    }
}

TEST(Shape2D, ZeroScaleFlattensSafely) {
    struct Case {
        Shape2D shape;
        Vector2 scale;
        const char* what;
    };
    const Case cases[] = {
        {Shape2D::Box({2, 2}), {0, 0}, "box to a point"},
        {Floor(), {0, 0}, "polygon to a point"},
        {Shape2D::Circle(1), {0, 0}, "circle to a point"},
    };
    for (const Case& c : cases) {
        // With both scales zero the shape shrinks to its position (3, 3), whatever its rotation.
        // The polygon's edges then have no length, so any step that divides by an edge's length
        // has to handle zero or the answers turn into NaN.
        WorldShape2D point(c.shape, {{3, 3, 0}, 30, c.scale});
        EXPECT_TRUE(point.Contains({3, 3})) << c.what;
        EXPECT_FALSE(point.Contains({3.1f, 3})) << c.what;
        ExpectNear(point.ClosestPoint({6, 7}), {3, 3}, c.what);
        EXPECT_TRUE(point.Raycast({0, 3}, {1, 0}, 10).has_value()) << c.what;
        EXPECT_FALSE(point.Raycast({0, 4}, {1, 0}, 10).has_value()) << c.what;
    }

    // Only x is flattened, which leaves a segment at x 0 from y -1 to 1. The first ray crosses it,
    // and the second runs along it and meets the lower end.
    WorldShape2D line(Shape2D::Box({2, 2}), {{0, 0, 0}, 0, {0, 1}});
    EXPECT_TRUE(line.Contains({0, 0.5f})) << "box to a vertical line";
    std::optional<ShapeHit2D> across = line.Raycast({-3, 0.5f}, {1, 0}, 10);
    ASSERT_TRUE(across.has_value());
    ExpectNear(across->point, {0, 0.5f}, "across the line");
    ExpectNear(across->normal, {-1, 0}, "across the line");
    std::optional<ShapeHit2D> along = line.Raycast({0, -3}, {0, 1}, 10);
    ASSERT_TRUE(along.has_value());
    ExpectNear(along->point, {0, -1}, "along the line");
    // The end met here has been squeezed to zero length and has no direction of its own, so the
    // normal only has to be finite.
    EXPECT_TRUE(std::isfinite(along->normal.x) && std::isfinite(along->normal.y));
}

TEST(Shape2D, ManyEdgedAreasAgreeWithAWalkOfEveryEdge) {
    // A spiky concave outline with a many-sided hole, large enough to be split into bands.
    auto ring = [](int points, float inner, float outer, float turn) {
        Path2D path;
        for (int i = 0; i < points; ++i) {
            float angle = (static_cast<float>(i) / static_cast<float>(points)) * 2.0f * Math::Pi + turn;
            // Radii alternate between outer and inner, so an even number of points is needed for
            // the spikes to close evenly: 96 points give 48 spikes.
            float radius = i % 2 == 0 ? outer : inner;
            path.push_back({radius * std::cos(angle), radius * std::sin(angle)});
        }
        return path;
    };
    // The hole reaches out to 3 and the outline comes in no further than about 6, so the two paths
    // never cross.
    Shape2D star = Shape2D::Polygon({ring(96, 6, 10, 0), ring(40, 2.5f, 3, 0.1f)});
    WorldShape2D area(star, {{1, 2, 0}, 20, {1.5f, 1}});

    std::vector<std::pair<Vector2, Vector2>> edges;
    for (const Path2D& path : star.paths) {
        for (size_t i = 0; i < path.size(); ++i) {
            // Must stay equal to the pose given to the area above, or the edge walk would describe
            // a different shape.
            Pose2D pose{{1, 2, 0}, 20, {1.5f, 1}};
            edges.emplace_back(pose.Apply(path[i]), pose.Apply(path[(i + 1) % path.size()]));
        }
    }
    auto nearestOnEdges = [&](Vector2 point) {
        Vector2 best{0.0f};
        float bestDistance = std::numeric_limits<float>::infinity();
        for (auto [a, b] : edges) {
            // Projects the point onto the edge's line and clamps to its ends, so the candidate
            // stays on the segment. The division needs edges of non-zero length, which the rings
            // provide.
            float t = Math::Clamp01(glm::dot(point - a, b - a) / glm::dot(b - a, b - a));
            Vector2 candidate = a + (b - a) * t;
            if (glm::distance(candidate, point) < bestDistance) {
                bestDistance = glm::distance(candidate, point);
                best = candidate;
            }
        }
        return best;
    };
    auto crossesOddly = [&](Vector2 point) {
        bool inside = false;
        for (auto [a, b] : edges) {
            // Treating "above" as strictly greater counts a vertex shared by two edges
            // consistently and leaves out horizontal edges, so the division by b.y - a.y never
            // meets zero.
            if ((a.y > point.y) != (b.y > point.y) &&
                point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
                inside = !inside;
            }
        }
        return inside;
    };
    int checked = 0;
    // The grid reaches past the shape on all sides, so points outside, in the filled area and in
    // the hole are all sampled.
    for (float y = -12.05f; y < 14; y += 0.53f) {
        for (float x = -16.03f; x < 18; x += 0.59f) {
            Vector2 point{x, y};
            Vector2 nearest = nearestOnEdges(point);
            // Right beside an edge, rounding may tip the crossing count either way, while the
            // shape itself counts edges as inside. Such points are skipped.
            if (glm::distance(nearest, point) < 1e-3f) {
                continue;
            }
            bool inside = crossesOddly(point);
            ASSERT_EQ(area.Contains(point), inside) << x << ", " << y;
            Vector2 closest = area.ClosestPoint(point);
            ASSERT_LT(glm::distance(closest, inside ? point : nearest), 1e-4f) << x << ", " << y;
            ++checked;
        }
    }
    // The grid has about 2900 points. This guards against the skip above growing so wide that
    // little is compared.
    EXPECT_GT(checked, 2000);
}
