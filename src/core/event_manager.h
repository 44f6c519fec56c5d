#pragma once
/// The event hub: the shared notifications of the framework, each raised by its Call_ operation.

#include "platform/scene/component.h"

namespace Tovel {

class EventManager : public Platform::Component {
    DESCRIBED(EventManager, Platform::Component)

public:
};

} // namespace Tovel
