#pragma once
/// Owns the game's current music track, across scene loads. A change makes a fresh loader from the
/// template, fades the old track out, then fades the new one in. It also silences the current track and
/// the scene's own loaders around the disk screens.

#include "game/services/singleton_component.h"

#include <optional>
#include <string>
#include <vector>

namespace Quorrin {

class BGMLoader;

class BGMController : public SingletonComponent<BGMController> {
    DESCRIBED(BGMController, SingletonComponent<BGMController>)

public:
    /// Changes to the named track: the old one fades out over `duration`, then the new one fades in to
    /// `volume`. Nothing changes when that track is already playing or on its way.
    Platform::RoutineHandle CrossFadeBGM(std::string bundleName, std::string assetName, float duration,
                                         float volume);
    /// Fades the current track out; with `onCompleteDestroy` it is also removed and forgotten.
    Platform::RoutineHandle FadeOutBGM(float duration, bool onCompleteDestroy);
    /// Fades the current track back in from its beginning.
    void FadeInBGM(float duration);
    void FadeOutSceneBgmLoader(float duration);
    /// Also starts scene loaders that were loaded but never played.
    void FadeInSceneBgmLoader(float duration);
    /// Changes to the named track at once, without fades.
    Platform::RoutineHandle PlayBGM(std::string bundleName, std::string assetName);
    void SetSpecifyBGMLoader(BGMLoader* instance);

    std::vector<Platform::Ref<BGMLoader>>& SceneBGMLoaders() { return sceneBgmLoaders; }
    BGMLoader* CurrentLoader() const { return bgmLoaderInstance.Get(); }
    /// The track last started; none ("no track") differs from an empty name.
    const std::optional<std::string>& PlayingAssetName() const { return playingAssetName; }

    Platform::Ref<BGMLoader> bgmLoaderTemplate;

protected:
    bool KeepAcrossSceneLoads() const override { return true; }

private:
    Platform::Task<> CrossFade(std::string bundleName, std::string assetName, float duration, float volume);
    Platform::Task<> FadeOutAndRemove(float duration);
    Platform::Task<> Play(std::string bundleName, std::string assetName);
    BGMLoader* MakeLoader(const std::string& bundleName, const std::string& assetName);
    /// The name a new change compares with: the pending one while a change is under way.
    const std::optional<std::string>& LatestAssetName() const;

    std::optional<std::string> playingAssetName;
    std::optional<std::string> pendingAssetName;
    Platform::Ref<BGMLoader> bgmLoaderInstance;
    Platform::Ref<BGMLoader> bgmLoaderInstance_after;
    std::vector<Platform::Ref<BGMLoader>> sceneBgmLoaders;
    /// Counts changes and removals; a change that sees it move on was overtaken.
    int changeSerial = 0;
};

} // namespace Quorrin
