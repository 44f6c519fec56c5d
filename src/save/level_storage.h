#pragma once
/// Keeps the stored state of every visited scene in memory.

#include "platform/scene/component.h"
#include "save/level_data.h"

#include <vector>

namespace Tovel {

class SubScene;

class LevelStorage : public Platform::Component {
    DESCRIBED(LevelStorage, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
    void ClearAllLevelData();
    void ClearCurrentLevelData();
    void StoreAllOpenLevelData();
    void StoreCurrentLevelData();
    void StoreSubSceneData(SubScene& subScene);
    void ReturnSubSceneData(SubScene& subScene);
    void ReturnCurrentLevelData();

    /// One record per stored scene, in the order first stored.
    std::vector<SingleLevelData> allLevelData;
};

} // namespace Tovel
