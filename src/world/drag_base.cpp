#include "world/drag_base.h"

namespace Tovel {

void DragBase::Describe(Platform::Type<DragBase>&) {
    // TODO(DragBase): describe the stored fields.
}
DEFINE_TYPE(DragBase)

void DragBase::LetGo(bool ignoreInteractions) {
    // TODO(DragBase): release the object and remove its entry from PlayerInput.heldObjectDatas.
    (void)ignoreInteractions;
}

} // namespace Tovel
