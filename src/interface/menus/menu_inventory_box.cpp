/*
 * Shows a scrollable set of slots filled from a source that the box type selects: items carried,
 * selected, held in a container or offered by an interaction menu, or the IDs of documents and
 * objectives. RecalculateSize takes a snapshot of that source, settles the slot count and scroll
 * offset, and clears the labels. Lookups by slot then add the offset and read the snapshot, not
 * the live source. PreDisplay stores each label and updates the canvas buttons, and Display draws
 * from the stored label, so it relies on PreDisplay having run. A container shown by a closing
 * menu is remembered, which keeps its items listed until the menu next turns on.
 */
#include "interface/menus/menu_inventory_box.h"

#include "actions/action_list_asset.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/vund_game.h"
#include "data/documents/document.h"
#include "data/inventory/container.h"
#include "data/inventory/inv_collection.h"
#include "data/inventory/inv_instance.h"
#include "data/inventory/inv_item.h"
#include "data/inventory/inventory_settings.h"
#include "data/objectives/objective.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "data/runtime_objectives.h"
#include "interface/hotspots/hotspot.h"
#include "interface/input/player_input.h"
#include "interface/menu_system.h"
#include "interface/menus/menu.h"
#include "platform/gui/gui.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"

#include <algorithm>

namespace Tovel {

// The item snapshot, entry IDs, labels and slot links are run-time state and are not described
// here.
void MenuInventoryBox::Describe(Platform::Type<MenuInventoryBox>& type) {
    FIELDS(type, uiSlotIDs, inventoryBoxType, actionListOnClick, maxSlots, limitToCategory, categoryIDs,
           preventInteractions, preventSelection, limitMaxScroll, limitToDefinedInteractions,
           containerSelectMode, displayType, uiHideStyle, inventoryItemCountDisplay, emptySlotTexture,
           overrideContainer, autoOpenDocument, objectiveDisplayType, updateHotspotLabelWhenHover,
           linkUIGraphic);
}
DEFINE_TYPE(MenuInventoryBox)

MenuInventoryBox::MenuInventoryBox() {
    title = "Inventory";
    isClickable = true;
    // The box has no slots until RecalculateSize has read its source.
    numSlots = 0;
    slotSize = {6.0f, 10.0f};
}

MenuInventoryBox::~MenuInventoryBox() = default;

// Settings are copied, while the snapshot, labels, links and remembered container start empty. A
// new setting needs a line here, or duplicates lose it.
std::unique_ptr<MenuElement> MenuInventoryBox::DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const {
    (void)fromEditor;
    auto copy = std::make_unique<MenuInventoryBox>();
    copy->CopyFrom(*this);
    if (!ignoreCanvasFields) {
        copy->uiSlotIDs = uiSlotIDs;
    }
    copy->inventoryBoxType = inventoryBoxType;
    copy->actionListOnClick = actionListOnClick;
    copy->maxSlots = maxSlots;
    copy->limitToCategory = limitToCategory;
    copy->categoryIDs = categoryIDs;
    copy->preventInteractions = preventInteractions;
    copy->preventSelection = preventSelection;
    copy->limitMaxScroll = limitMaxScroll;
    copy->limitToDefinedInteractions = limitToDefinedInteractions;
    copy->containerSelectMode = containerSelectMode;
    copy->displayType = displayType;
    copy->uiHideStyle = uiHideStyle;
    copy->inventoryItemCountDisplay = inventoryItemCountDisplay;
    copy->emptySlotTexture = emptySlotTexture;
    copy->overrideContainer = overrideContainer;
    copy->autoOpenDocument = autoOpenDocument;
    copy->objectiveDisplayType = objectiveDisplayType;
    copy->updateHotspotLabelWhenHover = updateHotspotLabelWhenHover;
    copy->linkUIGraphic = linkUIGraphic;
    return copy;
}

void MenuInventoryBox::LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) {
    // Cleared first so that linking again replaces the old links instead of adding to them.
    // Without a canvas the box is left with none.
    slots.clear();
    if (!canvas) {
        return;
    }
    for (size_t i = 0; i < uiSlotIDs.size(); i++) {
        SlotLink link = SlotButtons::LinkOne(*canvas, uiSlotIDs[i], linkUIGraphic);
        if (Platform::Button* button = link.button.Get(); button && addEventListeners) {
            ConnectClick(button, menu, static_cast<int>(i));
        }
        // The link is stored even when no button was found, which keeps each index equal to its
        // slot number. If the second of three IDs has no button, the third still sits at index 2,
        // the number its click reports.
        slots.push_back(link);
    }
}

