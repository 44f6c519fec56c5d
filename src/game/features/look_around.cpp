#include "game/features/look_around.h"

#include "game/features/marker_placement.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "core/tovel_screen.h"
#include "interface/hotspots/hotspot.h"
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
#include <limits>
#include <optional>

namespace Quorrin {

using namespace Platform;
using Tovel::KickStarter;

void LookAround::Describe(Type<LookAround>& type) {
    FIELDS(type, hintAbove, hintBelow, hintInset);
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
    glide = Glide::Up;
}

void LookAround::LookDown() {
    glide = Glide::Down;
}

std::optional<Vector2> LookAround::LooksShowingHer(float following) const {
    Camera* own = camera ? camera->Camera() : nullptr;
    Transform* followed = camera ? camera->Target() : nullptr;
    Tovel::Player* player = KickStarter::player();
    std::optional<Rect> figure =
        own && own->orthographic && followed && player ? FigureOf(*player) : std::nullopt;
    if (!figure) {
        return std::nullopt;
    }
    constexpr float Margin = 0.3f;
    float half = own->orthographicSize;
    float feet = camera->GetOffsetForPosition(followed->Position()).y;
    float lowest = figure->yMax() - followed->Position().y + Margin - half - (following - feet);
    float highest = figure->yMin() - followed->Position().y - Margin + half - (following - feet);
    if (lowest > highest) {
        return std::nullopt;
    }
    return Vector2{lowest, highest};
}

bool LookAround::GlideTowards(float target) {
    // The view glides there in about half a second and stays, as after a drag.
    constexpr float GlideRate = 10.0f;
    constexpr float Arrived = 0.02f;
    float step = 1.0f - std::exp(-GlideRate * Platform::Runtime::Current().time.deltaTime);
    look += (target - look) * step;
    if (std::abs(target - look) < Arrived) {
        look = target;
        return true;
    }
    return false;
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
        ShowHint(hintAbove.Get(), false, true);
        ShowHint(hintBelow.Get(), false, false);
        return;
    }
    bool inPlay = handler && handler->IsInGameplay();
    bool drags = input && inPlay && input->GetDragState() == Tovel::DragState::_Camera;
    if (drags) {
        glide = Glide::None;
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
    std::optional<Vector2> showingHer = LooksShowingHer(following);
    // A talk or a use over, such as the great clock's hour chosen from under the roof, the view comes back
    // to her if it left her out: play goes on where she stands. A menu closed leaves the view where it was.
    if (inPlay && !wasInPlay && handler) {
        bool afterAThing =
            lastOutOfPlay == Tovel::GameState::Cutscene || lastOutOfPlay == Tovel::GameState::DialogOptions;
        bool leftOut = showingHer && (look < showingHer->x || look > showingHer->y);
        if (afterAThing && leftOut && !drags) {
            glide = Glide::Down;
        }
    }
    if (handler && !inPlay) {
        lastOutOfPlay = handler->gameState();
    }
    wasInPlay = inPlay;
    // While she walks to a thing that was tapped, the view holds still, so that its marker stays under the
    // finger: a second tap there is still a tap on the thing, not on the floor the view has moved under it.
    // The view stays where it was when she gets there, as it does after a drag. A walk already under way as
    // the view comes up, such as the one that brought her here, is followed as before.
    Tovel::PlayerInteraction* interaction = KickStarter::playerInteraction();
    bool toAThing = !drags && inPlay && interaction && interaction->GetHotspotMovingTo() != nullptr;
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
        if (showingHer) {
            look = std::clamp(look, showingHer->x, showingHer->y);
        }
    }
    Vector2 limits = camera->constrainVertical;
    bool tall = limits.x < limits.y;
    if (glide != Glide::None && tall) {
        holding = false;
        if (GlideTowards(glide == Glide::Up ? limits.y - following : 0.0f)) {
            glide = Glide::None;
        }
    }
    // Never past the picture's top or bottom, wherever the player stands.
    look = tall ? std::clamp(look, limits.x - following, limits.y - following) : 0.0f;
    camera->afterOffset.y = authoredOffset + look;
    // A unit or more of the picture above the view is worth a look, and a view a unit or more above where it
    // follows her, with her feet out of it, worth a way back.
    constexpr float WorthALook = 1.0f;
    bool moreAbove = tall && limits.y - following - look >= WorthALook;
    bool aboveHer = tall && look >= WorthALook && (!showingHer || look > showingHer->y);
    // Her head a margin under the view's foot: a whole view's height above where her head meets its top.
    leftHerBehind = aboveHer && (!showingHer || look > showingHer->x + 2.0f * own->orthographicSize);
    ShowHint(hintAbove.Get(), moreAbove && inPlay && !dragged && glide != Glide::Up, true);
    ShowHint(hintBelow.Get(), aboveHer && inPlay && glide != Glide::Down, false);
}

