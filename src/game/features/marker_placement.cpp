#include "game/features/marker_placement.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "game/features/area_title.h"
#include "game/features/door_area_markers.h"
#include "game/features/look_around.h"
#include "game/features/marker_geometry.h"
#include "interface/hotspots/hotspot.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/char.h"
#include "world/characters/player.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Quorrin {

using namespace Platform;
using namespace MarkerGeometry;

void HotSpotIconPlacement::Describe(Type<HotSpotIconPlacement>& type) {
    FIELDS(type, hotSpot, margin, minTapAlpha);
    // Before the bob, which then moves the icon from its own place.
    type.ExecutionOrder(-1);
}
DEFINE_TYPE(HotSpotIconPlacement)

namespace {

/// Steps that take `shown` clear of `figure`: to its left, to its right and above it, `margin` away.
std::array<Vector2, 3> StepsOff(const Rect& shown, const Rect& figure, float margin) {
    return {{
        {figure.xMin() - margin - shown.xMax(), 0.0f},
        {figure.xMax() + margin - shown.xMin(), 0.0f},
        {0.0f, figure.yMax() + margin - shown.yMin()},
    }};
}

float Length(Vector2 step) {
    return std::fabs(step.x) + std::fabs(step.y);
}

bool ClearOfAll(const Rect& rect, const std::vector<Rect>& figures) {
    return std::none_of(figures.begin(), figures.end(),
                        [&](const Rect& figure) { return rect.Overlaps(figure); });
}

/// Whether the place's banner, while it shows, covers any of `icon`, a box of the world.
bool UnderBanner(const Rect& icon) {
    std::optional<Rect> band = AreaTitleCanvas::ShownBand();
    Camera* camera = band ? Tovel::KickStarter::CameraMain() : nullptr;
    if (!camera) {
        return false;
    }
    Vector3 low = camera->WorldToScreenPoint({icon.xMin(), icon.yMin(), 0.0f});
    Vector3 high = camera->WorldToScreenPoint({icon.xMax(), icon.yMax(), 0.0f});
    return Rect::MinMax(low.x, low.y, high.x, high.y).Overlaps(*band);
}

/// How far the icon's own motion has taken it from where it rests, `here` being where it is drawn now.
Vector2 Bob(const SceneObject& owner, Vector3 here) {
    auto* wave = owner.GetComponent<UIWave>();
    if (!wave) {
        return Vector2(0.0f);
    }
    const Transform* parent = owner.GetTransform().Parent();
    Vector3 rest = parent ? parent->TransformPoint(wave->startLocalPos) : wave->startLocalPos;
    return {here.x - rest.x, here.y - rest.y};
}

} // namespace

Vector2 HotSpotIconPlacement::OnTheirHead(const Rect& circle, const Rect& theirs, const Rect& view,
                                          Vector2 bob, float margin, const std::vector<Rect>& things) {
    Rect room = Inset(view, margin);
    float lift = std::max(bob.y, 0.0f);
    // Resting, the circle it draws stands on the top of their head, over its middle; its motion lifts it
    // from there. Where that lies out of view or on another thing, as on a doorway over their cap, it stands
    // beside their head instead, touching it and level with its top, on whichever side is clear: not pulled
    // down onto their face, and not where a tap would read as the other thing's.
    float high = std::min(theirs.yMax(), room.yMax()) - circle.height * 0.5f + lift;
    std::array<Vector2, 3> places = {{
        {theirs.center().x, theirs.yMax() + circle.height * 0.5f + lift},
        {theirs.xMax() + circle.width * 0.5f, high},
        {theirs.xMin() - circle.width * 0.5f, high},
    }};
    auto placed = [&](Vector2 middle) {
        return Rect::MinMax(middle.x - circle.width * 0.5f, middle.y - circle.height * 0.5f,
                            middle.x + circle.width * 0.5f, middle.y + circle.height * 0.5f);
    };
    std::optional<Vector2> chosen;
    for (Vector2 middle : places) {
        Rect at = placed(middle);
        if (Inside(at, room) && ClearOfAll(at, things)) {
            chosen = middle;
            break;
        }
    }
    // With none clear, the first in view, over the other thing.
    for (Vector2 middle : places) {
        if (!chosen && Inside(placed(middle), room)) {
            chosen = middle;
        }
    }
    Vector2 middle = chosen.value_or(places[0]);
    return {middle.x - circle.center().x, middle.y - circle.center().y};
}

