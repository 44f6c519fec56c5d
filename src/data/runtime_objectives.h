/*
 * Declares the component that owns the objective instances and hands them out as bare pointers.
 * The two lists share ownership through shared pointers, while the selection only watches one of
 * their entries. Setters and getters work on these lists, and the save and assign pairs move each
 * list to and from its data string.
 */
#pragma once
/// The objectives and their states at run time: the active player's own and the global ones, and the
/// selected one.

#include "data/objectives/objective.h"
#include "platform/scene/component.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tovel {

struct MainData;
struct PlayerData;

class RuntimeObjectives : public Platform::Component {
    DESCRIBED(RuntimeObjectives, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine() { ClearAll(); }
    void ClearAll();
    // Leaves the global objectives alone; ClearAll empties both lists.
    void ClearUniqueToPlayer() { playerObjectiveInstances.clear(); }

    void SetObjectiveState(int objectiveID, int newStateID, bool selectAfter = false);
    void SetObjectiveState(int objectiveID, ObjectiveStateType newStateType, bool selectAfter = false);
    // Takes no select option, since the objective may belong to a player whose instances are not
    // loaded.
    void SetObjectiveStateForPlayer(int objectiveID, int newStateID, int playerID);
    ObjectiveState* GetObjectiveState(int objectiveID);
    ObjectiveState* GetObjectiveState(int objectiveID, int playerID);
    void CancelObjective(int objectiveID);
    // Null when no list holds the ID. Do not keep the pointer: cancelling, clearing or loading can
    // destroy the instance.
    ObjectiveInstance* GetObjective(int objectiveID);
    std::vector<ObjectiveInstance*> GetObjectives();
    std::vector<ObjectiveInstance*> GetObjectives(ObjectiveStateType stateType);
    std::vector<ObjectiveInstance*> GetObjectives(ObjectiveDisplayType displayType);

    // Null when nothing is selected or the selected instance has been destroyed.
    ObjectiveInstance* SelectedObjective() const { return selectedObjectiveInstance.lock().get(); }
    void SetSelectedObjective(ObjectiveInstance* instance);
    // An ID that is not held gives a null instance and so clears the selection.
    void SelectObjective(int objectiveID) { SetSelectedObjective(GetObjective(objectiveID)); }
    void DeselectObjective() { SetSelectedObjective(nullptr); }

    void SavePlayerObjectives(PlayerData& playerData) const;
    void AssignPlayerObjectives(const PlayerData& playerData);
    void SaveGlobalObjectives(MainData& mainData) const;
    void AssignGlobalObjectives(const MainData& mainData);
    /// The instances of an objectives data string; entries naming no defined objective are dropped.
    static std::vector<std::shared_ptr<ObjectiveInstance>> ExtractObjectiveData(const std::string& data);
    static std::string RecordObjectiveData(const std::vector<std::shared_ptr<ObjectiveInstance>>& instances);

    // Replaced as a whole by AssignPlayerObjectives.
    std::vector<std::shared_ptr<ObjectiveInstance>> playerObjectiveInstances;
    std::vector<std::shared_ptr<ObjectiveInstance>> globalObjectiveInstances;

private:
    std::shared_ptr<ObjectiveInstance> Find(int objectiveID) const;
    std::shared_ptr<ObjectiveInstance> Find(const ObjectiveInstance* instance) const;

    // Weak, so that a cancelled objective is not kept alive by being selected.
    std::weak_ptr<ObjectiveInstance> selectedObjectiveInstance;
};

} // namespace Tovel
