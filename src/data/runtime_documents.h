#pragma once
/// The documents the active player holds, the one being read, and the last page read of each document
/// that remembers it. Page numbers count from 1.

#include "platform/scene/component.h"

#include <string>
#include <vector>

namespace Tovel {

class Document;
struct PlayerData;

class RuntimeDocuments : public Platform::Component {
    DESCRIBED(RuntimeDocuments, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
    void GetDocumentsOnStart();

    void OpenDocument(Document* document);
    void OpenDocument(int documentID);
    void CloseDocument();
    Document* ActiveDocument() const;

    bool DocumentIsInCollection(int ID) const;
    void AddToCollection(const Document& document);
    void RemoveFromCollection(const Document& document);
    void ClearCollection();
    /// Without a category list, every collected ID; with one, those of the listed categories.
    std::vector<int> GetCollectedDocumentIDs(const std::vector<int>* limitToCategoryIDs = nullptr) const;

    int GetLastOpenPage(const Document& document) const;
    void SetLastOpenPage(const Document& document, int page);

    void SavePlayerDocuments(PlayerData& playerData) const;
    void AssignPlayerDocuments(const PlayerData& playerData);

    std::vector<int> collectedDocuments;
    /// Document ID and page number, in the order first stored; a later page for an ID replaces it.
    std::vector<std::pair<int, int>> lastOpenPages;

private:
    int activeDocumentID = -1;
};

} // namespace Tovel
