/*
 * Builds two kinds of menu element whose numbered slots appear either on linked canvas buttons or
 * through direct GUI drawing. MenuInteraction holds a list of icon IDs that the Match calls fill,
 * and its sizing, labels, drawing and clicks read that list through the scroll offset.
 * MenuCrafting refills its item list whenever its size is recalculated, from the crafting
 * collection or from the recipe the ingredients make. Contents therefore come first, then sizing,
 * then display. A click reaches the base class once the element itself has accepted it, and a
 * crafting click also recalculates the menu so that the slots follow the changed items.
 */
#include "interface/menus/menu_interaction.h"

#include "actions/action_list_asset.h"
#include "actions/action_list_asset_manager.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/vund_game.h"
#include "data/inventory/inv_collection.h"
#include "data/inventory/inv_instance.h"
#include "data/inventory/inv_item.h"
#include "data/inventory/recipe.h"
#include "data/runtime_inventory.h"
#include "interface/cursor/cursor_icon.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "platform/gui/gui.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"

#include <algorithm>

namespace Tovel {

namespace {

// Without a state handler the answer is false, so clicks are let through.
bool InCutscene() {
    StateHandler* state = KickStarter::stateHandler();
    return state && state->IsInCutscene();
}

// The element's position is added before zooming, so the zoom scales the position along with the
// size. For an element at x 10 and a slot at x 5 inside it, ZoomRect receives x 15.
Platform::Rect SlotArea(const MenuElement& element, int slot, float zoom) {
    Platform::Rect area = element.GetSlotRectRelative(slot);
    area.x += element.relativeRect.x;
    area.y += element.relativeRect.y;
    return element.ZoomRect(area, zoom);
}

} // namespace

// iconIDs and isDefaultIcon are left out because they are run-time state, set by the Match calls
// and by OnMenuTurnOn.
void MenuInteraction::Describe(Platform::Type<MenuInteraction>& type) {
    FIELDS(type, uiSlotIDs, fixedIcon, iconID, maxSlots, displayType, overrideTexture, activeTexture);
}
DEFINE_TYPE(MenuInteraction)

MenuInteraction::MenuInteraction() {
    title = "Interaction";
    isClickable = true;
    // One slot fits the default fixed icon; RecalculateSize sets the count again from the icons
    // listed.
    numSlots = 1;
    slotSize = {5.0f, 5.0f};
}

// Copies the settings but neither the canvas links nor the matched icons, so the copy needs
// LoadCanvasUI and a Match call of its own. A setting added to the class has to be added here as
// well, or duplicates fall back to its default.
std::unique_ptr<MenuElement> MenuInteraction::DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const {
    (void)fromEditor;
    auto copy = std::make_unique<MenuInteraction>();
    copy->CopyFrom(*this);
    if (!ignoreCanvasFields) {
        copy->uiSlotIDs = uiSlotIDs;
    }
    copy->fixedIcon = fixedIcon;
    copy->iconID = iconID;
    copy->maxSlots = maxSlots;
    copy->displayType = displayType;
    copy->overrideTexture = overrideTexture;
    copy->activeTexture = activeTexture;
    return copy;
}

// The position of an ID in uiSlotIDs becomes the slot number reported with a click, so reordering
// the IDs reorders the slots. Linking happens in either case; the flag decides just whether clicks
// are connected.
void MenuInteraction::LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) {
    buttons.Link(canvas, uiSlotIDs);
    if (!addEventListeners) {
        return;
    }
    for (size_t i = 0; i < buttons.slots.size(); i++) {
        ConnectClick(buttons.slots[i].button.Get(), menu, static_cast<int>(i));
    }
}

// A fixed icon keeps its ID and changes its visibility, while a list element keeps its visibility
// and changes its icons. A null hotspot hides the fixed icon or leaves the list empty. The slot
// count and offset stay as they were until RecalculateSize runs.
void MenuInteraction::MatchInteractions(Hotspot* hotspot) {
    if (fixedIcon) {
        SetVisible(hotspot && hotspot->HasEnabledUseInteraction(iconID));
        isClickable = IsVisible();
        return;
    }
    iconIDs.clear();
    if (hotspot) {
        for (const Button& button : hotspot->useButtons) {
            // Negative IDs are kept out because GetIconIDAtSlot uses -1 to mean an empty slot.
            if (!button.isDisabled && button.iconID >= 0) {
                iconIDs.push_back(button.iconID);
            }
        }
    }
}

