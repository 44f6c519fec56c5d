#pragma once
/// The registry of the scene's running, paused and skip-queued lists: it answers whether gameplay is
/// blocked, keeps the skip queue that the player's skip input empties, ends lists and purges records.

#include "platform/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class GuiWindow;
class Scene;
} // namespace Platform

namespace Tovel {

class Action;
class ActionList;
class ActiveList;
enum class GameState : int;

class ActionListManager : public Platform::Component {
    DESCRIBED(ActionListManager, Platform::Component)

public:
    /// The scene's manager, or null.
    static ActionListManager* Instance();

    /// Replaces any earlier record of the list with a running one.
    void AddToList(ActionList& list, bool addToSkipQueue, int startIndex);
    void AddToList(std::shared_ptr<ActiveList> record) { activeLists.push_back(std::move(record)); }
    /// Looked up in the asset registry for a run-time copy of an asset.
    static bool IsListRegistered(const ActionList* list);
    static bool IsListRunning(const ActionList* list);
    void EndList(ActionList* list);
    static void EndList(ActiveList& record);
    /// Whether a running list other than the one holding `actionToIgnore` blocks gameplay.
    bool IsGameplayBlocked(const Action* actionToIgnore = nullptr, bool showSaveDebug = false) const;
    bool IsGameplayBlockedAndUnfrozen() const;
    /// The running scene lists, in the debug window.
    void DrawStatus(Platform::GuiWindow& window) const;
    bool IsInSkippableCutscene() const;
    bool CanAddToSkipQueue(const ActionList& list, bool originalValue);
    bool CanResetSkipVars(const ActionList& list) const;
    void AssignResumeIndices(const ActionList& list, const std::vector<int>& indices);
    void Resume(ActionList& list, bool rerunPausedActions);
    /// Skips every queued list and ends the other skippable ones.
    void EndCutscene();
    void VariableChanged() { playCutsceneOnVarChange = true; }
    void KillAllLists();
    static void KillAll();
    /// Ends the scene lists that lie in `scene` (asset copies are left alone).
    void KillAllFromScene(const Platform::Scene& scene);
    void KillAllFromScene(int sceneIndex);
    void KillAllFromScene(const std::string& sceneName);
    void ResetSkippableData() { ResetSkipVars(true); }
    void ResetSkipVars(bool ignoreBlockCheck);
    std::string GetSaveData(const Platform::Scene* subScene = nullptr);
    void LoadData(const std::string& data, Platform::Scene* subScene = nullptr);
    std::vector<std::shared_ptr<ActiveList>>& ActiveLists() { return activeLists; }

    bool ignoreNextConversationSkip = false;
    bool playCutsceneOnVarChange = false;
    bool saveAfterCutscene = false;
    int playerIDOnStartQueue = 0;
    bool noPlayerOnStartQueue = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// After a skip, the player that began the skip queue takes control again when switching is allowed.
    void RestoreQueuePlayer();
    bool HasSkipQueue() const;
    void OnEndActionList(ActionList* list, class ActionListAsset* asset, bool isSkipping);
    void OnEnterGameState(GameState state);
    void Purge();

    std::vector<std::shared_ptr<ActiveList>> activeLists;
};

} // namespace Tovel