// Builds the item list for the current box type as a new vector, without touching the snapshot.
// Selected-item types return at once; the others go through the category filter, where it applies,
// and then the padding in AddExtraNulls.
std::vector<std::shared_ptr<InvInstance>> MenuInventoryBox::GetItemList() const {
    std::vector<std::shared_ptr<InvInstance>> list;
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!inventory) {
        return list;
    }
    switch (inventoryBoxType) {
    case Tovel_InventoryBoxType::DisplaySelected:
        if (InvInstance::IsValid(inventory->SelectedInstance())) {
            list.push_back(inventory->SelectedInstance());
        }
        return list;
    case Tovel_InventoryBoxType::DisplayLastSelected: {
        const std::shared_ptr<InvInstance>& last = inventory->LastSelectedInstance();
        const std::vector<std::shared_ptr<InvInstance>>& carried =
            inventory->PlayerInvCollection().InvInstances();
        // The last selected item is listed only while that very instance is still among the
        // carried ones, so an item since used up or given away disappears from the box.
        if (InvInstance::IsValid(last) && std::find(carried.begin(), carried.end(), last) != carried.end()) {
            list.push_back(last);
        }
        return list;
    }
    case Tovel_InventoryBoxType::Container: {
        // The override comes first, then the container the player has open, then the one
        // remembered by OnMenuTurnOff. The last keeps the items in place while the menu closes and
        // no container is active any more.
        Container* container = overrideContainer.Get();
        if (!container) {
            PlayerInput* input = KickStarter::playerInput();
            container = input ? input->activeContainer.Get() : nullptr;
        }
        if (!container) {
            container = pendingCloseContainer.Get();
        }
        if (container) {
            list = container->GetInvCollection().InvInstances();
        }
        break;
    }
    case Tovel_InventoryBoxType::HotspotBased:
        list = InteractionMenuItems();
        break;
    case Tovel_InventoryBoxType::CustomScript:
        list = overrideContainer ? overrideContainer->GetInvCollection().InvInstances()
                                 : inventory->PlayerInvCollection().InvInstances();
        break;
    // Documents and objectives are not items; ListedEntries supplies them instead.
    case Tovel_InventoryBoxType::CollectedDocuments:
    case Tovel_InventoryBoxType::Objectives:
        return list;
    default:
        list = inventory->PlayerInvCollection().InvInstances();
        break;
    }
    // Container contents ignore the category limit, and so does an interaction menu that
    // ForceLimitByReference ties to defined interactions.
    bool filtered = inventoryBoxType != Tovel_InventoryBoxType::Container &&
                    !(inventoryBoxType == Tovel_InventoryBoxType::HotspotBased && ForceLimitByReference());
    if (filtered && limitToCategory && !categoryIDs.empty()) {
        // Gaps pass the filter, so the items that remain keep the spaces between them. Gaps left
        // at the end are then trimmed: rope, gap, key, gap without the key becomes rope, gap, gap
        // and finally just rope. AddExtraNulls adds back what a full page needs.
        std::erase_if(list, [this](const std::shared_ptr<InvInstance>& entry) {
            return InvInstance::IsValid(entry) && std::find(categoryIDs.begin(), categoryIDs.end(),
                                                            entry->GetInvItem()->binID) == categoryIDs.end();
        });
        while (!list.empty() && !InvInstance::IsValid(list.back())) {
            list.pop_back();
        }
    }
    return AddExtraNulls(std::move(list));
}

