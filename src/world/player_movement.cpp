/*
 * Each update reads the settings' movement method, settles what a change of method left behind,
 * and hands the frame to that method's handler. In point and click a tap passes a chain of
 * refusals (menus, hotspots, held items, the dark beside the painting), is searched for on the
 * walkable area by polygons in 2D or physics rays in 3D, and ends in ProcessHit, which asks the
 * navigation engine for a route and starts the walk. The search helpers return true once a tap has
 * been dealt with, and their callers then stop trying further rays. Managers are fetched from
 * KickStarter at each use, so the state kept between frames is the hold timers, the last method
 * and keys, and the current click marker.
 */
#include "world/player_movement.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "data/inventory/inv_instance.h"
#include "data/runtime_inventory.h"
#include "interface/cursor/player_cursor.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/player_menus.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/cameras/first_person_camera.h"
#include "world/cameras/game_camera_2d.h"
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

// Null both without a manager and without a current mesh, so callers have one test to make before
// they touch the polygons.
NavigationMesh* WalkableMesh() {
    NavigationManager* manager = KickStarter::navigationManager();
    return manager ? manager->CurrentMesh() : nullptr;
}

} // namespace

// Lists the four public hold fields; the private state, such as lastMethod and the marker
// reference, is left out.
void PlayerMovement::Describe(Platform::Type<PlayerMovement>& type) {
    FIELDS(type, pointAndClickHoldUpdateTime, moveStraightToCursorUpdateTime, moveStraightToCursorHoldTime,
           movingFromHold);
}
DEFINE_TYPE(PlayerMovement)

void PlayerMovement::UpdatePlayerMovement() {
    Player* player = KickStarter::player();
    SettingsManager* settings = KickStarter::settingsManager();
    if (!player || !settings) {
        return;
    }
    PlayerInput* input = KickStarter::playerInput();
    // This comes before ApplyMovementMethod, so while the arrows are active a changed method is
    // not taken up by this update.
    if (input && input->activeArrows) {
        return;
    }
    MovementMethod method = settings->movementMethod;
    ApplyMovementMethod();
    PlayerMenus* menus = KickStarter::playerMenus();
    bool pointAndClick = method == MovementMethod::PointAndClick;
    // Point and click is exempt because PointControlPlayer itself refuses taps while an
    // interaction menu is open. For the other methods the player is halted, but just during
    // gameplay; in any other state the update carries on below.
    if (settings->disableMovementWhenInterationMenusAreOpen && !pointAndClick &&
        settings->interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction && menus &&
        menus->IsInteractionMenuOn()) {
        StateHandler* state = KickStarter::stateHandler();
        if (state && state->IsInGameplay()) {
            player->Halt();
            return;
        }
    }
    // A tap on the place away from every hotspot and menu abandons a walk to a hotspot and lets the chosen
    // one go; a tap on another hotspot starts its own interaction, and one on a menu (the inventory, say)
    // or in the dark beside the place's painting leaves the walk going.
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    // Without an input the click reads as Normal and `tapped` stays false, which is what lets the
    // condition below use `input` without a test of its own.
    MouseState click = input ? input->GetMouseState(false) : MouseState::Normal;
    // The second of two quick taps counts as a tap of its own here.
    bool tapped = click == MouseState::SingleClick || click == MouseState::DoubleClick;
    if (interaction && tapped && !UITargetBlocksClick() && !interaction->IsMouseOverHotspot() &&
        IsOverPlace(input->GetMousePosition())) {
        if (interaction->GetHotspotMovingTo()) {
            interaction->StopMovingToHotspot();
        }
        // Runs for a tap on the open floor even when no walk to a hotspot was under way, so the
        // selection goes either way.
        interaction->DeselectHotspot();
    }
    // Keys take over from a walk to a hotspot.
    if (!pointAndClick && interaction && input && interaction->GetHotspotMovingTo() &&
        input->GetMoveKeys() != Platform::Vector2(0.0f)) {
        interaction->StopMovingToHotspot();
    }
    // Stays false for point and click and for None, so under those the path alone decides below
    // whether the player is still going somewhere.
    bool directlyMoved = false;
    switch (method) {
    case MovementMethod::PointAndClick:
        if (!UITargetBlocksClick()) {
            PointControlPlayer();
        }
        break;
    case MovementMethod::Direct:
        directlyMoved = DirectControlPlayer();
        break;
    case MovementMethod::FirstPerson:
        directlyMoved = FirstPersonControlPlayer();
        break;
    case MovementMethod::Drag:
        directlyMoved = DragPlayer();
        break;
    case MovementMethod::StraightToCursor:
        directlyMoved = MoveStraightToCursor();
        break;
    case MovementMethod::None:
        break;
    }
    // Nothing drives the player any more: no handler moved it and it has no path, yet it is still
    // in Move. Retro pathfinding stops it dead; otherwise it slows down through Decelerate. A
    // player on a path is left to it.
    if (!directlyMoved && !player->GetPath() && player->charState == CharState::Move) {
        if (player->retroPathfinding) {
            player->Halt();
        } else {
            player->charState = CharState::Decelerate;
        }
    }
}

