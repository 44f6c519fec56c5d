#pragma once
/// The player's inventory at run time: the active player's carried items, the crafting area and the
/// selection (selected, last selected, hovered, highlighted and last clicked instances).

#include "data/inventory/inv_collection.h"
#include "platform/scene/component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tovel {

class Container;
class Menu;
class MenuInventoryBox;
enum class MouseState : int;
struct MainData;
struct PlayerData;
class Recipe;

enum class HighlightType : int { Enable, Disable, PulseOnce, PulseContinually };
enum class HighlightState { None, Normal, Flash, Pulse, On };

class RuntimeInventory : public Platform::Component {
    DESCRIBED(RuntimeInventory, Platform::Component)

public:
    using InstancePtr = std::shared_ptr<InvInstance>;

    RuntimeInventory();

    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
    std::shared_ptr<InvCollection> GetItemsOnStart(int playerID) const;

    void Add(int itemID, int amount = 1, bool selectAfter = false, int playerID = -1,
             bool addToFront = false);
    void Add(const InstancePtr& instance, bool selectAfter = false, int playerID = -1,
             bool addToFront = false);
    void AddToOtherPlayer(const InstancePtr& instance, int playerID, bool addToFront);
    void Replace(int itemID, int itemIDToRemove, int amount);
    void Remove(int itemID);
    void Remove(const InstancePtr& instance);
    void Remove(int itemID, int amount);
    void Remove(const std::string& label, int amount);
    void RemoveFromOtherPlayer(int itemID, int playerID);
    void RemoveFromOtherPlayer(int itemID, int amount, int playerID);
    /// Empties the inventory without Remove events.
    void RemoveAll();

    int GetCount(int itemID) const;
    int GetCount(int itemID, int playerID) const;
    /// The units of the item carried by every player the settings define.
    int GetCountFromAllPlayers(int itemID) const;
    int GetNumberOfItemsCarried(bool includeMultipleInSameSlot = true) const;
    int GetNumberOfItemsCarried(int playerID, bool includeMultipleInSameSlot) const;
    int GetNumberOfItemsCarriedByAllPlayers(bool includeMultipleInSameSlot = true) const;
    int GetNumberOfItemsCarriedInCategory(int categoryID, bool includeMultipleInSameSlot = true) const;
    int GetNumberOfItemsCarriedInCategory(int categoryID, int playerID, bool includeMultipleInSameSlot) const;
    int GetNumberOfItemsCarriedInCategoryByAllPlayers(int categoryID,
                                                      bool includeMultipleInSameSlot = true) const;
    bool IsCarryingItem(int itemID) const;
    bool IsCarryingItem(const InvInstance* instance) const;
    InstancePtr GetInstance(int itemID) const;
    InstancePtr GetInstance(const std::string& label) const;
    std::vector<InstancePtr> GetInstances(int itemID) const;
    InvItem* GetItem(int itemID) const;

    void SelectItem(const InstancePtr& instance, SelectItemMode mode = SelectItemMode::Use);
    void SelectItemByID(int itemID, SelectItemMode mode = SelectItemMode::Use, bool ignoreInventory = false);
    void ReselectLastItem();
    void SetNull();

    void HighlightItem(int itemID, HighlightType type);
    void HighlightItem(const InstancePtr& instance, HighlightType type);
    void HighlightItemOnInstant(int itemID);
    void HighlightItemOffInstant();
    /// Advances the highlight by `deltaTime`; returns the active graphic's opacity, or a negative value
    /// when the normal graphic alone is drawn.
    float StepHighlight(float deltaTime);

    Recipe* CalculateRecipe() const;
    void PerformCrafting(const Recipe* recipe, bool selectAfter);
    /// Moves everything in the crafting area back into the player's inventory.
    void RemoveRecipes();
    void AssignPlayerInventory(std::shared_ptr<InvCollection> collection);
    /// Reads the record's inventory data string into the player's inventory.
    void AssignPlayerInventory(const PlayerData& record);
    virtual bool CanTransferContainerItemsToInventory(Container* container,
                                                      const InvInstance* instance) const;
    virtual std::string GetInventoryCountText() const;
    /// Draws the count of the selected item beside a system-drawn cursor.
    void DrawSelectedInventoryCount();

    void SaveMainData(MainData& mainData) const;
    void LoadMainData(const MainData& mainData);

    InvCollection& PlayerInvCollection() const { return *playerInvCollection; }
    const std::shared_ptr<InvCollection>& SharedPlayerInvCollection() const { return playerInvCollection; }
    InvCollection& CraftingInvCollection() const { return *craftingInvCollection; }
    const InstancePtr& SelectedInstance() const { return selectedInstance; }
    const InstancePtr& LastSelectedInstance() const { return lastSelectedInstance; }
    const InstancePtr& HighlightInstance() const { return highlightInstance; }
    const InstancePtr& HoverInstance() const { return hoverInstance; }
    void SetHoverInstance(InstancePtr instance) { hoverInstance = std::move(instance); }
    /// Hovers a box's slot; whether the hover label names the item follows from the box.
    void SetHoverItem(InstancePtr instance, const MenuInventoryBox& box);
    void ClearHoverItem() { hoverInstance = nullptr; }
    /// Hovers the instance and opens the inventory interaction menus for it, unless scripts open them.
    void ShowInteractions(const InstancePtr& instance);
    /// Routes a click on an inventory box's slot by the box's type; answers whether it was handled.
    bool ProcessInventoryBoxClick(Menu* menu, MenuInventoryBox* box, int slot, MouseState mouseState);
    /// The definitions of the selected, last selected, hovered and last clicked instances; null for none
    /// that is valid.
    InvItem* SelectedItem() const;
    InvItem* LastSelectedItem() const;
    InvItem* HoverItem() const;
    InvItem* LastClickedItem() const;
    std::vector<InvItem*> localItems() const;
    /// Drops the invalid entries at the end of a list of slots, back to the last valid one.
    static std::vector<InstancePtr> RemoveEmptySlots(std::vector<InstancePtr> instances);
    /// Without reordering allowed, drops every invalid entry; otherwise leaves the list as it is.
    static std::vector<InstancePtr> ReorderItems(std::vector<InstancePtr> instances);
    HighlightState GetHighlightState() const { return highlightState; }
    float Pulse() const { return pulse; }

    bool showHoverLabel = true;
    float inventoryPulseSpeed = 1.0f;
    InstancePtr lastClickedInstance;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInitialiseScene();
    void OnInventoryInteract(InvItem* item, int iconID);
    bool ClickInteractionMenuBox(Menu& menu, MenuInventoryBox& box, int slot, MouseState mouseState);
    /// What `count` answers for the inventory of the player: the live one, or the stored one (0 for none).
    int CountFor(int playerID, const std::function<int(const InvCollection&)>& count) const;
    int SumOverPlayers(const std::function<int(const InvCollection&)>& count) const;
    void InsertIntoPlayer(InvCollection& collection, const InstancePtr& instance, bool addToFront,
                          bool selectAfter);

    std::shared_ptr<InvCollection> playerInvCollection;
    std::shared_ptr<InvCollection> craftingInvCollection;
    InstancePtr selectedInstance;
    InstancePtr lastSelectedInstance;
    InstancePtr hoverInstance;
    InstancePtr highlightInstance;
    HighlightState highlightState = HighlightState::None;
    float pulse = 0.0f;
    int pulseDirection = 0;
};

} // namespace Tovel
