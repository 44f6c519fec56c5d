/*
 * Checks how a fader drives the alpha of the CanvasGroup on its own object, through immediate sets
 * and timed fades. Each timed test counts quarter-second frames, with one extra because the first
 * update only starts the clock.
 */
#include "game/services/fade_canvas.h"
#include "game/services/services_fixture.h"

#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

namespace Quorrin::Testing {
namespace {

class FadeCanvasTest : public ServicesTest {
protected:
    FadeCanvasTest() {
        AddScene("Title");
        Start("Title");
        Platform::SceneObject& cover = Object("Cover");
        // The fader is not handed the group; it is added first so that it is already on the object
        // when the fader is created.
        group = &cover.AddComponent<Platform::CanvasGroup>();
        fader = &cover.AddComponent<FadeCanvas>();
    }

    /// Quarter-second frames land the fades exactly on their ends.
    void Quarters(int count) { fixture.Step(count, 0.25); }

    Platform::CanvasGroup* group = nullptr;
    FadeCanvas* fader = nullptr;
    int callbacks = 0;
};

TEST_F(FadeCanvasTest, TheGroupIsThereBeforeAnyFirstFrame) {
    fader->SetAlpha(1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(fader->alpha, 1.0f);
}

TEST_F(FadeCanvasTest, ANewFadeEndsTheOldOneWhereItStandsAndItsCallbackNeverRuns) {
    fader->SetAlpha(0.0f);
    fader->Fade(1.0f, 2.0f, [this] { ++callbacks; });
    // Four frames put 0.75 seconds on a two-second fade, 0.375 of its length, hence the lower
    // bound of 0.3.
    Quarters(4);
    float reached = group->alpha;
    EXPECT_GT(reached, 0.3f);
    EXPECT_LT(reached, 1.0f);
    fader->FadeOut(3.0f);
    Quarters(2);
    EXPECT_LT(group->alpha, reached) << "the new fade starts from where the old one stood";
    EXPECT_GT(group->alpha, reached * 0.5f);
    // With the two before, thirteen frames: twelve for the three seconds and one to start the
    // clock.
    Quarters(11);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FLOAT_EQ(fader->alpha, 0.0f) << "fades leave the stored alpha alone";
}

TEST_F(FadeCanvasTest, SetAlphaDuringAFadeJumpsAndTheFadeStillEndsOnTimeWithItsCallback) {
    fader->Fade(0.0f, 3.0f, [this] { ++callbacks; });
    // The tween's clock starts at its first update, so it ends after thirteen quarter-second frames.
    Quarters(7);
    fader->SetAlpha(1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    Quarters(1);
    EXPECT_LT(group->alpha, 1.0f) << "the fade carries on toward 0 from the new alpha";
    // Eight frames in, 1.75 of 3 seconds have passed, and a straight line from 1 would be down at
    // about 0.42. Staying above 0.5 shows that the fade goes on from the alpha just set.
    EXPECT_GT(group->alpha, 0.5f);
    Quarters(4);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_EQ(callbacks, 0);
    Quarters(1);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(callbacks, 1);
}

// Even with no length to run, the fade does not act inside the call: alpha is still 1 until a
// frame is stepped.
TEST_F(FadeCanvasTest, AZeroLengthFadeAppliesAtTheNextTweenUpdateThenCallsBack) {
    fader->SetAlpha(1.0f);
    fader->Fade(0.0f, 0.0f, [this] { ++callbacks; });
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    Step();
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(callbacks, 1);
}

} // namespace
} // namespace Quorrin::Testing