// Works like the hotspot version, with the item's interactions as the source. An item without
// interactions hides a fixed icon, since any_of over an empty range is false.
void MenuInteraction::MatchInteractions(const InvInstance& instance) {
    const std::vector<InvInteraction*>& uses = instance.Interactions();
    if (fixedIcon) {
        SetVisible(std::any_of(uses.begin(), uses.end(),
                               [this](const InvInteraction* use) { return use->icon.id == iconID; }));
        isClickable = IsVisible();
        return;
    }
    iconIDs.clear();
    for (const InvInteraction* use : uses) {
        if (use->icon.id >= 0) {
            iconIDs.push_back(use->icon.id);
        }
    }
}

void MenuInteraction::MatchInteraction(int shownIconID) {
    if (fixedIcon) {
        SetVisible(iconID == shownIconID);
        isClickable = IsVisible();
        return;
    }
    // Replaces whatever was matched before, so an element with room for at least one slot shrinks
    // to one at the next RecalculateSize.
    iconIDs = {shownIconID};
}

// A list element is not made invisible here; its empty list gives it zero slots at the next
// RecalculateSize.
void MenuInteraction::HideInteractions() {
    if (fixedIcon) {
        SetVisible(false);
        isClickable = false;
        return;
    }
    iconIDs.clear();
}

// Translates a visible slot into an entry of the scrolled list. With icons 4, 7 and 9 and an
// offset of 2, slot 0 gives 9 and slot 1 gives -1.
int MenuInteraction::GetIconIDAtSlot(int slot) const {
    if (fixedIcon) {
        return slot == 0 ? iconID : -1;
    }
    int index = offset + slot;
    return index >= 0 && index < static_cast<int>(iconIDs.size()) ? iconIDs[static_cast<size_t>(index)] : -1;
}

// Reports all matched icons, including those scrolled out of view, and not the number of slots on
// show.
int MenuInteraction::MaxSlotsForOffset() const {
    return fixedIcon ? 1 : static_cast<int>(iconIDs.size());
}

void MenuInteraction::RecalculateSize(MenuSource source) {
    // Seven icons with maxSlots 5 give five slots, and two icons give two. A negative maxSlots is
    // raised to 0 first, because std::clamp needs an upper bound that is not below the lower one.
    numSlots = fixedIcon ? 1 : std::clamp(static_cast<int>(iconIDs.size()), 0, std::max(maxSlots, 0));
    // A new match may have shortened the list, so an offset left from a longer one is limited
    // before the base class sizes the element.
    LimitOffset();
    MenuElement::RecalculateSize(source);
}

void MenuInteraction::Shift(Tovel_ShiftInventory shiftType, int amount) {
    if (!fixedIcon) {
        MenuElement::Shift(shiftType, maxSlots, static_cast<int>(iconIDs.size()), amount);
    }
}

// With seven icons and maxSlots 5, offset 0 can move on because 5 is below 7, but offset 2 cannot
// because 7 is not. Any shift type other than ShiftNext is treated as moving back.
bool MenuInteraction::CanBeShifted(Tovel_ShiftInventory shiftType) const {
    if (fixedIcon || iconIDs.empty()) {
        return false;
    }
    if (shiftType == Tovel_ShiftInventory::ShiftNext) {
        return offset + maxSlots < static_cast<int>(iconIDs.size());
    }
    return offset > 0;
}

void MenuInteraction::OnMenuTurnOn(Menu* menu) {
    MenuElement::OnMenuTurnOn(menu);
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    // Taken once as the menu turns on, so IsDefaultIcon does not follow a change of the active use
    // button while the menu stays open.
    isDefaultIcon = fixedIcon && interaction && interaction->GetActiveUseButtonIconID() == iconID;
}

bool MenuInteraction::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (!menu || !menu->IsClickable() || InCutscene()) {
        return false;
    }
    // Canvas menus skip this test and accept any mouse state; other menus react to a single click
    // alone.
    if (!menu->IsCanvasUI() && mouseState != MouseState::SingleClick) {
        return false;
    }
    // The slot becomes an icon ID before anything is told of the click, so an empty slot is
    // refused without side effects.
    int clicked = GetIconIDAtSlot(slot);
    if (clicked < 0) {
        return false;
    }
    if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
        interaction->ClickInteractionIcon(menu, clicked);
    }
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

