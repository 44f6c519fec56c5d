#include "world/cameras/camera_base.h"

namespace Tovel {

void _Camera::Describe(Platform::Type<_Camera>&) {
    // TODO(_Camera): describe the stored fields.
}
DEFINE_TYPE(_Camera)

void _Camera::_Update() {
    // TODO(_Camera): follow the target.
}

void _Camera::ResetTarget() {
    // TODO(_Camera): take the active player as the target.
}

void _Camera::MoveCameraInstant() {
    // TODO(_Camera): move to the target at once.
}

} // namespace Tovel
