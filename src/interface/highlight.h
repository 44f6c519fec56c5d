#pragma once
/// Brightens the renderers of a hotspot while it is selected.

#include "platform/scene/component.h"

namespace Tovel {

class Highlight : public Platform::Component {
    DESCRIBED(Highlight, Platform::Component)

public:
    void _Update();
};

} // namespace Tovel
