#pragma once
/// The disk-obtained screen: when the player finds a disk, it shows the jacket and title with a ribbon
/// sweeping out under them, plays the song over the silenced background music and, after a pause,
/// offers to share a picture naming the disk. It shows the inventory item selected when it is enabled,
/// runs from its opening animation to its closing one, and then destroys itself.

#include "game/features/cancel_source.h"
#include "platform/scene/component.h"

#include <memory>
#include <string>

namespace Platform {
class Animator;
class AudioClipAsset;
class Button;
class PackRequest;
class RectTransform;
class UiImage;
class UiText;
} // namespace Platform

namespace Tovel {
class Sound;
}

namespace Quorrin {

class ShareSystem;

/// Loads a disk's clip from the music pack and plays it; the disk-set screen uses it too. Every load and
/// every wait for the clip ends when the request is called off.
class GetDiskSoundPlayer : public Platform::Component {
    DESCRIBED(GetDiskSoundPlayer, Platform::Component)

public:
    /// Loads the clip; false when the load was called off before it ended. A clip the pack lacks, or a
    /// pack that cannot be fetched, leaves the player without a clip and silent.
    Platform::Task<bool> LoadMusic(std::string musicClipName);
    /// Plays the clip once from its start, as soon as it is loaded.
    void PlaySound();
    /// As `PlaySound`, rising from silence over `fadeInTime` seconds. The name is not used.
    void PlaySoundWidthFadeIn(const std::string& musicClipName, float fadeInTime);
    /// Calls off a pending load or wait, then stops below 0, or fades out over `fadeDuration` seconds.
    void StopSound(float fadeDuration);
    Platform::AudioClipAsset* Clip() const { return clip.Get(); }

    Platform::Ref<Tovel::Sound> soundComponent;

protected:
    void OnDisable() override;

private:
    Platform::Task<> PlayWhenLoaded(float fadeInTime);

    CancelSource loadClipCancelSource;
    Platform::Ref<Platform::AudioClipAsset> clip;
    std::shared_ptr<Platform::PackRequest> bundle;
};

class GetDiskCanvas : public Platform::Component {
    DESCRIBED(GetDiskCanvas, Platform::Component)

public:
    /// Fills the screen from the selected disk. Without a selected disk, or one without `DiskData`, the
    /// template's title and jacket stay and the screen is silent.
    void Init();
    /// Starts the song; the opening animation calls it.
    void PlayMusic();
    /// Sweeps the ribbon out under the title.
    void ShowRibonAnimation();
    void OnShareClick();
    /// Bound to the screen's continue control: lets the animator move on to its closing state, which it
    /// does once the opening has played.
    void OnContinueClick();
    /// Taps stop skipping speech while the screen is up.
    void DisableSkip();
    void EnableSkip();

    float musicFadeOutDuration = 0.5f;
    Platform::Ref<Platform::Animator> canvasAnimator;
    Platform::Ref<Platform::UiImage> musicImage;
    Platform::Ref<Platform::UiText> musicTitleText;
    /// The widest the title may be, in the canvas's units, so that the ribbon under it keeps inside the
    /// card: a longer title is set smaller. 0 leaves every title at its authored size.
    float musicTitleMaxWidth = 0.0f;
    Platform::Ref<GetDiskSoundPlayer> soundPlayer;
    Platform::Ref<Platform::RectTransform> ribonImageRectTr;
    Platform::Ref<Platform::Button> shareButton;
    Platform::Ref<ShareSystem> shareSystemTemplate;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Task<> CanvasControll();
    Platform::Task<> WaitForState(std::string name);
    Platform::Task<> WaitForStateEnd();

    std::string musicClipName;
    CancelSource cancelSource;
    Platform::Ref<ShareSystem> shareSystemInstance;
};

} // namespace Quorrin
