#include "world/characters/player.h"

namespace Tovel {

void Player::Describe(Platform::Type<Player>& type) {
    FIELDS(type, ID);
}
DEFINE_TYPE(Player)

} // namespace Tovel
