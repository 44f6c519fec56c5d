/*
 * Drives draggable objects with simulated touches, frame by frame, and checks where they come to
 * rest on straight, curved and hinged tracks, or while spinning with no track at all. The tests
 * build tracks through the shared fixture, put an object on them, step the game so both start up,
 * then feed screen points made from world positions. Results are read from the object's track
 * value and transform, and for snapping from the fixture's list of snap events, which keeps
 * growing until a test clears it.
 */
#include "drag_fixture.h"

#include "platform/physics/rigidbody.h"

#include <cmath>

using namespace Tovel;
using Platform::Vector2;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

class DragTrackTest : public Testing::DragFixture {
protected:
    /// Screen points on an arc about `centre`, from `fromDegrees` to `toDegrees`.
    static std::vector<Vector2> Arc(Vector3 centre, float radius, float fromDegrees, float toDegrees,
                                    int count) {
        std::vector<Vector2> points;
        for (int i = 0; i < count; i++) {
            // Dividing by count - 1 makes the last point land on toDegrees itself: 40 points from
            // 0 to 90 degrees lie 90 / 39, about 2.3 degrees, apart.
            float angle =
                Math::Lerp(fromDegrees, toDegrees, static_cast<float>(i) / (count - 1)) * Math::Deg2Rad;
            // The arc lies in the x-y plane at the centre's depth. Angle 0 points along +x and 90
            // along +y, so a track's own angles can be followed directly.
            points.push_back(OnScreen(centre + Vector3(std::cos(angle), std::sin(angle), 0.0f) * radius));
        }
        return points;
    }
};

TEST_F(DragTrackTest, ADrawerSlidesSnapsToItsRegionsAndHandsOverToAConnectedTrackAtItsEnd) {
    // The riser has to exist before the runner, because the runner's last snap point stores its
    // address as a connection.
    auto& riser = MakeTrack<DragTrack_Straight>("Riser", {0, -1, 0}, 0.0f, [](DragTrack_Straight& track) {
        track.generateColliders = false;
        track.allTrackSnapData = {Snap(0, 0.0f, 0.1f)};
    });
    auto& runner =
        MakeTrack<DragTrack_Straight>("Runner", {-2, -1, 0}, -90.0f, [&](DragTrack_Straight& track) {
            track.generateColliders = false;
            track.doSnapping = true;
            track.allTrackSnapData = {Snap(0, 0.0f, 0.1f), Snap(1, 0.5f, 0.3f), Snap(2, 1.0f, 0.1f)};
            // Index 2 is the snap point at 1.0, the runner's far end. The runner goes from x = -2
            // to x = 0, so its end meets the riser's start at (0, -1, 0).
            track.allTrackSnapData[2].connections.push_back({&riser});
        });
    auto& drawer = MakeDraggable("Drawer", runner, 0.0f);
    game.Step(2);
    // The drawer starts at 0, right on snap point 0, so anything recorded during start-up is
    // dropped here. The comparisons below then hold only what the drags cause.
    snaps.clear();

    DragAlong(Line(OnScreen({-2, -1, 0}), OnScreen({1, -1, 0}), 60));
    EXPECT_GT(drawer.trackValue, 0.55f) << "the drawer follows the finger along its runner";
    EXPECT_NEAR(drawer.GetTransform().Position().y, -1.0f, 1e-4f) << "and never leaves it";
    TouchUp(OnScreen({1, -1, 0}));
    game.Step(240);
    EXPECT_FLOAT_EQ(drawer.trackValue, 0.5f) << "let go inside the wide region, it is pulled to its middle";
    EXPECT_FALSE(drawer.IsAutoMoving());
    EXPECT_EQ(snaps, (std::vector<SnapEvent>{{&runner, 1}}));

    // Value 0.5 of a runner two units long that starts at x = -2 is x = -1, so this drag takes
    // hold where the drawer has just settled. It then runs to x = 4, well beyond the end at x = 0.
    DragAlong(Line(OnScreen({-1, -1, 0}), OnScreen({4, -1, 0}), 40));
    EXPECT_FLOAT_EQ(drawer.trackValue, 1.0f) << "pushed past the end, it stops there";
    EXPECT_EQ(drawer.GetTrack(), &runner) << "a push along the runner keeps it on the runner";
    TouchUp(OnScreen({4, -1, 0}));
    game.Step(10);
    // The list was not cleared after the first release, so it holds both snaps in order.
    EXPECT_EQ(snaps, (std::vector<SnapEvent>{{&runner, 1}, {&runner, 2}}));
    // The drawer now sits at x = 0, where both tracks meet. Only the direction differs from the
    // drag before: this one goes along the riser instead of the runner.
    DragAlong(Line(OnScreen({0, -1, 0}), OnScreen({0, 4, 0}), 60));
    EXPECT_EQ(drawer.GetTrack(), &riser) << "a push up at the open end hands it over";
    // The value now counts along the riser, so it no longer says anything about the runner.
    EXPECT_GT(drawer.trackValue, 0.5f);
    EXPECT_NEAR(drawer.GetTransform().Position().x, 0.0f, 1e-4f);
}

