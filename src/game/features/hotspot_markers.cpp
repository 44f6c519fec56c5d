#include "game/features/hotspot_markers.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "data/runtime_inventory.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "game/features/door_area_markers.h"
#include "interface/hotspots/hotspot.h"
#include "interface/input/player_input.h"
#include "platform/render/camera.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "world/cameras/game_camera_2d.h"
#include "world/cameras/main_camera.h"
#include "world/characters/char.h"
#include "world/characters/player.h"
#include "world/visuals/world_bounds.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Quorrin {

using namespace Platform;
using Tovel::GameState;

void HotSpotIconCombination::Describe(Type<HotSpotIconCombination>& type) {
    FIELDS(type, hotSpot, hotSpotIconObj);
}

void HotSpotIconCombination::SetIconVisible(bool isVisible) const {
    if (!hotSpotIconObj) {
        return;
    }
    hotSpotIconObj->SetActive(isVisible && hotSpot && hotSpot->IsOn());
}

void HotSpotIconController::Describe(Type<HotSpotIconController>& type) {
    FIELDS(type, hotSpotAndIconList, alwaysDisplayIconList);
}
DEFINE_TYPE(HotSpotIconController)

void HotSpotIconController::OnFirstFrame() {
    for (const HotSpotIconCombination& combination : hotSpotAndIconList) {
        auto* placement = combination.hotSpotIconObj
                              ? combination.hotSpotIconObj->GetComponent<HotSpotIconPlacement>()
                              : nullptr;
        if (placement && !placement->hotSpot) {
            placement->hotSpot = combination.hotSpot;
        }
    }
    Tovel::EventManager::OnEnterGameState->Subscribe(this, &HotSpotIconController::ChangeHotSpotIconVisible);
}

void HotSpotIconController::OnDisable() {
    Tovel::EventManager::OnEnterGameState->Unsubscribe(this,
                                                       &HotSpotIconController::ChangeHotSpotIconVisible);
}

void HotSpotIconController::ChangeHotSpotIconVisible(GameState gameState) {
    bool normal = gameState == GameState::Normal;
    for (const HotSpotIconCombination& combination : hotSpotAndIconList) {
        combination.SetIconVisible(normal);
    }
    for (const Ref<SceneObject>& icon : alwaysDisplayIconList) {
        if (icon) {
            icon->SetActive(normal);
        }
    }
}

void HotSpotIconPlacement::Describe(Type<HotSpotIconPlacement>& type) {
    FIELDS(type, hotSpot, margin, keepOffPlayer, minTapAlpha);
    // Before the bob, which then moves the icon from its own place.
    type.ExecutionOrder(-1);
}
DEFINE_TYPE(HotSpotIconPlacement)

