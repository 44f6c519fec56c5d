/*
 * These tests drive the animation runtime one frame at a time and check what it writes into scene
 * objects. Each builds clips from curves and plays them through an Animator, which runs a
 * controller's states and transitions, or through a ClipPlayer, which plays clips directly.
 * Stepping the fixture advances time; the tests then read transforms, component fields and the
 * logs left by clip events. Small components defined here receive keyed values and named calls.
 * Because constant curves and simple fractions of a second are used, nearly every expected number
 * can be worked out by hand.
 */
#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/base/strings.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Platform;

namespace {

/// Stands in for a sprite: a colour, a frame number and a flag, keyed only through its description.
class Tint : public Component {
    DESCRIBED(Tint, Component)
public:
    Color color = Color::White();
    int frame = 0;
    bool visible = true;
};
// Curves reach these fields by the names listed here, with a dotted suffix for a part of a field,
// as in "color.a".
void Tint::Describe(Type<Tint>& type) {
    FIELDS(type, color, frame, visible);
}
DEFINE_TYPE(Tint)

/// Counts its enable and disable steps.
class Lamp : public Component {
    // Enabling happens as part of adding the component, so the enable count already stands at 1
    // before any clip plays.
    DESCRIBED(Lamp, Component)
public:
    int enables = 0;
    int disables = 0;

protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};
// No fields are listed, yet a clip can still key "enabled" on a Lamp: that name does not depend on
// this description.
void Lamp::Describe(Type<Lamp>&) {}
DEFINE_TYPE(Lamp)

/// Every footstep heard, by the name of the object that heard it.
std::vector<std::string> heard;

/// Counts the calls that clip events make by name.
class Listener : public Component {
    DESCRIBED(Listener, Component)
public:
    void Footstep() {
        log.push_back("Footstep");
        heard.push_back(Owner().name);
    }
    // The argument becomes part of the entry, so a log line proves both the call and the value
    // passed: an event with intValue 7 leaves "Mark7".
    void Mark(int value) { log.push_back("Mark" + std::to_string(value)); }
    std::vector<std::string> log;
    // Lets a test run code in the update phase of a frame, ahead of the animators acting in that
    // same frame.
    std::function<void()> onUpdate;

protected:
    void OnUpdate() override {
        // Most tests leave the hook unset, and calling an empty std::function throws.
        if (onUpdate) {
            onUpdate();
        }
    }
};
void Listener::Describe(Type<Listener>& type) {
    // Clip events find their target by these names; an event naming something else calls nothing
    // here.
    METHODS(type, Footstep, Mark);
}
DEFINE_TYPE(Listener)

AnimationCurve Hold(float value) {
    // The curve spans 0 to 1 s, the same length as the clips built below, and gives the same value
    // throughout. Blend results then depend on weights alone, not on how far a clip has run.
    return AnimationCurve::Constant(0.0f, 1.0f, value);
}

class AnimationTest : public ::testing::Test {
protected:
    // An empty scene is loaded and one frame is run before the test body, so objects are created
    // with the scene already requested and stepped once.
    void SetUp() override {
        fixture.AddScene("Main", [](Scene&) {});
        fixture.runtime().Scenes().LoadScene("Main");
        fixture.Step();
    }

    /// A one-second clip that keys the object's x.
    AnimationClip& Clip(std::string name, AnimationCurve x, WrapMode wrap = WrapMode::Once) {
        // Clips are held through unique_ptr because states and players keep their raw addresses;
        // growing the vector moves the pointers and leaves the clips where they are.
        auto& clip = *clips.emplace_back(std::make_unique<AnimationClip>());
        clip.name = std::move(name);
        // With a length of one second, seconds and normalised time have the same value, which the
        // expected numbers below rely on.
        clip.length = 1.0f;
        clip.wrapMode = wrap;
        // The empty path means the object that carries the player; a child is reached by its name,
        // and deeper ones by names joined with a slash.
        clip.SetCurve("", "Transform", "localPosition.x", std::move(x));
        return clip;
    }

