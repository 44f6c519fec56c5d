// Clicks on an inventory box's slots: selecting, using, combining, examining and reordering carried items,
// and moving them in and out of containers, by the settings' interaction method.

#include "actions/action_list_asset.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/settings_manager.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/vund_game.h"
#include "data/inventory/container.h"
#include "data/inventory/inv_collection.h"
#include "data/inventory/inv_instance.h"
#include "data/inventory/inventory_settings.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "data/runtime_objectives.h"
#include "interface/cursor/player_cursor.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/menu_system.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_inventory_box.h"
#include "interface/player_menus.h"

#include <algorithm>
#include <optional>

namespace Tovel {

namespace {

using InstancePtr = std::shared_ptr<InvInstance>;

void CloseInteractionMenus() {
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->CloseInteractionMenus();
    }
}

// Null both when no container is open and when there is no player input, so callers need only one
// test.
Container* OpenContainer() {
    PlayerInput* input = KickStarter::playerInput();
    return input ? input->activeContainer.Get() : nullptr;
}

bool InventoryDragUnderWay(DragState state) {
    PlayerInput* input = KickStarter::playerInput();
    return input && input->GetDragState() == state;
}

} // namespace

bool MenuInventoryBox::AllowInteractions() const {
    return !(HasPreventFlags() && preventInteractions);
}

bool MenuInventoryBox::AllowSelection() const {
    return !(HasPreventFlags() && preventSelection);
}

// The result doubles as the click's handled flag: callers return it directly, so a box that
// prevents selection reports the click as unhandled and leaves the current selection alone.
bool MenuInventoryBox::SelectUnlessPrevented(const InstancePtr& entry) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!AllowSelection() || !inventory) {
        return false;
    }
    inventory->SelectItem(entry);
    return true;
}

// Walks the player's whole list and counts only entries the box shows; empty entries have no
// category and count as shown. With categoryIDs {2} and items in categories 1, 2, 1, 2, index 1
// gives 3. An index past the shown entries lands equally far past the end of the full list: index
// 3 there gives 4 + (3 - 2) = 5. Without a category limit the two lists agree and the index comes
// back unchanged.
int MenuInventoryBox::UnfilteredIndex(int index) const {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!limitToCategory || categoryIDs.empty() || !inventory) {
        return index;
    }
    const std::vector<InstancePtr>& all = inventory->PlayerInvCollection().InvInstances();
    int shown = 0;
    for (size_t i = 0; i < all.size(); i++) {
        bool hidden = InvInstance::IsValid(all[i]) &&
                      std::find(categoryIDs.begin(), categoryIDs.end(), all[i]->GetInvItem()->binID) ==
                          categoryIDs.end();
        if (hidden) {
            continue;
        }
        if (shown == index) {
            return static_cast<int>(i);
        }
        shown++;
    }
    return static_cast<int>(all.size()) + (index - shown);
}

