#include "interface/cursor/player_cursor.h"

namespace Tovel {

void PlayerCursor::Describe(Platform::Type<PlayerCursor>& type) {
    // TODO(PlayerCursor): describe the stored fields.
}
DEFINE_TYPE(PlayerCursor)

void PlayerCursor::UpdateCursor() {
    // TODO(PlayerCursor): the cursor.
}

void PlayerCursor::DrawCursor() {
    // TODO(PlayerCursor): the software cursor.
}

} // namespace Tovel
