#pragma once
/// A scene's own settings: its start and load lists, navigation, default sound and player start.

#include "platform/scene/component.h"

namespace Tovel {

class SceneSettings : public Platform::Component {
    DESCRIBED(SceneSettings, Platform::Component)

public:
    /// Scene start-up, run by the service hub when the scene's engine object starts.
    void OnInitGameEngine();
};

} // namespace Tovel
