/*
 * Follows the screens for obtaining and setting a disk from opening to self-removal, together with
 * the song, the share button and the skipping of speech by taps. StartWithDisk comes first: it
 * defines the disk, starts the scene and, if asked, selects the disk in the inventory, where the
 * screens look for what to present. Most tests then show a screen built in code; the last has an
 * action list show the authored one and wait for it. Refs reveal when a screen has destroyed
 * itself.
 */
#include "actions/action_list.h"
#include "actions/action_list_manager.h"
#include "game/features/disk_data.h"
#include "game/features/feature_fixture.h"
#include "game/features/game_actions.h"
#include "game/features/get_disk.h"
#include "game/features/set_disk_instance.h"
#include "platform/assets/resources.h"

#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "data/runtime_inventory.h"
#include "game/services/bgm_controller.h"
#include "game/services/share_system.h"
#include "interface/sound.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"

namespace Quorrin::Testing {
namespace {

using namespace Platform;

class DiskScreenTest : public FeatureTest {
protected:
    /// Starts the scene with a music controller, the disk selected when `select` is set.
    void StartWithDisk(bool select) {
        DefineDisk({.itemID = 7, .title = "Lantern", .priority = 1, .status = 1, .clip = "lantern"});
        StartMain([](Scene&) { SceneObject::Create("Music").AddComponent<BGMController>(); });
        if (select) {
            // The id matches the disk defined above. Without this call the inventory has no
            // selected item, which the tests passing false depend on.
            Tovel::KickStarter::runtimeInventory()->Add(7, 1, true);
        }
    }
    // Fills in the caller's Ref, which the caller then hands to its own screen, so both kinds of
    // screen share this setup.
    static void AddSongPlayer(SceneObject& object, Ref<GetDiskSoundPlayer>& player) {
        player = &object.AddComponent<GetDiskSoundPlayer>();
        object.AddComponent<AudioSource>();
        player->soundComponent = &object.AddComponent<Tovel::Sound>();
        player->soundComponent->soundType = Tovel::SoundType::Music;
    }
    AudioClipAsset* Playing(GetDiskSoundPlayer& player) {
        AudioSource* source = player.soundComponent->audioSource();
        return source && source->IsPlaying() ? source->clip.Get() : nullptr;
    }
    // A screen may turn this off while it shows, and it has to be true again once the screen has
    // gone, however it was ended.
    bool SkipByTaps() const { return Tovel::KickStarter::speechManager()->canSkipWithMouseClicks; }
};

/// The disk-obtained screen with an animator: idle until "Open" is set, a one-second "Open" that holds,
/// then a one-second "Close" once the test pulls the trigger "Leave".
class GetDiskTest : public DiskScreenTest {
protected:
    // Call this once in a test: it adds a layer to the fixture's controller each time.
    SceneObject& ScreenTemplate() {
        clip.name = "Hold";
        clip.length = 1.0f;
        clip.wrapMode = WrapMode::Once;
        // The curve holds z at 0, so the clip lasts its second without moving anything the tests
        // measure.
        clip.SetCurve("", "Transform", "localPosition.z", AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
        AnimatorState idle{"Idle", &clip};
        // Idle leads to Open through the bool, and Open to Close through the trigger. No
        // transition leads out of Close, so the screen has to notice the end of that state by
        // itself.
        idle.transitions.push_back({"Open", {{"Open", ConditionMode::If}}, false, 1.0f, 0.0f});
        AnimatorState open{"Open", &clip, 1.0f, false};
        open.transitions.push_back({"Close", {{"Leave", ConditionMode::If}}, false, 1.0f, 0.0f});
        AnimatorState close{"Close", &clip, 1.0f, false};
        controller.parameters = {{"Open", AnimatorParameterType::Bool},
                                 {"Leave", AnimatorParameterType::Trigger}};
        // The braces copy the states, so their transitions have to be complete before this point.
        controller.layers.push_back({"Base", 1.0f, "Idle", {idle, open, close}, {}});

        SceneObject& shareTemplate = Template("Share");
        shareTemplate.AddComponent<ShareSystem>();

        SceneObject& root = Template("GetDisk");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        auto& screen = root.AddComponent<GetDiskCanvas>();
        screen.canvasAnimator = &root.AddComponent<Animator>();
        screen.canvasAnimator->controller = &controller;
        Ref<GetDiskSoundPlayer> player;
        AddSongPlayer(root, player);
        screen.soundPlayer = player;
        screen.musicImage = &UiChild(root, "Jacket").AddComponent<UiImage>();
        screen.musicTitleText = &UiChild(root, "Title").AddComponent<UiText>();
        // This text survives when no disk is selected, which shows that the screen left the title
        // alone.
        screen.musicTitleText->text = "Template title";
        screen.musicTitleText->GetRectTransform()->sizeDelta = {300.0f, 60.0f};
        screen.ribonImageRectTr = UiChild(root, "Ribbon").GetComponent<RectTransform>();
        // The ribbon's width has to grow from 10 to its full size while its height of 40 stays as
        // it is, so the two start out different.
        screen.ribonImageRectTr->sizeDelta = {10.0f, 40.0f};
        SceneObject& share = UiChild(root, "ShareButton");
        screen.shareButton = &share.AddComponent<Button>();
        screen.shareButton->targetGraphic = &share.AddComponent<UiImage>();
        screen.shareSystemTemplate = shareTemplate.GetComponent<ShareSystem>();
        return root;
    }
    GetDiskCanvas& Show() {
        // Kept as a Ref as well, because the returned reference dangles once the screen has
        // destroyed itself.
        screen = Instantiate(ScreenTemplate()).GetComponent<GetDiskCanvas>();
        return *screen;
    }
    float ShareAlpha() const { return screen->shareButton->targetGraphic->color.a; }
    bool ShareShown() const { return screen->shareButton->Owner().ActiveSelf(); }
    // The share template isn't counted, so one means the screen has made its copy and zero means
    // the copy is gone.
    int ShareCopies() { return static_cast<int>(runtime().FindComponents<ShareSystem>().size()); }

    // The clip and the controller live in the fixture because the screen's animator points to them
    // for as long as frames run.
    AnimationClip clip;
    AnimatorController controller;
    Ref<GetDiskCanvas> screen;
};

TEST_F(GetDiskTest, TheScreenPresentsTheDiskAndOffersSharingAsItsOpeningEnds) {
    StartWithDisk(true);
    HoldMusicPack({"lantern"});
    GetDiskCanvas& shown = Show();
    EXPECT_EQ(shown.musicTitleText->text, "Lantern");
    EXPECT_FALSE(shown.ribonImageRectTr->Owner().ActiveSelf());
    EXPECT_FALSE(ShareShown());
    EXPECT_EQ(ShareAlpha(), 0.0f);
    EXPECT_EQ(ShareCopies(), 1);

    // The plain test clip holds nothing but a curve, so the test makes these two calls itself.
    shown.PlayMusic();
    shown.ShowRibonAnimation();
    Step(2);
    EXPECT_EQ(Playing(*shown.soundPlayer), MusicClip("lantern"));
    EXPECT_TRUE(shown.canvasAnimator->GetCurrentStateInfo(0).IsName("Open"));
    EXPECT_FALSE(ShareShown()) << "while the card opens";
    StepSeconds(1.0);
    EXPECT_NEAR(shown.ribonImageRectTr->sizeDelta.x, 465.42f, 0.01f);
    EXPECT_EQ(shown.ribonImageRectTr->sizeDelta.y, 40.0f);

    // Together with the second before, this takes the opening past its one-second clip, and only
    // then does the share button appear. It starts out transparent, so a further second lets it
    // fade in.
    StepSeconds(0.2);
    EXPECT_TRUE(ShareShown()) << "the opening's first pass is over";
    StepSeconds(1.0);
    EXPECT_NEAR(ShareAlpha(), 1.0f, 0.01f);
    fixture.log.Expect(LogLevel::Warning, "line ID 1323");
    shown.OnShareClick();
    EXPECT_EQ(ShareAlpha(), 0.0f) << "the button keeps out of the shared picture";

    shown.canvasAnimator->SetTrigger("Leave");
    // These frames let the animator take the trigger and the screen notice the Close state, in
    // which sharing is no longer possible and the song begins to fade.
    Step(2);
    EXPECT_FALSE(shown.shareButton->interactable);
    EXPECT_TRUE(shown.soundPlayer->soundComponent->IsFading()) << "the song fades as the screen closes";
    // Slightly longer than the one-second Close, after which the screen removes itself and its
    // share copy.
    StepSeconds(1.1);
    EXPECT_TRUE(screen.Empty());
    EXPECT_EQ(ShareCopies(), 0) << "the share copy goes with the screen";
    EXPECT_TRUE(SkipByTaps());
}

TEST_F(GetDiskTest, DisablingTheScreenHalfwayStopsTheSongAndPutsEverythingBack) {
    StartWithDisk(true);
    HoldMusicPack({"lantern"});
    GetDiskCanvas& shown = Show();
    // Turns tap skipping off first, so the last check shows that it was restored and not merely
    // left untouched.
    shown.DisableSkip();
    shown.PlayMusic();
    Step(2);
    ASSERT_NE(Playing(*shown.soundPlayer), nullptr);
    shown.Owner().SetActive(false);
    // Checked before another frame runs: the song has to stop within SetActive itself, whereas the
    // share copy is given a frame to go.
    EXPECT_EQ(Playing(*shown.soundPlayer), nullptr);
    Step();
    EXPECT_EQ(ShareCopies(), 0);
    EXPECT_TRUE(SkipByTaps());
}

TEST_F(GetDiskTest, WithoutASelectedDiskOrItsPackTheScreenStillOpensSilently) {
    StartWithDisk(false);
    fixture.log.Expect(LogLevel::Warning, "no disk is selected");
    GetDiskCanvas& shown = Show();
    EXPECT_EQ(shown.musicTitleText->text, "Template title");
    shown.PlayMusic();
    // No pack is added here, and with no disk selected the opening doesn't wait for one, so three
    // frames are enough to reach Open.
    Step(3);
    EXPECT_TRUE(shown.canvasAnimator->GetCurrentStateInfo(0).IsName("Open"));
    EXPECT_EQ(Playing(*shown.soundPlayer), nullptr);
}

TEST_F(GetDiskTest, AScreenWhosePackCannotBeFetchedOpensWithoutItsSong) {
    StartWithDisk(true);
    fixture.log.Expect(LogLevel::Error, "Pack 'musicclip' cannot be loaded");
    GetDiskCanvas& shown = Show();
    // The song is requested before the fetch has failed, so the request has to be dropped later
    // without holding up the opening.
    shown.PlayMusic();
    int frames = 0;
    // The failure takes no fixed number of frames. If the cap is reached, the check after the loop
    // fails the test.
    while (!shown.canvasAnimator->GetCurrentStateInfo(0).IsName("Open") && frames++ < 2000) {
        Step();
    }
    EXPECT_TRUE(shown.canvasAnimator->GetCurrentStateInfo(0).IsName("Open"));
    // A few more frames show that the earlier request doesn't start a song late.
    Step(5);
    EXPECT_EQ(Playing(*shown.soundPlayer), nullptr);
}

/// The disk-set add-on: jacket and disk images that slide, under a canvas group.
class SetDiskTest : public DiskScreenTest {
protected:
    SetDiskInstance& Show() {
        SceneObject& root = Template("SetDisk");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        auto& addOn = root.AddComponent<SetDiskInstance>();
        addOn.group = &root.AddComponent<CanvasGroup>();
        addOn.jacketImage = &UiChild(root, "Jacket").AddComponent<UiImage>();
        // This and the disk's position below are where the slides have to end, so the tests
        // compare against the same two numbers.
        addOn.jacketImage->GetRectTransform()->anchoredPosition = {-80.0f, 0.0f};
        addOn.diskImage = &UiChild(root, "Disk").AddComponent<UiImage>();
        addOn.diskImage->GetRectTransform()->anchoredPosition = {170.0f, 0.0f};
        Ref<GetDiskSoundPlayer> player;
        AddSongPlayer(root, player);
        addOn.soundPlayer = player;
        shown = Instantiate(root).GetComponent<SetDiskInstance>();
        return *shown;
    }
    /// Asks for the removal as soon as the add-on shows, optionally once the pack has been read, and checks
    /// that the song never starts before the add-on is gone.
    void RemoveWhileTheClipLoads(bool packReadFirst) {
        StartWithDisk(true);
        AddMusicPack({"lantern"});
        SetDiskInstance& addOn = Show();
        if (packReadFirst) {
            // Finishes the reading without stepping a frame, so the add-on hasn't yet reacted to
            // the pack when its removal is asked for.
            runtime().Service<AssetStore>()->WaitForReading();
        }
        addOn.StartTask(addOn.Remove());
        // The add-on is destroyed inside the loop, after which `addOn` dangles. This Ref turns
        // empty with it, and the check on the song is then skipped.
        Ref<GetDiskSoundPlayer> player = addOn.soundPlayer;
        for (int frame = 0; frame < 200 && !shown.Empty(); frame++) {
            Step();
            if (player) {
                EXPECT_EQ(Playing(*player), nullptr);
            }
        }
        EXPECT_TRUE(shown.Empty());
    }
    Ref<SetDiskInstance> shown;
};

TEST_F(SetDiskTest, TheImagesSlideIntoPlaceAndTheSongFadesIn) {
    StartWithDisk(true);
    HoldMusicPack({"lantern"});
    SetDiskInstance& addOn = Show();
    EXPECT_TRUE(addOn.removable) << "removable at once";
    EXPECT_EQ(addOn.jacketImage->sprite.Get(),
              DiskData::Of(Tovel::KickStarter::runtimeInventory()->SelectedItem())->MusicImage());
    // Each starts its slide's length from where the layout put it, and comes to rest there.
    EXPECT_NEAR(addOn.jacketImage->GetRectTransform()->anchoredPosition.x, -80.0f + addOn.jacketSlide, 0.01f);
    EXPECT_NEAR(addOn.diskImage->GetRectTransform()->anchoredPosition.x, 170.0f + addOn.diskSlide, 0.01f);
    Step(2);
    EXPECT_EQ(Playing(*addOn.soundPlayer), MusicClip("lantern"));
    EXPECT_TRUE(addOn.soundPlayer->soundComponent->IsFading());
    // Just over the one second that the slides may take, so both images have come to rest.
    StepSeconds(1.05);
    EXPECT_NEAR(addOn.jacketImage->GetRectTransform()->anchoredPosition.x, -80.0f, 0.01f);
    EXPECT_NEAR(addOn.diskImage->GetRectTransform()->anchoredPosition.x, 170.0f, 0.01f);
}

TEST_F(SetDiskTest, RemovalPutsTheDiskAwayAndDestroysTheAddOnTwoSecondsLater) {
    StartWithDisk(true);
    HoldMusicPack({"lantern"});
    SetDiskInstance& addOn = Show();
    // Turned off by the test itself, so the later check proves that the removal turns it on again.
    Tovel::KickStarter::speechManager()->canSkipWithMouseClicks = false;
    StepSeconds(0.5);
    addOn.StartTask(addOn.Remove());
    // Two frames cover the removal's one-frame wait. The disk is put away and taps are given back
    // as the closing starts, not when it ends.
    Step(2);
    EXPECT_EQ(Tovel::KickStarter::runtimeInventory()->SelectedItem(), nullptr);
    EXPECT_TRUE(SkipByTaps());
    EXPECT_TRUE(addOn.soundPlayer->soundComponent->IsFading()) << "the song fades out over 2 s";
    // Two frames and 1.9 s fall just short of the two-second closing, and the next 0.2 s goes past
    // it.
    StepSeconds(1.9);
    EXPECT_FALSE(shown.Empty());
    StepSeconds(0.2);
    EXPECT_TRUE(shown.Empty());
}

TEST_F(SetDiskTest, RemovalWhileTheClipLoadsCallsTheSongOff) {
    RemoveWhileTheClipLoads(false);
}

TEST_F(SetDiskTest, RemovalAskedForJustBeforeTheClipArrivesCallsTheSongOff) {
    // The pack is read by then, so it arrives in the very frame in which the removal takes effect.
    RemoveWhileTheClipLoads(true);
}

TEST_F(SetDiskTest, WithoutASelectedDiskTheAddOnIsSilentButClosesAsUsual) {
    StartWithDisk(false);
    HoldMusicPack({"lantern"});
    SetDiskInstance& addOn = Show();
    EXPECT_EQ(addOn.jacketImage->sprite.Get(), nullptr);
    Step(3);
    EXPECT_EQ(Playing(*addOn.soundPlayer), nullptr);
    addOn.StartTask(addOn.Remove());
    // The closing takes its two seconds even when there is no song to fade, so the wait has to be
    // longer than that.
    StepSeconds(2.2);
    EXPECT_TRUE(shown.Empty());
}

/// Finding a disk as the game's lists do: select it, then hold the list on the authored screen.
class FindDiskTest : public DiskScreenTest {};

TEST_F(FindDiskTest, TheListWaitsOnTheAuthoredScreenUntilThePlayerMovesOn) {
    UseAuthoredScreens();
    StartWithDisk(true);
    HoldMusicPack({"lantern"});
    auto& list = SceneObject::Create("FindDisk").AddComponent<Tovel::Cutscene>();
    list.actions.push_back(
        Tovel::ActionWaitTemplate::CreateNew(Resources::Load<SceneObject>("templates/screens/get_disk")));
    // The action has to be in the list before it is initialised and run. Interact performs it at
    // once, so the screen exists below without a frame having passed.
    list.Initialise();
    list.Interact();
    auto& wait = static_cast<Tovel::ActionWaitTemplate&>(*list.actions[0]);
    Ref<GetDiskCanvas> screen = wait.instanceObj->GetComponent<GetDiskCanvas>();
    ASSERT_FALSE(screen.Empty());
    EXPECT_EQ(screen->musicTitleText->text, "Lantern");

    StepSeconds(0.5);
    EXPECT_TRUE(screen->canvasAnimator->GetCurrentStateInfo(0).IsName("Open"));
    EXPECT_EQ(Playing(*screen->soundPlayer), MusicClip("lantern")) << "the opening starts the song";
    EXPECT_FALSE(SkipByTaps()) << "taps are the screen's while it shows";
    // Four seconds in all see the authored opening through to its share button. The list is still
    // running, because it waits for the screen to go and not for the opening to end.
    StepSeconds(3.5);
    EXPECT_TRUE(screen->shareButton->Owner().ActiveSelf());
    EXPECT_TRUE(Tovel::ActionListManager::IsListRunning(&list));

    // Continuing starts the closing, and the end of the screen is what releases the list.
    screen->OnContinueClick();
    StepSeconds(1.0);
    EXPECT_TRUE(screen.Empty()) << "the closing played and the screen removed itself";
    // The list is given one more frame to find the screen gone and finish.
    Step();
    EXPECT_FALSE(Tovel::ActionListManager::IsListRunning(&list));
    EXPECT_TRUE(SkipByTaps());
}

} // namespace
} // namespace Quorrin::Testing
