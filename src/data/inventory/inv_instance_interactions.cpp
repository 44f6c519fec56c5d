// Using, examining and combining carried items, and the cycle of their interactions.

#include "actions/action_list_asset.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/settings_manager.h"
#include "data/inventory/inv_collection.h"
#include "data/inventory/inv_instance.h"
#include "data/inventory/inventory_settings.h"
#include "data/runtime_inventory.h"
#include "interface/cursor/player_cursor.h"
#include "interface/input/player_input.h"
#include "interface/player_menus.h"

#include <algorithm>

namespace Tovel {

namespace {

// Passes the settings pointer on as it is, null included, unlike the code that goes through
// Settings().
bool HeldByConversation() {
    return InventorySettings::HeldByConversation(KickStarter::settingsManager());
}

// Does nothing when there is no runtime inventory. The use and combine paths call it before they
// run an action list, so the list starts with the selection already cleared.
void DropSelection() {
    if (RuntimeInventory* runtime = KickStarter::runtimeInventory()) {
        runtime->SetNull();
    }
}

void ResetSelectedCursor() {
    if (PlayerCursor* cursor = KickStarter::playerCursor()) {
        cursor->ResetSelectedCursor();
    }
}

// Falls back to one default-constructed manager, kept for the life of the program, so callers can
// read fields without a null check. The reference is mutable and the fallback is shared by every
// call, so treat it as read-only.
SettingsManager& Settings() {
    static SettingsManager defaults;
    SettingsManager* settings = KickStarter::settingsManager();
    return settings ? *settings : defaults;
}

// Searches the enabled combine interactions only. An entry without an action list is passed over
// and the search goes on, so a later entry for the same item can still match.
const InvCombineInteraction* FindCombine(const InvInstance& owner, int otherItemID) {
    for (const InvCombineInteraction* interaction : owner.CombineInteractions()) {
        if (interaction->combineID == otherItemID && interaction->actionList) {
            return interaction;
        }
    }
    return nullptr;
}

/// An item dropped on itself by drag-and-drop is looked at, or shows its interactions, as the drag
/// settings ask; true when that ends the combination.
bool DropOnItself(InvInstance& a, InvInstance& b, const SettingsManager& settings) {
    // Reached when both sides hold the same item definition, which may be one instance or two
    // separate stacks of it.
    if (!settings.InventoryDragDrop()) {
        return false;
    }
    PlayerInput* input = KickStarter::playerInput();
    bool dragging = input && input->GetDragState() == DragState::Inventory;
    bool multiple = InventorySettings::Interactions(&settings) == InventoryInteractions::Multiple;
    if (settings.interactionMethod != Tovel_InteractionMethod::ChooseHotspotThenInteraction || !multiple) {
        // The condition groups as (no threshold or dragging). With a threshold of 5 and no drag
        // under way, inventoryDropLookNoDrag decides; with a threshold of 0, inventoryDropLook
        // decides whether or not a drag is running.
        bool look = settings.dragDropThreshold <= 0.0f || dragging ? settings.inventoryDropLook
                                                                   : settings.inventoryDropLookNoDrag;
        if (look) {
            b.Examine();
        }
        // Looking at the item does not end the combination: Combine carries on and may still stack
        // or move units.
        return false;
    }
    if (settings.dragDropThreshold > 0.0f && !dragging && settings.inventoryDropLookNoDrag) {
        if (RuntimeInventory* runtime = KickStarter::runtimeInventory()) {
            // shared_from_this needs the instance to be owned by a shared_ptr already, so Combine
            // must not be called on an instance that lives on the stack.
            runtime->ShowInteractions(a.shared_from_this());
        }
        return true;
    }
    return false;
}

// The set lists what is switched off, so switching on erases the ID and switching off appends it.
// The search before the append keeps IDs unique, and appending at the end keeps the earlier ones
// in their saved order.
void SetIn(std::vector<int>& set, int id, bool on) {
    if (on) {
        std::erase(set, id);
    } else if (std::find(set.begin(), set.end(), id) == set.end()) {
        set.push_back(id);
    }
}

} // namespace

void InvInstance::Use(bool selectIfUnhandled) {
    if (!IsValid(this) || HeldByConversation()) {
        return;
    }
    // The item's single use list takes priority over selection. The event goes out with icon 0,
    // before the list runs.
    if (invItem->useActionList) {
        DropSelection();
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnUseInventory(this, 0);
        }
        ActionListAsset::Run(invItem->useActionList.Get());
        return;
    }
    if (InventorySettings::CanSelectItems(KickStarter::settingsManager(), true) && selectIfUnhandled) {
        Select(SelectItemMode::Use);
    }
}

