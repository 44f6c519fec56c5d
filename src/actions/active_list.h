#pragma once
/// One record of a running, paused or skip-queued list, kept by the list registries. Paused and
/// skip-queued records survive saves as seven ":"-separated fields.

#include "platform/object/object.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class GuiWindow;
class Scene;
} // namespace Platform

namespace Tovel {

class ActionList;
class ActionListAsset;
class Conversation;
class RuntimeActionList;

class ActiveList {
public:
    ActiveList() = default;
    ActiveList(ActionList& actionList, bool inSkipQueue, int startIndex);

    bool IsRunning() const { return actionList && isRunning; }
    /// Running, queued for skipping, or paused; an unnecessary record is purged.
    bool IsNecessary() const { return IsRunning() || inSkipQueue || !resumeIndices.empty(); }
    void ClearNecessity() { resumeIndices.clear(); }
    /// Ends the record's list; a run-time copy's object goes at the end of the frame.
    void Reset(bool removeFromSkipQueue);
    bool CanResetSkipVars() const { return !IsRunning() && !inSkipQueue; }
    bool IsFor(const ActionList* list) const { return list && actionList == list; }
    /// A button named after the list while it runs, in the debug window.
    void ShowGUI(Platform::GuiWindow& window) const;
    bool IsFor(const ActionListAsset* asset) const { return asset && actionListAsset == asset; }
    void Skip();
    void UpdateParameterData();
    bool CanUnfreezePauseMenus() const;
    void RunConversation();
    /// Continues the list, in a fresh run-time copy when one is given.
    void Resume(RuntimeActionList* runtimeActionList, bool rerunPausedActions);
    void SetResumeIndices(const std::vector<int>& indices) { resumeIndices = indices; }

    /// Empty for a running record, one that cannot be identified, or a scene list of another scene.
    std::string GetSaveData(const Platform::Scene* subScene) const;
    /// Reads a record: a scene list's by the Constant ID in its first field, looked up in `subScene` when
    /// one is given, or an asset's by name. None when the text is empty or names nothing.
    static std::shared_ptr<ActiveList> Read(const std::string& data, Platform::Scene* subScene, bool asAsset);

    Platform::Ref<ActionList> actionList;
    Platform::Ref<ActionListAsset> actionListAsset;
    int startIndex = 0;
    bool inSkipQueue = false;
    bool isRunning = false;
    std::vector<int> resumeIndices;
    Platform::Ref<Conversation> conversationOnEnd;
    std::string parameterData;
    bool gamePausedWhenStarted = false;
};

} // namespace Tovel
