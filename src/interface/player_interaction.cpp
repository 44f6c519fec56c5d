#include "interface/player_interaction.h"

namespace Tovel {

void PlayerInteraction::Describe(Platform::Type<PlayerInteraction>& type) {
    // TODO(PlayerInteraction): describe the stored fields.
}
DEFINE_TYPE(PlayerInteraction)

} // namespace Tovel
