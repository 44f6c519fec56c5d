/*
 * Remembers where a tap sends the player and, at the next late update, tests her figure at that
 * end against the other characters' figures. When one would hide the other's face or too much of
 * their figure, rings of spots around the end are searched for a clear one on the navigation mesh,
 * and a route to it takes the place of the walk already begun. The tap handler only stores the end
 * and the run flag; the late update uses them up.
 */
#include "game/features/clear_walk_end.h"

#include "game/features/marker_geometry.h"
#include "game/features/marker_placement.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "platform/scene/transform.h"
#include "world/characters/player.h"
#include "world/navigation/navigation_engine.h"
#include "world/navigation/navigation_mesh.h"
#include "world/navigation_manager.h"

#include <array>
#include <cmath>

namespace Quorrin {

using namespace Platform;
using Tovel::KickStarter;

namespace {

/// The top `share` of a figure: where the face is.
Rect Face(const Rect& figure, float share) {
    // Heights grow upwards, so the face is measured down from the top: a figure from 0 to 8 with a
    // share of 0.25 has its face from 6 to 8.
    return Rect::MinMax(figure.xMin(), figure.yMax() - figure.height * share, figure.xMax(), figure.yMax());
}

/// Whether her figure at a spot leaves the other's face and most of their figure in view, or, where they
/// stand nearer and are drawn over her, whether theirs leaves hers so: whoever's feet are lower is nearer.
bool Clear(const Rect& hers, const Rect& theirs, float faceShare, float figureShare) {
    // With feet at the same height the test is false, and the other counts as the one in front.
    bool sheIsNearer = hers.yMin() < theirs.yMin();
    const Rect& front = sheIsNearer ? hers : theirs;
    const Rect& back = sheIsNearer ? theirs : hers;
    if (front.Overlaps(Face(back, faceShare))) {
        return false;
    }
    // The limit is a share of the figure behind, not of the one in front: 2 wide and 8 high with a
    // share of 0.2 allows up to 3.2 square units of overlap.
    return MarkerGeometry::OverlapArea(front, back) <= figureShare * back.width * back.height;
}

} // namespace

void ClearWalkEnd::Describe(Type<ClearWalkEnd>& type) {
    FIELDS(type, step, steps, faceShare, figureShare);
}
DEFINE_TYPE(ClearWalkEnd)

void ClearWalkEnd::OnEnable() {
    Tovel::EventManager::OnPointAndClick->Subscribe(this, &ClearWalkEnd::OnPointAndClick);
}

void ClearWalkEnd::OnDisable() {
    Tovel::EventManager::OnPointAndClick->Unsubscribe(this, &ClearWalkEnd::OnPointAndClick);
    tappedEnd.reset();
}

// The walk to the tapped point begins after this event, in the same call: it is turned aside once begun.
void ClearWalkEnd::OnPointAndClick(const std::vector<Vector3>& points, bool run) {
    if (!points.empty()) {
        tappedEnd = points.back();
        tappedRun = run;
    }
}

std::optional<Vector2> ClearWalkEnd::ClearSpot(Vector2 end, const Rect& figure, Vector2 feet,
                                               const std::vector<Rect>& others,
                                               const std::function<bool(Vector2)>& walkable, float step,
                                               int steps, float faceShare, float figureShare) {
    auto clearAt = [&](Vector2 spot) {
        Rect hers = MarkerGeometry::Moved(figure, spot - feet);
        for (const Rect& theirs : others) {
            if (!Clear(hers, theirs, faceShare, figureShare)) {
                return false;
            }
        }
        return true;
    };
    // The tapped end is not asked to be `walkable`; only the spots that would replace it are.
    if (clearAt(end)) {
        return end;
    }
    // Beside them first, then a step before or behind them, then the corners between.
    const std::array<Vector2, 8> directions = {
        {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
    // The first ring with a clear spot ends the search. With a step of 0.4, ring 3 has its sides
    // 1.2 from the end and its corners about 1.7.
    for (int ring = 1; ring <= steps; ++ring) {
        std::optional<Vector2> nearest;
        for (Vector2 direction : directions) {
            Vector2 spot = end + direction * (step * static_cast<float>(ring));
            // Corners lie further out than sides, so one is taken only when all four sides of its
            // ring fail. The strict comparison keeps the earlier of two equals: left goes before
            // right.
            if (walkable(spot) && clearAt(spot) &&
                (!nearest || Math::Distance(spot, end) < Math::Distance(*nearest, end))) {
                nearest = spot;
            }
        }
        if (nearest) {
            return nearest;
        }
    }
    return std::nullopt;
}

void ClearWalkEnd::OnLateUpdate() {
    if (!tappedEnd) {
        return;
    }
    Vector3 end = *tappedEnd;
    // Cleared before the checks below, so that a tap gets one attempt and cannot turn aside a
    // later walk that no tap asked for.
    tappedEnd.reset();
    Tovel::Player* player = KickStarter::player();
    if (!player || &player->Owner() != &Owner() || !player->GetPath() ||
        !Tovel::SceneSettings::IsEngine2D()) {
        return;
    }
    std::optional<Rect> figure = FigureOf(*player);
    if (!figure) {
        return;
    }
    std::vector<Rect> others;
    MarkerGeometry::ForEachOtherCharacter([&](Tovel::Char& other) {
        if (std::optional<Rect> theirs = FigureOf(other)) {
            others.push_back(*theirs);
        }
    });
    Tovel::NavigationManager* navigation = KickStarter::navigationManager();
    Tovel::NavigationMesh* mesh = navigation ? navigation->CurrentMesh() : nullptr;
    auto walkable = [&](Vector2 spot) {
        if (!mesh) {
            return true;
        }
        for (Tovel::NavPolygon* polygon : mesh->PolygonColliders()) {
            if (polygon->WorldShape().Contains(spot)) {
                return true;
            }
        }
        return false;
    };
    Vector3 position = player->GetTransform().Position();
    std::optional<Vector2> spot = ClearSpot({end.x, end.y}, *figure, {position.x, position.y}, others,
                                            walkable, step, steps, faceShare, figureShare);
    // `ClearSpot` gives back `end` itself when it is clear; the walk under way is then left as it
    // is.
    if (!spot || Math::Distance(*spot, Vector2{end.x, end.y}) < 1e-4f) {
        return;
    }
    Vector3 target{spot->x, spot->y, end.z};
    std::vector<Vector3> route = navigation && navigation->navigationEngine
                                     ? navigation->navigationEngine->GetPointsArray(position, target, player)
                                     : std::vector<Vector3>{target};
    if (!route.empty()) {
        player->MoveAlongPoints(route, tappedRun, true);
    }
}

} // namespace Quorrin
