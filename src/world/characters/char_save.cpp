// Saving and loading of characters: the state a player record or a remembered character's record holds.

#include "core/asset_loader.h"
#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "platform/audio/audio_assets.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id.h"
#include "save/level_data.h"
#include "save/level_storage.h"
#include "save/player_data.h"
#include "save/remember/remember_records.h"
#include "save/serializer.h"
#include "world/characters/npc.h"
#include "world/characters/player.h"
#include "world/follow_sorting_map.h"
#include "world/navigation/paths.h"
#include "world/sorting_map.h"

namespace Tovel {

/// The character fields that a player record and a character record share, each under its own name.
struct CharacterFields {
    // These pointers lead into a record owned by the caller and are valid only as long as it is.
    // Both FieldsOf functions fill them by position, so a new field needs the same place here and
    // in both lists. Neighbours often share a type, such as walkSound and runSound, and swapping
    // them would still compile.
    float* walkSpeed;
    float* runSpeed;
    std::string* idleAnim;
    std::string* walkAnim;
    std::string* talkAnim;
    std::string* runAnim;
    std::string* speechLabel;
    int* displayLineID;
    int* targetNode;
    int* prevNode;
    bool* isRunning;
    // Zero when the character stands or walks its own route; that route is held in pathData
    // instead.
    int* pathID;
    int* lastTargetNode;
    int* lastPrevNode;
    int* lastPathID;
    bool* lockDirection;
    std::string* spriteDirection;
    bool* lockScale;
    float* spriteScale;
    bool* lockSorting;
    int* sortingOrder;
    std::string* sortingLayer;
    bool* inCustomCharState;
    int* followTargetID;
    bool* followTargetIsPlayer;
    float* followFrequency;
    float* followDistance;
    float* followDistanceMax;
    bool* followFaceWhenIdle;
    bool* followRandomDirection;
    bool* followSortingMap;
    int* customSortingMapID;
    std::string* spriteDirectionData;
    std::string* walkSound;
    std::string* runSound;
    std::string* portraitGraphic;
    bool* pathAffectY;
    // The nodes of the character's own route, empty when it is not on one. SaveCharacter never
    // fills this together with a nonzero pathID.
    std::string* pathData;
};

namespace {

// Returns the identity by which a load finds the object again. Zero stands both for no component
// and for an object without a ConstantID, so callers that must tell these apart check the
// component themselves.
int IDOf(const Platform::Component* component) {
    if (!component) {
        return 0;
    }
    const auto* identity = component->Owner().GetComponent<ConstantID>();
    return identity ? identity->constantID : 0;
}

Platform::AudioClipAsset* ClipNamed(const std::string& name) {
    return name.empty() ? nullptr : AssetLoader::RetrieveAudioClip(name);
}

CharacterFields FieldsOf(PlayerData& d) {
    // The order is that of the declarations in CharacterFields, not of the record. A pointer left
    // off the end would be null and then be dereferenced by SaveCharacter.
    return {
        &d.playerWalkSpeed,       &d.playerRunSpeed,        &d.playerIdleAnim,       &d.playerWalkAnim,
        &d.playerTalkAnim,        &d.playerRunAnim,         &d.playerSpeechLabel,    &d.playerDisplayLineID,
        &d.playerTargetNode,      &d.playerPrevNode,        &d.playerIsRunning,      &d.playerActivePath,
        &d.lastPlayerTargetNode,  &d.lastPlayerPrevNode,    &d.lastPlayerActivePath, &d.playerLockDirection,
        &d.playerSpriteDirection, &d.playerLockScale,       &d.playerSpriteScale,    &d.playerLockSorting,
        &d.playerSortingOrder,    &d.playerSortingLayer,    &d.inCustomCharState,    &d.followTargetID,
        &d.followTargetIsPlayer,  &d.followFrequency,       &d.followDistance,       &d.followDistanceMax,
        &d.followFaceWhenIdle,    &d.followRandomDirection, &d.followSortingMap,     &d.customSortingMapID,
        &d.spriteDirectionData,   &d.playerWalkSound,       &d.playerRunSound,       &d.playerPortraitGraphic,
        &d.playerPathAffectY,     &d.playerPathData};
}

CharacterFields FieldsOf(NPCData& d) {
    return {&d.walkSpeed,
            &d.runSpeed,
            &d.idleAnim,
            &d.walkAnim,
            &d.talkAnim,
            &d.runAnim,
            &d.speechLabel,
            &d.displayLineID,
            &d.targetNode,
            &d.prevNode,
            &d.isRunning,
            &d.pathID,
            &d.lastTargetNode,
            &d.lastPrevNode,
            &d.lastPathID,
            &d.lockDirection,
            &d.spriteDirection,
            &d.lockScale,
            &d.spriteScale,
            &d.lockSorting,
            &d.sortingOrder,
            &d.sortingLayer,
            &d.inCustomCharState,
            &d.followTargetID,
            &d.followTargetIsPlayer,
            &d.followFrequency,
            &d.followDistance,
            &d.followDistanceMax,
            &d.followFaceWhenIdle,
            &d.followRandomDirection,
            &d.followSortingMap,
            &d.customSortingMapID,
            &d.spriteDirectionData,
            &d.walkSound,
            &d.runSound,
            &d.portraitGraphic,
            &d.pathAffectY,
            &d.pathData};
}

} // namespace

// Writes the shared state through the pointers into whichever record they lead to. Sorting is
// written only if there is a FollowSortingMap, and following only for an NPC; otherwise those
// fields keep what the record held before.
void Char::SaveCharacter(const CharacterFields& fields) const {
    *fields.walkSpeed = walkSpeedScale;
    *fields.runSpeed = runSpeedScale;
    *fields.idleAnim = idleAnimSprite;
    *fields.walkAnim = walkAnimSprite;
    *fields.talkAnim = talkAnimSprite;
    *fields.runAnim = runAnimSprite;
    *fields.speechLabel = speechLabel;
    *fields.displayLineID = displayLineID;
    *fields.targetNode = targetNode;
    *fields.prevNode = prevNode;
    *fields.isRunning = isRunning;
    // A path of the character's own is walked again from its nodes, not found by identity.
    *fields.pathID = activePath && activePath != ownPath ? IDOf(activePath.Get()) : 0;
    *fields.lastTargetNode = lastPathTargetNode;
    *fields.lastPrevNode = lastPathPrevNode;
    *fields.lastPathID = IDOf(lastPathActivePath.Get());
    *fields.lockDirection = lockDirection;
    *fields.spriteDirection = GetSpriteDirectionToSave();
    *fields.lockScale = lockScale;
    *fields.spriteScale = spriteScale;
    // The map is stored by identity, so a custom map without a ConstantID is saved as 0.
    // SaveHeadAndHands later relies on that value to warn about it.
    if (FollowSortingMap* follower = GetFollowSortingMap()) {
        *fields.lockSorting = follower->lockSorting;
        *fields.sortingOrder = follower->SortingOrder();
        *fields.sortingLayer = follower->SortingLayer();
        *fields.followSortingMap = follower->followSortingMap;
        *fields.customSortingMapID = IDOf(follower->customSortingMap.Get());
    }
    *fields.inCustomCharState = charState == CharState::Custom;
    *fields.spriteDirectionData = const_cast<Char*>(this)->GetSpriteDirectionData().SaveData();
    *fields.walkSound = AssetLoader::GetAssetInstanceID(walkSound.Get());
    *fields.runSound = AssetLoader::GetAssetInstanceID(runSound.Get());
    *fields.portraitGraphic = AssetLoader::GetAssetInstanceID(portraitIcon.texture.Get());
    *fields.pathAffectY = activePath && activePath->affectY;
    // A route of the character's own is kept by its nodes, so a load walks the same way on.
    bool onOwnRoute = activePath && activePath == ownPath && !ownPath->nodes.empty();
    *fields.pathData = onOwnRoute ? Serializer::CreatePathData(ownPath->nodes) : std::string();
    // The target's ID is written even when the target is a player. SavePlayerFollowing adjusts
    // these values afterwards for player records.
    if (const auto* npc = dynamic_cast<const NPC*>(this)) {
        *fields.followTargetID = IDOf(npc->followTarget.Get());
        *fields.followTargetIsPlayer = npc->followTargetIsPlayer;
        *fields.followFrequency = npc->followFrequency;
        *fields.followDistance = npc->followDistance;
        *fields.followDistanceMax = npc->followDistanceMax;
        *fields.followFaceWhenIdle = npc->followFaceWhenIdle;
        *fields.followRandomDirection = npc->followRandomDirection;
    }
}

// Applies a record in an order that matters: appearance and sounds first, then the old walk is
// ended, then the saved route is started, and last the remembered path and the following. Speeds
// are always overwritten, while empty names leave the current value.
void Char::LoadCharacter(const CharacterFields& fields) {
    recordLoadedForScene = true;
    walkSpeedScale = *fields.walkSpeed;
    runSpeedScale = *fields.runSpeed;
    if (!fields.idleAnim->empty()) {
        idleAnimSprite = *fields.idleAnim;
    }
    if (!fields.walkAnim->empty()) {
        walkAnimSprite = *fields.walkAnim;
    }
    if (!fields.talkAnim->empty()) {
        talkAnimSprite = *fields.talkAnim;
    }
    if (!fields.runAnim->empty()) {
        runAnimSprite = *fields.runAnim;
    }
    // The label and its line ID belong together, so with an empty label neither is applied.
    if (!fields.speechLabel->empty()) {
        SetName(*fields.speechLabel, *fields.displayLineID);
    }
    lockDirection = *fields.lockDirection;
    // The saved direction matters only while it is locked; an unlocked character keeps its present
    // one. The scale below follows the same rule.
    if (lockDirection && !fields.spriteDirection->empty()) {
        spriteDirection = *fields.spriteDirection;
    }
    lockScale = *fields.lockScale;
    if (lockScale) {
        spriteScale = *fields.spriteScale;
    }
    if (FollowSortingMap* follower = GetFollowSortingMap()) {
        // The map is looked up before the flag below is set, because that flag depends on whether
        // it was found.
        follower->customSortingMap = ConstantID::GetComponent<SortingMap>(*fields.customSortingMapID);
        // A map of its own that is no longer found, or none at all, leaves it following the scene's.
        follower->followSortingMap = *fields.followSortingMap || !follower->customSortingMap;
        follower->UpdateSortingMap();
        // A locked order is applied even without a saved layer name, in which case the layer stays
        // as it is. An unlocked record releases a lock that the character may hold from before the
        // load.
        if (*fields.lockSorting) {
            SetSorting(*fields.sortingOrder);
            if (!fields.sortingLayer->empty()) {
                SetSorting(*fields.sortingOrder, *fields.sortingLayer);
            }
        } else {
            ReleaseSorting();
        }
    }
    if (!fields.spriteDirectionData->empty()) {
        GetSpriteDirectionData().LoadData(*fields.spriteDirectionData);
    }
    // An asset that the name no longer finds, or no name, leaves the current one.
    if (Platform::AudioClipAsset* clip = ClipNamed(*fields.walkSound)) {
        walkSound = clip;
    }
    if (Platform::AudioClipAsset* clip = ClipNamed(*fields.runSound)) {
        runSound = clip;
    }
    if (!fields.portraitGraphic->empty()) {
        // The icon keeps its current texture if the saved one is not found.
        if (Platform::TextureAsset* portrait = AssetLoader::RetrieveTextures(*fields.portraitGraphic)) {
            portraitIcon.ReplaceTexture(portrait);
        }
    }
    // The record says where the character walks on, or that it stands: whatever it did before is over,
    // a path the player was held to included.
    if (activePath) {
        // EndPath cuts the character's own route to one node, so it has to run before the saved
        // nodes are put in. It may also leave the character slowing down, which Halt then turns
        // into standing still.
        EndPath();
    }
    Halt();
    std::vector<Platform::Vector3> route = Serializer::RestorePathData(*fields.pathData);
    Paths* path = ConstantID::GetComponent<Paths>(*fields.pathID);
    // The saved route of its own comes first, and the scene path is tried only if there is none.
    if (!route.empty() && ownPath) {
        // The nodes are put back directly instead of being searched anew, so that the saved target
        // and previous indices still refer to the same points.
        ownPath->nodes = route;
        ownPath->pathType = Tovel_PathType::ForwardOnly;
        ownPath->nodePause = 0.0f;
        // Checked here so that a target outside the restored nodes leaves the character standing
        // with an empty route, not with nodes that nothing follows.
        if (ownPath->IsValidNode(*fields.targetNode)) {
            SetPath(ownPath.Get(), *fields.targetNode, *fields.prevNode, *fields.pathAffectY);
            // SetPath has just derived the speed from the path's own setting, so the recorded one
            // must be applied after it.
            isRunning = *fields.isRunning;
        } else {
            ownPath->nodes.clear();
        }
    } else if (path) {
        // A node that does not exist on this path is refused by SetPath with a warning. No path is
        // active then, and the check below leaves the character idle.
        SetPath(path, *fields.targetNode, *fields.prevNode, *fields.pathAffectY);
        isRunning = *fields.isRunning;
    }
    if (!activePath && charState != CharState::Custom) {
        charState = CharState::Idle;
    }
    // Only now: ending the walk the character was on before the load remembers that walk as its last.
    if (Paths* lastPath = ConstantID::GetComponent<Paths>(*fields.lastPathID)) {
        SetLastPath(lastPath, *fields.lastTargetNode, *fields.lastPrevNode);
    }
    if (auto* npc = dynamic_cast<NPC*>(this)) {
        npc->followTargetIsPlayer = *fields.followTargetIsPlayer;
        npc->followFrequency = *fields.followFrequency;
        npc->followDistance = *fields.followDistance;
        npc->followDistanceMax = *fields.followDistanceMax;
        npc->followFaceWhenIdle = *fields.followFaceWhenIdle;
        npc->followRandomDirection = *fields.followRandomDirection;
        // The flag takes precedence over the ID, which is saved as 0 for a player following a
        // player. The target is whoever is the player at load time, and it becomes null if an
        // identity is not found.
        Char* target = *fields.followTargetIsPlayer ? KickStarter::player()
                                                    : ConstantID::GetComponent<Char>(*fields.followTargetID);
        npc->followTarget = target;
    }
}

Platform::Transform* Char::GetHandBone(Hand hand) const {
    return (hand == Hand::Left ? leftHandBone : rightHandBone).Get();
}

// The record is taken by value and handed back filled, so fields that are not written here keep
// what the caller put in them.
NPCData NPC::SaveData(NPCData npcData) const {
    SaveCharacter(FieldsOf(npcData));
    // The logical facing, which the drawn rotation turns towards.
    Platform::Vector3 rotation =
        Platform::Math::EulerAngles(Platform::Math::LookRotation(TransformForward()));
    npcData.RotX = rotation.x;
    npcData.RotY = rotation.y;
    npcData.RotZ = rotation.z;
    return npcData;
}

// The pointers from FieldsOf lead into the by-value parameter, which lives until the call ends.
// The saved rotation is not read here.
void NPC::LoadData(NPCData npcData) {
    LoadCharacter(FieldsOf(npcData));
}

PlayerData& Player::SaveData(PlayerData& playerData) const {
    playerData.playerID = ID;
    Platform::Vector3 position = GetTransform().Position();
    playerData.playerLocX = position.x;
    playerData.playerLocY = position.y;
    playerData.playerLocZ = position.z;
    // Only the turn about the vertical axis is kept for a player, again from the logical facing.
    playerData.playerRotY = Platform::Math::EulerAngles(Platform::Math::LookRotation(TransformForward())).y;
    // This must precede the next two calls. SaveHeadAndHands reads the customSortingMapID and
    // SavePlayerFollowing the followTargetID that are written here.
    SaveCharacter(FieldsOf(playerData));
    SaveHeadAndHands(playerData);
    SavePlayerFollowing(playerData);
    playerData.playerLockedPath = lockedPath;
    playerData.playerLockedPathReversing = lockedPathCanReverse;
    playerData.playerLockedPathType = static_cast<int>(lockedPathType);
    playerData.playerUpLock = upMovementLocked;
    playerData.playerDownLock = downMovementLocked;
    playerData.playerLeftlock = leftMovementLocked;
    playerData.playerRightLock = rightMovementLocked;
    // Stored as a number and cast back in LoadData, so renumbering the enum would change the
    // meaning of existing records.
    playerData.playerRunLock = static_cast<int>(runningLocked);
    playerData.playerFreeAimLock = freeAimLocked;
    playerData.playerIgnoreGravity = ignoreGravity;
    playerData.playerLockHotspotHeadTurning = lockHotspotHeadTurning;
    if (LevelStorage* storage = KickStarter::levelStorage()) {
        storage->SavePlayerData(*const_cast<Player*>(this), playerData);
    }
    return playerData;
}

void Player::LoadData(PlayerData& playerData) {
    // The record may carry a temporary position, so it is brought up to date before the position
    // and rotation are read from it.
    playerData.UpdateFromTempPosition(*this);
    // The player is placed before LoadCharacter starts the saved path, so the walk begins from the
    // saved spot and not from wherever the player stood.
    Teleport(playerData.PlayerPosition());
    SetRotation(playerData.playerRotY);
    LoadCharacter(FieldsOf(playerData));
    // Needs the path that LoadCharacter has just made active. Called earlier, it would find the
    // old path or none.
    RestoreLockedPath(playerData);
    LoadHeadAndHands(playerData);
    upMovementLocked = playerData.playerUpLock;
    downMovementLocked = playerData.playerDownLock;
    leftMovementLocked = playerData.playerLeftlock;
    rightMovementLocked = playerData.playerRightLock;
    runningLocked = static_cast<PlayerMoveLock>(playerData.playerRunLock);
    freeAimLocked = playerData.playerFreeAimLock;
    ignoreGravity = playerData.playerIgnoreGravity;
    lockHotspotHeadTurning = playerData.playerLockHotspotHeadTurning;
    if (LevelStorage* storage = KickStarter::levelStorage()) {
        storage->LoadPlayerData(*this, playerData);
    }
}

void Char::SaveHeadAndHands(PlayerData& playerData) const {
    // Cleared first, so that a record used before does not keep an earlier head target when there
    // is none now.
    playerData.isHeadTurning = false;
    playerData.headTargetID = 0;
    playerData.headTargetX = playerData.headTargetY = playerData.headTargetZ = 0.0f;
    if (headFacing == HeadFacing::Manual && headTurnTarget) {
        // The target can be found again only by its ID. With ID 0 the record keeps saying that the
        // head is not turning, and a warning names the object.
        if (int id = IDOf(headTurnTarget.Get())) {
            playerData.isHeadTurning = true;
            playerData.headTargetID = id;
            playerData.headTargetX = headTurnTargetOffset.x;
            playerData.headTargetY = headTurnTargetOffset.y;
            playerData.headTargetZ = headTurnTargetOffset.z;
        } else {
            TovelDebug::LogWarning("The Player's head-turning target Transform, " +
                                       headTurnTarget->Owner().name +
                                       ", was not saved because it has no Constant ID",
                                   const_cast<Char*>(this));
        }
    }
    playerData.leftHandIKState = leftHandIKController.CreateSaveData();
    playerData.rightHandIKState = rightHandIKController.CreateSaveData();
    FollowSortingMap* follower = GetFollowSortingMap();
    // Warns only when a custom map is really in use: one is set, the scene's map is not followed,
    // and SaveCharacter could store no ID for it.
    if (follower && !follower->followSortingMap && follower->customSortingMap &&
        playerData.customSortingMapID == 0) {
        TovelDebug::LogWarning("The Player's SortingMap, " + follower->customSortingMap->Owner().name +
                                   ", was not saved because it has no Constant ID",
                               const_cast<Char*>(this));
    }
}

void Char::LoadHeadAndHands(const PlayerData& playerData) {
    Platform::Transform* target = nullptr;
    if (playerData.isHeadTurning) {
        // Any object with the ID will do, since only its transform is needed; hence the lookup of
        // the identity component itself.
        if (auto* identity = ConstantID::GetComponent<ConstantID>(playerData.headTargetID)) {
            target = &identity->GetTransform();
        }
    }
    if (target) {
        SetHeadTurnTarget(target, {playerData.headTargetX, playerData.headTargetY, playerData.headTargetZ},
                          true, HeadFacing::Manual);
    } else {
        // Also reached when the saved target cannot be found, so the head does not go on following
        // a target from before the load.
        ClearHeadTurnTarget(true);
    }
    leftHandIKController.LoadData(playerData.leftHandIKState);
    rightHandIKController.LoadData(playerData.rightHandIKState);
}

// Corrects the following data that SaveCharacter has already put in the record. The distances and
// flags are left as written unless the player follows no one.
void Player::SavePlayerFollowing(PlayerData& playerData) const {
    // The active player follows no one, and a player following another player finds it by being one.
    if (IsActivePlayer() || !followTarget) {
        playerData.followTargetID = 0;
        playerData.followTargetIsPlayer = false;
        playerData.followFrequency = 0.0f;
        playerData.followDistance = 0.0f;
        playerData.followDistanceMax = 0.0f;
        playerData.followFaceWhenIdle = false;
        playerData.followRandomDirection = false;
        playerData.followAcrossScenes = false;
        return;
    }
    playerData.followAcrossScenes = false;
    // The ID is dropped for a player target, and LoadCharacter finds it through the flag instead.
    // Following across scenes is recorded only in this case; for other targets it stays false.
    if (followTargetIsPlayer) {
        playerData.followTargetID = 0;
        playerData.followAcrossScenes = followAcrossScenes;
    } else if (playerData.followTargetID == 0) {
        TovelDebug::LogWarning("Want to save follow data for " + GetName() + " but " +
                                   followTarget->Owner().name + " has no ID!",
                               const_cast<Player*>(this));
    }
}

// Holds the player to the loaded path again. The character's own route is excluded, so only a
// scene path that LoadCharacter made active can be locked.
void Player::RestoreLockedPath(const PlayerData& playerData) {
    Paths* path = GetPath();
    if (!playerData.playerLockedPath || !path || path == ownPath.Get()) {
        return;
    }
    // Read before locking, which may move the player along the path and change both nodes. They
    // are put back by the SetPath call at the end.
    int target = GetTargetNode();
    int previous = GetPreviousNode();
    path->pathType = Tovel_PathType::ForwardOnly;
    SetLockedPath(path, playerData.playerLockedPathReversing);
    // If the lock did not take hold, the player simply keeps walking the path as LoadCharacter set
    // it.
    if (!lockedPath) {
        return;
    }
    // Locking snaps to the nearest node; the record knows better where on the path the player stood.
    lockedPathType = static_cast<Tovel_PathType>(playerData.playerLockedPathType);
    Teleport(playerData.PlayerPosition());
    SetRotation(playerData.playerRotY);
    SetPath(path, target, previous);
}

} // namespace Tovel