// Document, objective and script boxes are dealt with here; the other types go to
// RuntimeInventory. A null menu or a running cutscene ends the click before anything is recorded,
// played or raised.
bool MenuInventoryBox::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    StateHandler* state = KickStarter::stateHandler();
    if (!menu || (state && state->IsInCutscene())) {
        return false;
    }
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // Recorded before the click is carried out, because handling it may move or remove the entry
    // in this slot. A single click on an empty slot records none.
    if (inventory && mouseState == MouseState::SingleClick) {
        inventory->lastClickedInstance = GetInstance(slot);
    }
    bool handled = false;
    switch (inventoryBoxType) {
    case Tovel_InventoryBoxType::CustomScript:
        if (MenuSystem* hooks = KickStarter::menuSystem()) {
            hooks->OnElementClick(menu, this, slot, static_cast<int>(mouseState));
        }
        handled = true;
        break;
    case Tovel_InventoryBoxType::CollectedDocuments:
    case Tovel_InventoryBoxType::Objectives: {
        int index = offset + slot;
        // A slot past the listed entries, as ClearContent leaves clickable, is empty.
        if (slot < 0 || index < 0 || index >= static_cast<int>(entryIDs.size())) {
            // Leaves handled false, so no sound plays and no action list runs, but the click event
            // below is still raised.
            break;
        }
        int id = entryIDs[static_cast<size_t>(index)];
        // With autoOpenDocument off, the click opens or selects nothing, yet the action list still
        // runs and the click still counts as handled.
        if (autoOpenDocument) {
            if (inventoryBoxType == Tovel_InventoryBoxType::CollectedDocuments) {
                if (RuntimeDocuments* documents = KickStarter::runtimeDocuments()) {
                    documents->OpenDocument(id);
                }
            } else if (RuntimeObjectives* objectives = KickStarter::runtimeObjectives()) {
                objectives->SelectObjective(id);
            }
        }
        if (ActionListAsset* list = actionListOnClick.Get()) {
            VundGame::RunActionListAsset(list, -1, 0);
        }
        handled = true;
        break;
    }
    default:
        handled = inventory && inventory->ProcessInventoryBoxClick(menu, this, slot, mouseState);
        // Only a click that did something on a HotspotBased box closes the interaction menus, and
        // only if play is back to normal by then; a click that started a cutscene or pause leaves
        // them to other code.
        if (handled && inventoryBoxType == Tovel_InventoryBoxType::HotspotBased && state &&
            state->IsInGameplay()) {
            SettingsManager* settings = KickStarter::settingsManager();
            if (settings && settings->alwaysCloseInteractionMenus) {
                CloseInteractionMenus();
            }
        }
        break;
    }
    // Picking an item up to drag it is silent; the drop makes the sound.
    bool pickingUp = inventory && InvInstance::IsValid(inventory->SelectedInstance()) &&
                     InventoryDragUnderWay(DragState::PreInventory);
    // pickingUp is worked out after the handling above, so it sees the selection that this very
    // click made.
    if (handled && !pickingUp) {
        PlayClickSound();
    }
    // Raised for unhandled clicks too, and after the handling, so listeners see the state the
    // click has left behind.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnMenuElementClick(menu, this, slot, static_cast<int>(mouseState));
    }
    return handled;
}

