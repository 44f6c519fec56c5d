/*
 * Runs a player in a small walkable scene and checks where it goes, by held keys in one half of
 * the tests and by touch taps in the other. Each fixture builds its scene in the constructor, so
 * every test starts with a fresh player, and nothing moves until a test calls Step. The key tests
 * feed axes and buttons through delegates that read the fixture's own containers; the tap tests
 * feed touch events to the input service and then look at the path, the player and the click mark.
 * Both change the shared settings object during a test, and the change counts from the next steps
 * on.
 */
#include "world/world_fixture.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "interface/input/player_input.h"
#include "platform/input/input_service.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/player.h"
#include "world/navigation/navigation_mesh.h"
#include "world/navigation/paths.h"
#include "world/player_movement.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

using namespace Tovel;
using Platform::Vector2;
using Platform::Vector3;
using Tovel::Testing::Box;

namespace {

// The distance is taken in all three dimensions and the limit is inclusive, so a difference in z
// counts as much as one in x or y.
bool Near(Vector3 a, Vector3 b, float tolerance) {
    return Platform::Math::Distance(a, b) <= tolerance;
}

/// Direct control on a 10 x 6 floor, with the axes and buttons read from the test instead of a device.
class DirectMovementTest : public Tovel::Testing::WorldTest {
protected:
    DirectMovementTest() {
        settings->movementMethod = MovementMethod::Direct;
        settings->inputMethod = InputMethod::KeyboardOrController;
        StartWalkable({Box(0, 0, 10, 6)}, {5, 3, 0});
        input = KickStarter::playerInput();
        // operator[] adds a missing axis with 0, so an axis no test has set reads as not pushed.
        // The delegates capture this and read the fixture's containers on each call.
        input->InputGetAxisDelegate = [this](const std::string& name) {
            return axes[name];
        };
        input->InputGetButtonDelegate = [this](const std::string& name) {
            return held.count(name) > 0;
        };
        // erase both answers and uses up the press: the first query after an insert gets true,
        // later ones false. A press therefore lasts for one query, however many frames are
        // stepped, unlike held, which stays until cleared.
        input->InputGetButtonDownDelegate = [this](const std::string& name) {
            return pressed.erase(name) > 0;
        };
    }

    Vector3 Position() const { return player->GetTransform().Position(); }
    // Only stores the values; they stay in force over any number of steps until the next call.
    void Hold(float h, float v) {
        axes["Horizontal"] = h;
        axes["Vertical"] = v;
    }

