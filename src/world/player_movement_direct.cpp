// The methods that steer the player each frame: direct keys or a stick (by the view, or tank style), a
// path the player is held to, a drag, first person, and walking straight at the held pointer.

#include "world/player_movement.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_settings.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/player_menus.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/transform.h"
#include "world/cameras/first_person_camera.h"
#include "world/characters/player.h"
#include "world/navigation/navigation_engine.h"
#include "world/navigation/navigation_mesh.h"
#include "world/navigation/paths.h"
#include "world/navigation_manager.h"

#include <cmath>

namespace Tovel {

namespace {

float DeltaTime() {
    return static_cast<float>(Platform::Runtime::Current().time.deltaTime);
}

/// Whether the player is steered by the pointer's drag rather than by axes: on a touch screen, and under
/// drag movement, unless the game feeds its own on-screen controls to the axes.
bool SteersByDrag(const SettingsManager& settings) {
    bool touch = settings.inputMethod == InputMethod::TouchScreen;
    bool customTouch = touch && ((settings.movementMethod == MovementMethod::FirstPerson &&
                                  settings.firstPersonTouchScreen == FirstPersonTouchScreen::CustomInput) ||
                                 (settings.movementMethod == MovementMethod::Direct &&
                                  settings.directTouchScreen == DirectTouchScreen::CustomInput));
    return (touch || settings.movementMethod == MovementMethod::Drag) && !customTouch;
}

/// This frame's movement keys at most one long. A drag gives pixels: it steers at full length once it
/// passes the walk threshold, and not before.
Platform::Vector2 SteeringKeys(const PlayerInput& input, const SettingsManager& settings) {
    Platform::Vector2 keys = input.GetMoveKeys();
    float length = Platform::Math::Magnitude(keys);
    if (SteersByDrag(settings)) {
        if (!input.IsDragMoveSpeedOverWalkThreshold() || length <= 0.0f) {
            return Platform::Vector2(0.0f);
        }
        return keys / length;
    }
    return length > 1.0f ? keys / length : keys;
}

/// A direction on the ground, in world space, from a heading about the up axis: in 2D scenes the ground
/// is the x-y plane.
Platform::Vector3 GroundDirection(Platform::Vector3 heading) {
    if (SceneSettings::IsEngine2D()) {
        return {heading.x, heading.z, 0.0f};
    }
    return {heading.x, 0.0f, heading.z};
}

/// The player's heading, in degrees about the up axis.
float HeadingAngle(const Player& player) {
    Platform::Vector3 forward = player.TransformForward();
    return std::atan2(forward.x, forward.z) * Platform::Math::Rad2Deg;
}

} // namespace

bool PlayerMovement::DirectControlPlayer() {
    Player* player = KickStarter::player();
    PlayerInput* input = KickStarter::playerInput();
    SettingsManager* settings = KickStarter::settingsManager();
    if (!input || player->AllDirectionsLocked()) {
        return false;
    }
    Platform::Vector2 keys = SteeringKeys(*input, *settings);
    if (player->lockedPath) {
        return DirectControlPlayerPath(*player, keys);
    }
    if (settings->directMovementType == DirectMovementType::TankControls) {
        return TankControlPlayer(*player, keys);
    }
    if (keys == Platform::Vector2(0.0f)) {
        return false;
    }
    if (!input->IsCameraLockSnapped() || cameraAlignedInput == Platform::Vector3(0.0f)) {
        cameraAlignedInput = CameraAlignedDirection(keys);
    }
    return WalkInDirection(*player, cameraAlignedInput, input->IsPlayerControlledRunning());
}

bool PlayerMovement::TankControlPlayer(Player& player, Platform::Vector2 keys) {
    if (keys.x != 0.0f) {
        player.TankTurn(keys.x);
    } else if (lastFrameMoveKeys.x != 0.0f) {
        player.StopTankTurning();
    }
    lastFrameMoveKeys = keys;
    player.isReversing = keys.y < 0.0f;
    if (keys.y == 0.0f) {
        return false;
    }
    Platform::Vector3 heading = GroundDirection(player.TransformForward());
    if (player.isReversing) {
        heading = -heading;
    }
    // Backing up is a walk, whatever the run button says.
    PlayerInput* input = KickStarter::playerInput();
    bool run = input->IsPlayerControlledRunning() && !player.isReversing;
    return WalkInDirection(player, heading, run, false);
}

bool PlayerMovement::DirectControlPlayerPath(Player& player, Platform::Vector2 keys) {
    Paths* path = player.GetPath();
    if (!path || keys == Platform::Vector2(0.0f) || !path->IsValidNode(player.GetTargetNode())) {
        return false;
    }
    Platform::Vector3 wanted = CameraAlignedDirection(keys);
    Platform::Vector3 position = player.GetTransform().Position();
    auto toward = [&](int node) {
        Platform::Vector3 v = path->nodes[static_cast<size_t>(node)] - position;
        if (SceneSettings::IsEngine2D()) {
            v.z = 0.0f;
        } else if (!path->affectY) {
            v.y = 0.0f;
        }
        return Platform::Math::Normalize(v);
    };
    float along = Platform::Math::Dot(toward(player.GetTargetNode()), wanted);
    int previous = player.GetPreviousNode();
    bool canTurnBack =
        player.lockedPathCanReverse && path->IsValidNode(previous) && previous != player.GetTargetNode();
    if (along < -0.1f && canTurnBack) {
        // Walking the other way: the node just left becomes the target, and the path is read backwards.
        path->pathType = path->pathType == Tovel_PathType::ReverseOnly ? Tovel_PathType::ForwardOnly
                                                                       : Tovel_PathType::ReverseOnly;
        player.SetPath(path, previous, player.GetTargetNode());
        along = Platform::Math::Dot(toward(player.GetTargetNode()), wanted);
    }
    // Keys across the path, or back along one that cannot be walked back, hold the player still.
    if (along <= 0.1f) {
        return false;
    }
    player.isRunning = KickStarter::playerInput()->IsPlayerControlledRunning();
    player.SteerLockedPath();
    return true;
}

bool PlayerMovement::DragPlayer() {
    Player* player = KickStarter::player();
    PlayerInput* input = KickStarter::playerInput();
    SettingsManager* settings = KickStarter::settingsManager();
    if (!input || player->AllDirectionsLocked() || input->GetDragState() != DragState::Player) {
        return false;
    }
    Platform::Vector2 keys = SteeringKeys(*input, *settings);
    if (keys == Platform::Vector2(0.0f)) {
        return false;
    }
    if (player->lockedPath) {
        return DirectControlPlayerPath(*player, keys);
    }
    return WalkInDirection(*player, CameraAlignedDirection(keys), input->IsPlayerControlledRunning());
}

bool PlayerMovement::FirstPersonControlPlayer() {
    Player* player = KickStarter::player();
    PlayerInput* input = KickStarter::playerInput();
    SettingsManager* settings = KickStarter::settingsManager();
    if (!input) {
        return false;
    }
    DragPlayerLook(*player);
    if (player->AllDirectionsLocked()) {
        return false;
    }
    if (settings->inputMethod == InputMethod::TouchScreen &&
        settings->firstPersonTouchScreen != FirstPersonTouchScreen::CustomInput) {
        return DragPlayerTouch(*player);
    }
    Platform::Vector2 keys = SteeringKeys(*input, *settings);
    if (keys == Platform::Vector2(0.0f)) {
        return false;
    }
    if (player->lockedPath) {
        return DirectControlPlayerPath(*player, keys);
    }
    // Forwards and back along the heading, sideways to strafe; the view turns only by the free aim.
    Platform::Vector3 forward = player->TransformForward();
    Platform::Vector3 right(forward.z, 0.0f, -forward.x);
    Platform::Vector3 direction = GroundDirection(forward * keys.y + right * keys.x);
    player->isReversing = keys.y < 0.0f && std::fabs(keys.y) >= std::fabs(keys.x);
    bool run = input->IsPlayerControlledRunning() && !player->isReversing;
    return WalkInDirection(*player, Platform::Math::Normalize(direction), run, false);
}

bool PlayerMovement::DragPlayerTouch(Player& player) {
    PlayerInput* input = KickStarter::playerInput();
    SettingsManager* settings = KickStarter::settingsManager();
    if (input->GetDragState() != DragState::Player || !input->IsDragMoveSpeedOverWalkThreshold()) {
        return false;
    }
    switch (settings->firstPersonTouchScreen) {
    case FirstPersonTouchScreen::TouchControlsTurningOnly:
    case FirstPersonTouchScreen::CustomInput:
        return false;
    case FirstPersonTouchScreen::OneTouchToTurnAndTwoTouchesToMove:
        if (input->InputTouchCount() < 2) {
            return false;
        }
        break;
    case FirstPersonTouchScreen::OneTouchToMoveAndTurn:
        break;
    }
    // The drag's vertical walks; its horizontal turns, through the free aim.
    Platform::Vector2 keys = input->GetMoveKeys();
    if (std::fabs(keys.y) <= settings->dragWalkThreshold * 10.0f) {
        return false;
    }
    Platform::Vector3 heading = GroundDirection(player.TransformForward());
    player.isReversing = keys.y < 0.0f;
    if (player.isReversing) {
        heading = -heading;
    }
    bool run = input->IsPlayerControlledRunning() && !player.isReversing;
    return WalkInDirection(player, heading, run, false);
}

void PlayerMovement::DragPlayerLook(Player& player) {
    PlayerInput* input = KickStarter::playerInput();
    if (player.freeAimLocked) {
        return;
    }
    Platform::Vector2 aim = input->GetFreeAim();
    if (aim == Platform::Vector2(0.0f)) {
        return;
    }
    FirstPersonCamera* eye = player.GetFirstPersonCamera();
    float yawSensitivity = eye ? eye->sensitivity.x : 15.0f;
    player.SetRotation(HeadingAngle(player) + aim.x * yawSensitivity);
    if (eye) {
        // Up on the screen looks up, which is a smaller pitch.
        eye->IncreasePitch(-aim.y);
    }
}

bool PlayerMovement::MoveStraightToCursor() {
    Player* player = KickStarter::player();
    PlayerInput* input = KickStarter::playerInput();
    SettingsManager* settings = KickStarter::settingsManager();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    PlayerMenus* menus = KickStarter::playerMenus();
    if (!input || player->AllDirectionsLocked()) {
        return false;
    }
    bool blocked = UITargetBlocksClick() || (menus && menus->IsInteractionMenuOn()) ||
                   input->GetDragState() == DragState::Moveable;
    // A touch that begins on a hotspot is the hotspot's; once walking, the finger may pass over one.
    bool overHotspot = interaction && interaction->IsMouseOverHotspot() && !movingFromHold;
    MouseState state = input->GetMouseState(false);
    Platform::Vector2 pointer = input->GetMousePosition();
    if (state == MouseState::SingleClick || state == MouseState::DoubleClick) {
        moveStraightToCursorHoldTime = 0.0f;
        moveStraightToCursorUpdateTime = 0.0f;
        if (settings->singleTapStraight && !blocked && !overHotspot) {
            bool run = state == MouseState::DoubleClick &&
                       settings->doubleClickMovement == DoubleClickMovement::MakesPlayerRun;
            std::optional<Platform::Vector3> point = ClickPoint(pointer);
            if (!point) {
                point = NearestWalkablePoint(pointer);
            }
            if (point && settings->singleTapStraightPathfind) {
                ProcessHit(*point, run, false);
            } else if (point) {
                Platform::Vector3 feet = player->GetTransform().Position();
                point->z = SceneSettings::IsEngine2D() ? feet.z : point->z;
                if (Platform::Math::Distance(*point, feet) >= settings->GetDestinationThreshold(0.1f)) {
                    PointMovePlayer({*point}, run);
                    if (!run) {
                        ShowClick(*point);
                    }
                }
            }
        }
        return false;
    }
    if (state != MouseState::HeldDown || blocked || overHotspot) {
        moveStraightToCursorHoldTime = 0.0f;
        movingFromHold = false;
        return false;
    }
    // A hold only steers once it is clearly not a tap.
    moveStraightToCursorHoldTime += DeltaTime();
    if (moveStraightToCursorHoldTime < settings->clickHoldSeparationStraight) {
        return false;
    }
    movingFromHold = true;
    moveStraightToCursorUpdateTime -= DeltaTime();
    if (moveStraightToCursorUpdateTime <= 0.0f) {
        moveStraightToCursorUpdateTime = std::max(settings->pathfindUpdateFrequency, 0.0f);
        if (SceneSettings::IsEngine2D()) {
            straightTarget = ScreenToWorld(pointer);
        } else if (std::optional<Platform::Vector3> floor = ClickPoint(pointer, false)) {
            // In 3D the pointer is over a point of the scene, not at the player's depth.
            straightTarget = *floor;
        }
    }
    Platform::Vector3 feet = player->GetTransform().Position();
    Platform::Vector3 toTarget = straightTarget - feet;
    if (SceneSettings::IsEngine2D()) {
        toTarget.z = 0.0f;
    } else {
        toTarget.y = 0.0f;
    }
    if (Platform::Math::Magnitude(toTarget) < settings->GetDestinationThreshold(0.1f)) {
        return false;
    }
    // Far from the player on screen, the pointer asks it to run.
    bool run = false;
    if (Platform::Camera* camera = KickStarter::CameraMain()) {
        Platform::Vector3 onScreen = camera->WorldToScreenPoint(feet);
        run = Platform::Math::Distance(Platform::Vector2(onScreen.x, onScreen.y), pointer) >
              settings->dragRunThreshold * 10.0f;
    }
    if (player->runningLocked == PlayerMoveLock::AlwaysRun) {
        run = true;
    } else if (player->runningLocked == PlayerMoveLock::AlwaysWalk) {
        run = false;
    }
    return WalkInDirection(*player, Platform::Math::Normalize(toTarget), run);
}

bool PlayerMovement::WalkInDirection(Player& player, Platform::Vector3 direction, bool run, bool face) {
    Platform::Vector3 walk = WalkableDirection(direction);
    // The player's own steering takes over from any walk it was on.
    if (player.GetPath() && !player.lockedPath) {
        player.EndPath();
    }
    if (walk == Platform::Vector3(0.0f)) {
        player.Halt(false);
        return false;
    }
    player.isRunning = run;
    player.charState = CharState::Move;
    player.SetMoveDirection(walk);
    if (face) {
        // A 2D character faces in x and z while it moves in x and y.
        Platform::Vector3 look = SceneSettings::IsEngine2D() ? Platform::Vector3(walk.x, 0.0f, walk.y) : walk;
        SettingsManager* settings = KickStarter::settingsManager();
        player.SetLookDirection(look, settings && settings->directTurnsInstantly);
    }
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

} // namespace Tovel
