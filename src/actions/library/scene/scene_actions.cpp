/*
 * Runs the scene actions: switching to a scene or the previous one, opening and closing
 * sub-scenes, checking which scene is current, changing scene settings and testing scene
 * attributes. AssignValues first resolves parameters into runtime members, and Run or the check
 * then reads those. Scenes can be given by name or by build index, so targets pass through
 * ToProjectForm before being compared or handed to the SceneChanger. Only ActionSceneAdd spans
 * several runs; it listens for scene events while it waits and must drop those subscriptions when
 * it finishes, is reset or is destroyed.
 */
#include "actions/library/scene/scene_actions.h"

#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "actions/action_parameter.h"
#include "core/engine_version_handler.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "core/sub_scene.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "data/inventory/inv_item.h"
#include "platform/base/strings.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/player_data.h"
#include "save/save_system.h"
#include "world/characters/marker.h"
#include "world/characters/player_start.h"
#include "world/navigation/navigation_mesh.h"
#include "world/sorting_map.h"
#include "world/visuals/tint_map.h"

#include "core/state_handler.h"
#include "world/characters/char.h"
#include <fmt/format.h>

namespace Tovel {

// Works on its own copy and fills in only the form the project uses. With a project that refers by
// name, a target of number 3 gets the name IndexToName(3) and byName becomes true, while number
// stays 3. Without the settings or the changer the target comes back unchanged, so callers must
// still read byName.
SceneTarget ToProjectForm(SceneTarget target) {
    SettingsManager* settings = KickStarter::settingsManager();
    SceneChanger* changer = KickStarter::sceneChanger();
    if (!settings || !changer) {
        return target;
    }
    bool byName = settings->referenceScenesInSave == ChooseSceneBy::Name;
    if (byName && !target.byName) {
        target.name = changer->IndexToName(target.number);
    } else if (!byName && target.byName) {
        target.number = changer->NameToIndex(target.name);
    }
    target.byName = byName;
    return target;
}

namespace {

// Fills both the name and the number, whichever is chosen; byName alone says which one counts.
SceneTarget TargetOf(ChooseSceneBy by, const Parameters* parameters, int numberID, int number, int nameID,
                     const std::string& name) {
    SceneTarget target;
    target.byName = by == ChooseSceneBy::Name;
    target.number = Assign::Integer(parameters, numberID, number);
    target.name = Assign::String(parameters, nameID, name);
    return target;
}

// The branches differ only in which overload they reach, so a flag changed in one must be changed
// in the other.
bool Change(SceneChanger& changer, const SceneTarget& target, bool forceReload, bool overlay) {
    return target.byName ? changer.ChangeScene(target.name, true, forceReload, overlay)
                         : changer.ChangeScene(target.number, true, forceReload, overlay);
}

/// Preloads where scenes load in the background, else says why it cannot.
void Preload(const Action& action, SceneChanger& changer, const SceneTarget& target,
             bool mentionLoadingScene) {
    SettingsManager* settings = KickStarter::settingsManager();
    if (settings && settings->useAsyncLoading) {
        // The remaining branches only warn. ActionScene asks for the loading-scene warning by
        // passing true; ActionSceneSwitchPrevious passes false and gets the general one even when
        // loading scenes are in use.
        target.byName ? changer.PreloadScene(target.name) : changer.PreloadScene(target.number);
    } else if (mentionLoadingScene && settings && settings->useLoadingScreen) {
        action.LogWarning("Scenes cannot be preloaded when loading scenes are used in the Settings Manager.");
    } else {
        action.LogWarning("To pre-load scenes, 'Load scenes asynchronously?' must be enabled in the Settings "
                          "Manager.");
    }
}

/// A sub-scene's start list, as its own scene settings name it.
void RunStartList(SubScene* subScene) {
    // Takes null, so callers can pass the result of GetSubScene unchecked; a sub-scene without
    // settings is passed over as well.
    SceneSettings* settings = subScene ? subScene->GetSceneSettings() : nullptr;
    if (!settings) {
        return;
    }
    // The source decides alone: with AssetFile and no asset set, nothing runs, even if a cutscene
    // is assigned.
    if (settings->actionListSource == ActionListSource::AssetFile) {
        if (ActionListAsset* asset = settings->actionListAssetOnStart.Get()) {
            asset->Interact();
        }
    } else if (Cutscene* cutscene = settings->cutsceneOnStart.Get()) {
        cutscene->Interact();
    }
}

} // namespace

// ---- Switch ---------------------------------------------------------------------------------------------

void ActionScene::Describe(Platform::Type<ActionScene>& type) {
    // The runtime members target and runtimeRelativeMarker are not listed, since AssignValues
    // works them out again from these fields.
    FIELDS(type, chooseSceneBy, sceneNumber, sceneNumberParameterID, sceneName, sceneNameParameterID,
           forceReload, assignScreenOverlay, onlyPreload, relativePosition, relativeMarker, relativeMarkerID,
           relativeMarkerParameterID);
}
DEFINE_TYPE(ActionScene)

void ActionScene::AssignValues(const Parameters* parameters) {
    // Run reads only what is resolved here, so a changed parameter has no effect on it until
    // AssignValues is called again.
    target = TargetOf(chooseSceneBy, parameters, sceneNumberParameterID, sceneNumber, sceneNameParameterID,
                      sceneName);
    runtimeRelativeMarker =
        Assign::File(parameters, relativeMarkerParameterID, relativeMarkerID, relativeMarker.Get());
}

float ActionScene::Run() {
    SceneChanger* changer = KickStarter::sceneChanger();
    if (target.Empty() || !changer) {
        return 0.0f;
    }
    SceneTarget projectTarget = ToProjectForm(target);
    // Checked a second time because the conversion may find no scene for the given name or number.
    if (projectTarget.Empty()) {
        return 0.0f;
    }
    // Returns before the relative position is set, so a preload does not leave one behind for some
    // later scene change.
    if (onlyPreload) {
        Preload(*this, *changer, projectTarget, true);
        return 0.0f;
    }
    if (relativePosition && runtimeRelativeMarker) {
        // Has to come before the change is requested, so that the position is already known when
        // the switch begins.
        changer->SetRelativePosition(runtimeRelativeMarker->GetComponent<Marker>());
    }
    Change(*changer, projectTarget, forceReload, assignScreenOverlay);
    return 0.0f;
}

// ---- Switch previous ------------------------------------------------------------------------------------

void ActionSceneSwitchPrevious::Describe(Platform::Type<ActionSceneSwitchPrevious>& type) {
    FIELDS(type, useActivePlayer, assignScreenOverlay, onlyPreload, relativePosition, relativeMarker,
           relativeMarkerID, relativeMarkerParameterID);
}
DEFINE_TYPE(ActionSceneSwitchPrevious)

void ActionSceneSwitchPrevious::AssignValues(const Parameters* parameters) {
    runtimeRelativeMarker =
        Assign::File(parameters, relativeMarkerParameterID, relativeMarkerID, relativeMarker.Get());
}

float ActionSceneSwitchPrevious::Run() {
    SceneChanger* changer = KickStarter::sceneChanger();
    SettingsManager* settings = KickStarter::settingsManager();
    if (!changer) {
        return 0.0f;
    }
    // The active player's own previous scene is asked for only when the project allows player
    // switching; otherwise useActivePlayer has no effect.
    bool forPlayer = useActivePlayer && settings && settings->playerSwitching != PlayerSwitching::DoNotAllow;
    SceneTarget previous;
    // Both forms are read from the changer below, so no conversion by ToProjectForm is needed.
    // Without settings the build index is used.
    previous.byName = settings && settings->referenceScenesInSave == ChooseSceneBy::Name;
    previous.name = changer->GetPreviousSceneName(forPlayer);
    previous.number = changer->GetPreviousSceneIndex(forPlayer);
    if (previous.Empty()) {
        LogWarning(
            "Cannot load previous scene as there is no data stored - is this the first scene in the game?");
        return 0.0f;
    }
    // A preload only preloads, relative position or not.
    if (onlyPreload) {
        Preload(*this, *changer, previous, false);
        return 0.0f;
    }
    if (relativePosition && runtimeRelativeMarker) {
        changer->SetRelativePosition(runtimeRelativeMarker->GetComponent<Marker>());
    }
    // This action has no reload option among its fields, so forceReload is always false here.
    Change(*changer, previous, false, assignScreenOverlay);
    return 0.0f;
}

// ---- Add or remove --------------------------------------------------------------------------------------

void ActionSceneAdd::Describe(Platform::Type<ActionSceneAdd>& type) {
    FIELDS(type, chooseSceneBy, sceneNumber, sceneNumberParameterID, sceneName, sceneNameParameterID,
           sceneAddRemove, runCutsceneOnStart, runCutsceneIfAlreadyOpen);
}
DEFINE_TYPE(ActionSceneAdd)

ActionSceneAdd::~ActionSceneAdd() {
    // The scene callbacks hold a plain this pointer, so none may outlive the action.
    Unsubscribe();
}

void ActionSceneAdd::AssignValues(const Parameters* parameters) {
    target = TargetOf(chooseSceneBy, parameters, sceneNumberParameterID, sceneNumber, sceneNameParameterID,
                      sceneName);
}

void ActionSceneAdd::Subscribe() {
    // Drops earlier subscriptions first. Otherwise the tokens below would overwrite the old ones,
    // and those callbacks could no longer be removed.
    Unsubscribe();
    Platform::SceneManager& scenes = Platform::Runtime::Current().Scenes();
    // Both events are subscribed to whether a scene is being added or removed; each handler checks
    // sceneAddRemove and ignores the event that does not concern it.
    loadedToken = scenes.sceneLoaded.Subscribe(
        static_cast<const Platform::Living*>(this),
        decltype(scenes.sceneLoaded)::Callback(
            [this](Platform::Scene& scene, Platform::LoadMode) { OnSceneLoaded(scene); }));
    unloadedToken = scenes.sceneUnloaded.Subscribe(
        static_cast<const Platform::Living*>(this),
        decltype(scenes.sceneUnloaded)::Callback([this](Platform::Scene& scene) { OnSceneUnloaded(scene); }));
}

void ActionSceneAdd::Unsubscribe() {
    // The destructor can get here after the runtime has gone. Runtime::Current must not be asked
    // for then, so the tokens are just forgotten.
    if (!Platform::Runtime::Exists()) {
        loadedToken = unloadedToken = 0;
        return;
    }
    Platform::SceneManager& scenes = Platform::Runtime::Current().Scenes();
    // A token of 0 means no subscription, which makes it harmless to call this twice or before
    // Subscribe.
    if (loadedToken) {
        scenes.sceneLoaded.Unsubscribe(loadedToken);
    }
    if (unloadedToken) {
        scenes.sceneUnloaded.Unsubscribe(unloadedToken);
    }
    loadedToken = unloadedToken = 0;
}

void ActionSceneAdd::Reset(ActionList* actionList) {
    // A list that is skipped or killed while this waits must not hear later loads.
    Unsubscribe();
    Action::Reset(actionList);
}

// The events report every scene that loads or unloads, so the handlers use this to pick out their
// own. The comparison is made in the project's form, the same one Run used for its request.
bool ActionSceneAdd::IsTarget(const Platform::Scene& scene) const {
    SceneTarget projectTarget = ToProjectForm(target);
    return projectTarget.byName ? scene.Name() == projectTarget.name
                                : scene.BuildIndex() == projectTarget.number;
}

// Works in two phases told apart by isRunning. The first run makes the request and returns a pause
// time if there is something to wait for; later runs poll awaitingCallback until a handler clears
// it or the count runs out.
float ActionSceneAdd::Run() {
    SceneChanger* changer = KickStarter::sceneChanger();
    if (!isRunning) {
        // Clears what an earlier use of the same action left behind, so the wait starts counting
        // from zero.
        awaitingCallback = false;
        numIterations = 0;
        // Only reports the conflict; the scene is still added or removed.
        if (SceneSettings* settings = KickStarter::sceneSettings();
            settings && settings->OverridesCameraPerspective()) {
            TovelDebug::LogError(
                "The current scene overrides the default camera perspective - this feature should "
                "not be used in conjunction with multiple-open scenes.");
        }
        SceneTarget projectTarget = ToProjectForm(target);
        if (projectTarget.Empty() || !changer) {
            return 0.0f;
        }
        if (sceneAddRemove == SceneAddRemove::Remove) {
            Subscribe();
            projectTarget.byName ? changer->RemoveScene(projectTarget.name)
                                 : changer->RemoveScene(projectTarget.number);
            isRunning = true;
            awaitingCallback = true;
            return defaultPauseTime;
        }
        bool opened = projectTarget.byName ? changer->AddSubScene(projectTarget.name)
                                           : changer->AddSubScene(projectTarget.number);
        // Waits only if AddSubScene accepted the request. When it returns false no load event is
        // expected, so the action finishes in this same run.
        if (opened) {
            Subscribe();
            isRunning = true;
            awaitingCallback = true;
            return defaultPauseTime;
        }
        // Needs both flags, since OnSceneLoaded will not run for a scene that was already open.
        // Its start list is then run from here instead.
        if (runCutsceneIfAlreadyOpen && runCutsceneOnStart) {
            RunStartList(projectTarget.byName ? changer->GetSubScene(projectTarget.name)
                                              : changer->GetSubScene(projectTarget.number));
        }
        return 0.0f;
    }
    // Limits the wait so that an event that never comes cannot hold up the list for good. Runs 1
    // to 49 after the request pause again while still waiting; the 50th ends the wait.
    numIterations++;
    if (numIterations < 50 && awaitingCallback) {
        return defaultPauseTime;
    }
    isRunning = false;
    // After giving up, a load that completes late is no longer heard, so this action does not run
    // its start list.
    Unsubscribe();
    return 0.0f;
}

// Ends the wait whether or not a SubScene is found; a missing one costs only the start list and a
// warning.
void ActionSceneAdd::OnSceneLoaded(Platform::Scene& scene) {
    if (sceneAddRemove != SceneAddRemove::Add || !IsTarget(scene)) {
        return;
    }
    SubScene* found = nullptr;
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        // Looked up by name even in a project that uses build indices, as the loaded scene itself
        // can supply its name.
        found = changer->GetSubScene(scene.Name());
    }
    if (!found) {
        // Named as the project refers to scenes.
        std::string named = ToProjectForm(target).byName ? scene.Name() : std::to_string(scene.BuildIndex());
        LogWarning(fmt::format("Cannot find a SubScene component for the scene '{}'.", named));
    } else if (runCutsceneOnStart) {
        RunStartList(found);
    }
    awaitingCallback = false;
    Unsubscribe();
}

