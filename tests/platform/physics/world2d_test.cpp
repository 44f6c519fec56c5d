/*
 * Exercises a world of many 2D colliders: queries by layer mask and depth, edits through handles,
 * and trigger events between steps. A small scene helper adds colliders under names and turns
 * handles and events into text, so that expected results also spell out their order. Queries see
 * an edit at once, whereas trigger phases are worked out by comparing one step with the previous
 * one, so the order of edits and steps decides what the trigger test hears.
 */
#include "platform/physics/world2d.h"

#include "support/log_guard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

using namespace Platform;

namespace {

// The z value takes no part in the 2D geometry; it serves as depth when results are sorted, with
// smaller values first.
Pose2D At(float x, float y, float z = 0.0f) {
    return {{x, y, z}, 0.0f, {1.0f, 1.0f}};
}

// The square from 1 to 3 is a hole with nothing standing in it, so (2, 2) is empty here.
Shape2D Room() {
    return Shape2D::Polygon({
        {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}},
        {{1, 1}, {1, 3}, {3, 3}, {3, 1}},
    });
}

/// A small scene of named colliders, so that results read as names.
class Scene2D {
public:
    Collider2DHandle Add(std::string name, Shape2D shape, Pose2D pose, int layer = 0,
                         bool isTrigger = false) {
        Collider2DHandle handle = world.Add({std::move(shape), pose, layer, isTrigger});
        // Names are kept by slot index and not erased on removal, so an event about a removed
        // collider can still be named. A later collider in the same slot replaces the name.
        names[handle.index] = name;
        return handle;
    }

    std::string Name(Collider2DHandle handle) const {
        // An empty handle reads as "none", while a handle whose index was never named makes at()
        // throw. Colliders therefore have to be added through this class and not directly to the
        // world.
        return handle ? names.at(handle.index) : std::string("none");
    }

    std::string Names(const std::vector<Collider2DHandle>& handles) const {
        std::string joined;
        for (Collider2DHandle handle : handles) {
            joined += (joined.empty() ? "" : " ") + Name(handle);
        }
        return joined.empty() ? "none" : joined;
    }

    // Each call advances the triggers by one step, so it is not a plain read: a second call
    // without edits turns an enter into a stay and drops an exit.
    std::string Events() {
        std::string joined;
        for (const TriggerEvent2D& event : world.StepTriggers()) {
            const char* phase = event.phase == TriggerPhase2D::Enter  ? "enter"
                                : event.phase == TriggerPhase2D::Stay ? "stay"
                                                                      : "exit";
            joined += (joined.empty() ? "" : ", ") + std::string(phase) + " " + names.at(event.first.index) +
                      "/" + names.at(event.second.index);
        }
        return joined.empty() ? "none" : joined;
    }

    World2D world;

private:
    std::map<uint32_t, std::string> names;
};

} // namespace

