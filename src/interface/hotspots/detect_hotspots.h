#pragma once
/// The player's vicinity detector: a trigger area carried by the player that lists the hotspots within
/// reach, so that they can be used by walking up to them instead of pointing at them. Listeners to the
/// collection event may reorder, filter or extend the list each time it is built or read.

#include "platform/scene/component.h"

#include <vector>

namespace Platform {
class SceneObject;
}

namespace Tovel {

class Hotspot;

class DetectHotspots : public Platform::Component {
    DESCRIBED(DetectHotspots, Platform::Component)

public:
    /// The hotspot to use: the nearest, or the one stepped to, by the settings; none on an empty list.
    Hotspot* GetSelected();
    Hotspot* NearestHotspot() const;
    void HighlightAll();
    bool IsHotspotInTrigger(const Hotspot* hotspot) const;
    void ForceRemoveHotspot(Hotspot* hotspot);
    const std::vector<Platform::Ref<Hotspot>>& Hotspots() const { return hotspots; }

    /// Trigger notifications: a usable hotspot inside is listed once; one that leaves is dropped.
    void OnTriggerStay(Platform::SceneObject& other);
    void OnTriggerExit(Platform::SceneObject& other);
    /// Each frame in gameplay: the cycle inputs step the selection.
    void _Update();

protected:
    void OnFirstFrame() override;

private:
    void Compact();
    /// Hands the list to the collection's listeners, whose answer replaces it.
    void OfferToListeners();

    Platform::Ref<Hotspot> nearestHotspot;
    int selected = 0;
    std::vector<Platform::Ref<Hotspot>> hotspots;
};

} // namespace Tovel
