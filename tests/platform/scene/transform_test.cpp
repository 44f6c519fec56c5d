/*
 * Exercises the link between a transform's local and world values while objects gain, lose or are
 * refused a parent, and while a scale is zero. googletest builds a new fixture for each test,
 * which registers an empty scene, loads it and runs one step before the body starts. The bodies
 * then create objects and compare world poses read before and after a change of parent, within a
 * tolerance because they pass through rotation and scale arithmetic.
 */
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;

namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.AddScene("Main", [](Scene&) {});
        fixture.runtime().Scenes().LoadScene("Main");
        fixture.Step();
    }
    Testing::RuntimeFixture fixture;
};

TEST_F(TransformTest, ReparentingKeepsTheWorldPose) {
    struct Case {
        Vector3 parentScale;
        Vector3 parentEuler;
    };
    // The parents are a uniform scale with a quarter turn, a mirroring on x, and a shrink with a
    // turn about three axes.
    const Case cases[] = {
        {Vector3(2.0f), {0, 90, 0}}, {{-1, 1, 1}, {0, 0, 0}}, {Vector3(0.5f), {30, 45, 10}}};
    for (const Case& each : cases) {
        SceneObject& parent = SceneObject::Create("Parent");
        parent.GetTransform().SetLocalPosition({1, 2, 3});
        parent.GetTransform().SetLocalEulerAngles(each.parentEuler);
        parent.GetTransform().SetLocalScale(each.parentScale);
        SceneObject& child = SceneObject::Create("Child");
        Transform& transform = child.GetTransform();
        // The pose is set while the child has no parent, so its world scale is 1. The parent's
        // scale must therefore be divided out: under a parent of scale 2 the child needs a local
        // scale of 0.5.
        transform.SetPosition({5, -1, 2});
        transform.SetEulerAngles({0, 30, 0});
        Vector3 position = transform.Position();
        Quaternion rotation = transform.Rotation();

        ASSERT_TRUE(child.SetParent(&parent));
        EXPECT_TRUE(Math::Equal(transform.Position(), position)) << each.parentScale.x;
        // A quaternion and its negation are the same rotation, so the dot product may come out as
        // 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(transform.Rotation(), rotation)), 1.0f, 1e-5f);
        EXPECT_TRUE(Math::Equal(transform.LossyScale(), Vector3(1.0f)));

        ASSERT_TRUE(child.SetParent(nullptr));
        EXPECT_TRUE(Math::Equal(transform.Position(), position));
        EXPECT_EQ(child.Parent(), nullptr);
        EXPECT_NE(fixture.runtime().Find("Child"), nullptr) << "back as a root of its scene";
        // Both objects go before the next case, or Find("Child") could be answered by an earlier
        // child.
        DestroyNow(&parent);
        DestroyNow(&child);
    }
}

TEST_F(TransformTest, ReparentingRefusesCycles) {
    SceneObject& top = SceneObject::Create("Top");
    SceneObject& middle = SceneObject::Create("Middle");
    SceneObject& bottom = SceneObject::Create("Bottom");
    ASSERT_TRUE(middle.SetParent(&top));
    ASSERT_TRUE(bottom.SetParent(&middle));
    // One expected warning for each of the two refused calls below, set up before they are made.
    fixture.log.Expect(LogLevel::Warning, "cycle");
    fixture.log.Expect(LogLevel::Warning, "cycle");
    EXPECT_FALSE(top.SetParent(&bottom));
    EXPECT_FALSE(top.SetParent(&top));
    EXPECT_EQ(top.Parent(), nullptr);
    // The refusals left the chain as it was, so the root of the bottom is still the top.
    EXPECT_EQ(bottom.GetTransform().Root(), &top.GetTransform());
}

TEST_F(TransformTest, ZeroScaleIsSafe) {
    SceneObject& flat = SceneObject::Create("Flat");
    flat.GetTransform().SetLocalScale({0, 1, 1});
    SceneObject& child = SceneObject::Create("Child");
    child.GetTransform().SetPosition({3, 4, 5});
    // Keeping the world x of 3 under an x scale of 0 would mean dividing by zero, which gives
    // infinity or NaN unless it is handled.
    ASSERT_TRUE(child.SetParent(&flat));
    EXPECT_TRUE(Finite(child.GetTransform().LocalPosition()));
    EXPECT_TRUE(Finite(child.GetTransform().LocalScale()));
    EXPECT_TRUE(Finite(child.GetTransform().Position()));
    EXPECT_TRUE(Finite(flat.GetTransform().InverseTransformPoint({1, 1, 1})));
    // The parent's y scale is 1, so y can still be kept even though x cannot.
    EXPECT_FLOAT_EQ(child.GetTransform().Position().y, 4.0f);
    flat.GetTransform().SetLocalScale(Vector3(0.0f));
    EXPECT_TRUE(Finite(child.GetTransform().Position()));
    EXPECT_TRUE(Finite(child.GetTransform().InverseTransformPoint({1, 2, 3})));
}

} // namespace
