/*
 * Switches the scene to this camera's background by turning off the other background images,
 * turning on its own and then preparing the main camera.
 */
#include "world/cameras/game_camera_25d.h"

#include "core/kick_starter.h"
#include "platform/scene/runtime.h"
#include "world/background_image.h"
#include "world/cameras/background_camera.h"
#include "world/cameras/main_camera.h"

namespace Tovel {

void GameCamera25D::Describe(Platform::Type<GameCamera25D>& type) {
    FIELDS(type, backgroundImage, perspectiveOffset);
    METHODS(type, SetActiveBackground);
}
DEFINE_TYPE(GameCamera25D)

void GameCamera25D::SetActiveBackground() {
    BackgroundImage* own = backgroundImage.Get();
    if (!own) {
        return;
    }
    // Reading them finds or makes them, and puts them on the background layer.
    BackgroundCamera::Instance();
    BackgroundImageUI::Instance();
    for (BackgroundImage* image : Platform::Runtime::Current().FindComponents<BackgroundImage>()) {
        // Its own image is passed over, so a background that already shows is not turned off and
        // on again.
        if (image != own) {
            image->TurnOff();
        }
    }
    own->TurnOn();
    if (MainCamera* mainCamera = KickStarter::mainCamera()) {
        mainCamera->PrepareForBackground();
    }
}

} // namespace Tovel
