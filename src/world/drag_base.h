#pragma once
/// The base of objects the player can drag: draggables and pick-ups.

#include "platform/scene/component.h"

namespace Tovel {

class DragBase : public Platform::Component {
    DESCRIBED(DragBase, Platform::Component)

public:
    /// Releases the object; it removes its own entry from the input's held objects.
    void LetGo(bool ignoreInteractions);
};

} // namespace Tovel
