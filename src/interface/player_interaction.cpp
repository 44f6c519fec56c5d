#include "interface/player_interaction.h"

namespace Tovel {

void PlayerInteraction::Describe(Platform::Type<PlayerInteraction>& type) {
    // TODO(PlayerInteraction): describe the stored fields.
}
DEFINE_TYPE(PlayerInteraction)

void PlayerInteraction::UpdateInteractionLabel() {
    // TODO(PlayerInteraction): the interaction label.
}

void PlayerInteraction::UpdateInteraction() {
    // TODO(PlayerInteraction): hotspot selection and clicks.
}

void PlayerInteraction::UpdateInventory() {
    // TODO(PlayerInteraction): the inventory interaction.
}

void PlayerInteraction::DeselectHotspot(bool isInstant) {
    // TODO(PlayerInteraction): deselect the selected hotspot.
    (void)isInstant;
}

} // namespace Tovel
