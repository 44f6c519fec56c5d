#include "world/player_movement.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "data/inventory/inv_instance.h"
#include "data/runtime_inventory.h"
#include "interface/cursor/player_cursor.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/player_menus.h"
#include "platform/render/camera.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"
#include "world/navigation/navigation_engine.h"
#include "world/navigation/navigation_mesh.h"
#include "world/navigation_manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace Tovel {

namespace {

NavigationMesh* WalkableMesh() {
    NavigationManager* manager = KickStarter::navigationManager();
    return manager ? manager->CurrentMesh() : nullptr;
}

} // namespace

void PlayerMovement::Describe(Platform::Type<PlayerMovement>& type) {
    FIELDS(type, pointAndClickHoldUpdateTime);
}
DEFINE_TYPE(PlayerMovement)

void PlayerMovement::UpdatePlayerMovement() {
    Player* player = KickStarter::player();
    SettingsManager* settings = KickStarter::settingsManager();
    if (!player || !settings) {
        return;
    }
    PlayerInput* input = KickStarter::playerInput();
    if (input && input->activeArrows) {
        return;
    }
    PlayerMenus* menus = KickStarter::playerMenus();
    bool pointAndClick = settings->movementMethod == MovementMethod::PointAndClick;
    if (settings->disableMovementWhenInterationMenusAreOpen && !pointAndClick &&
        settings->interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction && menus &&
        menus->IsInteractionMenuOn()) {
        StateHandler* state = KickStarter::stateHandler();
        if (state && state->IsInGameplay()) {
            player->Halt();
            return;
        }
    }
    // A tap away from every hotspot and menu abandons a walk to one; a tap on another hotspot starts its
    // own interaction, and one on a menu (the inventory, say) leaves the walk going.
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    MouseState click = input ? input->GetMouseState(false) : MouseState::Normal;
    bool tapped = click == MouseState::SingleClick || click == MouseState::DoubleClick;
    bool overMenu = menus && menus->IsMouseOverMenu();
    if (interaction && tapped && !overMenu && interaction->GetHotspotMovingTo() &&
        !interaction->IsMouseOverHotspot()) {
        interaction->StopMovingToHotspot();
    }
    bool directlyMoved = false;
    if (pointAndClick && !(menus && menus->IsMouseOverMenu())) {
        PointControlPlayer();
    } else if (settings->movementMethod == MovementMethod::Direct) {
        // Keys take over from a walk to a hotspot.
        if (interaction && input && interaction->GetHotspotMovingTo() &&
            input->GetMoveKeys() != Platform::Vector2(0.0f)) {
            interaction->StopMovingToHotspot();
        }
        directlyMoved = DirectControlPlayer();
    }
    if (!directlyMoved && !player->GetPath() && player->charState == CharState::Move) {
        if (player->retroPathfinding) {
            player->Halt();
        } else {
            player->charState = CharState::Decelerate;
        }
    }
}

bool PlayerMovement::DirectControlPlayer() {
    Player* player = KickStarter::player();
    PlayerInput* input = KickStarter::playerInput();
    Platform::Vector2 keys = input ? input->GetMoveKeys() : Platform::Vector2(0.0f);
    // A player held to a path is walked along it by its own step.
    if (keys == Platform::Vector2(0.0f) || player->AllDirectionsLocked() || player->lockedPath) {
        return false;
    }
    if (!input->IsCameraLockSnapped() || cameraAlignedInput == Platform::Vector3(0.0f)) {
        cameraAlignedInput = CameraAlignedDirection(keys);
    }
    Platform::Vector3 direction = WalkableDirection(cameraAlignedInput);
    // The keys take over from any walk the player was on.
    if (player->GetPath()) {
        player->EndPath();
    }
    if (direction == Platform::Vector3(0.0f)) {
        player->Halt(false);
        return false;
    }
    player->isRunning = input->IsPlayerControlledRunning();
    player->charState = CharState::Move;
    player->SetMoveDirection(direction);
    // A 2D character faces in x and z while it moves in x and y.
    Platform::Vector3 look =
        SceneSettings::IsEngine2D() ? Platform::Vector3(direction.x, 0.0f, direction.y) : direction;
    player->SetLookDirection(look, false);
    return true;
}

