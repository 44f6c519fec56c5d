/*
 * Exercises route finding over polygon floors with holes, from single clear lines to random and
 * winding areas. The tests set the floor through StartWalkable or by writing the collider's paths,
 * ask the engine for a route with GetPointsArray, and judge it by its shape, by its clearance or
 * against a brute-force search. Floor and engine share state through the mesh, so a test that
 * rewrites the paths also updates the original path count and resets the holes before it asks for
 * a route. Evasion settings need no such reset: the next route request picks them up.
 */
#include "world/world_fixture.h"

#include "core/kick_starter.h"
#include "platform/base/math.h"
#include "platform/physics/collider2d.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/npc.h"
#include "world/characters/player.h"
#include "world/navigation/navigation_engine_polygon_collider.h"
#include "world/navigation/navigation_mesh.h"
#include "world/navigation/paths.h"
#include "world/navigation_manager.h"

#include <gtest/gtest.h>

using namespace Tovel;
using Platform::Vector2;
using Platform::Vector3;
using Tovel::Testing::Box;

namespace {

// Adds to the world fixture a sampled check of a route's clearance and a slow reference search to
// compare the engine's answers with.
class PolygonRouteTest : public Tovel::Testing::WorldTest {
protected:
    NavigationEngine_PolygonCollider& Engine() {
        // The manager holds its engine by a more general type, so the cast gives null when the
        // scene runs another kind of engine, and the expectation reports that.
        auto* engine = dynamic_cast<NavigationEngine_PolygonCollider*>(
            KickStarter::navigationManager()->navigationEngine.get());
        EXPECT_NE(engine, nullptr);
        return *engine;
    }

    /// Every sample along every leg lies within the clearance radius of the walkable area.
    void ExpectOnArea(Vector3 from, const std::vector<Vector3>& route, const Platform::WorldShape2D& area) {
        // The thousandth on top of the search radius absorbs float rounding in the samples and in
        // the distance.
        float allowed = Engine().searchRadius + 1e-3f;
        Vector2 previous{from.x, from.y};
        for (Vector3 point : route) {
            Vector2 next{point.x, point.y};
            // Both ends count, so a leg has 51 samples; one 10 units long is looked at every 0.2
            // units.
            for (int i = 0; i <= 50; i++) {
                Vector2 sample = previous + (next - previous) * (static_cast<float>(i) / 50.0f);
                ASSERT_LE(area.Distance(sample), allowed)
                    << "off the area at " << sample.x << ", " << sample.y;
            }
            previous = next;
        }
    }

    /// The route as the search gives it when every vertex of the floor takes part, from the engine's own
    /// line test, nearest points and shortest path.
    std::vector<Vector3> RouteThroughEveryVertex(Vector3 from, Vector3 to) {
        NavigationEngine_PolygonCollider& engine = Engine();
        Vector2 origin{from.x, from.y};
        Vector2 target{to.x, to.y};
        // A clear line answers with the target exactly as given, not moved onto the mesh.
        if (engine.IsLineClear(origin, target)) {
            return {to};
        }
        // The order matters: node 0 is the start and node 1 the target, both drawn to the mesh,
        // and the search below asks for the path from 0 to 1.
        std::vector<Vector2> points{engine.GetNearestToMesh(origin, 0), engine.GetNearestToMesh(target, 0)};
        for (const Platform::Path2D& path : mesh->PolygonColliders()[0]->WorldPaths()) {
            for (Vector2 vertex : path) {
                Vector2 toOrigin = vertex - points[0];
                Vector2 toTarget = vertex - points[1];
                // The lengths are squared, so 1e-10 means a distance of 1e-5. A vertex that near
                // to either end would repeat it as a second node.
                if (glm::dot(toOrigin, toOrigin) >= 1e-10f && glm::dot(toTarget, toTarget) >= 1e-10f) {
                    points.push_back(vertex);
                }
            }
        }
        const int count = static_cast<int>(points.size());
        // Row i, column j holds the length of the leg from i to j. The value -1 stands for no leg
        // and stays on the diagonal.
        std::vector<float> weight(static_cast<size_t>(count * count), -1.0f);
        for (int i = 0; i < count; i++) {
            for (int j = 0; j < count; j++) {
                // The line is tested from the lower node to the higher one for both directions, so
                // that the two entries of a pair cannot disagree when the test depends on which
                // end it starts from.
                if (i != j && engine.IsLineClear(points[static_cast<size_t>(std::min(i, j))],
                                                 points[static_cast<size_t>(std::max(i, j))])) {
                    weight[static_cast<size_t>(i * count + j)] = Platform::Math::Distance(
                        points[static_cast<size_t>(i)], points[static_cast<size_t>(j)]);
                }
            }
        }
        std::vector<int> path = NavigationEngine_PolygonCollider::FindShortestPath(0, 1, weight, count);
        // An empty path means the two ends are cut off from each other. The warning is expected
        // here, ahead of the engine's own search, and the answer is a straight walk to the target.
        if (path.empty()) {
            fixture.log.Expect(Platform::LogLevel::Warning, "Pathfinding error");
            return {to};
        }
        std::vector<Vector3> route;
        for (int node : path) {
            // The search is flat, so each node takes its depth from the start.
            route.push_back(
                {points[static_cast<size_t>(node)].x, points[static_cast<size_t>(node)].y, from.z});
        }
        Vector2 first{route[0].x, route[0].y};
        // The path begins with node 0, where the walker already stands or is drawn to, so that
        // node is no step of the route.
        if (Platform::Math::Equal(first, origin) || Platform::Math::Equal(first, points[0])) {
            route.erase(route.begin());
        }
        // Should dropping the start leave nothing, the start itself is the answer, so the result
        // has at least one point.
        return route.empty() ? std::vector<Vector3>{{points[0].x, points[0].y, from.z}} : route;
    }
};

} // namespace

