#include "game/features/marker_placement.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "game/features/area_title.h"
#include "game/features/door_area_markers.h"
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
    FIELDS(type, hotSpot, margin, keepOffPlayer, minTapAlpha);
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

/// How far apart two boxes lie along the farther axis; 0 where they touch or overlap.
float Gap(const Rect& a, const Rect& b) {
    return std::max(
        {0.0f, a.xMin() - b.xMax(), b.xMin() - a.xMax(), a.yMin() - b.yMax(), b.yMin() - a.yMax()});
}

float Length(Vector2 step) {
    return std::fabs(step.x) + std::fabs(step.y);
}

bool ClearOfAll(const Rect& rect, const std::vector<Rect>& figures) {
    return std::none_of(figures.begin(), figures.end(),
                        [&](const Rect& figure) { return rect.Overlaps(figure); });
}

/// What `icon`, a marker's picture, keeps off so that `circle`, the part of it that is drawn, keeps off
/// `kept`: `kept` less the picture's clear room round the circle. Kept off with the picture's whole box, a
/// marker over someone's cap floats by that clear room over it.
Rect AsForTheBox(const Rect& kept, const Rect& icon, const Rect& circle) {
    float left = std::max(0.0f, circle.xMin() - icon.xMin());
    float right = std::max(0.0f, icon.xMax() - circle.xMax());
    float below = std::max(0.0f, circle.yMin() - icon.yMin());
    float above = std::max(0.0f, icon.yMax() - circle.yMax());
    float xMin = kept.xMin() + right;
    float xMax = std::max(xMin, kept.xMax() - left);
    float yMin = kept.yMin() + above;
    float yMax = std::max(yMin, kept.yMax() - below);
    return Rect::MinMax(xMin, yMin, xMax, yMax);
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

} // namespace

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

std::optional<Vector2> HotSpotIconPlacement::BesideThem(const Rect& circle, const Rect& icon,
                                                        const Rect& theirs, const Rect& hers,
                                                        const Rect& view, const std::vector<Rect>& figures,
                                                        size_t people) const {
    Rect room = Inset(view, margin);
    Rect face = FaceOf(theirs);
    // Level with their face, level with the top of their head, and just under her feet where that is lower:
    // her figure may reach wider than theirs, so the circle keeps clear of hers too, still within the margin
    // of theirs.
    std::array<float, 3> middles = {face.center().y, theirs.yMax(),
                                    hers.yMin() - margin * 0.5f - circle.height * 0.5f};
    // People are weighed against the circle drawn; other markers and picking areas against the whole
    // picture, which takes the marker's taps.
    auto clear = [&](const Rect& at, const Rect& box) {
        for (size_t index = 0; index < figures.size(); ++index) {
            if ((index < people ? at : box).Overlaps(figures[index])) {
                return false;
            }
        }
        return true;
    };
    std::optional<Vector2> best;
    for (float middle : middles) {
        for (bool left : {true, false}) {
            float edge = left ? theirs.xMin() - margin * 0.5f : theirs.xMax() + margin * 0.5f;
            Rect at = Rect::MinMax(left ? edge - circle.width : edge, middle - circle.height * 0.5f,
                                   left ? edge : edge + circle.width, middle + circle.height * 0.5f);
            if (at.Overlaps(hers)) {
                float clear =
                    left ? hers.xMin() - margin * 0.5f - at.xMax() : hers.xMax() + margin * 0.5f - at.xMin();
                at = Moved(at, {clear, 0.0f});
            }
            Vector2 step(at.xMin() - circle.xMin(), at.yMin() - circle.yMin());
            if (Gap(at, theirs) <= margin && Inside(at, room) && !at.Overlaps(hers) &&
                clear(at, Moved(icon, step)) && (!best || Length(step) < Length(*best))) {
                best = step;
            }
        }
    }
    return best;
}

