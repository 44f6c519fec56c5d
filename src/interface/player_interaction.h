#pragma once
/// Finds the hotspot under the pointer and uses it or opens its interaction menu.

#include "platform/scene/component.h"

namespace Tovel {

class PlayerInteraction : public Platform::Component {
    DESCRIBED(PlayerInteraction, Platform::Component)

public:
    bool inPreInteractionCutscene = false;
    void UpdateInteractionLabel();
    void UpdateInteraction();
    void UpdateInventory();
    void DeselectHotspot(bool isInstant);
};

} // namespace Tovel
