#pragma once
/// Hooks for scripts that open and close menus of their own.

#include "platform/scene/component.h"

namespace Tovel {

class MenuSystem : public Platform::Component {
    DESCRIBED(MenuSystem, Platform::Component)

public:
};

} // namespace Tovel
