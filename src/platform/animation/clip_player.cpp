/*
 * Plays named clips on an object, several at once, each with its own time, weight and layer.
 * Starting, fading and blending only change a clip's state; the pose moves when Step advances the
 * enabled states, fades their weights and mixes them layer by layer. Authored clips join the list
 * lazily through Prepare, which the playing calls run before they look up a name. A clip that ends
 * or fades out goes through Finish, which rewinds it and leaves it disabled.
 */
#include "platform/animation/clip_player.h"

#include "platform/animation/animation_system.h"
#include "platform/base/math.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace Platform {

float ClipState::Length() const {
    return clip ? clip->Length() : 0.0f;
}

// Time isn't wrapped here, so 3 seconds into a 2 second clip gives 1.5. A missing or empty clip
// gives 0 instead of dividing by zero.
float ClipState::NormalizedTime() const {
    float length = Length();
    return length > 0.0f ? time / length : 0.0f;
}

void ClipState::SetNormalizedTime(float value) {
    time = value * Length();
}

// A bone is listed at most once: adding it again only changes whether its children are included.
void ClipState::AddMixingTransform(Transform& bone, bool recursive) {
    for (MixingTransform& branch : mixingTransforms) {
        if (branch.bone.Get() == &bone) {
            branch.recursive = recursive;
            return;
        }
    }
    mixingTransforms.push_back({&bone, recursive});
}

void ClipState::RemoveMixingTransform(const Transform& bone) {
    std::erase_if(mixingTransforms, [&bone](const MixingTransform& branch) {
        // Entries whose bone no longer exists are dropped on the way.
        return !branch.bone || branch.bone.Get() == &bone;
    });
}

void ClipPlayer::Describe(Type<ClipPlayer>& type) {
    FIELDS(type, clip, clips, playAutomatically, wrapMode, updateMode);
}
DEFINE_TYPE(ClipPlayer)

void ClipPlayer::OnCreate() {
    AnimationSystem::Get().players.Add(this);
}

void ClipPlayer::OnDestroy() {
    AnimationSystem::Get().players.Remove(this);
}

void ClipPlayer::OnEnable() {
    Prepare();
    // A player that is enabled again while a clip is still running carries on with it and doesn't
    // restart the default clip.
    if (playAutomatically && clip && !IsPlaying()) {
        Play();
    }
}

void ClipPlayer::Prepare() {
    // The authored clips may be set after the player is enabled; each joins once, under its asset's name,
    // so that one removed by hand stays removed.
    auto add = [this](const Ref<AnimationClip>& asset) {
        if (!asset || std::find(joined.begin(), joined.end(), asset) != joined.end()) {
            return;
        }
        joined.push_back(asset);
        // When the name is already taken, the existing state keeps it. The asset still counts as
        // joined, so it won't claim the name later.
        if (!GetState(asset->name)) {
            ClipState state;
            state.name = asset->name;
            state.clip = asset;
            states.push_back(std::move(state));
        }
    };
    add(clip);
    for (const Ref<AnimationClip>& asset : clips) {
        add(asset);
    }
}

// The pointer lasts only until a state is added or removed, since either can move the vector's
// elements. This is why callers run Prepare first and look up afterwards.
ClipState* ClipPlayer::GetState(std::string_view name) {
    for (ClipState& state : states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

const std::vector<ClipState>& ClipPlayer::States() {
    Prepare();
    return states;
}

void ClipPlayer::AddClip(AnimationClip& newClip, std::string name) {
    Prepare();
    RemoveClip(name);
    ClipState state;
    state.name = std::move(name);
    state.clip = &newClip;
    states.push_back(std::move(state));
}

void ClipPlayer::RemoveClip(std::string_view name) {
    std::erase_if(states, [name](const ClipState& state) { return state.name == name; });
}

bool ClipPlayer::Play() {
    Prepare();
    return clip && Play(clip->name);
}

// Takes full weight at once and cuts off the other clips in scope. A target that is already
// running keeps its time, so calling this every frame doesn't restart it.
bool ClipPlayer::Play(std::string_view name, PlayScope scope) {
    Prepare();
    ClipState* target = GetState(name);
    if (!target) {
        return false;
    }
    for (ClipState& state : states) {
        if (&state != target && (scope == PlayScope::AllLayers || state.layer == target->layer)) {
            Finish(state);
        }
    }
    if (!target->enabled) {
        target->time = 0.0f;
        target->fresh = true;
    }
    target->enabled = true;
    target->weight = 1.0f;
    target->targetWeight = 1.0f;
    target->fadeRate = 0.0f;
    target->stopAtZero = false;
    return true;
}

void ClipPlayer::CrossFade(std::string_view name, float seconds, PlayScope scope) {
    Prepare();
    ClipState* target = GetState(name);
    if (!target) {
        return;
    }
    // Written as a negation so that NaN also takes the immediate path, along with zero and
    // negative times.
    if (!(seconds > 0.0f)) {
        Play(name, scope);
        return;
    }
    // The rate is for a full swing from 0 to 1, so a partly weighted clip arrives early: over 0.5
    // seconds the rate is 2, and a clip at 0.4 reaches zero after 0.2 seconds.
    float rate = 1.0f / seconds;
    for (ClipState& state : states) {
        if (&state != target && state.enabled &&
            (scope == PlayScope::AllLayers || state.layer == target->layer)) {
            state.targetWeight = 0.0f;
            state.fadeRate = rate;
            state.stopAtZero = true;
        }
    }
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0.0f;
        target->weight = 0.0f;
        target->fresh = true;
    }
    target->targetWeight = 1.0f;
    target->fadeRate = rate;
    target->stopAtZero = false;
}

// Leaves the other clips alone. A clip blended to 0 stays enabled and its time runs on, because
// stopAtZero is cleared.
void ClipPlayer::Blend(std::string_view name, float targetWeight, float seconds) {
    Prepare();
    ClipState* target = GetState(name);
    if (!target) {
        return;
    }
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0.0f;
        target->weight = 0.0f;
        target->fresh = true;
    }
    target->targetWeight = targetWeight;
    target->stopAtZero = false;
    if (seconds > 0.0f) {
        // Unlike in CrossFade, the rate comes from the distance left, so the blend takes the whole
        // time: 0.25 to 0.75 over 0.5 seconds gives a rate of 1.
        target->fadeRate = std::abs(targetWeight - target->weight) / seconds;
    } else {
        target->weight = targetWeight;
        target->fadeRate = 0.0f;
    }
}

