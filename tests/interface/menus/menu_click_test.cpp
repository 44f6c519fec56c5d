#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_button.h"
#include "interface/player_menus.h"

#include <fstream>
#include <sstream>

namespace {

using Tovel::KickStarter;
using Tovel::Menu;
using Tovel::MouseState;

class MenuClickTest : public Tovel::Testing::CoreTest {
protected:
    MenuClickTest() {
        // Framework-drawn menus measure their texts in the pass's font.
        std::ifstream font("/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf", std::ios::binary);
        std::stringstream bytes;
        bytes << font.rdbuf();
        fixture.files.WriteAtomic("content/fonts/Mplus1-Regular.otf", bytes.str());
        settings->inputMethod = Tovel::InputMethod::TouchScreen;
        settings->touchUpWhenPaused = true;
        auto menu = std::make_unique<Menu>();
        menu->title = "Pause";
        // The room has no player, so its state is a cutscene.
        menu->canClickInCutscene = true;
        auto close = std::make_unique<Tovel::MenuButton>();
        close->title = "Close";
        menu->elements.push_back(std::move(close));
        menuManager->menus.push_back(std::move(menu));
        AddScene("Room");
        Start("Room");
        fixture.log.Clear();
    }

    Menu& Pause() { return *Tovel::PlayerMenus::GetMenuWithName("Pause"); }
    Tovel::PlayerMenus& menus() { return *KickStarter::playerMenus(); }
};

TEST_F(MenuClickTest, UnderAFingerMenusActWhenItLiftsButSimulatedClicksActAtOnce) {
    Pause().TurnOn(false);
    Tovel::MenuElement* close = Pause().elements[0].get();
    menus().CheckClick(&Pause(), close, 0, MouseState::SingleClick);
    EXPECT_TRUE(Pause().IsOn()) << "the landing finger does nothing";
    menus().CheckClick(&Pause(), close, 0, MouseState::LetGo);
    EXPECT_TRUE(Pause().IsOff()) << "the lifting finger clicks";

    Pause().TurnOn(false);
    menus().SimulateClick("Pause", "Close", 0);
    EXPECT_TRUE(Pause().IsOff()) << "a simulated click is delivered whatever the input";
}

} // namespace
