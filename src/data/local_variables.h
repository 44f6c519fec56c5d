#pragma once
/// The variables that belong to one scene.

#include "platform/scene/component.h"

namespace Tovel {

class LocalVariables : public Platform::Component {
    DESCRIBED(LocalVariables, Platform::Component)

public:
    /// Scene start-up, run by the service hub when the scene's engine object starts.
    void OnInitGameEngine();
};

} // namespace Tovel
