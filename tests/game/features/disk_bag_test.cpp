/*
 * Checks when a disk bag's song starts, is called off or stops, and how its list moves under a
 * finger. One fixture builds a bare bag in code to test timing and teardown; the other
 * instantiates the authored screen and feeds it touch events. Disks are defined before a screen
 * opens, because its rows are made from them. A held music pack has its clips ready at once, while
 * an added one still has to load, which lets the tests separate the deliberate delay from loading
 * time.
 */
#include "game/features/disk_bag.h"
#include "game/features/disk_data.h"
#include "game/features/disk_list.h"
#include "game/features/disk_node.h"
#include "game/features/feature_fixture.h"
#include "game/features/ui_tweens.h"
#include "platform/assets/resources.h"
#include "platform/input/input_service.h"
#include "platform/render/render_types.h"
#include "platform/scene/instantiate.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_service.h"

#include "game/services/bgm_controller.h"
#include "interface/sound.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace Quorrin::Testing {
namespace {

using namespace Platform;

/// A bag canvas without an animator, whose list has two rows and no detail panel.
class DiskBagTest : public FeatureTest {
protected:
    // Call this after defining the disks and setting up the pack. One row template serves both
    // kinds of row, since these tests look at the song and not at the row's appearance.
    void Open() {
        SceneObject& row = Template("Row");
        row.AddComponent<RectTransform>().sizeDelta = {300.0f, 100.0f};
        auto& node = row.AddComponent<DiskNode>();
        StartMain([this, &node](Scene&) {
            SceneObject& music = SceneObject::Create("Music");
            music.AddComponent<BGMController>();
            musicObject = &music;
            SceneObject& canvas = SceneObject::Create("DiskBag");
            canvas.AddComponent<RectTransform>();
            canvas.AddComponent<Canvas>();
            bag = &canvas.AddComponent<DiskBagCanvas>();
            player = &canvas.AddComponent<DiskBagSoundPlayer>();
            canvas.AddComponent<AudioSource>();
            player->soundComponent = &canvas.AddComponent<Tovel::Sound>();
            player->soundComponent->soundType = Tovel::SoundType::Music;
            list = &canvas.AddComponent<DiskList>();
            list->diskNodeTemplate = &node;
            list->diskNodeTemplate_noDisk = &node;
            list->soundPlayer = player;
            SceneObject& content = UiChild(canvas, "Content");
            list->listContentTr = &content.GetTransform();
            list->listContentRectTr = content.GetComponent<RectTransform>();
            list->contentLayoutGroup = &content.AddComponent<VerticalLayoutGroup>();
            list->centerPoint = UiChild(canvas, "Centre").GetComponent<RectTransform>();
            bag->diskList = list;
            bag->soundPlayer = player;
            bag->closeButton = &UiChild(canvas, "Close").AddComponent<Button>();
        });
        // The raw pointer dangles once the bag has destroyed itself, so checks for its end go
        // through this Ref.
        handle = bag;
    }
    /// The clip the bag's sound plays, if it plays.
    AudioClipAsset* Playing() {
        // Null stands for silence: a missing source and a clip left on a stopped source give the
        // same answer.
        AudioSource* source = player->soundComponent->audioSource();
        return source && source->IsPlaying() ? source->clip.Get() : nullptr;
    }

