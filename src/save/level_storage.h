#pragma once
/// Keeps the stored state of every visited scene in memory.

#include "platform/scene/component.h"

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
};

} // namespace Tovel