bool PlayerMovement::UITargetBlocksClick() const {
    PlayerMenus* menus = KickStarter::playerMenus();
    if (menus && menus->IsMouseOverMenu()) {
        return true;
    }
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    return interaction && interaction->CanvasUIBlocksClick();
}

// Answers true whenever there is no painting to test against: in a 3D scene, without a main
// camera, or when the attached camera is not a GameCamera2D. Taps are then not refused on this
// ground.
bool PlayerMovement::IsOverPlace(Platform::Vector2 screenPoint) const {
    if (!SceneSettings::IsEngine2D()) {
        return true;
    }
    MainCamera* camera = KickStarter::mainCamera();
    auto* view = camera ? dynamic_cast<GameCamera2D*>(camera->attachedCamera()) : nullptr;
    if (!view) {
        return true;
    }
    Platform::Vector3 world = ScreenToWorld(screenPoint);
    return view->IsOverBackground({world.x, world.y});
}

void PlayerMovement::ApplyMovementMethod() {
    Player* player = KickStarter::player();
    SettingsManager* settings = KickStarter::settingsManager();
    if (!player || !settings) {
        return;
    }
    int method = static_cast<int>(settings->movementMethod);
    // A negative lastMethod means no method has run yet, so the first call just records one and
    // nothing is cleared. Once recorded, a second call in the same frame finds the two equal and
    // does nothing, so a script and the update may both call this.
    if (lastMethod >= 0 && lastMethod != method) {
        OnMethodChanged(*player);
    }
    lastMethod = method;
}

// Timers, keys and tank turning are cleared first, so the new method does not start with a
// half-counted hold or a stale direction.
void PlayerMovement::OnMethodChanged(Player& player) {
    pointAndClickHoldUpdateTime = 0.0f;
    moveStraightToCursorHoldTime = 0.0f;
    moveStraightToCursorUpdateTime = 0.0f;
    movingFromHold = false;
    cameraAlignedInput = Platform::Vector3(0.0f);
    lastFrameMoveKeys = Platform::Vector2(0.0f);
    player.StopTankTurning();
    // A walk to a hotspot finishes under any method, and a path the player is held to stays while the new
    // method can steer along it; the old method's own walk does not carry over.
    SettingsManager* settings = KickStarter::settingsManager();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    bool toHotspot = interaction && interaction->GetHotspotMovingTo();
    bool canHoldToPath = settings && (settings->movementMethod == MovementMethod::Direct ||
                                      settings->movementMethod == MovementMethod::FirstPerson);
    // Two cases in one test. A player held to a path loses it unless the new method is Direct or
    // FirstPerson: a switch to Drag ends it, a switch to Direct keeps it. A player not held loses
    // an ordinary walk but keeps one that leads to a hotspot.
    if (player.lockedPath ? !canHoldToPath : player.GetPath() && !toHotspot) {
        player.EndPath();
    }
    MainCamera* camera = KickStarter::mainCamera();
    if (!camera || !settings) {
        return;
    }
    // The view returns to the scene only if the player's own eye is the attached camera and the
    // last gameplay camera is a different one; a camera that something else has attached meanwhile
    // is left in place.
    if (settings->movementMethod == MovementMethod::FirstPerson) {
        camera->SetFirstPerson();
    } else if (FirstPersonCamera* eye = player.GetFirstPersonCamera();
               eye && camera->attachedCamera() == eye && camera->GetLastGameplayCamera() &&
               camera->GetLastGameplayCamera() != eye) {
        // Out of first person the view goes back to the scene's camera.
        camera->SetGameCamera(camera->GetLastGameplayCamera());
    }
}