// The order of the tests matters: an open interaction menu comes first, then cursor cycling, then
// a conversation holding the inventory. After those come putting a held item down, checking where
// it came from, and finally the interaction method. Each step that settles the click returns, so
// later steps can rely on the earlier cases being gone.
bool MenuInventoryBox::HandleDefaultClick(MouseState mouseState, int slot) {
    SettingsManager* settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!settings || !inventory) {
        return false;
    }
    PlayerMenus* menus = KickStarter::playerMenus();
    bool multiple = InventorySettings::Interactions(settings) == InventoryInteractions::Multiple;
    InstancePtr selected = inventory->SelectedInstance();
    bool hasSelected = InvInstance::IsValid(selected);
    // With an interaction menu open, a click with any button means "use the cycled choice on this
    // slot". It counts as handled even when the slot is empty and nothing is done.
    if (multiple && menus && menus->IsInteractionMenuOn()) {
        CloseInteractionMenus();
        ClickInvItemToInteract(GetInstance(slot));
        return true;
    }
    if (multiple && InventorySettings::SelectInteractionMethod(settings) ==
                        SelectInteractions::CyclingCursorAndClickingHotspot) {
        bool autoCycle = mouseState == MouseState::SingleClick && settings->autoCycleWhenInteract;
        // The same selection rule as the interaction below: nothing is held, or held items take
        // part in cycling. PreAutoCycle therefore runs just before the cycled interaction is used,
        // and not when the click only concerns a held item.
        if (autoCycle && !(hasSelected && !settings->cycleInventoryCursors)) {
            if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
                interaction->PreAutoCycle();
            }
        }
        if (mouseState != MouseState::RightClick && (settings->cycleInventoryCursors || !hasSelected)) {
            CloseInteractionMenus();
            ClickInvItemToInteract(GetInstance(slot));
            return true;
        }
        // Reached only with an item held and cycleInventoryCursors off, since the other single
        // clicks have returned above. The click restores the hovered item's interaction and goes
        // no further, so the held item is not combined here.
        if (autoCycle) {
            InstancePtr hovered = inventory->HoverInstance();
            if (!InvInstance::IsValid(hovered)) {
                return false;
            }
            hovered->RestoreInteraction();
            return true;
        }
        // What gets past this point under cycling is a click other than a right click, with an
        // item held and neither cycleInventoryCursors nor auto-cycling in play.
        if (mouseState == MouseState::RightClick || settings->cycleInventoryCursors) {
            return false;
        }
    }
    // The interaction method setting counts only where items have multiple interactions; otherwise
    // clicks follow the context-sensitive rules whatever the setting says.
    Tovel_InteractionMethod method =
        multiple ? settings->interactionMethod : Tovel_InteractionMethod::ContextSensitive;
    if (InventorySettings::HeldByConversation(settings)) {
        return false;
    }
    // Comes after the conversation test, so a click refused there leaves menus and highlights as
    // they were. From here on they are cleared even if the click ends up unhandled.
    CloseInteractionMenus();
    inventory->HighlightItemOffInstant();
    int index = offset + slot;
    bool fromElsewhere = hasSelected && selected->GetSource() != &inventory->PlayerInvCollection();
    // Must precede the source check below, which would turn away an item held from a container
    // before it could be dropped into the player's inventory.
    if (inventoryBoxType == Tovel_InventoryBoxType::Default) {
        if (std::optional<bool> placed = PutSelectionDown(index, selected)) {
            return *placed;
        }
    }
    // A held item may act only within the collection it came from: a Container box wants its own
    // container as the source, other boxes want the player's inventory. Moving items between the
    // two is not done past this point.
    if (hasSelected) {
        if (inventoryBoxType == Tovel_InventoryBoxType::Container) {
            Container* expected = overrideContainer ? overrideContainer.Get() : OpenContainer();
            if (selected->GetSourceContainer() != expected) {
                return false;
            }
        } else if (fromElsewhere) {
            return false;
        }
    }
    return ClickByMethod(method, mouseState, index, selected);
}

std::optional<bool> MenuInventoryBox::PutSelectionDown(int index, const InstancePtr& selected) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    SettingsManager* settings = KickStarter::settingsManager();
    bool hasSelected = InvInstance::IsValid(selected);
    if (hasSelected) {
        Container* source = selected->GetSourceContainer();
        // Tested before the slot is looked at, so a container item that may not be transferred
        // stays held whether the slot is empty or filled.
        if (source && !inventory->CanTransferContainerItemsToInventory(source, selected.get())) {
            return false;
        }
    }
    // A slot past the end of the list gives a null entry and is treated like an empty one, so an
    // item can be dropped beyond the last item.
    InstancePtr entry = index >= 0 && index < static_cast<int>(invInstances.size())
                            ? invInstances[static_cast<size_t>(index)]
                            : nullptr;
    bool fromElsewhere = hasSelected && selected->GetSource() != &inventory->PlayerInvCollection();
    // A filled slot is an ordinary click unless the held item comes from elsewhere; such an item
    // is inserted even on a filled slot, shifting what is there.
    if (InvInstance::IsValid(entry) && !fromElsewhere) {
        return std::nullopt;
    }
    if (!hasSelected) {
        return false;
    }
    // canReorderItems governs only the player's own items: with it off they are merely deselected
    // and keep their place. Items from elsewhere are always inserted. The clicked index counts
    // shown entries, so it is converted to a place in the full list first.
    if (fromElsewhere || settings->canReorderItems) {
        inventory->PlayerInvCollection().Insert(selected, UnfilteredIndex(index),
                                                OccupiedSlotBehaviour::ShiftItems);
    }
    inventory->SetNull();
    return true;
}

