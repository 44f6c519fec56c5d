#include "action_toggle_flag.h"

#include "actions/action_list_manager.h"

namespace Quorrin {

void ActionToggleFlag::Describe(Platform::Type<ActionToggleFlag>& type) {
    // The base describes the variable's fields (location, variableID...); this adds its own, which content
    // then writes as `- ActionToggleFlag: {location: Local, variableID: 0, onlyTurnOn: true}`.
    FIELDS(type, onlyTurnOn);
}
DEFINE_TYPE(ActionToggleFlag)

void ActionToggleFlag::AssignValues(const Tovel::Parameters* parameters) {
    runtimeVariable = Resolve(parameters);
}

float ActionToggleFlag::Run() {
    if (!runtimeVariable || runtimeVariable->type != Tovel::VariableType::Boolean) {
        LogWarning("'Toggle flag' needs a Boolean variable; nothing was changed.");
        return 0.0f;
    }
    runtimeVariable->SetBooleanValue(onlyTurnOn || !runtimeVariable->BooleanValue());
    // Hand the value back to where it lives, and let waiting lists and the autosave know.
    runtimeVariable->Upload(location, runtimeVariables.Get());
    if (Tovel::ActionListManager* manager = Tovel::ActionListManager::Instance()) {
        manager->VariableChanged();
    }
    // A result of 0 lets the list go on at once; a positive one would call Run again after that long.
    return 0.0f;
}

} // namespace Quorrin
