/*
 * Answers lookups over the project's inventory definitions by scanning the manager's own lists
 * from front to back. Single lookups by ID or name share one helper, which skips null slots and
 * returns null when nothing matches, while category lookups collect each match in list order. The
 * pointers handed out are borrowed: the lists keep the ownership. One query also consults the
 * settings, to decide whether an objective is tracked separately for each player.
 */
#include "core/managers/inventory_manager.h"

#include "actions/action_list_asset.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/tovel_debug.h"

#include <fmt/format.h>

namespace Tovel {

namespace {

// The first match wins, so where two entries share an ID or name the later one is unreachable
// through here. The raw pointer stays valid only while the list, or another shared owner, still
// holds the entry.
template <class T, class Match>
T* FirstOf(const std::vector<std::shared_ptr<T>>& list, Match match) {
    for (const auto& each : list) {
        if (each && match(*each)) {
            return each.get();
        }
    }
    return nullptr;
}

} // namespace

void InventoryManager::Describe(Platform::Type<InventoryManager>& type) {
    FIELDS(type, items, bins, invVars, unhandledCombine, unhandledHotspot, passUnhandledHotspotAsParameter,
           unhandledGive, recipes, documents, objectives);
}
DEFINE_TYPE(InventoryManager)

InvItem* InventoryManager::GetItem(int id) const {
    return FirstOf(items, [id](const InvItem& item) { return item.id == id; });
}

// Compares the whole label exactly, so a difference in case or spacing means no match.
InvItem* InventoryManager::GetItem(const std::string& name) const {
    return FirstOf(items, [&name](const InvItem& item) { return item.label == name; });
}

// An unknown ID gives the same empty text as an item whose label is empty; callers that must tell
// them apart need GetItem.
std::string InventoryManager::GetLabel(int id) const {
    InvItem* item = GetItem(id);
    return item ? item->label : "";
}

// Negative IDs are turned away before the scan, so they mean "no property" even if an entry
// carries one.
InvVar* InventoryManager::GetProperty(int ID) const {
    if (ID < 0) {
        return nullptr;
    }
    return FirstOf(invVars, [ID](const InvVar& property) { return property.id == ID; });
}

// Bins are stored by value, so the result points into the vector itself and dangles once `bins` is
// resized or reordered.
const InvBin* InventoryManager::GetCategory(int categoryID) const {
    for (const InvBin& bin : bins) {
        if (bin.id == categoryID) {
            return &bin;
        }
    }
    return nullptr;
}

std::vector<InvItem*> InventoryManager::GetItemsInCategory(int categoryID) const {
    std::vector<InvItem*> found;
    for (const auto& item : items) {
        if (item && item->binID == categoryID) {
            found.push_back(item.get());
        }
    }
    return found;
}

Document* InventoryManager::GetDocument(int ID) const {
    return FirstOf(documents, [ID](const Document& document) { return document.ID == ID; });
}

std::vector<Document*> InventoryManager::GetDocumentsInCategory(int categoryID) const {
    std::vector<Document*> found;
    for (const auto& document : documents) {
        if (document && document->binID == categoryID) {
            found.push_back(document.get());
        }
    }
    return found;
}

Objective* InventoryManager::GetObjective(int ID) const {
    return FirstOf(objectives, [ID](const Objective& objective) { return objective.ID == ID; });
}

Recipe* InventoryManager::GetRecipe(int id) const {
    return FirstOf(recipes, [id](const Recipe& recipe) { return recipe.id == id; });
}

// Unless switching is allowed, the answer is false before the objective is looked up, so an
// unknown ID is warned about only in projects that switch players.
bool InventoryManager::ObjectiveIsPerPlayer(int objectiveID) const {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings || settings->playerSwitching != PlayerSwitching::Allow) {
        return false;
    }
    if (Objective* objective = GetObjective(objectiveID)) {
        return objective->perPlayer;
    }
    TovelDebug::LogWarning(fmt::format("An Objective with ID={} could not be found.", objectiveID));
    return false;
}

} // namespace Tovel