std::optional<Vector2> HotSpotIconPlacement::ByTheirHead(const Rect& circle, const Rect& icon,
                                                         const Rect& theirs, const std::optional<Rect>& hers,
                                                         const Rect& view, const std::vector<Rect>& figures,
                                                         size_t people, size_t marks, float touching) const {
    Rect room = Inset(view, margin);
    std::optional<Rect> herFace = hers ? std::optional<Rect>(FaceOf(*hers)) : std::nullopt;
    float lowest = std::min(theirs.center().y, circle.center().y);
    // A marker put off their face keeps off it.
    std::optional<Rect> theirFace;
    if (!circle.Overlaps(FaceOf(theirs))) {
        theirFace = FaceOf(theirs);
    }
    // Her own entry, first among the people, is weighed by how much of her the marker covers instead.
    size_t firstOther = hers ? 1 : 0;
    size_t kept = figures.size();
    auto cost = [&](Vector2 step) -> std::optional<float> {
        Rect at = Moved(circle, step);
        Rect box = Moved(icon, step);
        if (!Inside(box, room) || Gap(box, theirs) > touching || at.center().y < lowest - margin ||
            (herFace && at.Overlaps(*herFace)) || (theirFace && at.Overlaps(*theirFace))) {
            return std::nullopt;
        }
        for (size_t index = firstOther; index < kept; ++index) {
            if ((index < people ? at : box).Overlaps(figures[index])) {
                return std::nullopt;
            }
        }
        // Over her figure's edge at most: a place further on her reads as hers.
        float onHer = hers ? OverlapArea(at, *hers) / (at.width * at.height) : 0.0f;
        if (onHer > 0.25f) {
            return std::nullopt;
        }
        return 4.0f * onHer + Length(step) / circle.width;
    };
    // Places a quarter of the marker apart over and beside their upper half, up to just over the head.
    // Where every such place lies on another thing's picking area, as under a doorway, the marker still
    // keeps to them.
    float stepX = circle.width * 0.25f;
    float stepY = circle.height * 0.25f;
    float highest = theirs.yMax() + margin + circle.height * 0.5f;
    float left = theirs.xMin() - margin - circle.width * 0.5f;
    float right = theirs.xMax() + margin + circle.width * 0.5f;
    Vector2 middle = circle.center();
    for (size_t pass : {figures.size(), marks}) {
        kept = pass;
        std::optional<float> best;
        std::optional<Vector2> chosen;
        for (float y = highest; y >= lowest - stepY * 0.5f; y -= stepY) {
            for (float x = left; x <= right + stepX * 0.5f; x += stepX) {
                Vector2 step(x - middle.x, y - middle.y);
                std::optional<float> weight = cost(step);
                if (weight && (!best || *weight < *best)) {
                    best = weight;
                    chosen = step;
                }
            }
        }
        if (chosen) {
            return chosen;
        }
    }
    return std::nullopt;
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
    Vector3 middle = hotSpot->GetTransform().Position();
    Tovel::Char* marked = nullptr;
    ForEachOtherCharacter([&](Tovel::Char& character) {
        std::optional<Rect> figure = FigureOf(character);
        if (!marked && figure && figure->Contains({middle.x, middle.y})) {
            marked = &character;
        }
    });
    return marked;
}

void HotSpotIconPlacement::AddOthers(const Rect& icon, const Tovel::Char* marked,
                                     std::vector<Rect>& into) const {
    ForEachOtherCharacter([&](Tovel::Char& character) {
        std::optional<Rect> figure = FigureOf(character);
        if (!figure || &character == marked || icon.Overlaps(*figure)) {
            return;
        }
        into.push_back(*figure);
    });
}

