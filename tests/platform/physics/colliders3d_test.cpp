/*
 * Exercises 3D ray casts, sphere casts, overlaps and trigger reports against a running scene.
 * SetUp loads an empty scene, Make places one collider per object, and the tests compare results
 * as object names. Queries run straight after an edit with no step between, while trigger reports
 * appear only once FixedStep has run. Listener components append those reports to one shared list,
 * so a test clears it before a step whose reports it wants to compare alone.
 */
#include "platform/physics/collider.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics2d.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace {

// Shared by the whole file because components are created through AddComponent with no arguments,
// which leaves no way to hand a listener its own list. SetUp empties it so that nothing carries
// over from one test to the next.
std::vector<std::string> heard;

/// Writes each trigger report it hears as "self<other:phase".
class Listener3D final : public Component, public TriggerListener {
    DESCRIBED(Listener3D, Component)

public:
    void OnTriggerEnter(Collider& other) override { Note(other, "enter"); }
    void OnTriggerStay(Collider& other) override { Note(other, "stay"); }
    void OnTriggerExit(Collider& other) override { Note(other, "exit"); }

private:
    // The "(off)" suffix records that the report reached a disabled component. A runner entering a
    // gate whose listener is disabled reads "Gate<Runner:enter(off)".
    void Note(Collider& other, const char* phase) {
        heard.push_back(Owner().name + "<" + other.Owner().name + ":" + phase + (Enabled() ? "" : "(off)"));
    }
};

/// Hears entries by name, with nothing passed.
class NamedListener3D final : public Component {
    DESCRIBED(NamedListener3D, Component)

public:
    void OnTriggerEnter() { heard.push_back(Owner().name + " named enter"); }
};

void Listener3D::Describe(Type<Listener3D>&) {}
DEFINE_TYPE(Listener3D)
void NamedListener3D::Describe(Type<NamedListener3D>& type) {
    // NamedListener3D does not derive from TriggerListener, so its method overrides nothing.
    // Listing it here is what lets it be called by name.
    METHODS(type, OnTriggerEnter);
}
DEFINE_TYPE(NamedListener3D)

class Colliders3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        fixture.AddScene("Main", [](Scene&) {});
        fixture.runtime().Scenes().LoadScene("Main");
        fixture.Step();
    }

    // Position and layer are set before the component is added, so the collider starts out in its
    // final place. The component is returned, and its object is reached through Owner().
    template <class T>
    T& Make(const std::string& name, Vector3 position, int layer = 0) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.layer = layer;
        return object.AddComponent<T>();
    }

    // A missing hit and a hit without a collider both read as "none".
    static std::string Name(const std::optional<RaycastHit>& hit) {
        return hit && hit->collider != nullptr ? hit->collider->Owner().name : "none";
    }

    static std::string Names(const std::vector<Collider*>& colliders) {
        std::string joined;
        for (const Collider* collider : colliders) {
            joined += (joined.empty() ? "" : " ") + collider->Owner().name;
        }
        return joined.empty() ? "none" : joined;
    }

    // One step of 0.02 seconds yields one round of trigger reports; the trigger test relies on
    // that when it expects a single "stay" per call.
    void FixedStep() { fixture.Step(1, 0.02); }

    Testing::RuntimeFixture fixture;
};

