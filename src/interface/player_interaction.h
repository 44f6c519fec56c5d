#pragma once
/// Finds the hotspot under the pointer and uses it or opens its interaction menu.

#include "platform/scene/component.h"

namespace Tovel {

class PlayerInteraction : public Platform::Component {
    DESCRIBED(PlayerInteraction, Platform::Component)

public:
};

} // namespace Tovel
