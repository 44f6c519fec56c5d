#pragma once
/// A list of actions that lives in a scene: a cutscene, a hotspot interaction, a conversation option.

#include "actions/action_list_kinds.h"
#include "platform/scene/component.h"

namespace Tovel {

class ActionList : public Platform::Component {
    DESCRIBED(ActionList, Platform::Component)

public:
    /// Runs the list from its first action.
    virtual void Interact();

    ActionListType actionListType = ActionListType::PauseGameplay;
};

class Cutscene : public ActionList {
    DESCRIBED(Cutscene, ActionList)
};

class Interaction : public ActionList {
    DESCRIBED(Interaction, ActionList)
};

} // namespace Tovel