// Tries three things in order: the enabled interaction for the icon, then selecting the item for
// use or giving, then the cursor manager's unhandled list for that icon.
void InvInstance::Use(int iconID) {
    if (!IsValid(this) || HeldByConversation()) {
        return;
    }
    for (const InvInteraction* interaction : enabledInteractions) {
        if (interaction->icon.id != iconID) {
            continue;
        }
        if (interaction->actionList) {
            if (EventManager* events = KickStarter::eventManager()) {
                events->Call_OnUseInventory(this, iconID);
            }
            ActionListAsset::Run(interaction->actionList.Get());
            return;
        }
        // Only the first interaction with this icon counts. If it has no action list, the icon is
        // handled as unhandled, even if a later entry shares it.
        break;
    }
    SettingsManager& settings = Settings();
    if (InventorySettings::Interactions(&settings) == InventoryInteractions::Multiple &&
        InventorySettings::CanSelectItems(&settings, false)) {
        // Use is tested before give, so if both settings name the same icon the item is selected
        // for use. Neither branch raises the use event.
        if (settings.selectInvWithUnhandled && settings.selectInvWithIconID == iconID) {
            Select(SelectItemMode::Use);
            return;
        }
        if (settings.giveInvWithUnhandled && settings.giveInvWithIconID == iconID) {
            Select(SelectItemMode::Give);
            return;
        }
    }
    // Listeners hear of the use even when no unhandled list exists for the icon.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnUseInventory(this, iconID);
    }
    if (CursorManager* cursors = KickStarter::cursorManager()) {
        if (ActionListAsset* unhandled = cursors->GetUnhandledInteraction(iconID)) {
            ActionListAsset::Run(unhandled);
        }
    }
}

void InvInstance::Examine() {
    if (!IsValid(this) || !invItem->lookActionList) {
        return;
    }
    CursorManager* cursors = KickStarter::cursorManager();
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnUseInventory(this, cursors ? cursors->lookCursor_ID : 0);
    }
    ActionListAsset::Run(invItem->lookActionList.Get());
}

// This instance is the one being applied and `other` is the target. Different items, or
// self-combining on request, go through the combine interactions; otherwise two stacks of one item
// are merged, or a selected stack grows by AddStack.
void InvInstance::Combine(const std::shared_ptr<InvInstance>& other, bool allowSelfCombining) {
    if (!IsValid(this) || !IsValid(other)) {
        return;
    }
    SettingsManager& settings = Settings();
    InvInstance& a = *this;
    InvInstance& b = *other;
    if (a.invItem != b.invItem || allowSelfCombining) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnCombineInventory(&a, &b);
        }
        // The target's interactions come first. With item 3 used on item 7, the search is for
        // combineID 3 among item 7's interactions; the reverse search, when allowed, looks for
        // combineID 7 among item 3's.
        const InvCombineInteraction* found = FindCombine(b, a.itemID);
        bool cyclingCursors = InventorySettings::SelectInteractionMethod(&settings) ==
                                  SelectInteractions::CyclingCursorAndClickingHotspot &&
                              InventorySettings::Interactions(&settings) == InventoryInteractions::Multiple;
        if (!found && (settings.reverseInventoryCombinations || cyclingCursors)) {
            found = FindCombine(a, b.itemID);
        }
        if (found) {
            if (settings.inventoryDisableDefined) {
                DropSelection();
            }
            ActionListAsset::Run(found->actionList.Get());
            return;
        }
        if (settings.inventoryDisableUnhandled) {
            DropSelection();
        }
        // The applied item's own unhandled list beats the inventory-wide one. The cursor is reset
        // afterwards even when neither exists.
        if (a.invItem->unhandledCombineActionList) {
            ActionListAsset::Run(a.invItem->unhandledCombineActionList.Get());
        } else if (InventoryManager* inventory = KickStarter::inventoryManager();
                   inventory && inventory->unhandledCombine) {
            ActionListAsset::Run(inventory->unhandledCombine.Get());
        }
        ResetSelectedCursor();
        return;
    }
    if (DropOnItself(a, b, settings)) {
        return;
    }
    RuntimeInventory* runtime = KickStarter::runtimeInventory();
    if (&a == &b) {
        // Clicking the selected stack on itself adds to the selection, so this path returns before
        // the selection is dropped and raises no combine event.
        if (runtime && runtime->SelectedInstance().get() == this && CanStack()) {
            AddStack();
            return;
        }
    } else if (invItem->canCarryMultiple && invItem->maxCount >= 2) {
        // Moves no more than the marked units and no more than the target's capacity. With 5
        // units, 3 of them marked, and a capacity of 2, two move: this stack keeps 3 and the
        // target gains 2.
        int moving = std::min(a.TransferCount(), b.Capacity());
        if (moving > 0) {
            a.count -= moving;
            b.count += moving;
            // Clears the mark, so TransferCount goes back to meaning the whole remaining count.
            a.transferCount = 0;
            // The stack may now be at 0, for example when 2 units go into a capacity of 4, so its
            // collection is cleaned once both counts are final.
            if (InvCollection* source = a.GetSource()) {
                source->Clean();
            }
        }
    }
    DropSelection();
    // Raised after the units have moved, so listeners see the new counts. In the branch for
    // different items the event comes before any action list.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnCombineInventory(&a, &b);
    }
    ResetSelectedCursor();
}