// There is nothing to run for a closed scene, so this only ends the wait.
void ActionSceneAdd::OnSceneUnloaded(Platform::Scene& scene) {
    if (sceneAddRemove != SceneAddRemove::Remove || !IsTarget(scene)) {
        return;
    }
    awaitingCallback = false;
    Unsubscribe();
}

// ---- Check ----------------------------------------------------------------------------------------------

void ActionSceneCheck::Describe(Platform::Type<ActionSceneCheck>& type) {
    FIELDS(type, chooseSceneBy, sceneNumber, sceneNumberParameterID, sceneName, sceneNameParameterID,
           sceneToCheck, intCondition, playerID, playerParameterID, chooseSceneByPlayerSwitching);
}
DEFINE_TYPE(ActionSceneCheck)

void ActionSceneCheck::AssignValues(const Parameters* parameters) {
    SettingsManager* settings = KickStarter::settingsManager();
    bool switching = settings && settings->playerSwitching == PlayerSwitching::Allow;
    // An ID of -1 means that no player is singled out, and CheckCondition then asks the
    // SceneChanger instead. It stays -1 whenever player switching is not allowed, whatever the
    // fields say.
    runtimePlayerID = switching ? Assign::Integer(parameters, playerParameterID, playerID) : -1;
    // A player's record is checked in the form chosen for it, when one is.
    bool ownForm =
        runtimePlayerID >= 0 && (chooseSceneByPlayerSwitching == 0 || chooseSceneByPlayerSwitching == 1);
    // The cast relies on the values 0 and 1 matching those of ChooseSceneBy. The value 2 is not a
    // form: it falls back to chooseSceneBy here and gets its own branch in PlayerSceneMatches.
    ChooseSceneBy by = ownForm ? static_cast<ChooseSceneBy>(chooseSceneByPlayerSwitching) : chooseSceneBy;
    target = TargetOf(by, parameters, sceneNumberParameterID, sceneNumber, sceneNameParameterID, sceneName);
}

