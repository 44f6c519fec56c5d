/*
 * Tests draggables, tracks, pick-ups and joints at the edges of their input: zero sizes, disabled
 * or oddly numbered snap points, missing bodies and broken joints. Objects are built through the
 * fixture's Make helpers, which set the fields before activation. The tests then step the game,
 * and some drive it with a simulated finger. Stepping is part of each such check, since snapping,
 * joint breaks and destruction take effect as frames run.
 */
#include "drag_fixture.h"

#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"
#include "world/movables/moveable_pick_up.h"

#include <cmath>

using namespace Tovel;
using Platform::Vector2;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

class DragFaultsTest : public Testing::DragFixture {};

TEST_F(DragFaultsTest, ANewSnapPointTakesTheLowestFreeIDWhateverTheOrder) {
    struct Case {
        std::vector<int> used;
        int expected;
    };
    // The order {1, 0} is the telling one. A single pass that raises its candidate on each match
    // would skip 1, pass 0 and stop at 1, which is taken. {0, 2} shows that a gap is filled before
    // the numbers go on.
    const Case cases[] = {{{}, 0}, {{0, 1}, 2}, {{1, 0}, 2}, {{0, 2}, 1}, {{3, 2, 1, 0}, 4}};
    for (const Case& each : cases) {
        TrackSnapData snap(0.4f, each.used);
        EXPECT_EQ(snap.id, each.expected);
        EXPECT_TRUE(snap.IsEnabled());
        EXPECT_FLOAT_EQ(snap.width, 0.1f);
    }
}

TEST_F(DragFaultsTest, TheSignedSnapComparisonPrefersThePointBehind) {
    auto& track = MakeTrack<DragTrack_Straight>("Runner", {0, 0, 0}, 0.0f, [](DragTrack_Straight& each) {
        each.generateColliders = false;
        each.doSnapping = true;
        each.allTrackSnapData = {Snap(0, 0.4f, 0.1f), Snap(1, 0.5f, 0.1f)};
    });
    // At 0.48 the draggable is inside both regions, 0.3 to 0.5 and 0.4 to 0.6. The point at 0.5 is
    // nearer, but the distances are compared with their sign, so the one at 0.4 wins.
    auto& draggable = MakeDraggable("Drawer", track, 0.48f);
    game.Step(2);
    ASSERT_TRUE(draggable.activeAutoMove.has_value());
    EXPECT_EQ(draggable.activeAutoMove->snapID, 0) << "-0.08 is less than 0.02";
    EXPECT_FLOAT_EQ(Snap(3, 0.5f, 0.25f).GetDistanceFrom(0.75f), -0.25f) << "exactly its width away counts";
}

TEST_F(DragFaultsTest, ASnapPointNumberedPastTheLastLayerBlocksOnlyLayerZero) {
    auto& track = MakeTrack<DragTrack_Straight>("Runner", {0, 0, 0}, 0.0f, [](DragTrack_Straight& each) {
        each.generateColliders = false;
        each.doSnapping = true;
        // Snap IDs double as layer numbers here. 40 lies beyond the 32 layers a mask can hold,
        // while 5 is an ordinary one.
        each.allTrackSnapData = {Snap(40, 0.5f, 0.1f), Snap(5, 0.9f, 0.1f)};
    });
    auto& draggable = MakeDraggable("Drawer", track, 0.45f);
    game.Step(2);
    ASSERT_TRUE(draggable.activeAutoMove.has_value());
    EXPECT_EQ(draggable.activeAutoMove->snapID, 40);
    // Shifting a 32-bit one by 40 places is undefined in C++, so such an ID must add no bit. What
    // remains is layer 0, a mask of 1.
    EXPECT_EQ(draggable.activeAutoMove->blockLayerMask, 1u);
    game.Step(120);
    EXPECT_NEAR(draggable.trackValue, 0.5f, 0.01f) << "and still snaps there";
    // Moving to the second point directly replaces the mask with bits 0 and 5, that is 1 + 32 =
    // 33.
    track.allTrackSnapData[1].MoveTo(draggable, 10.0f);
    EXPECT_EQ(draggable.activeAutoMove->blockLayerMask, 1u | (1u << 5)) << "a point's own layer with layer 0";
}

