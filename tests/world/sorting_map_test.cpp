/*
 * Checks how a sorting map turns a point's depth into a sprite scale and a sorting order, and how
 * followers that share an order are pulled apart in depth. A test opens a walkable room, adds a
 * map and, where followers or the player should obey it, names that map in the scene settings.
 * Scale queries go straight to the map, while orders and shared depths are read after frames have
 * run. Builds with the address sanitizer also count allocations in the last test.
 */
#include "world/world_fixture.h"

#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/player.h"
#include "world/follow_sorting_map.h"
#include "world/sorting_map.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The two checks are nested because a preprocessor without __has_feature could not parse the
// second one if both stood in one condition. Without this macro the last test still checks the
// spread but skips the allocation count.
#define QUORRIN_COUNT_ALLOCATIONS 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

using namespace Tovel;
using Platform::Vector3;
using Tovel::Testing::Box;

namespace {

#ifdef QUORRIN_COUNT_ALLOCATIONS
// The sanitizer owns the allocator, so it is asked to report allocations rather than replaced.
std::atomic<long> allocations{0};
// Runs inside the allocator on whichever thread allocates, so it must not allocate itself and the
// counter is atomic. Relaxed order is enough, since the test compares nothing but the count.
void CountAllocation(const volatile void*, std::size_t) {
    allocations.fetch_add(1, std::memory_order_relaxed);
}
// The sanitizer installs its hooks as a pair, so a free hook is needed even though frees are not
// counted.
void IgnoreFree(const volatile void*) {}
#endif

/// A walkable room with a sorting map at the origin whose depth runs up the screen.
class SortingMapTest : public Tovel::Testing::WorldTest {
protected:
    SortingMap& AddMap(std::vector<SortingArea> areas, int originScale = 100) {
        // Objects join the scene before their components, so that those start as in a loaded scene.
        Platform::SceneObject& object =
            runtime().Scenes().ActiveScene()->AddRoot(std::make_unique<Platform::SceneObject>());
        object.name = "Depth";
        // Depth is measured along the map's forward axis. Turning it to +y makes an area's z a
        // height on the screen: Area(2, ...) reaches up to y = 2.
        object.GetTransform().SetForward({0, 1, 0});
        SortingMap& map = object.AddComponent<SortingMap>();
        map.sortingAreas = std::move(areas);
        map.originScale = originScale;
        return map;
    }

    // The constructor takes the depth and the order; the scale, in percent, has to be set
    // afterwards.
    static SortingArea Area(float z, int order, int scale) {
        SortingArea area(z, order);
        area.scale = scale;
        return area;
    }

    /// A sprite standing at `position` that follows the scene's map.
    FollowSortingMap& AddFollower(const std::string& name, Vector3 position) {
        Platform::SceneObject& object =
            runtime().Scenes().ActiveScene()->AddRoot(std::make_unique<Platform::SceneObject>());
        object.name = name;
        object.GetTransform().SetPosition(position);
        // The map's order ends up on this renderer, which the tests read back through the
        // follower's owner.
        object.AddComponent<Platform::SpriteRenderer>();
        return object.AddComponent<FollowSortingMap>();
    }
};

} // namespace

TEST_F(SortingMapTest, ScalesRunFromTheOriginThroughTheAreasAndHoldPastThem) {
    StartWalkable({Box(-10, -10, 10, 10)}, {0, 0, 0});
    SortingMap& map = AddMap({Area(1, 0, 100), Area(3, 1, 50)});
    struct Case {
        float depth;
        float linear;
        float curve;
    };
    // The curve runs from 0.5 at the origin to 1 at the last area; outside the areas it is in percent too.
    map.scalingAnimationCurve = Platform::AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.0f);
    // Linear at depth 2 lies halfway between the areas at 1 and 3, so 100 and 50 give 75. The
    // curve is read at depth over last depth: 0.5 / 3 = 0.1667 gives 0.5 + 0.0833, or 58.3333
    // percent, and 2 / 3 gives 83.3333. Depths -1 and 7 take the values at the two ends.
    for (Case c : {Case{-1.0f, 100.0f, 50.0f}, Case{0.5f, 100.0f, 58.3333f}, Case{2.0f, 75.0f, 83.3333f},
                   Case{3.0f, 50.0f, 100.0f}, Case{7.0f, 50.0f, 100.0f}}) {
        // The sideways 0.4 must not change the result, because depth along the forward axis is
        // what counts.
        Vector3 point{0.4f, c.depth, 0.0f};
        map.sortingMapScaleType = SortingMapScaleType::Linear;
        EXPECT_NEAR(map.GetScale(point), c.linear, 1e-3f) << "depth " << c.depth;
        map.sortingMapScaleType = SortingMapScaleType::AnimationCurve;
        EXPECT_NEAR(map.GetScale(point), c.curve, 1e-3f) << "depth " << c.depth;
    }
    // A curve that falls to nothing still leaves 1 percent of the sprite.
    map.scalingAnimationCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(map.GetScale({0, -1, 0}), 1.0f);
    EXPECT_FLOAT_EQ(map.GetScale({0, 9, 0}), 1.0f);
}

