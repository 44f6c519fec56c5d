// Preloading a scene ahead of a change, and the scenes opened beside the main one: their list, which the
// player records keep.
#include "core/scene_changer.h"

#include "actions/action_list_manager.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/sub_scene.h"
#include "core/tovel_debug.h"
#include "platform/base/strings.h"
#include "platform/gui/gui.h"
#include "platform/scene/runtime.h"
#include "save/level_storage.h"
#include "save/player_data.h"
#include "save/save_system.h"

#include <fmt/format.h>

namespace Tovel {

namespace {

/// The last ":"-separated field of a stored entry; earlier fields may precede it.
std::string LastField(const std::string& entry) {
    // With the entry "0:4" the result is "4"; an entry without a colon is its own last field and
    // comes back whole.
    return Platform::Text::Split(entry, ':').back();
}

} // namespace

// Preloading

void SceneChanger::PreloadScene(int nextSceneIndex) {
    // The test comes before the comparison because -1 is also the value `preloadSceneIndex` starts
    // with while nothing is preloaded.
    if (nextSceneIndex < 0) {
        return;
    }
    if (preloadSceneIndex == nextSceneIndex) {
        TovelDebug::Log(fmt::format("Skipping preload of scene '{}' - already preloaded.", nextSceneIndex));
        return;
    }
    PreloadLevel(GetSceneInfo(nextSceneIndex));
}

void SceneChanger::PreloadScene(const std::string& nextSceneName) {
    if (nextSceneName.empty()) {
        return;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    if (settings && settings->loadScenesByAddress && ReferencesByName()) {
        TovelDebug::LogWarning(
            "Scene preloading is not currently possible if scenes are loaded via Addressables");
        return;
    }
    if (preloadSceneName == nextSceneName) {
        TovelDebug::Log("Skipping preload of scene '" + nextSceneName + "' - already preloaded.");
        return;
    }
    PreloadLevel(GetSceneInfo(nextSceneName));
}

// Both overloads end here, and one preload routine runs at a time: a new request replaces the one
// still running. An identity that could not be found arrives empty and leaves the current preload
// alone.
void SceneChanger::PreloadLevel(const std::optional<SceneInfo>& next) {
    if (!next) {
        return;
    }
    // The old routine stops, but the load it started is not released.
    if (preloadRoutine.Running()) {
        StopRoutine(preloadRoutine);
    }
    preloadRoutine = StartRoutine(PreloadLevelAsync(*next));
}

Platform::Task<> SceneChanger::PreloadLevelAsync(SceneInfo next) {
    while (isLoading) {
        co_await Platform::NextFrame();
    }
    loadingProgress = 0.0f;
    // Recorded before the load is opened, so that `PreloadScene` turns away a repeated request for
    // this scene while the load is still in progress, not just once it is held.
    preloadSceneIndex = next.BuildIndex();
    preloadSceneName = next.Filename();
    std::shared_ptr<Platform::AsyncOperation> operation = next.OpenAsync();
    // The identity recorded above must not outlive a failed open, or later requests for the scene
    // would be skipped as already preloaded.
    if (!operation) {
        ForgetPreload();
        preloadRoutine = {};
        co_return;
    }
    preloadAsync = operation;
    // Keeps the loaded scene from taking over by itself. The operation stays in `preloadAsync`,
    // and the completion event goes out once the load is held at 90 %, before any activation.
    operation->allowSceneActivation = false;
    co_await AwaitHeld(operation);
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnCompleteScenePreload(next.Filename());
    }
    preloadRoutine = {};
}

// Sub-scenes

bool SceneChanger::Matches(const SubScene& subScene, const SceneInfo& scene) const {
    // An index of 0 or more decides alone and the name is ignored, which lets callers pass a blank
    // name with it. `SceneInfo(3, "")` matches the sub-scene whose index is 3; with index -1 only
    // the name is compared.
    if (scene.BuildIndex() < 0) {
        return subScene.SceneName() == scene.Filename();
    }
    return subScene.SceneIndex() == scene.BuildIndex();
}

SubScene* SceneChanger::FindSubScene(const SceneInfo& scene) const {
    for (const Platform::Ref<SubScene>& entry : subScenes) {
        if (SubScene* subScene = entry.Get(); subScene && Matches(*subScene, scene)) {
            return subScene;
        }
    }
    return nullptr;
}

bool SceneChanger::AddSubScene(int subSceneIndex) {
    if (subSceneIndex == CurrentSceneIndex() || FindSubScene(SceneInfo(subSceneIndex, ""))) {
        return false;
    }
    return AddSubSceneInfo(GetSceneInfo(subSceneIndex));
}

bool SceneChanger::AddSubScene(const std::string& subSceneName) {
    if (subSceneName == CurrentSceneName() || FindSubScene(SceneInfo(-1, subSceneName))) {
        return false;
    }
    return AddSubSceneInfo(GetSceneInfo(subSceneName));
}

// Only asks for the scene to be opened beside the main one. The list is not touched here; it grows
// in `RegisterSubScene`, so `FindSubScene` does not find the new scene until that has run.
bool SceneChanger::AddSubSceneInfo(const std::optional<SceneInfo>& next) {
    if (!next) {
        return false;
    }
    next->Add();
    return true;
}

void SceneChanger::RegisterSubScene(SubScene* subScene) {
    if (!subScene) {
        return;
    }
    SceneInfo scene(ReferencesByName() ? -1 : subScene->SceneIndex(), subScene->SceneName());
    // The same object registering twice is ignored, without a second save, restore or event. The
    // lookup after the loop does the same for another object with a matching index or name.
    for (const Platform::Ref<SubScene>& entry : subScenes) {
        if (entry == subScene) {
            return;
        }
    }
    if (FindSubScene(scene)) {
        return;
    }
    // Listed first, then given its stored data, and announced last, so that listeners to the event
    // can already find the sub-scene through `GetSubScene` and after its data was returned.
    subScenes.emplace_back(subScene);
    if (SaveSystem* save = KickStarter::saveSystem()) {
        save->SaveNonPlayerData(false);
    }
    if (LevelStorage* storage = KickStarter::levelStorage()) {
        storage->ReturnSubSceneData(*subScene);
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnAddSubScene(subScene);
    }
}

void SceneChanger::UnregisterSubScene(SubScene* subScene) {
    if (!subScene) {
        return;
    }
    // Returns straight after erasing, as `erase` invalidates the iterator the loop would go on
    // with. One pass is enough, because registration refuses duplicates.
    for (auto entry = subScenes.begin(); entry != subScenes.end(); ++entry) {
        if (*entry == subScene) {
            subScenes.erase(entry);
            return;
        }
    }
}

bool SceneChanger::RemoveScene(int sceneIndex) {
    return RemoveSceneInfo(SceneInfo(sceneIndex, IndexToName(sceneIndex)));
}

bool SceneChanger::RemoveScene(const std::string& sceneName) {
    return RemoveSceneInfo(SceneInfo(-1, sceneName));
}

// The order matters: the scene's action lists are killed and its state is stored while it is still
// loaded, and only then is the closing scheduled. The active scene may go only while a sub-scene
// is open, so that one scene remains.
bool SceneChanger::RemoveSceneInfo(const SceneInfo& scene) {
    bool byName = scene.BuildIndex() < 0 || ReferencesByName();
    Platform::Scene* loaded =
        byName ? Platform::Runtime::Current().Scenes().GetSceneByName(scene.Filename())
               : Platform::Runtime::Current().Scenes().GetSceneByBuildIndex(scene.BuildIndex());
    ActionListManager* lists = KickStarter::actionListManager();
    if (lists && loaded) {
        lists->KillAllFromScene(*loaded);
    }
    std::string identity = byName ? scene.Filename() : std::to_string(scene.BuildIndex());
    if (scene.IsCurrentActive()) {
        if (!SubScenesAreOpen()) {
            TovelDebug::LogWarning("Cannot remove scene " + identity + ", as it is the only one open!");
            return false;
        }
        if (LevelStorage* storage = KickStarter::levelStorage()) {
            storage->StoreCurrentLevelData();
        }
        StartRoutine(CloseScene(scene));
        return true;
    }
    SubScene* subScene = FindSubScene(scene);
    if (!subScene) {
        return false;
    }
    if (LevelStorage* storage = KickStarter::levelStorage()) {
        storage->StoreSubSceneData(*subScene);
    }
    StartRoutine(CloseScene(scene));
    // Taken off the list at once, though the scene itself is closed only at the end of the frame;
    // lookups in between no longer find it.
    UnregisterSubScene(subScene);
    return true;
}

// Takes the identity by value: the coroutine resumes after the caller has returned, when a
// reference to the caller's object would dangle.
Platform::Task<> SceneChanger::CloseScene(SceneInfo scene) {
    co_await Platform::EndOfFrame();
    scene.Close(true);
}

SubScene* SceneChanger::GetSubScene(int sceneIndex) const {
    return FindSubScene(SceneInfo(sceneIndex, ""));
}

SubScene* SceneChanger::GetSubScene(const std::string& sceneName) const {
    return FindSubScene(SceneInfo(-1, sceneName));
}

bool SceneChanger::SubScenesAreOpen() const {
    // Asks the filtered list and not `subScenes.empty()`, which would also count references to
    // sub-scenes that are gone.
    return !SubScenes().empty();
}

bool SceneChanger::SubScenesAreOpenNow() {
    SceneChanger* changer = KickStarter::sceneChanger();
    return changer && changer->SubScenesAreOpen();
}

std::vector<SubScene*> SceneChanger::SubScenes() const {
    std::vector<SubScene*> open;
    for (const Platform::Ref<SubScene>& entry : subScenes) {
        if (SubScene* subScene = entry.Get()) {
            open.push_back(subScene);
        }
    }
    return open;
}

PlayerData& SceneChanger::SavePlayerData(PlayerData& playerData) {
    std::vector<std::string> indices;
    std::vector<std::string> names;
    for (SubScene* subScene : SubScenes()) {
        indices.push_back(std::to_string(subScene->SceneIndex()));
        names.push_back(subScene->SceneName());
    }
    // Sub-scenes 4 "Attic" and 7 "Cellar" are written as "4|7" and "Attic|Cellar". Both lists are
    // kept, so the record can be read whichever way the settings refer to scenes.
    playerData.openSubScenes = Platform::Text::Join(indices, "|");
    playerData.openSubSceneNames = Platform::Text::Join(names, "|");
    return playerData;
}

void SceneChanger::LoadPlayerData(PlayerData* playerData, bool loadSubScenes) {
    bool byName = ReferencesByName();
    // `SubScenes()` returns a separate vector, so the loop stays valid even if closing a scene
    // changes `subScenes`.
    for (SubScene* subScene : SubScenes()) {
        SceneInfo scene(byName ? -1 : subScene->SceneIndex(), subScene->SceneName());
        scene.Close(false);
    }
    // Cleared before anything is added: `AddSubScene` refuses scenes that are still listed, so a
    // sub-scene open both before and after the load would otherwise not come back.
    subScenes.clear();
    if (!loadSubScenes || !playerData) {
        return;
    }
    if (byName) {
        if (!playerData->openSubSceneNames.empty()) {
            for (const std::string& entry : Platform::Text::Split(playerData->openSubSceneNames, '|')) {
                std::string name = LastField(entry);
                if (!name.empty()) {
                    AddSubScene(name);
                }
            }
        }
        return;
    }
    if (!playerData->openSubScenes.empty()) {
        for (const std::string& entry : Platform::Text::Split(playerData->openSubScenes, '|')) {
            // Entries that are not a number are skipped: "4|x|7" adds 4 and 7.
            if (std::optional<int> index = Platform::Text::ParseInt(LastField(entry))) {
                AddSubScene(*index);
            }
        }
    }
}

void SceneChanger::DrawStatus(Platform::GuiWindow& window) const {
    std::vector<SubScene*> open = SubScenes();
    if (open.empty()) {
        return;
    }
    Platform::Scene* active = CurrentScene();
    window.Label("Active scene: " + (active ? active->Name() : std::string()));
    std::string names;
    for (SubScene* subScene : open) {
        names += (names.empty() ? "" : ", ") + subScene->SceneName();
    }
    window.Label("Sub-scenes: " + names);
}

} // namespace Tovel
