#pragma once
/// A store of items that the player can take from and put into.

#include "platform/scene/component.h"

namespace Tovel {

class Container : public Platform::Component {
    DESCRIBED(Container, Platform::Component)

public:
    // TODO(Container): the operations of its step.
};

} // namespace Tovel