namespace {

/// How far to move the span [low, high] along one axis to lie within [min, max]; a span longer than the
/// room is centred on it.
float IntoSpan(float low, float high, float min, float max) {
    if (high - low > max - min) {
        return (min + max - low - high) * 0.5f;
    }
    if (low < min) {
        return min - low;
    }
    if (high > max) {
        return max - high;
    }
    return 0.0f;
}

Rect Moved(const Rect& rect, Vector2 by) {
    return {rect.x + by.x, rect.y + by.y, rect.width, rect.height};
}

bool Inside(const Rect& rect, const Rect& room) {
    constexpr float slack = 1e-4f;
    return rect.xMin() >= room.xMin() - slack && rect.xMax() <= room.xMax() + slack &&
           rect.yMin() >= room.yMin() - slack && rect.yMax() <= room.yMax() + slack;
}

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

/// How much of `rect` the other covers.
float OverlapArea(const Rect& rect, const Rect& other) {
    float width = std::min(rect.xMax(), other.xMax()) - std::max(rect.xMin(), other.xMin());
    float height = std::min(rect.yMax(), other.yMax()) - std::max(rect.yMin(), other.yMin());
    return width > 0.0f && height > 0.0f ? width * height : 0.0f;
}

/// How much of `rect` the others cover, added up.
float CoveredArea(const Rect& rect, const std::vector<Rect>& others) {
    float area = 0.0f;
    for (const Rect& other : others) {
        area += OverlapArea(rect, other);
    }
    return area;
}

Rect Inset(const Rect& rect, float by) {
    return Rect::MinMax(rect.xMin() + by, rect.yMin() + by, rect.xMax() - by, rect.yMax() - by);
}

/// What of the place shows, in world units: the main camera's view, less the dark bands that a view wider
/// or taller than the painting under the game camera shows past its edges.
std::optional<Rect> CameraView() {
    Camera* camera = Tovel::KickStarter::CameraMain();
    if (!camera) {
        return std::nullopt;
    }
    Vector3 low = camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    Vector3 high = camera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    Rect view = Rect::MinMax(low.x, low.y, high.x, high.y);
    Tovel::MainCamera* main = Tovel::KickStarter::mainCamera();
    auto* game = main ? dynamic_cast<Tovel::GameCamera2D*>(main->attachedCamera()) : nullptr;
    if (!game || !game->backgroundConstraint) {
        return view;
    }
    Rect picture = Tovel::WorldBounds(*game->backgroundConstraint);
    float xMin = std::max(view.xMin(), picture.xMin());
    float yMin = std::max(view.yMin(), picture.yMin());
    float xMax = std::min(view.xMax(), picture.xMax());
    float yMax = std::min(view.yMax(), picture.yMax());
    if (xMin >= xMax || yMin >= yMax) {
        return view;
    }
    return Rect::MinMax(xMin, yMin, xMax, yMax);
}

template <class Function>
void ForEachOtherCharacter(Function&& function) {
    Tovel::StateHandler* state = Tovel::KickStarter::stateHandler();
    if (!state) {
        return;
    }
    Tovel::Player* player = Tovel::KickStarter::player();
    state->Characters().ForEach([&](Tovel::Char& character) {
        if (&character != player) {
            function(character);
        }
    });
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
    Tovel::StateHandler* state = Tovel::KickStarter::stateHandler();
    if (!state) {
        return;
    }
    state->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
        if (&hotspot != hotSpot.Get() && hotspot.IsOn() && hotspot.MarkerArea()) {
            into.push_back(*hotspot.MarkerArea());
        }
    });
    DoorAreaGraphic::AddShown(minTapAlpha, into);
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