TEST_F(Colliders3DTest, RaysFindTheNearestHitByLayerAndTriggerChoice) {
    Make<BoxCollider>("Far", {0, 0, 10});
    Make<SphereCollider>("Near", {0, 0, 5}, 3);
    auto& mist = Make<BoxCollider>("Mist", {0, 0, 2});
    mist.isTrigger = true;

    std::optional<RaycastHit> hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Name(hit), "Mist") << "casts see triggers unless asked not to";
    // The default box is one unit wide, so the near face of a box centred at z 2 lies at 2 - 0.5 =
    // 1.5, and its normal points back along the ray.
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

    EXPECT_EQ(
        Name(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::Unlimited, AllLayers, QueryTriggers::Ignore)),
        "Near");
    hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::Unlimited, 1u << 0, QueryTriggers::Ignore);
    EXPECT_EQ(Name(hit), "Far") << "layer 3 is outside the mask";
    EXPECT_NEAR(hit->point.z, 9.5f, 1e-3f);
    // Mist at 1.5 is within reach but ignored as a trigger, so the result depends on the length of
    // 4 ending before Near.
    EXPECT_EQ(Name(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f, AllLayers, QueryTriggers::Ignore)), "none")
        << "too short to reach";

    // The objects were created in the order Far, Near, Mist, so the expected list can only come
    // from sorting by distance.
    std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->Owner().name, "Mist");
    EXPECT_EQ(all[1].collider->Owner().name, "Near");
    EXPECT_EQ(all[2].collider->Owner().name, "Far");
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}).empty()) << "a zero direction goes nowhere";
}

TEST_F(Colliders3DTest, CastsFollowTransformsAndFieldEdits) {
    auto& box = Make<BoxCollider>("Box", {0, 0, 10});
    box.GetTransform().SetPosition({0, 5, 10});
    EXPECT_EQ(Name(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "none") << "a moved transform is seen at once";
    EXPECT_EQ(Name(Physics::Raycast({0, 5, 0}, {0, 0, 1})), "Box");

    SceneObject& parent = SceneObject::Create("Parent");
    // Passing false keeps the local position (0, 5, 10), so moving the parent to x 20 puts the box
    // at (20, 5, 10). With size 4 it spans x 18 to 22 and z 8 to 12. The ray at x 21.5 would miss
    // a box of the old size and now hits at distance 8.
    box.Owner().SetParent(&parent, false);
    parent.GetTransform().SetPosition({20, 0, 0});
    box.size = {4, 4, 4};
    std::optional<RaycastHit> hit = Physics::Raycast({21.5f, 5, 0}, {0, 0, 1});
    EXPECT_EQ(Name(hit), "Box") << "a re-parented, resized box";
    EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);

    // The centre offset moves the box's near face from z 8 to z 5.
    box.center = {0, 0, -3};
    EXPECT_NEAR(Physics::Raycast({21.5f, 5, 0}, {0, 0, 1})->distance, 5.0f, 1e-3f);

    box.SetEnabled(false);
    EXPECT_EQ(Name(Physics::Raycast({21.5f, 5, 0}, {0, 0, 1})), "none");
    box.SetEnabled(true);
    // The collider is enabled again first, so this miss can only come from the inactive parent.
    parent.SetActive(false);
    EXPECT_EQ(Name(Physics::Raycast({21.5f, 5, 0}, {0, 0, 1})), "none");
}

TEST_F(Colliders3DTest, SphereCastsAndOverlapsMeetTheNearestShapes) {
    Make<SphereCollider>("Ball", {0, 0.8f, 6});
    Make<CapsuleCollider>("Post", {0, 0, 10});
    auto& ramp = Make<MeshCollider>("Floor", {0, -3, 0});
    ramp.vertices = {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}};
    // Both triangles wind so that the cross product of their edges points up, towards the ray that
    // later comes down from y 5.
    ramp.triangles = {0, 2, 1, 0, 3, 2};
    ramp.Rebuild();

    EXPECT_EQ(Name(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "Post") << "a thin ray passes under the ball";
    std::optional<RaycastHit> hit = Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1});
    EXPECT_EQ(Name(hit), "Ball") << "a fat one does not";
    EXPECT_LT(hit->distance, 6.0f);
    EXPECT_EQ(Name(Physics::Raycast({3, 5, 3}, {0, -1, 0})), "Floor") << "the mesh is hit from above";

    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 7.5f}, 2.2f)), "Ball Post");
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 7.5f}, 0.2f)), "none");
    EXPECT_EQ(Names(Physics::OverlapSphere({0.85f, 1.35f, 10}, 0.4f)), "none")
        << "inside the capsule's bounds but clear of its rounded top";
    Make<BoxCollider>("Crate", {0, 0, 20});
    // The box's edge runs through (0.5, 0.5), which is 0.4 away on both axes and so about 0.57
    // from the sphere's centre, beyond its radius of 0.45. A test of bounds alone would report an
    // overlap.
    EXPECT_EQ(Names(Physics::OverlapSphere({0.9f, 0.9f, 20}, 0.45f)), "none")
        << "inside the box's bounds but clear of its corner";
}