// True for the settings in which inventory items are cycled along with the interactions. In that
// case InteractionMenuItems keeps to items with a matching interaction even when
// limitToDefinedInteractions is off. Missing settings give false.
bool MenuInventoryBox::ForceLimitByReference() const {
    SettingsManager* settings = KickStarter::settingsManager();
    return settings && settings->interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction &&
           settings->cycleInventoryCursors &&
           (settings->selectInteractions == SelectInteractions::CyclingMenuAndClickingHotspot ||
            settings->selectInteractions == SelectInteractions::CyclingCursorAndClickingHotspot);
}

// Lists the items an interaction menu offers for its target, either nearly everything carried or
// just those with a matching interaction. The inventory is used without a null test, because
// GetItemList checks it before calling; another caller would have to do the same.
std::vector<std::shared_ptr<InvInstance>> MenuInventoryBox::InteractionMenuItems() const {
    std::vector<std::shared_ptr<InvInstance>> list;
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    SettingsManager* settings = KickStarter::settingsManager();
    Menu* menu = ParentMenu();
    std::shared_ptr<InvInstance> target = menu ? menu->TargetInvInstance() : nullptr;
    // The menu counts as being about an item only when its target is valid and items allow
    // multiple interactions. Otherwise the limited branch below looks at the target hotspot.
    bool forItem = InvInstance::IsValid(target) &&
                   InventorySettings::Interactions(settings) == InventoryInteractions::Multiple;
    if (!limitToDefinedInteractions && !ForceLimitByReference()) {
        for (const std::shared_ptr<InvInstance>& carried : inventory->PlayerInvCollection().InvInstances()) {
            // Gaps in the carried items are dropped here, so the menu's entries sit next to each
            // other.
            if (!InvInstance::IsValid(carried)) {
                continue;
            }
            // The menu's own item is listed only when it combines with itself.
            if (forItem && carried == target) {
                const auto& combines = carried->CombineInteractions();
                bool withItself =
                    std::any_of(combines.begin(), combines.end(), [&](const InvCombineInteraction* c) {
                        return c->combineID == carried->ItemID();
                    });
                if (!withItself) {
                    continue;
                }
            }
            list.push_back(carried);
        }
        return list;
    }
    // With neither a target item nor a hotspot there is no data, and the list stays empty.
    MatchingInvInteractionData* data = nullptr;
    if (forItem) {
        data = target->GetMatchingInvInteractionData(true);
    } else if (Hotspot* hotspot = menu ? menu->TargetHotspot() : nullptr) {
        data = hotspot->GetMatchingInvInteractionData(true);
    }
    if (data) {
        list = data->invInstances;
    }
    return list;
}

// Pads the list with nulls to whole pages, so that scrolling by a page ends on a full one. Seven
// entries with maxSlots 5 become ten; five stay five. limitMaxScroll turns this off, and the
// selected-item types never need it.
std::vector<std::shared_ptr<InvInstance>>
MenuInventoryBox::AddExtraNulls(std::vector<std::shared_ptr<InvInstance>> list) const {
    bool single = inventoryBoxType == Tovel_InventoryBoxType::DisplaySelected ||
                  inventoryBoxType == Tovel_InventoryBoxType::DisplayLastSelected;
    // With no slots there are no pages to fill.
    if (single || limitMaxScroll || maxSlots <= 0 || list.empty()) {
        return list;
    }
    while (list.size() % static_cast<size_t>(maxSlots) != 0) {
        list.push_back(nullptr);
    }
    return list;
}

// Maps a visible slot to the snapshot: with offset 5, slot 2 reads entry 7. Padding nulls and
// invalid instances both come back as null, so callers test for one kind of empty.
std::shared_ptr<InvInstance> MenuInventoryBox::GetInstance(int slot) const {
    int index = offset + slot;
    if (slot < 0 || index < 0 || index >= static_cast<int>(invInstances.size())) {
        return nullptr;
    }
    const std::shared_ptr<InvInstance>& entry = invInstances[static_cast<size_t>(index)];
    return InvInstance::IsValid(entry) ? entry : nullptr;
}

