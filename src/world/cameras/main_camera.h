#pragma once
/// The camera that renders the game: it follows one game camera at a time, with transitions, fades, shakes
/// and aspect borders.

#include "platform/scene/component.h"

namespace Tovel {

class MainCamera : public Platform::Component {
    DESCRIBED(MainCamera, Platform::Component)

public:
};

} // namespace Tovel
