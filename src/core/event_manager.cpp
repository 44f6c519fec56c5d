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

#include "data/inventory/container.h"
#include "data/inventory/inv_collection.h"

namespace Tovel {

void EventManager::Call_OnChangeInventory(InvCollection* collection, InvInstance* instance, int type,
                                          int amountOverride) {
    if (!instance) {
        return;
    }
    if (!collection) {
        collection = instance->GetSource();
    }
    bool forPlayer = collection && collection->IsPlayerInventory();
    Container* container = collection && !forPlayer ? collection->GetSourceContainer() : nullptr;
    int amount = amountOverride < 0 ? instance->Count() : amountOverride;
    switch (static_cast<InventoryEventType>(type)) {
    case InventoryEventType::Add:
        if (forPlayer) {
            OnInventoryAdd->Raise(instance->GetInvItem(), amount);
        } else if (container) {
            OnContainerAdd->Raise(container, instance);
        }
        if (collection) {
            OnInventoryAdd_Alt->Raise(collection, instance, amount);
        }
        break;
    case InventoryEventType::Remove:
        if (forPlayer) {
            OnInventoryRemove->Raise(instance->GetInvItem(), amount);
        } else if (container) {
            OnContainerRemove->Raise(container, instance);
        }
        if (collection) {
            OnInventoryRemove_Alt->Raise(collection, instance, amount);
        }
        break;
    case InventoryEventType::Select:
        OnInventorySelect->Raise(instance->GetInvItem());
        if (collection) {
            OnInventorySelect_Alt->Raise(collection, instance);
        }
        break;
    case InventoryEventType::Deselect:
        OnInventoryDeselect->Raise(instance->GetInvItem());
        OnInventoryDeselect_Alt->Raise(collection, instance);
        break;
    }
}

void EventManager::Call_OnUseInventory(InvInstance* instance, int iconID) {
    if (InvInstance::IsValid(instance)) {
        OnInventoryInteract->Raise(instance->GetInvItem(), iconID);
        OnInventoryInteract_Alt->Raise(instance, iconID);
    }
}

void EventManager::Call_OnCombineInventory(InvInstance* a, InvInstance* b) {
    if (InvInstance::IsValid(a) && InvInstance::IsValid(b)) {
        OnInventoryCombine->Raise(a->GetInvItem(), b->GetInvItem());
        OnInventoryCombine_Alt->Raise(a, b);
    }
}

void EventManager::Call_OnUseContainerFail(Container* container, InvInstance* instance) {
    if (InvInstance::IsValid(instance) && container) {
        OnContainerRemoveFail->Raise(container, instance);
    }
}

void EventManager::Call_OnInventoryHighlight(InvInstance* instance, int highlightType) {
    if (InvInstance::IsValid(instance)) {
        OnInventoryHighlight->Raise(instance->GetInvItem(), highlightType);
        OnInventoryHighlight_Alt->Raise(instance, highlightType);
    }
}

} // namespace Tovel
