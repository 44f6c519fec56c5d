#pragma once
/// An objective: a quest entry with numbered states, authored in the inventory definitions, and its
/// run-time instance.

#include "data/translations/translatable.h"
#include "platform/object/type.h"

#include <string>
#include <vector>

namespace Tovel {

enum class ObjectiveStateType { Active = 1, Complete = 2, Fail = 3 };
enum class ObjectiveDisplayType { All, ActiveOnly, CompleteOnly, FailedOnly };

class ObjectiveState : public ITranslatable {
public:
    static void Describe(Platform::Type<ObjectiveState>& type);

    ObjectiveState() = default;
    ObjectiveState(int ID, std::string label, ObjectiveStateType stateType);
    explicit ObjectiveState(const std::vector<int>& idArray);

    /// The label, "(Untitled)" when empty (and stored so).
    const std::string& Label();
    std::string GetLabel(int languageNumber);
    std::string GetDescription(int languageNumber);
    bool DisplayTypeMatches(ObjectiveDisplayType displayType) const;

    std::string GetTranslatableString(int index) override;
    int GetTranslationID(int index) override;
    Tovel_TextType GetTranslationType(int) override { return Tovel_TextType::Objective; }

    int ID = 0;
    std::string label;
    int labelLineID = -1;
    std::string description;
    int descriptionLineID = -1;
    ObjectiveStateType stateType = ObjectiveStateType::Active;
};

class Objective : public ITranslatable {
public:
    static void Describe(Platform::Type<Objective>& type);

    Objective();
    explicit Objective(const std::vector<int>& idArray);

    ObjectiveState* GetState(int stateID);
    int NumStates() const { return static_cast<int>(states.size()); }
    /// The title, "(Untitled)" when empty (and stored so).
    const std::string& Title();
    std::string GetTitle(int languageNumber);
    std::string GetDescription(int languageNumber);

    std::string GetTranslatableString(int index) override;
    int GetTranslationID(int index) override;
    Tovel_TextType GetTranslationType(int) override { return Tovel_TextType::Objective; }

    int ID = 0;
    std::string title;
    int titleLineID = -1;
    std::string description;
    int descriptionLineID = -1;
    bool perPlayer = false;
    Platform::Ref<Platform::Object> texture;
    std::vector<ObjectiveState> states;
    bool lockStateWhenComplete = true;
    bool lockStateWhenFail = true;
};

/// An objective that has been given a state.
class ObjectiveInstance {
public:
    explicit ObjectiveInstance(int objectiveID, int startingStateID = 0);
    /// Reads one "objective:state" entry; any other form leaves the instance without a definition.
    static ObjectiveInstance FromSaveData(const std::string& saveData);

    Objective* GetObjective() const { return linkedObjective; }
    ObjectiveState* CurrentState() const;
    int CurrentStateID() const { return currentStateID; }
    /// Changes the state unless it is locked or unknown, announcing a real change.
    void SetCurrentStateID(int value);
    std::string SaveData() const;

private:
    ObjectiveInstance() = default;

    Objective* linkedObjective = nullptr;
    int currentStateID = 0;
};

} // namespace Tovel
