/*
 * Runs a controller's state graph on one object. Each layer has a current state and, during a
 * fade, a next one; parameter values are shared by the layers and decide the transitions. Prepare
 * sizes the runtime lists to the controller, and the work on states and values depends on it
 * having run. Step then takes transitions, advances times, samples the layers into the mixer,
 * applies the result once and sends clip events last. Play, CrossFade and transitions all meet in
 * the Start that takes a layer and a state index.
 */
#include "platform/animation/animator.h"

#include "platform/animation/animation_system.h"
#include "platform/base/math.h"
#include "platform/base/strings.h"
#include "platform/scene/scene_object.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform {

void Animator::Describe(Type<Animator>& type) {
    // Parameter values and layer runs are not described: they are runtime state that Prepare
    // builds from the controller.
    FIELDS(type, controller, speed, updateMode);
}
DEFINE_TYPE(Animator)

bool AnimatorStateInfo::IsName(std::string_view name) const {
    // Info fills nameHash with this same hash, so the two must change together.
    return Text::Hash32(name) == nameHash;
}

uint32_t Animator::StringToHash(std::string_view name) {
    return Text::Hash32(name);
}

void Animator::OnCreate() {
    // Get works on the current runtime, so creation and destruction must see the same one for
    // Remove to reach the registry that Add used.
    AnimationSystem::Get().animators.Add(this);
}

void Animator::OnDestroy() {
    AnimationSystem::Get().animators.Remove(this);
}

bool Animator::Prepare() {
    AnimatorController* graph = controller.Get();
    if (!graph) {
        return false;
    }
    // Rebuilds when the controller was swapped or its layer or parameter count changed. A rebuild
    // puts parameters back to their defaults and layers to their first states, so the early return
    // is what preserves them from frame to frame.
    if (prepared == graph && runs.size() == graph->layers.size() &&
        values.size() == graph->parameters.size()) {
        return true;
    }
    prepared = graph;
    mixer.Clear();
    values.assign(graph->parameters.size(), {});
    for (size_t i = 0; i < values.size(); ++i) {
        const AnimatorParameter& parameter = graph->parameters[i];
        values[i].number = parameter.defaultFloat;
        // Bools share the integer slot as 0 or 1, and a trigger starts unset whatever its default
        // says.
        values[i].integer = parameter.type == AnimatorParameterType::Bool ? (parameter.defaultBool ? 1 : 0)
                                                                          : parameter.defaultInt;
        if (parameter.type == AnimatorParameterType::Trigger) {
            values[i].integer = 0;
        }
    }
    runs.assign(graph->layers.size(), {});
    for (size_t i = 0; i < runs.size(); ++i) {
        const AnimatorLayer& layer = graph->layers[i];
        // An unknown default falls back to the first state, like an empty one.
        int first = std::max(layer.FindState(layer.defaultState), 0);
        // A layer without states gets -1, which Step and State treat as nothing playing.
        runs[i].current.state = first < static_cast<int>(layer.states.size()) ? first : -1;
        // The base layer counts in full whatever weight it was given, in line with Sample.
        runs[i].weight = i == 0 ? 1.0f : layer.weight;
    }
    return true;
}

bool Animator::Ready() const {
    // Readers see the controller's starting values before the first step; preparing is a lazy cache.
    return const_cast<Animator*>(this)->Prepare();
}

void Animator::Rebind() {
    // Dropping `prepared` makes the next Prepare rebuild everything, parameter values included.
    prepared.Reset();
    mixer.Clear();
    runs.clear();
}

const AnimatorLayer* Animator::Layer(int layer) const {
    // Reads `prepared`, not `controller`, so callers run Prepare or Ready first. Both lists are
    // checked because the controller's layers could change in number after the runs were built.
    if (!prepared || layer < 0 || layer >= static_cast<int>(runs.size()) ||
        layer >= static_cast<int>(prepared->layers.size())) {
        return nullptr;
    }
    return &prepared->layers[static_cast<size_t>(layer)];
}

const AnimatorState* Animator::State(int layer, const Playing& playing) const {
    const AnimatorLayer* graph = Layer(layer);
    if (!graph || playing.state < 0 || playing.state >= static_cast<int>(graph->states.size())) {
        return nullptr;
    }
    return &graph->states[static_cast<size_t>(playing.state)];
}

float Animator::StateLength(int layer, const Playing& playing) const {
    const AnimatorState* state = State(layer, playing);
    return state && state->clip ? state->clip->Length() : 0.0f;
}

AnimatorStateInfo Animator::Info(int layer, const Playing& playing) const {
    const AnimatorState* state = State(layer, playing);
    if (!state) {
        return {};
    }
    AnimatorStateInfo info;
    info.nameHash = Text::Hash32(state->name);
    info.length = StateLength(layer, playing);
    // A state with nothing to play has finished as soon as it begins.
    info.normalizedTime = info.length > 0.0f ? playing.time / info.length : 1.0f;
    info.speed = state->speed;
    info.loop = state->loop;
    return info;
}

