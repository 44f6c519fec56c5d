#include "game/features/conversation_event.h"

#include "platform/scene/scene_object.h"

namespace Quorrin {

using namespace Platform;

void ConversationEvent::Describe(Type<ConversationEvent>& type) {
    FIELDS(type, eventID, removable, cancelRemove);
    METHODS(type, Removable, CancelRemove);
}
DEFINE_TYPE(ConversationEvent)

Task<> ConversationEvent::Remove() {
    cancelRemove = false;
    co_await RemoveUnlessCancelled();
}

Task<> ConversationEvent::RemoveUnlessCancelled() {
    if (closing) {
        co_return;
    }
    Ref<ConversationEvent> self(this);
    // A condition wait tests first on the next frame, so a menu that reopens in this frame can still
    // call off the removal of an add-on that is already removable.
    removalPending = true;
    co_await WaitUntil([self] { return !self || self->removable || self->cancelRemove; });
    if (!self) {
        co_return;
    }
    removalPending = false;
    if (cancelRemove || closing) {
        co_return;
    }
    closing = true;
    co_await OnRemove();
    if (self) {
        Owner().Destroy();
    }
}

Task<> ConversationEvent::OnRemove() {
    co_return;
}

} // namespace Quorrin
