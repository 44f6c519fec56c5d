#pragma once
/// The one place the game-state data asks the menus to redraw their inventory boxes.

namespace Tovel::InventoryBoxes {

void Refresh();

} // namespace Tovel::InventoryBoxes
