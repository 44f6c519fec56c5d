#include "core/event_manager.h"

#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "save/save_system.h"

namespace Tovel {

void EventManager::Describe(Platform::Type<EventManager>&) {}
DEFINE_TYPE(EventManager)

void EventManager::Call_OnChangeGameState(GameState oldGameState, GameState newGameState) {
    OnExitGameState->Raise(oldGameState);
    OnEnterGameState->Raise(newGameState);
}

void EventManager::Call_OnRegisterHotspot(Hotspot* hotspot, bool wasRegistered) {
    (wasRegistered ? OnRegisterHotspot : OnUnregisterHotspot)->Raise(hotspot);
}

void EventManager::Call_OnSave(FileAccessState fileAccessState, int saveID, const SaveFile* saveFile) {
    switch (fileAccessState) {
    case FileAccessState::Before:
        OnBeforeSaving->Raise(saveID);
        break;
    case FileAccessState::After:
        OnFinishSaving->Raise(saveFile);
        break;
    case FileAccessState::Fail:
        OnFailSaving->Raise(saveID);
        break;
    }
}

void EventManager::Call_OnLoad(FileAccessState fileAccessState, int saveID, const SaveFile* saveFile) {
    switch (fileAccessState) {
    case FileAccessState::Before:
        OnBeforeLoading->Raise(saveFile);
        break;
    case FileAccessState::After:
        OnFinishLoading->Raise();
        break;
    case FileAccessState::Fail:
        OnFailLoading->Raise(saveID);
        break;
    }
}

void EventManager::Call_OnRestartGame() {
    OnRestartGame->Raise();
}

void EventManager::Call_OnSetPlayer(Player* player) {
    if (player) {
        OnSetPlayer->Raise(player);
    }
}

void EventManager::Call_OnBeforeChangeScene(const std::string& nextSceneName) {
    OnBeforeChangeScene->Raise(nextSceneName);
}

void EventManager::Call_OnAfterChangeScene(LoadingGame loadingGame) {
    OnAfterChangeScene->Raise(loadingGame);
}

void EventManager::Call_OnStartScene() {
    OnStartScene->Raise();
}

void EventManager::Call_OnCompleteScenePreload(const std::string& preloadedSceneName) {
    OnCompleteScenePreload->Raise(preloadedSceneName);
}

void EventManager::Call_OnAwaitSceneActivation(const std::string& nextSceneName) {
    OnAwaitSceneActivation->Raise(nextSceneName);
}

void EventManager::Call_OnAddSubScene(SubScene* subScene) {
    OnAddSubScene->Raise(subScene);
}

void EventManager::Call_OnInitialiseScene() {
    OnInitialiseScene->Raise();
}

void EventManager::Call_OnManuallySwitchTovel(bool turnOn) {
    (turnOn ? OnManuallyTurnTovelOn : OnManuallyTurnTovelOff)->Raise();
}

std::string EventManager::Call_OnDebugLog(const std::string& message, DebugLogType debugLogType,
                                          Platform::Object* context, bool isDisplayed) {
    return OnDebugLog->Raise(message, message, debugLogType, context, isDisplayed);
}

void EventManager::Call_OnSwitchCamera(_Camera* fromCamera, _Camera* toCamera, float transitionTime) {
    OnSwitchCamera->Raise(fromCamera, toCamera, transitionTime);
}

void EventManager::Call_OnShakeCamera(float intensity, float duration) {
    OnShakeCamera->Raise(intensity, duration);
}

void EventManager::Call_OnUpdatePlayableScreenArea() {
    OnUpdatePlayableScreenArea->Raise();
}

void EventManager::Call_OnTeleport(Platform::SceneObject* object) {
    OnTeleport->Raise(object);
}

} // namespace Tovel
