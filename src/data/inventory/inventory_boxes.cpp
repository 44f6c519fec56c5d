/*
 * Has the player menus reset their inventory boxes, and does nothing while no menus exist.
 */
#include "data/inventory/inventory_boxes.h"

#include "core/kick_starter.h"
#include "interface/player_menus.h"

namespace Tovel::InventoryBoxes {

void Refresh() {
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->ResetInventoryBoxes();
    }
}

} // namespace Tovel::InventoryBoxes
