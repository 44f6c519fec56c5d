#include "data/inventory/recipe.h"

#include "actions/action_list_asset.h"

namespace Tovel {

void Ingredient::Describe(Platform::Type<Ingredient>& type) {
    FIELDS(type, itemID, amount, slotNumber);
}

void Recipe::Describe(Platform::Type<Recipe>& type) {
    FIELDS(type, label, id, ingredients, resultID, useSpecificSlots, onCreateRecipe, invActionList, actionListOnCreate);
}

} // namespace Tovel