// Answers from the saved record of one player instead of the SceneChanger, which knows only the
// scene being played. The branches work out whether the scenes are equal, and the last line
// applies the condition.
bool ActionSceneCheck::PlayerSceneMatches() const {
    SaveSystem* saveSystem = KickStarter::saveSystem();
    std::shared_ptr<PlayerData> found = saveSystem ? saveSystem->GetPlayerData(runtimePlayerID) : nullptr;
    bool previous = sceneToCheck == SceneToCheck::Previous;
    bool byName = ToProjectForm(target).byName;
    // A player without a record is checked as standing nowhere: an empty name, or build index 0.
    PlayerData nowhere;
    nowhere.currentScene = 0;
    nowhere.previousScene = 0;
    if (!found) {
        LogWarning("Could not find scene data for Player ID = " + std::to_string(runtimePlayerID));
    }
    const PlayerData* record = found ? found.get() : &nowhere;
    bool equal = false;
    // This mode comes first and looks at neither the target scene nor sceneToCheck: the player's
    // current scene is compared even when Previous is set.
    if (chooseSceneByPlayerSwitching == 2) {
        // Whether the player is in the scene being played.
        equal = byName ? record->currentSceneName == SceneChanger::CurrentSceneName()
                       : record->currentScene == SceneChanger::CurrentSceneIndex();
    } else if (previous && target.byName && target.name.empty()) {
        // An empty name asks whether the player has no previous scene, so EqualTo holds when the
        // record's previous name is empty.
        equal = record->previousSceneName.empty();
    } else if (byName) {
        std::string name = previous ? record->previousSceneName : record->currentSceneName;
        // Returns false outright, before the condition is applied. A check for "not equal"
        // therefore fails too when no previous scene is known.
        if (previous && name.empty()) {
            LogWarning("The Previous scene's name is currently empty - is this the game's first scene?");
            return false;
        }
        // Tokens are replaced only in the authored name; the recorded one is compared as it
        // stands.
        equal = name == VundGame::ConvertTokens(ToProjectForm(target).name);
    } else {
        int index = previous ? record->previousScene : record->currentScene;
        if (previous && index == -1) {
            LogWarning("The Previous scene's Build Index is currently -1 - is this the game's first scene?");
            return false;
        }
        equal = index == ToProjectForm(target).number;
    }
    // Every condition other than EqualTo counts as "not equal". With index 4 on both sides EqualTo
    // gives true, and any other condition gives false.
    return intCondition == IntCondition::EqualTo ? equal : !equal;
}

