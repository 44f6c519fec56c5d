#include "play/game_fixture.h"

#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_element.h"
#include "interface/player_menus.h"
#include "save/options.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using Testing::Game;

// The language switch on the title, in pixels from the bottom left: its row sits 95 below the top.
constexpr Platform::Vector2 JapaneseSide{360 - 105, 1560 - 95};
constexpr Platform::Vector2 EnglishSide{360 + 105, 1560 - 95};

TEST(LaunchRoad, FromTheSplashThroughTheTitleAndTheTutorialIntoTheTerminalAndStraightThereOnTheNextLaunch) {
    auto first = std::make_unique<Game>("en");
    EXPECT_TRUE(first->TapUntil([&] { return first->Scene() == "Title"; }, 30))
        << "the splash gives way to the title";
    EXPECT_EQ(Tovel::Options::GetLanguage(), 1) << "a first run follows the device";

    Quorrin::TitleManager* title = first->TitleReady();
    ASSERT_NE(title, nullptr);
    first->Tap(JapaneseSide);
    first->Run(0.5);
    EXPECT_EQ(Tovel::Options::GetLanguage(), 0) << "the title's switch chooses the language";
    EXPECT_EQ(Tovel::KickStarter::speechManager()->textScrollSpeed, 20.0f);
    first->Tap(EnglishSide);
    first->Run(0.5);
    first->Tap(JapaneseSide);
    first->Run(0.5);
    EXPECT_EQ(Tovel::Options::GetLanguage(), 0);
    EXPECT_EQ(first->Scene(), "Title") << "the switch takes its taps; the start control behind it does not";

    first->Tap();
    EXPECT_TRUE(first->WaitFor([&] { return first->Scene() == "CutScene_Tutorial"; }, 4))
        << "a first game starts with the opening passage";
    EXPECT_TRUE(first->WaitFor([&] { return first->Scene() == "Terminal"; }, 15));
    EXPECT_TRUE(first->Global(41)) << "the passage marks the tutorial done";
    first->Run(1);
    Platform::MemoryFileSystem saved;
    Game::CopyData(first->fixture.files, saved, Game::DataFolder);
    first.reset();

    Game second("en", &saved);
    EXPECT_TRUE(second.TapUntil([&] { return second.Scene() == "Title"; }, 30));
    EXPECT_TRUE(second.Global(41)) << "the launch restored the progress in place";
    EXPECT_EQ(Tovel::Options::GetLanguage(), 0) << "a later run keeps the player's choice over the device";
    ASSERT_NE(second.TitleReady(), nullptr);
    second.Tap();
    EXPECT_TRUE(second.WaitFor([&] { return second.Scene() == "Terminal"; }, 4))
        << "a later start goes straight to the Terminal";
    EXPECT_TRUE(second.Global(41));
    // Gen's welcome comes first: the buttons over play wait for it, and the memo button for his memo.
    second.Run(1);
    Tovel::Menu* inGame = Tovel::PlayerMenus::GetMenuWithName("InGame");
    ASSERT_NE(inGame, nullptr);
    EXPECT_FALSE(inGame->IsOn());
    Tovel::MenuElement* memo = inGame->GetElementWithName("MemoButton");
    ASSERT_NE(memo, nullptr);
    EXPECT_FALSE(memo->IsVisible());
}

} // namespace
