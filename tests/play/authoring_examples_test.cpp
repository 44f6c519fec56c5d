// The examples of docs/authoring.md, loaded into the real game and played by touches: if a field they name
// is renamed or a rule they show changes, this fails and the page is brought up to date.
#include "play/game_fixture.h"
#include "play/place_helpers.h"

#include "action_toggle_flag.h"
#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "data/local_variables.h"
#include "game/features/disk_data.h"
#include "interface/dialog.h"
#include "interface/speech/speech.h"
#include "platform/assets/pack.h"
#include "platform/assets/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Testing::Game;

/// Puts the page's example files where the page tells an author to put them: under content/examples/.
void AddExamples(Game& game) {
    fs::path root = fs::path(QUORRIN_SOURCE_DIR) / "docs" / "examples";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".yaml") {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        game.fixture.files.WriteAtomic(
            "content/examples/" + fs::relative(entry.path(), root).generic_string(), bytes.str());
    }
    std::vector<Platform::BuildScene> build = game.fixture.runtime().Scenes().BuildList();
    build.push_back({"ExampleRoom", "examples/scenes/example_room"});
    game.fixture.runtime().Scenes().SetBuildList(std::move(build));
}

/// The text of the line on screen now, once one is up; empty after `seconds` without one.
std::string LineOnScreen(Game& game, const std::string& previous = {}) {
    std::string text;
    game.WaitFor(
        [&] {
            Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
            std::shared_ptr<Tovel::Speech> line = dialog ? dialog->GetLatestSpeech() : nullptr;
            if (line && line->isAlive && line->FullText() != previous) {
                text = line->FullText();
                return true;
            }
            return false;
        },
        5);
    return text;
}

class AuthoringExamples : public ::testing::Test {
protected:
    void SetUp() override { Platform::TypeRegistry::Global().Add<Quorrin::ActionToggleFlag>(); }
};

TEST_F(AuthoringExamples, TheExampleRoomPlaysItsBellAndItsKeeperByTouches) {
    Game game("ja");
    AddExamples(game);
    Testing::Place place(game);
    ASSERT_TRUE(place.Enter("ExampleRoom")) << "the scene loads, starts and hands over to play";

    Tovel::GVar* rung = Tovel::LocalVariables::GetVariable(0);
    ASSERT_NE(rung, nullptr);
    EXPECT_FALSE(rung->BooleanValue());
    place.TapHotspot("Bell");
    EXPECT_EQ(LineOnScreen(game), "カーン……。") << "the game's own action turned the flag on";
    EXPECT_TRUE(rung->BooleanValue());
    place.Talk(1);

    ASSERT_TRUE(game.WaitFor([&] { return place.InPlay(); }, 5));
    place.TapHotspot("Bell");
    EXPECT_EQ(LineOnScreen(game), "鐘はしずかになった。");
    EXPECT_FALSE(rung->BooleanValue());
    place.Talk(1);

    ASSERT_TRUE(game.WaitFor([&] { return place.InPlay(); }, 5));
    place.TapHotspot("Keeper");
    ASSERT_TRUE(place.Choose("KeeperTalk", 1));
    EXPECT_EQ(LineOnScreen(game), "嵐の夜に鳴らす鐘だよ。");
    place.Talk(1);
    ASSERT_TRUE(place.Choose("KeeperTalk", 2));
    EXPECT_EQ(LineOnScreen(game), "じゃあね。");
    place.Talk(1);
    EXPECT_TRUE(game.WaitFor([&] { return place.InPlay(); }, 5)) << "the last option ends the talk";
}

TEST_F(AuthoringExamples, TheExampleDiskIsAnItemWithItsJacketAndSong) {
    Game game("ja");
    AddExamples(game);
    auto* inventory = Platform::Resources::Load<Tovel::InventoryManager>("examples/inventory_item");
    ASSERT_NE(inventory, nullptr);
    ASSERT_EQ(inventory->items.size(), 1u);
    const Tovel::InvItem& disk = *inventory->items.front();
    EXPECT_EQ(disk.binID, 0) << "disks are category 0";
    const Quorrin::DiskData* data = Quorrin::DiskData::Of(&disk);
    ASSERT_NE(data, nullptr) << "the item's linked template carries the disk's data";
    EXPECT_NE(data->MusicImage(), nullptr) << "the jacket is a sprite of the content";
    // The game reads its songs from the built pack, not from the folder that the pack is made of.
    std::ifstream file(fs::path(QUORRIN_BUILT_CONTENT_DIR) / "packs" / "musicclip.zip", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    std::string error;
    std::shared_ptr<const Platform::Pack> pack = Platform::Pack::Read(bytes.str(), error);
    ASSERT_NE(pack, nullptr) << error;
    EXPECT_NE(pack->Find(data->MusicClipName() + ".ogg"), nullptr)
        << "songs are found by name in the music pack";
}

} // namespace