void InvInstance::RunDefaultInteraction() {
    if (IsValid(this) && !enabledInteractions.empty()) {
        // The temporary pointer keeps the copy alive until Use returns. If Use ends in a
        // selection, the copy is what gets selected, not this instance.
        CopyOf(*this)->Use(enabledInteractions.front()->icon.id);
    }
}

int InvInstance::GetFirstStandardIcon() const {
    return enabledInteractions.empty() ? -1 : enabledInteractions.front()->icon.id;
}

void InvInstance::SetInteractionState(int ID, bool state, bool useCursorID) {
    if (!invItem) {
        return;
    }
    auto& list = invItem->interactions;
    if (useCursorID) {
        // Walks the item's full list, switched-off entries included, because an interaction being
        // switched back on is missing from the enabled list.
        for (const InvInteraction& interaction : list) {
            if (interaction.icon.id == ID) {
                ID = interaction.ID();
                break;
            }
        }
    }
    for (size_t p = 0; p < list.size(); ++p) {
        if (list[p].ID() != ID) {
            continue;
        }
        bool isOn = std::find(disabledInteractionIDs->begin(), disabledInteractionIDs->end(), ID) ==
                    disabledInteractionIDs->end();
        // The index moves only on a real change of state, so repeating the same call does not
        // shift it again.
        if (isOn != state) {
            SetIn(*disabledInteractionIDs, ID, state);
            if (static_cast<int>(p) <= lastInteractionIndex) {
                lastInteractionIndex += state ? 1 : -1;
            }
        }
        break;
    }
    // The switched-off set is shared with copies, but the enabled list belongs to each instance;
    // only this instance's list is refreshed here.
    RebuildEnabledInteractions();
}

void InvInstance::SetCombineInteractionState(int ID, bool state, bool useItemID) {
    if (!invItem) {
        return;
    }
    auto& list = invItem->combineInteractions;
    if (useItemID) {
        for (const InvCombineInteraction& interaction : list) {
            if (interaction.combineID == ID) {
                ID = interaction.ID();
                break;
            }
        }
    }
    // In the interaction cycle, combine positions follow the enabled use interactions, so their
    // count is the offset.
    const int n = static_cast<int>(enabledInteractions.size());
    for (size_t p = 0; p < list.size(); ++p) {
        if (list[p].ID() != ID) {
            continue;
        }
        bool isOn = std::find(disabledCombineIDs->begin(), disabledCombineIDs->end(), ID) ==
                    disabledCombineIDs->end();
        if (isOn != state) {
            SetIn(*disabledCombineIDs, ID, state);
            if (n + static_cast<int>(p) <= lastInteractionIndex) {
                lastInteractionIndex += state ? 1 : -1;
            }
        }
        break;
    }
    RebuildEnabledCombineInteractions();
}