TEST_F(PolygonRouteTest, ARouteGoesRoundAHoleAndEndsAtTheTarget) {
    // The second box lies inside the first and so cuts a hole, from x = 4 to 6 and y = 1 to 5,
    // across the straight line at y = 3.
    std::vector<Platform::Path2D> floor{Box(0, 0, 10, 6), Box(4, 1, 6, 5)};
    StartWalkable(floor, {1, 3, 0});
    Vector3 from{1, 3, 0};
    Vector3 to{9, 3, 0};
    std::vector<Vector3> route = Engine().GetPointsArray(from, to);
    ASSERT_GE(route.size(), 3u) << "two corners of the hole, then the target";
    EXPECT_TRUE(Platform::Math::Equal(route.back(), to));
    ExpectOnArea(from, route, mesh->PolygonColliders()[0]->WorldShape());
    // The last point is left out because the target lies at y = 3, level with the hole. The others
    // must be at its lower edge, y = 1, or below, or at its upper edge, y = 5, or above, give or
    // take 0.01.
    for (size_t i = 0; i + 1 < route.size(); i++) {
        EXPECT_TRUE(route[i].y <= 1.01f || route[i].y >= 4.99f) << "passes above or below the hole";
    }
}

TEST_F(PolygonRouteTest, AClearLineIsTheTargetAloneAndASealedTargetWalksStraight) {
    // The strip from x = 4 to 6 belongs to neither room, so a route from x = 1 to 9 has no floor
    // to cross it on.
    StartWalkable({Box(0, 0, 4, 6), Box(6, 0, 10, 6)}, {1, 3, 0});
    EXPECT_EQ(Engine().GetPointsArray({1, 3, 0}, {3, 5, 0}).size(), 1u);
    // Two rooms in one polygon, and nothing joins them.
    fixture.log.Expect(Platform::LogLevel::Warning, "Pathfinding error - cannot build spanning tree");
    std::vector<Vector3> route = Engine().GetPointsArray({1, 3, 0}, {9, 3, 0});
    ASSERT_EQ(route.size(), 1u);
    EXPECT_TRUE(Platform::Math::Equal(route[0], Vector3(9, 3, 0)));
}

TEST_F(PolygonRouteTest, HolesAddedAtRunTimeAreRoutedRoundAndRemovedAgain) {
    StartWalkable({Box(0, 0, 10, 6)}, {1, 3, 0});
    auto holeObject = std::make_unique<Platform::SceneObject>();
    NavPolygon& hole = holeObject->AddComponent<NavPolygon>();
    hole.paths = {Box(4, 1, 6, 5)};
    // The scene takes over the object, but the object does not move in memory, so the reference to
    // its component stays good.
    runtime().Scenes().ActiveScene()->AddRoot(std::move(holeObject));
    // Being in the scene does not make the polygon a hole; the straight line stays clear until
    // AddHole is called.
    EXPECT_EQ(Engine().GetPointsArray({1, 3, 0}, {9, 3, 0}).size(), 1u);
    // A mesh without a remember component for its holes says that the change will not be saved.
    fixture.log.Expect(Platform::LogLevel::Warning, "holes will not be saved");
    mesh->AddHole(&hole);
    EXPECT_GE(Engine().GetPointsArray({1, 3, 0}, {9, 3, 0}).size(), 3u);
    mesh->RemoveHole(&hole);
    EXPECT_EQ(Engine().GetPointsArray({1, 3, 0}, {9, 3, 0}).size(), 1u);
    EXPECT_EQ(mesh->PolygonColliders()[0]->paths.size(), 1u) << "the outline alone again";
}

