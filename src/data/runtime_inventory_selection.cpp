// The selection, the hovered and highlighted items, inventory-box clicks and the count drawn at the
// pointer.

#include "data/runtime_inventory.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/settings_manager.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "data/inventory/inventory_boxes.h"
#include "interface/cursor/player_cursor.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_inventory_box.h"
#include "interface/player_menus.h"
#include "platform/gui/gui.h"

#include <fmt/format.h>

namespace Tovel {

// Selecting the instance that is already selected acts as a toggle: a stackable one takes one more
// unit through AddStack, another is deselected. An invalid instance clears the selection, so
// callers may pass an empty slot to deselect.
void RuntimeInventory::SelectItem(const InstancePtr& instance, SelectItemMode mode) {
    if (!InvInstance::IsValid(instance)) {
        SetNull();
        return;
    }
    // Compares the shared pointers, not the item IDs, so two separate instances of the same item
    // count as different selections. The mode argument is ignored on this path.
    if (instance == selectedInstance) {
        if (instance->CanStack()) {
            instance->AddStack();
        } else {
            SetNull();
            if (PlayerCursor* cursor = KickStarter::playerCursor()) {
                cursor->ResetSelectedCursor();
            }
        }
        return;
    }
    instance->SetSelectItemMode(mode);
    selectedInstance = instance;
    lastSelectedInstance = instance;
    // A fresh selection starts at 1 unit for Single and Stack and at 0 for the other modes.
    // Neither is above 1, so GetInventoryCountText shows no number until the transfer count grows.
    ItemStackingMode stacking = instance->GetItemStackingMode();
    instance->SetTransferCount(
        stacking == ItemStackingMode::Single || stacking == ItemStackingMode::Stack ? 1 : 0);
    // Sent after both selection members are set, so a handler that reads the inventory already
    // sees the new item.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnChangeInventory(nullptr, instance.get(), static_cast<int>(InventoryEventType::Select),
                                       -1);
    }
    InventoryBoxes::Refresh();
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->EnforcePreInventoryDragState();
    }
}

void RuntimeInventory::SelectItemByID(int itemID, SelectItemMode mode, bool ignoreInventory) {
    if (itemID == -1) {
        SetNull();
        return;
    }
    InstancePtr instance = GetInstance(itemID);
    // With ignoreInventory an item the player lacks is still selectable, through a new instance
    // that is not added to any collection here. ReselectLastItem checks the player's collection,
    // so it passes over such an instance once it is deselected.
    if (!instance && ignoreInventory) {
        InventoryManager* inventory = KickStarter::inventoryManager();
        instance = InvInstance::Make(inventory ? inventory->GetItem(itemID) : nullptr, 1);
    }
    // A failed request does not keep the earlier selection: it is cleared before the warning is
    // logged.
    if (!InvInstance::IsValid(instance)) {
        SetNull();
        InventoryManager* inventory = KickStarter::inventoryManager();
        TovelDebug::LogWarning(fmt::format("Want to select inventory item {} but player is not carrying it.",
                                           inventory ? inventory->GetLabel(itemID) : ""));
        return;
    }
    SelectItem(instance, mode);
}

// Works after a deselect because SetNull leaves lastSelectedInstance alone. The Contains check
// stops an item that has since left the inventory from coming back as the selection. If the item
// is still selected, SelectItem takes its same-instance branch.
void RuntimeInventory::ReselectLastItem() {
    if (InvInstance::IsValid(lastSelectedInstance) && playerInvCollection->Contains(lastSelectedInstance)) {
        SelectItem(lastSelectedInstance, lastSelectedInstance->GetSelectItemMode());
    }
}

void RuntimeInventory::SetNull() {
    if (!selectedInstance) {
        return;
    }
    // The local pointer keeps the instance alive for the event below, even if the selection was
    // its last owner, while handlers already see an empty selection.
    InstancePtr old = std::move(selectedInstance);
    selectedInstance = nullptr;
    if (InvInstance::IsValid(old)) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnChangeInventory(nullptr, old.get(), static_cast<int>(InventoryEventType::Deselect),
                                           -1);
        }
    }
    // Drops the highlight whichever instance holds it, not just that of the deselected item.
    highlightInstance = nullptr;
    InventoryBoxes::Refresh();
}

