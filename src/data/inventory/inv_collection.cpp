/*
 * Fills, moves, empties, saves and reloads the ordered slots of an inventory. A placement is first
 * checked by CanAccept; Add or Insert then puts the units into one slot, and Finish cleans the
 * source and the target and refreshes the inventory boxes. PlaceAllUnits repeats such a placement
 * when a stack needs several slots. A null entry is a gap, which survives Clean only where
 * CanReorder holds, so an index may point to another slot after a change.
 */
#include "data/inventory/inv_collection.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/settings_manager.h"
#include "data/inventory/container.h"
#include "data/inventory/inventory_boxes.h"
#include "data/inventory/recipe.h"
#include "data/runtime_inventory.h"
#include "platform/base/strings.h"

#include <algorithm>

namespace Tovel {

namespace {

using InstancePtr = InvCollection::InstancePtr;

bool ReorderingAllowed() {
    SettingsManager* settings = KickStarter::settingsManager();
    return settings && settings->canReorderItems;
}

void AnnounceAdd(InvCollection* collection, InvInstance* instance, int amount) {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnChangeInventory(collection, instance, static_cast<int>(InventoryEventType::Add),
                                       amount);
    }
}

// The event takes the instance's source container, so an invalid instance is refused silently.
void Reject(const InstancePtr& instance) {
    if (InvInstance::IsValid(instance)) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnUseContainerFail(instance->GetSourceContainer(), instance.get());
        }
    }
}

/// Splits a starting count into full stacks of `maxCount` followed by the rest.
std::vector<InstancePtr> StacksOf(InvItem* item, int units) {
    std::vector<InstancePtr> stacks;
    // A `maxCount` below 1 is raised to 1; otherwise the loop would not bring `units` down. With a
    // `maxCount` of 10, 25 units give stacks of 10, 10 and 5, and a count of 0 or less gives no
    // stack.
    int maxCount = std::max(item->maxCount, 1);
    while (units > 0) {
        int stack = std::min(units, maxCount);
        stacks.push_back(InvInstance::Make(item, stack));
        units -= stack;
    }
    return stacks;
}

} // namespace

std::shared_ptr<InvCollection> InvCollection::FromItems(const std::vector<InvItem*>& items) {
    std::vector<InstancePtr> instances;
    for (InvItem* item : items) {
        if (!item) {
            continue;
        }
        item->Upgrade();
        // An item that cannot be carried in multiples enters as one unit, whatever its `count`
        // says.
        if (!item->canCarryMultiple) {
            instances.push_back(InvInstance::Make(item, 1));
        } else {
            for (auto& stack : StacksOf(item, item->count)) {
                instances.push_back(stack);
            }
        }
    }
    return FromInstances(instances);
}

std::shared_ptr<InvCollection> InvCollection::FromInstances(const std::vector<InstancePtr>& instances) {
    auto collection = std::make_shared<InvCollection>();
    for (const auto& instance : instances) {
        if (InvInstance::IsValid(instance)) {
            collection->Insert(instance, -1, OccupiedSlotBehaviour::ShiftItems);
        }
    }
    collection->Clean();
    return collection;
}

std::shared_ptr<InvCollection> InvCollection::FromContainer(const Container& container) {
    auto collection = std::make_shared<InvCollection>();
    // The limits are set before the first Insert so that the starting items have to obey them as
    // well.
    collection->maxSlots = container.maxSlots;
    if (container.limitToCategory) {
        collection->limitToCategoryIDs = container.categoryIDs;
    }
    std::vector<int> gaps;
    for (const ContainerItem& entry : container.items) {
        InvItem* item = entry.GetInvItem();
        if (!item) {
            // Records how many slots stand before the gap. The gap cannot be added yet, because an
            // Insert at -1 would fill it with the next item. An entry with another ID that finds
            // no item leaves no gap.
            if (ReorderingAllowed() && entry.linkedID == -1) {
                gaps.push_back(static_cast<int>(collection->invInstances.size()));
            }
            continue;
        }
        item->Upgrade();
        if (item->canCarryMultiple && entry.count > item->maxCount) {
            for (auto& stack : StacksOf(item, entry.count)) {
                collection->Insert(stack, -1, OccupiedSlotBehaviour::ShiftItems);
            }
        } else {
            collection->Insert(InvInstance::Make(entry), -1, OccupiedSlotBehaviour::ShiftItems);
        }
    }
    collection->Clean();
    // Gaps go in from the last to the first, so that an inserted one does not shift the positions
    // still to come. For the entries A, gap, B, gap, C the list is A, B, C and the gaps are 1 and
    // 2: inserting at 2 and then at 1 restores the order. The minimum keeps a position within a
    // list that has become shorter.
    for (auto gap = gaps.rbegin(); gap != gaps.rend(); ++gap) {
        auto at = collection->invInstances.begin() +
                  std::min(std::ptrdiff_t{*gap}, std::ssize(collection->invInstances));
        collection->invInstances.insert(at, nullptr);
    }
    // The gaps count as slots too, so the list is cut to the limit once more, and gaps at its end
    // are dropped.
    collection->Clean();
    return collection;
}

