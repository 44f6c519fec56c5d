/*
 * Supplies the straight-walk behaviour that an engine has until it overrides it. The overload for
 * several targets calls the virtual one for a single target, so an engine that overrides the
 * latter also shapes each leg here. The two derived engines only register their types in this
 * code.
 */
#include "world/navigation/navigation_engine.h"

#include "platform/object/type.h"

namespace Tovel {

void NavigationEngine::Describe(Platform::Type<NavigationEngine>& type) {
    FIELDS(type, is2D);
}
DEFINE_TYPE(NavigationEngine)

void NavigationEngine_NavMesh3D::Describe(Platform::Type<NavigationEngine_NavMesh3D>& type) {}
DEFINE_TYPE(NavigationEngine_NavMesh3D)

void NavigationEngine_meshCollider::Describe(Platform::Type<NavigationEngine_meshCollider>& type) {}
DEFINE_TYPE(NavigationEngine_meshCollider)

std::vector<Platform::Vector3> NavigationEngine::GetPointsArray(Platform::Vector3 startPosition,
                                                                Platform::Vector3 targetPosition,
                                                                Char* character) {
    (void)startPosition;
    (void)character;
    return {targetPosition};
}

std::vector<Platform::Vector3> NavigationEngine::GetPointsArray(Platform::Vector3 startPosition,
                                                                const std::vector<Platform::Vector3>& targets,
                                                                Char* character) {
    std::vector<Platform::Vector3> route;
    Platform::Vector3 from = startPosition;
    for (Platform::Vector3 target : targets) {
        std::vector<Platform::Vector3> leg = GetPointsArray(from, target, character);
        route.insert(route.end(), leg.begin(), leg.end());
        // The next leg starts at the target asked for, even when an engine ended this leg at a
        // corrected point.
        from = target;
    }
    // Without targets the route is empty.
    return route;
}

Platform::Vector3 NavigationEngine::GetPointNear(Platform::Vector3 point, float minDistance,
                                                 float maxDistance) {
    (void)minDistance;
    (void)maxDistance;
    return point;
}

} // namespace Tovel
