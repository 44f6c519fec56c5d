#pragma once
/// A sound on a scene object: one audio source given a category, whose volume follows the player's option
/// volume for that category and speech ducking, eases toward its target, fades in and out, keeps playing or
/// freezes while the game is paused, and is saved with the scene. Game code plays sounds only through
/// `Play`, `FadeIn`, `FadeOut`, `Stop` and `SetVolume`.

#include "platform/scene/component.h"
#include "save/remember/remember_data.h"

#include <string>

namespace Platform {
class AudioSource;
class AudioClipAsset;
class AudioMixerAsset;
} // namespace Platform

namespace Tovel {

enum class GameState : int;

/// Picks the option volume and the mixer group.
enum class SoundType : int { SFX, Music, Other, Speech };
/// Shared with the camera fades: fadeIn 0, fadeOut 1.
enum class FadeType : int;

/// The saved state of one sound, which its remember component stores.
struct SoundData : RememberData {
    static void Describe(Platform::Type<SoundData>& type);

    bool isPlaying = false;
    bool isLooping = false;
    int samplePoint = 0;
    /// The clip's asset name; empty when the source held none.
    std::string clipID;
    float relativeVolume = 0.0f;
    float maxVolume = 0.0f;
    float smoothVolume = 0.0f;
    float fadeTime = 0.0f;
    float originalFadeTime = 0.0f;
    int fadeType = 0;
    float otherVolume = 0.0f;
    float targetRelativeVolume = 0.0f;
    float originalRelativeVolume = 0.0f;
    float relativeChangeTime = 0.0f;
    float originalRelativeChangeTime = 0.0f;
};

/// One entry of a mixer-snapshot blend.
struct SnapshotMix {
    static void Describe(Platform::Type<SnapshotMix>& type);

    Platform::Ref<Platform::AudioMixerAsset> mixer;
    std::string snapshot;
    float weight = 1.0f;
};

class Sound : public Platform::Component {
    DESCRIBED(Sound, Platform::Component)

public:
    /// The audio source on the same object, found on first use; null when there is none.
    Platform::AudioSource* audioSource();

    void Play();
    /// Rewinds, then plays.
    void Play(bool loop);
    void Play(Platform::AudioClipAsset* clip, bool loop, int timeSamples);
    void PlayAtPoint(bool loop, int samplePoint);
    void FadeIn(float fadeTime, bool loop, int timeSamples = 0);
    /// Stops at once for a time of 0 or less, or when nothing plays.
    void FadeOut(float fadeTime);
    void Stop();
    /// Plays from the start with the source's loop flag.
    void Interact();
    void TurnOn();
    void TurnOff();
    void Kill();

    bool IsFading() const { return fadeTime > 0.0f; }
    bool IsFadingOut() const;
    /// While the game is paused, a frozen sound counts as playing when it has a position to resume from.
    bool IsPlaying();
    bool IsPlaying(const Platform::AudioClipAsset* clip);

    /// The target from the relative volume, the category's option volume and ducking.
    void SetMaxVolume();
    /// Applies speech ducking to the target.
    void SetFinalVolume();
    /// Eases the applied volume toward the target.
    void SetSmoothVolume();
    void SnapSmoothVolume() { smoothVolume = maxVolume; }
    /// Overrides the category volume until the next `SetMaxVolume`; Other sounds keep it for good.
    void SetVolume(float volume);
    /// Changes the relative volume, at once or over `changeTime` seconds.
    void ChangeRelativeVolume(float newRelativeVolume, float changeTime);
    /// Fades this sound out quickly when it plays the same category and is not `ignoreSound`.
    void EndOld(SoundType type, const Sound* ignoreSound);
    /// Called when a scene is left: removes a surviving sound that has nothing to play.
    void TryDestroy();

    SoundData GetSaveData(SoundData soundData);
    void LoadData(const SoundData& soundData);

    /// Called by the state handler each frame.
    virtual void _Update();

    SoundType soundType = SoundType::SFX;
    bool playWhilePaused = false;
    float relativeVolume = 1.0f;
    bool surviveSceneChange = false;
    float maxVolume = 1.0f;
    float smoothVolume = 1.0f;
    /// 0 or less applies the target at once.
    float smoothUpdateSpeed = 20.0f;
    /// Seconds left of the running fade; 0 when none.
    float fadeTime = 0.0f;
    float originalFadeTime = 0.0f;
    FadeType fadeType{};
    float otherVolume = 1.0f;
    float originalRelativeVolume = 0.0f;
    float targetRelativeVolume = 0.0f;
    float relativeChangeTime = 0.0f;
    float originalRelativeChangeTime = 0.0f;
    bool applicationIsPaused = false;
    bool gameIsPaused = false;

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override { applicationIsPaused = paused; }

    /// The scene-start step, which music and ambience run as soon as they are made.
    void OnInitialiseScene();
    /// Music and ambience players are never removed by a scene change.
    virtual bool IsSoundtrack() const { return false; }
    /// Frame time for this sound, or a negative value when it is frozen by the pause.
    float SoundDeltaTime();

private:
    void OnEnterGameState(GameState state);
    void OnChangeVolume(SoundType type, float newVolume);
    void RemoveDuplicates();
    void RaisePlay(float fade);
    void RaiseStop(float fade, Platform::AudioClipAsset* clip);

    Platform::Ref<Platform::AudioSource> _audioSource;
    bool sourceLookedUp = false;
};

} // namespace Tovel