// Parameters

Animator::ParameterValue* Animator::Parameter(std::string_view name, AnimatorParameterType type) {
    return const_cast<ParameterValue*>(static_cast<const Animator*>(this)->Parameter(name, type));
}

const Animator::ParameterValue* Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    if (!Ready()) {
        return nullptr;
    }
    int index = prepared->FindParameter(name);
    // A name with another type counts as not found, so SetInteger on a float parameter changes
    // nothing and GetInteger on it returns 0.
    if (index < 0 || prepared->parameters[static_cast<size_t>(index)].type != type) {
        return nullptr;
    }
    // Points into `values`, so it must not be kept across a Prepare that rebuilds the list.
    return &values[static_cast<size_t>(index)];
}

void Animator::SetBool(std::string_view name, bool value) {
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterType::Bool)) {
        parameter->integer = value ? 1 : 0;
    }
}

void Animator::SetInteger(std::string_view name, int value) {
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterType::Int)) {
        parameter->integer = value;
    }
}

void Animator::SetFloat(std::string_view name, float value) {
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterType::Float)) {
        parameter->number = value;
    }
}

void Animator::SetTrigger(std::string_view name) {
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterType::Trigger)) {
        // Stays set until a transition that tests it is taken or ResetTrigger clears it.
        parameter->integer = 1;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterType::Trigger)) {
        parameter->integer = 0;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const ParameterValue* parameter = Parameter(name, AnimatorParameterType::Bool);
    if (!parameter) {
        // A trigger can be read as a bool too: true while it is set and not yet used up.
        parameter = Parameter(name, AnimatorParameterType::Trigger);
    }
    return parameter && parameter->integer != 0;
}

int Animator::GetInteger(std::string_view name) const {
    const ParameterValue* parameter = Parameter(name, AnimatorParameterType::Int);
    return parameter ? parameter->integer : 0;
}

float Animator::GetFloat(std::string_view name) const {
    const ParameterValue* parameter = Parameter(name, AnimatorParameterType::Float);
    return parameter ? parameter->number : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    // Asks the controller directly, whatever the parameter's type, and needs no prepared state.
    return controller && controller->FindParameter(name) >= 0;
}

const std::vector<AnimatorParameter>& Animator::Parameters() const {
    // A shared empty list, so that the returned reference stays valid when there is no controller.
    static const std::vector<AnimatorParameter> none;
    return controller ? controller->parameters : none;
}

// Layers and states

