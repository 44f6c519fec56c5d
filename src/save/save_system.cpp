#include "save/save_system.h"

namespace Tovel {

void SaveSystem::Describe(Platform::Type<SaveSystem>& type) {
    // TODO(SaveSystem): describe the stored fields.
}
DEFINE_TYPE(SaveSystem)

void SaveSystem::OnInitPersistentEngine() {
    // TODO(SaveSystem): engine-start initialisation.
}

} // namespace Tovel

#include "data/variables/variables_data.h"

namespace Tovel {

std::string SaveSystem::CreateVariablesData(const std::vector<std::shared_ptr<GVar>>& vars,
                                            bool isOptionsData, VariableLocation location) {
    return VariablesData::Create(vars, isOptionsData, location);
}

std::shared_ptr<std::vector<std::shared_ptr<GVar>>>
SaveSystem::UnloadVariablesData(const std::string& data, bool updateExistingVars,
                                std::vector<std::shared_ptr<GVar>>* existingVars, bool fromOptions) {
    return VariablesData::Unload(data, updateExistingVars, existingVars, fromOptions);
}

void SaveSystem::AssignVariables(const std::string* runtimeVariablesData, bool fromOptions) {
    VariablesData::Assign(runtimeVariablesData, fromOptions);
}

int SaveSystem::CurrentPlayerID() {
    // TODO(SaveSystem): the main record's current player ID.
    return 0;
}

std::shared_ptr<PlayerData> SaveSystem::GetPlayerData(int playerID) {
    // TODO(SaveSystem): the player's record, built for a player the settings define.
    (void)playerID;
    return nullptr;
}

void SaveSystem::AssignItemsToPlayer(const InvCollection& collection, int playerID) {
    // TODO(SaveSystem): write the collection's save data into the player's record.
    (void)collection;
    (void)playerID;
}

std::shared_ptr<InvCollection> SaveSystem::GetItemsFromPlayer(int playerID) {
    // TODO(SaveSystem): the live inventory for the active player, else one read from the record.
    (void)playerID;
    return nullptr;
}

void SaveSystem::AssignObjectivesToPlayer(const std::string& dataString, int playerID) {
    // TODO(SaveSystem): set the player's record's objectives data string.
    (void)dataString;
    (void)playerID;
}

} // namespace Tovel