    DiskBagCanvas* bag = nullptr;
    SceneObject* musicObject = nullptr;
    DiskBagSoundPlayer* player = nullptr;
    DiskList* list = nullptr;
    Ref<DiskBagCanvas> handle;
};

TEST_F(DiskBagTest, TheTopRowsSongStartsHalfASecondAfterOpeningAndTheNextSelectionStopsIt) {
    DefineDisk({.itemID = 1, .title = "Foghorn", .priority = 1, .status = 1, .clip = "foghorn"});
    DefineDisk({.itemID = 2, .title = "Lantern", .priority = 2, .status = 2, .clip = "lantern"});
    HoldMusicPack({"foghorn", "lantern"});
    Open();
    // 0.45 s falls just short of the half-second delay, and the next 0.1 s brings the total to
    // 0.55 s, just past it. The margins leave room for frames that don't land exactly on the half
    // second.
    StepSeconds(0.45);
    EXPECT_EQ(Playing(), nullptr);
    StepSeconds(0.1);
    EXPECT_EQ(Playing(), MusicClip("foghorn"));
    EXPECT_FALSE(player->soundComponent->audioSource()->loop) << "a disk's song plays once";

    list->SelectDiskNode(1, false);
    EXPECT_EQ(Playing(), nullptr) << "each step stops the song";
    // Selecting a row directly only stops the song; playing is a separate request whose delay is
    // given in milliseconds. The new selection comes 0.2 s into the 500 ms wait, and the second
    // after it runs far past the moment "lantern" would have started.
    list->PlaySelectedNode(500);
    StepSeconds(0.2);
    list->SelectDiskNode(0, false);
    StepSeconds(1.0);
    EXPECT_EQ(Playing(), nullptr) << "the request was called off by the newer selection";
    // Calling off a request doesn't block later ones: this one plays the row selected now, which
    // is "foghorn" at index 0.
    list->PlaySelectedNode(500);
    StepSeconds(0.55);
    EXPECT_EQ(Playing(), MusicClip("foghorn"));
}

TEST_F(DiskBagTest, ADiskNotFoundAtTheTopPlaysNothing) {
    DefineDisk({.itemID = 1, .title = "Unfound", .priority = 1, .status = 0});
    // The pack is held, so the silence can't be put down to a clip that is still loading.
    HoldMusicPack({"song"});
    Open();
    StepSeconds(1.0);
    EXPECT_EQ(Playing(), nullptr);
}

TEST_F(DiskBagTest, TheSongWaitsForThePackAndPlaysOnceItArrives) {
    DefineDisk({.itemID = 1, .title = "Foghorn", .priority = 1, .status = 1, .clip = "foghorn"});
    AddMusicPack({"foghorn"});
    Open();
    int frames = 0;
    // Loading takes no fixed number of frames, so the loop steps until the song is heard. The
    // increment is skipped once Playing returns a clip, so `frames` then equals the steps taken.
    // The cap of 2000 turns an endless wait into a failed check.
    while (!Playing() && frames++ < 2000) {
        Step();
    }
    EXPECT_EQ(Playing(), MusicClip("foghorn"));
    EXPECT_GE(frames, 29) << "not before the delay";
}

TEST_F(DiskBagTest, ClosingCallsOffAWaitingSongIgnoresASecondTapAndDestroysTheCanvas) {
    DefineDisk({.itemID = 1, .title = "Foghorn", .priority = 1, .status = 1, .clip = "foghorn"});
    HoldMusicPack({"foghorn"});
    Open();
    // This is still inside the half-second delay, so the song is pending and not yet playing when
    // the bag closes.
    StepSeconds(0.2);
    // The fixture defines no menus, so the closing finds no "DiskBag" menu to turn off, and says so.
    fixture.log.Expect(Platform::LogLevel::Warning, "Couldn't find menu with the name 'DiskBag'");
    bag->OnCloseButtonClicked();
    EXPECT_FALSE(bag->closeButton->interactable) << "a second tap finds the button disabled";
    Step(3);
    EXPECT_TRUE(handle.Empty());
    // The canvas is gone by now. This second passes the moment the song was due, so a request that
    // outlived the bag would show itself here.
    StepSeconds(1.0);
}

TEST_F(DiskBagTest, ABagStillOpenWhenTheMusicControllerGoesFirstClosesQuietly) {
    DefineDisk({.itemID = 1, .title = "Foghorn", .priority = 1, .status = 1, .clip = "foghorn"});
    HoldMusicPack({"foghorn"});
    Open();
    // A full second takes the bag past its delay, so the controller goes while the song is
    // playing.
    StepSeconds(1.0);
    // Quitting destroys objects in its own order: the controller may go before the open bag.
    DestroyNow(musicObject);
    DestroyNow(&bag->Owner());
    EXPECT_TRUE(handle.Empty());
}

TEST_F(DiskBagTest, ACanvasDestroyedBeforeItsFirstFrameGoesQuietly) {
    StartMain([this](Scene&) {
        // None of the bag's references are filled in, so its teardown has to cope without a list,
        // a sound player or a close button.
        SceneObject& canvas = SceneObject::Create("DiskBag");
        bag = &canvas.AddComponent<DiskBagCanvas>();
        canvas.SetActive(false);
    });
    handle = bag;
    bag->Owner().Destroy();
    Step();
    EXPECT_TRUE(handle.Empty());
}

} // namespace
} // namespace Quorrin::Testing

