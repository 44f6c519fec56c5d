/*
 * Fixes the conventions of the maths helpers by example: the direction of rotations, rounding, and
 * the edges of rectangles and random ranges. Inputs without a proper answer, such as a zero
 * vector, NaN or an empty range, must give a defined value.
 */
#include "platform/base/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Platform;

TEST(Math, RotationsAreLeftHandedWithDegrees) {
    Vector3 yawed = Math::Rotate(Math::Euler(0, 90, 0), Math::Forward());
    EXPECT_TRUE(Math::Equal(yawed, {1, 0, 0}));
    Vector3 pitched = Math::Rotate(Math::Euler(90, 0, 0), Math::Forward());
    EXPECT_TRUE(Math::Equal(pitched, {0, -1, 0})) << "positive pitch looks down";
    Vector3 angles = Math::EulerAngles(Math::Euler(-30, 200, 10));
    // Angles come back between 0 and 360, so -30 returns as 330. The tolerance allows for the trip
    // through a quaternion.
    EXPECT_NEAR(angles.x, 330, 1e-3);
    EXPECT_NEAR(angles.y, 200, 1e-3);
    EXPECT_NEAR(angles.z, 10, 1e-3);
}

TEST(Math, DegenerateInputsAreSafe) {
    EXPECT_EQ(Math::Normalize(Vector3(0.0f)), Vector3(0.0f));
    EXPECT_EQ(Math::Angle(Vector3(0.0f), Vector3(1, 0, 0)), 0.0f);
    Quaternion look = Math::LookRotation(Vector3(0.0f));
    EXPECT_EQ(look, Math::Identity());
    EXPECT_EQ(Math::ToInt(std::nan("")), 0);
    // Too large a value stops at the limit, and a fraction is cut towards zero: -2.9 gives -2, not
    // -3.
    EXPECT_EQ(Math::ToInt(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(Math::ToInt(-2.9), -2);
    EXPECT_EQ(Math::RoundToInt(2.5f), 2) << "half to even";
    EXPECT_EQ(Math::RoundToInt(3.5f), 4);
    EXPECT_EQ(Math::Lerp(0.0f, 10.0f, 2.0f), 10.0f) << "Lerp clamps";
}

TEST(Math, RectanglesContainTheirMinimumEdgesOnly) {
    Rect rect{0, 0, 10, 10};
    EXPECT_TRUE(rect.Contains({0, 0}));
    EXPECT_FALSE(rect.Contains({10, 5}));
    EXPECT_FALSE(rect.Contains({5, 10}));
}

TEST(Random, RangesAreSeededAndSafe) {
    Random a(42);
    // Seeded like `a`, so both must give the same sequence.
    Random b(42);
    for (int i = 0; i < 100; ++i) {
        int value = a.Range(3, 7);
        EXPECT_EQ(value, b.Range(3, 7));
        EXPECT_GE(value, 3);
        EXPECT_LT(value, 7);
    }
    EXPECT_EQ(a.Range(5, 5), 5);
    // With no value to choose from, the lower bound comes back, even when it is above the upper
    // one.
    EXPECT_EQ(a.Range(9, 2), 9);
}
