#include "actions/action_list.h"

namespace Tovel {

void ActionList::Describe(Platform::Type<ActionList>& type) {
    FIELDS(type, actionListType);
}
DEFINE_TYPE(ActionList)

void Cutscene::Describe(Platform::Type<Cutscene>& type) {}
DEFINE_TYPE(Cutscene)

void Interaction::Describe(Platform::Type<Interaction>& type) {}
DEFINE_TYPE(Interaction)

void ActionList::Interact() {
    // TODO(ActionList): run the list's actions through the list runner.
}

} // namespace Tovel