    // The loop flag here decides whether an Animator repeats the clip, whatever the clip's own
    // wrapMode: clips from Clip() default to Once, yet they loop in a state left at loop = true.
    // ClipPlayer goes by wrapMode instead.
    static AnimatorState State(std::string name, AnimationClip& clip, bool loop = true) {
        AnimatorState state;
        state.name = std::move(name);
        state.clip = &clip;
        state.loop = loop;
        return state;
    }

    // The states are copied in, so transitions must be added to a local AnimatorState before it is
    // passed here; later edits to the local have no effect. Parameters, further layers and Any
    // State transitions go in through the returned reference, before an animator is attached.
    AnimatorController& Controller(std::vector<AnimatorState> states) {
        auto& controller = *controllers.emplace_back(std::make_unique<AnimatorController>());
        controller.layers.push_back({"Base", 1.0f, "", std::move(states), {}});
        return controller;
    }

    // The animator gets a plain pointer, so several animators can run one controller while the
    // fixture keeps ownership of it.
    Animator& AddAnimator(SceneObject& object, AnimatorController& controller) {
        auto& animator = object.AddComponent<Animator>();
        animator.controller = &controller;
        return animator;
    }

    // Reads the local x, the field the curves write, so a parent's movement does not enter the
    // result.
    static float X(SceneObject& object) { return object.GetTransform().LocalPosition().x; }

    Testing::RuntimeFixture fixture;
    std::vector<std::unique_ptr<AnimationClip>> clips;
    std::vector<std::unique_ptr<AnimatorController>> controllers;
};

TEST_F(AnimationTest, ClipKeysATransformAndASpriteThroughTheirDescriptions) {
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& body = SceneObject::Create("Body");
    body.SetParent(&root);
    Tint& tint = body.AddComponent<Tint>();

    AnimationClip& clip = Clip("Walk", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f));
    // The curve arguments run start time, start value, end time, end value: alpha falls from 1 to
    // 0 and is 0.5 at half a second.
    clip.SetCurve("Body", "Tint", "color.a", AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    clip.SetCurve("Body", "Tint", "frame",
                  AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {0.5f, 3.0f, 1.0f, 1.0f}}));
    clip.SetCurve("Body", "Tint", "visible",
                  AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {0.75f, 0.0f, 0.0f, 0.0f}}));
    clip.SetCurve("Body", "Transform", "localRotation.y", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    // Names that lead nowhere are skipped without a word.
    clip.SetCurve("Nobody", "Tint", "color.a", Hold(9.0f));
    // A path must end at a single value the component has: "q" is no channel, "color" is a whole
    // colour, Body has no Sprite, and an int has no "x". All use the value 9, so a stray write
    // would upset the checks below.
    clip.SetCurve("Body", "Tint", "color.q", Hold(9.0f));
    clip.SetCurve("Body", "Tint", "color", Hold(9.0f));
    clip.SetCurve("Body", "Sprite", "color.a", Hold(9.0f));
    clip.SetCurve("Body", "Tint", "frame.x", Hold(9.0f));

    auto& player = root.AddComponent<ClipPlayer>();
    player.clip = &clip;
    ASSERT_TRUE(player.Play());
    // Thirty frames at the default step of 1/60 s reach 0.5 s, half way along the curve from 0 to
    // 10, hence x = 5.
    fixture.Step(30);

    EXPECT_NEAR(X(root), 5.0f, 1e-3f);
    EXPECT_NEAR(root.GetTransform().Position().x, 5.0f, 1e-3f) << "the cached world pose follows the field";
    // Body has no offset of its own, so its world x equals the parent's only if moving the root
    // also refreshes its children.
    EXPECT_NEAR(body.GetTransform().Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(tint.color.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(tint.color.r, 1.0f) << "only the keyed channel moves";
    EXPECT_EQ(tint.frame, 3) << "ints step to the last key passed";
    EXPECT_TRUE(tint.visible);
    Quaternion turn = body.GetTransform().LocalRotation();
    // Only y is keyed, so the raw value is y = 0.5 beside w = 1. Normalising changes both but
    // keeps their ratio, which is why the ratio is checked and not y itself.
    EXPECT_NEAR(turn.y / turn.w, 0.5f, 1e-3f);
    EXPECT_NEAR(glm::length(turn), 1.0f, 1e-5f) << "a rotation keyed by its floats stays a rotation";

    // Sixty-one frames in total carry the time just past the one-second end and past the key at
    // 0.75 s that turns visible off.
    fixture.Step(31);
    EXPECT_FLOAT_EQ(X(root), 10.0f);
    EXPECT_FALSE(tint.visible);
    EXPECT_FALSE(player.IsPlaying()) << "a clip played once stops at its end, holding its last pose";
}

TEST_F(AnimationTest, AKeyedEnabledFlagRunsTheComponentsEnableAndDisableSteps) {
    SceneObject& object = SceneObject::Create("Post");
    Lamp& lamp = object.AddComponent<Lamp>();
    ASSERT_EQ(lamp.enables, 1);
    AnimationClip& clip = Clip("Blink", Hold(0.0f));
    // The flag is already on at time 0 and the key at 0.8 s repeats the off value, so neither may
    // cause a step. Just two changes remain: off at 0.4 s and on at 1 s.
    clip.SetCurve("", "Lamp", "enabled",
                  AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f},
                                  {0.4f, 0.0f, 0.0f, 0.0f},
                                  {0.8f, 0.0f, 0.0f, 0.0f},
                                  {1.0f, 1.0f, 0.0f, 0.0f}}));
    auto& player = object.AddComponent<ClipPlayer>();
    player.clip = &clip;
    ASSERT_TRUE(player.Play());
    // Six frames of 0.1 s end near 0.6 s, between the two off keys; the next six run past the end,
    // where the last key turns the lamp on again.
    fixture.Step(6, 0.1);
    EXPECT_FALSE(lamp.Enabled());
    EXPECT_EQ(lamp.disables, 1);
    fixture.Step(6, 0.1);
    EXPECT_TRUE(lamp.Enabled());
    EXPECT_EQ(lamp.enables, 2) << "each change once, and none while the flag holds";
    EXPECT_EQ(lamp.disables, 1);
}

