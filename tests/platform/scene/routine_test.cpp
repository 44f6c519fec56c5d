/*
 * Checks when routines run, wait, resume and end, by having small coroutines write to a log while
 * the test advances frames one Step at a time. A routine runs inside StartRoutine up to its first
 * real wait, and later Steps resume it, so the log shows both the order and the frame of each
 * resumption. The fixture loads an empty scene and puts a Host on a fresh object, whose activity
 * and lifetime bound the routines started through it. Bell covers calls made by method name, both
 * delayed and sent as messages.
 */
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scheduler.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Platform;

namespace {

/// Starts routines; it has no hooks of its own.
class Host : public Component {
    DESCRIBED(Host, Component)
};
void Host::Describe(Type<Host>&) {}
DEFINE_TYPE(Host)

/// Counts the rings that reach it by name.
class Bell : public Component {
    DESCRIBED(Bell, Component)

public:
    void Ring() { ++rings; }
    int rings = 0;
};
void Bell::Describe(Type<Bell>& type) {
    // Makes Ring reachable by its name, which Invoke and SendMessage depend on in the last test.
    METHODS(type, Ring);
}
DEFINE_TYPE(Bell)

class RoutineTest : public ::testing::Test {
public:
    // Step completes the load before the object is created, so each test starts with a live Host
    // in the running scene.
    void SetUp() override {
        fixture.AddScene("Main", [](Scene&) {});
        fixture.runtime().Scenes().LoadScene("Main");
        fixture.Step();
        object = &SceneObject::Create("Host");
        host = &object->AddComponent<Host>();
    }

    // Public access is needed here: the tests' lambdas reach the members through a RoutineTest&,
    // and C++ refuses protected access through a base reference from a derived fixture.
    int64_t Frame() { return fixture.runtime().time.frameCount; }

    Testing::RuntimeFixture fixture;
    SceneObject* object = nullptr;
    Host* host = nullptr;
    std::vector<std::string> calls;
};

// Has no wait inside, so it finishes without giving up the frame. The text is taken by value and
// so lives in the coroutine's own frame, while the log is only referenced and must outlive the
// task.
Task<> Note(std::vector<std::string>& calls, std::string text) {
    calls.push_back(text);
    co_return;
}

Task<int> Answer() {
    co_return 42;
}

TEST_F(RoutineTest, RunsInsideItsStarterUpToItsFirstWaitAndEachWaitYieldsWhereItShould) {
    // Takes the test as a parameter instead of capturing it, because parameters are kept in the
    // coroutine frame whereas captures stay in the lambda object.
    auto routine = [](RoutineTest& test) -> Task<> {
        test.calls.push_back("start@" + std::to_string(test.Frame()));
        co_await Delay(0);
        co_await Note(test.calls, "finished task");
        int answer = co_await Answer();
        test.calls.push_back("answer " + std::to_string(answer) + "@" + std::to_string(test.Frame()));
        // The first wait that really suspends: zero seconds still means the next frame, unlike
        // Delay(0) above.
        co_await Seconds(0);
        test.calls.push_back("zero seconds@" + std::to_string(test.Frame()));
        bool tested = false;
        // The condition is true from the start, yet the routine goes on one frame later, at offset
        // 2, since the wait began during frame 1.
        co_await WaitUntil([&tested] {
            tested = true;
            return true;
        });
        test.calls.push_back(std::string("condition@") + std::to_string(test.Frame()));
        // Begun at offset 2, so two frames lead to offset 4, which the final Step(2) reaches.
        co_await Frames(2);
        test.calls.push_back("two frames@" + std::to_string(test.Frame()));
    };
    int64_t start = Frame();
    RoutineHandle handle = host->StartRoutine(routine(*this));
    ASSERT_EQ(calls.size(), 3u) << "Delay(0) and a finished task go on at once";
    EXPECT_TRUE(handle.Running());
    fixture.Step();
    fixture.Step();
    fixture.Step(2);
    auto at = [start](const char* what, int64_t offset) {
        return what + std::to_string(start + offset);
    };
    EXPECT_EQ(calls,
              (std::vector<std::string>{at("start@", 0), "finished task", at("answer 42@", 0),
                                        at("zero seconds@", 1), at("condition@", 2), at("two frames@", 4)}));
    EXPECT_FALSE(handle.Running());
}

TEST_F(RoutineTest, ARoutineMayFinishInsideItsStarterAndWaitingForItGoesOnAtOnce) {
    RoutineHandle quick = host->StartRoutine(Note(calls, "quick"));
    // The handle converts to true because a routine was started, although that routine is already
    // over. A refused start gives a false handle instead.
    EXPECT_TRUE(quick);
    EXPECT_FALSE(quick.Running());
    auto follower = [](RoutineHandle quick, std::vector<std::string>& calls) -> Task<> {
        co_await WaitFor(quick);
        calls.push_back("followed at once");
    };
    host->StartRoutine(follower(quick, calls));
    // No Step occurs in this test, so both entries must have been written inside the StartRoutine
    // calls.
    EXPECT_EQ(calls, (std::vector<std::string>{"quick", "followed at once"}));
}

TEST_F(RoutineTest, WaitsResumeInTheOrderTheyBegan) {
    auto waiter = [](std::vector<std::string>& calls, std::string name, double seconds) -> Task<> {
        co_await Seconds(seconds);
        calls.push_back(name);
    };
    // Started first but due last. The two zero waits are due in the same frame, and between them
    // the starting order decides.
    host->StartRoutine(waiter(calls, "late", 0.05));
    host->StartRoutine(waiter(calls, "first", 0.0));
    host->StartRoutine(waiter(calls, "second", 0.0));
    fixture.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    fixture.Step(3);
    EXPECT_EQ(calls.back(), "late");
}

TEST_F(RoutineTest, StoppingFromInsideSeveralRoutinesDeepDropsAtTheNextWait) {
    RoutineHandle outer;
    RoutineHandle fresh;
    auto survivor = [](std::vector<std::string>& calls) -> Task<> {
        co_await NextFrame();
        calls.push_back("fresh resumed");
    };
    // Captures by reference, and the coroutine reaches those captures through the lambda object.
    // The lambda must therefore stay a named local that outlives the routine, as must the two
    // below.
    auto innermost = [&](RoutineTest& test) -> Task<> {
        // Stops the routine at the bottom of the current call chain: top started middle, which
        // started this one, so top is still running underneath.
        test.host->StopRoutine(outer);
        test.calls.push_back("inner stopped outer");
        fresh = test.host->StartRoutine(survivor(test.calls));
        co_await NextFrame();
        test.calls.push_back("inner resumed");
    };
    auto middle = [&](RoutineTest& test) -> Task<> {
        test.host->StartRoutine(innermost(test));
        test.calls.push_back("middle goes on");
        co_await NextFrame();
        test.calls.push_back("middle resumed");
    };
    auto top = [&](RoutineTest& test) -> Task<> {
        // This wait is needed so that StartRoutine can return and fill in outer before innermost
        // uses it.
        co_await NextFrame();
        test.host->StartRoutine(middle(test));
        test.calls.push_back("outer runs on to its wait");
        // The stop takes effect here. Top ran on after being stopped, but it is not resumed, so
        // "outer resumed" is missing from the log.
        co_await NextFrame();
        test.calls.push_back("outer resumed");
    };
    outer = host->StartRoutine(top(*this));
    fixture.Step();
    EXPECT_FALSE(outer.Running());
    fixture.Step(2);
    // The last three entries follow the order in which the waits began: the survivor waits first,
    // then innermost, then middle as the calls unwind.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"inner stopped outer", "middle goes on", "outer runs on to its wait",
                                        "fresh resumed", "inner resumed", "middle resumed"}))
        << "routines started after the stop live";
}

