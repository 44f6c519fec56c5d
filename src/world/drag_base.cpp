#include "world/drag_base.h"

#include "core/kick_starter.h"
#include "interface/input/player_input.h"

namespace Tovel {

void DragBase::Describe(Platform::Type<DragBase>&) {
    // TODO(DragBase): describe the stored fields.
}
DEFINE_TYPE(DragBase)

void DragBase::LetGo(bool ignoreInteractions) {
    // TODO(DragBase): release the object itself, and raise OnDropMoveable.
    (void)ignoreInteractions;
    if (PlayerInput* input = KickStarter::playerInput()) {
        std::erase_if(input->heldObjectDatas,
                      [this](const HeldObjectData& data) { return data.dragBase == this; });
    }
}

void DragBase::UpdateMovement() {
    // TODO(DragBase): move with the drag.
}

void DragBase::_FixedUpdate() {
    // TODO(DragBase): physics of the drag.
}

void DragBase::DrawGrabIcon() {
    // TODO(DragBase): the grab icon.
}

} // namespace Tovel