bool ActionSceneCheck::CheckCondition() {
    SceneChanger* changer = KickStarter::sceneChanger();
    if (!changer) {
        return false;
    }
    // A chosen player goes by its own record; everything below concerns the game's current and
    // previous scene.
    if (runtimePlayerID >= 0) {
        return PlayerSceneMatches();
    }
    bool previous = sceneToCheck == SceneToCheck::Previous;
    bool equal = false;
    // Must come before the general name branch, which would treat an empty previous name as an
    // error and return false. Here that is the answer: with EqualTo the check holds when there is
    // no previous scene.
    if (previous && target.byName && target.name.empty()) {
        // Whether there is a previous scene at all.
        equal = changer->PreviousSceneName().empty();
        return intCondition == IntCondition::EqualTo ? equal : !equal;
    }
    SceneTarget projectTarget = ToProjectForm(target);
    if (projectTarget.byName) {
        std::string name = previous ? changer->PreviousSceneName() : SceneChanger::CurrentSceneName();
        if (previous && name.empty()) {
            LogWarning("The Previous scene's name is currently empty - is this the game's first scene?");
            return false;
        }
        equal = name == VundGame::ConvertTokens(projectTarget.name);
    } else {
        int index = previous ? changer->PreviousSceneIndex() : SceneChanger::CurrentSceneIndex();
        // The index -1 stands for no previous scene, so it must not reach the comparison, where
        // "not equal" would hold by accident.
        if (previous && index == -1) {
            LogWarning("The Previous scene's Build Index is currently -1 - is this the game's first scene?");
            return false;
        }
        equal = index == projectTarget.number;
    }
    return intCondition == IntCondition::EqualTo ? equal : !equal;
}

