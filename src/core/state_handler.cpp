#include "core/state_handler.h"

namespace Tovel {

void StateHandler::Describe(Platform::Type<StateHandler>& type) {
    // TODO(StateHandler): describe the stored fields.
}
DEFINE_TYPE(StateHandler)

void StateHandler::OnInitPersistentEngine() {
    // TODO(StateHandler): engine-start initialisation.
}

} // namespace Tovel