    PlayerInput* input = nullptr;
    std::map<std::string, float> axes;
    std::set<std::string> held;
    std::set<std::string> pressed;
};

TEST_F(DirectMovementTest, AKeyWalksThePlayerOnScreenAndLettingGoStopsIt) {
    struct Case {
        Vector2 keys;
        Vector3 heading;
    };
    // Headings are compared as unit vectors, so both keys at -1 give -1/1.414 = -0.707 on each
    // axis, whatever distance was walked.
    for (Case c : {Case{{1, 0}, {1, 0, 0}}, Case{{0, 1}, {0, 1, 0}}, Case{{-1, -1}, {-0.707f, -0.707f, 0}}}) {
        player->Teleport({5, 3, 0});
        Hold(c.keys.x, c.keys.y);
        Step(20);
        Vector3 moved = Position() - Vector3(5, 3, 0);
        // Guards the normalising below: a player that hardly moved has no meaningful direction.
        ASSERT_GT(Platform::Math::Magnitude(moved), 0.1f) << c.keys.x << "," << c.keys.y;
        EXPECT_TRUE(Near(Platform::Math::Normalize(moved), c.heading, 0.02f)) << c.keys.x << "," << c.keys.y;
        EXPECT_EQ(player->charState, CharState::Move);
        EXPECT_FALSE(player->isRunning);

        Hold(0, 0);
        // Letting go does not stop the player at once, so time for slowing down passes before Idle
        // is expected. The position is sampled only after that.
        Step(120);
        EXPECT_EQ(player->charState, CharState::Idle);
        Vector3 stopped = Position();
        Step(10);
        EXPECT_TRUE(Platform::Math::Equal(Position(), stopped));
    }
}

TEST_F(DirectMovementTest, ALockedDirectionIsIgnoredAndAllLocksHoldThePlayer) {
    player->upMovementLocked = true;
    Hold(1, 1);
    Step(20);
    EXPECT_NEAR(Position().y, 3.0f, 0.001f) << "up is locked";
    EXPECT_GT(Position().x, 5.1f) << "right is not";
    // The lock acts on the keys themselves: the upward part is already zero in what GetMoveKeys
    // returns, not merely dropped when the player moves.
    EXPECT_EQ(input->GetMoveKeys().y, 0.0f);

    player->downMovementLocked = player->leftMovementLocked = player->rightMovementLocked = true;
    // The player still has speed from walking right, so the check allows up to 0.3 units of drift
    // instead of none.
    Vector3 before = Position();
    Hold(-1, -1);
    Step(60);
    EXPECT_EQ(input->GetMoveKeys(), Vector2(0.0f));
    EXPECT_LT(Platform::Math::Distance(Position(), before), 0.3f) << "only the slowing down of the old walk";
}

TEST_F(DirectMovementTest, KeysAreLimitedToFourOrEightDirections) {
    struct Case {
        LimitDirectMovement limit;
        Vector2 raw;
        Vector2 keys;
    };
    // With four directions the larger axis wins and keeps its own value: (0.8, 0.3) becomes (0.8,
    // 0), not its full length 0.854. With eight, the whole length is turned to the nearest
    // multiple of 45 degrees, so the border lies at 22.5: (0.2, -0.98) is about 11.5 degrees from
    // down and becomes (0, -1).
    const Case cases[] = {
        {LimitDirectMovement::NoLimit, {0.8f, 0.3f}, {0.8f, 0.3f}},
        {LimitDirectMovement::FourDirections, {0.8f, 0.3f}, {0.8f, 0}},
        {LimitDirectMovement::FourDirections, {-0.2f, -0.9f}, {0, -0.9f}},
        // 20 degrees from up snaps to up, 30 to the diagonal; the length is kept.
        {LimitDirectMovement::EightDirections, {-0.342f, 0.940f}, {0, 1}},
        {LimitDirectMovement::EightDirections, {0.5f, 0.866f}, {0.707f, 0.707f}},
        {LimitDirectMovement::EightDirections, {0.2f, -0.98f}, {0, -1}},
    };
    for (const Case& c : cases) {
        settings->limitDirectMovement = c.limit;
        Hold(c.raw.x, c.raw.y);
        Step(10);
        EXPECT_NEAR(input->GetMoveKeys().x, c.keys.x, 0.01f) << c.raw.x << "," << c.raw.y;
        EXPECT_NEAR(input->GetMoveKeys().y, c.keys.y, 0.01f) << c.raw.x << "," << c.raw.y;
    }
}

// Run held and the toggle cancel each other: either one alone makes the player run, both together
// make it walk.
TEST_F(DirectMovementTest, RunningFollowsTheLockTheRunButtonAndTheToggle) {
    Hold(1, 0);
    Step(2);
    EXPECT_FALSE(player->isRunning);
    held.insert("Run");
    Step(2);
    EXPECT_TRUE(player->isRunning);
    held.clear();
    // The press is used up by the first query, so the two steps flip the toggle once and not back
    // again.
    pressed.insert("ToggleRun");
    Step(2);
    EXPECT_TRUE(player->toggleRun);
    EXPECT_TRUE(player->isRunning) << "toggled on, the player runs unless Run is held";
    held.insert("Run");
    Step(2);
    EXPECT_FALSE(player->isRunning);

    player->runningLocked = PlayerMoveLock::AlwaysWalk;
    Step(2);
    EXPECT_FALSE(player->isRunning);
    player->runningLocked = PlayerMoveLock::AlwaysRun;
    // With Run released and the toggle off the player would walk, so running here can only come
    // from the lock.
    held.clear();
    player->toggleRun = false;
    Step(2);
    EXPECT_TRUE(player->isRunning);
}

TEST_F(DirectMovementTest, TheFloorsEdgeStopsTheStepOrSlidesAlongIt) {
    player->Teleport({9.9f, 3, 0});
    Hold(1, 0);
    Step(30);
    EXPECT_LE(Position().x, 10.0f);
    EXPECT_NEAR(Position().y, 3.0f, 0.001f);

    // Starting at the right edge, the rightward part of the diagonal is blocked while y may still
    // grow from 3.
    Hold(1, 1);
    Step(30);
    EXPECT_LE(Position().x, 10.0f);
    EXPECT_GT(Position().y, 3.5f) << "the upward part still moves along the edge";

    // Two units beyond the edge at x = 10. Having passed 11.5 shows that being off the floor does
    // not freeze the player.
    player->Teleport({12, 3, 0});
    Hold(-1, 0);
    Step(30);
    EXPECT_LT(Position().x, 11.5f) << "a player put down off the floor can walk back onto it";
}

TEST_F(DirectMovementTest, AfterACameraCutTheHeldKeysKeepTheirOldDirectionUntilTurned) {
    settings->cameraLockSnapAngleThreshold = 20.0f;
    player->Teleport({2, 3, 0});
    Hold(1, 0);
    // Long enough to have turned to face the way it walks: a turning player is not snapped.
    Step(60);
    ASSERT_FALSE(player->IsTurning());
    // The view the keys are read by is the engine's main camera.
    Platform::SceneObject* viewObject = runtime().Find("MainCamera");
    ASSERT_NE(viewObject, nullptr);
    viewObject->GetComponent<Platform::Camera>()->SetEnabled(true);
    Platform::Transform* view = KickStarter::CameraMainTransform();
    ASSERT_EQ(view, &viewObject->GetTransform());
    // The view rolls a quarter turn, so screen right points along another world axis.
    Platform::Quaternion rolled = Platform::Math::Euler({0.0f, 0.0f, 90.0f});
    // Both cameras get the same rotation, so the view that the keys are read by agrees with the
    // game camera.
    runtime().Find("GameCamera")->GetTransform().SetRotation(rolled);
    view->SetRotation(rolled);
    input->BeginCameraLockSnap();
    EXPECT_TRUE(input->IsCameraLockSnapped());
    Step();
    Vector3 newRight = view->Right();
    // After a quarter turn about z, screen right has almost no x part. The old and new walking
    // directions are thus at right angles and cannot be confused below.
    ASSERT_LT(std::fabs(newRight.x), 0.01f);
    Vector3 before = Position();
    Step(10);
    EXPECT_TRUE(Near(Platform::Math::Normalize(Position() - before), {1, 0, 0}, 0.02f))
        << "still walking the old way";

    // The turn from (1, 0) is atan(0.436 / 0.9), about 26 degrees, which exceeds the threshold of
    // 20 and ends the snap. The length stays about 1, so only the direction changes.
    Hold(0.9f, 0.436f); // 26 degrees away
    Step(10);
    EXPECT_FALSE(input->IsCameraLockSnapped());
    Hold(1, 0);
    // The same keys as before the cut now mean another direction. These steps let the player turn
    // first, so the displacement measured next holds only the new heading.
    Step(10);
    before = Position();
    Step(10);
    EXPECT_TRUE(Near(Platform::Math::Normalize(Position() - before), newRight, 0.02f))
        << "now by the new view";
}

// The axis delegate still reports 1 for Horizontal; the movement method alone keeps it from
// becoming a move key.
TEST_F(DirectMovementTest, PointAndClickReadsNoKeys) {
    settings->movementMethod = MovementMethod::PointAndClick;
    Hold(1, 0);
    Step(20);
    EXPECT_EQ(input->GetMoveKeys(), Vector2(0.0f));
    EXPECT_TRUE(Platform::Math::Equal(Position(), Vector3(5, 3, 0)));
}

/// Taps on a 1280 x 720 touch screen over a view 10 units high, 72 pixels a unit with the origin at the
/// centre, on a floor from (-8, -4) to (8, 0) with a pillar standing in its middle.
class PointAndClickTest : public Tovel::Testing::WorldTest {
protected:
    PointAndClickTest() {
        Platform::InputService::Install(runtime());
        settings->inputMethod = InputMethod::TouchScreen;
        settings->assumeInputsDefined = true;
        // The second box lies inside the first and serves as the pillar: a hole in the walkable
        // area, spanning x -1 to 1 and y -3.5 to -0.5.
        StartWalkable({Box(-8, -4, 8, 0), Box(-1, -3.5f, 1, -0.5f)}, {-5, -2, 0});
        Platform::RenderService::Get().SetScreenSize({1280, 720});
        auto& view = Platform::SceneObject::Create("View");
        view.tag = "MainCamera";
        view.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        view.AddComponent<Platform::Camera>().orthographic = true;
        auto& mark = Platform::SceneObject::Create("ClickMark");
        // The template is inactive, so it does not show up itself; tests look at the instance made
        // from it, through Mark().
        mark.SetActive(false);
        settings->clickTemplate = &mark;
        // The touch that started the scene cannot click into it: let its click delay run out.
        Step(30);
    }

