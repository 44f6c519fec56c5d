#pragma once
/// Moves the player by the settings' movement method. Quorrin moves it point and click: a tap on the
/// walkable area walks the player there along a route, and a tap beside the area is moved onto it by a
/// search whose direction each scene chooses. The other methods steer the player by keys, a stick, a drag
/// or the held pointer, each frame; `docs/authoring.md` says how each behaves.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <optional>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Tovel {

class Player;

class PlayerMovement : public Platform::Component {
    DESCRIBED(PlayerMovement, Platform::Component)

public:
    void UpdatePlayerMovement();
    /// Takes up the settings' movement method when it is not the one that ran last: what the old method
    /// was doing ends. A script that changes the method calls this at once, so that a walk it starts
    /// next is the new method's; otherwise the next update notices the change.
    void ApplyMovementMethod();
    /// One search ray from the tap, in world units, against the walkable area.
    bool SearchForNavMesh2D(Platform::Vector2 mousePosition, Platform::Vector2 direction, bool run);
    /// In a 3D scene, a ray from the view through a screen point against the walkable layer; a hit is
    /// turned into a walk.
    bool RaycastNavMesh(Platform::Vector2 mousePosition, bool run, bool limitMinimumDistance = false);
    /// Turns a point found on the walkable area into a walk; false when the point is not walkable.
    bool ProcessHit(Platform::Vector3 hitPoint, bool run, bool limitMinimumDistance);
    void PointMovePlayer(const std::vector<Platform::Vector3>& pointArray, bool run);
    void ShowClick(Platform::Vector3 clickPoint);
    /// Whether a screen point lies over the walkable area: where the walk cursor may show.
    bool IsOverWalkableArea(Platform::Vector2 screenPoint) const;
    Platform::SceneObject* ClickTemplateInstance() const;
    /// The point of the walkable area under a screen point; with `onNavMesh` off, the world point at the
    /// player's depth whether it is walkable or not. In 3D, where the view's ray meets the floor (or, with
    /// `onNavMesh` off, any collider).
    std::optional<Platform::Vector3> ClickPoint(Platform::Vector2 screenPoint, bool onNavMesh = true) const;
    /// Whether a menu or an on-screen control under the pointer takes the click, so the scene does not.
    bool UITargetBlocksClick() const;
    /// Whether a screen point shows the place: in a 2D scene, its painting rather than the dark beside it,
    /// where a tap reaches nothing of the place.
    bool IsOverPlace(Platform::Vector2 screenPoint) const;

    /// Seconds the touch has been held since the last re-route of a point-and-click walk.
    float pointAndClickHoldUpdateTime = 0.0f;
    /// Seconds until a walk straight to the held pointer is aimed again.
    float moveStraightToCursorUpdateTime = 0.0f;
    /// Seconds the pointer has been held under straight-to-cursor movement.
    float moveStraightToCursorHoldTime = 0.0f;
    /// The current walk began from holding the pointer, not from a tap.
    bool movingFromHold = false;

private:
    void PointControlPlayer();
    /// The tap's ray, then rays through screen points around it within the walkable click range.
    void SearchForNavMesh3D(Platform::Vector2 screenPoint, bool run, bool limitMinimumDistance);
    /// Walks the player by this frame's movement keys; true while they move it.
    bool DirectControlPlayer();
    /// Keys that turn the player and walk it forwards or back.
    bool TankControlPlayer(Player& player, Platform::Vector2 keys);
    /// Keys that walk a player held to a path towards its next node or back to its last.
    bool DirectControlPlayerPath(Player& player, Platform::Vector2 keys);
    /// A drag from where the pointer went down walks the player that way on screen, running when long.
    bool DragPlayer();
    /// On a touch screen in first person, one finger's drag walks forwards and back and turns.
    bool DragPlayerTouch(Player& player);
    /// In first person, a drag or the free aim turns the player and pitches its camera.
    void DragPlayerLook(Player& player);
    bool FirstPersonControlPlayer();
    /// Holding the pointer walks the player straight at it; a tap walks there as point and click does.
    bool MoveStraightToCursor();
    /// A walk along `direction` in the world, kept on the walkable area, facing the way it goes unless
    /// told not to; true while it moves.
    bool WalkInDirection(Player& player, Platform::Vector3 direction, bool run, bool face = true);
    /// Whether a thing a tap picks lies on the way from a tap off the floor down to the floor point found
    /// for it, and stands over that point: walked there, she would stand before the thing.
    bool ThingBetween(Platform::Vector2 tap, Platform::Vector2 floorPoint) const;
    /// The point of the walkable area nearest to a screen point.
    std::optional<Platform::Vector3> NearestWalkablePoint(Platform::Vector2 screenPoint) const;
    /// The world direction the keys point in, by the view: screen right and up.
    Platform::Vector3 CameraAlignedDirection(Platform::Vector2 keys) const;
    /// The part of a direct step that stays on the walkable area: the whole step, or one of its axes to
    /// slide along an edge, or none.
    Platform::Vector3 WalkableDirection(Platform::Vector3 direction) const;
    /// The world point under a screen point at the player's depth, or at the plane of `worldZ`.
    Platform::Vector3 ScreenToWorld(Platform::Vector2 screenPoint) const;
    Platform::Vector3 ScreenToWorld(Platform::Vector2 screenPoint, std::optional<float> worldZ) const;
    /// In a 2D scene, the point of the walkable area's plane that shows on screen where `point` does:
    /// under a perspective view a point at the player's depth lies elsewhere on screen than the floor.
    Platform::Vector3 OnWalkablePlane(Platform::Vector3 point) const;
    /// A change of method by a script ends what the last one was doing.
    void OnMethodChanged(Player& player);

    Platform::Ref<Platform::SceneObject> clickTemplateInstance;
    /// The world direction of the keys, kept while a camera cut's snap holds.
    Platform::Vector3 cameraAlignedInput{0.0f};
    /// The keys of the last frame, so tank turning stops once the turning key is let go.
    Platform::Vector2 lastFrameMoveKeys{0.0f};
    /// Where a walk straight to the held pointer is heading, read again each update time.
    Platform::Vector3 straightTarget{0.0f};
    /// The method that ran last frame; -1 before the first.
    int lastMethod = -1;
};

} // namespace Tovel
