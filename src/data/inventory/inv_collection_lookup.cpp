// What a collection holds: counts, look-ups by item, category and property, and the container that
// owns it.

#include "data/inventory/inv_collection.h"

#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "data/inventory/container.h"
#include "data/runtime_inventory.h"

#include <algorithm>

namespace Tovel {

namespace {

using InstancePtr = InvCollection::InstancePtr;

// A slot counts as one unit when the caller wants occupied slots, or when its item cannot be
// carried in multiples, whatever count the instance holds. A stack of 4 gives 4 with the flag set
// and 1 without it.
int Units(const InvInstance& instance, bool includeMultipleInSameSlot) {
    return includeMultipleInSameSlot && instance.GetInvItem()->canCarryMultiple ? instance.Count() : 1;
}

} // namespace

// Stacks of one item may sit in several slots, so the sum runs over the whole list. With stacks of
// 5 and 3 the result is 8, or 2 when units in the same slot are not counted.
int InvCollection::GetCount(int itemID, bool includeMultipleInSameSlot) const {
    int total = 0;
    for (const auto& slot : invInstances) {
        if (InvInstance::IsValid(slot) && slot->itemID == itemID) {
            total += Units(*slot, includeMultipleInSameSlot);
        }
    }
    return total;
}

// A bool argument selects this overload exactly, while an int is taken as an item id:
// `GetCount(false)` counts occupied slots, `GetCount(0)` counts units of item 0.
int InvCollection::GetCount(bool includeMultipleInSameSlot) const {
    int total = 0;
    for (const auto& slot : invInstances) {
        if (InvInstance::IsValid(slot)) {
            total += Units(*slot, includeMultipleInSameSlot);
        }
    }
    return total;
}

// The category is read from the item definition's `binID`, so `IsValid` must come first: it also
// guards against a null slot and a missing item.
int InvCollection::GetCountInCategory(int categoryID, bool includeMultipleInSameSlot) const {
    int total = 0;
    for (const auto& slot : invInstances) {
        if (InvInstance::IsValid(slot) && slot->invItem->binID == categoryID) {
            total += Units(*slot, includeMultipleInSameSlot);
        }
    }
    return total;
}

// Null stands for an index outside the list as well as for an empty or drained slot, so a null
// result does not tell the caller that the index was bad.
InstancePtr InvCollection::GetInstanceAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(invInstances.size())) {
        return nullptr;
    }
    const InstancePtr& slot = invInstances[static_cast<size_t>(index)];
    return InvInstance::IsValid(slot) ? slot : nullptr;
}

// The lowest slot index wins when the item fills several slots. The returned pointer is the slot's
// own instance, so changing its count changes this collection.
InstancePtr InvCollection::GetFirstInstance(int itemID) const {
    for (const auto& slot : invInstances) {
        if (InvInstance::IsValid(slot) && slot->itemID == itemID) {
            return slot;
        }
    }
    return nullptr;
}

// The label is compared exactly, case included.
InstancePtr InvCollection::GetFirstInstance(const std::string& label) const {
    for (const auto& slot : invInstances) {
        if (InvInstance::IsValid(slot) && slot->invItem->label == label) {
            return slot;
        }
    }
    return nullptr;
}

// Results keep slot order, with one entry per stack, and are empty rather than null when nothing
// matches. The vector is new but its pointers are shared with the slots.
std::vector<InstancePtr> InvCollection::GetAllInstances(int itemID) const {
    std::vector<InstancePtr> found;
    for (const auto& slot : invInstances) {
        if (InvInstance::IsValid(slot) && slot->itemID == itemID) {
            found.push_back(slot);
        }
    }
    return found;
}

std::vector<InstancePtr> InvCollection::GetAllInstances(const std::string& label) const {
    std::vector<InstancePtr> found;
    for (const auto& slot : invInstances) {
        if (InvInstance::IsValid(slot) && slot->invItem->label == label) {
            found.push_back(slot);
        }
    }
    return found;
}

std::vector<InstancePtr> InvCollection::GetInstancesInCategory(int categoryID) const {
    std::vector<InstancePtr> found;
    for (const auto& slot : invInstances) {
        if (InvInstance::IsValid(slot) && slot->invItem->binID == categoryID) {
            found.push_back(slot);
        }
    }
    return found;
}

// Each slot adds its value once, regardless of its count: a stack of 4 whose value is 3 adds 3.
// Properties of another type under the same id are passed over.
int InvCollection::GetTotalIntProperty(int propertyID) const {
    int total = 0;
    for (const auto& slot : invInstances) {
        InvVar* property = InvInstance::IsValid(slot) ? slot->GetProperty(propertyID) : nullptr;
        if (property && property->type == VariableType::Integer) {
            total += property->val;
        }
    }
    return total;
}

float InvCollection::GetTotalFloatProperty(int propertyID) const {
    float total = 0.0f;
    for (const auto& slot : invInstances) {
        InvVar* property = InvInstance::IsValid(slot) ? slot->GetProperty(propertyID) : nullptr;
        if (property && property->type == VariableType::Float) {
            total += property->floatVal;
        }
    }
    return total;
}

// Null means the inventory manager is missing or does not know the property. Otherwise the caller
// gets a new object, labelled and typed from the definition, even if no slot carries the property.
std::shared_ptr<InvVar> InvCollection::GetPropertyTotals(int propertyID) const {
    InventoryManager* inventory = KickStarter::inventoryManager();
    InvVar* definition = inventory ? inventory->GetProperty(propertyID) : nullptr;
    if (!definition) {
        return nullptr;
    }
    auto totals = std::make_shared<InvVar>();
    totals->id = definition->id;
    totals->label = definition->label;
    totals->type = definition->type;
    for (const auto& slot : invInstances) {
        InvVar* property = InvInstance::IsValid(slot) ? slot->GetProperty(propertyID) : nullptr;
        if (property) {
            totals->val = property->val;
            totals->floatVal = property->floatVal;
            totals->textVal = property->textVal;
        }
    }
    return totals;
}

// Ownership is decided by address, so a separate collection with the same contents is not the
// player's.
bool InvCollection::IsPlayerInventory() const {
    RuntimeInventory* runtime = KickStarter::runtimeInventory();
    return runtime && &runtime->PlayerInvCollection() == this;
}

Container* InvCollection::GetSourceContainer() const {
    Platform::Registry<Container>* registered = Container::Registered();
    return !registered ? nullptr : registered->Find([this](Container& container) {
        return &container.GetInvCollection() == this;
    });
}

// The search is done by the instance and ignores this collection, so the container returned need
// not be the owner of this one.
Container* InvCollection::GetSourceContainer(const InvInstance* instance) const {
    return InvInstance::IsValid(instance) ? instance->GetSourceContainer() : nullptr;
}

// A missing limit and an empty list both mean no restriction. With a limit of 2 and 5, an item in
// category 3 is blocked and one in category 5 is not; a null item is not reported as blocked.
bool InvCollection::ItemBlockedByCategory(const InvItem* item) const {
    if (!item || !limitToCategoryIDs || limitToCategoryIDs->empty()) {
        return false;
    }
    return std::find(limitToCategoryIDs->begin(), limitToCategoryIDs->end(), item->binID) ==
           limitToCategoryIDs->end();
}

// An item held in two stacks appears twice. The raw pointers are the slots' own `invItem` values
// and pass no ownership to the caller.
std::vector<InvItem*> InvCollection::InvItems() const {
    std::vector<InvItem*> items;
    for (const auto& slot : invInstances) {
        if (InvInstance::IsValid(slot)) {
            items.push_back(slot->invItem);
        }
    }
    return items;
}

} // namespace Tovel