// Probes a point a little ahead of the player and, if it is off every polygon, tries the x part
// and then the y part of the direction. Outside 2D, or with no polygons, the direction passes
// unchanged. A zero result means the step is blocked.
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
    // Keeps the probe ahead of the player when the frame time is zero or tiny. With speeds 3 and
    // 6, scale 1 and a frame of 0.02 s the reach is 2 * 6 * 1 * 0.02 = 0.24, well above this
    // floor.
    reach = std::max(reach, 0.01f);
    // One polygon containing the probe is enough, so a step from one polygon into an overlapping
    // one is allowed.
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
        // Parts of 0.1 or less are skipped, which also keeps a zero vector out of Normalize.
        // Direction (0.6, 0.8) against a wall above becomes (1, 0, 0): the slide has full length,
        // not 0.6. With (0.05, 1) the x part is too small and just y is tried.
        if (std::fabs(axis.x) + std::fabs(axis.y) > 0.1f && walkable(Platform::Math::Normalize(axis))) {
            return Platform::Math::Normalize(axis);
        }
    }
    return Platform::Vector3(0.0f);
}

Platform::Vector3 PlayerMovement::ScreenToWorld(Platform::Vector2 screenPoint) const {
    Player* player = KickStarter::player();
    if (!player) {
        return ScreenToWorld(screenPoint, std::nullopt);
    }
    return ScreenToWorld(screenPoint, player->GetTransform().Position().z);
}

// Without a camera the screen numbers come back unconverted with z 0, so the result is then no
// real world position.
Platform::Vector3 PlayerMovement::ScreenToWorld(Platform::Vector2 screenPoint,
                                                std::optional<float> worldZ) const {
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!camera) {
        return {screenPoint.x, screenPoint.y, 0.0f};
    }
    // The depth is measured from the camera along z: a camera at z -10 and a plane at z 2 give 12.
    // Ten is used when no plane is given or the camera has no transform.
    float depth = 10.0f;
    if (Platform::Transform* cameraTransform = KickStarter::CameraMainTransform();
        cameraTransform && worldZ) {
        depth = *worldZ - cameraTransform->Position().z;
    }
    return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
}

// Goes through the screen: the point is projected to where it shows, then read back at the mesh's
// depth. Under an orthographic view x and y come out the same and z alone changes.
Platform::Vector3 PlayerMovement::OnWalkablePlane(Platform::Vector3 point) const {
    NavigationMesh* mesh = WalkableMesh();
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!mesh || !camera || !SceneSettings::IsEngine2D()) {
        return point;
    }
    Platform::Vector3 screen = camera->WorldToScreenPoint(point);
    return ScreenToWorld({screen.x, screen.y}, mesh->GetTransform().Position().z);
}