// The inner pointer sits in a slot shared with copies, so a rebuild through one instance replaces
// the matches for all of them. It also frees the old data unless another owner holds it: do not
// keep the returned raw pointer across a rebuild.
MatchingInvInteractionData* InvInstance::GetMatchingInvInteractionData(bool rebuild) {
    if (!matchingInvInteractionData) {
        return nullptr;
    }
    auto& data = *matchingInvInteractionData;
    if ((rebuild || !data) && invItem) {
        data = std::make_shared<MatchingInvInteractionData>();
        SettingsManager* settings = KickStarter::settingsManager();
        // In the cursor-cycling mode without cycleInventoryCursors, the matches are left empty and
        // the cycle covers use interactions alone.
        bool excluded = InventorySettings::SelectInteractionMethod(settings) ==
                            SelectInteractions::CyclingCursorAndClickingHotspot &&
                        !(settings && settings->cycleInventoryCursors);
        RuntimeInventory* runtime = excluded ? nullptr : KickStarter::runtimeInventory();
        for (size_t i = 0; runtime && i < enabledCombineInteractions.size(); ++i) {
            if (auto carried = runtime->PlayerInvCollection().GetFirstInstance(
                    enabledCombineInteractions[i]->combineID)) {
                // The three lists grow together, so entry i of each describes one match. If
                // enabled combine interactions name items 4, 9 and 12 and only 9 and 12 are
                // carried, the stored indices are 1 and 2.
                data->invInstances.push_back(carried);
                data->invInteractionIndices.push_back(static_cast<int>(i));
                data->selectItemModes.push_back(SelectItemMode::Use);
            }
        }
    }
    return data.get();
}

// Rebuilds the matches first, so the cycle follows what is carried now. Two use interactions and
// one match give three positions: 1 goes to 2, and 2 wraps to 0. An empty cycle gives 0.
int InvInstance::GetNextInteraction(int i) {
    MatchingInvInteractionData* data = GetMatchingInvInteractionData(true);
    int positions =
        static_cast<int>(enabledInteractions.size()) + (data ? data->NumMatchingInteractions() : 0);
    return i + 1 >= positions ? 0 : i + 1;
}

int InvInstance::GetPreviousInteraction(int i) {
    MatchingInvInteractionData* data = GetMatchingInvInteractionData(true);
    int positions =
        static_cast<int>(enabledInteractions.size()) + (data ? data->NumMatchingInteractions() : 0);
    // With three positions, 0 wraps back to 2. An empty cycle gives -1, where GetNextInteraction
    // gives 0.
    return i > 0 ? i - 1 : positions - 1;
}

// Acts through a temporary instance with a count of 1, so the item need not be carried. An icon
// below 0 takes the single-use path, which may select that temporary instance.
void InvItem::RunUseInteraction(int iconID) {
    auto instance = InvInstance::Make(this, 1);
    if (iconID > -1) {
        instance->Use(iconID);
    } else {
        instance->Use(true);
    }
}

void InvItem::RunExamineInteraction() {
    InvInstance::Make(this, 1)->Examine();
}

void InvItem::CombineWithSelf() {
    auto instance = InvInstance::Make(this, 1);
    // Passing true sends equal items to the combine interactions; with false they would be treated
    // as an item dropped on itself.
    instance->Combine(instance, true);
}

void InvItem::CombineWithItem(InvItem* other) {
    if (!other) {
        return;
    }
    // Two separate instances are made, so giving an item itself here reaches the stack-merging
    // path, not its self-combine interaction.
    InvInstance::Make(this, 1)->Combine(InvInstance::Make(other, 1), false);
}

void InvItem::CombineWithItem(int otherItemID) {
    InventoryManager* inventory = KickStarter::inventoryManager();
    // A null item, including the one passed when there is no inventory manager, ends quietly in
    // the other overload.
    CombineWithItem(inventory ? inventory->GetItem(otherItemID) : nullptr);
}

void InvItem::Select() {
    if (RuntimeInventory* runtime = KickStarter::runtimeInventory()) {
        runtime->SelectItem(InvInstance::Make(this, 1), SelectItemMode::Use);
    }
}

void InvItem::ShowInteractionMenu() {
    auto instance = InvInstance::Make(this, 1);
    // Builds the matches before the menu is asked for, so they reflect the items carried at this
    // moment.
    instance->GetMatchingInvInteractionData(true);
    if (RuntimeInventory* runtime = KickStarter::runtimeInventory()) {
        runtime->ShowInteractions(instance);
    }
}

void InvItem::ShowInteractionMenus() {
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->EnableInteractionMenus(InvInstance::Make(this, 1));
    }
}

} // namespace Tovel
