// Saving and loading of characters: the state a player record or a remembered character's record holds.

#include "core/asset_loader.h"
#include "core/kick_starter.h"
#include "platform/audio/audio_assets.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id.h"
#include "save/level_data.h"
#include "save/level_storage.h"
#include "save/player_data.h"
#include "save/remember/remember_records.h"
#include "world/characters/npc.h"
#include "world/characters/player.h"
#include "world/follow_sorting_map.h"
#include "world/navigation/paths.h"
#include "world/sorting_map.h"

namespace Tovel {

/// The character fields that a player record and a character record share, each under its own name.
struct CharacterFields {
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
};

namespace {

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
        &d.playerPathAffectY};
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
            &d.pathAffectY};
}

} // namespace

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
    if (!fields.speechLabel->empty()) {
        SetName(*fields.speechLabel, *fields.displayLineID);
    }
    lockDirection = *fields.lockDirection;
    if (lockDirection && !fields.spriteDirection->empty()) {
        spriteDirection = *fields.spriteDirection;
    }
    lockScale = *fields.lockScale;
    if (lockScale) {
        spriteScale = *fields.spriteScale;
    }
    if (FollowSortingMap* follower = GetFollowSortingMap()) {
        follower->followSortingMap = *fields.followSortingMap;
        follower->customSortingMap = ConstantID::GetComponent<SortingMap>(*fields.customSortingMapID);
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
        if (Platform::TextureAsset* portrait = AssetLoader::RetrieveTextures(*fields.portraitGraphic)) {
            portraitIcon.ReplaceTexture(portrait);
        }
    }
    if (Paths* lastPath = ConstantID::GetComponent<Paths>(*fields.lastPathID)) {
        SetLastPath(lastPath, *fields.lastTargetNode, *fields.lastPrevNode);
    }
    if (Paths* path = ConstantID::GetComponent<Paths>(*fields.pathID)) {
        isRunning = *fields.isRunning;
        SetPath(path, *fields.targetNode, *fields.prevNode, *fields.pathAffectY);
    } else {
        EndPath();
    }
    if (auto* npc = dynamic_cast<NPC*>(this)) {
        npc->followTargetIsPlayer = *fields.followTargetIsPlayer;
        npc->followFrequency = *fields.followFrequency;
        npc->followDistance = *fields.followDistance;
        npc->followDistanceMax = *fields.followDistanceMax;
        npc->followFaceWhenIdle = *fields.followFaceWhenIdle;
        npc->followRandomDirection = *fields.followRandomDirection;
        Char* target = *fields.followTargetIsPlayer ? KickStarter::player()
                                                    : ConstantID::GetComponent<Char>(*fields.followTargetID);
        npc->followTarget = target;
    }
}

Platform::Transform* Char::GetHandBone(Hand hand) const {
    return (hand == Hand::Left ? leftHandBone : rightHandBone).Get();
}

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

void NPC::LoadData(NPCData npcData) {
    LoadCharacter(FieldsOf(npcData));
}

PlayerData& Player::SaveData(PlayerData& playerData) const {
    playerData.playerID = ID;
    Platform::Vector3 position = GetTransform().Position();
    playerData.playerLocX = position.x;
    playerData.playerLocY = position.y;
    playerData.playerLocZ = position.z;
    playerData.playerRotY = Platform::Math::EulerAngles(Platform::Math::LookRotation(TransformForward())).y;
    SaveCharacter(FieldsOf(playerData));
    playerData.playerLockedPath = lockedPath;
    playerData.playerLockedPathReversing = lockedPathCanReverse;
    playerData.playerUpLock = upMovementLocked;
    playerData.playerDownLock = downMovementLocked;
    playerData.playerLeftlock = leftMovementLocked;
    playerData.playerRightLock = rightMovementLocked;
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
    playerData.UpdateFromTempPosition(*this);
    Teleport(playerData.PlayerPosition());
    SetRotation(playerData.playerRotY);
    LoadCharacter(FieldsOf(playerData));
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

} // namespace Tovel
