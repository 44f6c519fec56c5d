#pragma once
/// Renders only the background layer, behind the main camera and always with its viewport, so a 2.5D
/// scene's painted picture shows behind the game.

#include "platform/scene/component.h"

namespace Platform {
class Camera;
}

namespace Tovel {

class BackgroundCamera : public Platform::Component {
    DESCRIBED(BackgroundCamera, Platform::Component)

public:
    /// Copies the viewport of the camera that renders the game.
    void UpdateRect();
    /// Renders the settings' background layer alone; warns, and changes nothing, without the settings or
    /// without a layer of that name.
    void SetCorrectLayer();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Tovel
