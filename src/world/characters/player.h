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
    /// Looks for the first-person camera under the player again, as after one was added.
    void FindFirstPersonCamera();
    Platform::Transform* FirstPersonCameraTransform() const;
    /// Pitches the first-person camera to look at the point; nothing without one.
    void SetTilt(Platform::Vector3 lookAtPosition, bool isInstant);
    bool IsTilting() const;
    /// Turns the player about its up axis by the keys, -1 to 1, at its turn speed.
    void TankTurn(float intensity);
    void StopTankTurning() override;
    float GetTurnFloat() const override;
    bool CanBeDirectControlled() const override;
    /// Whether the player walks to a hotspot to use it.
    bool IsMovingToHotspot() const;
    bool IsFollowingActivePlayerAcrossScenes() const { return followAcrossScenes && followTargetIsPlayer; }
    /// The keys push a player held to a path along it this frame; without that it stands.
    void SteerLockedPath() { lockedPathSteered = true; }
    /// Whether every one of the four movement directions is locked.
    bool AllDirectionsLocked() const;
    /// Holds the player to a path under direct control, from the start node the snapping chooses: it
    /// walks on from there, facing the next node. Under other movement methods it warns and does nothing.
    void SetLockedPath(Paths* pathOb, bool canReverse = false, PathSnapping pathSnapping = PathSnapping::None,
                       int startingNode = 0);

    bool lockedPath = false;
    bool lockedPathCanReverse = false;
    /// Flipped by the "ToggleRun" button: direct control then runs unless "Run" is held.
    bool toggleRun = false;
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
    /// Under direct movement whose speed follows the stick, a half-pushed stick walks slower.
    float Accelerate() override;
    /// A locked path is walked by its locked type while the player is in gameplay.
    bool FollowsLockedPath() const override;

private:
    /// A record saved while the player was held to a path holds it to that path again.
    void RestoreLockedPath(const PlayerData& playerData);
    /// Who an inactive player follows, as far as a record can say.
    void SavePlayerFollowing(PlayerData& playerData) const;
    std::vector<Platform::Ref<Platform::Renderer>> renderers;
    /// -1 to 1 while the keys turn the player tank style, 0 otherwise.
    float tankTurnFloat = 0.0f;
    bool lockedPathSteered = false;
    Platform::Ref<FirstPersonCamera> firstPersonCamera;
};

} // namespace Tovel
