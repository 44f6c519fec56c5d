// Restores arbitrary slot files into a running game: each input is the autosave's file, read through the
// save file reader, and whatever it decodes replaces the save records and is handed to the scene as a
// load in place hands it. A load may fail; it may not crash, hang or allocate without bound, and a failed
// one leaves the records as they were.

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/state_handler.h"
#include "data/runtime_inventory.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "interface/input/player_input.h"
#include "interface/player_menus.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "save/level_storage.h"
#include "save/player_data.h"
#include "save/save_file.h"
#include "save/save_file_handler.h"
#include "save/save_system.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

/// One empty scene, built in code.
class OneScene final : public Platform::SceneSource {
public:
    std::shared_ptr<Platform::SceneDocument> Read(const std::string&, std::string&) override {
        return std::make_shared<Platform::SceneDocument>();
    }
    bool Build(const Platform::SceneDocument&, Platform::Scene&, std::string&) override { return true; }
};

/// The game's persistent records and the scene's engine, as a save gathers from and a load restores into.
struct Game {
    Game() {
        Platform::Log::SetEcho(false);
        Platform::RuntimeOptions options;
        options.clock = &clock;
        options.files = &files;
        options.dataFolder = "/data";
        runtime = std::make_unique<Platform::Runtime>(options);
        runtime->Scenes().SetSource(&source);
        runtime->Scenes().SetBuildList({{"Main", "Main"}});
        runtime->Scenes().LoadScene("Main");
        runtime->Run(1, 1.0 / 60.0);
        Tovel::KickStarter::SetSettingsManager(&settings);
        auto& engine = Platform::SceneObject::Create("PersistentEngine");
        engine.AddComponent<Tovel::StateHandler>();
        engine.AddComponent<Tovel::RuntimeInventory>();
        engine.AddComponent<Tovel::RuntimeVariables>();
        engine.AddComponent<Tovel::RuntimeLanguages>();
        engine.AddComponent<Tovel::LevelStorage>();
        engine.AddComponent<Tovel::PlayerMenus>();
        engine.AddComponent<Tovel::SceneChanger>();
        saves = &engine.AddComponent<Tovel::SaveSystem>();
        Tovel::KickStarter::SetPersistentEngine();
        auto& sceneEngine = Platform::SceneObject::Create("GameEngine");
        sceneEngine.AddComponent<Tovel::EventManager>();
        sceneEngine.AddComponent<Tovel::PlayerInput>();
        Tovel::KickStarter::SetGameEngine(&sceneEngine);
        saves->GetOrCreatePlayerData(0);
        runtime->Run(1, 1.0 / 60.0);
        slot = saves->SaveFileHandler()->SlotFileName(0, 0);
    }

    Platform::FakeClock clock;
    Platform::MemoryFileSystem files;
    OneScene source;
    Tovel::SettingsManager settings;
    std::unique_ptr<Platform::Runtime> runtime;
    Tovel::SaveSystem* saves = nullptr;
    std::string slot;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    game.files.WriteAtomic(game.slot, std::string(reinterpret_cast<const char*>(data), size));
    game.files.Remove(Tovel::SaveFileHandler_SystemFile::LastGoodFileName(game.slot));
    Tovel::SaveFile saveFile(0, 0, "Autosave", game.slot, "", 0);
    std::shared_ptr<Tovel::PlayerData> before = game.saves->GetPlayerData(game.saves->CurrentPlayerID());
    std::string mainBefore = game.saves->mainData.customTokenData;
    game.saves->mainData.customTokenData = "unchanged";
    if (!game.saves->LoadSaveGame(saveFile)) {
        bool kept = game.saves->GetPlayerData(game.saves->CurrentPlayerID()) == before &&
                    game.saves->mainData.customTokenData == "unchanged";
        if (!kept) {
            // A failed load applied something of the file.
            __builtin_trap();
        }
        game.saves->mainData.customTokenData = mainBefore;
    }
    game.runtime->Run(1, 1.0 / 60.0);
    return 0;
}