TEST_F(AnimationTest, EventsFireOnceEachTimeTheyArePassedAcrossLoops) {
    SceneObject& object = SceneObject::Create("Walker");
    Listener& listener = object.AddComponent<Listener>();
    AnimationClip& loop = Clip("Loop", Hold(0.0f));
    loop.AddEvent({.time = 0.0f, .method = "Footstep"});
    loop.AddEvent({.time = 0.5f, .method = "Mark", .argument = CallArgument::Kind::Int, .intValue = 7});
    // Shares its time with the Mark event, so the log also shows that an unknown method neither
    // stops its neighbour nor leaves an entry.
    loop.AddEvent({.time = 0.5f, .method = "NoSuchMethod"});
    AddAnimator(object, Controller({State("Loop", loop)}));

    fixture.Step(1, 0.25);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"Footstep"}))
        << "an event at the start fires as it begins";
    fixture.Step(1, 0.25);
    // The log is read at 0.75 s, not at 0.5 s, so the check does not depend on which side of a
    // frame boundary an event lying exactly on it belongs to.
    fixture.Step(1, 0.25);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"Footstep", "Mark7"}));
    fixture.Step(1, 0.25);
    // Time is now 1.25 s, a quarter into the second loop.
    fixture.Step(1, 0.25);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"Footstep", "Mark7", "Footstep"}))
        << "the loop's end passes its start again";
    listener.log.clear();
    // This one frame goes from 1.25 s to 3.25 s and passes 1.5, 2.0, 2.5 and 3.0 s, which gives
    // Mark, Footstep, Mark, Footstep.
    fixture.Step(1, 2.0);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"Mark7", "Footstep", "Mark7", "Footstep"}))
        << "a long frame passes each event once per loop, in order";

    listener.log.clear();
    fixture.runtime().time.timeScale = 0.0f;
    fixture.Step(3);
    EXPECT_TRUE(listener.log.empty()) << "standing still passes nothing";
}

