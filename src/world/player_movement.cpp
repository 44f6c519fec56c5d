#include "world/player_movement.h"

namespace Tovel {

void PlayerMovement::Describe(Platform::Type<PlayerMovement>& type) {
    // TODO(PlayerMovement): describe the stored fields.
}
DEFINE_TYPE(PlayerMovement)

void PlayerMovement::UpdatePlayerMovement() {
    // TODO(PlayerMovement): move the player by the movement method.
}

} // namespace Tovel
