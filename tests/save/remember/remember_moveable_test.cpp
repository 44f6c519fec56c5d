/*
 * Checks that draggables, pick-ups and track snap points return to their saved state. A
 * draggable's record refers to its track by ID, so the tracks are built with a RememberTrack that
 * carries one, and the draggable gets its own RememberMoveable. Each test saves, moves the objects
 * elsewhere, loads and compares, with positions worked out from the track's shape.
 */
#include "world/movables/drag_fixture.h"

#include "platform/physics/rigidbody.h"
#include "save/constant_id.h"
#include "save/remember/remember_moveable.h"
#include "world/movables/moveable_pick_up.h"

using namespace Tovel;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

class RememberMoveableTest : public Testing::DragFixture {
protected:
    // Builds a track and gives it its ID inside MakeTrack's callback, then runs the optional
    // setUp, so that both are done as part of making the track. An empty setUp is skipped, as
    // calling an empty std::function throws.
    template <class Track>
    Track& IdentifiedTrack(const std::string& name, Vector3 position, float turn, int id,
                           const std::function<void(Track&)>& setUp = {}) {
        return MakeTrack<Track>(name, position, turn, [&](Track& track) {
            // The owner's type depends on the template parameter, so the template keyword is
            // needed for the compiler to read the angle brackets as template arguments.
            track.Owner().template AddComponent<RememberTrack>().constantID = id;
            if (setUp) {
                setUp(track);
            }
        });
    }

    template <class Draggable>
    RememberMoveable& Remembered(Draggable& draggable, int id) {
        auto& remember = draggable.Owner().template AddComponent<RememberMoveable>();
        remember.constantID = id;
        return remember;
    }
};

// Everything the record should restore is changed before the load: the track, the place along it
// and the on state. An automatic move is also left running, which would carry the drawer away from
// its restored place if the load did not end it.
TEST_F(RememberMoveableTest, ADraggableComesBackOnItsTrackAtItsPlaceAndSwitchedAsItWas) {
    auto& runner =
        IdentifiedTrack<DragTrack_Straight>("Runner", {-2, -1, 0}, -90.0f, 61, [](DragTrack_Straight& track) {
            track.generateColliders = false;
        });
    auto& riser = IdentifiedTrack<DragTrack_Straight>(
        "Riser", {0, -1, 0}, 0.0f, 62, [](DragTrack_Straight& track) { track.generateColliders = false; });
    auto& drawer = MakeDraggable("Drawer", runner, 0.0f);
    auto& remember = Remembered(drawer, 63);
    game.Step(2);
    drawer.SnapToTrack(&riser, 0.7f);
    drawer.TurnOff();
    std::string saved = remember.SaveData();

    drawer.SnapToTrack(&runner, 0.2f);
    drawer.TurnOn();
    drawer.AutoMoveAlongTrack(0.9f, 100.0f, true);
    remember.LoadData(saved);
    EXPECT_EQ(drawer.GetTrack(), &riser);
    EXPECT_FLOAT_EQ(drawer.trackValue, 0.7f);
    EXPECT_FALSE(drawer.IsAutoMoving()) << "a running move ends with the load";
    // The riser starts at y = -1 and runs 2 units upwards, so 0.7 along it is -1 + 0.7 * 2 = 0.4.
    EXPECT_TRUE(Math::Equal(drawer.GetTransform().Position(), Vector3(0, 0.4f, 0)));
    EXPECT_FALSE(drawer.IsOn(false));
    EXPECT_TRUE(remember.LoadedData());
}

// Covers two tracks that turn: a quarter arc, where the place alone matters, and a looping hinge,
// where the number of full turns has to return as well.
TEST_F(RememberMoveableTest, AKnobOnACurveAndALeversTurnsComeBack) {
    auto& curve = IdentifiedTrack<DragTrack_Curved>("Dial", {0, 0, 0}, 0.0f, 71, [](DragTrack_Curved& track) {
        track.maxAngle = 90.0f;
        track.generateColliders = false;
    });
    auto& hinge = IdentifiedTrack<DragTrack_Hinge>("Wheel", {3, 0, 0}, 0.0f, 72, [](DragTrack_Hinge& track) {
        track.doLoop = true;
        track.limitRevolutions = true;
        track.maxRevolutions = 4;
    });
    auto& knob = MakeDraggable("Knob", curve, 0.25f);
    auto& wheel = MakeDraggable("Valve", hinge, 0.0f);
    auto& rememberKnob = Remembered(knob, 73);
    auto& rememberWheel = Remembered(wheel, 74);
    game.Step(2);
    curve.SetPositionAlong(0.75f, knob);
    hinge.SetPositionAlong(0.25f, wheel);
    wheel.revolutions = 2;
    std::string knobSaved = rememberKnob.SaveData();
    std::string wheelSaved = rememberWheel.SaveData();

    curve.SetPositionAlong(0.1f, knob);
    hinge.SetPositionAlong(0.5f, wheel);
    wheel.revolutions = 0;
    rememberKnob.LoadData(knobSaved);
    rememberWheel.LoadData(wheelSaved);
    // Frames pass after the load, so the checks also show that the restored values hold once the
    // tracks update again.
    game.Step(2);
    EXPECT_NEAR(knob.trackValue, 0.75f, 1e-4f);
    // The arc spans 90 degrees at radius 2, so 0.75 along it is 67.5 degrees.
    Vector3 onArc = Vector3(std::cos(67.5f * Math::Deg2Rad), std::sin(67.5f * Math::Deg2Rad), 0) * 2.0f;
    EXPECT_LT(Math::Distance(knob.GetTransform().Position(), onArc), 1e-3f);
    // A quarter turn plus the 2 saved revolutions gives 2.25; without the revolutions it would be
    // 0.25.
    EXPECT_NEAR(wheel.GetPositionAlong(), 2.25f, 1e-4f) << "with its full turns";
}