std::optional<Rect> FigureOf(Tovel::Char& character) {
    if (!character.Owner().ActiveInHierarchy()) {
        return std::nullopt;
    }
    SceneObject* frames = character.spriteChild ? character.spriteChild.Get() : &character.Owner();
    auto* sprite = frames->GetComponentInChildren<SpriteRenderer>(IncludeInactive::No);
    if (!sprite || !sprite->sprite) {
        return std::nullopt;
    }
    // Each character's frames leave clear room of their own round the figure, a short one more above the
    // head: the figure is what the standing frame's picture fills, found when the picture was loaded.
    Rect figure = sprite->FilledWorldBounds();
    if (figure.width <= 0.0f || figure.height <= 0.0f) {
        return std::nullopt;
    }
    return figure;
}

Vector2 HotSpotIconPlacement::Displacement(const Rect& icon, const Rect& view,
                                           const std::optional<Rect>& figure, float margin) {
    Rect room = Inset(view, margin);
    Vector2 inView(IntoSpan(icon.xMin(), icon.xMax(), room.xMin(), room.xMax()),
                   IntoSpan(icon.yMin(), icon.yMax(), room.yMin(), room.yMax()));
    Rect shown = Moved(icon, inView);
    if (!figure || !shown.Overlaps(*figure)) {
        return inView;
    }
    // Clear of her to the left, to the right or above, whichever is the shortest step that stays in view;
    // with none, the icon stays over her, where it is drawn on top.
    std::optional<Vector2> best;
    for (Vector2 step : StepsOff(shown, *figure, margin)) {
        bool shorter = !best || Length(step) < Length(*best);
        if (shorter && Inside(Moved(shown, step), room)) {
            best = step;
        }
    }
    return best ? inView + *best : inView;
}

Vector2 HotSpotIconPlacement::Displacement(const Rect& icon, const Rect& view,
                                           const std::vector<Rect>& figures, float margin) {
    if (figures.empty()) {
        return Displacement(icon, view, std::nullopt, margin);
    }
    Rect room = Inset(view, margin);
    Vector2 inView(IntoSpan(icon.xMin(), icon.xMax(), room.xMin(), room.xMax()),
                   IntoSpan(icon.yMin(), icon.yMax(), room.yMin(), room.yMax()));
    Rect shown = Moved(icon, inView);
    if (ClearOfAll(shown, figures)) {
        return inView;
    }
    // A step off one figure may land on another beside it; a second step then goes off that one.
    std::optional<Vector2> best;
    auto consider = [&](Vector2 step) {
        Rect at = Moved(shown, step);
        if ((!best || Length(step) < Length(*best)) && Inside(at, room) && ClearOfAll(at, figures)) {
            best = step;
        }
    };
    for (const Rect& figure : figures) {
        if (!shown.Overlaps(figure)) {
            continue;
        }
        for (Vector2 step : StepsOff(shown, figure, margin)) {
            consider(step);
            Rect at = Moved(shown, step);
            for (const Rect& next : figures) {
                if (!at.Overlaps(next)) {
                    continue;
                }
                for (Vector2 further : StepsOff(at, next, margin)) {
                    consider(step + further);
                }
            }
        }
    }
    return best ? inView + *best : Displacement(icon, view, figures.front(), margin);
}

Rect HotSpotIconPlacement::FaceOf(const Rect& figure) {
    float middle = figure.center().x;
    return Rect::MinMax(middle - figure.width * 0.3f, figure.yMax() - figure.height * 0.3f,
                        middle + figure.width * 0.3f, figure.yMax());
}

Rect HotSpotIconPlacement::KeptOff(const Rect& icon, const Rect& figure) {
    Rect face = FaceOf(figure);
    if (icon.Overlaps(face)) {
        return figure;
    }
    // A graze covers less than a quarter of the icon; an icon clear of her keeps off all of her, so that
    // no step puts it on her coat.
    float covered = OverlapArea(icon, figure);
    bool grazes = covered > 0.0f && covered < icon.width * icon.height * 0.25f;
    return grazes ? face : figure;
}

namespace {

/// The placements that are enabled; few, and changed only as the markers show and hide.
std::vector<HotSpotIconPlacement*>& EnabledPlacements() {
    static std::vector<HotSpotIconPlacement*> placements;
    return placements;
}

} // namespace

