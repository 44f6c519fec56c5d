#include "interface/hotspot.h"

namespace Tovel {

void Hotspot::Describe(Platform::Type<Hotspot>&) {
    // TODO(Hotspot): describe the stored fields.
}
DEFINE_TYPE(Hotspot)

bool Hotspot::UpdateUnhandledVisibility() {
    // TODO(Hotspot): hide the hotspot when the selected item has no use on it.
    return true;
}

void Hotspot::UpdateIcon() {
    // TODO(Hotspot): the icon.
}

void Hotspot::DrawHotspotIcon(bool inWorldSpace) {
    // TODO(Hotspot): draw the icon.
    (void)inWorldSpace;
}

void Hotspot::UpdateProximity(DetectHotspots* detector) {
    // TODO(Hotspot): the distance to the player's detector.
    (void)detector;
}

void Hotspot::SetProximity(bool isInGameplay) {
    // TODO(Hotspot): scale the highlight with the pointer's distance.
    (void)isInGameplay;
}

} // namespace Tovel