/// Each case makes a track whose shape or draggable has a zero where the track divides, pushes the
/// draggable every way a player or a script can, and asks that it stays where a track can put it.
TEST_F(DragFaultsTest, ZeroSizesNeitherMoveNorBreakADraggable) {
    // Tracks are made by a function so that each one exists just while its own case runs. A case
    // that needs no change to its draggable leaves setUp empty.
    struct Case {
        const char* name;
        std::function<DragTrack&()> makeTrack;
        std::function<void(Moveable_Drag&)> setUp;
    };
    const Case cases[] = {
        {"a straight track of no length",
         [&]() -> DragTrack& {
             return MakeTrack<DragTrack_Straight>("Stub", {0, 0, 0}, 0.0f, [](DragTrack_Straight& track) {
                 track.generateColliders = false;
                 track.maxDistance = 0.0f;
             });
         },
         {}},
        {"a rolling draggable of no radius",
         [&]() -> DragTrack& {
             return MakeTrack<DragTrack_Straight>("Roll", {0, 0, 0}, 0.0f, [](DragTrack_Straight& track) {
                 track.generateColliders = false;
                 track.rotationType = DragRotationType::Roll;
             });
         },
         [](Moveable_Drag& draggable) {
             draggable.colliderRadius = 0.0f;
         }},
        {"a draggable of no mass",
         [&]() -> DragTrack& {
             return MakeTrack<DragTrack_Straight>("Light", {0, 0, 0}, 0.0f, [](DragTrack_Straight& track) {
                 track.generateColliders = false;
             });
         },
         [](Moveable_Drag& draggable) {
             draggable.simulatedMass = 0.0f;
         }},
        {"an arc of no angle",
         [&]() -> DragTrack& {
             return MakeTrack<DragTrack_Curved>("Flat", {0, 0, 0}, 0.0f, [](DragTrack_Curved& track) {
                 track.generateColliders = false;
                 track.maxAngle = 0.0f;
             });
         },
         {}},
        {"a hinge of no angle",
         [&]() -> DragTrack& {
             return MakeTrack<DragTrack_Hinge>("Stuck", {0, 0, 0}, 0.0f,
                                               [](DragTrack_Hinge& track) { track.maxAngle = 0.0f; });
         },
         {}},
    };
    for (const Case& each : cases) {
        DragTrack& track = each.makeTrack();
        auto& draggable = MakeDraggable(each.name, track, 0.5f);
        // Calling an empty std::function throws, so the cases without a setUp have to be skipped
        // here.
        if (each.setUp) {
            // This runs after MakeDraggable has activated the object, so the zero goes in later
            // than the fields set during building.
            each.setUp(draggable);
        }
        game.Step(15);
        // The drag starts on the track's origin and runs diagonally, so it pulls both along and
        // across whatever line the track allows.
        DragAlong(Line(OnScreen({0, 0, 0}), OnScreen({2, 2, 0}), 20));
        TouchUp(OnScreen({2, 2, 0}));
        game.Step(2);
        // A scripted move to the far end follows the finger, since it reaches the track's
        // arithmetic by another way.
        draggable.AutoMoveAlongTrack(1.0f, 100.0f, true);
        game.Step(10);
        // Asking for a screen point directly covers the conversion even where the drag never
        // caught the object.
        float screen = track.GetScreenPointProportionAlong({100, 100}, Vector3(0.0f), &draggable);
        Vector3 position = draggable.GetTransform().Position();
        // isfinite rejects infinity as well as NaN, the two results a float division by zero can
        // leave behind.
        EXPECT_TRUE(std::isfinite(draggable.trackValue)) << each.name;
        EXPECT_TRUE(std::isfinite(screen)) << each.name;
        EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y)) << each.name;
        EXPECT_TRUE(std::isfinite(draggable.GetTransform().Rotation().w)) << each.name;
        // All cases build at the origin, so the draggable and its track must be gone before the
        // next one. The step that follows lets the destruction take place.
        draggable.Owner().Destroy();
        track.Owner().Destroy();
        game.Step();
    }
}

TEST_F(DragFaultsTest, AnUnconnectedArcIsMeasuredFromItsOwnStartAndAHandOverNeedsAnEnabledPoint) {
    auto& arc = MakeTrack<DragTrack_Curved>("Arc", {1, 1, 0}, 0.0f, [](DragTrack_Curved& track) {
        track.generateColliders = false;
        track.radius = 2.0f;
        track.maxAngle = 90.0f;
        track.allTrackSnapData = {Snap(0, 0.0f, 0.1f)};
        // The arc's single snap point is switched off, so a connection to it has nowhere to
        // deliver a draggable.
        track.allTrackSnapData[0].SetIsEnabled(false);
    });
    EXPECT_TRUE(Math::Equal(arc.GetGizmoPosition(0.0f), Vector3(3, 1, 0)));
    // An arc of radius 2 centred on (1, 1) starts at (3, 1), and after 90 degrees ends at (1, 3).
    // The end is compared with a tolerance because the cosine of 90 degrees is not exactly 0 in
    // floats.
    EXPECT_LT(Math::Distance(arc.GetGizmoPosition(1.0f), Vector3(1, 3, 0)), 1e-4f);

    auto& runner = MakeTrack<DragTrack_Straight>(
        "Runner", {-3, -2, 0}, 0.0f, [](DragTrack_Straight& track) { track.generateColliders = false; });
    auto& drawer = MakeDraggable("Drawer", runner, 0.5f);
    game.Step(2);
    TrackSnapConnection connection{&arc};
    // The connection has to find an enabled point before it changes anything, so the drawer stays
    // on its runner.
    connection.MakeConnection(drawer);
    EXPECT_EQ(drawer.GetTrack(), &runner) << "every point of the arc is disabled";
}

