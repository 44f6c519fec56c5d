// The player records: finding and making them, writing the live players into them and back, and
// placing players who are not in play by their records alone.

#include "save/save_system.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/sub_scene.h"
#include "core/tovel_debug.h"
#include "data/inventory/inv_collection.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "data/runtime_objectives.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/player_data.h"
#include "save/player_template_entry.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"

#include <fmt/format.h>

namespace Tovel {

// Finds, creates and fills the records in playerData, which are keyed by playerID, and uses them
// to decide where players appear. A player's whereabouts are settled by the record: code that
// moves someone who is not active edits the record first, then has UpdatePresenceInScene compare
// it with the open scenes and spawn or remove the instance. CurrentPlayerID() separates the active
// player, whose state comes from the runtime managers, from the others, who are saved from their
// scene instances. The methods that place or move inactive players do nothing unless
// SwitchingAllowed() holds. A lookup that finds no record gives nullptr.
std::shared_ptr<PlayerData> SaveSystem::GetPlayerData(int playerID) const {
    for (const std::shared_ptr<PlayerData>& record : playerData) {
        if (record->playerID == playerID) {
            return record;
        }
    }
    return nullptr;
}

// A record made here holds nothing but its number and the defaults. Callers that need a player's
// real starting state go through RecordOfEntry instead. The list and the caller share the record,
// so what the caller writes is what gets saved.
std::shared_ptr<PlayerData> SaveSystem::GetOrCreatePlayerData(int playerID) {
    if (std::shared_ptr<PlayerData> found = GetPlayerData(playerID)) {
        return found;
    }
    auto record = std::make_shared<PlayerData>();
    record->playerID = playerID;
    playerData.push_back(record);
    return record;
}

// A missing settings manager counts as not allowed. Callers that return on false can therefore use
// KickStarter::settingsManager() afterwards without a null check.
bool SaveSystem::SwitchingAllowed() {
    SettingsManager* settings = KickStarter::settingsManager();
    return settings && settings->playerSwitching == PlayerSwitching::Allow;
}

namespace {

// Just one of the two keys is compared, the one the settings choose, so the other may be out of
// date without harm. With no settings the index decides.
bool RecordIsInScene(const PlayerData& record, int sceneIndex, const std::string& sceneName) {
    SettingsManager* settings = KickStarter::settingsManager();
    bool byName = settings && settings->referenceScenesInSave == ChooseSceneBy::Name;
    return byName ? record.currentSceneName == sceneName : record.currentScene == sceneIndex;
}

} // namespace

// A record that exists is returned as it is, without refreshing it from the live player. A new one
// is filled from the instance in the scene if there is one, otherwise from playerOb, and with
// neither it keeps its defaults apart from number and initial position.
std::shared_ptr<PlayerData> SaveSystem::RecordOfEntry(const PlayerTemplateEntry& entry) {
    if (std::shared_ptr<PlayerData> found = GetPlayerData(entry.ID)) {
        return found;
    }
    std::shared_ptr<PlayerData> record = GetOrCreatePlayerData(entry.ID);
    if (Player* live = entry.GetSceneInstance(false)) {
        live->SaveData(*record);
    } else if (entry.playerOb) {
        entry.playerOb->SaveData(*record);
    }
    // SaveData has just written into this record, so the number is set again: later lookups by
    // entry.ID must find it, or a second record would be made. The initial position follows for
    // the same reason, so that SaveData cannot overwrite it.
    record->playerID = entry.ID;
    entry.SetInitialPosition(*record);
    return record;
}

// The first case that fits decides: the active player is spawned whatever the record says, then
// the current scene is tried, then the open sub-scenes. A player whose record names none of these
// is taken out of the scene and lives on in the record alone.
void SaveSystem::UpdatePresenceInScene(PlayerTemplateEntry& entry, const PlayerData& record) {
    if (entry.ID == CurrentPlayerID()) {
        entry.SpawnInScene(false);
        return;
    }
    if (RecordIsInScene(record, SceneChanger::CurrentSceneIndex(), SceneChanger::CurrentSceneName())) {
        entry.SpawnInScene(false);
        return;
    }
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        for (SubScene* subScene : changer->SubScenes()) {
            if (RecordIsInScene(record, subScene->SceneIndex(), subScene->SceneName())) {
                entry.SpawnInScene(false);
                // Only an instance without a parent is moved into the sub-scene; one that hangs
                // under another object is left where it is.
                if (Player* player = entry.GetSceneInstance(false);
                    player && player->Owner().GetTransform().Parent() == nullptr) {
                    Platform::Runtime::Current().Scenes().MoveToScene(player->Owner(), *subScene->GetScene());
                }
                return;
            }
        }
    }
    entry.RemoveFromScene();
}

