/*
 * Drives whole saves and loads through SaveSystem and checks the notifications, the records in
 * memory and the files left behind. A save raises OnBeforeSaving, then writes the player and scene
 * records through the current file handler, and ends in OnFinishSaving or OnFailSaving. A load
 * reads the slot, or its last good copy, and applies both halves or neither. The fixtures append
 * each notification to one list of strings, so the tests can check order and count. Without
 * threading a save that is not held ends inside the call; held or threaded saves need frames to be
 * stepped.
 */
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
#include "platform/base/settings.h"
#include "platform/base/write_faults.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "save/level_storage.h"
#include "save/options.h"
#include "save/options_file_handler.h"
#include "save/player_data.h"
#include "save/save_file_handler.h"
#include "save/save_file_text.h"
#include "save/save_system.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <stdlib.h>
#include <string>
#include <vector>

using namespace Tovel;

namespace {

/// A running game with the persistent components a save gathers from, recording the save notifications.
class SaveRoadTest : public ::testing::Test {
protected:
    // A scene is open and the settings are registered before the components are added.
    // EventManager has to exist before its events are subscribed to, so the subscriptions come
    // last.
    SaveRoadTest() {
        game.AddScene("Main", [](Platform::Scene&) {});
        game.runtime().Scenes().LoadScene("Main");
        game.Step();
        KickStarter::SetSettingsManager(&settings);
        // Labels without the date, which would be the day the test runs.
        settings.saveTimeDisplay = SaveTimeDisplay::None;
        auto& engine = Platform::SceneObject::Create("PersistentEngine");
        engine.AddComponent<StateHandler>();
        engine.AddComponent<RuntimeInventory>();
        engine.AddComponent<RuntimeVariables>();
        engine.AddComponent<RuntimeLanguages>();
        storage = &engine.AddComponent<LevelStorage>();
        saves = &engine.AddComponent<SaveSystem>();
        KickStarter::SetPersistentEngine();
        auto& sceneEngine = Platform::SceneObject::Create("GameEngine");
        sceneEngine.AddComponent<EventManager>();
        sceneEngine.AddComponent<PlayerInput>();
        KickStarter::SetGameEngine(&sceneEngine);
        // The handlers append to the member list through this, so the entries appear in the order
        // the notifications are raised, for example "Before(0)" and then "Finish(0)".
        EventManager::OnBeforeSaving->Subscribe(
            [this](int saveID) { events.push_back(fmt::format("Before({})", saveID)); });
        EventManager::OnFinishSaving->Subscribe([this](const SaveFile* saveFile) {
            events.push_back(fmt::format("Finish({})", saveFile->saveID));
        });
        EventManager::OnFailSaving->Subscribe(
            [this](int saveID) { events.push_back(fmt::format("Fail({})", saveID)); });
    }

    /// The record saved in the slot, read back from its file.
    std::optional<SaveFileText::Contents> Saved(int saveID) {
        // Reads through the current file handler and not through LoadGame, so the records in
        // memory and the event list stay untouched. The result is empty when the slot does not
        // exist, when the read fails and when the text does not decode. Slots are looked up in
        // profile 0.
        std::optional<SaveFile> slot = SaveSystem::SaveFileHandler()->GetSaveFile(saveID, 0);
        if (!slot) {
            return std::nullopt;
        }
        Platform::FileRead read = SaveSystem::SaveFileHandler()->Load(*slot, false);
        return read.ok() ? SaveFileText::Read(read.bytes) : std::nullopt;
    }

    ::Testing::RuntimeFixture game;
    // Owned here and registered by address, so a test that changes a field changes what the save
    // code reads from then on.
    SettingsManager settings;
    // Points, like storage, at a component owned by the PersistentEngine object.
    SaveSystem* saves = nullptr;
    LevelStorage* storage = nullptr;
    std::vector<std::string> events;
};

} // namespace

// The second save fails after its Before notification and must raise exactly one Fail and no
// Finish. The slot then still reads "Harbour", although the record in memory already says
// "Lighthouse".
TEST_F(SaveRoadTest, AFailedWriteRaisesOneFailureAndKeepsTheGoodSave) {
    saves->GetOrCreatePlayerData(0)->collectedDocumentData = "Harbour";
    SingleLevelData level;
    level.sceneNumber = 7;
    level.sceneName = "Harbour";
    storage->allLevelData.push_back(level);
    saves->SaveSaveGame(0);
    EXPECT_EQ(events, (std::vector<std::string>{"Before(0)", "Finish(0)"}));
    ASSERT_EQ(saves->foundSaveFiles.size(), 1u);
    EXPECT_EQ(saves->foundSaveFiles[0].label, "Autosave");

    saves->GetOrCreatePlayerData(0)->collectedDocumentData = "Lighthouse";
    game.files.failWrites = true;
    game.log.Expect(Platform::LogLevel::Warning, "Could not save data to file");
    saves->SaveSaveGame(0);
    game.files.failWrites = false;
    EXPECT_EQ(events, (std::vector<std::string>{"Before(0)", "Finish(0)", "Before(0)", "Fail(0)"}));

    std::optional<SaveFileText::Contents> saved = Saved(0);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->saveData.playerData.size(), 1u);
    EXPECT_EQ(saved->saveData.playerData[0]->collectedDocumentData, "Harbour");
    ASSERT_EQ(saved->levels.size(), 2u) << "the stored scene and the open one";
    EXPECT_EQ(saved->levels[0].sceneName, "Harbour");
}

