/*
 * Holds the active player's items and the crafting slots, tracks the selected, hovered and clicked
 * instances, and directs item changes and counts to the right player. Calls that take a player ID
 * first test it with IsOtherPlayer. The active player is served from playerInvCollection, while
 * another player's collection is fetched from the save system and, after a change, handed back to
 * it. OnInitPersistentEngine sets up the starting items. Crafting uses up ingredients in
 * craftingInvCollection and adds the result to the active player's items.
 */
#include "data/runtime_inventory.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/settings_manager.h"
#include "core/scene_settings.h"
#include "core/tovel_debug.h"
#include "data/inventory/inventory_boxes.h"
#include "data/inventory/inventory_settings.h"
#include "data/inventory/recipe.h"
#include "interface/cursor/player_cursor.h"
#include "save/main_data.h"
#include "save/player_data.h"
#include "save/player_template_entry.h"
#include "save/save_system.h"

#include <algorithm>

namespace Tovel {

namespace {

// Decides whether an ID needs the stored collection instead of the live one. A negative ID stands
// for the active player, and without a save system the active player is taken to be 0. With player
// 2 active, -1 and 2 give false and 0 gives true.
bool IsOtherPlayer(int playerID) {
    SaveSystem* saves = KickStarter::saveSystem();
    return playerID >= 0 && playerID != (saves ? saves->CurrentPlayerID() : 0);
}

/// The stored inventory of a player other than the active one, or null without a save system.
std::shared_ptr<InvCollection> ItemsOf(int playerID) {
    SaveSystem* saves = KickStarter::saveSystem();
    return saves ? saves->GetItemsFromPlayer(playerID) : nullptr;
}

// Last step of each change to another player: AddToOtherPlayer and both RemoveFromOtherPlayer
// overloads fetch with ItemsOf, change the result, then pass it here.
void StoreItems(const InvCollection& collection, int playerID) {
    if (SaveSystem* saves = KickStarter::saveSystem()) {
        saves->AssignItemsToPlayer(collection, playerID);
    }
}

} // namespace

void RuntimeInventory::Describe(Platform::Type<RuntimeInventory>& type) {
    FIELDS(type, showHoverLabel, inventoryPulseSpeed);
}
DEFINE_TYPE(RuntimeInventory)

RuntimeInventory::RuntimeInventory()
    : playerInvCollection(std::make_shared<InvCollection>()),
      craftingInvCollection(std::make_shared<InvCollection>()) {}

// These events are static and are given this object's address, so OnDisable must name the same
// pairs to detach it.
void RuntimeInventory::OnEnable() {
    EventManager::OnInitialiseScene->Subscribe(this, &RuntimeInventory::OnInitialiseScene);
    EventManager::OnInventoryInteract->Subscribe(this, &RuntimeInventory::OnInventoryInteract);
}

void RuntimeInventory::OnDisable() {
    EventManager::OnInitialiseScene->Unsubscribe(this, &RuntimeInventory::OnInitialiseScene);
    EventManager::OnInventoryInteract->Unsubscribe(this, &RuntimeInventory::OnInventoryInteract);
}

// Neither event argument is used; the settings and selectedInstance decide. While an item is still
// selected, the cursor keeps its interaction.
void RuntimeInventory::OnInventoryInteract(InvItem*, int) {
    SettingsManager* settings = KickStarter::settingsManager();
    PlayerCursor* cursor = KickStarter::playerCursor();
    // With cursors that cycle after an interaction, an item used from the chosen interaction drops it.
    if (settings && cursor && settings->autoCycleWhenInteract &&
        settings->interactionMethod == Tovel_InteractionMethod::ChooseInteractionThenHotspot &&
        InventorySettings::Interactions(settings) == InventoryInteractions::Multiple &&
        !InvInstance::IsValid(selectedInstance)) {
        cursor->ResetSelectedCursor();
    }
}

// Drops the selection and the memory of the last one when a scene starts. A loading scene, or a
// scene without scene settings, returns early and leaves both alone.
void RuntimeInventory::OnInitialiseScene() {
    SettingsManager* settings = KickStarter::settingsManager();
    if ((settings && settings->IsInLoadingScene()) || !KickStarter::sceneSettings()) {
        return;
    }
    SetNull();
    lastSelectedInstance = nullptr;
}

void RuntimeInventory::OnInitPersistentEngine() {
    SetNull();
    hoverInstance = nullptr;
    showHoverLabel = true;
    craftingInvCollection = std::make_shared<InvCollection>();
    if (!KickStarter::inventoryManager()) {
        // Called only for the error it logs; the empty result is discarded and the player's
        // collection stays as it was.
        GetItemsOnStart(-1);
        return;
    }
    playerInvCollection = GetItemsOnStart(-1);
    SettingsManager* settings = KickStarter::settingsManager();
    SaveSystem* saves = KickStarter::saveSystem();
    // Separate starting items for each player make sense only when switching is allowed and the
    // inventory is not shared. Otherwise the default set assigned above is all that is needed.
    if (!settings || !saves || settings->playerSwitching != PlayerSwitching::Allow ||
        settings->shareInventory) {
        return;
    }
    for (const PlayerTemplateEntry& entry : settings->players) {
        auto start = GetItemsOnStart(entry.ID);
        // A player with no starting items gets no stored collection from here.
        if (!start->InvInstances().empty()) {
            saves->AssignItemsToPlayer(*start, entry.ID);
        }
    }
}

// Collects the items flagged to be carried at the start. A playerID of -1 asks for the default
// set; any other value asks for the items that list that player. Without an inventory manager the
// result is an empty collection, not null, so callers can use it directly.
std::shared_ptr<InvCollection> RuntimeInventory::GetItemsOnStart(int playerID) const {
    InventoryManager* inventory = KickStarter::inventoryManager();
    if (!inventory) {
        TovelDebug::LogError("No Inventory Manager found - please use the Tovelkit window to create one.");
        return std::make_shared<InvCollection>();
    }
    std::vector<InvItem*> taken;
    for (const auto& item : inventory->items) {
        if (!item->carryOnStart) {
            continue;
        }
        // Writes to the shared item definition: an item that cannot be carried in multiples has
        // its count set to 1, whatever it held. One that can is skipped when its count is 0 or
        // less.
        if (!item->canCarryMultiple) {
            item->count = 1;
        } else if (item->count <= 0) {
            continue;
        }
        item->Upgrade();
        // The two tests are independent. An item with carryOnStartNotDefault unset and player 2 in
        // carryOnStartIDs is in both the default set and player 2's set.
        bool forPlayer = playerID == -1
                             ? !item->carryOnStartNotDefault
                             : std::find(item->carryOnStartIDs.begin(), item->carryOnStartIDs.end(),
                                         playerID) != item->carryOnStartIDs.end();
        if (forPlayer) {
            taken.push_back(item.get());
        }
    }
    return InvCollection::FromItems(taken);
}

// Common path for adding to the active or another player's collection. The lambda picks the
// position: index 0 with ShiftItems, so that the front slot's item is not overwritten, or wherever
// Add puts the units. The instance selected is the one PlaceAllUnits returns, not the one passed
// in.
void RuntimeInventory::InsertIntoPlayer(InvCollection& collection, const InstancePtr& instance,
                                        bool addToFront, bool selectAfter) {
    auto placed = InvCollection::PlaceAllUnits(instance, [&](const InstancePtr& units) {
        return addToFront ? collection.Insert(units, 0, OccupiedSlotBehaviour::ShiftItems)
                          : collection.Add(units);
    });
    if (selectAfter) {
        SelectItem(placed, SelectItemMode::Use);
    }
}

// Wraps the ID and amount in an instance and leaves the validity test to the other overload.
void RuntimeInventory::Add(int itemID, int amount, bool selectAfter, int playerID, bool addToFront) {
    Add(InvInstance::Make(itemID, amount), selectAfter, playerID, addToFront);
}

// An invalid instance is ignored. selectAfter applies only to the active player, since the branch
// for another player does not pass it on.
void RuntimeInventory::Add(const InstancePtr& instance, bool selectAfter, int playerID, bool addToFront) {
    if (!InvInstance::IsValid(instance)) {
        return;
    }
    if (IsOtherPlayer(playerID)) {
        AddToOtherPlayer(instance, playerID, addToFront);
        return;
    }
    InsertIntoPlayer(*playerInvCollection, instance, addToFront, selectAfter);
}

void RuntimeInventory::AddToOtherPlayer(const InstancePtr& instance, int playerID, bool addToFront) {
    auto collection = ItemsOf(playerID);
    if (!collection) {
        return;
    }
    // Passes false for selectAfter because the selection belongs to the active player, not to the
    // one receiving the item.
    InsertIntoPlayer(*collection, instance, addToFront, false);
    StoreItems(*collection, playerID);
}

// Does nothing if the new item is unknown or already carried, so the old item then stays too. The
// amount counts only for items that can be carried in multiples; others get 1.
void RuntimeInventory::Replace(int itemID, int itemIDToRemove, int amount) {
    InventoryManager* inventory = KickStarter::inventoryManager();
    InvItem* item = inventory ? inventory->GetItem(itemID) : nullptr;
    if (!item || playerInvCollection->Contains(itemID)) {
        return;
    }
    auto instance = InvInstance::Make(item, item->canCarryMultiple ? amount : 1);
    // The new item takes over the slot of the first instance found, so it appears in the same
    // place. If the old item is not carried, the new one is still added, at the end.
    if (auto old = playerInvCollection->GetFirstInstance(itemIDToRemove)) {
        playerInvCollection->Insert(instance, playerInvCollection->IndexOf(old.get()),
                                    OccupiedSlotBehaviour::Overwrite);
    } else {
        playerInvCollection->AddToEnd(instance);
    }
}

void RuntimeInventory::Remove(int itemID) {
    playerInvCollection->DeleteAllOfType(itemID);
}

void RuntimeInventory::Remove(const InstancePtr& instance) {
    playerInvCollection->Delete(instance);
}

void RuntimeInventory::Remove(int itemID, int amount) {
    playerInvCollection->Delete(itemID, amount);
}

// An unknown label changes nothing. An amount below 1 means all of that item, so 0 clears it while
// 2 asks for two to be deleted.
void RuntimeInventory::Remove(const std::string& label, int amount) {
    InventoryManager* inventory = KickStarter::inventoryManager();
    InvItem* item = inventory ? inventory->GetItem(label) : nullptr;
    if (!item) {
        return;
    }
    if (amount >= 1) {
        playerInvCollection->Delete(item->id, amount);
    } else {
        playerInvCollection->DeleteAllOfType(item->id);
    }
}

// With two arguments the second is the player, whereas in Remove(itemID, amount) it is the amount.
// Both are plain ints, so the compiler will not catch a mix-up.
void RuntimeInventory::RemoveFromOtherPlayer(int itemID, int playerID) {
    if (!IsOtherPlayer(playerID)) {
        Remove(itemID);
        return;
    }
    if (auto collection = ItemsOf(playerID)) {
        collection->DeleteAllOfType(itemID);
        StoreItems(*collection, playerID);
    }
}

// Here the amount comes before the player. The active player's own ID, or a negative one, goes to
// Remove.
void RuntimeInventory::RemoveFromOtherPlayer(int itemID, int amount, int playerID) {
    if (!IsOtherPlayer(playerID)) {
        Remove(itemID, amount);
        return;
    }
    if (auto collection = ItemsOf(playerID)) {
        collection->Delete(itemID, amount);
        StoreItems(*collection, playerID);
    }
}

void RuntimeInventory::RemoveAll() {
    playerInvCollection->DeleteAll();
}

int RuntimeInventory::GetCount(int itemID) const {
    return playerInvCollection->GetCount(itemID, true);
}

// As in RemoveFromOtherPlayer, the second int is the player. A player whose collection cannot be
// fetched counts as 0.
int RuntimeInventory::GetCount(int itemID, int playerID) const {
    if (!IsOtherPlayer(playerID)) {
        return GetCount(itemID);
    }
    auto collection = ItemsOf(playerID);
    return collection ? collection->GetCount(itemID, true) : 0;
}

// Runs the given count on the live collection for the active player and on the stored one for
// anyone else, so the public counters need not repeat that choice.
int RuntimeInventory::CountFor(int playerID, const std::function<int(const InvCollection&)>& count) const {
    if (!IsOtherPlayer(playerID)) {
        return count(*playerInvCollection);
    }
    auto collection = ItemsOf(playerID);
    return collection ? count(*collection) : 0;
}

// Adds the count for each player in the settings, or for the active player alone when none are
// listed. Players carrying 2, 0 and 3 give 5. Going through CountFor means the active player's
// share comes from the live items, not from a stored set.
int RuntimeInventory::SumOverPlayers(const std::function<int(const InvCollection&)>& count) const {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings || settings->players.empty()) {
        return count(*playerInvCollection);
    }
    int total = 0;
    for (const PlayerTemplateEntry& entry : settings->players) {
        total += CountFor(entry.ID, count);
    }
    return total;
}

