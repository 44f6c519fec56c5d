/*
 * Runs 3D physics through whole scenes: objects are built, stepped at 0.02 s and then checked by
 * position, velocity, query results and reports. Toucher hears contacts through virtual hooks and
 * NamedToucher through methods found by name; both write to one shared list, so the order between
 * components can be checked. Expected numbers follow from the step length, gravity of 9.81 and the
 * sizes of the shapes. The last test builds its scene from content files instead of code.
 */
#include "platform/assets/resources.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// Shared by all listeners in this file, which is what records the order between them. It outlives
// a single test, so SetUp empties it.
std::vector<std::string> heard;

/// Writes each contact report it hears as "self<other:phase".
class Toucher final : public Component, public CollisionListener {
    DESCRIBED(Toucher, Component)

public:
    void OnCollisionEnter(const Collision& collision) override {
        Note(collision, "enter");
        // A report may carry no contact points, and front() on an empty list is undefined, so the
        // normal falls back to zero.
        enterNormal = collision.contacts.empty() ? Vector3(0.0f) : collision.contacts.front().normal;
        enterVelocity = collision.relativeVelocity;
    }
    void OnCollisionStay(const Collision& collision) override { Note(collision, "stay"); }
    void OnCollisionExit(const Collision& collision) override { Note(collision, "exit"); }

    Vector3 enterNormal{0.0f};
    Vector3 enterVelocity{0.0f};

private:
    void Note(const Collision& collision, const char* phase) {
        std::string entry = Owner().name + "<" + collision.collider->Owner().name + ":" + phase;
        // Stays repeat every step; one in a row is enough to show the order.
        if (heard.empty() || heard.back() != entry) {
            // Only neighbours are compared. With a listener on both sides the stays alternate, as
            // in "Floor<Ball:stay", "Ball<Floor:stay", and none is dropped; a test that hears two
            // sides must expect a growing list.
            heard.push_back(entry);
        }
    }
};

/// Hears a contact and a break by name.
class NamedToucher final : public Component {
    DESCRIBED(NamedToucher, Component)

public:
    // Shares its name with the virtual hook but takes the other object's name as text. It
    // overrides nothing and is reached through the METHODS list below.
    void OnCollisionEnter(std::string other) { heard.push_back(Owner().name + " named enter " + other); }
    void OnTriggerEnter(std::string other) { heard.push_back(Owner().name + " trigger " + other); }
    void OnJointBreak(float force) {
        heard.push_back(Owner().name + " broke");
        breakForce = force;
    }
    float breakForce = 0.0f;
};

// Nothing to list: its hooks are virtual and its members are test results, not content.
void Toucher::Describe(Type<Toucher>&) {}
DEFINE_TYPE(Toucher)
void NamedToucher::Describe(Type<NamedToucher>& type) {
    // A method left out here would not be found by name, and its reports would be silently missing
    // from heard.
    METHODS(type, OnCollisionEnter, OnTriggerEnter, OnJointBreak);
}
DEFINE_TYPE(NamedToucher)

class Bodies3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is global, so entries of the previous test would otherwise count in this one.
        heard.clear();
        fixture.AddScene("Main", [](Scene&) {});
        fixture.runtime().Scenes().LoadScene("Main");
        fixture.Step();
    }

    template <class T>
    T& Make(const std::string& name, Vector3 position) {
        SceneObject& object = SceneObject::Create(name);
        // The object is placed before the component is added, so the component starts out at the
        // right spot and not at the origin.
        object.GetTransform().SetPosition(position);
        return object.AddComponent<T>();
    }

    /// A ten-metre slab whose top is at height 0.
    BoxCollider& Floor() {
        // The slab is 1 high and centred at -0.5, so it spans -1 to 0 in height and -5 to 5 along
        // x and z.
        auto& floor = Make<BoxCollider>("Floor", {0, -0.5f, 0});
        floor.size = {10, 1, 10};
        return floor;
    }

    /// A ball of half a metre's radius with a body.
    Rigidbody& Ball(Vector3 position, bool falls = true) {
        // Every ball gets the same name, so a lookup by "Ball" is clear only while a single one
        // exists.
        auto& ball = Make<SphereCollider>("Ball", position);
        Rigidbody& body = ball.Owner().AddComponent<Rigidbody>();
        body.useGravity = falls;
        return body;
    }

    void FixedSteps(int count) {
        for (int i = 0; i < count; ++i) {
            // One frame as long as a fixed step, so count frames give count physics steps: 50 make
            // one second.
            fixture.Step(1, 0.02);
        }
    }

    Testing::RuntimeFixture fixture;
};

