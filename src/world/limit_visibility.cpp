#include "world/limit_visibility.h"

namespace Tovel {

void LimitVisibility::Describe(Platform::Type<LimitVisibility>&) {
    // TODO(LimitVisibility): describe the stored fields.
}
DEFINE_TYPE(LimitVisibility)

void LimitVisibility::_Update() {
    // TODO(LimitVisibility): show or hide by the active camera.
}

} // namespace Tovel
