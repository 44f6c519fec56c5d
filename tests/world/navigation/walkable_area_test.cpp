/*
 * Compares a prepared walkable area's touch test with the plain polygon shapes, and checks which
 * vertices BendVertices names as places where a route can turn. The first test asks both sides
 * about thousands of random points and about points set right at the edge of reach, and any
 * difference fails. The second feeds small hand-made outlines whose expected vertex numbers can be
 * read off the order of their corners, including shapes for which the answer falls back to every
 * vertex.
 */
#include "world/navigation/walkable_area.h"

#include "platform/base/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using Platform::Path2D;
using Platform::Vector2;
using Tovel::BendVertices;
using Tovel::WalkableArea;

namespace {

// The corners run counter-clockwise from the lower left, an order that the vertex numbers expected
// further down rely on.
Path2D Box(float minX, float minY, float maxX, float maxY) {
    return {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
}

// Width and height are measured from the centre: Oval(200, 10, 6) spans 20 by 12 around the
// origin.
Path2D Oval(int sides, float width, float height) {
    Path2D outline;
    for (int i = 0; i < sides; i++) {
        float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        outline.push_back({width * std::cos(angle), height * std::sin(angle)});
    }
    return outline;
}

// The default pose leaves the shape where its paths put it, so local and world coordinates agree.
Platform::WorldShape2D Placed(const std::vector<Path2D>& paths) {
    return {Platform::Shape2D::Polygon(paths), Platform::Pose2D{}};
}

} // namespace

TEST(WalkableAreaTest, TouchesAnswersAsThePolygonsDo) {
    struct Case {
        const char* name;
        std::vector<std::vector<Path2D>> polygons;
        float radius;
    };
    // A long corridor between teeth, whose every grid row meets hundreds of edges.
    Path2D teeth{{0, 0}};
    // Even teeth stand on the bottom wall: tooth 0 fills x = 1 to 2 up to y = 3, tooth 2 fills x =
    // 5 to 6.
    for (int tooth = 0; tooth < 200; tooth += 2) {
        float left = 1.0f + 2.0f * static_cast<float>(tooth);
        teeth.insert(teeth.end(), {{left, 0}, {left, 3}, {left + 1, 3}, {left + 1, 0}});
    }
    teeth.insert(teeth.end(), {{401, 0}, {401, 4}});
    // Odd teeth hang from the top wall down to y = 1 and are added from right to left, so that the
    // outline closes in one turn. Tooth 199 fills x = 399 to 400.
    for (int tooth = 199; tooth > 0; tooth -= 2) {
        float left = 1.0f + 2.0f * static_cast<float>(tooth);
        teeth.insert(teeth.end(), {{left + 1, 4}, {left + 1, 1}, {left, 1}, {left, 4}});
    }
    teeth.push_back({0, 4});
    const Case cases[] = {
        {"a long winding corridor", {{teeth}}, 0.02f},
        {"overlapping polygons", {{Box(0, 0, 4, 4)}, {Box(2, 2, 6, 6), Box(3, 3, 5, 5)}}, 0.05f},
        {"oval with pillars", {{Oval(200, 10, 6), Box(-4, -2.5f, -2, 2.5f), Box(2, -2.5f, 4, 2.5f)}}, 0.02f},
        {"far from the origin", {{Box(-2, -1002, 2, -998), Box(-0.5f, -1000.5f, 0.5f, -999.5f)}}, 0.1f},
        {"two polygons, one a sliver", {{Box(0, 0, 4, 4)}, {{{5, 0}, {5.001f, 0}, {5.001f, 4}}}}, 0.05f},
        {"a lone point and a line", {{{{1, 1}}, {{3, 1}, {3, 3}}}}, 0.02f},
    };
    Platform::Random random(77);
    for (const Case& c : cases) {
        std::vector<Platform::WorldShape2D> shapes;
        for (const std::vector<Path2D>& polygon : c.polygons) {
            shapes.push_back(Placed(polygon));
        }
        WalkableArea area(shapes, c.polygons);
        // The area is prepared for one radius; the later queries at three times that radius check
        // that others are answered correctly too.
        area.PrepareFor(c.radius);
        // Points are drawn from the first shape's lower corner to the last shape's upper one, a
        // unit wider on each side, so that misses outside the floor are tested as well.
        Vector2 low = shapes[0].BoundsMin() - Vector2(1.0f);
        Vector2 high = shapes.back().BoundsMax() + Vector2(1.0f);
        int touching = 0;
        auto expectSame = [&](Vector2 point, float radius) {
            bool expected = false;
            for (const Platform::WorldShape2D& shape : shapes) {
                // Touching one shape is enough. A hole in one polygon does not cancel floor that
                // another lays over it.
                expected = expected || shape.OverlapsCircle(point, radius);
            }
            touching += expected ? 1 : 0;
            ASSERT_EQ(area.Touches(point, radius), expected)
                << c.name << " at " << point.x << ", " << point.y;
        };
        for (int i = 0; i < 4000; i++) {
            Vector2 point{random.Range(low.x, high.x), random.Range(low.y, high.y)};
            expectSame(point, c.radius);
            // Right at the circle's reach of an edge, where rounding decides.
            Vector2 edge = shapes[0].ClosestPoint(point);
            Vector2 away = point - edge;
            float length = Platform::Math::Magnitude(away);
            // A point that is its own closest point gives no direction to move in and is passed
            // over.
            if (length > 0.0f) {
                expectSame(edge + away * ((c.radius + Platform::Shape2D::TouchDistance) / length), c.radius);
            }
            if (i % 10 == 0) {
                expectSame(point, c.radius * 3.0f);
            }
        }
        // Makes sure that hits were tested as well as misses; an area that answers false
        // throughout would otherwise agree too easily.
        EXPECT_GT(touching, 100) << c.name;
        // A point that is not a number touches nothing.
        EXPECT_FALSE(area.Touches({NAN, 0.0f}, c.radius));
    }
}

TEST(WalkableAreaTest, RoutesBendOnlyAtInwardCornersWhileLinesSeeTheArea) {
    // The answer when corners cannot be told apart reliably: every vertex of an outline, or of two
    // paths, with eight in all.
    std::vector<uint32_t> all8{0, 1, 2, 3, 4, 5, 6, 7};
    // An L: only the inner corner is inward, whichever way it runs.
    Path2D ell{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
    // Reversing six vertices turns index 3 into 5 - 3 = 2, so the same inner corner is expected
    // under another number.
    Path2D reversedEll(ell.rbegin(), ell.rend());
    // A comb whose teeth stand 0.3 apart.
    Path2D comb{{0, 0}, {3, 0}, {3, 2}, {2.3f, 2}, {2.3f, 1}, {2, 1}, {2, 2}, {0, 2}};
    struct Case {
        const char* name;
        std::vector<Path2D> paths;
        // How far apart a line may be tested. The comb's slit is 0.3 wide: steps of 0.08 notice
        // it, steps of 1.2 can jump it.
        float gap;
        // Vertices are numbered on through the paths in order. After a room of four corners, a
        // pillar's are 4 to 7.
        std::vector<uint32_t> bends;
    };
    const Case cases[] = {
        {"a room with a pillar: the pillar's corners",
         {Box(0, 0, 10, 6), Box(4, 1, 6, 5)},
         0.08f,
         {4, 5, 6, 7}},
        {"a hole running the other way",
         {Box(0, 0, 10, 6), {{4, 1}, {4, 5}, {6, 5}, {6, 1}}},
         0.08f,
         {4, 5, 6, 7}},
        {"an L", {ell}, 0.08f, {3}},
        {"an L the other way round", {reversedEll}, 0.08f, {2}},
        {"an island inside a hole",
         {Box(0, 0, 10, 10), Box(2, 2, 8, 8), Box(4, 4, 6, 6)},
         0.08f,
         {4, 5, 6, 7}},
        {"a straight vertex mid-wall", {{{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}}, 0.08f, {1}},
        {"a comb whose gap a fine line sees", {comb}, 0.08f, {4, 5}},
        {"a comb whose gap a coarse line hops", {comb}, 1.2f, all8},
        {"a pillar touching the wall", {Box(0, 0, 10, 6), Box(4, 0, 6, 5)}, 0.08f, all8},
        {"crossing paths", {Box(0, 0, 10, 6), Box(4, -1, 6, 5)}, 0.08f, all8},
        {"a pillar thinner than the gap", {Box(0, 0, 10, 6), Box(4, 1, 4.05f, 5)}, 0.08f, all8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BendVertices(c.paths, Placed(c.paths), c.gap), c.bends) << c.name;
    }
}
