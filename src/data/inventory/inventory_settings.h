#pragma once
/// The inventory rules that follow from several project settings at once.

namespace Tovel {

class SettingsManager;
enum class InventoryInteractions : int;
enum class SelectInteractions : int;

namespace InventorySettings {

/// Inventory interactions as in force: always single when context-sensitive; single without settings.
InventoryInteractions Interactions(const SettingsManager* settings);
/// False only when items are part of the interaction cycle instead; the warning says so when asked.
bool CanSelectItems(const SettingsManager* settings, bool showWarning);
bool CanGiveItems(const SettingsManager* settings);
/// The way interactions are chosen, in force only when choosing the hotspot first without touch input.
SelectInteractions SelectInteractionMethod(const SettingsManager* settings);
/// Whether a conversation on screen holds inventory interactions back now.
bool HeldByConversation(const SettingsManager* settings);

} // namespace InventorySettings
} // namespace Tovel