// With showDebugLogs at Never the listeners are still called, with isDisplayed false, while the
// log itself stays empty. Two sources are checked: the file handler during a save and SaveSystem
// during a load.
TEST_F(SaveRoadTest, TheSaveRoadsWarningsReachTheLogListenersEvenWhenNothingIsPrinted) {
    std::vector<std::string> heard;
    EventManager::OnDebugLog->Subscribe(
        [&heard](const std::string& message, DebugLogType, Platform::Object*, bool isDisplayed) {
            heard.push_back(message);
            EXPECT_FALSE(isDisplayed);
            return message;
        });
    settings.showDebugLogs = ShowDebugLogs::Never;
    game.files.failWrites = true;
    saves->SaveSaveGame(1);
    game.files.failWrites = false;
    EXPECT_FALSE(SaveSystem::LoadGame(-3));
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const std::string& message) {
        return message.find("Could not save data to file") != std::string::npos;
    })) << "the file handler's warning";
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const std::string& message) {
        return message == "Could not load game: file with ID -3 does not exist.";
    })) << "the load road's warning";
    EXPECT_FALSE(game.log.Contains("Could not")) << "nothing is printed";
}

TEST_F(SaveRoadTest, AWriteFailingAtAnyStepOnDiskKeepsTheOldSaveLoadable) {
    std::string pattern = (std::filesystem::temp_directory_path() / "save_road_XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so the string's own buffer is passed and the
    // folder name is taken from it afterwards.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    std::string folder = pattern;
    Platform::DiskFileSystem disk;
    // From here on the saves go to the real disk, because the injected faults sit in the steps of
    // a disk write and not in the in-memory files.
    saves->SetSaveFileHandler(std::make_shared<SaveFileHandler_SystemFile>(&disk, folder));
    saves->GetOrCreatePlayerData(0)->collectedDocumentData = "Harbour";
    saves->SaveSaveGame(0);

    for (Platform::WriteFaults::Step step :
         {Platform::WriteFaults::Step::Open, Platform::WriteFaults::Step::Write,
          Platform::WriteFaults::Step::Sync, Platform::WriteFaults::Step::Close,
          Platform::WriteFaults::Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        saves->GetOrCreatePlayerData(0)->collectedDocumentData = "Lighthouse";
        events.clear();
        // One fault is armed for each round and cleared right after the save, so that reading the
        // slot back and the next round start without it.
        Platform::WriteFaults::FailAt(step);
        game.log.Expect(Platform::LogLevel::Warning, "Could not save data to file");
        saves->SaveSaveGame(0);
        Platform::WriteFaults::FailAt(Platform::WriteFaults::Step::None);
        EXPECT_EQ(events, (std::vector<std::string>{"Before(0)", "Fail(0)"}));
        std::optional<SaveFileText::Contents> saved = Saved(0);
        ASSERT_TRUE(saved);
        ASSERT_EQ(saved->saveData.playerData.size(), 1u);
        EXPECT_EQ(saved->saveData.playerData[0]->collectedDocumentData, "Harbour");
        // The count would be three if a failed step left its temporary file behind.
        EXPECT_EQ(disk.List(folder).size(), 2u) << "the slot and its last good copy, no temporary file";
    }
    // The record in memory holds "Lighthouse" after the last round, so "Harbour" can come only
    // from the file.
    EXPECT_TRUE(SaveSystem::LoadGame(0));
    ASSERT_NE(saves->GetPlayerData(0), nullptr);
    EXPECT_EQ(saves->GetPlayerData(0)->collectedDocumentData, "Harbour");
    std::filesystem::remove_all(folder);
}

// Both requests announce themselves at once and are then queued while saves are held. A frame
// stepped under the hold finishes neither. After the release one step completes both, in the order
// they were asked for.
TEST_F(SaveRoadTest, RequestsWaitOutALoadAndAreNeverDropped) {
    saves->HoldSaves(true);
    game.log.Expect(Platform::LogLevel::Warning, "Delaying request to save");
    saves->SaveSaveGame(0);
    saves->SaveSaveGame(3, true, "Before the storm");
    EXPECT_TRUE(saves->IsSaving());
    game.log.Expect(Platform::LogLevel::Warning, "Delaying request to save");
    game.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Before(0)", "Before(3)"}));
    // Changed after the request but before the release: the records are collected when the save
    // really runs, so this value is the one that ends up in slot 0.
    saves->GetOrCreatePlayerData(0)->collectedDocumentData = "Restored";
    saves->HoldSaves(false);
    game.Step();
    EXPECT_FALSE(saves->IsSaving());
    EXPECT_EQ(events, (std::vector<std::string>{"Before(0)", "Before(3)", "Finish(0)", "Finish(3)"}));
    ASSERT_EQ(saves->foundSaveFiles.size(), 2u);
    EXPECT_EQ(saves->foundSaveFiles[1].label, "Before the storm");
    std::optional<SaveFileText::Contents> saved = Saved(0);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->saveData.playerData[0]->collectedDocumentData, "Restored") << "gathered after the wait";
}

// With maxSaves at 1, slot 0 uses up the limit. Slot 1 is refused before its Before notification,
// so only Fail(1) appears, while slot 0 may be saved again because the number of slots does not
// grow.
TEST_F(SaveRoadTest, TooManySlotsFailAtOnceButAnExistingSlotMayBeOverwritten) {
    settings.maxSaves = 1;
    saves->SaveSaveGame(0);
    game.log.Expect(Platform::LogLevel::Warning, "maximum number of save files");
    saves->SaveSaveGame(1);
    saves->SaveSaveGame(0);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Before(0)", "Finish(0)", "Fail(1)", "Before(0)", "Finish(0)"}));
}

// A threaded save needs PlayerMenus and SceneChanger on the persistent engine. Without them it
// raises Before and then Fail inside the call, without waiting for a frame.
TEST_F(SaveRoadTest, ThreadedSavesWriteOnAWorkerOrFailWithoutTheirComponents) {
    settings.saveWithThreading = true;
    game.log.Expect(Platform::LogLevel::Warning, "Cannot save using threading");
    saves->SaveSaveGame(0);
    EXPECT_EQ(events, (std::vector<std::string>{"Before(0)", "Fail(0)"}));

    events.clear();
    KickStarter::persistentEngine()->AddComponent<PlayerMenus>();
    KickStarter::persistentEngine()->AddComponent<SceneChanger>();
    saves->GetOrCreatePlayerData(0)->collectedDocumentData = "Worker";
    saves->SaveSaveGame(0);
    // The save has returned but may still be writing. The file must hold "Worker", so the records
    // are copied before SaveSaveGame returns and later changes cannot reach the worker.
    saves->GetOrCreatePlayerData(0)->collectedDocumentData = "Changed while writing";
    // The worker runs alongside the frames; the test only bounds how many it waits for.
    for (int frame = 0; frame < 100000 && saves->IsSaving(); ++frame) {
        game.Step();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"Before(0)", "Finish(0)"}));
    std::optional<SaveFileText::Contents> saved = Saved(0);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->saveData.playerData[0]->collectedDocumentData, "Worker") << "the worker encodes a copy";

    // The worker's own warning reaches the log from the main thread.
    events.clear();
    game.files.failWrites = true;
    game.log.Expect(Platform::LogLevel::Warning, "Could not save data to file");
    saves->SaveSaveGame(0);
    // failWrites has to stay set until the worker is done; resetting it earlier could let the
    // write succeed.
    for (int frame = 0; frame < 100000 && saves->IsSaving(); ++frame) {
        game.Step();
    }
    // One more frame after the save has ended, so that a warning passed on from the worker can
    // still reach the log.
    game.Step();
    game.files.failWrites = false;
    EXPECT_EQ(events, (std::vector<std::string>{"Before(0)", "Fail(0)"}));
}

