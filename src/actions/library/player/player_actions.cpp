/*
 * Switches control between players, locks movement or ties it to a path, moves players who are not
 * being controlled, and checks who is active. Where IDs or paths can come from parameters,
 * AssignValues must resolve them before Run. A switch first saves the outgoing player's data, then
 * either follows the new player's saved record or takes the old player's place. Both routes end in
 * BringIn unless the record lies in a scene that is not open. Those records name a scene by index
 * or by name, as the settings choose, and the switch and the inactive teleport must agree on that.
 */
#include "actions/library/player/player_actions.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "data/runtime_inventory.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/player_data.h"
#include "save/player_template_entry.h"
#include "save/save_system.h"
#include "world/cameras/camera.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"
#include "world/characters/player_start.h"
#include "world/navigation/paths.h"

namespace Tovel {

namespace {

/// Writes a lock's flag: Enabled clears it, Disabled sets it, NoChange leaves it.
void ApplyLock(LockType lock, bool& flag) {
    if (lock != LockType::NoChange) {
        flag = lock == LockType::Disabled;
    }
}

// Without settings the answer is no, so a true result also tells Run that the settings manager
// exists.
bool SwitchingAllowed() {
    SettingsManager* settings = KickStarter::settingsManager();
    return settings && settings->playerSwitching == PlayerSwitching::Allow;
}

MovementMethod CurrentMovementMethod() {
    SettingsManager* settings = KickStarter::settingsManager();
    // Point and click is the fallback when there are no settings, which makes ActionPlayerLockPath
    // refuse to run.
    return settings ? settings->movementMethod : MovementMethod::PointAndClick;
}

} // namespace

// Switch.

void ActionPlayerSwitch::Describe(Platform::Type<ActionPlayerSwitch>& type) {
    FIELDS(type, playerID, playerIDParameterID, keepInventory, alwaysSnapCamera, assignScreenOverlay,
           stopOldMoving, stopNewMoving, takeOldPlayerPosition, newPlayerPosition, oldPlayer);
}
DEFINE_TYPE(ActionPlayerSwitch)

void ActionPlayerSwitch::Upgrade() {
    // Splits the older combined choice into a position method and a separate flag. A second pass
    // finds nothing to convert, so repeating it does no harm.
    if (newPlayerPosition == NewPlayerPosition::ReplaceCurrentPlayer) {
        newPlayerPosition = NewPlayerPosition::ReplaceNPC;
        takeOldPlayerPosition = true;
    }
    Action::Upgrade();
}

void ActionPlayerSwitch::AssignValues(const Parameters* parameters) {
    runtimePlayerID = Assign::Integer(parameters, playerIDParameterID, playerID);
}

// Spawns the player for runtimePlayerID and then settles the camera. The old player must have been
// dealt with before this is called.
void ActionPlayerSwitch::BringIn(bool snapCamera) {
    SettingsManager* settings = KickStarter::settingsManager();
    SaveSystem* saveSystem = KickStarter::saveSystem();
    PlayerTemplateEntry* entry = settings ? settings->GetPlayerTemplate(runtimePlayerID) : nullptr;
    MainCamera* mainCamera = KickStarter::mainCamera();
    // Noted before the spawn, which may attach another camera. Read afterwards, it could no longer
    // show whether the view had changed.
    _Camera* cameraBefore = mainCamera ? mainCamera->attachedCamera() : nullptr;
    if (entry && saveSystem) {
        saveSystem->SpawnInScene(*entry, true);
    }
    // Asked for after the spawn, so that the incoming player is the one stopped, not the outgoing
    // one.
    Player* newPlayer = KickStarter::player();
    if (newPlayer && stopNewMoving) {
        newPlayer->EndPath();
        newPlayer->StopFollowing();
    }
    if (!mainCamera) {
        return;
    }
    // Snapping accepts whichever camera is attached now and jumps it into place. Otherwise the
    // earlier camera is put back, and if it never changed there is nothing to do.
    if (snapCamera) {
        if (_Camera* attached = mainCamera->attachedCamera()) {
            attached->MoveCameraInstant();
        }
    } else if (cameraBefore && mainCamera->attachedCamera() != cameraBefore) {
        // The new player arrived with a camera of its own: the view stays where it was.
        cameraBefore->MoveCameraInstant();
        mainCamera->SetGameCamera(cameraBefore);
    }
}

void ActionPlayerSwitch::TakeOldPlayersPlace(Player& old) {
    SaveSystem* saveSystem = KickStarter::saveSystem();
    if (!saveSystem) {
        return;
    }
    if (keepInventory && KickStarter::runtimeInventory()) {
        // The present items go under the new player's ID before BringIn spawns that player.
        saveSystem->AssignItemsToPlayer(KickStarter::runtimeInventory()->PlayerInvCollection(),
                                        runtimePlayerID);
    }
    // Position, yaw and ID are copied out first, as the old player should not be relied on once
    // removed from the scene.
    Platform::Vector3 position = old.GetTransform().Position();
    float rotationY = old.GetTransform().EulerAngles().y;
    int oldID = old.ID;
    old.RemoveFromScene();
    // Created if need be: a player who has never been in play has no record yet, and can still
    // take this place.
    std::shared_ptr<PlayerData> record = saveSystem->GetOrCreatePlayerData(runtimePlayerID);
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->SavePlayerData(*record);
    }
    // Written after SavePlayerData has filled the record, so that the old player's place wins over
    // any position stored there.
    record->playerLocX = position.x;
    record->playerLocY = position.y;
    record->playerLocZ = position.z;
    // Only the turn about the vertical axis is passed on; any tilt is dropped.
    record->playerRotY = rotationY;
    record->currentScene = SceneChanger::CurrentSceneIndex();
    record->currentSceneName = SceneChanger::CurrentSceneName();
    // The record missing (a player never saved) is passed over: there is nothing to move out of the scene.
    if (std::shared_ptr<PlayerData> oldRecord = saveSystem->GetPlayerData(oldID)) {
        // An index of -1 and an empty name mean being in no scene. SwitchByRecord tests for
        // exactly these, so it will refuse this player until a scene is recorded again.
        oldRecord->currentScene = -1;
        oldRecord->currentSceneName.clear();
    }
    // The view is held, since the new player stands where the old one stood.
    BringIn(false);
}