TEST_F(SortingMapTest, InBetweenScalesFollowTheLineAndAreasAtOneDepthGiveNoNaN) {
    StartWalkable({Box(-10, -10, 10, 10)}, {0, 0, 0});
    SortingMap& map = AddMap({Area(1, 0, 0), Area(2, 1, 0), Area(4, 2, 20)});
    // The origin's 100 and the last area's 20 are the fixed ends, 4 units apart, so the scale
    // drops 20 per unit: 80 at depth 1 and 60 at depth 2. The zeros given to the first two areas
    // are overwritten.
    map.SetInBetweenScales();
    EXPECT_EQ(map.sortingAreas[0].scale, 80);
    EXPECT_EQ(map.sortingAreas[1].scale, 60);
    EXPECT_EQ(map.sortingAreas[2].scale, 20);

    // With both areas at the origin the span between the ends is zero, which would make a plain
    // interpolation divide by zero. The first area takes the last one's 70 instead.
    SortingMap& flat = AddMap({Area(0, 0, 40), Area(0, 1, 70)}, 100);
    flat.SetInBetweenScales();
    EXPECT_EQ(flat.sortingAreas[0].scale, 70);
    for (float depth : {-1.0f, 0.0f, 1.0f}) {
        EXPECT_FALSE(std::isnan(flat.GetScale({0, depth, 0})));
    }
    // With no areas at all the origin's scale holds at every depth, here 65.
    EXPECT_EQ(AddMap({}, 65).GetScale({0, 5, 0}), 65.0f);
}

TEST_F(SortingMapTest, FollowersTakeTheirAreasOrderAndSharersSpreadInDepthByScreenHeight) {
    StartWalkable({Box(-10, -10, 10, 10)}, {0, 0, 0});
    // Heights 1 and 1.5 fall under the first area, which ends at 2, and get order 5. Height 4 lies
    // beyond it and gets order 3, so the far sprite shares with nobody.
    SortingMap& map = AddMap({Area(2, 5, 100), Area(6, 3, 100)});
    KickStarter::sceneSettings()->SetSortingMap(&map);
    FollowSortingMap& near = AddFollower("Near", {0, 1, 0});
    FollowSortingMap& higher = AddFollower("Higher", {1, 1.5f, 0});
    FollowSortingMap& far = AddFollower("Far", {2, 4, 0});
    Step(2);
    auto order = [](FollowSortingMap& follower) {
        return follower.Owner().GetComponent<Platform::SpriteRenderer>()->sortingOrder;
    };
    EXPECT_EQ(order(near), 5);
    EXPECT_EQ(order(higher), 5);
    EXPECT_EQ(order(far), 3);
    float separation = KickStarter::sceneSettings()->sharedLayerSeparationDistance;
    EXPECT_EQ(near.SharedDepth(), 0) << "the lower of the two on the screen stays in front";
    EXPECT_EQ(higher.SharedDepth(), 1);
    // A sharer moves by its shared depth times the separation distance; at shared depth 1 that is
    // exactly one separation.
    EXPECT_NEAR(higher.GetTransform().Position().z, separation, 1e-6f);
    EXPECT_EQ(far.SharedDepth(), 0);

    // A lock holds the order wherever the sprite walks; releasing it follows the map again.
    near.LockSortingOrder(9);
    // Height 5 belongs to the second area, so an unlocked follower would now show order 3.
    near.GetTransform().SetPosition({0, 5, 0});
    Step();
    EXPECT_EQ(order(near), 9);
    near.lockSorting = false;
    Step();
    EXPECT_EQ(order(near), 3);

    // Without separation nobody moves in depth, and a map without areas leaves the order alone.
    KickStarter::sceneSettings()->sharedLayerSeparationDistance = 0.0f;
    map.sortingAreas.clear();
    // Puts the sprite back at z 0 by hand, since the earlier spread had moved it. The order
    // expected below is the 5 it took while the map still had areas.
    higher.GetTransform().SetPosition({1, 1.5f, 0});
    Step(2);
    EXPECT_EQ(order(higher), 5);
    EXPECT_EQ(higher.GetTransform().Position().z, 0.0f);
}