bool MenuInventoryBox::ClickByMethod(Tovel_InteractionMethod method, MouseState mouseState, int index,
                                     const InstancePtr& selected) {
    switch (method) {
    case Tovel_InteractionMethod::ChooseHotspotThenInteraction:
        return ClickChooseHotspotThenInteraction(mouseState, index, selected);
    case Tovel_InteractionMethod::ChooseInteractionThenHotspot:
        return ClickChooseInteractionThenHotspot(mouseState, index, selected);
    case Tovel_InteractionMethod::ContextSensitive:
        return ClickContextSensitive(mouseState, index, selected);
    // Reports the click as handled without acting on it, so the sound still plays and the rest is
    // left to scripts listening for the click event.
    case Tovel_InteractionMethod::CustomScript:
        return true;
    }
    return false;
}

bool MenuInventoryBox::ClickChooseHotspotThenInteraction(MouseState mouseState, int index,
                                                         const InstancePtr& selected) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    SettingsManager* settings = KickStarter::settingsManager();
    bool inList = index >= 0 && index < static_cast<int>(invInstances.size());
    InstancePtr entry = inList ? invInstances[static_cast<size_t>(index)] : nullptr;
    if (InvInstance::IsValid(selected)) {
        if (mouseState == MouseState::RightClick) {
            if (!AllowSelection()) {
                return false;
            }
            inventory->SetNull();
            return true;
        }
        // Only slots past the end of the list are refused; an empty entry inside the list still
        // goes on to Combine when interactions are allowed.
        if (mouseState != MouseState::SingleClick || !inList) {
            return false;
        }
        if (AllowInteractions()) {
            selected->Combine(entry, false);
            return true;
        }
        // With interactions prevented, the one useful click is on the held item itself, which puts
        // it down.
        if (entry != selected || !AllowSelection()) {
            return false;
        }
        inventory->SetNull();
        return true;
    }
    if (!InvInstance::IsValid(entry)) {
        return false;
    }
    if (!AllowInteractions()) {
        return SelectUnlessPrevented(entry);
    }
    // Under drag and drop with a movement threshold, the press selects the item so that a drag can
    // begin, in place of showing its interactions at once. A box that prevents selection cannot
    // start a drag, so it shows them straight away.
    bool selectToDrag = settings->InventoryDragDrop() && settings->dragDropThreshold > 0.0f &&
                        settings->inventoryDropLookNoDrag && AllowSelection();
    if (selectToDrag) {
        inventory->SelectItem(entry);
    } else {
        inventory->ShowInteractions(entry);
    }
    return true;
}

bool MenuInventoryBox::ClickChooseInteractionThenHotspot(MouseState mouseState, int index,
                                                         const InstancePtr& selected) {
    SettingsManager* settings = KickStarter::settingsManager();
    bool inList = index >= 0 && index < static_cast<int>(invInstances.size());
    InstancePtr entry = inList ? invInstances[static_cast<size_t>(index)] : nullptr;
    if (mouseState != MouseState::SingleClick || !InvInstance::IsValid(entry)) {
        return false;
    }
    PlayerCursor* cursor = KickStarter::playerCursor();
    int selectedCursor = cursor ? cursor->GetSelectedCursor() : -1;
    // A missing player cursor is treated as -1 too, so the click then selects the item unless
    // selectInvWithUnhandled is on.
    if (selectedCursor == -1 && !settings->selectInvWithUnhandled) {
        return SelectUnlessPrevented(entry);
    }
    // Clicking the held item again must not combine it with itself, so that case is split off
    // before Combine.
    if (selectedCursor == -2 && InvInstance::IsValid(selected)) {
        if (entry == selected) {
            return SelectUnlessPrevented(entry);
        }
        if (!AllowInteractions()) {
            return false;
        }
        selected->Combine(entry, false);
        return true;
    }
    if (!AllowInteractions()) {
        return SelectUnlessPrevented(entry);
    }
    // Without a cursor, or with a negative icon ID, there is no interaction to use and the click
    // stays unhandled.
    int iconID = cursor ? cursor->GetSelectedCursorID() : -1;
    if (iconID < 0) {
        return false;
    }
    entry->Use(iconID);
    return true;
}