// A pick-up has no track, so its position and rotation are what must come back.
TEST_F(RememberMoveableTest, APickUpComesBackWhereItWasLeft) {
    Moveable_PickUp* crate = nullptr;
    Make("Crate", {0, 0, 0}, [&](Platform::SceneObject& object) {
        object.AddComponent<Platform::BoxCollider>();
        object.AddComponent<Platform::Rigidbody>().useGravity = false;
        // Passed out of the callback because the code below needs the component itself; Make has
        // to run the callback before it returns.
        crate = &object.AddComponent<Moveable_PickUp>();
    });
    auto& remember = Remembered(*crate, 81);
    game.Step(2);
    crate->GetTransform().SetPositionAndRotation({1, 2, 3}, Math::Euler(0, 40, 0));
    std::string saved = remember.SaveData();
    crate->GetTransform().SetPositionAndRotation({0, 0, 0}, Math::Identity());
    remember.LoadData(saved);
    EXPECT_TRUE(Math::Equal(crate->GetTransform().Position(), Vector3(1, 2, 3)));
    EXPECT_NEAR(Math::Angle(crate->GetTransform().Rotation(), Math::Euler(0, 40, 0)), 0.0f, 0.01f);
}

// A text to apply and whether snap points 2 and 5 should be enabled afterwards.
struct SnapStatesCase {
    const char* text;
    bool first;
    bool second;
};

// Each snap point is written as its ID, a colon, 1 or 0 for enabled, and a bar. With 2 on and 5
// off that is "2:1|5:0|".
TEST_F(RememberMoveableTest, ATracksSnapPointsComeBackByIDAndDamagedPiecesAreSkipped) {
    auto& runner =
        IdentifiedTrack<DragTrack_Straight>("Runner", {0, 0, 0}, 0.0f, 91, [](DragTrack_Straight& track) {
            track.generateColliders = false;
            track.allTrackSnapData = {Snap(2, 0.0f, 0.1f), Snap(5, 1.0f, 0.1f)};
        });
    auto& remember = *runner.Owner().GetComponent<RememberTrack>();
    runner.GetSnapData(5)->SetIsEnabled(false);
    std::string saved = remember.SaveData();
    EXPECT_EQ(RememberTrack::SnapStates(runner), "2:1|5:0|");
    // Both points are flipped after saving, so the load has to change each of them.
    runner.GetSnapData(2)->SetIsEnabled(false);
    runner.GetSnapData(5)->SetIsEnabled(true);
    remember.LoadData(saved);
    EXPECT_TRUE(runner.GetSnapData(2)->IsEnabled());
    EXPECT_FALSE(runner.GetSnapData(5)->IsEnabled());

    // From 2 on and 5 off, order and a missing last bar make no difference, and a point not named
    // keeps its state. "2:x" and "5:1:1" are skipped as malformed, and ID 9 matches no point, so
    // only 5 changes in that case.
    const SnapStatesCase cases[] = {
        {"2:0|5:1|", false, true},   {"5:1|2:0", false, true}, {"2:0", false, false},
        {"2:x|5:1:1|", true, false}, {"9:0|5:1|", true, true}, {"", true, false},
    };
    for (const SnapStatesCase& each : cases) {
        runner.GetSnapData(2)->SetIsEnabled(true);
        runner.GetSnapData(5)->SetIsEnabled(false);
        RememberTrack::ApplySnapStates(runner, each.text);
        EXPECT_EQ(runner.GetSnapData(2)->IsEnabled(), each.first) << each.text;
        EXPECT_EQ(runner.GetSnapData(5)->IsEnabled(), each.second) << each.text;
    }
}

} // namespace