// ---- Change setting -------------------------------------------------------------------------------------

void ActionNavMesh::Describe(Platform::Type<ActionNavMesh>& type) {
    FIELDS(type, sceneSetting, changeNavMeshMethod, holeAction, newNavMesh, cutscene, playerStart, sortingMap,
           tintMap, hole, replaceHole, constantID, parameterID, replaceConstantID, replaceParameterID);
}
DEFINE_TYPE(ActionNavMesh)

void ActionNavMesh::AssignParentList(ActionList* actionList) {
    // Prefers the settings of the scene that holds the list. With several scenes open, a list in a
    // sub-scene thus changes its own scene and not the main one.
    SceneSettings* own =
        actionList ? EngineVersionHandler::GetSceneSettingsOfSceneObject(actionList->Owner()) : nullptr;
    sceneSettings = own ? own : KickStarter::sceneSettings();
}

void ActionNavMesh::AssignValues(const Parameters* parameters) {
    // One constantID and one parameterID serve all six kinds of object, each looked up as its own
    // type; sceneSetting decides which result Run uses. Only the hole to be replaced has a second
    // pair of IDs, as it is needed together with the new hole.
    runtimeNewNavMesh = Assign::File<NavigationMesh>(parameters, parameterID, constantID, newNavMesh.Get());
    runtimeCutscene = Assign::File<Cutscene>(parameters, parameterID, constantID, cutscene.Get());
    runtimePlayerStart = Assign::File<PlayerStart>(parameters, parameterID, constantID, playerStart.Get());
    runtimeSortingMap = Assign::File<SortingMap>(parameters, parameterID, constantID, sortingMap.Get());
    runtimeTintMap = Assign::File<TintMap>(parameters, parameterID, constantID, tintMap.Get());
    runtimeHole = Assign::File<NavPolygon>(parameters, parameterID, constantID, hole.Get());
    runtimeReplaceHole =
        Assign::File<NavPolygon>(parameters, replaceParameterID, replaceConstantID, replaceHole.Get());
}

