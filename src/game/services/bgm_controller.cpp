/*
 * Runs each change of music as a task that builds a loader, waits for its clip and retires the
 * loader before it. Every change and removal raises changeSerial, and a change that wakes to find
 * the count moved on starts no music, so the latest request wins. The pending name is set before
 * the first wait and gives way to the playing name once the change goes through, so a repeated
 * request for one track can be dropped. The scene's own loaders sit in a separate list and are
 * only faded here.
 */
#include "game/services/bgm_controller.h"

#include "game/services/bgm_loader.h"
#include "interface/sound.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"

#include <cmath>

namespace Quorrin {

namespace {

// Rounds down to whole milliseconds for the delay: 1.2345 seconds gives 1234, and anything
// positive below 0.001 gives 0.
int FlooredMilliseconds(float seconds) {
    return static_cast<int>(std::floor(seconds * 1000.0f));
}

void FadeOut(BGMLoader* loader, float duration) {
    if (loader && loader->SoundComponent()) {
        loader->SoundComponent()->FadeOut(duration);
    }
}

void FadeIn(BGMLoader* loader, float duration) {
    if (!loader || !loader->SoundComponent()) {
        return;
    }
    // The track loops as its audio source says; without a source it loops.
    Platform::AudioSource* source = loader->BGMSounrce();
    loader->SoundComponent()->FadeIn(duration, source ? source->loop : true, 0);
}

// Destroys the whole object that carries the loader, not the component alone; an empty reference
// is ignored.
void DestroyLoader(const Platform::Ref<BGMLoader>& loader) {
    if (loader) {
        Platform::Destroy(&loader->Owner());
    }
}

} // namespace

void BGMController::Describe(Platform::Type<BGMController>& type) {
    FIELDS(type, bgmLoaderTemplate);
    METHODS(type, FadeInBGM, FadeOutSceneBgmLoader, FadeInSceneBgmLoader);
}
DEFINE_TYPE(BGMController)

const std::optional<std::string>& BGMController::LatestAssetName() const {
    return pendingAssetName ? pendingAssetName : playingAssetName;
}

Platform::RoutineHandle BGMController::CrossFadeBGM(std::string bundleName, std::string assetName,
                                                    float duration, float volume) {
    // While one track plays and another is pending, a request for the pending one is dropped, but
    // one for the playing track is a new change. With no track at all the comparison fails, so
    // even an empty name goes ahead.
    if (LatestAssetName() == assetName) {
        return {};
    }
    return StartTask(CrossFade(std::move(bundleName), std::move(assetName), duration, volume));
}

Platform::Task<> BGMController::CrossFade(std::string bundleName, std::string assetName, float duration,
                                          float volume) {
    int serial = ++changeSerial;
    pendingAssetName = assetName;
    // Each change keeps its own outgoing and incoming loaders, so that one started while another is under
    // way neither orphans a loader nor fades one that is already gone.
    Platform::Ref<BGMLoader> outgoing = bgmLoaderInstance;
    bgmLoaderInstance_after = outgoing;
    Platform::Ref<BGMLoader> incoming = MakeLoader(bundleName, assetName);
    // Held here before its clip has loaded, so that a later change finds this loader and removes
    // it. That is why the overtaken path below returns without destroying it.
    bgmLoaderInstance = incoming;
    if (incoming) {
        co_await incoming->LoadAssets();
    }
    // The old track is left alone until the new load has ended, so a slow fetch leaves no gap of
    // silence.
    if (outgoing) {
        FadeOut(outgoing.Get(), duration);
        co_await Platform::Delay(FlooredMilliseconds(duration));
        DestroyLoader(outgoing);
    }
    if (serial != changeSerial) {
        co_return;
    }
    pendingAssetName.reset();
    if (incoming && incoming->SoundComponent()) {
        incoming->SoundComponent()->relativeVolume = volume;
        incoming->SoundComponent()->FadeIn(duration, true, 0);
    }
    playingAssetName = assetName;
}

Platform::RoutineHandle BGMController::FadeOutBGM(float duration, bool onCompleteDestroy) {
    // The loader and the track names stay, so FadeInBGM can bring the same track back.
    if (!onCompleteDestroy) {
        FadeOut(bgmLoaderInstance.Get(), duration);
        return {};
    }
    return StartTask(FadeOutAndRemove(duration));
}

Platform::Task<> BGMController::FadeOutAndRemove(float duration) {
    playingAssetName.reset();
    pendingAssetName.reset();
    // A change still under way is overtaken: it finishes its own fade-out but starts nothing.
    ++changeSerial;
    if (!bgmLoaderInstance) {
        co_return;
    }
    Platform::Ref<BGMLoader> outgoing = bgmLoaderInstance;
    FadeOut(outgoing.Get(), duration);
    bgmLoaderInstance_after = outgoing;
    // Let go before the wait, so that a track started during the fade is not the one destroyed
    // after it.
    bgmLoaderInstance.Reset();
    co_await Platform::Delay(FlooredMilliseconds(duration));
    DestroyLoader(outgoing);
}

void BGMController::FadeInBGM(float duration) {
    FadeIn(bgmLoaderInstance.Get(), duration);
}

void BGMController::FadeOutSceneBgmLoader(float duration) {
    // Works on a copy, because loaders add and remove themselves in the real list as they start
    // and are destroyed.
    std::vector<Platform::Ref<BGMLoader>> loaders = sceneBgmLoaders;
    for (const Platform::Ref<BGMLoader>& loader : loaders) {
        FadeOut(loader.Get(), duration);
    }
}

void BGMController::FadeInSceneBgmLoader(float duration) {
    std::vector<Platform::Ref<BGMLoader>> loaders = sceneBgmLoaders;
    for (const Platform::Ref<BGMLoader>& loader : loaders) {
        FadeIn(loader.Get(), duration);
    }
}

Platform::RoutineHandle BGMController::PlayBGM(std::string bundleName, std::string assetName) {
    if (LatestAssetName() == assetName) {
        return {};
    }
    return StartTask(Play(std::move(bundleName), std::move(assetName)));
}

Platform::Task<> BGMController::Play(std::string bundleName, std::string assetName) {
    int serial = ++changeSerial;
    pendingAssetName = assetName;
    Platform::Ref<BGMLoader> incoming = MakeLoader(bundleName, assetName);
    if (incoming) {
        co_await incoming->LoadAssets();
    }
    // Unlike in CrossFade, the new loader is known only to this task until the end, so an
    // overtaken change has to destroy it itself.
    if (serial != changeSerial) {
        DestroyLoader(incoming);
        co_return;
    }
    if (bgmLoaderInstance && bgmLoaderInstance->SoundComponent()) {
        bgmLoaderInstance->SoundComponent()->Stop();
    }
    DestroyLoader(bgmLoaderInstance);
    pendingAssetName.reset();
    if (incoming && incoming->SoundComponent()) {
        incoming->SoundComponent()->Play();
    }
    playingAssetName = assetName;
    bgmLoaderInstance = incoming;
}

void BGMController::SetSpecifyBGMLoader(BGMLoader* instance) {
    bgmLoaderInstance = instance;
}

BGMLoader* BGMController::MakeLoader(const std::string& bundleName, const std::string& assetName) {
    if (!bgmLoaderTemplate) {
        Platform::Log::Error("BGMController on '{}' has no loader template", Owner().name);
        return nullptr;
    }
    // The copy becomes a child of this controller's object, which is kept across scene loads, so
    // the music does not end with the scene.
    Platform::SceneObject& copy = Platform::Instantiate(bgmLoaderTemplate->Owner(), &Owner());
    auto* loader = copy.GetComponent<BGMLoader>();
    if (!loader) {
        return nullptr;
    }
    if (loader->BGMSounrce()) {
        loader->BGMSounrce()->volume = 0.0f;
    }
    loader->SetBundleDatas({SceneBundleLoader::BundleData{bundleName, assetName, nullptr}});
    return loader;
}

} // namespace Quorrin
