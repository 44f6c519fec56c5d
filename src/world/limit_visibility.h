#pragma once
/// Shows an object only through the cameras it is limited to.

#include "platform/scene/component.h"

namespace Tovel {

class LimitVisibility : public Platform::Component {
    DESCRIBED(LimitVisibility, Platform::Component)

public:
    void _Update();
};

} // namespace Tovel
