#include "game/features/look_around.h"

#include "game/features/hotspot_markers.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "core/tovel_screen.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/cameras/game_camera_2d.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"

#include <algorithm>
#include <optional>

namespace Quorrin {

using namespace Platform;
using Tovel::KickStarter;

void LookAround::Describe(Type<LookAround>& type) {
    FIELDS(type, hintAbove, hintInset);
}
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
        ShowHint(false);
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
        dragged = dragged || look != lookAtDragStart;
    }
    dragging = drags;
    float following = camera->GetOffsetForPosition(followed->Position()).y + authoredOffset;
    // While she walks to a thing that was tapped, the view holds still, so that its marker stays under the
    // finger: a second tap there is still a tap on the thing, not on the floor the view has moved under it.
    // The view stays where it was when she gets there, as it does after a drag. A walk already under way as
    // the view comes up, such as the one that brought her here, is followed as before.
    Tovel::PlayerInteraction* interaction = KickStarter::playerInteraction();
    bool toAThing = !drags && handler && handler->IsInGameplay() && interaction &&
                    interaction->GetHotspotMovingTo() != nullptr;
    if (toAThing && !holding && free) {
        heldView = following + look;
        holding = true;
    }
    holding = holding && toAThing;
    free = !toAThing;
    if (holding) {
        look = heldView - following;
        // It holds only as far as her whole figure stays in view: where she walks up or down the picture
        // the view gives way and goes with her.
        Tovel::Player* player = KickStarter::player();
        std::optional<Rect> figure = own->orthographic && player ? FigureOf(*player) : std::nullopt;
        if (figure) {
            constexpr float Margin = 0.3f;
            float half = own->orthographicSize;
            float feet = camera->GetOffsetForPosition(followed->Position()).y;
            float lowest = figure->yMax() - followed->Position().y + Margin - half - (following - feet);
            float highest = figure->yMin() - followed->Position().y - Margin + half - (following - feet);
            if (lowest <= highest) {
                look = std::clamp(look, lowest, highest);
            }
        }
    }
    // Never past the picture's top or bottom, wherever the player stands.
    Vector2 limits = camera->constrainVertical;
    look = limits.x < limits.y ? std::clamp(look, limits.x - following, limits.y - following) : 0.0f;
    camera->afterOffset.y = authoredOffset + look;
    // A unit or more of the picture above the view is worth a look.
    constexpr float WorthALook = 1.0f;
    bool moreAbove = limits.x < limits.y && limits.y - following - look >= WorthALook;
    ShowHint(moreAbove && handler && handler->IsInGameplay() && !dragged);
}

void LookAround::ShowHint(bool moreAbove) {
    if (!hintAbove) {
        return;
    }
    Camera* view = KickStarter::CameraMain();
    bool shows = moreAbove && view;
    if (hintAbove->ActiveSelf() != shows) {
        hintAbove->SetActive(shows);
    }
    if (shows) {
        Vector3 top = view->ViewportToWorldPoint({0.5f, 1.0f, 0.0f});
        hintAbove->GetTransform().SetPosition({top.x, top.y - hintInset, 0.0f});
    }
}

} // namespace Quorrin
