#pragma once
/// Whether the player is holding the screen: the first finger, or the left mouse button, is down. The
/// scrolling lists follow the finger while it is held and snap once it is lifted.

namespace Quorrin {

bool PrimaryPointerHeld();

} // namespace Quorrin