TEST_F(PolygonRouteTest, CharacterEvasionRoutesRoundOtherCharactersCircles) {
    StartWalkable({Box(0, 0, 10, 6)}, {1, 3, 0});
    Platform::SceneObject& object =
        runtime().Scenes().ActiveScene()->AddRoot(std::make_unique<Platform::SceneObject>());
    object.name = "Porter";
    // The porter stands on the middle of the straight line from (1, 3) to (9, 3), so any evasion
    // must show as a bend.
    object.GetTransform().SetPosition({5, 3, 0});
    NPC& porter = object.AddComponent<NPC>();
    porter.turn2DCharactersIn3DSpace = false;
    auto& circle = object.AddComponent<Platform::CircleCollider2D>();
    circle.SetRadius(1.0f);
    Step();
    Vector3 from{1, 3, 0};
    Vector3 to{9, 3, 0};
    // The third argument is the character that is to walk, which decides whose circles are in its
    // way.
    EXPECT_EQ(Engine().GetPointsArray(from, to, player).size(), 1u) << "no evasion: straight through";

    struct Case {
        CharacterEvasionPoints points;
        size_t holeCorners;
    };
    for (Case c : {Case{CharacterEvasionPoints::Four, 4}, Case{CharacterEvasionPoints::Eight, 8},
                   Case{CharacterEvasionPoints::Sixteen, 16}}) {
        mesh->characterEvasion = CharacterEvasion::AllCharacters;
        mesh->characterEvasionPoints = c.points;
        std::vector<Vector3> route = Engine().GetPointsArray(from, to, player);
        ASSERT_GE(route.size(), 2u);
        EXPECT_TRUE(Platform::Math::Equal(route.back(), to));
        // Path 0 is the floor's outline and path 1 the polygon cut for the porter. A count of 2 in
        // each round also shows that the earlier round's polygon was replaced, not added to.
        ASSERT_EQ(mesh->PolygonColliders()[0]->paths.size(), 2u);
        EXPECT_EQ(mesh->PolygonColliders()[0]->paths[1].size(), c.holeCorners);
        EXPECT_TRUE(circle.IsTrigger());
        // Each leg keeps out of the circle's inscribed polygon.
        Vector2 previous{from.x, from.y};
        for (Vector3 point : route) {
            Vector2 next{point.x, point.y};
            for (int i = 0; i <= 50; i++) {
                Vector2 sample = previous + (next - previous) * (static_cast<float>(i) / 50.0f);
                // A square inscribed in a circle of radius 1 comes as near to the centre as cos 45
                // degrees, about 0.71; with 8 or 16 corners the sides lie further out. The bound
                // of 0.65 fits the three cases and leaves some slack.
                EXPECT_GT(Platform::Math::Distance(sample, Vector2(5, 3)), 0.65f)
                    << static_cast<int>(c.points);
            }
            previous = next;
        }
    }

    // Evasion is still on for all characters here; the line is clear because the porter is now the
    // one walking.
    EXPECT_EQ(Engine().GetPointsArray(from, to, &porter).size(), 1u) << "a character does not evade itself";
    mesh->characterEvasion = CharacterEvasion::OnlyStationaryCharacters;
    // The state is set by hand, so the porter counts as moving while it stays on the line.
    porter.charState = CharState::Move;
    EXPECT_EQ(Engine().GetPointsArray(from, to, player).size(), 1u) << "a moving character is walked through";
    porter.charState = CharState::Idle;
    EXPECT_GE(Engine().GetPointsArray(from, to, player).size(), 2u);

    mesh->characterEvasion = CharacterEvasion::None;
    EXPECT_EQ(Engine().GetPointsArray(from, to, player).size(), 1u) << "the circles go with the setting";
    EXPECT_EQ(mesh->PolygonColliders()[0]->paths.size(), 1u);
}

