#pragma once
/// Acting on the player character: handing control to another player, locking parts of its control,
/// binding direct movement to a path, moving a player who is not in play, and asking who is in control.

#include "actions/action.h"
#include "save/player_data.h"

namespace Tovel {

class Paths;
class PlayerStart;
class Player;
enum class PlayerMoveLock : int;
enum class PathSnapping : int;
enum class ChooseSceneBy : int;

enum class LockType : int { Enabled, Disabled, NoChange };

/// Kept for older data: how a switch used to place the new player and what became of the old one.
enum class NewPlayerPosition : int {
    ReplaceCurrentPlayer,
    ReplaceNPC,
    AppearAtMarker,
    AppearInOtherScene,
    ReplaceAssociatedNPC
};
enum class OldPlayer : int { RemoveFromScene, ReplaceWithNPC, ReplaceWithAssociatedNPC };

class ActionPlayerSwitch : public Action {
    DESCRIBED(ActionPlayerSwitch, Action)

public:
    ActionPlayerSwitch()
        : Action(ActionCategory::Player, "Switch", "Hands control to another playable character.") {}
    void Upgrade() override;
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    int playerID = 0;
    int playerIDParameterID = -1;
    /// The new player receives the current inventory.
    bool keepInventory = false;
    bool alwaysSnapCamera = true;
    /// Cover the screen while the scene changes.
    bool assignScreenOverlay = false;
    bool stopOldMoving = false;
    bool stopNewMoving = false;
    /// The new player takes the place of the old one, which leaves.
    bool takeOldPlayerPosition = false;
    NewPlayerPosition newPlayerPosition = NewPlayerPosition::ReplaceNPC;
    OldPlayer oldPlayer = OldPlayer::RemoveFromScene;

private:
    void TakeOldPlayersPlace(Player& oldPlayer);
    void SwitchByRecord(Player* oldPlayer);
    /// Makes the new player the active one; the camera it brings is snapped or undone as asked.
    void BringIn(bool snapCamera);

    int runtimePlayerID = 0;
};

class ActionPlayerLock : public Action {
    DESCRIBED(ActionPlayerLock, Action)

public:
    ActionPlayerLock();
    float Run() override;

    LockType doUpLock = LockType::NoChange;
    LockType doDownLock = LockType::NoChange;
    LockType doLeftLock = LockType::NoChange;
    LockType doRightLock = LockType::NoChange;
    PlayerMoveLock doRunLock;
    LockType doJumpLock = LockType::NoChange;
    LockType freeAimLock = LockType::NoChange;
    LockType cursorState = LockType::NoChange;
    LockType doGravityLock = LockType::NoChange;
    LockType doHotspotHeadTurnLock = LockType::NoChange;
    /// A path to lock direct movement to; none: no change.
    Platform::Ref<Paths> movePath;
    bool lockedPathCanReverse = false;

private:
    void LockPath(Player& player, bool movementUnchanged);
};

class ActionPlayerLockPath : public Action {
    DESCRIBED(ActionPlayerLockPath, Action)

public:
    ActionPlayerLockPath()
        : Action(ActionCategory::Player, "Lock to Path", "Binds the player's direct movement to a path.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    static std::unique_ptr<ActionPlayerLockPath> CreateNew(Paths* path);

    /// Release the player from a locked path instead.
    bool unlock = false;
    Platform::Ref<Paths> movePath;
    int movePathConstantID = 0;
    int movePathParameterID = -1;
    bool lockedPathCanReverse = false;
    PathSnapping pathSnapping{};
    int snapNodeIndex = 0;
    int snapNodeIndexParameterID = -1;

private:
    Platform::Ref<Paths> runtimeMovePath;
    int runtimeSnapNodeIndex = 0;
};

class ActionPlayerTeleportInactive : public Action {
    DESCRIBED(ActionPlayerTeleportInactive, Action)

public:
    ActionPlayerTeleportInactive()
        : Action(ActionCategory::Player, "Teleport inactive",
                 "Moves the stored position of a player not in play.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    int playerID = 0;
    int playerIDParameterID = -1;
    bool moveToCurrentScene = true;
    TeleportPlayerStartMethod teleportPlayerStartMethod = TeleportPlayerStartMethod::SceneDefault;
    Platform::Ref<PlayerStart> newTransform;
    int newTransformConstantID = 0;
    int newTransformParameterID = -1;
    ChooseSceneBy chooseSceneBy{};
    int newSceneIndex = 0;
    std::string newSceneName;

private:
    int runtimePlayerID = 0;
    Platform::Ref<PlayerStart> runtimePlayerStart;
};

class ActionPlayerCheck : public ActionCheck {
    DESCRIBED(ActionPlayerCheck, ActionCheck)

public:
    ActionPlayerCheck()
        : ActionCheck(ActionCategory::Player, "Check", "Checks which player is in control.") {}
    void AssignValues(const Parameters* parameters) override;
    bool CheckCondition() override;

    int playerID = 0;
    int playerIDParameterID = -1;

private:
    int runtimePlayerID = 0;
};

} // namespace Tovel
