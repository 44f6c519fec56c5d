#pragma once
/// A person who can be talked to from either side. A tap on them brings the player to whichever of the
/// places beside them she reaches by the shorter walk, rather than round them to one fixed side; each of
/// those places leaves both faces in view.

#include "platform/scene/component.h"

#include <vector>

namespace Tovel {
struct Button;
class Hotspot;
class Marker;
} // namespace Tovel

namespace Quorrin {

class NearerApproach : public Platform::Component {
    DESCRIBED(NearerApproach, Platform::Component)

public:
    /// The places she may stand in to use the hotspot on this object; the nearest by the walk becomes its
    /// walk-to marker as it is used.
    std::vector<Platform::Ref<Tovel::Marker>> markers;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHotspotInteract(Tovel::Hotspot* hotspot, Tovel::Button* button);
};

} // namespace Quorrin
