// A character walking: moving to a point or along points, following, pausing and ending a path, reaching
// its nodes and the node commands and events on the way, and halting.
#include "world/characters/char.h"

#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "actions/action_list_kinds.h"
#include "actions/action_list_manager.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/tovel_debug.h"
#include "platform/object/type.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/navigation/navigation_engine.h"
#include "world/navigation/paths.h"
#include "world/navigation_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tovel {

// Following a path.

void Char::MoveToPoint(Platform::Vector3 point, bool run, bool usePathfinding) {
    // Without a navigation engine, or when pathfinding is not asked for, the route is the bare
    // target point and periodic refreshing stays off. With an engine, the route may be renewed
    // while it is walked.
    NavigationManager* navigation = KickStarter::navigationManager();
    if (usePathfinding && navigation && navigation->navigationEngine) {
        MoveAlongPoints(navigation->navigationEngine->GetPointsArray(GetTransform().Position(), point, this),
                        run, true);
        return;
    }
    MoveAlongPoints({point}, run, false);
}

// Turns a list of points into the character's own route. An empty list returns before anything is
// touched, so a failed search leaves the path being walked as it was.
void Char::MoveAlongPoints(const std::vector<Platform::Vector3>& pointData, bool run, bool allowUpdating) {
    if (pointData.empty()) {
        return;
    }
    if (!ownPath) {
        TovelDebug::LogError(Owner().name + " cannot pathfind without a Paths component", this);
        return;
    }
    // The nodes have to be in place first, because SetPath picks the starting node from their
    // number and checks it against them.
    ownPath->BuildNavPath(pointData);
    SetPath(ownPath.Get(), run ? PathSpeed::Run : PathSpeed::Walk);
    SettingsManager* settings = KickStarter::settingsManager();
    float frequency = settings ? settings->pathfindUpdateFrequency : 0.0f;
    // This must come after SetPath, which resets the timer to zero. A frequency of 0.5 arms a
    // refresh in half a second. Zero and -1 both keep PathUpdate from refreshing, since it only
    // counts down a value above zero.
    pathfindUpdateTime = allowUpdating ? std::max(0.0f, frequency) : -1.0f;
}

// Chooses the starting node from the kind of path: node 1 on the character's own route, the last
// node on a reverse-only path, otherwise node 0. A reverse-only path of five nodes starts at 4.
void Char::SetPath(Paths* pathOb) {
    if (!pathOb) {
        return;
    }
    int first = (pathOb == ownPath.Get()) ? 1 : 0;
    if (pathOb->pathType == Tovel_PathType::ReverseOnly) {
        first = static_cast<int>(pathOb->nodes.size()) - 1;
    }
    // Also catches the empty path, where the reverse-only case above has just produced -1. The
    // overload that takes a speed and nodes then turns the empty path away.
    if (pathOb->nodes.size() <= 1) {
        first = 0;
    }
    SetPath(pathOb, pathOb->pathSpeed, first, 0);
}

void Char::SetPath(Paths* pathOb, PathSpeed speed) {
    if (!pathOb) {
        return;
    }
    // A one-node path that the character already stands on is dropped before any state changes, so
    // no event is raised and no current walk is replaced. In 2D a difference in depth alone does
    // not count as distance.
    if (pathOb->nodes.size() == 1) {
        Platform::Vector3 offset = pathOb->nodes[0] - GetTransform().Position();
        if (Is2D()) {
            offset.z = 0.0f;
        }
        if (Platform::Math::Magnitude(offset) < 0.001f) {
            return;
        }
    }
    int first = (pathOb == ownPath.Get()) ? 1 : 0;
    if (pathOb->nodes.size() <= 1) {
        first = 0;
    }
    SetPath(pathOb, speed, first, 0);
}

void Char::SetPath(Paths* pathOb, int node, int previous) {
    if (pathOb) {
        SetPath(pathOb, pathOb->pathSpeed, node, previous);
    }
}

// The flag is stored on the path object itself, not on the character, so it stays in force for
// later walks along the same path.
void Char::SetPath(Paths* pathOb, int node, int previous, bool affectY) {
    if (pathOb) {
        pathOb->affectY = affectY;
        SetPath(pathOb, pathOb->pathSpeed, node, previous);
    }
}

