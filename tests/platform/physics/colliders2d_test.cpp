/*
 * Checks 2D colliders through scene components: point, ray, circle and closest-point queries, and
 * the reports triggers send. Queries are mostly asked straight after a change with no step
 * between, since they must see the current scene, while trigger reports arrive only when a fixed
 * step runs. Listener hears reports through virtual hooks and NamedListener through methods found
 * by name, and both write to one list so that their order can be compared.
 */
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace {

// Shared by the listeners of one test and emptied in SetUp, as it lives on between tests.
std::vector<std::string> heard;

/// Writes each trigger report it hears, by virtual hook, as "self<other:phase".
class Listener final : public Component, public TriggerListener2D {
    DESCRIBED(Listener, Component)

public:
    void OnTriggerEnter2D(Collider2D& other) override { Note(other, "enter"); }
    void OnTriggerStay2D(Collider2D& other) override { Note(other, "stay"); }
    void OnTriggerExit2D(Collider2D& other) override { Note(other, "exit"); }

private:
    void Note(Collider2D& other, const char* phase) {
        // Every report is kept, repeated stays included, and one heard by a switched-off component
        // is marked, so the tests can tell two listeners on one object apart.
        heard.push_back(Owner().name + "<" + other.Owner().name + ":" + phase + (Enabled() ? "" : "(off)"));
    }
};

/// Hears the same reports by name, with the other object's name.
class NamedListener final : public Component {
    DESCRIBED(NamedListener, Component)

public:
    void OnTriggerEnter2D(std::string other) { heard.push_back(Owner().name + " named enter " + other); }
    // Takes no argument, unlike the enter method: a method called by name may leave out the other
    // object's name. With no stay method here, stays leave no line from this class.
    void OnTriggerExit2D() { heard.push_back(Owner().name + " named exit"); }
};

void Listener::Describe(Type<Listener>&) {}
DEFINE_TYPE(Listener)
void NamedListener::Describe(Type<NamedListener>& type) {
    // These are the methods that can be found by name; the virtual hooks of Listener need no such
    // list.
    METHODS(type, OnTriggerEnter2D, OnTriggerExit2D);
}
DEFINE_TYPE(NamedListener)

class Colliders2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        fixture.AddScene("Main", [](Scene&) {});
        fixture.runtime().Scenes().LoadScene("Main");
        fixture.Step();
    }

    template <class T>
    T& Make(const std::string& name, Vector3 position) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<T>();
    }

    static std::string Name(const Collider2D* collider) {
        // Turns a miss into text, so a failed check prints a readable name instead of a null
        // pointer.
        return collider != nullptr ? collider->Owner().name : "none";
    }

    /// One fixed step's worth of frames.
    void FixedStep() { fixture.Step(1, 0.02); }

    Testing::RuntimeFixture fixture;
};

