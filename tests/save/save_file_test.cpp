/*
 * Turns save records into text and back, and stores that text in numbered slots. A save file is
 * one string with two halves split by the first "||": the main data before it and the scene data
 * after it. SaveFileText::Read wants both halves whole, while the Extract functions of SaveSystem
 * judge each half alone. Below them, Serializer handles single records and
 * SaveFileHandler_SystemFile maps slot numbers to files, here in the fixture's in-memory file
 * system whose switches make reads or writes fail.
 */
#include "save/level_data.h"
#include "save/player_data.h"
#include "save/save_data.h"
#include "save/save_file_handler.h"
#include "save/save_file_text.h"
#include "save/save_system.h"
#include "save/serializer.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

using namespace Tovel;

namespace {

// The variables string holds single and double bars on purpose. They must not show up in the
// written text, where the first "||" is taken as the divider.
SaveData SampleSave() {
    SaveData saveData;
    saveData.mainData.currentPlayerID = 2;
    saveData.mainData.runtimeVariablesData = "1:a|2:b||c";
    auto player = std::make_shared<PlayerData>();
    player->playerID = 2;
    player->currentSceneName = "Harbour";
    player->playerLocX = 1.5f;
    saveData.playerData.push_back(player);
    return saveData;
}

// The transform leaves parentPlayerID unset, so reading back -1 shows that a default survives the
// round trip too.
std::vector<SingleLevelData> SampleLevels() {
    SingleLevelData level;
    level.sceneName = "Harbour";
    level.sceneNumber = 3;
    level.allScriptData.push_back({1204, "VG92ZWw="});
    TransformData transform;
    transform.objectID = 77;
    transform.bringBack = true;
    transform.heldHand = Hand::Right;
    level.allTransformData.push_back(transform);
    return {level};
}

} // namespace

TEST(SaveFileText, BothHalvesComeBackAndADamagedOneReplacesNothing) {
    std::string text = SaveFileText::Write(SampleSave(), SampleLevels());
    EXPECT_EQ(text.substr(0, 6), "Binary");
    EXPECT_EQ(text.find('|'), text.find("||")) << "the first bar is the divider";
    std::string error;
    auto read = SaveFileText::Read(text, nullptr, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->saveData.mainData.currentPlayerID, 2);
    EXPECT_EQ(read->saveData.mainData.runtimeVariablesData, "1:a|2:b||c");
    ASSERT_EQ(read->saveData.playerData.size(), 1u);
    EXPECT_EQ(read->saveData.playerData[0]->currentSceneName, "Harbour");
    EXPECT_EQ(read->saveData.playerData[0]->playerLocX, 1.5f);
    ASSERT_EQ(read->levels.size(), 1u);
    EXPECT_EQ(read->levels[0].allScriptData[0].objectID, 1204);
    EXPECT_EQ(read->levels[0].allScriptData[0].data, "VG92ZWw=");
    EXPECT_EQ(read->levels[0].allTransformData[0].heldHand, Hand::Right);
    EXPECT_EQ(read->levels[0].allTransformData[0].parentPlayerID, -1);

    size_t at = text.find("||");
    // In order: the main half without a divider, a scene half that does not decode, a main half
    // short of its last four characters, a main half reduced to its tag, and text of another
    // format. The second and the fourth each keep one good half, and Read still returns nothing.
    for (std::string damaged :
         {text.substr(0, at), text.substr(0, at + 2) + "AAAA", text.substr(0, at - 4) + text.substr(at),
          std::string("Binary||") + text.substr(at + 2), std::string("<?xml version")}) {
        EXPECT_FALSE(SaveFileText::Read(damaged)) << damaged.substr(0, 40);
    }
}

TEST(SaveFileText, EachHalfOfAFileReadsOnItsOwn) {
    Testing::RuntimeFixture fixture;
    std::string text = SaveFileText::Write(SampleSave(), SampleLevels());
    int at = SaveSystem::GetDivider(text);
    EXPECT_EQ(at, static_cast<int>(text.find("||")));
    std::optional<SaveData> main = SaveSystem::ExtractMainData(text);
    ASSERT_TRUE(main);
    EXPECT_EQ(main->mainData.runtimeVariablesData, "1:a|2:b||c");
    std::optional<std::vector<SingleLevelData>> scenes = SaveSystem::ExtractSceneData(text);
    ASSERT_TRUE(scenes);
    ASSERT_EQ(scenes->size(), 1u);
    EXPECT_EQ((*scenes)[0].sceneName, "Harbour");

    // A damaged half spoils only itself.
    std::string sceneDamaged = text.substr(0, static_cast<size_t>(at) + 2) + "AAAA";
    EXPECT_TRUE(SaveSystem::ExtractMainData(sceneDamaged));
    EXPECT_FALSE(SaveSystem::ExtractSceneData(sceneDamaged));
    // Keeps the divider and the scene half but leaves only the tag of the main half, the mirror
    // image of the damage above.
    std::string mainDamaged = "Binary" + text.substr(static_cast<size_t>(at));
    EXPECT_FALSE(SaveSystem::ExtractMainData(mainDamaged));
    EXPECT_TRUE(SaveSystem::ExtractSceneData(mainDamaged));

    // Without a divider there are no halves to tell apart, and empty text holds nothing.
    for (std::string_view none :
         {std::string_view(text).substr(0, static_cast<size_t>(at)), std::string_view()}) {
        EXPECT_EQ(SaveSystem::GetDivider(none), -1);
        EXPECT_FALSE(SaveSystem::ExtractMainData(none));
        EXPECT_FALSE(SaveSystem::ExtractSceneData(none));
    }
}