// The overloads above all end here. This one validates the node, swaps the path in, resets the
// per-walk state and announces the change. A rejected call returns before the swap, so the
// previous path keeps going.
void Char::SetPath(Paths* pathOb, PathSpeed speed, int node, int previous) {
    // A path without nodes, or a node outside it, would be read past its end below.
    if (!pathOb || pathOb->nodes.empty() || !pathOb->IsValidNode(node)) {
        if (pathOb) {
            TovelDebug::LogWarning("Invalid node target - cannot update pathfinding on " + Owner().name,
                                   this);
        }
        return;
    }
    // Only a change of path drops a pause and the node list being waited for. Setting the path
    // that is already active, as a refreshed route does, keeps them.
    if (pathOb != activePath.Get()) {
        nodeActionList = {};
        pendingNodeCutscene = {};
        pendingNodeAsset = {};
        pausePath = false;
    }
    // The path and target node must be stored before the turn below, because TurnBeforeWalking
    // reads activePath.
    activePath = pathOb;
    targetNode = node;
    prevNode = previous;
    // A reverse-only walk finishes at the path object's own position, the others at the last node.
    exactDestination = pathOb->pathType == Tovel_PathType::ReverseOnly ? pathOb->GetTransform().Position()
                                                                       : pathOb->nodes.back();
    isExactLerping = false;
    exactLastDistance = std::numeric_limits<float>::infinity();
    SettingsManager* settings = KickStarter::settingsManager();
    // Turning first applies only at the start of the character's own route. While it is already
    // moving, it also requires periodic refreshing to be off: with a frequency of 0.5 the route is
    // set anew twice a second, and each time would begin another turn.
    bool canTurnFirst =
        turnBeforeWalking && pathOb == ownPath.Get() && targetNode < 2 && pathOb->nodes.size() > 1 &&
        (charState != CharState::Move || !settings || settings->pathfindUpdateFrequency <= 0.0f);
    if (canTurnFirst) {
        TurnBeforeWalking();
    }
    isRunning = speed == PathSpeed::Run;
    // A custom state does not survive the start of a path, so a caller who wants it back has to
    // set it again afterwards.
    if (charState == CharState::Custom) {
        charState = CharState::Idle;
    }
    pathfindUpdateTime = 0.0f;
    // Raised after the path, nodes and speed are set, so a listener that queries the character
    // sees the new walk.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnCharacterSetPath(this, pathOb);
    }
}

void Char::TurnBeforeWalking() {
    if (!activePath || activePath->nodes.size() < 2) {
        return;
    }
    // Retro movement stops outright before the turn instead of turning on the move.
    if (retroPathfinding && (charState == CharState::Move || charState == CharState::Decelerate)) {
        charState = CharState::Idle;
    }
    Platform::Vector3 difference = activePath->nodes[1] - GetTransform().Position();
    // Look directions lie on the ground plane, so in 2D the screen's y becomes z: a difference of
    // (3, 4, 0) gives a look of (3, 0, 4).
    Platform::Vector3 look = Is2D() ? Platform::Vector3(difference.x, 0.0f, difference.y) : difference;
    SetLookDirection(look, false);
    isTurningBeforeWalking = true;
    Turn(false);
}

// The flag only records that such a turn was begun. The answer becomes false once the turn is
// within turningAngleThreshold, even while the flag is still up.
bool Char::IsTurningBeforeWalking() const {
    return isTurningBeforeWalking && IsTurning(turningAngleThreshold);
}

