#include "save/level_storage.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"

#include <algorithm>

namespace Tovel {

void LevelStorage::Describe(Platform::Type<LevelStorage>&) {}
DEFINE_TYPE(LevelStorage)

void LevelStorage::OnInitPersistentEngine() {
    ClearAllLevelData();
}

void LevelStorage::ClearAllLevelData() {
    allLevelData.clear();
}

void LevelStorage::ClearCurrentLevelData() {
    SettingsManager* settings = KickStarter::settingsManager();
    bool byName = settings && settings->referenceScenesInSave == ChooseSceneBy::Name;
    std::string sceneName = SceneChanger::CurrentSceneName();
    int sceneIndex = SceneChanger::CurrentSceneIndex();
    auto found = std::find_if(allLevelData.begin(), allLevelData.end(), [&](const SingleLevelData& level) {
        return byName ? level.sceneName == sceneName : level.sceneNumber == sceneIndex;
    });
    if (found != allLevelData.end()) {
        allLevelData.erase(found);
    }
}

void LevelStorage::StoreAllOpenLevelData() {
    // TODO(LevelStorage): store the state of every open scene.
}

void LevelStorage::StoreCurrentLevelData() {
    // TODO(LevelStorage): store the active scene's state.
}

void LevelStorage::StoreSubSceneData(SubScene& subScene) {
    // TODO(LevelStorage): store a sub-scene's state.
    (void)subScene;
}

void LevelStorage::ReturnSubSceneData(SubScene& subScene) {
    // TODO(LevelStorage): restore a sub-scene's stored state.
    (void)subScene;
}

void LevelStorage::ReturnCurrentLevelData() {
    // TODO(LevelStorage): restore the active scene's stored state.
}

} // namespace Tovel
