/*
 * Drives a save system whose screenshot is replaced by a fixed 4 by 2 red image, inside a runtime
 * that is stepped by hand. The fixture loads a scene, sets up the persistent and game engine
 * objects and counts finished saves through an event. The first test follows one picture from the
 * save call, across a frame, into the slot and back from disk through the file handler. The second
 * checks the computed picture size at extreme resolution factors.
 */
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/tovel_screen.h"
#include "platform/render/image.h"
#include "platform/scene/scene_object.h"
#include "save/level_storage.h"
#include "save/save_file_handler.h"
#include "save/save_system.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

using namespace Tovel;

namespace {

/// Takes its picture from the test rather than the screen, which nothing draws to here.
class PictureSaveSystem : public SaveSystem {
    DESCRIBED(PictureSaveSystem, SaveSystem)

public:
    std::optional<Platform::Image> GetScreenshotTexture() const override {
        ++pictures;
        return Platform::Image(4, 2, Platform::Color(1.0f, 0.0f, 0.0f));
    }
    // Mutable because the override that counts is const.
    mutable int pictures = 0;
};

void PictureSaveSystem::Describe(Platform::Type<PictureSaveSystem>&) {}
DEFINE_TYPE(PictureSaveSystem)

class SaveScreenshotTest : public ::testing::Test {
protected:
    SaveScreenshotTest() {
        game.AddScene("Main", [](Platform::Scene&) {});
        game.runtime().Scenes().LoadScene("Main");
        game.Step();
        KickStarter::SetSettingsManager(&settings);
        auto& engine = Platform::SceneObject::Create("PersistentEngine");
        engine.AddComponent<StateHandler>();
        engine.AddComponent<LevelStorage>();
        // A plain pointer to a component that the engine object holds; the tests reach the save
        // system through it.
        saves = &engine.AddComponent<PictureSaveSystem>();
        KickStarter::SetPersistentEngine();
        auto& sceneEngine = Platform::SceneObject::Create("GameEngine");
        sceneEngine.AddComponent<EventManager>();
        KickStarter::SetGameEngine(&sceneEngine);
        EventManager::OnFinishSaving->Subscribe([this](const SaveFile*) { ++finished; });
    }

    ::Testing::RuntimeFixture game;
    SettingsManager settings;
    PictureSaveSystem* saves = nullptr;
    int finished = 0;
};

} // namespace

TEST_F(SaveScreenshotTest, ASlotKeepsThePictureTakenAtTheFramesEnd) {
    settings.saveScreenshots = SaveScreenshots::ExceptWhenAutosaving;
    // Slot 0 counts as the autosave, which this setting leaves without a picture, so the save has
    // finished by the time the call returns and no step is needed.
    saves->SaveSaveGame(0);
    EXPECT_EQ(finished, 1) << "the autosave takes no picture and waits no frame";
    EXPECT_EQ(saves->pictures, 0);

    // Slot 1 is an ordinary save: the call only raises the flag, and `finished` stays at 1 until
    // the step below has run a frame, which takes the picture and completes the save.
    saves->SaveSaveGame(1);
    EXPECT_TRUE(saves->isTakingSaveScreenshot);
    EXPECT_EQ(finished, 1);
    game.Step();
    EXPECT_FALSE(saves->isTakingSaveScreenshot);
    EXPECT_EQ(finished, 2);
    const SaveFile* slot = saves->GetSaveFile(1);
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->screenShot);
    EXPECT_EQ(slot->screenShot->Size(), Platform::Vector2Int(4, 2));
    // The whole source image is red, so one pixel inside the 4 by 2 area is enough; the bound of
    // 0.9 leaves room for rounding in the red channel.
    EXPECT_GT(slot->screenShot->GetPixel(1, 1).r, 0.9f);

    // A script can read a slot's picture by its file, at the picture's own size.
    auto handler = std::dynamic_pointer_cast<SaveFileHandler_SystemFile>(SaveSystem::SaveFileHandler());
    // The cast gives null when another kind of handler is in use, and the assertion stops the test
    // before it is dereferenced.
    ASSERT_TRUE(handler);
    std::shared_ptr<const Platform::Image> read = handler->LoadScreenshot(slot->screenshotFilename);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Size(), Platform::Vector2Int(4, 2));
    // An unknown name and an empty one both give an empty result.
    EXPECT_FALSE(handler->LoadScreenshot(slot->screenshotFilename + ".missing"));
    EXPECT_FALSE(handler->LoadScreenshot(""));

    // A damaged picture on disk leaves the slot without one.
    ASSERT_TRUE(game.files.WriteAtomic(slot->screenshotFilename, "not a picture"));
    // Gathering reads the slots from the files again, so the damaged bytes take effect. The slot
    // is then asked for anew instead of through the earlier `slot` pointer.
    saves->GatherSaveFiles();
    ASSERT_NE(saves->GetSaveFile(1), nullptr);
    EXPECT_FALSE(saves->GetSaveFile(1)->screenShot);
}

TEST_F(SaveScreenshotTest, ThePictureIsAtLeastOnePixelAndNoLargerThanTheScreen) {
    // A factor of 0 would scale any screen to 0 pixels, so the lower bound of 1 has to hold there
    // too.
    for (float factor : {0.0f, 0.5f, 4.0f}) {
        settings.screenshotResolutionFactor = factor;
        EXPECT_GE(saves->ScreenshotWidth(), 1) << factor;
        EXPECT_GE(saves->ScreenshotHeight(), 1) << factor;
    }
    settings.screenshotResolutionFactor = 4.0f;
    EXPECT_LE(saves->ScreenshotWidth(), static_cast<int>(TovelScreen::width()));
}
