#pragma once
/// Where the speech-audio and lip-sync bundles of each voice language come from. The asset-pack layer
/// installs its loader; without one, every bundle load fails.

#include "platform/scene/routine.h"
#include "platform/scene/runtime.h"

#include <string>

namespace Platform {
class Object;
}

namespace Tovel {

class SpeechBundleLoader {
public:
    virtual ~SpeechBundleLoader() = default;
    /// Loads the bundle file of that name from the streaming-assets folder; null when it fails.
    virtual Platform::Task<Platform::Object*> Load(std::string fileName) = 0;
    /// The asset of that name in a loaded bundle, or null.
    virtual Platform::Object* LoadAsset(Platform::Object* bundle, const std::string& assetName) = 0;
    /// Unloads the bundle together with every asset loaded from it.
    virtual void Unload(Platform::Object* bundle) = 0;

    /// The installed loader, or null.
    static SpeechBundleLoader* Installed() { return *installed; }
    static void Install(SpeechBundleLoader* loader) { *installed = loader; }

private:
    static inline Platform::PerRuntime<SpeechBundleLoader*> installed;
};

} // namespace Tovel