TEST(Serializer, TagsAndTheirAbsenceAreReadAlike) {
    ScriptData record{5, "data"};
    std::string untagged = Serializer::SaveScriptData(record);
    EXPECT_NE(untagged.substr(0, 6), "Binary");
    // The "Binary" tag is optional for a single record: with or without it, the same text gives
    // the same object.
    for (const std::string& text : {untagged, "Binary" + untagged}) {
        std::shared_ptr<ScriptData> read = Serializer::LoadScriptData<ScriptData>(text);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->objectID, 5);
        EXPECT_EQ(read->data, "data");
    }
    EXPECT_FALSE(Serializer::LoadScriptData<ScriptData>(""));
    EXPECT_FALSE(Serializer::LoadScriptData<ScriptData>("not base64!"));
    // A record of another class is a decode failure, which the remember components see as nothing.
    EXPECT_FALSE(Serializer::LoadScriptData<TransformData>(untagged));
}

TEST(SaveFileHandler, AFailedWriteKeepsThePreviousSave) {
    Testing::RuntimeFixture fixture;
    SaveFileHandler_SystemFile handler(&fixture.files, "/data");
    SaveFile slot(0, 0, "Autosave", "/data/_0.save", "");
    // The name is the file name prefix, empty here, then an underscore, the slot number and the
    // extension. Profile 1 in the next call leaves no mark on the name under these settings.
    EXPECT_EQ(handler.GetSaveFilename(0), "_0.save");
    EXPECT_EQ(handler.GetSaveFilename(3, 1, ".jpg"), "_3.jpg");

    ASSERT_TRUE(handler.Save(slot, "good"));
    fixture.files.failWrites = true;
    fixture.log.Expect(Platform::LogLevel::Warning, "Could not save data to file '/data/_0.save'");
    EXPECT_FALSE(handler.Save(slot, "newer"));
    fixture.files.failWrites = false;
    Platform::FileRead read = handler.Load(slot, false);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.bytes, "good");

    fixture.files.failReads = true;
    EXPECT_EQ(handler.Load(slot, false).status, Platform::FileStatus::CannotRead)
        << "not the same as missing";
    fixture.files.failReads = false;
}

TEST(SaveFileHandler, GathersExistingSlotsInOrderAndDeletesThem) {
    Testing::RuntimeFixture fixture;
    SaveFileHandler_SystemFile handler(&fixture.files, "/data");
    // Written out of order and across the upper limit: gathering looks at slots 0 to 49 and sorts
    // them by number, so 7, 0, 49, 50 comes back as 0, 7, 49.
    for (int saveID : {7, 0, 49, 50}) {
        ASSERT_TRUE(handler.Save(SaveFile(saveID, 0, "", "", ""), "x"));
    }
    std::vector<SaveFile> found = handler.GatherSaveFiles(0);
    ASSERT_EQ(found.size(), 3u) << "slot 50 is never looked for";
    EXPECT_EQ(found[0].saveID, 0);
    EXPECT_EQ(found[0].label, "Autosave");
    EXPECT_EQ(found[1].saveID, 7);
    EXPECT_EQ(found[1].label, "Save 7");
    EXPECT_EQ(found[2].fileName, "/data/_49.save");

    EXPECT_TRUE(handler.Delete(found[1]));
    EXPECT_FALSE(handler.Delete(found[1])) << "already gone";
    EXPECT_FALSE(handler.Delete(SaveFile()));
    handler.DeleteAll(0);
    EXPECT_TRUE(handler.GatherSaveFiles(0).empty());
}

TEST(SaveFile, SortKeyAndLabelEscaping) {
    EXPECT_EQ(SaveFile(1, 0, "", "", "", 0).updatedTime, 0);
    EXPECT_EQ(SaveFile(1, 0, "", "", "", -5).updatedTime, 0);
    // A positive time is turned into 200000000 minus the time, here 200000000 - 100, so a later
    // write has a smaller key and sorts first. Zero and negative times give 0.
    EXPECT_EQ(SaveFile(1, 0, "", "", "", 100).updatedTime, 199999900);
    SaveFile saveFile;
    saveFile.SetLabel(saveFile.GetSafeLabel());
    saveFile.label = "a|b:c";
    std::string safe = saveFile.GetSafeLabel();
    // The bar separates entries in the profile's list of labels, so a safe label must not contain
    // one; SetLabel turns it back.
    EXPECT_EQ(safe.find('|'), std::string::npos);
    saveFile.SetLabel(safe);
    EXPECT_EQ(saveFile.label, "a|b:c");
    EXPECT_TRUE(SaveFile(0, 0, "", "", "").IsAutoSave());
}
