#include "interface/player_input.h"

namespace Tovel {

void PlayerInput::Describe(Platform::Type<PlayerInput>& type) {
    // TODO(PlayerInput): describe the stored fields.
}
DEFINE_TYPE(PlayerInput)

void PlayerInput::OnInitGameEngine() {
    // TODO(PlayerInput): scene start-up.
}

} // namespace Tovel
