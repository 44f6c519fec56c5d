#include "world/world_fixture.h"

#include "core/managers/speech_manager.h"
#include "platform/scene/scene_object.h"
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
        Expression sad(std::vector<int>{0});
        sad.label = "Sad";
        player->expressions = {happy, sad};
        player->useExpressions = true;
    }
};

TEST_F(CharFaceTest, ExpressionsAreChosenByIDOrLabelAndNoneClearsThem) {
    EXPECT_EQ(player->expressions[1].ID, 1);
    EXPECT_EQ(player->GetExpressionID("Sad"), 1);
    EXPECT_EQ(player->GetExpressionID("None"), 99);
    EXPECT_EQ(player->GetExpressionID("Angry"), -1);

    std::vector<Expression*> announced;
    EventManager::OnCharacterSetExpression->Subscribe(
        [&announced](Char*, Expression* expression) { announced.push_back(expression); });
    player->SetExpression("Sad");
    EXPECT_EQ(player->GetExpressionID(), 1);
    player->SetExpression(1);
    player->SetExpression(99);
    EXPECT_EQ(player->CurrentExpression(), nullptr);
    EXPECT_EQ(player->GetExpressionID(), 0);
    ASSERT_EQ(announced.size(), 2u) << "the same expression again is not announced";
    EXPECT_EQ(announced[1], nullptr);

    fixture.log.Expect(Platform::LogLevel::Warning, "Cannot find expression with ID = 7 on character Kiri");
    player->SetExpression(7);
    EXPECT_EQ(player->CurrentExpression(), nullptr);
}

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

} // namespace