// The distance below which PathUpdate counts a node as reached. It depends on isRunning, so it can
// change within one walk when the character drops from running to walking.
float Char::ReachThreshold() const {
    if (retroPathfinding) {
        return 0.01f;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    float threshold = settings ? settings->GetDestinationThreshold(0.1f) : 0.2f;
    if (isRunning && motionControl == MotionControl::Automatic) {
        float r = runSpeedScale / Divisor(walkSpeedScale);
        // A runner needs more room to stop, and less of it the harder it brakes. With run speed 6
        // and walk speed 2, r is 3: a deceleration of 1 scales the threshold by 2.9, 10 by 2, and
        // 20 or more by 1.
        threshold *= r + ((1.0f - r) / 20.0f) * Platform::Math::Clamp(DecelerationRate(), 1.0f, 20.0f);
    }
    return threshold;
}

// One step of following the path: wait out a pause, refresh the route if due, steer towards the
// target node, and on reaching it run its command, pause or pick the next node. It only steers and
// chooses nodes; the position is not changed here except by a loop's teleport in SetNextNodes.
void Char::PathUpdate() {
    if (!activePath || activePath->nodes.empty()) {
        return;
    }
    if (pausePath) {
        double now = Platform::Runtime::Current().time.time;
        // A node list that has not started yet holds the character until the node's pause has
        // passed. StartNodeList clears the pending entries, so the next update goes on to the
        // branch that waits for the running list.
        if (pendingNodeCutscene || pendingNodeAsset) {
            if (now >= nodeListStartTime) {
                StartNodeList(pendingNodeCutscene.Get(), pendingNodeAsset.Get());
            }
            return;
        }
        if (ActionList* list = nodeActionList.Get()) {
            // The walk goes on once the node's list has ended.
            if (!ActionListManager::IsListRunning(list)) {
                SetNextNodes(true);
            }
            return;
        }
        // A plain pause, or a node list that gave nothing to wait for, ends by the clock alone.
        if (now > pausePathTime) {
            SetNextNodes(true);
        }
        return;
    }
    if (!activePath->IsValidNode(targetNode)) {
        TovelDebug::LogWarning("Invalid node target - cannot update pathfinding on " + Owner().name, this);
        EndPath();
        return;
    }
    if (pathfindUpdateTime > 0.0f) {
        pathfindUpdateTime -= FrameTime();
        if (pathfindUpdateTime <= 0.0f) {
            // Zeroed before the search, so that a search which finds no points leaves refreshing
            // off. A successful one arms the timer again through MoveAlongPoints.
            pathfindUpdateTime = 0.0f;
            // Only the character's own route is recalculated. A path laid out in the scene is
            // followed by its nodes as they are.
            if (activePath.Get() == ownPath.Get()) {
                MoveToPoint(activePath->nodes.back(), isRunning, true);
                // Setting the route raises an event, and a listener may end the path there. The
                // nodes read below would then belong to no path.
                if (!activePath) {
                    return;
                }
            }
        }
    }
    Platform::Vector3 target = activePath->nodes[static_cast<size_t>(targetNode)];
    Platform::Vector3 v = target - GetTransform().Position();
    if (Is2D()) {
        // The character moves only in x and y, so a node at another depth counts as reached over it.
        v.z = 0.0f;
        moveDirection = Platform::Math::Normalize(Platform::Vector3(v.x, v.y, 0.0f));
        SetLookDirection(Platform::Vector3(v.x, 0.0f, v.y), false);
    } else {
        // On the ground the character walks where it faces, so it bends round as it turns to the node.
        SetLookDirection(v, false);
        // With affectY the character heads straight for the node, height included. Without it the
        // movement follows the facing.
        if (activePath->affectY) {
            moveDirection = Platform::Math::Normalize(v);
        } else {
            SetMoveDirectionAsForward();
        }
    }
    // On the ground, height is ignored unless the path affects it. For an offset of (0.1, 2, 0)
    // the distance is 0.1, which a threshold of 0.2 accepts; with affectY it is about 2 and the
    // walk continues.
    float distance = Is2D() || activePath->affectY
                         ? Platform::Math::Magnitude(v)
                         : Platform::Math::Magnitude(Platform::Vector3(v.x, 0.0f, v.z));
    bool nextIsLast = activePath->WillStopAtNextNode(targetNode);
    // Slows to a walk only when the node ahead is a stop, not at nodes passed in between. This
    // precedes the threshold check, so the smaller walking threshold already applies in the same
    // update.
    if (isRunning && distance > 0.0f && distance < runDistanceThreshold && nextIsLast) {
        isRunning = false;
    }
    if (distance >= ReachThreshold()) {
        lastDist = distance;
        return;
    }
    Paths* path = activePath.Get();
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnCharacterReachNode(this, path, targetNode);
    }
    // A listener may have changed or ended the path; the new one is followed from the next frame.
    if (activePath.Get() != path) {
        return;
    }
    // The command list may be shorter than the node list; nodes beyond its end have no command.
    if (targetNode < static_cast<int>(path->nodeCommands.size())) {
        NodeCommand& command = path->nodeCommands[static_cast<size_t>(targetNode)];
        // The character is handed to the command first, so that the command can act on whoever
        // reached the node. The path is compared again afterwards because that call may have
        // changed it.
        command.SetParameter(path->commandSource, &Owner());
        if (activePath.Get() != path) {
            return;
        }
        // A pausing command takes over the node's own pause: the time becomes the delay before its
        // list starts, and the walk resumes when the list ends. A command with no list of the
        // path's source type falls through to the ordinary pause.
        if (command.pausesCharacter) {
            if (path->commandSource == ActionListSource::InScene && command.cutscene) {
                PausePath(path->nodePause, command.cutscene.Get());
                return;
            }
            if (path->commandSource == ActionListSource::AssetFile && command.actionListAsset) {
                PausePath(path->nodePause, command.actionListAsset.Get());
                return;
            }
        }
    }
    if (path->nodePause > 0.0f) {
        PausePath(path->nodePause);
    } else {
        SetNextNodes(false);
    }
}

