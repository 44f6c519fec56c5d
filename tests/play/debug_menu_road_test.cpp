#include "play/game_fixture.h"

#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"

#include <gtest/gtest.h>

namespace {

using Testing::Game;

/// The rows a debug page holds, whose texts end with what they stand for.
Platform::SceneObject* RowEndingWith(Platform::SceneObject& content, const std::string& text) {
    for (const auto& row : content.Children()) {
        auto* label = row->FindChild("Label");
        auto* shown = label ? label->GetComponent<Platform::UiText>() : nullptr;
        if (shown && shown->text.size() >= text.size() &&
            shown->text.compare(shown->text.size() - text.size(), text.size(), text) == 0) {
            return row.get();
        }
    }
    return nullptr;
}

TEST(DebugMenu, AHeldCornerOpensItsTabsFillAndItsControlsChangeTheGame) {
    Game game("en");
    EXPECT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
    ASSERT_NE(game.TitleReady(), nullptr);
    // Shipped, the corner is locked away; a debug build shows it whenever the game is in play, as here.
    Tovel::Menu* corner = Tovel::PlayerMenus::GetMenuWithName("DebugMenuInGame");
    ASSERT_NE(corner, nullptr);
    EXPECT_TRUE(corner->isLocked);
    corner->isLocked = false;
    corner->appearType = Tovel::AppearType::DuringGameplay;
    ASSERT_TRUE(game.WaitFor([&] { return game.MenuIsOn("DebugMenuInGame"); }, 2));

    std::optional<Platform::Vector2> at = game.ObjectOnScreen("DebugMenuInGameCanvas/Boundary");
    ASSERT_TRUE(at.has_value());
    game.Press(*at);
    game.Run(0.85);
    game.Release(*at);
    game.Run(0.5);
    EXPECT_FALSE(game.MenuIsOn("DebugMenu")) << "let go before the second is up";
    game.Press(*at);
    EXPECT_TRUE(game.WaitFor([&] { return game.MenuIsOn("DebugMenu"); }, 2)) << "held, it opens";
    game.Release(*at);

    Platform::SceneObject* presets = game.FindObject("DebugMenuCanvas/Boundary/PresetPage/List/Content");
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(presets->ChildCount(), 2) << "one row a preset";

    EXPECT_TRUE(game.TapObject("DebugMenuCanvas/Boundary/Tabs/Variable"));
    game.Run(0.2);
    Platform::SceneObject* variables = game.FindObject("DebugMenuCanvas/Boundary/VariablePage/List/Content");
    ASSERT_NE(variables, nullptr);
    Platform::SceneObject* tutorial = RowEndingWith(*variables, " : TutorialDone");
    ASSERT_NE(tutorial, nullptr);
    bool done = game.Global(41);
    // The rows stack from the top of the page, so this one, among the first, is in view.
    Platform::SceneObject* plus = tutorial->FindChild("Plus");
    ASSERT_NE(plus, nullptr);
    game.Tap(Game::RectOnScreen(*plus->GetComponent<Platform::RectTransform>()));
    EXPECT_NE(game.Global(41), done) << "+ on a flag toggles it";

    EXPECT_TRUE(game.TapObject("DebugMenuCanvas/Boundary/Tabs/Other"));
    game.Run(0.2);
    int language = Tovel::Options::GetLanguage();
    EXPECT_TRUE(game.TapObject("DebugMenuCanvas/Boundary/OtherPage/Language"));
    EXPECT_NE(Tovel::Options::GetLanguage(), language);

    EXPECT_TRUE(game.TapMenu("DebugMenu", "CloseButton"));
    EXPECT_TRUE(game.WaitFor([&] { return !game.MenuIsOn("DebugMenu"); }, 2));
}

} // namespace