// RecordOfEntry makes missing records along the way, so after this loop the players in the
// settings have one even if they were never in play.
void SaveSystem::SpawnAllPlayers() {
    if (!SwitchingAllowed()) {
        return;
    }
    for (PlayerTemplateEntry& entry : KickStarter::settingsManager()->players) {
        UpdatePresenceInScene(entry, *RecordOfEntry(entry));
    }
}

// Leaves the active player alone, so it can run in the middle of play, as it does when a sub-scene
// is added.
void SaveSystem::SpawnAllInactivePlayers() {
    if (!SwitchingAllowed()) {
        return;
    }
    for (PlayerTemplateEntry& entry : KickStarter::settingsManager()->players) {
        if (entry.ID != CurrentPlayerID()) {
            UpdatePresenceInScene(entry, *RecordOfEntry(entry));
        }
    }
}

void SaveSystem::OnAddSubScene(SubScene*) {
    // A player whose record names the new sub-scene appears in it.
    SpawnAllInactivePlayers();
}

// Brings along the inactive players who follow the player across scenes. If the current scene is 5
// and such a follower's record says 4, the record is changed to 5 and the follower is spawned
// here. One whose record already says 5 is skipped and keeps its position.
void SaveSystem::SpawnFollowingPlayers() {
    if (!SwitchingAllowed()) {
        return;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    bool byName = settings->referenceScenesInSave == ChooseSceneBy::Name;
    for (PlayerTemplateEntry& entry : settings->players) {
        std::shared_ptr<PlayerData> record = RecordOfEntry(entry);
        bool follows =
            entry.ID != CurrentPlayerID() && record->followTargetIsPlayer && record->followAcrossScenes;
        if (!follows ||
            RecordIsInScene(*record, SceneChanger::CurrentSceneIndex(), SceneChanger::CurrentSceneName())) {
            continue;
        }
        // The stored path belongs to the scene being left, so it is dropped before the record gets
        // its new scene.
        record->ClearPathData();
        // The scene is given by the same key that RecordIsInScene compares; with the other key the
        // check in UpdatePresenceInScene could miss the move.
        if (byName) {
            record->UpdatePosition(SceneChanger::CurrentSceneName(),
                                   TeleportPlayerStartMethod::BasedOnPrevious, 0);
        } else {
            record->UpdatePosition(SceneChanger::CurrentSceneIndex(),
                                   TeleportPlayerStartMethod::BasedOnPrevious, 0);
        }
        UpdatePresenceInScene(entry, *record);
    }
}

void SaveSystem::SpawnInScene(PlayerTemplateEntry& entry, bool makeActive) {
    entry.SpawnInScene(makeActive);
}

// Dropping the list frees a record only if no one else holds its shared pointer. A pointer kept
// from before this call no longer leads to anything that will be saved.
void SaveSystem::ClearAllData() {
    playerData.clear();
    mainData = MainData{};
}

// Refreshes the records of inactive players who have an instance in the scene. Those without one
// are skipped, because their record is already the only state they have.
void SaveSystem::SaveNonPlayerData(bool stopFollowCommands) {
    if (!SwitchingAllowed()) {
        return;
    }
    for (PlayerTemplateEntry& entry : KickStarter::settingsManager()->players) {
        if (entry.ID == CurrentPlayerID()) {
            continue;
        }
        Player* player = entry.GetSceneInstance(false);
        if (!player) {
            continue;
        }
        // With stopFollowCommands set, a load or switch under way stops them whatever their
        // settings; otherwise those with followAcrossScenes keep following. The stop comes before
        // SaveData so that the record shows its result.
        if (stopFollowCommands && (_loadingGame != LoadingGame::No || !player->followAcrossScenes)) {
            player->StopFollowing();
        }
        player->SaveData(*GetOrCreatePlayerData(entry.ID));
    }
}

void SaveSystem::SaveCurrentPlayerData() {
    // During a switch CurrentPlayerID() already names the new player while KickStarter::player()
    // can still be the old one, so saving here would mix the two.
    if (_loadingGame == LoadingGame::JustSwitchingPlayer) {
        return;
    }
    SavePlayerData(*GetOrCreatePlayerData(CurrentPlayerID()), KickStarter::player());
}

// Gathers scene, inventory, documents, objectives and camera from the runtime managers, skipping
// those that are absent, and then the player itself. The parameter hides the member of the same
// name, which is why the list is written as this->playerData below.
void SaveSystem::SavePlayerData(PlayerData& playerData, Player* player) {
    playerData.currentScene = SceneChanger::CurrentSceneIndex();
    playerData.currentSceneName = SceneChanger::CurrentSceneName();
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->SavePlayerData(playerData);
    }
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
        // Done before the collection is read, so that what it removes does not end up in the saved
        // inventory.
        inventory->RemoveRecipes();
        playerData.inventoryData = inventory->PlayerInvCollection().GetSaveData();
    }
    if (RuntimeDocuments* documents = KickStarter::runtimeDocuments()) {
        documents->SavePlayerDocuments(playerData);
    }
    if (RuntimeObjectives* objectives = KickStarter::runtimeObjectives()) {
        objectives->SavePlayerObjectives(playerData);
    }
    if (MainCamera* camera = KickStarter::mainCamera()) {
        camera->SaveData(playerData);
    }
    if (player) {
        player->SaveData(playerData);
        return;
    }
    // From here on there is no live player, so the portrait left from an earlier save is cleared.
    playerData.playerPortraitGraphic.clear();
    SettingsManager* settings = KickStarter::settingsManager();
    int emptyID = settings ? settings->GetEmptyPlayerID() : 0;
    if (emptyID == playerData.playerID) {
        return;
    }
    // The record takes the number of "no player". An older record of that number would win on load, with
    // its stale inventory and documents, so it goes, and the game goes on under the new number.
    bool isCurrent = playerData.playerID == CurrentPlayerID();
    // Erasing shifts the pointers in the list, not the records they own, so the reference
    // playerData stays valid.
    std::erase_if(this->playerData, [emptyID, &playerData](const std::shared_ptr<PlayerData>& record) {
        return record->playerID == emptyID && record.get() != &playerData;
    });
    playerData.playerID = emptyID;
    if (isCurrent && !SwitchingAllowed()) {
        SetCurrentPlayerID(emptyID);
    }
}

