#include "world/characters/player.h"

#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"

namespace Tovel {

void Player::Describe(Platform::Type<Player>& type) {
    FIELDS(type, ID);
}
DEFINE_TYPE(Player)

Player* Player::SpawnFromTemplate(Player& playerTemplate, int ID) {
    // TODO(Player): the spawn events and the remembered position.
    auto& copy = Platform::Instantiate(playerTemplate.Owner());
    Player* spawned = copy.GetComponent<Player>();
    if (spawned) {
        spawned->ID = ID;
    }
    return spawned;
}

void Player::RemoveFromScene() {
    // TODO(Player): raise OnPlayerRemove.
    Platform::DestroyNow(&Owner());
}

} // namespace Tovel