// An empty slot and a missing cursor manager both give an empty string.
std::string MenuInteraction::GetLabel(int slot, int languageNumber) {
    CursorManager* cursors = KickStarter::cursorManager();
    int shown = GetIconIDAtSlot(slot);
    return cursors && shown >= 0 ? cursors->GetLabelFromID(shown, languageNumber) : std::string();
}

std::string MenuInteraction::GetHotspotLabelOverride(int slot, int languageNumber) {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings || !settings->ShowHoverInteractionInHotspotLabel()) {
        return {};
    }
    return GetLabel(slot, languageNumber);
}

void MenuInteraction::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)isActive;
    // Applies to the whole set of buttons and not just this slot, so it is repeated for each slot
    // prepared.
    buttons.Limit(numSlots, IsVisible());
    if (displayType != Tovel_DisplayType::IconOnly) {
        buttons.SetText(slot, GetLabel(slot, languageNumber));
    }
    if (displayType != Tovel_DisplayType::TextOnly) {
        // The icon at rest, its first frame when it is a sheet of frames.
        CursorManager* cursors = KickStarter::cursorManager();
        CursorIcon* icon = cursors ? cursors->GetCursorIconFromID(GetIconIDAtSlot(slot)) : nullptr;
        Platform::TextureAsset* picture = icon ? icon->texture.Get() : nullptr;
        Platform::Rect pixels;
        // The frame is a fraction of the sheet and SetIcon is given pixels. On a sheet 256 wide, a
        // frame at x 0.25 with width 0.25 becomes x 64 and width 64. For a picture that is not
        // animated, the rectangle keeps its default value.
        if (picture && icon->isAnimated) {
            TextureRect frame = icon->GetAnimatedRect(0);
            auto width = static_cast<float>(picture->Width());
            auto height = static_cast<float>(picture->Height());
            pixels = {frame.x * width, frame.y * height, frame.width * width, frame.height * height};
        }
        buttons.SetIcon(slot, picture, pixels);
    }
}

void MenuInteraction::Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    Platform::Rect area = SlotArea(*this, slot, zoom);
    // The active texture stands in for both the icon and the label, hence the early return. An
    // inactive slot, or an element with no active texture set, carries on to the normal drawing.
    if (overrideTexture && isActive && activeTexture) {
        Platform::Gui::DrawTexture(area, *activeTexture, Platform::ImageScaling::ScaleToFit);
        return;
    }
    CursorManager* cursors = KickStarter::cursorManager();
    CursorIcon* icon = cursors ? cursors->GetCursorIconFromID(GetIconIDAtSlot(slot)) : nullptr;
    if (displayType != Tovel_DisplayType::TextOnly && icon && icon->texture) {
        // An inactive slot keeps frame 0, the same resting picture that PreDisplay gives the
        // canvas.
        TextureRect frame = icon->GetAnimatedRect(isActive ? -1 : 0);
        Platform::Gui::DrawTextureWithCoords(area, *icon->texture,
                                             {frame.x, frame.y, frame.width, frame.height});
    }
    // Drawn after the icon, so with IconAndText the text lies on top of the picture.
    if (displayType != Tovel_DisplayType::IconOnly) {
        Platform::Gui::Label(area, GetLabel(slot, 0), LabelStyle(style, zoom));
    }
}

void MenuInteraction::SetUIInteractableState(bool state) {
    buttons.SetInteractable(state);
}

Platform::SceneObject* MenuInteraction::GetObjectToSelect(int slot) const {
    return buttons.Object(slot);
}

Platform::RectTransform* MenuInteraction::GetCanvasRect(int slot) const {
    return buttons.Rect(slot);
}

bool MenuInteraction::IsSelectedByUINavigation(int slot) const {
    return buttons.IsSelected(slot);
}

// invInstances and activeRecipeID are not described, since PopulateList and SetOutput work them
// out while the game runs.
void MenuCrafting::Describe(Platform::Type<MenuCrafting>& type) {
    FIELDS(type, uiSlotIDs, craftingType, displayType, inventoryItemCountDisplay, containerSelectMode,
           preventDefaultClicks, autoCreate, actionListOnWrongIngredients, uiHideStyle, linkUIGraphic);
}
DEFINE_TYPE(MenuCrafting)

