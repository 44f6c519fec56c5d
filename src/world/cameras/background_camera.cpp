#include "world/cameras/background_camera.h"

namespace Tovel {

void BackgroundCamera::Describe(Platform::Type<BackgroundCamera>&) {
    // TODO(BackgroundCamera): describe the stored fields.
}
DEFINE_TYPE(BackgroundCamera)

void BackgroundCamera::UpdateRect() {
    // TODO(BackgroundCamera): match the main camera's viewport.
}

} // namespace Tovel