int RuntimeInventory::GetCountFromAllPlayers(int itemID) const {
    return SumOverPlayers([itemID](const InvCollection& items) { return items.GetCount(itemID, true); });
}

int RuntimeInventory::GetNumberOfItemsCarried(int playerID, bool includeMultipleInSameSlot) const {
    return CountFor(playerID,
                    [=](const InvCollection& items) { return items.GetCount(includeMultipleInSameSlot); });
}

int RuntimeInventory::GetNumberOfItemsCarriedByAllPlayers(bool includeMultipleInSameSlot) const {
    return SumOverPlayers(
        [=](const InvCollection& items) { return items.GetCount(includeMultipleInSameSlot); });
}

int RuntimeInventory::GetNumberOfItemsCarriedInCategory(int categoryID, int playerID,
                                                        bool includeMultipleInSameSlot) const {
    return CountFor(playerID, [=](const InvCollection& items) {
        return items.GetCountInCategory(categoryID, includeMultipleInSameSlot);
    });
}

int RuntimeInventory::GetNumberOfItemsCarriedInCategoryByAllPlayers(int categoryID,
                                                                    bool includeMultipleInSameSlot) const {
    return SumOverPlayers([=](const InvCollection& items) {
        return items.GetCountInCategory(categoryID, includeMultipleInSameSlot);
    });
}