TEST_F(Bodies3DTest, ABodyFallsByGravityAndComesToRestOnABox) {
    BoxCollider& floor = Floor();
    Rigidbody& ball = Ball({0, 3, 0});

    FixedSteps(10);
    // Ten steps of 0.02 s make 0.2 s, so the speed is 9.81 x 0.2 = 1.962 downward.
    EXPECT_NEAR(ball.Velocity().y, -9.81f * 0.2f, 1e-3f);
    // Each step changes the velocity first and then moves by it, so the drop is 9.81 x 0.02 x 0.02
    // x (1 + 2 + ... + 10). The sum is 55, giving 0.216 and a height of 2.784; the textbook
    // formula for continuous motion would give 0.196.
    EXPECT_NEAR(ball.GetTransform().Position().y, 3.0f - 9.81f * 0.02f * 0.02f * 55.0f, 1e-3f)
        << "the transform follows the body each step";

    FixedSteps(190);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.03f) << "resting on the slab's top";
    EXPECT_NEAR(glm::length(ball.Velocity()), 0.0f, 0.05f);
    EXPECT_TRUE(ball.IsSleeping()) << "after a while at rest";
    // The ray starts above both shapes and reports the nearest, so it names the ball only if the
    // collider came down with its body.
    std::optional<RaycastHit> hit = Physics::Raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner().name, "Ball") << "queries see a body's colliders where it is now";

    ball.AddForce({0, 500, 0});
    EXPECT_FALSE(ball.IsSleeping()) << "a push wakes it";
    FixedSteps(1);
    EXPECT_GT(ball.GetTransform().Position().y, 0.5f);
    // Waits for sleep with a limit of 1000 steps, 20 seconds, so a body that never rests fails the
    // check below instead of hanging the run.
    for (int step = 0; step < 1000 && !ball.IsSleeping(); ++step) {
        FixedSteps(1);
    }
    ASSERT_TRUE(ball.IsSleeping());
    // The slab's top drops to -1, so the ball's centre should end at -0.5. A sleeping body is not
    // simulated, so it would hang in the air if the move did not wake it.
    floor.GetTransform().SetPosition({0, -1.5f, 0});
    FixedSteps(50);
    EXPECT_NEAR(ball.GetTransform().Position().y, -0.5f, 0.03f)
        << "the floor moved from under it, and it woke";

    // Placed at x = 20, well past the slab's edge at 5, so the stone can touch nothing but the
    // mesh.
    auto& ground = Make<MeshCollider>("Ground", {20, -2, 0});
    ground.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Both triangles are wound so that (second - first) x (third - first) points up, towards the
    // side the stone lands on.
    ground.triangles = {0, 2, 1, 0, 3, 2};
    ground.Owner().AddComponent<Toucher>();
    Rigidbody& stone = Ball({20, 0, 0});
    FixedSteps(100);
    EXPECT_NEAR(stone.GetTransform().Position().y, -1.5f, 0.03f) << "resting on a mesh";
    // An exact count: many steps of resting must not start the contact anew.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Ground<Ball:enter"), 1);
}

