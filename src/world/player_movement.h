#pragma once
/// Moves the player by the settings' movement method. Quorrin moves it point and click: a tap on the
/// walkable area walks the player there along a route, and a tap beside the area is moved onto it by a
/// search whose direction each scene chooses. Under direct movement a key or stick walks the player in
/// the direction it points on screen, kept on the walkable area.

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
    void PointMovePlayer(const std::vector<Platform::Vector3>& pointArray, bool run);
    void ShowClick(Platform::Vector3 clickPoint);
    /// Whether a screen point lies over the walkable area: where the walk cursor may show.
    bool IsOverWalkableArea(Platform::Vector2 screenPoint) const;
    Platform::SceneObject* ClickTemplateInstance() const;

    float pointAndClickHoldUpdateTime = 0.0f;

private:
    void PointControlPlayer();
    /// Walks the player by this frame's movement keys; true while they move it.
    bool DirectControlPlayer();
    /// The world direction the keys point in, by the view: screen right and up.
    Platform::Vector3 CameraAlignedDirection(Platform::Vector2 keys) const;
    /// The part of a direct step that stays on the walkable area: the whole step, or one of its axes to
    /// slide along an edge, or none.
    Platform::Vector3 WalkableDirection(Platform::Vector3 direction) const;
    Platform::Vector3 ScreenToWorld(Platform::Vector2 screenPoint) const;

    Platform::Ref<Platform::SceneObject> clickTemplateInstance;
    /// The world direction of the keys, kept while a camera cut's snap holds.
    Platform::Vector3 cameraAlignedInput{0.0f};
};

} // namespace Tovel