// The reverse of GetInstance for an item ID. With offset 5 and five slots, an item at entry 7 is
// in slot 2, while one at entry 3 works out as -2 and gives -1 because it is scrolled out of view.
// The first matching entry decides the answer.
int MenuInventoryBox::GetItemSlot(int itemID) const {
    for (size_t i = 0; i < invInstances.size(); i++) {
        if (InvInstance::IsValid(invInstances[i]) && invInstances[i]->ItemID() == itemID) {
            int slot = static_cast<int>(i) - offset;
            return slot >= 0 && slot < numSlots ? slot : -1;
        }
    }
    return -1;
}

Platform::Button* MenuInventoryBox::GetUIButtonWithItem(int itemID) const {
    int slot = GetItemSlot(itemID);
    // The canvas may link fewer buttons than the box has slots, so the slot is checked against the
    // links too.
    if (slot < 0 || slot >= static_cast<int>(slots.size())) {
        return nullptr;
    }
    return slots[static_cast<size_t>(slot)].button.Get();
}

// An empty string means that no count is shown; PreDisplay relies on this when it decides whether
// to add brackets.
std::string MenuInventoryBox::GetCount(int slot) const {
    std::shared_ptr<InvInstance> entry = GetInstance(slot);
    if (!entry || inventoryItemCountDisplay == InventoryItemCountDisplay::Never) {
        return {};
    }
    InvItem* item = entry->GetInvItem();
    if (inventoryItemCountDisplay == InventoryItemCountDisplay::OnlyIfMultiple && entry->Count() < 2) {
        return {};
    }
    // Depends on what the item allows and not on how many are held, so a single item with a
    // maxCount of 10 still shows "1".
    if (inventoryItemCountDisplay == InventoryItemCountDisplay::OnlyIfStackable &&
        !(item->canCarryMultiple && item->maxCount >= 2)) {
        return {};
    }
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // The selected instance reports its own display count, which may differ from the plain count
    // while it is selected.
    bool selected = inventory && inventory->SelectedInstance() == entry;
    return std::to_string(selected ? entry->GetInventoryDisplayCount() : entry->Count());
}

std::string MenuInventoryBox::GetLabel(int slot, int languageNumber) {
    // Documents and objectives are found through the manager by ID. An ID the manager does not
    // know gives an empty label.
    if (ListsDocuments()) {
        int index = offset + slot;
        // A slot past the listed entries, as ClearContent leaves clickable, shows nothing.
        if (slot < 0 || index < 0 || index >= static_cast<int>(entryIDs.size())) {
            return {};
        }
        InventoryManager* manager = KickStarter::inventoryManager();
        int id = entryIDs[static_cast<size_t>(index)];
        if (inventoryBoxType == Tovel_InventoryBoxType::CollectedDocuments) {
            Document* document = manager ? manager->GetDocument(id) : nullptr;
            return document ? document->GetTitleText(languageNumber) : std::string();
        }
        Objective* objective = manager ? manager->GetObjective(id) : nullptr;
        return objective ? objective->GetTitle(languageNumber) : std::string();
    }
    std::shared_ptr<InvInstance> entry = GetInstance(slot);
    return entry ? entry->GetInvItem()->GetLabel(languageNumber) : std::string();
}

std::string MenuInventoryBox::GetHotspotLabelOverride(int slot, int languageNumber) {
    // The button test applies just to slots that have a canvas link; a box drawn without a canvas
    // goes straight to the label.
    if (slot >= 0 && slot < static_cast<int>(slots.size()) &&
        !CanOverrideHotspotLabel(slots[static_cast<size_t>(slot)].button.Get())) {
        return {};
    }
    if (ListsDocuments()) {
        // With IconOnly the slot shows no title of its own, so hovering names the entry. In the
        // other display types that happens only when updateHotspotLabelWhenHover asks for it.
        bool named = displayType == ConversationDisplayType::IconOnly || updateHotspotLabelWhenHover;
        return named ? GetLabel(slot, languageNumber) : std::string();
    }
    return GetLabel(slot, languageNumber);
}

