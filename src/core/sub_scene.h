#pragma once
/// Stands for a scene opened next to the main one: it keeps that scene's engine object, main camera and
/// player switched off, and can later be promoted to the main scene.

#include "platform/scene/component.h"

#include <string>

namespace Tovel {

class KickStarter;
class LocalVariables;
class MainCamera;
class MultiSceneChecker;
class SceneSettings;

class SubScene : public Platform::Component {
    DESCRIBED(SubScene, Platform::Component)

public:
    /// Turns the checker's scene into a sub-scene; called on a new object made for it.
    void Initialise(MultiSceneChecker& checker);
    /// Makes the scene the main one again: its engine object and camera come back, and this goes.
    void MakeMain();

    int SceneIndex() const { return sceneIndex; }
    const std::string& SceneName() const { return sceneName; }
    LocalVariables* GetLocalVariables() const;
    SceneSettings* GetSceneSettings() const;

    /// Set on a sub-scene object placed by the author, which registers itself.
    bool selfInitialise = false;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    int sceneIndex = -1;
    std::string sceneName;
    Platform::Ref<LocalVariables> localVariables;
    Platform::Ref<SceneSettings> sceneSettings;
    Platform::Ref<KickStarter> kickStarter;
    Platform::Ref<MainCamera> mainCamera;
};

} // namespace Tovel
