#include "core/event_manager.h"

#include "data/objectives/objective.h"

namespace Tovel {

void EventManager::Describe(Platform::Type<EventManager>& type) {
    // TODO(EventManager): describe the stored fields.
}
DEFINE_TYPE(EventManager)

// Game-state data. TODO(EventManager): these raisers move into the hub's own tables when they land.

void EventManager::Call_OnVariableChange(GVar* variable) {
    OnVariableChange->Raise(variable);
}

void EventManager::Call_OnDownloadVariable(GVar* variable, Variables* variables) {
    OnDownloadVariable->Raise(variable, variables);
}

void EventManager::Call_OnUploadVariable(GVar* variable, Variables* variables) {
    OnUploadVariable->Raise(variable, variables);
}

void EventManager::Call_OnHandleDocument(Document* document, bool isOpening) {
    if (isOpening) {
        OnOpenDocument->Raise(document);
    } else {
        OnCloseDocument->Raise(document);
    }
}

void EventManager::Call_OnObjectiveUpdate(ObjectiveInstance* instance) {
    if (instance) {
        OnObjectiveUpdate->Raise(instance->GetObjective(), instance->CurrentState());
    }
}

void EventManager::Call_OnObjectiveSelect(ObjectiveInstance* instance) {
    if (instance) {
        OnObjectiveSelect->Raise(instance->GetObjective(), instance->CurrentState());
    }
}

void EventManager::Call_OnLoadSpeechAssetBundle(int language) {
    OnLoadSpeechAssetBundle->Raise(language);
}

} // namespace Tovel
