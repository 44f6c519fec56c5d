/*
 * Raises the game's save and scene-change events at a notice and reads its text and its group's
 * alpha to see what the player is told. Which line a failed save gets depends on the state of the
 * device's data folder, and the wording on the current language. Most lines fade after a few
 * seconds, while the line about a folder in use stays. Saves and scene changes are not carried out
 * here: the events alone stand for them.
 */
#include "game/services/save_notice.h"
#include "game/services/services_fixture.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "data/runtime_languages.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"
#include "save/save_system.h"

#include <gtest/gtest.h>

namespace Quorrin::Testing {
namespace {

// Language 0 reads `text` and language 1 the first entry of `translationText`, so the English goes
// in at index 0.
Tovel::SpeechLine Line(int id, std::string text, std::string english) {
    Tovel::SpeechLine line;
    line.lineID = id;
    line.text = std::move(text);
    line.translationText = {std::move(english)};
    return line;
}

// Gives the speech manager the notice's lines under the IDs SaveNotice uses, then builds the
// notice beside its group and text.
class SaveNoticeTest : public ServicesTest {
protected:
    SaveNoticeTest() {
        speechManager->lines = {
            Line(SaveNotice::ProgressNotSaved, "保存できませんでした", "Not saved"),
            Line(SaveNotice::RestoredFromLastGood, "前のセーブから", "From the last save"),
            Line(SaveNotice::NoFolderToSaveIn, "フォルダが使えない", "No folder"),
            Line(SaveNotice::FolderInUse, "もう一つ開いている", "Open twice"),
            Line(SaveNotice::SharedPictureKept, "{0} に保存", "Saved as {0}")};
        AddScene("Launch");
        Start("Launch");
        // Both languages are loaded up front, because a test changes from 0 to 1 while it runs.
        Tovel::KickStarter::runtimeLanguages()->LoadAssetBundle(0);
        Tovel::KickStarter::runtimeLanguages()->LoadAssetBundle(1);
        Platform::SceneObject& object = Object("SaveNotice");
        group = &object.AddComponent<Platform::CanvasGroup>();
        text = &object.AddComponent<Platform::UiText>();
        // Kept inactive until `group` and `text` are set, so the notice does not wake without
        // them.
        object.SetActive(false);
        notice = &object.AddComponent<SaveNotice>();
        notice->group = group;
        notice->text = text;
        object.SetActive(true);
    }