TEST_F(Colliders2DTest, QueriesFollowMovedReparentedAndRelayeredObjectsAtOnce) {
    auto& box = Make<BoxCollider2D>("Box", {0, 0, 0});
    box.SetSize({2, 2});
    // Shares the box's centre in x and y, so z alone decides which of the two answers the first
    // query.
    auto& circle = Make<CircleCollider2D>("Circle", {0, 0, -1});
    EXPECT_EQ(Name(Physics2D::OverlapPoint({0.2f, 0.2f})), "Circle") << "the nearer z answers first";
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0.2f}).size(), 2u);

    circle.GetTransform().SetPosition({5, 0, -1});
    EXPECT_EQ(Name(Physics2D::OverlapPoint({0.2f, 0.2f})), "Box") << "a moved transform is seen at once";
    EXPECT_EQ(Name(Physics2D::OverlapPoint({5, 0.4f})), "Circle");

    // A parent's move and scale carry the child's collider with them.
    SceneObject& parent = SceneObject::Create("Parent");
    // The box keeps its local place at the parent's origin, so the parent's move and scale apply
    // to it in full.
    box.Owner().SetParent(&parent, false);
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({3, 3, 1});
    EXPECT_EQ(Name(Physics2D::OverlapPoint({0.2f, 0.2f})), "none");
    // The box is 2 wide and scaled by 3, so it reaches 3 from x = 10: from 7 to 13, and from -3 to
    // 3 in y. This point lies just inside the corner.
    EXPECT_EQ(Name(Physics2D::OverlapPoint({12.9f, 2.9f})), "Box");

    // Layers are chosen by bit: layer 4 answers to the mask 1 << 4 and no longer to 1 << 0.
    box.Owner().layer = 4;
    EXPECT_EQ(Name(Physics2D::OverlapPoint({12.9f, 2.9f}, 1u << 0)), "none");
    EXPECT_EQ(Name(Physics2D::OverlapPoint({12.9f, 2.9f}, 1u << 4)), "Box");

    box.SetEnabled(false);
    EXPECT_EQ(Name(Physics2D::OverlapPoint({12.9f, 2.9f})), "none") << "a disabled collider answers nothing";
    // Switched on again so that the inactive parent is the only thing left that can hide it.
    box.SetEnabled(true);
    parent.SetActive(false);
    EXPECT_EQ(Name(Physics2D::OverlapPoint({12.9f, 2.9f})), "none") << "nor one on an inactive object";
}

TEST_F(Colliders2DTest, RaysCirclesAndClosestPointsGoThroughComponents) {
    auto& wall = Make<BoxCollider2D>("Wall", {5, 0, 0});
    auto& sensor = Make<CircleCollider2D>("Sensor", {2, 0, 0});
    sensor.SetTrigger(true);
    // Lifts the circle's centre to (2, 1). The ray at y = 1 meets it at 2 - 0.5 = 1.5, and a ray
    // at y = 0 passes below it to the wall.
    sensor.SetOffset({0, 1});

    std::optional<Hit2D> hit = Physics2D::Raycast({0, 1}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(Name(hit->collider), "Sensor") << "queries hit triggers, and the offset moves the shape";
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-4f);
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 10.0f).size(), 1u);
    EXPECT_EQ(Name(Physics2D::Raycast({0, 0}, {1, 0}, 10.0f)->collider), "Wall");

    std::optional<Hit2D> inside = Physics2D::Raycast({5, 0}, {0, 0});
    ASSERT_TRUE(inside) << "a zero direction tests the origin";
    EXPECT_EQ(inside->distance, 0.0f);
    // The circle reaches x = 4.6, just past the wall's left side at 4.5.
    EXPECT_EQ(Name(Physics2D::OverlapCircle({3.6f, 0}, 1.0f)), "Wall");

    Vector2 closest = Physics2D::ClosestPoint({9, 0}, wall);
    EXPECT_NEAR(closest.x, 5.5f, 1e-4f);
    // Half of 4 on each side of x = 5 moves the right edge from 5.5 to 7.
    wall.SetSize({4, 1});
    EXPECT_NEAR(Physics2D::ClosestPoint({9, 0}, wall).x, 7.0f, 1e-4f) << "a new size is seen at once";
}

