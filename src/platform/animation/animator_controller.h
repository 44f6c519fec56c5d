#pragma once
/// The authored graph an `Animator` runs: parameters, and layers of named states joined by transitions
/// whose conditions read the parameters. An asset shared by every animator that uses it.

#include "platform/animation/animation_clip.h"
#include "platform/object/type.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    static void Describe(Type<AnimatorParameter>& type);

    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// How a condition compares its parameter: flags and triggers with If and IfNot, numbers with the rest.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    static void Describe(Type<AnimatorCondition>& type);

    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

/// A move to `destination` once every condition holds (and, with `hasExitTime`, once the state's
/// normalised time reaches `exitTime`), cross-fading over `duration` seconds into the destination at the
/// normalised time `offset`. Triggers it reads are consumed when it fires.
struct AnimatorTransition {
    static void Describe(Type<AnimatorTransition>& type);

    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.25f;
    float offset = 0.0f;
    /// For Any State transitions: whether one may restart the state that is already running.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    static void Describe(Type<AnimatorState>& type);

    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1.0f;
    bool loop = true;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    static void Describe(Type<AnimatorLayer>& type);

    std::string name;
    float weight = 1.0f;
    /// The state entered first; the first state when empty.
    std::string defaultState;
    std::vector<AnimatorState> states;
    /// Transitions checked from whichever state is running, before that state's own.
    std::vector<AnimatorTransition> anyStateTransitions;

    /// The index of the state called `name`, or -1.
    int FindState(std::string_view stateName) const;
    int FindState(uint32_t nameHash) const;
};

class AnimatorController : public Object {
    DESCRIBED(AnimatorController, Object)

public:
    /// In the order given; an animator keeps this order for its parameter values.
    std::vector<AnimatorParameter> parameters;
    /// The first layer's weight is always taken as 1.
    std::vector<AnimatorLayer> layers;

    int FindParameter(std::string_view parameterName) const;
};

} // namespace Platform
