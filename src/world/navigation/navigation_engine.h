#pragma once
/// A scene's pathfinding engine: turns a request to go from one point to another into the points a
/// character walks. Engines are plug-ins, created by class name from the scene's navigation method.

#include "platform/base/math.h"
#include "platform/object/object.h"

#include <string>
#include <vector>

namespace Tovel {

class Char;
class NavigationMesh;

class NavigationEngine : public Platform::Object {
    DESCRIBED(NavigationEngine, Platform::Object)

public:
    virtual void OnReset(NavigationMesh* navMesh) { (void)navMesh; }
    /// The base engine answers the target alone: a straight walk.
    virtual std::vector<Platform::Vector3> GetPointsArray(Platform::Vector3 startPosition,
                                                          Platform::Vector3 targetPosition,
                                                          Char* character = nullptr);
    /// The route through several targets in turn.
    std::vector<Platform::Vector3> GetPointsArray(Platform::Vector3 startPosition,
                                                  const std::vector<Platform::Vector3>& targets,
                                                  Char* character = nullptr);
    virtual Platform::Vector3 GetPointNear(Platform::Vector3 point, float minDistance, float maxDistance);
    virtual std::string GetTemplateName() const { return {}; }
    virtual void TurnOn(NavigationMesh* navMesh) { (void)navMesh; }
    virtual void ResetHoles(NavigationMesh* navMesh) { (void)navMesh; }
    virtual bool RequiresNavMeshObject() const { return false; }

    bool is2D = false;
};

/// Routes over the platform's 3D navigation meshes. Quorrin's scenes are flat, so it walks straight.
class NavigationEngine_NavMesh3D : public NavigationEngine {
    DESCRIBED(NavigationEngine_NavMesh3D, NavigationEngine)
};

/// Routes over 3D mesh colliders. Quorrin's scenes are flat, so it walks straight.
class NavigationEngine_meshCollider : public NavigationEngine {
    DESCRIBED(NavigationEngine_meshCollider, NavigationEngine)

public:
    bool RequiresNavMeshObject() const override { return true; }
};

} // namespace Tovel
