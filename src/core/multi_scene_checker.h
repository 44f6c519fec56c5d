#pragma once
/// Runs first in every scene: turns a scene opened on top of another into a sub-scene, else starts the
/// framework.

#include "platform/scene/component.h"

namespace Tovel {

class MultiSceneChecker : public Platform::Component {
    DESCRIBED(MultiSceneChecker, Platform::Component)

public:
};

} // namespace Tovel
