/*
 * Steps a runtime through frames of chosen length and checks which hooks, waits, tweens and
 * systems run, in what order and at what time. Components append a line to a shared trace from
 * their hooks, and tests compare the whole trace or count lines in it. The trace is an ordinary
 * global that outlives a runtime, so it has to be cleared before the part under test. One
 * component reports its phases by name; another reports under its object's name and runs a
 * function the test gives it, which is how objects get created or destroyed in the middle of a
 * walk.
 */
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/tween.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;

namespace {

std::vector<std::string> trace;

/// Writes every per-frame hook it receives.
class Phases : public Component {
    DESCRIBED(Phases, Component)

protected:
    void OnFirstFrame() override { trace.push_back("first frame"); }
    void OnFixedStep() override { trace.push_back("fixed"); }
    void OnUpdate() override { trace.push_back("update"); }
    void OnLateUpdate() override { trace.push_back("late update"); }
    void OnDrawGui() override { trace.push_back("gui"); }
};
void Phases::Describe(Type<Phases>&) {}
DEFINE_TYPE(Phases)

/// Runs what it is given in its update, and writes its hooks under its object's name.
class Actor : public Component {
    DESCRIBED(Actor, Component)

public:
    std::function<void(Actor&)> act;

protected:
    void OnUpdate() override {
        trace.push_back(Owner().name + ".update");
        // The line is written before act runs, so whatever act destroys appears after this update
        // in the trace. An actor with no act just reports.
        if (act) {
            act(*this);
        }
    }
    void OnDisable() override { trace.push_back(Owner().name + ".disable"); }
    void OnDestroy() override { trace.push_back(Owner().name + ".destroy"); }
};
void Actor::Describe(Type<Actor>&) {}
DEFINE_TYPE(Actor)

/// An actor whose type goes before the others in every phase.
class EarlyActor : public Actor {
    DESCRIBED(EarlyActor, Actor)
};
void EarlyActor::Describe(Type<EarlyActor>& type) {
    // Lower goes first: at -10 these update ahead of plain actors, even those created earlier.
    type.ExecutionOrder(-10);
}
DEFINE_TYPE(EarlyActor)

class FrameTest : public ::testing::Test {
protected:
    // The step at the end uses up the runtime's first frame, in which game time stays at zero, so
    // that tests start from an ordinary frame.
    void SetUp() override {
        trace.clear();
        fixture.AddScene("Main", [](Scene&) {});
        fixture.runtime().Scenes().LoadScene("Main");
        fixture.Step();
    }
    Runtime& runtime() { return fixture.runtime(); }
    Testing::RuntimeFixture fixture;
};

TEST_F(FrameTest, PhasesRunInTheFramesOrder) {
    SceneObject& object = SceneObject::Create("Clock");
    Phases& phases = object.AddComponent<Phases>();
    auto waits = []() -> Task<> {
        co_await NextFrame();
        trace.push_back("next-frame wait");
        // The first step's fixed phase is already over when this wait begins, so it resumes in the
        // second step, after that step's fixed hook.
        co_await FixedStep();
        trace.push_back("fixed wait");
        co_await EndOfFrame();
        trace.push_back("end-of-frame wait");
    };
    auto early = []() -> Task<> {
        co_await NextFrame();
        trace.push_back("frame-start wait");
    };
    phases.StartRoutine(waits());
    // Awaits the same NextFrame as the routine above, but ResumeAt::FrameStart brings it back
    // ahead of the first-frame hook instead of after the updates.
    phases.StartTask(early(), {}, ResumeAt::FrameStart);
    float value = 0.0f;
    TweenFloat([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).OnUpdate([] {
        trace.push_back("tween");
    });
    trace.clear();
    fixture.Step(1, 0.02);
    fixture.Step(1, 0.02);
    // The first eight entries belong to the first step and the other seven to the second, where
    // the first-frame hook does not come again.
    std::vector<std::string> expected = {"frame-start wait",
                                         "first frame",
                                         "fixed",
                                         "update",
                                         "next-frame wait",
                                         "tween",
                                         "late update",
                                         "gui",
                                         "fixed",
                                         "fixed wait",
                                         "update",
                                         "tween",
                                         "late update",
                                         "gui",
                                         "end-of-frame wait"};
    EXPECT_EQ(trace, expected);
}

// Builds its own fixture, because FrameTest would already have spent the first frame.
TEST(FrameTime, GameTimeIsZeroThroughoutTheFirstFrame) {
    Testing::RuntimeFixture fixture;
    Time& time = fixture.runtime().time;
    // Five seconds pass before the first frame, and none of them may show up in game time or as
    // fixed steps.
    fixture.clock.Advance(5.0);
    fixture.Step();
    EXPECT_EQ(time.time, 0.0);
    EXPECT_EQ(time.deltaTime, 0.0f);
    EXPECT_EQ(time.fixedTime, 0.0) << "no fixed step in the first frame";
    fixture.Step(1, 0.25);
    EXPECT_FLOAT_EQ(time.deltaTime, 0.25f);
    EXPECT_DOUBLE_EQ(time.time, 0.25);
    // 0.25 / 0.02 is 12.5, so twelve steps run and fixed time stands at 0.24, with 0.01 s left
    // over.
    EXPECT_NEAR(time.fixedTime, 0.24, 1e-6) << "twelve steps of 0.02 fit in a quarter second";
}

TEST_F(FrameTest, FixedStepsAreCappedAfterAStall) {
    SceneObject::Create("Physics").AddComponent<Phases>();
    fixture.Step();
    trace.clear();
    fixture.Step(1, 5.0);
    // A third of a second of 0.02 s steps, with what the last frame left over.
    auto steps = std::count(trace.begin(), trace.end(), "fixed");
    // A third of a second holds 16 whole steps and about 0.013 s more; a remainder from the frame
    // before can complete a 17th. Without the cap, 5 s would mean about 250 steps.
    EXPECT_GE(steps, 16);
    EXPECT_LE(steps, 17);
    EXPECT_FLOAT_EQ(runtime().time.deltaTime, 5.0f) << "frame time itself is what passed";
}

TEST_F(FrameTest, AtTimeScaleZeroScaledTimeStopsAndEverythingElseGoesOn) {
    SceneObject& object = SceneObject::Create("Paused");
    Phases& phases = object.AddComponent<Phases>();
    std::vector<std::string> resumed;
    // The closure must stay alive while its routines run, because a coroutine reaches captures
    // through the closure and does not copy them. Name and wait are taken by value, so they live
    // in the coroutine's own frame.
    auto waitFor = [&](std::string name, WaitAwaiter wait) -> Task<> {
        co_await wait;
        resumed.push_back(name);
    };
    phases.StartRoutine(waitFor("scaled", Seconds(0.1)));
    phases.StartRoutine(waitFor("fixed", FixedStep()));
    phases.StartRoutine(waitFor("unscaled", UnscaledSeconds(0.12)));
    phases.StartRoutine(waitFor("frames", Frames(1)));
    float scaled = 0.0f;
    float unscaled = 0.0f;
    TweenFloat([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.1f);
    TweenFloat([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.1f).SetUnscaled();
    runtime().time.timeScale = 0.0f;
    double before = runtime().time.time;
    trace.clear();
    // Half a second of unscaled time, well past the 0.12 s wait and the 0.1 s unscaled tween.
    fixture.Step(10, 0.05);

    EXPECT_EQ(runtime().time.deltaTime, 0.0f) << "exactly 0";
    EXPECT_EQ(runtime().time.time, before);
    EXPECT_FLOAT_EQ(runtime().time.unscaledDeltaTime, 0.05f);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "fixed"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "update"), 10);
    // Frames(1) is over after one frame, while 0.12 s needs three steps of 0.05, hence the order.
    EXPECT_EQ(resumed, (std::vector<std::string>{"frames", "unscaled"}));
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);

    runtime().time.timeScale = 1.0f;
    fixture.Step(3, 0.05);
    // With the scale back at 1, the fixed wait ends at the first fixed step, while the scaled wait
    // still needs its full 0.1 s, which three steps of 0.05 cover.
    EXPECT_EQ(resumed, (std::vector<std::string>{"frames", "unscaled", "fixed", "scaled"}));
    EXPECT_GT(scaled, 0.0f);
}

TEST_F(FrameTest, AComponentDisabledBeforeItsFirstFrameGetsItOnceWhenEnabled) {
    Phases& phases = SceneObject::Create("Late").AddComponent<Phases>();
    phases.SetEnabled(false);
    trace.clear();
    fixture.Step(2);
    EXPECT_TRUE(trace.empty());
    // Switched on, off and on again between frames: the pending first frame must survive this
    // without being queued twice.
    phases.SetEnabled(true);
    phases.SetEnabled(false);
    phases.SetEnabled(true);
    fixture.Step(2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "first frame"), 1);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), "first frame");
}

