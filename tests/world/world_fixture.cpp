/*
 * Builds a small walkable scene in code and walks a player through it. The constructor prepares
 * the type registry and the settings, StartWalkable adds and starts the scene and then fills in
 * player and mesh, and WalkToEnd steps frames while the player has a path. StartWalkable has to
 * come before WalkToEnd, which uses the player pointer.
 */
#include "world/world_fixture.h"

#include "core/core_fixture.h"

#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/tovel_types.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/cameras/camera.h"
#include "world/characters/player.h"
#include "world/characters/player_start.h"
#include "world/navigation/navigation_mesh.h"

namespace Tovel::Testing {

// Lists the corners in order around the edge, starting at the minimum: Box(0, 0, 4, 2) gives
// (0,0), (4,0), (4,2), (0,2). The closing point is not repeated.
Platform::Path2D Box(float minX, float minY, float maxX, float maxY) {
    return {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
}

WorldTest::WorldTest() {
    // Engines are made by class name, so the framework's table must be in the registry.
    if (!Platform::TypeRegistry::Global().Find("NavigationEngine_PolygonCollider")) {
        // The registry is global and outlives a single test, so a later fixture in the same
        // process finds the name and skips this.
        RegisterTovelTypes(Platform::TypeRegistry::Global());
    }
    settings->cameraPerspective = CameraPerspective::TwoD;
    settings->movingTurning = MovingTurning::Engine2D;
    settings->movementMethod = MovementMethod::PointAndClick;
    settings->verticalReductionFactor = 1.0f;
}

void WorldTest::StartWalkable(std::vector<Platform::Path2D> paths, Platform::Vector3 start) {
    // The paths and the start are captured by value, so the builder does not depend on the
    // lifetime of this call's arguments.
    AddScene("Terminal", [paths, start](Platform::Scene& scene) {
        auto walkable = std::make_unique<Platform::SceneObject>();
        walkable->name = "Floor";
        walkable->AddComponent<NavPolygon>().paths = paths;
        // This reference stays good after the object is moved into the scene, since moving the
        // unique_ptr changes the owner and not the address.
        NavigationMesh& navMesh = walkable->AddComponent<NavigationMesh>();
        navMesh.accuracy = 1.0f;
        scene.AddRoot(std::move(walkable));
        for (Platform::SceneObject* root : scene.RootObjects()) {
            if (root->name == "GameEngine") {
                root->GetComponent<SceneSettings>()->navMesh = &navMesh;
            }
        }

        auto body = std::make_unique<Platform::SceneObject>();
        body->name = "Kiri";
        body->GetTransform().SetPosition(start);
        auto sprite = std::make_unique<Platform::SceneObject>();
        sprite->name = "Sprite";
        Player& player = body->AddComponent<Player>();
        player.turn2DCharactersIn3DSpace = false;
        // Taken while the local pointer still owns the sprite; after the move into AddRoot below,
        // get() would return null.
        player.spriteChild = sprite.get();
        Platform::SceneObject& bodyRoot = scene.AddRoot(std::move(body));
        scene.AddRoot(std::move(sprite)).SetParent(&bodyRoot, false);

        // The player arrives at the default start, which brings the scene's camera.
        auto camera = std::make_unique<Platform::SceneObject>();
        camera->name = "GameCamera";
        camera->AddComponent<Platform::Camera>();
        _Camera& gameCamera = camera->AddComponent<_Camera>();
        scene.AddRoot(std::move(camera));
        auto entrance = std::make_unique<Platform::SceneObject>();
        entrance->name = "Entrance";
        // The same point as the body's, so arriving at the entrance leaves the player where the
        // test asked for it.
        entrance->GetTransform().SetPosition(start);
        PlayerStart& playerStart = entrance->AddComponent<PlayerStart>();
        playerStart.cameraOnStart = &gameCamera;
        scene.AddRoot(std::move(entrance));
        for (Platform::SceneObject* root : scene.RootObjects()) {
            if (root->name == "GameEngine") {
                root->GetComponent<SceneSettings>()->defaultPlayerStart = &playerStart;
            }
        }
    });
    runtime().SetLayerNames({"Default", "Ignore Raycast", "NavMesh"});
    Start("Terminal");
    // The builder's references are local to it, so the objects are looked up by name; a name
    // changed there must change here too.
    Platform::SceneObject* body = runtime().Find("Kiri");
    player = body->GetComponent<Player>();
    KickStarter::SetPlayer(player);
    KickStarter::stateHandler()->Register(player);
    mesh = runtime().Find("Floor")->GetComponent<NavigationMesh>();
}

// Counts the step that ends the path: a path gone after the first step gives 1, as does having no
// path at all. A result equal to frames can mean arrival on the last step or running out of
// frames, and GetPath tells which.
int WorldTest::WalkToEnd(int frames) {
    for (int i = 0; i < frames; i++) {
        Step();
        if (!player->GetPath()) {
            return i + 1;
        }
    }
    return frames;
}

} // namespace Tovel::Testing