    Platform::CanvasGroup* group = nullptr;
    Platform::UiText* text = nullptr;
    SaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeTest, AFailedSaveIsToldOnceUntilASaveSucceedsAndTheLineFades) {
    EXPECT_EQ(group->alpha, 0.0f) << "nothing shows before there is something to tell";
    Tovel::EventManager::OnFailSaving->Raise(0);
    EXPECT_EQ(text->text, "保存できませんでした");
    EXPECT_EQ(group->alpha, 1.0f);
    // 420 frames of a sixtieth, seven seconds in all, to outlast both the time the line stands and
    // its fade.
    fixture.Step(60 * 7, 1.0 / 60.0);
    EXPECT_EQ(group->alpha, 0.0f) << "the line goes after a few seconds";

    Tovel::EventManager::OnFailSaving->Raise(0);
    EXPECT_EQ(group->alpha, 0.0f) << "a second failure in a row is not told again";
    // A successful save re-arms the notice: the next failure counts as news again and is told.
    Tovel::EventManager::OnFinishSaving->Raise(nullptr);
    Tovel::Options::SetLanguage(1);
    Tovel::EventManager::OnFailSaving->Raise(0);
    EXPECT_EQ(text->text, "Not saved") << "in the player's language";
    EXPECT_EQ(group->alpha, 1.0f);

    // A line told directly replaces the one showing at once, without waiting for it to fade.
    SaveNotice::Tell(SaveNotice::RestoredFromLastGood);
    EXPECT_EQ(notice->ShownLine(), SaveNotice::RestoredFromLastGood);
    EXPECT_EQ(text->text, "From the last save");
}

// The folder is looked at when the save fails, as each case changes it after the notice was made.
// A path gives the general line; an empty path gives "no folder" or, with `taken` set, "in use".
TEST_F(SaveNoticeTest, AFailedSaveSaysWhyWhenThereIsNoFolderToSaveIn) {
    struct Case {
        const char* name;
        std::string path;
        bool taken;
        const char* told;
    };
    const Case cases[] = {
        {"a folder to save in", "data", false, "保存できませんでした"},
        {"a folder that cannot be used", "", false, "フォルダが使えない"},
        {"a folder that another copy of the game holds", "", true, "もう一つ開いている"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.dataFolder.path = c.path;
        device.dataFolder.taken = c.taken;
        // Without this, the failures after the first case would be repeats in a row and stay
        // untold, leaving the earlier text in place.
        Tovel::EventManager::OnFinishSaving->Raise(nullptr);
        Tovel::EventManager::OnFailSaving->Raise(0);
        EXPECT_EQ(text->text, c.told);
    }
}

// A copy of the game shut out of the data folder by another says so from its first failed save, under the
// launch's logos, and again in each scene it opens, and the line stays up to be read; a copy with its folder
// says nothing.
TEST_F(SaveNoticeTest, ACopyShutOutOfTheDataFolderSaysSoInEachSceneItOpensAndTheLineStays) {
    Tovel::EventManager::OnAfterChangeScene->Raise(Tovel::LoadingGame::No);
    EXPECT_EQ(group->alpha, 0.0f) << "nothing to tell with the folder held by this copy";

    device.dataFolder.path = "";
    device.dataFolder.taken = true;
    Tovel::EventManager::OnFailSaving->Raise(0);
    EXPECT_EQ(text->text, "もう一つ開いている");
    // The same seven seconds that clear an ordinary failure line must leave this one fully opaque.
    fixture.Step(60 * 7, 1.0 / 60.0);
    EXPECT_EQ(group->alpha, 1.0f) << "the line went while nothing is kept";
    for (const char* scene : {"Title", "Terminal"}) {
        SCOPED_TRACE(scene);
        // Puts another text up first, so that the check after the scene change proves the folder
        // line was told again and not just left over.
        SaveNotice::Tell(SaveNotice::SharedPictureKept, "/tmp/shot.png");
        Tovel::EventManager::OnBeforeChangeScene->Raise(scene);
        Tovel::EventManager::OnAfterChangeScene->Raise(Tovel::LoadingGame::No);
        EXPECT_EQ(text->text, "もう一つ開いている");
        EXPECT_EQ(group->alpha, 1.0f);
        fixture.Step(60 * 7, 1.0 / 60.0);
        EXPECT_EQ(group->alpha, 1.0f);
    }
}

// Where a shared picture went is about the screen it was shared from: it goes when the scene changes, as
// after the result's Finish, while what became of the story stays to be read in the next scene.
TEST_F(SaveNoticeTest, AShareLineGoesWithItsSceneAndASaveLineStays) {
    SaveNotice::Tell(SaveNotice::SharedPictureKept, "/tmp/shot.png");
    // The second argument of Tell takes the place of `{0}` in the line.
    EXPECT_EQ(text->text, "/tmp/shot.png に保存");
    EXPECT_EQ(group->alpha, 1.0f);
    Tovel::EventManager::OnBeforeChangeScene->Raise("Launch");
    EXPECT_EQ(group->alpha, 0.0f) << "the share line goes with its scene";
    // Going at the scene change must end the line for good, so seven more seconds are given for it
    // to come back in.
    fixture.Step(60 * 7, 1.0 / 60.0);
    EXPECT_EQ(group->alpha, 0.0f) << "and does not come back";

    // The folder is usable here, so this is the ordinary failure line, and it too outlives the
    // change of scene.
    Tovel::EventManager::OnFailSaving->Raise(0);
    EXPECT_EQ(group->alpha, 1.0f);
    Tovel::EventManager::OnBeforeChangeScene->Raise("Terminal");
    EXPECT_EQ(group->alpha, 1.0f) << "a line about the story stays over the next scene";
}

} // namespace
} // namespace Quorrin::Testing
