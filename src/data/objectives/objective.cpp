/*
 * Defines quest objectives with numbered states and tracks which state a running instance is in.
 * An ObjectiveInstance looks up its Objective by ID in the inventory manager and keeps a plain
 * pointer to it, so it depends on that definition staying alive. SetCurrentStateID checks the
 * locks, then that the new state exists, then stores it and raises an event. SaveData and
 * FromSaveData turn an instance into text and back. Translated titles, labels and descriptions go
 * through one shared helper.
 */
#include "data/objectives/objective.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "core/tovel_debug.h"
#include "data/runtime_languages.h"
#include "platform/base/strings.h"
#include "platform/scene/scene_object.h"

#include <fmt/format.h>

namespace Tovel {

namespace {

// Falls back to the untranslated text when there is no RuntimeLanguages object.
std::string Translate(const std::string& text, int lineID, int language) {
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    return languages ? languages->GetTranslation(text, lineID, language, Tovel_TextType::Objective) : text;
}

// Writes the placeholder into the caller's own string and returns a reference to it, which is why
// Label() and Title() cannot be const.
const std::string& Untitled(std::string& text) {
    if (text.empty()) {
        text = "(Untitled)";
    }
    return text;
}

// Walks the list once and steps up on each match: 0, 1, 3 gives 2, and an empty list gives 0.
int NextID(const std::vector<int>& idArray) {
    int id = 0;
    for (int existing : idArray) {
        if (existing == id) {
            ++id;
        }
    }
    return id;
}

} // namespace

void ObjectiveState::Describe(Platform::Type<ObjectiveState>& type) {
    FIELDS(type, ID, label, labelLineID, description, descriptionLineID, stateType);
}

// In the initialisers the names in parentheses are the parameters, which hide the members of the
// same name.
ObjectiveState::ObjectiveState(int ID, std::string label, ObjectiveStateType stateType)
    : ID(ID), label(std::move(label)), stateType(stateType) {}

ObjectiveState::ObjectiveState(const std::vector<int>& idArray) : ID(NextID(idArray)) {}

const std::string& ObjectiveState::Label() {
    return Untitled(label);
}

std::string ObjectiveState::GetLabel(int languageNumber) {
    return Translate(Label(), labelLineID, languageNumber);
}

std::string ObjectiveState::GetDescription(int languageNumber) {
    return Translate(description, descriptionLineID, languageNumber);
}

// Each enumerator returns from its own case, so the final false is reached only by a value outside
// the enum.
bool ObjectiveState::DisplayTypeMatches(ObjectiveDisplayType displayType) const {
    switch (displayType) {
    case ObjectiveDisplayType::All:
        return true;
    case ObjectiveDisplayType::ActiveOnly:
        return stateType == ObjectiveStateType::Active;
    case ObjectiveDisplayType::CompleteOnly:
        return stateType == ObjectiveStateType::Complete;
    case ObjectiveDisplayType::FailedOnly:
        return stateType == ObjectiveStateType::Fail;
    }
    return false;
}

// Index 0 is the label and any other index the description. GetTranslationID must split the
// indices the same way, or a text would be paired with the wrong line ID.
std::string ObjectiveState::GetTranslatableString(int index) {
    return index == 0 ? Label() : description;
}

int ObjectiveState::GetTranslationID(int index) {
    return index == 0 ? labelLineID : descriptionLineID;
}

void Objective::Describe(Platform::Type<Objective>& type) {
    FIELDS(type, ID, title, titleLineID, description, descriptionLineID, perPlayer, texture, states,
           lockStateWhenComplete, lockStateWhenFail);
}

// Delegates with an empty list, so even a default objective has ID 0 and the two starting states.
Objective::Objective() : Objective(std::vector<int>{}) {}

Objective::Objective(const std::vector<int>& idArray) : ID(NextID(idArray)) {
    states.emplace_back(0, "Started", ObjectiveStateType::Active);
    states.emplace_back(1, "Completed", ObjectiveStateType::Complete);
}

// Searches by ID, not by position. The pointer refers into the states vector, so adding or
// removing states can leave it dangling.
ObjectiveState* Objective::GetState(int stateID) {
    for (ObjectiveState& state : states) {
        if (state.ID == stateID) {
            return &state;
        }
    }
    return nullptr;
}

const std::string& Objective::Title() {
    return Untitled(title);
}

std::string Objective::GetTitle(int languageNumber) {
    return Translate(Title(), titleLineID, languageNumber);
}

std::string Objective::GetDescription(int languageNumber) {
    return Translate(description, descriptionLineID, languageNumber);
}

std::string Objective::GetTranslatableString(int index) {
    return index == 0 ? Title() : description;
}

int Objective::GetTranslationID(int index) {
    return index == 0 ? titleLineID : descriptionLineID;
}

// The starting state is stored without checking that the objective has it, and no event is raised.
// CurrentState() returns null if it does not exist.
ObjectiveInstance::ObjectiveInstance(int objectiveID, int startingStateID) : currentStateID(startingStateID) {
    if (InventoryManager* inventory = KickStarter::inventoryManager()) {
        linkedObjective = inventory->GetObjective(objectiveID);
    }
}

ObjectiveInstance ObjectiveInstance::FromSaveData(const std::string& saveData) {
    ObjectiveInstance instance;
    auto parts = Platform::Text::Split(saveData, ':');
    if (parts.size() != 2) {
        return instance;
    }
    if (auto objectiveID = Platform::Text::ParseInt(parts[0])) {
        if (InventoryManager* inventory = KickStarter::inventoryManager()) {
            instance.linkedObjective = inventory->GetObjective(*objectiveID);
        }
    }
    // The two halves are read independently: "3:x" still looks up objective 3 but falls back to
    // state 0.
    instance.currentStateID = Platform::Text::ParseInt(parts[1]).value_or(0);
    return instance;
}

ObjectiveState* ObjectiveInstance::CurrentState() const {
    return linkedObjective ? linkedObjective->GetState(currentStateID) : nullptr;
}

void ObjectiveInstance::SetCurrentStateID(int value) {
    if (!linkedObjective) {
        return;
    }
    // The lock depends on the state being left, not the one requested. With the default flags,
    // going from 0 to 1 (Completed) works, but going back to 0 is refused and logged. Asking for
    // the current state again returns silently.
    if (ObjectiveState* current = CurrentState()) {
        bool complete =
            current->stateType == ObjectiveStateType::Complete && linkedObjective->lockStateWhenComplete;
        bool failed = current->stateType == ObjectiveStateType::Fail && linkedObjective->lockStateWhenFail;
        if (complete || failed) {
            if (value != currentStateID) {
                TovelDebug::Log(fmt::format("Cannot update the state of {} Objective {} as it is locked.",
                                            complete ? "completed" : "failed", linkedObjective->Title()));
            }
            return;
        }
    }
    if (!linkedObjective->GetState(value)) {
        TovelDebug::LogWarning(
            fmt::format("Cannot set the state of objective {} to {} because it does not exist!",
                        linkedObjective->ID, value));
        return;
    }
    int old = currentStateID;
    currentStateID = value;
    // The event goes out after the new ID is stored, so handlers that read the instance see the
    // new state. Setting the same state raises nothing.
    if (old != value) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnObjectiveUpdate(this);
        }
    }
}

std::string ObjectiveInstance::SaveData() const {
    return std::to_string(linkedObjective ? linkedObjective->ID : -1) + ":" + std::to_string(currentStateID);
}

} // namespace Tovel