TEST_F(RoutineTest, DestroyingTheOwnerFromInsideARoutineNeverFreesARunningFrame) {
    auto child = [](RoutineTest& test) -> Task<> {
        std::string local = "still readable";
        // Destroys the owner while this routine and its parent are both still executing. From here
        // on the routines use only their locals and the log, not the object or its Host.
        DestroyNow(test.object);
        // The string lives in the coroutine frame, so reading it shows that the frame has outlived
        // the owner.
        test.calls.push_back(local);
        co_await NextFrame();
        test.calls.push_back("child resumed");
    };
    auto parent = [&](RoutineTest& test) -> Task<> {
        co_await NextFrame();
        std::string local = "parent after";
        test.host->StartRoutine(child(test));
        test.calls.push_back(local);
        co_await NextFrame();
        test.calls.push_back("parent resumed");
    };
    host->StartRoutine(parent(*this));
    fixture.Step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"still readable", "parent after"}));
    // Neither routine may leave a wait behind: both reached one after the owner was gone, and both
    // were dropped.
    EXPECT_EQ(fixture.runtime().GetScheduler().WaitingCount(), 0);
}

TEST_F(RoutineTest, RoutinesEndWithTheObjectsActivityAndTasksWithTheirOwnerOrToken) {
    auto ticker = [](std::vector<std::string>& calls, std::string name) -> Task<> {
        // Has no end of its own, so a ticker stops only when it is dropped from outside.
        for (;;) {
            co_await NextFrame();
            calls.push_back(name);
        }
    };
    CancellationToken token;
    RoutineHandle routine = host->StartRoutine(ticker(calls, "routine"));
    RoutineHandle task = host->StartTask(ticker(calls, "task"));
    RoutineHandle cancelled = host->StartTask(ticker(calls, "cancelled"), token);
    host->SetEnabled(false);
    fixture.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"routine", "task", "cancelled"}))
        << "disabling only the component ends nothing";
    token.Cancel();
    // Ends what StartRoutine began but not what StartTask began; the token has already cancelled
    // one of the two tasks, which leaves a single ticker.
    object->SetActive(false);
    EXPECT_FALSE(routine.Running());
    EXPECT_FALSE(host->StartRoutine(ticker(calls, "refused"))) << "no routine starts on an inactive object";
    calls.clear();
    fixture.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"task"}));
    EXPECT_FALSE(cancelled.Running());
    // Destruction is deferred, so the task ticks once more in the first of the two frames and is
    // gone in the second. That accounts for exactly one further "task".
    Destroy(object);
    fixture.Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"task", "task"})) << "a task ends silently with its owner";
    EXPECT_FALSE(task.Running());
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    fixture.log.Expect(LogLevel::Error, "A routine ended with an exception: the lamp broke");
    auto breaks = []() -> Task<> {
        co_await NextFrame();
        throw std::runtime_error("the lamp broke");
    };
    auto faulty = [&](std::vector<std::string>& calls) -> Task<> {
        // The exception is thrown in the inner task and passes through this co_await into the
        // outer routine, so the line after it does not run.
        co_await breaks();
        calls.push_back("after the fault");
    };
    auto healthy = [](std::vector<std::string>& calls) -> Task<> {
        // Two waits carry this routine past the frame of the fault, showing that the others go on.
        co_await NextFrame();
        co_await NextFrame();
        calls.push_back("healthy");
    };
    RoutineHandle broken = host->StartRoutine(faulty(calls));
    host->StartRoutine(healthy(calls));
    fixture.Step(3);
    EXPECT_FALSE(broken.Running());
    EXPECT_EQ(calls, (std::vector<std::string>{"healthy"}));
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeThisFrameUnlessBegunInTheEndOfFramePhase) {
    auto routine = [](RoutineTest& test) -> Task<> {
        co_await NextFrame();
        // Taken after the first resumption, so the offsets count from the frame in which the
        // end-of-frame wait begins.
        int64_t begun = test.Frame();
        co_await EndOfFrame();
        test.calls.push_back("first +" + std::to_string(test.Frame() - begun));
        // Begun while the end-of-frame phase is already running, so it resumes in that phase of
        // the next frame, giving +1.
        co_await EndOfFrame();
        test.calls.push_back("second +" + std::to_string(test.Frame() - begun));
    };
    host->StartRoutine(routine(*this));
    fixture.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first +0"}));
    fixture.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first +0", "second +1"}));
}

