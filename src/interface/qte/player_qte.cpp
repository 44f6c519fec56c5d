#include "interface/qte/player_qte.h"

namespace Tovel {

void PlayerQTE::Describe(Platform::Type<PlayerQTE>& type) {
    // TODO(PlayerQTE): describe the stored fields.
}
DEFINE_TYPE(PlayerQTE)

void PlayerQTE::UpdateQTE() {
    // TODO(PlayerQTE): the running quick-time event.
}

} // namespace Tovel
