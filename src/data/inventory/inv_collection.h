#pragma once
/// An ordered list of inventory slots: the player's inventory, the crafting area and every container each
/// own one. Every change keeps its invariants: no slot past the slot limit, empty slots held as null, the
/// last slot occupied, and empty slots at all only where the collection can be reordered. A move raises
/// Remove on the origin before Add on the target.

#include "data/inventory/inv_instance.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tovel {

class Container;
class Recipe;

enum class OccupiedSlotBehaviour { ShiftItems, SwapItems, FailTransfer, Overwrite };

class InvCollection {
public:
    using InstancePtr = std::shared_ptr<InvInstance>;
    using Placement = std::function<InstancePtr(const InstancePtr&)>;

    InvCollection() = default;
    /// Single-carry items add one unit, others their starting count in stacks of at most `maxCount`.
    static std::shared_ptr<InvCollection> FromItems(const std::vector<InvItem*>& items);
    static std::shared_ptr<InvCollection> FromInstances(const std::vector<InstancePtr>& instances);
    static std::shared_ptr<InvCollection> FromContainer(const Container& container);

    InstancePtr Add(const InstancePtr& instance);
    InstancePtr AddToEnd(const InstancePtr& instance);
    InstancePtr Insert(const InstancePtr& instance, int index, OccupiedSlotBehaviour behaviour);
    /// Places the units `place` meant to move again and again until none is left or a call moves none,
    /// since one call merges only what fits one stack. Returns what the first call returned.
    static InstancePtr PlaceAllUnits(const InstancePtr& instance, const Placement& place);
    bool CanAccept(const InstancePtr& instance, int slot, OccupiedSlotBehaviour behaviour) const;

    bool Contains(int itemID) const;
    bool Contains(const InstancePtr& instance) const;
    int IndexOf(const InvInstance* instance) const;
    void Clean();
    bool CanReorder() const;

    void Delete(const InstancePtr& instance);
    void Delete(const InstancePtr& instance, int amount);
    void Delete(int itemID, int amount);
    void DeleteAtIndex(int index, int amount);
    void DeleteAllOfType(int itemID);
    void DeleteAll();
    void DeleteAllInCategory(int categoryID);
    void DeleteRecipeIngredients(const Recipe* recipe);
    void Transfer(int itemID, InvCollection& from);
    void Transfer(int itemID, InvCollection& from, int amount);
    void TransferAll(InvCollection& from);

    int GetCount(int itemID, bool includeMultipleInSameSlot = true) const;
    int GetCount(bool includeMultipleInSameSlot = true) const;
    int GetCountInCategory(int categoryID, bool includeMultipleInSameSlot = true) const;
    InstancePtr GetInstanceAtIndex(int index) const;
    InstancePtr GetFirstInstance(int itemID) const;
    InstancePtr GetFirstInstance(const std::string& label) const;
    std::vector<InstancePtr> GetAllInstances(int itemID) const;
    std::vector<InstancePtr> GetAllInstances(const std::string& label) const;
    std::vector<InstancePtr> GetInstancesInCategory(int categoryID) const;
    int GetTotalIntProperty(int propertyID) const;
    float GetTotalFloatProperty(int propertyID) const;
    std::shared_ptr<InvVar> GetPropertyTotals(int propertyID) const;

    bool IsPlayerInventory() const;
    Container* GetSourceContainer() const;
    Container* GetSourceContainer(const InvInstance* instance) const;
    bool ItemBlockedByCategory(const InvItem* item) const;

    const std::vector<InstancePtr>& InvInstances() const { return invInstances; }
    std::vector<InvItem*> InvItems() const;
    int MaxSlots() const { return maxSlots; }
    void SetMaxSlots(int value) { maxSlots = value; }
    void SetCategoryLimit(std::optional<std::vector<int>> categoryIDs) {
        limitToCategoryIDs = std::move(categoryIDs);
    }

    /// The inventory data string: one "item:count:properties:disabled:combines" record per slot.
    std::string GetSaveData() const;
    /// Reads what can be read; a damaged record is skipped.
    static std::shared_ptr<InvCollection> LoadData(const std::string& data);

private:
    /// Whether `instance` can join the slot: empty, or a stack of the same item with room for what moves.
    bool SlotAccepts(const InstancePtr& slot, const InvInstance& incoming) const;
    void Finish(InvCollection* origin);

    int maxSlots = 0;
    std::vector<InstancePtr> invInstances;
    std::optional<std::vector<int>> limitToCategoryIDs;
};

} // namespace Tovel
