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
    /// The scene's background camera, found again once the last one is gone; null when the scene has none.
    /// Every read sets its layer again.
    static BackgroundCamera* Instance();

    /// Copies the viewport of the camera that renders the game; nothing without one.
    void UpdateRect();
    /// Renders the settings' background layer alone; warns, and changes nothing, without the settings or
    /// without a layer of that name.
    void SetCorrectLayer();
    /// Its own engine camera.
    Platform::Camera* Camera();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    Platform::Ref<Platform::Camera> ownCamera;
};

} // namespace Tovel