int RuntimeInventory::GetNumberOfItemsCarried(bool includeMultipleInSameSlot) const {
    return playerInvCollection->GetCount(includeMultipleInSameSlot);
}

int RuntimeInventory::GetNumberOfItemsCarriedInCategory(int categoryID,
                                                        bool includeMultipleInSameSlot) const {
    return playerInvCollection->GetCountInCategory(categoryID, includeMultipleInSameSlot);
}

bool RuntimeInventory::IsCarryingItem(int itemID) const {
    return playerInvCollection->Contains(itemID);
}

// Asks about one particular instance, while the overload above accepts any instance of the item. A
// null or invalid instance gives false.
bool RuntimeInventory::IsCarryingItem(const InvInstance* instance) const {
    return InvInstance::IsValid(instance) && playerInvCollection->IndexOf(instance) >= 0;
}

RuntimeInventory::InstancePtr RuntimeInventory::GetInstance(int itemID) const {
    return playerInvCollection->GetFirstInstance(itemID);
}

RuntimeInventory::InstancePtr RuntimeInventory::GetInstance(const std::string& label) const {
    return playerInvCollection->GetFirstInstance(label);
}

std::vector<RuntimeInventory::InstancePtr> RuntimeInventory::GetInstances(int itemID) const {
    return playerInvCollection->GetAllInstances(itemID);
}

