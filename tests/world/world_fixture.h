#pragma once
/// A 2D point-and-click scene on the core test game: a walkable mesh built from polygon paths, with
/// optional holes, and a player with a sprite child.

#include "core/core_fixture.h"
#include "platform/physics/shape2d.h"

#include <vector>

namespace Tovel {
class Player;
class NavigationMesh;
} // namespace Tovel

namespace Tovel::Testing {

class WorldTest : public CoreTest {
protected:
    WorldTest();

    /// Starts a scene whose walkable area is `paths` (an outline and any holes), with the player at `start`.
    void StartWalkable(std::vector<Platform::Path2D> paths, Platform::Vector3 start);
    /// Steps until the player leaves its path, at most `frames` frames; the frames it took.
    int WalkToEnd(int frames = 2000);

    Player* player = nullptr;
    NavigationMesh* mesh = nullptr;
};

Platform::Path2D Box(float minX, float minY, float maxX, float maxY);

} // namespace Tovel::Testing
