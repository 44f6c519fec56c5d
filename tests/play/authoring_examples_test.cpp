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
#include "platform/assets/resources.h"
#include "platform/assets/scene_file.h"
#include "platform/audio/audio_assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Testing::Game;

/// The text of one file of the page's examples.
std::string Example(const std::string& path) {
    std::ifstream file(fs::path(QUORRIN_SOURCE_DIR) / "docs" / "examples" / path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

/// Does with the example room what the page tells an author to: copies it to content/scenes/, adds it to
/// content/build.yaml with the next free index, and lets the game read that list as it does at launch.
/// `extra` is appended to the scene, for a test's own objects.
void AddExampleRoom(Game& game, const std::string& extra = {}) {
    game.fixture.files.WriteAtomic("content/scenes/example_room.yaml",
                                   Example("scenes/example_room.yaml") + extra);
    game.fixture.files.WriteAtomic("content/templates/disks/example_disk.yaml",
                                   Example("templates/disks/example_disk.yaml"));
    Platform::FileRead build = game.fixture.files.Read("content/build.yaml");
    ASSERT_TRUE(build.ok());
    int next = static_cast<int>(game.fixture.runtime().Scenes().BuildList().size());
    std::string list =
        build.bytes + fmt::format("- {{index: {}, name: ExampleRoom, path: scenes/example_room}}\n", next);
    game.fixture.files.WriteAtomic("content/build.yaml", list);
    game.fixture.runtime().Scenes().SetBuildList(Platform::ReadBuildList(list, "build.yaml"));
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

TEST(AuthoringExamples, TheExampleRoomPlaysItsBellAndItsKeeperByTouchesWithTheGamesOwnTypes) {
    Game game("ja");
    ASSERT_EQ(Platform::TypeRegistry::Global().Find("ActionToggleFlag"), nullptr)
        << "the room needs nothing that the game does not register";
    AddExampleRoom(game);
    Testing::Place place(game);
    ASSERT_TRUE(place.Enter("ExampleRoom")) << "the scene loads, starts and hands over to play";

    Tovel::GVar* rung = Tovel::LocalVariables::GetVariable(0);
    ASSERT_NE(rung, nullptr);
    EXPECT_FALSE(rung->BooleanValue());
    place.TapHotspot("Bell");
    EXPECT_EQ(LineOnScreen(game), "カーン……。");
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

TEST(AuthoringExamples, TheExampleActionOnceRegisteredRunsFromAListWithItsField) {
    // As src/game/game_types.cpp would, once an author adds the line the page gives.
    Platform::TypeRegistry::Global().Add<Quorrin::ActionToggleFlag>();
    Game game("ja");
    AddExampleRoom(game, R"(
- name: Lever
  position: [0, -4, 0]
  scale: [3, 3, 1]
  Hotspot: {hotspotName: レバー, provideUseInteraction: true, useButtons: [{interaction: Lever/Pull}]}
  children:
    - name: Pull
      Interaction:
        actions:
          - ActionToggleFlag: {location: Local, variableID: 0}
          - ActionSpeech: {isPlayer: true, messageText: ガチャン。}
- name: Latch
  position: [-3, -4, 0]
  scale: [2, 2, 1]
  Hotspot: {hotspotName: 留め金, provideUseInteraction: true, useButtons: [{interaction: Latch/Close}]}
  children:
    - name: Close
      Interaction:
        actions:
          - ActionToggleFlag: {location: Local, variableID: 0, onlyTurnOn: true}
          - ActionSpeech: {isPlayer: true, messageText: カチッ。}
)");
    Testing::Place place(game);
    ASSERT_TRUE(place.Enter("ExampleRoom"));
    Tovel::GVar* flag = Tovel::LocalVariables::GetVariable(0);
    ASSERT_NE(flag, nullptr);
    struct Step {
        const char* hotspot;
        const char* line;
        bool after;
    };
    for (const Step& step : {Step{"Lever", "ガチャン。", true}, Step{"Lever", "ガチャン。", false},
                             Step{"Latch", "カチッ。", true}, Step{"Latch", "カチッ。", true}}) {
        ASSERT_TRUE(game.WaitFor([&] { return place.InPlay(); }, 5));
        place.TapHotspot(step.hotspot);
        EXPECT_EQ(LineOnScreen(game), step.line);
        EXPECT_EQ(flag->BooleanValue(), step.after) << step.hotspot;
        place.Talk(1);
    }
}

TEST(AuthoringExamples, TheExampleDiskEntryAddedToTheInventoryIsADiskWithItsJacketAndSong) {
    Game game("ja");
    // The entry goes under `items:` of the game's inventory, and its template where the entry names it.
    std::string entry = Example("inventory_item.yaml");
    entry = entry.substr(entry.find("items:\n") + std::string("items:\n").size());
    Platform::FileRead inventory = game.fixture.files.Read("content/managers/inventory.yaml");
    ASSERT_TRUE(inventory.ok());
    size_t documents = inventory.bytes.find("\ndocuments:");
    ASSERT_NE(documents, std::string::npos);
    game.fixture.files.WriteAtomic("content/managers/inventory.yaml",
                                   inventory.bytes.substr(0, documents + 1) + entry +
                                       inventory.bytes.substr(documents + 1));
    game.fixture.files.WriteAtomic("content/templates/disks/example_disk.yaml",
                                   Example("templates/disks/example_disk.yaml"));
    ASSERT_TRUE(game.WaitFor([] { return Tovel::KickStarter::inventoryManager() != nullptr; }, 5));

    const Tovel::InvItem* disk = Tovel::KickStarter::inventoryManager()->GetItem(7);
    ASSERT_NE(disk, nullptr) << "the entry takes the first free ID";
    EXPECT_EQ(disk->binID, 0) << "disks are category 0";
    const Quorrin::DiskData* data = Quorrin::DiskData::Of(disk);
    ASSERT_NE(data, nullptr) << "the item's linked template carries the disk's data";
    EXPECT_NE(data->MusicImage(), nullptr) << "the jacket is a sprite of the content";
    std::shared_ptr<Platform::PackRequest> pack = Platform::Resources::LoadPackAsync("musicclip");
    pack->Wait();
    EXPECT_NE(pack->Load<Platform::AudioClipAsset>(data->MusicClipName()), nullptr)
        << "its song is found by name in the music pack the game reads";
}

} // namespace