TEST(World2D, QueriesFollowMasksAndDepth) {
    Scene2D scene;
    scene.Add("room", Room(), At(0, 0, 5));
    scene.Add("sign", Shape2D::Box({2, 2}), At(6, 2, 1), 3, true);
    scene.Add("lamp", Shape2D::Circle(1), At(6, 2, -2), 4);
    scene.Add("rug", Shape2D::Box({2, 2}), At(6, 2, 1), 4);
    constexpr LayerMask2D Default = 1u << 0;
    constexpr LayerMask2D Props = 1u << 4;

    struct Case {
        const char* what;
        std::vector<Collider2DHandle> found;
        const char* expected;
    };
    World2D& world = scene.world;
    // The queries run while the table is built, and the loop only compares. Sign and rug share z
    // 1, so their creation order decides. At (7, 1) both boxes are touched at a corner, but the
    // lamp of radius 1 is about 1.41 away and stays out.
    const Case cases[] = {
        {"nearest z first, then creation", world.OverlapPointAll({6, 2}), "lamp sign rug room"},
        {"a mask picks layers", world.OverlapPointAll({6, 2}, Props), "lamp rug"},
        {"a trigger answers too", world.OverlapPointAll({7, 3}, 1u << 3), "sign"},
        {"an empty mask finds nothing", world.OverlapPointAll({6, 2}, 0), "none"},
        {"the hole is not the room", world.OverlapPointAll({2, 2}), "none"},
        {"the hole's edge is", world.OverlapPointAll({1, 2}), "room"},
        {"on the boxes' corner", world.OverlapPointAll({7, 1}), "sign rug room"},
        {"a circle that touches", world.OverlapCircleAll({6, 6}, 2, Default), "room"},
        {"a circle clear of the room", world.OverlapCircleAll({6, 6}, 1.9f, Default), "none"},
        {"a circle in the hole", world.OverlapCircleAll({2, 2}, 0.9f), "none"},
        {"a negative radius is a point", world.OverlapCircleAll({6, 2}, -1, Props), "lamp rug"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scene.Names(c.found), c.expected) << c.what;
    }
    // The single forms return the first entry of the sorted list, so a mask can change the winner
    // from the lamp to the room behind it.
    EXPECT_EQ(scene.Name(world.OverlapPoint({6, 2})), "lamp");
    EXPECT_EQ(scene.Name(world.OverlapPoint({6, 2}, Default)), "room");
    EXPECT_EQ(scene.Name(world.OverlapCircle({6, 6}, 2, Props)), "none");
}

TEST(World2D, RaysGoByDistanceThenDepth) {
    Scene2D scene;
    scene.Add("room", Room(), At(0, 0, 5));
    scene.Add("near", Shape2D::Box({1, 1}), At(6, 8, 9));
    scene.Add("far", Shape2D::Box({1, 1}), At(8, 8, -9), 2);
    scene.Add("front", Shape2D::Circle(1), At(6, 2, -1));
    World2D& world = scene.world;

    // The direction has length 2, yet distances come out in world units: the box's face at x 5.5
    // is 0.5 away, and the fraction is 0.5 / 10 = 0.05. The start (5, 8) lies in the notch, so the
    // room is not hit.
    std::vector<RaycastHit2D> across = world.RaycastAll({5, 8}, {2, 0}, 10);
    ASSERT_EQ(across.size(), 2u);
    EXPECT_EQ(scene.Name(across[0].collider), "near") << "the nearer hit wins over the nearer z";
    EXPECT_NEAR(across[0].point.x, 5.5f, 1e-5f);
    EXPECT_NEAR(across[0].distance, 0.5f, 1e-5f);
    EXPECT_NEAR(across[0].fraction, 0.05f, 1e-5f);
    EXPECT_EQ(across[0].normal, Vector2(-1, 0));
    EXPECT_EQ(scene.Name(across[1].collider), "far");
    EXPECT_NEAR(across[1].distance, 2.5f, 1e-5f);

    std::optional<RaycastHit2D> masked = world.Raycast({5, 8}, {1, 0}, World2D::Unlimited, 1u << 2);
    ASSERT_TRUE(masked.has_value());
    EXPECT_EQ(scene.Name(masked->collider), "far");
    EXPECT_EQ(masked->fraction, 0.0f) << "an unlimited ray has no fraction";

    // The ray starts inside both shapes, so both hits are at distance 0 with a normal opposite to
    // the direction, and z -1 comes before z 5.
    std::vector<RaycastHit2D> inside = world.RaycastAll({6, 2}, {0, 1}, 4);
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_EQ(scene.Name(inside[0].collider), "front") << "equal distances go by depth";
    EXPECT_EQ(scene.Name(inside[1].collider), "room");
    for (const RaycastHit2D& hit : inside) {
        EXPECT_EQ(hit.point, Vector2(6, 2));
        EXPECT_EQ(hit.distance, 0.0f);
        EXPECT_EQ(hit.normal, Vector2(0, -1));
    }

    std::optional<RaycastHit2D> tap = world.Raycast({6, 2}, {0, 0});
    ASSERT_TRUE(tap.has_value());
    EXPECT_EQ(scene.Name(tap->collider), "front") << "a zero direction is a point test";
    EXPECT_EQ(tap->normal, Vector2(0, 0));
    EXPECT_FALSE(world.Raycast({6, 6}, {0, 0}).has_value());
    // With a usable length this ray would meet the room's left edge 5 away, so the misses come
    // from the length alone.
    EXPECT_FALSE(world.Raycast({-5, 2}, {1, 0}, -1).has_value()) << "a negative length reaches nothing";
    EXPECT_FALSE(world.Raycast({-5, 2}, {1, 0}, NAN).has_value());
    // A NaN in the origin leaves no place to test and finds nothing, whereas a NaN in the
    // direction still leaves a valid point.
    EXPECT_FALSE(world.Raycast({NAN, 2}, {1, 0}).has_value());
    EXPECT_EQ(scene.Name(world.Raycast({6, 2}, {NAN, 0})->collider), "front")
        << "no direction, so a point test";
}

