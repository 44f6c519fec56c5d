#include "world/player_movement.h"

namespace Tovel {

void PlayerMovement::Describe(Platform::Type<PlayerMovement>& type) {
    // TODO(PlayerMovement): describe the stored fields.
}
DEFINE_TYPE(PlayerMovement)

} // namespace Tovel
