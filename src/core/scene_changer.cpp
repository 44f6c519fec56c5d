/*
 * Moves the game from one scene to another, directly, asynchronously or by way of a loading scene.
 * A `ChangeScene` call is first checked for refusal, then the old scene is stored and wound down,
 * and a routine does the load. `isLoading` blocks further changes from the start of that routine
 * until the active scene changes, the change is reported complete, or the load fails. A
 * `SceneInfo` names its target by build index, or by name when the index is negative, and preloads
 * are matched in the same way. The class also remembers the previous scene, the player's offset
 * from a marker and objects awaiting deletion.
 */
#include "core/scene_changer.h"

#include "platform/render/render_assets.h"

#include "actions/action_list.h"
#include "actions/action_list_manager.h"
#include "core/engine_version_handler.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/multi_scene_checker.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/sub_scene.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "data/runtime_inventory.h"
#include "interface/dialog.h"
#include "interface/input/player_input.h"
#include "interface/player_menus.h"
#include "interface/sound.h"
#include "platform/base/strings.h"
#include "platform/gui/gui.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/level_storage.h"
#include "save/main_data.h"
#include "save/player_data.h"
#include "save/save_system.h"
#include "world/cameras/main_camera.h"
#include "world/characters/marker.h"
#include "world/characters/player.h"

#include <algorithm>
#include <fmt/format.h>

