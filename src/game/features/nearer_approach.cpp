/*
 * Chooses, as a hotspot is used, which of several markers the player walks to. While enabled, the
 * component listens for the interact event, measures the player's walk to each marker that is set,
 * and makes the nearest one the hotspot's walk-to marker. The choice is made anew on each use,
 * from where the player stands then.
 */
#include "game/features/nearer_approach.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "interface/hotspots/hotspot.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/marker.h"
#include "world/characters/player.h"
#include "world/navigation/navigation_engine.h"
#include "world/navigation_manager.h"

#include <limits>

namespace Quorrin {

using namespace Platform;
using Tovel::KickStarter;

namespace {

/// How far the player walks to `target` by the route the navigation finds, or straight there without one.
float WalkLength(Tovel::Player& player, Vector3 target) {
    Vector3 from = player.GetTransform().Position();
    Tovel::NavigationManager* navigation = KickStarter::navigationManager();
    std::vector<Vector3> path = navigation && navigation->navigationEngine
                                    ? navigation->navigationEngine->GetPointsArray(from, target, &player)
                                    : std::vector<Vector3>{};
    // No navigation engine and a route without points both end up here.
    if (path.empty()) {
        return Math::Distance(from, target);
    }
    float length = 0.0f;
    for (const Vector3& point : path) {
        // Each point starts the next leg: (0,0,0) through (3,0,0) to (3,4,0) gives 3 + 4 = 7, not
        // the straight 5.
        length += Math::Distance(from, point);
        from = point;
    }
    return length;
}

} // namespace

void NearerApproach::Describe(Type<NearerApproach>& type) {
    FIELDS(type, markers);
}
DEFINE_TYPE(NearerApproach)

void NearerApproach::OnEnable() {
    Tovel::EventManager::OnHotspotInteract->Subscribe(this, &NearerApproach::OnHotspotInteract);
}

void NearerApproach::OnDisable() {
    Tovel::EventManager::OnHotspotInteract->Unsubscribe(this, &NearerApproach::OnHotspotInteract);
}

// The walk to the hotspot reads its marker after this event, in the same call.
void NearerApproach::OnHotspotInteract(Tovel::Hotspot* hotspot, Tovel::Button*) {
    Tovel::Player* player = KickStarter::player();
    // The event reports other objects' hotspots too.
    if (!player || hotspot != GetComponent<Tovel::Hotspot>()) {
        return;
    }
    float shortest = std::numeric_limits<float>::max();
    for (const Ref<Tovel::Marker>& marker : markers) {
        if (!marker) {
            continue;
        }
        float length = WalkLength(*player, marker->Position());
        // On equal walks the earlier marker stays; with none set, the hotspot keeps the walk-to
        // marker it had.
        if (length < shortest) {
            shortest = length;
            hotspot->walkToMarker = marker;
        }
    }
}

} // namespace Quorrin
