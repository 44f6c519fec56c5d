#pragma once
/// Fetches the still pictures of a story passage: one canvas template per entry, each copied to the
/// scene's root with its canvas group kept in order, all hidden but the first.

#include "game/services/scene_bundle_loader.h"

namespace Platform {
class CanvasGroup;
}

namespace Quorrin {

class CutSceneLoader : public SceneBundleLoader {
    DESCRIBED(CutSceneLoader, SceneBundleLoader)

public:
    Platform::Task<> LoadAssets() override;
    const std::vector<Platform::Ref<Platform::CanvasGroup>>& StillCanvases() const { return stillCanvases; }

    std::vector<Platform::Ref<Platform::CanvasGroup>> stillCanvases;
};

} // namespace Quorrin
