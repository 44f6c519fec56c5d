#pragma once
/// A component that owns an ordered list of asset packs: it fetches them one after another and unloads
/// them, with every asset loaded from them, when its object is destroyed. Subclasses load their assets
/// out of the fetched packs.

#include "game/services/asset_bundle_loader.h"
#include "platform/scene/component.h"

#include <string>
#include <vector>

namespace Quorrin {

class SceneBundleLoader : public Platform::Component {
    DESCRIBED(SceneBundleLoader, Platform::Component)

public:
    struct BundleData {
        static void Describe(Platform::Type<BundleData>& type);
        std::string assetBundleName;
        /// The asset that the subclass loads out of this pack.
        std::string assetName;
        /// Empty until fetched, and after a failed fetch.
        AssetBundle bundle;
    };

    /// Fetches the packs and then loads the subclass's assets. Always completes; failures are logged.
    virtual Platform::Task<> LoadAssets() = 0;

    const std::vector<BundleData>& BundleDatas() const { return bundleDatas; }
    void SetBundleDatas(std::vector<BundleData> datas) { bundleDatas = std::move(datas); }

    std::vector<BundleData> bundleDatas;

protected:
    /// Fetches every entry's pack in list order, one at a time; a failed entry stays empty. A pack that
    /// arrives after this loader is gone is unloaded at once.
    Platform::Task<> LoadAssetBundle();
    void OnDestroy() override;
};

} // namespace Quorrin