TEST_F(Bodies3DTest, ForcesChangeTheVelocityByTheirMode) {
    struct Case {
        ForceMode mode;
        // Force: 10 / 2 kg x 0.02 s = 0.1. Acceleration leaves out the mass: 10 x 0.02 = 0.2.
        // Impulse leaves out the time: 10 / 2 = 5. VelocityChange leaves out both: 10.
        float expected;
    };
    // A 2 kg body pushed by 10 along x for one step of 0.02 s.
    for (Case test : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f},
                      Case{ForceMode::Impulse, 5.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
        Rigidbody& body = Ball({0, 0, 0}, false);
        body.mass = 2.0f;
        // Without this the spin would fade a little in each step and miss the exact values below.
        body.angularDrag = 0.0f;
        FixedSteps(1);
        body.AddForce({10, 0, 0}, test.mode);
        FixedSteps(1);
        EXPECT_NEAR(body.Velocity().x, test.expected, 1e-4f) << static_cast<int>(test.mode);
        body.AddTorque({0, 3, 0}, ForceMode::VelocityChange);
        FixedSteps(1);
        EXPECT_NEAR(body.AngularVelocity().y, 3.0f, 1e-4f);
        // Adds to the spin of 3 already there: 33 in total, which is cut to the limit of 7.
        body.AddTorque({0, 30, 0}, ForceMode::VelocityChange);
        FixedSteps(1);
        EXPECT_NEAR(body.AngularVelocity().y, 7.0f, 1e-4f) << "held to maxAngularVelocity";
        // The next case puts its ball at the same place, where a leftover one would push it aside.
        DestroyNow(&body.Owner());
    }

    Rigidbody& off = Ball({0, 0, 5}, false);
    off.mass = 0.0f;
    FixedSteps(1);
    // An impulse is divided by the mass, so a plain 0 would make the velocity infinite.
    off.AddForce({1, 0, 0}, ForceMode::Impulse);
    FixedSteps(1);
    EXPECT_TRUE(std::isfinite(off.Velocity().x)) << "a mass of 0 is taken as a small one";
    // Announced before the call that logs it.
    fixture.log.Expect(LogLevel::Error, "refuses a force that is not finite");
    off.AddForce({std::nanf(""), 0, 0});
    FixedSteps(1);
    EXPECT_TRUE(std::isfinite(off.GetTransform().Position().x));
}

TEST_F(Bodies3DTest, DragSlowsAndFrozenAxesStay) {
    Rigidbody& body = Ball({0, 0, 0}, false);
    body.drag = 1.0f;
    body.SetVelocity({10, 0, 0});
    FixedSteps(1);
    // 10 x (1 - 1 x 0.02) = 9.8.
    EXPECT_NEAR(body.Velocity().x, 9.8f, 1e-4f) << "each step keeps 1 - drag x step";
    FixedSteps(49);
    // Fifty steps in all leave 10 x 0.98^50, about 3.64. Smooth exponential decay would leave
    // 3.68, which the tolerance tells apart.
    EXPECT_NEAR(body.Velocity().x, 10.0f * std::pow(0.98f, 50.0f), 1e-3f);

    Rigidbody& held = Ball({0, 0, 5}, true);
    held.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    // Along x, the axis left free: 3 m/s over 25 steps of 0.02 s is the 1.5 expected below. The
    // torque after it must have no effect at all.
    held.AddForce({3, 0, 0}, ForceMode::VelocityChange);
    held.AddTorque({0, 0, 5}, ForceMode::VelocityChange);
    FixedSteps(25);
    Vector3 position = held.GetTransform().Position();
    EXPECT_FLOAT_EQ(position.y, 0.0f) << "gravity does not move a frozen axis";
    EXPECT_NEAR(position.x, 1.5f, 1e-3f);
    EXPECT_NEAR(glm::angle(held.GetTransform().Rotation()), 0.0f, 1e-5f);
    EXPECT_EQ(held.AngularVelocity(), Vector3(0.0f));

    held.constraints = RigidbodyConstraints::None;
    FixedSteps(5);
    EXPECT_LT(held.GetTransform().Position().y, 0.0f) << "freed, it falls";
}

