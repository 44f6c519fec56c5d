/*
 * Turns a drag into a velocity for each axis, the velocity into a position and the position into
 * the camera's pose. An update reads the drag, runs both axes through the same step and applies
 * the resulting offset to the transform or to the projection matrix. Velocity and position last
 * between frames, so the view can glide on after the drag ends. Offsets count from the position
 * recorded at creation, which must therefore be taken before the first update.
 */
#include "world/cameras/game_camera_2d_drag.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/vund_game.h"
#include "interface/player_input.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/transform.h"
#include "world/cameras/main_camera.h"

#include <cmath>

namespace Tovel {

using Platform::Vector2;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

/// Within this many units of a limit the velocity towards it shrinks with the distance left.
constexpr float softEdge = 5.0f;

} // namespace

void GameCamera2DDrag::Describe(Platform::Type<GameCamera2DDrag>& type) {
    FIELDS(type, xLock, yLock, xSpeed, ySpeed, xAcceleration, xDeceleration, yAcceleration, yDeceleration,
           invertX, invertY, minX, maxX, minY, maxY, xOffset, yOffset);
}
DEFINE_TYPE(GameCamera2DDrag)

void GameCamera2DDrag::OnCreate() {
    targetIsPlayer = false;
    isDragControlled = true;
    originalPosition = GetTransform().Position();
    // Without a settings manager the scene counts as not 2D, and then the transform is what moves.
    if (KickStarter::settingsManager()) {
        sceneIs2D = SceneSettings::IsEngine2D();
    }
    _Camera::OnCreate();
}

Vector2 GameCamera2DDrag::GetInputVector() {
    MainCamera* mainCamera = KickStarter::mainCamera();
    StateHandler* handler = KickStarter::stateHandler();
    PlayerInput* input = KickStarter::playerInput();
    // With no main camera at all, this camera counts as attached.
    bool attached = !mainCamera || mainCamera->attachedCamera() == this;
    bool inGameplay = handler && handler->gameState() == GameState::Normal;
    if (attached && inGameplay && input && input->dragState == DragState::_Camera) {
        return input->GetDragVector();
    }
    return {};
}

void GameCamera2DDrag::SetPosition(Vector2 position) {
    xPos = position.x;
    yPos = position.y;
}

// The axis comes by value, but its delta and position are references, so the step writes straight
// into the camera's members.
void GameCamera2DDrag::UpdateAxis(Axis axis, float input, float frameTime) {
    if (axis.lock == RotationLock::Locked) {
        return;
    }
    if (Math::Approximately(input, 0.0f)) {
        axis.delta = Math::Lerp(axis.delta, 0.0f, axis.deceleration * frameTime);
    } else {
        // A drag of 200 at speed 5 aims at 200 / 1000 * 5 = 1, and a velocity of 1 shifts the
        // position by 0.01 a frame.
        float speed = std::abs(input) / 1000.0f * axis.speed;
        float target = input > 0.0f ? speed : -speed;
        axis.delta = Math::Lerp(axis.delta, target, axis.acceleration * frameTime * std::abs(input));
    }
    if (axis.lock == RotationLock::Limited) {
        // Without inversion a positive velocity lowers the position, so the way to the maximum is
        // the negative one.
        bool towardsMax = axis.invert ? axis.delta > 0.0f : axis.delta < 0.0f;
        bool towardsMin = axis.invert ? axis.delta < 0.0f : axis.delta > 0.0f;
        if (towardsMax && axis.max - axis.position < softEdge) {
            // With 2 units left the velocity is scaled by 2 / 5 = 0.4, and at the limit by 0.
            axis.delta *= (axis.max - axis.position) / softEdge;
        } else if (towardsMin && axis.min - axis.position > -softEdge) {
            axis.delta *= (axis.min - axis.position) / -softEdge;
        }
    }
    axis.position += axis.invert ? axis.delta / 100.0f : -axis.delta / 100.0f;
    if (axis.lock == RotationLock::Limited) {
        axis.position = Math::Clamp(axis.position, axis.min, axis.max);
    }
}

void GameCamera2DDrag::_Update() {
    inputMovement = GetInputVector();
    float frameTime = Platform::Runtime::Current().time.deltaTime;
    // The velocity slows by frame time but moves the camera every frame, so a frozen clock must not move it:
    // at time scale 0 it would otherwise drift on through the whole pause.
    if (frameTime > 0.0f) {
        UpdateAxis({xLock, xSpeed, xAcceleration, xDeceleration, invertX, minX, maxX, deltaX, xPos},
                   inputMovement.x, frameTime);
        UpdateAxis({yLock, ySpeed, yAcceleration, yDeceleration, invertY, minY, maxY, deltaY, yPos},
                   inputMovement.y, frameTime);
    }
    // A locked axis keeps its offset as it was, so not even the fixed offset is added.
    if (xLock != RotationLock::Locked) {
        perspectiveOffset.x = xPos + xOffset;
    }
    if (yLock != RotationLock::Locked) {
        perspectiveOffset.y = yPos + yOffset;
    }
    ApplyProjection();
}

void GameCamera2DDrag::ApplyProjection() {
    Platform::Camera* own = Camera();
    // The offset is added to the start position, not the current one, so it does not pile up from
    // frame to frame.
    if ((own && own->orthographic) || !Is2D() || !own) {
        GetTransform().SetPosition(originalPosition +
                                   Vector3(perspectiveOffset.x, perspectiveOffset.y, 0.0f));
        return;
    }
    own->SetProjectionMatrix(VundGame::SetVanishingPoint(*own, perspectiveOffset, false));
}

} // namespace Tovel