TEST_F(FrameTest, DestroyingFromInsideAnUpdateSkipsTheDestroyedAndSparesTheRest) {
    Actor& first = SceneObject::Create("first").AddComponent<Actor>();
    Actor& second = SceneObject::Create("second").AddComponent<Actor>();
    Actor& third = SceneObject::Create("third").AddComponent<Actor>();
    SceneObject& child = SceneObject::Create("child");
    child.AddComponent<Actor>();
    // The child was created after third, so its turn in the walk comes after its parent's.
    child.SetParent(&third.Owner());
    Ref<Actor> firstRef(first);
    first.act = [&](Actor& self) {
        // Second is destroyed before its turn, so no second.update may appear. Its disable and
        // destroy hooks run inside this call, not at the end of the frame.
        DestroyNow(&second.Owner());
        // Destroys the component whose act is running, so act has to be able to finish after its
        // owner's OnDestroy.
        DestroyNow(&self);
        trace.push_back("first goes on after destroying itself");
    };
    fixture.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "first.update", "second.disable", "second.destroy", "first.disable", "first.destroy",
                         "first goes on after destroying itself", "third.update", "child.update"}));
    EXPECT_FALSE(firstRef);
    trace.clear();
    third.act = [](Actor& self) {
        DestroyNow(&self.Owner());
    };
    fixture.Step();
    // There is no child.update: the child went with its parent before its turn came.
    EXPECT_EQ(trace, (std::vector<std::string>{"third.update", "third.disable", "child.disable",
                                               "third.destroy", "child.destroy"}))
        << "descendants go with their parent, disabled first";
}