// Walks a copy of the list, so LoadData may lead to records being added or removed without
// breaking the loop. The copied pointers also keep the record being loaded alive.
void SaveSystem::AssignPlayerData(Player& player) {
    for (const std::shared_ptr<PlayerData>& record : std::vector<std::shared_ptr<PlayerData>>(playerData)) {
        if (record->playerID == player.ID) {
            player.LoadData(*record);
        }
    }
}

void SaveSystem::ReturnPlayerData(PlayerData* record, Player* player) {
    if (record && player) {
        player->LoadData(*record);
    }
}

void SaveSystem::ReturnCameraData(PlayerData* record, bool snapCamera) {
    MainCamera* camera = KickStarter::mainCamera();
    if (record && camera) {
        camera->LoadData(*record, snapCamera);
    }
}

// Gives -1 when there is no save system or no record, so callers must check before using the
// result as a scene index.
int SaveSystem::GetPlayerSceneIndex(int playerID) {
    SaveSystem* system = KickStarter::saveSystem();
    std::shared_ptr<PlayerData> record = system ? system->GetPlayerData(playerID) : nullptr;
    return record ? record->currentScene : -1;
}

// An empty name stands for a missing save system or record, but a record whose name was never
// filled in looks the same.
std::string SaveSystem::GetPlayerSceneName(int playerID) {
    SaveSystem* system = KickStarter::saveSystem();
    std::shared_ptr<PlayerData> record = system ? system->GetPlayerData(playerID) : nullptr;
    return record ? record->currentSceneName : std::string();
}

// Unlike GetPlayerData, this can add a record. A nullptr means the number is in neither the
// records nor the settings, and the two Assign methods that use it then do nothing.
std::shared_ptr<PlayerData> SaveSystem::RecordOfKnownPlayer(int playerID) {
    if (std::shared_ptr<PlayerData> found = GetPlayerData(playerID)) {
        return found;
    }
    // A player that the settings define gets its record now; for any other there is nothing to keep
    // items or objectives in.
    SettingsManager* settings = KickStarter::settingsManager();
    PlayerTemplateEntry* entry = settings ? settings->GetPlayerTemplate(playerID) : nullptr;
    return entry ? RecordOfEntry(*entry) : nullptr;
}

// Replaces the record's saved items as a whole; nothing is merged with what was there, and the
// runtime inventory is not touched.
void SaveSystem::AssignItemsToPlayer(const InvCollection& collection, int playerID) {
    if (auto record = RecordOfKnownPlayer(playerID)) {
        record->inventoryData = collection.GetSaveData();
    }
}

// For the active player this is the live collection itself, so changes to it take effect in the
// game. For others it is built from the saved text, and changes reach the record only when handed
// back through AssignItemsToPlayer. An unknown number is treated as having empty text.
std::shared_ptr<InvCollection> SaveSystem::GetItemsFromPlayer(int playerID) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory && playerID == CurrentPlayerID()) {
        return inventory->SharedPlayerInvCollection();
    }
    auto record = GetPlayerData(playerID);
    return InvCollection::LoadData(record ? record->inventoryData : "");
}