    // 720 pixels over 10 units give 72 a unit, and y grows upwards: (5, -2) lands at (1000, 216).
    // This holds for the orthographic view only.
    static Vector2 OnScreen(float x, float y) { return {640.0f + x * 72.0f, 360.0f + y * 72.0f}; }
    Vector3 Position() const { return player->GetTransform().Position(); }
    Platform::SceneObject* Mark() const { return KickStarter::playerMovement()->ClickTemplateInstance(); }

    // Touch down and touch up are fed in separate frames, so a tap takes two steps and its effect
    // can be checked on return.
    void Tap(float x, float y) {
        auto& device = *Platform::InputService::Current();
        device.Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchDown, 1, OnScreen(x, y)));
        Step();
        device.Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchUp, 1, OnScreen(x, y)));
        Step();
    }
    // Takes pixels directly, for views where the fixed scale of OnScreen does not apply.
    void TapScreen(Vector2 at) {
        auto& device = *Platform::InputService::Current();
        device.Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchDown, 1, at));
        Step();
        device.Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchUp, 1, at));
        Step();
    }
    // The six frames between the taps are short enough for the pair to count as double. The first
    // tap still acts as a single one in the meantime.
    void DoubleTap(float x, float y) {
        Tap(x, y);
        Step(6);
        Tap(x, y);
    }
};