TEST_F(FrameTest, APhaseGoesByExecutionOrderThenCreationAndNewcomersWaitForTheNextWalk) {
    Actor& first = SceneObject::Create("first").AddComponent<Actor>();
    SceneObject::Create("second").AddComponent<Actor>();
    first.act = [](Actor& self) {
        // Cleared so that the next step does not create two more actors.
        self.act = nullptr;
        SceneObject::Create("early").AddComponent<EarlyActor>();
        SceneObject::Create("third").AddComponent<Actor>();
    };
    fixture.Step();
    // Neither newcomer runs in the walk that created it, not even the early one, whose order would
    // put it first.
    EXPECT_EQ(trace, (std::vector<std::string>{"first.update", "second.update"}));
    trace.clear();
    fixture.Step();
    EXPECT_EQ(trace,
              (std::vector<std::string>{"early.update", "first.update", "second.update", "third.update"}));

    // Outside a walk: one leaves and another joins in its place by order.
    fixture.runtime().Find("second")->GetComponent<Actor>()->SetEnabled(false);
    SceneObject::Create("early2").AddComponent<EarlyActor>();
    trace.clear();
    fixture.Step();
    // Both early actors have the same order, so creation decides between them; second is disabled
    // and drops out.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"early.update", "early2.update", "first.update", "third.update"}));
}

