/*
 * Turns the first bundle entry into a clip on the audio source, and ties scene-held loaders to the
 * music controller. Such a loader joins the controller's list on its first frame, may then load
 * and play by itself, and leaves the list when destroyed. Loaders without isOnScene skip all of
 * that and wait for their owner to call LoadAssets and start the sound.
 */
#include "game/services/bgm_loader.h"

#include "game/services/bgm_controller.h"
#include "interface/sound.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"

#include <algorithm>
#include <exception>

namespace Quorrin {

void BGMLoader::Describe(Platform::Type<BGMLoader>& type) {
    FIELDS(type, bgmClip, bgmSource, soundComponent, isOnScene, playOnAwake);
}
DEFINE_TYPE(BGMLoader)

Platform::Task<> BGMLoader::LoadAssets() {
    if (bundleDatas.empty()) {
        co_return;
    }
    Platform::Ref<BGMLoader> self(this);
    try {
        co_await LoadAssetBundle();
        // The loader may have been destroyed during the fetch, so self is tested before any member
        // is touched.
        if (!self || bundleDatas.empty() || !bundleDatas.front().bundle) {
            co_return;
        }
        const BundleData& entry = bundleDatas.front();
        bgmClip = entry.bundle->Load<Platform::AudioClipAsset>(entry.assetName);
        if (bgmSource) {
            bgmSource->clip = bgmClip;
        }
    } catch (const std::exception& failure) {
        // The failure ends here, so a waiting caller carries on as after a success, only without a
        // new clip.
        Platform::Log::Error("Loading the music asset bundle failed: {}", failure.what());
    }
}

void BGMLoader::OnFirstFrame() {
    if (!isOnScene) {
        return;
    }
    if (BGMController* controller = BGMController::Instance()) {
        controller->SceneBGMLoaders().push_back(Platform::Ref<BGMLoader>(this));
    }
    if (playOnAwake) {
        StartTask(PlayOnAwake());
    }
}

Platform::Task<> BGMLoader::PlayOnAwake() {
    co_await LoadAssets();
    if (soundComponent) {
        soundComponent->Play();
    }
}

void BGMLoader::OnDestroy() {
    // Quietly: at a scene change or shutdown the controller may have gone first.
    if (isOnScene) {
        if (auto* controller = Platform::Runtime::Current().FindComponent<BGMController>(true)) {
            std::vector<Platform::Ref<BGMLoader>>& loaders = controller->SceneBGMLoaders();
            // Clears out references that have gone empty along with this loader's own.
            loaders.erase(std::remove_if(loaders.begin(), loaders.end(),
                                         [this](const Platform::Ref<BGMLoader>& loader) {
                                             return loader.Get() == this || !loader;
                                         }),
                          loaders.end());
        }
    }
    SceneBundleLoader::OnDestroy();
}

} // namespace Quorrin
