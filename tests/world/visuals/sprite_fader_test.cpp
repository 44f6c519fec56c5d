/*
 * Fades a sprite in and out and checks its alpha, its enabled state and the fading flag at the
 * start, midway and after the end. Fade sets the first alpha at once, and the frames that Run
 * steps through carry it on.
 */
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "support/runtime_fixture.h"
#include "world/visuals/sprite_fader.h"

#include <gtest/gtest.h>

using namespace Tovel;

namespace {

class SpriteFaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.AddScene("Main", [](Platform::Scene&) {});
        fixture.runtime().Scenes().LoadScene("Main");
        fixture.Step();
        Platform::SceneObject& object = Platform::SceneObject::Create("Sprite");
        sprite = &object.AddComponent<Platform::SpriteRenderer>();
        fader = &object.AddComponent<SpriteFader>();
    }
    // Turns seconds into frames of 0.02 s. Adding 0.5 rounds to the nearest count, so a quotient
    // like 20.999 becomes 21 frames and not 20.
    void Run(double seconds) { fixture.Step(static_cast<int>(seconds / 0.02 + 0.5), 0.02); }

    Testing::RuntimeFixture fixture;
    Platform::SpriteRenderer* sprite = nullptr;
    SpriteFader* fader = nullptr;
};

TEST_F(SpriteFaderTest, AnUnusedFaderIsNotFading) {
    EXPECT_FALSE(fader->isFading);
}

TEST_F(SpriteFaderTest, AHiddenSpriteFadesInFromNothingOverTheFadeTime) {
    // A disabled sprite counts as fully transparent, so the fade switches it on and begins at 0.
    sprite->SetEnabled(false);
    fader->Fade(FadeType::fadeIn, 1.0f);
    EXPECT_TRUE(sprite->Enabled());
    EXPECT_TRUE(fader->isFading);
    EXPECT_NEAR(fader->GetAlpha(), 0.0f, 1e-5f);
    Run(0.5);
    EXPECT_NEAR(fader->GetAlpha(), 0.5f, 0.03f);
    // 25 and 26 frames make 1.02 s, just past the end of the fade.
    Run(0.52);
    EXPECT_EQ(fader->GetAlpha(), 1.0f);
    EXPECT_FALSE(fader->isFading);
}

TEST_F(SpriteFaderTest, AFadeFromAPartialAlphaGoesOnFromItAndTakesOnlyTheRestOfTheTime) {
    for (auto [type, start, end] :
         {std::tuple{FadeType::fadeIn, 0.6f, 1.0f}, {FadeType::fadeOut, 0.6f, 0.0f}}) {
        sprite->color.a = start;
        fader->Fade(type, 1.0f);
        EXPECT_NEAR(fader->GetAlpha(), start, 1e-5f);
        fixture.Step(1, 0.02);
        float alpha = fader->GetAlpha();
        EXPECT_GE(alpha, 0.0f);
        EXPECT_LE(alpha, 1.0f);
        // One frame may change alpha by up to about 0.04. A restart from the mirrored value 0.4
        // would differ by 0.2 and fail.
        EXPECT_NEAR(std::abs(alpha - start), 0.02f, 0.021f) << "no jump to the far side";
        // From 0.6 a fade in needs 0.4 s and a fade out 0.6 s. With the frame above, the totals
        // are 0.44 s and 0.64 s, both well short of the full second.
        Run(type == FadeType::fadeIn ? 0.42 : 0.62);
        EXPECT_EQ(fader->GetAlpha(), end);
        EXPECT_FALSE(fader->isFading);
    }
}

TEST_F(SpriteFaderTest, AFadeOutOfNoTimeEndsAtOnceWithTheSpriteStillOn) {
    fader->Fade(FadeType::fadeOut, 0.0f);
    // No frame has run, so Fade itself must have finished the job.
    EXPECT_EQ(fader->GetAlpha(), 0.0f);
    EXPECT_TRUE(sprite->Enabled());
    EXPECT_FALSE(fader->isFading);
}

} // namespace
