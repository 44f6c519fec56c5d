#include "game/features/chill_placement.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "game/features/door_area_markers.h"
#include "game/features/marker_geometry.h"
#include "game/features/marker_placement.h"
#include "interface/hotspots/hotspot.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "world/characters/char.h"
#include "world/characters/player.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Quorrin {

using namespace Platform;
using namespace MarkerGeometry;

namespace {

/// The areas that are active; few, and changed only as a scene's objects turn on and off.
std::vector<const ChillClearArea*>& ActiveClearAreas() {
    static std::vector<const ChillClearArea*> areas;
    return areas;
}

float Apart(Vector2 a, Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

/// The top `share` of someone's figure, its middle three fifths: their face, as one looks at them.
Rect FaceIn(const Rect& figure, float share) {
    float middle = figure.center().x;
    return Rect::MinMax(middle - figure.width * 0.3f, figure.yMax() - figure.height * share,
                        middle + figure.width * 0.3f, figure.yMax());
}

/// Whether `place` lies no nearer anyone else's face than hers, where hers is known.
bool NearestHers(const Rect& place, const ChillSurroundings& around) {
    if (!around.herFace) {
        return true;
    }
    float toHers = Apart(place.center(), around.herFace->center());
    return std::none_of(around.faces.begin(), around.faces.end(), [&](const Rect& face) {
        return face != *around.herFace && Apart(place.center(), face.center()) < toHers;
    });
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
    FIELDS(type, spots, margin, faceShare, head, slide, slideSteps, minMarkerAlpha, buttons);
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
    herFace.reset();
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
    // The markers, the arrows and the buttons are drawn over the chill and keep their taps: a place that
    // tucks no more than a quarter of it under them, and hides no one and nothing painted, still stands by
    // her head and leaves each marker whole, where another would hide a face or her coat take it.
    constexpr float tuckedShare = 0.25f;
    int tucked = -1;
    std::array<float, kinds> tuckedHidden{};
    // The place that hides no one and nothing painted and reads as hers, however far under the markers.
    int clear = -1;
    std::array<float, kinds> clearHidden{};
    size_t byHead = places.empty() ? 0 : places.size() - 1;
    for (size_t index = 0; index < byHead; ++index) {
        const Rect& place = places[index];
        if (!Inside(place, room)) {
            continue;
        }
        std::array<float, kinds> onIt = hidden(place);
        // A place nearer someone else's face than hers reads as theirs, however clear it is.
        bool hers = NearestHers(place, around);
        if (hers && std::all_of(onIt.begin(), onIt.end(), [](float area) { return area <= 0.0f; })) {
            return static_cast<int>(index);
        }
        if (least < 0 || onIt < leastHidden) {
            least = static_cast<int>(index);
            leastHidden = onIt;
        }
        bool onlyUnder = onIt[0] <= 0.0f && onIt[2] <= 0.0f && onIt[3] <= 0.0f &&
                         onIt[1] <= place.width * place.height * tuckedShare && hers;
        if (onlyUnder && (tucked < 0 || onIt < tuckedHidden)) {
            tucked = static_cast<int>(index);
            tuckedHidden = onIt;
        }
        if (onIt[0] <= 0.0f && onIt[2] <= 0.0f && onIt[3] <= 0.0f && hers &&
            (clear < 0 || onIt < clearHidden)) {
            clear = static_cast<int>(index);
            clearHidden = onIt;
        }
    }
    if (tucked >= 0) {
        return tucked;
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
        // Nor over someone else's face or figure, where a place by her head hides no one and reads as hers:
        // the markers over that place stay whole.
        bool onAnother =
            onCoat[3] > 0.0f || std::any_of(around.faces.begin(), around.faces.end(), [&](const Rect& face) {
                return face != around.herFace && places.back().Overlaps(face);
            });
        return clear >= 0 && onAnother ? clear : static_cast<int>(byHead);
    }
    return least;
}

void SickIconPlacement::OnFirstFrame() {
    rend = GetComponent<SpriteRenderer>();
}

void SickIconPlacement::AddButtons(std::vector<Rect>& into) {
    Camera* camera = Tovel::KickStarter::CameraMain();
    if (buttons.empty() || !camera || !Tovel::KickStarter::playerMenus()) {
        return;
    }
    // The menus are made again when the language changes, and the old ones go.
    if (!buttonsMenu) {
        buttonsMenu = Tovel::PlayerMenus::GetMenuWithName(buttons);
    }
    Tovel::Menu* menu = buttonsMenu.Get();
    RectTransform* panel = menu ? menu->CanvasPanel() : nullptr;
    Canvas* canvas = menu ? menu->RuntimeCanvas() : nullptr;
    if (!panel || !canvas || !canvas->DrawsAsOverlay() || !menu->IsOn() || menu->ignoreMouseClicks) {
        return;
    }
    // Drawn over the whole picture, the panel's corners are screen pixels.
    std::array<Vector3, 4> corners = panel->WorldCorners();
    Vector3 low = camera->ScreenToWorldPoint({corners[0].x, corners[0].y, 0.0f});
    Vector3 high = camera->ScreenToWorldPoint({corners[2].x, corners[2].y, 0.0f});
    into.push_back(Rect::MinMax(std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x),
                                std::max(low.y, high.y)));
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
    // fills it, and a frame turned with her moves her face a little across. Hers and theirs are measured
    // alike, so that which face a place lies nearest is which face it reads as belonging to.
    if (hers) {
        around.herFace = FaceIn(*hers, faceShare);
        around.faces.push_back(*around.herFace);
    }
    ForEachOtherCharacter([&](Tovel::Char& character) {
        if (std::optional<Rect> figure = FigureOf(character)) {
            around.faces.push_back(FaceIn(*figure, faceShare));
            float side = figure->width * 0.1f;
            around.figures.push_back(Rect::MinMax(figure->xMin() + side, figure->yMin(),
                                                  figure->xMax() - side, figure->yMax() + over));
        }
    });
    if (Tovel::StateHandler* state = Tovel::KickStarter::stateHandler()) {
        state->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
            if (!hotspot.IsOn()) {
                return;
            }
            Rect area = hotspot.AreaBounds();
            bool byHer = hers && area.yMin() < hers->yMax() && area.yMax() > hers->yMin();
            (byHer ? around.things : around.otherThings).push_back(area);
        });
    }
    // The markers keep their places while the place's banner covers them, and come back there.
    HotSpotIconPlacement::AddStanding(around.markers);
    // The arrows at the ways out and the buttons over play take taps as the markers do.
    DoorAreaGraphic::AddShown(minMarkerAlpha, around.markers);
    AddButtons(around.markers);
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

} // namespace Quorrin
