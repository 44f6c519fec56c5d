// The monkey's watch: a game in which nothing a player could see changes for the patience is stuck, in play
// as in a cutscene, however briefly a state came and went between two looks, and a paused menu, or a screen
// over play that only its own button closes, waits longer.

#include "app/monkey.h"
#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_button.h"
#include "interface/player_menus.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using Tovel::GameState;

class MonkeyTest : public Tovel::Testing::CoreTest {
protected:
    MonkeyTest() {
        // The start's black-out is a cutscene of its own for a few frames; these tests begin in play.
        settings->blackOutWhenInitialising = false;
        AddScene("Title");
        Start("Title");
        handler = Tovel::KickStarter::stateHandler();
    }

    /// Lets the monkey look at `frames` more frames of a game that does not move on.
    void Watch(int frames) {
        for (int i = 0; i < frames; ++i) {
            monkey.Watch(++frame);
        }
    }
    bool Stuck() const { return fixture.log.Contains("monkey: stuck"); }

    /// Two seconds of patience: 120 frames.
    App::Monkey monkey{1, 2};
    Tovel::StateHandler* handler = nullptr;
    int frame = 0;
};

TEST_F(MonkeyTest, PlayThatNoTapChangesIsStuckOnceThePatienceIsOver) {
    ASSERT_EQ(handler->gameState(), GameState::Normal);
    Watch(110);
    EXPECT_FALSE(Stuck()) << "taps that land on nothing are no fault within the patience";
    fixture.log.Expect(Platform::LogLevel::Error, "frames of taps in scene Title, state Normal");
    Watch(20);
    EXPECT_TRUE(Stuck());
}

TEST_F(MonkeyTest, AStateThatCameAndWentBetweenTwoLooksStartsThePatienceAgain) {
    Watch(100);
    // One frame of a cutscene that a tap set off, away from the frames on which the whole game is looked at.
    handler->SetEnforceCutsceneMode(true);
    Watch(1);
    handler->SetEnforceCutsceneMode(false);
    Watch(100);
    EXPECT_FALSE(Stuck());
    fixture.log.Expect(Platform::LogLevel::Error, "state Normal");
    Watch(30);
    EXPECT_TRUE(Stuck());
}

TEST_F(MonkeyTest, APausedMenuIsGivenFourTimesThePatience) {
    handler->SetEnforcePauseMode(true);
    ASSERT_EQ(handler->gameState(), GameState::Paused);
    Watch(4 * 120 - 10);
    EXPECT_FALSE(Stuck());
    fixture.log.Expect(Platform::LogLevel::Error, "state Paused");
    Watch(20);
    EXPECT_TRUE(Stuck());
}

TEST_F(MonkeyTest, AScreenOverPlayClosedByItsOwnButtonIsGivenAMenusPatience) {
    // The memo: opened by hand over play, which goes on unpaused, and left by a small close button. Menus
    // the framework draws measure their texts in the game's font.
    std::ifstream font("/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf", std::ios::binary);
    std::stringstream bytes;
    bytes << font.rdbuf();
    fixture.files.WriteAtomic("content/fonts/Mplus1-Regular.otf", bytes.str());
    auto memo = std::make_unique<Tovel::Menu>();
    memo->title = "Memo";
    memo->appearType = Tovel::AppearType::Manual;
    auto close = std::make_unique<Tovel::MenuButton>();
    close->buttonClickType = Tovel::Tovel_ButtonClickType::TurnOffMenu;
    memo->elements.push_back(std::move(close));
    menuManager->menus.push_back(std::move(memo));
    Tovel::PlayerMenus* menus = Tovel::KickStarter::playerMenus();
    menus->RebuildMenus(menuManager->menus);
    ASSERT_TRUE(Tovel::PlayerMenus::GetMenuWithName("Memo")->TurnOn(false));
    Step();
    ASSERT_EQ(handler->gameState(), GameState::Normal);
    Watch(4 * 120 - 10);
    EXPECT_FALSE(Stuck());
    fixture.log.Expect(Platform::LogLevel::Error, "state Normal");
    Watch(20);
    EXPECT_TRUE(Stuck());
}

} // namespace
