/*
 * Decides whether the contents of a crafting collection satisfy a recipe. CanBeCrafted first
 * rejects foreign items through HasInvalidItems, then compares either total counts or slot by
 * slot, depending on useSpecificSlots. Required amounts go through Ingredient::Amount, which
 * consults the item definition in the inventory manager, so results depend on that manager being
 * available.
 */
#include "data/inventory/recipe.h"

#include "actions/action_list_asset.h"

namespace Tovel {

void Ingredient::Describe(Platform::Type<Ingredient>& type) {
    FIELDS(type, itemID, amount, slotNumber);
}

void Recipe::Describe(Platform::Type<Recipe>& type) {
    FIELDS(type, label, id, ingredients, resultID, useSpecificSlots, onCreateRecipe, invActionList,
           actionListOnCreate);
}

} // namespace Tovel

#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "data/inventory/inv_collection.h"

#include <algorithm>

namespace Tovel {

// The stored amount counts only for items that can be carried in multiples. An amount of 5 on any
// other item, or on one that cannot be found, is read as 1.
int Ingredient::Amount() const {
    InvItem* item = GetInvItem();
    return item && item->canCarryMultiple ? amount : 1;
}

InvItem* Ingredient::GetInvItem() const {
    InventoryManager* inventory = KickStarter::inventoryManager();
    return inventory ? inventory->GetItem(itemID) : nullptr;
}

// Looks at item kinds only, not at amounts or positions. A recipe without ingredients counts as
// invalid, so it can never be crafted.
bool Recipe::HasInvalidItems(const InvCollection& collection) const {
    if (ingredients.empty()) {
        return true;
    }
    for (const auto& slot : collection.InvInstances()) {
        if (!InvInstance::IsValid(slot)) {
            continue;
        }
        bool named =
            std::any_of(ingredients.begin(), ingredients.end(), [&slot](const Ingredient& ingredient) {
                return ingredient.itemID == slot->ItemID();
            });
        if (!named) {
            return true;
        }
    }
    return false;
}

bool Recipe::CanBeCrafted(const InvCollection& collection) const {
    if (HasInvalidItems(collection)) {
        return false;
    }
    // When position does not matter, having more than the required amount is fine.
    if (!useSpecificSlots) {
        return std::all_of(ingredients.begin(), ingredients.end(),
                           [&collection](const Ingredient& ingredient) {
                               return collection.GetCount(ingredient.itemID, true) >= ingredient.Amount();
                           });
    }
    // The range covers both the collection and the furthest ingredient. With two slots in the
    // collection and an ingredient in slot number 4, last becomes 3, so the missing ingredient is
    // noticed.
    int last = static_cast<int>(collection.InvInstances().size()) - 1;
    for (const Ingredient& ingredient : ingredients) {
        last = std::max(last, ingredient.CraftingIndex());
    }
    if (last < 0) {
        return false;
    }
    // Each index must agree on both sides: an item needs a matching ingredient, and an ingredient
    // needs an item. An index with neither passes. A slot holding 3 satisfies an amount of 2.
    for (int i = 0; i <= last; ++i) {
        const Ingredient* ingredient = GetIngredientForIndex(i);
        auto slot = collection.GetInstanceAtIndex(i);
        if (slot) {
            if (!ingredient || ingredient->itemID != slot->ItemID() || slot->Count() < ingredient->Amount()) {
                return false;
            }
        } else if (ingredient) {
            return false;
        }
    }
    return true;
}

// If two ingredients name the same slot, the first is returned. The pointer refers into
// ingredients and is invalid once that vector reallocates.
const Ingredient* Recipe::GetIngredientForIndex(int index) const {
    for (const Ingredient& ingredient : ingredients) {
        if (ingredient.CraftingIndex() == index) {
            return &ingredient;
        }
    }
    return nullptr;
}

bool Recipe::RequiresItem(const InvItem* item) const {
    return item && std::any_of(ingredients.begin(), ingredients.end(), [item](const Ingredient& ingredient) {
               return ingredient.itemID == item->id;
           });
}

} // namespace Tovel
