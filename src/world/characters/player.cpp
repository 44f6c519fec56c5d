/*
 * Runs the playable character: spawning and removal, visibility, first-person tilt, path-locked
 * movement, tank turning and jumping. The active player goes through its own update, while any
 * other player behaves as an NPC that follows and evades. A path lock spans several methods:
 * SetLockedPath sets it up, SteerLockedPath has to be called anew for every frame of walking,
 * _Update turns that into moving or slowing down, and EndPath releases it. Settings, game state
 * and input are looked up through KickStarter at each use and may be absent.
 */
#include "world/characters/player.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "interface/dialog.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "platform/render/renderer.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/save_system.h"
#include "world/cameras/first_person_camera.h"
#include "world/navigation/paths.h"

#include <algorithm>
#include <cmath>

namespace Tovel {

void Player::Describe(Platform::Type<Player>& type) {
    FIELDS(type, ID, autoSyncHotspotState, runningLocked, upMovementLocked, downMovementLocked,
           leftMovementLocked, rightMovementLocked, freeAimLocked, jumpingLocked, lockHotspotHeadTurning);
}
DEFINE_TYPE(Player)

Player* Player::SpawnFromTemplate(Player& playerTemplate, int ID) {
    auto& copy = Platform::Instantiate(playerTemplate.Owner());
    copy.name = playerTemplate.Owner().name;
    Player* spawned = copy.GetComponent<Player>();
    if (!spawned) {
        return nullptr;
    }
    // The ID has to be in place before the record is assigned, since AssignPlayerData is handed
    // nothing but the player.
    spawned->ID = ID;
    // A player given an ID takes what its record holds.
    if (SaveSystem* saveSystem = KickStarter::saveSystem()) {
        saveSystem->AssignPlayerData(*spawned);
    }
    // Named by the object: on a first run the language is chosen only after the player is spawned, so a
    // name in the player's language could still be the other language's.
    TovelDebug::Log("Spawned instance of Player '" + copy.name + "'.", spawned);
    // Raised last, so listeners meet a player that already has its ID and its saved state.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnPlayerSpawn(spawned);
    }
    return spawned;
}

void Player::RemoveFromScene() {
    // Listeners are told first, while the player still holds its objects and is still visible.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnPlayerRemove(this);
    }
    if (Dialog* dialog = KickStarter::dialog()) {
        dialog->EndSpeechByCharacter(this);
    }
    LeftHandIKController().Clear(true);
    RightHandIKController().Clear(true);
    // Detached so that the held objects are not destroyed along with the player's hierarchy.
    for (Platform::Ref<Platform::SceneObject>* held : {&leftHandHeldObject, &rightHandHeldObject}) {
        if (Platform::SceneObject* object = held->Get()) {
            object->SetParent(nullptr, true);
        }
        held->Reset();
    }
    // Deletion may come later than this call, so the renderers go off now.
    Hide();
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->ScheduleForDeletion(&Owner());
    } else {
        Platform::Destroy(&Owner());
    }
}

void Player::OnCreate() {
    // Collected once, inactive children included. Renderers that come under the player later, such
    // as those of an object put in its hand, are not touched by Hide and Show.
    for (Platform::Renderer* renderer :
         Owner().GetComponentsInChildren<Platform::Renderer>(Platform::IncludeInactive::Yes)) {
        renderers.emplace_back(renderer);
    }
    FindFirstPersonCamera();
    SettingsManager* settings = KickStarter::settingsManager();
    // The missing camera is reported but creation goes on; the camera code below checks for null.
    if (!firstPersonCamera && settings && settings->movementMethod == MovementMethod::FirstPerson) {
        TovelDebug::LogError("Could not find a FirstPersonCamera script on the Player - one is necessary for "
                             "first-person movement.",
                             this);
    }
    NPC::OnCreate();
}

void Player::FindFirstPersonCamera() {
    firstPersonCamera = Owner().GetComponentInChildren<FirstPersonCamera>(Platform::IncludeInactive::Yes);
}

FirstPersonCamera* Player::GetFirstPersonCamera() const {
    return firstPersonCamera.Get();
}

Platform::Transform* Player::FirstPersonCameraTransform() const {
    return firstPersonCamera ? &firstPersonCamera->GetTransform() : nullptr;
}

void Player::SetTilt(Platform::Vector3 lookAtPosition, bool isInstant) {
    FirstPersonCamera* camera = firstPersonCamera.Get();
    if (!camera) {
        return;
    }
    // The pitch that points the camera's forward at the point: down is positive, as the camera turns
    // about its local x.
    Platform::Vector3 eye = camera->GetTransform().Position();
    Platform::Vector3 to = lookAtPosition - eye;
    float flat = std::sqrt(to.x * to.x + to.z * to.z);
    // A point exactly at the eye gives no direction, so the pitch stays as it is. A point straight
    // above still works and gives -90.
    if (flat <= 0.0f && to.y == 0.0f) {
        return;
    }
    // For a point 1.6 below the eye and 1.6 away across the ground, atan2 gives -45 and the pitch
    // becomes 45, looking down.
    float angle = -std::atan2(to.y, flat) * Platform::Math::Rad2Deg;
    camera->SetPitch(angle, isInstant);
}

