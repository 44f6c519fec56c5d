#pragma once
/// Shows menus while they are being designed; nothing at run time.

#include "platform/scene/component.h"

namespace Tovel {

class MenuPreview : public Platform::Component {
    DESCRIBED(MenuPreview, Platform::Component)

public:
};

} // namespace Tovel
