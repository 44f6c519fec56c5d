/*
 * Drives a player by simulated touches, mouse events, axes and scripted actions, and checks where
 * it goes under each movement method in 2D and 3D scenes. A test picks the method and input
 * through Use, feeds the device or the axis table, then steps frames, because input shows its
 * effect only as the world advances. Results are read from the player's position, path and state.
 * The later tests switch methods in the middle of play and carry a walk through saved data, and
 * the last one checks the text form of a route by itself.
 */
#include "world/world_fixture.h"

#include "actions/library/engine/engine_actions.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_settings.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "platform/input/input_service.h"
#include "platform/input/input_state.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id.h"
#include "save/player_data.h"
#include "save/save_system.h"
#include "save/serializer.h"
#include "world/cameras/first_person_camera.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"
#include "world/navigation/paths.h"
#include "world/player_movement.h"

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

// The tolerance is a straight distance over all three axes, and a distance equal to it still
// passes.
bool Near(Vector3 a, Vector3 b, float tolerance) {
    return Platform::Math::Distance(a, b) <= tolerance;
}

/// A floor from (-8, -4) to (8, 4) seen by an orthographic view 10 units high on a 1280 x 720 screen, 72
/// pixels a unit with the origin at the centre. The player starts in the middle; the test feeds touches
/// or the mouse to the device and reads the axes and buttons from its own tables.
class MovementMethodTest : public Tovel::Testing::WorldTest {
protected:
    MovementMethodTest() {
        Platform::InputService::Install(runtime());
        settings->assumeInputsDefined = true;
        StartWalkable({Box(-8, -4, 8, 4)}, {0, 0, 0});
        Platform::RenderService::Get().SetScreenSize({1280, 720});
        // The tag marks this object as the scene's main camera; placed at z = -10, it looks at the
        // floor at z = 0.
        auto& view = Platform::SceneObject::Create("View");
        view.tag = "MainCamera";
        view.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        view.AddComponent<Platform::Camera>().orthographic = true;
        input = KickStarter::playerInput();
        // The table is read at each call, so a change made by Hold counts from the next frame. A
        // name not yet in the map is added with the value 0, which reads as an axis at rest.
        input->InputGetAxisDelegate = [this](const std::string& name) {
            return axes[name];
        };
        input->InputGetButtonDelegate = [this](const std::string& name) {
            return held.count(name) > 0;
        };
        input->InputGetButtonDownDelegate = [](const std::string&) {
            return false;
        };
        // The touch that started the scene cannot click into it: let its click delay run out.
        Step(30);
    }

    // The view shows 10 units over 720 pixels, hence 72 pixels a unit from the centre at (640,
    // 360). World (4, 2) lands on pixel (928, 504).
    static Vector2 OnScreen(float x, float y) { return {640.0f + x * 72.0f, 360.0f + y * 72.0f}; }
    Vector3 Position() const { return player->GetTransform().Position(); }
    void Use(MovementMethod method, InputMethod inputMethod) {
        settings->movementMethod = method;
        settings->inputMethod = inputMethod;
    }
    // The axes keep these values over later frames, so a test lets go by calling Hold(0, 0).
    void Hold(float h, float v) {
        axes["Horizontal"] = h;
        axes["Vertical"] = v;
    }
    // Press, MoveTo and Release use the same finger number, 1, so that the device takes them as
    // one touch.
    void Press(Vector2 at) {
        device().Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchDown, 1, at));
    }
    void MoveTo(Vector2 at) {
        device().Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchMove, 1, at));
    }
    void Release(Vector2 at) {
        device().Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchUp, 1, at));
    }
    void Tap(float x, float y) { TapAt(OnScreen(x, y)); }
    // The frame between the two events lets the touch be seen as down before it is lifted, and the
    // last one lets the tap take effect.
    void TapAt(Vector2 at) {
        Press(at);
        Step();
        Release(at);
        Step();
    }
    /// Puts a finger down on the player and drags it by the offset in pixels, holding it there.
    void DragBy(Vector2 offset) {
        // The drag starts at the centre of the screen, so the finger is on the player only when
        // the player stands at the origin.
        Press(OnScreen(0, 0));
        Step();
        MoveTo(OnScreen(0, 0) + offset);
        Step();
    }
    Platform::InputState& device() { return *Platform::InputService::Current(); }
    /// Makes the scene 3D: a floor 16 units square on the walkable layer around the player, seen in
    /// perspective from above and behind.
    void See3DDeck() {
        // Lays the deck and turns the existing view to perspective. Nothing turns it back, so a
        // test that needs both kinds of scene must do its 2D part first.
        settings->cameraPerspective = CameraPerspective::ThreeD;
        settings->movingTurning = MovingTurning::WorldSpace;
        auto& floor = Platform::SceneObject::Create("Deck");
        floor.layer = runtime().LayerFromName(settings->navMeshLayer);
        // A negative number means that the project has no layer of that name.
        ASSERT_GE(floor.layer, 0);
        // The box is 0.2 thick and centred at y = -0.1, so its top surface lies at y = 0, where
        // the player walks.
        floor.GetTransform().SetPosition({0, -0.1f, 0});
        floor.AddComponent<Platform::BoxCollider>().size = {16, 0.2f, 16};
        Platform::SceneObject* view = runtime().Find("View");
        // Also serves as the sign that the scene is already 3D; it stays null until this point.
        view3D = view->GetComponent<Platform::Camera>();
        view3D->orthographic = false;
        view->GetTransform().SetPosition({0, 10, -12});
        view->GetTransform().SetRotation(Platform::Math::Euler({40, 0, 0}));
        player->Teleport({0, 0, 0});
        Step();
    }
    // Works only after See3DDeck, which sets the camera used here. It aims a touch at a spot of
    // the 3D world.
    Vector2 screenOf(Vector3 world) const {
        Vector3 point = view3D->WorldToScreenPoint(world);
        return {point.x, point.y};
    }

    PlayerInput* input = nullptr;
    std::map<std::string, float> axes;
    std::set<std::string> held;
    Platform::Camera* view3D = nullptr;
};

