#include "world/characters/npc.h"

#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "platform/scene/runtime.h"
#include "platform/scene/transform.h"
#include "world/navigation/navigation_engine.h"
#include "world/navigation/paths.h"
#include "world/navigation_manager.h"

namespace Tovel {

void NPC::Describe(Platform::Type<NPC>& type) {
    FIELDS(type, moveOutOfPlayersWay, minPlayerDistance, followTarget, followTargetIsPlayer, followFrequency,
           followDistance, followDistanceMax, followFaceWhenIdle, followRandomDirection, followAcrossScenes);
}
DEFINE_TYPE(NPC)

void NPC::_Update() {
    // TODO(NPC): stepping out of the player's way.
    FollowUpdate();
    Char::_Update();
}

void NPC::FollowAssign(Char* target, bool targetIsPlayer, float frequency, float distance, float distanceMax,
                       bool faceWhenIdle, bool randomDirection, bool acrossScenes) {
    if (!target || target == this) {
        StopFollowing();
        return;
    }
    followTarget = target;
    followTargetIsPlayer = targetIsPlayer;
    followFrequency = frequency;
    followDistance = distance;
    followDistanceMax = distanceMax;
    followDistanceMed = (distance + distanceMax) / 2.0f;
    followFaceWhenIdle = faceWhenIdle;
    followRandomDirection = randomDirection;
    followAcrossScenes = acrossScenes;
    followUpdateTimer = 0.0f;
}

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
    if (!activePath) {
        return;
    }
    float distance =
        Platform::Math::Distance(GetTransform().Position(), followTarget->GetTransform().Position());
    if (distance < followDistance && !followRandomDirection) {
        EndPath();
        return;
    }
    if ((distance > followDistanceMax && !isRunning) || (distance <= followDistanceMax && isRunning)) {
        FollowMove();
    }
}

void NPC::FollowMove() {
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
    bool run = distance > followDistanceMax || (isRunning && distance >= followDistanceMed);
    MoveAlongPoints(route, run, true);
}

} // namespace Tovel