void SaveSystem::AssignObjectivesToPlayer(const std::string& dataString, int playerID) {
    if (auto record = RecordOfKnownPlayer(playerID)) {
        record->playerObjectivesData = dataString;
    }
}

// Needs an existing record for the player and does not create one. The new number and the loading
// state are set before ChangeScene and put back if it refuses.
void SaveSystem::SwitchToPlayerInDifferentScene(int playerID, int sceneIndex, const std::string& sceneName,
                                                bool doOverlay) {
    SceneChanger* changer = KickStarter::sceneChanger();
    if (!changer || !GetPlayerData(playerID)) {
        TovelDebug::LogWarning(
            fmt::format("Cannot switch to Player ID {} because no save data was found for them.", playerID));
        return;
    }
    int previousID = CurrentPlayerID();
    LoadingGame previousLoading = _loadingGame;
    // Leaving the scene must not write the live player's state into the new active player's record.
    SetCurrentPlayerID(playerID);
    // This state makes SaveCurrentPlayerData return at once and MayGatherSave hold back queued
    // saves until the switch is over.
    _loadingGame = LoadingGame::JustSwitchingPlayer;
    SettingsManager* settings = KickStarter::settingsManager();
    bool byName = settings && settings->referenceScenesInSave == ChooseSceneBy::Name;
    bool changed = byName ? changer->ChangeScene(sceneName, true, false, doOverlay)
                          : changer->ChangeScene(sceneIndex, true, false, doOverlay);
    if (!changed) {
        // Nothing will start a scene to end the switch, so the game goes on as it was and saves flow again.
        SetCurrentPlayerID(previousID);
        _loadingGame = previousLoading;
        TovelDebug::LogWarning(
            fmt::format("Cannot switch to Player ID {}: the scene they are in cannot be opened.", playerID));
    }
}

namespace {

/// The display text of the active player, for messages.
std::string ActivePlayerText() {
    Player* player = KickStarter::player();
    return player ? player->GetName() : std::string();
}

} // namespace

// Gives nullptr when switching is off, when the player is the active one, or when the settings
// have no such template. A result that is not null also proves that the settings manager exists.
PlayerTemplateEntry* SaveSystem::InactiveEntry(int playerID) {
    if (!SwitchingAllowed()) {
        return nullptr;
    }
    if (playerID == CurrentPlayerID()) {
        TovelDebug::LogWarning(
            fmt::format("Cannot update position of player {} because that Player ({}) is currently "
                        "active!",
                        playerID, ActivePlayerText()));
        return nullptr;
    }
    return KickStarter::settingsManager()->GetPlayerTemplate(playerID);
}

void SaveSystem::MoveInactivePlayerToCurrentScene(int playerID, TeleportPlayerStartMethod method,
                                                  PlayerStart* playerStart) {
    PlayerTemplateEntry* entry = InactiveEntry(playerID);
    // A null entry gives a null record, so the single check below covers both pointers.
    std::shared_ptr<PlayerData> record = entry ? RecordOfEntry(*entry) : nullptr;
    if (!record) {
        return;
    }
    record->ClearPathData();
    record->UpdatePosition(method, playerStart);
    UpdatePresenceInScene(*entry, *record);
}

// Both scene keys are passed in but only the one the settings choose is used. If that scene is not
// open, the instance is removed and the player waits in the record until the scene opens.
void SaveSystem::MoveInactivePlayer(int playerID, int sceneIndex, const std::string& sceneName,
                                    TeleportPlayerStartMethod method, int playerStartID) {
    PlayerTemplateEntry* entry = InactiveEntry(playerID);
    std::shared_ptr<PlayerData> record = entry ? RecordOfEntry(*entry) : nullptr;
    if (!record) {
        return;
    }
    // The player's live state goes into the record first, so that the move starts from where it stands.
    if (Player* live = entry->GetSceneInstance(false)) {
        live->SaveData(*record);
    }
    record->ClearPathData();
    SettingsManager* settings = KickStarter::settingsManager();
    // No null check is needed: InactiveEntry has already gone through the settings to find the
    // entry.
    if (settings->referenceScenesInSave == ChooseSceneBy::Name) {
        record->UpdatePosition(sceneName, method, playerStartID);
    } else {
        record->UpdatePosition(sceneIndex, method, playerStartID);
    }
    UpdatePresenceInScene(*entry, *record);
}

} // namespace Tovel
