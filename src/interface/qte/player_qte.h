#pragma once
/// Quick-time events.

#include "platform/scene/component.h"

namespace Tovel {

class PlayerQTE : public Platform::Component {
    DESCRIBED(PlayerQTE, Platform::Component)

public:
    void UpdateQTE();
};

} // namespace Tovel
