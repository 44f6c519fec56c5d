#pragma once
/// Marks the scene that scene changes pass through; it has no behaviour of its own.

#include "platform/scene/component.h"

namespace Tovel {

class LoadingScreen : public Platform::Component {
    DESCRIBED(LoadingScreen, Platform::Component)
};

} // namespace Tovel