namespace Quorrin::Testing {
namespace {

/// The bag as authored, on a phone-sized screen, under a finger.
class AuthoredBagTest : public FeatureTest {
protected:
    void SetUp() override {
        UseAuthoredScreens();
        settings->assumeInputsDefined = true;
        input = &InputService::Install(runtime()).state;
        const char* keys[] = {"morning", "foghorn", "lantern", "glass", "shanty", "lullaby"};
        // The ids start at 1 and the array at 0, and the id doubles as the priority, so the rows
        // keep the array's order. For example, id 2 takes keys[1], giving "foghorn" with the clip
        // "disk_foghorn" in row 1.
        for (int id = 1; id <= 6; id++) {
            std::string clip = std::string("disk_") + keys[id - 1];
            DefineDisk({.itemID = id, .title = keys[id - 1], .priority = id, .status = 1, .clip = clip});
        }
        StartMain([](Scene&) {
            SceneObject::Create("EventSystem").AddComponent<EventSystem>();
            SceneObject::Create("Music").AddComponent<BGMController>();
        });
        // The size is set before the bag is instantiated, so the bag is laid out for the phone
        // from the start.
        UiService::Get().SetScreenSize({720.0f, 1560.0f});
        HoldMusicPack(
            {"disk_morning", "disk_foghorn", "disk_lantern", "disk_glass", "disk_shanty", "disk_lullaby"});
        bag = &Instantiate(*Resources::Load<SceneObject>("templates/screens/disk_bag"));
        list = bag->GetComponent<DiskList>();
        // One second covers the half-second delay, so a test begins with the top row's song
        // already playing.
        StepSeconds(1.0);
    }
    // Each event gets a frame of its own, so the list sees the down, the moves and the up one
    // after another.
    void Touch(InputEventKind kind, Vector2 at) {
        input->Feed(InputEvent::Touch(kind, 1, at));
        Step();
    }
    // Positive while the selected row lies above the mark. It is measured from the row selected at
    // the time of the call, so it jumps by a row when the selection steps. The list must have at
    // least one row.
    float Offset() const {
        return WorldPosition(*list->Nodes()[list->SelectedIndex()]->GetComponent<RectTransform>()).y -
               WorldPosition(*list->centerPoint).y;
    }
    AudioClipAsset* Playing() {
        AudioSource* source = list->soundPlayer->soundComponent->audioSource();
        return source && source->IsPlaying() ? source->clip.Get() : nullptr;
    }

    InputState* input = nullptr;
    SceneObject* bag = nullptr;
    DiskList* list = nullptr;
};

TEST_F(AuthoredBagTest, AFingerDragsTheListAndTheRowWhereItStopsSnapsToTheMarkAndPlays) {
    ASSERT_EQ(list->Nodes().size(), 6u);
    EXPECT_NEAR(Offset(), 0.0f, 1.0f) << "the top row starts at the mark";
    EXPECT_EQ(Playing(), MusicClip("disk_morning"));

    // A slow drag of about one row upwards, from the middle of the list.
    Vector2 at{150.0f, 760.0f};
    Touch(InputEventKind::TouchDown, at);
    // Sixteen moves of 14 carry the finger from 760 to 984, a total of 224 over sixteen frames.
    for (int step = 0; step < 16; step++) {
        at.y += 14.0f;
        Touch(InputEventKind::TouchMove, at);
    }
    EXPECT_EQ(list->SelectedIndex(), 1) << "the selection follows the finger";
    EXPECT_EQ(Playing(), nullptr) << "each step stops the song";
    Touch(InputEventKind::TouchUp, at);
    StepSeconds(4.0);
    // Motion left over from the drag may carry the list further, so the resting row isn't fixed.
    // The expected clip is therefore taken from whichever row ends up selected.
    EXPECT_GE(list->SelectedIndex(), 1);
    EXPECT_NEAR(Offset(), 0.0f, 1.0f) << "the row comes to rest on the mark";
    EXPECT_EQ(Playing(), MusicClip(list->Nodes()[list->SelectedIndex()]->TargetDiskData()->MusicClipName()));

    // A fling runs on by itself and still ends on a row, one step a frame.
    int before = list->SelectedIndex();
    Touch(InputEventKind::TouchDown, at);
    // Five moves of 44 cover 220, nearly the distance of the slow drag but in about a third of the
    // frames, which gives the list speed to glide on.
    for (int step = 0; step < 5; step++) {
        at.y += 44.0f;
        Touch(InputEventKind::TouchMove, at);
    }
    ASSERT_EQ(list->SelectedIndex(), before + 1) << "a release before the selection moves only snaps back";
    Touch(InputEventKind::TouchUp, at);
    StepSeconds(5.0);
    // The selection stood at exactly before + 1 when the finger lifted, so a further step can only
    // come from the glide.
    EXPECT_GT(list->SelectedIndex(), before + 1) << "the selection follows the glide";
    EXPECT_NEAR(Offset(), 0.0f, 1.0f);
}

} // namespace
} // namespace Quorrin::Testing
