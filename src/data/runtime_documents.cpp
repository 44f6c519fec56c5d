/*
 * Tracks which documents the player has collected, which one is open and the last page read in
 * each. Only IDs are stored; definitions are looked up in the inventory manager when needed, so an
 * ID may no longer have a definition. Opening and closing raise events, and changes to the
 * collection through its add, remove and clear methods refresh the inventory boxes.
 * SavePlayerDocuments writes this state into a player's record as text, and AssignPlayerDocuments
 * reads it back.
 */
#include "data/runtime_documents.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "core/tovel_debug.h"
#include "data/inventory/inventory_boxes.h"
#include "data/save_strings.h"
#include "platform/base/strings.h"
#include "save/player_data.h"

#include <algorithm>

namespace Tovel {

namespace {

Document* Definition(int documentID) {
    InventoryManager* inventory = KickStarter::inventoryManager();
    return inventory ? inventory->GetDocument(documentID) : nullptr;
}

} // namespace

void RuntimeDocuments::Describe(Platform::Type<RuntimeDocuments>& type) {
    FIELDS(type, collectedDocuments);
}
DEFINE_TYPE(RuntimeDocuments)

void RuntimeDocuments::OnInitPersistentEngine() {
    // Resets the ID directly instead of calling CloseDocument, so no close event is raised at
    // engine start.
    activeDocumentID = -1;
    collectedDocuments.clear();
    lastOpenPages.clear();
    GetDocumentsOnStart();
}

// Appends without looking for duplicates, so it relies on the collection having been cleared
// first, as OnInitPersistentEngine does.
void RuntimeDocuments::GetDocumentsOnStart() {
    InventoryManager* inventory = KickStarter::inventoryManager();
    if (!inventory) {
        TovelDebug::LogError("No Inventory Manager found - please use the Tovelkit window to create one.");
        return;
    }
    for (const auto& document : inventory->documents) {
        if (document->carryOnStart) {
            collectedDocuments.push_back(document->ID);
        }
    }
}

// Can be null even when activeDocumentID is 0 or more, if the definition is not found.
Document* RuntimeDocuments::ActiveDocument() const {
    return activeDocumentID < 0 ? nullptr : Definition(activeDocumentID);
}

// Opening the document that is already open raises no events. Going from document 3 to 5 raises
// the close event for 3, then stores 5, then raises the open event for 5.
void RuntimeDocuments::OpenDocument(Document* document) {
    if (!document || document == ActiveDocument()) {
        return;
    }
    CloseDocument();
    activeDocumentID = document->ID;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnHandleDocument(document, true);
    }
}

// A negative ID is ignored and does not close the document that is open.
void RuntimeDocuments::OpenDocument(int documentID) {
    if (documentID >= 0) {
        OpenDocument(Definition(documentID));
    }
}

void RuntimeDocuments::CloseDocument() {
    Document* open = ActiveDocument();
    // An ID without a definition is dropped quietly, as there is no document to pass to the event.
    if (!open) {
        activeDocumentID = -1;
        return;
    }
    // The event is raised before the ID is reset, so during it ActiveDocument() still returns the
    // document being closed.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnHandleDocument(open, false);
    }
    activeDocumentID = -1;
}

bool RuntimeDocuments::DocumentIsInCollection(int ID) const {
    return std::find(collectedDocuments.begin(), collectedDocuments.end(), ID) != collectedDocuments.end();
}

void RuntimeDocuments::AddToCollection(const Document& document) {
    if (!DocumentIsInCollection(document.ID)) {
        collectedDocuments.push_back(document.ID);
    }
    // Refreshes even when the document was already held.
    InventoryBoxes::Refresh();
}

void RuntimeDocuments::RemoveFromCollection(const Document& document) {
    std::erase(collectedDocuments, document.ID);
    InventoryBoxes::Refresh();
}

void RuntimeDocuments::ClearCollection() {
    collectedDocuments.clear();
    InventoryBoxes::Refresh();
}

