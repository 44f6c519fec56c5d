#pragma once
/// The camera that draws background images behind the scene.

#include "platform/scene/component.h"

namespace Tovel {

class BackgroundCamera : public Platform::Component {
    DESCRIBED(BackgroundCamera, Platform::Component)

public:
    void UpdateRect();
};

} // namespace Tovel