TEST_F(AnimationTest, AnimatorsStepInTheOrderTheyWereMade) {
    AnimationClip& step = Clip("Step", Hold(0.0f));
    step.AddEvent({.time = 0.0f, .method = "Footstep"});
    AnimatorController& controller = Controller({State("Step", step)});
    std::vector<Animator*> animators;
    for (const char* name : {"First", "Second", "Third"}) {
        SceneObject& object = SceneObject::Create(name);
        object.AddComponent<Listener>();
        animators.push_back(&AddAnimator(object, controller));
    }
    // The first two animators drop out in different ways, one by its own flag and one through its
    // object, and come back in reverse. If stepping followed the latest enabling, the order would
    // be Third, Second, First.
    animators[0]->SetEnabled(false);
    animators[1]->Owner().SetActive(false);
    fixture.Step();
    animators[1]->Owner().SetActive(true);
    animators[0]->SetEnabled(true);
    // Drops the footsteps from the earlier frame, leaving just those of the restarted states.
    heard.clear();
    for (Animator* animator : animators) {
        // The explicit start time matters: without it, Play on the state already running keeps its
        // time, and the event at 0 would not be passed again.
        animator->Play("Step", 0, 0.0f);
    }
    fixture.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"First", "Second", "Third"}));
}

TEST_F(AnimationTest, AClipPlayedOncePassesItsEventsOnce) {
    SceneObject& object = SceneObject::Create("Door");
    Listener& listener = object.AddComponent<Listener>();
    AnimationClip& open = Clip("Open", Hold(0.0f));
    open.AddEvent({.time = 1.0f, .method = "Footstep"});
    Animator& animator = AddAnimator(object, Controller({State("Open", open, false)}));

    // Four frames of 0.5 s reach 2 s, twice the clip's length. The event sits exactly at the end,
    // so it must fire on arrival and stay silent while time runs on.
    fixture.Step(4, 0.5);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"Footstep"}));
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 2.0f) << "normalised time runs on past 1";
}