Platform::Vector3 PlayerMovement::CameraAlignedDirection(Platform::Vector2 keys) const {
    Platform::Vector3 right(1.0f, 0.0f, 0.0f);
    Platform::Vector3 up(0.0f, 1.0f, 0.0f);
    Platform::Vector3 forward(0.0f, 0.0f, 1.0f);
    if (Platform::Transform* view = KickStarter::CameraMainTransform()) {
        right = view->Right();
        up = view->Up();
        forward = view->Forward();
    }
    Platform::Vector3 direction;
    if (SceneSettings::IsEngine2D()) {
        right.z = 0.0f;
        up.z = 0.0f;
        direction = right * keys.x + up * keys.y;
    } else {
        // Up on screen is away from the camera along the ground.
        right.y = 0.0f;
        forward.y = 0.0f;
        direction = Platform::Math::Normalize(right) * keys.x + Platform::Math::Normalize(forward) * keys.y;
    }
    return Platform::Math::Normalize(direction);
}

Platform::Vector3 PlayerMovement::WalkableDirection(Platform::Vector3 direction) const {
    NavigationMesh* mesh = WalkableMesh();
    Player* player = KickStarter::player();
    if (!mesh || !SceneSettings::IsEngine2D() || mesh->PolygonColliders().empty()) {
        return direction;
    }
    Platform::Vector3 position = player->GetTransform().Position();
    // Twice the furthest this frame's step can go, so the player stops short of the edge, never on it.
    float reach = 2.0f * std::max(player->walkSpeedScale, player->runSpeedScale) *
                  std::max(player->sortingMapScale, 1.0f) *
                  static_cast<float>(Platform::Runtime::Current().time.deltaTime);
    reach = std::max(reach, 0.01f);
    auto walkable = [&](Platform::Vector3 step) {
        Platform::Vector2 probe(position.x + step.x * reach, position.y + step.y * reach);
        for (NavPolygon* polygon : mesh->PolygonColliders()) {
            if (polygon->WorldShape().Contains(probe)) {
                return true;
            }
        }
        return false;
    };
    // A player put down off the area may walk anywhere, or it could never walk back onto it.
    if (walkable(direction) || !walkable(Platform::Vector3(0.0f))) {
        return direction;
    }
    for (Platform::Vector3 axis :
         {Platform::Vector3(direction.x, 0.0f, 0.0f), Platform::Vector3(0.0f, direction.y, 0.0f)}) {
        if (std::fabs(axis.x) + std::fabs(axis.y) > 0.1f && walkable(Platform::Math::Normalize(axis))) {
            return Platform::Math::Normalize(axis);
        }
    }
    return Platform::Vector3(0.0f);
}

Platform::Vector3 PlayerMovement::ScreenToWorld(Platform::Vector2 screenPoint) const {
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!camera) {
        return {screenPoint.x, screenPoint.y, 0.0f};
    }
    float depth = 10.0f;
    if (Platform::Transform* cameraTransform = KickStarter::CameraMainTransform()) {
        if (Player* player = KickStarter::player()) {
            depth = player->GetTransform().Position().z - cameraTransform->Position().z;
        }
    }
    return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
}

