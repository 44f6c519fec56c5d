#include "world/cameras/main_camera.h"

namespace Tovel {

void MainCamera::Describe(Platform::Type<MainCamera>& type) {
    // TODO(MainCamera): describe the stored fields.
}
DEFINE_TYPE(MainCamera)

void MainCamera::OnInitGameEngine(bool useOwnCamera) {
    // TODO(MainCamera): take the scene's camera and the transition picture.
    (void)useOwnCamera;
}

void MainCamera::LoadData(const PlayerData& record, bool snapCamera) {
    // TODO(MainCamera): the player's camera from the record.
    (void)record;
    (void)snapCamera;
}

bool MainCamera::IsShowingForcedOverlay() const {
    // TODO(MainCamera): whether a forced overlay covers the screen.
    return false;
}

void MainCamera::_LateUpdate() {
    // TODO(MainCamera): follow the active game camera.
}

void MainCamera::DrawCameraFade() {
    // TODO(MainCamera): the fade.
}

void MainCamera::DrawBorders() {
    // TODO(MainCamera): the aspect borders.
}

void MainCamera::FadeOutAtOnce() {
    // TODO(MainCamera): fade out at once, forced to completion.
}

void MainCamera::TakeOverlayScreenshot() {
    // TODO(MainCamera): cover the screen with a picture of the old scene.
}

void MainCamera::ForceOverlayForFrames(int frames) {
    // TODO(MainCamera): cover the screen for some frames.
    (void)frames;
}

} // namespace Tovel
