/*
 * Runs action lists that are kept as assets. The entry points on VundGame end in one overload,
 * which creates a scene object, adds a RuntimeActionList and has it fill itself from the asset and
 * start, either played or skipped. Parameter values travel through the asset: a caller writes them
 * to its run-time set first, and the new list copies them as it starts. The running list registers
 * with ActionListAssetManager before its first action and reports back there when it pauses or is
 * killed. Action results are written back to the asset's own actions, where a later skipping run
 * picks them up.
 */
#include "actions/action_list_asset.h"

#include "actions/action_list_asset_manager.h"
#include "actions/action_list_manager.h"
#include "actions/active_list.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "interface/conversation.h"
#include "interface/player_menus.h"
#include "platform/object/copy.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

#include <fmt/format.h>

namespace Tovel {

void ActionListAsset::Describe(Platform::Type<ActionListAsset>& type) {
    // The run-time parameter values and the actionsPrepared flag are left out, being working state
    // that GetParameters and PrepareActions build on demand.
    FIELDS(type, actions, isSkippable, actionListType, unfreezePauseMenus, useParameters,
           canRunMultipleInstances, canSurviveSceneChanges, revertToDefaultParametersAfterRunning, parameters,
           tagID);
}
DEFINE_TYPE(ActionListAsset)

void InvActionList::Describe(Platform::Type<InvActionList>& type) {}
DEFINE_TYPE(InvActionList)
void MenuActionList::Describe(Platform::Type<MenuActionList>& type) {}
DEFINE_TYPE(MenuActionList)

void ActionListAsset::Run(ActionListAsset* asset) {
    // Two ints select the overload that takes a parameter ID and a value. An ID of -1 fails its
    // `>= 0` test, so no parameter is written and the list starts at action 0; a null asset just
    // returns.
    VundGame::RunActionListAsset(asset, -1, 0);
}

void ActionListAsset::Interact() {
    VundGame::RunActionListAsset(this, nullptr, 0, false, true);
}

void ActionListAsset::Interact(const Parameters& values) {
    AssignParameterValues(values);
    Interact();
}

RuntimeActionList* ActionListAsset::Interact(int parameterID, int parameterValue) {
    return VundGame::RunActionListAsset(this, parameterID, parameterValue);
}

void ActionListAsset::RunFromIndex(int index) {
    VundGame::RunActionListAsset(this, nullptr, index, false, true);
}

// Matches by ID, so the order of `values` does not matter and an ID the asset lacks is skipped.
// The writes land in the run-time set, leaving the defaults in `parameters` as they were.
void ActionListAsset::AssignParameterValues(const Parameters& values) {
    for (const ActionParameter& value : values) {
        if (ActionParameter* parameter = GetParameter(value.ID)) {
            parameter->CopyValues(value);
        }
    }
}

// The pointer leads into the run-time vector, so it must not be held across a rebuild in
// GetParameters. Null means either an unknown ID or an asset that uses no parameters.
ActionParameter* ActionListAsset::GetParameter(int ID) {
    Parameters* current = GetParameters();
    if (!current) {
        return nullptr;
    }
    for (ActionParameter& parameter : *current) {
        if (parameter.ID == ID) {
            return &parameter;
        }
    }
    return nullptr;
}

Parameters* ActionListAsset::GetParameters() {
    if (!useParameters || parameters.empty()) {
        return nullptr;
    }
    // The run-time values are kept in the defaults' order, whichever was asked for first, because bulk
    // assignment, the first parameter and the data string all go by position.
    if (runtimeParameters.size() != parameters.size()) {
        Parameters ordered;
        ordered.reserve(parameters.size());
        for (const ActionParameter& defaults : parameters) {
            // Values already set survive the rebuild and gaps are filled from the defaults. With
            // defaults 1, 2, 3 and only 3 present at run time, the result is 1 and 2 from the
            // defaults, then the existing 3. An entry whose ID has no default is dropped.
            auto existing = std::find_if(runtimeParameters.begin(), runtimeParameters.end(),
                                         [&](const ActionParameter& p) { return p.ID == defaults.ID; });
            ordered.push_back(existing != runtimeParameters.end() ? *existing
                                                                  : ActionParameter(defaults, true));
        }
        runtimeParameters = std::move(ordered);
    }
    return &runtimeParameters;
}

// The manager's records are the source, so a list counts only while its record is marked as
// running. The pointers returned do not own the lists.
std::vector<RuntimeActionList*> ActionListAsset::GetRuntimeInstances() const {
    std::vector<RuntimeActionList*> instances;
    if (ActionListAssetManager* manager = ActionListAssetManager::Instance()) {
        for (const std::shared_ptr<ActiveList>& record : manager->ActiveLists()) {
            if (record->IsFor(this) && record->IsRunning()) {
                if (auto* copy = Platform::Cast<RuntimeActionList>(record->actionList.Get())) {
                    instances.push_back(copy);
                }
            }
        }
    }
    return instances;
}

void ActionListAsset::KillAllInstances() {
    if (ActionListAssetManager* manager = ActionListAssetManager::Instance()) {
        int count = manager->EndAssetList(this, nullptr, true);
        TovelDebug::Log(fmt::format("Ended {} instances of the ActionList Asset '{}'", count, name));
    }
}

// DownloadActions calls this once the new list has copied the parameter values; resetting any
// earlier would wipe what the caller had just assigned for that run.
void ActionListAsset::AfterDownloading() {
    if (revertToDefaultParametersAfterRunning) {
        ResetParameters();
    }
}

void ActionListAsset::PrepareActions() {
    if (actionsPrepared) {
        return;
    }
    // Both steps below change the asset's own actions in place, so the flag keeps later runs from
    // repeating them.
    actionsPrepared = true;
    std::vector<Platform::Ref<Action>> view;
    view.reserve(actions.size());
    for (const std::unique_ptr<Action>& action : actions) {
        // Scripts do not say where an action lives; actions that read the scene need to know.
        if (action) {
            action->isAssetFile = true;
        }
        // Empty slots go in too, so that a position in the view equals the position in `actions`;
        // the jump indices made from labels depend on that.
        view.emplace_back(action.get());
    }
    ResolveJumpLabels(view, name);
}

// Compares addresses, so a clone held by a running list is not found here, only the asset's own
// action.
bool ActionListAsset::Contains(const Action* action) const {
    for (const std::unique_ptr<Action>& own : actions) {
        if (own.get() == action) {
            return true;
        }
    }
    return false;
}

// ---- Run-time copies ------------------------------------------------------------------------------------

void RuntimeActionList::Describe(Platform::Type<RuntimeActionList>& type) {}
DEFINE_TYPE(RuntimeActionList)

void RuntimeActionList::OnEnable() {
    EventManager::OnBeforeChangeScene->Subscribe(this, &RuntimeActionList::OnBeforeChangeScene);
    EventManager::OnAfterChangeScene->Subscribe(this, &RuntimeActionList::OnAfterChangeScene);
}

void RuntimeActionList::OnDisable() {
    EventManager::OnBeforeChangeScene->Unsubscribe(this, &RuntimeActionList::OnBeforeChangeScene);
    EventManager::OnAfterChangeScene->Unsubscribe(this, &RuntimeActionList::OnAfterChangeScene);
}

void RuntimeActionList::DownloadActions(ActionListAsset& asset, Conversation* endConversation, int i,
                                        bool doSkip, bool addToSkipQueue, bool dontRun) {
    assetSource = asset;
    assetFile = asset;
    source = ActionListSource::InScene;
    useParameters = asset.useParameters;
    // Each run gets its own parameter entries, taken before AfterDownloading may reset those of
    // the asset.
    parameters.clear();
    if (Parameters* values = asset.GetParameters()) {
        for (const ActionParameter& value : *values) {
            parameters.emplace_back(value, true);
        }
    }
    unfreezePauseMenus = asset.unfreezePauseMenus;
    actionListType = asset.actionListType;
    // Both conditions must hold: a list of any type other than PauseGameplay is not skippable,
    // even when the asset's flag is on.
    isSkippable = asset.actionListType == ActionListType::PauseGameplay && asset.isSkippable;
    conversation = endConversation;

    // Has to come before the cloning loop, so that clones are taken from actions whose labels are
    // already resolved.
    asset.PrepareActions();
    actions.clear();
    runActions.clear();
    for (const std::unique_ptr<Action>& own : asset.actions) {
        Action* action = own.get();
        // Without canRunMultipleInstances the list refers straight to the asset's actions and
        // `actions` stays empty, so concurrent runs would share their state. With it, this list
        // owns a clone of each.
        if (action && asset.canRunMultipleInstances) {
            Platform::CopyMap map;
            std::unique_ptr<Platform::Object> clone = Platform::CloneObject(*action, map);
            actions.emplace_back(static_cast<Action*>(clone.release()));
            action = actions.back().get();
        }
        if (action && doSkip) {
            // A skipping run needs the outcome recorded on the asset's action, because a fresh
            // clone has not run itself.
            action->SetLastResult(own->lastRunOutput);
        }
        // Null is added as well, keeping indices equal to those of the asset.
        // ReturnLastResultToSource and the start index `i` both count on this.
        runActions.emplace_back(action);
    }
    asset.AfterDownloading();
    if (asset.canSurviveSceneChanges && !asset.IsSkippable() && Platform::Runtime::Exists()) {
        Platform::Runtime::Current().Scenes().KeepAcrossLoads(Owner());
    }
    if (dontRun) {
        return;
    }
    if (doSkip) {
        Skip(i);
    } else {
        Interact(i, addToSkipQueue);
    }
}

void RuntimeActionList::DestroySelf() {
    // Removes the whole scene object that was created for this run, not just the component.
    Owner().Destroy();
}

void RuntimeActionList::BeginActionList(int i, bool addToSkipQueue) {
    ActionListAssetManager* manager = ActionListAssetManager::Instance();
    ActionListAsset* asset = assetSource.Get();
    if (!manager || !asset) {
        TovelDebug::LogWarning(
            fmt::format("Cannot run {} because no ActionListManager was found.", Owner().name));
        return;
    }
    pauseWhenActionFinishes = false;
    manager->AddToList(*this, *asset, addToSkipQueue, i, isSkipping);
    // Event handlers may kill or reset the list before it has run anything. Either raises
    // runGeneration, so a changed number means the first action must not start. It is read after
    // AddToList, so a reset made during registration would not count as a cancellation.
    uint32_t generation = runGeneration;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnBeginActionList(this, asset, i, isSkipping);
    }
    if (generation == runGeneration && ActionListManager::IsListRegistered(this)) {
        ProcessAction(i);
    }
}

