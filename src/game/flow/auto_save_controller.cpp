#include "game/flow/auto_save_controller.h"

#include "core/event_manager.h"
#include "core/state_handler.h"
#include "data/variables/gvar.h"
#include "save/save_system.h"

#include <algorithm>

namespace Quorrin {

void AutoSaveController::Describe(Platform::Type<AutoSaveController>& type) {
    FIELDS(type, ignoreVariableIDs, autoSaveEnabled, autoSaveOnStart);
}
DEFINE_TYPE(AutoSaveController)

void AutoSaveController::OnFirstFrame() {
    // The engine object's checker takes its first frame before every other component's, so the scene
    // start has restored the scene's stored state by now and the start save stores the scene as last left.
    Tovel::EventManager::OnVariableChange->Subscribe(this, &AutoSaveController::OnVariableChanged);
    Tovel::EventManager::OnInventoryAdd->Subscribe(this, &AutoSaveController::OnInvChanged);
    Tovel::EventManager::OnInventoryRemove->Subscribe(this, &AutoSaveController::OnInvChanged);
    Tovel::EventManager::OnEnterGameState->Subscribe(this, &AutoSaveController::OnGameStateChangedNormal);
    Tovel::EventManager::OnBeforeSaving->Subscribe(this, &AutoSaveController::OnSaveBegun);
    Tovel::EventManager::OnFailSaving->Subscribe(this, &AutoSaveController::OnSaveFailed);
    if (autoSaveOnStart) {
        Tovel::SaveSystem::SaveAutoSave();
    }
}

void AutoSaveController::OnDisable() {
    Tovel::EventManager::OnVariableChange->Unsubscribe(this, &AutoSaveController::OnVariableChanged);
    Tovel::EventManager::OnInventoryAdd->Unsubscribe(this, &AutoSaveController::OnInvChanged);
    Tovel::EventManager::OnInventoryRemove->Unsubscribe(this, &AutoSaveController::OnInvChanged);
    Tovel::EventManager::OnEnterGameState->Unsubscribe(this, &AutoSaveController::OnGameStateChangedNormal);
    Tovel::EventManager::OnBeforeSaving->Unsubscribe(this, &AutoSaveController::OnSaveBegun);
    Tovel::EventManager::OnFailSaving->Unsubscribe(this, &AutoSaveController::OnSaveFailed);
}

void AutoSaveController::OnSaveBegun(int saveID) {
    // The slot's state is gathered after this, so the changes noted so far are in it; one noted later sets
    // the flag again.
    if (saveID == AutosaveSlot) {
        autoSaveReady = false;
    }
}

void AutoSaveController::OnSaveFailed(int saveID) {
    // The change is still unsaved: the next return to play tries again.
    if (saveID == AutosaveSlot) {
        autoSaveReady = true;
    }
}

void AutoSaveController::OnVariableChanged(const std::shared_ptr<Tovel::GVar>& variable) {
    if (!variable) {
        return;
    }
    if (std::find(ignoreVariableIDs.begin(), ignoreVariableIDs.end(), variable->id) ==
        ignoreVariableIDs.end()) {
        autoSaveReady = true;
    }
}

void AutoSaveController::OnInvChanged(Tovel::InvItem*, int) {
    autoSaveReady = true;
}

void AutoSaveController::OnGameStateChangedNormal(Tovel::GameState state) {
    if (state == Tovel::GameState::Normal && autoSaveReady && autoSaveEnabled) {
        Tovel::SaveSystem::SaveAutoSave();
        autoSaveReady = false;
    }
}

} // namespace Quorrin
