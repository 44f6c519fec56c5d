#pragma once
/// Plays one music track out of an asset pack through the framework's `Sound`. The music controller makes
/// one per track from its template; a scene may also hold its own (`isOnScene`), which registers with the
/// controller and takes part in the disk screens' fades.

#include "game/services/scene_bundle_loader.h"

namespace Platform {
class AudioClipAsset;
class AudioSource;
} // namespace Platform

namespace Tovel {
class Sound;
}

namespace Quorrin {

class BGMLoader : public SceneBundleLoader {
    DESCRIBED(BGMLoader, SceneBundleLoader)

public:
    /// Fetches the first entry's pack and loads its `assetName` clip into `bgmSource`.
    Platform::Task<> LoadAssets() override;

    Platform::AudioSource* BGMSounrce() const { return bgmSource.Get(); }
    Tovel::Sound* SoundComponent() const { return soundComponent.Get(); }

    Platform::Ref<Platform::AudioClipAsset> bgmClip;
    Platform::Ref<Platform::AudioSource> bgmSource;
    Platform::Ref<Tovel::Sound> soundComponent;
    bool isOnScene = false;
    /// A scene loader with this flag loads and plays its clip when it starts.
    bool playOnAwake = false;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    Platform::Task<> PlayOnAwake();
};

} // namespace Quorrin