TEST_F(MovementMethodTest, AWalkFromRestEasesIntoItsSpeed) {
    Use(MovementMethod::Direct, InputMethod::KeyboardOrController);
    player->acceleration = 6.0f;
    Hold(1, 0);
    // One frame of a tenth of a second, instead of the default frame length, so that the expected
    // speeds can be worked out by hand.
    fixture.Step(1, 0.1);
    // One tenth of a second at rate 6 is 0.3 of the way, which the ease-out curve turns into 0.51.
    EXPECT_NEAR(player->moveSpeed, 0.51f, 0.01f);
    fixture.Step(1, 0.1);
    // After the second frame 0.6 of the way is done, and the ease-out curve gives 1 - 0.4 * 0.4 =
    // 0.84.
    EXPECT_NEAR(player->moveSpeed, 0.84f, 0.01f);
}

TEST_F(MovementMethodTest, WithExperimentalAccuracyAWalkEndsExactlyOnTheTap) {
    Use(MovementMethod::PointAndClick, InputMethod::TouchScreen);
    struct Case {
        bool experimental;
        float farthest;
    };
    // Without it the walk ends once within the reach threshold, 0.1 at full accuracy, and slides on.
    for (Case c : {Case{false, 0.3f}, Case{true, 0.001f}}) {
        SCOPED_TRACE(c.experimental);
        settings->experimentalAccuracy = c.experimental;
        settings->destinationAccuracy = 1.0f;
        // Both cases start from the same spot, so their walks differ only by the setting.
        player->Teleport({-5, -2, 0});
        Tap(3, 1);
        ASSERT_NE(player->GetPath(), nullptr);
        WalkToEnd();
        // The player may still slide after its path has ended, so two more seconds' worth of
        // frames at sixty a second pass before the resting place is measured.
        Step(120);
        EXPECT_EQ(player->charState, CharState::Idle);
        EXPECT_LT(Platform::Math::Distance(Position(), {3, 1, 0}), c.farthest);
    }
}

