// The half of the menus that listens and draws: clicks, held presses and keys reaching slots, hover
// collection, text boxes, and painting the framework-drawn menus.

#include "interface/player_menus.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/menu_manager.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "data/inventory/inv_instance.h"
#include "data/runtime_inventory.h"
#include "interface/cursor/player_cursor.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_element.h"
#include "interface/menus/menu_input.h"
#include "interface/menus/menu_interaction.h"
#include "interface/menus/menu_inventory_box.h"
#include "platform/base/scratch.h"
#include "platform/gui/gui.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "save/options.h"
#include "save/save_system.h"

#include <algorithm>

namespace Tovel {

namespace {

// Without a StateHandler the state reads as Normal, so the menus then follow the gameplay rules.
GameState CurrentState() {
    StateHandler* state = KickStarter::stateHandler();
    return state ? state->gameState() : GameState::Normal;
}

// Conversation counts as gameplay when the settings allow playing on during it. Callers test this
// before their own DialogOptions case, so such a conversation follows the gameplay rules and not
// the dialogue ones.
bool InGameplay(GameState state) {
    if (state == GameState::Normal) {
        return true;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    return state == GameState::DialogOptions && settings && settings->allowGameplayDuringConversations;
}

// Finds the element by identity, not by ID. An element that is no longer in the menu gives -1,
// which SlotIsInteractive rejects, so callers can pass the result on unchecked.
int ElementIndex(const Menu& menu, const MenuElement* element) {
    for (size_t i = 0; i < menu.elements.size(); i++) {
        if (menu.elements[i].get() == element) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

void PlayerMenus::CheckForInput() {
    // Later menus draw on top, so they are offered the click first; the first to take it ends the search.
    Platform::Scratch<Platform::Ref<Menu>> order;
    Snapshot(*order, true);
    for (const Platform::Ref<Menu>& menu : *order) {
        if (menu && CheckForInput(*menu)) {
            return;
        }
    }
}

bool PlayerMenus::CheckForInput(Menu& menu) {
    if (!menu.IsEnabled() || menu.ignoreMouseClicks) {
        return false;
    }
    return CheckClicks(menu);
}

// Offers the current press, release or drop to the slots of one menu. The result tells only
// whether the pointer lies inside a menu that is not under keyboard control; an element handling a
// click does not alter it. That result is what stops CheckForInput from asking the menus beneath.
bool PlayerMenus::CheckClicks(Menu& menu) {
    if (!menu.HasTransition() && menu.IsFading()) {
        return false;
    }
    GameState state = CurrentState();
    PlayerInput* input = KickStarter::playerInput();
    bool taken = false;
    // A menu steered by keyboard does not claim the pointer, so the search goes on to the menus
    // behind it. When a menu does claim it, the hovered element is cleared, since at this point
    // only the menu is known to be under the pointer.
    if (!menu.ignoreMouseClicks && !menu.CanCurrentlyKeyboardControl(state) &&
        menu.IsPointInside(Pointer())) {
        menuIdentifier = menu.id;
        mouseOverMenu = &menu;
        mouseOverElement = nullptr;
        mouseOverElementSlot = 0;
        taken = true;
    }
    if (!input) {
        return taken;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    Platform::Ref<Menu> alive = &menu;
    // A copy: a click's list may change which elements show.
    Platform::Scratch<Platform::Ref<MenuElement>> visible;
    visible->assign(menu.VisibleElements().begin(), menu.VisibleElements().end());
    // Walked from the last element to the first, the reverse of the order DrawMenu paints in, so
    // where slots overlap the one painted later is offered the click first.
    for (auto it = visible->rbegin(); it != visible->rend(); ++it) {
        MenuElement* element = it->Get();
        if (!alive || !element) {
            continue;
        }
        int index = ElementIndex(menu, element);
        for (int slot = 0; slot < element->GetNumSlots(); slot++) {
            if (!SlotIsInteractive(menu, index, slot, state)) {
                continue;
            }
            // Read again for each slot, because DeliverClick resets the click on the input. A copy
            // taken before the loop would still hold the press and could hand it to a second slot.
            MouseState mouse = input->GetMouseState();
            DragState drag = input->GetDragState();
            bool dropping =
                interaction && interaction->IsDroppingInventory() && CanElementBeDroppedOnto(*element);
            if (!menu.IsCanvasUI()) {
                // Ordinary presses count only while nothing, or a menu, is being dragged. During
                // another kind of drag the slot reacts only to an item dropped on it, which is
                // turned into a single click whatever the mouse state is.
                if (mouse != MouseState::Normal && (drag == DragState::None || drag == DragState::Menu)) {
                    if (mouse == MouseState::SingleClick || mouse == MouseState::RightClick ||
                        mouse == MouseState::LetGo) {
                        // Clicking on something other than a text box ends typing in the selected
                        // one. A click on a text box leaves the selection alone here.
                        if (!dynamic_cast<MenuInput*>(element)) {
                            DeselectInputBox();
                        }
                        CheckClick(&menu, element, slot, mouse);
                    } else if (mouse == MouseState::HeldDown) {
                        CheckContinuousClick(&menu, element, slot, mouse);
                    }
                } else if (dropping) {
                    DeselectInputBox();
                    CheckClick(&menu, element, slot, MouseState::SingleClick);
                }
                continue;
            }
            // Canvas buttons deliver their own clicks; what is left here is dragging items in and out.
            bool held = input->GetMouseState(true) == MouseState::HeldDown;
            // Four things must hold for a pick-up: drag and drop is on, no item is selected yet, a
            // valid item is hovered, and the press is held with no drag under way. Once an item is
            // selected, the same held press no longer qualifies.
            if (settings && settings->InventoryDragDrop() && inventory &&
                !InvInstance::IsValid(inventory->SelectedInstance()) &&
                InvInstance::IsValid(inventory->HoverInstance()) && held && drag == DragState::None) {
                // A press held on an item picks it up for dragging.
                CheckClick(&menu, element, slot, MouseState::SingleClick);
            } else if (dropping) {
                // The drop goes straight to the element and not through CheckClick, so the release
                // rules there cannot swallow or alter it. It also means the click is not reset on
                // the input here.
                if (settings && settings->InventoryDragDrop()) {
                    element->ProcessClick(&menu, slot, MouseState::SingleClick);
                }
            } else if (held) {
                CheckContinuousClick(&menu, element, slot, MouseState::HeldDown);
            }
        }
    }
    return taken;
}

// Decides whether a mouse event counts as a click under the current input settings, then delivers
// it. With touch release on, a press is dropped and the lift is delivered as SingleClick; with it
// off, the press is delivered and the lift is ignored, except in an OnInteraction menu.
void PlayerMenus::CheckClick(Menu* menu, MenuElement* element, int slot, MouseState mouseState) {
    if (!menu || !element) {
        return;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    bool itemInHand = inventory && (InvInstance::IsValid(inventory->HoverInstance()) ||
                                    InvInstance::IsValid(inventory->SelectedInstance()));
    // Release clicking is suspended while an item is hovered or selected under drag and drop,
    // because there the press itself has to pick the item up. If it stayed on, the SingleClick
    // case would return before the item was reached.
    bool onRelease = settings && (settings->inputMethod == InputMethod::TouchScreen) &&
                     settings->touchUpWhenPaused && !(settings->InventoryDragDrop() && itemInHand);
    MouseState state = mouseState;
    switch (mouseState) {
    case MouseState::Normal:
        return;
    case MouseState::SingleClick:
        if (onRelease) {
            return;
        }
        break;
    case MouseState::LetGo:
        // In order of precedence: a release menu clicks first, an interaction menu on release last.
        if (onRelease) { // NOLINT(bugprone-branch-clone)
            state = MouseState::SingleClick;
        } else if (menu->appearType != AppearType::OnInteraction) {
            return;
        } else if (settings && settings->ReleaseClickInteractions() && !settings->CanDragCursor() &&
                   !(inventory && InvInstance::IsValid(inventory->SelectedInstance()))) {
            // Interactions chosen on release: lifting the finger over an interaction button is its click.
            state = MouseState::SingleClick;
        }
        break;
    // Right clicks and held presses pass through unchanged, even when the menus react on release.
    default:
        break;
    }
    DeliverClick(*menu, *element, slot, state);
}

// The common end of clicks from CheckClick and of the shortcut button in UpdateElements. The
// element handles the click first, then the input is told that it is spent. Neither the menu nor
// the element is used after ProcessClick, which can run actions that change the menus.
void PlayerMenus::DeliverClick(Menu& menu, MenuElement& element, int slot, MouseState mouseState) {
    element.ProcessClick(&menu, slot, mouseState);
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->ResetMouseClick();
        input->TakePressAboveScene();
    }
    ResetInventoryBoxes();
}

// Passes a held press to the element as a whole, so the slot plays no part. A menu that is not
// clickable refuses it and gives false; otherwise the result is the element's own.
bool PlayerMenus::CheckContinuousClick(Menu* menu, MenuElement* element, int slot, MouseState mouseState) {
    (void)slot;
    if (!menu || !element || !menu->IsClickable()) {
        return false;
    }
    return element->ProcessContinuousClick(menu, mouseState);
}

// Answers whether a slot is the one the player is pointing at or has navigated to. Click handling,
// refreshing and painting all ask here, so a change affects what reacts and what is highlighted
// alike. Hidden menus, hidden elements and elements that are not clickable are ruled out before
// the input method matters.
bool PlayerMenus::SlotIsInteractive(const Menu& menu, int elementIndex, int slotIndex,
                                    GameState gameState) const {
    if (elementIndex < 0 || elementIndex >= static_cast<int>(menu.elements.size()) || !menu.IsVisible()) {
        return false;
    }
    const MenuElement& element = *menu.elements[static_cast<size_t>(elementIndex)];
    if (!element.isClickable || !element.IsVisible()) {
        return false;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    InputMethod method = settings ? settings->inputMethod : InputMethod::MouseAndKeyboard;
    PlayerInput* input = KickStarter::playerInput();
    Platform::Vector2 inverted = input ? input->GetInvertedMouse() : Platform::Vector2();
    // KeyboardOrController uses selection outright, MouseAndKeyboard only while the menu can
    // currently be steered by keyboard, and touch stays with the pointer. The branches below can
    // still fall back to the pointer when keyboard control is off for the current state.
    bool keyboard = method == InputMethod::KeyboardOrController ||
                    (method == InputMethod::MouseAndKeyboard && menu.CanCurrentlyKeyboardControl(gameState));
    if (!keyboard) {
        return menu.IsPointerOverSlot(element, slotIndex, inverted);
    }
    // Canvas menus keep their selection in the UI navigation, so the menu's own selected element
    // and slot are not consulted for them.
    if (menu.IsCanvasUI()) {
        return element.IsSelectedByUINavigation(slotIndex);
    }
    bool selection = menu.SelectedElement() == &element && menu.SelectedSlot() == slotIndex;
    MenuManager* manager = KickStarter::menuManager();
    // Must come before the DialogOptions test: a conversation that allows gameplay is caught here
    // and uses the gameplay switch on the input, not keyboardControlWhenDialogOptions.
    if (InGameplay(gameState)) {
        if (!input || !input->canKeyboardControlMenusDuringGameplay) {
            return menu.IsPointerOverSlot(element, slotIndex, inverted);
        }
        // During gameplay, keyboard selection counts only in a menu that can pause but is not set
        // to pause when enabled.
        return menu.CanPause() && !menu.pauseWhenEnabled && selection;
    }
    if (gameState == GameState::Paused) {
        if (!manager || !manager->keyboardControlWhenPaused) {
            return menu.IsPointerOverSlot(element, slotIndex, inverted);
        }
        return selection;
    }
    if (gameState == GameState::DialogOptions) {
        if (!manager || !manager->keyboardControlWhenDialogOptions) {
            return menu.IsPointerOverSlot(element, slotIndex, inverted);
        }
        return selection;
    }
    // Reached in the states not handled above, such as a cutscene, where the menu must itself
    // allow clicks before its selection counts.
    return menu.CanClickInCutscenes() && selection;
}

// Moves the selection of framework-drawn menus from the direction axes. The walk ends at the first
// menu that is on and can be steered by keyboard, so the menus after it do not react to the same
// push.
void PlayerMenus::CheckForDirectNav() {
    GameState state = CurrentState();
    PlayerInput* input = KickStarter::playerInput();
    Platform::Scratch<Platform::Ref<Menu>> order;
    Snapshot(*order, true);
    for (const Platform::Ref<Menu>& menu : *order) {
        if (!menu || !menu->IsEnabled()) {
            continue;
        }
        if (input && !IsCyclingInteractionMenu() && !menu->IsCanvasUI() &&
            menu->CanCurrentlyKeyboardControl(state)) {
            MenuManager* manager = KickStarter::menuManager();
            std::string horizontal = manager ? manager->horizontalInputAxis : "Horizontal";
            std::string vertical = manager ? manager->verticalInputAxis : "Vertical";
            Platform::Vector2 direction{input->InputGetAxisRaw(horizontal), input->InputGetAxisRaw(vertical)};
            // Each axis is cut off on its own. With a threshold of 0.3, a push of (0.2, -0.8)
            // becomes (0, -0.8), so a slightly slanted stick still moves straight down.
            if (std::abs(direction.x) < input->directMenuThreshold) {
                direction.x = 0.0f;
            }
            if (std::abs(direction.y) < input->directMenuThreshold) {
                direction.y = 0.0f;
            }
            // The lock is set by a successful move and handed to GetNextSlot on the next pass. It
            // is released only when both axes are back under the threshold, so letting go of the
            // stick is what ends one push and permits the next.
            if (direction.x == 0.0f && direction.y == 0.0f) {
                navigationLocked = false;
            } else if (menu->GetNextSlot(direction, navigationLocked)) {
                navigationLocked = true;
            }
        }
        if (menu && menu->IsOn() && menu->CanCurrentlyKeyboardControl(state)) {
            foundCanKeyboardControl = true;
            return;
        }
    }
}

// Refreshes the elements of one menu and gathers what lies under the pointer: the hovered element,
// the inventory item, the hotspot label and the selected text box. Listeners may remove the menu
// or an element along the way, so both references are tested again after calls that can run them.
void PlayerMenus::UpdateElements(Menu& menu, int languageNumber) {
    if (!menu.HasTransition() && menu.IsFading()) {
        return;
    }
    if (menu.IsFadingOut() && !menu.updateWhenFadeOut) {
        return;
    }
    GameState state = CurrentState();
    SettingsManager* settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    // Records the menu even when the pointer is over none of its slots. The element is cleared
    // first and filled in below if a slot turns out to be interactive.
    if (settings && settings->inputMethod == InputMethod::MouseAndKeyboard && !menu.ignoreMouseClicks &&
        menu.IsPointInside(Pointer())) {
        menuIdentifier = menu.id;
        mouseOverMenu = &menu;
        mouseOverElement = nullptr;
        mouseOverElementSlot = 0;
    }
    Platform::Ref<Menu> alive = &menu;
    // An element's refresh may run listeners that change the menu: walk a copy of the element list.
    Platform::Scratch<Platform::Ref<MenuElement>> all;
    for (const std::unique_ptr<MenuElement>& element : menu.elements) {
        all->emplace_back(element.get());
    }
    for (const Platform::Ref<MenuElement>& ref : *all) {
        MenuElement* element = ref.Get();
        if (!alive || !element) {
            continue;
        }
        // Canvas slots are real scene objects that stay on screen until hidden. With no slots the
        // loop below does not run at all, so they have to be hidden before it.
        if ((element->GetNumSlots() == 0 || !element->IsVisible()) && menu.IsCanvasUI()) {
            element->HideAllUISlots();
        }
        int index = ElementIndex(menu, element);
        for (int slot = 0; slot < element->GetNumSlots() && alive && ref; slot++) {
            bool interactive = SlotIsInteractive(menu, index, slot, state);
            // An interactive slot can still be hovered in a cutscene, but it is not active: it is
            // refreshed as inactive and supplies no label.
            bool active = state != GameState::Cutscene && interactive;
            element->PreDisplay(slot, languageNumber, active);
            if (!alive || !ref) {
                break;
            }
            // Tested for slot 0 alone, so one press of the shortcut runs the element once, not
            // once per slot. The slot does not have to be hovered or selected.
            if (slot == 0 && menu.IsVisible() && element->IsVisible() && element->isClickable && input &&
                !element->alternativeInputButton.empty() &&
                input->InputGetButtonDown(element->alternativeInputButton)) {
                // Delivered whatever the click state, so that it also works when menus react on release.
                DeliverClick(menu, *element, 0, MouseState::SingleClick);
                continue;
            }
            if (auto* box = dynamic_cast<MenuInput*>(element)) {
                bool needsSelecting = box->requireSelection;
                // A box that needs no selecting takes the typing as soon as no other box has it.
                // One that does need it takes the typing while interactive and loses it again once
                // it is not. Since an existing selection is never replaced here, the first box to
                // qualify keeps it.
                if (!selectedInputBox && (interactive || !needsSelecting) && !menu.IsCanvasUI()) {
                    SelectInputBox(box);
                    selectedInputBoxMenuName = menu.title;
                } else if (selectedInputBox.Get() == box && !interactive && needsSelecting &&
                           !menu.IsCanvasUI()) {
                    DeselectInputBox();
                }
            }
            if (!element->IsVisible() || !interactive) {
                continue;
            }
            if (!menu.ignoreMouseClicks) {
                mouseOverMenu = &menu;
                // Packs menu, element and slot into one number: menu 3, element 12, slot 4 gives
                // 30000 + 1200 + 4 = 31204. The numbers stay distinct only while element IDs and
                // slots are below 100; slot 100 of element 12 would equal slot 0 of element 13.
                elementIdentifier = menu.id * 10000 + element->ID * 100 + slot;
                mouseOverElement = element;
                mouseOverElementSlot = slot;
            }
            if (state != GameState::Cutscene) {
                if (auto* box = dynamic_cast<MenuInventoryBox*>(element)) {
                    HoverInventoryBox(menu, *box, slot, state);
                } else if (auto* crafting = dynamic_cast<MenuCrafting*>(element)) {
                    HoverCrafting(menu, *crafting, slot, state);
                }
            }
            if (active) {
                std::string label;
                // Listeners have the first say on the label, and the element's own override is
                // used when they return nothing. If both are empty, a label set by an earlier slot
                // stays; otherwise the later slot wins.
                if (EventManager* events = KickStarter::eventManager()) {
                    label =
                        events->Call_OnRequestMenuElementHotspotLabel(&menu, element, slot, languageNumber);
                }
                if (label.empty()) {
                    label = element->GetHotspotLabelOverride(slot, languageNumber);
                }
                if (!label.empty()) {
                    hotspotLabelOverride = label;
                }
            }
        }
    }
}

// Makes the item in the slot the hovered one and, when it differs from the previous one, closes
// the interaction menus that were opened for that.
void PlayerMenus::HoverInventoryBox(Menu& menu, MenuInventoryBox& box, int slot, GameState state) {
    SettingsManager* settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!settings || !inventory) {
        return;
    }
    // Either setting is enough to let items be hovered during a conversation, though InGameplay
    // looks only at the second.
    bool duringConversation =
        state == GameState::DialogOptions && (settings->allowInventoryInteractionsDuringConversations ||
                                              settings->allowGameplayDuringConversations);
    if (!InGameplay(state) && state != GameState::Paused && !duringConversation) {
        return;
    }
    // With a single interaction per item and nothing selected, a cursor chosen beforehand has no
    // use over the inventory, so it is put back.
    if (settings->interactionMethod == Tovel_InteractionMethod::ChooseInteractionThenHotspot &&
        settings->GetInventoryInteractions() == InventoryInteractions::Single &&
        !InvInstance::IsValid(inventory->SelectedInstance())) {
        if (PlayerCursor* cursor = KickStarter::playerCursor()) {
            cursor->ResetSelectedCursor();
        }
    }
    // The slots of an interaction menu's box are that menu's target's interactions, not items to hover.
    if (box.inventoryBoxType == Tovel_InventoryBoxType::HotspotBased ||
        box.inventoryBoxType == Tovel_InventoryBoxType::CollectedDocuments ||
        box.inventoryBoxType == Tovel_InventoryBoxType::Objectives) {
        return;
    }
    // Set before the checks below, so the pointer counts as being over the inventory even when an
    // interaction menu keeps the item from being hovered.
    foundMouseOverInventory = true;
    bool choosingInMenu = interactionMenuIsOn &&
                          settings->SelectInteractionMethod() == SelectInteractions::ClickingMenu &&
                          settings->CanClickOffInteractionMenu();
    // While the player is choosing from an interaction menu, the hovered item must stay as it is.
    // Going on would let an item lying behind the menu replace it and close the menu being used.
    if (isMouseOverInteractionMenu || choosingInMenu) {
        return;
    }
    std::shared_ptr<InvInstance> item = box.GetInstance(slot);
    inventory->SetHoverItem(item, box);
    // The same item as before leaves the open interaction menus alone. Without this return they
    // would be closed on each pass while the pointer rests on the item. Two empty slots in a row
    // also compare equal and stop here.
    if (item == oldHoverInstance) {
        return;
    }
    if (InvInstance::IsValid(item)) {
        item->RestoreInteraction();
    }
    activeInventoryBox = &box;
    activeCrafting = nullptr;
    activeInventoryBoxMenu = &menu;
    // A new item under the pointer: the menus opened for the last one no longer apply.
    CloseInteractionMenus();
}

void PlayerMenus::HoverCrafting(Menu& menu, MenuCrafting& crafting, int slot, GameState state) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!inventory || (!InGameplay(state) && state != GameState::Paused)) {
        return;
    }
    inventory->SetHoverInstance(crafting.GetInstance(slot));
    // An empty crafting slot clears the hovered item but leaves the last active crafting element
    // in place. Crafting and inventory box exclude each other, so setting one clears the other.
    if (InvInstance::IsValid(inventory->HoverInstance())) {
        activeCrafting = &crafting;
        activeInventoryBox = nullptr;
        activeInventoryBoxMenu = &menu;
    }
    foundMouseOverInventory = true;
}

// Tells whether a slot shows the interaction currently cycled to. Icons are matched by icon ID,
// items in a HotspotBased box by item ID, first against the target hotspot and then against the
// target item. Other elements never match.
bool PlayerMenus::IsCycledSlot(const Menu& menu, MenuElement& element, int slot) const {
    if (auto* icons = dynamic_cast<MenuInteraction*>(&element)) {
        PlayerInteraction* interaction = KickStarter::playerInteraction();
        return interaction && icons->GetIconIDAtSlot(slot) == interaction->GetActiveUseButtonIconID();
    }
    auto* box = dynamic_cast<MenuInventoryBox*>(&element);
    if (!box || box->inventoryBoxType != Tovel_InventoryBoxType::HotspotBased) {
        return false;
    }
    std::shared_ptr<InvInstance> item = box->GetInstance(slot);
    if (!InvInstance::IsValid(item)) {
        return false;
    }
    Hotspot* hotspot = menu.TargetHotspot();
    if (hotspot && hotspot->GetActiveInvButtonID() == item->ItemID()) {
        return true;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    const std::shared_ptr<InvInstance>& target = menu.TargetInvInstance();
    // An item as target counts only when items can have several interactions; with Single there is
    // nothing to cycle through.
    return settings && settings->GetInventoryInteractions() != InventoryInteractions::Single &&
           InvInstance::IsValid(target) && target->GetActiveInvButtonID() == item->ItemID();
}

// Both the drop handling in CheckClicks and the highlight in DrawMenu ask this, which keeps the
// slots that light up during a drag the same as those that accept the item. In crafting, only the
// ingredient side takes drops.
bool PlayerMenus::CanElementBeDroppedOnto(const MenuElement& element) const {
    if (const auto* box = dynamic_cast<const MenuInventoryBox*>(&element)) {
        return box->inventoryBoxType == Tovel_InventoryBoxType::Default ||
               box->inventoryBoxType == Tovel_InventoryBoxType::CustomScript ||
               box->inventoryBoxType == Tovel_InventoryBoxType::Container;
    }
    if (const auto* crafting = dynamic_cast<const MenuCrafting*>(&element)) {
        return crafting->craftingType == CraftingElementType::Ingredients;
    }
    return false;
}

// Paints just the loading menus, without the check for the other systems that DrawMenus makes
// first and without the pause overlay.
void PlayerMenus::DrawLoadingMenus() {
    int language = Options::GetLanguage();
    Platform::Scratch<Platform::Ref<Menu>> all;
    Snapshot(*all);
    for (const Platform::Ref<Menu>& menu : *all) {
        if (menu && menu->appearType == AppearType::WhileLoading) {
            DrawMenu(*menu, language);
        }
    }
}

void PlayerMenus::DrawMenus() {
    // Cleared before the early return, so a cursor asked for by an element in the last pass does
    // not linger when nothing is drawn.
    elementOverCursorID = -1;
    if (!KickStarter::playerInteraction() || !KickStarter::playerInput() || !KickStarter::menuSystem() ||
        !KickStarter::stateHandler() || !KickStarter::settingsManager()) {
        return;
    }
    MenuManager* manager = KickStarter::menuManager();
    Platform::Gui::SetDepth(manager ? manager->globalDepth : 0);
    Platform::TextureAsset* pause = manager ? manager->pauseTexture.Get() : nullptr;
    // Painted before the menus so that it covers the scene but not them. The colour is shared
    // drawing state and has to go back to white, or the pause transparency would carry over to
    // later drawing.
    if (pause && pauseAlpha > 0.0f) {
        Platform::Vector2 screen = PlayerInput::ScreenSize();
        Platform::Gui::SetColor({1.0f, 1.0f, 1.0f, pauseAlpha});
        Platform::Gui::DrawTexture({0.0f, 0.0f, screen.x, screen.y}, *pause);
        Platform::Gui::SetColor(Platform::Color::White());
    }
    // Keys are read once per pass, ahead of painting, so a typed character can show in the same
    // pass.
    if (auto* box = dynamic_cast<MenuInput*>(selectedInputBox.Get())) {
        box->CheckForGuiKeys(selectedInputBoxMenuName);
    }
    int language = Options::GetLanguage();
    Platform::Scratch<Platform::Ref<Menu>> all;
    // Painted in list order, so later menus cover earlier ones.
    Snapshot(*all);
    for (const Platform::Ref<Menu>& menu : *all) {
        if (menu) {
            DrawMenu(*menu, language);
        }
    }
}

void PlayerMenus::DrawMenu(Menu& menu, int languageNumber) {
    // Only what is enabled is painted: a framework menu that is off neither draws nor opens a group.
    if (!menu.IsEnabled() || menu.IsCanvasUI()) {
        return;
    }
    if (!menu.HasTransition() && menu.IsFading()) {
        return;
    }
    SaveSystem* saves = KickStarter::saveSystem();
    if (menu.hideDuringSaveScreenshots && saves && saves->isTakingSaveScreenshot) {
        return;
    }
    bool fades =
        menu.transitionType == MenuTransition::Fade || menu.transitionType == MenuTransition::FadeAndPan;
    // Fade progress runs opposite to opacity: a progress of 0.25 draws at 0.75, and 1 draws
    // nothing visible. Transitions without a fade stay fully opaque.
    float opacity = fades ? 1.0f - menu.GetFadeProgress() : 1.0f;
    Platform::Gui::SetColor({1.0f, 1.0f, 1.0f, opacity});
    // All early returns lie above this call, so a display that is started also reaches EndDisplay.
    // A return added between the two would leave it open.
    menu.StartDisplay();
    GameState state = CurrentState();
    PlayerInput* input = KickStarter::playerInput();
    float zoom = menu.transitionType == MenuTransition::Zoom ? menu.GetZoom() : 1.0f;
    SettingsManager* settings = KickStarter::settingsManager();
    // While interactions are cycled, the interaction menu shows the cycled one, wherever the pointer is.
    bool cyclingInteractions =
        state != GameState::Cutscene && menu.appearType == AppearType::OnInteraction && settings &&
        settings->SelectInteractionMethod() == SelectInteractions::CyclingMenuAndClickingHotspot;
    Platform::Scratch<Platform::Ref<MenuElement>> visible;
    visible->assign(menu.VisibleElements().begin(), menu.VisibleElements().end());
    for (const Platform::Ref<MenuElement>& ref : *visible) {
        MenuElement* element = ref.Get();
        if (!element) {
            continue;
        }
        SetStyles(*element);
        int index = ElementIndex(menu, element);
        for (int slot = 0; slot < element->GetNumSlots(); slot++) {
            if (cyclingInteractions) {
                bool highlighted = IsCycledSlot(menu, *element, slot);
                element->Display(highlighted ? highlightedStyle : normalStyle, slot, zoom, highlighted);
                continue;
            }
            bool interactive = menu.IsClickable() && input && input->IsCursorReadable() &&
                               SlotIsInteractive(menu, index, slot, state);
            if (interactive) {
                bool dragging = input->GetDragState() != DragState::None;
                // Two cases light a slot up. With no drag, it does so unless an interaction menu
                // is on and this menu is not one. With an inventory drag, it does so only if it
                // accepts drops. A slot can thus be interactive yet drawn in the normal style.
                bool active =
                    ((!interactionMenuIsOn || menu.appearType == AppearType::OnInteraction) && !dragging) ||
                    (input->GetDragState() == DragState::Inventory && CanElementBeDroppedOnto(*element));
                // Only active slots may change the cursor. If several do, the one painted last
                // decides.
                if (active && element->changeCursor) {
                    elementOverCursorID = element->cursorID;
                }
                element->Display(active ? highlightedStyle : normalStyle, slot, zoom, active);
            } else {
                // The icon a plain click would run stands out, without counting as hovered.
                auto* icons = dynamic_cast<MenuInteraction*>(element);
                bool standsOut = icons && icons->IsDefaultIcon();
                element->Display(standsOut ? highlightedStyle : normalStyle, slot, zoom, false);
            }
        }
    }
    menu.EndDisplay();
    Platform::Gui::SetColor(Platform::Color::White());
}

// Rebuilds the two shared styles for one element, so it has to run before that element's slots are
// displayed. The highlighted style is copied last and differs only in text colour. A font size of
// 0 or less is raised to 1.
void PlayerMenus::SetStyles(const MenuElement& element) {
    normalStyle = Platform::GuiStyle();
    normalStyle.textColor = element.fontColor;
    normalStyle.fontSize = std::max(element.GetFontSize(), 1);
    normalStyle.horizontal = Platform::HorizontalAlignment::Center;
    normalStyle.vertical = Platform::VerticalAlignment::Middle;
    highlightedStyle = normalStyle;
    highlightedStyle.textColor = element.fontHighlightColor;
}

void PlayerMenus::SelectInputBox(MenuInput* input) {
    selectedInputBox = input;
    // The platform's on-screen keyboard opens on the devices that have one; typing reaches the box
    // through the pass's keys either way.
}

// The box is told before the reference is dropped, since afterwards there is no way to reach it.
// Calling this with nothing selected does no harm.
void PlayerMenus::DeselectInputBox() {
    if (auto* box = dynamic_cast<MenuInput*>(selectedInputBox.Get())) {
        box->Deselect();
    }
    selectedInputBox = nullptr;
}

// Ends typing only if this very element is the selected box, so another box keeps its selection.
void PlayerMenus::DeselectInputBox(MenuElement* element) {
    if (element && selectedInputBox.Get() == element) {
        DeselectInputBox();
    }
}

// Keeps the typing from staying with a box whose menu has been turned off. Only one box can be
// selected, so the first match ends the search.
void PlayerMenus::OnTurnOffMenu(Menu* menu) {
    if (!menu || !selectedInputBox) {
        return;
    }
    for (const std::unique_ptr<MenuElement>& element : menu->elements) {
        if (element.get() == selectedInputBox.Get()) {
            DeselectInputBox();
            return;
        }
    }
}

MenuInput* PlayerMenus::SelectedInputBox() const {
    return dynamic_cast<MenuInput*>(selectedInputBox.Get());
}

// Goes from the last menu to the first and selects the object of the first enabled menu that
// offers one. An enabled menu without such an object is passed over, and if none offers one the
// current selection stays.
void PlayerMenus::FindFirstSelectedElement(Menu* menuToIgnore) {
    if (!Platform::EventSystem::Current() || menus.empty()) {
        return;
    }
    for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
        Menu* menu = it->get();
        if (menu == menuToIgnore || !menu->IsEnabled()) {
            continue;
        }
        if (Platform::SceneObject* object = menu->GetObjectToSelect()) {
            SelectUIElement(object);
            return;
        }
    }
}

// The selection is made by a routine and takes effect a frame later, so it is not yet in place
// when this returns. An inactive owner starts no routine.
void PlayerMenus::SelectUIElement(Platform::SceneObject* object) {
    if (!object || !Owner().ActiveInHierarchy()) {
        return;
    }
    StartRoutine(SelectUIElementRoutine(object));
}

Platform::Task<> PlayerMenus::SelectUIElementRoutine(Platform::Ref<Platform::SceneObject> object) {
    // Clears the selection first and sets the new one on the next frame, so that even selecting
    // the same object again counts as a change.
    if (Platform::EventSystem* navigation = Platform::EventSystem::Current()) {
        navigation->SetSelected(nullptr);
    }
    co_await Platform::NextFrame();
    // The event system is fetched again and the object tested through its reference, because
    // either may have gone during the frame of waiting.
    if (Platform::EventSystem* navigation = Platform::EventSystem::Current(); navigation && object) {
        navigation->SetSelected(object.Get());
    }
}

bool PlayerMenus::IsUINavigationSelectingObject(const Platform::SceneObject* object) const {
    Platform::EventSystem* navigation = Platform::EventSystem::Current();
    if (!navigation) {
        return false;
    }
    // A null object asks a wider question: whether anything at all is selected.
    return object ? navigation->CurrentSelected() == object : navigation->CurrentSelected() != nullptr;
}

} // namespace Tovel
