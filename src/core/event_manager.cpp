#include "core/event_manager.h"

namespace Tovel {

void EventManager::Describe(Platform::Type<EventManager>& type) {
    // TODO(EventManager): describe the stored fields.
}
DEFINE_TYPE(EventManager)

} // namespace Tovel
