/*
 * Answers the two condition queries by reading global integer variables afresh at each call, so
 * nothing here needs updating when a variable changes. Both share one template, which takes a
 * pointer to the key member because the two entry types name it differently.
 */
#include "game/services/scene_status.h"

#include "data/runtime_variables.h"

namespace Quorrin {

namespace {

/// The first entry whose key holds the current value of `keyVariable` answers.
template <class Condition, class Key>
bool Matched(const std::vector<Condition>& conditions, int keyVariable, Key key) {
    if (conditions.empty()) {
        return false;
    }
    int current = Tovel::GlobalVariables::GetIntegerValue(keyVariable, true);
    // An entry with the right key but the wrong disk status is passed over, so several entries may
    // share a key. With the key variable at 2, entries (2, variable 40, status 1) and (2, variable
    // 41, status 3), and both variables at 3, the first fails and the second gives true.
    for (const Condition& condition : conditions) {
        if (condition.*key == current && Tovel::GlobalVariables::GetIntegerValue(
                                             condition.targetDiskVarId, true) == condition.targetDiskStatus) {
            return true;
        }
    }
    return false;
}

} // namespace

void SceneStatus::TimeDiskCondition::Describe(Platform::Type<TimeDiskCondition>& type) {
    FIELDS(type, timeValue, targetDiskVarId, targetDiskStatus);
}

void SceneStatus::RadioDiskCondition::Describe(Platform::Type<RadioDiskCondition>& type) {
    FIELDS(type, radioValue, targetDiskVarId, targetDiskStatus);
}

void SceneStatus::Describe(Platform::Type<SceneStatus>& type) {
    FIELDS(type, timeConditions, radioConditions);
}
DEFINE_TYPE(SceneStatus)

bool SceneStatus::GetIsTimeConditionMatched() const {
    return Matched(timeConditions, VARIABLE_ID_TIME, &TimeDiskCondition::timeValue);
}

bool SceneStatus::GetIsRadioConditionMatched() const {
    return Matched(radioConditions, VARIABLE_ID_RADIO, &RadioDiskCondition::radioValue);
}

} // namespace Quorrin