// An empty slot takes anything. A filled one must hold the same stackable item and have room for
// the whole transfer: with 7 of 10 units present, 3 more fit and 4 do not.
bool InvCollection::SlotAccepts(const InstancePtr& slot, const InvInstance& incoming) const {
    if (!InvInstance::IsValid(slot)) {
        return true;
    }
    return slot->invItem == incoming.invItem && slot->invItem->canCarryMultiple &&
           slot->invItem->maxCount - slot->count >= incoming.TransferCount();
}

bool InvCollection::CanAccept(const InstancePtr& instance, int slot, OccupiedSlotBehaviour behaviour) const {
    if (!InvInstance::IsValid(instance)) {
        return false;
    }
    // An instance that is already here needs no new slot, so a move within the collection skips
    // the checks below.
    if (Contains(instance)) {
        return true;
    }
    // Refuses a second copy of an item that cannot be carried in multiples, and items outside the
    // category limit.
    if ((!instance->invItem->canCarryMultiple && Contains(instance->itemID)) ||
        ItemBlockedByCategory(instance->invItem)) {
        return false;
    }
    // Taking something from a container into the player's inventory can be refused by the runtime
    // inventory; other transfers do not ask it.
    if (IsPlayerInventory()) {
        if (Container* container = instance->GetSourceContainer()) {
            RuntimeInventory* runtime = KickStarter::runtimeInventory();
            if (runtime && !runtime->CanTransferContainerItemsToInventory(container, instance.get())) {
                return false;
            }
        }
    }
    // Tested before the slot limit, so that a full collection can still top up the addressed
    // stack.
    if (slot >= 0 && slot < static_cast<int>(invInstances.size()) &&
        SlotAccepts(invInstances[static_cast<size_t>(slot)], *instance)) {
        return true;
    }
    // A limit of 0 or less means none. Swapping and overwriting reuse an occupied slot, so they
    // pass even when the collection is full.
    return maxSlots <= 0 || static_cast<int>(invInstances.size()) < maxSlots ||
           behaviour == OccupiedSlotBehaviour::SwapItems || behaviour == OccupiedSlotBehaviour::Overwrite;
}

void InvCollection::Finish(InvCollection* origin) {
    // The source may hold an instance that the transfer has emptied. When source and target are
    // the same collection, a single Clean is enough.
    if (origin && origin != this) {
        origin->Clean();
    }
    Clean();
    InventoryBoxes::Refresh();
}

// Uses the first slot that is empty or holds the same item with room, whichever comes first, and
// leaves the case where neither exists to Insert. Returns the instance in the filled slot, or null
// after a refusal.
InstancePtr InvCollection::Add(const InstancePtr& instance) {
    if (!CanAccept(instance, -1, OccupiedSlotBehaviour::ShiftItems)) {
        Reject(instance);
        return nullptr;
    }
    InvCollection* source = instance->GetSource();
    for (size_t i = 0; i < invInstances.size(); ++i) {
        InstancePtr& slot = invInstances[i];
        if (!InvInstance::IsValid(slot) || !slot->invItem) {
            slot = instance->CreateTransferInstance();
            AnnounceAdd(this, slot.get(), -1);
            if (!InvInstance::IsValid(slot)) {
                return Insert(instance, -1, OccupiedSlotBehaviour::ShiftItems);
            }
            Finish(source);
            return slot;
        }
        // The instance may be in this collection already and must not be merged into itself.
        if (slot == instance) {
            continue;
        }
        int room = slot->invItem->maxCount - slot->count;
        if (slot->invItem == instance->invItem && slot->invItem->canCarryMultiple && room >= 1) {
            // Limits the move to what fits: with room for 4, a transfer of 9 moves 4 and leaves 5
            // in `instance`, which PlaceAllUnits offers again in its next round.
            if (instance->TransferCount() > room) {
                instance->SetTransferCount(room);
            }
            InstancePtr moved = instance->CreateTransferInstance();
            int amount = std::min(moved->count, room);
            slot->count += amount;
            AnnounceAdd(this, slot.get(), amount);
            Finish(source);
            return slot;
        }
    }
    return Insert(instance, -1, OccupiedSlotBehaviour::ShiftItems);
}