TEST_F(DragTrackTest, ALeverTurnsOnItsHingeAndSwingsOnToTheNearerEndWhenLetGo) {
    auto& hinge = MakeTrack<DragTrack_Hinge>("Pivot", {0, -2, 0}, 0.0f, [](DragTrack_Hinge& track) {
        track.maxAngle = 90.0f;
        track.doSnapping = true;
        track.onlySnapOnPlayerRelease = true;
        // The two regions belong to the two ends, so a lever let go past the middle is drawn to 1
        // and not back to 0.
        track.allTrackSnapData = {Snap(0, 0.0f, 0.5f), Snap(1, 1.0f, 0.5f)};
    });
    auto& lever = MakeDraggable("Lever", hinge, 0.0f, {1.5f, 0, 0});
    game.Step(20);
    snaps.clear();

    // The arc begins at (1.5, -2, 0), the pivot plus the offset given to MakeDraggable, so the
    // finger comes down on the arm. It goes on to 110 degrees, past the hinge's limit of 90.
    DragAlong(Arc({0, -2, 0}, 1.5f, 0.0f, 110.0f, 50));
    float turned = lever.trackValue;
    EXPECT_GT(turned, 0.5f) << "the lever turns with a finger that pushes its arm round";
    EXPECT_LT(turned, 1.0f);
    EXPECT_TRUE(Math::Equal(lever.GetTransform().Position(), Vector3(0, -2, 0))) << "about its pivot";
    // The track value is a fraction of maxAngle: a lever at 0.6 has its up axis 0.6 * 90 = 54
    // degrees from vertical.
    EXPECT_NEAR(Math::Angle(Vector3(0, 1, 0), lever.GetTransform().Up()), turned * 90.0f, 0.5f);
    EXPECT_TRUE(snaps.empty()) << "a held lever is not pulled, and this one snaps only when let go";
    TouchUp(Arc({0, -2, 0}, 1.5f, 110.0f, 110.0f, 1).front());
    game.Step(240);
    EXPECT_NEAR(lever.trackValue, 1.0f, 1e-3f) << "let go past half way, it swings on to the top";
    EXPECT_EQ(snaps, (std::vector<SnapEvent>{{&hinge, 1}}));
}

TEST_F(DragTrackTest, AKnobFollowsItsCurveAndHandsOverToAConnectedTrack) {
    auto& chute = MakeTrack<DragTrack_Straight>("Chute", {0, 2, 0}, 0.0f, [](DragTrack_Straight& track) {
        track.generateColliders = false;
        track.allTrackSnapData = {Snap(0, 0.0f, 0.1f)};
    });
    auto& curve = MakeTrack<DragTrack_Curved>("Dial", {0, 0, 0}, 0.0f, [&](DragTrack_Curved& track) {
        track.maxAngle = 90.0f;
        track.generateColliders = false;
        track.doSnapping = true;
        // This snap point has id 0 although it sits at the far end, so the event checked later as
        // id 0 means the end of the curve. That end is (0, 2, 0), where the chute begins.
        track.allTrackSnapData = {Snap(0, 1.0f, 0.2f)};
        track.allTrackSnapData[0].connections.push_back({&chute});
    });
    auto& knob = MakeDraggable("Knob", curve, 0.0f);
    game.Step(2);
    snaps.clear();

    std::vector<Vector2> path = Arc({0, 0, 0}, 2.0f, 0.0f, 90.0f, 40);
    std::vector<Vector2> onwards = Line(OnScreen({0, 2, 0}), OnScreen({-3, 2, 0}), 30);
    // Both pieces are joined into one path so that the finger never lifts between them. The second
    // runs left from the top of the arc, which is the curve's own direction there, and so gives no
    // push towards the chute.
    path.insert(path.end(), onwards.begin(), onwards.end());
    DragAlong(path);
    EXPECT_GT(knob.trackValue, 0.8f) << "the knob follows a finger round its arc";
    EXPECT_NEAR(Math::Distance(knob.GetTransform().Position(), Vector3(0.0f)), 2.0f, 1e-3f)
        << "at its radius";
    EXPECT_EQ(knob.GetTrack(), &curve) << "a push on along its end keeps it on the curve";
    TouchUp(path.back());
    game.Step(180);
    EXPECT_NEAR(knob.trackValue, 1.0f, 1e-3f);
    EXPECT_EQ(snaps, (std::vector<SnapEvent>{{&curve, 0}}));

    DragAlong(Line(OnScreen({0, 2, 0}), OnScreen({0, 6, 0}), 60));
    EXPECT_EQ(knob.GetTrack(), &chute);
    EXPECT_GT(knob.GetTransform().Position().y, 2.5f);
}

