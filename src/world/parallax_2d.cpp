#include "world/parallax_2d.h"

namespace Tovel {

void Parallax2D::Describe(Platform::Type<Parallax2D>&) {
    // TODO(Parallax2D): describe the stored fields.
}
DEFINE_TYPE(Parallax2D)

void Parallax2D::UpdateOffset() {
    // TODO(Parallax2D): the offset from the camera.
}

} // namespace Tovel
