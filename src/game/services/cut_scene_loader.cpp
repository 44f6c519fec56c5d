/*
 * Loads the packs of all entries, then copies each entry's still into the scene and collects the
 * canvas groups. A still's place in stillCanvases matches its entry's place in bundleDatas, and
 * callers pick stills by that index.
 */
#include "game/services/cut_scene_loader.h"

#include "platform/assets/resources.h"
#include "platform/base/log.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"

#include <stdexcept>

namespace Quorrin {

void CutSceneLoader::Describe(Platform::Type<CutSceneLoader>&) {}
DEFINE_TYPE(CutSceneLoader)

Platform::Task<> CutSceneLoader::LoadAssets() {
    if (bundleDatas.empty()) {
        co_return;
    }
    Platform::Ref<CutSceneLoader> self(this);
    try {
        co_await LoadAssetBundle();
        if (!self) {
            co_return;
        }
        for (const BundleData& entry : bundleDatas) {
            auto* still = entry.bundle ? entry.bundle->Load<Platform::SceneObject>(entry.assetName) : nullptr;
            // A missing still stops the loop instead of being skipped, since a gap would shift the
            // index of every later still.
            if (!still) {
                throw std::runtime_error("no still '" + entry.assetName + "' in pack '" +
                                         entry.assetBundleName + "'");
            }
            Platform::SceneObject& copy = Platform::Instantiate(*still, nullptr, GetScene());
            auto* group = copy.GetComponent<Platform::CanvasGroup>();
            if (!group) {
                throw std::runtime_error("the still '" + entry.assetName + "' has no canvas group");
            }
            group->alpha = 0.0f;
            stillCanvases.emplace_back(group);
        }
        // Reached only when every entry succeeded; after a failure the stills copied so far remain
        // hidden.
        if (!stillCanvases.empty() && stillCanvases.front()) {
            stillCanvases.front()->alpha = 1.0f;
        }
    } catch (const std::exception& failure) {
        Platform::Log::Error("Loading the still asset bundles failed: {}", failure.what());
    }
}

} // namespace Quorrin