TEST_F(AnimationTest, ATriggerStaysSetUntilATransitionConsumesItWithinTheFrame) {
    SceneObject& object = SceneObject::Create("Hero");
    Listener& listener = object.AddComponent<Listener>();
    AnimatorState idle = State("Idle", Clip("Idle", Hold(0.0f)));
    AnimatorState jump = State("Jump", Clip("Jump", Hold(1.0f)));
    // A duration of 0 makes the switch immediate, with no frames spent blending.
    idle.transitions.push_back(
        {.destination = "Jump", .conditions = {{"Jump", ConditionMode::If, 0.0f}}, .duration = 0.0f});
    jump.transitions.push_back(
        {.destination = "Idle", .conditions = {{"Land", ConditionMode::If, 0.0f}}, .duration = 0.0f});
    AnimatorController& controller = Controller({idle, jump});
    controller.parameters = {{"Speed", AnimatorParameterType::Float},
                             {"Jump", AnimatorParameterType::Trigger},
                             {"Land", AnimatorParameterType::Trigger},
                             {"Grounded", AnimatorParameterType::Bool, 0.0f, 0, true},
                             {"Lives", AnimatorParameterType::Int, 0.0f, 3}};
    Animator& animator = AddAnimator(object, controller);

    std::vector<std::string> names;
    // Read before any frame has run with this animator: the parameters and their defaults are
    // available once the controller is assigned, in declaration order.
    for (const AnimatorParameter& parameter : animator.Parameters()) {
        names.push_back(parameter.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Speed", "Jump", "Land", "Grounded", "Lives"}));
    EXPECT_TRUE(animator.GetBool("Grounded"));
    EXPECT_EQ(animator.GetInteger("Lives"), 3);

    animator.SetTrigger("Land");
    fixture.Step(3);
    // GetBool also reads triggers, which lets the test see whether one is still pending.
    EXPECT_TRUE(animator.GetBool("Land")) << "no transition out of Idle reads it, so it waits";

    bool jumpNow = true;
    listener.onUpdate = [&] {
        // The hook runs in every later frame too, so the flag keeps Jump from being set again
        // after the transition has consumed it.
        if (jumpNow) {
            animator.SetTrigger("Jump");
            jumpNow = false;
        }
    };
    fixture.Step();
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Jump")) << "set in an update, acted on in that frame";
    EXPECT_FALSE(animator.GetBool("Jump"));
    EXPECT_FLOAT_EQ(X(object), 1.0f) << "the new state's pose is written in that frame too";
    // Land has been pending since Idle. Jump is the state whose transition reads it, so it takes
    // effect one frame after Jump is entered and is cleared by that transition.
    fixture.Step();
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle")) << "the waiting trigger acts once it can";
    EXPECT_FALSE(animator.GetBool("Land"));

    animator.SetTrigger("Jump");
    // A trigger withdrawn before the next frame must leave no trace, so Idle stays current.
    animator.ResetTrigger("Jump");
    fixture.Step();
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
}

TEST_F(AnimationTest, ConditionsAndExitTimeChooseTheTransition) {
    SceneObject& object = SceneObject::Create("Hero");
    AnimatorState idle = State("Idle", Clip("Idle", Hold(0.0f)));
    AnimatorState run = State("Run", Clip("Run", Hold(1.0f)));
    AnimatorState wave = State("Wave", Clip("Wave", Hold(2.0f)), false);
    idle.transitions.push_back(
        {.destination = "Run", .conditions = {{"Speed", ConditionMode::Greater, 0.5f}}, .duration = 0.0f});
    // No conditions here: reaching the exit time is enough. It is in normalised time, so 1 means
    // the end of the clip.
    wave.transitions.push_back(
        {.destination = "Idle", .hasExitTime = true, .exitTime = 1.0f, .duration = 0.0f});
    AnimatorController& controller = Controller({idle, run, wave});
    controller.layers[0].anyStateTransitions.push_back(
        {.destination = "Wave", .conditions = {{"Lives", ConditionMode::Equals, 0.0f}}, .duration = 0.0f});
    controller.parameters = {{"Speed", AnimatorParameterType::Float},
                             {"Lives", AnimatorParameterType::Int, 0.0f, 1}};
    Animator& animator = AddAnimator(object, controller);

    animator.SetFloat("Speed", 0.5f);
    fixture.Step();
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle")) << "Greater is strict";
    animator.SetFloat("Speed", 0.6f);
    fixture.Step();
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Run"));

    animator.SetInteger("Lives", 0);
    fixture.Step();
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Wave")) << "Any State transitions reach every state";
    // Both values are put back so that nothing else fires: Lives at 0 would keep the Any State
    // condition true, and Speed above 0.5 would lead from Idle straight on to Run.
    animator.SetInteger("Lives", 1);
    animator.SetFloat("Speed", 0.0f);
    // Half a second in, Wave is still short of its exit time; the 32 frames after that bring the
    // total to 62, just past one second.
    fixture.Step(30, 1.0 / 60.0);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Wave")) << "waits for its exit time";
    fixture.Step(32, 1.0 / 60.0);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
}

TEST_F(AnimationTest, PlayingTheRunningStateKeepsItsTimeAndUnknownNamesAreHarmless) {
    SceneObject& object = SceneObject::Create("Hero");
    AnimatorController& controller =
        Controller({State("Idle", Clip("Idle", Hold(0.0f))),
                    State("Walk", Clip("Walk", AnimationCurve::Linear(0, 0, 1, 10)))});
    controller.parameters = {{"Speed", AnimatorParameterType::Float}};
    Animator& animator = AddAnimator(object, controller);

    animator.Play("Walk");
    fixture.Step(3, 0.25);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.75f);
    // Neither the name nor the hash gives a start time, so both calls must leave the running state
    // at 0.75.
    animator.Play("Walk");
    animator.Play(Animator::StringToHash("Walk"));
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.75f);
    animator.Play("Walk", 0, 0.25f);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.25f)
        << "a time given restarts it there";
    // From the restart at 0.25 another quarter second leads to 0.5, where the curve from 0 to 10
    // gives 5.
    fixture.Step(1, 0.25);
    EXPECT_FLOAT_EQ(X(object), 5.0f);

    // These calls cover unknown states by name and by hash, a layer that does not exist, unknown
    // parameters, and a Float addressed as a Bool and as a Trigger. The frame run afterwards shows
    // that Walk is still current.
    animator.Play("Nowhere");
    animator.Play(Animator::StringToHash("Nowhere"), 0);
    animator.Play("Walk", 9);
    animator.CrossFade("Nowhere", 0.5f);
    animator.SetFloat("Nope", 1.0f);
    animator.SetBool("Speed", true);
    animator.SetTrigger("Speed");
    EXPECT_FLOAT_EQ(animator.GetFloat("Nope"), 0.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.0f) << "a value of the wrong kind is ignored";
    EXPECT_FALSE(animator.HasParameter("Nope"));
    // Asking about a missing layer gives an empty result with hash 0, where a real state carries
    // the hash of its name.
    EXPECT_EQ(animator.GetCurrentStateInfo(5).nameHash, 0u);
    EXPECT_FALSE(animator.IsInTransition(-1));
    animator.SetLayerWeight(3, 1.0f);
    fixture.Step(1, 0.25);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Walk"));
    EXPECT_EQ(animator.GetCurrentStateInfo(0).nameHash, Text::Hash32("Walk"));

    Animator& empty = object.AddComponent<Animator>();
    empty.Play("Walk");
    empty.SetTrigger("Jump");
    fixture.Step();
    EXPECT_EQ(empty.LayerCount(), 0) << "an animator without a controller does nothing";
}

