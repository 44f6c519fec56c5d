/*
 * Checks sprite fading and tinting: a fader moves a sprite's alpha over time, and a tint follower
 * colours a sprite from the map that the scene settings name. Both run on one small scene whose
 * clock advances in fixed frames. In the tint tests the order of set-up matters, because a
 * follower added while the scene names no map logs a warning.
 */
#include "core/scene_settings.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/runtime_fixture.h"
#include "world/visuals/sprite_fader.h"
#include "world/visuals/tint_map.h"

#include <gtest/gtest.h>

using namespace Tovel;

namespace {

// Loads an empty scene and gives it one sprite with a fader. The tint tests use the running scene,
// the log and Run, and leave that sprite alone.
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
    // Rounds to whole frames of 0.02 s, so 0.5 s is 25 frames and 0.6 s is 30.
    void Run(double seconds) { fixture.Step(static_cast<int>(seconds / 0.02 + 0.5), 0.02); }

    Testing::RuntimeFixture fixture;
    Platform::SpriteRenderer* sprite = nullptr;
    SpriteFader* fader = nullptr;
};

TEST_F(SpriteFaderTest, AnUnusedFaderIsNotFading) {
    EXPECT_FALSE(fader->isFading);
}

TEST_F(SpriteFaderTest, AHiddenSpriteFadesInFromNothingOverTheFadeTime) {
    // The fade has to enable the sprite and treat its hidden state as alpha 0, whatever its colour
    // says.
    sprite->SetEnabled(false);
    fader->Fade(FadeType::fadeIn, 1.0f);
    EXPECT_TRUE(sprite->Enabled());
    EXPECT_TRUE(fader->isFading);
    EXPECT_NEAR(fader->GetAlpha(), 0.0f, 1e-5f);
    Run(0.5);
    EXPECT_NEAR(fader->GetAlpha(), 0.5f, 0.03f);
    Run(0.52);
    EXPECT_EQ(fader->GetAlpha(), 1.0f);
    EXPECT_FALSE(fader->isFading);
}

TEST_F(SpriteFaderTest, AFadeFromAPartialAlphaGoesOnFromItAndTakesOnlyTheRestOfTheTime) {
    for (auto [type, start, end] :
         {std::tuple{FadeType::fadeIn, 0.6f, 1.0f}, {FadeType::fadeOut, 0.6f, 0.0f}}) {
        // Resets the alpha by hand, because the first round leaves the sprite at 1.
        sprite->color.a = start;
        fader->Fade(type, 1.0f);
        EXPECT_NEAR(fader->GetAlpha(), start, 1e-5f);
        fixture.Step(1, 0.02);
        float alpha = fader->GetAlpha();
        EXPECT_GE(alpha, 0.0f);
        EXPECT_LE(alpha, 1.0f);
        EXPECT_NEAR(std::abs(alpha - start), 0.02f, 0.021f) << "no jump to the far side";
        // Runs just past the remaining time, 0.4 s up or 0.6 s down, so a fade that took the full
        // second would still be running here.
        Run(type == FadeType::fadeIn ? 0.42 : 0.62);
        EXPECT_EQ(fader->GetAlpha(), end);
        EXPECT_FALSE(fader->isFading);
    }
}

TEST_F(SpriteFaderTest, AFadeOutOfNoTimeEndsAtOnceWithTheSpriteStillOn) {
    fader->Fade(FadeType::fadeOut, 0.0f);
    EXPECT_EQ(fader->GetAlpha(), 0.0f);
    // Transparency alone hides the sprite; a fade out does not disable its renderer.
    EXPECT_TRUE(sprite->Enabled());
    EXPECT_FALSE(fader->isFading);
}

} // namespace

