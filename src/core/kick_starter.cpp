#include "core/kick_starter.h"

#include "core/managers/actions_manager.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/menu_manager.h"
#include "core/managers/scene_manager.h"
#include "core/managers/settings_manager.h"
#include "core/managers/speech_manager.h"
#include "core/managers/variables_manager.h"
#include "data/local_variables.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "data/runtime_languages.h"
#include "data/runtime_objectives.h"
#include "data/runtime_variables.h"
#include "platform/scene/runtime.h"

// TODO(KickStarter): include the headers of the services it reaches, and build the accessors' rules.

namespace Tovel {

namespace {

/// A manager slot: set by the hub, or by tests that build managers by hand.
template <class T>
Platform::Ref<T>& Slot() {
    static Platform::PerRuntime<Platform::Ref<T>> slot;
    return *slot;
}

template <class T>
T* FindService() {
    return Platform::Runtime::Exists() ? Platform::Runtime::Current().FindComponent<T>(true) : nullptr;
}

} // namespace

void KickStarter::Describe(Platform::Type<KickStarter>& type) {}
DEFINE_TYPE(KickStarter)

void KickStarter::OnCreate() {
    // TODO(KickStarter): check that the object also carries a MultiSceneChecker.
}

SceneManager* KickStarter::sceneManager() {
    // TODO(KickStarter): read from the References asset on first use.
    return Slot<SceneManager>().Get();
}

void KickStarter::SetSceneManager(SceneManager* value) {
    Slot<SceneManager>() = value;
}

SettingsManager* KickStarter::settingsManager() {
    // TODO(KickStarter): read from the References asset on first use.
    return Slot<SettingsManager>().Get();
}

void KickStarter::SetSettingsManager(SettingsManager* value) {
    Slot<SettingsManager>() = value;
}

ActionsManager* KickStarter::actionsManager() {
    // TODO(KickStarter): read from the References asset on first use.
    return Slot<ActionsManager>().Get();
}

void KickStarter::SetActionsManager(ActionsManager* value) {
    Slot<ActionsManager>() = value;
}

VariablesManager* KickStarter::variablesManager() {
    // TODO(KickStarter): read from the References asset on first use.
    return Slot<VariablesManager>().Get();
}

void KickStarter::SetVariablesManager(VariablesManager* value) {
    Slot<VariablesManager>() = value;
}

InventoryManager* KickStarter::inventoryManager() {
    // TODO(KickStarter): read from the References asset on first use.
    return Slot<InventoryManager>().Get();
}

void KickStarter::SetInventoryManager(InventoryManager* value) {
    Slot<InventoryManager>() = value;
}

SpeechManager* KickStarter::speechManager() {
    // TODO(KickStarter): read from the References asset on first use.
    return Slot<SpeechManager>().Get();
}

void KickStarter::SetSpeechManager(SpeechManager* value) {
    Slot<SpeechManager>() = value;
}

CursorManager* KickStarter::cursorManager() {
    // TODO(KickStarter): read from the References asset on first use.
    return Slot<CursorManager>().Get();
}

void KickStarter::SetCursorManager(CursorManager* value) {
    Slot<CursorManager>() = value;
}

MenuManager* KickStarter::menuManager() {
    // TODO(KickStarter): read from the References asset on first use.
    return Slot<MenuManager>().Get();
}

void KickStarter::SetMenuManager(MenuManager* value) {
    Slot<MenuManager>() = value;
}

Options* KickStarter::options() {
    // TODO(KickStarter): cached from the engine object.
    return nullptr;
}

RuntimeInventory* KickStarter::runtimeInventory() {
    // TODO(KickStarter): cached from the engine object.
    return FindService<RuntimeInventory>();
}

RuntimeVariables* KickStarter::runtimeVariables() {
    // TODO(KickStarter): cached from the engine object.
    return FindService<RuntimeVariables>();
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
    return FindService<RuntimeLanguages>();
}

RuntimeDocuments* KickStarter::runtimeDocuments() {
    // TODO(KickStarter): cached from the engine object.
    return FindService<RuntimeDocuments>();
}

RuntimeObjectives* KickStarter::runtimeObjectives() {
    // TODO(KickStarter): cached from the engine object.
    return FindService<RuntimeObjectives>();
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
    return FindService<LocalVariables>();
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