// A null list and an empty one differ: null returns the whole collection, while an empty list
// matches no category and returns nothing. Filtering also drops IDs that have no definition.
std::vector<int> RuntimeDocuments::GetCollectedDocumentIDs(const std::vector<int>* limitToCategoryIDs) const {
    if (!limitToCategoryIDs) {
        return collectedDocuments;
    }
    std::vector<int> found;
    for (int id : collectedDocuments) {
        Document* document = id >= 0 ? Definition(id) : nullptr;
        if (document && std::find(limitToCategoryIDs->begin(), limitToCategoryIDs->end(), document->binID) !=
                            limitToCategoryIDs->end()) {
            found.push_back(id);
        }
    }
    return found;
}

// Page 1 is the answer both for documents that do not remember their page and for those with no
// stored page.
int RuntimeDocuments::GetLastOpenPage(const Document& document) const {
    if (!document.rememberLastOpenPage) {
        return 1;
    }
    for (const auto& [id, page] : lastOpenPages) {
        if (id == document.ID) {
            return page;
        }
    }
    return 1;
}

void RuntimeDocuments::SetLastOpenPage(const Document& document, int page) {
    if (!document.rememberLastOpenPage) {
        return;
    }
    for (auto& entry : lastOpenPages) {
        if (entry.first == document.ID) {
            entry.second = page;
            return;
        }
    }
    lastOpenPages.emplace_back(document.ID, page);
}

void RuntimeDocuments::SavePlayerDocuments(PlayerData& playerData) const {
    // Tests the definition as well as the ID, so an open document that can no longer be found is
    // saved as -1.
    playerData.activeDocumentID = ActiveDocument() ? activeDocumentID : -1;
    playerData.collectedDocumentData = SaveStrings::JoinInts(collectedDocuments, '|');
    std::string pages;
    for (const auto& [id, page] : lastOpenPages) {
        // Builds entries such as "4:3|9:2", meaning page 3 of document 4 and page 2 of document 9.
        // The separator is added only once there is text before it.
        pages += (pages.empty() ? "" : "|") + std::to_string(id) + ":" + std::to_string(page);
    }
    playerData.lastOpenDocumentPagesData = pages;
}

void RuntimeDocuments::AssignPlayerDocuments(const PlayerData& playerData) {
    collectedDocuments.clear();
    for (int id : SaveStrings::ParseIntList(playerData.collectedDocumentData, '|')) {
        if (id >= 0) {
            collectedDocuments.push_back(id);
        }
    }
    lastOpenPages.clear();
    if (!playerData.lastOpenDocumentPagesData.empty()) {
        for (const std::string& entry : Platform::Text::Split(playerData.lastOpenDocumentPagesData, '|')) {
            auto parts = Platform::Text::Split(entry, ':');
            // Parts after the second are ignored, so "4:3:9" reads as document 4, page 3.
            if (parts.size() < 2) {
                continue;
            }
            auto id = Platform::Text::ParseInt(parts[0]);
            auto page = Platform::Text::ParseInt(parts[1]);
            // Page 1 need not be stored because GetLastOpenPage returns it by default.
            // "4:3|4:5|7:1" therefore leaves a single entry, document 4 at page 5.
            if (!id || *id < 0 || !page || *page <= 1) {
                continue;
            }
            // A repeated ID: the later page wins, as a later write would have.
            auto existing = std::find_if(lastOpenPages.begin(), lastOpenPages.end(),
                                         [&](const auto& pair) { return pair.first == *id; });
            if (existing != lastOpenPages.end()) {
                existing->second = *page;
            } else {
                lastOpenPages.emplace_back(*id, *page);
            }
        }
    }
    // Goes through OpenDocument instead of setting the ID, so listeners are told when a restored
    // document opens.
    OpenDocument(playerData.activeDocumentID);
}

} // namespace Tovel
