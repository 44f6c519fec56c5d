#include "game/features/look_around.h"

#include "game/features/area_title.h"
#include "game/features/door_area_markers.h"
#include "game/features/hotspot_markers.h"
#include "game/features/marker_placement.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "core/tovel_screen.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/speech/speech.h"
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
#include <memory>
#include <optional>

namespace Quorrin {

using namespace Platform;
using Tovel::KickStarter;

void LookSubject::Describe(Type<LookSubject>& type) {
    FIELDS(type, lineIDs, top);
}

void LookAround::Describe(Type<LookAround>& type) {
    FIELDS(type, hintAbove, hintBelow, hintInset, hintSpots, hintKeepsOff, subjects);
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

std::optional<float> LookAround::SubjectLook(float following) const {
    Tovel::Dialog* dialog = KickStarter::dialog();
    std::shared_ptr<Tovel::Speech> line = dialog ? dialog->GetLatestSpeech() : nullptr;
    Camera* own = camera ? camera->Camera() : nullptr;
    if (!line || !line->isAlive || !own || !own->orthographic) {
        return std::nullopt;
    }
    for (const LookSubject& subject : subjects) {
        if (std::find(subject.lineIDs.begin(), subject.lineIDs.end(), line->LineID()) !=
            subject.lineIDs.end()) {
            // Its top a margin under the view's.
            constexpr float Margin = 0.5f;
            return subject.top + Margin - own->orthographicSize - following;
        }
    }
    return std::nullopt;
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
    float following = camera->GetOffsetForPosition(followed->Position()).y + authoredOffset;
    // The camera eases after her as she walks, so what shows may trail where it follows her. Whatever moves
    // the view from here on starts from what shows, so that nothing already on the screen jumps.
    Tovel::PlayerInteraction* interaction = KickStarter::playerInteraction();
    bool toAThing = !drags && inPlay && interaction && interaction->GetHotspotMovingTo() != nullptr;
    bool steers = drags || glide != Glide::None || (toAThing && (holding || free));
    if (steers && !steered) {
        look = camera->GetPerspectiveOffset().y - following;
    }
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
    // A line about a thing up the place raises the view to it, as little as it takes, and the view goes back
    // once the lines have moved on; a drag or a hint's tap meanwhile leaves it where they put it.
    std::optional<float> subject = tall && !inPlay ? SubjectLook(following) : std::nullopt;
    if (drags || glide != Glide::None) {
        beforeSubject.reset();
    } else if (subject && (beforeSubject || *subject > look)) {
        if (!beforeSubject) {
            beforeSubject = look;
        }
        GlideTowards(std::min(*subject, limits.y - following));
        steers = true;
    } else if (beforeSubject && GlideTowards(*beforeSubject)) {
        beforeSubject.reset();
    } else if (beforeSubject) {
        steers = true;
    }
    if (glide != Glide::None && tall) {
        holding = false;
        if (GlideTowards(glide == Glide::Up ? limits.y - following : 0.0f)) {
            glide = Glide::None;
            // A walk to a thing tapped as the view came round holds it from here, as one begun in view.
            free = true;
        }
    }
    // Never past the picture's top or bottom, wherever the player stands.
    look = tall ? std::clamp(look, limits.x - following, limits.y - following) : 0.0f;
    camera->afterOffset.y = authoredOffset + look;
    // What the finger, a hint or a held walk does to the view shows in this frame, rather than the camera
    // easing after it for a second or more, with every marker sliding from under a finger about to tap
    // it. Only her own walks are eased after.
    steers = drags || glide != Glide::None || holding || steers;
    if (steers && tall) {
        camera->MoveCameraInstant();
    }
    steered = steers;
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
    if (!shows) {
        return;
    }
    Vector3 edge = view->ViewportToWorldPoint({0.5f, atTop ? 1.0f : 0.0f, 0.0f});
    Vector3 at{edge.x, atTop ? edge.y - hintInset : edge.y + hintInset, 0.0f};
    if (atTop) {
        // What the hint's parts draw, moved to where the hint is put.
        std::optional<Rect> drawn;
        for (SpriteRenderer* part : hint->GetComponentsInChildren<SpriteRenderer>()) {
            Rect bounds = part->WorldBounds();
            drawn = drawn ? Rect::MinMax(std::min(drawn->xMin(), bounds.xMin()),
                                         std::min(drawn->yMin(), bounds.yMin()),
                                         std::max(drawn->xMax(), bounds.xMax()),
                                         std::max(drawn->yMax(), bounds.yMax()))
                          : bounds;
        }
        Vector3 low = view->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
        Vector3 high = view->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
        Rect shown = Rect::MinMax(low.x, low.y, high.x, high.y);
        if (drawn) {
            Vector3 now = hint->GetTransform().Position();
            Rect there = Rect::MinMax(drawn->xMin() - now.x + at.x, drawn->yMin() - now.y + at.y,
                                      drawn->xMax() - now.x + at.x, drawn->yMax() - now.y + at.y);
            at.x = HintSpot(shown, there, at);
        }
    }
    hint->GetTransform().SetPosition(at);
    // A part that the place's banner covers while it shows, such as the clock's sign under the chevrons,
    // waits until the banner has gone, as the markers do, rather than showing through it as it fades.
    std::optional<Rect> band = AreaTitleCanvas::ShownBand();
    for (SpriteRenderer* part : hint->GetComponentsInChildren<SpriteRenderer>()) {
        bool covered = false;
        if (band) {
            Rect bounds = part->WorldBounds();
            Vector3 low = view->WorldToScreenPoint({bounds.xMin(), bounds.yMin(), 0.0f});
            Vector3 high = view->WorldToScreenPoint({bounds.xMax(), bounds.yMax(), 0.0f});
            covered = Rect::MinMax(low.x, low.y, high.x, high.y).Overlaps(*band);
        }
        if (part->Enabled() == covered) {
            part->SetEnabled(!covered);
        }
    }
}

float LookAround::HintSpot(const Rect& view, const Rect& drawn, Vector3 at) {
    // Along the painting's part in view, where it is narrower than the window, as in a landscape one.
    float left = view.xMin();
    float right = view.xMax();
    if (SpriteRenderer* painting = camera ? camera->backgroundConstraint.Get() : nullptr) {
        Rect across = painting->WorldBounds();
        left = std::max(left, across.xMin());
        right = std::min(right, across.xMax());
    }
    // The hint stands wholly on the painting, a little in from its ends.
    constexpr float Margin = 0.2f;
    float before = at.x - drawn.xMin() + Margin;
    float after = drawn.xMax() - at.x + Margin;
    if (hintSpots.empty() || right - left < before + after) {
        return at.x;
    }
    keptOff.clear();
    if (Tovel::StateHandler* state = KickStarter::stateHandler()) {
        state->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
            if (hotspot.IsOn() && hotspot.MarkerArea()) {
                keptOff.push_back(*hotspot.MarkerArea());
            }
        });
    }
    DoorAreaGraphic::AddShown(0.2f, keptOff);
    // The names beside markers, as the primrose's.
    HotSpotNameText::AddShown(keptOff);
    if (Tovel::Player* player = KickStarter::player()) {
        if (std::optional<Rect> figure = FigureOf(*player)) {
            keptOff.push_back(*figure);
        }
    }
    keptOff.insert(keptOff.end(), hintKeepsOff.begin(), hintKeepsOff.end());
    auto spot = [&](size_t index) {
        return std::clamp(left + (right - left) * hintSpots[index], left + before, right - after);
    };
    // How much of what it keeps off the hint would cover at `x`, with a gap round it: a sign just beside a
    // marker reads as one with it.
    constexpr float Gap = 1.5f;
    auto covers = [&](float x) {
        Rect there = Rect::MinMax(drawn.xMin() - at.x + x - Gap, drawn.yMin() - Gap,
                                  drawn.xMax() - at.x + x + Gap, drawn.yMax() + Gap);
        float covered = 0.0f;
        for (const Rect& other : keptOff) {
            float width = std::min(there.xMax(), other.xMax()) - std::max(there.xMin(), other.xMin());
            float height = std::min(there.yMax(), other.yMax()) - std::max(there.yMin(), other.yMin());
            covered += width > 0.0f && height > 0.0f ? width * height : 0.0f;
        }
        return covered;
    };
    // The spot taken last is kept while it stays clear, so that a marker bobbing by does not send the hint
    // from one end of the view to the other and back. Else the first clear one is taken, or where none is,
    // the one that covers least.
    if (hintSpot < hintSpots.size() && covers(spot(hintSpot)) <= 0.0f) {
        return spot(hintSpot);
    }
    float least = std::numeric_limits<float>::infinity();
    for (size_t index = 0; index < hintSpots.size(); ++index) {
        float covered = covers(spot(index));
        if (covered < least) {
            least = covered;
            hintSpot = index;
        }
    }
    return spot(hintSpot);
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