// Goes by the new player's saved scene. No recorded scene gives a warning and no switch, a scene
// that is not open leads to a scene change, and one already open gets the player spawned at once.
void ActionPlayerSwitch::SwitchByRecord(Player* old) {
    SaveSystem* saveSystem = KickStarter::saveSystem();
    SettingsManager* settings = KickStarter::settingsManager();
    if (!saveSystem || !settings) {
        return;
    }
    // The old player keeps going only when pathfinding with stopOldMoving off. A path followed in
    // any other way is ended whatever that flag says.
    if (old && !(old->IsPathfinding() && !stopOldMoving)) {
        old->EndPath();
    }
    if (keepInventory && KickStarter::runtimeInventory()) {
        saveSystem->AssignItemsToPlayer(KickStarter::runtimeInventory()->PlayerInvCollection(),
                                        runtimePlayerID);
    }
    std::shared_ptr<PlayerData> record = saveSystem->GetPlayerData(runtimePlayerID);
    bool byName = settings->referenceScenesInSave == ChooseSceneBy::Name;
    // Index 0 is a valid scene, so only negative numbers count as none. Just the form chosen in
    // the settings is looked at: by name, an index of 2 with an empty name still means no scene.
    bool hasScene = record && (byName ? !record->currentSceneName.empty() : record->currentScene >= 0);
    if (!hasScene) {
        std::string id = std::to_string(runtimePlayerID);
        if (!record) {
            LogWarning("Cannot switch to Player ID " + id + " because no save data was found for them.");
        } else if (byName) {
            LogWarning("Cannot switch to Player ID " + id +
                       " because their current scene name = " + record->currentSceneName + ".");
        } else {
            LogWarning("Cannot switch to Player ID " + id +
                       " because their current scene index = " + std::to_string(record->currentScene) + ".");
        }
        return;
    }
    SceneChanger* changer = KickStarter::sceneChanger();
    bool isCurrent = byName ? record->currentSceneName == SceneChanger::CurrentSceneName()
                            : record->currentScene == SceneChanger::CurrentSceneIndex();
    // A sub-scene that is open beside the current one will do as well, so no scene change is
    // needed for it.
    bool isOpen = changer && (byName ? changer->GetSubScene(record->currentSceneName) != nullptr
                                     : changer->GetSubScene(record->currentScene) != nullptr);
    if (!isCurrent && !isOpen) {
        if (old) {
            // The old player is stopped here even when stopOldMoving is off, because the switch
            // leads to another scene.
            old->Halt();
        }
        saveSystem->SwitchToPlayerInDifferentScene(runtimePlayerID, record->currentScene,
                                                   record->currentSceneName, assignScreenOverlay);
        return;
    }
    if (changer) {
        changer->SavePlayerData(*record);
    }
    BringIn(alwaysSnapCamera);
}

