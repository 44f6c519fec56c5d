#pragma once
/// A list of actions stored as an asset, for scripts that belong to no one scene. An asset never runs by
/// itself: running it makes a temporary scene object whose `RuntimeActionList` runs the asset's actions
/// (or copies of them, when several instances may run at once).

#include "actions/action.h"
#include "actions/action_list.h"
#include "actions/action_parameter.h"
#include "platform/object/type.h"

#include <memory>
#include <vector>

namespace Tovel {

class Conversation;
class RuntimeActionList;
enum class LoadingGame : int;

class ActionListAsset : public Platform::Object {
    DESCRIBED(ActionListAsset, Platform::Object)

public:
    /// Runs the asset from its start without setting a parameter; nothing for no asset.
    static void Run(ActionListAsset* asset);
    void Interact();
    void Interact(const Parameters& values);
    RuntimeActionList* Interact(int parameterID, int parameterValue);
    void RunFromIndex(int index);
    /// Copies each value into the run-time parameter of the same ID; unknown IDs are left out.
    void AssignParameterValues(const Parameters& values);
    /// The run-time parameter with that ID, made from its default on first request.
    ActionParameter* GetParameter(int ID);
    /// The run-time parameters, always in the defaults' order; null without parameters.
    Parameters* GetParameters();
    int NumParameters() const { return useParameters ? static_cast<int>(parameters.size()) : 0; }
    bool IsSkippable() const { return isSkippable && actionListType == ActionListType::PauseGameplay; }
    std::vector<RuntimeActionList*> GetRuntimeInstances() const;
    void KillAllInstances();
    void AfterDownloading();
    void ResetParameters() { runtimeParameters.clear(); }
    /// Readies the loaded actions once: marks them as an asset's and turns jump labels into indices.
    void PrepareActions();
    bool Contains(const Action* action) const;

    std::vector<std::unique_ptr<Action>> actions;
    bool isSkippable = true;
    ActionListType actionListType = ActionListType::PauseGameplay;
    bool unfreezePauseMenus = true;
    bool useParameters = false;
    bool canRunMultipleInstances = false;
    bool canSurviveSceneChanges = false;
    bool revertToDefaultParametersAfterRunning = false;
    Parameters parameters;
    Parameters runtimeParameters;
    int tagID = 0;

private:
    bool actionsPrepared = false;
};

/// Item interaction lists.
class InvActionList : public ActionListAsset {
    DESCRIBED(InvActionList, ActionListAsset)
};

/// Menu lists.
class MenuActionList : public ActionListAsset {
    DESCRIBED(MenuActionList, ActionListAsset)
};

/// Runs an asset's actions on a temporary scene object that goes when its list ends.
class RuntimeActionList : public ActionList {
    DESCRIBED(RuntimeActionList, ActionList)

public:
    void DownloadActions(ActionListAsset& asset, Conversation* endConversation, int i, bool doSkip,
                         bool addToSkipQueue, bool dontRun);
    void DestroySelf();
    void Kill() override;

    Platform::Ref<ActionListAsset> assetSource;

protected:
    void OnCreate() override {}
    void OnEnable() override;
    void OnDisable() override;
    void BeginActionList(int i, bool addToSkipQueue) override;
    void ReturnLastResultToSource(int index, int i) override;
    void FinishPause() override;
    void AddResumeToManager(int startIndex) override;
    bool WaitsInRealTime() const override;

private:
    void OnBeforeChangeScene(const std::string& nextSceneName);
    void OnAfterChangeScene(LoadingGame loadingGame);
};

} // namespace Tovel