// The file name prefix is read when the save is requested. Slot 0 therefore becomes
// "harbour_0.save", although the setting already says "lighthouse" while the worker may still be
// writing.
TEST_F(SaveRoadTest, AThreadedSaveTakesItsFileNameWhenAskedAndTheWorkerReadsNoSettings) {
    settings.saveWithThreading = true;
    settings.saveFileName = "harbour";
    KickStarter::persistentEngine()->AddComponent<PlayerMenus>();
    KickStarter::persistentEngine()->AddComponent<SceneChanger>();
    saves->SaveSaveGame(0);
    // Settings change on the main thread while the worker writes; it must not see them half-way.
    settings.saveFileName = "lighthouse";
    for (int frame = 0; frame < 100000 && saves->IsSaving(); ++frame) {
        game.Step();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"Before(0)", "Finish(0)"}));
    std::string folder = Platform::Runtime::Current().DataFolder();
    EXPECT_TRUE(game.files.Exists(Platform::Path::Join(folder, "harbour_0.save")));
    EXPECT_FALSE(game.files.Exists(Platform::Path::Join(folder, "lighthouse_0.save")));
}

namespace {

// Adds the load notifications to the same event list, so saves and loads can be checked in one
// sequence.
class LoadRoadTest : public SaveRoadTest {
protected:
    // The base constructor has already run, so EventManager exists and these handlers can be
    // attached.
    LoadRoadTest() {
        settings.referenceScenesInSave = ChooseSceneBy::Name;
        EventManager::OnBeforeLoading->Subscribe([this](const SaveFile* saveFile) {
            events.push_back(fmt::format("BeforeLoading({})", saveFile->saveID));
        });
        EventManager::OnFinishLoading->Subscribe([this] { events.push_back("FinishLoading"); });
        EventManager::OnFailLoading->Subscribe(
            [this](int saveID) { events.push_back(fmt::format("FailLoading({})", saveID)); });
    }

    /// Saves slot 0 with a stored scene besides the open one, then changes the records. A save stores the
    /// player in the open scene.
    void SaveThenChange() {
        // Saving adds a record for the open scene "Main" behind the stored one, so the list is
        // then "Saved", "Main". Renaming the front and dropping the back leaves the single entry
        // "Changed", which differs from the file in both name and length. A load that restores the
        // scene half must undo both.
        saves->GetOrCreatePlayerData(0)->collectedDocumentData = "saved";
        storage->allLevelData.push_back(SingleLevelData{});
        storage->allLevelData.back().sceneNumber = 7;
        storage->allLevelData.back().sceneName = "Saved";
        saves->SaveSaveGame(0);
        saves->GetOrCreatePlayerData(0)->collectedDocumentData = "changed";
        storage->allLevelData.front().sceneName = "Changed";
        storage->allLevelData.pop_back();
        // Forgets the notifications raised so far. With threading the Finish of this save may
        // still come later and is then counted by the test.
        events.clear();
    }
};

} // namespace

// The saved scene is already open and reloading is not asked for, so the load completes inside the
// call. Player data and the two scene records come back, and loadingGame returns to No, after
// which a new save goes through at once.
TEST_F(LoadRoadTest, ALoadInTheSameSceneBringsBackBothHalves) {
    SaveThenChange();
    EXPECT_TRUE(SaveSystem::LoadGame(0));
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeLoading(0)", "FinishLoading"}));
    EXPECT_EQ(saves->GetPlayerData(0)->collectedDocumentData, "saved");
    ASSERT_EQ(storage->allLevelData.size(), 2u);
    EXPECT_EQ(storage->allLevelData[0].sceneName, "Saved");
    EXPECT_EQ(storage->allLevelData[1].sceneName, "Main");
    EXPECT_EQ(saves->loadingGame(), LoadingGame::No);
    saves->SaveSaveGame(0);
    EXPECT_EQ(events.back(), "Finish(0)") << "saves are not held after the restore";
}

