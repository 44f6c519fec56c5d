#pragma once
/// The running and paused scene lists, and skipping.

#include "platform/scene/component.h"

namespace Tovel {

class ActionListManager : public Platform::Component {
    DESCRIBED(ActionListManager, Platform::Component)

public:
};

} // namespace Tovel
