#pragma once
/// The event hub: the shared notifications of the framework, each raised by its Call_ operation.

#include "platform/base/event.h"
#include "platform/scene/component.h"
#include "platform/scene/runtime.h"

#include <string>

namespace Platform {
class SceneObject;
}

namespace Tovel {

class ActionList;
class ActionListAsset;
class Tovel_Trigger;

class EventManager : public Platform::Component {
    DESCRIBED(EventManager, Platform::Component)

public:
    // Action lists and triggers.
    // TODO(EventManager): these slots and raisers move into the hub's own tables when they land.
    static inline Platform::PerRuntime<Platform::Event<ActionList*, ActionListAsset*, int, bool>>
        OnBeginActionList;
    static inline Platform::PerRuntime<Platform::Event<ActionList*, ActionListAsset*, bool>> OnEndActionList;
    static inline Platform::PerRuntime<Platform::Event<ActionList*>> OnPauseActionList;
    static inline Platform::PerRuntime<Platform::Event<ActionList*>> OnResumeActionList;
    static inline Platform::PerRuntime<Platform::Event<Tovel_Trigger*, Platform::SceneObject*>> OnRunTrigger;
    static inline Platform::PerRuntime<Platform::Event<std::string>> OnBeforeChangeScene;
    /// The argument is a `LoadingGame`.
    static inline Platform::PerRuntime<Platform::Event<int>> OnAfterChangeScene;

    static void Call_OnBeginActionList(ActionList* list, ActionListAsset* asset, int startingIndex,
                                       bool isSkipping);
    static void Call_OnEndActionList(ActionList* list, ActionListAsset* asset, bool isSkipping);
    static void Call_OnPauseActionList(ActionList* list);
    static void Call_OnResumeActionList(ActionList* list);
    static void Call_OnRunTrigger(Tovel_Trigger* trigger, Platform::SceneObject* collidingObject);
};

} // namespace Tovel