TEST_F(PolygonRouteTest, RandomAreasWithHolesKeepRoutesOnTheFloor) {
    StartWalkable({Box(0, 0, 12, 8)}, {0.5f, 0.5f, 0});
    // The fixed seed gives the same areas and trips on each run, so the round and trip in a
    // failure message can be found again.
    Platform::Random random(1234);
    NavPolygon& floor = *mesh->PolygonColliders()[0];
    for (int round = 0; round < 20; round++) {
        // A concave outline (a notch cut from the top) and up to three holes that never touch each other.
        float notch = random.Range(3.0f, 9.0f);
        std::vector<Platform::Path2D> paths{
            {{0, 0}, {12, 0}, {12, 8}, {notch + 1, 8}, {notch + 1, 6.5f}, {notch, 6.5f}, {notch, 8}, {0, 8}}};
        int holes = random.Range(1, 4);
        for (int h = 0; h < holes; h++) {
            // Hole h starts between 1.5 + 3.5h and 0.8 beyond that and is at most 2.2 wide. The
            // first thus ends by 4.5 and the second starts at 5 or later. Tops reach at most 2.5 +
            // 3.5 = 6, below the notch at 6.5.
            float x = 1.5f + 3.5f * static_cast<float>(h) + random.Range(0.0f, 0.8f);
            float y = random.Range(1.0f, 2.5f);
            paths.push_back(Box(x, y, x + random.Range(1.0f, 2.2f), y + random.Range(1.5f, 3.5f)));
        }
        floor.paths = paths;
        // The holes written here count as the floor's own paths, so the count has to match before
        // the reset works from it.
        mesh->originalPathCount = static_cast<int>(paths.size());
        Engine().ResetHoles(mesh, true);
        Platform::WorldShape2D area = floor.WorldShape();
        for (int trip = 0; trip < 5; trip++) {
            // Starts lie below y = 0.8 and holes begin at y = 1 or higher, so a start is on the
            // floor. Targets lie between 5.5 and 6.3, where a hole may reach, hence the check that
            // skips some trips.
            Vector3 from{random.Range(0.2f, 11.8f), random.Range(0.2f, 0.8f), 0};
            Vector3 to{random.Range(0.2f, 11.8f), random.Range(5.5f, 6.3f), 0};
            if (!area.Contains({to.x, to.y})) {
                continue;
            }
            std::vector<Vector3> route = Engine().GetPointsArray(from, to);
            ASSERT_FALSE(route.empty());
            EXPECT_TRUE(Platform::Math::Equal(route.back(), to)) << "round " << round << " trip " << trip;
            ExpectOnArea(from, route, area);
        }
    }
}

