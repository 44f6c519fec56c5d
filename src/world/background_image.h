#pragma once
/// A picture drawn behind the scene.

#include "platform/scene/component.h"

namespace Tovel {

class BackgroundImage : public Platform::Component {
    DESCRIBED(BackgroundImage, Platform::Component)

public:
    // TODO(BackgroundImage): the operations of its step.
};

} // namespace Tovel