bool MenuInventoryBox::ClickContextSensitive(MouseState mouseState, int index, const InstancePtr& selected) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    SettingsManager* settings = KickStarter::settingsManager();
    CursorManager* cursors = KickStarter::cursorManager();
    // When the right button switches between cursor modes it cannot also examine, so examining
    // moves to the left click at the end of this method.
    bool cyclesModes = cursors && cursors->lookUseCursorAction == LookUseCursorAction::RightClickCyclesModes;
    bool inList = index >= 0 && index < static_cast<int>(invInstances.size());
    InstancePtr entry = inList ? invInstances[static_cast<size_t>(index)] : nullptr;
    bool hasSelected = InvInstance::IsValid(selected);
    if (mouseState == MouseState::RightClick) {
        if (!hasSelected) {
            if (!InvInstance::IsValid(entry) || cyclesModes || !AllowInteractions()) {
                return false;
            }
            entry->Examine();
            return true;
        }
        if (!AllowSelection()) {
            return false;
        }
        // Right-clicking the held item in Stack mode goes through RemoveStack in place of clearing
        // the selection; any other right click puts the item down.
        if (entry == selected && selected->GetItemStackingMode() == ItemStackingMode::Stack) {
            selected->RemoveStack();
        } else {
            inventory->SetNull();
        }
        return true;
    }
    if (mouseState != MouseState::SingleClick || !inList) {
        return false;
    }
    if (hasSelected) {
        if (AllowInteractions()) {
            selected->Combine(entry, false);
            return true;
        }
        if (!AllowSelection()) {
            return false;
        }
        if (entry == selected) {
            inventory->SelectItem(entry);
            return true;
        }
        // With interactions prevented, dropping an item on another entry of the same item tries to
        // join them. A different item leaves the selection held and the click unhandled.
        if (settings->canReorderItems && InvInstance::IsValid(entry) &&
            entry->ItemID() == selected->ItemID()) {
            InvCollection* shown = inventoryBoxType == Tovel_InventoryBoxType::Default
                                       ? &inventory->PlayerInvCollection()
                                       : entry->GetSource();
            if (shown) {
                // Only the Default box shows a category-filtered view of the player's list, so
                // only its index needs converting before the insert.
                int target =
                    inventoryBoxType == Tovel_InventoryBoxType::Default ? UnfilteredIndex(index) : index;
                shown->Insert(selected, target, OccupiedSlotBehaviour::FailTransfer);
            }
            // The selection is cleared whatever Insert made of the transfer.
            inventory->SetNull();
            return true;
        }
        return false;
    }
    if (!InvInstance::IsValid(entry)) {
        return false;
    }
    if (!AllowInteractions()) {
        return SelectUnlessPrevented(entry);
    }
    PlayerCursor* cursor = KickStarter::playerCursor();
    if (cyclesModes && cursor && cursor->ContextCycleExamine()) {
        entry->Examine();
    } else {
        entry->Use(true);
    }
    return true;
}

// The active inventory button decides first: an ID other than -1 names an item to combine with,
// and a new instance with a count of 1 stands in for it. Otherwise the item is used with the
// active icon. An empty slot does nothing.
void MenuInventoryBox::ClickInvItemToInteract(const InstancePtr& instance) {
    if (!InvInstance::IsValid(instance)) {
        return;
    }
    int itemID = instance->GetActiveInvButtonID();
    if (itemID != -1) {
        instance->Combine(InvInstance::Make(itemID, 1), false);
        return;
    }
    if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
        instance->Use(interaction->GetActiveUseButtonIconID());
    }
}

