/*
 * Lets action lists collect, check and open documents, and set or branch on objectives.
 * Definitions come from the inventory manager, while what has been collected, opened or reached is
 * kept by the runtime documents and runtime objectives. The actions look these managers up when
 * they run and fall back to doing nothing, or to a default answer, when one is absent. The checks
 * choose how the list continues, and opening a document can hold it until the reader moves on.
 */
#include "actions/library/documents/document_actions.h"

#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "data/documents/document.h"
#include "data/objectives/objective.h"
#include "data/runtime_documents.h"
#include "data/runtime_objectives.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"

namespace Tovel {

namespace {

Document* FindDocument(int id) {
    InventoryManager* inventory = KickStarter::inventoryManager();
    return inventory ? inventory->GetDocument(id) : nullptr;
}

Objective* FindObjective(int id) {
    InventoryManager* inventory = KickStarter::inventoryManager();
    return inventory ? inventory->GetObjective(id) : nullptr;
}

/// The player an objective is read or set for: a given one only for objectives kept per player.
int PlayerFor(int objectiveID, bool setPlayer, int playerID) {
    InventoryManager* inventory = KickStarter::inventoryManager();
    // Returns -1 for "no particular player". With playerID 2 the result is 2 only if setPlayer is
    // on and the objective is kept per player; an objective shared by all gives -1.
    return setPlayer && inventory && inventory->ObjectiveIsPerPlayer(objectiveID) ? playerID : -1;
}

// Null means either that there are no runtime objectives or that the lookup gave no state; both
// checks below treat the two alike.
ObjectiveState* CurrentState(int objectiveID, bool setPlayer, int playerID) {
    RuntimeObjectives* objectives = KickStarter::runtimeObjectives();
    if (!objectives) {
        return nullptr;
    }
    int player = PlayerFor(objectiveID, setPlayer, playerID);
    return player >= 0 ? objectives->GetObjectiveState(objectiveID, player)
                       : objectives->GetObjectiveState(objectiveID);
}

} // namespace

void ActionDocumentCollection::Describe(Platform::Type<ActionDocumentCollection>& type) {
    FIELDS(type, documentID, parameterID, documentCollectionMethod);
}
DEFINE_TYPE(ActionDocumentCollection)

void ActionDocumentCollection::AssignValues(const Parameters* parameters) {
    runtimeDocumentID = Assign::DocumentID(parameters, parameterID, documentID);
}

float ActionDocumentCollection::Run() {
    Document* document = FindDocument(runtimeDocumentID);
    RuntimeDocuments* documents = KickStarter::runtimeDocuments();
    // An ID that matches no document, or a lookup without an inventory manager, arrives here as
    // null and ends the action quietly.
    if (!document || !documents) {
        return 0.0f;
    }
    switch (documentCollectionMethod) {
    case DocumentCollectionMethod::Add:
        documents->AddToCollection(*document);
        break;
    case DocumentCollectionMethod::Remove:
        documents->RemoveFromCollection(*document);
        break;
    case DocumentCollectionMethod::Clear:
        documents->ClearCollection();
        break;
    }
    return 0.0f;
}

void ActionDocumentCheck::Describe(Platform::Type<ActionDocumentCheck>& type) {
    FIELDS(type, documentID, parameterID);
}
DEFINE_TYPE(ActionDocumentCheck)

void ActionDocumentCheck::AssignValues(const Parameters* parameters) {
    runtimeDocumentID = Assign::DocumentID(parameters, parameterID, documentID);
}

bool ActionDocumentCheck::CheckCondition() {
    RuntimeDocuments* documents = KickStarter::runtimeDocuments();
    // Without runtime documents the answer is false, the same as for a document that has not been
    // collected.
    return documents && documents->DocumentIsInCollection(runtimeDocumentID);
}

void ActionDocumentOpen::Describe(Platform::Type<ActionDocumentOpen>& type) {
    FIELDS(type, documentID, parameterID, addToCollection);
}
DEFINE_TYPE(ActionDocumentOpen)

void ActionDocumentOpen::AssignValues(const Parameters* parameters) {
    // The document itself is resolved here, not just its ID, because Run and Skip compare it with
    // the active document.
    runtimeDocument = FindDocument(Assign::DocumentID(parameters, parameterID, documentID));
}

// The first call opens the document; with willWait, later calls only check whether it is still the
// one being shown. Closing it or opening a different one ends the wait.
float ActionDocumentOpen::Run() {
    RuntimeDocuments* documents = KickStarter::runtimeDocuments();
    if (!runtimeDocument || !documents) {
        return 0.0f;
    }
    if (!isRunning) {
        if (addToCollection) {
            documents->AddToCollection(*runtimeDocument);
        }
        documents->OpenDocument(runtimeDocument);
        if (willWait) {
            // isRunning is set only when waiting, so without a wait every run opens the document
            // afresh.
            isRunning = true;
            return defaultPauseTime;
        }
        return 0.0f;
    }
    if (documents->ActiveDocument() == runtimeDocument) {
        return defaultPauseTime;
    }
    isRunning = false;
    return 0.0f;
}

void ActionDocumentOpen::Skip() {
    RuntimeDocuments* documents = KickStarter::runtimeDocuments();
    if (!runtimeDocument || !documents) {
        return;
    }
    if (addToCollection) {
        documents->AddToCollection(*runtimeDocument);
    }
    // A skipped list does not leave the reader open.
    if (!willWait) {
        documents->OpenDocument(runtimeDocument);
    } else if (documents->ActiveDocument() == runtimeDocument) {
        documents->CloseDocument();
    }
}

void ActionObjectiveSet::Describe(Platform::Type<ActionObjectiveSet>& type) {
    FIELDS(type, objectiveID, newStateID, selectAfter, setPlayer, playerID);
}
DEFINE_TYPE(ActionObjectiveSet)

float ActionObjectiveSet::Run() {
    RuntimeObjectives* objectives = KickStarter::runtimeObjectives();
    if (!objectives) {
        return 0.0f;
    }
    // A negative result means that the objective is not set for a given player, so the general
    // call is used.
    int player = PlayerFor(objectiveID, setPlayer, playerID);
    if (player >= 0) {
        objectives->SetObjectiveStateForPlayer(objectiveID, newStateID, player);
    } else {
        objectives->SetObjectiveState(objectiveID, newStateID, selectAfter);
    }
    // So that objective lists show the change at once.
    for (Menu* menu : PlayerMenus::GetMenus(true)) {
        menu->Recalculate();
    }
    return 0.0f;
}

void ActionObjectiveCheck::Describe(Platform::Type<ActionObjectiveCheck>& type) {
    FIELDS(type, objectiveID, setPlayer, playerID, numSockets);
}
DEFINE_TYPE(ActionObjectiveCheck)

int ActionObjectiveCheck::GetNextOutputIndex() {
    Objective* objective = FindObjective(objectiveID);
    if (numSockets <= 0 || !objective) {
        return -1;
    }
    ObjectiveState* state = CurrentState(objectiveID, setPlayer, playerID);
    if (!state) {
        return 0;
    }
    for (int i = 0; i < objective->NumStates(); i++) {
        if (objective->states[i].ID == state->ID) {
            return i + 1;
        }
    }
    return 0;
}

void ActionObjectiveCheckType::Describe(Platform::Type<ActionObjectiveCheckType>& type) {
    FIELDS(type, objectiveID, setPlayer, playerID, numSockets);
}
DEFINE_TYPE(ActionObjectiveCheckType)

int ActionObjectiveCheckType::GetNextOutputIndex() {
    if (!FindObjective(objectiveID)) {
        return 0;
    }
    ObjectiveState* state = CurrentState(objectiveID, setPlayer, playerID);
    return state ? static_cast<int>(state->stateType) : 0;
}

} // namespace Tovel
