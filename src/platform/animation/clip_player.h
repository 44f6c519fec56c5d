#pragma once
/// Plays clips by name without a state graph: each clip has its own time, speed, weight, layer, wrap
/// and blend mode, and clips cross-fade by moving their weights. Higher layers take weight first; a
/// layer's clips share what they cover.

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/pose_mixer.h"
#include "platform/scene/component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class AnimationBlendMode { Blend, Additive };

/// Whether playing one clip stops the others on its layer or all of them.
enum class PlayScope { SameLayer, AllLayers };

/// One clip in a player, as it runs. Fields are free to read and write.
struct ClipState {
    std::string name;
    Ref<AnimationClip> clip;
    float time = 0.0f; ///< seconds
    float speed = 1.0f;
    float weight = 0.0f;
    int layer = 0;
    WrapMode wrapMode = WrapMode::Default;
    AnimationBlendMode blendMode = AnimationBlendMode::Blend;
    bool enabled = false;
    /// The branches the clip is limited to; empty for the whole object tree.
    std::vector<MixingTransform> mixingTransforms;

    float Length() const;
    /// Limits the clip to `bone`, and with `recursive` to all below it; each further bone widens the
    /// limit. A bone already given is updated.
    void AddMixingTransform(Transform& bone, bool recursive = true);
    void RemoveMixingTransform(const Transform& bone);
    float NormalizedTime() const;
    void SetNormalizedTime(float value);

private:
    friend class ClipPlayer;
    float targetWeight = 0.0f;
    float fadeRate = 0.0f; ///< weight per second toward `targetWeight`
    bool stopAtZero = false;
    bool fresh = true;
};

class ClipPlayer : public Component {
    DESCRIBED(ClipPlayer, Component)

public:
    /// Played when the player is enabled, if `playAutomatically`.
    Ref<AnimationClip> clip;
    /// Every clip the player knows, named by the asset's name.
    std::vector<Ref<AnimationClip>> clips;
    bool playAutomatically = true;
    /// Overrides each clip's own wrap mode unless Default.
    WrapMode wrapMode = WrapMode::Default;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    /// Plays the default clip, or the one called `name`, at full weight, stopping the others on its layer.
    /// False for an unknown name. A clip already playing goes on from where it is.
    bool Play();
    bool Play(std::string_view name, PlayScope scope = PlayScope::SameLayer);
    /// Fades `name` in over `seconds` while the others on its layer fade out and stop.
    void CrossFade(std::string_view name, float seconds = 0.3f, PlayScope scope = PlayScope::SameLayer);
    /// Moves `name`'s weight to `targetWeight` over `seconds` without touching the others.
    void Blend(std::string_view name, float targetWeight = 1.0f, float seconds = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    /// The state of the clip called `name`, or null. Valid until a clip is added or removed.
    ClipState* GetState(std::string_view name);
    const std::vector<ClipState>& States();
    /// Adds `newClip` under `name`, replacing a clip of that name.
    void AddClip(AnimationClip& newClip, std::string name);
    void RemoveClip(std::string_view name);

    /// Advances every playing clip by `seconds` and writes the pose; the frame calls it.
    void Step(float seconds);
    /// Writes the pose of the clips' current times without advancing them.
    void Sample();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Prepare();
    WrapMode ModeOf(const ClipState& state) const;
    void Write();
    void Finish(ClipState& state);

    std::vector<ClipState> states;
    std::vector<Ref<AnimationClip>> joined;
    PoseMixer mixer;
    std::vector<PassedEvent> events;
    std::vector<int> layers;
};

} // namespace Platform
