#pragma once
/// The playable character. ID 0 is the default player, -1 one placed by the author, and below -1 a local
/// player that belongs to one scene.

#include "world/characters/npc.h"

namespace Tovel {

class DetectHotspots;

enum class PlayerMoveLock : int { Free, AlwaysWalk, AlwaysRun, NoChange };

class Player : public NPC {
    DESCRIBED(Player, NPC)

public:
    int ID = 0;
    /// Finds the hotspots near the player, where hotspots are detected by the player's vicinity.
    Platform::Ref<DetectHotspots> hotspotDetector;
    bool IsLocalPlayer() const { return ID < -1; }
    bool IsPlayer() const override { return true; }
    bool IsActivePlayer() const;
    /// A copy of a player template with that ID, in the active scene.
    static Player* SpawnFromTemplate(Player& playerTemplate, int ID);
    void RemoveFromScene();
    void _Update() override;
    void EndPath() override;
    using Char::EndPath;
    /// Whether every one of the four movement directions is locked.
    bool AllDirectionsLocked() const;

    bool lockedPath = false;
    bool lockedPathCanReverse = false;
    bool autoSyncHotspotState = true;
    PlayerMoveLock runningLocked = PlayerMoveLock::Free;
    bool upMovementLocked = false;
    bool downMovementLocked = false;
    bool leftMovementLocked = false;
    bool rightMovementLocked = false;
    bool freeAimLocked = false;
    bool jumpingLocked = false;
    bool lockHotspotHeadTurning = false;
    bool ignoreGravity = false;
};

} // namespace Tovel