void HotSpotIconPlacement::PlaceAll() {
    for (HotSpotIconPlacement* placement : EnabledPlacements()) {
        if (placement->Owner().ActiveInHierarchy()) {
            placement->Place();
        }
    }
}

void HotSpotIconPlacement::OnFirstFrame() {
    rend = GetComponent<SpriteRenderer>();
}

void HotSpotIconPlacement::OnEnable() {
    EnabledPlacements().push_back(this);
}

void HotSpotIconPlacement::OnDisable() {
    std::vector<HotSpotIconPlacement*>& placements = EnabledPlacements();
    placements.erase(std::remove(placements.begin(), placements.end(), this), placements.end());
    if (hotSpot) {
        hotSpot->SetMarkerArea(std::nullopt);
    }
    placedFrom.reset();
    standing.reset();
    if (hidden && rend) {
        rend->SetEnabled(true);
    }
    hidden = false;
}

Tovel::Char* HotSpotIconPlacement::Marked() const {
    if (!hotSpot) {
        return nullptr;
    }
    Rect area = hotSpot->AreaBounds();
    Vector2 middle = area.center();
    // Theirs is the area that holds their figure's middle, or the area drawn round their head and over
    // it, as over someone behind a counter, centred on them.
    auto marks = [&](const Rect& figure) {
        Vector2 head(figure.center().x, figure.yMax());
        return figure.Contains(middle) ||
               (area.Contains(head) && middle.x > figure.xMin() && middle.x < figure.xMax());
    };
    Tovel::Char* marked = nullptr;
    ForEachOtherCharacter([&](Tovel::Char& character) {
        std::optional<Rect> figure = FigureOf(character);
        if (!marked && figure && marks(*figure)) {
            marked = &character;
        }
    });
    return marked;
}

void HotSpotIconPlacement::AddOtherAreas(const Rect& theirs, std::vector<Rect>& into) const {
    Tovel::StateHandler* state = Tovel::KickStarter::stateHandler();
    if (!state) {
        return;
    }
    // Those that hold the top of their head stand behind them, as the hall behind Gen: over them the marker
    // reads as theirs.
    Vector2 head(theirs.center().x, theirs.yMax());
    state->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
        if (&hotspot == hotSpot.Get() || !hotspot.IsOn() || !hotspot.Owner().ActiveInHierarchy()) {
            return;
        }
        Rect area = hotspot.AreaBounds();
        if (!area.Contains(head)) {
            into.push_back(area);
        }
    });
}

void HotSpotIconPlacement::AddOtherMarkers(std::vector<Rect>& into) const {
    // Each marker keeps off those put up before it, never those after. Were every marker to keep off every
    // other's last place, two could push each other into either of two stands, and which one they kept
    // would hang on where she had stood before, or on whether they had last been hidden, as play paused
    // for a moment, and put up afresh.
    for (const HotSpotIconPlacement* earlier : EnabledPlacements()) {
        if (earlier == this) {
            break;
        }
        if (std::optional<Rect> stand = earlier->Standing()) {
            into.push_back(*stand);
        }
    }
    DoorAreaGraphic::AddShown(minTapAlpha, into);
    LookHintTap::AddShown(into);
}

std::optional<Rect> HotSpotIconPlacement::Standing() const {
    if (!standing || (hotSpot && !hotSpot->IsOn())) {
        return std::nullopt;
    }
    return standing;
}

void HotSpotIconPlacement::AddStanding(std::vector<Rect>& into) {
    for (const HotSpotIconPlacement* placement : EnabledPlacements()) {
        if (std::optional<Rect> stand = placement->Standing()) {
            into.push_back(*stand);
        }
    }
}

void HotSpotIconPlacement::OnUpdate() {
    // An icon still where the last placement put it goes back to where it stood, so that its bob, easing
    // to rest or not, moves it from its own place: else the step off whatever was in the way then would
    // stay after that had gone.
    Transform& transform = GetTransform();
    Vector3 here = transform.Position();
    if (placedFrom && Math::Approximately(here.x, placedTo.x) && Math::Approximately(here.y, placedTo.y)) {
        transform.SetPosition(*placedFrom);
    }
    placedFrom.reset();
}