TEST_F(AnimationTest, CrossFadeAndLayersBlendByWeight) {
    SceneObject& object = SceneObject::Create("Hero");
    AnimatorController& controller =
        Controller({State("A", Clip("A", Hold(0.0f))), State("B", Clip("B", Hold(10.0f)))});
    controller.layers.push_back({"Upper", 0.5f, "", {State("C", Clip("C", Hold(20.0f)))}, {}});
    Animator& animator = AddAnimator(object, controller);
    // The upper layer is silenced first so that x shows the base layer's fade alone.
    animator.SetLayerWeight(1, 0.0f);

    fixture.Step();
    animator.CrossFade("B", 1.0f);
    EXPECT_TRUE(animator.IsInTransition(0));
    // Half of the one-second fade has passed: 0 × 0.5 + 10 × 0.5 = 5.
    fixture.Step(2, 0.25);
    EXPECT_FLOAT_EQ(animator.GetAnimatorTransitionInfo(0).normalizedTime, 0.5f);
    EXPECT_TRUE(animator.GetNextStateInfo(0).IsName("B"));
    EXPECT_FLOAT_EQ(X(object), 5.0f);
    animator.CrossFade("B", 1.0f);
    EXPECT_FLOAT_EQ(animator.GetAnimatorTransitionInfo(0).normalizedTime, 0.5f) << "fading into it already";
    fixture.Step(2, 0.25);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("B"));
    EXPECT_FLOAT_EQ(X(object), 10.0f);

    animator.CrossFade("A", 1.0f);
    // A quarter of the way from B to A: 10 × 0.75 + 0 × 0.25 = 7.5.
    fixture.Step(1, 0.25);
    EXPECT_FLOAT_EQ(X(object), 7.5f);
    animator.CrossFade("B", 1.0f);
    // A frame of zero length writes the pose without moving the fade on, so a jump caused by the
    // reversal itself would show here.
    fixture.Step(1, 0.0);
    EXPECT_FLOAT_EQ(X(object), 7.5f) << "fading back turns the fade around without a jump";
    EXPECT_TRUE(animator.GetNextStateInfo(0).IsName("B"));
    // B still held 0.75 of the weight when the fade turned, so the missing quarter takes 0.25 s,
    // not the full second requested.
    fixture.Step(1, 0.25);
    EXPECT_FLOAT_EQ(X(object), 10.0f);

    // The base layer gives 10 and the upper one 20, so half of each makes 15.
    animator.SetLayerWeight(1, 0.5f);
    fixture.Step(1, 0.25);
    EXPECT_FLOAT_EQ(X(object), 15.0f) << "a layer at half weight covers half of the layers beneath";
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.5f);
}