// Saves of one slot must reach the file in the order they were requested, and a load in between
// must see a whole file and not a half-written one. Which of the four texts it sees depends on how
// far the worker has got.
TEST_F(LoadRoadTest, ThreadedSavesQueuedAroundALoadWriteInOrderAndTheLoadReadsAWholeFile) {
    settings.saveWithThreading = true;
    KickStarter::persistentEngine()->AddComponent<PlayerMenus>();
    KickStarter::persistentEngine()->AddComponent<SceneChanger>();
    SaveThenChange();
    // Lets the setup's save finish first, so that slot 0 holds "saved" before the queue is filled.
    for (int frame = 0; frame < 100000 && saves->IsSaving(); ++frame) {
        game.Step();
    }
    // Three saves of one slot queue up behind a worker while the main thread changes the records and loads
    // the slot: the load reads whichever whole file is there, and the last save holds the last records.
    for (const char* text : {"first", "second", "third"}) {
        saves->GetOrCreatePlayerData(0)->collectedDocumentData = text;
        saves->SaveSaveGame(0);
    }
    game.Step();
    EXPECT_TRUE(SaveSystem::LoadGame(0));
    for (int frame = 0; frame < 100000 && saves->IsSaving(); ++frame) {
        game.Step();
    }
    std::string loaded = saves->GetPlayerData(0)->collectedDocumentData;
    EXPECT_TRUE(loaded == "saved" || loaded == "first" || loaded == "second" || loaded == "third") << loaded;
    // Set after the load has put an older record back, so the final file shows that the last save
    // took the newest record.
    saves->GetOrCreatePlayerData(0)->collectedDocumentData = "last";
    saves->SaveSaveGame(0);
    for (int frame = 0; frame < 100000 && saves->IsSaving(); ++frame) {
        game.Step();
    }
    std::optional<SaveFileText::Contents> saved = Saved(0);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->saveData.playerData[0]->collectedDocumentData, "last");
    // The setup's own save finishes on the worker too.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Finish(0)"), 5);
}

// Three loads fail at different points: no such slot, a saved scene that cannot be opened and a
// file with one bad half. After each, the player record must still say "changed" and the first
// scene "Changed". Only the slot that does not exist fails without a BeforeLoading.
TEST_F(LoadRoadTest, AMissingDamagedOrUnopenableSaveChangesNothing) {
    SaveThenChange();
    game.log.Expect(Platform::LogLevel::Warning, "Could not load game: file with ID -3 does not exist.");
    EXPECT_FALSE(SaveSystem::LoadGame(-3));

    // No scene changer can open the saved scene again: the records and the loading state are put back.
    settings.reloadSceneWhenLoading = true;
    game.log.Expect(Platform::LogLevel::Warning, "the saved scene cannot be opened");
    EXPECT_FALSE(SaveSystem::LoadGame(0));
    EXPECT_EQ(saves->loadingGame(), LoadingGame::No);
    EXPECT_EQ(saves->GetPlayerData(0)->collectedDocumentData, "changed");
    EXPECT_EQ(storage->allLevelData[0].sceneName, "Changed");

    settings.reloadSceneWhenLoading = false;
    // Without a last good copy to fall back to, a damaged file announces its load and then fails.
    game.files.Remove(SaveFileHandler_SystemFile::LastGoodFileName(saves->foundSaveFiles[0].fileName));
    Platform::FileRead read = game.files.Read(saves->foundSaveFiles[0].fileName);
    size_t divider = read.bytes.find("||");
    // Leaves the main half intact and spoils only the scene half, which shows that the good half
    // is not applied by itself.
    ASSERT_TRUE(game.files.WriteAtomic(saves->foundSaveFiles[0].fileName,
                                       read.bytes.substr(0, divider + 2) + "AAAA"));
    game.log.Expect(Platform::LogLevel::Warning, "the file is damaged");
    EXPECT_FALSE(SaveSystem::LoadGame(0));
    EXPECT_EQ(storage->allLevelData[0].sceneName, "Changed") << "the good save half was not applied alone";
    EXPECT_EQ(saves->GetPlayerData(0)->collectedDocumentData, "changed");
    EXPECT_EQ(events, (std::vector<std::string>{"FailLoading(-3)", "BeforeLoading(0)", "FailLoading(0)",
                                                "BeforeLoading(0)", "FailLoading(0)"}));
}

TEST_F(SaveRoadTest, NewSlotsTakeTheLowestFreeNumberAndDeletingForgetsThem) {
    // Above the 50 slots that are ever gathered, so that the numbering and not this setting is
    // what runs out.
    settings.maxSaves = 60;
    saves->SaveSaveGame(0);
    saves->SaveSaveGame(2);
    // With slots 0 and 2 in use, -1 asks for a new slot and gets 1. The next call goes by place: 7
    // lies outside the list of three, so it makes a new slot as well, and that is 3.
    SaveSystem::SaveGame(-1);
    SaveSystem::SaveGame(7, -1, false) /* an index outside the list */;
    EXPECT_TRUE(SaveSystem::DoesSaveExist(1));
    EXPECT_TRUE(SaveSystem::DoesSaveExist(3));
    EXPECT_EQ(SaveSystem::GetNumSaves(), 4);
    // Passing false leaves the autosave in slot 0 out of the count: 4 - 1 = 3.
    EXPECT_EQ(SaveSystem::GetNumSaves(false), 3);

    // Fills slots 4 to 49, so that 0 to 49 are all taken, 50 in total.
    for (int saveID = 4; saveID < 50; ++saveID) {
        saves->SaveSaveGame(saveID);
    }
    events.clear();
    game.log.Expect(Platform::LogLevel::Warning, "every save slot is taken");
    saves->SaveNewSaveGame();
    EXPECT_EQ(events, (std::vector<std::string>{"Fail(-1)"})) << "never slot 50, which is not gathered";

    SaveSystem::DeleteSave(3);
    EXPECT_FALSE(SaveSystem::DoesSaveExist(3));
    saves->DeleteSave(99, 0, false);
    // 50 slots less the deleted slot 3 make 49. Deleting slot 99, which does not exist, takes
    // nothing away.
    EXPECT_EQ(SaveSystem::GetNumSaves(), 49);
}

