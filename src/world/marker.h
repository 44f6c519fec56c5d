#pragma once
/// A point in the scene that characters walk to and face along its forward direction.

#include "platform/scene/component.h"

namespace Tovel {

class Marker : public Platform::Component {
    DESCRIBED(Marker, Platform::Component)
};

} // namespace Tovel