TEST_F(Bodies3DTest, KinematicBodiesFollowTheirTransformAndMovedBodiesTeleport) {
    Rigidbody& platform = Ball({0, 0, 0});
    // The ball is made with gravity on, so it is this flag alone that keeps it from falling.
    platform.isKinematic = true;
    FixedSteps(5);
    EXPECT_EQ(platform.GetTransform().Position(), Vector3(0.0f)) << "kinematic bodies do not fall";
    platform.MovePosition({0, 2, 0});
    EXPECT_EQ(platform.GetTransform().Position(), Vector3(0.0f)) << "the move happens in the step";
    FixedSteps(1);
    EXPECT_NEAR(platform.GetTransform().Position().y, 2.0f, 1e-5f);
    platform.GetTransform().SetPosition({4, 0, 0});
    // No step runs between the move and the ray: the query itself must pick up the new transform.
    // The ball's top is at its radius, 0.5.
    EXPECT_NEAR(Physics::Raycast({4, 5, 0}, {0, -1, 0})->point.y, 0.5f, 1e-3f);

    Rigidbody& ball = Ball({0, 10, 0}, false);
    ball.SetVelocity({0, 0, 1});
    FixedSteps(1);
    // A move made through the transform, not through the body. The next step must start from here
    // and keep the velocity: z gains 1 x 0.02 from 0.
    ball.GetTransform().SetPosition({20, 0, 0});
    EXPECT_EQ(ball.Position(), Vector3(20, 0, 0)) << "read where its transform now stands";
    FixedSteps(1);
    EXPECT_NEAR(ball.GetTransform().Position().x, 20.0f, 1e-5f) << "moved by hand, it goes on from there";
    EXPECT_NEAR(ball.GetTransform().Position().z, 0.02f, 1e-5f);
    // Set through the body this time; the position reads back at once and the velocity stays as it
    // was.
    ball.SetPosition({30, 0, 0});
    EXPECT_EQ(ball.Position(), Vector3(30, 0, 0));
    EXPECT_NEAR(ball.Velocity().z, 1.0f, 1e-5f);
}

TEST_F(Bodies3DTest, ContactsAreReportedInOrderToBothSides) {
    // Made before the ball, which is what puts the floor's reports first in the expected order.
    BoxCollider& floor = Floor();
    floor.Owner().AddComponent<Toucher>();
    Rigidbody& ball = Ball({0, 1, 0});
    Toucher& toucher = ball.Owner().AddComponent<Toucher>();
    ball.Owner().AddComponent<NamedToucher>();

    FixedSteps(40);
    ASSERT_GE(heard.size(), 5u);
    // Compares the first five entries only, since the two sides' stays go on alternating while the
    // ball rests. NamedToucher has no stay or exit method, so it adds a single line.
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 5),
              (std::vector<std::string>{"Floor<Ball:enter", "Ball<Floor:enter", "Ball named enter Floor",
                                        "Floor<Ball:stay", "Ball<Floor:stay"}))
        << "the older collider first, then the other";
    EXPECT_GT(toucher.enterNormal.y, 0.9f) << "the normal points from the floor to the ball";
    // The velocity is the other side's relative to the listener's own. After half a metre of fall
    // the ball moves at about -3.1, so the resting floor appears to come up at +3.1.
    EXPECT_GT(toucher.enterVelocity.y, 1.0f) << "the floor comes up at the falling ball";

    heard.clear();
    // Lifts the ball clear of the slab without touching the contact; the next step finds the pair
    // apart and reports the exit.
    ball.SetPosition({0, 3, 0});
    FixedSteps(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Floor<Ball:exit", "Ball<Floor:exit"}));

    heard.clear();
    Physics::IgnoreCollision(*ball.Owner().GetComponent<SphereCollider>(), floor);
    FixedSteps(100);
    EXPECT_TRUE(heard.empty());
    EXPECT_LT(ball.GetTransform().Position().y, -1.0f) << "an ignored pair passes through";
}