bool HotSpotIconPlacement::ShowsEnough(const Rect& area, const Rect& view, const Rect& icon) {
    // A thing smaller than its icon needs only half of it in view, so that one wholly in view always shows.
    float width = std::min(view.xMax(), area.xMax()) - std::max(view.xMin(), area.xMin());
    float height = std::min(view.yMax(), area.yMax()) - std::max(view.yMin(), area.yMin());
    return width >= std::min(icon.width, area.width * 0.5f) &&
           height >= std::min(icon.height, area.height * 0.5f);
}

std::optional<Rect> HotSpotIconPlacement::Reach(const Rect& view, const Rect& icon) const {
    if (!hotSpot) {
        return view;
    }
    Rect area = hotSpot->AreaBounds();
    if (!ShowsEnough(area, view, icon)) {
        return std::nullopt;
    }
    // Over what it marks or just beside it, clear of it by the margin.
    float reachX = icon.width + 2.0f * margin;
    float reachY = icon.height + 2.0f * margin;
    float xMin = std::max(view.xMin(), area.xMin() - reachX);
    float xMax = std::min(view.xMax(), area.xMax() + reachX);
    float yMin = std::max(view.yMin(), area.yMin() - reachY);
    float yMax = std::min(view.yMax(), area.yMax() + reachY);
    // Where too little of it shows to hold the icon, the room widens into the view.
    float width = icon.width + 2.0f * margin;
    float height = icon.height + 2.0f * margin;
    if (xMax - xMin < width) {
        xMin = std::max(view.xMin(), std::min(xMin, xMax - width));
        xMax = std::min(view.xMax(), xMin + width);
    }
    if (yMax - yMin < height) {
        yMin = std::max(view.yMin(), std::min(yMin, yMax - height));
        yMax = std::min(view.yMax(), yMin + height);
    }
    return Rect::MinMax(xMin, yMin, xMax, yMax);
}

void HotSpotIconPlacement::OnLateUpdate() {
    Place();
}

void HotSpotIconPlacement::Place() {
    std::optional<Rect> view = CameraView();
    if (!rend || !rend->sprite || !view) {
        return;
    }
    Transform& transform = GetTransform();
    Vector3 here = transform.Position();
    if (placedFrom && Math::Approximately(here.x, placedTo.x) && Math::Approximately(here.y, placedTo.y)) {
        here = *placedFrom;
    }
    Rect drawn = rend->WorldBounds();
    Vector3 current = transform.Position();
    Rect icon = Moved(drawn, {here.x - current.x, here.y - current.y});
    std::optional<Rect> reach = Reach(*view, icon);
    Vector2 by(0.0f);
    if (reach) {
        // Where it first stands is a rule of what it marks alone, the same wherever she stands: a person's
        // on the top of their head, a thing's where it was put on the thing, on the part in view.
        Tovel::Char* marked = Marked();
        std::optional<Rect> theirs = marked ? FigureOf(*marked) : std::nullopt;
        Vector2 first(0.0f);
        Rect room = *reach;
        if (theirs) {
            Rect circle = Moved(rend->FilledWorldBounds(), {here.x - current.x, here.y - current.y});
            figures.clear();
            AddOtherAreas(*theirs, figures);
            first = OnTheirHead(circle, *theirs, *view, Bob(Owner(), here), margin, figures);
            room = *view;
        }
        // Then it steps off the markers put up before it, and keeps inside the view: never off her or anyone
        // else, over whom it is drawn, as a tap on it is its thing's.
        figures.clear();
        AddOtherMarkers(figures);
        by = first + Displacement(Moved(icon, first), room, figures, margin);
    }
    // While the place's name shows as it fades in, its banner lies over the markers: those it would cover
    // wait until it has gone, rather than showing through it as it fades.
    bool hide = !reach || UnderBanner(Moved(icon, by));
    if (hide != hidden) {
        hidden = hide;
        rend->SetEnabled(!hidden);
    }
    Vector3 placed(here.x + by.x, here.y + by.y, here.z);
    transform.SetPosition(placed);
    placedFrom = here;
    placedTo = placed;
    bool noticed = reach && rend->color.a >= minTapAlpha;
    standing = noticed ? std::optional<Rect>(Moved(icon, by)) : std::nullopt;
    if (hotSpot) {
        hotSpot->SetMarkerArea(noticed && rend->Enabled() ? standing : std::nullopt);
    }
}

} // namespace Quorrin