InstancePtr InvCollection::AddToEnd(const InstancePtr& instance) {
    // With an index of -1 Insert takes the first empty slot and appends only when there is none.
    return Insert(instance, -1, OccupiedSlotBehaviour::ShiftItems);
}

// Calls `place` until the units have moved or a round makes no progress, and returns the result of
// the first round. For example, 9 units offered to a collection whose stack holds 7 of 10 move 3
// in the first round; the second marks the remaining 6 for another slot.
InstancePtr InvCollection::PlaceAllUnits(const InstancePtr& instance, const Placement& place) {
    InstancePtr first;
    bool placedOnce = false;
    // The units meant to move: the marked part of the stack, or all of it.
    int left = InvInstance::IsValid(instance) ? instance->TransferCount() : 0;
    while (InvInstance::IsValid(instance) && left > 0) {
        if (placedOnce) {
            // A move forgets the mark, so each later round marks what is still to go.
            instance->SetTransferCount(left);
        }
        // The drop in the instance's own count shows how much a round has moved, since the
        // returned stack may have held units before.
        int before = instance->count;
        InstancePtr placed = place(instance);
        if (!placedOnce) {
            first = placed;
            placedOnce = true;
        }
        int moved = before - instance->count;
        // Ends on a refusal, when the instance itself was put in place, or when its count did not
        // fall. Without this the loop could repeat forever; what is left stays in `instance`.
        if (!placed || placed == instance || moved <= 0) {
            break;
        }
        left -= moved;
    }
    return first;
}