void LookAround::ShowHint(SceneObject* hint, bool shows, bool atTop) {
    if (!hint) {
        return;
    }
    Camera* view = KickStarter::CameraMain();
    shows = shows && view;
    if (hint->ActiveSelf() != shows) {
        hint->SetActive(shows);
    }
    if (shows) {
        Vector3 edge = view->ViewportToWorldPoint({0.5f, atTop ? 1.0f : 0.0f, 0.0f});
        hint->GetTransform().SetPosition({edge.x, atTop ? edge.y - hintInset : edge.y + hintInset, 0.0f});
    }
}

void LookHintTap::Describe(Type<LookHintTap>& type) {
    FIELDS(type, lookAround, way, sign, signFor);
    // Before the frame's input is read, so that a tap taken here is no tap on the floor.
    type.ExecutionOrder(-1);
}
DEFINE_TYPE(LookHintTap)

void LookHintTap::OnUpdate() {
    if (!lookAround) {
        tap.Forget();
        return;
    }
    PictureTap::Touch touch = tap.Read([this](Vector2 at) { return IsOnHint(at); });
    // A finger put down and lifted on the hint does what the hint asks. The tap is used up here, so it
    // neither walks her nor lets a walk go.
    if (touch.moment != PictureTap::Moment::Lift || !touch.pressedOn || !touch.lifted ||
        !IsOnHint(touch.at)) {
        return;
    }
    PictureTap::UseUp();
    if (way == LookWay::Up) {
        lookAround->LookUp();
    } else {
        lookAround->LookDown();
    }
    // The sign stands for its thing: the tap uses it too, while the view glides up to show it.
    Tovel::PlayerInteraction* interaction = KickStarter::playerInteraction();
    if (signFor && signFor->IsOn() && interaction && IsOnSign(touch.at)) {
        interaction->UseHotspot(signFor.Get(), -1);
    }
}

namespace {

/// Whether a point in world units lies on a sprite drawn by `parts` or below it, a fingertip's margin
/// round each; `reach` is raised to the top of the highest one.
bool OnDrawn(SceneObject& parts, Vector2 world, float& reach) {
    constexpr float Margin = 0.5f;
    for (SpriteRenderer* drawn : parts.GetComponentsInChildren<SpriteRenderer>()) {
        if (!drawn->Enabled()) {
            continue;
        }
        Rect bounds = drawn->WorldBounds();
        Rect grown = Rect::MinMax(bounds.xMin() - Margin, bounds.yMin() - Margin, bounds.xMax() + Margin,
                                  bounds.yMax() + Margin);
        if (grown.Contains(world)) {
            return true;
        }
        reach = std::max(reach, grown.yMax());
    }
    return false;
}

} // namespace

bool LookHintTap::IsOnSign(Vector2 screenPoint) const {
    Camera* view = KickStarter::CameraMain();
    if (!view || !sign) {
        return false;
    }
    Vector3 world = view->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    float reach = -std::numeric_limits<float>::infinity();
    return OnDrawn(*sign, {world.x, world.y}, reach);
}

bool LookHintTap::IsOnHint(Vector2 screenPoint) const {
    Camera* view = KickStarter::CameraMain();
    if (!view) {
        return false;
    }
    // A fingertip's margin round the chevrons and the sign; a marker placed by them is drawn over them and
    // takes its own tap, as a tap on its thing.
    Vector3 world = view->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    bool onMarker = false;
    if (Tovel::StateHandler* state = KickStarter::stateHandler()) {
        state->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
            onMarker = onMarker || (hotspot.IsOn() && hotspot.MarkerContainsPoint({world.x, world.y}));
        });
    }
    if (onMarker) {
        return false;
    }
    float reach = -std::numeric_limits<float>::infinity();
    if (OnDrawn(Owner(), {world.x, world.y}, reach)) {
        return true;
    }
    // Once the view has left her wholly behind, as at the top of the place, its foot lies above her and the
    // floor round her: a tap anywhere there, below the hint's top and across the painting, is a tap on the
    // way down.
    if (way != LookWay::Down || !lookAround || !lookAround->LeftHerBehind()) {
        return false;
    }
    auto* followed = lookAround->GetComponent<Tovel::GameCamera2D>();
    SpriteRenderer* painting = followed ? followed->backgroundConstraint.Get() : nullptr;
    if (!painting) {
        return false;
    }
    Rect across = painting->WorldBounds();
    return world.y <= reach && world.x >= across.xMin() && world.x <= across.xMax();
}

} // namespace Quorrin