TEST_F(Bodies3DTest, ChildCollidersShapeTheirParentsBody) {
    Floor();
    auto& crate = Make<BoxCollider>("Crate", {0, 2, 0});
    Rigidbody& body = crate.Owner().AddComponent<Rigidbody>();
    SceneObject& foot = SceneObject::Create("Foot");
    // The foot keeps its local placement under the new parent; the next line then sets it one unit
    // below the crate's centre.
    foot.SetParent(&crate.Owner(), false);
    foot.GetTransform().SetLocalPosition({0, -1, 0});
    foot.AddComponent<SphereCollider>();
    EXPECT_EQ(foot.GetComponent<SphereCollider>()->AttachedRigidbody(), &body);

    FixedSteps(150);
    // The foot reaches 1 + 0.5 = 1.5 below the crate's centre, so that is where the centre stops
    // above the slab, with the foot's own centre at 0.5.
    EXPECT_NEAR(body.GetTransform().Position().y, 1.5f, 0.05f) << "it stands on its foot";
    EXPECT_NEAR(foot.GetTransform().Position().y, 0.5f, 0.05f);

    auto nameAt = [](float height) {
        std::optional<RaycastHit> hit = Physics::Raycast({-5, height, 0}, {1, 0, 0});
        return hit ? hit->collider->Owner().name : std::string("none");
    };
    EXPECT_EQ(nameAt(0.5f), "Foot") << "each part of a body answers for itself";
    EXPECT_EQ(nameAt(1.5f), "Crate");
    auto& gate = Make<SphereCollider>("Gate", {0.9f, 0.55f, 0});
    // A trigger does not push, so it can overlap the foot without moving the crate. Overlap
    // queries still list it.
    gate.isTrigger = true;
    std::vector<std::string> inside;
    // The foot's centre is about 0.9 away from the query's centre, less than the two radii
    // together, 0.5 + 0.5.
    for (Collider* collider : Physics::OverlapSphere({0.9f, 0.55f, 0}, 0.5f)) {
        inside.push_back(collider->Owner().name);
    }
    EXPECT_EQ(inside, (std::vector<std::string>{"Foot", "Gate"}))
        << "the foot is in reach, the crate above it not";
}

TEST_F(Bodies3DTest, TriggersSeeBodiesPassAndRideOnThem) {
    auto& gate = Make<BoxCollider>("Gate", {0, 0, 0});
    gate.isTrigger = true;
    gate.size = {4, 0.2f, 4};
    gate.Owner().AddComponent<NamedToucher>();
    Rigidbody& ball = Ball({0, 2, 0});
    auto& halo = Make<SphereCollider>("Halo", {0, 2, 0});
    halo.isTrigger = true;
    // Here the child keeps its place in the world: both stand at height 2 and must stay level,
    // where a kept local offset would put the halo 2 above the ball.
    halo.Owner().SetParent(&ball.Owner());
    EXPECT_EQ(halo.AttachedRigidbody(), &ball);

    auto ballIn = [] {
        return std::find(heard.begin(), heard.end(), "Gate trigger Ball") != heard.end();
    };
    // Stops at the first report, so that the height checked below is the one at which the ball was
    // noticed.
    for (int step = 0; step < 100 && !ballIn(); ++step) {
        FixedSteps(1);
    }
    EXPECT_TRUE(ballIn()) << "the body's part is reported";
    // The gate's top is at 0.1 and the ball's radius is 0.5, so they touch at 0.6; a report much
    // higher up would be too early.
    EXPECT_LT(ball.GetTransform().Position().y, 0.65f) << "as it reaches the gate";
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Gate trigger Halo"), 1) << "with its rider";
    EXPECT_NEAR(halo.GetTransform().Position().y, ball.GetTransform().Position().y, 1e-5f)
        << "a trigger child rides on the body and stays a trigger";
}

