#include "play/game_fixture.h"

#include "data/runtime_variables.h"
#include "data/variables/gvar.h"
#include "game/flow/flow_helpers.h"
#include "game/flow/result_controller.h"
#include "platform/base/files.h"

#include <gtest/gtest.h>

namespace {

using Testing::Game;

void SetGlobal(int id, int value) {
    Tovel::GVar* variable = Tovel::GlobalVariables::GetVariable(id);
    ASSERT_NE(variable, nullptr) << id;
    variable->SetIntegerValue(value);
}

// The credits button sits at the title's bottom left, 110 and 130 pixels in.
constexpr Platform::Vector2 CreditsButton{110.0f / 720, 130.0f / 1560};
// The result's share and end controls, above the bottom.
constexpr Platform::Vector2 ShareButton{(720.0f - 130) / 720, 180.0f / 1560};
constexpr Platform::Vector2 EndButton{(360.0f - 40) / 720, 180.0f / 1560};

TEST(CreditsAndResult, TheEndingsCreditsLeadToTheResultWhichSharesAPictureAndRestartsThroughTheLaunch) {
    Game game("ja");
    ASSERT_TRUE(game.OpenDisplay());
    EXPECT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
    ASSERT_NE(game.TitleReady(), nullptr);
    // The ending leaves a scene other than the title for the credits through a plain scene change; the
    // opening passage stands in for it here.
    Quorrin::ChangeScene("CutScene_Tutorial");
    EXPECT_TRUE(game.WaitFor([&] { return game.Scene() == "CutScene_Tutorial"; }, 3));
    game.Run(1);
    Quorrin::ChangeScene("Credit_Normal");
    EXPECT_TRUE(game.WaitFor([&] { return game.Scene() == "Credit_Normal"; }, 3));
    game.Run(3);
    game.Tap();
    game.Run(2);
    EXPECT_EQ(game.Scene(), "Credit_Normal") << "a tap before the roll stays is not remembered";
    game.Run(12);
    game.Tap();
    EXPECT_TRUE(game.WaitFor([&] { return game.Scene() == "Result"; }, 4))
        << "credits that did not start at the title lead to the result, not to " << game.Scene();

    auto* result = game.fixture.runtime().FindComponent<Quorrin::ResultController>();
    ASSERT_NE(result, nullptr);
    game.TapAt(EndButton);
    EXPECT_EQ(game.Scene(), "Result") << "the end control waits for the tally";
    EXPECT_TRUE(game.WaitFor([&] { return result->IsPlayable(); }, 20));
    game.TapAt(ShareButton);
    game.Run(0.5);
    ASSERT_EQ(game.device.shareSheet.shared.size(), 1u);
    EXPECT_NE(game.device.shareSheet.shared[0].text.find("0"), std::string::npos) << "the VK counter";
    EXPECT_TRUE(game.fixture.files.Exists(game.device.shareSheet.shared[0].picturePath));

    game.TapAt(EndButton);
    EXPECT_TRUE(game.WaitFor([&] { return game.Scene() == "Launch"; }, 6))
        << "the end restarts through the launch scene";
    EXPECT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
}

TEST(CreditsAndResult, CreditsOpenedAtTheClearedTitleReturnToIt) {
    Game game("en");
    ASSERT_TRUE(game.OpenDisplay());
    game.Run(0.5);
    // A cleared game with every point, as the ending leaves it; the title reads them as it starts.
    SetGlobal(6, 1);
    SetGlobal(2, 6);
    EXPECT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
    ASSERT_NE(game.TitleReady(), nullptr);
    game.TapAt(CreditsButton);
    EXPECT_TRUE(game.WaitFor([&] { return game.Scene() == "Credit_Complete"; }, 4))
        << "every point leads to the complete credits";
    game.Run(17);
    game.Tap();
    EXPECT_TRUE(game.WaitFor([&] { return game.Scene() == "Title"; }, 4));
}

} // namespace