// Works on the container's own contents, not on invInstances: with offset 4, slot 2 is entry 6. An
// override container takes precedence over the open one. Clicks on filled slots pass to
// HandleDefaultClick where interactions are allowed, and the rest are transfers handled here.
bool MenuInventoryBox::ClickContainer(MouseState mouseState, int slot) {
    Container* container = overrideContainer ? overrideContainer.Get() : OpenContainer();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!container || !inventory) {
        return false;
    }
    InvCollection& contents = container->GetInvCollection();
    int index = offset + slot;
    InstancePtr entry = contents.GetInstanceAtIndex(index);
    InstancePtr selected = inventory->SelectedInstance();
    bool hasSelected = InvInstance::IsValid(selected);
    if (mouseState == MouseState::RightClick) {
        if (InvInstance::IsValid(entry) && AllowInteractions()) {
            return HandleDefaultClick(MouseState::RightClick, slot);
        }
        if (!hasSelected) {
            return false;
        }
        if (entry == selected && selected->GetItemStackingMode() == ItemStackingMode::Stack) {
            selected->RemoveStack();
        } else {
            inventory->SetNull();
        }
        return true;
    }
    if (mouseState != MouseState::SingleClick) {
        return false;
    }
    if (!hasSelected) {
        if (!InvInstance::IsValid(entry)) {
            return false;
        }
        switch (containerSelectMode) {
        case ContainerSelectMode::MoveToInventory:
        case ContainerSelectMode::MoveToInventoryAndSelect:
            MoveToInventory(*inventory, entry,
                            containerSelectMode == ContainerSelectMode::MoveToInventoryAndSelect);
            return true;
        case ContainerSelectMode::SelectItemOnly:
            // HandleDefaultClick would run the interaction rules, so a box that prevents
            // interactions selects the entry directly.
            if (!AllowInteractions()) {
                inventory->SelectItem(entry);
                return true;
            }
            return HandleDefaultClick(MouseState::SingleClick, slot);
        case ContainerSelectMode::CustomScript:
            return true;
        }
        return false;
    }
    // Tested before the interaction rules below, which would otherwise combine the held stack with
    // itself.
    if (entry == selected && selected->CanStack()) {
        selected->AddStack();
        return true;
    }
    if (InvInstance::IsValid(entry) && AllowInteractions()) {
        return HandleDefaultClick(MouseState::SingleClick, slot);
    }
    // The local pointer keeps the instance alive after the selection is cleared, so it can still
    // be inserted.
    inventory->SetNull();
    bool limited = container->maxSlots > 0;
    // A maxSlots of 0 or less means no limit. With a limit of 8, index 7 is kept, while index 9 is
    // past the last place and becomes -1.
    int target = limited && index >= container->maxSlots ? -1 : index;
    // Swapping applies only to a limited container with swapIfFull set; otherwise the entries
    // there shift to make room.
    contents.Insert(selected, target,
                    limited && container->swapIfFull ? OccupiedSlotBehaviour::SwapItems
                                                     : OccupiedSlotBehaviour::ShiftItems);
    return true;
}

// Repeats Add until the entry is used up, a move is refused, or the player may carry no more of
// it. A stack of 3 moved singly takes three passes, its count going 3, 2, 1 and then no longer
// valid.
void MenuInventoryBox::MoveToInventory(RuntimeInventory& inventory, const InstancePtr& entry, bool select) {
    if (entry->GetItemStackingMode() != ItemStackingMode::All) {
        entry->SetTransferCount(1);
    }
    InvCollection& player = inventory.PlayerInvCollection();
    while (InvInstance::IsValid(entry)) {
        // Kept to detect a refused move: if the count is still 3 after adding from a stack of 3,
        // nothing has moved and the loop must stop.
        int before = entry->Count();
        InstancePtr added = player.Add(entry);
        // A refused move (a full inventory, a category limit, a transfer hook) would repeat for ever.
        if (InvInstance::IsValid(entry) && entry->Count() >= before) {
            break;
        }
        // Later units may join the stack already selected, so selecting is skipped when Add
        // returns that same instance.
        if (select && InvInstance::IsValid(added) && inventory.SelectedInstance() != added) {
            inventory.SelectItem(added);
        }
        // For an item that cannot be carried in multiples, one unit is enough; the remainder stays
        // in the container.
        if (InvInstance::IsValid(entry) && !entry->GetInvItem()->canCarryMultiple &&
            inventory.IsCarryingItem(entry->ItemID())) {
            break;
        }
    }
}

} // namespace Tovel
