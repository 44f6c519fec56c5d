/*
 * Checks curve evaluation, key editing, type description and clip copying with numbers that can be
 * worked out by hand. Curves come from a factory, a key list or single edits and are read back
 * through Evaluate. The edit test is one running sequence, so its expectations depend on the keys
 * that earlier calls left.
 */
#include "platform/animation/animation_clip.h"
#include "platform/base/curve.h"
#include "platform/object/copy.h"
#include "platform/object/type.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Platform;

TEST(AnimationCurve, HermiteSegmentsMeetTheirKeysAndSlopes) {
    AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 2.0f);

    AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // Easing with flat ends follows 3t^2 - 2t^3, so at 0.1 the curve has reached about 0.028, well
    // under the straight line's 0.1.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "flat slopes start slowly";

    // A slope in value per second must not depend on how far apart the keys are.
    AnimationCurve wide({{0.0f, 0.0f, 0.0f, 1.0f}, {10.0f, 10.0f, 1.0f, 0.0f}});
    EXPECT_NEAR(wide.Evaluate(5.0f), 5.0f, 1e-4f);
}

TEST(AnimationCurve, HoldsItsEndValuesOutsideItsKeys) {
    AnimationCurve curve = AnimationCurve::Linear(1.0f, 3.0f, 2.0f, 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-100.0f), 3.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(100.0f), 5.0f);
    // NaN compares false with both ends, so a plain range check would let it through to the key
    // search; it has to come out as the first key's value.
    EXPECT_FLOAT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 3.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

TEST(AnimationCurve, SteppedAndInfiniteSlopesHoldUntilTheNextKey) {
    float infinity = std::numeric_limits<float>::infinity();
    // The last two numbers of a key are its slopes in and out. An infinite slope put through the
    // cubic would give infinity or NaN, so the segment has to hold 1 instead.
    AnimationCurve curve({{0.0f, 1.0f, 0.0f, infinity}, {1.0f, 2.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 2.0f);
    AnimationCurve smooth = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(smooth.EvaluateStepped(0.99f), 0.0f);
    EXPECT_FLOAT_EQ(smooth.EvaluateStepped(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(smooth.EvaluateStepped(-1.0f), 0.0f);
}

TEST(AnimationCurve, EditsKeepKeysInTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 0);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1) << "one key per time";
    // The keys are now 10 at time 1 and 20 at time 2. Moving the first to time 3 puts it behind
    // the other, and the call returns its new index, 1.
    EXPECT_EQ(curve.MoveKey(0, {3.0f, 30.0f, 0.0f, 0.0f}), 1);
    EXPECT_FLOAT_EQ(curve[0].time, 2.0f);
    EXPECT_EQ(curve.MoveKey(0, {3.0f, 0.0f, 0.0f, 0.0f}), -1) << "a taken time leaves the key where it was";
    EXPECT_FLOAT_EQ(curve[0].value, 20.0f);
    EXPECT_EQ(curve.MoveKey(5, {}), -1);
    curve.RemoveKey(0);
    curve.RemoveKey(7);
    ASSERT_EQ(curve.Length(), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 30.0f);

    curve.SetKeys({{2.0f, 2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 5.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(curve.EndTime(), 2.0f);
    // Sorted, the keys are 0, 5 and 2 at times 0, 1 and 2. The slopes on either side of the middle
    // key are 5 and -3, whose mean is 1.
    curve.SmoothTangents(1);
    EXPECT_FLOAT_EQ(curve[1].outTangent, 1.0f);
}

TEST(AnimationCurve, IsDescribedForContent) {
    const FieldInfo* keys = TypeOf<AnimationCurve>().FindField("keys");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->type->kind, ValueKind::List);
    EXPECT_EQ(keys->type->element->kind, ValueKind::Struct);
    EXPECT_NE(TypeOf<Keyframe>().FindField("outTangent"), nullptr);
}

TEST(AnimationClip, CopiesWholeThroughItsDescription) {
    AnimationClip clip;
    clip.length = 2.0f;
    clip.wrapMode = WrapMode::PingPong;
    clip.SetCurve("Arm/Hand", "Tint", "color.a", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f));
    clip.AddEvent({.time = 0.5f, .method = "Mark", .argument = CallArgument::Kind::Int, .intValue = 3});

    CopyMap map;
    std::unique_ptr<Object> copy = CloneObject(clip, map);
    auto* same = Cast<AnimationClip>(copy.get());
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->wrapMode, WrapMode::PingPong);
    ASSERT_EQ(same->curves.size(), 1u);
    EXPECT_EQ(same->curves[0].path, "Arm/Hand");
    EXPECT_EQ(same->curves[0].field, "color.a");
    EXPECT_FLOAT_EQ(same->curves[0].curve.Evaluate(1.0f), 0.5f);
    ASSERT_EQ(same->events.size(), 1u);
    EXPECT_EQ(same->events[0].Argument().intValue, 3);
    // Default falls back to the clip's own PingPong mode: 3 is one second past the length of 2, so
    // it reads as 2 - 1 = 1.
    EXPECT_FLOAT_EQ(same->WrapTime(3.0f, WrapMode::Default), 1.0f) << "ping-pong comes back from the end";
}
