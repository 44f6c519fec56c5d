#pragma once
/// The one road by which the game fetches its asset packs: music clips, stills and pictures are not
/// packaged with the application. Every fetch is its own request; the shared music pack "musicclip" is
/// fetched once and kept for the rest of the run.

// The type descriptions come first: the runtime's component searches are templates over them.
#include "platform/object/type.h"
#include "platform/scene/routine.h"
#include "platform/scene/runtime.h"

#include <memory>
#include <string>

namespace Platform {
class PackRequest;
}

namespace Quorrin {

using AssetBundle = std::shared_ptr<Platform::PackRequest>;

class AssetBundleLoader {
public:
    static constexpr const char* MusicBundleName = "musicclip";

    /// The pack, or null when it cannot be delivered (logged as information). A name with a separator
    /// or ".." is refused the same way, since names come from content and save files.
    static Platform::Task<AssetBundle> LoadAssetBundle(std::string assetBundleName);
    /// The music pack; ready within the call once held. A failed fetch keeps a bundle already held.
    static Platform::Task<AssetBundle> LoadMusicAssetBundle();

    /// The music pack once fetched; empty until then. Never unloaded.
    static inline Platform::PerRuntime<AssetBundle> musicAssetBundle;
};

} // namespace Quorrin
