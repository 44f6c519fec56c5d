/*
 * Checks what navigation areas draw: hidden at first, shown with the triangles of their mesh
 * collider, or with the mesh they already had when the collider has none.
 */
#include "world/world_fixture.h"

#include "platform/physics/collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "world/navigation/navigation_mesh.h"

#include <gtest/gtest.h>

using namespace Tovel;

namespace {

using NavMeshBaseTest = Tovel::Testing::WorldTest;

TEST_F(NavMeshBaseTest, AMeshColliderFloorShowsItsOwnTrianglesAndOthersKeepTheirPicture) {
    auto& floor = Platform::SceneObject::Create("Floor");
    auto& picture = floor.AddComponent<Platform::MeshRenderer>();
    auto& shape = floor.AddComponent<Platform::MeshCollider>();
    shape.vertices = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
    // The last triangle names a vertex the collider lacks: it is drawn no more than it is walked on.
    shape.triangles = {0, 1, 2, 0, 2, 3, 0, 3, 9};
    // The collider's shape is filled in before this component is added, and adding it is enough to
    // hide the renderer.
    auto& segment = floor.AddComponent<NavMeshSegment>();
    EXPECT_FALSE(picture.Enabled()) << "hidden while playing";
    EXPECT_EQ(picture.GetMesh(), nullptr);

    segment.Show();
    EXPECT_TRUE(picture.Enabled());
    ASSERT_NE(picture.GetMesh(), nullptr);
    EXPECT_EQ(picture.GetMesh()->Vertices(), shape.vertices);
    // The collider has four vertices, so index 9 is out of range. The whole triangle (0, 3, 9) is
    // left out, while the vertex list stays complete.
    EXPECT_EQ(picture.GetMesh()->Triangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    segment.Hide();
    EXPECT_FALSE(picture.Enabled());

    // Without a collider's mesh the picture it has stays.
    auto& painted = Platform::SceneObject::Create("Painted");
    auto& look = painted.AddComponent<Platform::MeshRenderer>();
    auto own = std::make_shared<Platform::Mesh>();
    look.SetMesh(own);
    painted.AddComponent<Platform::MeshCollider>();
    auto& obstacle = painted.AddComponent<StaticObstacle>();
    obstacle.Show();
    EXPECT_TRUE(look.Enabled());
    // Compares the pointer, so an equal copy would not pass.
    EXPECT_EQ(look.GetMesh(), own);
}

} // namespace
