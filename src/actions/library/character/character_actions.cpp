#include "actions/library/character/character_actions.h"

#include "core/asset_loader.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_settings.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/sound.h"
#include "platform/render/render_assets.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/level_data.h"
#include "save/player_data.h"
#include "save/save_system.h"
#include "world/characters/anim_engine.h"
#include "world/characters/char.h"
#include "world/characters/marker.h"
#include "world/characters/npc.h"
#include "world/characters/player.h"
#include "world/navigation/navigation_engine.h"
#include "world/navigation/paths.h"
#include "world/navigation_manager.h"
#include "world/sorting_map.h"

#include <cmath>

namespace Tovel {

Char* ResolveCharacter(const Parameters* parameters, bool isPlayer, int parameterID, int constantID,
                       Char* field) {
    if (isPlayer) {
        return KickStarter::player();
    }
    return Assign::File<Char>(parameters, parameterID, constantID, field);
}

namespace {

/// The way from one point to another as a character faces it: a 2D character faces in x and z.
Platform::Vector3 LookVector(Platform::Vector3 from, Platform::Vector3 to) {
    Platform::Vector3 d = to - from;
    return SceneSettings::IsEngine2D() ? Platform::Vector3(d.x, 0.0f, d.y)
                                       : Platform::Vector3(d.x, 0.0f, d.z);
}

void StopFollowingIfNPC(Char& character) {
    if (character.IsPlayer()) {
        return;
    }
    if (NPC* npc = Platform::Cast<NPC>(&character)) {
        npc->StopFollowing();
    }
}

/// A player given by ID that is not in play: its record; null for the active player, when players are
/// not switched, or without a record.
std::shared_ptr<PlayerData> InactivePlayerRecord(bool isPlayer, int playerID) {
    SettingsManager* settings = KickStarter::settingsManager();
    SaveSystem* saveSystem = KickStarter::saveSystem();
    if (!isPlayer || playerID < 0 || !settings || settings->playerSwitching != PlayerSwitching::Allow ||
        !saveSystem) {
        return nullptr;
    }
    Player* active = KickStarter::player();
    if (active && active->ID == playerID) {
        return nullptr;
    }
    return saveSystem->GetPlayerData(playerID);
}

} // namespace

// Move along path.

void ActionCharMove::Describe(Platform::Type<ActionCharMove>& type) {
    FIELDS(type, movePathMethod, isPlayer, playerID, playerParameterID, charToMove, charToMoveID,
           charToMoveParameterID, movePath, movePathID, movePathParameterID, stopInstantly, doTeleport,
           startRandom);
}
DEFINE_TYPE(ActionCharMove)

void ActionCharMove::AssignValues(const Parameters* parameters) {
    runtimeMovePath = Assign::File<Paths>(parameters, movePathParameterID, movePathID, movePath.Get());
    runtimeChar =
        ResolveCharacter(parameters, isPlayer, charToMoveParameterID, charToMoveID, charToMove.Get());
}

bool ActionCharMove::IsPlayerCharacter() const {
    return isPlayer || (runtimeChar && runtimeChar->IsPlayer());
}

int ActionCharMove::DrawStartNode(const Paths& path) const {
    if (path.pathType != Tovel_PathType::IsRandom || !startRandom || path.nodes.size() <= 1) {
        return -1;
    }
    return Action::RandomSource().Range(0, static_cast<int>(path.nodes.size()));
}

void ActionCharMove::Prepare(Char& character, Paths& path, int startNode) {
    if (!doTeleport) {
        return;
    }
    const std::vector<Platform::Vector3>& nodes = path.nodes;
    if (startNode >= 0) {
        character.Teleport(nodes[static_cast<size_t>(startNode)]);
        return;
    }
    if (path.pathType == Tovel_PathType::ReverseOnly) {
        character.Teleport(nodes.back());
        if (nodes.size() >= 3) {
            character.SetLookDirection(LookVector(nodes.back(), nodes[nodes.size() - 2]), true);
        }
        return;
    }
    character.Teleport(path.Transform().Position());
    if (nodes.size() >= 2) {
        character.SetLookDirection(LookVector(nodes[0], nodes[1]), true);
    }
}

float ActionCharMove::Run() {
    Paths* path = runtimeMovePath.Get();
    if (path && path->GetComponent<Char>()) {
        LogWarning("Can't follow a Path attached to a Character!");
        isRunning = false;
        return 0.0f;
    }
    Char* character = runtimeChar.Get();
    if (isRunning) {
        // A character destroyed during the wait ends it.
        if (character && path && character->GetPath() == path) {
            return defaultPauseTime;
        }
        isRunning = false;
        return 0.0f;
    }
    if (!character) {
        return 0.0f;
    }
    isRunning = true;
    StopFollowingIfNPC(*character);
    switch (movePathMethod) {
    case MovePathMethod::MoveOnNewPath: {
        if (!path || path->nodes.empty()) {
            isRunning = false;
            return 0.0f;
        }
        int startNode = DrawStartNode(*path);
        Prepare(*character, *path, startNode);
        if (willWait && path->pathType != Tovel_PathType::ForwardOnly &&
            path->pathType != Tovel_PathType::ReverseOnly) {
            willWait = false;
            LogWarning("Cannot pause while character moves along a linear path, as this will create an "
                       "indefinite cutscene.");
        }
        if (startNode >= 0) {
            character->SetPath(path, startNode, 0);
        } else {
            character->SetPath(path);
        }
        if (willWait) {
            return defaultPauseTime;
        }
        break;
    }
    case MovePathMethod::StopMoving:
        character->EndPath();
        if (character->IsPlayer()) {
            PlayerInteraction* interaction = KickStarter::playerInteraction();
            if (interaction && interaction->GetHotspotMovingTo()) {
                interaction->StopMovingToHotspot();
            }
        }
        if (stopInstantly) {
            character->Halt(true);
        }
        break;
    case MovePathMethod::ResumeLastSetPath:
        character->ResumeLastPath();
        break;
    }
    isRunning = false;
    return 0.0f;
}

void ActionCharMove::Skip() {
    Char* character = runtimeChar.Get();
    if (!character) {
        return;
    }
    character->EndPath(runtimeMovePath.Get(), true);
    StopFollowingIfNPC(*character);
    if (movePathMethod == MovePathMethod::StopMoving) {
        return;
    }
    if (movePathMethod == MovePathMethod::ResumeLastSetPath) {
        character->ResumeLastPath();
        runtimeMovePath = character->GetPath();
    }
    Paths* path = runtimeMovePath.Get();
    if (!path || path->nodes.empty()) {
        return;
    }
    const std::vector<Platform::Vector3>& nodes = path->nodes;
    switch (path->pathType) {
    case Tovel_PathType::ReverseOnly:
        character->Teleport(path->Transform().Position());
        if (nodes.size() >= 2) {
            character->SetLookDirection(LookVector(nodes[1], nodes[0]), true);
        }
        break;
    case Tovel_PathType::ForwardOnly:
        character->Teleport(nodes.back());
        if (nodes.size() >= 2) {
            character->SetLookDirection(LookVector(nodes[nodes.size() - 2], nodes.back()), true);
        }
        break;
    default: {
        int startNode = DrawStartNode(*path);
        Prepare(*character, *path, startNode);
        if (!isPlayer) {
            if (startNode >= 0) {
                character->SetPath(path, startNode, 0);
            } else {
                character->SetPath(path);
            }
        }
        break;
    }
    }
}

std::unique_ptr<ActionCharMove> ActionCharMove::CreateNew_NewPath(Char* character, Paths* path,
                                                                  bool teleportToStart) {
    auto action = std::make_unique<ActionCharMove>();
    action->movePathMethod = MovePathMethod::MoveOnNewPath;
    action->charToMove = character;
    action->movePath = path;
    action->doTeleport = teleportToStart;
    return action;
}

std::unique_ptr<ActionCharMove> ActionCharMove::CreateNew_StopMoving(Char* character, bool stopInstantly) {
    auto action = std::make_unique<ActionCharMove>();
    action->movePathMethod = MovePathMethod::StopMoving;
    action->charToMove = character;
    action->stopInstantly = stopInstantly;
    return action;
}

std::unique_ptr<ActionCharMove> ActionCharMove::CreateNew_ResumeLastPath(Char* character) {
    auto action = std::make_unique<ActionCharMove>();
    action->movePathMethod = MovePathMethod::ResumeLastSetPath;
    action->charToMove = character;
    return action;
}

// Move to point.

void ActionCharPathFind::Describe(Platform::Type<ActionCharPathFind>& type) {
    FIELDS(type, isPlayer, playerID, playerParameterID, charToMove, charToMoveID, charToMoveParameterID,
           marker, markerID, markerParameterID, speed, pathFind, doFloat, doTimeLimit, maxTime,
           maxTimeParameterID, onReachTimeLimit, faceAfter);
}
DEFINE_TYPE(ActionCharPathFind)

void ActionCharPathFind::AssignValues(const Parameters* parameters) {
    runtimeChar =
        ResolveCharacter(parameters, isPlayer, charToMoveParameterID, charToMoveID, charToMove.Get());
    // A hotspot named as the destination sends the character to its walk-to marker.
    Hotspot* hotspot = Assign::File<Hotspot>(parameters, markerParameterID, markerID, nullptr);
    if (hotspot && hotspot->walkToMarker) {
        runtimeMarker = hotspot->walkToMarker;
    } else {
        runtimeMarker = Assign::File<Marker>(parameters, markerParameterID, markerID, marker.Get());
    }
    runtimeMaxTime = Assign::Float(parameters, maxTimeParameterID, maxTime);
    isFacingAfter = false;
}

Platform::Vector3 ActionCharPathFind::Target() const {
    Platform::Vector3 target = runtimeMarker->Position();
    if (SceneSettings::ActInScreenSpace()) {
        target = VundGame::GetScreenNavMesh(target);
    }
    return target;
}

std::vector<Platform::Vector3> ActionCharPathFind::Route(Char& character, Platform::Vector3 target) const {
    NavigationManager* navigation = KickStarter::navigationManager();
    if (pathFind && navigation && navigation->navigationEngine) {
        std::vector<Platform::Vector3> route = navigation->navigationEngine->GetPointsArray(
            character.GetTransform().Position(), target, &character);
        if (!route.empty()) {
            return route;
        }
    }
    return {target};
}

float ActionCharPathFind::End() {
    isRunning = false;
    return 0.0f;
}

float ActionCharPathFind::Run() {
    Char* character = runtimeChar.Get();
    Marker* destination = runtimeMarker.Get();
    if (!isRunning) {
        if (!character || !destination) {
            return 0.0f;
        }
        isRunning = true;
        Paths* ownPath = character->GetComponent<Paths>();
        if (!ownPath) {
            TovelDebug::LogWarning("Cannot move a character with no Paths component", character);
            return End();
        }
        StopFollowingIfNPC(*character);
        ownPath->pathType = Tovel_PathType::ForwardOnly;
        ownPath->pathSpeed = speed;
        ownPath->affectY = true;
        Platform::Vector3 target = Target();
        SettingsManager* settings = KickStarter::settingsManager();
        float threshold = settings ? settings->GetDestinationThreshold(0.1f) : 0.1f;
        if (Platform::Math::Distance(character->GetTransform().Position(), target) <= threshold) {
            return End();
        }
        character->MoveAlongPoints(Route(*character, target), speed == PathSpeed::Run, pathFind);
        if (Paths* active = character->GetPath()) {
            active->affectY = !pathFind && doFloat;
        }
        if (willWait) {
            currentTimer = runtimeMaxTime;
            return defaultPauseTime;
        }
        return End();
    }
    // The character or the marker destroyed during the wait ends it.
    if (!character || !destination) {
        return End();
    }
    if (character->GetPath()) {
        if (doTimeLimit) {
            currentTimer -= Platform::Runtime::Current().time.deltaTime;
            if (currentTimer <= 0.0f) {
                if (onReachTimeLimit == OnReachTimeLimit::TeleportToDestination) {
                    Skip();
                } else {
                    character->EndPath();
                }
                return End();
            }
        }
        return defaultPauseTime;
    }
    if (faceAfter) {
        if (!isFacingAfter) {
            isFacingAfter = true;
            character->SetLookDirection(destination->ForwardDirection(), false);
            return defaultPauseTime;
        }
        if (character->IsTurning()) {
            return defaultPauseTime;
        }
    }
    return End();
}

void ActionCharPathFind::Skip() {
    Char* character = runtimeChar.Get();
    Marker* destination = runtimeMarker.Get();
    if (!character || !destination) {
        return;
    }
    character->EndPath();
    StopFollowingIfNPC(*character);
    Platform::Vector3 target = Target();
    std::vector<Platform::Vector3> route = Route(*character, target);
    NavigationManager* navigation = KickStarter::navigationManager();
    if (pathFind && navigation && navigation->navigationEngine) {
        navigation->navigationEngine->ResetHoles(navigation->CurrentMesh());
    }
    Platform::Vector3 from =
        route.size() > 1 ? route[route.size() - 2] : character->GetTransform().Position();
    Platform::Vector3 to = route.back();
    character->SetLookDirection(LookVector(from, to), true);
    character->Teleport(to);
    if (faceAfter) {
        character->SetLookDirection(destination->ForwardDirection(), true);
    }
}

// Face object.

void ActionCharFace::Describe(Platform::Type<ActionCharFace>& type) {
    FIELDS(type, isPlayer, playerID, playerParameterID, charToMove, charToMoveID, charToMoveParameterID,
           faceType, isInstant, faceObject, faceObjectID, faceObjectParameterID, facePlayer, facePlayerID,
           copyRotation, lookUpDown, stopLooking, lookAtHead);
}
DEFINE_TYPE(ActionCharFace)

void ActionCharFace::AssignValues(const Parameters* parameters) {
    runtimeCharToMove =
        ResolveCharacter(parameters, isPlayer, charToMoveParameterID, charToMoveID, charToMove.Get());
    if (facePlayer) {
        Player* player = KickStarter::player();
        runtimeFaceObject = player ? &player->Owner() : nullptr;
    } else {
        runtimeFaceObject = Assign::File(parameters, faceObjectParameterID, faceObjectID, faceObject.Get());
    }
}

namespace {

/// Where a hotspot on the object is to be looked at: its centre point, unless that only places its icon,
/// else its facing position; none without a hotspot.
std::optional<Platform::Vector3> HotspotAim(const Platform::SceneObject& object) {
    const Hotspot* hotspot = object.GetComponent<Hotspot>();
    if (!hotspot) {
        return std::nullopt;
    }
    if (hotspot->centrePoint && hotspot->centrePointOverrides != CentrePointOverrides::IconPositionOnly) {
        return hotspot->centrePoint->Position();
    }
    return hotspot->GetFacingPosition();
}

} // namespace

void ActionCharFace::FaceHead(Char& character, bool instant) {
    if (stopLooking) {
        character.ClearHeadTurnTarget(instant, HeadFacing::Manual);
        return;
    }
    Platform::SceneObject& target = *runtimeFaceObject;
    Platform::Transform* aim = &target.GetTransform();
    Platform::Vector3 offset{0.0f};
    if (lookAtHead) {
        Char* targetCharacter = target.GetComponent<Char>();
        if (targetCharacter && targetCharacter->neckBone) {
            aim = targetCharacter->neckBone.Get();
        } else if (targetCharacter) {
            TovelDebug::Log("Cannot look at " + targetCharacter->GetName() +
                            "'s head as their 'Neck bone' has not been defined.");
        }
    } else if (std::optional<Platform::Vector3> hotspotAim = HotspotAim(target)) {
        offset = *hotspotAim - aim->Position();
    }
    character.SetHeadTurnTarget(aim, offset, instant, HeadFacing::Manual);
}

void ActionCharFace::FaceBody(Char& character, bool instant) {
    if (!instant) {
        character.EndPath();
    }
    Platform::SceneObject& target = *runtimeFaceObject;
    if (isPlayer && character.IsPlayer()) {
        SettingsManager* settings = KickStarter::settingsManager();
        bool firstPerson = settings && settings->IsInFirstPerson();
        bool noMovement = settings && settings->movementMethod == MovementMethod::None;
        if ((lookUpDown && firstPerson) || noMovement) {
            static_cast<Player&>(character).SetTilt(
                HotspotAim(target).value_or(target.GetTransform().Position()), instant);
        }
    }
    Platform::Vector3 look;
    if (copyRotation) {
        const Marker* targetMarker = target.GetComponent<Marker>();
        look = targetMarker ? targetMarker->ForwardDirection() : target.GetTransform().Forward();
    } else {
        Platform::Vector3 aim = HotspotAim(target).value_or(target.GetTransform().Position());
        Platform::Vector3 self = character.GetTransform().Position();
        look = SceneSettings::ActInScreenSpace() ? VundGame::GetScreenDirection(self, aim)
                                                 : Platform::Vector3(0.0f);
        // Without a camera to measure on, the screen gives no direction: the world's is the best there is.
        if (Platform::Math::Magnitude(look) <= 0.0f) {
            look = LookVector(self, aim);
        }
    }
    character.SetLookDirection(look, instant);
}

bool ActionCharFace::Face(bool instant) {
    Char* character = runtimeCharToMove.Get();
    if (!character) {
        return false;
    }
    if (!runtimeFaceObject && !(faceType == CharFaceType::Head && stopLooking)) {
        return false;
    }
    if (faceType == CharFaceType::Head) {
        FaceHead(*character, instant);
    } else {
        FaceBody(*character, instant);
    }
    return true;
}

float ActionCharFace::Run() {
    Char* character = runtimeCharToMove.Get();
    if (!isRunning) {
        if (!Face(isInstant)) {
            return 0.0f;
        }
        if (isInstant || !willWait) {
            return 0.0f;
        }
        isRunning = true;
        return defaultPauseTime;
    }
    if (character) {
        bool moving = faceType == CharFaceType::Head ? character->IsMovingHead() : character->IsTurning();
        if (moving) {
            return defaultPauseTime;
        }
    }
    SettingsManager* settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    bool firstPerson = settings && settings->movementMethod == MovementMethod::FirstPerson;
    if (faceType == CharFaceType::Body && isPlayer && lookUpDown && firstPerson && input) {
        input->ClearFreeAimInput();
    }
    isRunning = false;
    return 0.0f;
}

void ActionCharFace::Skip() {
    Face(true);
}

// Face direction.

void ActionCharFaceDirection::Describe(Platform::Type<ActionCharFaceDirection>& type) {
    FIELDS(type, isPlayer, playerID, charToMove, charToMoveID, charToMoveParameterID, direction,
           directionParameterID, relativeTo, isInstant);
}
DEFINE_TYPE(ActionCharFaceDirection)

void ActionCharFaceDirection::AssignValues(const Parameters* parameters) {
    runtimeChar =
        ResolveCharacter(parameters, isPlayer, charToMoveParameterID, charToMoveID, charToMove.Get());
    runtimeDirection = static_cast<CharDirection>(
        Assign::Integer(parameters, directionParameterID, static_cast<int>(direction)));
}

void ActionCharFaceDirection::Face(Char& character, bool instant) {
    if (!instant) {
        character.EndPath();
    }
    Platform::Vector3 look = VundGame::GetCharLookVector(
        runtimeDirection, relativeTo == RelativeTo::Character ? &character : nullptr);
    character.SetLookDirection(look, instant);
}

float ActionCharFaceDirection::Run() {
    Char* character = runtimeChar.Get();
    if (!isRunning) {
        if (!character) {
            return 0.0f;
        }
        Face(*character, isInstant);
        if (isInstant || !willWait) {
            return 0.0f;
        }
        isRunning = true;
        return defaultPauseTime;
    }
    if (character && character->IsTurning()) {
        return defaultPauseTime;
    }
    isRunning = false;
    return 0.0f;
}

void ActionCharFaceDirection::Skip() {
    if (Char* character = runtimeChar.Get()) {
        Face(*character, true);
    }
}

// NPC follow.

void ActionCharFollow::Describe(Platform::Type<ActionCharFollow>& type) {
    FIELDS(type, followType, npcToMove, npcToMoveID, npcToMoveParameterID, movePlayer, movePlayerID,
           charToFollow, charToFollowID, charToFollowParameterID, followPlayer, followPlayerID,
           updateFrequency, followDistance, followDistanceMax, faceWhenIdle, randomDirection,
           followAcrossScenes);
}
DEFINE_TYPE(ActionCharFollow)

void ActionCharFollow::AssignValues(const Parameters* parameters) {
    SettingsManager* settings = KickStarter::settingsManager();
    bool switching = settings && settings->playerSwitching == PlayerSwitching::Allow;
    NPC* follower = nullptr;
    if (movePlayer && switching) {
        follower = Assign::PlayerByID(parameters, -1, movePlayerID);
    } else {
        follower = Assign::File<NPC>(parameters, npcToMoveParameterID, npcToMoveID, npcToMove.Get());
    }
    Char* leader = nullptr;
    if (followType == FollowType::StartFollowing) {
        leader = followPlayer ? KickStarter::player()
                              : Assign::File<Char>(parameters, charToFollowParameterID, charToFollowID,
                                                   charToFollow.Get());
    }
    if (follower && leader && static_cast<Char*>(follower) == leader) {
        LogWarning("The character " + follower->GetName() + " cannot follow themselves!");
        follower = nullptr;
    } else if (follower && follower == KickStarter::player()) {
        LogWarning("The active Player cannot follow another character.");
        follower = nullptr;
    }
    runtimeNpcToMove = follower;
    runtimeCharToFollow = leader;
}

float ActionCharFollow::Run() {
    NPC* follower = runtimeNpcToMove.Get();
    if (!follower) {
        return 0.0f;
    }
    if (followType == FollowType::StopFollowing) {
        follower->StopFollowing();
    } else if (Char* leader = runtimeCharToFollow.Get()) {
        bool leaderIsPlayer = leader == KickStarter::player();
        follower->FollowAssign(leader, leaderIsPlayer, updateFrequency, followDistance, followDistanceMax,
                               faceWhenIdle, randomDirection, followAcrossScenes);
    }
    return 0.0f;
}

// Hold object.

void ActionCharHold::Describe(Platform::Type<ActionCharHold>& type) {
    FIELDS(type, charHoldMethod, ikHoldMethod, hand, objectToHold, objectToHoldID, objectToHoldParameterID,
           isPlayer, playerID, playerParameterID, _char, _charID, localEulerAngles,
           localEulerAnglesParameterID, ikTransitionCurve);
}
DEFINE_TYPE(ActionCharHold)

void ActionCharHold::AssignValues(const Parameters* parameters) {
    Platform::SceneObject* object =
        Assign::File(parameters, objectToHoldParameterID, objectToHoldID, objectToHold.Get());
    // An object that is not in play (a template) is held as a fresh copy.
    if (object && !object->ActiveInHierarchy()) {
        if (!loadedObject) {
            loadedObject = &Platform::Instantiate(*object);
        }
        object = loadedObject.Get();
    }
    runtimeObjectToHold = object;
    runtimeChar = isPlayer ? KickStarter::player() : Assign::File<Char>(_charID, _char.Get());
    runtimeLocalEulerAngles = Assign::Vector3(parameters, localEulerAnglesParameterID, localEulerAngles);
}

void ActionCharHold::Hold(bool instant) {
    Char* character = runtimeChar.Get();
    if (!character) {
        LogWarning("No character assigned!");
        return;
    }
    AnimEngine* engine = character->GetAnimEngine();
    if (!engine || !engine->ActionCharHoldPossible()) {
        return;
    }
    Platform::SceneObject* object = runtimeObjectToHold.Get();
    if (charHoldMethod == CharHoldMethod::ParentObjectToHand) {
        if (object && character->HoldObject(object, hand)) {
            object->GetTransform().SetLocalEulerAngles(runtimeLocalEulerAngles);
        }
        return;
    }
    if (!engine->IKEnabled()) {
        return;
    }
    IKLimbController& controller =
        hand == Hand::Left ? character->LeftHandIKController() : character->RightHandIKController();
    switch (ikHoldMethod) {
    case IKHoldMethod::SetTarget:
        if (object) {
            controller.AddTarget(&object->GetTransform(), &ikTransitionCurve, instant);
        }
        break;
    case IKHoldMethod::Release:
        controller.Clear(instant);
        break;
    case IKHoldMethod::ReleaseInstantly:
        controller.Clear(true);
        break;
    }
}

float ActionCharHold::Run() {
    Hold(false);
    return 0.0f;
}

void ActionCharHold::Skip() {
    Hold(true);
}

// Switch portrait.

void ActionCharPortrait::Describe(Platform::Type<ActionCharPortrait>& type) {
    FIELDS(type, _char, constantID, parameterID, isPlayer, playerID, newPortraitGraphic);
}
DEFINE_TYPE(ActionCharPortrait)

void ActionCharPortrait::AssignValues(const Parameters* parameters) {
    runtimeChar = ResolveCharacter(parameters, isPlayer, parameterID, constantID, _char.Get());
}

float ActionCharPortrait::Run() {
    if (!newPortraitGraphic) {
        return 0.0f;
    }
    if (std::shared_ptr<PlayerData> record = InactivePlayerRecord(isPlayer, playerID)) {
        record->playerPortraitGraphic = AssetLoader::GetAssetInstanceID(newPortraitGraphic.Get());
        return 0.0f;
    }
    if (Char* character = runtimeChar.Get()) {
        character->portraitIcon.ReplaceTexture(newPortraitGraphic.Get());
    }
    return 0.0f;
}

// Rename.

void ActionCharRename::Describe(Platform::Type<ActionCharRename>& type) {
    FIELDS(type, _char, _charID, isPlayer, playerID, newName, lineID);
}
DEFINE_TYPE(ActionCharRename)

void ActionCharRename::AssignValues(const Parameters* parameters) {
    runtimeChar = ResolveCharacter(parameters, isPlayer, -1, _charID, _char.Get());
}

float ActionCharRename::Run() {
    if (newName.empty()) {
        return 0.0f;
    }
    if (std::shared_ptr<PlayerData> record = InactivePlayerRecord(isPlayer, playerID)) {
        record->playerSpeechLabel = newName;
        record->playerDisplayLineID = lineID;
        return 0.0f;
    }
    if (Char* character = runtimeChar.Get()) {
        character->SetName(newName, lineID);
    }
    return 0.0f;
}

// Change rendering.

void ActionCharRender::Describe(Platform::Type<ActionCharRender>& type) {
    FIELDS(type, _char, constantID, parameterID, isPlayer, playerID, renderLock_sorting, mapType,
           sortingOrder, sortingOrderParameterID, sortingLayer, sortingLayerParameterID, renderLock_scale,
           scale, scaleParameterID, renderLock_direction, direction, directionParameterID,
           renderLock_sortingMap, sortingMap, sortingMapConstantID, sortingMapParameterID, setNewDirections,
           spriteDirectionData);
}
DEFINE_TYPE(ActionCharRender)

void ActionCharRender::AssignValues(const Parameters* parameters) {
    runtimeChar = ResolveCharacter(parameters, isPlayer, parameterID, constantID, _char.Get());
    runtimeSortingOrder = Assign::Integer(parameters, sortingOrderParameterID, sortingOrder);
    runtimeSortingLayer = Assign::String(parameters, sortingLayerParameterID, sortingLayer);
    runtimeScale = Assign::Integer(parameters, scaleParameterID, scale);
    runtimeDirection = static_cast<CharDirection>(
        Assign::Integer(parameters, directionParameterID, static_cast<int>(direction)));
    runtimeSortingMap =
        Assign::File<SortingMap>(parameters, sortingMapParameterID, sortingMapConstantID, sortingMap.Get());
}

float ActionCharRender::Run() {
    Char* character = runtimeChar.Get();
    if (!character) {
        return 0.0f;
    }
    if (renderLock_sorting == RenderLock::Set) {
        if (mapType == SortingMapType::SortingLayer) {
            character->SetSorting(0, runtimeSortingLayer);
        } else {
            character->SetSorting(runtimeSortingOrder);
        }
    } else if (renderLock_sorting == RenderLock::Release) {
        character->ReleaseSorting();
    }
    if (AnimEngine* engine = character->GetAnimEngine()) {
        engine->ActionCharRenderRun(*this);
    }
    return 0.0f;
}

} // namespace Tovel
