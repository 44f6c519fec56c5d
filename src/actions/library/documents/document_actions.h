/*
 * Script actions that name a document or an objective by its ID. The document actions pair that
 * public ID with a parameterID and a private runtime member, and override AssignValues to receive
 * the parameters of the list. The objective actions do neither, so they work from their authored
 * fields alone. Actions that change something do so in Run, while the checks only pick an output:
 * the document check through CheckCondition, the objective checks through GetNextOutputIndex
 * because they can have more than two ways out.
 */
#pragma once
/// Collecting, testing and opening documents, and setting and testing objectives.

#include "actions/action.h"

namespace Tovel {

class Document;

class ActionDocumentCollection : public Action {
    DESCRIBED(ActionDocumentCollection, Action)

public:
    enum class DocumentCollectionMethod { Add, Remove, Clear };

    ActionDocumentCollection()
        : Action(ActionCategory::Document, "Add or remove", "Adds or removes a document, or removes all.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    int documentID = 0;
    int parameterID = -1;
    DocumentCollectionMethod documentCollectionMethod = DocumentCollectionMethod::Add;

private:
    // Kept apart from documentID so that a value from a parameter need not overwrite the authored
    // one.
    int runtimeDocumentID = 0;
};

/// Output 0 when the player has the document.
class ActionDocumentCheck : public ActionCheck {
    DESCRIBED(ActionDocumentCheck, ActionCheck)

public:
    ActionDocumentCheck()
        : ActionCheck(ActionCategory::Document, "Check", "Tests whether the player has a document.") {}
    void AssignValues(const Parameters* parameters) override;
    bool CheckCondition() override;

    int documentID = 0;
    int parameterID = -1;

private:
    int runtimeDocumentID = 0;
};

class ActionDocumentOpen : public Action {
    DESCRIBED(ActionDocumentOpen, Action)

public:
    ActionDocumentOpen() : Action(ActionCategory::Document, "Open", "Opens a document for reading.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    int documentID = 0;
    int parameterID = -1;
    bool addToCollection = false;

private:
    // A plain pointer that starts null. This class declares no destructor to free it, so it does
    // not own the document.
    Document* runtimeDocument = nullptr;
};

class ActionObjectiveSet : public Action {
    DESCRIBED(ActionObjectiveSet, Action)

public:
    ActionObjectiveSet() : Action(ActionCategory::Objective, "Set state", "Sets an objective's state.") {}
    float Run() override;

    int objectiveID = 0;
    int newStateID = 0;
    bool selectAfter = false;
    bool setPlayer = false;
    int playerID = 0;
};

/// Output 0 for an objective with no state yet, output k for its k-th state.
class ActionObjectiveCheck : public Action {
    DESCRIBED(ActionObjectiveCheck, Action)

public:
    ActionObjectiveCheck()
        : Action(ActionCategory::Objective, "Check state", "Branches on an objective's state.") {}
    int NumSockets() const override { return numSockets; }
    int GetNextOutputIndex() override;

    int objectiveID = 0;
    bool setPlayer = false;
    int playerID = 0;
    // Has to be one more than the number of states to branch on: three states use outputs 0 to 3,
    // so four sockets. The default of 2 has room for "no state" and one state.
    int numSockets = 2;
};

/// Output 0 for an objective with no state, else the state's type: Active 1, Complete 2, Fail 3.
class ActionObjectiveCheckType : public Action {
    DESCRIBED(ActionObjectiveCheckType, Action)

public:
    ActionObjectiveCheckType()
        : Action(ActionCategory::Objective, "Check state type",
                 "Branches on the type of an objective's state.") {}
    int NumSockets() const override { return numSockets; }
    int GetNextOutputIndex() override;

    int objectiveID = 0;
    bool setPlayer = false;
    int playerID = 0;
    // Outputs 0 to 3 need four sockets; with fewer, Fail's output 3 would have none.
    int numSockets = 4;
};

} // namespace Tovel
