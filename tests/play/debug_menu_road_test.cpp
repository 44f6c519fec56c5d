#include "play/game_fixture.h"

#include "game/features/disk_node.h"
#include "game/flow/debugging/debug_menu_manager.h"
#include "game/flow/flow_helpers.h"
#include "game/flow/result_controller.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "platform/assets/resources.h"
#include "platform/render/image.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

// A preset stands for a stage of the story, so the result it leads to shows what it set up: the songs it
// sent count, each slot in the inventory's order shows its disk as the preset left it, and a song not found
// shows the blank disk, whose label no found disk's resembles (the foghorn's pale one once did).
TEST(DebugMenu, EachPresetLeadsToAResultThatShowsTheSongsItSetUp) {
    using Status = Quorrin::DiskNode::DiskStatus;
    constexpr Status Sent = Status::Transferred;
    constexpr Status Held = Status::InPossession;
    constexpr Status Missing = Status::NotInPossession;
    struct Row {
        const char* preset;
        const char* count;
        std::vector<Status> slots;
    };
    for (const Row& row :
         {Row{"debug/preset_lamp_lit", "2", {Sent, Sent, Missing, Missing, Missing, Missing}},
          Row{"debug/preset_all_disks", "0", {Held, Held, Held, Held, Held, Held}}}) {
        SCOPED_TRACE(row.preset);
        Game game("en");
        ASSERT_TRUE(game.TouchThePrompt(12));
        auto* preset = Platform::Resources::Load<Quorrin::Debugging::PresetData>(row.preset);
        ASSERT_NE(preset, nullptr);
        Quorrin::Debugging::ApplyPreset(*preset);
        Quorrin::ChangeScene("Result");
        ASSERT_TRUE(game.WaitForScene("Result", 3));
        auto* result = game.fixture.runtime().FindComponent<Quorrin::ResultController>();
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(game.WaitFor([&] { return result->IsPlayable(); }, 20));
        EXPECT_EQ(result->vkCountText->text, row.count);
        ASSERT_EQ(result->results.size(), row.slots.size());
        for (size_t i = 0; i < row.slots.size(); ++i) {
            EXPECT_EQ(result->results[i]->GetDiskStatus(), row.slots[i]) << "slot " << i;
        }
    }

    // The label, within its ring, differs from each found disk's by more than a shade on average.
    Game game("en");
    auto picture = [&](const std::string& key) {
        std::string bytes = game.fixture.files.Read("content/pictures/disks/disk_" + key + ".png").bytes;
        std::optional<Platform::Image> decoded =
            Platform::Image::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_TRUE(decoded.has_value()) << key;
        return decoded.value_or(Platform::Image(256, 256));
    };
    Platform::Image blank = picture("empty");
    for (const char* key : {"morning", "foghorn", "glass", "lantern", "shanty", "lullaby"}) {
        Platform::Image found = picture(key);
        ASSERT_EQ(found.Width(), blank.Width());
        double apart = 0.0;
        int pixels = 0;
        for (int y = 72; y <= 184; ++y) {
            for (int x = 72; x <= 184; ++x) {
                if ((x - 128) * (x - 128) + (y - 128) * (y - 128) > 56 * 56) {
                    continue;
                }
                Platform::Color a = found.GetPixel(x, y);
                Platform::Color b = blank.GetPixel(x, y);
                apart += (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) / 3.0;
                ++pixels;
            }
        }
        EXPECT_GT(apart / pixels, 0.08) << key << "'s disk reads like a song not found";
    }
}

} // namespace
