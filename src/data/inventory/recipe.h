#pragma once
/// A crafting recipe: the ingredients that, placed in the crafting area, make a new item.

#include "platform/object/type.h"

#include <string>
#include <vector>

namespace Tovel {

class ActionListAsset;
class InvCollection;
class InvItem;

enum class OnCreateRecipe { JustMoveToInventory, SelectItem, RunActionList };

struct Ingredient {
    static void Describe(Platform::Type<Ingredient>& type);

    int ItemID() const { return itemID; }
    /// The crafting-area slot index the ingredient must lie in.
    int CraftingIndex() const { return slotNumber - 1; }
    /// 1 for an item that cannot carry multiple.
    int Amount() const;
    InvItem* GetInvItem() const;

    int itemID = 0;
    int amount = 1;
    int slotNumber = 1;
};

class Recipe {
public:
    static void Describe(Platform::Type<Recipe>& type);

    bool CanBeCrafted(const InvCollection& collection) const;
    bool HasInvalidItems(const InvCollection& collection) const;
    const Ingredient* GetIngredientForIndex(int index) const;
    bool RequiresItem(const InvItem* item) const;

    std::string label;
    int id = 0;
    std::vector<Ingredient> ingredients;
    int resultID = 0;
    bool useSpecificSlots = false;
    OnCreateRecipe onCreateRecipe = OnCreateRecipe::JustMoveToInventory;
    Platform::Ref<ActionListAsset> invActionList;
    Platform::Ref<ActionListAsset> actionListOnCreate;
};

} // namespace Tovel