TEST_F(MovementMethodTest, DirectControlWalksByTheViewUnderKeysAndUnderATouchDragIn2DAndIn3D) {
    struct Case {
        const char* name;
        bool threeD;
        bool touch;
        Vector3 way;
    };
    // Screen right and screen up: across and up the 2D floor; across and away from the view over the deck.
    const Case cases[] = {
        {"keys right, 2D", false, false, {1, 0, 0}},
        {"a drag up, 2D", false, true, {0, 1, 0}},
        {"keys right, 3D", true, false, {1, 0, 0}},
        {"a drag up, 3D", true, true, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The deck is laid once, at the first 3D case. The 2D cases come before it in the table
        // because the scene cannot go back.
        if (c.threeD && !view3D) {
            See3DDeck();
        }
        Use(MovementMethod::Direct, c.touch ? InputMethod::TouchScreen : InputMethod::KeyboardOrController);
        settings->directMovementType = DirectMovementType::RelativeToCamera;
        player->Halt();
        // Starting from the origin makes the later position equal to the distance walked, so its
        // direction can be compared at once.
        player->Teleport({0, 0, 0});
        Step();
        if (c.touch) {
            DragBy({0, 100});
        } else {
            Hold(1, 0);
        }
        Step(30);
        Vector3 moved = Position();
        // This must stop the test, because a player that has not moved has no direction to
        // normalize below.
        ASSERT_GT(Platform::Math::Magnitude(moved), 0.3f) << "the player walks";
        // Both vectors have length 1, so a dot product above 0.99 means they lie within about 8
        // degrees of each other.
        EXPECT_GT(Platform::Math::Dot(Platform::Math::Normalize(moved), c.way), 0.99f);
        if (c.touch) {
            Release(OnScreen(0, 0) + Vector2(0, 100));
        } else {
            Hold(0, 0);
        }
        // Gives the player time to slow down; it need not stop in the very frame of the release.
        Step(60);
        EXPECT_EQ(player->charState, CharState::Idle) << "letting go stops the player";
    }
}

TEST_F(MovementMethodTest, TankKeysTurnThePlayerAndWalkItForwardsOrBack) {
    Use(MovementMethod::Direct, InputMethod::KeyboardOrController);
    settings->directMovementType = DirectMovementType::TankControls;
    // Facing along x tells tank controls from view-relative ones: the up key must now move the
    // player along x, not along y.
    player->SetLookDirection({1, 0, 0}, true);
    Hold(0, 1);
    Step(30);
    EXPECT_GT(Position().x, 0.3f) << "up walks the way the player faces";
    EXPECT_NEAR(Position().y, 0.0f, 0.01f);

    Vector3 before = Position();
    Hold(0, -1);
    Step(30);
    EXPECT_LT(Position().x, before.x) << "down backs up";
    EXPECT_TRUE(player->isReversing);
    // Backing up moves the player toward lower x while its forward direction still points to
    // higher x.
    EXPECT_TRUE(Near(player->TransformForward(), {1, 0, 0}, 0.01f)) << "without turning round";

    Hold(1, 0);
    Step(20);
    EXPECT_GT(player->GetTurnFloat(), 0.0f);
    // Forward began as (1, 0, 0), so an x below 0.9 means a turn of more than about 25 degrees.
    EXPECT_LT(player->TransformForward().x, 0.9f) << "right turns on the spot";
    Vector3 turned = player->TransformForward();
    Hold(0, 0);
    Step(2);
    EXPECT_EQ(player->GetTurnFloat(), 0.0f) << "letting go stops the turn";
    // The heading was noted before the key was released, so these frames would show any turn that
    // carried on.
    Step(10);
    EXPECT_TRUE(Near(player->TransformForward(), turned, 0.01f));
}

TEST_F(MovementMethodTest, KeysWalkAPlayerHeldToAPathOnlyAlongIt) {
    Use(MovementMethod::Direct, InputMethod::KeyboardOrController);
    auto& track = Platform::SceneObject::Create("Track");
    Paths& path = track.AddComponent<Paths>();
    path.nodes = {{-4, 0, 0}, {0, 0, 0}, {4, 0, 0}};
    // The second argument lets the player turn back along the path, and the last one picks node 1,
    // the middle of the track, so there is room to walk either way.
    player->SetLockedPath(&path, true, PathSnapping::SnapToNode, 1);
    ASSERT_TRUE(player->lockedPath);
    Step(30);
    EXPECT_TRUE(Near(Position(), {0, 0, 0}, 0.01f)) << "no keys, no walk";

    Hold(0, 1);
    // The track runs along x, so the up key points straight across it and has no part along the
    // path to walk by.
    Step(30);
    EXPECT_TRUE(Near(Position(), {0, 0, 0}, 0.2f)) << "keys across the path hold the player";

    Hold(1, 0);
    Step(40);
    EXPECT_GT(Position().x, 0.5f);
    EXPECT_NEAR(Position().y, 0.0f, 0.01f);

    Hold(-1, 0);
    // Twice as many frames as the walk to the right, so the player gets back past the middle and
    // not merely closer to it.
    Step(80);
    EXPECT_LT(Position().x, 0.0f) << "it may turn back";
    EXPECT_EQ(player->GetPath(), &path);

    // The first lock is ended before the path is locked again without leave to turn back.
    player->EndPath();
    player->SetLockedPath(&path, false, PathSnapping::SnapToNode, 1);
    Hold(-1, 0);
    Step(30);
    // The new lock snaps the player to node 1 again, so staying near x = 0 shows that the left key
    // moved nothing.
    EXPECT_NEAR(Position().x, 0.0f, 0.2f) << "but not without leave";
}

TEST_F(MovementMethodTest, ADragWalksThePlayerItsWayAndALongOneRuns) {
    struct Case {
        const char* name;
        InputMethod inputMethod;
        Vector2 offset;
        bool walks;
        bool runs;
    };
    // The three touch drags, of 30, 100 and 300 pixels, fall on different sides of the two
    // thresholds: too short to walk, long enough to walk, long enough to run.
    const Case cases[] = {
        {"a short drag is still a touch", InputMethod::TouchScreen, {30, 0}, false, false},
        {"a drag to the right walks right", InputMethod::TouchScreen, {100, 0}, true, false},
        {"past the run threshold it runs", InputMethod::TouchScreen, {0, 300}, true, true},
        {"the mouse drags as a finger does", InputMethod::MouseAndKeyboard, {-100, 0}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use(MovementMethod::Drag, c.inputMethod);
        player->Halt();
        player->Teleport({0, 0, 0});
        Step();
        if (c.inputMethod == InputMethod::MouseAndKeyboard) {
            device().Feed(Platform::InputEvent::Mouse(Platform::InputEventKind::MouseDown,
                                                      Platform::MouseButton::Left, OnScreen(0, 0)));
            Step();
            // A mouse move carries both the new position and the change since the last one, which
            // here is the whole drag.
            device().Feed(Platform::InputEvent::MouseMoved(OnScreen(0, 0) + c.offset, c.offset));
            Step();
        } else {
            DragBy(c.offset);
        }
        Step(30);
        Vector3 moved = Position();
        if (!c.walks) {
            EXPECT_TRUE(Near(moved, {0, 0, 0}, 0.01f));
        } else {
            // The view is not rotated and scales both axes alike, so a direction in pixels is the
            // same direction on the floor.
            EXPECT_GT(Platform::Math::Dot(Platform::Math::Normalize(moved),
                                          Platform::Math::Normalize(Vector3(c.offset.x, c.offset.y, 0))),
                      0.99f);
            EXPECT_EQ(player->isRunning, c.runs);
        }
        if (c.inputMethod == InputMethod::MouseAndKeyboard) {
            device().Feed(Platform::InputEvent::Mouse(
                Platform::InputEventKind::MouseUp, Platform::MouseButton::Left, OnScreen(0, 0) + c.offset));
        } else {
            // The release is fed where the drag ended, so that letting go adds no movement of its
            // own.
            Release(OnScreen(0, 0) + c.offset);
        }
        Step(60);
        EXPECT_EQ(player->charState, CharState::Idle) << "letting go stops the player";
    }
}

TEST_F(MovementMethodTest, FirstPersonKeysWalkByTheHeadingAndADragTurnsAndPitches) {
    auto& eyeObject = Platform::SceneObject::Create("Eye");
    eyeObject.SetParent(&player->Owner(), false);
    eyeObject.AddComponent<Platform::Camera>();
    FirstPersonCamera& eye = eyeObject.AddComponent<FirstPersonCamera>();
    // The player looks for its camera on request, so this has to follow the creation of the eye as
    // its child.
    player->FindFirstPersonCamera();
    ASSERT_EQ(player->GetFirstPersonCamera(), &eye);
    Use(MovementMethod::FirstPerson, InputMethod::KeyboardOrController);
    // On the 2D floor this heading stands for up the screen, which is why the forward key is
    // expected to raise y and not z.
    player->SetLookDirection({0, 0, 1}, true);

    Hold(0, 1);
    Step(30);
    EXPECT_GT(Position().y, 0.3f) << "forwards";
    EXPECT_NEAR(Position().x, 0.0f, 0.01f);
    Hold(1, 0);
    // The player is already some way up the floor, so the step to the side is measured from here.
    Vector3 before = Position();
    Step(30);
    EXPECT_GT(Position().x, before.x + 0.3f) << "a step to the side";
    EXPECT_TRUE(Near(player->TransformForward(), {0, 0, 1}, 0.01f)) << "without turning";

    Hold(0, 0);
    // The walk must have died down before the next position is noted, or the check that a turning
    // drag does not move the player would fail.
    Step(60);
    Use(MovementMethod::FirstPerson, InputMethod::TouchScreen);
    settings->firstPersonTouchScreen = FirstPersonTouchScreen::TouchControlsTurningOnly;
    before = Position();
    // Screen y grows upwards: this drag goes right and down.
    DragBy({30, -30});
    Step(10);
    EXPECT_GT(player->TransformForward().x, 0.1f) << "dragging right turns right";
    // The upper bound shows that a short drag turns the player part of the way and not a full
    // quarter turn.
    EXPECT_LT(player->TransformForward().x, 0.99f);
    EXPECT_GT(eye.GetTilt(), 0.0f) << "dragging down looks down";
    EXPECT_TRUE(Near(Position(), before, 0.01f)) << "this layout only turns";
    Release(OnScreen(0, 0) + Vector2(30, -30));
    Step(10);

    settings->firstPersonTouchScreen = FirstPersonTouchScreen::OneTouchToMoveAndTurn;
    // The earlier drag left the player turned to the right; facing up the floor again makes
    // forward mean higher y.
    player->SetLookDirection({0, 0, 1}, true);
    before = Position();
    DragBy({0, 150});
    Step(30);
    EXPECT_GT(Position().y, before.y + 0.3f) << "dragging up walks forwards";
    Release(OnScreen(0, 150));
}

TEST_F(MovementMethodTest, InA3DSceneFirstPersonKeysWalkOverTheFloorAndADragTurns) {
    See3DDeck();
    auto& eyeObject = Platform::SceneObject::Create("Eye");
    eyeObject.SetParent(&player->Owner(), false);
    // Sets the eye 1.6 above the player's feet, as seen from the player, so it rides along as the
    // player walks.
    eyeObject.GetTransform().SetLocalPosition({0, 1.6f, 0});
    eyeObject.AddComponent<Platform::Camera>();
    eyeObject.AddComponent<FirstPersonCamera>();
    player->FindFirstPersonCamera();
    Use(MovementMethod::FirstPerson, InputMethod::KeyboardOrController);
    // In a 3D scene this same heading runs along the deck, so the forward key is expected to raise
    // z while y stays at 0.
    player->SetLookDirection({0, 0, 1}, true);
    Hold(0, 1);
    Step(30);
    EXPECT_GT(Position().z, 0.3f) << "forwards is along the floor, away from the view";
    EXPECT_NEAR(Position().x, 0.0f, 0.01f);
    EXPECT_NEAR(Position().y, 0.0f, 0.01f) << "never into the air";
    Hold(1, 0);
    Vector3 before = Position();
    Step(30);
    EXPECT_GT(Position().x, before.x + 0.3f) << "a step to the right";
    Hold(0, 0);
    // Lets the walk end before the input method changes.
    Step(60);

    Use(MovementMethod::FirstPerson, InputMethod::TouchScreen);
    settings->firstPersonTouchScreen = FirstPersonTouchScreen::TouchControlsTurningOnly;
    // The centre of the screen. The finger goes down first and moves in a later frame, because the
    // turn follows from the movement.
    Vector2 from(640, 360);
    Press(from);
    Step();
    MoveTo(from + Vector2(30, 0));
    Step(10);
    EXPECT_GT(player->TransformForward().x, 0.1f) << "dragging right turns right";
    Release(from + Vector2(30, 0));
}

TEST_F(MovementMethodTest, InFirstPersonALockedFreeAimLetsTheCursorGo) {
    auto& eyeObject = Platform::SceneObject::Create("Eye");
    eyeObject.SetParent(&player->Owner(), false);
    eyeObject.AddComponent<Platform::Camera>();
    eyeObject.AddComponent<FirstPersonCamera>();
    player->FindFirstPersonCamera();
    for (InputMethod method : {InputMethod::MouseAndKeyboard, InputMethod::KeyboardOrController}) {
        SCOPED_TRACE(static_cast<int>(method));
        Use(MovementMethod::FirstPerson, method);
        // Asks for a locked cursor in each pass; the checks below then show when the free-aim lock
        // overrides that.
        input->SetInGameCursorState(true);
        player->freeAimLocked = false;
        Step();
        EXPECT_TRUE(input->IsCursorLocked()) << "the view takes the cursor";
        player->freeAimLocked = true;
        Step();
        EXPECT_FALSE(input->IsCursorLocked()) << "with the aim locked the pointer is free to point";
        // The aim is still locked here, so the cursor's return to its lock comes from leaving
        // first person alone.
        Use(MovementMethod::Direct, method);
        Step();
        EXPECT_TRUE(input->IsCursorLocked()) << "outside first person the aim lock leaves the cursor be";
        // Undone for the next input method, which must begin with the aim free.
        player->freeAimLocked = false;
    }
}

TEST_F(MovementMethodTest, AControllersCursorCrossesTheScreenAtASpeedScaledByItsSizeWhenAsked) {
    Use(MovementMethod::PointAndClick, InputMethod::KeyboardOrController);
    float diagonal = KickStarter::mainCamera()->PlayableScreenDiagonalLength();
    ASSERT_GT(diagonal, 0.0f);
    for (bool scaled : {true, false}) {
        SCOPED_TRACE(scaled);
        settings->scaleCursorSpeedWithScreen = scaled;
        // A known starting point well left of the centre leaves room for the cursor to travel to
        // the right.
        input->SetSimulatedCursorPosition({100, 360});
        axes["CursorHorizontal"] = 1.0f;
        fixture.Step(1, 0.1);
        // The axis is put back to rest so that the cursor does not travel on into the next case.
        axes["CursorHorizontal"] = 0.0f;
        // Distance is speed times 0.1 seconds times a factor: half the diagonal when scaled, a
        // fixed 300 otherwise. At a move speed of 1 the unscaled cursor would travel 30 pixels.
        float expected = 100.0f + input->cursorMoveSpeed * 0.1f * (scaled ? diagonal * 0.5f : 300.0f);
        EXPECT_NEAR(input->GetMousePosition().x, expected, 1.0f);
    }
}

TEST_F(MovementMethodTest, HoldingThePointerWalksStraightAtItAndATapWalksWhenAllowed) {
    Use(MovementMethod::StraightToCursor, InputMethod::TouchScreen);
    Press(OnScreen(4, 2));
    // Ten frames are too few for the press to count as a hold; the thirty that follow are enough.
    Step(10);
    EXPECT_TRUE(Near(Position(), {0, 0, 0}, 0.01f)) << "not before the hold is clearly not a tap";
    Step(30);
    Vector3 moved = Position();
    EXPECT_GT(
        Platform::Math::Dot(Platform::Math::Normalize(moved), Platform::Math::Normalize(Vector3(4, 2, 0))),
        0.99f);
    EXPECT_EQ(player->GetPath(), nullptr) << "it steers, it does not follow a route";
    Release(OnScreen(4, 2));
    Step(60);
    EXPECT_EQ(player->charState, CharState::Idle);

    // The player no longer stands at the origin, so the tap that must do nothing is judged against
    // this position.
    Vector3 start = Position();
    Tap(-4, -2);
    Step(10);
    EXPECT_TRUE(Near(Position(), start, 0.01f)) << "a tap walks only with single-tap moves on";
    settings->singleTapStraight = true;
    Tap(-4, -2);
    // A tap, unlike a hold, gives the player a path, so its end can be compared with the tapped
    // spot.
    ASSERT_NE(player->GetPath(), nullptr);
    EXPECT_TRUE(Near(player->GetPath()->nodes.back(), {-4, -2, 0}, 0.01f));
    WalkToEnd();
    EXPECT_TRUE(Near(Position(), {-4, -2, 0}, 0.35f));
}

TEST_F(MovementMethodTest, AfterASwitchToStraightToCursorAWalkByScriptGoesOnWhateverTheTapSettings) {
    settings->inputMethod = InputMethod::TouchScreen;
    ActionSystemLock change;
    change.changeMovementMethod = true;
    change.newMovementMethod = MovementMethod::StraightToCursor;
    for (bool singleTap : {false, true}) {
        // The two loops try each tap setting with each update frequency, four combinations in all,
        // since neither may stop a scripted walk.
        for (float frequency : {0.0f, 0.5f}) {
            SCOPED_TRACE(std::to_string(singleTap) + " " + std::to_string(frequency));
            settings->singleTapStraight = singleTap;
            settings->pathfindUpdateFrequency = frequency;
            player->Halt();
            // Four units left of the middle, which gives a walk of eight units, long enough to be
            // still under way after the thirty frames below.
            player->Teleport({-4, 0, 0});
            // The list that switches goes straight on to walk the player, in the same frame.
            change.Run();
            player->MoveToPoint({4, 0, 0}, false, false);
            Step(30);
            EXPECT_EQ(player->charState, CharState::Move);
            // From x = -4 this asks for more than 0.4 units of progress, so a player that only
            // looks busy fails.
            EXPECT_GT(Position().x, -3.6f);
        }
    }
}

TEST_F(MovementMethodTest, InA3DSceneHoldingThePointerWalksAtTheFloorUnderItAndATapWalksThere) {
    Use(MovementMethod::StraightToCursor, InputMethod::TouchScreen);
    See3DDeck();
    // The touch is aimed at a spot on the deck, 4 units right and 4 away, as the perspective view
    // shows it.
    Press(screenOf({4, 0, 4}));
    Step(40);
    Vector3 moved = Position();
    ASSERT_GT(Platform::Math::Magnitude(moved), 0.1f);
    // A bound of 0.98 allows about 11 degrees, a little more than in the 2D tests. A target at the
    // player's depth in front of the view would miss the direction by more.
    EXPECT_GT(
        Platform::Math::Dot(Platform::Math::Normalize(moved), Platform::Math::Normalize(Vector3(4, 0, 4))),
        0.98f)
        << "toward the floor under the finger, not a point at the player's depth in front of the view";
    Release(screenOf({4, 0, 4}));
    Step(60);

    settings->singleTapStraight = true;
    TapAt(screenOf({-3, 0, 2}));
    ASSERT_NE(player->GetPath(), nullptr) << "a tap on a 3D floor finds the floor";
    EXPECT_TRUE(Near(player->GetPath()->nodes.back(), {-3, 0, 2}, 0.05f));
}

TEST_F(MovementMethodTest, ManageSystemsSwitchesMethodsBothWaysAndEndsTheOldWalk) {
    Use(MovementMethod::PointAndClick, InputMethod::TouchScreen);
    Tap(5, 0);
    ASSERT_NE(player->GetPath(), nullptr);
    // Puts the player well on its way, so that the switch has a walk to end.
    Step(10);

    ActionSystemLock toDirect;
    toDirect.changeMovementMethod = true;
    toDirect.newMovementMethod = MovementMethod::Direct;
    toDirect.Run();
    Step(60);
    EXPECT_EQ(player->GetPath(), nullptr) << "the tap's walk is over";
    EXPECT_EQ(player->charState, CharState::Idle);
    // The action was asked to change the movement method alone, so the test sets the matching
    // input method itself.
    settings->inputMethod = InputMethod::KeyboardOrController;
    Vector3 before = Position();
    Hold(0, 1);
    Step(20);
    EXPECT_GT(Position().y, before.y + 0.2f) << "keys walk now";
    Hold(0, 0);
    Step(60);

    // The way back needs taps to build paths again after direct control has been in use.
    ActionSystemLock back;
    back.changeMovementMethod = true;
    back.newMovementMethod = MovementMethod::PointAndClick;
    back.Run();
    settings->inputMethod = InputMethod::TouchScreen;
    Step();
    Tap(-5, -2);
    ASSERT_NE(player->GetPath(), nullptr) << "taps walk again";
    WalkToEnd();
    EXPECT_TRUE(Near(Position(), {-5, -2, 0}, 0.35f));
}

TEST_F(MovementMethodTest, SwitchingToFirstPersonLooksThroughThePlayersEyesAndBackOut) {
    auto& eyeObject = Platform::SceneObject::Create("Eye");
    eyeObject.SetParent(&player->Owner(), false);
    eyeObject.AddComponent<Platform::Camera>();
    FirstPersonCamera& eye = eyeObject.AddComponent<FirstPersonCamera>();
    player->FindFirstPersonCamera();
    MainCamera* mainCamera = KickStarter::mainCamera();
    ASSERT_NE(mainCamera, nullptr);
    // Noted before the switch, so that the return can be compared with the camera that was really
    // in use.
    _Camera* sceneCamera = mainCamera->attachedCamera();
    ASSERT_NE(sceneCamera, nullptr);

    ActionSystemLock change;
    change.changeMovementMethod = true;
    change.newMovementMethod = MovementMethod::FirstPerson;
    change.Run();
    Step();
    EXPECT_EQ(mainCamera->attachedCamera(), &eye);
    // The same action is used again with another target method, and the scene's former camera must
    // come back with it.
    change.newMovementMethod = MovementMethod::PointAndClick;
    change.Run();
    Step();
    EXPECT_EQ(mainCamera->attachedCamera(), sceneCamera);
}

TEST_F(MovementMethodTest, ARecordTakenMidWalkLoadsWalkingTheSameRoute) {
    Use(MovementMethod::PointAndClick, InputMethod::TouchScreen);
    Tap(6, 3);
    Step(20);
    Paths* route = player->GetPath();
    ASSERT_NE(route, nullptr);
    // A copy, because the path belongs to the player, and halting or loading changes what the
    // pointer leads to.
    std::vector<Vector3> nodes = route->nodes;
    // The node the player is heading for; without it a loaded walk could go back to the beginning
    // of its route.
    int target = player->GetTargetNode();
    PlayerData record;
    player->SaveData(record);
    EXPECT_FALSE(record.playerPathData.empty());
    EXPECT_EQ(Serializer::RestorePathData(record.playerPathData), nodes);

    // The player is somewhere else, standing, when the record comes back.
    player->Halt();
    // Far from both the start and the tap, so that the position as well as the path must come out
    // of the record.
    player->Teleport({-6, -3, 0});
    player->LoadData(record);
    ASSERT_NE(player->GetPath(), nullptr);
    EXPECT_EQ(player->GetPath()->nodes, nodes);
    EXPECT_EQ(player->GetTargetNode(), target);
    // One frame is enough for the restored path to show as movement.
    Step();
    EXPECT_EQ(player->charState, CharState::Move);
    WalkToEnd();
    EXPECT_TRUE(Near(Position(), {6, 3, 0}, 0.35f));

    // A record of a standing player stands, whatever the player was doing.
    player->SaveData(record);
    // The record still held a route from the first save, so saving a standing player has to clear
    // it and not merely leave it alone.
    EXPECT_TRUE(record.playerPathData.empty());
    // Gives the player a fresh walk, which loading the standing record must end.
    Tap(-6, -3);
    ASSERT_NE(player->GetPath(), nullptr);
    player->LoadData(record);
    EXPECT_EQ(player->GetPath(), nullptr);
    EXPECT_EQ(player->charState, CharState::Idle);
}

TEST_F(MovementMethodTest, InA3DSceneATapIsCastFromTheViewOntoTheFloorOrSearchedOntoIt) {
    Use(MovementMethod::PointAndClick, InputMethod::TouchScreen);
    See3DDeck();
    TapAt(screenOf({3, 0, 2}));
    ASSERT_NE(player->GetPath(), nullptr);
    EXPECT_TRUE(Near(player->GetPath()->nodes.back(), {3, 0, 2}, 0.05f));
    WalkToEnd();
    EXPECT_TRUE(Near(Position(), {3, 0, 2}, 0.35f));

    // Just past the floor's far edge the search finds the edge below the tap.
    settings->navMeshSearchDirection = NavMeshSearchDirection::StraightDownFromCursor;
    // The deck ends at z = 8, and 15 pixels above that edge on the screen there is no floor under
    // the tap.
    TapAt(screenOf({-2, 0, 8}) + Vector2(0, 15));
    ASSERT_NE(player->GetPath(), nullptr);
    Vector3 end = player->GetPath()->nodes.back();
    // The search steps by a hundredth of the screen, which far off is half a unit of floor.
    EXPECT_GT(end.z, 7.0f);
    // The end may lie on the edge itself but not past it.
    EXPECT_LE(end.z, 8.0f);
    EXPECT_NEAR(end.x, -2.0f, 0.3f);

    settings->walkableClickRange = 0.0f;
    // Clears the path left by the tap before, so that a null path can only mean that this tap was
    // dropped.
    player->Halt();
    TapAt(screenOf({-2, 0, 8}) + Vector2(0, 15));
    EXPECT_EQ(player->GetPath(), nullptr) << "without a range the tap beside the floor is dropped";
}

TEST_F(MovementMethodTest, InA3DSceneATapOnAHotspotWithinDraggingReachIsNoWalk) {
    Use(MovementMethod::PointAndClick, InputMethod::TouchScreen);
    See3DDeck();
    // A crate on the deck, its front face 19.5 units from the view.
    auto& crate = Platform::SceneObject::Create("Crate");
    crate.layer = runtime().LayerFromName(settings->hotspotLayer);
    ASSERT_GE(crate.layer, 0);
    // The crate is 2 units wide and rests on the deck, with its front face at z = 5; the taps
    // below aim at the middle of that face.
    crate.GetTransform().SetPosition({3, 1, 6});
    crate.AddComponent<Platform::BoxCollider>().size = {2, 2, 2};
    crate.AddComponent<Hotspot>();
    Step();
    // Shorter than the 19.5 units to the crate, so the hotspot's own ray does not reach it in
    // either case.
    settings->hotspotRaycastLength = 15.0f;

    struct Case {
        float dragReach;
        bool walks;
    };
    // A dragging reach of 10 falls short of the crate and leaves the tap as a walk. One of 30 goes
    // beyond it and the tap is held back.
    for (Case c : {Case{10.0f, true}, Case{30.0f, false}}) {
        SCOPED_TRACE(c.dragReach);
        settings->moveableRaycastLength = c.dragReach;
        player->Halt();
        // Apart, so that the second tap is no double one.
        Step(30);
        TapAt(screenOf({3, 1, 5}));
        // Halt removed any earlier path, so a path found here comes from this tap.
        EXPECT_EQ(player->GetPath() != nullptr, c.walks);
    }
}

TEST_F(MovementMethodTest, AGameSavedMidWalkLoadsWithThePlayerWalkingOn) {
    Use(MovementMethod::PointAndClick, InputMethod::TouchScreen);
    // The save keeps the view it was taken with, which it finds by identity.
    runtime().Find("GameCamera")->AddComponent<ConstantID>().constantID = 70;
    Tap(6, 3);
    Step(20);
    ASSERT_NE(player->GetPath(), nullptr);
    // Copied before the load, which may put another player object in place of this one.
    std::vector<Vector3> nodes = player->GetPath()->nodes;
    SaveSystem& saves = *KickStarter::saveSystem();
    saves.SaveSaveGame(0);
    Step(5);
    // The old player stands still before the load, so a walk seen afterwards comes from the saved
    // game.
    player->Halt();
    ASSERT_TRUE(SaveSystem::LoadGame(0));
    Player* loaded = nullptr;
    // Loading is spread over frames, so the loop waits until a player with a path appears and
    // gives up after 300 frames.
    for (int frame = 0; frame < 300 && !(loaded && loaded->GetPath()); frame++) {
        Step();
        // Asked for anew in each frame, since the player held before the load may no longer be the
        // current one.
        loaded = KickStarter::player();
    }
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->GetPath(), nullptr) << "the loaded player walks on";
    EXPECT_EQ(loaded->GetPath()->nodes, nodes);
    // WalkToEnd and Position work through the fixture's pointer, which must name the loaded player
    // from here on.
    player = loaded;
    WalkToEnd();
    EXPECT_TRUE(Near(Position(), {6, 3, 0}, 0.35f));
}

TEST(PathDataTest, RouteTextReadsBackExactlyAndDamagedTextGivesNoRoute) {
    // Values that short decimal text would spoil: 0.1 and 3.3333333 have no exact binary form,
    // 1e-7 is tiny, and 12345.678 needs many digits.
    std::vector<Vector3> nodes = {{0.1f, -2.5f, 0}, {1e-7f, 3.3333333f, -0.0f}, {12345.678f, 0, 7}};
    std::string text = Serializer::CreatePathData(nodes);
    EXPECT_EQ(Serializer::RestorePathData(text), nodes);
    // In turn: a number too few, a number too many, a letter, an infinite value, and a comma
    // inside a number. Each must give an empty route, not a partial one.
    for (const char* damaged : {"1:2", "1:2:3:4", "1:2:x", "1:2:inf", "1,5:2:3"}) {
        EXPECT_TRUE(Serializer::RestorePathData(damaged).empty()) << damaged;
    }
    EXPECT_TRUE(Serializer::RestorePathData("").empty());
}

} // namespace