MenuCrafting::MenuCrafting() {
    title = "Crafting";
    isClickable = true;
    // An ingredient grid keeps its configured count, because RecalculateSize changes numSlots for
    // an output element alone.
    numSlots = 4;
    slotSize = {6.0f, 10.0f};
}

// The copy starts with no items and no active recipe; its first RecalculateSize fills it from the
// inventory.
std::unique_ptr<MenuElement> MenuCrafting::DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const {
    (void)fromEditor;
    auto copy = std::make_unique<MenuCrafting>();
    copy->CopyFrom(*this);
    if (!ignoreCanvasFields) {
        copy->uiSlotIDs = uiSlotIDs;
    }
    copy->craftingType = craftingType;
    copy->displayType = displayType;
    copy->inventoryItemCountDisplay = inventoryItemCountDisplay;
    copy->containerSelectMode = containerSelectMode;
    copy->preventDefaultClicks = preventDefaultClicks;
    copy->autoCreate = autoCreate;
    copy->actionListOnWrongIngredients = actionListOnWrongIngredients;
    copy->uiHideStyle = uiHideStyle;
    copy->linkUIGraphic = linkUIGraphic;
    return copy;
}

void MenuCrafting::LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) {
    buttons.Link(canvas, uiSlotIDs, linkUIGraphic);
    if (!addEventListeners) {
        return;
    }
    for (size_t i = 0; i < buttons.slots.size(); i++) {
        ConnectClick(buttons.slots[i].button.Get(), menu, static_cast<int>(i));
    }
}

// Treats an out-of-range slot and an invalid instance alike, so callers need just one null check.
// No scroll offset is applied, which makes the slot number the index into the list.
std::shared_ptr<InvInstance> MenuCrafting::GetInstance(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(invInstances.size())) {
        return nullptr;
    }
    const std::shared_ptr<InvInstance>& entry = invInstances[static_cast<size_t>(slot)];
    return InvInstance::IsValid(entry) ? entry : nullptr;
}

// Asks the inventory which recipe the ingredients make, stores its ID, and replaces the list with
// one fresh result instance. The ID matters beyond this call: PopulateList uses it to tell whether
// the shown output still holds, and ClickOutput uses it to find the recipe to perform.
void MenuCrafting::SetOutput() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    Recipe* recipe = inventory ? inventory->CalculateRecipe() : nullptr;
    activeRecipeID = recipe ? recipe->id : -1;
    invInstances.clear();
    if (!recipe) {
        // With autoCreate this method runs at each recalculation, where a half-filled grid is
        // normal, so the list for wrong ingredients is kept for explicit calls.
        if (!autoCreate) {
            if (ActionListAsset* list = actionListOnWrongIngredients.Get()) {
                VundGame::RunActionListAsset(list, -1, 0);
            }
        }
        return;
    }
    ActionListAsset* onCreate = recipe->actionListOnCreate.Get();
    ActionListAssetManager* assets = KickStarter::actionListAssetManager();
    // Recalculation can come round again while the recipe's list is still running, and this check
    // keeps it from being started a second time. Without an asset manager the list simply runs.
    if (onCreate && !(assets && assets->IsListRunning(onCreate))) {
        VundGame::RunActionListAsset(onCreate, -1, 0);
    }
    invInstances.push_back(InvInstance::Make(recipe->resultID, 1));
    EventManager::OnCraftingSucceed->Raise(recipe);
}

void MenuCrafting::PopulateList() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!inventory) {
        invInstances.clear();
        return;
    }
    if (craftingType == CraftingElementType::Ingredients) {
        // The list keeps the collection's order, which lets HandleDefaultClick pass a slot number
        // straight to Insert.
        invInstances = inventory->CraftingInvCollection().InvInstances();
        return;
    }
    if (autoCreate) {
        SetOutput();
        return;
    }
    // Without automatic crafting, a shown output stays until the ingredients stop making it.
    Recipe* recipe = inventory->CalculateRecipe();
    // If recipe 3 is on show and the ingredients now make recipe 5 or nothing, the output is
    // cleared; if they still make 3, the same instance stays. When nothing is shown the stored ID
    // is -1, so a newly possible recipe does not appear until SetOutput is called.
    if (!recipe || recipe->id != activeRecipeID) {
        activeRecipeID = -1;
        invInstances.clear();
    }
}