namespace {

TEST_F(SpriteFaderTest, ATintFollowerTakesTheMapsColourWhereItStandsAndFadesItsIntensity) {
    // One red pixel on the left and one blue pixel on the right.
    Platform::Image picture(2, 1, Platform::Color(1, 0, 0, 1));
    picture.SetPixel(1, 0, Platform::Color(0, 0, 1, 1));
    auto texture = Platform::TextureAsset::FromImage(picture);
    Platform::Sprite quad;
    quad.texture = texture.get();
    // Two pixels at 0.1 pixels per unit make the quad 20 units wide, so x = -9 lies well inside
    // the red half and x = 9 inside the blue one, away from the seam.
    quad.pixelsPerUnit = 0.1f;
    Platform::SceneObject& mapObject = Platform::SceneObject::Create("Map");
    mapObject.AddComponent<Platform::SpriteRenderer>().sprite = &quad;
    auto& map = mapObject.AddComponent<TintMap>();
    map.AssignTexture(texture.get());
    EXPECT_NEAR(map.GetColorData({-9, 0, 0}).r, 1.0f, 1e-3f);
    EXPECT_NEAR(map.GetColorData({9, 0, 0}).b, 1.0f, 1e-3f);
    EXPECT_EQ(map.GetColorData({9, 0, 0}, 0.0f), Platform::Color::White()) << "no intensity, no tint";

    auto& scene = Platform::SceneObject::Create("GameEngine").AddComponent<SceneSettings>();
    // The map is named before the follower is added, so the follower finds it and no warning is
    // expected.
    scene.tintMap = &map;
    Platform::SceneObject& walker = Platform::SceneObject::Create("Walker");
    walker.GetTransform().SetPosition({-9, 0, 0});
    auto& body = walker.AddComponent<Platform::SpriteRenderer>();
    // A half-transparent body shows whether the tint touches alpha: the map's colours are opaque,
    // so copying them whole would give 1.
    body.color.a = 0.5f;
    auto& follower = walker.AddComponent<FollowTintMap>();
    fixture.Step();
    EXPECT_NEAR(body.color.r, 1.0f, 1e-3f);
    EXPECT_NEAR(body.color.g, 0.0f, 1e-3f);
    EXPECT_EQ(body.color.a, 0.5f) << "the sprite keeps its own alpha";
    // Lets the intensity run down to 0 over one second.
    follower.SetIntensity(0.0f, 1.0f);
    Run(0.5);
    // Red has no green, and white has it in full. At half intensity the blend is halfway, so green
    // is 0.5.
    EXPECT_NEAR(body.color.g, 0.5f, 0.05f);
    // Brings the total to 1.1 s, past the end of the change, so the colour can be compared
    // exactly.
    Run(0.6);
    EXPECT_EQ(body.color, Platform::Color(1, 1, 1, 0.5f));
}

TEST_F(SpriteFaderTest, ATintFollowerFollowsTheSceneWhenItChangesItsMap) {
    auto& scene = Platform::SceneObject::Create("GameEngine").AddComponent<SceneSettings>();
    Platform::SceneObject& mapObject = Platform::SceneObject::Create("Map");
    auto& map = mapObject.AddComponent<TintMap>();
    // The map has no texture, so its modifier alone gives the tint: green everywhere.
    map.colorModifier = Platform::Color(0, 1, 0, 1);
    Platform::SceneObject& walker = Platform::SceneObject::Create("Walker");
    auto& body = walker.AddComponent<Platform::SpriteRenderer>();
    // The map exists in the scene, but the settings do not name it yet, so the follower warns as
    // if there were none.
    fixture.log.Expect(Platform::LogLevel::Warning, "Walker cannot find Tint Map to follow!");
    walker.AddComponent<FollowTintMap>();
    fixture.Step();
    EXPECT_EQ(body.color, Platform::Color::White()) << "a map that the scene does not name is not followed";
    scene.SetTintMap(&map);
    // The same follower must pick up the new map within one frame, without being added again.
    fixture.Step();
    EXPECT_EQ(body.color, Platform::Color(0, 1, 0, 1));
}

TEST_F(SpriteFaderTest, ATintFollowerWithoutAMapWarnsAndStaysWhite) {
    // Here there are neither scene settings nor a map; the follower must cope with that and leave
    // the sprite's white as it is.
    Platform::SceneObject& walker = Platform::SceneObject::Create("Walker");
    auto& body = walker.AddComponent<Platform::SpriteRenderer>();
    fixture.log.Expect(Platform::LogLevel::Warning, "Walker cannot find Tint Map to follow!");
    walker.AddComponent<FollowTintMap>();
    fixture.Step();
    EXPECT_EQ(body.color, Platform::Color::White());
}

} // namespace