// Leaves the node just reached and picks the next one. The pause and list state is cleared first,
// so it is gone whether the walk continues, loops or ends here.
void Char::SetNextNodes(bool justResumedPath) {
    nodeActionList = {};
    pendingNodeCutscene = {};
    pendingNodeAsset = {};
    pausePath = false;
    lastDist = std::numeric_limits<float>::infinity();
    if (!activePath) {
        return;
    }
    // GetNextNode needs both the old target and the old previous node to tell the direction of
    // travel, so prevNode is replaced only after the call.
    int oldTarget = targetNode;
    targetNode = activePath->GetNextNode(targetNode, prevNode, FollowsLockedPath(), lockedPathType);
    prevNode = oldTarget;
    // A loop that teleports does not walk back to its start. The character is placed there facing
    // from node 0 to node 1, and since node 0 is then already reached, the second call moves on to
    // the node after it.
    if (targetNode == 0 && activePath->pathType == Tovel_PathType::Loop && activePath->teleportToStart) {
        Teleport(activePath->GetTransform().Position());
        if (activePath->nodes.size() > 1) {
            Platform::Vector3 d = activePath->nodes[1] - activePath->nodes[0];
            SetLookDirection(Is2D() ? Platform::Vector3(d.x, 0.0f, d.y) : d, true);
        }
        SetNextNodes(false);
        return;
    }
    // GetNextNode answers -1 when the path has no further node.
    if (targetNode == -1) {
        EndPath();
        return;
    }
    if (justResumedPath && turnBeforeWalking) {
        TurnBeforeWalking();
    }
}

// Keeps activePath and targetNode as they are, so SetNextNodes can continue from the reached node.
// The end is an absolute time: a pause of 1.5 at time 12 resumes in the first update after 13.5.
void Char::PausePath(float pauseTime) {
    if (retroPathfinding) {
        moveSpeed = 0.0f;
        exactDestination = defaultExactDestination;
        if (charState == CharState::Move || charState == CharState::Decelerate) {
            charState = CharState::Idle;
        }
    } else {
        charState = CharState::Decelerate;
    }
    pausePath = true;
    pausePathTime = Platform::Runtime::Current().time.time + pauseTime;
}

// The list starts after the pause, or at once if there is none. It is stored as pending before
// that immediate start because StartNodeList clears it; the other way round, PathUpdate would
// start the list a second time.
void Char::PausePath(float pauseTime, Cutscene* list) {
    PausePath(pauseTime);
    pendingNodeCutscene = list;
    nodeListStartTime = Platform::Runtime::Current().time.time + std::max(0.0f, pauseTime);
    if (pauseTime <= 0.0f) {
        StartNodeList(list, nullptr);
    }
}

void Char::PausePath(float pauseTime, ActionListAsset* list) {
    PausePath(pauseTime);
    pendingNodeAsset = list;
    nodeListStartTime = Platform::Runtime::Current().time.time + std::max(0.0f, pauseTime);
    if (pauseTime <= 0.0f) {
        StartNodeList(nullptr, list);
    }
}

// The pending entries are emptied before the list runs, so the list is started once. For an asset,
// the list returned by Interact is the one tracked, as that is what PathUpdate can ask about.
void Char::StartNodeList(Cutscene* cutscene, ActionListAsset* asset) {
    pendingNodeCutscene = {};
    pendingNodeAsset = {};
    if (cutscene) {
        cutscene->Interact();
        nodeActionList = cutscene;
    } else if (asset) {
        nodeActionList = asset->Interact(-1, 0);
    }
}