TEST_F(DragTrackTest, ADrawerHeldByAFingerFollowsThatFingerAndIsLetGoWhenItLifts) {
    auto& runner = MakeTrack<DragTrack_Straight>(
        "Runner", {-2, -1, 0}, -90.0f, [](DragTrack_Straight& track) { track.generateColliders = false; });
    auto& drawer = MakeDraggable("Drawer", runner, 0.0f);
    game.Step(2);
    // Feeds a touch event with a chosen finger id straight to the device, so a second finger can
    // act beside the one moved by TouchMove.
    auto finger = [this](Platform::InputEventKind kind, int id, Vector2 at) {
        Device().Feed(Platform::InputEvent::Touch(kind, id, at));
    };
    TouchDown(OnScreen({-2, -1, 0}));
    game.Step(12);
    ASSERT_TRUE(drawer.IsHeld());
    ASSERT_EQ(input->heldObjectDatas.size(), 1u);
    EXPECT_EQ(input->heldObjectDatas[0].touchIndex, -1) << "the reader itself holds by the pointer";
    finger(Platform::InputEventKind::TouchDown, 2, OnScreen({0, 2, 0}));
    game.Step();
    // The hold is moved to the second finger by hand. Its touchIndex is 1 while the finger's id is
    // 2, so the two numbers must not be mixed up.
    input->heldObjectDatas[0].touchIndex = 1;

    // The first finger travels the whole runner and beyond, which would carry the drawer to the
    // end if it still held it.
    for (Vector2 point : Line(OnScreen({-2, -1, 0}), OnScreen({1, -1, 0}), 20)) {
        TouchMove(point);
        game.Step();
    }
    EXPECT_LT(drawer.trackValue, 0.05f) << "the first finger no longer drags it";
    // This finger stays three units above the runner, so the drawer follows its sideways movement
    // without being under it.
    for (Vector2 point : Line(OnScreen({0, 2, 0}), OnScreen({3, 2, 0}), 40)) {
        finger(Platform::InputEventKind::TouchMove, 2, point);
        game.Step();
    }
    float moved = drawer.trackValue;
    EXPECT_GT(moved, 0.3f) << "the finger that holds it does";

    finger(Platform::InputEventKind::TouchUp, 2, OnScreen({3, 2, 0}));
    game.Step();
    EXPECT_FALSE(drawer.IsHeld()) << "lifting that finger lets go, though the other stays down";
    EXPECT_TRUE(input->heldObjectDatas.empty());
}

