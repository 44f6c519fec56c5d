/*
 * Keeps shared instances in two lists, one for the active player and one global, and changes,
 * queries and selects them by objective ID. A state that concerns the active player, or an
 * objective that is not per-player, goes to these live lists. A per-player state of somebody else
 * goes through the text in that player's save record, which is unpacked, changed and packed again.
 * The same text form carries both lists to and from the save data. The selection is a weak
 * reference, so an instance must be in a list before it can be selected.
 */
#include "data/runtime_objectives.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/settings_manager.h"
#include "core/tovel_debug.h"
#include "platform/base/strings.h"
#include "save/main_data.h"
#include "save/player_data.h"
#include "save/save_system.h"

#include <fmt/format.h>

namespace Tovel {

namespace {

// Without a save system player 0 counts as the active one, so calls for player 0 still reach the
// live lists.
bool IsActivePlayer(int playerID) {
    SaveSystem* saves = KickStarter::saveSystem();
    return playerID == (saves ? saves->CurrentPlayerID() : 0);
}

// Null without a save system; the callers then stop without touching the live lists.
std::shared_ptr<PlayerData> RecordOf(int playerID) {
    SaveSystem* saves = KickStarter::saveSystem();
    return saves ? saves->GetPlayerData(playerID) : nullptr;
}

void StoreObjectives(const std::string& data, int playerID) {
    if (SaveSystem* saves = KickStarter::saveSystem()) {
        saves->AssignObjectivesToPlayer(data, playerID);
    }
}

} // namespace

void RuntimeObjectives::Describe(Platform::Type<RuntimeObjectives>& type) {}
DEFINE_TYPE(RuntimeObjectives)

void RuntimeObjectives::ClearAll() {
    // The selection needs no reset of its own: it is held weakly and lapses once no shared owner
    // of the instance is left.
    ClearUniqueToPlayer();
    globalObjectiveInstances.clear();
}

// The active player's list is searched first, so it wins if both lists hold the ID.
std::shared_ptr<ObjectiveInstance> RuntimeObjectives::Find(int objectiveID) const {
    for (const auto* list : {&playerObjectiveInstances, &globalObjectiveInstances}) {
        for (const auto& instance : *list) {
            if (instance->GetObjective() && instance->GetObjective()->ID == objectiveID) {
                return instance;
            }
        }
    }
    return nullptr;
}

// Turns a bare pointer into the shared one that owns it, which the weak selection needs. Only
// addresses are compared, so `wanted` is never dereferenced, and an instance outside both lists
// gives null.
std::shared_ptr<ObjectiveInstance> RuntimeObjectives::Find(const ObjectiveInstance* wanted) const {
    for (const auto* list : {&playerObjectiveInstances, &globalObjectiveInstances}) {
        for (const auto& instance : *list) {
            if (instance.get() == wanted) {
                return instance;
            }
        }
    }
    return nullptr;
}

void RuntimeObjectives::SetObjectiveState(int objectiveID, int newStateID, bool selectAfter) {
    // An objective already held keeps its instance and its place in its list. The checks and the
    // event call further down are reached by new instances alone.
    if (auto existing = Find(objectiveID)) {
        existing->SetCurrentStateID(newStateID);
        if (selectAfter) {
            SetSelectedObjective(existing.get());
        }
        return;
    }
    // The instance is built before the ID is known to exist. A null objective means it does not,
    // and the instance is dropped without entering a list.
    auto created = std::make_shared<ObjectiveInstance>(objectiveID, newStateID);
    if (!created->GetObjective()) {
        TovelDebug::LogWarning(
            fmt::format("Cannot set the state of objective {} because that ID does not exist!", objectiveID));
        return;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    // The player's list is used only when the objective is per-player and the settings allow
    // player switching. Otherwise, missing settings included, the instance is global.
    bool perPlayer =
        created->GetObjective()->perPlayer && settings && settings->playerSwitching == PlayerSwitching::Allow;
    (perPlayer ? playerObjectiveInstances : globalObjectiveInstances).push_back(created);
    // Must come after the push: selecting looks the instance up in the lists, and one not yet
    // there would clear the selection instead.
    if (selectAfter) {
        SetSelectedObjective(created.get());
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnObjectiveUpdate(created.get());
    }
}

void RuntimeObjectives::SetObjectiveState(int objectiveID, ObjectiveStateType newStateType,
                                          bool selectAfter) {
    InventoryManager* inventory = KickStarter::inventoryManager();
    Objective* objective = inventory ? inventory->GetObjective(objectiveID) : nullptr;
    if (!objective) {
        return;
    }
    const ObjectiveState* target = nullptr;
    // The loop runs to the end, so the last state of the wanted type wins: if states 1 and 2 both
    // have it, 2 is set. With no such state nothing changes.
    for (const ObjectiveState& state : objective->states) {
        if (state.stateType == newStateType) {
            target = &state;
        }
    }
    if (target) {
        SetObjectiveState(objectiveID, target->ID, selectAfter);
    }
}

void RuntimeObjectives::SetObjectiveStateForPlayer(int objectiveID, int newStateID, int playerID) {
    InventoryManager* inventory = KickStarter::inventoryManager();
    bool perPlayer = inventory && inventory->ObjectiveIsPerPlayer(objectiveID);
    // A negative player ID is treated like the active player. Past this point the player's
    // objectives are not in the live lists and exist only as text in the record.
    if (!perPlayer || playerID < 0 || IsActivePlayer(playerID)) {
        SetObjectiveState(objectiveID, newStateID, false);
        return;
    }
    std::shared_ptr<PlayerData> record = RecordOf(playerID);
    if (!record) {
        return;
    }
    // These instances are temporary; a change takes effect only when the whole list is packed and
    // stored again.
    auto instances = ExtractObjectiveData(record->playerObjectivesData);
    for (const auto& instance : instances) {
        // The objective needs no null check, because ExtractObjectiveData keeps only instances
        // that have one.
        if (instance->GetObjective()->ID == objectiveID) {
            instance->SetCurrentStateID(newStateID);
            StoreObjectives(RecordObjectiveData(instances), playerID);
            return;
        }
    }
    // The record lacks this objective, so it is appended; for an undefined ID the record stays as
    // it was.
    auto created = std::make_shared<ObjectiveInstance>(objectiveID, newStateID);
    if (created->GetObjective()) {
        instances.push_back(created);
        StoreObjectives(RecordObjectiveData(instances), playerID);
    }
}

ObjectiveState* RuntimeObjectives::GetObjectiveState(int objectiveID) {
    auto instance = Find(objectiveID);
    return instance ? instance->CurrentState() : nullptr;
}

ObjectiveState* RuntimeObjectives::GetObjectiveState(int objectiveID, int playerID) {
    InventoryManager* inventory = KickStarter::inventoryManager();
    bool perPlayer = inventory && inventory->ObjectiveIsPerPlayer(objectiveID);
    // Same routing as in SetObjectiveStateForPlayer, so a state is read from where it was written.
    if (!perPlayer || playerID < 0 || IsActivePlayer(playerID)) {
        return GetObjectiveState(objectiveID);
    }
    std::shared_ptr<PlayerData> record = RecordOf(playerID);
    if (!record) {
        return nullptr;
    }
    for (const auto& instance : ExtractObjectiveData(record->playerObjectivesData)) {
        if (instance->GetObjective()->ID == objectiveID) {
            return instance->CurrentState();
        }
    }
    return nullptr;
}

void RuntimeObjectives::CancelObjective(int objectiveID) {
    for (auto* list : {&playerObjectiveInstances, &globalObjectiveInstances}) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if ((*it)->GetObjective() && (*it)->GetObjective()->ID == objectiveID) {
                // Erasing invalidates the iterator, so the method must return at once. If the
                // erased instance was selected, the weak selection does not keep it alive.
                list->erase(it);
                return;
            }
        }
    }
}

