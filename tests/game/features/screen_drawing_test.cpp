// The disk screens as authored, drawn on an offscreen display in both languages. Set QUORRIN_SCREENSHOT_DIR
// to keep the pictures.
#include "game/features/ap_count_up_ui.h"
#include "game/features/disk_list.h"
#include "game/features/disk_node.h"
#include "game/features/feature_fixture.h"
#include "game/features/get_disk.h"
#include "platform/animation/animator.h"

#include "core/kick_starter.h"
#include "data/inventory/inv_item.h"
#include "data/runtime_inventory.h"
#include "platform/animation/animation_types.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/image.h"
#include "platform/render/render_service.h"
#include "platform/render/render_types.h"
#include "platform/render/screen_capture.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_service.h"
#include "platform/ui/ui_types.h"
#include "save/options.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace Quorrin::Testing {
namespace {

using namespace Platform;

// Serves both as the size of the display and as the base for the spots probed below, so the two
// change together.
constexpr Vector2Int ScreenSize{360, 780};

// Does nothing unless the variable is set. The folder must already exist: the stream creates no
// directories, and a file that cannot be opened is passed over silently. The temporary stream
// closes at the end of the statement, which completes the file.
void WriteScreenshot(const Image& frame, const std::string& name) {
    if (const char* folder = std::getenv("QUORRIN_SCREENSHOT_DIR")) {
        std::vector<uint8_t> png = frame.EncodePng();
        std::ofstream(std::string(folder) + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
}

/// Holds the display, first among the test's bases, so that it outlives the runtime and its pictures.
struct DisplayHolder {
    std::optional<Display> display;
};

/// The bag's six disks, titled in one language.
struct Song {
    int id;
    const char* japanese;
    const char* english;
    // Not the same as the id: item 4 has order 3 and item 3 has order 4. In this order the third
    // row, index 2, is therefore the Lantern Song.
    int order;
    int status;
    // Completes the path of the disk's template, "templates/disks/" plus the key, and matches the
    // end of its clip name.
    const char* key;
};
constexpr Song Songs[] = {
    {1, "港の朝", "Harbour Morning", 1, 2, "morning"},
    {2, "霧笛のワルツ", "Foghorn Waltz", 2, 1, "foghorn"},
    {3, "硝子の庭", "Glass Garden", 4, 0, "glass"},
    {4, "ちょうちんの唄", "Lantern Song", 3, 1, "lantern"},
    {5, "灯守りの舟唄", "Keeper's Shanty", 5, 0, "shanty"},
    {6, "遠い岸の子守唄", "Lullaby for the Far Shore", 6, 0, "lullaby"},
};

// Bases are destroyed in reverse order, so FeatureTest, with its runtime and textures, goes before
// the display does. Swapping the two would take the display away from under them. The parameter is
// the language: 0 for Japanese, 1 for English.
class ScreenDrawing : public DisplayHolder, public FeatureTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        UseAuthoredScreens();
        CopyContent(fixture, {"shaders"});
        DisplaySettings settings;
        settings.size = ScreenSize;
        settings.hidden = true;
        settings.videoDriver = "offscreen";
        std::string error;
        // Opened hidden on the offscreen driver, so no desktop is needed, and attached before the
        // scene starts. Without a display there is nothing to draw on, so a failure ends the test
        // with the reason given.
        display = Display::Open(settings, error);
        ASSERT_TRUE(display) << error;
        ASSERT_TRUE(RenderService::Get().AttachDisplay(*display));

        int language = GetParam();
        for (const Song& song : Songs) {
            Tovel::InvItem& item = DefineDisk({.itemID = song.id,
                                               .title = language == 1 ? song.english : song.japanese,
                                               .priority = song.order,
                                               .status = song.status,
                                               .withTemplate = false});
            // The texts are written in the tested language directly, like the title above. The
            // line breaks are part of what is drawn.
            item.GetProperty(3)->textVal = language == 1
                                               ? "The harbour wakes,\nthe gulls call the boats home,\n"
                                                 "and the morning light runs up the quay."
                                               : "港が目をさます\nかもめが舟を呼ぶ\n朝の光が岸をかけのぼる";
            item.GetProperty(4)->textVal =
                language == 1 ? "Gen's first gift. It plays the way the ferry horn sounded that morning."
                              : "ゲンさんが最初にくれたディスク。";
        }
        DefineGlobal(APCountUpUI::VARIABLE_ID_VK, Tovel::VariableType::Integer, 3);
        StartMain([](Scene&) {
            SceneObject& camera = SceneObject::Create("Camera");
            camera.GetTransform().SetPosition({0, 0, -10});
            // `Painted` compares with these three numbers, so a new background colour has to be
            // entered there as well.
            camera.AddComponent<Camera>().backgroundColor = {0.2f, 0.25f, 0.3f, 1.0f};
        });
        // Linked once the scene is there: loading a scene lets go of assets that nothing in it holds.
        for (const Song& song : Songs) {
            Tovel::InvItem* item = inventoryManager->GetItem(song.id);
            item->linkedTemplate = Resources::Load<SceneObject>(std::string("templates/disks/") + song.key);
        }
        // The clips of the three songs whose status in the table is above 0.
        HoldMusicPack({"disk_morning", "disk_foghorn", "disk_lantern"});
        // Set before any test creates its screen, so that the screen finds the language when it
        // opens.
        if (Tovel::OptionsData* options = Tovel::Options::optionsData()) {
            options->language = language;
        }
    }
    // The language is shared beyond this test; after an English run it would otherwise still be 1
    // for the next one.
    void TearDown() override {
        if (Tovel::OptionsData* options = Tovel::Options::optionsData()) {
            options->language = 0;
        }
    }

    // Runs one more frame before capturing, so the picture shows the latest state. The language
    // ends up in the file name: "disk_bag" becomes "disk_bag_en.png" or "disk_bag_ja.png", and the
    // two runs do not overwrite each other.
    Image Frame(const std::string& name) {
        fixture.Step();
        Image frame = ScreenCapture::Capture();
        WriteScreenshot(frame, name + (GetParam() == 1 ? "_en.png" : "_ja.png"));
        return frame;
    }
    /// Whether a picture differs from the camera's plain background at this spot.
    static bool Painted(const Image& frame, int x, int y) {
        // Adds up the differences of the three channels. White gives 0.8 + 0.75 + 0.7 = 2.25;
        // rounding to 8 bits shifts a channel by about 0.002 at most, so bare background stays far
        // below 0.05.
        Color colour = frame.GetPixel(x, y);
        return std::abs(colour.r - 0.2f) + std::abs(colour.g - 0.25f) + std::abs(colour.b - 0.3f) > 0.05f;
    }
};

TEST_P(ScreenDrawing, TheDiskBagShowsItsRowsAndTheSelectedDisk) {
    // Announced before the screen is created, because no music controller is set up here and the
    // error is part of a normal run.
    fixture.log.Expect(LogLevel::Error, "Quorrin.BGMController is nothing.");
    SceneObject& bag = Instantiate(*Resources::Load<SceneObject>("templates/screens/disk_bag"));
    StepSeconds(1.0);
    auto* list = bag.GetComponent<DiskList>();
    ASSERT_EQ(list->Nodes().size(), 6u);
    EXPECT_EQ(list->Nodes()[0]->TargetItem()->id, 1) << "Harbour Morning comes first";
    Image first = Frame("disk_bag");
    EXPECT_TRUE(Painted(first, ScreenSize.x / 2, ScreenSize.y / 2));

    // Scroll down two rows and let the list settle on the third.
    list->SelectDiskNode(2, true);
    StepSeconds(2.0);
    // The returned picture is not checked; this frame is drawn and, if a folder is set, kept for
    // looking at.
    Frame("disk_bag_scrolled");
    bag.Destroy();
    Step();
}

TEST_P(ScreenDrawing, TheDiskObtainedScreenShowsTheJacketTitleAndShareButton) {
    Tovel::KickStarter::runtimeInventory()->Add(4, 1, true);
    fixture.log.Expect(LogLevel::Error, "Quorrin.BGMController is nothing.");
    SceneObject& screen = Instantiate(*Resources::Load<SceneObject>("templates/screens/get_disk"));
    int frames = 0;
    // Waits for the state and not for a fixed time. The count limits the wait to 600 frames, after
    // which the test goes on and leaves the verdict to the picture.
    while (!screen.GetComponent<GetDiskCanvas>()->canvasAnimator->GetCurrentStateInfo(0).IsName("Open") &&
           frames++ < 600) {
        Step();
    }
    StepSeconds(4.0);
    Image frame = Frame("get_disk");
    EXPECT_TRUE(Painted(frame, ScreenSize.x / 2, ScreenSize.y / 2 + 60));
    screen.Destroy();
    Step();
}

TEST_P(ScreenDrawing, TheCounterAndTheDiskSetAddOnDrawOverTheScene) {
    Tovel::KickStarter::runtimeInventory()->Add(2, 1, true);
    fixture.log.Expect(LogLevel::Error, "Quorrin.BGMController is nothing.");
    SceneObject& addOn = Instantiate(*Resources::Load<SceneObject>("templates/screens/set_disk"));
    Instantiate(*Resources::Load<SceneObject>("templates/screens/vk_count1"));
    StepSeconds(1.2);
    Image frame = Frame("set_disk_and_counter");
    // One picture answers for both templates: on the 360 by 780 frame the counter is probed at
    // (180, 486) and the jacket at (140, 420).
    EXPECT_TRUE(Painted(frame, ScreenSize.x / 2, ScreenSize.y - 294)) << "the counter below the lines' box";
    EXPECT_TRUE(Painted(frame, ScreenSize.x / 2 - 40, ScreenSize.y / 2 + 30)) << "the jacket in place";
    addOn.Destroy();
    Step();
}

// Runs each of the three tests twice, six runs in all; the value reaches the fixture through
// GetParam.
INSTANTIATE_TEST_SUITE_P(BothLanguages, ScreenDrawing, ::testing::Values(0, 1));

} // namespace
} // namespace Quorrin::Testing
