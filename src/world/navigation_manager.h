#pragma once
/// The scene's navigation engine: paths over the walkable area.

#include "platform/scene/component.h"

namespace Tovel {

class NavigationManager : public Platform::Component {
    DESCRIBED(NavigationManager, Platform::Component)

public:
};

} // namespace Tovel
