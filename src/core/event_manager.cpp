#include "core/event_manager.h"

#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "save/save_system.h"

namespace Tovel {

void EventManager::Describe(Platform::Type<EventManager>&) {}
DEFINE_TYPE(EventManager)

void EventManager::Call_OnChangeGameState(GameState oldGameState, GameState newGameState) {
    OnExitGameState->Raise(oldGameState);
    OnEnterGameState->Raise(newGameState);
}

void EventManager::Call_OnRegisterHotspot(Hotspot* hotspot, bool wasRegistered) {
    (wasRegistered ? OnRegisterHotspot : OnUnregisterHotspot)->Raise(hotspot);
}

void EventManager::Call_OnSave(FileAccessState fileAccessState, int saveID, const SaveFile* saveFile) {
    switch (fileAccessState) {
    case FileAccessState::Before:
        OnBeforeSaving->Raise(saveID);
        break;
    case FileAccessState::After:
        OnFinishSaving->Raise(saveFile);
        break;
    case FileAccessState::Fail:
        OnFailSaving->Raise(saveID);
        break;
    }
}

void EventManager::Call_OnLoad(FileAccessState fileAccessState, int saveID, const SaveFile* saveFile) {
    switch (fileAccessState) {
    case FileAccessState::Before:
        OnBeforeLoading->Raise(saveFile);
        break;
    case FileAccessState::After:
        OnFinishLoading->Raise();
        break;
    case FileAccessState::Fail:
        OnFailLoading->Raise(saveID);
        break;
    }
}

void EventManager::Call_OnRestartGame() {
    OnRestartGame->Raise();
}

void EventManager::Call_OnSetPlayer(Player* player) {
    if (player) {
        OnSetPlayer->Raise(player);
    }
}

void EventManager::Call_OnBeforeChangeScene(const std::string& nextSceneName) {
    OnBeforeChangeScene->Raise(nextSceneName);
}

void EventManager::Call_OnAfterChangeScene(LoadingGame loadingGame) {
    OnAfterChangeScene->Raise(loadingGame);
}

void EventManager::Call_OnStartScene() {
    OnStartScene->Raise();
}

void EventManager::Call_OnCompleteScenePreload(const std::string& preloadedSceneName) {
    OnCompleteScenePreload->Raise(preloadedSceneName);
}

void EventManager::Call_OnAwaitSceneActivation(const std::string& nextSceneName) {
    OnAwaitSceneActivation->Raise(nextSceneName);
}

void EventManager::Call_OnAddSubScene(SubScene* subScene) {
    OnAddSubScene->Raise(subScene);
}

void EventManager::Call_OnInitialiseScene() {
    OnInitialiseScene->Raise();
}

void EventManager::Call_OnManuallySwitchTovel(bool turnOn) {
    (turnOn ? OnManuallyTurnTovelOn : OnManuallyTurnTovelOff)->Raise();
}

std::string EventManager::Call_OnDebugLog(const std::string& message, DebugLogType debugLogType,
                                          Platform::Object* context, bool isDisplayed) {
    return OnDebugLog->Raise(message, message, debugLogType, context, isDisplayed);
}

void EventManager::Call_OnCharacterSetPath(Char* character, Paths* path) {
    OnCharacterSetPath->Raise(character, path);
}

void EventManager::Call_OnCharacterReachNode(Char* character, Paths* path, int node) {
    OnCharacterReachNode->Raise(character, path, node);
}

void EventManager::Call_OnCharacterEndPath(Char* character, Paths* path) {
    OnCharacterEndPath->Raise(character, path);
}

void EventManager::Call_OnSetLookDirection(Char* character, Platform::Vector3 lookDirection, bool isInstant) {
    OnSetLookDirection->Raise(character, lookDirection, isInstant);
}

void EventManager::Call_OnPointAndClick(std::vector<Platform::Vector3>& pointArray, bool run) {
    OnPointAndClick->Raise(pointArray.data(), static_cast<int>(pointArray.size()), run);
}

void EventManager::Call_OnTeleport(Platform::SceneObject* object) {
    OnTeleport->Raise(object);
}

void EventManager::Call_OnPlayerSpawn(Player* player) {
    OnPlayerSpawn->Raise(player);
}

void EventManager::Call_OnPlayerRemove(Player* player) {
    OnPlayerRemove->Raise(player);
}

} // namespace Tovel

#include "data/objectives/objective.h"

namespace Tovel {

// Game-state data.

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

void EventManager::Call_OnChangeHotspot(Hotspot* hotspot, bool wasSelected) {
    if (hotspot) {
        (wasSelected ? OnHotspotSelect : OnHotspotDeselect)->Raise(hotspot);
    }
}

void EventManager::Call_OnInteractHotspot(Hotspot* hotspot, Button* button) {
    if (hotspot) {
        OnHotspotInteract->Raise(hotspot, button);
    }
}

void EventManager::Call_OnDoubleClickHotspot(Hotspot* hotspot) {
    if (hotspot) {
        OnDoubleClickHotspot->Raise(hotspot);
    }
}

void EventManager::Call_OnTurnHotspot(Hotspot* hotspot, bool isOn) {
    if (hotspot) {
        (isOn ? OnHotspotTurnOn : OnHotspotTurnOff)->Raise(hotspot);
    }
}

void EventManager::Call_OnHotspotSetInteractionState(Hotspot* hotspot, Button* button, bool isOn) {
    if (hotspot && button) {
        OnHotspotSetInteractionState->Raise(hotspot, button, isOn);
    }
}

void EventManager::Call_OnHotspotStopMovingTo(Hotspot* hotspot) {
    if (hotspot) {
        OnHotspotStopMovingTo->Raise(hotspot);
    }
}

void EventManager::Call_OnHotspotReach(Hotspot* hotspot, Button* button) {
    if (hotspot) {
        OnHotspotReach->Raise(hotspot, button);
    }
}

void EventManager::Call_OnUpdateDragLine(Platform::Vector2 startScreenPosition,
                                         Platform::Vector2 endScreenPosition) {
    OnUpdateDragLine->Raise(startScreenPosition, endScreenPosition);
}

void EventManager::Call_OnChangeCursorMode(int cursorID) {
    OnChangeCursorMode->Raise(cursorID);
}

void EventManager::Call_OnEndConversation(Conversation* conversation) {
    if (conversation) {
        OnEndConversation->Raise(conversation);
    }
}

void EventManager::Call_OnQTEBegin(QTEType qteType, const std::string& inputName, float duration) {
    OnQTEBegin->Raise(qteType, inputName, duration);
}

void EventManager::Call_OnQTEEnd(QTEType qteType, bool wasSuccess) {
    OnQTEEnd->Raise(qteType, wasSuccess);
}

} // namespace Tovel
