#pragma once
/// The inventory rules that follow from several project settings at once.

namespace Tovel {

class SettingsManager;
enum class InventoryInteractions : int;

namespace InventorySettings {

/// Inventory interactions as in force: always single when context-sensitive; single without settings.
InventoryInteractions Interactions(const SettingsManager* settings);
/// False only when items are part of the interaction cycle instead; the warning says so when asked.
bool CanSelectItems(const SettingsManager* settings, bool showWarning);
bool CanGiveItems(const SettingsManager* settings);

} // namespace InventorySettings
} // namespace Tovel