// Looks only among carried items, so an item that exists in the inventory manager but is not
// carried gives null.
InvItem* RuntimeInventory::GetItem(int itemID) const {
    auto instance = GetInstance(itemID);
    return instance ? instance->GetInvItem() : nullptr;
}

namespace {

// Turns a null or invalid instance into a null item, so the four getters below can be called when
// nothing is selected, hovered or clicked.
InvItem* ItemOf(const InvCollection::InstancePtr& instance) {
    return InvInstance::IsValid(instance) ? instance->GetInvItem() : nullptr;
}

} // namespace

InvItem* RuntimeInventory::SelectedItem() const {
    return ItemOf(selectedInstance);
}

InvItem* RuntimeInventory::LastSelectedItem() const {
    return ItemOf(lastSelectedInstance);
}

InvItem* RuntimeInventory::HoverItem() const {
    return ItemOf(hoverInstance);
}

InvItem* RuntimeInventory::LastClickedItem() const {
    return ItemOf(lastClickedInstance);
}

// Trims only the end of the list. Gaps between items stay, so the remaining items keep their
// positions: A, empty, B, empty becomes A, empty, B.
std::vector<RuntimeInventory::InstancePtr>
RuntimeInventory::RemoveEmptySlots(std::vector<InstancePtr> instances) {
    while (!instances.empty() && !InvInstance::IsValid(instances.back())) {
        instances.pop_back();
    }
    return instances;
}