TEST_F(PointAndClickTest, ATapWalksRoundThePillarAndEndsOnTheTap) {
    Tap(5, -2);
    Paths* route = player->GetPath();
    ASSERT_NE(route, nullptr);
    // A straight walk from (-5, -2) to (5, -2) would cross the pillar, so a route with only a
    // start and an end would be wrong.
    EXPECT_GT(route->nodes.size(), 2u) << "round the pillar, not through it";
    for (Vector3 node : route->nodes) {
        // The box is drawn in by 0.01 on each side, so nodes lying on the pillar's corners count
        // as outside.
        bool inPillar = node.x > -0.99f && node.x < 0.99f && node.y > -3.49f && node.y < -0.51f;
        EXPECT_FALSE(inPillar) << node.x << ", " << node.y;
    }
    ASSERT_NE(Mark(), nullptr) << "a walk shows where it goes";
    EXPECT_TRUE(Near(Mark()->GetTransform().Position(), {5, -2, 0}, 0.01f));
    float farthestIntoPillar = 0.0f;
    // The path becoming null marks arrival; the frame limit ends the loop if that never happens.
    for (int frame = 0; frame < 2000 && player->GetPath(); frame++) {
        Step();
        Vector3 at = Position();
        // The smallest distance to the four sides is positive only inside the pillar. At (0.9,
        // -0.55) the values are 1.9, 0.1, 2.95 and 0.05, so the depth is 0.05.
        float depth = std::min({at.x + 1.0f, 1.0f - at.x, at.y + 3.5f, -0.5f - at.y});
        farthestIntoPillar = std::max(farthestIntoPillar, depth);
    }
    // Turning for the next corner a little early cuts it by no more than the reach threshold.
    EXPECT_LT(farthestIntoPillar, 0.1f);
    EXPECT_TRUE(Near(Position(), {5, -2, 0}, 0.35f)) << Position().x << ", " << Position().y;
}

