#pragma once
/// The walkable area of a 2D scene: flat polygons on the mesh's object, with holes cut into the first
/// one at run time. The scene's navigation engine finds routes over whichever mesh is on.

#include "platform/base/math.h"
#include "platform/physics/shape2d.h"
#include "platform/scene/component.h"

#include <string>
#include <vector>

namespace Tovel {

/// A flat polygon in its object's own space: the outline of a walkable area, or a hole cut into one.
/// Its paths fill by the even-odd rule, so a path inside the outline is already a hole.
class NavPolygon : public Platform::Component {
    DESCRIBED(NavPolygon, Platform::Component)

public:
    /// The paths placed by the object's transform: position and z rotation, then x and y scale.
    Platform::WorldShape2D WorldShape() const;
    std::vector<Platform::Path2D> WorldPaths() const;

    std::vector<Platform::Path2D> paths;
};

/// What every walkable-area object shares: hiding its look while playing.
class NavMeshBase : public Platform::Component {
    DESCRIBED(NavMeshBase, Platform::Component)

public:
    void Hide();
    /// Shows the mesh's picture again; one walked over a mesh collider draws the collider's triangles.
    void Show();
    /// Keeps the colliders of the loaded scenes from colliding with the walkable area.
    void IgnoreNavMeshCollisions();

    bool disableRenderer = true;
    bool ignoreCollisions = true;

protected:
    void OnCreate() override;
};

/// A piece of a 3D scene's walkable area, baked into the scene's 3D navigation mesh; it puts its object on
/// the walkable layer.
class NavMeshSegment : public NavMeshBase {
    DESCRIBED(NavMeshSegment, NavMeshBase)

protected:
    void OnCreate() override;
};

/// A part of a 3D scene that the navigation mesh is cut around.
class StaticObstacle : public NavMeshSegment {
    DESCRIBED(StaticObstacle, NavMeshSegment)
};

enum class CharacterEvasion : int { None, OnlyStationaryCharacters, AllCharacters };
enum class CharacterEvasionPoints : int { Four, Eight, Sixteen };

class NavigationMesh : public NavMeshBase {
    DESCRIBED(NavigationMesh, NavMeshBase)

public:
    /// Makes this the mesh in use: the engine takes it and rebuilds its holes.
    void TurnOn();
    /// Moves the mesh to the deactivated layer.
    void TurnOff();
    void AddHole(NavPolygon* newHole);
    void RemoveHole(NavPolygon* oldHole);
    void ResetHoles();
    /// The polygons on the mesh's object, in order; the first is the one that takes holes.
    std::vector<NavPolygon*> PolygonColliders() const;
    /// Whether the scene's engine is working on this mesh now.
    bool IsInUse() const;

    std::vector<Platform::Ref<NavPolygon>> polygonColliderHoles;
    CharacterEvasion characterEvasion = CharacterEvasion::None;
    CharacterEvasionPoints characterEvasionPoints = CharacterEvasionPoints::Four;
    float characterEvasionYScale = 1.0f;
    /// 0 to 1: how finely lines are tested for clearance.
    float accuracy = 0.7f;
    Platform::Vector3 upDirection{0.0f, 0.0f, -1.0f};
    /// How many paths the first polygon has of its own, before any holes.
    int originalPathCount = -1;

protected:
    void OnCreate() override;
};

} // namespace Tovel