float ActionNavMesh::Run() {
    // Falls back to the current scene's settings if AssignParentList found none or the ones it
    // kept no longer exist.
    SceneSettings* settings = sceneSettings ? sceneSettings.Get() : KickStarter::sceneSettings();
    if (!settings) {
        return 0.0f;
    }
    // Saved games find scene objects by their Constant ID; a change to one without it is lost on loading.
    auto warnWithoutIdentity = [&](Platform::Component* changed, const char* warning) {
        if (changed && ConstantIDOf(&changed->Owner()) == 0) {
            LogWarning(warning);
        }
    };
    switch (sceneSetting) {
    case SceneSetting::DefaultNavMesh: {
        NavigationMesh* current = settings->navMesh.Get();
        // Holes are edited only with the polygon method and the matching choice; any other
        // combination swaps the whole mesh for runtimeNewNavMesh.
        if (settings->navigationMethod == Tovel_NavigationMethod::PolygonCollider &&
            changeNavMeshMethod == ChangeNavMeshMethod::ChangeNumberOfHoles) {
            // A missing mesh or hole is passed over.
            if (!current) {
                break;
            }
            // Covers both adding and replacing. Replace with hole A and replaceHole B adds A here
            // and removes B below; if A is missing, B is still removed.
            if (holeAction != HoleAction::Remove && runtimeHole) {
                current->AddHole(runtimeHole.Get());
            }
            if (holeAction == HoleAction::Remove && runtimeHole) {
                current->RemoveHole(runtimeHole.Get());
            } else if (holeAction == HoleAction::Replace && runtimeReplaceHole) {
                current->RemoveHole(runtimeReplaceHole.Get());
            }
        } else if (NavigationMesh* next = runtimeNewNavMesh.Get()) {
            // The old mesh is turned off before the new one is turned on, so the two are not
            // active together.
            if (current) {
                current->TurnOff();
            }
            next->TurnOn();
            settings->navMesh = next;
            next->TurnOff();
            next->TurnOn();
            warnWithoutIdentity(next, "Warning: Changing to new NavMesh with no ConstantID - change will not "
                                      "be recognised by saved games.");
        }
        // Characters already on the move have paths worked out on the old mesh, so they are
        // recalculated. This also happens when no new mesh was given, but not when the hole branch
        // broke off for lack of a current mesh.
        if (StateHandler* handler = KickStarter::stateHandler()) {
            handler->Characters().ForEach([](Char& character) { character.RecalculateActivePathfind(); });
        }
        break;
    }
    case SceneSetting::OnStartCutscene:
    case SceneSetting::OnLoadCutscene: {
        Cutscene* next = runtimeCutscene.Get();
        if (!next) {
            break;
        }
        // The conditional in the next statement yields a reference to one of the two settings, so
        // the assignment changes only that one.
        bool onStart = sceneSetting == SceneSetting::OnStartCutscene;
        (onStart ? settings->cutsceneOnStart : settings->cutsceneOnLoad) = next;
        // With asset files as the source, a cutscene stored here is not the one that gets run, as
        // RunStartList shows for the start list. The missing Constant ID is then not worth a
        // second warning.
        if (settings->actionListSource == ActionListSource::AssetFile) {
            LogWarning("Warning: As the Scene Manager relies on asset files for its cutscenes, changes made "
                       "with the "
                       "'Scene: Change setting' Action will not be felt.");
        } else {
            warnWithoutIdentity(
                next, onStart
                          ? "Warning: Changing to Cutscene On Start with no ConstantID - change will not be "
                            "recognised by saved games."
                          : "Warning: Changing to Cutscene On Load with no ConstantID - change will not be "
                            "recognised by saved games.");
        }
        break;
    }
    case SceneSetting::DefaultPlayerStart:
        // As with the other settings, an unset object leaves the current one in place; this action
        // cannot clear a setting.
        if (PlayerStart* next = runtimePlayerStart.Get()) {
            settings->defaultPlayerStart = next;
            warnWithoutIdentity(next, "Warning: Changing to new default PlayerStart with no ConstantID - "
                                      "change will not be recognised by saved games.");
        }
        break;
    case SceneSetting::SortingMap:
        if (SortingMap* next = runtimeSortingMap.Get()) {
            settings->SetSortingMap(next);
            warnWithoutIdentity(next, "Warning: Changing to new SortingMap with no ConstantID - change will "
                                      "not be recognised by saved games.");
        }
        break;
    case SceneSetting::TintMap:
        if (TintMap* next = runtimeTintMap.Get()) {
            settings->SetTintMap(next);
            warnWithoutIdentity(next, "Warning: Changing to new TintMap with no ConstantID - change will not "
                                      "be recognised by saved games.");
        }
        break;
    }
    return 0.0f;
}

