#include "core/event_manager.h"

namespace Tovel {

void EventManager::Describe(Platform::Type<EventManager>& type) {
    // TODO(EventManager): describe the stored fields.
}
DEFINE_TYPE(EventManager)

// TODO(EventManager): these raisers move into the hub's own tables when they land.
void EventManager::Call_OnBeginActionList(ActionList* list, ActionListAsset* asset, int startingIndex,
                                          bool isSkipping) {
    OnBeginActionList->Raise(list, asset, startingIndex, isSkipping);
}

void EventManager::Call_OnEndActionList(ActionList* list, ActionListAsset* asset, bool isSkipping) {
    OnEndActionList->Raise(list, asset, isSkipping);
}

void EventManager::Call_OnPauseActionList(ActionList* list) {
    OnPauseActionList->Raise(list);
}

void EventManager::Call_OnResumeActionList(ActionList* list) {
    OnResumeActionList->Raise(list);
}

void EventManager::Call_OnRunTrigger(Tovel_Trigger* trigger, Platform::SceneObject* collidingObject) {
    OnRunTrigger->Raise(trigger, collidingObject);
}

} // namespace Tovel
