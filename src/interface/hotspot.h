#pragma once
/// A scene object the player can interact with, and its icon.

#include "platform/scene/component.h"

namespace Tovel {

class DetectHotspots;
class Hotspot : public Platform::Component {
    DESCRIBED(Hotspot, Platform::Component)

public:
    bool UpdateUnhandledVisibility();
    void UpdateIcon();
    void DrawHotspotIcon(bool inWorldSpace);
    void UpdateProximity(DetectHotspots* detector);
    void SetProximity(bool isInGameplay);
};

} // namespace Tovel