void ClipPlayer::Stop() {
    for (ClipState& state : states) {
        Finish(state);
    }
}

void ClipPlayer::Stop(std::string_view name) {
    if (ClipState* state = GetState(name)) {
        Finish(*state);
    }
}

bool ClipPlayer::IsPlaying() const {
    return std::any_of(states.begin(), states.end(), [](const ClipState& state) { return state.enabled; });
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    return std::any_of(states.begin(), states.end(),
                       [name](const ClipState& state) { return state.enabled && state.name == name; });
}

void ClipPlayer::Finish(ClipState& state) {
    state.enabled = false;
    state.time = 0.0f;
    state.weight = 0.0f;
    state.targetWeight = 0.0f;
    state.fadeRate = 0.0f;
    state.stopAtZero = false;
    state.fresh = true;
}

// The first setting that isn't Default wins: the state's, then the player's, then the clip's own.
// With none set, the clip plays once.
WrapMode ClipPlayer::ModeOf(const ClipState& state) const {
    WrapMode mode = state.wrapMode != WrapMode::Default ? state.wrapMode : wrapMode;
    if (mode == WrapMode::Default && state.clip) {
        mode = state.clip->wrapMode;
    }
    return mode == WrapMode::Default ? WrapMode::Once : mode;
}

void ClipPlayer::Step(float seconds) {
    // An infinite or NaN step would stay in every running time and weight from then on.
    if (!std::isfinite(seconds)) {
        return;
    }
    Prepare();
    // Events are gathered first and sent after the pose is written, so a handler sees this frame's pose.
    std::vector<PassedEvent> passed;
    std::vector<size_t> finished;
    for (size_t i = 0; i < states.size(); ++i) {
        ClipState& state = states[i];
        if (!state.enabled || !state.clip) {
            continue;
        }
        if (state.fadeRate > 0.0f) {
            float change = state.fadeRate * seconds;
            state.weight = state.weight < state.targetWeight
                               ? std::min(state.weight + change, state.targetWeight)
                               : std::max(state.weight - change, state.targetWeight);
            // Exact comparison works because the clamp above returns the target itself on arrival.
            if (state.weight == state.targetWeight) {
                state.fadeRate = 0.0f;
            }
        }
        float from = state.time;
        // Speed scales the clip's time but not its fade, which runs on the step's own seconds.
        state.time += seconds * state.speed;
        WrapMode mode = ModeOf(state);
        PassedEvents(*state.clip, mode, from, state.time, state.fresh, events);
        passed.insert(passed.end(), events.begin(), events.end());
        state.fresh = false;
        float length = state.Length();
        // Clips played backwards end at 0 instead of at their length.
        bool pastEnd = state.speed >= 0.0f ? state.time >= length : state.time <= 0.0f;
        if ((mode == WrapMode::Once && pastEnd) || (state.stopAtZero && state.weight <= 0.0f)) {
            finished.push_back(i);
        }
    }
    Write();
    // Finishing waits until the pose is written, because Write skips disabled states and the last
    // frame would be lost. It comes before the events so that a handler can play an ended clip
    // again without having it stopped here.
    for (size_t index : finished) {
        Finish(states[index]);
    }
    SendEvents(Owner(), passed);
}

// Writes the pose for the current times and weights without advancing, fading or sending events.
// Only enabled states contribute.
void ClipPlayer::Sample() {
    Prepare();
    Write();
}

void ClipPlayer::Write() {
    layers.clear();
    for (const ClipState& state : states) {
        if (state.enabled && std::find(layers.begin(), layers.end(), state.layer) == layers.end()) {
            layers.push_back(state.layer);
        }
    }
    std::sort(layers.begin(), layers.end());
    // Lower layers first: each layer above covers them by the weight of its clips.
    for (int layer : layers) {
        mixer.BeginLayer();
        for (const ClipState& state : states) {
            if (!state.enabled || !state.clip || state.layer != layer) {
                continue;
            }
            // The stored time keeps growing and only this copy is wrapped, so whole plays can
            // still be counted from the state.
            float clipTime = state.clip->WrapTime(state.time, ModeOf(state));
            LayerBlend blend =
                state.blendMode == AnimationBlendMode::Additive ? LayerBlend::Additive : LayerBlend::Override;
            mixer.AddClip(*state.clip, Owner(), clipTime, state.weight, blend, state.mixingTransforms);
        }
        mixer.EndLayer(1.0f);
    }
    mixer.Apply();
}

} // namespace Platform
