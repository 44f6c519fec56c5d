#pragma once
/// One occupied inventory slot at run time: a count of one item definition, with the instance's own
/// property values and its own record of switched-off interactions. Held by `std::shared_ptr`.
///
/// Apart from a swap, an instance never moves between collections itself: the units that move are split
/// off into a new transfer instance, which shares the property list, the switched-off sets, the cursor icon
/// and the matched interactions with its origin.

#include "data/inventory/inv_item.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovel {

class Container;
class InvCollection;
struct ContainerItem;
struct InvInstance;

enum class SelectItemMode { Use, Give };
enum class InventoryEventType { Add, Remove, Select, Deselect };

/// The carried instances that match an instance's (or a hotspot's) combine interactions.
struct MatchingInvInteractionData {
    std::vector<std::shared_ptr<InvInstance>> invInstances;
    std::vector<int> invInteractionIndices;
    std::vector<SelectItemMode> selectItemModes;

    int NumMatchingInteractions() const { return static_cast<int>(invInstances.size()); }
    /// The combine-interaction index of entry `i`, or -1 out of range.
    int GetInvInteractionIndex(int i) const;
    /// Nothing out of range.
    void SetSelectItemMode(int i, SelectItemMode mode);
};

struct InvInstance : public std::enable_shared_from_this<InvInstance> {
public:
    InvInstance() = default;
    InvInstance(InvItem* item, int count);
    /// Copies are made with `CopyOf`, which shares what the halves of a split stack share.
    InvInstance(const InvInstance&) = delete;
    InvInstance& operator=(const InvInstance&) = delete;
    static std::shared_ptr<InvInstance> Make(InvItem* item, int count);
    static std::shared_ptr<InvInstance> Make(int itemID, int count);
    static std::shared_ptr<InvInstance> Make(const std::string& itemName, int count);
    static std::shared_ptr<InvInstance> Make(const ContainerItem& entry);
    /// As `Make(itemID, count)`, then the three saved fields are applied.
    static std::shared_ptr<InvInstance> Make(int itemID, int count, const std::string& propertyData,
                                             const std::string& disabledInteractionData,
                                             const std::string& disabledCombineData);
    /// A copy that shares the origin's property list, switched-off sets, cursor icon and matches.
    static std::shared_ptr<InvInstance> CopyOf(const InvInstance& other);

    static bool IsValid(const InvInstance* instance);
    static bool IsValid(const std::shared_ptr<InvInstance>& instance) { return IsValid(instance.get()); }

    int Count() const { return count; }
    void SetCount(int value);
    /// `count` while the stored value is below 1.
    int TransferCount() const;
    void SetTransferCount(int value);
    int StoredTransferCount() const { return transferCount; }
    int ItemID() const { return itemID; }
    InvItem* GetInvItem() const { return invItem; }
    CursorIcon* GetCursorIcon() const { return cursorIcon.get(); }
    SelectItemMode GetSelectItemMode() const { return selectItemMode; }
    void SetSelectItemMode(SelectItemMode mode);
    int LastInteractionIndex() const { return lastInteractionIndex; }
    void SetLastInteractionIndex(int value) { lastInteractionIndex = value; }
    bool CanBeAnimated() const { return canBeAnimated; }
    const std::vector<InvInteraction*>& Interactions() const { return enabledInteractions; }
    const std::vector<InvCombineInteraction*>& CombineInteractions() const {
        return enabledCombineInteractions;
    }
    const std::vector<std::shared_ptr<InvVar>>& InvVars() const;

    int Capacity() const;
    ItemStackingMode GetItemStackingMode() const;
    bool CanStack() const;
    void AddStack();
    void RemoveStack();
    int GetInventoryDisplayCount() const;
    bool IsPartialTransform() const;
    InvVar* GetProperty(int propertyID) const;
    InvVar* GetProperty(const std::string& label) const;

    /// Splits off the marked units (all, when none are marked) and announces their removal.
    std::shared_ptr<InvInstance> CreateTransferInstance();
    void Clear();
    /// Takes `amount` units, at most the count; 0 or less takes every unit.
    void Clear(int amount);
    InvCollection* GetSource() const;
    Container* GetSourceContainer() const;
    void Select(SelectItemMode mode = SelectItemMode::Use);
    void Deselect();

    /// The item property string, then the two switched-off lists, as saved in a slot record.
    std::string GetSaveData() const;
    std::string GetPropertySaveData() const;
    void LoadPropertyData(const std::string& data);
    void LoadDisabledInteractionData(const std::string& data);
    void LoadDisabledCombineData(const std::string& data);

    // Interactions: using, examining, combining and the interaction cycle.
    void Use(bool selectIfUnhandled = true);
    void Use(int iconID);
    void Examine();
    void Combine(const std::shared_ptr<InvInstance>& other, bool allowSelfCombining = false);
    /// Uses a copy of the instance with the icon of its first enabled use interaction.
    void RunDefaultInteraction();
    int GetFirstStandardIcon() const;
    void SetInteractionState(int ID, bool state, bool useCursorID);
    void SetCombineInteractionState(int ID, bool state, bool useItemID);
    MatchingInvInteractionData* GetMatchingInvInteractionData(bool rebuild);
    int GetNextInteraction(int i);
    int GetPreviousInteraction(int i);
    /// The item that the player's cycled interaction combines this one with, or -1 on a use position.
    int GetActiveInvButtonID();
    /// In the cursor-cycling mode, selects the carried item that the cycled position names, or deselects.
    void RestoreInteraction();

    // Labels: the words around the item's name in the hover label.
    std::string GetFullLabel(int languageNumber);
    /// The words before a hovered item's name; `cursorID` below 0 means the cursor's selected icon.
    std::string GetLabelPrefix(int languageNumber, int cursorID);
    /// This selected item's words for using (or, with `canGive`, giving) it on something else.
    std::string GetHotspotPrefixLabel(int languageNumber, bool canGive);

private:
    void Build(InvItem* item, int count);
    void RebuildEnabledInteractions();
    void RebuildEnabledCombineInteractions();
    void ComputeCanBeAnimated();
    void Announce(InventoryEventType type, InvCollection* collection, int amount);

    int itemID = -1;
    int count = 0;
    int transferCount = 0;
    InvItem* invItem = nullptr;
    std::shared_ptr<std::vector<std::shared_ptr<InvVar>>> invVars;
    std::shared_ptr<CursorIcon> cursorIcon;
    std::shared_ptr<std::shared_ptr<MatchingInvInteractionData>> matchingInvInteractionData;
    int lastInteractionIndex = 0;
    SelectItemMode selectItemMode = SelectItemMode::Use;
    bool canBeAnimated = false;
    /// Insertion-ordered sets: their order is the saved order.
    std::shared_ptr<std::vector<int>> disabledInteractionIDs;
    std::shared_ptr<std::vector<int>> disabledCombineIDs;
    std::vector<InvInteraction*> enabledInteractions;
    std::vector<InvCombineInteraction*> enabledCombineInteractions;

    friend class InvCollection;
};

} // namespace Tovel
