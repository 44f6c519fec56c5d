// The interaction cycle's active item and the words around an item's name in the hover label.

#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/settings_manager.h"
#include "core/vund_game.h"
#include "data/inventory/inv_collection.h"
#include "data/inventory/inv_instance.h"
#include "data/inventory/inventory_settings.h"
#include "data/runtime_inventory.h"
#include "data/runtime_languages.h"
#include "interface/cursor/player_cursor.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/player_menus.h"
#include "platform/base/strings.h"

namespace Tovel {

namespace {

// Without a language service the untranslated label is used.
std::string Translate(const HotspotPrefix& prefix, int languageNumber) {
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    return languages ? languages->GetTranslation(prefix.label, prefix.lineID, languageNumber,
                                                 Tovel_TextType::HotspotPrefix)
                     : prefix.label;
}

// Gives -1 when there is no player interaction object; both callers treat a negative index as no
// position.
int PlayersInteractionIndex() {
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    return interaction ? interaction->InteractionIndex() : -1;
}

} // namespace

// Subtracts the use interactions from the player's position to get an entry in the matches. With 2
// enabled use interactions, position 3 is match 1, whose stored index then picks the combine
// interaction.
int InvInstance::GetActiveInvButtonID() {
    int index = PlayersInteractionIndex() - static_cast<int>(enabledInteractions.size());
    // Does not ask for a rebuild, so existing matches are read as the last rebuild left them and
    // the position keeps its meaning.
    MatchingInvInteractionData* data = GetMatchingInvInteractionData(false);
    if (index < 0 || !data || index >= data->NumMatchingInteractions()) {
        return -1;
    }
    int combineIndex = data->GetInvInteractionIndex(index);
    // The stored index points into the enabled combine list, which can shrink after the matches
    // were built when an interaction is switched off, so it is checked again here.
    if (combineIndex < 0 || combineIndex >= static_cast<int>(enabledCombineInteractions.size())) {
        return -1;
    }
    return enabledCombineInteractions[static_cast<size_t>(combineIndex)]->combineID;
}

void InvInstance::RestoreInteraction() {
    if (InventorySettings::SelectInteractionMethod(KickStarter::settingsManager()) !=
        SelectInteractions::CyclingCursorAndClickingHotspot) {
        return;
    }
    RuntimeInventory* runtime = KickStarter::runtimeInventory();
    if (!runtime) {
        return;
    }
    int itemID = GetActiveInvButtonID();
    // A use position or no valid match clears the selection, so an item picked at an earlier cycle
    // position does not stay selected.
    if (itemID < 0) {
        runtime->SetNull();
    } else {
        runtime->SelectItemByID(itemID, SelectItemMode::Use);
    }
}

// Builds the label from a word before the name and a word after it. With "Use" and "on" and an
// item named "Key" that may be lower case, a left-to-right language gives "Use key on".
std::string InvInstance::GetHotspotPrefixLabel(int languageNumber, bool canGive) {
    CursorManager* cursors = KickStarter::cursorManager();
    if (!IsValid(this) || !KickStarter::runtimeInventory() || !cursors) {
        return "";
    }
    std::string name = invItem->GetLabel(languageNumber);
    std::string lowerName = invItem->canBeLowerCase ? Platform::Text::ToLower(name) : name;
    std::string first;
    std::string second;
    // The give words need both the caller's permission and the give mode. An item's own use words
    // replace the general ones but have no effect on giving.
    if (canGive && selectItemMode == SelectItemMode::Give) {
        first = Translate(cursors->hotspotPrefix3, languageNumber);
        second = Translate(cursors->hotspotPrefix4, languageNumber);
    } else if (invItem->overrideUseSyntax) {
        first = Translate(invItem->hotspotPrefix1, languageNumber);
        second = Translate(invItem->hotspotPrefix2, languageNumber);
    } else {
        first = Translate(cursors->hotspotPrefix1, languageNumber);
        second = Translate(cursors->hotspotPrefix2, languageNumber);
    }
    if (!first.empty() && second.empty()) {
        return VundGame::CombineLanguageString(first, lowerName, languageNumber, true);
    }
    // A single space counts as no first word. The name then opens the phrase, so it keeps its
    // capitals.
    if ((first.empty() || first == " ") && !second.empty()) {
        return VundGame::CombineLanguageString(name, second, languageNumber, true);
    }
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    if (languages && languages->LanguageReadsRightToLeft(languageNumber)) {
        // Right-to-left languages get the three parts in reverse order, with the name in its
        // original case.
        return second + " " + name + " " + first;
    }
    return first + " " + lowerName + " " + second;
}

// Sources are tried in order: the selected item's words, then the cursor's label, then, in the
// cycling-menu mode, the player's position in the cycle.
std::string InvInstance::GetLabelPrefix(int languageNumber, int cursorID) {
    SettingsManager* settings = KickStarter::settingsManager();
    CursorManager* cursors = KickStarter::cursorManager();
    RuntimeInventory* runtime = KickStarter::runtimeInventory();
    if (!settings || !cursors) {
        return "";
    }
    // The resolved ID matters only for the cursor label further down; the selected item's words
    // and the cycling menu ignore it.
    if (cursorID < 0) {
        PlayerCursor* cursor = KickStarter::playerCursor();
        cursorID = cursor ? cursor->GetSelectedCursorID() : -1;
    }
    const std::shared_ptr<InvInstance> selected = runtime ? runtime->SelectedInstance() : nullptr;
    // Comes before the addHotspotPrefix test, so a selected item still supplies its words when
    // that setting is off.
    if (IsValid(selected) && (cursors->inventoryHandling == InventoryHandling::ChangeHotspotLabel ||
                              cursors->inventoryHandling == InventoryHandling::ChangeCursorAndHotspotLabel)) {
        return selected->GetHotspotPrefixLabel(languageNumber, true);
    }
    if (!cursors->addHotspotPrefix ||
        settings->interactionMethod == Tovel_InteractionMethod::ContextSensitive) {
        return "";
    }
    if (settings->interactionMethod != Tovel_InteractionMethod::ChooseHotspotThenInteraction ||
        settings->selectInteractions != SelectInteractions::CyclingMenuAndClickingHotspot) {
        return cursors->GetLabelFromID(cursorID, languageNumber);
    }
    PlayerMenus* menus = KickStarter::playerMenus();
    int index = PlayersInteractionIndex();
    // In the cycling-menu mode a position has meaning only while an interaction menu is open.
    if (index < 0 || !menus || !menus->IsInteractionMenuOn()) {
        return "";
    }
    // Positions below the number of enabled use interactions take the label of that interaction's
    // icon.
    if (index < static_cast<int>(enabledInteractions.size())) {
        return cursors->GetLabelFromID(enabledInteractions[static_cast<size_t>(index)]->icon.id,
                                       languageNumber);
    }
    // A position past the cycle names no item.
    int combineIndex = index - static_cast<int>(enabledInteractions.size());
    if (combineIndex >= static_cast<int>(enabledCombineInteractions.size()) || !runtime) {
        return "";
    }
    int itemID = enabledCombineInteractions[static_cast<size_t>(combineIndex)]->combineID;
    std::shared_ptr<InvInstance> carried = runtime->PlayerInvCollection().GetFirstInstance(itemID);
    // An item that is not carried gives no words. Giving is ruled out here, so the use words
    // appear even if the carried instance is in give mode.
    return IsValid(carried) ? carried->GetHotspotPrefixLabel(languageNumber, false) : "";
}

std::string InvInstance::GetFullLabel(int languageNumber) {
    RuntimeInventory* runtime = KickStarter::runtimeInventory();
    // The validity test comes first because the item definition is read right after. During a held
    // conversation, or with hover labels turned off, the label is empty.
    if (!IsValid(this) || InventorySettings::HeldByConversation(KickStarter::settingsManager()) || !runtime ||
        !runtime->showHoverLabel) {
        return "";
    }
    std::string name = invItem->GetLabel(languageNumber);
    SettingsManager* settings = KickStarter::settingsManager();
    // When the hovered item is itself the selected one, the prefix would be built from its own
    // name, as in "Use key on Key"; with the hover interaction setting off, the plain name is
    // returned instead.
    if (runtime->SelectedInstance().get() == this && settings &&
        !settings->ShowHoverInteractionInHotspotLabel()) {
        return name;
    }
    // Passing -1 makes the prefix use the cursor's currently selected icon.
    return VundGame::CombineLanguageString(GetLabelPrefix(languageNumber, -1), name, languageNumber, true);
}

} // namespace Tovel