TEST_F(SaveRoadTest, SlotsAreLookedUpByNumberOrPlaceUnderTheSettingsLabels) {
    settings.saveLabels.defaultSaveLabel = "記録";
    settings.saveLabels.defaultAutosaveLabel = "自動記録";
    EXPECT_EQ(SaveSystem::SaveLabel(), "記録");
    EXPECT_EQ(SaveSystem::ImportLabel(), "Import");
    EXPECT_EQ(SaveSystem::AutosaveLabel(), "自動記録");
    saves->SaveSaveGame(0);
    saves->SaveSaveGame(4);
    // The list is slot 0 and then slot 4, so place 1 means slot 4. With the last argument true the
    // second number is looked up as a slot ID instead; a place past the end gives an empty label,
    // not a failure.
    ASSERT_EQ(SaveSystem::GetNumSlots(), 2);
    EXPECT_EQ(SaveSystem::GetSaveSlotLabel(0, -1, false), "自動記録");
    EXPECT_EQ(SaveSystem::GetSaveSlotLabel(1, -1, false), "記録 4");
    EXPECT_EQ(SaveSystem::GetSaveSlotLabel(0, 4, true), "記録 4") << "by number, the place is ignored";
    EXPECT_EQ(SaveSystem::GetSaveSlotLabel(2, -1, false), "");
    EXPECT_EQ(SaveSystem::GetSaveSlotScreenshot(1, -1, false), nullptr) << "no screenshots are kept";
    EXPECT_EQ(SaveSystem::GetNumImportSlots(), 0);
    EXPECT_FALSE(SaveSystem::DoesImportExist(4));
    EXPECT_EQ(SaveSystem::GetImportSlotLabel(0, -1, false), "");
    EXPECT_EQ(SaveSystem::MAX_SAVES, 50);

    // Without RuntimeLanguages the labels from the settings are no longer used, so "記録" gives way
    // to "Save".
    Platform::DestroyNow(KickStarter::runtimeLanguages());
    EXPECT_EQ(SaveSystem::SaveLabel(), "Save") << "without the translation service, the built-in words";
    EXPECT_EQ(SaveSystem::AutosaveLabel(), "Autosave");
    EXPECT_EQ(SaveSystem::SaveFileHandler()->GetDefaultSaveLabel(5), "Save 5");
}

// The number search starts just above the lowest gathered slot and takes the first free one. With
// 5 and 6 gathered it tries 6, which is taken, and then 7; the free numbers below 5 are passed
// over. With 40 to 49 gathered it finds nothing up to 49 and falls back to 1.
TEST_F(SaveRoadTest, ANewSlotIsNumberedAboveTheLowestGatheredOne) {
    settings.maxSaves = 60;
    struct Case {
        std::vector<int> gathered;
        int expected;
    };
    std::vector<int> upToTheLast;
    for (int saveID = 40; saveID < 50; ++saveID) {
        upToTheLast.push_back(saveID);
    }
    const std::vector<Case> cases = {
        {{}, 1}, {{0, 1, 3}, 2}, {{0, 1, 2}, 3}, {{5, 6}, 7}, {upToTheLast, 1} /* 50 is never gathered */,
    };
    for (const Case& test : cases) {
        // The list is filled by hand and no files exist for it, so only the list can decide the
        // new number.
        saves->foundSaveFiles.clear();
        for (int saveID : test.gathered) {
            saves->foundSaveFiles.push_back(SaveFile(saveID, 0, "", "", ""));
        }
        events.clear();
        saves->SaveNewSaveGame();
        EXPECT_EQ(events, (std::vector<std::string>{fmt::format("Before({})", test.expected),
                                                    fmt::format("Finish({})", test.expected)}))
            << ::testing::PrintToString(test.gathered);
        // Removes the file just written, so that it does not carry over into the next case.
        SaveSystem::DeleteSave(test.expected);
    }
}

TEST_F(SaveRoadTest, ProfilesAreCreatedUpToTheLimitAndSwitchedOnlyWhenTheyExist) {
    settings.useProfiles = true;
    settings.defaultMusicVolume = 0.3f;
    auto& options = KickStarter::persistentEngine()->AddComponent<Options>();
    Platform::SettingsStore store;
    // The handler keeps its data in this local store, so the test can delete a profile's key
    // directly further down.
    options.SetOptionsFileHandler(std::make_shared<OptionsFileHandler_SettingsStore>(&store));
    ASSERT_EQ(KickStarter::options(), &options);

    Options::LoadPrefs();
    ASSERT_TRUE(Options::optionsData());
    EXPECT_EQ(Options::optionsData()->musicVolume, 0.3f) << "a missing profile starts from the defaults";
    EXPECT_TRUE(Options::DoesProfileIDExist(0));
    // Saved and loaded again on purpose: the out-of-range value is corrected when the profile is
    // read.
    Options::optionsData()->language = -2;
    Options::SavePrefs();
    Options::LoadPrefs();
    EXPECT_EQ(Options::GetLanguage(), 0) << "a negative language is put back like a too-high one";
    EXPECT_EQ(Options::GetLanguageName(), "");

    EXPECT_EQ(Options::CreateProfile("Second"), 1);
    EXPECT_EQ(Options::GetActiveProfileID(), 1);
    EXPECT_EQ(Options::optionsData()->label, "Second");
    // Creating a profile also makes it the active one. Profiles 0 and 1 exist already, so this
    // loop fills the rest up to maxProfiles - 1, which is 49.
    for (int profileID = 2; profileID < Options::maxProfiles; ++profileID) {
        ASSERT_EQ(Options::CreateProfile(), profileID);
    }
    game.log.Expect(Platform::LogLevel::Warning, "Cannot create a profile");
    EXPECT_EQ(Options::CreateProfile("One too many"), -1);
    EXPECT_EQ(Options::GetActiveProfileID(), 49) << "nothing changes";

    EXPECT_TRUE(Options::SwitchProfileID(1));
    EXPECT_EQ(Options::optionsData()->label, "Second");
    // Removes profile 7 from the store behind the back of Options. Switching to it must fail and
    // leave profile 1 active.
    store.DeleteKey(OptionsFileHandler_SettingsStore::ProfileKey(7));
    game.log.Expect(Platform::LogLevel::Warning, "Cannot switch to profile ID 7");
    EXPECT_FALSE(Options::SwitchProfileID(7));
    EXPECT_EQ(Options::GetActiveProfileID(), 1);
}