TEST_F(AnimationTest, UnscaledAnimatorsRunAtTimeScaleZero) {
    AnimatorController& controller =
        Controller({State("Walk", Clip("Walk", AnimationCurve::Linear(0, 0, 1, 10)))});
    SceneObject& scaled = SceneObject::Create("Scaled");
    SceneObject& unscaled = SceneObject::Create("Unscaled");
    SceneObject& off = SceneObject::Create("Off");
    AddAnimator(scaled, controller);
    AddAnimator(unscaled, controller).updateMode = AnimatorUpdateMode::UnscaledTime;
    Animator& disabled = AddAnimator(off, controller);
    disabled.updateMode = AnimatorUpdateMode::UnscaledTime;
    disabled.SetEnabled(false);

    fixture.runtime().time.timeScale = 0.0f;
    // Two frames of 0.25 s of unscaled time bring the clip to 0.5 s, x = 5, while scaled time
    // stands still.
    fixture.Step(2, 0.25);
    EXPECT_FLOAT_EQ(X(scaled), 0.0f);
    EXPECT_FLOAT_EQ(X(unscaled), 5.0f);
    EXPECT_FLOAT_EQ(X(off), 0.0f) << "a disabled animator writes nothing";
}

TEST_F(AnimationTest, TheIKPassSeesEveryPoseOfTheFrame) {
    SceneObject& hero = SceneObject::Create("Hero");
    SceneObject& cat = SceneObject::Create("Cat");
    AnimatorController& controller =
        Controller({State("Walk", Clip("Walk", AnimationCurve::Linear(0, 0, 1, 10)))});
    Animator& heroAnimator = AddAnimator(hero, controller);
    AddAnimator(cat, controller);
    // The cat's animator is made after the hero's and steps later. The callback must therefore run
    // once all poses are written: at the second frame it has to read the cat at 5, not at the 2.5
    // left by the first.
    heroAnimator.onIK.Subscribe([&](Animator& animator) {
        animator.SetLookAtPosition(cat.GetTransform().Position());
        animator.SetLookAtWeight(1.0f);
        animator.SetIKPosition(IKGoal::RightHand, {1.0f, 2.0f, 3.0f});
        animator.SetIKPositionWeight(IKGoal::RightHand, 0.5f);
    });
    fixture.Step(2, 0.25);
    EXPECT_FLOAT_EQ(heroAnimator.ik.lookAtPosition.x, 5.0f) << "the goal follows the other animator's pose";
    EXPECT_FLOAT_EQ(heroAnimator.ik.rightHand.positionWeight, 0.5f);
    EXPECT_FLOAT_EQ(heroAnimator.ik.Of(IKGoal::RightHand).position.z, 3.0f);
    // The callback sets the right hand alone; the other goals keep their zero weight.
    EXPECT_FLOAT_EQ(heroAnimator.ik.leftHand.positionWeight, 0.0f);
}

TEST_F(AnimationTest, ClipPlayerCrossFadesLayersAndWraps) {
    SceneObject& object = SceneObject::Create("Prop");
    auto& player = object.AddComponent<ClipPlayer>();
    // Playback is started by name below, so nothing may begin by itself.
    player.playAutomatically = false;
    player.clips = {&Clip("A", Hold(0.0f), WrapMode::Loop), &Clip("B", Hold(10.0f), WrapMode::Loop),
                    &Clip("Bob", AnimationCurve::Linear(0, 0, 1, 2), WrapMode::PingPong)};

    EXPECT_FALSE(player.Play("Nowhere"));
    player.CrossFade("Nowhere", 1.0f);
    ASSERT_TRUE(player.Play("A"));
    fixture.Step();
    player.CrossFade("B", 1.0f);
    // Half way through the fade both weights are 0.5, so 0 and 10 blend to 5.
    fixture.Step(2, 0.25);
    EXPECT_FLOAT_EQ(player.GetState("A")->weight, 0.5f);
    EXPECT_FLOAT_EQ(player.GetState("B")->weight, 0.5f);
    EXPECT_FLOAT_EQ(X(object), 5.0f);
    fixture.Step(2, 0.25);
    EXPECT_FALSE(player.IsPlaying("A")) << "a clip faded out stops";
    EXPECT_TRUE(player.IsPlaying("B"));
    EXPECT_FLOAT_EQ(X(object), 10.0f);

    // A state can be fetched and set up before its clip has played. The layer is chosen before
    // Play so that starting Bob does not stop B on layer 0.
    ClipState& bob = *player.GetState("Bob");
    bob.layer = 1;
    bob.blendMode = AnimationBlendMode::Additive;
    player.Play("Bob");
    EXPECT_TRUE(player.IsPlaying("B")) << "playing on another layer leaves this one alone";
    // The state's time runs on unwrapped to 1.5 s. Ping-pong folds that back to 0.5 s, where the
    // curve from 0 to 2 gives 1, and adding it to B's 10 makes 11.
    fixture.Step(3, 0.5);
    EXPECT_FLOAT_EQ(player.GetState("Bob")->time, 1.5f);
    EXPECT_FLOAT_EQ(X(object), 11.0f) << "ping-pong at 1.5 s is half way back, and adds to the layer beneath";

    player.GetState("B")->speed = 2.0f;
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    fixture.Step();
    EXPECT_FLOAT_EQ(X(object), 11.0f) << "stopping leaves the last pose";

    player.RemoveClip("A");
    EXPECT_FALSE(player.Play("A")) << "a removed clip stays removed";
    // Three clips were given and one removed, so the states of B and Bob remain, though both are
    // stopped.
    EXPECT_EQ(player.States().size(), 2u);
}

