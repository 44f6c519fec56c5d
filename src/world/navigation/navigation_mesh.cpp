/*
 * Places walkable polygons in the world, hides or shows the objects that carry them, and hands one
 * mesh at a time to the scene's navigation engine. Creation can hide the picture, and records how
 * many paths the first polygon starts with. Turning a mesh on makes it current, then has the
 * engine take it and rebuild its holes. Later hole edits change the mesh's own list and reach the
 * engine only while that mesh is current. Segments of a 3D scene are instead moved to the layer
 * that the settings name.
 */
#include "world/navigation/navigation_mesh.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_settings.h"
#include "core/tovel_debug.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/remember/remember_animator.h"
#include "world/navigation/navigation_engine.h"
#include "world/navigation_manager.h"

#include <algorithm>

namespace Tovel {

namespace {

// Flattens a transform to 2D: turns about x and y and the z scale are left out. WorldShape and
// WorldPaths both place their points through this pose, so the filled shape and the vertex lists
// stay in step.
Platform::Pose2D PoseOf(const Platform::Transform& transform) {
    Platform::Pose2D pose;
    pose.position = transform.Position();
    pose.rotation = transform.EulerAngles().z;
    Platform::Vector3 scale = transform.LossyScale();
    pose.scale = {scale.x, scale.y};
    return pose;
}

} // namespace

void NavPolygon::Describe(Platform::Type<NavPolygon>& type) {
    FIELDS(type, paths);
}
DEFINE_TYPE(NavPolygon)

Platform::WorldShape2D NavPolygon::WorldShape() const {
    return Platform::WorldShape2D(Platform::Shape2D::Polygon(paths), PoseOf(GetTransform()));
}

std::vector<Platform::Path2D> NavPolygon::WorldPaths() const {
    Platform::Pose2D pose = PoseOf(GetTransform());
    std::vector<Platform::Path2D> result;
    for (const Platform::Path2D& path : paths) {
        // An empty path still gets its entry, so the result matches `paths` index for index.
        Platform::Path2D& placed = result.emplace_back();
        for (Platform::Vector2 point : path) {
            placed.push_back(pose.Apply(point));
        }
    }
    return result;
}

void NavMeshBase::Describe(Platform::Type<NavMeshBase>& type) {
    FIELDS(type, disableRenderer, ignoreCollisions);
}
DEFINE_TYPE(NavMeshBase)

void NavMeshBase::OnCreate() {
    if (disableRenderer) {
        Hide();
    }
}

void NavMeshBase::Hide() {
    // The mesh's picture only shows the walkable area while authoring.
    if (auto* renderer = Owner().GetComponent<Platform::Renderer>()) {
        renderer->SetEnabled(false);
    }
}

void NavMeshBase::Show() {
    if (auto* renderer = Owner().GetComponent<Platform::Renderer>()) {
        renderer->SetEnabled(true);
    }
    // An area walked over a mesh collider shows the triangles it is walked on, not what was drawn before.
    auto* picture = Owner().GetComponent<Platform::MeshRenderer>();
    auto* shape = Owner().GetComponent<Platform::MeshCollider>();
    // Without both components, a vertex and three indices, the picture keeps the mesh it had; the
    // renderer has already been enabled by then.
    if (!picture || !shape || shape->vertices.empty() || shape->triangles.size() < 3) {
        return;
    }
    std::vector<uint32_t> indices;
    indices.reserve(shape->triangles.size());
    // Indices left over after the last full triple are dropped: with 7 of them i takes 0 and 3,
    // then stops because 6 + 2 is not below 7.
    for (size_t i = 0; i + 2 < shape->triangles.size(); i += 3) {
        // The physics world reports a triangle that names a missing vertex; it is left out here too.
        bool whole =
            std::all_of(shape->triangles.begin() + i, shape->triangles.begin() + i + 3, [&](int index) {
                return index >= 0 && static_cast<size_t>(index) < shape->vertices.size();
            });
        if (whole) {
            indices.insert(indices.end(), shape->triangles.begin() + i, shape->triangles.begin() + i + 3);
        }
    }
    // A new mesh replaces the old one instead of editing it, so other holders of the old mesh see
    // no change.
    auto mesh = std::make_shared<Platform::Mesh>();
    mesh->SetVertices(shape->vertices);
    mesh->SetTriangles(std::move(indices));
    picture->SetMesh(std::move(mesh));
}

void NavMeshSegment::Describe(Platform::Type<NavMeshSegment>& type) {}
DEFINE_TYPE(NavMeshSegment)

void NavMeshSegment::OnCreate() {
    NavMeshBase::OnCreate();
    SceneSettings* scene = KickStarter::sceneSettings();
    SettingsManager* settings = KickStarter::settingsManager();
    // Scenes with another navigation method keep the object's own layer. StaticObstacle has no
    // OnCreate of its own, so it goes through these steps too.
    if (!scene || !settings || scene->navigationMethod != Tovel_NavigationMethod::NavMesh3D) {
        return;
    }
    int layer = Platform::Runtime::Current().LayerFromName(settings->navMeshLayer);
    if (layer < 0) {
        TovelDebug::LogWarning("No '" + settings->navMeshLayer +
                                   "' layer exists - please define one in the project's layers, so that the "
                                   "walkable area can be found.",
                               this);
        return;
    }
    Owner().layer = layer;
}

void StaticObstacle::Describe(Platform::Type<StaticObstacle>& type) {}
DEFINE_TYPE(StaticObstacle)

void NavigationMesh::Describe(Platform::Type<NavigationMesh>& type) {
    FIELDS(type, polygonColliderHoles, characterEvasion, characterEvasionPoints, characterEvasionYScale,
           accuracy, upDirection);
}
DEFINE_TYPE(NavigationMesh)

void NavigationMesh::OnCreate() {
    NavMeshBase::OnCreate();
    std::vector<NavPolygon*> polygons = PolygonColliders();
    // Taken once, with -1 meaning not taken yet; 0 is a real count, for a polygon without paths. A
    // count taken after holes were cut could include their paths.
    if (originalPathCount < 0 && !polygons.empty()) {
        originalPathCount = static_cast<int>(polygons[0]->paths.size());
    }
}

std::vector<NavPolygon*> NavigationMesh::PolygonColliders() const {
    return Owner().GetComponents<NavPolygon>();
}

bool NavigationMesh::IsInUse() const {
    NavigationManager* manager = KickStarter::navigationManager();
    // True only when there is an engine as well, which is why ResetHoles can follow both pointers
    // without testing them again.
    return manager && manager->navigationEngine && manager->CurrentMesh() == this;
}

void NavigationMesh::TurnOn() {
    NavigationManager* manager = KickStarter::navigationManager();
    if (!manager || !manager->navigationEngine) {
        return;
    }
    // The mesh becomes current first, so IsInUse already holds during both engine calls. The hole
    // rebuild comes last, once the engine has been told which mesh to work on.
    manager->SetCurrentMesh(this);
    manager->navigationEngine->TurnOn(this);
    manager->navigationEngine->ResetHoles(this);
}

void NavigationMesh::TurnOff() {
    SettingsManager* settings = KickStarter::settingsManager();
    if (settings) {
        int layer = Platform::Runtime::Current().LayerFromName(settings->deactivatedLayer);
        // If the layer does not exist the object stays on its own, but the mesh is still given up
        // below.
        if (layer >= 0) {
            Owner().layer = layer;
        }
    }
    NavigationManager* manager = KickStarter::navigationManager();
    // Another mesh may be current by now; clearing without this test would take that one out of
    // use.
    if (manager && manager->CurrentMesh() == this) {
        manager->SetCurrentMesh(nullptr);
    }
}

void NavigationMesh::AddHole(NavPolygon* newHole) {
    if (!newHole) {
        return;
    }
    // Adding a listed hole again changes nothing and returns before the engine has to rebuild.
    for (const Platform::Ref<NavPolygon>& hole : polygonColliderHoles) {
        if (hole.Get() == newHole) {
            return;
        }
    }
    polygonColliderHoles.emplace_back(newHole);
    ResetHoles();
    // The hole is already in place here, so a missing script costs only the warning, which is
    // repeated for each hole added.
    if (!Owner().GetComponent<RememberNavMesh2D>()) {
        TovelDebug::LogWarning("Changes to " + Owner().name +
                                   "'s holes will not be saved because it has no RememberNavMesh2D script",
                               this);
    }
}

void NavigationMesh::RemoveHole(NavPolygon* oldHole) {
    auto it =
        std::find_if(polygonColliderHoles.begin(), polygonColliderHoles.end(),
                     [oldHole](const Platform::Ref<NavPolygon>& hole) { return hole.Get() == oldHole; });
    if (it == polygonColliderHoles.end()) {
        return;
    }
    polygonColliderHoles.erase(it);
    ResetHoles();
}

void NavigationMesh::ResetHoles() {
    // A mesh that is off keeps only its list: the engine holds one set of vertex arrays and caches, and
    // they belong to the mesh in use. Turning this one on rebuilds them from the list.
    if (!IsInUse()) {
        return;
    }
    KickStarter::navigationManager()->navigationEngine->ResetHoles(this);
}

void NavMeshBase::IgnoreNavMeshCollisions() {
    auto* own = Owner().GetComponent<Platform::Collider>();
    if (!ignoreCollisions || !own || !own->IsActiveAndEnabled()) {
        return;
    }
    // Bodies walk over the walkable area, never into it.
    for (Platform::Collider* other : Platform::Runtime::Current().FindComponents<Platform::Collider>()) {
        // This reaches only colliders that exist and are enabled at the time of the call, so one
        // that appears later needs another call. Triggers are skipped and keep their pairing with
        // the area.
        if (other != own && other->IsActiveAndEnabled() && !other->isTrigger) {
            Platform::Physics::IgnoreCollision(*own, *other);
        }
    }
}

} // namespace Tovel
