#pragma once
/// The framework's service hub and its scene start-up. Every part reaches the eight manager assets, the
/// twelve components of the persistent engine, the scene engine's components, the active player and the
/// main camera through these static accessors, each time, and the hub caches what it found. A cached
/// object that has been destroyed counts as empty.
///
/// On the scene engine object it is also a component: `MultiSceneChecker` calls `Initialise` when a main
/// scene starts.

#include "platform/scene/component.h"

#include <string>
#include <vector>

namespace Platform {
class SceneObject;
class Transform;
class Camera;
} // namespace Platform

namespace Tovel {

class References;
class SceneManager;
class SettingsManager;
class ActionsManager;
class VariablesManager;
class InventoryManager;
class SpeechManager;
class CursorManager;
class MenuManager;

class Options;
class RuntimeInventory;
class RuntimeVariables;
class PlayerMenus;
class StateHandler;
class SceneChanger;
class SaveSystem;
class LevelStorage;
class RuntimeLanguages;
class RuntimeDocuments;
class RuntimeObjectives;
class ActionListAssetManager;

class MenuSystem;
class Dialog;
class PlayerInput;
class PlayerInteraction;
class PlayerMovement;
class PlayerCursor;
class PlayerQTE;
class SceneSettings;
class NavigationManager;
class ActionListManager;
class LocalVariables;
class MenuPreview;
class EventManager;
class KickStarter;

class Player;
class MainCamera;
class ManagerPackage;
class Soundtrack;

class KickStarter : public Platform::Component {
    DESCRIBED(KickStarter, Platform::Component)

public:
    // Manager assets, read from the `References` asset on first use.
    static SceneManager* sceneManager();
    static SettingsManager* settingsManager();
    static ActionsManager* actionsManager();
    static VariablesManager* variablesManager();
    static InventoryManager* inventoryManager();
    static SpeechManager* speechManager();
    static CursorManager* cursorManager();
    static MenuManager* menuManager();
    static void SetSceneManager(SceneManager* value);
    static void SetSettingsManager(SettingsManager* value);
    static void SetActionsManager(ActionsManager* value);
    static void SetVariablesManager(VariablesManager* value);
    static void SetInventoryManager(InventoryManager* value);
    static void SetSpeechManager(SpeechManager* value);
    static void SetCursorManager(CursorManager* value);
    static void SetMenuManager(MenuManager* value);

    // The persistent engine's components.
    static Options* options();
    static RuntimeInventory* runtimeInventory();
    static RuntimeVariables* runtimeVariables();
    static PlayerMenus* playerMenus();
    static StateHandler* stateHandler();
    static SceneChanger* sceneChanger();
    static SaveSystem* saveSystem();
    static LevelStorage* levelStorage();
    static RuntimeLanguages* runtimeLanguages();
    static RuntimeDocuments* runtimeDocuments();
    static RuntimeObjectives* runtimeObjectives();
    static ActionListAssetManager* actionListAssetManager();

    // The scene engine's components.
    static MenuSystem* menuSystem();
    static Dialog* dialog();
    static PlayerInput* playerInput();
    static PlayerInteraction* playerInteraction();
    static PlayerMovement* playerMovement();
    static PlayerCursor* playerCursor();
    static PlayerQTE* playerQTE();
    static SceneSettings* sceneSettings();
    static NavigationManager* navigationManager();
    static ActionListManager* actionListManager();
    static LocalVariables* localVariables();
    static MenuPreview* menuPreview();
    static EventManager* eventManager();
    static KickStarter* kickStarter();

    static Platform::SceneObject* persistentEngine();
    static Platform::SceneObject* gameEngine();

    /// The music engine, made on first use; null without a state handler.
    static Soundtrack* music();

    static Player* player();
    static void SetPlayer(Player* value);
    static MainCamera* mainCamera();
    static void SetMainCamera(MainCamera* value);
    /// The engine camera that renders the game. With `cacheCameraMain` off it follows the engine's main
    /// camera on every call.
    static Platform::Camera* CameraMain();
    static void SetCameraMain(Platform::Camera* value);
    static Platform::Transform* CameraMainTransform();

    /// The scene start-up routine.
    void Initialise();
    /// With an object: it becomes the scene engine object and the scene slots empty. With null: finds the
    /// scene engine object only when none is known.
    static void SetGameEngine(Platform::SceneObject* object);
    /// Finds or creates the persistent engine object; always true.
    static bool SetPersistentEngine();
    /// Has no effect at run time.
    void CheckRequiredManagerPackage(ManagerPackage* requiredPackage) { (void)requiredPackage; }
    void ClearVariables();
    static void ClearManagerCache();
    static void PreparePlayer();
    static void TurnOnTovel();
    static void TurnOffTovel();
    static void RestartGame(bool rebuildMenus, int sceneIndex);
    static void RestartGame(bool rebuildMenus, const std::string& sceneName);
    static void OnRestart(bool rebuildMenus);
    /// The ID a player placed by the author takes in a scene that has no default player: -2 minus the
    /// scene's number, its build index or, with scenes known by name, a fixed 30-bit hash of its name.
    static int LocalPlayerID();

protected:
    void OnCreate() override;

private:
    static Platform::SceneObject* SpawnPersistentEngineTemplate();
    static Platform::SceneObject& BuildPersistentEngine();
    /// With player switching: the player's own inventory, documents, objectives and camera.
    static void AdoptPlayerRecord(Player& value, bool shareInventory);
    static void RemoveOtherPlayers(Player& keep);
    /// Without player switching: the author's local player, else the default one, else a new copy.
    static void AdoptScenePlayer(const std::vector<Player*>& players);
};

} // namespace Tovel
