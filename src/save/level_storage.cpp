#include "save/level_storage.h"

namespace Tovel {

void LevelStorage::Describe(Platform::Type<LevelStorage>& type) {
    // TODO(LevelStorage): describe the stored fields.
}
DEFINE_TYPE(LevelStorage)

void LevelStorage::OnInitPersistentEngine() {
    // TODO(LevelStorage): engine-start initialisation.
}

void LevelStorage::ClearAllLevelData() {
    // TODO(LevelStorage): forget every stored scene.
}

void LevelStorage::ClearCurrentLevelData() {
    // TODO(LevelStorage): forget the active scene's stored state.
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