TEST_F(PolygonRouteTest, RoutesOverInwardCornersAloneAreTheRoutesOverEveryVertex) {
    Platform::Path2D oval;
    // The oval is centred on (6, 3) and reaches from 0.2 to 11.8 across and from 0.1 to 5.9 up,
    // just inside the 12 by 6 box.
    for (int i = 0; i < 52; i++) {
        float angle = 2.0f * Platform::Math::Pi * static_cast<float>(i) / 52.0f;
        oval.push_back({6.0f + 5.8f * std::cos(angle), 3.0f + 2.9f * std::sin(angle)});
    }
    Platform::Path2D notched{{0, 0}, {12, 0}, {12, 6}, {7, 6}, {7, 4.5f}, {6, 4.5f}, {6, 6}, {0, 6}};
    Platform::Path2D ell{{3, 1}, {5, 1}, {5, 2}, {4, 2}, {4, 4}, {3, 4}};
    // Teeth 0.3 apart: a line tested every 1.0 hops from one tip to the next.
    Platform::Path2D comb{{0, 0}, {12, 0}, {12, 5}};
    for (int tooth = 0; tooth < 4; tooth++) {
        // Tooth 0 has right = 12 and adds (9.3, 5), (9.3, 2) and (9, 2); the next adds the same
        // three points 3 units further left.
        float right = 12.0f - 3.0f * static_cast<float>(tooth);
        comb.insert(comb.end(), {{right - 2.7f, 5}, {right - 2.7f, 2}, {right - 3.0f, 2}});
    }
    comb.push_back({0, 5});
    // A corridor winding between eleven teeth, alternately standing and hanging: a route bends at most
    // of their tips.
    Platform::Path2D winding{{0, 0}};
    // The bottom wall runs left to right and climbs round six standing teeth, at x = 0.6, 2.6 and
    // so on to 10.6, each 0.4 wide and 4.5 high.
    for (int tooth = 0; tooth < 11; tooth += 2) {
        float left = 0.6f + static_cast<float>(tooth);
        winding.insert(winding.end(), {{left, 0}, {left, 4.5f}, {left + 0.4f, 4.5f}, {left + 0.4f, 0}});
    }
    winding.insert(winding.end(), {{12, 0}, {12, 6}});
    // The top wall runs back from right to left, so the outline closes without crossing itself.
    // Its five teeth hang down to y = 1.5 between the standing ones, which leaves 0.6 between
    // neighbours.
    for (int tooth = 9; tooth > 0; tooth -= 2) {
        float left = 0.6f + static_cast<float>(tooth);
        winding.insert(winding.end(), {{left + 0.4f, 6}, {left + 0.4f, 1.5f}, {left, 1.5f}, {left, 6}});
    }
    winding.push_back({0, 6});
    struct Case {
        const char* name;
        std::vector<Platform::Path2D> paths;
        float accuracy;
    };
    const Case cases[] = {
        {"an oval with two pillars", {oval, Box(2, 1.5f, 4, 4.5f), Box(8, 1.5f, 10, 4.5f)}, 1.0f},
        {"a notch and an L-shaped hole", {notched, ell, Box(8, 1, 9, 3)}, 0.7f},
        {"a comb whose gaps a coarse line hops", {comb, Box(4, 0.5f, 8, 1)}, 0.0f},
        {"a winding corridor", {winding}, 1.0f},
    };
    StartWalkable({Box(0, 0, 12, 6)}, {0.5f, 0.5f, 0});
    NavPolygon& floor = *mesh->PolygonColliders()[0];
    Platform::Random random(99);
    for (const Case& c : cases) {
        floor.paths = c.paths;
        mesh->originalPathCount = static_cast<int>(c.paths.size());
        mesh->accuracy = c.accuracy;
        Engine().ResetHoles(mesh, true);
        // Counts the trips whose expected route has a bend. Without some of these the comparison
        // would prove nothing beyond clear lines.
        int turning = 0;
        for (int trip = 0; trip < 12; trip++) {
            // The points may fall half a unit outside the 12 by 6 box, so ends that must first be
            // drawn to the mesh are compared too.
            Vector3 from{random.Range(-0.5f, 12.5f), random.Range(-0.5f, 6.5f), 0};
            Vector3 to{random.Range(-0.5f, 12.5f), random.Range(-0.5f, 6.5f), 0};
            // The reference runs first because it also announces the warning that the engine gives
            // for a target it cannot reach.
            std::vector<Vector3> expected = RouteThroughEveryVertex(from, to);
            std::vector<Vector3> route = Engine().GetPointsArray(from, to);
            turning += expected.size() > 1 ? 1 : 0;
            // The points are compared exactly, without tolerance: both searches must choose the
            // same vertices in the same order.
            ASSERT_EQ(route, expected) << c.name << ", trip " << trip;
            Platform::WorldShape2D area = floor.WorldShape();
            // Lines tested coarsely may hop a gap; finely, every leg stays on the floor.
            if (c.accuracy == 1.0f && area.Contains({from.x, from.y}) && area.Contains({to.x, to.y})) {
                ExpectOnArea(from, route, area);
            }
        }
        EXPECT_GT(turning, 2) << c.name;
    }
}

TEST_F(PolygonRouteTest, ShortestPathsKeepTheFirstOfferAndAnswerNoneWhenCutOff) {
    // 0 - 2 - 1 and 0 - 3 - 1, both of length 2: node 1 keeps the predecessor that offered first.
    const float n = -1.0f;
    // Four rows of four: row 0 reads n, n, 1, 1, so node 0 has legs to nodes 2 and 3 but none
    // straight to node 1.
    std::vector<float> weight{n, n, 1, 1, n, n, 1, 1, 1, 1, n, n, 1, 1, n, n};
    EXPECT_EQ(NavigationEngine_PolygonCollider::FindShortestPath(0, 1, weight, 4),
              (std::vector<int>{0, 2, 1}));
    std::vector<float> apart{n, n, n, n};
    EXPECT_TRUE(NavigationEngine_PolygonCollider::FindShortestPath(0, 1, apart, 2).empty());
}