TEST(World2D, EditsAreSeenAtOnce) {
    Testing::LogGuard log;
    Scene2D scene;
    World2D& world = scene.world;
    Collider2DHandle room = scene.Add("room", Room(), At(0, 0));
    Collider2DHandle box = scene.Add("box", Shape2D::Box({1, 1}), At(20, 0));

    world.SetPose(box, At(6, 2));
    EXPECT_EQ(scene.Names(world.OverlapPointAll({6, 2})), "room box") << "moved";
    // Scaled to 4 by 0.1 and turned 45 degrees, the box becomes a thin diagonal bar reaching 2
    // from its centre (6, 2). The point (7, 3) is about 1.41 along it.
    world.SetPose(box, {{6, 2, -1}, 45, {4, 0.1f}});
    EXPECT_EQ(scene.Names(world.OverlapPointAll({7, 3})), "box room")
        << "turned, stretched and brought forward";

    // The room has paths 0 and 1, so index 2 adds a third. From (8.7, 1.5) the new hole's right
    // edge is 0.3 away and its bottom edge 0.5, hence the closest point (9, 1.5).
    world.SetPath(room, 2, std::vector<Vector2>{{5, 1}, {9, 1}, {9, 3}, {5, 3}});
    EXPECT_EQ(scene.Names(world.OverlapPointAll({8.7f, 1.5f})), "none") << "a new hole";
    EXPECT_EQ(world.Find(room)->shape.paths.size(), 3u);
    std::optional<Vector2> closest = world.ClosestPoint(room, {8.7f, 1.5f});
    ASSERT_TRUE(closest.has_value());
    EXPECT_TRUE(Math::Equal(*closest, {9, 1.5f})) << "ClosestPoint sees the hole too";
    world.SetPath(room, 2, {});
    EXPECT_EQ(scene.Names(world.OverlapPointAll({8.7f, 1.5f})), "room") << "the hole emptied again";

    world.SetLayer(room, 7);
    EXPECT_EQ(scene.Names(world.OverlapPointAll({0.5f, 0.5f}, 1u << 7)), "room");
    EXPECT_EQ(scene.Names(world.OverlapPointAll({0.5f, 0.5f}, 1u << 0)), "none");

    world.SetEnabled(room, false);
    EXPECT_EQ(scene.Names(world.OverlapPointAll({0.5f, 0.5f})), "none") << "disabled";
    EXPECT_TRUE(world.ClosestPoint(room, {0.5f, 0.5f}).has_value())
        << "a disabled collider still has a shape";
    world.SetEnabled(room, true);
    // Replacing the shape keeps the collider's layer, so mask 7 still finds it.
    world.SetShape(room, Shape2D::Circle(1, {20, 0}));
    EXPECT_EQ(scene.Names(world.OverlapPointAll({20.5f, 0}, 1u << 7)), "room") << "a new shape";

    log.Expect(LogLevel::Error, "outside 0..31");
    world.SetLayer(box, 32);
    // The room is now a circle around (20, 0), so only the box could have answered at (7, 3).
    EXPECT_EQ(scene.Names(world.OverlapPointAll({7, 3})), "none") << "a bad layer matches no mask";
    log.Expect(LogLevel::Error, "needs a polygon");
    world.SetPath(box, 0, std::vector<Vector2>{{0, 0}});

    world.Remove(box);
    // Removing a handle that is already gone has to do nothing.
    world.Remove(box);
    EXPECT_EQ(world.Find(box), nullptr);
    Collider2DHandle reused = scene.Add("reused", Shape2D::Box({1, 1}), At(7, 3));
    EXPECT_EQ(reused.index, box.index);
    EXPECT_EQ(world.Find(box), nullptr) << "a stale handle stays stale when its slot is reused";
    // Writing through the stale handle must not reach the collider that now owns the slot, so the
    // pose read back below is unchanged.
    world.SetPose(box, At(0, 0));
    EXPECT_EQ(world.Find(reused)->pose.position, Vector3(7, 3, 0));
    EXPECT_FALSE(world.ClosestPoint(box, {0, 0}).has_value());
    EXPECT_EQ(world.Count(), 2);
}

