#pragma once
/// Arrows on screen that the player presses to give directions.

#include "platform/scene/component.h"

namespace Tovel {

class ArrowPrompt : public Platform::Component {
    DESCRIBED(ArrowPrompt, Platform::Component)

public:
    void DrawArrows();
};

} // namespace Tovel