// Collects IDs in the order the runtime managers give them. Item boxes get an empty list.
std::vector<int> MenuInventoryBox::ListedEntries() const {
    std::vector<int> ids;
    if (inventoryBoxType == Tovel_InventoryBoxType::CollectedDocuments) {
        if (RuntimeDocuments* documents = KickStarter::runtimeDocuments()) {
            // A null pointer stands for no category limit, which differs from a pointer to an
            // empty list.
            ids = documents->GetCollectedDocumentIDs(limitToCategory ? &categoryIDs : nullptr);
        }
    } else if (inventoryBoxType == Tovel_InventoryBoxType::Objectives) {
        if (RuntimeObjectives* objectives = KickStarter::runtimeObjectives()) {
            for (ObjectiveInstance* instance :
                 objectives->GetObjectives(static_cast<ObjectiveDisplayType>(objectiveDisplayType))) {
                // Instances without an objective are skipped, so each listed ID came from an
                // existing one.
                if (instance && instance->GetObjective()) {
                    ids.push_back(instance->GetObjective()->ID);
                }
            }
        }
    }
    return ids;
}

// Counts the live source and not the snapshot, building the list again at every call. For items
// the count includes the padding nulls, so whole pages can be scrolled to.
int MenuInventoryBox::MaxSlotsForOffset() const {
    if (ListsDocuments()) {
        return static_cast<int>(ListedEntries().size());
    }
    return static_cast<int>(GetItemList().size());
}

// Must run before slots are read or displayed, because it refreshes the snapshot and everything
// sized from it. Documents and objectives take the first branch and items the rest.
void MenuInventoryBox::RecalculateSize(MenuSource source) {
    if (ListsDocuments()) {
        entryIDs = ListedEntries();
        int count = static_cast<int>(entryIDs.size());
        // Entries are not padded to whole pages, so three documents with maxSlots 5 give three
        // slots. A negative maxSlots counts as 0.
        numSlots = std::min(count, std::max(maxSlots, 0));
        LimitOffset();
        if (uiHideStyle == UIHideStyle::DisableObject && count < numSlots) {
            numSlots = count;
            offset = 0;
        }
        labels.assign(static_cast<size_t>(numSlots), std::string());
        if (!IsVisible()) {
            HideAllUISlots();
        }
        MenuElement::RecalculateSize(source);
        return;
    }
    invInstances = GetItemList();
    int count = static_cast<int>(invInstances.size());
    // Item boxes start from the full maxSlots even when fewer items are held, which leaves empty
    // slots on show.
    numSlots = std::max(maxSlots, 0);
    if (inventoryBoxType == Tovel_InventoryBoxType::HotspotBased) {
        // An interaction menu shrinks to the items on offer instead of showing empty slots.
        numSlots = std::clamp(count, 0, std::max(maxSlots, 0));
    }
    // The count includes padding. Three items with maxSlots 5 are padded to five and keep five
    // slots, but with limitMaxScroll the count stays at three and so do the slots. Everything then
    // fits, so the offset returns to the start.
    if (uiHideStyle == UIHideStyle::DisableObject && count < numSlots) {
        numSlots = count;
        offset = 0;
    }
    // Comes after the slot count is final and the snapshot is renewed, since items may have gone
    // while the box was scrolled.
    LimitOffset();
    // One empty label per slot; PreDisplay fills them in again.
    labels.assign(static_cast<size_t>(numSlots), std::string());
    // An invisible element hides its canvas slots at once instead of waiting for PreDisplay.
    if (!IsVisible()) {
        HideAllUISlots();
    }
    MenuElement::RecalculateSize(source);
}

void MenuInventoryBox::Shift(Tovel_ShiftInventory shiftType, int amount) {
    // Fewer slots than maxSlots means that all items are already on show, so there is nothing to
    // scroll.
    if (numSlots >= maxSlots) {
        MenuElement::Shift(shiftType, maxSlots, static_cast<int>(invInstances.size()), amount);
    }
}