TEST_F(PointAndClickTest, ATapBesideTheFloorIsSearchedOntoItByTheScenesDirection) {
    struct Case {
        const char* name;
        NavMeshSearchDirection direction;
        float range;
        Vector2 tap;
        bool walks;
        Vector2 destination;
    };
    // Taps 4, 1.5 and 0.5 units off the floor all find it with the same range of 0.5, while a
    // range of 0 turns the search off. The direction decides which edge point is found. The last
    // case has no destination because none is read.
    const Case cases[] = {
        {"radially, from far off, to the nearest point",
         NavMeshSearchDirection::RadiallyOutwardsFromCursor,
         0.5f,
         {-7, 4},
         true,
         {-7, 0}},
        {"straight down onto the upper edge",
         NavMeshSearchDirection::StraightDownFromCursor,
         0.5f,
         {4, 1.5f},
         true,
         {4, 0}},
        {"below the floor, up first",
         NavMeshSearchDirection::StraightDownFromCursor,
         0.5f,
         {4, -4.5f},
         true,
         {4, -4}},
        {"no range, no search", NavMeshSearchDirection::StraightDownFromCursor, 0.0f, {4, 1.5f}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's walk; a leftover path would spoil the check that no path was
        // made.
        player->Halt();
        player->Teleport({-5, -2, 0});
        settings->navMeshSearchDirection = c.direction;
        settings->walkableClickRange = c.range;
        Tap(c.tap.x, c.tap.y);
        if (!c.walks) {
            EXPECT_EQ(player->GetPath(), nullptr);
            continue;
        }
        ASSERT_NE(player->GetPath(), nullptr);
        Vector3 end = player->GetPath()->nodes.back();
        EXPECT_TRUE(Near(end, {c.destination.x, c.destination.y, 0}, 0.05f)) << end.x << ", " << end.y;
        // Keeps the next case's tap well apart from this one, so that the two do not pair up as a
        // double tap.
        Step(60);
    }
}

TEST_F(PointAndClickTest, DoubleTapsRunOrAloneWalkAndATapAtTheFeetIsSwallowed) {
    Tap(-2, -1);
    Platform::SceneObject* walkMark = Mark();
    EXPECT_NE(walkMark, nullptr);
    EXPECT_FALSE(player->isRunning);
    Step(6);
    Tap(-2, -1);
    ASSERT_NE(player->GetPath(), nullptr);
    EXPECT_TRUE(player->isRunning) << "the second tap of a double one runs";
    // Comparing pointers shows that the mark of the first tap was neither replaced nor joined by a
    // new instance.
    EXPECT_EQ(Mark(), walkMark) << "a run shows no mark of its own";
    WalkToEnd();

    settings->doubleClickMovement = DoubleClickMovement::RequiredToWalk;
    Vector3 start = Position();
    Tap(-6, -3);
    // The wait shows that no walk starts late, and it separates this tap from the double tap that
    // follows.
    Step(60);
    EXPECT_EQ(player->GetPath(), nullptr) << "a single tap does not walk";
    DoubleTap(-6, -3);
    ASSERT_NE(player->GetPath(), nullptr);
    EXPECT_FALSE(player->isRunning);
    WalkToEnd();
    EXPECT_FALSE(Near(Position(), start, 1.0f));

    settings->doubleClickMovement = DoubleClickMovement::MakesPlayerRun;
    // An old mark must be gone first, or the final null check could not tell it from a new one.
    if (Platform::SceneObject* mark = Mark()) {
        Platform::Destroy(mark);
        Step();
    }
    Vector3 feet = Position();
    // 0.1 units is about 7 pixels from the player's position, close enough for the tap to start no
    // walk.
    Tap(feet.x + 0.1f, feet.y);
    EXPECT_EQ(player->GetPath(), nullptr);
    EXPECT_EQ(Mark(), nullptr) << "a swallowed tap shows no mark";
}

TEST_F(PointAndClickTest, TheMarkAnswersWhatTheTapAskedNotHowThePlayerGoes) {
    // Locked to running, a single tap still asked only to walk: it shows where it sent the player.
    player->runningLocked = PlayerMoveLock::AlwaysRun;
    Tap(3, -2);
    ASSERT_NE(player->GetPath(), nullptr);
    EXPECT_TRUE(player->isRunning);
    ASSERT_NE(Mark(), nullptr);
    EXPECT_TRUE(Near(Mark()->GetTransform().Position(), {3, -2, 0}, 0.01f));
    WalkToEnd();

    // Locked to walking, the second tap of a double one asked to run: it adds no mark, though she walks.
    player->runningLocked = PlayerMoveLock::AlwaysWalk;
    Tap(-6, -1);
    Platform::SceneObject* firstMark = Mark();
    ASSERT_NE(firstMark, nullptr);
    // Same gap as in DoubleTap, written out here because the first mark has to be fetched between
    // the two taps.
    Step(6);
    Tap(-6, -1);
    ASSERT_NE(player->GetPath(), nullptr);
    EXPECT_FALSE(player->isRunning);
    EXPECT_EQ(Mark(), firstMark);
}

TEST_F(PointAndClickTest, UnderAPerspectiveViewTheMarkSitsOnTheFloorWhereTheTapWas) {
    // The floor lies 6 units from the view, the player 10: the same spot on screen is a different point
    // of the world at each depth.
    auto* camera = runtime().Find("View")->GetComponent<Platform::Camera>();
    camera->orthographic = false;
    mesh->GetTransform().SetPosition({0.0f, 0.0f, -4.0f});
    auto screenOf = [&](Vector3 world) {
        Vector3 screen = camera->WorldToScreenPoint(world);
        return Vector2(screen.x, screen.y);
    };

    // A tap on the floor walks the player to the spot at its own depth; the mark lies on the floor's
    // plane, under the tap.
    settings->navMeshSearchDirection = NavMeshSearchDirection::StraightDownFromCursor;
    // The view is at z = -10, so this point is 10 units deep and the floor's plane 6. The same
    // pixel meets that plane at 6/10 of the offsets, (1.8, -1.2, -4), which is where the mark
    // belongs while the player goes to (3, -2, 0).
    Vector2 tap = screenOf({3, -2, 0});
    TapScreen(tap);
    ASSERT_NE(player->GetPath(), nullptr);
    Vector3 end = player->GetPath()->nodes.back();
    EXPECT_TRUE(Near(end, {3, -2, 0}, 0.05f)) << end.x << ", " << end.y;
    ASSERT_NE(Mark(), nullptr);
    Vector3 mark = Mark()->GetTransform().Position();
    EXPECT_NEAR(mark.z, -4.0f, 1e-3f);
    EXPECT_LT(Platform::Math::Distance(screenOf(mark), tap), 0.5f);
    WalkToEnd();

    // Searched radially, a tap above the floor is read where the floor lies and goes to its nearest edge.
    settings->navMeshSearchDirection = NavMeshSearchDirection::RadiallyOutwardsFromCursor;
    settings->clickMarkerPosition = ClickMarkerPosition::PlayerDestination;
    // The point is given at the floor's depth, so the nearest edge point has x = -4. Read at the
    // player's depth, the same pixel would be x = -6.67 and lead elsewhere, so the end shows which
    // depth was used.
    tap = screenOf({-4, 3, -4});
    TapScreen(tap);
    ASSERT_NE(player->GetPath(), nullptr);
    end = player->GetPath()->nodes.back();
    EXPECT_TRUE(Near(end, {-4, 0, 0}, 0.05f)) << end.x << ", " << end.y;
    // With PlayerDestination the mark follows the path's end, not the tap. It still lies on the
    // floor's plane, so it is compared with the end on screen rather than in the world.
    mark = Mark()->GetTransform().Position();
    EXPECT_NEAR(mark.z, -4.0f, 1e-3f);
    EXPECT_LT(Platform::Math::Distance(screenOf(mark), screenOf(end)), 0.5f) << "on the floor, over the end";
}

} // namespace