TEST_F(AnimationTest, AMixingTransformLimitsAClipToItsBranch) {
    SceneObject& root = SceneObject::Create("Body");
    SceneObject& arm = SceneObject::Create("Arm");
    arm.SetParent(&root);
    SceneObject& hand = SceneObject::Create("Hand");
    hand.SetParent(&arm);
    SceneObject& leg = SceneObject::Create("Leg");
    leg.SetParent(&root);
    AnimationClip& wave = Clip("Wave", Hold(1.0f));
    // Root is keyed to 1 and the others to 2, so 0 in the results means "left alone" and cannot be
    // mistaken for a keyed value.
    for (const char* path : {"Arm", "Arm/Hand", "Leg"}) {
        wave.SetCurve(path, "Transform", "localPosition.x", Hold(2.0f));
    }
    auto& player = root.AddComponent<ClipPlayer>();
    player.playAutomatically = false;
    player.AddClip(wave, "Wave");

    struct Case {
        const char* name;
        bool recursive;
        float body, arm, hand, leg;
    };
    for (Case c : {Case{"the branch", true, 0, 2, 2, 0}, Case{"the bone alone", false, 0, 2, 0, 0}}) {
        for (SceneObject* each : {&root, &arm, &hand, &leg}) {
            // Clears what the previous case wrote; otherwise the hand would still hold 2 when the
            // second case expects 0.
            each->GetTransform().SetLocalPosition(Vector3(0.0f));
        }
        ClipState& state = *player.GetState("Wave");
        state.AddMixingTransform(arm.GetTransform(), true);
        // The repeated call must overwrite the recursive flag: in the second case the entry is
        // first set to true, then to false, and the hand must stay at 0.
        state.AddMixingTransform(arm.GetTransform(), c.recursive);
        ASSERT_EQ(state.mixingTransforms.size(), 1u) << "a bone given again is updated, not doubled";
        player.Play("Wave");
        fixture.Step();
        EXPECT_FLOAT_EQ(X(root), c.body) << c.name;
        EXPECT_FLOAT_EQ(X(arm), c.arm) << c.name;
        EXPECT_FLOAT_EQ(X(hand), c.hand) << c.name;
        EXPECT_FLOAT_EQ(X(leg), c.leg) << c.name;
    }

    ClipState& state = *player.GetState("Wave");
    state.RemoveMixingTransform(arm.GetTransform());
    EXPECT_TRUE(state.mixingTransforms.empty());
    // Wave is still playing from the last case, so lifting the limit takes effect in the next
    // frame without another Play.
    fixture.Step();
    EXPECT_FLOAT_EQ(X(root), 1.0f) << "without a limit the whole tree is keyed";
    EXPECT_FLOAT_EQ(X(leg), 2.0f);
}

} // namespace
