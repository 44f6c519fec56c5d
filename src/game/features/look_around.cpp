#include "game/features/look_around.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "core/tovel_screen.h"
#include "interface/input/player_input.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/cameras/game_camera_2d.h"
#include "world/cameras/main_camera.h"

#include <algorithm>

namespace Quorrin {

using namespace Platform;
using Tovel::KickStarter;

void LookAround::Describe(Type<LookAround>&) {}
DEFINE_TYPE(LookAround)

void LookAround::OnCreate() {
    camera = GetComponent<Tovel::GameCamera2D>();
    // A drag that begins off a hotspot moves this camera's view instead of steering the player.
    if (camera) {
        camera->isDragControlled = true;
        authoredOffset = camera->afterOffset.y;
    }
}

void LookAround::OnLateUpdate() {
    Tovel::MainCamera* mainCamera = KickStarter::mainCamera();
    Tovel::PlayerInput* input = KickStarter::playerInput();
    Tovel::StateHandler* handler = KickStarter::stateHandler();
    Camera* own = camera ? camera->Camera() : nullptr;
    Transform* followed = camera ? camera->Target() : nullptr;
    float screenHeight = Tovel::TovelScreen::Size().y;
    if (!own || !followed || !mainCamera || mainCamera->attachedCamera() != camera || screenHeight <= 0.0f) {
        dragging = false;
        return;
    }
    bool drags =
        input && handler && handler->IsInGameplay() && input->GetDragState() == Tovel::DragState::_Camera;
    if (drags) {
        if (!dragging) {
            lookAtDragStart = look;
        }
        // The picture moves with the finger: a finger going down brings what is above into view. The drag
        // counts down the screen.
        float unitsPerPixel = 2.0f * own->orthographicSize / screenHeight;
        look = lookAtDragStart + input->GetDragVector().y * unitsPerPixel;
    }
    dragging = drags;
    // Never past the picture's top or bottom, wherever the player stands.
    float following = camera->GetOffsetForPosition(followed->Position()).y + authoredOffset;
    Vector2 limits = camera->constrainVertical;
    look = limits.x < limits.y ? std::clamp(look, limits.x - following, limits.y - following) : 0.0f;
    camera->afterOffset.y = authoredOffset + look;
}

} // namespace Quorrin
