#include "world/characters/player.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "interface/hotspots/player_interaction.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "world/navigation/paths.h"

namespace Tovel {

void Player::Describe(Platform::Type<Player>& type) {
    FIELDS(type, ID, autoSyncHotspotState, runningLocked, upMovementLocked, downMovementLocked,
           leftMovementLocked, rightMovementLocked, freeAimLocked, jumpingLocked, lockHotspotHeadTurning,
           ignoreGravity);
}
DEFINE_TYPE(Player)

Player* Player::SpawnFromTemplate(Player& playerTemplate, int ID) {
    auto& copy = Platform::Instantiate(playerTemplate.Owner());
    copy.name = playerTemplate.Owner().name;
    Player* spawned = copy.GetComponent<Player>();
    if (!spawned) {
        return nullptr;
    }
    // TODO(SaveSystem): setting the ID loads that player's record from the current save data.
    spawned->ID = ID;
    TovelDebug::Log("Spawned instance of Player '" + spawned->GetName() + "'.", spawned);
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnPlayerSpawn(spawned);
    }
    return spawned;
}

void Player::RemoveFromScene() {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnPlayerRemove(this);
    }
    // TODO(Player): end the player's speech, release held objects, and hand the object to the scene
    // changer's deferred deletion.
    Platform::DestroyNow(&Owner());
}

bool Player::IsActivePlayer() const {
    return KickStarter::player() == this;
}

bool Player::AllDirectionsLocked() const {
    return upMovementLocked && downMovementLocked && leftMovementLocked && rightMovementLocked;
}

void Player::_Update() {
    if (!IsActivePlayer()) {
        NPC::_Update();
        return;
    }
    StateHandler* handler = KickStarter::stateHandler();
    bool inGameplay = handler && handler->IsInGameplay();
    if (activePath && !pausePath && !IsTurningBeforeWalking()) {
        SettingsManager* settings = KickStarter::settingsManager();
        bool pointAndClick = !settings || settings->movementMethod == MovementMethod::PointAndClick ||
                             settings->movementMethod == MovementMethod::None;
        PlayerInteraction* interaction = KickStarter::playerInteraction();
        bool toHotspot = interaction && interaction->GetHotspotMovingTo();
        if ((!inGameplay || lockedPath || pointAndClick || toHotspot) && charState != CharState::Custom) {
            charState = CharState::Move;
        }
    } else if (charState == CharState::Move && !activePath && !inGameplay &&
               !(handler && handler->IsPaused())) {
        StartDecelerating();
    }
    BaseUpdate();
}

void Player::EndPath() {
    if (lockedPath) {
        if (activePath) {
            activePath->pathType = lockedPathType;
        }
        lockedPath = false;
    }
    Char::EndPath();
}

} // namespace Tovel
