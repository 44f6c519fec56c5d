#pragma once
/// Moves the player by the settings' movement method. Quorrin moves it point and click: a tap on the
/// walkable area walks the player there along a route, and a tap beside the area is moved onto it by a
/// search whose direction each scene chooses.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <vector>

namespace Platform {
class SceneObject;
}

namespace Tovel {

class PlayerMovement : public Platform::Component {
    DESCRIBED(PlayerMovement, Platform::Component)

public:
    void UpdatePlayerMovement();
    /// One search ray from the tap, in world units, against the walkable area.
    bool SearchForNavMesh2D(Platform::Vector2 mousePosition, Platform::Vector2 direction, bool run);
    /// Turns a point found on the walkable area into a walk; false when the point is not walkable.
    bool ProcessHit(Platform::Vector3 hitPoint, bool run, bool limitMinimumDistance);
    void PointMovePlayer(std::vector<Platform::Vector3> pointArray, bool run);
    void ShowClick(Platform::Vector3 clickPoint);
    /// Whether a screen point lies over the walkable area: where the walk cursor may show.
    bool IsOverWalkableArea(Platform::Vector2 screenPoint) const;
    Platform::SceneObject* ClickTemplateInstance() const;

    float pointAndClickHoldUpdateTime = 0.0f;

private:
    void PointControlPlayer();
    Platform::Vector3 ScreenToWorld(Platform::Vector2 screenPoint) const;

    Platform::Ref<Platform::SceneObject> clickTemplateInstance;
};

} // namespace Tovel
