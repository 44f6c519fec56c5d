#include "game/features/disk_bag.h"

#include "core/kick_starter.h"
#include "game/features/disk_list.h"
#include "game/features/screen_music.h"
#include "game/services/asset_bundle_loader.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "interface/sound.h"
#include "platform/animation/animator.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_assets.h"
#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"

namespace Quorrin {

using namespace Platform;

void DiskBagSoundPlayer::Describe(Type<DiskBagSoundPlayer>& type) {
    FIELDS(type, soundComponent);
}
DEFINE_TYPE(DiskBagSoundPlayer)

void DiskBagSoundPlayer::OnFirstFrame() {
    if (!bundle) {
        StartTask(FetchBundle());
    }
}

Task<> DiskBagSoundPlayer::FetchBundle() {
    bundle = co_await AssetBundleLoader::LoadMusicAssetBundle();
}

void DiskBagSoundPlayer::PlaySound(std::string musicClipName, int delayMilliseconds) {
    CancellationToken token = loadClipCancelSource.Renew();
    Log::Info("{}: waiting to load.", musicClipName);
    // The delay counts real time at the start of each frame, so that a pause does not hold it.
    StartTask(Play(std::move(musicClipName), delayMilliseconds), token, ResumeAt::FrameStart);
}

Task<> DiskBagSoundPlayer::Play(std::string musicClipName, int delayMilliseconds) {
    co_await Delay(delayMilliseconds, true);
    // Without the pack the request waits here until the next selection or the closing calls it off.
    if (!bundle) {
        co_await WaitUntil([this] { return static_cast<bool>(bundle); });
    }
    Log::Info("{}: loading.", musicClipName);
    AudioClipAsset* clip = bundle->Load<AudioClipAsset>(musicClipName);
    if (clip && soundComponent) {
        soundComponent->Play(clip, false, 0);
    }
}

void DiskBagSoundPlayer::StopSound() {
    if (soundComponent) {
        soundComponent->Stop();
    }
    loadClipCancelSource.Cancel();
}

void DiskBagSoundPlayer::StopSound(float fadeDuration) {
    loadClipCancelSource.Cancel();
    StopScreenSong(soundComponent.Get(), fadeDuration);
}

void DiskBagSoundPlayer::OnDestroy() {
    loadClipCancelSource.Cancel();
}

void DiskBagCanvas::Describe(Type<DiskBagCanvas>& type) {
    FIELDS(type, canvasAnimator, diskList, soundPlayer, closeButton);
    METHODS(type, OnCloseButtonClicked);
}
DEFINE_TYPE(DiskBagCanvas)

void DiskBagCanvas::OnFirstFrame() {
    StartTask(Open(), cancellationTokenSource.Renew());
}

Task<> DiskBagCanvas::Open() {
    if (diskList) {
        diskList->SetUpList();
    }
    // The layout places the rows in the frames that follow.
    co_await Frames(3);
    if (diskList) {
        diskList->SetNodeInterval();
    }
    if (canvasAnimator) {
        canvasAnimator->SetTrigger("Open");
    }
    SilenceBackgroundMusic(0.5f);
}

void DiskBagCanvas::OnCloseButtonClicked() {
    StartTask(Close(), cancellationTokenSource.Current());
}

Task<> DiskBagCanvas::Close() {
    if (closeButton) {
        closeButton->interactable = false;
    }
    if (soundPlayer) {
        soundPlayer->StopSound();
    }
    if (canvasAnimator) {
        canvasAnimator->SetTrigger("Close");
    }
    // Closed, the bag holds nothing up while it slides away: a tap given then, on the way out say, is
    // play's, as it would be a moment later, rather than lost on a bag that is going.
    HoldPlay(false);
    co_await NextFrame();
    co_await WaitUntil(
        [this] { return !canvasAnimator || canvasAnimator->GetCurrentStateInfo(0).normalizedTime >= 1.0f; });
    // Letting go found the bag's menu (or said it found none): only a menu found is looked up again.
    if (Tovel::Menu* menu = lettingGo ? Tovel::PlayerMenus::GetMenuWithName(diskBagMenuName) : nullptr) {
        menu->TurnOff(true);
    }
    HoldPlay(true);
    Owner().Destroy();
}

void DiskBagCanvas::HoldPlay(bool hold) {
    if (lettingGo == !hold) {
        return;
    }
    Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName(diskBagMenuName);
    if (!menu) {
        return;
    }
    if (!hold) {
        pausedPlay = menu->pauseWhenEnabled;
        ignoredTaps = menu->ignoreMouseClicks;
    }
    lettingGo = !hold;
    // The menu is the one the next opening of the bag uses: it gets its own settings back.
    menu->pauseWhenEnabled = hold && pausedPlay;
    menu->ignoreMouseClicks = !hold || ignoredTaps;
    if (auto* group = GetComponent<CanvasGroup>()) {
        group->blocksRaycasts = hold;
    }
    if (Tovel::PlayerMenus* menus = Tovel::KickStarter::playerMenus()) {
        menus->UpdatePauseMenusRecord();
    }
}

void DiskBagCanvas::OnDestroy() {
    HoldPlay(true);
    cancellationTokenSource.Cancel();
    RestoreBackgroundMusic(0.5f);
}

} // namespace Quorrin
