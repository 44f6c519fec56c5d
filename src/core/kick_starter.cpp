#include "core/kick_starter.h"

// TODO(KickStarter): include the headers of the services it reaches, and build the accessors' rules.

namespace Tovel {

void KickStarter::Describe(Platform::Type<KickStarter>& type) {}
DEFINE_TYPE(KickStarter)

void KickStarter::OnCreate() {
    // TODO(KickStarter): check that the object also carries a MultiSceneChecker.
}

SceneManager* KickStarter::sceneManager() {
    // TODO(KickStarter): cached from the References asset.
    return nullptr;
}

void KickStarter::SetSceneManager(SceneManager* value) {
    // TODO(KickStarter): store in the slot unchanged.
    (void)value;
}

SettingsManager* KickStarter::settingsManager() {
    // TODO(KickStarter): cached from the References asset.
    return nullptr;
}

void KickStarter::SetSettingsManager(SettingsManager* value) {
    // TODO(KickStarter): store in the slot unchanged.
    (void)value;
}

ActionsManager* KickStarter::actionsManager() {
    // TODO(KickStarter): cached from the References asset.
    return nullptr;
}

void KickStarter::SetActionsManager(ActionsManager* value) {
    // TODO(KickStarter): store in the slot unchanged.
    (void)value;
}

VariablesManager* KickStarter::variablesManager() {
    // TODO(KickStarter): cached from the References asset.
    return nullptr;
}

void KickStarter::SetVariablesManager(VariablesManager* value) {
    // TODO(KickStarter): store in the slot unchanged.
    (void)value;
}

InventoryManager* KickStarter::inventoryManager() {
    // TODO(KickStarter): cached from the References asset.
    return nullptr;
}

void KickStarter::SetInventoryManager(InventoryManager* value) {
    // TODO(KickStarter): store in the slot unchanged.
    (void)value;
}

SpeechManager* KickStarter::speechManager() {
    // TODO(KickStarter): cached from the References asset.
    return nullptr;
}

void KickStarter::SetSpeechManager(SpeechManager* value) {
    // TODO(KickStarter): store in the slot unchanged.
    (void)value;
}

CursorManager* KickStarter::cursorManager() {
    // TODO(KickStarter): cached from the References asset.
    return nullptr;
}

void KickStarter::SetCursorManager(CursorManager* value) {
    // TODO(KickStarter): store in the slot unchanged.
    (void)value;
}

MenuManager* KickStarter::menuManager() {
    // TODO(KickStarter): cached from the References asset.
    return nullptr;
}

void KickStarter::SetMenuManager(MenuManager* value) {
    // TODO(KickStarter): store in the slot unchanged.
    (void)value;
}

Options* KickStarter::options() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

RuntimeInventory* KickStarter::runtimeInventory() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

RuntimeVariables* KickStarter::runtimeVariables() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

PlayerMenus* KickStarter::playerMenus() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

StateHandler* KickStarter::stateHandler() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

SceneChanger* KickStarter::sceneChanger() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

SaveSystem* KickStarter::saveSystem() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

LevelStorage* KickStarter::levelStorage() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

RuntimeLanguages* KickStarter::runtimeLanguages() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

RuntimeDocuments* KickStarter::runtimeDocuments() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

RuntimeObjectives* KickStarter::runtimeObjectives() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

ActionListAssetManager* KickStarter::actionListAssetManager() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

MenuSystem* KickStarter::menuSystem() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

Dialog* KickStarter::dialog() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

PlayerInput* KickStarter::playerInput() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

PlayerInteraction* KickStarter::playerInteraction() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

PlayerMovement* KickStarter::playerMovement() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

PlayerCursor* KickStarter::playerCursor() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

PlayerQTE* KickStarter::playerQTE() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

SceneSettings* KickStarter::sceneSettings() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

NavigationManager* KickStarter::navigationManager() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

ActionListManager* KickStarter::actionListManager() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

LocalVariables* KickStarter::localVariables() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

MenuPreview* KickStarter::menuPreview() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

EventManager* KickStarter::eventManager() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

KickStarter* KickStarter::kickStarter() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

Platform::SceneObject* KickStarter::persistentEngine() {
    // TODO(KickStarter): the persistent engine object.
    return nullptr;
}

Platform::SceneObject* KickStarter::gameEngine() {
    // TODO(KickStarter): the scene engine object.
    return nullptr;
}

Soundtrack* KickStarter::music() {
    // TODO(KickStarter): StateHandler.GetMusicEngine.
    return nullptr;
}

Player* KickStarter::player() {
    // TODO(KickStarter): the cached active player.
    return nullptr;
}

void KickStarter::SetPlayer(Player* value) {
    // TODO(KickStarter): setting the active player.
    (void)value;
}

MainCamera* KickStarter::mainCamera() {
    // TODO(KickStarter): search the loaded scenes and cache.
    return nullptr;
}

void KickStarter::SetMainCamera(MainCamera* value) {
    // TODO(KickStarter): store when not null.
    (void)value;
}

Platform::Camera* KickStarter::CameraMain() {
    // TODO(KickStarter): the engine camera that renders the game.
    return nullptr;
}

void KickStarter::SetCameraMain(Platform::Camera* value) {
    // TODO(KickStarter): store when not null and empty the transform slot.
    (void)value;
}

Platform::Transform* KickStarter::CameraMainTransform() {
    // TODO(KickStarter): cache CameraMain's transform.
    return nullptr;
}

void KickStarter::Initialise() {
    // TODO(KickStarter): the scene start-up routine.
}

void KickStarter::SetGameEngine(Platform::SceneObject* object) {
    // TODO(KickStarter): make it the scene engine object.
    (void)object;
}

bool KickStarter::SetPersistentEngine() {
    // TODO(KickStarter): find or create the persistent engine.
    return true;
}

void KickStarter::ClearVariables() {
    // TODO(KickStarter): empty every slot but the camera ones.
}

void KickStarter::ClearManagerCache() {
    // TODO(KickStarter): empty the manager slots.
}

void KickStarter::PreparePlayer() {
    // TODO(KickStarter): find, spawn or adopt the player.
}

void KickStarter::TurnOnTovel() {
    // TODO(KickStarter): switch the framework on.
}

void KickStarter::TurnOffTovel() {
    // TODO(KickStarter): switch the framework off.
}

void KickStarter::RestartGame(bool rebuildMenus, int sceneIndex) {
    // TODO(KickStarter): OnRestart, then change scene.
    (void)rebuildMenus;
    (void)sceneIndex;
}

void KickStarter::RestartGame(bool rebuildMenus, const std::string& sceneName) {
    // TODO(KickStarter): OnRestart, then change scene.
    (void)rebuildMenus;
    (void)sceneName;
}

void KickStarter::OnRestart(bool rebuildMenus) {
    // TODO(KickStarter): reset the run-time state.
    (void)rebuildMenus;
}

} // namespace Tovel
