#include "actions/tovel_trigger.h"

namespace Tovel {

void Tovel_Trigger::Describe(Platform::Type<Tovel_Trigger>&) {
    // TODO(Tovel_Trigger): describe the stored fields.
}
DEFINE_TYPE(Tovel_Trigger)

void Tovel_Trigger::_Update() {
    // TODO(Tovel_Trigger): the trigger's checks.
}

} // namespace Tovel