bool Player::IsTilting() const {
    return firstPersonCamera && firstPersonCamera->IsTilting();
}

void Player::Hide() {
    for (const Platform::Ref<Platform::Renderer>& renderer : renderers) {
        // The reference is empty when the renderer has been destroyed since the player was
        // created.
        if (renderer) {
            renderer->SetEnabled(false);
        }
    }
}

// Every renderer still alive is enabled, including one that was already off before Hide.
void Player::Show() {
    for (const Platform::Ref<Platform::Renderer>& renderer : renderers) {
        if (renderer) {
            renderer->SetEnabled(true);
        }
    }
}

bool Player::IsActivePlayer() const {
    return KickStarter::player() == this;
}

bool Player::AllDirectionsLocked() const {
    return upMovementLocked && downMovementLocked && leftMovementLocked && rightMovementLocked;
}

void Player::_Update() {
    // NPC::_Update would make the active player follow and step aside, so that path is left to
    // inactive players; the active one ends in BaseUpdate instead.
    if (!IsActivePlayer()) {
        NPC::_Update();
        return;
    }
    StateHandler* handler = KickStarter::stateHandler();
    bool inGameplay = handler && handler->IsInGameplay();
    // Under direct control a player held to a path walks along it only while the keys push it on.
    bool lockedHeld = lockedPath && inGameplay && !lockedPathSteered;
    // The push lasts one update. Input has to call SteerLockedPath again before the next one, or
    // the player slows to a stop on the path.
    lockedPathSteered = false;
    if (activePath && !pausePath && !IsTurningBeforeWalking() && !lockedHeld) {
        SettingsManager* settings = KickStarter::settingsManager();
        // Straight-to-cursor walks by a path only for a tap or a hotspot, and the hold steers otherwise.
        bool pointAndClick = !settings || settings->movementMethod == MovementMethod::PointAndClick ||
                             settings->movementMethod == MovementMethod::None ||
                             settings->movementMethod == MovementMethod::StraightToCursor;
        // In gameplay under direct control, an unlocked path sets the player moving only on the
        // way to a hotspot; otherwise the keys decide. Outside gameplay any path does, and a
        // Custom state is not overwritten.
        if ((!inGameplay || lockedPath || pointAndClick || IsMovingToHotspot()) &&
            charState != CharState::Custom) {
            charState = CharState::Move;
        }
    } else if (lockedHeld && charState == CharState::Move) {
        StartDecelerating();
    } else if (charState == CharState::Move && !activePath && !inGameplay &&
               !(handler && handler->IsPaused())) {
        // Outside gameplay no keys end a walk started by direct control, so it is slowed here.
        // While paused the state is kept, so the walk can resume.
        StartDecelerating();
    }
    if (FirstPersonCamera* camera = firstPersonCamera.Get()) {
        camera->_UpdateFPCamera();
    }
    if (inGameplay && motionControl == MotionControl::Automatic && !jumpingLocked) {
        PlayerInput* input = KickStarter::playerInput();
        if (input && input->InputGetButtonDown("Jump")) {
            Jump();
        }
    }
    BaseUpdate();
}

void Player::SetLockedPath(Paths* pathOb, bool canReverse, PathSnapping pathSnapping, int startingNode) {
    SettingsManager* settings = KickStarter::settingsManager();
    bool direct = settings && settings->movementMethod == MovementMethod::Direct;
    if (!settings || !(direct || settings->movementMethod == MovementMethod::FirstPerson)) {
        TovelDebug::LogWarning("Path-constrained player movement is only available with Direct control.",
                               this);
        return;
    }
    if (!pathOb) {
        return;
    }
    Platform::Transform& transform = GetTransform();
    // None and SnapToNearest both start from the node nearest the player; they differ in that None
    // leaves the player where it stands.
    int startNode = pathSnapping == PathSnapping::SnapToStart  ? 0
                    : pathSnapping == PathSnapping::SnapToNode ? startingNode
                                                               : pathOb->GetNearestNode(transform.Position());
    // The index is checked before anything changes, so a refused lock leaves the player as it was.
    if (!pathOb->IsValidNode(startNode)) {
        TovelDebug::LogWarning("Cannot lock Player to path '" + pathOb->Owner().name +
                                   "' - invalid node index " + std::to_string(startNode),
                               this);
        return;
    }
    lockedPath = true;
    // Remembered because EndPath writes this type back to the path when the lock ends.
    lockedPathType = pathOb->pathType;
    // Turning back is limited to Direct movement; a first-person lock runs one way even when
    // canReverse is passed.
    lockedPathCanReverse = canReverse && direct;
    isRunning = pathOb->pathSpeed == PathSpeed::Run;

    Platform::Vector3 start = pathOb->nodes[static_cast<size_t>(startNode)];
    if (pathSnapping != PathSnapping::None) {
        // A path that ignores height must not lift or drop the player, so the snap keeps its own
        // y, or its own z in a 2D scene.
        if (!pathOb->affectY) {
            if (SceneSettings::IsEngine2D()) {
                start.z = transform.Position().z;
            } else {
                start.y = transform.Position().y;
            }
        }
        Teleport(start);
    }

    int lastNode = static_cast<int>(pathOb->nodes.size()) - 1;
    int nextNode = startNode + 1;
    if (startNode == lastNode) {
        // On a loop of five nodes, a start at node 4 goes on to node 0.
        if (pathOb->pathType == Tovel_PathType::Loop) {
            nextNode = 0;
        } else {
            // Nothing lies past the end: the player stays on the last node until it turns back.
            nextNode = lastNode;
            if (!lockedPathCanReverse) {
                TovelDebug::LogWarning(
                    "Cannot lock Player to path '" + pathOb->Owner().name + "' - node index " +
                        std::to_string(startNode) +
                        " is the end of the path, and bi-directional movement is disabled.",
                    this);
            }
        }
    }
    SetPath(pathOb, nextNode, startNode);

    Platform::Vector3 toTarget = pathOb->nodes[static_cast<size_t>(nextNode)] - transform.Position();
    if (SceneSettings::IsEngine2D()) {
        toTarget = Platform::Vector3(toTarget.x, 0.0f, toTarget.y);
    }
    // A player snapped onto the last node has itself as target; the zero vector gives no
    // direction, so it keeps its facing.
    if (Platform::Math::Dot(toTarget, toTarget) > 1e-12f) {
        SetLookDirection(toTarget, false);
    }
}

