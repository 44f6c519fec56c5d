/*
 * Drives an unplayed character by laying routes for two behaviours, following a target and
 * stepping aside for the player. Each frame the evasion check runs first, then the follow check,
 * then the base character's update. The two share followUpdateTimer and isEvadingPlayer: a step
 * aside puts the next follow route off, and a new follow route cancels the step aside. Both ask
 * the navigation engine for points and go straight to the goal without one.
 */
#include "world/characters/npc.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_settings.h"
#include "core/tovel_debug.h"
#include "platform/scene/runtime.h"
#include "platform/scene/transform.h"
#include "world/characters/player.h"
#include "world/navigation/navigation_engine.h"
#include "world/navigation/paths.h"
#include "world/navigation_manager.h"

namespace Tovel {

void NPC::Describe(Platform::Type<NPC>& type) {
    FIELDS(type, moveOutOfPlayersWay, minPlayerDistance, followTarget, followTargetIsPlayer, followFrequency,
           followDistance, followDistanceMax, followFaceWhenIdle, followRandomDirection, followAcrossScenes);
}
DEFINE_TYPE(NPC)

void NPC::OnCreate() {
    if (SettingsManager* settings = KickStarter::settingsManager()) {
        LayerOn = settings->hotspotLayer;
        LayerOff = settings->deactivatedLayer;
    }
    Char::OnCreate();
}

void NPC::_Update() {
    EvadeUpdate();
    FollowUpdate();
    Char::_Update();
}

void NPC::FollowAssign(Char* target, bool targetIsPlayer, float frequency, float distance, float distanceMax,
                       bool faceWhenIdle, bool randomDirection, bool acrossScenes) {
    // A null target or the character itself counts as a request to stop following.
    if (!target || target == this) {
        StopFollowing();
        return;
    }
    followTarget = target;
    followTargetIsPlayer = targetIsPlayer;
    followFrequency = frequency;
    followDistance = distance;
    followDistanceMax = distanceMax;
    // The midpoint is where a running follower drops back to a walk: distances 1 and 15 give 8.
    followDistanceMed = (distance + distanceMax) / 2.0f;
    followFaceWhenIdle = faceWhenIdle;
    followRandomDirection = randomDirection;
    followAcrossScenes = acrossScenes;
    // An expired timer makes the next FollowUpdate route at once instead of waiting a full period.
    followUpdateTimer = 0.0f;
}

// A walk already under way is left alone; it merely gets no further routes from the follow.
void NPC::StopFollowing() {
    followTarget = {};
    followTargetIsPlayer = false;
    followAcrossScenes = false;
}

void NPC::FollowUpdate() {
    if (!followTarget) {
        return;
    }
    followUpdateTimer -= Platform::Runtime::Current().time.deltaTime;
    if (followUpdateTimer <= 0.0f) {
        FollowMove();
    }
    Platform::Vector3 toTarget = followTarget->GetTransform().Position() - GetTransform().Position();
    float distance = Platform::Math::Magnitude(toTarget);
    // Close enough: the walk ends, and an idle follower may look at whom it follows. A step out of the
    // player's way is not part of the follow, and goes on.
    if (distance < followDistance && !isEvadingPlayer) {
        // With a random direction the goal is a point near the target, not the target itself, so
        // that walk is left to finish.
        if (activePath && !followRandomDirection) {
            EndPath();
        }
        if (followFaceWhenIdle && charState == CharState::Idle && !activePath) {
            // Look directions lie on the ground plane, so in 2D the screen's y is passed as z.
            SetLookDirection(SceneSettings::IsEngine2D() ? Platform::Vector3(toTarget.x, 0.0f, toTarget.y)
                                                         : toTarget,
                             false);
        }
        return;
    }
    if (!activePath) {
        return;
    }
    // The gait no longer fits the distance, so the route is laid again without waiting for the
    // timer.
    if ((distance > followDistanceMax && !isRunning) || (distance <= followDistanceMax && isRunning)) {
        FollowMove();
    }
}

void NPC::EvadeUpdate() {
    if (!moveOutOfPlayersWay || charState != CharState::Idle) {
        return;
    }
    // Cleared only on idle frames, so the flag holds while the character walks its step aside.
    isEvadingPlayer = false;
    if (activePath && !pausePath) {
        return;
    }
    Player* player = KickStarter::player();
    if (!player || player == this) {
        return;
    }
    // A 2D character is kept apart on the floor's plane, so depth plays no part.
    bool flat = SceneSettings::IsEngine2D();
    Platform::Vector3 position = GetTransform().Position();
    Platform::Vector3 away = position - player->GetTransform().Position();
    if (flat) {
        away.z = 0.0f;
    }
    float distance = Platform::Math::Magnitude(away);
    if (distance >= minPlayerDistance) {
        return;
    }
    // Standing on the player's spot leaves no way that is "away": any will do.
    away = distance > 1e-5f ? away / distance : Platform::Vector3(1.0f, 0.0f, 0.0f);
    Platform::Vector3 up = flat ? Platform::Vector3(0.0f, 0.0f, 1.0f) : GetTransform().Up();
    // Straight away is tried first, then both sides. Away stands last again because the fallback
    // below uses the goal tried last.
    const Platform::Vector3 directions[] = {away, Platform::Math::Cross(up, away),
                                            Platform::Math::Cross(-up, away), away};
    NavigationManager* navigation = KickStarter::navigationManager();
    NavigationEngine* engine = navigation ? navigation->navigationEngine.get() : nullptr;
    // The step overshoots the missing distance by a fifth: with a minimum of 1 and a gap of 0.5 it
    // is 0.6, ending 1.1 from the player.
    float step = (minPlayerDistance - distance) * 1.2f;
    std::vector<Platform::Vector3> route;
    bool accepted = false;
    for (Platform::Vector3 direction : directions) {
        Platform::Vector3 goal = position + direction * step;
        if (!flat) {
            goal.y = position.y;
        }
        route = engine ? engine->GetPointsArray(position, goal, this) : std::vector<Platform::Vector3>{goal};
        if (route.empty()) {
            route = {goal};
        }
        // Navigation may cut a route short, so its end must lie far enough from here. With a
        // minimum of 1, a gap of 0.8 gives a step of 0.24, under the 0.6 asked, and the fallback
        // applies.
        if (Platform::Math::Distance(route.back(), position) >= 0.6f * minPlayerDistance) {
            accepted = true;
            break;
        }
    }
    if (!accepted) {
        route = {route.back()};
    }
    MoveAlongPoints(route, false, true);
    isEvadingPlayer = true;
    // Restarting the timer keeps the follow from routing over the step in the same frame.
    followUpdateTimer = followFrequency;
}

void NPC::FollowMove() {
    // Reset before the checks, so a try that comes to nothing also waits a full period when the
    // timer started it.
    followUpdateTimer = followFrequency;
    if (!followTarget) {
        return;
    }
    Platform::Vector3 goal = followTarget->GetTransform().Position();
    float distance = Platform::Math::Distance(GetTransform().Position(), goal);
    if (distance <= followDistance) {
        return;
    }
    if (!ownPath) {
        TovelDebug::LogWarning("Cannot move a character with no Paths component", this);
        return;
    }
    ownPath->pathType = Tovel_PathType::ForwardOnly;
    ownPath->affectY = true;
    NavigationManager* navigation = KickStarter::navigationManager();
    NavigationEngine* engine = navigation ? navigation->navigationEngine.get() : nullptr;
    if (engine && followRandomDirection) {
        goal = engine->GetPointNear(goal, followDistance, followDistanceMax);
    }
    std::vector<Platform::Vector3> route = engine
                                               ? engine->GetPointsArray(GetTransform().Position(), goal, this)
                                               : std::vector<Platform::Vector3>{goal};
    // Two thresholds stop the gait flickering: with 1 and 15, a walker starts running beyond 15
    // and a runner keeps running down to 8.
    bool run = distance > followDistanceMax || (isRunning && distance >= followDistanceMed);
    MoveAlongPoints(route, run, true);
    isEvadingPlayer = false;
}

} // namespace Tovel
