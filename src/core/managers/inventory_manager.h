/*
 * Declares the asset that owns the inventory, document and objective definitions, and the lookups
 * that hand out pointers into its lists.
 */
#pragma once
/// The item definitions, categories, properties, recipes, documents and objectives.

#include "data/documents/document.h"
#include "data/inventory/inv_item.h"
#include "data/inventory/recipe.h"
#include "data/objectives/objective.h"
#include "platform/object/type.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovel {

class InventoryManager : public Platform::Object {
    DESCRIBED(InventoryManager, Platform::Object)

public:
    InvItem* GetItem(int id) const;
    InvItem* GetItem(const std::string& name) const;
    std::string GetLabel(int id) const;
    InvVar* GetProperty(int ID) const;
    // Read-only, unlike the other lookups, because it points at an element of `bins` and not at a
    // shared object.
    const InvBin* GetCategory(int categoryID) const;
    std::vector<InvItem*> GetItemsInCategory(int categoryID) const;
    Document* GetDocument(int ID) const;
    std::vector<Document*> GetDocumentsInCategory(int categoryID) const;
    Objective* GetObjective(int ID) const;
    Recipe* GetRecipe(int id) const;
    bool ObjectiveIsPerPlayer(int objectiveID) const;

    // Shared ownership keeps each item at a fixed address when the list grows. A slot may be null,
    // and the lookups step over it.
    std::vector<std::shared_ptr<InvItem>> items;
    std::vector<InvBin> bins;
    std::vector<std::shared_ptr<InvVar>> invVars;
    // Plain references beside the owned lists; nothing in the lookups reads them.
    Platform::Ref<ActionListAsset> unhandledCombine;
    Platform::Ref<ActionListAsset> unhandledHotspot;
    bool passUnhandledHotspotAsParameter = false;
    Platform::Ref<ActionListAsset> unhandledGive;
    std::vector<std::shared_ptr<Recipe>> recipes;
    std::vector<std::shared_ptr<Document>> documents;
    std::vector<std::shared_ptr<Objective>> objectives;
};

} // namespace Tovel