TEST_F(SaveRoadTest, LabelsAndTheSlotHistoryLiveInTheProfile) {
    auto& options = KickStarter::persistentEngine()->AddComponent<Options>();
    Platform::SettingsStore store;
    options.SetOptionsFileHandler(std::make_shared<OptionsFileHandler_SettingsStore>(&store));
    Options::LoadPrefs();
    saves->SaveSaveGame(0);
    saves->SaveSaveGame(2, true, "Harbour: dusk");
    // Slot 0 becomes the last one again and leaves the history, so the order 0, 2, 0 gives last 0
    // with only 2 before it and no duplicate.
    saves->SaveSaveGame(0);
    EXPECT_EQ(Options::optionsData()->lastSaveID, 0);
    EXPECT_EQ(Options::optionsData()->GetPreviousSaveIDs(), (std::vector<int>{2}));

    // The second argument false keeps the stored label. It contains a colon itself, which must not
    // be mistaken for the one between slot number and label.
    saves->SaveSaveGame(2, false);
    saves->GatherSaveFiles();
    ASSERT_EQ(saves->foundSaveFiles.size(), 2u);
    EXPECT_EQ(saves->foundSaveFiles[1].label, "Harbour: dusk") << "kept when not overwritten";

    // Adds an entry without a colon, one whose number does not parse and a good one for slot 0.
    // The first two are skipped without spoiling the entries around them.
    Options::optionsData()->saveFileNames += "|no colon|x:bad number|0:Morning";
    saves->GatherSaveFiles();
    EXPECT_EQ(saves->foundSaveFiles[0].label, "Morning");
    EXPECT_EQ(saves->foundSaveFiles[1].label, "Harbour: dusk");
}

// After saving 1, 2, 3 the last slot is 3 and the history is 1, 2. Deleting 3 moves 2 up and
// leaves 1; deleting both of those empties the history and sets lastSaveID to -1.
TEST_F(SaveRoadTest, DeletingTheLastSavedSlotMakesTheLatestEarlierOneLast) {
    auto& options = KickStarter::persistentEngine()->AddComponent<Options>();
    Platform::SettingsStore store;
    options.SetOptionsFileHandler(std::make_shared<OptionsFileHandler_SettingsStore>(&store));
    Options::LoadPrefs();
    for (int saveID : {1, 2, 3}) {
        saves->SaveSaveGame(saveID);
    }
    SaveSystem::DeleteSave(3);
    EXPECT_EQ(Options::optionsData()->lastSaveID, 2);
    EXPECT_EQ(Options::optionsData()->GetPreviousSaveIDs(), (std::vector<int>{1}));
    SaveSystem::DeleteSave(1);
    SaveSystem::DeleteSave(2);
    EXPECT_EQ(Options::optionsData()->lastSaveID, -1);
    EXPECT_TRUE(saves->foundSaveFiles.empty());
}

// A wrong index must not fall through to the active profile, because deleting a profile deletes
// its save files as well. Both -1 and 5 are refused with a warning and leave profile 0 and its
// save alone.
TEST_F(SaveRoadTest, OnlyMinusTwoNamesTheActiveProfileWhenDeleting) {
    settings.useProfiles = true;
    auto& options = KickStarter::persistentEngine()->AddComponent<Options>();
    Platform::SettingsStore store;
    options.SetOptionsFileHandler(std::make_shared<OptionsFileHandler_SettingsStore>(&store));
    Options::LoadPrefs();
    saves->SaveSaveGame(0);
    ASSERT_EQ(Options::CreateProfile("Second"), 1);

    game.log.Expect(Platform::LogLevel::Warning, "Invalid profile index: -1 - nothing to delete!");
    SaveSystem::DeleteProfile(-1);
    EXPECT_TRUE(Options::DoesProfileIDExist(0));
    EXPECT_TRUE(SaveSystem::SaveFileHandler()->GetSaveFile(0, 0)) << "profile 0's save is kept";
    game.log.Expect(Platform::LogLevel::Warning, "Invalid profile index: 5 - nothing to delete!");
    SaveSystem::DeleteProfile(5);

    // Profile 1 is active after CreateProfile, so place 0 among the others is profile 0.
    SaveSystem::DeleteProfile(0, false) /* the first profile other than the active one */;
    EXPECT_FALSE(Options::DoesProfileIDExist(0));
    EXPECT_FALSE(SaveSystem::SaveFileHandler()->GetSaveFile(0, 0));
    SaveSystem::DeleteProfile();
    EXPECT_EQ(Options::GetActiveProfileID(), 0) << "with none left, profile 0 is active again";
}

