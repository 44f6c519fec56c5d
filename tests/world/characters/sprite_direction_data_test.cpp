/*
 * Checks how a sprite's set of drawn directions is stored as text and how an angle is turned into
 * a direction suffix. Each direction owns the angles up to a limit halfway to the next one, so the
 * answer depends on which directions are in the set.
 */
#include "world/characters/sprite_direction_data.h"

#include <gtest/gtest.h>

using Tovel::SpriteDirectionData;

namespace {

struct SuffixCase {
    const char* set;
    float angle;
    const char* suffix;
};

} // namespace

TEST(SpriteDirectionData, AnglesGoToTheNearestDirectionWithArt) {
    // The set is the saved text: down, left, right, up, down-left, up-left, up-right, down-right.
    const SuffixCase cases[] = {
        {"11110000", 0.0f, "D"},
        {"11110000", 45.0f, "D"},
        {"11110000", 45.01f, "L"},
        {"11110000", 135.0f, "L"},
        {"11110000", 225.0f, "U"},
        {"11110000", 300.0f, "R"},
        {"11110000", 316.0f, "D"},
        {"11110000", -10.0f, "D"},
        {"11110000", 370.0f, "D"},
        {"11111111", 340.0f, "D"},
        {"11111111", 330.0f, "DR"},
        {"11111111", 200.0f, "U"},
        {"01100000", 100.0f, "L"},
        {"01100000", 200.0f, "R"},
        {"10000000", 123.0f, "D"},
        {"01000001", 300.0f, "DR"},
        {"01000001", 100.0f, "L"},
        // The last range wraps past 360: the walk alone would answer "L" here.
        {"01010001", 330.0f, "DR"},
        {"01010001", 10.0f, "DR"},
        {"01010001", 200.0f, "U"},
    };
    // With the four main directions the limits are 45, 135, 225 and 315. 45 still belongs to down,
    // 45.01 goes to left, and 316 is past the last limit and comes round to down. Angles outside
    // the circle are wrapped first: -10 counts as 350 and 370 as 10.
    for (const SuffixCase& c : cases) {
        SpriteDirectionData data;
        data.LoadData(c.set);
        EXPECT_EQ(data.GetDirectionalSuffix(c.angle), c.suffix) << c.set << " at " << c.angle;
    }
}

TEST(SpriteDirectionData, TheSetIsKeptAndReadAsEightCharacters) {
    // The first flag sets the four main directions and the second the four diagonals.
    SpriteDirectionData eight(true, true);
    EXPECT_EQ(eight.SaveData(), "11111111");
    EXPECT_EQ(SpriteDirectionData(true, false).SaveData(), "11110000");
    EXPECT_FALSE(SpriteDirectionData(false, false).HasDirections());

    SpriteDirectionData data(true, false);
    data.LoadData("1111");
    EXPECT_EQ(data.SaveData(), "11110000") << "a text of the wrong length changes nothing";
    data.LoadData("00000000");
    EXPECT_EQ(data.directions, SpriteDirectionData::Directions::None);
    EXPECT_EQ(data.GetDirectionalSuffix(90.0f), "");
    // The x stands in the place for left, so down alone remains.
    data.LoadData("1x000000");
    EXPECT_EQ(data.directions, SpriteDirectionData::Directions::Custom) << "other characters count as 0";
    EXPECT_EQ(data.SaveData(), "10000000");
}

TEST(SpriteDirectionData, RangesEndHalfwayToTheNextDirection) {
    SpriteDirectionData data;
    data.SetDirections(false, true, true, false, false, false, false, false);
    ASSERT_EQ(data.SpriteDirections().size(), 2u);
    // Left is at 90 and right at 270, so left ends at 180. Right ends halfway to left's next turn
    // at 450, which is 360.
    EXPECT_FLOAT_EQ(data.SpriteDirections()[0].maxAngle, 180.0f);
    EXPECT_FLOAT_EQ(data.SpriteDirections()[1].maxAngle, 360.0f) << "only results above 360 wrap";
    data.SetDirections(false, true, false, false, false, false, false, true);
    // Down-right is at 315 and left comes round at 450. Halfway is 382.5, which wraps to 22.5.
    EXPECT_FLOAT_EQ(data.SpriteDirections()[1].maxAngle, 22.5f);
}
