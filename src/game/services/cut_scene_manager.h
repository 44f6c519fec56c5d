#pragma once
/// Runs a passage told in still pictures: waits for its stills, then runs the passage's action list,
/// which cross-fades the stills through `CrossFade` and `FadeOut`.

#include "platform/scene/component.h"

namespace Tovel {
class ActionListAsset;
}

namespace Quorrin {

class CutSceneLoader;

class CutSceneManager : public Platform::Component {
    DESCRIBED(CutSceneManager, Platform::Component)

public:
    /// Shows the still at `showIndex` and fades out the others that show; out of range fades all out.
    void CrossFade(int showIndex);
    /// Fades out every visible still over `duration` seconds.
    void FadeOut(float duration);

    Platform::Ref<Tovel::ActionListAsset> cutSceneActionList;
    Platform::Ref<CutSceneLoader> cutSceneLoader;
    /// Seconds of each cross-fade.
    float fadeDuration = 1.0f;

protected:
    void OnFirstFrame() override;

private:
    Platform::Task<> Begin();
};

/// Kept so that scenes which carry it load; it has no behaviour.
class BGMLoaderAdapterComponent : public Platform::Component {
    DESCRIBED(BGMLoaderAdapterComponent, Platform::Component)

public:
    Platform::Ref<CutSceneManager> cutSceneManager;
};

} // namespace Quorrin