TEST_F(Colliders3DTest, TriggersReportInOrderToDisabledComponentsAndSkipIgnoredPairs) {
    auto& gate = Make<BoxCollider>("Gate", {0, 0, 0});
    gate.isTrigger = true;
    gate.Owner().AddComponent<Listener3D>().SetEnabled(false);
    auto& runner = Make<SphereCollider>("Runner", {5, 0, 0});
    runner.Owner().AddComponent<NamedListener3D>();
    auto& ghost = Make<SphereCollider>("Ghost", {0, 0, 0.2f});
    // Set before the first step because the ghost already sits inside the gate and would otherwise
    // enter at once.
    Physics::IgnoreCollision(gate, ghost);

    FixedStep();
    EXPECT_TRUE(heard.empty()) << "the ghost is ignored";
    runner.GetTransform().SetPosition({0.5f, 0, 0});
    FixedStep();
    EXPECT_EQ(heard, (std::vector<std::string>{"Gate<Runner:enter(off)", "Runner named enter"}));
    heard.clear();
    FixedStep();
    // The named listener registers only OnTriggerEnter, so it adds nothing while the runner stays.
    EXPECT_EQ(heard, (std::vector<std::string>{"Gate<Runner:stay(off)"}));

    heard.clear();
    // The ghost has overlapped the gate all along, yet an ignored pair is not remembered as
    // touching: once allowed, it reports an enter and not a stay.
    Physics::IgnoreCollision(gate, ghost, false);
    runner.GetTransform().SetPosition({5, 0, 0});
    FixedStep();
    EXPECT_EQ(heard, (std::vector<std::string>{"Gate<Runner:exit(off)", "Gate<Ghost:enter(off)"}))
        << "exits come before enters";
}

TEST_F(Colliders3DTest, ASceneWithoutThemNeverMakesTheWorld) {
    Make<BoxCollider2D>("Flat", {0, 0, 0});
    EXPECT_EQ(Name(Physics::Raycast({0, 0, -5}, {0, 0, 1})), "none");
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f).size(), 0u);
    EXPECT_FALSE(Physics::SphereCast({0, 0, -5}, 1.0f, {0, 0, 1}));
    FixedStep();
    // Checked after three queries and a step, so neither asking nor stepping may create the 3D
    // world.
    EXPECT_EQ(Physics3DWorld::Find(fixture.runtime()), nullptr);
    EXPECT_NE(Physics2DWorld::Find(fixture.runtime()), nullptr);
}

TEST_F(Colliders3DTest, AMeshWithABadIndexKeepsItsGoodTriangles) {
    fixture.log.Expect(LogLevel::Error, "names vertex 9 of 4");
    auto& mesh = Make<MeshCollider>("Mesh", {0, 0, 0});
    mesh.vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    // Three groups are read here: (0, 2, 1) is good, (0, 9, 2) names a vertex that does not exist,
    // and the trailing 0, 3 is too short for a triangle. Only the half of the square where x
    // exceeds z remains, so the ray at (0.5, -0.2) hits and the one at (-0.5, 0.2) falls through.
    mesh.triangles = {0, 2, 1, 0, 9, 2, 0, 3};
    mesh.Rebuild();
    EXPECT_EQ(Name(Physics::Raycast({0.5f, 1, -0.2f}, {0, -1, 0})), "Mesh");
    EXPECT_EQ(Name(Physics::Raycast({-0.5f, 1, 0.2f}, {0, -1, 0})), "none");
}

} // namespace
