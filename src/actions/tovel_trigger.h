#pragma once
/// A region or timer that runs an action list when something enters, stays or leaves.

#include "platform/scene/component.h"

namespace Tovel {

class Tovel_Trigger : public Platform::Component {
    DESCRIBED(Tovel_Trigger, Platform::Component)

public:
    void _Update();
};

} // namespace Tovel