// Uses the player and settings without testing them; UpdatePlayerMovement has checked both before
// it calls. The refusals below run before any search, and several have side effects, so their
// order matters.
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
    // A finger held in the dark beside the painting steers nothing.
    if (state == MouseState::HeldDown && IsOverPlace(input->GetMousePosition())) {
        pointAndClickHoldUpdateTime += Platform::Runtime::Current().time.deltaTime;
        // A frequency of 0 or less turns re-routing off. With 0.25 and frames of 0.125 s the
        // second held frame re-routes, and the count starts again from zero.
        if (settings->pathfindUpdateFrequency > 0.0f &&
            pointAndClickHoldUpdateTime >= settings->pathfindUpdateFrequency) {
            pointAndClickHoldUpdateTime = 0.0f;
            reroute = true;
            // The held pointer now leads the walk, so a selected hotspot and its interaction are
            // dropped before the new route is made.
            if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
                interaction->DeselectHotspot();
                interaction->StopInteraction();
            }
        }
    } else {
        // Letting go, or sliding into the dark, loses the time counted so far; a later hold has to
        // last the full interval again.
        pointAndClickHoldUpdateTime = 0.0f;
    }
    bool doubleClick = state == MouseState::DoubleClick;
    // A re-route passes here although no tap happened; without it a held pointer could never
    // steer.
    if (state != MouseState::SingleClick && !doubleClick && !reroute) {
        return;
    }
    // A tap on a menu, or while an interaction menu is open, is not a tap on the floor.
    if (PlayerMenus* menus = KickStarter::playerMenus();
        menus && (menus->IsMouseOverMenu() || menus->IsInteractionMenuOn())) {
        return;
    }
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    // A tap over a hotspot belongs to the interaction code, so no floor walk may start beneath it.
    if (interaction && interaction->IsMouseOverHotspot()) {
        return;
    }
    // A tap in the dark beside the place's painting is not a tap on its floor.
    if (!IsOverPlace(input->GetMousePosition())) {
        return;
    }
    if (PlayerCursor* cursor = KickStarter::playerCursor(); cursor && cursor->GetSelectedCursor() >= 0) {
        // A chosen interaction is put down by a tap on the floor; the player stays.
        cursor->ResetSelectedCursor();
        return;
    }
    // Here a single tap does nothing, while a held pointer still steers because a re-route is let
    // through.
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
    // A held item blocks the walk unless the settings allow moving with one, or
    // inventoryDisableLeft is on under point and click.
    if (holdingItem && !settings->canMoveWhenActive && !dropsOnTap) {
        return;
    }
    // Under RequiredToWalk a double tap merely walks. This is a wish: ProcessHit may still
    // overrule it by the player's lock or the distance.
    bool run = doubleClick && settings->doubleClickMovement == DoubleClickMovement::MakesPlayerRun;
    if (settings->interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction) {
        if (PlayerMenus* menus = KickStarter::playerMenus()) {
            menus->CloseInteractionMenus();
        }
    }
    Platform::Vector2 screenPoint = input->GetMousePosition();
    if (!SceneSettings::IsEngine2D()) {
        SearchForNavMesh3D(screenPoint, run, reroute);
        return;
    }
    Platform::Vector3 world = ScreenToWorld(screenPoint);
    Platform::Vector2 tap{world.x, world.y};
    NavigationMesh* mesh = WalkableMesh();
    std::vector<NavPolygon*> polygons = mesh ? mesh->PolygonColliders() : std::vector<NavPolygon*>{};
    // This branch moves the tap to the closest point of the area directly instead of casting rays,
    // and does not read walkableClickRange. It returns in every case, so the ray search below is
    // for the other search directions or a mesh without polygons.
    if (settings->navMeshSearchDirection == NavMeshSearchDirection::RadiallyOutwardsFromCursor &&
        !polygons.empty()) {
        // Under a perspective view the tap is read where the floor lies, not where the player stands.
        float floorZ = mesh->GetTransform().Position().z;
        Platform::Vector3 onFloor = ScreenToWorld(screenPoint, floorZ);
        Platform::Vector2 nearest = polygons[0]->WorldShape().ClosestPoint({onFloor.x, onFloor.y});
        if (ThingBetween({onFloor.x, onFloor.y}, nearest)) {
            // A tap on the wall over a thing points at no floor of its own: walked to the floor under it,
            // she would stand before the thing. She stays.
            return;
        }
        // `reroute` goes in as the minimum distance limit, so a pointer held close to the player
        // does not keep starting tiny walks.
        ProcessHit({nearest.x, nearest.y, floorZ}, run, reroute);
        return;
    }
    // A zero direction asks about the tapped point itself, before anything beside it is tried.
    if (SearchForNavMesh2D(tap, {0.0f, 0.0f}, run)) {
        return;
    }
    float screenHeight = 0.0f;
    if (Platform::Camera* camera = KickStarter::CameraMain()) {
        screenHeight = camera->PixelRect().height;
    }
    // This switches the search on or off; the rays' length is navMeshRaycastLength. A range of 0.5
    // on a screen 1080 high gives 540 and goes on, 0.0005 gives 0.54 and stops. Without a camera
    // the height is 0, which stops too.
    if (settings->walkableClickRange <= 0.0f || settings->walkableClickRange * screenHeight <= 1.0f) {
        return;
    }
    if (settings->navMeshSearchDirection == NavMeshSearchDirection::StraightDownFromCursor &&
        SearchForNavMesh2D(tap, {0.0f, -1.0f}, run)) {
        return;
    }
    bool radially = settings->navMeshSearchDirection == NavMeshSearchDirection::RadiallyOutwardsFromCursor;
    // The order decides: the first direction that meets the area wins, even if a later one would
    // meet it nearer. The diagonals are normalised before use, so (1, 1) becomes about (0.71,
    // 0.71).
    const std::array<Platform::Vector2, 8> directions = {
        {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
    for (size_t i = 0; i < directions.size(); i++) {
        // Index 1 is straight down, which StraightDownFromCursor has already tried above.
        if (i == 1 && !radially) {
            continue;
        }
        if (SearchForNavMesh2D(tap, Platform::Math::Normalize(directions[i]), run)) {
            return;
        }
    }
}

// Samples points along the line from tap to floor and asks each live hotspot whether it contains
// one.
bool PlayerMovement::ThingBetween(Platform::Vector2 tap, Platform::Vector2 floorPoint) const {
    StateHandler* state = KickStarter::stateHandler();
    float length = Platform::Math::Distance(tap, floorPoint);
    // A zero length means the tap is already at the floor point. Returning here also keeps `steps`
    // at 1 or more, so the division below is never by zero.
    if (!state || length <= 0.0f) {
        return false;
    }
    // A quarter of a unit is narrower than any thing a tap picks.
    constexpr float step = 0.25f;
    // Rounded up, so samples are never further apart than the step: a length of 1.1 gives 5 steps
    // of 0.22 and six samples, both ends included.
    int steps = static_cast<int>(std::ceil(length / step));
    bool between = false;
    state->Hotspots().ForEach([&](Hotspot& hotspot) {
        // ForEach still visits the remaining hotspots after a find, so the flag makes those visits
        // return at once.
        if (between || !hotspot.IsOn() || !hotspot.Owner().ActiveInHierarchy()) {
            return;
        }
        // Only a thing that stands over the floor point, its foot above it: one the way passes beside, or
        // one she would stand behind, is no thing's front.
        Platform::Rect box = hotspot.AreaBounds();
        // With the floor point at (3, 1), a box from x 2 to 4 whose bottom is at 1.5 goes on to
        // the sampling; one whose bottom is at 1 or lower does not, nor does one spanning x 4 to
        // 6.
        if (floorPoint.x < box.xMin() || floorPoint.x > box.xMax() || box.yMin() <= floorPoint.y) {
            return;
        }
        for (int i = 0; i <= steps && !between; ++i) {
            between = hotspot.ContainsPoint(tap + (floorPoint - tap) * (static_cast<float>(i) / steps));
        }
    });
    return between;
}

// Reads a point without starting a walk. An empty result means nothing was met: no camera or
// settings in 3D, an unknown layer, a ray without a hit, or a 2D point outside every polygon.
std::optional<Platform::Vector3> PlayerMovement::ClickPoint(Platform::Vector2 screenPoint,
                                                            bool onNavMesh) const {
    if (!SceneSettings::IsEngine2D()) {
        // In 3D the point is where the view's ray through the pointer meets the floor (or anything).
        SettingsManager* settings = KickStarter::settingsManager();
        Platform::Camera* camera = KickStarter::CameraMain();
        if (!camera || !settings) {
            return std::nullopt;
        }
        Platform::LayerMask mask = Platform::AllLayers;
        if (onNavMesh) {
            int layer = Platform::Runtime::Current().LayerFromName(settings->navMeshLayer);
            // An unknown layer name must stop here, since a negative shift in the mask below would
            // be undefined. A valid layer 8 gives a mask with just bit 8 set, 256.
            if (layer < 0) {
                return std::nullopt;
            }
            mask = Platform::LayerMask(1u) << layer;
        }
        Platform::Ray ray = camera->ScreenPointToRay(screenPoint);
        std::optional<Platform::RaycastHit> hit = Platform::Physics::Raycast(
            ray.origin, ray.direction, settings->navMeshRaycastLength, mask, Platform::QueryTriggers::Ignore);
        if (!hit) {
            return std::nullopt;
        }
        return hit->point;
    }
    Platform::Vector3 world = ScreenToWorld(screenPoint);
    if (!onNavMesh) {
        return world;
    }
    NavigationMesh* mesh = WalkableMesh();
    if (!mesh) {
        return std::nullopt;
    }
    for (NavPolygon* polygon : mesh->PolygonColliders()) {
        if (polygon->WorldShape().Contains({world.x, world.y})) {
            // The test uses x and y read at the player's depth, but the returned z is the mesh's,
            // unlike the `onNavMesh` off case above, which keeps the player's.
            return Platform::Vector3(world.x, world.y, mesh->GetTransform().Position().z);
        }
    }
    return std::nullopt;
}

// Compares the closest point of each polygon and keeps the nearest; on a tie the earlier polygon
// stays. There is no distance limit, so a result is missing just when there is no mesh or it has
// no polygons.
std::optional<Platform::Vector3> PlayerMovement::NearestWalkablePoint(Platform::Vector2 screenPoint) const {
    NavigationMesh* mesh = WalkableMesh();
    if (!mesh) {
        return std::nullopt;
    }
    Platform::Vector3 world = ScreenToWorld(screenPoint);
    Platform::Vector2 tap(world.x, world.y);
    std::optional<Platform::Vector2> nearest;
    for (NavPolygon* polygon : mesh->PolygonColliders()) {
        Platform::Vector2 point = polygon->WorldShape().ClosestPoint(tap);
        if (!nearest || Platform::Math::Distance(point, tap) < Platform::Math::Distance(*nearest, tap)) {
            nearest = point;
        }
    }
    if (!nearest) {
        return std::nullopt;
    }
    return Platform::Vector3(nearest->x, nearest->y, mesh->GetTransform().Position().z);
}

// The exact point goes first, so the wider search costs nothing when the tap is on the floor.
void PlayerMovement::SearchForNavMesh3D(Platform::Vector2 screenPoint, bool run, bool limitMinimumDistance) {
    if (RaycastNavMesh(screenPoint, run, limitMinimumDistance)) {
        return;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    Platform::Camera* camera = KickStarter::CameraMain();
    float screenHeight = camera ? camera->PixelRect().height : 0.0f;
    float range = settings->walkableClickRange * screenHeight;
    // The range test also protects the loops below: without a camera the height and the step are
    // 0, and a loop adding 0 would not end.
    if (settings->walkableClickRange <= 0.0f || range <= 1.0f) {
        return;
    }
    // Screen points around the tap, a hundredth of the screen's height further out each step.
    float step = screenHeight / 100.0f;
    // If nothing lies straight below, the search does not give up but goes on to the rings.
    if (settings->navMeshSearchDirection == NavMeshSearchDirection::StraightDownFromCursor) {
        for (float distance = step; distance <= range; distance += step) {
            if (RaycastNavMesh(screenPoint - Platform::Vector2(0.0f, distance), run, limitMinimumDistance)) {
                return;
            }
        }
    }
    const std::array<Platform::Vector2, 8> ring = {
        {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
    // Rings grow outwards, so a hit close to the tap wins over a farther one; within a ring the
    // order of the list decides. A height of 1080 and a range of 0.1 give steps of 10.8 up to 108,
    // about ten rings of eight rays.
    for (float distance = step; distance <= range; distance += step) {
        for (Platform::Vector2 direction : ring) {
            if (RaycastNavMesh(screenPoint + Platform::Math::Normalize(direction) * distance, run,
                               limitMinimumDistance)) {
                return;
            }
        }
    }
}

bool PlayerMovement::RaycastNavMesh(Platform::Vector2 mousePosition, bool run, bool limitMinimumDistance) {
    SettingsManager* settings = KickStarter::settingsManager();
    Platform::Camera* camera = KickStarter::CameraMain();
    int layer = Platform::Runtime::Current().LayerFromName(settings->navMeshLayer);
    // A negative layer has to be refused before it is used as a shift in the mask.
    if (!camera || layer < 0) {
        return false;
    }
    Platform::Ray ray = camera->ScreenPointToRay(mousePosition);
    std::optional<Platform::RaycastHit> hit =
        Platform::Physics::Raycast(ray.origin, ray.direction, settings->navMeshRaycastLength,
                                   Platform::LayerMask(1u) << layer, Platform::QueryTriggers::Ignore);
    // True means the hit was dealt with, not that the player walks: ProcessHit also answers true
    // for a point too near to walk to.
    return hit && ProcessHit(hit->point, run, limitMinimumDistance);
}

// Answers from the mesh's polygons alone and casts no physics ray, reading the point at the
// player's depth as ClickPoint does in 2D.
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

// `point` is in world units, whatever the parameter is called in the declaration. Each polygon is
// cast against separately and the shortest hit kept, so the order of the polygons matters just for
// ties.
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
    Player* player = KickStarter::player();
    if (!nearest || !player) {
        return false;
    }
    // The tap was read at the player's depth, and so is the point the ray found.
    return ProcessHit({nearest->point.x, nearest->point.y, player->GetTransform().Position().z}, run, false);
}

// False comes back only without a player or settings. A point too near, or one with no route,
// still counts as handled, so the searches do not go on to send the player to some other point
// around the tap.
bool PlayerMovement::ProcessHit(Platform::Vector3 hitPoint, bool run, bool limitMinimumDistance) {
    Player* player = KickStarter::player();
    SettingsManager* settings = KickStarter::settingsManager();
    if (!player || !settings) {
        return false;
    }
    // The marker answers the tap: it shows for a tap that did not ask to run, however the walk goes.
    bool tapAskedToRun = run;
    Platform::Vector3 playerPosition = player->GetTransform().Position();
    // The found point as it shows on the walkable area, where the marker goes; a 2D walk keeps to the
    // player's own depth.
    Platform::Vector3 floorPoint = OnWalkablePlane(hitPoint);
    // Done before the distance is measured, or a difference in depth would count as way to walk: a
    // floor 5 units behind the player would make a tap at its feet look 5 away.
    if (SceneSettings::IsEngine2D()) {
        hitPoint.z = playerPosition.z;
    }
    float distance = Platform::Math::Distance(hitPoint, playerPosition);
    // Already there: no walk starts and no marker shows.
    if (distance < settings->GetDestinationThreshold(0.1f)) {
        return true;
    }
    // The lock comes before the distance. With a runDistanceThreshold of 2, a double tap 1.5 away
    // walks, but a player locked to AlwaysRun runs even that.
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
    // The engine found no way, so the player stays and no marker promises a walk.
    if (route.empty()) {
        return true;
    }
    // Measured to the end of the route, not to the tapped point, since the route may end
    // elsewhere. When a held pointer falls short of the limit the walk is skipped, yet the marker
    // below may still show.
    if (!limitMinimumDistance ||
        Platform::Math::Distance(route.back(), playerPosition) > settings->minimamWalkDistance) {
        PointMovePlayer(route, run);
    }
    // Tests the saved wish, not `run`, which the lock may have changed: a single tap by a player
    // locked to AlwaysRun still shows its marker.
    if (!tapAskedToRun) {
        bool atDestination = settings->clickMarkerPosition == ClickMarkerPosition::PlayerDestination;
        ShowClick(atDestination ? OnWalkablePlane(route.back()) : floorPoint);
    }
    return true;
}

// The event goes out before the walk starts, so its handlers run while the player is still doing
// whatever it did before. It is raised even when there is no player to move.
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
    // Keeps one active marker at a time: a second tap removes the first tap's mark before placing
    // its own. The scene changer is asked to delete it where there is one; otherwise it is
    // destroyed directly.
    if (Platform::SceneObject* previous = clickTemplateInstance.Get();
        previous && previous->ActiveInHierarchy()) {
        if (SceneChanger* changer = KickStarter::sceneChanger()) {
            changer->ScheduleForDeletion(previous);
        } else {
            Platform::Destroy(previous);
        }
    }
    // Created after the old mark has been dealt with, because the single reference is overwritten
    // below and the old mark could no longer be reached through it.
    Platform::SceneObject& instance = Platform::Instantiate(*settings->clickTemplate);
    instance.GetTransform().SetPosition(clickPoint);
    // The template's ClickMarker shrinks the mark away and destroys it.
    clickTemplateInstance = &instance;
}

Platform::SceneObject* PlayerMovement::ClickTemplateInstance() const {
    return clickTemplateInstance.Get();
}

} // namespace Tovel