TEST_F(DragFaultsTest, APickUpWithoutABodyOnlyWarnsAndAThrowOfNoChargeTimeIsFull) {
    // The expectation comes before the object is made, because the warning may be logged as soon
    // as the pick-up wakes.
    game.log.Expect(Platform::LogLevel::Warning, "A Rigidbody component is required for Loose");
    Moveable_PickUp* loose = nullptr;
    Make("Loose", {0, 0, 0}, [&](Platform::SceneObject& object) {
        object.layer = game.runtime().LayerFromName(settings.hotspotLayer);
        object.AddComponent<Platform::BoxCollider>();
        loose = &object.AddComponent<Moveable_PickUp>();
        // Dividing the time held by this zero would give no usable charge. The charge has to count
        // as full, 1, instead.
        loose->chargeTime = 0.0f;
        loose->allowRotation = true;
    });
    game.Step(2);
    DragAlong(Line(OnScreen({0, 0, 0}), OnScreen({1, 1, 0}), 10));
    EXPECT_TRUE(loose->IsHeld());
    loose->ChargeThrow();
    game.Step();
    loose->ChargeThrow();
    EXPECT_FLOAT_EQ(loose->ThrowCharge(), 1.0f);
    loose->ReleaseThrow();
    // The throw releases the object while the finger is still down, so the TouchUp after it
    // arrives with nothing held.
    EXPECT_FALSE(loose->IsHeld());
    TouchUp(OnScreen({1, 1, 0}));
    game.Step(2);
}

TEST_F(DragFaultsTest, ABrokenJointLetsGoOfAPickUpAndOfAnythingElse) {
    Moveable_PickUp* crate = nullptr;
    Platform::Rigidbody* barrel = nullptr;
    Make("Crate", {0, 0, 0}, [&](Platform::SceneObject& object) {
        object.AddComponent<Platform::BoxCollider>();
        // Gravity is off for both bodies, so that their weight does not strain joints made to
        // break at a force of 1.
        object.AddComponent<Platform::Rigidbody>().useGravity = false;
        crate = &object.AddComponent<Moveable_PickUp>();
    });
    Make("Barrel", {3, 0, 0}, [&](Platform::SceneObject& object) {
        object.AddComponent<Platform::BoxCollider>();
        barrel = &object.AddComponent<Platform::Rigidbody>();
        barrel->useGravity = false;
    });
    // Makes a kinematic anchor one unit below the held body and fixes the two together. The joint
    // is fully set up before the anchor is activated, and the anchor itself does not give way when
    // the body is pushed.
    auto holder = [&](const std::string& name, Platform::Rigidbody* held) -> JointBreaker& {
        JointBreaker* breaker = nullptr;
        Make(name, held->GetTransform().Position() - Vector3(0, 1, 0), [&](Platform::SceneObject& object) {
            object.AddComponent<Platform::Rigidbody>().isKinematic = true;
            auto& joint = object.AddComponent<Platform::FixedJoint>();
            joint.connectedBody = held;
            joint.breakForce = 1.0f;
            breaker = &object.AddComponent<JointBreaker>();
        });
        return *breaker;
    };
    // The anchors are watched through references that turn empty when the object is destroyed,
    // which is how the breaker's clean-up is seen.
    Platform::Ref<Platform::SceneObject> crateHold = &holder("Crate hold", crate->Body()).Owner();
    Platform::Ref<Platform::SceneObject> barrelHold = &holder("Barrel hold", barrel).Owner();
    game.Step(2);
    // The crate is grabbed first, so that finding it not held later proves that the break released
    // it.
    crate->Grab(crate->GetTransform().Position());
    ASSERT_TRUE(crate->IsHeld());
    ASSERT_TRUE(crateHold && barrelHold);
    // An impulse of 50 is far above the break force of 1, so both joints give way within the steps
    // that follow.
    crate->Body()->AddForce({0, 0, 50}, Platform::ForceMode::Impulse);
    barrel->AddForce({0, 0, 50}, Platform::ForceMode::Impulse);
    game.Step(10);
    EXPECT_FALSE(crate->IsHeld());
    EXPECT_FALSE(crateHold);
    EXPECT_FALSE(barrelHold) << "a joint on something that is not a pick-up goes all the same";
}

} // namespace