int Animator::LayerCount() const {
    return controller ? static_cast<int>(controller->layers.size()) : 0;
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (int i = 0; i < LayerCount(); ++i) {
        if (controller->layers[static_cast<size_t>(i)].name == name) {
            return i;
        }
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (!Ready() || !Layer(layer)) {
        return 0.0f;
    }
    return runs[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 is refused, as Sample blends it at full weight anyway. Other weights are clamped, so
    // 1.5 becomes 1.
    if (Prepare() && Layer(layer) && layer > 0) {
        runs[static_cast<size_t>(layer)].weight = Math::Clamp01(weight);
    }
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (!Ready() || !Layer(layer)) {
        return {};
    }
    return Info(layer, runs[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    if (!IsInTransition(layer)) {
        return {};
    }
    return Info(layer, runs[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    if (!Ready() || !Layer(layer)) {
        return false;
    }
    // A next state of 0 or more is what marks a fade. Start sets one only along with a duration
    // above zero, which lets the fade fractions be divided without a check.
    return runs[static_cast<size_t>(layer)].next.state >= 0;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    if (!IsInTransition(layer)) {
        return {};
    }
    const LayerRun& run = runs[static_cast<size_t>(layer)];
    // With 0.1 of 0.4 seconds elapsed the progress is 0.25.
    return {Math::Clamp01(run.fadeElapsed / run.fadeDuration), run.fadeDuration};
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    Start(state, 0, layer, 0.0f, normalizedTime);
}

void Animator::Play(uint32_t stateHash, int layer, float normalizedTime) {
    Start({}, stateHash, layer, 0.0f, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    Start(state, 0, layer, seconds, normalizedTime);
}

void Animator::CrossFade(uint32_t stateHash, float seconds, int layer, float normalizedTime) {
    Start({}, stateHash, layer, seconds, normalizedTime);
}

void Animator::Start(std::string_view state, uint32_t hash, int layer, float seconds, float normalizedTime) {
    if (!Prepare()) {
        return;
    }
    auto find = [&](const AnimatorLayer& graph) {
        return state.empty() ? graph.FindState(hash) : graph.FindState(state);
    };
    // A negative layer searches from the base layer up and starts the first match; a given layer
    // is searched alone. An unknown state or layer leaves everything as it was.
    int first = layer < 0 ? 0 : layer;
    int last = layer < 0 ? static_cast<int>(runs.size()) - 1 : layer;
    for (int i = first; i <= last; ++i) {
        const AnimatorLayer* graph = Layer(i);
        int found = graph ? find(*graph) : -1;
        if (found >= 0) {
            Start(i, found, seconds, normalizedTime);
            return;
        }
    }
}

void Animator::Start(int layer, int state, float seconds, float normalizedTime) {
    LayerRun& run = runs[static_cast<size_t>(layer)];
    // With KeepTime, or a time that is not a number, the caller asks for the state without naming
    // a place in it, so one that already plays goes on instead of restarting.
    bool keep = normalizedTime == KeepTime || std::isnan(normalizedTime);
    // Already fading to this state: a call without a fade time completes the fade at once, any
    // other lets it run with its old duration.
    if (keep && run.next.state == state) {
        if (seconds <= 0.0f) {
            run.current = run.next;
            run.next = {};
        }
        return;
    }
    if (keep && run.current.state == state) {
        // Already in this state: without a fade time the fade away from it is dropped, and with no
        // fade under way nothing changes.
        if (run.next.state >= 0 && seconds <= 0.0f) {
            run.next = {};
        } else if (run.next.state >= 0) {
            // Fading back to where it came from turns the fade around, so the pose does not jump.
            float fade = Math::Clamp01(run.fadeElapsed / run.fadeDuration);
            std::swap(run.current, run.next);
            run.fadeDuration = seconds;
            // The fraction is mirrored under the new duration. At 0.2 of the old fade this state
            // still weighs 0.8; turned around over 0.5 seconds, the fade starts at 0.4 elapsed,
            // again 0.8.
            run.fadeElapsed = (1.0f - fade) * seconds;
        }
        return;
    }
    Playing target;
    target.state = state;
    // Half way into a 2 second clip becomes 1 second; a state without a clip has length 0 and
    // starts at 0.
    target.time = keep ? 0.0f : normalizedTime * StateLength(layer, target);
    // A fade needs a state to come from, so an idle layer starts the target directly even when a
    // duration is given.
    if (seconds > 0.0f && run.current.state >= 0) {
        run.next = target;
        run.fadeElapsed = 0.0f;
        run.fadeDuration = seconds;
    } else {
        run.current = target;
        run.next = {};
    }
}

// Stepping

bool Animator::Holds(const AnimatorCondition& condition) const {
    int index = prepared->FindParameter(condition.parameter);
    if (index < 0) {
        // A condition on a parameter that does not exist never holds.
        return false;
    }
    const ParameterValue& value = values[static_cast<size_t>(index)];
    bool isFloat = prepared->parameters[static_cast<size_t>(index)].type == AnimatorParameterType::Float;
    // Numeric tests compare as floats, so an int parameter of 3 is greater than a threshold of
    // 2.5.
    float number = isFloat ? value.number : static_cast<float>(value.integer);
    switch (condition.mode) {
    case ConditionMode::If:
        return value.integer != 0;
    case ConditionMode::IfNot:
        return value.integer == 0;
    case ConditionMode::Greater:
        return number > condition.threshold;
    case ConditionMode::Less:
        return number < condition.threshold;
    case ConditionMode::Equals:
        return number == condition.threshold;
    case ConditionMode::NotEqual:
        return number != condition.threshold;
    }
    return false;
}

bool Animator::TryTransitions(int layer, const std::vector<AnimatorTransition>& transitions,
                              bool fromAnyState) {
    const AnimatorLayer& graph = *Layer(layer);
    LayerRun& run = runs[static_cast<size_t>(layer)];
    // The list order is the priority: the first transition that passes every test is taken and the
    // rest are not looked at.
    for (const AnimatorTransition& transition : transitions) {
        int destination = graph.FindState(transition.destination);
        if (destination < 0) {
            continue;
        }
        // Without this, an any-state condition that stays true could start the state it leads to
        // again and again.
        if (fromAnyState && destination == run.current.state && !transition.canTransitionToSelf) {
            continue;
        }
        // An exit time of 0.75 on a 2 second clip opens at 1.5 seconds. As the time is not
        // wrapped, a loop running forwards stays past that point in later rounds.
        if (transition.hasExitTime && Info(layer, run.current).normalizedTime < transition.exitTime) {
            continue;
        }
        // With no conditions this stays true, so the exit time alone decides, or the transition is
        // taken at once.
        bool holds = true;
        for (const AnimatorCondition& condition : transition.conditions) {
            holds = holds && Holds(condition);
        }
        if (!holds) {
            continue;
        }
        // Triggers are used up only once the whole transition passes, so one is not lost when
        // another condition fails. The index needs no check here, because Holds has turned down
        // unknown parameters. Layers share the values, so a trigger taken by a lower layer is gone
        // for the higher ones in the same step.
        for (const AnimatorCondition& condition : transition.conditions) {
            int index = prepared->FindParameter(condition.parameter);
            if (prepared->parameters[static_cast<size_t>(index)].type == AnimatorParameterType::Trigger) {
                values[static_cast<size_t>(index)].integer = 0;
            }
        }
        Start(layer, destination, transition.duration, transition.offset);
        return true;
    }
    return false;
}

void Animator::Advance(int layer, float seconds) {
    LayerRun& run = runs[static_cast<size_t>(layer)];
    auto step = [&](Playing& playing) {
        const AnimatorState* state = State(layer, playing);
        if (!state) {
            return;
        }
        // Copied before the time and the fresh flag change: the record keeps where the step began
        // and whether the state had just started, and SendPassedEvents needs both.
        Passed record{layer, playing, playing.time};
        playing.time += seconds * state->speed;
        playing.fresh = false;
        record.playing.time = playing.time;
        passed.push_back(record);
    };
    step(run.current);
    if (run.next.state < 0) {
        return;
    }
    // The incoming state runs during the fade as well, so it takes over at the time it has reached
    // and not at its start.
    step(run.next);
    // The fade follows the animator's speed, which Step has already multiplied in, but not the
    // speed of either state.
    run.fadeElapsed += seconds;
    if (run.fadeElapsed >= run.fadeDuration) {
        run.current = run.next;
        run.next = {};
        run.fadeElapsed = 0.0f;
        run.fadeDuration = 0.0f;
    }
}

void Animator::Sample(int layer) {
    const LayerRun& run = runs[static_cast<size_t>(layer)];
    float fade = run.next.state >= 0 ? Math::Clamp01(run.fadeElapsed / run.fadeDuration) : 0.0f;
    auto add = [&](const Playing& playing, float weight) {
        const AnimatorState* state = State(layer, playing);
        if (!state || !state->clip) {
            return;
        }
        const AnimationClip& clip = *state->clip;
        // The state's loop flag decides here, not the clip's own wrap mode; without it the last
        // pose is held.
        float clipTime = clip.WrapTime(playing.time, state->loop ? WrapMode::Loop : WrapMode::ClampForever);
        mixer.AddClip(clip, Owner(), clipTime, weight);
    };
    mixer.BeginLayer();
    // The two weights add up to 1. Without a fade the current state gets all of it, and the empty
    // next state adds nothing.
    add(run.current, 1.0f - fade);
    add(run.next, fade);
    mixer.EndLayer(layer == 0 ? 1.0f : run.weight);
}

void Animator::SendPassedEvents() {
    // A handler may play another state or destroy this animator, so it walks a list of its own.
    std::vector<Passed> sending;
    sending.swap(passed);
    for (const Passed& record : sending) {
        const AnimatorState* state = State(record.layer, record.playing);
        if (!state || !state->clip) {
            continue;
        }
        WrapMode mode = state->loop ? WrapMode::Loop : WrapMode::ClampForever;
        PassedEvents(*state->clip, mode, record.from, record.playing.time, record.playing.fresh, events);
        SendEvents(Owner(), events);
        // A handler may have destroyed this animator, so the remaining records are dropped before
        // its members are used again.
        if (IsDestroyed()) {
            return;
        }
    }
    // Hands the emptied list back, so the next step can reuse its storage.
    sending.clear();
    passed.swap(sending);
}

void Animator::Step(float seconds) {
    // A time step that is infinite or not a number would stay in the play times for good, so the
    // step is skipped.
    if (!Prepare() || !std::isfinite(seconds)) {
        return;
    }
    seconds *= speed;
    passed.clear();
    for (int layer = 0; layer < static_cast<int>(runs.size()); ++layer) {
        LayerRun& run = runs[static_cast<size_t>(layer)];
        if (run.current.state < 0) {
            continue;
        }
        // Transitions wait until a running fade is over. Those from any state come first, and the
        // state's own are tried only if none of them was taken.
        if (run.next.state < 0 && !TryTransitions(layer, Layer(layer)->anyStateTransitions, true)) {
            if (const AnimatorState* state = State(layer, run.current)) {
                TryTransitions(layer, state->transitions, false);
            }
        }
        // Comes after the transitions, so a state entered in this step already moves by this
        // step's time.
        Advance(layer, seconds);
    }
    for (int layer = 0; layer < static_cast<int>(runs.size()); ++layer) {
        Sample(layer);
    }
    mixer.Apply();
    // Last, so that handlers run with this frame's pose applied, and a state they start first
    // shows in the next step.
    SendPassedEvents();
}

} // namespace Platform
