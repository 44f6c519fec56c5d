#pragma once
/// A character: movement along paths, turning, animation, head turning and lip sync.

#include "platform/scene/component.h"

namespace Tovel {

class Char : public Platform::Component {
    DESCRIBED(Char, Platform::Component)

public:
};

} // namespace Tovel
