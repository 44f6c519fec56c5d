#include "game/features/get_disk.h"

#include "core/kick_starter.h"
#include "data/inventory/inv_item.h"
#include "data/runtime_inventory.h"
#include "game/features/disk_data.h"
#include "game/features/screen_music.h"
#include "game/features/ui_tweens.h"
#include "game/services/asset_bundle_loader.h"
#include "game/services/share_system.h"
#include "interface/sound.h"
#include "platform/animation/animator.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Quorrin {

using namespace Platform;

void GetDiskSoundPlayer::Describe(Type<GetDiskSoundPlayer>& type) {
    FIELDS(type, soundComponent);
}
DEFINE_TYPE(GetDiskSoundPlayer)

Task<bool> GetDiskSoundPlayer::LoadMusic(std::string musicClipName) {
    // The request exists before the fetch, so that a stop during the fetch calls it off.
    CancellationToken token = loadClipCancelSource.Renew();
    Ref<GetDiskSoundPlayer> self(this);
    AssetBundle fetched = co_await AssetBundleLoader::LoadMusicAssetBundle();
    if (!self || token.Cancelled()) {
        co_return false;
    }
    bundle = std::move(fetched);
    Log::Info("{}: loading the disk's clip.", musicClipName);
    clip = bundle ? bundle->Load<AudioClipAsset>(musicClipName) : nullptr;
    Log::Info("{}: {}.", musicClipName, clip ? "clip loaded" : "no such clip; the disk stays silent");
    co_return true;
}

void GetDiskSoundPlayer::PlaySound() {
    StartTask(PlayWhenLoaded(-1.0f), loadClipCancelSource.Current());
}

void GetDiskSoundPlayer::PlaySoundWidthFadeIn(const std::string&, float fadeInTime) {
    StartTask(PlayWhenLoaded(fadeInTime), loadClipCancelSource.Current());
}

Task<> GetDiskSoundPlayer::PlayWhenLoaded(float fadeInTime) {
    if (!clip) {
        co_await WaitUntil([this] { return static_cast<bool>(clip); });
    }
    if (!soundComponent) {
        co_return;
    }
    if (fadeInTime < 0.0f) {
        soundComponent->Play(clip.Get(), false, 0);
        co_return;
    }
    // The factor scales Other sounds only; the song's sound is a music sound, so the fade does the work.
    soundComponent->SetVolume(0.0f);
    if (AudioSource* source = soundComponent->audioSource()) {
        source->clip = clip;
    }
    soundComponent->FadeIn(fadeInTime, false, 0);
}

void GetDiskSoundPlayer::StopSound(float fadeDuration) {
    loadClipCancelSource.Cancel();
    StopScreenSong(soundComponent.Get(), fadeDuration);
}

void GetDiskSoundPlayer::OnDisable() {
    loadClipCancelSource.Cancel();
}

void GetDiskCanvas::Describe(Type<GetDiskCanvas>& type) {
    FIELDS(type, musicFadeOutDuration, canvasAnimator, musicImage, musicTitleText, musicTitleMaxWidth,
           soundPlayer, ribonImageRectTr, shareButton, shareSystemTemplate);
    METHODS(type, PlayMusic, ShowRibonAnimation, OnShareClick, OnContinueClick, DisableSkip, EnableSkip);
}
DEFINE_TYPE(GetDiskCanvas)

void GetDiskCanvas::OnEnable() {
    Init();
    StartTask(CanvasControll(), cancelSource.Renew());
    SilenceBackgroundMusic(0.5f);
}

namespace {

/// The smallest size a long title is set at; below it the title keeps its width and runs wide.
constexpr int SMALLEST_TITLE_SIZE = 24;

/// How much wider than the title's words the ribbon under them is: its folded ends.
constexpr float RIBBON_ENDS = 165.42f;

/// Sets `title` a size smaller at a time until its one line is no wider than `maxWidth`.
void FitTitle(UiText& title, float maxWidth) {
    if (maxWidth <= 0.0f) {
        return;
    }
    while (title.fontSize > SMALLEST_TITLE_SIZE && title.PreferredSize().x > maxWidth) {
        --title.fontSize;
    }
}

} // namespace

void GetDiskCanvas::Init() {
    Tovel::RuntimeInventory* inventory = Tovel::KickStarter::runtimeInventory();
    Tovel::InvItem* item = inventory ? inventory->SelectedItem() : nullptr;
    DiskData* disk = DiskData::Of(item);
    if (disk) {
        if (musicTitleText) {
            musicTitleText->SetText(item->GetLabel(Tovel::Options::GetLanguage()));
            FitTitle(*musicTitleText, musicTitleMaxWidth);
        }
        if (musicImage) {
            disk->ShowJacket(*musicImage);
        }
        musicClipName = disk->MusicClipName();
    } else {
        Log::Warning("GetDiskCanvas: no disk is selected; the screen shows its template and stays silent.");
        musicClipName.clear();
    }
    if (ribonImageRectTr) {
        ribonImageRectTr->Owner().SetActive(false);
        // The title shows with its ribbon.
        if (musicTitleText) {
            musicTitleText->color.a = 0.0f;
        }
    }
    if (shareButton) {
        if (Graphic* graphic = shareButton->targetGraphic.Get()) {
            graphic->color.a = 0.0f;
        }
        shareButton->Owner().SetActive(false);
    }
    if (shareSystemTemplate) {
        shareSystemInstance = Instantiate(shareSystemTemplate->Owner()).GetComponent<ShareSystem>();
    }
    if (shareSystemInstance) {
        // What is shared is the disk found: its jacket and its title on the ribbon, not the screen round
        // them, which in a landscape window sets them side by side across its whole width.
        ShareSystem& share = *shareSystemInstance;
        share.keepTo.clear();
        if (musicImage) {
            share.keepTo.emplace_back(musicImage->GetComponent<RectTransform>());
        }
        if (ribonImageRectTr) {
            share.keepTo.emplace_back(ribonImageRectTr.Get());
        }
        if (musicTitleText) {
            share.keepTo.emplace_back(musicTitleText->GetComponent<RectTransform>());
        }
    }
}

