/*
 * Checks the main camera's fades to and from a covered screen, and what interrupts, holds or
 * shapes them. Opacity runs from 0, clear, to 1, covered. Run advances time in equal frames, and
 * the tests compare the opacity with the share of the duration that has passed. Several tests use
 * a fade-in of no length to get back to a clear screen before the next case.
 */
#include "camera_fixture.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "platform/render/render_assets.h"

#include <gtest/gtest.h>

using namespace Tovel;

namespace {

class FadeTest : public Testing::CameraFixture {
protected:
    void Run(double seconds, double step = 0.1) {
        // The small margin keeps rounding from adding a frame: ten additions of 0.1 come to just
        // under 1.0, and a plain comparison would run an eleventh.
        for (double t = 0.0; t < seconds - 1e-6; t += step) {
            Frame(step);
        }
    }
};

TEST_F(FadeTest, AnUnforcedFadeOutContinuesFromItsOpacityAndAForcedOneRestarts) {
    main->FadeOut(2.0f);
    Run(1.0);
    EXPECT_NEAR(main->GetFadeAlpha(), 0.5f, 1e-4f);
    // Going on from 0.5 leaves half of the two seconds to run, so the fade ends after 1.0 and not
    // after 2.0.
    main->FadeOut(2.0f, false);
    EXPECT_TRUE(main->isFading());
    Run(0.9);
    EXPECT_TRUE(main->isFading());
    Run(0.1);
    EXPECT_FALSE(main->isFading());
    EXPECT_EQ(main->GetFadeAlpha(), 1.0f);

    main->FadeIn(0.0f);
    // A forced fade starts at 0.01 and needs its full two seconds again.
    main->FadeOut(2.0f, true);
    EXPECT_NEAR(main->GetFadeAlpha(), 0.01f, 1e-6f);
    Run(1.9);
    EXPECT_TRUE(main->isFading());
    Run(0.1);
    EXPECT_EQ(main->GetFadeAlpha(), 1.0f);
}

TEST_F(FadeTest, FadesOfNoLengthCoverOrClearAtOnceAndClearingReleasesTheTemporaryPicture) {
    main->FadeOut(0.0f);
    EXPECT_EQ(main->GetFadeAlpha(), 1.0f);
    EXPECT_FALSE(main->isFading());
    auto picture = Platform::TextureAsset::FromImage(Platform::Image(2, 2, Platform::Color::Black()));
    // The main camera gets a plain pointer while the test keeps the picture alive, so clearing has
    // to drop the pointer.
    main->SetFadeTexture(picture.get());
    EXPECT_EQ(main->GetFadeTexture(), picture.get());
    main->FadeIn(0.0f);
    EXPECT_EQ(main->GetFadeAlpha(), 0.0f);
    EXPECT_EQ(main->GetFadeTexture(), nullptr);
}

TEST_F(FadeTest, ACurveShapesOnlyAForcedFade) {
    // A curve that stays at 0 until the very end.
    Platform::AnimationCurve late = Platform::AnimationCurve::Constant(0, 1, 0);
    main->FadeOut(1.0f, false, CameraFadePauseBehaviour::Cancel, &late);
    Run(0.5);
    EXPECT_GT(main->GetFadeAlpha(), 0.4f) << "an unforced fade ignores the curve";
    main->FadeIn(0.0f);
    main->FadeOut(1.0f, true, CameraFadePauseBehaviour::Cancel, &late);
    Run(0.5);
    // The curve decides the opacity even at the start, so it is 0 here and not the 0.01 of a
    // forced fade without one.
    EXPECT_EQ(main->GetFadeAlpha(), 0.0f);
}

TEST_F(FadeTest, AtTimeScaleZeroOnlyAContinuingFadeProgresses) {
    struct Case {
        CameraFadePauseBehaviour behaviour;
        bool progresses;
    };
    for (Case c :
         {Case{CameraFadePauseBehaviour::Hold, false}, Case{CameraFadePauseBehaviour::Continue, true}}) {
        main->FadeIn(0.0f);
        main->FadeOut(1.0f, true, c.behaviour);
        // Frames go on while scaled time stands still. The scale is put back before the next pass,
        // which would otherwise start paused.
        fixture.runtime().time.timeScale = 0.0f;
        Run(0.5);
        fixture.runtime().time.timeScale = 1.0f;
        EXPECT_EQ(main->GetFadeAlpha() > 0.4f, c.progresses) << static_cast<int>(c.behaviour);
    }
}

TEST_F(FadeTest, AFadeInStoresItsDurationAndPauseBehaviour) {
    main->FadeOut(0.0f);
    main->FadeIn(1.0f, true, CameraFadePauseBehaviour::Continue);
    fixture.runtime().time.timeScale = 0.0f;
    Run(0.5);
    fixture.runtime().time.timeScale = 1.0f;
    EXPECT_NEAR(main->GetFadeAlpha(), 0.5f, 1e-4f) << "Continue runs on real time";
}

TEST_F(FadeTest, ACrossfadeOvertakenByAFadeOutOrClearedAtOnceLeavesNoOldPicture) {
    _Camera& a = AddCamera("A", {0, 0, -10});
    _Camera& b = AddCamera("B", {10, 0, -10});
    main->SetGameCamera(&a);
    main->Crossfade(1.0f, &b);
    Frame();
    EXPECT_TRUE(main->IsCrossfading());
    EXPECT_EQ(main->attachedCamera(), &b);
    EXPECT_EQ(main->GetFadeType(), FadeType::fadeIn);
    // A cross-fade ends at opacity 0, so one left running would clear the screen under the
    // fade-out. It has to stop in this call, before any frame.
    main->FadeOut(1.0f);
    EXPECT_FALSE(main->IsCrossfading());
    Run(1.0);
    EXPECT_EQ(main->GetFadeAlpha(), 1.0f) << "the fade-out ends covered, not at opacity 0";

    main->Crossfade(1.0f, &a);
    Frame();
    EXPECT_TRUE(main->IsCrossfading());
    main->FadeIn(0.0f);
    EXPECT_FALSE(main->IsCrossfading());

    main->Crossfade(0.0f, &b);
    Frame();
    EXPECT_FALSE(main->IsCrossfading()) << "a cross-fade of no length clears at once";
    EXPECT_EQ(main->GetFadeAlpha(), 0.0f);
}

TEST_F(FadeTest, AForcedOverlayHoldsTheFadeForItsFrames) {
    main->FadeOut(1.0f);
    main->ForceOverlayForFrames(4);
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_TRUE(main->IsShowingForcedOverlay());
    }
    // Three held frames leave the starting opacity untouched. The fourth lifts the overlay, and
    // the fade is seen to move after the fifth.
    EXPECT_NEAR(main->GetFadeAlpha(), 0.01f, 1e-6f);
    Frame();
    EXPECT_FALSE(main->IsShowingForcedOverlay());
    Frame();
    EXPECT_GT(main->GetFadeAlpha(), 0.05f);
}

} // namespace