void RuntimeInventory::SetHoverItem(InstancePtr instance, const MenuInventoryBox& box) {
    hoverInstance = std::move(instance);
    // An icon-only box hides the label in one case: a valid item is selected and the box shows a
    // container. With nothing selected, the same container slot does name its item. Boxes of other
    // display types follow their own setting.
    if (box.displayType == ConversationDisplayType::IconOnly) {
        showHoverLabel = !InvInstance::IsValid(selectedInstance) ||
                         box.inventoryBoxType != Tovel_InventoryBoxType::Container;
    } else {
        showHoverLabel = box.updateHotspotLabelWhenHover;
    }
}

// The hover is set before the checks, so it changes even when no menu opens.
void RuntimeInventory::ShowInteractions(const InstancePtr& instance) {
    hoverInstance = instance;
    SettingsManager* settings = KickStarter::settingsManager();
    PlayerMenus* menus = KickStarter::playerMenus();
    if (!InvInstance::IsValid(instance) || !settings || !menus ||
        settings->GetSeeInteractions() == SeeInteractions::ViaScriptOnly) {
        return;
    }
    menus->SetInteractionMenus(true, nullptr, instance);
}

bool RuntimeInventory::ProcessInventoryBoxClick(Menu* menu, MenuInventoryBox* box, int slot,
                                                MouseState mouseState) {
    if (!menu || !box) {
        return false;
    }
    switch (box->inventoryBoxType) {
    case Tovel_InventoryBoxType::Default:
    case Tovel_InventoryBoxType::DisplayLastSelected: {
        // The result is held in a local because the menu must be recalculated after the click has
        // been handled and before returning.
        bool handled = box->HandleDefaultClick(mouseState, slot);
        menu->Recalculate();
        return handled;
    }
    case Tovel_InventoryBoxType::Container: {
        bool handled = box->ClickContainer(mouseState, slot);
        menu->Recalculate();
        return handled;
    }
    case Tovel_InventoryBoxType::HotspotBased:
        return ClickInteractionMenuBox(*menu, *box, slot, mouseState);
    // Box types without a case here report the click as handled although nothing is done with it.
    default:
        return true;
    }
}

// Uses the clicked item on whatever the menu was opened for. A valid inventory target takes
// priority and is combined with the item; otherwise the item is used on the hotspot. Releasing the
// button is ignored, so one press and release acts once.
bool RuntimeInventory::ClickInteractionMenuBox(Menu& menu, MenuInventoryBox& box, int slot,
                                               MouseState mouseState) {
    if (mouseState == MouseState::LetGo) {
        return false;
    }
    InstancePtr clicked = box.GetInstance(slot);
    if (InstancePtr target = menu.TargetInvInstance(); InvInstance::IsValid(target)) {
        target->Combine(clicked, true);
        if (PlayerInput* input = KickStarter::playerInput()) {
            input->ResetMouseClick();
        }
        return true;
    }
    Hotspot* hotspot = menu.TargetHotspot();
    if (!hotspot) {
        TovelDebug::LogWarning("Cannot handle inventory click since there is no active Hotspot.");
        return false;
    }
    // Returns before TurnOff, so a click on an empty slot leaves the menu open. The hotspot was
    // fetched earlier, which means its use below does not depend on the menu's state after it is
    // turned off.
    if (!InvInstance::IsValid(clicked)) {
        return false;
    }
    menu.TurnOff();
    if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
        interaction->UseInventoryOnHotspot(hotspot, clicked, false);
    }
    if (PlayerCursor* cursor = KickStarter::playerCursor()) {
        cursor->ResetSelectedCursor();
    }
    return true;
}

void RuntimeInventory::HighlightItem(int itemID, HighlightType type) {
    HighlightItem(GetInstance(itemID), type);
}