// Turns down a switch that cannot work before anything is changed, then saves and picks the route.
// It finishes in one call and never makes the list wait.
float ActionPlayerSwitch::Run() {
    if (!SwitchingAllowed()) {
        return 0.0f;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    PlayerTemplateEntry* entry = settings->GetPlayerTemplate(runtimePlayerID);
    if (!entry) {
        LogWarning("Cannot switch Player - no Player prefab is defined.");
        return 0.0f;
    }
    Player* old = KickStarter::player();
    if (old && old->ID == runtimePlayerID) {
        Log("Cannot switch Player - already controlling the desired character.");
        return 0.0f;
    }
    if (!entry->playerOb) {
        LogWarning("Cannot switch to an empty Player - no Player prefab is defined for ID " +
                   std::to_string(runtimePlayerID) + ".");
        return 0.0f;
    }
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    if (interaction && old) {
        // Cancels a walk towards a hotspot, so that it does not carry on after control has passed
        // to someone else.
        interaction->StopMovingToHotspot();
    }
    if (SaveSystem* saveSystem = KickStarter::saveSystem()) {
        // Must come while the old player is still the current one; after the switch this would
        // save the new player instead.
        saveSystem->SaveCurrentPlayerData();
    }
    if (!takeOldPlayerPosition) {
        SwitchByRecord(old);
    } else if (old) {
        TakeOldPlayersPlace(*old);
    } else {
        LogWarning("Cannot take the old Player's position because no Player is currently active!");
    }
    return 0.0f;
}

// Constrain.

ActionPlayerLock::ActionPlayerLock()
    : Action(ActionCategory::Player, "Constrain", "Locks or unlocks parts of the player's control."),
      doRunLock(PlayerMoveLock::NoChange) {}

void ActionPlayerLock::Describe(Platform::Type<ActionPlayerLock>& type) {
    FIELDS(type, doUpLock, doDownLock, doLeftLock, doRightLock, doRunLock, doJumpLock, freeAimLock,
           cursorState, doGravityLock, doHotspotHeadTurnLock, movePath, lockedPathCanReverse);
}
DEFINE_TYPE(ActionPlayerLock)

void ActionPlayerLock::LockPath(Player& player, bool movementUnchanged) {
    // A given path takes over at once, starting from its first point, and the checks on a walk
    // under way are skipped.
    if (movePath) {
        player.SetLockedPath(movePath.Get(), lockedPathCanReverse, PathSnapping::SnapToStart, 0);
        player.SetMoveDirectionAsForward();
        return;
    }
    Paths* active = player.GetPath();
    if (!active) {
        return;
    }
    // A walk under way may carry on at the locked pace, as long as no movement lock is changing.
    if (player.IsPathfinding() && movementUnchanged && doRunLock == PlayerMoveLock::AlwaysWalk) {
        // The path's speed and the player's running flag are set together, so that the two do not
        // contradict each other.
        active->pathSpeed = PathSpeed::Walk;
        player.isRunning = false;
    } else if (player.IsPathfinding() && movementUnchanged && doRunLock == PlayerMoveLock::AlwaysRun) {
        active->pathSpeed = PathSpeed::Run;
        player.isRunning = true;
    } else {
        // Whatever does not fit the two cases above ends the path, including a walk under way
        // while doRunLock is NoChange.
        player.EndPath();
    }
}

float ActionPlayerLock::Run() {
    Player* player = KickStarter::player();
    if (!player) {
        LogWarning("No Player found!");
        return 0.0f;
    }
    MovementMethod method = CurrentMovementMethod();
    // These methods have no separate directions to lock, so doUpLock speaks for all four. With
    // point and click, doUpLock Disabled and doLeftLock NoChange, all four flags become true.
    bool singleLock = method == MovementMethod::PointAndClick || method == MovementMethod::Drag ||
                      method == MovementMethod::StraightToCursor;
    LockType down = singleLock ? doUpLock : doDownLock;
    LockType left = singleLock ? doUpLock : doLeftLock;
    LockType right = singleLock ? doUpLock : doRightLock;
    ApplyLock(doUpLock, player->upMovementLocked);
    ApplyLock(down, player->downMovementLocked);
    ApplyLock(left, player->leftMovementLocked);
    ApplyLock(right, player->rightMovementLocked);
    if (method != MovementMethod::PointAndClick) {
        ApplyLock(doJumpLock, player->jumpingLocked);
    }
    if (method == MovementMethod::FirstPerson) {
        ApplyLock(freeAimLock, player->freeAimLocked);
    }
    if (PlayerInput* input = KickStarter::playerInput(); input && cursorState != LockType::NoChange) {
        input->SetInGameCursorState(cursorState == LockType::Enabled);
    }
    if (doRunLock != PlayerMoveLock::NoChange) {
        player->runningLocked = doRunLock;
    }
    // Uses the directions after that substitution, so the settings a single-lock method ignores
    // cannot end a walk.
    bool movementUnchanged = doUpLock == LockType::NoChange && down == LockType::NoChange &&
                             left == LockType::NoChange && right == LockType::NoChange;
    LockPath(*player, movementUnchanged);
    // The flag is worded the other way round from the setting, which suits ApplyLock: gravity
    // Disabled sets ignoreGravity to true.
    ApplyLock(doGravityLock, player->ignoreGravity);
    SettingsManager* settings = KickStarter::settingsManager();
    // Head turning is touched only where the player can face hotspots, which leaves out
    // two-dimensional games.
    if (settings && settings->cameraPerspective != CameraPerspective::TwoD && settings->playerFacesHotspots) {
        ApplyLock(doHotspotHeadTurnLock, player->lockHotspotHeadTurning);
    }
    return 0.0f;
}

// Lock to Path.

void ActionPlayerLockPath::Describe(Platform::Type<ActionPlayerLockPath>& type) {
    FIELDS(type, unlock, movePath, movePathConstantID, movePathParameterID, lockedPathCanReverse,
           pathSnapping, snapNodeIndex, snapNodeIndexParameterID);
}
DEFINE_TYPE(ActionPlayerLockPath)

void ActionPlayerLockPath::AssignValues(const Parameters* parameters) {
    // Unlocking needs no path, so nothing is resolved.
    if (unlock) {
        return;
    }
    runtimeMovePath =
        Assign::File<Paths>(parameters, movePathParameterID, movePathConstantID, movePath.Get());
    runtimeSnapNodeIndex = Assign::Integer(parameters, snapNodeIndexParameterID, snapNodeIndex);
}

float ActionPlayerLockPath::Run() {
    MovementMethod method = CurrentMovementMethod();
    if (method != MovementMethod::Direct && method != MovementMethod::FirstPerson) {
        LogWarning("The Player can only be locked to a Path when using Direct or First Person movement.");
        return 0.0f;
    }
    Player* player = KickStarter::player();
    if (!player) {
        LogWarning("No Player found!");
        return 0.0f;
    }
    if (unlock) {
        // Ends the path only if it is a locked one; an ordinary walk goes on.
        if (player->lockedPath) {
            player->EndPath();
        }
        return 0.0f;
    }
    // A path that was not found leaves the player as they were.
    if (Paths* path = runtimeMovePath.Get()) {
        player->SetLockedPath(path, lockedPathCanReverse, pathSnapping, runtimeSnapNodeIndex);
        player->SetMoveDirectionAsForward();
    }
    return 0.0f;
}

// The caller owns the result. The path goes into the authored field, so AssignValues has to run
// before Run can use it.
std::unique_ptr<ActionPlayerLockPath> ActionPlayerLockPath::CreateNew(Paths* path) {
    auto action = std::make_unique<ActionPlayerLockPath>();
    action->movePath = path;
    return action;
}

// Teleport inactive.

void ActionPlayerTeleportInactive::Describe(Platform::Type<ActionPlayerTeleportInactive>& type) {
    FIELDS(type, playerID, playerIDParameterID, moveToCurrentScene, teleportPlayerStartMethod, newTransform,
           newTransformConstantID, newTransformParameterID, chooseSceneBy, newSceneIndex, newSceneName);
}
DEFINE_TYPE(ActionPlayerTeleportInactive)

void ActionPlayerTeleportInactive::AssignValues(const Parameters* parameters) {
    runtimePlayerID = Assign::Integer(parameters, playerIDParameterID, playerID);
    runtimePlayerStart = Assign::File<PlayerStart>(parameters, newTransformParameterID,
                                                   newTransformConstantID, newTransform.Get());
}

float ActionPlayerTeleportInactive::Run() {
    SaveSystem* saveSystem = KickStarter::saveSystem();
    SettingsManager* settings = KickStarter::settingsManager();
    if (!saveSystem || !settings) {
        return 0.0f;
    }
    if (moveToCurrentScene) {
        // In this scene the start point can be passed as an object. For another scene, further
        // down, only its Constant ID is handed over.
        saveSystem->MoveInactivePlayerToCurrentScene(runtimePlayerID, teleportPlayerStartMethod,
                                                     runtimePlayerStart.Get());
        return 0.0f;
    }
    SceneChanger* changer = KickStarter::sceneChanger();
    std::string sceneName = newSceneName;
    int sceneIndex = newSceneIndex;
    // Works out the form that was not entered, as the saves may use the other one. Scene number 3
    // with saves that go by name becomes the name for index 3. Without a scene changer the entered
    // values stand.
    if (changer && chooseSceneBy == ChooseSceneBy::Number) {
        sceneName = changer->IndexToName(newSceneIndex);
    } else if (changer) {
        sceneIndex = changer->NameToIndex(newSceneName);
    }
    bool byName = settings->referenceScenesInSave == ChooseSceneBy::Name;
    // Only the form the saves use is filled in; the other gets the value for no scene, -1 or an
    // empty name.
    saveSystem->MoveInactivePlayer(runtimePlayerID, byName ? -1 : sceneIndex,
                                   byName ? sceneName : std::string(), teleportPlayerStartMethod,
                                   newTransformConstantID);
    return 0.0f;
}

// Check.

void ActionPlayerCheck::Describe(Platform::Type<ActionPlayerCheck>& type) {
    FIELDS(type, playerID, playerIDParameterID);
}
DEFINE_TYPE(ActionPlayerCheck)

void ActionPlayerCheck::AssignValues(const Parameters* parameters) {
    runtimePlayerID = Assign::Integer(parameters, playerIDParameterID, playerID);
}

bool ActionPlayerCheck::CheckCondition() {
    Player* player = KickStarter::player();
    // With no active player the answer is false, whatever ID is asked for.
    return player && player->ID == runtimePlayerID;
}

} // namespace Tovel
