#include "game/services/asset_bundle_loader.h"

#include "platform/assets/resources.h"
#include "platform/base/files.h"
#include "platform/base/log.h"

namespace Quorrin {

namespace {

bool IsLive(const AssetBundle& bundle) {
    return bundle && bundle->IsDone() && bundle->Error() == Platform::PackError::None;
}

void LogFailure(const std::string& name) {
    Platform::Log::Info("Reading the asset bundle failed. AssetBundleName = {}", name);
}

} // namespace

Platform::Task<AssetBundle> AssetBundleLoader::LoadAssetBundle(std::string assetBundleName) {
    // Pack names come from content and from list parameters that save files restore, so a name that
    // would reach outside the packs folder is a failed delivery, not a path.
    if (!Platform::Path::IsPlainName(assetBundleName)) {
        LogFailure(assetBundleName);
        co_return nullptr;
    }
    AssetBundle request = Platform::Resources::LoadPackAsync(assetBundleName);
    while (!request->IsDone()) {
        co_await Platform::NextFrame();
    }
    if (request->Error() != Platform::PackError::None) {
        LogFailure(assetBundleName);
        co_return nullptr;
    }
    co_return request;
}

Platform::Task<AssetBundle> AssetBundleLoader::LoadMusicAssetBundle() {
    if (IsLive(*musicAssetBundle)) {
        co_return *musicAssetBundle;
    }
    AssetBundle fetched = co_await LoadAssetBundle(MusicBundleName);
    // Of two overlapping fetches, a failure must not throw away what the other one delivered.
    if (fetched || !IsLive(*musicAssetBundle)) {
        *musicAssetBundle = fetched;
    }
    co_return *musicAssetBundle;
}

} // namespace Quorrin