void PlayerMovement::PointControlPlayer() {
    PlayerInput* input = KickStarter::playerInput();
    SettingsManager* settings = KickStarter::settingsManager();
    Player* player = KickStarter::player();
    if (!input || player->AllDirectionsLocked()) {
        return;
    }
    // With a split screen only the main view is walked in.
    MainCamera* camera = KickStarter::mainCamera();
    if (camera && !camera->IsPointInCamera(input->GetMousePosition())) {
        return;
    }
    MouseState state = input->GetMouseState(false);
    bool reroute = false;
    if (state == MouseState::HeldDown) {
        pointAndClickHoldUpdateTime += Platform::Runtime::Current().time.deltaTime;
        if (settings->pathfindUpdateFrequency > 0.0f &&
            pointAndClickHoldUpdateTime >= settings->pathfindUpdateFrequency) {
            pointAndClickHoldUpdateTime = 0.0f;
            reroute = true;
        }
    } else {
        pointAndClickHoldUpdateTime = 0.0f;
    }
    bool doubleClick = state == MouseState::DoubleClick;
    if (state != MouseState::SingleClick && !doubleClick && !reroute) {
        return;
    }
    // A tap on a menu, or while an interaction menu is open, is not a tap on the floor.
    if (PlayerMenus* menus = KickStarter::playerMenus();
        menus && (menus->IsMouseOverMenu() || menus->IsInteractionMenuOn())) {
        return;
    }
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    if (interaction && interaction->IsMouseOverHotspot()) {
        return;
    }
    if (PlayerCursor* cursor = KickStarter::playerCursor(); cursor && cursor->GetSelectedCursor() >= 0) {
        // A chosen interaction is put down by a tap on the floor; the player stays.
        cursor->ResetSelectedCursor();
        return;
    }
    if (settings->doubleClickMovement == DoubleClickMovement::RequiredToWalk && !doubleClick && !reroute) {
        return;
    }
    if (input->GetDragState() == DragState::Moveable) {
        return;
    }
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    bool holdingItem = inventory && InvInstance::IsValid(inventory->SelectedInstance());
    bool dropsOnTap =
        settings->inventoryDisableLeft && settings->movementMethod == MovementMethod::PointAndClick;
    if (holdingItem && !settings->canMoveWhenActive && !dropsOnTap) {
        return;
    }
    bool run = doubleClick && settings->doubleClickMovement == DoubleClickMovement::MakesPlayerRun;
    if (settings->interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction) {
        if (PlayerMenus* menus = KickStarter::playerMenus()) {
            menus->CloseInteractionMenus();
        }
    }
    Platform::Vector2 screenPoint = input->GetMousePosition();
    Platform::Vector3 world = ScreenToWorld(screenPoint);
    Platform::Vector2 tap{world.x, world.y};
    NavigationMesh* mesh = WalkableMesh();
    std::vector<NavPolygon*> polygons = mesh ? mesh->PolygonColliders() : std::vector<NavPolygon*>{};
    if (settings->navMeshSearchDirection == NavMeshSearchDirection::RadiallyOutwardsFromCursor &&
        !polygons.empty()) {
        Platform::Vector2 nearest = polygons[0]->WorldShape().ClosestPoint(tap);
        ProcessHit({nearest.x, nearest.y, mesh->GetTransform().Position().z}, run, reroute);
        return;
    }
    if (SearchForNavMesh2D(tap, {0.0f, 0.0f}, run)) {
        return;
    }
    float screenHeight = 0.0f;
    if (Platform::Camera* camera = KickStarter::CameraMain()) {
        screenHeight = camera->PixelRect().height;
    }
    if (settings->walkableClickRange <= 0.0f || settings->walkableClickRange * screenHeight <= 1.0f) {
        return;
    }
    if (settings->navMeshSearchDirection == NavMeshSearchDirection::StraightDownFromCursor &&
        SearchForNavMesh2D(tap, {0.0f, -1.0f}, run)) {
        return;
    }
    bool radially = settings->navMeshSearchDirection == NavMeshSearchDirection::RadiallyOutwardsFromCursor;
    const std::array<Platform::Vector2, 8> directions = {
        {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
    for (size_t i = 0; i < directions.size(); i++) {
        if (i == 1 && !radially) {
            continue;
        }
        if (SearchForNavMesh2D(tap, Platform::Math::Normalize(directions[i]), run)) {
            return;
        }
    }
}

bool PlayerMovement::IsOverWalkableArea(Platform::Vector2 screenPoint) const {
    NavigationMesh* mesh = WalkableMesh();
    if (!mesh) {
        return false;
    }
    Platform::Vector3 world = ScreenToWorld(screenPoint);
    for (NavPolygon* polygon : mesh->PolygonColliders()) {
        if (polygon->WorldShape().Contains({world.x, world.y})) {
            return true;
        }
    }
    return false;
}

bool PlayerMovement::SearchForNavMesh2D(Platform::Vector2 point, Platform::Vector2 direction, bool run) {
    SettingsManager* settings = KickStarter::settingsManager();
    NavigationMesh* mesh = WalkableMesh();
    if (!mesh || !settings) {
        return false;
    }
    std::optional<Platform::ShapeHit2D> nearest;
    for (NavPolygon* polygon : mesh->PolygonColliders()) {
        std::optional<Platform::ShapeHit2D> hit =
            polygon->WorldShape().Raycast(point, direction, settings->navMeshRaycastLength);
        if (hit && (!nearest || hit->distance < nearest->distance)) {
            nearest = hit;
        }
    }
    if (!nearest) {
        return false;
    }
    return ProcessHit({nearest->point.x, nearest->point.y, mesh->GetTransform().Position().z}, run, false);
}

bool PlayerMovement::ProcessHit(Platform::Vector3 hitPoint, bool run, bool limitMinimumDistance) {
    Player* player = KickStarter::player();
    SettingsManager* settings = KickStarter::settingsManager();
    if (!player || !settings) {
        return false;
    }
    Platform::Vector3 playerPosition = player->GetTransform().Position();
    hitPoint.z = playerPosition.z;
    float distance = Platform::Math::Distance(hitPoint, playerPosition);
    if (distance < settings->GetDestinationThreshold(0.1f)) {
        return true;
    }
    if (player->runningLocked == PlayerMoveLock::AlwaysRun) {
        run = true;
    } else if (player->runningLocked == PlayerMoveLock::AlwaysWalk ||
               distance < player->runDistanceThreshold) {
        run = false;
    }
    NavigationManager* navigation = KickStarter::navigationManager();
    std::vector<Platform::Vector3> route;
    if (navigation && navigation->navigationEngine) {
        route = navigation->navigationEngine->GetPointsArray(playerPosition, hitPoint, player);
    } else {
        // Without an engine the walk is straight to the point.
        route = {hitPoint};
    }
    if (route.empty()) {
        return true;
    }
    if (!limitMinimumDistance ||
        Platform::Math::Distance(route.back(), playerPosition) > settings->minimamWalkDistance) {
        PointMovePlayer(route, run);
    }
    if (!run) {
        ShowClick(settings->clickMarkerPosition == ClickMarkerPosition::PlayerDestination ? route.back()
                                                                                          : hitPoint);
    }
    return true;
}

void PlayerMovement::PointMovePlayer(const std::vector<Platform::Vector3>& pointArray, bool run) {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnPointAndClick(pointArray, run);
    }
    if (Player* player = KickStarter::player()) {
        player->MoveAlongPoints(pointArray, run, true);
    }
}

void PlayerMovement::ShowClick(Platform::Vector3 clickPoint) {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings || !settings->clickTemplate) {
        return;
    }
    if (clickTemplateInstance) {
        Platform::Destroy(clickTemplateInstance.Get());
    }
    Platform::SceneObject& instance = Platform::Instantiate(*settings->clickTemplate);
    instance.GetTransform().SetPosition(clickPoint);
    // The template's ClickMarker shrinks the mark away and destroys it.
    clickTemplateInstance = &instance;
}

Platform::SceneObject* PlayerMovement::ClickTemplateInstance() const {
    return clickTemplateInstance.Get();
}

} // namespace Tovel