TEST_F(DragTrackTest, ADrawerWithABodyIsStoppedByItsEndCollidersWhichTakeTheTracksMaterial) {
    auto felt = std::make_unique<Platform::PhysicsMaterial>();
    felt->friction = 0.9f;
    auto& runner =
        MakeTrack<DragTrack_Straight>("Runner", {-2, -1, 0}, -90.0f, [&](DragTrack_Straight& track) {
            track.colliderMaterial = felt.get();
        });
    // The ends, thin along their own forward axis, which the track turns to face along it.
    auto end = [this](const std::string& name) -> Platform::Collider& {
        Platform::Collider* collider = nullptr;
        Make(name, {0, 5, 0}, [&](Platform::SceneObject& object) {
            auto& box = object.AddComponent<Platform::BoxCollider>();
            box.size = {1.0f, 1.0f, 0.2f};
            collider = &box;
        });
        return *collider;
    };
    Platform::Collider& upper = end("Upper");
    Platform::Collider& lower = end("Lower");
    Moveable_Drag* drawer = nullptr;
    Make("Drawer", runner.GetTransform().Position(), [&](Platform::SceneObject& object) {
        object.layer = game.runtime().LayerFromName(settings.hotspotLayer);
        object.AddComponent<Platform::SphereCollider>().radius = 0.25f;
        // Gravity is off so that the body's weight has no part in the height checked at the end.
        object.AddComponent<Platform::Rigidbody>().useGravity = false;
        drawer = &object.AddComponent<Moveable_Drag>();
        drawer->track = &runner;
        drawer->maxCollider = &upper;
        drawer->minCollider = &lower;
    });
    game.Step(2);

    EXPECT_EQ(upper.Owner().name, "Drawer_UpperLimit");
    EXPECT_EQ(lower.Owner().name, "Drawer_LowerLimit");
    EXPECT_EQ(upper.GetTransform().Parent(), &runner.GetTransform());
    EXPECT_EQ(upper.material.Get(), felt.get());
    EXPECT_EQ(lower.material.Get(), felt.get());
    // The runner ends at x = 0 and the sphere's radius is 0.25, which gives 0.25 here and -2 -
    // 0.25 = -2.25 for the lower end.
    EXPECT_NEAR(upper.GetTransform().Position().x, 0.25f, 1e-4f) << "a radius beyond the far end";
    EXPECT_NEAR(lower.GetTransform().Position().x, -2.25f, 1e-4f) << "and before the near one";
    // The absolute value accepts a collider facing either way along the track.
    EXPECT_NEAR(std::abs(upper.GetTransform().Forward().x), 1.0f, 1e-4f) << "facing along the track";

    drawer->AutoMoveAlongTrack(1.0f, 40.0f, true);
    game.Step(180);
    EXPECT_GT(drawer->trackValue, 0.85f) << "its body carries it along the runner";
    // The box is 0.2 thick and centred at x = 0.25, so its near face is at 0.15. A sphere of
    // radius 0.25 touches it with its centre at -0.1, which is a track value of 1.9 / 2 = 0.95.
    EXPECT_LT(drawer->trackValue, 0.98f) << "until the far end's collider stops it short of the end";
    EXPECT_NEAR(drawer->GetTransform().Position().y, -1.0f, 1e-3f);
}

TEST_F(DragTrackTest, ASpinningObjectWithoutABodyTurnsWithTheFingerAndSlowsToRestOnceLetGo) {
    Moveable_Drag* globe = nullptr;
    Make("Globe", {0, 0, 0}, [&](Platform::SceneObject& object) {
        object.layer = game.runtime().LayerFromName(settings.hotspotLayer);
        object.AddComponent<Platform::BoxCollider>().size = Vector3(1.0f);
        globe = &object.AddComponent<Moveable_Drag>();
        globe->dragMode = DragMode::RotateOnly;
    });
    game.Step(2);
    DragAlong(Line(OnScreen({0, 0, 0}), OnScreen({2, 0, 0}), 20));
    ASSERT_TRUE(globe->IsHeld());
    Platform::Quaternion held = globe->GetTransform().Rotation();
    EXPECT_GT(Math::Angle(Platform::Quaternion(1, 0, 0, 0), held), 1.0f) << "a sideways drag turns it";
    EXPECT_TRUE(Math::Equal(globe->GetTransform().Position(), Vector3(0.0f))) << "in place";

    TouchUp(OnScreen({2, 0, 0}));
    game.Step();
    // One frame has passed since the touch ended, so the release has been handled and further
    // turning is the object's own spin.
    Platform::Quaternion released = globe->GetTransform().Rotation();
    game.Step(3);
    EXPECT_GT(Math::Angle(released, globe->GetTransform().Rotation()), 0.01f) << "let go, it spins on";
    game.Step(60);
    Platform::Quaternion settled = globe->GetTransform().Rotation();
    // Rest is tested by comparing two rotations ten frames apart, since the angle it stops at is
    // not fixed in advance.
    game.Step(10);
    EXPECT_LT(Math::Angle(settled, globe->GetTransform().Rotation()), 1e-3f) << "until the damping stops it";
}

} // namespace