TEST(World2D, TriggersReportEnterStayAndExitPerPair) {
    Scene2D scene;
    World2D& world = scene.world;
    // Hero spans -0.5 to 0.5, clear of the door from 2 to 4 and the rug from -4 to -2. Moving it
    // to 1.5 or -1.5 brings its rim exactly onto an edge, which counts as contact.
    Collider2DHandle hero = scene.Add("hero", Shape2D::Circle(0.5f), At(0, 0));
    Collider2DHandle door = scene.Add("door", Shape2D::Box({2, 2}), At(3, 0), 0, true);
    Collider2DHandle rug = scene.Add("rug", Shape2D::Box({2, 2}), At(-3, 0), 0, true);
    Collider2DHandle cat = scene.Add("cat", Shape2D::Circle(0.5f), At(-3, 0));
    scene.Add("wall", Shape2D::Box({1, 1}), At(-3, 0));

    EXPECT_EQ(scene.Events(), "enter rug/cat, enter rug/wall") << "solid pairs are not reported";
    world.SetPose(hero, At(1.5f, 0));
    EXPECT_EQ(scene.Events(), "enter hero/door, stay rug/cat, stay rug/wall") << "touching the door's edge";
    world.SetPose(hero, At(-1.5f, 0));
    EXPECT_EQ(scene.Events(), "exit hero/door, enter hero/rug, stay rug/cat, stay rug/wall")
        << "exits come before enters";

    // Disabling ends the pair with an exit, and enabling it later starts afresh with an enter.
    world.SetEnabled(cat, false);
    EXPECT_EQ(scene.Events(), "exit rug/cat, stay hero/rug, stay rug/wall") << "disabled";
    world.SetEnabled(cat, true);
    // Once solid, the door also overlaps the hero, the cat and the wall, but only its pair with
    // the rug contains a trigger and is reported.
    world.SetTrigger(door, false);
    world.SetPose(door, At(-3, 0));
    EXPECT_EQ(scene.Events(), "enter door/rug, enter rug/cat, stay hero/rug, stay rug/wall")
        << "pairs in creation order; a solid door still meets a trigger";

    world.Remove(rug);
    // The rug was paired with hero, door, cat and wall, which makes four exits. The returned
    // reference is read in full before Events() steps the world again.
    const std::vector<TriggerEvent2D>& exits = world.StepTriggers();
    ASSERT_EQ(exits.size(), 4u);
    for (const TriggerEvent2D& event : exits) {
        EXPECT_EQ(event.phase, TriggerPhase2D::Exit);
    }
    EXPECT_EQ(exits[0].first, hero);
    EXPECT_EQ(exits[0].second, rug) << "a removed collider's exit carries its stale handle";
    EXPECT_EQ(world.Find(exits[0].second), nullptr);
    // An exit is reported once, and the solid colliders that remain form no pairs of their own.
    EXPECT_EQ(scene.Events(), "none");
}