void RuntimeActionList::Kill() {
    StopAllRoutines();
    // Raised before the manager and the event handlers are called, so that a wait or loop begun
    // earlier already sees itself called off if they lead back into this list.
    runGeneration++;
    if (ActionListAssetManager* manager = ActionListAssetManager::Instance()) {
        manager->EndAssetList(this);
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnEndActionList(this, assetSource.Get(), isSkipping);
    }
}

// `i` is the action's position and `index` the result to store. The result goes to the asset's
// action because a clone disappears with its list.
void RuntimeActionList::ReturnLastResultToSource(int index, int i) {
    ActionListAsset* asset = assetSource.Get();
    if (asset && i >= 0 && i < static_cast<int>(asset->actions.size()) && asset->actions[i]) {
        asset->actions[i]->SetLastResult(index);
    }
}

void RuntimeActionList::FinishPause() {
    if (ActionListAssetManager* manager = ActionListAssetManager::Instance()) {
        manager->AssignResumeIndices(*this, resumeIndices);
    }
    CheckEndCutscene();
}

// The resume indices reach the manager through FinishPause, so this override merely warns when
// there is no manager.
void RuntimeActionList::AddResumeToManager(int) {
    if (!ActionListAssetManager::Instance()) {
        TovelDebug::LogWarning(
            fmt::format("Cannot run {} because no ActionListAssetManager was found.", Owner().name));
    }
}

