#pragma once
/// The playable character. ID 0 is the default player, -1 one placed by the author, and below -1 a local
/// player that belongs to one scene.

#include "world/characters/npc.h"

namespace Platform {
class Renderer;
}

namespace Tovel {

class DetectHotspots;
class FirstPersonCamera;
struct PlayerData;

enum class PlayerMoveLock : int { Free, AlwaysWalk, AlwaysRun, NoChange };
enum class PathSnapping : int { None, SnapToStart, SnapToNode, SnapToNearest };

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
    /// Takes the player out of play at once (hidden, out of the registries' events) and destroys it at
    /// the frame's end, through the scene changer when there is one.
    void RemoveFromScene();
    /// Switch the renderers found when the player was created off and on.
    void Hide();
    void Show();
    /// Writes the player's state into its record, the records of the objects under it included.
    PlayerData& SaveData(PlayerData& playerData) const;
    /// Takes the player's state from its record, and a start still pending in it.
    void LoadData(PlayerData& playerData);
    void _Update() override;
    void EndPath() override;
    using Char::EndPath;
    /// The active player with hotspot head turning locked drops a hotspot's target instead.
    void SetHeadTurnTarget(Platform::Transform* target, Platform::Vector3 offset, bool isInstant,
                           HeadFacing facing = HeadFacing::Manual) override;
    /// The first-person camera under the player, found when it was created; null for a player seen from
    /// outside.
    FirstPersonCamera* GetFirstPersonCamera() const;
    Platform::Transform* FirstPersonCameraTransform() const;
    /// Pitches the first-person camera to look at the point; nothing without one.
    void SetTilt(Platform::Vector3 lookAtPosition, bool isInstant);
    bool IsTilting() const;
    /// Whether every one of the four movement directions is locked.
    bool AllDirectionsLocked() const;
    /// Holds the player to a path under direct control, from the start node the snapping chooses: it
    /// walks on from there, facing the next node. Under other movement methods it warns and does nothing.
    void SetLockedPath(Paths* pathOb, bool canReverse = false, PathSnapping pathSnapping = PathSnapping::None,
                       int startingNode = 0);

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

protected:
    void OnCreate() override;
    /// A locked path is walked by its locked type while the player is in gameplay.
    bool FollowsLockedPath() const override;

private:
    std::vector<Platform::Ref<Platform::Renderer>> renderers;
    Platform::Ref<FirstPersonCamera> firstPersonCamera;
};

} // namespace Tovel