bool MenuInventoryBox::CanBeShifted(Tovel_ShiftInventory shiftType) const {
    if (invInstances.empty()) {
        return false;
    }
    if (shiftType == Tovel_ShiftInventory::ShiftNext) {
        // With ten entries and maxSlots 5, offset 0 can move on because 5 is below 10, but offset
        // 5 cannot because 10 is not.
        return offset + maxSlots < static_cast<int>(invInstances.size());
    }
    return offset != 0;
}

// Works out the label once, stores it for Display and writes it to the linked canvas button. For
// three ropes the label is "3" with IconOnly and "Rope (3)" otherwise, if the count is shown.
void MenuInventoryBox::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)isActive;
    std::string label;
    if (ListsDocuments()) {
        if (displayType != ConversationDisplayType::IconOnly) {
            label = GetLabel(slot, languageNumber);
        }
    } else if (std::shared_ptr<InvInstance> entry = GetInstance(slot)) {
        std::string count = GetCount(slot);
        if (displayType == ConversationDisplayType::IconOnly) {
            label = count;
        } else {
            label = entry->GetInvItem()->GetLabel(languageNumber);
            if (!count.empty()) {
                label += " (" + count + ")";
            }
        }
    }
    // A slot past the labels, as ClearContent leaves clickable, shows as empty.
    if (slot >= 0 && slot < static_cast<int>(labels.size())) {
        labels[static_cast<size_t>(slot)] = label;
    }
    // Covers all linked buttons and not just this slot, so buttons beyond numSlots are switched
    // off even though they are never prepared themselves. With the other hide style the objects
    // stay active.
    for (size_t i = 0; i < slots.size(); i++) {
        if (Platform::Button* button = slots[i].button.Get()) {
            bool shown = IsVisible() && static_cast<int>(i) < numSlots;
            if (uiHideStyle == UIHideStyle::DisableObject) {
                button->Owner().SetActive(shown);
            }
        }
    }
    if (slot >= 0 && slot < static_cast<int>(slots.size())) {
        SlotLink& link = slots[static_cast<size_t>(slot)];
        // Written even when the label is empty, which clears the text of an item that has left the
        // slot.
        if (Platform::UiText* text = link.text.Get()) {
            text->SetText(label);
        }
        // An item's picture, as the framework draws it; documents and objectives show their titles only.
        Platform::TextureAsset* icon = nullptr;
        if (displayType != ConversationDisplayType::TextOnly && !ListsDocuments()) {
            if (std::shared_ptr<InvInstance> entry = GetInstance(slot)) {
                icon = dynamic_cast<Platform::TextureAsset*>(entry->GetInvItem()->tex.Get());
            }
        }
        // A null icon is passed on purpose, so a slot that is empty or shows text alone does not
        // keep an old picture.
        link.ShowIcon(icon);
    }
}

void MenuInventoryBox::Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    Platform::Rect slotRect = GetSlotRectRelative(slot);
    slotRect.x += relativeRect.x;
    slotRect.y += relativeRect.y;
    slotRect = ZoomRect(slotRect, zoom);
    std::shared_ptr<InvInstance> entry = GetInstance(slot);
    std::string label =
        slot >= 0 && slot < static_cast<int>(labels.size()) ? labels[static_cast<size_t>(slot)] : "";
    if (!entry) {
        // The empty label draws the slot's style, and the placeholder picture, if one is set, goes
        // on top.
        Platform::Gui::Label(slotRect, "", LabelStyle(style, zoom));
        if (Platform::TextureAsset* empty = emptySlotTexture.Get()) {
            Platform::Gui::DrawTexture(slotRect, *empty, Platform::ImageScaling::ScaleToFit);
        }
        return;
    }
    if (displayType == ConversationDisplayType::TextOnly) {
        Platform::Gui::Label(slotRect, label, LabelStyle(style, zoom));
        return;
    }
    // Drawn in three layers: the style with no text, then the picture, then the text. Drawing the
    // text in the first step would let the picture cover it.
    Platform::Gui::Label(slotRect, "", LabelStyle(style, zoom));
    InvItem* item = entry->GetInvItem();
    // The active picture is used only when the item has one; otherwise the normal picture serves
    // for both states.
    Platform::Object* chosen = isActive && item->activeTex ? item->activeTex.Get() : item->tex.Get();
    auto* picture = dynamic_cast<Platform::TextureAsset*>(chosen);
    if (picture) {
        Platform::Gui::DrawTexture(slotRect, *picture, Platform::ImageScaling::ScaleToFit);
    }
    Platform::GuiStyle countStyle = LabelStyle(style, zoom);
    // The background was already drawn in the first layer, and drawing it again here would cover
    // the picture.
    countStyle.background = Platform::Color::Clear();
    Platform::Gui::Label(slotRect, label, countStyle);
}