bool RuntimeActionList::WaitsInRealTime() const {
    return actionListType == ActionListType::PauseGameplay && !unfreezePauseMenus;
}

void RuntimeActionList::OnBeforeChangeScene(const std::string&) {
    ActionListAsset* asset = assetSource.Get();
    // The same test as in DownloadActions, where it decides whether the object is kept across
    // loads. The two must agree, or a list would be killed although its object was kept, or left
    // running on an object that goes with the scene.
    if (asset && asset->canSurviveSceneChanges && !asset->IsSkippable()) {
        isChangingScene = true;
    } else {
        Kill();
    }
}

void RuntimeActionList::OnAfterChangeScene(LoadingGame) {
    isChangingScene = false;
}

// ---- Entry points ---------------------------------------------------------------------------------------

RuntimeActionList* VundGame::RunActionListAsset(ActionListAsset* asset, Conversation* endConversation, int i,
                                                bool doSkip, bool addToSkipQueue) {
    ActionListAssetManager* manager = ActionListAssetManager::Instance();
    if (!manager) {
        TovelDebug::LogWarning(
            "Cannot run an ActionList asset file without the presence of the Action List Asset "
            "Manager component - is this a Tovel scene?");
        return nullptr;
    }
    if (!asset || asset->actions.empty()) {
        return nullptr;
    }
    int running = manager->GetNumInstances(asset);
    // The first instance takes the plain asset name and later ones add the running count: with two
    // running, "Radio" becomes "Radio 2".
    std::string objectName = running > 0 ? asset->name + " " + std::to_string(running) : asset->name;
    Platform::SceneObject& object = Platform::SceneObject::Create(objectName);
    auto& list = object.AddComponent<RuntimeActionList>();
    // Starts the list at once, so a chain of instant actions may already have finished when the
    // pointer is returned.
    list.DownloadActions(*asset, endConversation, i, doSkip, addToSkipQueue, false);
    return &list;
}

