/*
 * Sends one authored call as a message to its target object, choosing by `argument` between no
 * argument, a value stored with the call and the value the control hands in.
 */
#include "platform/ui/callback_list.h"

#include "platform/scene/scene_object.h"

namespace Platform {

void PersistentCall::Describe(Type<PersistentCall>& type) {
    FIELDS(type, target, method, argument, intArgument, floatArgument, boolArgument, stringArgument);
}

void PersistentCall::Invoke(const CallArgument& value) const {
    SceneObject* object = target.Get();
    // A call with no target or no method name does nothing.
    if (!object || method.empty()) {
        return;
    }
    switch (argument) {
    case CallArgumentKind::None:
        object->SendMessage(method);
        break;
    case CallArgumentKind::Value:
        // From `CallbackList::Invoke`, `value` is a default `CallArgument` when the control has no
        // arguments, yet it is still passed along here.
        object->SendMessage(method, value);
        break;
    case CallArgumentKind::Int:
        object->SendMessage(method, CallArgument::Of(intArgument));
        break;
    case CallArgumentKind::Float:
        object->SendMessage(method, CallArgument::Of(floatArgument));
        break;
    case CallArgumentKind::Bool:
        object->SendMessage(method, CallArgument::Of(boolArgument));
        break;
    case CallArgumentKind::String:
        object->SendMessage(method, CallArgument::Of(stringArgument));
        break;
    }
}

} // namespace Platform
