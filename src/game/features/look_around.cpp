#include "game/features/look_around.h"

#include "game/features/hotspot_markers.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "core/tovel_screen.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/cameras/game_camera_2d.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"

#include <algorithm>
#include <cmath>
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

void LookAround::LookUp() {
    rising = true;
    dragged = true;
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
        rising = false;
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
    Vector2 limits = camera->constrainVertical;
    if (rising && limits.x < limits.y) {
        // The view glides up to the top in about half a second and stays there, as after a drag.
        constexpr float RiseRate = 10.0f;
        constexpr float Arrived = 0.02f;
        float top = limits.y - following;
        float step = 1.0f - std::exp(-RiseRate * Platform::Runtime::Current().time.deltaTime);
        look += (top - look) * step;
        holding = false;
        if (std::abs(top - look) < Arrived) {
            look = top;
            rising = false;
        }
    }
    // Never past the picture's top or bottom, wherever the player stands.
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

void LookUpTap::Describe(Type<LookUpTap>& type) {
    FIELDS(type, lookAround);
    // Before the frame's input is read, so that a tap taken here is no tap on the floor.
    type.ExecutionOrder(-1);
}
DEFINE_TYPE(LookUpTap)

void LookUpTap::OnUpdate() {
    Tovel::PlayerInput* input = KickStarter::playerInput();
    Tovel::StateHandler* handler = KickStarter::stateHandler();
    if (!input || !lookAround || !handler || !handler->IsInGameplay() || input->InputTouchCount() != 1) {
        touchOnHint = false;
        return;
    }
    Tovel::TouchPhaseState phase = input->InputTouchPhase(0);
    Vector2 at = input->InputTouchPosition(0);
    if (phase == Tovel::TouchPhaseState::Began) {
        touchOnHint = IsOnHint(at);
        return;
    }
    if (phase != Tovel::TouchPhaseState::Ended && phase != Tovel::TouchPhaseState::Canceled) {
        return;
    }
    // A finger put down and lifted on the hint does what the hint asks. The tap is used up here, so it
    // neither walks her nor lets a walk go.
    bool taken = touchOnHint && phase == Tovel::TouchPhaseState::Ended && IsOnHint(at);
    touchOnHint = false;
    if (taken) {
        input->ResetClick();
        lookAround->LookUp();
    }
}

bool LookUpTap::IsOnHint(Vector2 screenPoint) const {
    Camera* view = KickStarter::CameraMain();
    if (!view) {
        return false;
    }
    // A fingertip's margin round the chevrons and the sign, in world units.
    constexpr float Margin = 0.5f;
    Vector3 world = view->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    for (SpriteRenderer* drawn : Owner().GetComponentsInChildren<SpriteRenderer>()) {
        Rect bounds = drawn->WorldBounds();
        Rect grown = Rect::MinMax(bounds.xMin() - Margin, bounds.yMin() - Margin, bounds.xMax() + Margin,
                                  bounds.yMax() + Margin);
        if (drawn->Enabled() && grown.Contains({world.x, world.y})) {
            return true;
        }
    }
    return false;
}

} // namespace Quorrin