void HotSpotIconPlacement::AddOtherAreas(const Rect& icon, std::vector<Rect>& into) const {
    Tovel::StateHandler* state = Tovel::KickStarter::stateHandler();
    if (!state) {
        return;
    }
    state->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
        if (&hotspot == hotSpot.Get() || !hotspot.IsOn() || !hotspot.Owner().ActiveInHierarchy()) {
            return;
        }
        Rect area = hotspot.AreaBounds();
        if (!icon.Overlaps(area)) {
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
    // Faces are weighed against the circle the marker draws, not its picture's box: the box's clear margin
    // reaching over a cap is not the marker covering the face under it.
    Rect circle = Moved(rend->FilledWorldBounds(), {here.x - current.x, here.y - current.y});
    // Hers comes first: where no place clears everyone, the icon still steps off her.
    figures.clear();
    Tovel::Player* player = Tovel::KickStarter::player();
    std::optional<Rect> hers = keepOffPlayer && player ? FigureOf(*player) : std::nullopt;
    if (hers) {
        figures.push_back(KeptOff(circle, *hers));
    }
    // The one it marks is where it belongs, but for the face: an icon put by the head keeps its drawn
    // circle off it, its foot just over their cap.
    std::optional<Rect> theirFace;
    std::optional<Rect> theirs;
    if (keepOffOthers) {
        Tovel::Char* marked = Marked();
        AddOthers(icon, marked, figures);
        theirs = marked ? FigureOf(*marked) : std::nullopt;
        if (theirs && !circle.Overlaps(FaceOf(*theirs))) {
            theirFace = FaceOf(*theirs);
            figures.push_back(AsForTheBox(*theirFace, icon, circle));
        }
    }
    size_t people = figures.size();
    AddOtherMarkers(figures);
    size_t marks = figures.size();
    // A step never takes it onto another thing's picking area, where it would read as that thing's.
    AddOtherAreas(icon, figures);
    // The icon of a thing too little of which is in view hides: pulled in, it would mark the view's edge, and
    // left where it is, it would be cut off there. One of a thing that shows enough stands on the part in
    // view and keeps by its thing as it steps off what is in its way; where every place by the thing lies on
    // someone, as when she stands in front of it, it goes wherever by the thing it clears them.
    std::optional<Rect> reach = Reach(*view, icon);
    Vector2 by(0.0f);
    if (reach) {
        by = Displacement(icon, *reach, figures, margin);
        // Where every place beside her by the thing is taken, as when she stands behind someone with her
        // coat over their head, the icon goes below her feet and their face, still on what it marks. So it
        // does where the one step clear would take the marker of someone off them, over the floor beside
        // them: the mark of a person stays on the person.
        // Their head's room counts as theirs: a marker put just over a cap is on them as much as one on it.
        std::optional<Rect> overThem;
        if (theirs) {
            overThem = Rect::MinMax(theirs->xMin(), theirs->yMin(), theirs->xMax(),
                                    theirs->yMax() + margin + icon.height);
        }
        bool offThem = overThem && icon.Overlaps(*overThem) && !Moved(icon, by).Overlaps(*overThem);
        if (hers && (offThem || !ClearOfAll(Moved(icon, by), figures))) {
            float floor = theirFace ? std::min(hers->yMin(), theirFace->yMin()) : hers->yMin();
            Vector2 below(0.0f, floor - margin - icon.yMax());
            Rect at = Moved(icon, below);
            bool onThem = !offThem || at.Overlaps(*theirs);
            if (onThem && Inside(at, Inset(*reach, margin)) && !at.Overlaps(*hers) &&
                ClearOfAll(at, figures)) {
                by = below;
            }
        }
        // With her up the deck behind someone, her feet by their head, below her feet is on their chest: a
        // mark put over their head stays over it instead, on her legs but off every face.
        bool overTheirHead = false;
        float chin = theirs ? FaceOf(*theirs).yMin() : 0.0f;
        if (hers && theirs && icon.yMin() > chin && Moved(icon, by).yMax() <= chin) {
            Rect room = Rect::MinMax(std::max(reach->xMin(), theirs->xMin() - margin),
                                     std::max(reach->yMin(), theirs->yMax()),
                                     std::min(reach->xMax(), theirs->xMax() + margin),
                                     std::min(reach->yMax(), overThem->yMax() + margin));
            faces.clear();
            for (size_t index = 0; index < figures.size(); ++index) {
                faces.push_back(index < people ? FaceOf(figures[index]) : figures[index]);
            }
            Vector2 over = Displacement(icon, room, faces, margin);
            Rect at = Moved(icon, over);
            if (Inside(at, *reach) && ClearOfAll(at, faces)) {
                by = over;
                overTheirHead = true;
            }
        }
        Rect shown = Moved(icon, by);
        bool onSomeone = std::any_of(figures.begin(), figures.begin() + static_cast<std::ptrdiff_t>(people),
                                     [&](const Rect& figure) { return shown.Overlaps(figure); });
        if (onSomeone && !overTheirHead) {
            // Clear of them anywhere in view, if that still touches the thing or it marks someone, who is no
            // one's coat; else it stays on the thing, keeping off only the faces and the other markers, over
            // whoever stands in front of the thing: a tap there is the thing's, and a marker on the ground
            // beside it would read as the ground's.
            Vector2 anywhere = Displacement(icon, *view, figures, margin);
            Rect own = hotSpot ? hotSpot->AreaBounds() : *reach;
            if (theirs || Gap(Moved(icon, anywhere), own) <= margin * 1.01f) {
                by = anywhere;
            } else {
                faces.clear();
                for (size_t index = 0; index < figures.size(); ++index) {
                    faces.push_back(index < people ? FaceOf(figures[index]) : figures[index]);
                }
                by = Displacement(icon, *reach, faces, margin);
            }
        }
    }
    // A mark of someone, whose picking area is drawn round them, that still lies on her, as when she stands
    // just behind them with her feet by their head, goes beside them instead, at their face's height or just
    // under her feet: touching them, and on no one else, where it would read as hers.
    bool ofThem = theirs && hotSpot && hotSpot->AreaBounds().Contains(theirs->center());
    if (reach && ofThem && hers && Moved(circle, by).Overlaps(*hers)) {
        if (std::optional<Vector2> beside =
                BesideThem(circle, icon, *theirs, *hers, *view, figures, people)) {
            by = *beside;
        }
    }
    // A person's marker that a step has taken below their middle or onto their face, as down to her feet with
    // her between them and the view, goes to the place by their head that covers least of her, nearest where
    // it was put: on her figure's edge rather than away from them, but never on a face.
    if (reach && theirs) {
        Rect at = Moved(circle, by);
        bool onTheirFace = at.Overlaps(FaceOf(*theirs)) && !circle.Overlaps(FaceOf(*theirs));
        // As far from them as where it was put counts as touching them, as a cat's marker over her back.
        float touching = std::max(margin * 1.5f, Gap(icon, *theirs) + margin * 0.1f);
        float lowest = std::min(theirs->center().y, circle.center().y);
        if (at.center().y < lowest - margin || onTheirFace) {
            if (std::optional<Vector2> beside =
                    ByTheirHead(circle, icon, *theirs, hers, *view, figures, people, marks, touching)) {
                by = *beside;
            }
        }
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
