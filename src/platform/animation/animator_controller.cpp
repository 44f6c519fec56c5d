/*
 * Names the fields of each part of the controller graph for the type system, and turns names into
 * indices by scanning from the front. A lookup gives -1 when nothing matches, so test the result
 * before indexing with it.
 */
#include "platform/animation/animator_controller.h"

#include "platform/base/strings.h"

namespace Platform {

void AnimatorParameter::Describe(Type<AnimatorParameter>& type) {
    FIELDS(type, name, type, defaultFloat, defaultInt, defaultBool);
}

void AnimatorCondition::Describe(Type<AnimatorCondition>& type) {
    FIELDS(type, parameter, mode, threshold);
}

void AnimatorTransition::Describe(Type<AnimatorTransition>& type) {
    FIELDS(type, destination, conditions, hasExitTime, exitTime, duration, offset, canTransitionToSelf);
}

void AnimatorState::Describe(Type<AnimatorState>& type) {
    FIELDS(type, name, clip, speed, loop, transitions);
}

void AnimatorLayer::Describe(Type<AnimatorLayer>& type) {
    FIELDS(type, name, weight, defaultState, states, anyStateTransitions);
}

int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Hashes every name afresh until one matches, so the cost grows with the number of states. If two
// names share a hash, the earlier state is returned.
int AnimatorLayer::FindState(uint32_t nameHash) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (Text::Hash32(states[i].name) == nameHash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void AnimatorController::Describe(Type<AnimatorController>& type) {
    FIELDS(type, parameters, layers);
}
DEFINE_TYPE(AnimatorController)

int AnimatorController::FindParameter(std::string_view parameterName) const {
    // Parameters that share a name all resolve to the first, so a later duplicate can't be reached
    // through this lookup.
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace Platform
