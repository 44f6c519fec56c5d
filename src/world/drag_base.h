#pragma once
/// The base of objects the player can drag: draggables and pick-ups.

#include "world/movables/moveable.h"

namespace Tovel {

class DragBase : public Moveable {
    DESCRIBED(DragBase, Moveable)

public:
    /// Releases the object; it removes its own entry from the input's held objects.
    void LetGo(bool ignoreInteractions);
    void UpdateMovement();
    void _FixedUpdate();
    void DrawGrabIcon();
};

} // namespace Tovel