TEST_F(Bodies3DTest, AJointHoldsUntilItBreaksOnce) {
    Rigidbody& ball = Ball({0, 2, 0});
    ball.Owner().AddComponent<NamedToucher>();
    FixedJoint& joint = ball.Owner().AddComponent<FixedJoint>();
    // Well above the ball's weight of about 9.81, so resting on the joint does not break it, and
    // far below the 2000 applied later.
    joint.breakForce = 50.0f;

    FixedSteps(25);
    EXPECT_NEAR(ball.GetTransform().Position().y, 2.0f, 0.01f) << "held to the world against gravity";
    // The joint pushes up with as much as gravity pulls down.
    EXPECT_NEAR(joint.CurrentForce().y, 9.81f, 0.5f);
    EXPECT_TRUE(heard.empty());

    // Breaking destroys the joint and leaves the plain reference above dangling. This Ref turns
    // empty instead, so it can be asked afterwards.
    Ref<FixedJoint> held(joint);
    ball.AddForce({0, -2000, 0});
    // The joint breaks and reports within this single step, passing on the load that broke it.
    FixedSteps(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Ball broke"}));
    EXPECT_GT(ball.Owner().GetComponent<NamedToucher>()->breakForce, 50.0f);
    EXPECT_FALSE(held) << "a broken joint is gone";
    FixedSteps(30);
    EXPECT_EQ(heard.size(), 1u) << "and says so once";
    EXPECT_LT(ball.GetTransform().Position().y, 1.0f) << "free to fall";
}

TEST_F(Bodies3DTest, JointsConnectBodiesAndHingesTurnWithinTheirLimits) {
    auto& anchor = Make<BoxCollider>("Anchor", {0, 5, 0});
    Rigidbody& top = anchor.Owner().AddComponent<Rigidbody>();
    top.isKinematic = true;
    Rigidbody& bob = Ball({2, 5, 0});
    HingeJoint& hinge = bob.Owner().AddComponent<HingeJoint>();
    hinge.connectedBody = Ref<Rigidbody>(top);
    // In the bob's own space: two to the left of x = 2 is x = 0, the centre of the anchor box, so
    // the bob swings around that box.
    hinge.anchor = {-2, 0, 0};
    hinge.axis = {0, 0, 1};
    hinge.useLimits = true;
    hinge.limits = {-30.0f, 30.0f};

    FixedSteps(150);
    // The angle is measured from the starting pose, where the bob lies along +x. Falling turns it
    // clockwise around z, which is the negative direction, so it meets -30 and not 30.
    EXPECT_NEAR(hinge.Angle(), -30.0f, 1.5f) << "swung down to its lower limit";
    Vector3 offset = bob.GetTransform().Position() - Vector3(0, 5, 0);
    EXPECT_NEAR(glm::length(offset), 2.0f, 0.02f) << "at the hinge's distance";
    EXPECT_NEAR(glm::degrees(std::atan2(offset.y, offset.x)), -30.0f, 1.5f);

    top.GetTransform().SetPosition({0, 8, 0});
    FixedSteps(50);
    // At -30 degrees the bob hangs 2 x sin 30 = 1 below its pivot: 8 - 1 = 7.
    EXPECT_NEAR(bob.GetTransform().Position().y, 7.0f, 0.1f) << "carried by the other body";

    DestroyNow(&top.Owner());
    FixedSteps(50);
    EXPECT_TRUE(hinge.connectedBody.Get() == nullptr);
    EXPECT_NEAR(glm::length(bob.GetTransform().Position() - Vector3(0, 8, 0)), 2.0f, 0.05f)
        << "with the other body gone, the hinge holds to the world where it stood";
}

TEST_F(Bodies3DTest, MissingAndDestroyedBodiesLeaveTheWorld) {
    fixture.log.Expect(LogLevel::Error, "FixedJoint on 'Loose' needs a Rigidbody");
    Make<FixedJoint>("Loose", {0, 0, 0});
    FixedSteps(3);
    SceneObject& shelf = SceneObject::Create("Shelf");
    // Made inactive before the body is added, so that the body is never enabled, not even for a
    // moment.
    shelf.SetActive(false);
    Rigidbody& stored = shelf.AddComponent<Rigidbody>();
    stored.AddForce({1, 0, 0}, ForceMode::Impulse);
    stored.SetVelocity({1, 0, 0});
    EXPECT_EQ(stored.Velocity(), Vector3(0.0f)) << "a body never enabled is in no world and does nothing";
    EXPECT_FALSE(stored.IsSleeping());

    Floor();
    Rigidbody& ball = Ball({0, 3, 0});
    FixedSteps(5);
    // Read before the body goes, as ball dangles after the next line. The object and its collider
    // stay, so they are looked up by name.
    float height = ball.GetTransform().Position().y;
    DestroyNow(&ball);
    FixedSteps(5);
    SceneObject* still = fixture.runtime().Find("Ball");
    ASSERT_NE(still, nullptr);
    EXPECT_FLOAT_EQ(still->GetTransform().Position().y, height) << "without its body, the ball is scenery";
    EXPECT_EQ(Physics::Raycast({0, 5, 0}, {0, -1, 0})->collider->Owner().name, "Ball");

    DestroyNow(still);
    EXPECT_EQ(Physics::Raycast({0, 5, 0}, {0, -1, 0})->collider->Owner().name, "Floor");

    Rigidbody& other = Ball({0, 3, 0});
    FixedSteps(2);
    // The reverse of the case above: the shape goes and the body stays. The ray then passes
    // through to the floor while the object keeps falling.
    DestroyNow(other.Owner().GetComponent<SphereCollider>());
    FixedSteps(2);
    EXPECT_LT(other.GetTransform().Position().y, 3.0f) << "a body without colliders still falls";
    EXPECT_EQ(Physics::Raycast({0, 5, 0}, {0, -1, 0})->collider->Owner().name, "Floor");
}

TEST_F(Bodies3DTest, MaterialsSetHowSurfacesGripAndBounce) {
    auto bouncy = std::make_unique<PhysicsMaterial>();
    bouncy->bounciness = 1.0f;
    auto slippery = std::make_unique<PhysicsMaterial>();
    slippery->friction = 0.0f;
    auto grippy = std::make_unique<PhysicsMaterial>();
    grippy->friction = 1.0f;
    BoxCollider& floor = Floor();

    Rigidbody& dropped = Ball({0, 2, 0});
    FixedSteps(100);
    EXPECT_LT(dropped.Position().y, 0.55f) << "without materials a ball lands and stays";
    DestroyNow(&dropped.Owner());

    floor.material = bouncy.get();
    Rigidbody& ball = Ball({0, 2, 0});
    ball.Owner().GetComponent<SphereCollider>()->material = bouncy.get();
    float highest = 0.0f;
    bool landed = false;
    for (int i = 0; i < 100; ++i) {
        FixedSteps(1);
        // The ball starts at 2, already above the 1.5 asked for, so heights count only once it has
        // come down near the floor.
        landed = landed || ball.Position().y < 0.6f;
        if (landed) {
            highest = std::max(highest, ball.Position().y);
        }
    }
    EXPECT_GT(highest, 1.5f) << "on a floor that bounces too, it bounces back nearly as high";
    DestroyNow(&ball.Owner());

    // A box pushed along the floor: it stops on a gripping surface and keeps going on one without grip.
    floor.material = nullptr;
    // Gives the crate its material and returns its speed half a second after the push. The floor's
    // material is the caller's to set first, since both surfaces count.
    auto slide = [&](PhysicsMaterial* material) {
        auto& box = Make<BoxCollider>("Crate", {0, 0.5f, 0});
        box.material = material;
        Rigidbody& body = box.Owner().AddComponent<Rigidbody>();
        // Keeps the box from tipping over, so that friction alone changes its speed.
        body.constraints = RigidbodyConstraints::FreezeRotation;
        // Lets the box settle into contact before it is pushed.
        FixedSteps(5);
        body.SetVelocity({3, 0, 0});
        FixedSteps(25);
        float speed = body.Velocity().x;
        DestroyNow(&box.Owner());
        return speed;
    };
    float plain = slide(nullptr);
    floor.material = grippy.get();
    // With both at 1, friction could take about 9.81 x 0.5 = 4.9 off the speed in that time, more
    // than the 3 it has.
    EXPECT_LT(slide(grippy.get()), 0.1f);
    EXPECT_LT(plain, 2.5f) << "the default surface slows it, less hard";
    EXPECT_GT(plain, 0.5f);
    floor.material = slippery.get();
    EXPECT_GT(slide(slippery.get()), 2.9f);
}

TEST_F(Bodies3DTest, ContentAuthorsBodiesAndJointsByName) {
    // The registry is global and outlives a test, so the types are added only when they are not
    // there yet.
    if (TypeRegistry::Global().Find("Rigidbody") == nullptr) {
        RegisterPhysicsTypes(TypeRegistry::Global());
    }
    // The files must be in place before InstallContent reads them. The hinge's anchor, -0.5 from
    // the gate at x = 1, lies halfway to the post at 0.
    fixture.files.WriteAtomic("content/scenes/yard.yaml", R"(
- name: Post
  position: [0, 4, 0]
  BoxCollider: {material: materials/rubber}
  Rigidbody: {isKinematic: true}
- name: Gate
  position: [1, 4, 0]
  BoxCollider: {}
  Rigidbody: {mass: 2.5, drag: 0.5, constraints: FreezeRotation}
  HingeJoint:
    connectedBody: Post
    anchor: [-0.5, 0, 0]
    axis: [0, 1, 0]
    useLimits: true
    limits: {min: -10, max: 90}
    breakForce: 300
)");
    // Referred to above as materials/rubber, without the content folder and the extension.
    fixture.files.WriteAtomic("content/materials/rubber.yaml",
                              "type: PhysicsMaterial\nfriction: 0.9\nbounciness: 0.7\n");
    // Gives the scene file the name Yard, by which it is loaded below.
    fixture.files.WriteAtomic("content/build.yaml", "- {index: 0, name: Yard, path: scenes/yard}\n");
    ASSERT_TRUE(InstallContent(fixture.runtime()));
    ASSERT_TRUE(fixture.runtime().Scenes().LoadScene("Yard"));
    fixture.Step();

    SceneObject* gate = fixture.runtime().Find("Gate");
    ASSERT_NE(gate, nullptr);
    auto* body = gate->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 2.5f);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeRotation);
    auto* hinge = gate->GetComponent<HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    // The text names an object, yet the field holds a Rigidbody: the name leads to that component
    // on the post.
    EXPECT_EQ(hinge->connectedBody.Get(), fixture.runtime().Find("Post")->GetComponent<Rigidbody>());
    EXPECT_EQ(hinge->limits.max, 90.0f);
    EXPECT_EQ(hinge->breakForce, 300.0f);
    PhysicsMaterial* rubber = fixture.runtime().Find("Post")->GetComponent<BoxCollider>()->material.Get();
    ASSERT_NE(rubber, nullptr) << "a collider names its material by path";
    EXPECT_EQ(rubber->friction, 0.9f);
    EXPECT_EQ(rubber->bounciness, 0.7f);
    FixedSteps(5);
    // The gate is not kinematic and its weight is about 2.5 x 9.81 = 24.5, far below the breaking
    // force of 300. The axis is upright, so the hinge lets it turn but not drop.
    EXPECT_NEAR(gate->GetTransform().Position().y, 4.0f, 0.02f) << "the hinge holds it up";
}

} // namespace
