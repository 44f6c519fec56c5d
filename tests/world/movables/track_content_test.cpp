/*
 * Writes a small scene as text, loads it through the normal content path and checks that fields,
 * enums, snap points and references between objects arrive in the components. The order matters:
 * types are registered, the files written, the content installed, and the scene loaded and stepped
 * before anything is looked up.
 */
#include "core/tovel_types.h"
#include "platform/assets/resources.h"
#include "platform/physics/physics_types.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/runtime_fixture.h"
#include "world/movables/drag_track_kinds.h"
#include "world/movables/moveable_drag.h"

#include <gtest/gtest.h>

using namespace Tovel;

namespace {

/// Each kind of track, its snap points and their hand-overs, written as content and loaded as a scene.
TEST(TrackContentTest, EachKindOfTrackLoadsWithItsSnapPointsAndConnections) {
    Testing::RuntimeFixture fixture;
    // The registry is shared by the whole process, so another test may have filled it already. One
    // type is looked up as a sign that its whole group is registered.
    if (!Platform::TypeRegistry::Global().Find("DragTrack_Hinge")) {
        RegisterTovelTypes(Platform::TypeRegistry::Global());
    }
    if (!Platform::TypeRegistry::Global().Find("Rigidbody")) {
        Platform::RegisterPhysicsTypes(Platform::TypeRegistry::Global());
    }
    // The runner's connection names Dial, which comes later in the text, so the reference has to
    // be resolved after the objects exist. Fields left out here, such as the first snap point's
    // width, show which defaults survive loading.
    fixture.files.WriteAtomic("content/scenes/workshop.yaml", R"(
- name: Runner
  DragTrack_Straight:
    maxDistance: 3
    rotationType: Screw
    dragMustScrew: true
    screwThread: 2
    generateColliders: false
    doSnapping: true
    snapSpeed: 40
    allTrackSnapData:
      - {positionAlong: 0, id: 0}
      - positionAlong: 1
        width: 0.2
        id: 4
        connections: [{connectedTrack: Dial}]
- name: Dial
  position: [5, 0, 0]
  DragTrack_Curved:
    maxAngle: 120
    radius: 1.5
    doLoop: true
    dragMovementCalculation: CursorPosition
    allTrackSnapData:
      - {positionAlong: 0.5, id: 2, isDisabled: true}
- name: Pivot
  position: [-5, 0, 0]
  DragTrack_Hinge:
    maxAngle: 90
    limitRevolutions: true
    maxRevolutions: 3
    alignDragToFront: true
    onlySnapOnPlayerRelease: true
- name: Drawer
  SphereCollider: {radius: 0.25}
  Moveable_Drag:
    track: Runner
    trackValueOnStart: 0.5
    dragTrackDirection: ForwardOnly
)");
    // The scene is loaded by the name given here. The path is relative to the content folder and
    // has no file extension.
    fixture.files.WriteAtomic("content/build.yaml", "- {index: 0, name: Workshop, path: scenes/workshop}\n");
    ASSERT_TRUE(Platform::InstallContent(fixture.runtime()));
    ASSERT_TRUE(fixture.runtime().Scenes().LoadScene("Workshop"));
    fixture.Step(2);

    auto* runner = fixture.runtime().Find("Runner")->GetComponent<DragTrack_Straight>();
    auto* dial = fixture.runtime().Find("Dial")->GetComponent<DragTrack_Curved>();
    auto* pivot = fixture.runtime().Find("Pivot")->GetComponent<DragTrack_Hinge>();
    ASSERT_TRUE(runner && dial && pivot);

    EXPECT_EQ(runner->maxDistance, 3.0f);
    EXPECT_EQ(runner->rotationType, DragRotationType::Screw);
    EXPECT_TRUE(runner->dragMustScrew);
    EXPECT_EQ(runner->screwThread, 2.0f);
    EXPECT_FALSE(runner->UsesEndColliders());
    EXPECT_TRUE(runner->doSnapping);
    EXPECT_EQ(runner->snapSpeed, 40.0f);
    ASSERT_EQ(runner->allTrackSnapData.size(), 2u);
    EXPECT_EQ(runner->allTrackSnapData[0].width, 0.1f) << "an omitted width keeps the default";
    // Snap points are found by id and not by position in the list: this one has id 4 in a list of
    // two.
    const TrackSnapData* end = runner->GetSnapData(4);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->width, 0.2f);
    ASSERT_EQ(end->connections.size(), 1u);
    EXPECT_EQ(end->connections[0].connectedTrack.Get(), dial) << "a hand-over names its track's object";
    EXPECT_TRUE(end->connections[0].IsValid());

    EXPECT_EQ(dial->maxAngle, 120.0f);
    EXPECT_EQ(dial->radius, 1.5f);
    EXPECT_TRUE(dial->Loops());
    EXPECT_EQ(dial->dragMovementCalculation, DragMovementCalculation::CursorPosition);
    // A disabled snap point can still be found by its id. It only reports that it is not enabled.
    ASSERT_NE(dial->GetSnapData(2), nullptr);
    EXPECT_FALSE(dial->GetSnapData(2)->IsEnabled());

    EXPECT_EQ(pivot->maxAngle, 90.0f);
    EXPECT_FALSE(pivot->Loops());
    EXPECT_TRUE(pivot->limitRevolutions);
    EXPECT_EQ(pivot->maxRevolutions, 3);
    EXPECT_TRUE(pivot->alignDragToFront);
    EXPECT_TRUE(pivot->onlySnapOnPlayerRelease);

    auto* drawer = fixture.runtime().Find("Drawer")->GetComponent<Moveable_Drag>();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->GetTrack(), runner);
    EXPECT_EQ(drawer->dragTrackDirection, DragTrackDirection::ForwardOnly);
    EXPECT_EQ(drawer->colliderRadius, 0.25f) << "read from its sphere";
    EXPECT_FLOAT_EQ(drawer->trackValue, 0.5f) << "placed on its track at the start value";
    // The runner is given no position, so it starts at the origin. Half of its length of 3 puts
    // the drawer at y = 1.5.
    EXPECT_NEAR(drawer->GetTransform().Position().y, 1.5f, 1e-4f);
}

} // namespace