void MenuCrafting::RecalculateSize(MenuSource source) {
    // The list has to be refreshed first, because the output's slot count depends on whether it is
    // empty.
    PopulateList();
    if (craftingType == CraftingElementType::Output) {
        numSlots = invInstances.empty() ? 0 : 1;
    }
    MenuElement::RecalculateSize(source);
}

// Handles clicks on the ingredient grid, where the outcome depends on whether an item is already
// selected. Returning false tells ProcessClick not to pass the click to the base class.
bool MenuCrafting::HandleDefaultClick(MouseState mouseState, int slot) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!inventory) {
        return false;
    }
    const std::shared_ptr<InvInstance>& selected = inventory->SelectedInstance();
    std::shared_ptr<InvInstance> entry = GetInstance(slot);
    InvCollection& crafting = inventory->CraftingInvCollection();
    if (mouseState == MouseState::RightClick) {
        if (!InvInstance::IsValid(selected)) {
            return false;
        }
        // Right-clicking the selected stack in its own slot calls RemoveStack on it; a right click
        // anywhere else in the grid drops the selection.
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
    if (!InvInstance::IsValid(selected)) {
        if (!entry) {
            return false;
        }
        switch (containerSelectMode) {
        case ContainerSelectMode::MoveToInventory:
        case ContainerSelectMode::MoveToInventoryAndSelect: {
            // Unless the stacking mode is All, one unit is marked for transfer. An entry of 5 in
            // Stack mode is therefore handed to Add with a transfer count of 1.
            if (entry->GetItemStackingMode() != ItemStackingMode::All) {
                entry->SetTransferCount(1);
            }
            std::shared_ptr<InvInstance> moved = inventory->PlayerInvCollection().Add(entry);
            // The instance returned by Add is selected, not the crafting entry, because it is the
            // one that belongs to the player's collection. It is checked first in case the
            // transfer gave no valid instance.
            if (containerSelectMode == ContainerSelectMode::MoveToInventoryAndSelect &&
                InvInstance::IsValid(moved)) {
                inventory->SelectItem(moved);
            }
            return true;
        }
        case ContainerSelectMode::SelectItemOnly:
            inventory->SelectItem(entry);
            return true;
        // Nothing is moved or selected here, and the click counts as unhandled.
        case ContainerSelectMode::CustomScript:
            return false;
        }
        return false;
    }
    // Clicking the selected stack again grows the selection instead of trying to insert the item
    // into the slot it already occupies.
    if (entry == selected && selected->CanStack()) {
        selected->AddStack();
        return true;
    }
    // The insert uses the selection, so it has to come before SetNull. FailTransfer is the rule
    // for an occupied slot, and the selection ends whatever the outcome.
    crafting.Insert(selected, slot, OccupiedSlotBehaviour::FailTransfer);
    inventory->SetNull();
    return true;
}

// Crafting needs a shown output and an empty selection, since the result may itself become the
// selected item.
bool MenuCrafting::ClickOutput(MouseState mouseState) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    InventoryManager* manager = KickStarter::inventoryManager();
    if (!inventory || !manager || mouseState != MouseState::SingleClick || invInstances.empty() ||
        InvInstance::IsValid(inventory->SelectedInstance()) || preventDefaultClicks) {
        return false;
    }
    // The recipe is looked up by the stored ID; the instance on show serves for display.
    Recipe* recipe = manager->GetRecipe(activeRecipeID);
    if (!recipe) {
        return false;
    }
    inventory->PerformCrafting(recipe, recipe->onCreateRecipe == OnCreateRecipe::SelectItem);
    // Runs after PerformCrafting, so the list starts with the crafting already done.
    if (recipe->onCreateRecipe == OnCreateRecipe::RunActionList && recipe->invActionList) {
        VundGame::RunActionListAsset(recipe->invActionList.Get(), -1, 0);
    }
    return true;
}