// Unless the settings let the player reorder items, all gaps are closed and A, empty, B becomes A,
// B. When reordering is allowed, the gaps are kept as part of the layout. The list is taken by
// value, so the caller's own is not changed.
std::vector<RuntimeInventory::InstancePtr>
RuntimeInventory::ReorderItems(std::vector<InstancePtr> instances) {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings || !settings->canReorderItems) {
        std::erase_if(instances, [](const InstancePtr& instance) { return !InvInstance::IsValid(instance); });
    }
    return instances;
}

std::vector<InvItem*> RuntimeInventory::localItems() const {
    return playerInvCollection->InvItems();
}

// Returns the first recipe in the manager's order that the crafting slots satisfy, so that order
// decides when several match. The pointer belongs to the inventory manager and must not be
// deleted.
Recipe* RuntimeInventory::CalculateRecipe() const {
    InventoryManager* inventory = KickStarter::inventoryManager();
    if (!inventory) {
        return nullptr;
    }
    for (const auto& recipe : inventory->recipes) {
        if (recipe->CanBeCrafted(*craftingInvCollection)) {
            return recipe.get();
        }
    }
    return nullptr;
}

// Does not check that the ingredients are present; CalculateRecipe makes that test. The
// ingredients are deleted before one unit of the result is added, and the -1 sends it to the
// active player.
void RuntimeInventory::PerformCrafting(const Recipe* recipe, bool selectAfter) {
    if (!recipe) {
        return;
    }
    craftingInvCollection->DeleteRecipeIngredients(recipe);
    Add(recipe->resultID, 1, selectAfter, -1);
}

void RuntimeInventory::RemoveRecipes() {
    // Loops over a copy of the slot list, so that placing units can alter the crafting collection
    // without upsetting the loop. Empty slots are skipped.
    for (const InstancePtr& slot : std::vector<InstancePtr>(craftingInvCollection->InvInstances())) {
        if (slot) {
            InvCollection::PlaceAllUnits(
                slot, [this](const InstancePtr& units) { return playerInvCollection->Add(units); });
        }
    }
}

void RuntimeInventory::AssignPlayerInventory(const PlayerData& record) {
    AssignPlayerInventory(InvCollection::LoadData(record.inventoryData));
}

// Puts an empty collection in place of null, because the rest of the class uses
// playerInvCollection without testing it.
void RuntimeInventory::AssignPlayerInventory(std::shared_ptr<InvCollection> collection) {
    playerInvCollection = collection ? std::move(collection) : std::make_shared<InvCollection>();
    InventoryBoxes::Refresh();
}

// Any valid instance is accepted, whichever container it comes from.
bool RuntimeInventory::CanTransferContainerItemsToInventory(Container*, const InvInstance* instance) const {
    return InvInstance::IsValid(instance);
}

// An ID of -1 records that nothing is selected, and LoadMainData treats any negative ID that way.
// The mode is kept as one flag, so whatever is not Give is loaded as Use.
void RuntimeInventory::SaveMainData(MainData& mainData) const {
    bool selected = InvInstance::IsValid(selectedInstance);
    mainData.selectedInventoryID = selected ? selectedInstance->ItemID() : -1;
    mainData.isGivingItem = selected && selectedInstance->GetSelectItemMode() == SelectItemMode::Give;
}

void RuntimeInventory::LoadMainData(const MainData& mainData) {
    if (mainData.selectedInventoryID < 0) {
        SetNull();
    } else {
        SelectItemByID(mainData.selectedInventoryID,
                       mainData.isGivingItem ? SelectItemMode::Give : SelectItemMode::Use);
    }
    // Items left in the crafting slots are moved to the player's inventory after a load.
    RemoveRecipes();
}

} // namespace Tovel