RuntimeActionList* VundGame::RunActionListAsset(ActionListAsset* asset, int parameterID, int parameterValue) {
    if (!asset) {
        return nullptr;
    }
    if (parameterID >= 0 && asset->NumParameters() > 0) {
        // A parameter that the asset does not have leaves the value out; the asset still runs.
        if (ActionParameter* parameter = asset->GetParameter(parameterID)) {
            if (parameter->IsIntegerBased()) {
                // Written to the asset before the run copies it. The value stays there for later
                // runs unless the asset reverts to its defaults. A parameter of another type only
                // logs a warning, and the list still runs.
                parameter->intValue = parameterValue;
            } else {
                TovelDebug::LogWarning(
                    fmt::format("Cannot update {}'s parameter '{}' because it's value is not integer-based.",
                                asset->name, parameter->label));
            }
        }
    }
    return RunActionListAsset(asset, nullptr, 0, false, true);
}

RuntimeActionList* VundGame::RunActionListAsset(ActionListAsset* asset,
                                                Platform::SceneObject* parameterValue) {
    if (!asset) {
        return nullptr;
    }
    if (Parameters* parameters = asset->GetParameters()) {
        // There is a first element, since GetParameters returns null for an empty set.
        ActionParameter& first = parameters->front();
        if (first.parameterType == ParameterType::SceneObject) {
            first.sceneObject = parameterValue;
            // Cleared too, or the old Constant ID would be found before the new object.
            first.intValue = -1;
        } else {
            TovelDebug::LogWarning(
                fmt::format("Cannot update {}'s parameter '{}' because it is not a GameObject!", asset->name,
                            first.label));
        }
    }
    return RunActionListAsset(asset, nullptr, 0, false, true);
}

RuntimeActionList* VundGame::RunActionListAsset(ActionListAsset* asset, int i, bool addToSkipQueue) {
    return RunActionListAsset(asset, nullptr, i, false, addToSkipQueue);
}

RuntimeActionList* VundGame::RunActionListAsset(ActionListAsset* asset, Conversation* endConversation) {
    return RunActionListAsset(asset, endConversation, 0, false, true);
}

RuntimeActionList* VundGame::SkipActionListAsset(ActionListAsset* asset) {
    // With doSkip set, DownloadActions calls Skip, which takes no queue argument, so the final
    // false has no effect on this path.
    return RunActionListAsset(asset, nullptr, 0, true, false);
}

RuntimeActionList* VundGame::SkipActionListAsset(ActionListAsset* asset, int i,
                                                 Conversation* endConversation) {
    return RunActionListAsset(asset, endConversation, i, true, false);
}

} // namespace Tovel