TEST_F(SortingMapTest, AWalkingCharacterShrinksAndSlowsWithDepth) {
    StartWalkable({Box(0, 0, 10, 6)}, {1, 1, 0});
    SortingMap& map = AddMap({Area(2, 2, 100), Area(6, 1, 50)});
    map.affectScale = true;
    map.affectSpeed = true;
    Platform::SceneObject* sprite = runtime().Find("Sprite");
    sprite->AddComponent<Platform::SpriteRenderer>();
    sprite->AddComponent<FollowSortingMap>();
    KickStarter::sceneSettings()->SetSortingMap(&map);
    Step();
    EXPECT_NEAR(player->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(sprite->GetComponent<Platform::SpriteRenderer>()->sortingOrder, 2);

    // The walk leads from y 1, inside the first area, to y 5, three quarters of the way from 2 to
    // 6. On a straight line that is 100 - 0.75 * 50 = 62.5 percent.
    player->MoveToPoint({1, 5, 0});
    WalkToEnd();
    Step();
    // Computed from where the walk really ended, so stopping slightly off the target does not
    // break the comparison.
    float expected = map.GetScale(player->GetTransform().Position()) / 100.0f;
    EXPECT_LT(expected, 0.7f);
    EXPECT_NEAR(player->GetTransform().LocalScale().y, expected, 1e-4f);
    EXPECT_NEAR(player->sortingMapScale, expected, 1e-4f);
    EXPECT_EQ(sprite->GetComponent<Platform::SpriteRenderer>()->sortingOrder, 1);

    // A locked scale stays put, and the speed follows it.
    player->lockScale = true;
    player->spriteScale = 0.9f;
    Step();
    EXPECT_NEAR(player->GetTransform().LocalScale().y, 0.9f, 1e-4f);
    EXPECT_NEAR(player->sortingMapScale, 0.9f, 1e-4f);
}

TEST_F(SortingMapTest, SharersSpreadLowestFirstKeepingTiesInOrderAndAllocateNothingOnASteadyFrame) {
    StartWalkable({Box(-10, -10, 10, 10)}, {0, 0, 0});
    SortingMap& map = AddMap({Area(6, 5, 100)});
    KickStarter::sceneSettings()->SetSortingMap(&map);
    // Added out of height order, with two at the same height.
    FollowSortingMap& top = AddFollower("Top", {0, 3, 0});
    FollowSortingMap& firstTwin = AddFollower("FirstTwin", {-1, 1, 0});
    FollowSortingMap& bottom = AddFollower("Bottom", {1, 0.5f, 0});
    FollowSortingMap& secondTwin = AddFollower("SecondTwin", {2, 1, 0});
    Step(2);
    EXPECT_EQ(bottom.SharedDepth(), 0);
    EXPECT_EQ(firstTwin.SharedDepth(), 1);
    EXPECT_EQ(secondTwin.SharedDepth(), 2) << "people at one height keep the order they came in";
    EXPECT_EQ(top.SharedDepth(), 3);

#ifdef QUORRIN_COUNT_ALLOCATIONS
    // Static, so the hooks are installed once per process even when the test is repeated.
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreFree) != 0;
    ASSERT_TRUE(hooked);
    // Counts from after the first spread, so storage that grew during the two frames above is not
    // charged to this call. Nothing else may stand between the two readings.
    long before = allocations.load();
    map.UpdateSimilarFollowers();
    EXPECT_EQ(allocations.load() - before, 0) << "spreading the same people again allocates nothing";
    EXPECT_EQ(top.SharedDepth(), 3);
#endif
}