// A negative index means the first empty slot or else the end, and an index past the list appends.
// Within the list an empty slot is filled, a matching stack with room is topped up, and
// `behaviour` decides for other occupants. Returns the instance that now holds the units, or null
// if nothing was placed.
InstancePtr InvCollection::Insert(const InstancePtr& instance, int index, OccupiedSlotBehaviour behaviour) {
    RuntimeInventory* runtime = KickStarter::runtimeInventory();
    const int slots = static_cast<int>(invInstances.size());
    if (index >= 0 && behaviour == OccupiedSlotBehaviour::SwapItems && index < slots && runtime) {
        const InstancePtr& occupant = invInstances[static_cast<size_t>(index)];
        // Swapping would give the player a second copy of an item that cannot be carried in
        // multiples. When the player already has one, the incoming instance shifts the others
        // along and the occupant stays where it is.
        if (InvInstance::IsValid(occupant) && !occupant->invItem->canCarryMultiple &&
            InvInstance::IsValid(instance) && instance->GetSource() == &runtime->PlayerInvCollection() &&
            runtime->PlayerInvCollection().Contains(occupant->itemID)) {
            behaviour = OccupiedSlotBehaviour::ShiftItems;
        }
    }
    if (!CanAccept(instance, index, behaviour)) {
        Reject(instance);
        return nullptr;
    }
    if (Contains(instance)) {
        // Without reordering, or with a target past the slot limit, an instance that is already
        // here stays in its place and counts as placed.
        if (!CanReorder() || (maxSlots >= 1 && index >= maxSlots)) {
            return instance;
        }
        // A move within the collection trades places with an occupant, whatever behaviour was
        // requested.
        behaviour = OccupiedSlotBehaviour::SwapItems;
    }
    // Determined before anything moves, because the swap must find the old slot and Finish must
    // clean the collection that was left.
    InvCollection* origin = Contains(instance) ? this : instance->GetSource();
    InstancePtr placed;
    int amount = -1;

    auto append = [&]() -> bool {
        // A full collection takes nothing; nor does one that would pad up to an index past its slot limit,
        // since cleaning would then drop what was placed. Without gaps the item simply goes last.
        if (maxSlots >= 1 &&
            (static_cast<int>(invInstances.size()) >= maxSlots || (index >= maxSlots && CanReorder()))) {
            return false;
        }
        // Fills up with gaps so that the item lands on the requested index: with 2 slots and an
        // index of 5, three gaps are added and the item becomes slot 5.
        if (index > 0 && CanReorder()) {
            while (static_cast<int>(invInstances.size()) < index) {
                invInstances.push_back(nullptr);
            }
        }
        placed = instance->CreateTransferInstance();
        invInstances.push_back(placed);
        return true;
    };

    if (index < 0) {
        bool done = false;
        for (auto& slot : invInstances) {
            // Reaching the instance before an empty slot leaves it where it is; a gap further
            // forward would have taken it.
            if (slot == instance) {
                return instance;
            }
            if (!InvInstance::IsValid(slot) || !slot->invItem) {
                placed = instance->CreateTransferInstance();
                slot = placed;
                done = true;
                break;
            }
        }
        if (!done && !append()) {
            return nullptr;
        }
    } else if (index < slots) {
        InstancePtr& slot = invInstances[static_cast<size_t>(index)];
        if (!InvInstance::IsValid(slot)) {
            InstancePtr moved = instance->CreateTransferInstance();
            // When the transfer gives nothing valid, the slot stays empty, `placed` stays null and
            // no addition is announced.
            if (InvInstance::IsValid(moved)) {
                slot = moved;
                placed = moved;
                amount = moved->count;
            }
        } else if (slot == instance) {
            return instance;
        } else if (slot->invItem == instance->invItem && slot->invItem->canCarryMultiple &&
                   slot->Capacity() >= 1) {
            // As in Add, what exceeds the room stays in `instance`.
            int room = slot->Capacity();
            if (instance->TransferCount() > room) {
                instance->SetTransferCount(room);
            }
            InstancePtr moved = instance->CreateTransferInstance();
            amount = std::min(moved->count, room);
            slot->count += amount;
            placed = slot;
        } else {
            switch (behaviour) {
            case OccupiedSlotBehaviour::ShiftItems:
                placed = instance->CreateTransferInstance();
                // Inserting may move the storage of the vector, so `slot` must not be used after
                // this line.
                invInstances.insert(invInstances.begin() + index, placed);
                break;
            case OccupiedSlotBehaviour::SwapItems: {
                // The occupant has to go somewhere, so an instance that comes from no collection
                // cannot be swapped in.
                if (!origin) {
                    return nullptr;
                }
                // A partial stack would leave units behind in the very slot the occupant is to
                // take, so only whole stacks are swapped.
                if (instance->TransferCount() != instance->count) {
                    Reject(instance);
                    return nullptr;
                }
                // A copy of the pointer keeps the occupant alive while its slot is overwritten. If
                // both slots are in this collection, the two writes simply exchange them.
                InstancePtr occupant = slot;
                int originIndex = origin->IndexOf(instance.get());
                if (originIndex >= 0) {
                    origin->invInstances[static_cast<size_t>(originIndex)] = occupant;
                }
                slot = instance;
                placed = instance;
                // The selected instance has just been put down, so the selection passes to the one
                // that came out of the slot.
                if (runtime && runtime->SelectedInstance() == instance) {
                    runtime->SelectItem(occupant, SelectItemMode::Use);
                }
                break;
            }
            case OccupiedSlotBehaviour::FailTransfer:
                Reject(instance);
                return nullptr;
            case OccupiedSlotBehaviour::Overwrite:
                // Announced while the slot still holds the old instance, because the event is
                // given a pointer to it.
                if (EventManager* events = KickStarter::eventManager()) {
                    events->Call_OnChangeInventory(this, slot.get(),
                                                   static_cast<int>(InventoryEventType::Remove), -1);
                }
                placed = instance->CreateTransferInstance();
                invInstances[static_cast<size_t>(index)] = placed;
                break;
            }
        }
    } else if (!append()) {
        return nullptr;
    }
    // Runs before the announcement so that listeners find both collections already cleaned.
    Finish(origin);
    if (placed) {
        AnnounceAdd(this, placed.get(), amount);
    }
    return placed;
}

bool InvCollection::Contains(int itemID) const {
    return std::any_of(invInstances.begin(), invInstances.end(), [itemID](const InstancePtr& instance) {
        return InvInstance::IsValid(instance) && instance->itemID == itemID;
    });
}

bool InvCollection::Contains(const InstancePtr& instance) const {
    return InvInstance::IsValid(instance) && IndexOf(instance.get()) >= 0;
}

