/*
 * Runs tweens through the fixture's frames and checks when they start, how they ease, in what
 * order they update and how they end. A tween reads and writes a float of the test body through
 * two lambdas that hold references to it, so no frame may run after that float has gone. Time
 * moves only when Step is called, in frames of 0.1 s. Mover supplies a component on which
 * coroutines can wait for a tween, and the last test chains tweens into a sequence.
 */
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/tween.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace {

/// Owns the routines that await tweens.
class Mover : public Component {
    DESCRIBED(Mover, Component)
};
void Mover::Describe(Type<Mover>&) {}
DEFINE_TYPE(Mover)

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.AddScene("Main", [](Scene&) {});
        fixture.runtime().Scenes().LoadScene("Main");
        fixture.Step();
    }

    // The value is captured by reference and has to outlive the tween. The linear ease replaces
    // the default one, so that progress is in proportion to time.
    Tween Linear(float& value, float to, float duration) {
        return TweenFloat([&value] { return value; }, [&value](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }

    /// Frames of 0.1 s, which add up exactly enough for these tests.
    void Step(int frames = 1) { fixture.Step(frames, 0.1); }

    Testing::RuntimeFixture fixture;
};

TEST_F(TweenTest, ReadsItsStartValueWhenItBeginsAfterItsDelay) {
    float value = 0.0f;
    Linear(value, 10.0f, 1.0f).SetDelay(0.25f);
    // Two frames make 0.2 s, short of the 0.25 s delay.
    Step(2);
    EXPECT_EQ(value, 0.0f) << "still in its delay";
    // Changed during the delay to show when the start is read. Had 0 been taken at creation, the
    // tween would be at most 0.15 s along after the next two frames, near 1.5, and the check
    // against 5 would fail.
    value = 5.0f;
    Step(2);
    EXPECT_GT(value, 5.0f) << "it began from the value it found";
    Step(10);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, TweensUpdateInCreationOrderAndNeverReplaceEachOther) {
    float value = 0.0f;
    std::vector<std::string> order;
    Linear(value, 100.0f, 1.0f).OnUpdate([&] { order.push_back("first"); });
    Linear(value, -100.0f, 1.0f).OnUpdate([&] { order.push_back("second"); });
    Step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    // With the first frame this makes 2.1 s, well past the end of both one-second tweens.
    Step(20);
    EXPECT_EQ(value, -100.0f) << "both ran to the end; the later one wrote last";
    EXPECT_EQ(fixture.runtime().Tweens().Count(), 0);
}

TEST_F(TweenTest, AZeroLengthTweenAppliesAtTheNextTweenUpdate) {
    float value = 1.0f;
    Tween tween = Linear(value, 7.0f, 0.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(tween.Active());
    Step();
    EXPECT_EQ(value, 7.0f);
    EXPECT_TRUE(tween.Completed());
}

TEST_F(TweenTest, IsUnclampedAndUsesOutQuadByDefault) {
    float value = 0.0f;
    TweenFloat([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75. It takes six frames, not five, to get there,
    // so one frame passes without progress; step counts need a frame to spare.
    Step(6);
    EXPECT_NEAR(value, 1.0f - 0.5f * 0.5f, 1e-4) << "OutQuad halfway";
    float overshoot = 0.0f;
    // The later SetEase replaces the linear one that the helper set. OutBack runs past its end
    // value before settling on it.
    Linear(overshoot, 1.0f, 1.0f).SetEase(Ease::OutBack);
    Step(8);
    EXPECT_GT(overshoot, 1.0f);
}

TEST_F(TweenTest, KillingWithAndWithoutCompletion) {
    float plain = 0.0f;
    float completed = 0.0f;
    int plainCompletions = 0;
    int completions = 0;
    Tween a = Linear(plain, 10.0f, 1.0f).OnComplete([&] { ++plainCompletions; });
    Tween b = Linear(completed, 10.0f, 1.0f).OnComplete([&] { ++completions; });
    Step(4);
    float where = plain;
    a.Kill();
    b.Kill(true);
    // The second kill finds the tween already ended and must not count another completion.
    b.Kill(true);
    // Ten more frames would have carried a live tween to its end, so an unchanged value shows that
    // the first one really stopped.
    Step(10);
    EXPECT_EQ(plain, where) << "killed, it stays where it was";
    EXPECT_EQ(plainCompletions, 0);
    EXPECT_EQ(completed, 10.0f) << "killed with completion, it jumps to the end";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.Active());
}

TEST_F(TweenTest, DiesWithItsTargetAndDropsARoutineThatAwaitsItWhenKilled) {
    SceneObject& object = SceneObject::Create("Box");
    // The component sits on an object of its own, so destroying the box ends the tween but leaves
    // the routines' owner alive.
    Mover& mover = SceneObject::Create("Mover").AddComponent<Mover>();
    Tween move = TweenPosition(object.GetTransform(), {10, 0, 0}, 1.0f);
    float value = 0.0f;
    Tween killed = Linear(value, 1.0f, 1.0f);
    std::vector<std::string> calls;
    // The tween and the name are taken by value and so live in the coroutine's frame across the
    // wait. The list is a reference and must outlive the routine.
    auto awaiting = [](Tween tween, std::vector<std::string>& calls, std::string name) -> Task<> {
        co_await tween;
        calls.push_back(name);
    };
    RoutineHandle first = mover.StartRoutine(awaiting(move, calls, "move"));
    RoutineHandle second = mover.StartRoutine(awaiting(killed, calls, "killed"));
    Step(2);
    // Two ways to end a tween early: its target dies, or it is killed. In both cases the waiting
    // routine is dropped rather than resumed, so neither name is recorded.
    DestroyNow(&object);
    killed.Kill();
    Step(3);
    EXPECT_FALSE(move.Active()) << "its target died";
    EXPECT_FALSE(first.Running());
    EXPECT_FALSE(second.Running());
    EXPECT_TRUE(calls.empty());

    float done = 0.0f;
    // For contrast, a tween that completes does resume its routine, on the same component as
    // before.
    mover.StartRoutine(awaiting(Linear(done, 1.0f, 0.2f), calls, "completed"));
    Step(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"completed"}));
}

TEST_F(TweenTest, ASequenceRunsItsPartsInTurnAndTogether) {
    float a = 0.0f;
    float b = 0.0f;
    std::vector<std::string> calls;
    Tween sequence = Sequence();
    // Append puts the first part at 0 to 0.5 s and Join runs the second beside it, adding no
    // length. The callback falls at 0.5 s and the interval ends at 0.5 + 0.3 = 0.8 s.
    sequence.Append(Linear(a, 1.0f, 0.5f)).Join(Linear(b, 1.0f, 0.5f));
    sequence.AppendCallback([&] { calls.push_back(std::to_string(a) + "," + std::to_string(b)); });
    sequence.AppendInterval(0.3f).OnComplete([&] { calls.push_back("done"); });
    EXPECT_NEAR(sequence.Duration(), 0.8f, 1e-6);
    // Seven frames lie beyond the callback but before the end, so "done" must not be there yet.
    Step(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"1.000000,1.000000"}));
    Step(3);
    EXPECT_EQ(calls.back(), "done");
}

} // namespace