std::optional<Rect> HotSpotIconPlacement::Reach(const Rect& view, const Rect& icon) const {
    if (!hotSpot) {
        return view;
    }
    Rect area = hotSpot->AreaBounds();
    if (!view.Contains(area.center())) {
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
    // Hers comes first: where no place clears everyone, the icon still steps off her.
    figures.clear();
    Tovel::Player* player = Tovel::KickStarter::player();
    std::optional<Rect> hers = keepOffPlayer && player ? FigureOf(*player) : std::nullopt;
    if (hers) {
        figures.push_back(KeptOff(icon, *hers));
    }
    // The one it marks is where it belongs, but for the face: an icon put by the head keeps off it.
    std::optional<Rect> theirFace;
    std::optional<Rect> theirs;
    if (keepOffOthers) {
        Tovel::Char* marked = Marked();
        AddOthers(icon, marked, figures);
        theirs = marked ? FigureOf(*marked) : std::nullopt;
        if (theirs && !icon.Overlaps(FaceOf(*theirs))) {
            theirFace = FaceOf(*theirs);
            figures.push_back(*theirFace);
        }
    }
    size_t people = figures.size();
    AddOtherMarkers(figures);
    // A step never takes it onto another thing's picking area, where it would read as that thing's.
    AddOtherAreas(icon, figures);
    // The icon of a thing mostly out of view hides: pulled in, it would mark the view's edge, and left where
    // it is, it would be cut off there. One in view keeps by its thing as it steps off what is in its way;
    // where every place by the thing lies on someone, as when she stands in front of it, it goes wherever
    // in view it clears them.
    std::optional<Rect> reach = Reach(*view, icon);
    if (reach.has_value() == hidden) {
        hidden = !reach;
        rend->SetEnabled(!hidden);
    }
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
        Rect shown = Moved(icon, by);
        bool onSomeone = std::any_of(figures.begin(), figures.begin() + static_cast<std::ptrdiff_t>(people),
                                     [&](const Rect& figure) { return shown.Overlaps(figure); });
        if (onSomeone) {
            // Clear of them anywhere in view, if that is still near the thing or it marks someone, who is no
            // one's coat; else it stays by the thing, keeping off only the faces and the other markers, over
            // whoever stands in front of the thing: a tap there is the thing's, and a marker far off would
            // read as another's.
            Vector2 anywhere = Displacement(icon, *view, figures, margin);
            Rect there = Moved(icon, anywhere);
            float away = std::max({0.0f, reach->xMin() - there.xMax(), there.xMin() - reach->xMax(),
                                   reach->yMin() - there.yMax(), there.yMin() - reach->yMax()});
            if (theirs || away <= icon.height * 0.4f) {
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
    Vector3 placed(here.x + by.x, here.y + by.y, here.z);
    transform.SetPosition(placed);
    placedFrom = here;
    placedTo = placed;
    if (hotSpot) {
        bool readable = rend->Enabled() && rend->color.a >= minTapAlpha;
        hotSpot->SetMarkerArea(readable ? std::optional<Rect>(Moved(icon, by)) : std::nullopt);
    }
}

namespace {

/// The areas that are active; few, and changed only as a scene's objects turn on and off.
std::vector<const ChillClearArea*>& ActiveClearAreas() {
    static std::vector<const ChillClearArea*> areas;
    return areas;
}

} // namespace

void ChillClearArea::Describe(Type<ChillClearArea>& type) {}
DEFINE_TYPE(ChillClearArea)

Rect ChillClearArea::Area() const {
    const Transform& transform = GetTransform();
    Vector3 at = transform.Position();
    Vector3 size = transform.LossyScale();
    float halfWidth = std::fabs(size.x) * 0.5f;
    float halfHeight = std::fabs(size.y) * 0.5f;
    return Rect::MinMax(at.x - halfWidth, at.y - halfHeight, at.x + halfWidth, at.y + halfHeight);
}

void ChillClearArea::AddAll(std::vector<Rect>& into) {
    for (const ChillClearArea* area : ActiveClearAreas()) {
        into.push_back(area->Area());
    }
}

void ChillClearArea::OnEnable() {
    ActiveClearAreas().push_back(this);
}

void ChillClearArea::OnDisable() {
    std::vector<const ChillClearArea*>& areas = ActiveClearAreas();
    areas.erase(std::remove(areas.begin(), areas.end(), this), areas.end());
}

void SickIconPlacement::Describe(Type<SickIconPlacement>& type) {
    FIELDS(type, spots, margin, faceShare, head, slide, slideSteps);
}
DEFINE_TYPE(SickIconPlacement)

void SickIconPlacement::Candidates(const std::vector<Vector3>& spots, Vector2 head, float slide,
                                   int slideSteps, std::vector<Vector3>& into) {
    into.clear();
    if (spots.empty()) {
        return;
    }
    size_t byHead = spots.size() - 1;
    for (int step = 0; step <= std::max(slideSteps, 0); ++step) {
        for (size_t index = 0; index < byHead; ++index) {
            Vector3 spot = spots[index];
            Vector2 away(spot.x - head.x, spot.y - head.y);
            float length = std::sqrt(away.x * away.x + away.y * away.y);
            if (step > 0 && length <= 0.0f) {
                continue;
            }
            float by = step == 0 ? 0.0f : slide * static_cast<float>(step) / length;
            into.push_back({spot.x + away.x * by, spot.y + away.y * by, spot.z});
        }
    }
    into.push_back(spots.back());
}

void ChillSurroundings::Clear() {
    painted.clear();
    markers.clear();
    faces.clear();
    figures.clear();
    things.clear();
    otherThings.clear();
}

int SickIconPlacement::ChoosePlace(const std::vector<Rect>& places, const Rect& room,
                                   const ChillSurroundings& around) {
    // How much of each kind a place hides, the worst kind first.
    constexpr size_t kinds = 6;
    auto hidden = [&](const Rect& place) {
        return std::array<float, kinds>{
            CoveredArea(place, around.painted), CoveredArea(place, around.markers),
            CoveredArea(place, around.faces),   CoveredArea(place, around.figures),
            CoveredArea(place, around.things),  CoveredArea(place, around.otherThings)};
    };
    int least = -1;
    std::array<float, kinds> leastHidden{};
    size_t byHead = places.empty() ? 0 : places.size() - 1;
    for (size_t index = 0; index < byHead; ++index) {
        const Rect& place = places[index];
        if (!Inside(place, room)) {
            continue;
        }
        std::array<float, kinds> onIt = hidden(place);
        if (std::all_of(onIt.begin(), onIt.end(), [](float area) { return area <= 0.0f; })) {
            return static_cast<int>(index);
        }
        if (least < 0 || onIt < leastHidden) {
            least = static_cast<int>(index);
            leastHidden = onIt;
        }
    }
    if (places.empty() || !Inside(places.back(), room)) {
        return least;
    }
    // Her coat is hers beyond doubt, but no place by her head: it is taken only where every place there
    // hides someone or something worse. It hides her own figure, and so whatever thing she stands before.
    constexpr size_t people = 4;
    std::array<float, kinds> onCoat = hidden(places.back());
    std::fill(onCoat.begin() + people, onCoat.end(), 0.0f);
    std::fill(leastHidden.begin() + people, leastHidden.end(), 0.0f);
    if (least < 0 || onCoat < leastHidden) {
        return static_cast<int>(byHead);
    }
    return least;
}

void SickIconPlacement::OnFirstFrame() {
    rend = GetComponent<SpriteRenderer>();
}

void SickIconPlacement::OnLateUpdate() {
    std::optional<Rect> view = CameraView();
    if (!rend || !rend->sprite || !rend->Enabled() || spots.empty() || !view) {
        return;
    }
    // The markers find their places first, so that on the frame the chill shows it keeps off where they
    // stand now, not off where they stood before a talk hid them.
    HotSpotIconPlacement::PlaceAll();
    Transform& transform = GetTransform();
    Transform* parent = transform.Parent();
    Rect drawn = rend->WorldBounds();
    Vector3 current = transform.Position();
    auto iconAt = [&](Vector3 spot) {
        Vector3 at = parent ? parent->TransformPoint(spot) : spot;
        return Moved(drawn, {at.x - current.x, at.y - current.y});
    };
    Candidates(spots, head, slide, slideSteps, candidates);
    places.clear();
    for (Vector3 spot : candidates) {
        places.push_back(Inset(iconAt(spot), -margin));
    }
    // Their faces, worst to hide; then the rest of them and the room over their heads, where the chill
    // would read as theirs, as over a cap.
    around.Clear();
    float over = drawn.height + margin;
    Tovel::Player* player = Tovel::KickStarter::player();
    std::optional<Rect> hers = player ? FigureOf(*player) : std::nullopt;
    // Hers too: the places are authored round her head, but her figure is where her frame's picture
    // fills it, and a frame turned with her moves her face a little across.
    if (hers) {
        around.faces.push_back(HotSpotIconPlacement::FaceOf(*hers));
    }
    ForEachOtherCharacter([&](Tovel::Char& character) {
        if (std::optional<Rect> figure = FigureOf(character)) {
            // A face is narrower than the shoulders and arms under it.
            float faceHeight = figure->height * faceShare;
            float side = figure->width * 0.1f;
            around.faces.push_back(Rect::MinMax(figure->xMin() + side, figure->yMax() - faceHeight,
                                                figure->xMax() - side, figure->yMax()));
            around.figures.push_back(Rect::MinMax(figure->xMin() + side, figure->yMin(),
                                                  figure->xMax() - side, figure->yMax() + over));
        }
    });
    if (Tovel::StateHandler* state = Tovel::KickStarter::stateHandler()) {
        state->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
            if (!hotspot.IsOn()) {
                return;
            }
            if (hotspot.MarkerArea()) {
                around.markers.push_back(*hotspot.MarkerArea());
            }
            Rect area = hotspot.AreaBounds();
            bool byHer = hers && area.yMin() < hers->yMax() && area.yMax() > hers->yMin();
            (byHer ? around.things : around.otherThings).push_back(area);
        });
    }
    ChillClearArea::AddAll(around.painted);
    int chosen = ChoosePlace(places, *view, around);
    Vector3 spot = candidates[chosen < 0 ? 0 : static_cast<size_t>(chosen)];
    Vector3 at = parent ? parent->TransformPoint(spot) : spot;
    if (chosen < 0) {
        // Nowhere wholly in view: the first place, moved in.
        Rect room = Inset(*view, margin);
        Rect icon = iconAt(spot);
        at.x += IntoSpan(icon.xMin(), icon.xMax(), room.xMin(), room.xMax());
        at.y += IntoSpan(icon.yMin(), icon.yMax(), room.yMin(), room.yMax());
    }
    transform.SetPosition(at);
}

void TapCatcher::Describe(Type<TapCatcher>& type) {
    FIELDS(type, minAlpha);
    // Before the frame's input is read, so that a tap taken here is no tap on what lies behind.
    type.ExecutionOrder(-1);
}
DEFINE_TYPE(TapCatcher)

void TapCatcher::OnFirstFrame() {
    rend = GetComponent<SpriteRenderer>();
}

void TapCatcher::OnUpdate() {
    Tovel::PlayerInput* input = Tovel::KickStarter::playerInput();
    Tovel::StateHandler* handler = Tovel::KickStarter::stateHandler();
    if (!input || !handler || !handler->IsInGameplay() || input->InputTouchCount() != 1) {
        touchOnPicture = false;
        return;
    }
    Tovel::TouchPhaseState phase = input->InputTouchPhase(0);
    Vector2 at = input->InputTouchPosition(0);
    // A tap is used where the finger lands or, where it waits to see whether it drags, where it lifts: it
    // is used up at both, so that it neither takes a thing nor walks her, while a drag begun on the picture
    // still moves the view.
    if (phase == Tovel::TouchPhaseState::Began) {
        touchOnPicture = IsOnPicture(at);
        if (touchOnPicture) {
            input->ResetClick();
        }
        return;
    }
    if (phase != Tovel::TouchPhaseState::Ended && phase != Tovel::TouchPhaseState::Canceled) {
        return;
    }
    if (touchOnPicture || IsOnPicture(at)) {
        input->ResetClick();
    }
    touchOnPicture = false;
}

bool TapCatcher::IsOnPicture(Vector2 screenPoint) const {
    Camera* view = Tovel::KickStarter::CameraMain();
    if (!view || !rend || !rend->sprite || !rend->Enabled() || rend->color.a < minAlpha) {
        return false;
    }
    Vector3 world = view->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    return rend->WorldBounds().Contains({world.x, world.y});
}

void TargetCondition::Describe(Type<TargetCondition>& type) {
    FIELDS(type, conditionType, variableID, inventoryItemID, targetBoolenValue, targetIntegerValue,
           switcherObject, AndGroup);
}

bool TargetCondition::Holds() const {
    switch (conditionType) {
    case ConditionType::IntegerVariable:
        return Tovel::GlobalVariables::GetIntegerValue(variableID) == targetIntegerValue;
    case ConditionType::BoolenVariable:
        return Tovel::GlobalVariables::GetBooleanValue(variableID) == targetBoolenValue;
    case ConditionType::Inventory: {
        Tovel::RuntimeInventory* inventory = Tovel::KickStarter::runtimeInventory();
        bool carrying = inventory && inventory->GetCount(inventoryItemID) > 0;
        return carrying == targetBoolenValue;
    }
    case ConditionType::SceneObjectSwitcher: {
        bool present = switcherObject && !switcherObject->DestroyRequested();
        return present == targetBoolenValue;
    }
    }
    return false;
}

void HotSpotSpriteChanger::Describe(Type<HotSpotSpriteChanger>& type) {
    FIELDS(type, normalSprite, attentionSprite, rend, normalLocalPos, attentionLocalPos, uIWave,
           targetConditions);
    METHODS(type, SetIcon, ForceChangeState);
}
DEFINE_TYPE(HotSpotSpriteChanger)

void HotSpotSpriteChanger::OnFirstFrame() {
    if (!targetConditions.empty()) {
        Tovel::EventManager::OnEnterGameState->Subscribe(this, &HotSpotSpriteChanger::OnGameStatusChange);
        subscribed = true;
    }
    uIWave = GetComponent<UIWave>();
    rend = GetComponent<SpriteRenderer>();
    normalLocalPos = GetTransform().LocalPosition();
    for (const TargetCondition& condition : targetConditions) {
        if (std::find(andGroupSet.begin(), andGroupSet.end(), condition.AndGroup) == andGroupSet.end()) {
            andGroupSet.push_back(condition.AndGroup);
        }
        isAttentionTable[condition.AndGroup] = false;
    }
}

void HotSpotSpriteChanger::OnDestroy() {
    if (subscribed) {
        Tovel::EventManager::OnEnterGameState->Unsubscribe(this, &HotSpotSpriteChanger::OnGameStatusChange);
    }
}

void HotSpotSpriteChanger::OnGameStatusChange(GameState gameState) {
    if (gameState == GameState::Normal && !targetConditions.empty()) {
        SetIcon();
    }
}

void HotSpotSpriteChanger::SetIcon() {
    for (auto& [group, holds] : isAttentionTable) {
        holds = true;
    }
    for (const TargetCondition& condition : targetConditions) {
        bool& group = isAttentionTable[condition.AndGroup];
        // A group already false stays false; its remaining conditions are not read.
        if (group && !condition.Holds()) {
            group = false;
        }
    }
    bool attention = std::any_of(isAttentionTable.begin(), isAttentionTable.end(),
                                 [](const auto& entry) { return entry.second; });
    if (rend) {
        rend->sprite = attention ? attentionSprite : normalSprite;
    }
    GetTransform().SetLocalPosition(attention ? attentionLocalPos : normalLocalPos);
    if (uIWave) {
        uIWave->OnChangeTransformPosition();
    }
}

bool HotSpotSpriteChanger::GetIsAttention() const {
    return rend && attentionSprite && rend->sprite.Get() == attentionSprite.Get();
}

void HotSpotSpriteChanger::ForceChangeState() {
    Tovel::StateHandler* stateHandler = Tovel::KickStarter::stateHandler();
    Tovel::EventManager* events = Tovel::KickStarter::eventManager();
    if (!stateHandler || !events) {
        return;
    }
    GameState state = stateHandler->gameState();
    events->Call_OnChangeGameState(state, state);
}

void HotSpotNameText::Describe(Type<HotSpotNameText>& type) {
    FIELDS(type, positionOffset, gameTextID, showCharaName, hotSpotText, hotSpotIconRend, syncColorWithIcon,
           syncAlphaWithIcon, syncPositionWithIcon);
}
DEFINE_TYPE(HotSpotNameText)

void HotSpotNameText::OnFirstFrame() {
    // The label is the world canvas the text is drawn on, so that a backing on the canvas, drawn under
    // the text, moves and hides with it.
    label = hotSpotText ? &hotSpotText->Owner() : nullptr;
    if (hotSpotText) {
        if (auto* rect = hotSpotText->Owner().GetComponent<RectTransform>()) {
            if (Canvas* canvas = rect->GetCanvas()) {
                label = &canvas->Owner();
            }
        }
    }
    hotSpotTextTr = label ? &label->GetTransform() : nullptr;
    hotSpotIconTr = hotSpotIconRend ? &hotSpotIconRend->GetTransform() : nullptr;
    spriteChanger = hotSpotIconRend ? hotSpotIconRend->GetComponent<HotSpotSpriteChanger>() : nullptr;
    placement = hotSpotIconRend ? hotSpotIconRend->GetComponent<HotSpotIconPlacement>() : nullptr;
    SetText();
}

void HotSpotNameText::SetText() {
    if (!hotSpotText) {
        return;
    }
    Tovel::RuntimeLanguages* languages = Tovel::KickStarter::runtimeLanguages();
    Tovel::Char* character = GetComponent<Tovel::Char>();
    if (gameTextID >= 1 && languages) {
        hotSpotText->SetText(languages->GetCurrentLanguageText(gameTextID));
    } else if (showCharaName && character && languages) {
        hotSpotText->SetText(languages->GetCurrentLanguageText(character->lineID));
    } else {
        hotSpotText->SetText({});
    }
}

void HotSpotNameText::OnLateUpdate() {
    SyncIconAndText();
}

void HotSpotNameText::SyncIconAndText() {
    if (!hotSpotText || !hotSpotIconRend) {
        return;
    }
    bool visible = hotSpotIconRend->Owner().ActiveInHierarchy();
    if (spriteChanger && spriteChanger->GetIsAttention()) {
        visible = false;
    }
    if (label && label->ActiveSelf() != visible) {
        label->SetActive(visible);
    }
    if (syncPositionWithIcon && hotSpotTextTr && hotSpotIconTr) {
        if (placement && placement->Enabled() && placement->Owner().ActiveInHierarchy()) {
            placement->Place();
        }
        hotSpotTextTr->SetPosition(hotSpotIconTr->Position() + positionOffset);
    }
    Color icon = hotSpotIconRend->color;
    Color& colour = hotSpotText->color;
    if (syncColorWithIcon) {
        colour.r = icon.r;
        colour.g = icon.g;
        colour.b = icon.b;
    }
    if (syncAlphaWithIcon) {
        colour.a = icon.a;
    }
}

} // namespace Quorrin
