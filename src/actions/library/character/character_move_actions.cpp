// The character actions that walk: along a path, to a marker, and after another character.

#include "actions/library/character/character_actions.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_settings.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "platform/render/render_assets.h"
#include "platform/scene/runtime.h"
#include "platform/scene/transform.h"
#include "world/characters/char.h"
#include "world/characters/marker.h"
#include "world/characters/npc.h"
#include "world/characters/player.h"
#include "world/navigation/navigation_engine.h"
#include "world/navigation/paths.h"
#include "world/navigation_manager.h"

#include <cmath>

namespace Tovel {

namespace {

// Ends an earlier follow order, so that it does not compete with the movement about to be set.
// Players are turned away before the cast, because a player can also be held as an NPC, as
// ActionCharFollow::AssignValues does with the result of PlayerByID.
void StopFollowingIfNPC(Char& character) {
    if (character.IsPlayer()) {
        return;
    }
    if (NPC* npc = Platform::Cast<NPC>(&character)) {
        npc->StopFollowing();
    }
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
    // Either reference may come out null, so Run and Skip test both before using them.
    runtimeMovePath = Assign::File<Paths>(parameters, movePathParameterID, movePathID, movePath.Get());
    runtimeChar =
        ResolveCharacter(parameters, isPlayer, charToMoveParameterID, charToMoveID, charToMove.Get());
}

bool ActionCharMove::IsPlayerCharacter() const {
    // The flag answers even before AssignValues has run; a character chosen by reference counts
    // only once runtimeChar is set.
    return isPlayer || (runtimeChar && runtimeChar->IsPlayer());
}

// Returns -1 when no node is drawn, which callers take as "start the path the usual way". A draw
// needs an IsRandom path, startRandom and at least two nodes, since a single node leaves nothing
// to choose. Each call draws afresh, so the caller must pass one result to both Prepare and
// SetPath, or the character would be placed at one node and set off from another.
int ActionCharMove::DrawStartNode(const Paths& path) const {
    if (path.pathType != Tovel_PathType::IsRandom || !startRandom || path.nodes.size() <= 1) {
        return -1;
    }
    return Action::RandomSource().Range(0, static_cast<int>(path.nodes.size()));
}

// Places the character at the start of the path, and does nothing without doTeleport. The path
// must have at least one node, which Run and Skip check first, because nodes.back() is undefined
// on an empty vector.
void ActionCharMove::Prepare(Char& character, Paths& path, int startNode) {
    if (!doTeleport) {
        return;
    }
    const std::vector<Platform::Vector3>& nodes = path.nodes;
    if (startNode >= 0) {
        character.Teleport(nodes[static_cast<size_t>(startNode)]);
        return;
    }
    // A reversed path begins at its last node. With four nodes the character is put at nodes[3]
    // and looks towards nodes[2].
    if (path.pathType == Tovel_PathType::ReverseOnly) {
        character.Teleport(nodes.back());
        if (nodes.size() >= 3) {
            character.SetLookDirection(LookVector(nodes.back(), nodes[nodes.size() - 2]), true);
        }
        return;
    }
    // Other path types start from the position of the path object itself, facing along the first
    // stretch from nodes[0] to nodes[1].
    character.Teleport(path.Transform().Position());
    if (nodes.size() >= 2) {
        character.SetLookDirection(LookVector(nodes[0], nodes[1]), true);
    }
}

// The first call starts the chosen movement; while isRunning is set, later calls only poll it. A
// positive pause time asks to be called again, and 0 with isRunning cleared ends the action.
float ActionCharMove::Run() {
    Paths* path = runtimeMovePath.Get();
    if (path && path->GetComponent<Char>()) {
        LogWarning("Can't follow a Path attached to a Character!");
        isRunning = false;
        return 0.0f;
    }
    Char* character = runtimeChar.Get();
    // The wait lasts as long as the character is still on this very path. Reaching the end, or
    // being given another path, makes GetPath() differ and so finishes the action.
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
        // Only ForwardOnly and ReverseOnly paths come to an end that the polling above could
        // notice. For other types willWait is cleared before it is read below, so the action
        // starts the movement and finishes at once.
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
        // A player may be walking to a hotspot in order to use it, so that pending walk is
        // cancelled along with the path.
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
    // Reached by each case that does not wait, so isRunning never stays set for a movement that
    // nobody polls.
    isRunning = false;
    return 0.0f;
}

// Brings about the end result without the walk. The old path is ended first, then one-way paths
// put the character at their far end, while other types, which have no end, are simply started.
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
    // The path being resumed is known to the character, not to this action, so it is read back
    // after the call and then treated like a path given directly.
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
    // The far end of a reversed path is its beginning, so the character stands at the path object
    // and looks from nodes[1] to nodes[0], the direction of its last stretch.
    case Tovel_PathType::ReverseOnly:
        character->Teleport(path->Transform().Position());
        if (nodes.size() >= 2) {
            character->SetLookDirection(LookVector(nodes[1], nodes[0]), true);
        }
        break;
    case Tovel_PathType::ForwardOnly:
        // With nodes A, B and C the character ends at C, facing the way from B to C.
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

// The factories fill only the configured fields and hand ownership to the caller. AssignValues
// still has to run before Run or Skip, as those read the runtime references.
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
    // The same parameter and ID are tried as a hotspot first; a hotspot without a walk-to marker
    // falls through to the ordinary marker lookup.
    if (hotspot && hotspot->walkToMarker) {
        runtimeMarker = hotspot->walkToMarker;
    } else {
        runtimeMarker = Assign::File<Marker>(parameters, markerParameterID, markerID, marker.Get());
    }
    runtimeMaxTime = Assign::Float(parameters, maxTimeParameterID, maxTime);
    isFacingAfter = false;
}

// Dereferences runtimeMarker without a test, so callers must have checked it. In screen space the
// marker's position is converted to the matching point on the navigation mesh.
Platform::Vector3 ActionCharPathFind::Target() const {
    Platform::Vector3 target = runtimeMarker->Position();
    if (SceneSettings::ActInScreenSpace()) {
        target = VundGame::GetScreenNavMesh(target);
    }
    return target;
}

// Never returns an empty list: without pathfinding, without an engine, or when the engine finds no
// points, the route is the target alone. Skip relies on this when it calls route.back().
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

// The first call sets the character moving; with willWait, later calls watch the walk, then the
// time limit, then the final turn. Each way out goes through End, which clears isRunning so that
// the next run starts anew.
float ActionCharPathFind::Run() {
    Char* character = runtimeChar.Get();
    Marker* destination = runtimeMarker.Get();
    if (!isRunning) {
        if (!character || !destination) {
            return 0.0f;
        }
        isRunning = true;
        // The character walks on its own Paths component, so its type, speed and vertical setting
        // are prepared here before the points are handed over.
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
        // A character already within the threshold, 0.1 if there are no settings to ask, is
        // treated as having arrived and gets no new movement.
        if (Platform::Math::Distance(character->GetTransform().Position(), target) <= threshold) {
            return End();
        }
        character->MoveAlongPoints(Route(*character, target), speed == PathSpeed::Run, pathFind);
        // This comes after MoveAlongPoints because it changes the path that is then active. Height
        // is followed only for a direct, floating move, never with pathfinding.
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
    // An active path means that the character is still on its way.
    if (character->GetPath()) {
        if (doTimeLimit) {
            // The countdown started at runtimeMaxTime. With a limit of 2 and a deltaTime of 0.5 on
            // each pass, the fourth pass reaches 0 and ends the walk, either by jumping to the
            // marker through Skip or by stopping where the character stands.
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
        // isFacingAfter lets the turn be ordered once; further calls only wait for IsTurning() to
        // become false. AssignValues clears it for the next run.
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
    // The current walk and any follow order end before the character is placed, so that neither
    // goes on moving it afterwards.
    character->EndPath();
    StopFollowingIfNPC(*character);
    Platform::Vector3 target = Target();
    std::vector<Platform::Vector3> route = Route(*character, target);
    NavigationManager* navigation = KickStarter::navigationManager();
    // The condition is the one Route uses, so holes are reset only where the engine was asked for
    // points.
    if (pathFind && navigation && navigation->navigationEngine) {
        navigation->navigationEngine->ResetHoles(navigation->CurrentMesh());
    }
    // The arrival direction is that of the last stretch: for a route A, B, C it runs from B to C.
    // A route of one point has no earlier one, so the present position is used and must be read
    // before Teleport changes it.
    Platform::Vector3 from =
        route.size() > 1 ? route[route.size() - 2] : character->GetTransform().Position();
    Platform::Vector3 to = route.back();
    character->SetLookDirection(LookVector(from, to), true);
    character->Teleport(to);
    // The marker's direction is applied last, so it replaces the arrival direction.
    if (faceAfter) {
        character->SetLookDirection(destination->ForwardDirection(), true);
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
    // A player is looked up by ID only when player switching is allowed; otherwise the NPC
    // reference decides who follows.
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
    // Clearing the follower is how a refused request is cancelled, as Run does nothing without
    // one. The cast gives both pointers the same type for the comparison.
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
        // Judged by the leader itself, not by followPlayer, so the active player counts as such
        // even when chosen through charToFollow.
        bool leaderIsPlayer = leader == KickStarter::player();
        follower->FollowAssign(leader, leaderIsPlayer, updateFrequency, followDistance, followDistanceMax,
                               faceWhenIdle, randomDirection, followAcrossScenes);
    }
    return 0.0f;
}

// Hold object.

} // namespace Tovel