ObjectiveInstance* RuntimeObjectives::GetObjective(int objectiveID) {
    return Find(objectiveID).get();
}

std::vector<ObjectiveInstance*> RuntimeObjectives::GetObjectives() {
    std::vector<ObjectiveInstance*> all;
    for (const auto* list : {&playerObjectiveInstances, &globalObjectiveInstances}) {
        for (const auto& instance : *list) {
            all.push_back(instance.get());
        }
    }
    return all;
}

std::vector<ObjectiveInstance*> RuntimeObjectives::GetObjectives(ObjectiveStateType stateType) {
    std::vector<ObjectiveInstance*> found;
    for (ObjectiveInstance* instance : GetObjectives()) {
        // Instances without a current state match no type and are left out.
        if (instance->CurrentState() && instance->CurrentState()->stateType == stateType) {
            found.push_back(instance);
        }
    }
    return found;
}

std::vector<ObjectiveInstance*> RuntimeObjectives::GetObjectives(ObjectiveDisplayType displayType) {
    std::vector<ObjectiveInstance*> found;
    for (ObjectiveInstance* instance : GetObjectives()) {
        if (instance->CurrentState() && instance->CurrentState()->DisplayTypeMatches(displayType)) {
            found.push_back(instance);
        }
    }
    return found;
}

