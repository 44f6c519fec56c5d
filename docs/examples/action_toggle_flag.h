#pragma once
/// An example of a game's own action: "Toggle flag" turns a Boolean variable over, or with `onlyTurnOn`
/// turns it on and leaves it so. It reuses the variable actions' base, so the variable may be global, the
/// scene's own or a component's, and a list parameter may name it.

#include "actions/library/variables/variable_actions.h"

namespace Quorrin {

class ActionToggleFlag : public Tovel::VariableAction {
    DESCRIBED(ActionToggleFlag, Tovel::VariableAction)

public:
    ActionToggleFlag()
        : VariableAction(Tovel::ActionCategory::Custom, "Toggle flag", "Turns a Boolean variable over.") {}
    void AssignValues(const Tovel::Parameters* parameters) override;
    float Run() override;

    /// A flag that is on stays on: a lever that, once pulled, cannot be pushed back.
    bool onlyTurnOn = false;
};

} // namespace Quorrin
