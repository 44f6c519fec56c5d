#include "world/cameras/main_camera.h"

namespace Tovel {

void MainCamera::Describe(Platform::Type<MainCamera>& type) {
    // TODO(MainCamera): describe the stored fields.
}
DEFINE_TYPE(MainCamera)

} // namespace Tovel