TEST_F(Colliders2DTest, PolygonPathEditsAreSeenAtOnce) {
    auto& room = Make<PolygonCollider2D>("Room", {0, 0, 0});
    room.SetPath(0, {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    EXPECT_EQ(room.PathCount(), 1);
    EXPECT_EQ(Name(Physics2D::OverlapPoint({2, 2})), "Room");

    // Setting the path just past the last one adds it. It lies inside the first, so (2, 2) falls
    // in the gap while (0.5, 2) is still between the two outlines.
    room.SetPath(1, {{1, 1}, {3, 1}, {3, 3}, {1, 3}});
    EXPECT_EQ(room.PathCount(), 2);
    EXPECT_EQ(Name(Physics2D::OverlapPoint({2, 2})), "none") << "the second path is a hole";
    EXPECT_EQ(Name(Physics2D::OverlapPoint({0.5f, 2})), "Room");

    room.SetPathCount(1);
    EXPECT_EQ(Name(Physics2D::OverlapPoint({2, 2})), "Room");
    EXPECT_EQ(room.GetPath(0).size(), 4u);
    // An index past the last path gives an empty one.
    EXPECT_TRUE(room.GetPath(7).empty());
}

TEST_F(Colliders2DTest, ACopiedColliderKeepsItsShapeAndJoinsTheWorldOnItsOwn) {
    std::unique_ptr<SceneObject> original = MakeTemplate("Rug");
    auto& rug = original->AddComponent<PolygonCollider2D>();
    rug.SetPath(0, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    rug.SetTrigger(true);
    EXPECT_EQ(Name(Physics2D::OverlapPoint({0, 0})), "none") << "a template is in no world";

    // The copy stands at x = 5 and covers 4 to 6, so the point below can only find the copy, and
    // the origin stays empty because the template never joins.
    SceneObject& copy = Instantiate(*original, Vector3(5, 0, 0), Quaternion(1, 0, 0, 0));
    Collider2D* found = Physics2D::OverlapPoint({5.5f, 0.5f});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(&found->Owner(), &copy);
    EXPECT_TRUE(found->IsTrigger());
    EXPECT_EQ(Name(Physics2D::OverlapPoint({0, 0})), "none");
}

TEST_F(Colliders2DTest, TriggerReportsComeInOrderAndReachDisabledComponents) {
    auto& zone = Make<BoxCollider2D>("Zone", {0, 0, 0});
    zone.SetTrigger(true);
    zone.Owner().AddComponent<Listener>();
    // A second listener of the same kind on the same object, so the lists below show the two in
    // the order they were added.
    auto& quiet = zone.Owner().AddComponent<Listener>();
    quiet.SetEnabled(false);
    // Starts well away from the zone, so the first step has no pair to report.
    auto& walker = Make<CircleCollider2D>("Walker", {5, 0, 0});
    walker.Owner().AddComponent<NamedListener>();

    FixedStep();
    EXPECT_TRUE(heard.empty());

    // The circle now spans x from 0 to 1 and overlaps the zone, which ends at 0.5.
    walker.GetTransform().SetPosition({0.5f, 0, 0});
    FixedStep();
    EXPECT_EQ(heard, (std::vector<std::string>{"Zone<Walker:enter", "Zone<Walker:enter(off)",
                                               "Walker named enter Zone"}))
        << "both objects hear it, disabled components too";

    heard.clear();
    FixedStep();
    EXPECT_EQ(heard, (std::vector<std::string>{"Zone<Walker:stay", "Zone<Walker:stay(off)"}));

    // Switching the walker's collider off ends the pair, and it still hears the exit.
    heard.clear();
    walker.SetEnabled(false);
    FixedStep();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"Zone<Walker:exit", "Zone<Walker:exit(off)", "Walker named exit"}));

    // The exit was the pair's last report; a further step has nothing left to say.
    heard.clear();
    FixedStep();
    EXPECT_TRUE(heard.empty());
}

TEST_F(Colliders2DTest, ADestroyedColliderLeavesTheWorld) {
    auto& zone = Make<BoxCollider2D>("Zone", {0, 0, 0});
    zone.SetTrigger(true);
    zone.Owner().AddComponent<Listener>();
    auto& walker = Make<CircleCollider2D>("Walker", {0, 0, 0});
    FixedStep();
    EXPECT_EQ(heard, (std::vector<std::string>{"Zone<Walker:enter"}));
    heard.clear();
    // Destroy is followed by a frame so that the removal has taken effect before the query and the
    // next fixed step look at the world.
    walker.Owner().Destroy();
    fixture.Step();
    EXPECT_EQ(Name(Physics2D::OverlapPoint({0, 0})), "Zone");
    FixedStep();
    EXPECT_TRUE(heard.empty()) << "a destroyed collider's pairs end without a report";
}

} // namespace