TEST_F(SaveRoadTest, AnImportIsCheckedByItsBooleanAndADamagedOneFails) {
    SaveData record;
    // The entries are split at the bars: "3" has no value, "4:0" is false, "x:1" has no number and
    // "5:1" is true. A check of 5 passes; 4 fails because its value is 0, and 3 because it has no
    // value at all.
    record.mainData.runtimeVariablesData = "3|4:0|x:1|5:1";
    std::string text = SaveFileText::Write(record, {});
    EXPECT_TRUE(SaveSystem::DoImportCheck(text, 5)) << "an entry without ':' or a number is passed over";
    EXPECT_FALSE(SaveSystem::DoImportCheck(text, 4));
    EXPECT_FALSE(SaveSystem::DoImportCheck(text, 3));
    EXPECT_FALSE(SaveSystem::DoImportCheck("Binary AAAA||", 5)) << "an undecodable file answers no";

    game.log.Expect(Platform::LogLevel::Warning, "Cannot import save files unless running on");
    // Gathering imports is refused on this platform and leaves the list empty, so ImportGame with
    // place 0 finds no entry and returns false.
    SaveSystem::GatherImportFiles("Other", "other", 5);
    EXPECT_TRUE(saves->foundImportFiles.empty());
    EXPECT_FALSE(SaveSystem::ImportGame(0, 0, false));

    std::vector<std::string> importing;
    EventManager::OnFailImporting->Subscribe([&importing] { importing.push_back("Fail"); });
    ASSERT_TRUE(game.files.WriteAtomic("/data/other_2.save", "Binary AAAA||"));
    // Entered by hand because gathering is refused here. With an entry present the import gets as
    // far as reading the file, and the damaged text then raises one OnFailImporting.
    saves->foundImportFiles.push_back(SaveFile(2, 0, "Import 2", "/data/other_2.save", ""));
    game.log.Expect(Platform::LogLevel::Warning, "Could not import the save file");
    EXPECT_FALSE(SaveSystem::ImportGame(0, 0, false));
    EXPECT_EQ(importing, (std::vector<std::string>{"Fail"}));
}

TEST_F(SaveRoadTest, SlotsAreLabelledAndSortedByTheTimeTheirFileWasWritten) {
    settings.saveTimeDisplay = SaveTimeDisplay::CustomFormat;
    settings.customSaveFormat = "yyyy-MM-dd HH:mm 'at' MMMM";
    settings.orderSavesByUpdateTime = true;
    // Two slots written in the opposite order of their numbers: 2 in 2020, 1 a day later.
    constexpr int64_t day = 86400;
    constexpr int64_t january2020 = 1577836800;
    // Noon UTC keeps the local date in January 2020 for offsets from -12 to +14 hours, so the
    // month name in the label holds, while day and hour are taken from localtime_r below.
    game.files.now = january2020 + 12 * 3600;
    saves->SaveSaveGame(2);
    game.files.now = january2020 + day + 12 * 3600;
    saves->SaveSaveGame(1);
    saves->GatherSaveFiles();
    ASSERT_EQ(saves->foundSaveFiles.size(), 2u);
    EXPECT_EQ(saves->foundSaveFiles[0].saveID, 1) << "the more recent write first";
    EXPECT_EQ(saves->foundSaveFiles[1].updatedTime - saves->foundSaveFiles[0].updatedTime, day);
    // The key counts down as time goes on: the bracket is 157809600, which gives 42190400 for slot
    // 2. Slot 1, a day later, gets 42104000, which is 86400 less, and so comes first.
    EXPECT_EQ(saves->foundSaveFiles[1].updatedTime, 200000000 - (january2020 + 12 * 3600 - 1420070400));
    std::tm local{};
    std::time_t moment = january2020 + 12 * 3600;
    localtime_r(&moment, &local);
    EXPECT_EQ(saves->foundSaveFiles[1].label,
              fmt::format("Save 2 (2020-01-{:02} {:02}:00 at January)", local.tm_mday, local.tm_hour));
    settings.saveTimeDisplay = SaveTimeDisplay::None;
    EXPECT_EQ(SaveFileHandler_SystemFile::GetTimeString(moment), "");
}

namespace {

/// The save road with the load notifications recorded too.
class SaveFallbackTest : public SaveRoadTest {
protected:
    SaveFallbackTest() {
        EventManager::OnBeforeLoading->Subscribe([this](const SaveFile* saveFile) {
            events.push_back(fmt::format("BeforeLoad({})", saveFile->saveID));
        });
        EventManager::OnFinishLoading->Subscribe([this] { events.push_back("FinishLoad"); });
        EventManager::OnFailLoading->Subscribe(
            [this](int saveID) { events.push_back(fmt::format("FailLoad({})", saveID)); });
    }

    /// Saves `place` in the autosave and returns the slot's file.
    std::string SaveAt(const std::string& place) {
        // Leaves a good slot file and its last good copy behind, both holding this place. The
        // event list is cleared so that a test sees only what follows.
        saves->GetOrCreatePlayerData(0)->collectedDocumentData = place;
        saves->SaveSaveGame(0);
        events.clear();
        return saves->foundSaveFiles.at(0).fileName;
    }

    // Needs the record of player 0 to exist, as it does after SaveAt.
    std::string Place() { return saves->GetPlayerData(0)->collectedDocumentData; }

    /// A save that decodes but in which `spoil` sets a value there is none of.
    std::string WithUnknownValue(const std::function<void(MainData&, PlayerData&)>& spoil) {
        // The text is written in the regular way, so it decodes without error and can be rejected
        // only for the value inside it. The callback gets both records because the values tested
        // live in different ones.
        SaveData record;
        auto player = std::make_shared<PlayerData>();
        spoil(record.mainData, *player);
        record.playerData.push_back(player);
        return SaveFileText::Write(record, {});
    }

    std::string WithUnknownMovement() {
        return WithUnknownValue([](MainData& main, PlayerData&) { main.movementMethod = 99; });
    }
};

} // namespace

