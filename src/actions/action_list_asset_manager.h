#pragma once
/// The registry of the running and paused run-time copies of action-list assets.

#include "platform/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class GuiWindow;
} // namespace Platform

namespace Tovel {

class Action;
class ActionListAsset;
class ActiveList;
class RuntimeActionList;

class ActionListAssetManager : public Platform::Component {
    DESCRIBED(ActionListAssetManager, Platform::Component)

public:
    /// The persistent engine's registry, or null.
    static ActionListAssetManager* Instance();

    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();

    void AddToList(RuntimeActionList& list, ActionListAsset& asset, bool addToSkipQueue, int startIndex,
                   bool removeMultipleInstances);
    void AddToList(std::shared_ptr<ActiveList> record) { activeLists.push_back(std::move(record)); }
    bool IsListRunning(const ActionListAsset* asset) const;
    int GetNumInstances(const ActionListAsset* asset) const;
    /// Ends the asset's records whose list does not hold `action`: the first running or paused one for an
    /// asset that may run several instances, unless `forceEndAll`. Returns how many were ended.
    int EndAssetList(ActionListAsset* asset, const Action* action = nullptr, bool forceEndAll = false);
    void EndAssetList(RuntimeActionList* list);
    void DestroyAssetList(ActionListAsset* asset);
    /// Stores them in the record of that copy alone.
    void AssignResumeIndices(const RuntimeActionList& list, const std::vector<int>& indices);
    /// Pauses every copy of the asset; returns the copies.
    std::vector<RuntimeActionList*> Pause(ActionListAsset* asset);
    void Resume(ActionListAsset* asset, bool rerunPausedActions);
    void Purge();
    std::string GetSaveData();
    void LoadData(const std::string& data);
    std::vector<std::shared_ptr<ActiveList>>& ActiveLists() { return activeLists; }
    /// The running asset lists, in the debug window.
    void DrawStatus(Platform::GuiWindow& window) const;

private:
    std::vector<std::shared_ptr<ActiveList>> activeLists;
};

} // namespace Tovel