void RuntimeObjectives::SetSelectedObjective(ObjectiveInstance* instance) {
    // An instance that is in neither list is treated like null: the selection is cleared. The
    // select event is raised for a real selection only, not for clearing one.
    auto shared = instance ? Find(instance) : nullptr;
    selectedObjectiveInstance = shared;
    if (shared) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnObjectiveSelect(shared.get());
        }
    }
}

void RuntimeObjectives::SavePlayerObjectives(PlayerData& playerData) const {
    playerData.playerObjectivesData = RecordObjectiveData(playerObjectiveInstances);
}

void RuntimeObjectives::AssignPlayerObjectives(const PlayerData& playerData) {
    // The selection is dropped even if it pointed to a global objective, which itself stays in its
    // list.
    selectedObjectiveInstance.reset();
    playerObjectiveInstances = ExtractObjectiveData(playerData.playerObjectivesData);
}

void RuntimeObjectives::SaveGlobalObjectives(MainData& mainData) const {
    mainData.globalObjectivesData = RecordObjectiveData(globalObjectiveInstances);
}

void RuntimeObjectives::AssignGlobalObjectives(const MainData& mainData) {
    globalObjectiveInstances = ExtractObjectiveData(mainData.globalObjectivesData);
    selectedObjectiveInstance.reset();
}

std::vector<std::shared_ptr<ObjectiveInstance>>
RuntimeObjectives::ExtractObjectiveData(const std::string& data) {
    std::vector<std::shared_ptr<ObjectiveInstance>> instances;
    if (data.empty()) {
        return instances;
    }
    // Unpacks what RecordObjectiveData wrote, one instance per "|" entry, in the same order.
    for (const std::string& entry : Platform::Text::Split(data, '|')) {
        auto instance = std::make_shared<ObjectiveInstance>(ObjectiveInstance::FromSaveData(entry));
        if (instance->GetObjective()) {
            instances.push_back(instance);
        }
    }
    return instances;
}

std::string
RuntimeObjectives::RecordObjectiveData(const std::vector<std::shared_ptr<ObjectiveInstance>>& instances) {
    std::string data;
    for (size_t i = 0; i < instances.size(); ++i) {
        // The separator goes before every entry but the first, so entries A and B give "A|B". An
        // empty list gives "", which ExtractObjectiveData turns back into an empty list.
        data += (i > 0 ? "|" : "") + instances[i]->SaveData();
    }
    return data;
}

} // namespace Tovel