TEST_F(SaveFallbackTest, AnUnusableNewestSaveGivesWayToTheLastGoodOne) {
    // Each case spoils only the slot's own file or its reads and leaves the last good copy in
    // place. The load must then take the copy, report it through LoadedLastGood and raise the same
    // notifications as a normal load.
    struct Case {
        const char* name;
        std::function<void(Platform::MemoryFileSystem&, const std::string&)> spoil;
    };
    const Case cases[] = {
        {"noise",
         [](auto& files, const auto& slot) {
             files.WriteAtomic(slot, "\x01\x02 not a save ||");
         }},
        {"empty",
         [](auto& files, const auto& slot) {
             files.WriteAtomic(slot, "");
         }},
        {"cut short",
         [](auto& files, const auto& slot) {
             std::string bytes = files.Read(slot).bytes;
             files.WriteAtomic(slot, bytes.substr(0, bytes.size() / 2));
         }},
        {"too large",
         [](auto& files, const auto& slot) {
             // One byte over the largest size accepted.
             files.WriteAtomic(slot, std::string(SaveFileHandler_SystemFile::maxSaveBytes + 1, 'x'));
         }},
        {"gone",
         [](auto& files, const auto& slot) {
             files.Remove(slot);
         }},
        {"unreadable",
         [](auto& files, const auto&) {
             // Four failing reads are enough for the slot to be given up, while its copy can still
             // be read afterwards. Two, as in the next test, are made good by trying again.
             files.failNextReads = 4;
         }},
        {"an unknown movement method",
         [this](auto& files, const auto& slot) {
             files.WriteAtomic(slot, WithUnknownMovement());
         }},
        {"an unknown run lock",
         [this](auto& files, const auto& slot) {
             files.WriteAtomic(
                 slot, WithUnknownValue([](MainData&, PlayerData& player) { player.playerRunLock = 7; }));
         }},
        {"an unknown path type",
         [this](auto& files, const auto& slot) {
             files.WriteAtomic(slot, WithUnknownValue([](MainData&, PlayerData& player) {
                                   player.playerLockedPathType = -1;
                               }));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes a good slot and copy anew in each round, so that the damage of one case does not
        // reach the next.
        std::string slot = SaveAt("Harbour");
        // Differs from the saved text, so "Harbour" afterwards shows that a file was really
        // applied.
        saves->GetOrCreatePlayerData(0)->collectedDocumentData = "Unsaved";
        c.spoil(game.files, slot);
        game.log.Expect(Platform::LogLevel::Warning, "its last good copy is loaded instead");
        EXPECT_TRUE(SaveSystem::LoadGame(0));
        EXPECT_TRUE(saves->LoadedLastGood());
        EXPECT_EQ(Place(), "Harbour");
        EXPECT_EQ(events, (std::vector<std::string>{"BeforeLoad(0)", "FinishLoad"}));
        // Drops failures that were not used up, as they would hit the next round's save.
        game.files.failNextReads = 0;
    }
}

TEST_F(SaveFallbackTest, AReadErrorThatPassesIsTriedAgainBeforeAnyCopyIsUsed) {
    SaveAt("Harbour");
    game.files.failNextReads = 2;
    saves->GetOrCreatePlayerData(0)->collectedDocumentData = "Unsaved";
    EXPECT_TRUE(SaveSystem::LoadGame(0));
    EXPECT_FALSE(saves->LoadedLastGood());
    EXPECT_EQ(Place(), "Harbour");
}

// The unknown movement method is found before anything is applied, so neither the player record
// nor the setting changes. A file with text announces its load before failing; an empty one fails
// without the announcement.
TEST_F(SaveFallbackTest, ADamagedSaveWithoutAGoodCopyAnnouncesItsLoadThenFailsAndAppliesNothing) {
    std::string slot = SaveAt("Harbour");
    // Takes away the copy the load would otherwise fall back to.
    game.files.Remove(SaveFileHandler_SystemFile::LastGoodFileName(slot));
    game.files.WriteAtomic(slot, WithUnknownMovement());
    saves->GetOrCreatePlayerData(0)->collectedDocumentData = "Unsaved";
    settings.movementMethod = MovementMethod::Direct;
    game.log.Expect(Platform::LogLevel::Warning, "movement method 99 does not exist");
    EXPECT_FALSE(SaveSystem::LoadGame(0));
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeLoad(0)", "FailLoad(0)"}));
    EXPECT_EQ(Place(), "Unsaved");
    EXPECT_EQ(settings.movementMethod, MovementMethod::Direct);

    events.clear();
    game.files.Remove(slot);
    game.files.WriteAtomic(slot, "");
    game.log.Expect(Platform::LogLevel::Warning, "missing or empty");
    EXPECT_FALSE(SaveSystem::LoadGame(0));
    EXPECT_EQ(events, (std::vector<std::string>{"FailLoad(0)"})) << "no text, nothing to announce";
}

TEST_F(SaveFallbackTest, OnlyASaveReadBackWholeBecomesTheLastGoodOne) {
    std::string slot = SaveAt("Harbour");
    std::string lastGood = SaveFileHandler_SystemFile::LastGoodFileName(slot);
    // After a good save the slot and its copy are identical byte for byte.
    EXPECT_EQ(game.files.Read(lastGood).bytes, game.files.Read(slot).bytes);

    // The new file lands, but cannot be read back: the save fails and the copy stays the old one.
    saves->GetOrCreatePlayerData(0)->collectedDocumentData = "Lighthouse";
    // The write itself succeeds and only reading it back fails. The copy is replaced after that
    // check, so it still holds "Harbour" when the save is reported as failed.
    game.files.failReads = true;
    game.log.Expect(Platform::LogLevel::Warning, "does not read back as written");
    saves->SaveSaveGame(0);
    game.files.failReads = false;
    EXPECT_EQ(events, (std::vector<std::string>{"Before(0)", "Fail(0)"}));
    std::optional<SaveFileText::Contents> copy = SaveFileText::Read(game.files.Read(lastGood).bytes);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->saveData.playerData[0]->collectedDocumentData, "Harbour");

    // Deleting the slot takes its copy too, so that it cannot come back.
    SaveSystem::DeleteSave(0);
    EXPECT_FALSE(game.files.Exists(slot));
    EXPECT_FALSE(game.files.Exists(lastGood));
    EXPECT_FALSE(SaveSystem::DoesSaveExist(0));
}
