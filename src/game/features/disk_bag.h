#pragma once
/// The disk bag: the player's collection screen, the canvas of the menu "DiskBag". While it is open the
/// background music is silent, and the song of the disk at the centre of the list plays once the scroll
/// has settled. Closing it turns the menu off and destroys the canvas, so each opening builds anew.

#include "game/features/cancel_source.h"
#include "platform/scene/component.h"

#include <memory>
#include <string>

namespace Platform {
class Animator;
class AudioClipAsset;
class Button;
class PackRequest;
} // namespace Platform

namespace Tovel {
class Sound;
}

namespace Quorrin {

class DiskList;

/// Plays the selected disk's song from the music pack after a delay. Only the latest request can play:
/// a newer request or a stop calls the one in progress off.
class DiskBagSoundPlayer : public Platform::Component {
    DESCRIBED(DiskBagSoundPlayer, Platform::Component)

public:
    /// Plays the clip once, `delayMilliseconds` of real time from now, as soon as the pack is there.
    void PlaySound(std::string musicClipName, int delayMilliseconds);
    /// Stops the song at once and calls off a pending request.
    void StopSound();
    /// Calls off a pending request, then stops below 0, or fades out over `fadeDuration` seconds.
    void StopSound(float fadeDuration);
    bool HasBundle() const { return static_cast<bool>(bundle); }

    Platform::Ref<Tovel::Sound> soundComponent;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    Platform::Task<> FetchBundle();
    Platform::Task<> Play(std::string musicClipName, int delayMilliseconds);

    CancelSource loadClipCancelSource;
    std::shared_ptr<Platform::PackRequest> bundle;
};

class DiskBagCanvas : public Platform::Component {
    DESCRIBED(DiskBagCanvas, Platform::Component)

public:
    static constexpr const char* diskBagMenuName = "DiskBag";

    /// Bound to the close button. The only way to close the bag that brings the music back.
    void OnCloseButtonClicked();

    Platform::Ref<Platform::Animator> canvasAnimator;
    Platform::Ref<DiskList> diskList;
    Platform::Ref<DiskBagSoundPlayer> soundPlayer;
    Platform::Ref<Platform::Button> closeButton;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    Platform::Task<> Open();
    Platform::Task<> Close();
    /// Lets play and its taps go on under the bag while it slides away, or takes them back.
    void HoldPlay(bool hold);

    CancelSource cancellationTokenSource;
    /// Whether the bag lets play go on under it as it slides away, and the menu's own settings to restore.
    bool lettingGo = false;
    bool pausedPlay = true;
    bool ignoredTaps = false;
};

} // namespace Quorrin
