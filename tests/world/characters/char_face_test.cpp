/*
 * Checks what a character's face shows: expressions, lip sync frames, the direction of a separate
 * sprite head, mouth textures and a jaw driven by sound. The tests set up the player or a bare
 * scene object, make one call and read back the state. Phonemes are the shared thread: the speech
 * manager holds the list, a lip sync shape names an entry by its index, and the dialog makes such
 * shapes from text.
 */
#include "world/world_fixture.h"

#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "interface/dialog.h"
#include "platform/audio/audio_source.h"
#include "platform/render/image.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/anim_engine.h"
#include "world/characters/lip_sync.h"
#include "world/characters/player.h"

#include <gtest/gtest.h>

using namespace Tovel;
using Tovel::Testing::Box;

namespace {

class CharFaceTest : public Tovel::Testing::WorldTest {
protected:
    void SetUp() override {
        StartWalkable({Box(-10, -5, 10, 5)}, {0, 0, 0});
        Expression happy(std::vector<int>{});
        happy.label = "Happy";
        // The constructor takes the IDs already in use and picks one that is free: with 0 taken,
        // this expression gets 1.
        Expression sad(std::vector<int>{0});
        sad.label = "Sad";
        player->expressions = {happy, sad};
        player->useExpressions = true;
    }
};

TEST_F(CharFaceTest, ExpressionsAreChosenByIDOrLabelAndNoneClearsThem) {
    EXPECT_EQ(player->expressions[1].ID, 1);
    EXPECT_EQ(player->GetExpressionID("Sad"), 1);
    // 99 is the ID that stands for no expression, while -1 means that the label is unknown.
    EXPECT_EQ(player->GetExpressionID("None"), 99);
    EXPECT_EQ(player->GetExpressionID("Angry"), -1);

    std::vector<Expression*> announced;
    EventManager::OnCharacterSetExpression->Subscribe(
        [&announced](Char*, Expression* expression) { announced.push_back(expression); });
    player->SetExpression("Sad");
    EXPECT_EQ(player->GetExpressionID(), 1);
    player->SetExpression(1);
    // Clearing is announced too, with a null expression, so listeners must be ready for one. That
    // makes two events: Sad once, then null.
    player->SetExpression(99);
    EXPECT_EQ(player->CurrentExpression(), nullptr);
    // With no expression set the current ID reads 0, so only CurrentExpression tells that there is
    // none.
    EXPECT_EQ(player->GetExpressionID(), 0);
    ASSERT_EQ(announced.size(), 2u) << "the same expression again is not announced";
    EXPECT_EQ(announced[1], nullptr);

    fixture.log.Expect(Platform::LogLevel::Warning, "Cannot find expression with ID = 7 on character Kiri");
    // An unknown ID gives a warning and no expression, unlike 99, which clears without a word.
    player->SetExpression(7);
    EXPECT_EQ(player->CurrentExpression(), nullptr);
}

// The fraction is the frame divided by the last phoneme index. One phoneme makes that index 0, so
// the answer is fixed at 0; with three, frame 2 gives 2 / 2 = 1.
TEST_F(CharFaceTest, TheLipSyncFractionIsZeroWhenThereIsNothingToDivideBy) {
    speechManager->phonemes = {"rest"};
    player->StartLipSync({LipSyncShape(0, 0.0f, 1.0f, 1.0f, 0.0f)});
    EXPECT_EQ(player->GetLipSyncNormalised(), 0.0f);
    speechManager->phonemes = {"rest", "A", "O"};
    player->StartLipSync({LipSyncShape(2, 0.0f, 1.0f, 1.0f, 0.0f)});
    EXPECT_EQ(player->GetLipSyncNormalised(), 1.0f);
    player->StopSpeaking();
    EXPECT_EQ(player->GetLipSyncNormalised(), 0.0f);
    EXPECT_FALSE(player->LipSyncSceneObject());
}

TEST_F(CharFaceTest, ASeparateHeadTakesItsOwnDirectionMirroredAsTheBodyIs) {
    auto* engine = dynamic_cast<AnimEngine_SpritesNative*>(player->GetAnimEngine());
    ASSERT_NE(engine, nullptr);
    player->spriteAngle = 0.0f;
    // TurnHead takes radians, so a quarter turn is 90 degrees divided by the degrees in one
    // radian.
    constexpr float quarter = 90.0f / 57.29578f;
    engine->TurnHead(quarter, 0.0f);
    EXPECT_EQ(engine->headDirection, "") << "without a separate head layer the head follows the body";

    player->separateTalkingLayer = true;
    engine->TurnHead(quarter, 0.0f);
    EXPECT_EQ(engine->headDirection, "_L");
    engine->TurnHead(-quarter, 0.0f);
    EXPECT_EQ(engine->headDirection, "_R");
    // With this flipping there are no frames for the right, so the name of the left ones must come
    // back.
    player->frameFlipping = Tovel_2DFrameFlipping::RightMirrorsLeft;
    engine->TurnHead(-quarter, 0.0f);
    EXPECT_EQ(engine->headDirection, "_L") << "right is drawn as mirrored left";

    player->lockDirection = true;
    player->spriteDirection = "U";
    engine->TurnHead(quarter, 0.0f);
    // A locked direction wins over the head's angle: the quarter turn is ignored and the head uses
    // the body's direction.
    EXPECT_EQ(engine->headDirection, player->GetSpriteDirection(false)) << "a locked body holds the head";
}

TEST_F(CharFaceTest, AMouthTextureChecksItsFrameAndMaterialAndASilentJawStaysShut) {
    Platform::SceneObject& face = Platform::SceneObject::Create("Face");
    auto& mouth = face.AddComponent<LipSyncTexture>();
    mouth.skinnedMeshRenderer = &face.AddComponent<Platform::MeshRenderer>();
    std::unique_ptr<Platform::TextureAsset> open =
        Platform::TextureAsset::FromImage(Platform::Image(1, 1), "O");
    // The mouth is handed a plain pointer; `open` owns the texture and keeps it alive until the
    // test ends.
    mouth.textures = {open.get()};
    // The list holds one texture, so frame 3 has nothing to show. The index is stored all the
    // same, and no material is looked for, hence no warning.
    mouth.SetFrame(3, false);
    EXPECT_EQ(mouth.ThisFrameIndex(), 3) << "kept, though no texture shows it";
    mouth.materialIndex = 2;
    fixture.log.Expect(Platform::LogLevel::Warning, "Cannot find material index 2 on Face");
    // Frame 0 does have a texture, so the material is looked up now. The mesh has no index 2,
    // which gives the one warning announced above.
    mouth.SetFrame(0, false);
    mouth.SetFrame(0, true); // the wrong phase: nothing, not even a warning

    Platform::SceneObject& head = Platform::SceneObject::Create("Head");
    Platform::SceneObject& jaw = Platform::SceneObject::Create("Jaw");
    jaw.GetTransform().SetLocalRotation(Platform::Math::Euler(10.0f, 0.0f, 0.0f));
    Platform::Quaternion shut = jaw.GetTransform().LocalRotation();
    // The source gets no clip, so there is no sound to measure.
    head.AddComponent<Platform::AudioSource>();
    auto& lips = head.AddComponent<AutoLipSync>();
    lips.jawBone = &jaw.GetTransform();
    // With a factor this large, even a little output would turn the jaw visibly away from its
    // resting 10 degrees.
    lips.rotationFactor = -10.0f;
    Step(3);
    EXPECT_EQ(lips.Output(), 0.0f);
    Platform::Quaternion now = jaw.GetTransform().LocalRotation();
    EXPECT_FLOAT_EQ(now.w, shut.w) << "silence opens nothing";
    // The jaw is turned about x alone, so w and x hold its whole rotation.
    EXPECT_FLOAT_EQ(now.x, shut.x);
}

TEST_F(CharFaceTest, SpeechTextGivesTheLongestPhonemeRunByCharactersAfterARest) {
    speechManager->phonemes = {"rest", "A/E", "b/m/p", "あい"};
    speechManager->lipSyncSpeed = 1.0f;
    Dialog& dialog = *KickStarter::dialog();
    std::vector<LipSyncShape> shapes = dialog.GenerateLipSyncShapes(LipSyncMode::FromSpeechText, "ab");
    std::vector<int> frames;
    for (const LipSyncShape& shape : shapes) {
        frames.push_back(shape.frame);
    }
    // The leading 0 is the rest that opens each line. The letters match whatever their case: a is
    // found in "A/E" and b in "b/m/p".
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2}));
    // At speed 1 a character lasts a fifteenth of a second. The b is character 1, so it comes 1/15
    // after the opening rest.
    EXPECT_FLOAT_EQ(shapes[2].timeIndex - shapes[0].timeIndex, 1.0f / 15.0f);

    shapes = dialog.GenerateLipSyncShapes(LipSyncMode::FromSpeechText, "xあいb");
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[1].frame, 0) << "an unknown character rests";
    EXPECT_EQ(shapes[2].frame, 3) << "a run of two characters, not of six bytes";
    // The b is character 3: x takes one place and the Japanese run two. Counted in UTF-8 bytes it
    // would be at 7, and the mouth would fall behind the text.
    EXPECT_FLOAT_EQ(shapes[3].timeIndex - shapes[0].timeIndex, 3.0f / 15.0f);
    // This mode does not read the text for shapes; it gets a single one, however long the line is.
    EXPECT_EQ(dialog.GenerateLipSyncShapes(LipSyncMode::Salsa2D, "ab").size(), 1u);
}

} // namespace
