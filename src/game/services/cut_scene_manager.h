#pragma once
/// Runs a passage told in still pictures: waits for its stills, then runs the passage's action list,
/// which cross-fades the stills through `CrossFade` and `FadeOut`.

#include "platform/scene/component.h"

namespace Platform {
class CanvasGroup;
}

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
    /// Whether the still shown last stands wholly in with every one of its words: it can be read.
    bool ShownStillIsLegible() const;

    Platform::Ref<Tovel::ActionListAsset> cutSceneActionList;
    Platform::Ref<CutSceneLoader> cutSceneLoader;
    /// Seconds of each cross-fade.
    float fadeDuration = 1.0f;

protected:
    void OnFirstFrame() override;

private:
    Platform::Task<> Begin();

    /// The still shown last: the first from the start, none once all are faded out.
    int shown = 0;
};

/// The words of one still of a passage. The passage cross-fades its stills, both of them nearly opaque
/// halfway through, and two stills' words in one place would read through each other there: the words of a
/// still coming in wait until it is wholly in, by when the one before has gone, and then fade in. A still
/// going out sends its words ahead of it, before the next one shows through: a panel of words over the
/// next still's people as they show would read as a speaker's face beside the words.
class StillWords : public Platform::Component {
    DESCRIBED(StillWords, Platform::Component)

public:
    /// The still's own group, which the passage fades.
    Platform::Ref<Platform::CanvasGroup> still;
    /// The group of the words, under the still's.
    Platform::Ref<Platform::CanvasGroup> words;
    /// The group of the panel the words stand on, if any: it comes in with them, as an empty panel before
    /// its words would read as a box whose words are missing.
    Platform::Ref<Platform::CanvasGroup> panel;
    /// Seconds over which the words come in once their still is in.
    float fadeIn = 0.4f;
    /// Seconds over which the words go once their still begins to go.
    float fadeOut = 0.25f;

protected:
    void OnLateUpdate() override;

private:
    /// The still's alpha a frame ago; below 0 before the first frame.
    float before = -1.0f;
};

/// Kept so that scenes which carry it load; it has no behaviour.
class BGMLoaderAdapterComponent : public Platform::Component {
    DESCRIBED(BGMLoaderAdapterComponent, Platform::Component)

public:
    Platform::Ref<CutSceneManager> cutSceneManager;
};

} // namespace Quorrin