void MenuInventoryBox::OnMenuTurnOn(Menu* menu) {
    MenuElement::OnMenuTurnOn(menu);
    // Opening the menu again ends the hold on the container remembered from the last closing, so
    // the box goes back to the active one.
    pendingCloseContainer.Reset();
    // Removed before it may be added, so turning the menu on repeatedly leaves a single
    // subscription. A box that no longer shows a container for such a menu ends up with none.
    EventManager::OnMenuTurnOff->Unsubscribe(this, &MenuInventoryBox::OnMenuTurnOff);
    if (inventoryBoxType == Tovel_InventoryBoxType::Container && menu &&
        menu->appearType == AppearType::OnContainer) {
        EventManager::OnMenuTurnOff->Subscribe(this, &MenuInventoryBox::OnMenuTurnOff);
    }
}

// The event arrives for other menus as well, so just the box's own menu is acted on. The container
// still open at that moment is remembered for GetItemList to fall back on; if none is open, the
// remembered one is left unchanged.
void MenuInventoryBox::OnMenuTurnOff(Menu* menu, bool) {
    if (!menu || menu != ParentMenu()) {
        return;
    }
    PlayerInput* input = KickStarter::playerInput();
    if (Container* open = input ? input->activeContainer.Get() : nullptr) {
        pendingCloseContainer = open;
    }
}

// Either switches the button objects off or leaves them in place with text and picture emptied, as
// uiHideStyle says. Slots without a linked button are skipped.
void MenuInventoryBox::HideAllUISlots() {
    for (SlotLink& link : slots) {
        if (Platform::Button* button = link.button.Get()) {
            if (uiHideStyle == UIHideStyle::DisableObject) {
                button->Owner().SetActive(false);
            } else {
                if (Platform::UiText* text = link.text.Get()) {
                    text->SetText("");
                }
                link.ShowIcon(nullptr);
            }
        }
    }
}

void MenuInventoryBox::SetUIInteractableState(bool state) {
    for (SlotLink& link : slots) {
        if (Platform::Button* button = link.button.Get()) {
            button->interactable = state;
        }
    }
}

// Gives null for a slot out of range or one whose ID found no button, so the links can be indexed
// without further checks by the caller.
Platform::SceneObject* MenuInventoryBox::GetObjectToSelect(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots.size()) || !slots[static_cast<size_t>(slot)].button) {
        return nullptr;
    }
    return &slots[static_cast<size_t>(slot)].button->Owner();
}

Platform::RectTransform* MenuInventoryBox::GetCanvasRect(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots.size()) || !slots[static_cast<size_t>(slot)].button) {
        return nullptr;
    }
    return slots[static_cast<size_t>(slot)].button->Owner().GetComponent<Platform::RectTransform>();
}

bool MenuInventoryBox::ReferencesObjectOrID(const Platform::SceneObject* object, int id) const {
    for (const SlotLink& link : slots) {
        if (Refers(link.button.Get(), object)) {
            return true;
        }
    }
    // The configured IDs are tried after the live links, so a reference is found even when no
    // canvas has been loaded.
    return ListsID(uiSlotIDs, id);
}

} // namespace Tovel
