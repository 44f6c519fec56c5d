#include "game/services/cut_scene_manager.h"

#include "actions/action_list_asset.h"
#include "core/vund_game.h"
#include "game/services/cut_scene_loader.h"
#include "platform/scene/tween.h"
#include "platform/ui/canvas.h"

namespace Quorrin {

namespace {

void TweenAlpha(const Platform::Ref<Platform::CanvasGroup>& group, float to, float seconds,
                Platform::Ease ease) {
    Platform::TweenFloat([group] { return group->alpha; }, [group](float value) { group->alpha = value; }, to,
                         seconds, group->Life())
        .SetEase(ease);
}

} // namespace

void CutSceneManager::Describe(Platform::Type<CutSceneManager>& type) {
    FIELDS(type, cutSceneActionList, cutSceneLoader, fadeDuration);
    METHODS(type, CrossFade, FadeOut);
}
DEFINE_TYPE(CutSceneManager)

void CutSceneManager::OnFirstFrame() {
    StartTask(Begin());
}

Platform::Task<> CutSceneManager::Begin() {
    if (cutSceneLoader) {
        co_await cutSceneLoader->LoadAssets();
    }
    if (cutSceneActionList) {
        Tovel::VundGame::RunActionListAsset(cutSceneActionList.Get(), -1, 0);
    }
}

void CutSceneManager::CrossFade(int showIndex) {
    if (!cutSceneLoader) {
        return;
    }
    const auto& stills = cutSceneLoader->StillCanvases();
    for (size_t index = 0; index < stills.size(); ++index) {
        const Platform::Ref<Platform::CanvasGroup>& still = stills[index];
        if (!still) {
            continue;
        }
        if (static_cast<int>(index) == showIndex) {
            TweenAlpha(still, 1.0f, fadeDuration, Platform::Ease::OutCubic);
        } else if (still->alpha > 0.0f) {
            TweenAlpha(still, 0.0f, fadeDuration, Platform::Ease::InCubic);
        }
    }
}

void CutSceneManager::FadeOut(float duration) {
    if (!cutSceneLoader) {
        return;
    }
    for (const Platform::Ref<Platform::CanvasGroup>& still : cutSceneLoader->StillCanvases()) {
        if (still && still->alpha > 0.0f) {
            TweenAlpha(still, 0.0f, duration, Platform::Ease::OutQuad);
        }
    }
}

void BGMLoaderAdapterComponent::Describe(Platform::Type<BGMLoaderAdapterComponent>& type) {
    FIELDS(type, cutSceneManager);
}
DEFINE_TYPE(BGMLoaderAdapterComponent)

} // namespace Quorrin