int InvCollection::IndexOf(const InvInstance* instance) const {
    if (!instance) {
        return -1;
    }
    // Compares addresses and not items, so two stacks of the same item are told apart.
    for (size_t i = 0; i < invInstances.size(); ++i) {
        if (invInstances[i].get() == instance) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The order matters. The list is first cut to the limit, then invalid slots become gaps, gaps at
// the end go, and the remaining gaps are closed unless CanReorder holds. With a limit of 4, A,
// gap, B, gap, C becomes A, gap, B, or A, B without reordering; C is lost in the cut because gaps
// count as slots.
void InvCollection::Clean() {
    if (maxSlots >= 1 && static_cast<int>(invInstances.size()) > maxSlots) {
        invInstances.resize(static_cast<size_t>(maxSlots));
    }
    for (auto& slot : invInstances) {
        if (!InvInstance::IsValid(slot)) {
            slot = nullptr;
        }
    }
    while (!invInstances.empty() && !invInstances.back()) {
        invInstances.pop_back();
    }
    if (!CanReorder()) {
        std::erase(invInstances, nullptr);
    }
}

// The crafting collection keeps its gaps even with the setting off, since recipes with
// `useSpecificSlots` find their ingredients by index.
bool InvCollection::CanReorder() const {
    RuntimeInventory* runtime = KickStarter::runtimeInventory();
    return ReorderingAllowed() || (runtime && &runtime->CraftingInvCollection() == this);
}

void InvCollection::Delete(const InstancePtr& instance) {
    Delete(instance, 0);
}

void InvCollection::Delete(const InstancePtr& instance, int amount) {
    if (!Contains(instance)) {
        return;
    }
    instance->Clear(amount);
    Clean();
    InventoryBoxes::Refresh();
}

// Takes the units from matching stacks in slot order. Removing 7 from stacks of 5 and 4 clears the
// first, lowers `amount` to 2 and leaves 2 in the second. An amount of 0 clears the first matching
// stack. An ID unknown to the inventory manager changes nothing.
void InvCollection::Delete(int itemID, int amount) {
    InventoryManager* inventory = KickStarter::inventoryManager();
    if (!inventory || !inventory->GetItem(itemID)) {
        return;
    }
    for (const InstancePtr& slot : std::vector<InstancePtr>(invInstances)) {
        if (!InvInstance::IsValid(slot) || slot->itemID != itemID) {
            continue;
        }
        // Such an item has a single unit, so one instance is cleared and `amount` plays no part.
        if (!slot->invItem->canCarryMultiple) {
            slot->Clear();
            break;
        }
        if (amount >= 1 && slot->count > amount) {
            slot->Clear(amount);
            amount = 0;
        } else {
            int units = slot->count;
            slot->Clear();
            amount -= units;
        }
        if (slot->count > 0 || amount < 1) {
            break;
        }
    }
    Clean();
    InventoryBoxes::Refresh();
}

void InvCollection::DeleteAtIndex(int index, int amount) {
    if (index < 0 || index >= static_cast<int>(invInstances.size())) {
        return;
    }
    // The copied pointer keeps the instance alive after Clean has dropped its slot.
    InstancePtr slot = invInstances[static_cast<size_t>(index)];
    if (!InvInstance::IsValid(slot)) {
        return;
    }
    slot->Clear(amount);
    Clean();
    InventoryBoxes::Refresh();
}

void InvCollection::DeleteAllOfType(int itemID) {
    InventoryManager* inventory = KickStarter::inventoryManager();
    if (!inventory || !inventory->GetItem(itemID)) {
        return;
    }
    for (const InstancePtr& slot : std::vector<InstancePtr>(invInstances)) {
        if (InvInstance::IsValid(slot) && slot->itemID == itemID) {
            slot->Clear();
        }
    }
    Clean();
    InventoryBoxes::Refresh();
}

void InvCollection::DeleteAll() {
    invInstances.clear();
    Clean();
    InventoryBoxes::Refresh();
}

void InvCollection::DeleteAllInCategory(int categoryID) {
    for (auto& slot : invInstances) {
        if (InvInstance::IsValid(slot) && slot->invItem->binID == categoryID) {
            slot = nullptr;
        }
    }
    Clean();
}

void InvCollection::DeleteRecipeIngredients(const Recipe* recipe) {
    if (!recipe) {
        return;
    }
    // The units come out of the slots the recipe names. Clean waits until the loop is done,
    // because closing an emptied slot earlier could shift the indices of the ingredients that
    // follow.
    if (recipe->useSpecificSlots) {
        for (const Ingredient& ingredient : recipe->ingredients) {
            InstancePtr slot = GetInstanceAtIndex(ingredient.CraftingIndex());
            if (slot) {
                slot->SetCount(slot->count - ingredient.Amount());
            }
        }
        Clean();
        InventoryBoxes::Refresh();
        return;
    }
    // Here the position does not matter: the units are taken by item ID, and Delete cleans and
    // refreshes after each ingredient.
    for (const Ingredient& ingredient : recipe->ingredients) {
        Delete(ingredient.itemID, ingredient.Amount());
    }
}

void InvCollection::Transfer(int itemID, InvCollection& from) {
    if (!from.Contains(itemID)) {
        return;
    }
    // Add cleans the source through Finish, which can remove entries from its list, so the loop
    // walks a copy.
    for (const InstancePtr& slot : std::vector<InstancePtr>(from.invInstances)) {
        if (InvInstance::IsValid(slot) && slot->itemID == itemID) {
            Add(slot);
        }
    }
}

void InvCollection::Transfer(int itemID, InvCollection& from, int amount) {
    if (!from.Contains(itemID)) {
        return;
    }
    for (const InstancePtr& slot : std::vector<InstancePtr>(from.invInstances)) {
        if (!InvInstance::IsValid(slot) || slot->itemID != itemID) {
            continue;
        }
        // Marks what each stack contributes. For an amount of 7 with stacks of 5 and 4, the first
        // is marked whole, leaving 2, and the second gives 2, which ends the loop.
        if (slot->count < amount) {
            slot->SetTransferCount(slot->count);
            amount -= slot->count;
        } else {
            slot->SetTransferCount(amount);
            amount = 0;
        }
        Add(slot);
        if (amount <= 0) {
            break;
        }
    }
}

// Walks a copy for the same reason as Transfer, and passes over the gaps.
void InvCollection::TransferAll(InvCollection& from) {
    for (const InstancePtr& slot : std::vector<InstancePtr>(from.invInstances)) {
        if (slot) {
            Add(slot);
        }
    }
}

// Writes item ID, count and the instance's own data, joined by colons, with a bar between records.
// LoadData depends on this order and on these separators.
std::string InvCollection::GetSaveData() const {
    std::vector<std::string> records;
    const bool gapsKept = ReorderingAllowed();
    for (const auto& slot : invInstances) {
        if (InvInstance::IsValid(slot)) {
            records.push_back(std::to_string(slot->itemID) + ":" + std::to_string(slot->count) + ":" +
                              slot->GetSaveData());
        } else if (gapsKept) {
            // The ID of -1 is what LoadData turns back into a gap. Without reordering, gaps are
            // left out.
            records.push_back("-1:0:_:_:_");
        }
    }
    return Platform::Text::Join(records, "|");
}

std::shared_ptr<InvCollection> InvCollection::LoadData(const std::string& data) {
    // The limits are not part of the saved string; for a container, SetInvCollection applies them
    // afterwards.
    auto collection = std::make_shared<InvCollection>();
    if (data.empty()) {
        return collection;
    }
    for (const std::string& record : Platform::Text::Split(data, '|')) {
        auto fields = Platform::Text::Split(record, ':');
        if (fields.size() < 2) {
            continue; // never written: every record holds its count
        }
        auto itemID = Platform::Text::ParseInt(fields[0]);
        if (!itemID) {
            continue;
        }
        if (*itemID == -1) {
            // Added to the list directly, since Insert would refuse a null instance.
            collection->invInstances.push_back(nullptr);
            continue;
        }
        if (*itemID < 0) {
            continue;
        }
        // A record with fewer than five fields gives empty strings for the rest instead of a read
        // past its end.
        auto field = [&fields](size_t i) {
            return i < fields.size() ? fields[i] : std::string();
        };
        int count = Platform::Text::ParseInt(fields[1]).value_or(0);
        auto instance = InvInstance::Make(*itemID, count, field(2), field(3), field(4));
        if (InvInstance::IsValid(instance)) {
            // The current size as index makes Insert append. An index of -1 would put the item
            // into a gap restored just before and so change the saved layout.
            collection->Insert(instance, static_cast<int>(collection->invInstances.size()),
                               OccupiedSlotBehaviour::ShiftItems);
        }
    }
    collection->Clean();
    return collection;
}

} // namespace Tovel