namespace Tovel {

namespace {

Platform::SceneManager& Scenes() {
    return Platform::Runtime::Current().Scenes();
}

/// A scene file's name without its folder and extension.
std::string SceneNameOf(const std::string& path) {
    // Only the last extension is cut: "rooms/hall.v2.scene" becomes "hall.v2".
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

// Without settings this is false, so scenes that have a build index are opened by index.
bool SceneChanger::ReferencesByName() {
    SettingsManager* settings = KickStarter::settingsManager();
    return settings && settings->referenceScenesInSave == ChooseSceneBy::Name;
}

// SceneInfo

bool SceneInfo::ByName() const {
    // An info made from a name alone has index -1 and can only be found by name, whatever the
    // settings say.
    return buildIndex < 0 || SceneChanger::ReferencesByName();
}

bool SceneInfo::IsCurrentActive() const {
    return ByName() ? filename == SceneChanger::CurrentSceneName()
                    : buildIndex == SceneChanger::CurrentSceneIndex();
}

bool SceneInfo::Open(bool forceReload) const {
    return Open(forceReload, Platform::LoadMode::Single);
}

bool SceneInfo::Open(bool forceReload, Platform::LoadMode mode) const {
    SettingsManager* settings = KickStarter::settingsManager();
    bool reload = settings && settings->reloadSceneWhenLoading;
    // With neither the setting nor the caller asking for a reload, opening the active scene does
    // nothing and returns false. Callers get the same false when the scene could not be loaded.
    if (!reload && !forceReload && IsCurrentActive()) {
        return false;
    }
    bool started = ByName() ? Scenes().LoadScene(filename, mode) : Scenes().LoadScene(buildIndex, mode);
    if (!started) {
        TovelDebug::LogWarning(
            fmt::format("Error when opening scene {}: the scene is not in the build", buildIndex));
    }
    return started;
}

// Unlike `Open`, this does not test whether the scene is already active. The result can be null,
// which `OpenHeld` checks for.
std::shared_ptr<Platform::AsyncOperation> SceneInfo::OpenAsync() const {
    return ByName() ? Scenes().LoadSceneAsync(filename) : Scenes().LoadSceneAsync(buildIndex);
}

bool SceneInfo::Add() const {
    // Goes through the same test as `Open`, so the active scene is not added a second time unless
    // the settings ask for reloads.
    return Open(false, Platform::LoadMode::Additive);
}

void SceneInfo::Close(bool evenIfCurrent) const {
    // The active scene is closed only when the caller insists.
    if (IsCurrentActive() && !evenIfCurrent) {
        return;
    }
    Platform::Scene* scene =
        ByName() ? Scenes().GetSceneByName(filename) : Scenes().GetSceneByBuildIndex(buildIndex);
    // A scene that is not open is not found, and closing it is then a no-op.
    if (scene) {
        Scenes().UnloadSceneAsync(*scene);
    }
}

// SceneChanger: set-up and events

void SceneChanger::Describe(Platform::Type<SceneChanger>&) {}
DEFINE_TYPE(SceneChanger)

void SceneChanger::OnEnable() {
    // Each subscription here needs its counterpart in `OnDisable`, or events would still reach a
    // disabled component.
    EventManager::OnInitialiseScene->Subscribe(this, &SceneChanger::OnInitialiseScene);
    EventManager::OnAfterChangeScene->Subscribe(this, &SceneChanger::OnAfterChangeScene);
    Scenes().activeSceneChanged.Subscribe(this, &SceneChanger::OnActiveSceneChanged);
}

void SceneChanger::OnDisable() {
    EventManager::OnInitialiseScene->Unsubscribe(this, &SceneChanger::OnInitialiseScene);
    EventManager::OnAfterChangeScene->Unsubscribe(this, &SceneChanger::OnAfterChangeScene);
    Scenes().activeSceneChanged.Unsubscribe(this, &SceneChanger::OnActiveSceneChanged);
}

void SceneChanger::OnInitPersistentEngine() {
    // An index of -1 and an empty name both mean "no scene" in the preload and previous-scene
    // fields.
    preloadSceneIndex = -1;
    preloadSceneName.clear();
    previousGlobalSceneIndex = -1;
    previousGlobalSceneName.clear();
    PopulateBuildSceneData();
}

void SceneChanger::PopulateBuildSceneData() {
    // From an empty list: a restart runs this again.
    buildScenes.clear();
    const std::vector<Platform::BuildScene>& build = Scenes().BuildList();
    for (int index = 0; index < static_cast<int>(build.size()); ++index) {
        // The build names each scene; a path alone names it by its file.
        std::string name = build[index].name.empty() ? SceneNameOf(build[index].path) : build[index].name;
        // Nameless scenes are left out, but the others keep their build index. If scene 1 of three
        // has no name, the list holds indices 0 and 2, so look-ups must compare `BuildIndex()` and
        // not use the position in the list.
        if (!name.empty()) {
            buildScenes.emplace_back(index, name);
        }
    }
    // With no build list at all, one nameless entry lets index 0 still resolve.
    if (build.empty()) {
        buildScenes.emplace_back(0, "");
    }
}

// Ends a load by clearing `isLoading`, then swaps roles: the scene that became active stops being
// a sub-scene, and the one that lost that place becomes a sub-scene if it is still open.
void SceneChanger::OnActiveSceneChanged(Platform::Scene* oldScene, Platform::Scene* newScene) {
    loadingProgress = 0.0f;
    isLoading = false;
    if (newScene) {
        // A scene that was already open beneath or beside the old one carries a `SubScene`, which
        // has to take the main role now.
        if (SubScene* subScene = EngineVersionHandler::GetSceneInstance<SubScene>(*newScene)) {
            subScene->MakeMain();
        }
    }
    // Only a scene that is still loaded lives on, as a sub-scene.
    if (!oldScene || !oldScene->IsLoaded() || (oldScene->Name().empty() && oldScene->BuildIndex() < 0)) {
        return;
    }
    // The new `SubScene` is initialised from the old scene's checker, so a scene without one gets
    // none.
    if (MultiSceneChecker* checker = MultiSceneChecker::GetSceneInstance(*oldScene)) {
        Platform::SceneObject& object = Platform::SceneObject::Create("SubScene");
        object.AddComponent<SubScene>().Initialise(*checker);
    }
}

void SceneChanger::OnAfterChangeScene(LoadingGame) {
    loadingProgress = 0.0f;
    isLoading = false;
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->IgnoreNavMeshCollisions();
    }
    // A preload that is still running belongs to a later change and is kept. Otherwise the held
    // operation has been used or dropped, and its index and name must not match a later target.
    if (!preloadRoutine.Running()) {
        ForgetPreload();
    }
}

void SceneChanger::OnInitialiseScene() {
    loadingProgress = 0.0f;
    SettingsManager* settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    // Puts the simulated cursor back where `PrepareSceneForExit` recorded it, but only for
    // keyboard or controller input. A negative x is not restored.
    if (settings && settings->inputMethod == InputMethod::KeyboardOrController && input &&
        simulatedCursorPositionOnExit.x >= 0.0f) {
        input->SetSimulatedCursorPosition(simulatedCursorPositionOnExit);
    }
}

// Changing scene

bool SceneChanger::ChangeScene(const std::string& nextSceneName, bool saveRoomData, bool forceReload,
                               bool doOverlay) {
    // The empty name is refused first, because `CurrentSceneName` is also empty when no scene is
    // active.
    if (nextSceneName.empty() || RefusesChange(nextSceneName == CurrentSceneName(), forceReload)) {
        return false;
    }
    return ChangeSceneTo(GetSceneInfo(nextSceneName), saveRoomData, forceReload, doOverlay);
}

bool SceneChanger::ChangeScene(int nextSceneIndex, bool saveRoomData, bool forceReload, bool doOverlay) {
    if (nextSceneIndex < 0) {
        return false;
    }
    if (RefusesChange(nextSceneIndex == CurrentSceneIndex(), forceReload)) {
        return false;
    }
    std::optional<SceneInfo> next = GetSceneInfo(nextSceneIndex);
    // A build index the build does not have loads nothing: refuse before the old scene is left.
    if (!next) {
        return false;
    }
    return ChangeSceneTo(*next, saveRoomData, forceReload, doOverlay);
}

bool SceneChanger::RefusesChange(bool isActiveScene, bool forceReload) const {
    // This comes before the reload test, so even a forced change is refused while another load is
    // underway.
    if (isLoading) {
        TovelDebug::LogWarning("Cannot switch scene while another scene-loading operation is underway.");
        return true;
    }
    return isActiveScene && !forceReload;
}

// Runs before anything of the old scene is torn down. An index of 0 or more has already been found
// in `buildScenes` by the caller, so only names are searched for.
bool SceneChanger::IsInBuild(const SceneInfo& next) const {
    if (next.BuildIndex() >= 0) {
        return true;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    // Scenes loaded by address need not be in the build list, so their names are accepted
    // unchecked.
    if (settings && settings->loadScenesByAddress && ReferencesByName()) {
        return true;
    }
    for (const SceneInfo& entry : buildScenes) {
        if (entry.Filename() == next.Filename()) {
            return true;
        }
    }
    TovelDebug::LogWarning("The scene named '" + next.Filename() + "' was not found in the Build settings.");
    return false;
}

// The order matters: the target is checked while the old scene is intact, stores are made before
// the before-change event, and the load comes last. Returning true means that a load was set
// going, not that the scene has opened.
bool SceneChanger::ChangeSceneTo(const SceneInfo& next, bool saveRoomData, bool forceReload, bool doOverlay) {
    if (!IsInBuild(next)) {
        return false;
    }
    ScrapOtherPreload(next);
    SettingsManager* settings = KickStarter::settingsManager();
    bool useAsyncLoading = settings && settings->useAsyncLoading;
    bool useLoadingScreen = settings && settings->useLoadingScreen;
    // Loading without async leaves the scene almost at once, so the exit is treated as instant.
    PrepareSceneForExit(!useAsyncLoading, saveRoomData, doOverlay);
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnBeforeChangeScene(next.Filename());
    }
    LoadLevel(next, useLoadingScreen, useAsyncLoading, forceReload, doOverlay);
    return true;
}

void SceneChanger::ScrapOtherPreload(const SceneInfo& next) {
    bool byIndex = next.BuildIndex() >= 0;
    std::string held;
    std::string wanted;
    // Index is compared with index and name with name. With scene 3 preloaded and scene 5 wanted,
    // the index is reset to -1, so `IsHeldPreload` cannot match the old preload afterwards.
    if (byIndex && preloadSceneIndex >= 0 && preloadSceneIndex != next.BuildIndex()) {
        held = std::to_string(preloadSceneIndex);
        wanted = std::to_string(next.BuildIndex());
        preloadSceneIndex = -1;
    } else if (!byIndex && !preloadSceneName.empty() && preloadSceneName != next.Filename()) {
        held = preloadSceneName;
        wanted = next.Filename();
        preloadSceneName.clear();
    } else {
        return;
    }
    TovelDebug::LogWarning("Opening scene " + wanted + ", but have preloaded scene " + held +
                           ".  Preloaded data will be scrapped.");
    // The operation was held back from activating; this lifts that gate so that it can finish.
    if (preloadAsync) {
        preloadAsync->allowSceneActivation = true;
    }
}

// Here, where the kept picture's type is whole.
SceneChanger::SceneChanger() = default;
SceneChanger::~SceneChanger() = default;

// Takes ownership; a picture that was kept before is destroyed.
void SceneChanger::SetTransitionTexture(std::unique_ptr<Platform::TextureAsset> texture) {
    textureOnTransition = std::move(texture);
}

// Moving out leaves null behind, so a second call without a new picture returns null.
std::unique_ptr<Platform::TextureAsset> SceneChanger::GetAndResetTransitionTexture() {
    return std::move(textureOnTransition);
}

// Winds down the old scene before a load. Stopping the player and fading out happen only for an
// instant exit, since an asynchronous load leaves the old scene running for a while.
void SceneChanger::PrepareSceneForExit(bool isInstant, bool saveRoomData, bool doOverlay) {
    if (isInstant) {
        MainCamera* camera = KickStarter::mainCamera();
        // An overlay change skips the fade, because the load routine still has to take a
        // screenshot of this view.
        if (!doOverlay && camera) {
            camera->FadeOutAtOnce();
        }
        if (Player* player = KickStarter::player()) {
            player->EndPath();
            player->Halt(false);
        }
    }
    if (Dialog* dialog = KickStarter::dialog()) {
        dialog->KillDialog(true, true);
    }
    for (Sound* sound : Platform::Runtime::Current().FindComponents<Sound>()) {
        sound->TryDestroy();
    }
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->ClearParents();
    }
    // The open scenes' data is stored first, then the save system's general and player records.
    // `ResetCurrentScene` passes false here so that the data it has just cleared is not written
    // back.
    if (saveRoomData) {
        if (LevelStorage* storage = KickStarter::levelStorage()) {
            storage->StoreAllOpenLevelData();
        }
        if (SaveSystem* save = KickStarter::saveSystem()) {
            save->SaveNonPlayerData(true);
            save->SaveCurrentPlayerData();
        }
    }
    subScenes.clear();
    if (PlayerInput* input = KickStarter::playerInput()) {
        // Read while the old scene still has its input, for `OnInitialiseScene` to restore.
        simulatedCursorPositionOnExit = input->GetMousePosition();
    }
}

void SceneChanger::LoadLevel(const SceneInfo& next, bool useLoadingScreen, bool useAsyncLoading,
                             bool forceReload, bool doOverlay) {
    // Recorded before any routine starts, because the current scene is about to change.
    previousGlobalSceneIndex = CurrentSceneIndex();
    previousGlobalSceneName = CurrentSceneName();
    if (useLoadingScreen) {
        SettingsManager* settings = KickStarter::settingsManager();
        bool byIndex = next.BuildIndex() >= 0;
        LoadLoadingScreen(next, LoadingSceneInfo(byIndex), settings && settings->useAsyncLoading, doOverlay,
                          byIndex);
    } else if (!useAsyncLoading || forceReload) {
        StartRoutine(LoadLevelCo(next, forceReload, doOverlay));
    } else {
        StartRoutine(LoadLevelAsync(IsHeldPreload(next), next, doOverlay));
    }
}

// Needs settings to exist; `LoadLevel` calls it only when the loading screen is on, which requires
// them. The loading scene is converted to the form of the target. If the target is named but the
// loading scene is set as index 2, `IndexToName(2)` supplies the name.
std::optional<SceneInfo> SceneChanger::LoadingSceneInfo(bool byIndex) const {
    SettingsManager* settings = KickStarter::settingsManager();
    bool named = settings->loadingSceneIs == ChooseSceneBy::Name;
    if (!byIndex) {
        return GetSceneInfo(named ? settings->loadingSceneName : IndexToName(settings->loadingScene));
    }
    return GetSceneInfo(named ? NameToIndex(settings->loadingSceneName) : settings->loadingScene);
}

// True only if the held preload was recorded in the same form as the target, by index or by name.
// The guards keep the "no scene" values from counting as a match.
bool SceneChanger::IsHeldPreload(const SceneInfo& next) const {
    if (next.BuildIndex() >= 0) {
        return preloadSceneIndex >= 0 && preloadSceneIndex == next.BuildIndex();
    }
    return !preloadSceneName.empty() && preloadSceneName == next.Filename();
}

void SceneChanger::ForgetPreload() {
    // Drops only this reference; `LoadLevelAsync` keeps its own while it waits.
    preloadAsync.reset();
    preloadSceneIndex = -1;
    preloadSceneName.clear();
}

// Takes the target by value, because the routine goes on after the caller's `SceneInfo` may be
// gone.
Platform::Task<> SceneChanger::LoadLevelCo(SceneInfo next, bool forceReload, bool doOverlay) {
    isLoading = true;
    // The screenshot must show a completely drawn frame, so the routine waits for the end of this
    // one.
    co_await Platform::EndOfFrame();
    if (doOverlay) {
        if (MainCamera* camera = KickStarter::mainCamera()) {
            camera->TakeOverlayScreenshot();
        }
    }
    // On success `isLoading` stays set until the scene-change events clear it. On failure those
    // events do not come, and leaving it set would refuse every later change.
    if (!next.Open(forceReload)) {
        isLoading = false;
    }
}

Platform::Task<> SceneChanger::AwaitHeld(std::shared_ptr<Platform::AsyncOperation> operation) {
    // A held operation is not waited on until it is done: progress of 0.9 counts as loaded. At
    // 0.45 the loop publishes 0.45 and waits a frame; at 0.9 it ends and the progress is reported
    // as 1.
    while (operation->Progress() < 0.9f && !operation->IsDone()) {
        loadingProgress = operation->Progress();
        co_await Platform::NextFrame();
    }
    loadingProgress = 1.0f;
}

Platform::Task<> SceneChanger::AwaitActivation(std::string nextSceneName) {
    if (EventManager* events = KickStarter::eventManager()) {
        // Cleared before the event is raised, so a listener may approve the activation at once
        // from inside its handler without being overwritten.
        completeSceneActivation = false;
        events->Call_OnAwaitSceneActivation(nextSceneName);
    }
    while (!completeSceneActivation) {
        co_await Platform::NextFrame();
    }
    // Reset so that this approval does not carry over to the next load.
    completeSceneActivation = false;
}

// Finishes a matching preload if one is held; otherwise starts a load, keeps it from activating
// until ready, and releases it at the end of a frame.
Platform::Task<> SceneChanger::LoadLevelAsync(bool isPreloadScene, std::optional<SceneInfo> next,
                                              bool doOverlay) {
    isLoading = true;
    loadingProgress = 0.0f;
    if (isPreloadScene && preloadAsync) {
        // A local reference keeps the operation alive if `ForgetPreload` clears the member during
        // the wait.
        std::shared_ptr<Platform::AsyncOperation> held = preloadAsync;
        held->allowSceneActivation = true;
        while (!held->IsDone()) {
            loadingProgress = held->Progress();
            co_await Platform::NextFrame();
        }
        loadingProgress = 1.0f;
        co_return;
    }
    std::shared_ptr<Platform::AsyncOperation> operation = co_await OpenHeld(std::move(next), doOverlay);
    // `OpenHeld` has already cleared `isLoading` in this case.
    if (!operation) {
        co_return;
    }
    co_await Platform::EndOfFrame();
    operation->allowSceneActivation = true;
}

// Loads a scene up to the point of activation and returns the operation still held, so the caller
// decides when to switch by setting `allowSceneActivation`. Returns null, with `isLoading`
// cleared, if there is no target or no operation could be started.
Platform::Task<std::shared_ptr<Platform::AsyncOperation>>
SceneChanger::OpenHeld(std::optional<SceneInfo> next, bool doOverlay) {
    std::shared_ptr<Platform::AsyncOperation> operation = next ? next->OpenAsync() : nullptr;
    if (!next || !operation) {
        isLoading = false;
        co_return nullptr;
    }
    // Set before the first wait, or the scene could switch before the screenshot and the manual
    // approval below.
    operation->allowSceneActivation = false;
    co_await AwaitHeld(operation);
    if (doOverlay) {
        // Taken as late as possible, after loading, so that the overlay matches what was last on
        // screen.
        co_await Platform::EndOfFrame();
        if (MainCamera* camera = KickStarter::mainCamera()) {
            camera->TakeOverlayScreenshot();
        }
    }
    SettingsManager* settings = KickStarter::settingsManager();
    if (settings && settings->manualSceneActivation) {
        // Suspends until `completeSceneActivation` is set, however long that takes; the old scene
        // stays active meanwhile.
        co_await AwaitActivation(next->Filename());
    }
    co_return operation;
}

// Hands over to the routine that shows the loading scene. A held preload cannot be used on this
// route, so it is dropped with a warning.
void SceneChanger::LoadLoadingScreen(std::optional<SceneInfo> next, std::optional<SceneInfo> loadingScene,
                                     bool loadAsynchronously, bool doOverlay, bool byIndex) {
    if (preloadAsync || preloadSceneIndex >= 0 || !preloadSceneName.empty()) {
        std::string held = byIndex ? std::to_string(preloadSceneIndex) : preloadSceneName;
        TovelDebug::LogWarning("Cannot use preloaded scene " + held +
                               " because the loading scene overrides it - discarding preloaded data.");
    }
    ForgetPreload();
    loadingProgress = 0.0f;
    isLoading = true;
    StartRoutine(
        LoadLoadingScreenCo(std::move(loadingScene), std::move(next), loadAsynchronously, doOverlay));
}

// Opens the loading scene, moves the player away, then loads the real target. Without a loading
// scene it goes straight to the target.
Platform::Task<> SceneChanger::LoadLoadingScreenCo(std::optional<SceneInfo> loadingScene,
                                                   std::optional<SceneInfo> next, bool loadAsynchronously,
                                                   bool doOverlay) {
    if (loadingScene) {
        loadingScene->Open(false);
        // Gives the loading scene a frame to open before the player is looked up.
        co_await Platform::NextFrame();
        if (Player* player = KickStarter::player()) {
            // Out of sight while the loading scene shows.
            player->Teleport(player->GetTransform().Position() + Platform::Vector3(0.0f, -10000.0f, 0.0f),
                             false);
        }
    }
    if (!loadAsynchronously) {
        if (!next || !next->Open(false)) {
            isLoading = false;
        }
        co_return;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    float delay = settings ? settings->loadingDelay : 0.0f;
    // Measures real time, so the delay does not depend on the game's time scale. The lambda
    // captures nothing and `seconds` is copied into the coroutine, so it can be suspended without
    // referring to anything outside.
    auto waitRealTime = [](float seconds) -> Platform::Task<> {
        double start = Platform::Runtime::Current().time.realtimeSinceStartup;
        while (Platform::Runtime::Current().time.realtimeSinceStartup - start < seconds) {
            co_await Platform::NextFrame();
        }
    };
    // The delay applies twice, before loading starts and again once the target is ready: with a
    // delay of 1.5 the loading scene stays for at least 3 seconds plus the load.
    if (delay > 0.0f) {
        co_await waitRealTime(delay);
    }
    std::shared_ptr<Platform::AsyncOperation> operation = co_await OpenHeld(std::move(next), doOverlay);
    if (!operation) {
        co_return;
    }
    if (delay > 0.0f) {
        co_await waitRealTime(delay);
    }
    // The target has been held until now; this lets it replace the loading scene.
    operation->allowSceneActivation = true;
}

float SceneChanger::GetLoadingProgress() const {
    SettingsManager* settings = KickStarter::settingsManager();
    // Progress is tracked only by the async routines, so otherwise the answer is 0 with a warning.
    if (settings && settings->useAsyncLoading) {
        return loadingProgress;
    }
    TovelDebug::LogWarning("Cannot get the loading progress because asynchronous loading is not enabled in "
                           "the Settings Manager.");
    return 0.0f;
}

// The current and previous scenes

Platform::Scene* SceneChanger::CurrentScene() {
    return Scenes().ActiveScene();
}

std::string SceneChanger::CurrentSceneName() {
    Platform::Scene* scene = CurrentScene();
    return scene ? scene->Name() : std::string();
}

int SceneChanger::CurrentSceneIndex() {
    Platform::Scene* scene = CurrentScene();
    // No active scene gives -1, which cannot equal a target chosen by index, as those are 0 or
    // more.
    return scene ? scene->BuildIndex() : -1;
}

// The global value is the scene last left by any change; the player value comes from the current
// player's own save record, and is -1 without one.
int SceneChanger::GetPreviousSceneIndex(bool forPlayer) const {
    if (!forPlayer) {
        return previousGlobalSceneIndex;
    }
    SaveSystem* save = KickStarter::saveSystem();
    std::shared_ptr<PlayerData> record = save ? save->GetPlayerData(save->CurrentPlayerID()) : nullptr;
    return record ? record->previousScene : -1;
}

// Follows the same choice as `GetPreviousSceneIndex`, with an empty string for "none".
std::string SceneChanger::GetPreviousSceneName(bool forPlayer) const {
    if (!forPlayer) {
        return previousGlobalSceneName;
    }
    SaveSystem* save = KickStarter::saveSystem();
    std::shared_ptr<PlayerData> record = save ? save->GetPlayerData(save->CurrentPlayerID()) : nullptr;
    return record ? record->previousSceneName : std::string();
}

// Remembers how far the player stands from a marker, for `GetStartPosition` to apply in the next
// scene. A player at (3, 0, 5) and a marker at (1, 0, 2) give (2, 0, 3). A missing player or
// marker clears the offset.
void SceneChanger::SetRelativePosition(const Marker* marker) {
    Player* player = KickStarter::player();
    if (!player || !marker) {
        relativePosition = Platform::Vector3(0.0f);
        return;
    }
    relativePosition = player->GetTransform().Position() - marker->Position();
    // The axis that is not part of the walking plane is dropped: z in 2D, y in top-down scenes.
    if (SceneSettings::IsEngine2D()) {
        relativePosition.z = 0.0f;
    } else if (SceneSettings::IsTopDown()) {
        relativePosition.y = 0.0f;
    }
}

// Uses the offset up: with (2, 0, 3) kept, a start at (10, 0, 10) becomes (12, 0, 13), and the
// next call returns its argument unchanged.
Platform::Vector3 SceneChanger::GetStartPosition(Platform::Vector3 playerStartPosition) {
    Platform::Vector3 position = playerStartPosition + relativePosition;
    relativePosition = Platform::Vector3(0.0f);
    return position;
}

// Marks the object at once and destroys it at the end of the frame; until then
// `IsScheduledForDeletion` reports it. Null is ignored.
void SceneChanger::ScheduleForDeletion(Platform::SceneObject* object) {
    if (!object) {
        return;
    }
    // A list that is destroyed while it runs would hold its cutscene for good. Only the object's own list
    // is asked about: one that only a child carries has nothing to kill here.
    ActionList* list = object->GetComponent<ActionList>();
    if (list && ActionListManager::IsListRunning(list)) {
        list->Kill();
        TovelDebug::LogWarning("The ActionList '" + object->name +
                                   "' is being removed from the scene while running!  Killing it now to "
                                   "prevent hanging.",
                               list);
    }
    // Stores made until then must not hold the object, or it comes back when its scene is restored.
    std::erase_if(scheduledForDeletion,
                  [](const Platform::Ref<Platform::SceneObject>& entry) { return !entry; });
    // Entries whose objects are gone were removed just above, which keeps the list from growing
    // over a long scene.
    scheduledForDeletion.emplace_back(object);
    StartRoutine(DestroyAtEndOfFrame(object));
}

bool SceneChanger::IsScheduledForDeletion(const Platform::SceneObject& object) const {
    // An expired handle yields null and so cannot match the address of a live object.
    return std::any_of(
        scheduledForDeletion.begin(), scheduledForDeletion.end(),
        [&object](const Platform::Ref<Platform::SceneObject>& entry) { return entry.Get() == &object; });
}

// Takes a handle, not a pointer, because something else may destroy the object before the frame
// ends.
Platform::Task<> SceneChanger::DestroyAtEndOfFrame(Platform::Ref<Platform::SceneObject> object) {
    co_await Platform::EndOfFrame();
    if (Platform::SceneObject* alive = object.Get()) {
        Platform::DestroyNow(alive);
    }
}

// Restarts the active scene from its authored state: held items, the player and the stored level
// data go first, then the scene is loaded again over itself.
void SceneChanger::ResetCurrentScene() {
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
        inventory->SetNull();
        inventory->RemoveRecipes();
    }
    SettingsManager* settings = KickStarter::settingsManager();
    MainCamera* camera = KickStarter::mainCamera();
    if (settings && settings->blackOutWhenInitialising && camera) {
        camera->ForceOverlayForFrames(6);
    }
    if (Player* player = KickStarter::player()) {
        Platform::DestroyNow(&player->Owner());
    }
    if (LevelStorage* storage = KickStarter::levelStorage()) {
        // Must precede the reload, or the scene would be restored to the state it had before the
        // reset.
        storage->ClearCurrentLevelData();
    }
    if (ReferencesByName()) {
        // The target is the active scene, so the change has to be forced or `RefusesChange` would
        // turn it down. Saving is off to keep the cleared data cleared.
        ChangeScene(CurrentSceneName(), false, true, false);
    } else {
        ChangeScene(CurrentSceneIndex(), false, true, false);
    }
}

// The build list

int SceneChanger::NameToIndex(const std::string& sceneName) const {
    // A name may hold variable tokens, so that a script can choose its scene by a variable.
    std::string name = VundGame::ConvertTokens(sceneName);
    // Compares with the converted name, and the first match wins.
    for (const SceneInfo& entry : buildScenes) {
        if (entry.Filename() == name) {
            return entry.BuildIndex();
        }
    }
    SettingsManager* settings = KickStarter::settingsManager();
    // A scene loaded by address is legitimately absent from the list, so no warning is given for
    // it.
    if (!(settings && settings->loadScenesByAddress && ReferencesByName())) {
        TovelDebug::LogWarning("The scene named '" + name + "' was not found in the Build settings.");
    }
    // A name that is not found gives 0, which is also the index of the first build scene.
    return 0;
}

std::string SceneChanger::IndexToName(int sceneIndex) const {
    std::optional<SceneInfo> info = GetSceneInfo(sceneIndex);
    // An unknown index gives an empty name, which `ChangeScene` refuses.
    return info ? info->Filename() : std::string();
}

std::optional<SceneInfo> SceneChanger::GetSceneInfo(int sceneIndex) const {
    for (const SceneInfo& entry : buildScenes) {
        if (entry.BuildIndex() == sceneIndex) {
            // Returns a copy, so the result stays valid when `buildScenes` is filled again.
            return entry;
        }
    }
    TovelDebug::LogWarning(
        fmt::format("The scene with build index {} was not found in the Build settings.", sceneIndex));
    return std::nullopt;
}

SceneInfo SceneChanger::GetSceneInfo(const std::string& sceneName, bool) const {
    // Does not look in the build list. The index of -1 makes later steps go by name, and
    // `IsInBuild` does the checking when a change is requested.
    return SceneInfo(-1, sceneName);
}

// Writes only the global previous scene; the player's own is read from the player record.
// `LoadMainData` must read back the same two fields.
MainData& SceneChanger::SaveMainData(MainData& mainData) {
    mainData.previousSceneIndex = previousGlobalSceneIndex;
    mainData.previousSceneName = previousGlobalSceneName;
    return mainData;
}

void SceneChanger::LoadMainData(const MainData& mainData) {
    previousGlobalSceneIndex = mainData.previousSceneIndex;
    previousGlobalSceneName = mainData.previousSceneName;
}

} // namespace Tovel