TEST_F(FrameTest, AnEmptyReferenceInAHookIsLoggedWithTheComponentAndTheFrameGoesOn) {
    fixture.log.Expect(LogLevel::Error, "Careless (Actor): use of an empty reference");
    Actor& careless = SceneObject::Create("Careless").AddComponent<Actor>();
    SceneObject::Create("Next").AddComponent<Actor>();
    careless.act = [](Actor& self) {
        Ref<SceneObject> gone(SceneObject::Create("Gone"));
        DestroyNow(gone.Get());
        // Cleared before the empty reference is used, so the second step is an ordinary update and
        // the error is logged once. That update also shows that the failure did not disable the
        // component.
        self.act = nullptr;
        gone->SetActive(false);
    };
    fixture.Step(2);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"Careless.update", "Next.update", "Careless.update", "Next.update"}));
}

TEST_F(FrameTest, ADelayedDestroyWaitsForScaledTime) {
    SceneObject& object = SceneObject::Create("Fuse");
    object.AddComponent<Actor>();
    Ref<SceneObject> handle(object);
    Destroy(&object, 0.5f);
    // The later request must not postpone the first: had it replaced it, the object would still
    // exist at the end of this test.
    Destroy(&object, 5.0f);
    // Brings scaled time to 0.4 s of the 0.5 s delay. The five paused steps add nothing, so the
    // single step after them completes it.
    fixture.Step(4, 0.1);
    EXPECT_TRUE(handle);
    runtime().time.timeScale = 0.0f;
    fixture.Step(5, 0.1);
    EXPECT_TRUE(handle) << "scaled time stands still";
    runtime().time.timeScale = 1.0f;
    fixture.Step(1, 0.1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Fuse.destroy"), 1);
}

/// A mutable static of the kind that must reset with the runtime.
PerRuntime<std::vector<std::string>> journal;

// Makes its runtimes itself instead of using FrameTest, whose own runtime would still exist at the
// final check.
TEST(Relaunch, ASecondRuntimeAfterTheFirstStartsClean) {
    for (int launch = 0; launch < 2; ++launch) {
        // Owned by the loop body, so the first runtime is gone before the second is made.
        auto fixture = std::make_unique<Testing::RuntimeFixture>();
        // The entry pushed below in the first launch must not be seen in the second.
        EXPECT_TRUE(journal->empty()) << "launch " << launch;
        journal->push_back("launched");
        trace.clear();
        fixture->AddScene("Main", [](Scene& scene) {
            auto object = std::make_unique<SceneObject>();
            object->name = "Clock";
            object->AddComponent<Phases>();
            scene.AddRoot(std::move(object));
        });
        fixture->runtime().Scenes().LoadScene("Main");
        Phases* phases = nullptr;
        fixture->Step();
        phases = fixture->runtime().FindComponent<Phases>();
        ASSERT_NE(phases, nullptr);
        int resumed = 0;
        // Takes the counter as a parameter instead of capturing it, so the coroutine's frame holds
        // the reference and does not depend on the closure.
        auto routine = [](int& resumed) -> Task<> {
            co_await NextFrame();
            ++resumed;
        };
        RoutineHandle handle = phases->StartRoutine(routine(resumed));
        fixture->Step(2);
        EXPECT_EQ(resumed, 1);
        EXPECT_FALSE(handle.Running());
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "first frame"), 1);
        // One step to load and find the component, then two for the routine, in both launches.
        EXPECT_EQ(fixture->runtime().time.frameCount, 3) << "frames count from the start again";
    }
    EXPECT_FALSE(Runtime::Exists());
}

} // namespace

TEST_F(FrameTest, ASystemMayAddSystemsToItsOwnPhase) {
    Runtime* owner = &runtime();
    // Small enough to live inside the function object itself, which moves when the list grows.
    runtime().AddSystem(FramePhase::Animation, [owner] {
        for (int i = 0; i < 64; ++i) {
            owner->AddSystem(FramePhase::Animation, [] {});
        }
        owner->AddSystem(FramePhase::Animation, [] {});
        // Uses the captured pointer again after 65 additions, so it fails if growth moved or
        // destroyed the function while it was running.
        owner->time.timeScale = 0.5f;
    });
    // A single step, as the system would add another 65 each time it ran.
    fixture.Step();
    EXPECT_FLOAT_EQ(runtime().time.timeScale, 0.5f) << "its captures survive the list growing under it";
}