void Player::TankTurn(float intensity) {
    intensity = Platform::Math::Clamp(intensity, -1.0f, 1.0f);
    // Kept for GetTurnFloat, which reports the key turn for as long as it is not zero.
    tankTurnFloat = intensity;
    // A full key turns a player of the default turn speed by 140 degrees a second.
    float degrees =
        intensity * turnSpeed * 20.0f * static_cast<float>(Platform::Runtime::Current().time.deltaTime);
    Platform::Vector3 forward = TransformForward();
    // The yaw comes from the current facing, where +z is 0 and +x is 90. With turnSpeed 7,
    // intensity -0.5 and a frame of 0.02 seconds, -1.4 degrees are added.
    SetRotation(std::atan2(forward.x, forward.z) * Platform::Math::Rad2Deg + degrees);
}

void Player::StopTankTurning() {
    tankTurnFloat = 0.0f;
}

float Player::GetTurnFloat() const {
    // With no key turn, the base character reports its own turning.
    return tankTurnFloat != 0.0f ? tankTurnFloat : Char::GetTurnFloat();
}

bool Player::CanBeDirectControlled() const {
    StateHandler* handler = KickStarter::stateHandler();
    SettingsManager* settings = KickStarter::settingsManager();
    if (!handler || !settings || handler->gameState() != GameState::Normal) {
        return false;
    }
    bool direct = settings->movementMethod == MovementMethod::Direct ||
                  settings->movementMethod == MovementMethod::FirstPerson;
    // One locked direction is enough to refuse direct control, unlike AllDirectionsLocked, which
    // needs all four.
    return direct && !upMovementLocked && !downMovementLocked && !leftMovementLocked && !rightMovementLocked;
}

bool Player::IsMovingToHotspot() const {
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    return interaction && interaction->GetHotspotMovingTo();
}

float Player::Accelerate() {
    float target = NPC::Accelerate();
    SettingsManager* settings = KickStarter::settingsManager();
    StateHandler* handler = KickStarter::stateHandler();
    PlayerInput* input = KickStarter::playerInput();
    if (settings && handler && input && settings->movementMethod == MovementMethod::Direct &&
        settings->magnitudeAffectsDirect && handler->IsInGameplay() && !IsMovingToHotspot()) {
        // Capped at 1, because two keys held together can give a vector longer than 1, which would
        // raise the speed below instead of lowering it.
        float magnitude = std::min(Platform::Math::Magnitude(input->GetMoveKeys()), 1.0f);
        // The reduction is an amount, not a share of the speed: a stick at 0.4 takes off 0.3, a
        // full push nothing.
        target -= (1.0f - magnitude) * 0.5f;
    }
    return target;
}

bool Player::FollowsLockedPath() const {
    StateHandler* handler = KickStarter::stateHandler();
    return lockedPath && handler && handler->IsInGameplay();
}

void Player::EndPath() {
    if (lockedPath) {
        // The type is put back before the base call, while activePath still points to the path
        // that was locked.
        if (activePath) {
            activePath->pathType = lockedPathType;
        }
        lockedPath = false;
    }
    Char::EndPath();
}

void Player::SetHeadTurnTarget(Platform::Transform* target, Platform::Vector3 offset, bool isInstant,
                               HeadFacing facing) {
    // Targets set for another reason than a hotspot pass through, as do hotspot targets of an
    // inactive player.
    if (facing == HeadFacing::Hotspot && lockHotspotHeadTurning && IsActivePlayer()) {
        ClearHeadTurnTarget(false, HeadFacing::Hotspot);
        return;
    }
    Char::SetHeadTurnTarget(target, offset, isInstant, facing);
}

} // namespace Tovel
