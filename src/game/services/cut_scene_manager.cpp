/*
 * Starts a passage once its stills are loaded and drives their alpha from then on. The action list
 * calls CrossFade and FadeOut, which start tweens on the stills' canvas groups. StillWords is not
 * told of these calls: it compares its still's alpha with that of the frame before to see whether
 * the still is coming, resting or going, and moves the words to suit. ShownStillIsLegible reads
 * both alphas back.
 */
#include "game/services/cut_scene_manager.h"

#include "actions/action_list_asset.h"
#include "core/vund_game.h"
#include "game/services/cut_scene_loader.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/tween.h"
#include "platform/ui/canvas.h"

#include <algorithm>

namespace Quorrin {

namespace {

// The tween is bound to the group's life, because its two functions reach through the group on
// each step.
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
    // LoadAssets logs its own load failures instead of passing them on, so the action list runs
    // even when stills are missing.
    if (cutSceneActionList) {
        Tovel::VundGame::RunActionListAsset(cutSceneActionList.Get(), -1, 0);
    }
}

void CutSceneManager::CrossFade(int showIndex) {
    if (!cutSceneLoader) {
        return;
    }
    shown = showIndex;
    const auto& stills = cutSceneLoader->StillCanvases();
    for (size_t index = 0; index < stills.size(); ++index) {
        const Platform::Ref<Platform::CanvasGroup>& still = stills[index];
        if (!still) {
            continue;
        }
        // The chosen still is tweened from whatever alpha it has now, so one caught halfway out
        // turns back without a jump.
        if (static_cast<int>(index) == showIndex) {
            TweenAlpha(still, 1.0f, fadeDuration, Platform::Ease::OutCubic);
        } else if (still->alpha > 0.0f) {
            TweenAlpha(still, 0.0f, fadeDuration, Platform::Ease::InCubic);
        }
    }
}

void CutSceneManager::FadeOut(float duration) {
    shown = -1;
    if (!cutSceneLoader) {
        return;
    }
    for (const Platform::Ref<Platform::CanvasGroup>& still : cutSceneLoader->StillCanvases()) {
        if (still && still->alpha > 0.0f) {
            TweenAlpha(still, 0.0f, duration, Platform::Ease::OutQuad);
        }
    }
}

bool CutSceneManager::ShownStillIsLegible() const {
    // Before the stills have loaded the list is empty, so the starting index 0 is already out of
    // range and the answer is false.
    if (!cutSceneLoader || shown < 0 || shown >= static_cast<int>(cutSceneLoader->StillCanvases().size())) {
        return false;
    }
    const Platform::Ref<Platform::CanvasGroup>& still = cutSceneLoader->StillCanvases()[shown];
    // A fade may come to rest a hair short of whole.
    constexpr float whole = 0.999f;
    if (!still || still->alpha < whole) {
        return false;
    }
    // A still without any StillWords counts as legible as soon as it is wholly in, since all_of
    // over nothing is true.
    auto lines = still->Owner().GetComponentsInChildren<StillWords>();
    return std::all_of(lines.begin(), lines.end(),
                       [](StillWords* line) { return !line->words || line->words->alpha >= whole; });
}

void StillWords::Describe(Platform::Type<StillWords>& type) {
    FIELDS(type, still, words, panel, fadeIn, fadeOut);
}
DEFINE_TYPE(StillWords)

void StillWords::OnLateUpdate() {
    if (!still || !words) {
        return;
    }
    // A fade may come to rest a hair short of whole.
    constexpr float whole = 0.999f;
    // While the still climbs from 0.3 to 0.6 the words stay at 0; they start on the first frame
    // that finds it whole and unchanged since the last.
    float now = still->alpha;
    float deltaTime = Platform::Runtime::Current().time.deltaTime;
    if (before < 0.0f) {
        // A still shown from the start shows its words with it.
        words->alpha = now >= whole ? 1.0f : 0.0f;
    } else if (now <= 0.0f || (now > before && words->alpha <= 0.0f)) {
        // Coming in, the words wait until the still has come to rest: until then the one before still
        // shows, however little.
        words->alpha = 0.0f;
    } else if (now >= whole && now == before && words->alpha < 1.0f) {
        // With fadeIn at 0.4 and frames of 0.02 seconds each step is 0.05, so the words take about
        // 20 frames; a fadeIn of 0 shows them in one.
        float step = fadeIn > 0.0f ? deltaTime / fadeIn : 1.0f;
        words->alpha = std::min(1.0f, words->alpha + step);
    } else if (now < before && words->alpha > 0.0f) {
        // Going out, the words go first, while their still hides the next one under it.
        float step = fadeOut > 0.0f ? deltaTime / fadeOut : 1.0f;
        words->alpha = std::max(0.0f, words->alpha - step);
    }
    if (panel) {
        panel->alpha = words->alpha;
    }
    before = now;
}

void BGMLoaderAdapterComponent::Describe(Platform::Type<BGMLoaderAdapterComponent>& type) {
    FIELDS(type, cutSceneManager);
}
DEFINE_TYPE(BGMLoaderAdapterComponent)

} // namespace Quorrin