Task<> GetDiskCanvas::CanvasControll() {
    if (soundPlayer && !musicClipName.empty()) {
        co_await soundPlayer->LoadMusic(musicClipName);
    }
    if (canvasAnimator) {
        canvasAnimator->SetBool("Open", true);
    }
    co_await WaitForState("Open");
    co_await WaitForStateEnd();
    // The share button comes with the card: a player who closes the card soon after it opens, as after the
    // first disk, handed over in the middle of a talk, has seen it too.
    if (shareButton) {
        shareButton->Owner().SetActive(true);
        if (Graphic* graphic = shareButton->targetGraphic.Get()) {
            TweenAlpha(*graphic, 1.0f, 1.0f);
        }
    }
    co_await WaitForState("Close");
    if (shareButton) {
        shareButton->interactable = false;
    }
    if (soundPlayer) {
        soundPlayer->StopSound(musicFadeOutDuration);
    }
    co_await WaitForStateEnd();
    // Dropping the source first tells the disable step that the screen closed by itself.
    cancelSource.Cancel();
    Owner().Destroy();
}

Task<> GetDiskCanvas::WaitForState(std::string name) {
    co_await WaitUntil(
        [this, name] { return !canvasAnimator || canvasAnimator->GetCurrentStateInfo(0).IsName(name); });
}

Task<> GetDiskCanvas::WaitForStateEnd() {
    co_await WaitUntil(
        [this] { return !canvasAnimator || canvasAnimator->GetCurrentStateInfo(0).normalizedTime >= 1.0f; });
}

void GetDiskCanvas::PlayMusic() {
    if (soundPlayer && !musicClipName.empty()) {
        soundPlayer->PlaySound();
    }
}

void GetDiskCanvas::ShowRibonAnimation() {
    if (!ribonImageRectTr || !musicTitleText) {
        return;
    }
    // The ribbon runs past the title's words at both ends, a long title's too, which may be set wider than
    // its box; the words come up as the sweep passes their ends, so that none shows off the ribbon.
    RectTransform* title = musicTitleText->GetRectTransform();
    float words = title ? title->sizeDelta.x : 0.0f;
    if (musicTitleMaxWidth > 0.0f) {
        words = std::max(words, musicTitleText->PreferredSize().x);
    }
    ribonImageRectTr->sizeDelta.x = 0.0f;
    ribonImageRectTr->Owner().SetActive(true);
    Ref<RectTransform> ribbon = ribonImageRectTr;
    Ref<UiText> text = musicTitleText;
    TweenFloat([ribbon] { return ribbon->sizeDelta.x; },
               [ribbon, text, words](float width) {
                   ribbon->sizeDelta.x = width;
                   text->color.a = std::clamp((width - words) / RIBBON_ENDS, 0.0f, 1.0f);
               },
               words + RIBBON_ENDS, 1.0f, ribonImageRectTr->Life())
        .SetEase(Ease::OutExpo);
}

void GetDiskCanvas::OnShareClick() {
    if (!shareSystemInstance || !shareButton) {
        return;
    }
    // The screen's controls are no part of what is shared: the close control, which in a landscape window
    // stands between the jacket and the title, leaves the picture with the share button.
    std::vector<std::pair<Ref<Graphic>, Color>> controls;
    for (Button* button : Owner().GetComponentsInChildren<Button>()) {
        if (button->targetGraphic) {
            Color shown = button == shareButton.Get() ? Color::White() : button->targetGraphic->color;
            controls.emplace_back(button->targetGraphic, shown);
        }
    }
    auto hide = [controls] {
        for (const auto& [graphic, shown] : controls) {
            if (graphic) {
                graphic->color = Color::Clear();
            }
        }
    };
    auto show = [controls] {
        for (const auto& [graphic, shown] : controls) {
            if (graphic) {
                graphic->color = shown;
            }
        }
    };
    shareSystemInstance->ShareGetDisk(hide, show);
}

void GetDiskCanvas::OnContinueClick() {
    if (canvasAnimator) {
        canvasAnimator->SetBool("Open", false);
    }
}

void GetDiskCanvas::DisableSkip() {
    SetSkipSpeechByTaps(false);
}

void GetDiskCanvas::EnableSkip() {
    SetSkipSpeechByTaps(true);
}

void GetDiskCanvas::OnDisable() {
    if (cancelSource.Exists()) {
        cancelSource.Cancel();
        if (soundPlayer) {
            soundPlayer->StopSound(-1.0f);
        }
    }
    RestoreBackgroundMusic(0.5f);
    if (shareSystemInstance) {
        // The copy's whole object goes, its share camera with it.
        shareSystemInstance->Owner().Destroy();
        shareSystemInstance.Reset();
    }
    SetSkipSpeechByTaps(true);
}

} // namespace Quorrin