bool MenuCrafting::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (!menu || InCutscene()) {
        return false;
    }
    bool handled = craftingType == CraftingElementType::Output ? ClickOutput(mouseState)
                                                               : HandleDefaultClick(mouseState, slot);
    // These refreshes also happen for an unhandled click. Items may have moved between the grid
    // and the inventory, so the inventory boxes are reset before this menu is recalculated.
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->ResetInventoryBoxes();
    }
    menu->Recalculate();
    if (!handled) {
        return false;
    }
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

std::string MenuCrafting::GetLabel(int slot, int languageNumber) {
    std::shared_ptr<InvInstance> entry = GetInstance(slot);
    return entry ? entry->GetInvItem()->GetLabel(languageNumber) : std::string();
}

std::string MenuCrafting::GetHotspotLabelOverride(int slot, int languageNumber) {
    if (!CanOverrideHotspotLabel(buttons.Button(slot))) {
        return {};
    }
    return GetLabel(slot, languageNumber);
}

void MenuCrafting::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)isActive;
    buttons.Limit(numSlots, IsVisible(), uiHideStyle);
    std::string label;
    if (std::shared_ptr<InvInstance> entry = GetInstance(slot)) {
        // For three ropes the text is "3" with IconOnly and "Rope (3)" otherwise. With
        // OnlyIfMultiple a single rope gives an empty text or plain "Rope".
        bool counted =
            inventoryItemCountDisplay == InventoryItemCountDisplay::Always ||
            (inventoryItemCountDisplay == InventoryItemCountDisplay::OnlyIfMultiple && entry->Count() > 1);
        std::string count = counted ? std::to_string(entry->Count()) : std::string();
        label = displayType == ConversationDisplayType::IconOnly ? count : GetLabel(slot, languageNumber);
        if (displayType != ConversationDisplayType::IconOnly && !count.empty()) {
            label += " (" + count + ")";
        }
    }
    // Set even when the slot is empty, which wipes the text of an item that was there before.
    buttons.SetText(slot, label);
    if (displayType != ConversationDisplayType::TextOnly) {
        std::shared_ptr<InvInstance> entry = GetInstance(slot);
        InvItem* item = entry ? entry->GetInvItem() : nullptr;
        // An item whose picture is not a texture asset fails the cast and passes null, the same as
        // an empty slot.
        buttons.SetIcon(slot, item ? dynamic_cast<Platform::TextureAsset*>(item->tex.Get()) : nullptr);
    }
}

void MenuCrafting::Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    Platform::Rect area = SlotArea(*this, slot, zoom);
    std::shared_ptr<InvInstance> entry = GetInstance(slot);
    if (!entry) {
        // An empty slot still gets a label, so the style is drawn and the grid keeps its shape.
        Platform::Gui::Label(area, "", LabelStyle(style, zoom));
        return;
    }
    if (displayType == ConversationDisplayType::TextOnly) {
        Platform::Gui::Label(area, GetLabel(slot, 0), LabelStyle(style, zoom));
        return;
    }
    auto* picture = dynamic_cast<Platform::TextureAsset*>(entry->GetInvItem()->tex.Get());
    if (picture) {
        Platform::Gui::DrawTexture(area, *picture, Platform::ImageScaling::ScaleToFit);
    }
}

void MenuCrafting::HideAllUISlots() {
    // A limit of zero leaves no slot to show, and uiHideStyle decides how the canvas objects are
    // hidden.
    buttons.Limit(0, false, uiHideStyle);
}

void MenuCrafting::SetUIInteractableState(bool state) {
    buttons.SetInteractable(state);
}

Platform::SceneObject* MenuCrafting::GetObjectToSelect(int slot) const {
    return buttons.Object(slot);
}

Platform::RectTransform* MenuCrafting::GetCanvasRect(int slot) const {
    return buttons.Rect(slot);
}

bool MenuCrafting::IsSelectedByUINavigation(int slot) const {
    return buttons.IsSelected(slot);
}

// The ID list is consulted as well as the linked buttons, so a match is possible before
// LoadCanvasUI has linked anything.
bool MenuInteraction::ReferencesObjectOrID(const Platform::SceneObject* object, int id) const {
    return buttons.References(object) || ListsID(uiSlotIDs, id);
}

bool MenuCrafting::ReferencesObjectOrID(const Platform::SceneObject* object, int id) const {
    return buttons.References(object) || ListsID(uiSlotIDs, id);
}

} // namespace Tovel