TEST_F(RoutineTest, AConditionThatThrowsEndsOnlyItsRoutine) {
    fixture.log.Expect(LogLevel::Error, "A routine ended with an exception");
    SceneObject& door = SceneObject::Create("Door");
    Ref<SceneObject> watched(door);
    auto watcher = [](Ref<SceneObject> watched, std::vector<std::string>& calls) -> Task<> {
        // The door is active at first, so the condition is false and is asked again. Once the door
        // is destroyed, the reference is empty and using it throws inside the condition.
        co_await WaitUntil([watched] { return !watched->ActiveSelf(); });
        calls.push_back("watcher resumed");
    };
    auto ticker = [](std::vector<std::string>& calls, std::string name) -> Task<> {
        for (;;) {
            co_await NextFrame();
            calls.push_back(name);
        }
    };
    // One ticker is started on either side of the watcher, so a frame cut short by the exception
    // would lose an "after" entry.
    host->StartRoutine(ticker(calls, "before"));
    RoutineHandle broken = host->StartRoutine(watcher(watched, calls));
    host->StartRoutine(ticker(calls, "after"));
    fixture.Step();
    DestroyNow(&door);
    fixture.Step(2);
    EXPECT_FALSE(broken.Running());
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after", "before", "after", "before", "after"}))
        << "the empty reference in the condition ends the watcher, and the frame goes on";
}

TEST_F(RoutineTest, AnInvokeCallsByNameLaterAndCanBeCancelled) {
    Bell& bell = object->AddComponent<Bell>();
    bell.Invoke("Ring", 0.1f);
    bell.Invoke("Missing", 0.0f);
    EXPECT_TRUE(bell.IsInvoking("Ring"));
    // Three steps of 0.05 make 0.15 seconds, past the 0.1 asked for. The call to "Missing" is used
    // up as well, without a ring, so nothing is pending afterwards.
    fixture.Step(3, 0.05);
    EXPECT_EQ(bell.rings, 1);
    EXPECT_FALSE(bell.IsInvoking());
    bell.Invoke("Ring", 0.1f);
    bell.Invoke("Ring", 0.2f);
    // One call removes both pending rings. The ten steps below cover 0.5 seconds, well past the
    // later delay of 0.2.
    bell.CancelInvoke("Ring");
    EXPECT_FALSE(bell.IsInvoking("Ring"));
    fixture.Step(10, 0.05);
    EXPECT_EQ(bell.rings, 1);

    SceneObject& tower = SceneObject::Create("Tower");
    Bell& top = tower.AddComponent<Bell>();
    object->SetParent(&tower);
    tower.SendMessage("Ring");
    EXPECT_EQ(top.rings, 1);
    EXPECT_EQ(bell.rings, 1) << "descendants only when asked";
    // The third argument extends the message to descendants, so the bell on the child rings as
    // well as the one on the tower.
    tower.SendMessage("Ring", {}, true);
    EXPECT_EQ(top.rings, 2);
    EXPECT_EQ(bell.rings, 2);
}

} // namespace