// ---- Check attribute ------------------------------------------------------------------------------------

void ActionSceneCheckAttribute::Describe(Platform::Type<ActionSceneCheckAttribute>& type) {
    FIELDS(type, attributeID, intValue, floatValue, intCondition, boolValue, boolCondition, stringValue,
           checkCase);
}
DEFINE_TYPE(ActionSceneCheckAttribute)

void ActionSceneCheckAttribute::AssignParentList(ActionList* actionList) {
    // Keeps settings that are already set, so being given another list later does not move the
    // check to a different scene while they still exist.
    if (!sceneSettings) {
        sceneSettings = KickStarter::sceneSettings();
    }
    ActionCheck::AssignParentList(actionList);
}

// Chooses the output itself because there are three outcomes: 0 when the condition is met, 1 when
// it is not, and -1 when the attribute or the settings are missing, so neither branch is followed.
int ActionSceneCheckAttribute::GetNextOutputIndex() {
    SceneSettings* settings = sceneSettings.Get();
    const InvVar* attribute = settings ? settings->GetAttribute(attributeID) : nullptr;
    if (!attribute) {
        LogWarning("Cannot find the scene attribute with an ID of " + std::to_string(attributeID));
        return -1;
    }
    return Meets(*attribute) ? 0 : 1;
}

// The attribute's own type selects which condition and value are used. Boolean and String go by
// boolCondition, the numeric types by intCondition, and the other fields are ignored.
bool ActionSceneCheckAttribute::Meets(const GVar& attribute) const {
    switch (attribute.type) {
    case VariableType::Boolean:
        // The inner comparison gives whether the attribute matches boolValue, and the condition is
        // applied to that. An attribute of false with boolValue False counts as a match.
        return Tovel::Meets(boolCondition, attribute.BooleanValue() == (boolValue == BoolValue::True));
    case VariableType::Integer:
    // A pop-up is compared by its integer value, not by the text of its label.
    case VariableType::PopUp:
        return Tovel::Meets(intCondition, attribute.IntegerValue(), intValue);
    case VariableType::String: {
        std::string mine = attribute.TextValue();
        std::string other = VundGame::ConvertTokens(stringValue);
        // Lower-casing comes after the token conversion, so text put in by a token is compared
        // without regard to case as well.
        if (!checkCase) {
            mine = Platform::Text::ToLower(mine);
            other = Platform::Text::ToLower(other);
        }
        return Tovel::Meets(boolCondition, mine == other);
    }
    case VariableType::Float:
        return Tovel::Meets(intCondition, attribute.FloatValue(), floatValue);
    default:
        // A type with no comparison here never meets the condition, which sends the list to output
        // 1 and not to -1.
        return false;
    }
}

} // namespace Tovel