void Char::EndPath() {
    EndPath(nullptr, true);
}

// With a path given, the call does nothing if the character is on a different one, so a caller
// cannot end a walk that has replaced its own.
void Char::EndPath(Paths* optionalPath, bool stopTurningToo) {
    if (optionalPath && activePath && optionalPath != activePath.Get()) {
        return;
    }
    if (stopTurningToo) {
        StopTurning();
    }
    if (activePath) {
        // Raised while the path is still active, so a listener can look up what is ending.
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnCharacterEndPath(this, activePath.Get());
        }
        // A scene path is remembered with its nodes for ResumeLastPath, which must happen before
        // targetNode is reset below. The character's own route is cut to its first node instead,
        // and min keeps an empty one empty.
        if (activePath.Get() != ownPath.Get()) {
            SetLastPath(activePath.Get(), targetNode, prevNode);
        } else if (ownPath) {
            ownPath->nodes.resize(std::min<size_t>(ownPath->nodes.size(), 1));
        }
    }
    // A pause may still be flagged at this point. PathUpdate returns before reading it when no
    // path is active, and the next SetPath clears it because its path differs from none.
    activePath = {};
    pathfindUpdateTime = 0.0f;
    targetNode = 0;
    isTurningBeforeWalking = false;
    if (charState == CharState::Move) {
        StartDecelerating();
    }
}

// Stops dead, where EndPath lets a moving character slow down. No end-path event is raised and the
// nodes of the character's own route are kept, though a scene path is still remembered for
// resuming.
void Char::Halt(bool haltTurning) {
    if (activePath && activePath.Get() != ownPath.Get()) {
        SetLastPath(activePath.Get(), targetNode, prevNode);
    }
    activePath = {};
    moveSpeed = 0.0f;
    moveSpeedLerp.Reset();
    targetNode = 0;
    isTurningBeforeWalking = false;
    if (haltTurning) {
        StopTurning();
    }
    exactDestination = defaultExactDestination;
    if (charState == CharState::Move || charState == CharState::Decelerate) {
        charState = CharState::Idle;
    }
}

void Char::SetLastPath(Paths* path, int node, int previous) {
    lastPathActivePath = path;
    lastPathTargetNode = node;
    lastPathPrevNode = previous;
}

// Resumes at the remembered node with the path's own speed setting, not with the speed the
// character had when it left.
void Char::ResumeLastPath() {
    if (lastPathActivePath) {
        SetPath(lastPathActivePath.Get(), lastPathTargetNode, lastPathPrevNode);
    }
}

Paths* Char::GetPath() const {
    return activePath.Get();
}

Paths* Char::GetLastPath() const {
    return lastPathActivePath.Get();
}

// True only on the route built for the character itself. Such routes may be recalculated; scene
// paths may not.
bool Char::IsPathfinding() const {
    return activePath && activePath.Get() == ownPath.Get();
}

bool Char::IsMovingAlongPath() const {
    return activePath && !pausePath;
}

Platform::Vector3 Char::GetTargetPosition(bool forceNext) const {
    (void)forceNext;
    // Without a valid target the character's own position is returned, so a caller measuring the
    // way left gets zero.
    if (activePath && activePath->IsValidNode(targetNode)) {
        return activePath->nodes[static_cast<size_t>(targetNode)];
    }
    return GetTransform().Position();
}

void Char::RecalculateActivePathfind() {
    if (IsPathfinding() && activePath && !activePath->nodes.empty()) {
        // The point is passed by value, so it stays intact while the node list it came from is
        // rebuilt.
        MoveToPoint(activePath->nodes.back(), isRunning, true);
    }
}

// The position is set before the route is recalculated, because MoveToPoint searches from where
// the character stands. Scene paths and routes of a single node are left alone.
void Char::Teleport(Platform::Vector3 position, bool recalculateActivePathFind) {
    GetTransform().SetPosition(position);
    prevHeight = GetTransform().Position().y;
    if (recalculateActivePathFind && IsPathfinding() && activePath->nodes.size() > 1) {
        MoveToPoint(activePath->nodes.back(), isRunning, true);
    }
    Platform::CallMethod(Owner(), "OnTeleport");
}

} // namespace Tovel
