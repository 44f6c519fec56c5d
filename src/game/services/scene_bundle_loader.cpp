#include "game/services/scene_bundle_loader.h"

#include "platform/assets/resources.h"

namespace Quorrin {

void SceneBundleLoader::BundleData::Describe(Platform::Type<BundleData>& type) {
    FIELDS(type, assetBundleName, assetName);
}

void SceneBundleLoader::Describe(Platform::Type<SceneBundleLoader>& type) {
    FIELDS(type, bundleDatas);
}
DEFINE_TYPE(SceneBundleLoader)

Platform::Task<> SceneBundleLoader::LoadAssetBundle() {
    Platform::Ref<SceneBundleLoader> self(this);
    for (size_t index = 0; index < bundleDatas.size(); ++index) {
        std::string name = bundleDatas[index].assetBundleName;
        AssetBundle bundle = co_await AssetBundleLoader::LoadAssetBundle(name);
        // The list may have been replaced, or this loader destroyed, while the pack was on its way; a pack
        // nobody holds any more is dropped here, which unloads it.
        if (!self || index >= bundleDatas.size()) {
            if (bundle) {
                bundle->Unload(true);
            }
            co_return;
        }
        bundleDatas[index].bundle = std::move(bundle);
    }
}

void SceneBundleLoader::OnDestroy() {
    for (BundleData& data : bundleDatas) {
        if (data.bundle) {
            data.bundle->Unload(true);
            data.bundle.reset();
        }
    }
    Platform::Resources::UnloadUnused();
}

} // namespace Quorrin
