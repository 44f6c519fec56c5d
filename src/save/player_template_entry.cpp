/*
 * Connects a player template to its instance in the loaded scenes and to its save record, with the
 * ID as the link between all three. Spawning reuses an instance that is already present, then
 * loads the record into it if the save system has one. The initial position goes into the record
 * only, through PlayerData's own scene and start handling.
 */
#include "save/player_template_entry.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "platform/object/type.h"
#include "platform/scene/runtime.h"
#include "save/player_data.h"
#include "save/save_system.h"
#include "world/characters/player.h"

namespace Tovel {

void PlayerTemplateEntry::Describe(Platform::Type<PlayerTemplateEntry>& type) {
    FIELDS(type, ID, playerOb, isDefault, startingSceneIndex, chooseSceneBy, startingSceneName,
           useSceneDefaultPlayerStart, startingPlayerStartID);
}

Player* PlayerTemplateEntry::GetSceneInstance(bool spawnIfNotPresent) const {
    // An instance already in the scenes wins over the template, so asking to spawn does not create
    // a second player with this ID.
    for (Player* player : Platform::Runtime::Current().FindComponents<Player>()) {
        if (player->ID == ID) {
            return player;
        }
    }
    if (spawnIfNotPresent && playerOb) {
        return Player::SpawnFromTemplate(*playerOb, ID);
    }
    return nullptr;
}

void PlayerTemplateEntry::SpawnInScene(bool makeActivePlayer) {
    if (!playerOb) {
        return;
    }
    Player* player = GetSceneInstance(true);
    if (!player) {
        return;
    }
    if (makeActivePlayer) {
        KickStarter::SetPlayer(player);
    }
    SaveSystem* saveSystem = KickStarter::saveSystem();
    // Without a save system or a record for this ID, the player stays as it was found or spawned.
    if (std::shared_ptr<PlayerData> record = saveSystem ? saveSystem->GetPlayerData(ID) : nullptr) {
        player->LoadData(*record);
    }
}

void PlayerTemplateEntry::RemoveFromScene() {
    if (!playerOb) {
        return;
    }
    if (Player* player = GetSceneInstance(false)) {
        player->RemoveFromScene();
    }
}

void PlayerTemplateEntry::SetInitialPosition(PlayerData& playerData) const {
    SettingsManager* settings = KickStarter::settingsManager();
    TeleportPlayerStartMethod method = useSceneDefaultPlayerStart ? TeleportPlayerStartMethod::SceneDefault
                                                                  : TeleportPlayerStartMethod::EnteredHere;
    // ID 0 means no particular start, which goes with the SceneDefault method.
    int startID = useSceneDefaultPlayerStart ? 0 : startingPlayerStartID;
    // Without a settings manager the scene is referenced by index.
    if (settings && settings->referenceScenesInSave == ChooseSceneBy::Name) {
        playerData.UpdatePosition(startingSceneName, method, startID);
    } else {
        playerData.UpdatePosition(startingSceneIndex, method, startID);
    }
}

} // namespace Tovel