// Sets up the fade that StepHighlight then advances. An invalid instance still replaces the
// highlighted one, which ends the current highlight, and no event is sent.
void RuntimeInventory::HighlightItem(const InstancePtr& instance, HighlightType type) {
    highlightInstance = instance;
    if (!InvInstance::IsValid(instance)) {
        return;
    }
    switch (type) {
    // Enable and Disable keep the current pulse, so the fade continues without a jump: disabling
    // at 0.4 fades down from 0.4. The two pulsing types restart from 0.
    case HighlightType::Enable:
        highlightState = HighlightState::Normal;
        pulseDirection = 1;
        break;
    case HighlightType::Disable:
        highlightState = HighlightState::Normal;
        pulseDirection = -1;
        break;
    case HighlightType::PulseOnce:
        highlightState = HighlightState::Flash;
        pulse = 0.0f;
        pulseDirection = 1;
        break;
    case HighlightType::PulseContinually:
        highlightState = HighlightState::Pulse;
        pulse = 0.0f;
        pulseDirection = 1;
        break;
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnInventoryHighlight(instance.get(), type);
    }
}

// A valid instance in state None means steadily lit: StepHighlight returns 1 for it without moving
// the pulse. Setting the pulse to 1 lets a later Disable fade down from full.
void RuntimeInventory::HighlightItemOnInstant(int itemID) {
    highlightInstance = GetInstance(itemID);
    highlightState = HighlightState::None;
    pulse = 1.0f;
}

void RuntimeInventory::HighlightItemOffInstant() {
    // Clearing the instance is what switches the graphic off, since state None with a valid
    // instance would draw it at full opacity.
    highlightInstance = nullptr;
    highlightState = HighlightState::None;
    pulse = 0.0f;
}

// Normal runs one way and stops, Flash rises and falls once, Pulse goes back and forth until
// changed. With speed 1 and steps of 0.25, Enable from 0 returns 0.25, 0.5, 0.75 and 1; the next
// step passes 1, is clamped and settles in None.
float RuntimeInventory::StepHighlight(float deltaTime) {
    if (!InvInstance::IsValid(highlightInstance)) {
        return -1.0f;
    }
    if (highlightState == HighlightState::None) {
        return 1.0f;
    }
    pulse += inventoryPulseSpeed * deltaTime * static_cast<float>(pulseDirection);
    if (pulse > 1.0f) {
        pulse = 1.0f;
        if (highlightState == HighlightState::Normal) {
            highlightState = HighlightState::None;
            return 1.0f;
        }
        // Flash and Pulse turn downwards at the top. They part at the bottom, where Pulse rises
        // again while Flash, like a Normal fade-out, releases the instance.
        pulseDirection = -1;
    } else if (pulse < 0.0f) {
        pulse = 0.0f;
        if (highlightState == HighlightState::Pulse) {
            pulseDirection = 1;
        } else {
            highlightState = HighlightState::None;
            highlightInstance = nullptr;
            return -1.0f;
        }
    }
    return pulse;
}

void RuntimeInventory::DrawSelectedInventoryCount() {
    CursorManager* cursors = KickStarter::cursorManager();
    PlayerInput* input = KickStarter::playerInput();
    if (!cursors || !input || cursors->displayCountSize <= 0 || !InvInstance::IsValid(selectedInstance)) {
        return;
    }
    std::string text = GetInventoryCountText();
    if (text.empty()) {
        return;
    }
    Platform::GuiStyle style;
    style.fontSize = cursors->displayCountSize;
    style.textColor = cursors->displayCountColor;
    // Right and bottom alignment puts the number in the lower right corner of a box of the
    // cursor's size placed at the pointer.
    style.horizontal = Platform::HorizontalAlignment::Right;
    style.vertical = Platform::VerticalAlignment::Bottom;
    Platform::Gui::Label(VundGame::GUIBox(input->GetInvertedMouse(), cursors->inventoryCursorSize), text,
                         style);
}

// A transfer count of 1 gives an empty text and 3 gives "3". DrawSelectedInventoryCount draws
// nothing for an empty text, so an override can hide the count the same way.
std::string RuntimeInventory::GetInventoryCountText() const {
    if (InvInstance::IsValid(selectedInstance) && selectedInstance->TransferCount() > 1) {
        return std::to_string(selectedInstance->TransferCount());
    }
    return "";
}

} // namespace Tovel
