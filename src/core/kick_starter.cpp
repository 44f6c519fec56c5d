/*
 * Finds, caches and hands out the managers, engine components, player and cameras that the rest of
 * the game asks for, and starts and restarts the game through them. Everything found is kept in
 * one Slots record, and the static accessors fill an empty slot on first use. Initialise runs the
 * startup in a fixed order: empty the record, take this object as the scene's engine, find or make
 * the persistent engine, settle the player, then initialise camera, input, variables and scene
 * settings. Most accessors can return null, so callers test the result before using it.
 */
#include "core/kick_starter.h"

#include "actions/action_list_asset_manager.h"
#include "actions/action_list_manager.h"
#include "core/engine_version_handler.h"
#include "core/event_manager.h"
#include "core/managers/actions_manager.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/menu_manager.h"
#include "core/managers/references.h"
#include "core/managers/scene_manager.h"
#include "core/managers/settings_manager.h"
#include "core/managers/speech_manager.h"
#include "core/managers/variables_manager.h"
#include "core/multi_scene_checker.h"
#include "core/resource.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "data/local_variables.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "data/runtime_languages.h"
#include "data/runtime_objectives.h"
#include "data/runtime_variables.h"
#include "interface/cursor/player_cursor.h"
#include "interface/dialog.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/menu_preview.h"
#include "interface/menu_system.h"
#include "interface/player_menus.h"
#include "interface/qte/player_qte.h"
#include "interface/sound/music.h"
#include "platform/base/strings.h"
#include "platform/render/camera.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/level_storage.h"
#include "save/options.h"
#include "save/player_data.h"
#include "save/save_system.h"
#include "world/cameras/camera.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"
#include "world/navigation_manager.h"
#include "world/player_movement.h"

namespace Tovel {

namespace {

using Platform::Ref;

/// The hub's caches. They reset with the runtime, so a test can launch the game again in one process.
struct Slots {
    // Managers, read from the References asset unless one was put here by a setter.
    Ref<SceneManager> sceneManager;
    Ref<SettingsManager> settingsManager;
    Ref<ActionsManager> actionsManager;
    Ref<VariablesManager> variablesManager;
    Ref<InventoryManager> inventoryManager;
    Ref<SpeechManager> speechManager;
    Ref<CursorManager> cursorManager;
    Ref<MenuManager> menuManager;

    // Components of the persistent engine. SetGameEngine leaves these alone, since they do not
    // belong to a scene's engine.
    Ref<Options> options;
    Ref<RuntimeInventory> runtimeInventory;
    Ref<RuntimeVariables> runtimeVariables;
    Ref<PlayerMenus> playerMenus;
    Ref<StateHandler> stateHandler;
    Ref<SceneChanger> sceneChanger;
    Ref<SaveSystem> saveSystem;
    Ref<LevelStorage> levelStorage;
    Ref<RuntimeLanguages> runtimeLanguages;
    Ref<RuntimeDocuments> runtimeDocuments;
    Ref<RuntimeObjectives> runtimeObjectives;
    Ref<ActionListAssetManager> actionListAssetManager;

    // Components of the scene's engine. Each slot from here to kickStarter must also be reset in
    // SetGameEngine, or its accessor would go on returning the component of the previous engine.
    Ref<MenuSystem> menuSystem;
    Ref<Dialog> dialog;
    Ref<PlayerInput> playerInput;
    Ref<PlayerInteraction> playerInteraction;
    Ref<PlayerMovement> playerMovement;
    Ref<PlayerCursor> playerCursor;
    Ref<PlayerQTE> playerQTE;
    Ref<SceneSettings> sceneSettings;
    Ref<NavigationManager> navigationManager;
    Ref<ActionListManager> actionListManager;
    Ref<LocalVariables> localVariables;
    Ref<MenuPreview> menuPreview;
    Ref<EventManager> eventManager;
    Ref<KickStarter> kickStarter;

    // The two objects that the component slots above are filled from.
    Ref<Platform::SceneObject> persistentEngine;
    Ref<Platform::SceneObject> gameEngine;

    // Set only through SetPlayer, which also moves the old player and notifies the other systems;
    // writing the slot directly would skip that.
    Ref<Player> player;
    Ref<MainCamera> mainCamera;
    Ref<Platform::Camera> cameraMain;
    // Derived from the camera slot, so code that changes cameraMain resets this as well.
    Ref<Platform::Transform> cameraMainTransform;
};

Platform::PerRuntime<Slots> slots;

// Returns the cached manager, or reads the one that the member pointer selects in References and
// caches it. A cached value wins, which is how the Set...Manager methods override the asset.
template <class T>
T* Manager(Ref<T>& slot, Ref<T> References::*field) {
    if (slot) {
        return slot.Get();
    }
    References* references = VundGame::GetReferences();
    // Nothing is cached on failure, so a later call tries again once the references or the field
    // are there.
    if (!references || !(references->*field)) {
        return nullptr;
    }
    slot = references->*field;
    return slot.Get();
}

// Looks only on the persistent engine already recorded and does not search for one. Until
// SetPersistentEngine has recorded it, an unfilled slot gives null.
template <class T>
T* PersistentComponent(Ref<T>& slot) {
    if (!slot && slots->persistentEngine) {
        slot = slots->persistentEngine->GetComponent<T>();
    }
    return slot.Get();
}

// Unlike PersistentComponent, this may first look for the engine itself, so it can work before
// Initialise has run in a scene.
template <class T>
T* SceneComponent(Ref<T>& slot) {
    if (!slot) {
        // Null means "find an engine if none is recorded"; it does not clear the one already
        // there.
        KickStarter::SetGameEngine(nullptr);
        if (slots->gameEngine) {
            // A component the engine lacks leaves the slot empty, so the lookup is repeated on the
            // next call.
            slot = slots->gameEngine->GetComponent<T>();
        }
    }
    return slot.Get();
}

/// Adds a component to a persistent engine made from scratch and caches it at once.
template <class T>
void AddAndCache(Platform::SceneObject& engine, Ref<T>& slot) {
    slot = &engine.AddComponent<T>();
}

// Climbs to the topmost parent so that a player nested under other objects is moved or kept
// together with its whole hierarchy. An object without a parent is its own root.
Platform::SceneObject& RootOf(Platform::SceneObject& object) {
    Platform::SceneObject* root = &object;
    while (root->Parent()) {
        root = root->Parent();
    }
    return *root;
}

} // namespace

// No fields of this component are described to the type system; its state lives in the static
// slots.
void KickStarter::Describe(Platform::Type<KickStarter>&) {}
DEFINE_TYPE(KickStarter)

void KickStarter::OnCreate() {
    // Only reports the missing component; creation carries on and nothing is added.
    if (!GetComponent<MultiSceneChecker>()) {
        TovelDebug::LogError(
            "A 'MultiSceneChecker' component must be attached to the GameEngine prefab - please "
            "re-import Tovel.",
            &Owner());
    }
}

SceneManager* KickStarter::sceneManager() {
    return Manager(slots->sceneManager, &References::sceneManager);
}
SettingsManager* KickStarter::settingsManager() {
    return Manager(slots->settingsManager, &References::settingsManager);
}
ActionsManager* KickStarter::actionsManager() {
    return Manager(slots->actionsManager, &References::actionsManager);
}
VariablesManager* KickStarter::variablesManager() {
    return Manager(slots->variablesManager, &References::variablesManager);
}
InventoryManager* KickStarter::inventoryManager() {
    return Manager(slots->inventoryManager, &References::inventoryManager);
}
SpeechManager* KickStarter::speechManager() {
    return Manager(slots->speechManager, &References::speechManager);
}
CursorManager* KickStarter::cursorManager() {
    return Manager(slots->cursorManager, &References::cursorManager);
}
MenuManager* KickStarter::menuManager() {
    return Manager(slots->menuManager, &References::menuManager);
}

// These setters replace the cached manager until ClearManagerCache or ClearVariables empties the
// slot. Setting null empties it too, so the next read goes back to References.
void KickStarter::SetSceneManager(SceneManager* value) {
    slots->sceneManager = value;
}
void KickStarter::SetSettingsManager(SettingsManager* value) {
    slots->settingsManager = value;
}
void KickStarter::SetActionsManager(ActionsManager* value) {
    slots->actionsManager = value;
}
void KickStarter::SetVariablesManager(VariablesManager* value) {
    slots->variablesManager = value;
}
void KickStarter::SetInventoryManager(InventoryManager* value) {
    slots->inventoryManager = value;
}
void KickStarter::SetSpeechManager(SpeechManager* value) {
    slots->speechManager = value;
}
void KickStarter::SetCursorManager(CursorManager* value) {
    slots->cursorManager = value;
}
void KickStarter::SetMenuManager(MenuManager* value) {
    slots->menuManager = value;
}

// These accessors give null before the persistent engine exists, which is why code in this class
// tests them even for components the engine normally carries.
Options* KickStarter::options() {
    return PersistentComponent(slots->options);
}
RuntimeInventory* KickStarter::runtimeInventory() {
    return PersistentComponent(slots->runtimeInventory);
}
RuntimeVariables* KickStarter::runtimeVariables() {
    return PersistentComponent(slots->runtimeVariables);
}
PlayerMenus* KickStarter::playerMenus() {
    return PersistentComponent(slots->playerMenus);
}
StateHandler* KickStarter::stateHandler() {
    return PersistentComponent(slots->stateHandler);
}
SceneChanger* KickStarter::sceneChanger() {
    return PersistentComponent(slots->sceneChanger);
}
SaveSystem* KickStarter::saveSystem() {
    return PersistentComponent(slots->saveSystem);
}
LevelStorage* KickStarter::levelStorage() {
    return PersistentComponent(slots->levelStorage);
}
RuntimeLanguages* KickStarter::runtimeLanguages() {
    return PersistentComponent(slots->runtimeLanguages);
}
RuntimeDocuments* KickStarter::runtimeDocuments() {
    return PersistentComponent(slots->runtimeDocuments);
}
RuntimeObjectives* KickStarter::runtimeObjectives() {
    return PersistentComponent(slots->runtimeObjectives);
}
ActionListAssetManager* KickStarter::actionListAssetManager() {
    return PersistentComponent(slots->actionListAssetManager);
}

// These accessors follow the current scene's engine: after SetGameEngine is given a new object,
// the next call fetches the component from that object.
MenuSystem* KickStarter::menuSystem() {
    return SceneComponent(slots->menuSystem);
}
Dialog* KickStarter::dialog() {
    return SceneComponent(slots->dialog);
}
PlayerInput* KickStarter::playerInput() {
    return SceneComponent(slots->playerInput);
}
PlayerInteraction* KickStarter::playerInteraction() {
    return SceneComponent(slots->playerInteraction);
}
PlayerMovement* KickStarter::playerMovement() {
    return SceneComponent(slots->playerMovement);
}
PlayerCursor* KickStarter::playerCursor() {
    return SceneComponent(slots->playerCursor);
}
PlayerQTE* KickStarter::playerQTE() {
    return SceneComponent(slots->playerQTE);
}
SceneSettings* KickStarter::sceneSettings() {
    return SceneComponent(slots->sceneSettings);
}
NavigationManager* KickStarter::navigationManager() {
    return SceneComponent(slots->navigationManager);
}
ActionListManager* KickStarter::actionListManager() {
    return SceneComponent(slots->actionListManager);
}
LocalVariables* KickStarter::localVariables() {
    return SceneComponent(slots->localVariables);
}
MenuPreview* KickStarter::menuPreview() {
    return SceneComponent(slots->menuPreview);
}
EventManager* KickStarter::eventManager() {
    return SceneComponent(slots->eventManager);
}
KickStarter* KickStarter::kickStarter() {
    return SceneComponent(slots->kickStarter);
}

// Returns what is recorded and starts no search, unlike the component accessors for the scene's
// engine.
Platform::SceneObject* KickStarter::persistentEngine() {
    return slots->persistentEngine.Get();
}

Platform::SceneObject* KickStarter::gameEngine() {
    return slots->gameEngine.Get();
}

// Not cached here: each call asks the state handler, and gives null when there is none.
Soundtrack* KickStarter::music() {
    StateHandler* handler = stateHandler();
    return handler ? handler->GetMusicEngine() : nullptr;
}

// Does not search the scene; the result is null until SetPlayer has been given a player.
Player* KickStarter::player() {
    return slots->player.Get();
}

// Makes a player the active one, or clears it when given null. The old player is released first,
// the new one is then set up as local or non-local, and the other systems are told last.
void KickStarter::SetPlayer(Player* value) {
    Player* current = slots->player.Get();
    // Setting the same player again does nothing, so its record is not reloaded and no event is
    // raised.
    if (value == current) {
        return;
    }
    // A non-local player was kept across scene loads. Moving its root into the current scene ties
    // it to that scene again, so it no longer outlives it.
    if (current) {
        if (Platform::Scene* scene = SceneChanger::CurrentScene()) {
            Platform::Runtime::Current().Scenes().MoveToScene(RootOf(current->Owner()), *scene);
        }
    }
    // Stored before the calls below, so code they reach through player() already gets the new
    // player. Clearing stops right after this, without an event or a change of the saved ID.
    slots->player = value;
    if (!value) {
        return;
    }
    SettingsManager* settings = settingsManager();
    if (!value->IsLocalPlayer()) {
        // Only with player switching allowed does each player bring its own record; otherwise the
        // inventory and camera stay as they are.
        if (settings && settings->playerSwitching == PlayerSwitching::Allow) {
            AdoptPlayerRecord(*value, settings->shareInventory);
        }
        Platform::Runtime::Current().Scenes().KeepAcrossLoads(RootOf(value->Owner()));
    } else {
        // A local player replaces the others in its scene, so they are removed before the default
        // player is looked up for the log message.
        RemoveOtherPlayers(*value);
        Player* defaultPlayer = settings ? settings->GetDefaultPlayer(true) : nullptr;
        if (defaultPlayer) {
            Platform::Scene* scene = value->GetScene();
            TovelDebug::Log("Local player " + value->GetName() + " found - this will override the default, " +
                                defaultPlayer->GetName() + ", for the duration of scene " +
                                (scene ? scene->Name() : std::string()),
                            value);
        }
    }
    // These depend on who the player is: ignored collisions, volumes and the target of each camera
    // are brought up to date for the new one.
    if (StateHandler* handler = stateHandler()) {
        handler->IgnoreNavMeshCollisions();
        handler->UpdateAllMaxVolumes();
        handler->Cameras().ForEach([](_Camera& camera) { camera.ResetTarget(); });
    }
    if (SaveSystem* save = saveSystem()) {
        // Comes before the event, so listeners that ask the save system for the current player get
        // the new ID.
        save->SetCurrentPlayerID(value->ID);
    }
    if (EventManager* events = eventManager()) {
        events->Call_OnSetPlayer(value);
    }
}

// Loads the saved state of a player who is being switched to. With a shared inventory, items,
// documents and objectives stay as they are and only the camera data is loaded.
void KickStarter::AdoptPlayerRecord(Player& value, bool shareInventory) {
    SaveSystem* save = saveSystem();
    std::shared_ptr<PlayerData> record = save ? save->GetPlayerData(value.ID) : nullptr;
    // A player that has no record yet keeps the inventory and camera as they are.
    if (!record) {
        return;
    }
    if (!shareInventory) {
        // Everything of the old player is cleared before anything of the new one is assigned.
        RuntimeInventory* inventory = runtimeInventory();
        RuntimeObjectives* objectives = runtimeObjectives();
        RuntimeDocuments* documents = runtimeDocuments();
        if (inventory) {
            inventory->SetNull();
            inventory->RemoveRecipes();
        }
        if (objectives) {
            objectives->ClearUniqueToPlayer();
        }
        if (documents) {
            documents->ClearCollection();
        }
        if (inventory) {
            inventory->AssignPlayerInventory(*record);
        }
        if (documents) {
            documents->AssignPlayerDocuments(*record);
        }
        if (objectives) {
            objectives->AssignPlayerObjectives(*record);
        }
        // Scroll positions of inventory boxes belonged to the old item list, so they are reset
        // once the new one is in place.
        if (PlayerMenus* menus = playerMenus()) {
            menus->ResetInventoryBoxOffsets();
        }
    }
    if (MainCamera* camera = mainCamera()) {
        camera->LoadData(*record, false);
    }
}

// Goes over all players found in the runtime, not only the active one, and leaves just the one
// given.
void KickStarter::RemoveOtherPlayers(Player& keep) {
    for (Player* other : Platform::Runtime::Current().FindComponents<Player>()) {
        if (other != &keep) {
            other->RemoveFromScene();
        }
    }
}

MainCamera* KickStarter::mainCamera() {
    if (!slots->mainCamera) {
        slots->mainCamera = Platform::Runtime::Current().FindComponent<MainCamera>();
    }
    return slots->mainCamera.Get();
}

void KickStarter::SetMainCamera(MainCamera* value) {
    // Null is ignored, so this cannot be used to clear the camera; ClearVariables does that.
    if (value) {
        slots->mainCamera = value;
    }
}

// With caching on, the camera found first is returned until SetCameraMain replaces it or the slot
// becomes empty. With caching off, the platform is asked on each call.
Platform::Camera* KickStarter::CameraMain() {
    // Without settings the camera is not cached, as with `cacheCameraMain` off.
    SettingsManager* settings = settingsManager();
    if (!settings || !settings->cacheCameraMain) {
        return Platform::Camera::Main();
    }
    if (!slots->cameraMain) {
        slots->cameraMain = Platform::Camera::Main();
        // The old transform belonged to another camera and must go together with it.
        slots->cameraMainTransform.Reset();
    }
    return slots->cameraMain.Get();
}

// Ignores null. The stored camera is what CameraMain returns only while caching is on in the
// settings.
void KickStarter::SetCameraMain(Platform::Camera* value) {
    if (value) {
        slots->cameraMain = value;
        slots->cameraMainTransform.Reset();
    }
}

Platform::Transform* KickStarter::CameraMainTransform() {
    if (!slots->cameraMainTransform) {
        if (Platform::Camera* camera = CameraMain()) {
            // Stays empty when there is no camera, so the next call looks again.
            slots->cameraMainTransform = &camera->GetTransform();
        }
    }
    return slots->cameraMainTransform.Get();
}

void KickStarter::Initialise() {
    SettingsManager* settings = settingsManager();
    // Tested before anything is cleared, so the loading scene leaves the caches as they were.
    if (settings && settings->IsInLoadingScene()) {
        TovelDebug::Log("Bypassing regular Tovel startup because the current scene is the 'Loading' scene.");
        return;
    }
    // The order of these three matters. Clearing first drops references from the previous scene,
    // this object then becomes the engine, and the persistent engine must be recorded before
    // PreparePlayer can reach the save system through it.
    ClearVariables();
    SetGameEngine(&Owner());
    SetPersistentEngine();
    if (SceneSettings* scene = sceneSettings()) {
        CheckRequiredManagerPackage(scene->requiredManagerPackage.Get());
    }
    // Settles the player before the camera, input, variables and scene settings are initialised,
    // so those can already ask for player().
    PreparePlayer();
    if (MainCamera* camera = mainCamera()) {
        camera->OnInitGameEngine(true);
    } else {
        // A missing camera is only a warning; the remaining steps still run.
        TovelDebug::LogWarning(
            "No MainCamera found - please organise the scene at the top of the Scene Manager to create one.");
    }
    if (PlayerInput* input = playerInput()) {
        input->OnInitGameEngine();
    }
    if (LocalVariables* variables = localVariables()) {
        variables->OnInitGameEngine();
    }
    if (SceneSettings* scene = sceneSettings()) {
        scene->OnInitGameEngine();
    }
}

// Given an object, records it as the scene's engine and empties all slots filled from the old one.
// Given null, keeps a recorded engine and searches only when there is none.
void KickStarter::SetGameEngine(Platform::SceneObject* object) {
    Slots& s = *slots;
    if (object) {
        s.gameEngine = object;
        s.menuSystem.Reset();
        s.dialog.Reset();
        s.playerInput.Reset();
        s.playerInteraction.Reset();
        s.playerMovement.Reset();
        s.playerCursor.Reset();
        s.playerQTE.Reset();
        s.sceneSettings.Reset();
        s.navigationManager.Reset();
        s.actionListManager.Reset();
        s.localVariables.Reset();
        s.menuPreview.Reset();
        s.eventManager.Reset();
        s.kickStarter.Reset();
        return;
    }
    if (!s.gameEngine) {
        // Scene settings sit on the scene's engine, so the owner of the one found is taken as the
        // engine.
        if (SceneSettings* found = EngineVersionHandler::GetKickStarterComponent<SceneSettings>()) {
            s.gameEngine = &found->Owner();
        }
    }
}

// Makes sure a persistent engine is recorded, trying in turn the recorded one, one that already
// exists in the runtime, a copy of the template and one built from scratch. Both exits return
// true.
bool KickStarter::SetPersistentEngine() {
    Slots& s = *slots;
    if (!s.persistentEngine) {
        // ClearVariables empties the slot but does not destroy the object. This search finds the
        // engine again by its state handler, so a later scene reuses it instead of making a second
        // one.
        if (StateHandler* found = Platform::Runtime::Current().FindComponent<StateHandler>()) {
            s.persistentEngine = &found->Owner();
        }
    }
    if (s.persistentEngine) {
        if (StateHandler* handler = stateHandler()) {
            // An engine that already existed is not initialised again, which would be a fresh
            // start; only the IDs are registered.
            handler->RegisterInitialConstantIDs();
        }
        return true;
    }
    Platform::SceneObject* engine = SpawnPersistentEngineTemplate();
    if (!engine) {
        engine = &BuildPersistentEngine();
    }
    // Must be set before stateHandler() is called, because a copied template has filled no slots
    // and the accessor finds its components through this object.
    s.persistentEngine = engine;
    if (StateHandler* handler = stateHandler()) {
        handler->Initialise(true);
    }
    return true;
}

// Returns null when the template is switched off or not found, which tells SetPersistentEngine to
// build the engine itself. Without settings the template is still tried.
Platform::SceneObject* KickStarter::SpawnPersistentEngineTemplate() {
    SettingsManager* settings = settingsManager();
    if (settings && !settings->spawnPersistentEngineTemplate) {
        return nullptr;
    }
    Platform::SceneObject* engineTemplate = Resource::PersistentEngineTemplate();
    if (!engineTemplate) {
        TovelDebug::LogWarning(
            "Could not locate Resources/PersistentEngine prefab - generating from scratch.");
        return nullptr;
    }
    Platform::SceneObject& engine = Platform::Instantiate(*engineTemplate);
    // Gives the copy the same name as an engine built from scratch.
    engine.name = std::string(Resource::persistentEngineName);
    return &engine;
}

// persistentEngine is still empty while this runs, so an accessor can only find components already
// cached by the lines below. A component added to this list must use AddAndCache for the same
// reason.
Platform::SceneObject& KickStarter::BuildPersistentEngine() {
    Slots& s = *slots;
    Platform::SceneObject& engine =
        Platform::SceneObject::Create(std::string(Resource::persistentEngineName));
    AddAndCache(engine, s.options);
    AddAndCache(engine, s.runtimeInventory);
    AddAndCache(engine, s.runtimeVariables);
    AddAndCache(engine, s.stateHandler);
    AddAndCache(engine, s.sceneChanger);
    AddAndCache(engine, s.saveSystem);
    AddAndCache(engine, s.levelStorage);
    AddAndCache(engine, s.playerMenus);
    AddAndCache(engine, s.runtimeLanguages);
    AddAndCache(engine, s.actionListAssetManager);
    AddAndCache(engine, s.runtimeDocuments);
    AddAndCache(engine, s.runtimeObjectives);
    return engine;
}

// Empties the whole record except the main camera and its transform, then looks for a scene
// engine. Managers put in by a setter and the active player are dropped as well.
void KickStarter::ClearVariables() {
    // Copied out first, because the assignment below overwrites every slot.
    Platform::Ref<Platform::Camera> cameraMain = slots->cameraMain;
    Platform::Ref<Platform::Transform> cameraMainTransform = slots->cameraMainTransform;
    *slots = Slots{};
    slots->cameraMain = cameraMain;
    slots->cameraMainTransform = cameraMainTransform;
    SetGameEngine(nullptr);
}

// Clears only the managers. The next access reads each one from References again, which is needed
// after the references have changed.
void KickStarter::ClearManagerCache() {
    Slots& s = *slots;
    s.sceneManager.Reset();
    s.settingsManager.Reset();
    s.actionsManager.Reset();
    s.variablesManager.Reset();
    s.inventoryManager.Reset();
    s.speechManager.Reset();
    s.cursorManager.Reset();
    s.menuManager.Reset();
}

// Gives the scene's local player a negative ID of -2 or lower for scene indices from 0 up: index 0
// gives -2, index 3 gives -5. That keeps -1 free as the mark of a player with no ID yet, which
// AdoptScenePlayer looks for. By name, a masked hash of 10 gives -12. Without settings the index
// is used.
int KickStarter::LocalPlayerID() {
    SettingsManager* settings = settingsManager();
    if (settings && settings->referenceScenesInSave == ChooseSceneBy::Name) {
        // A fixed hash, since the ID reaches save files; 30 bits keep -2 minus it in range and negative.
        return -2 - static_cast<int>(Platform::Text::Hash32(SceneChanger::CurrentSceneName()) & 0x3FFFFFFFu);
    }
    return -2 - SceneChanger::CurrentSceneIndex();
}

// Decides who the active player is at the start of a scene. With switching allowed, the save
// system spawns the current player from its template; otherwise one is picked from the scene.
void KickStarter::PreparePlayer() {
    SaveSystem* save = saveSystem();
    if (save) {
        // Runs before the search below, so the list includes the players spawned here.
        save->SpawnAllPlayers();
    }
    std::vector<Player*> players = Platform::Runtime::Current().FindComponents<Player>();
    SettingsManager* settings = settingsManager();
    if (settings && settings->playerSwitching == PlayerSwitching::Allow) {
        for (Player* each : players) {
            // Negative IDs mark local players. They are reported but left in the scene.
            if (each->ID < 0) {
                Platform::Scene* scene = each->GetScene();
                TovelDebug::LogWarning("Local Player " + each->GetName() + " found in scene " +
                                           (scene ? scene->Name() : std::string()) +
                                           ". This is not allowed when Player Switching is enabled - in this "
                                           "mode, Players can only be spawned in.",
                                       each);
            }
        }
        if (save) {
            if (PlayerTemplateEntry* entry = settings->GetPlayerTemplate(save->CurrentPlayerID())) {
                save->SpawnInScene(*entry, true);
            }
        }
    } else {
        AdoptScenePlayer(players);
    }
    // Read only now, since the branches above decide who is active.
    Player* active = player();
    // Having no player is expected when the movement method is None, so that case gives no
    // warning.
    if (!active && (!settings || settings->movementMethod != MovementMethod::None)) {
        TovelDebug::LogWarning("No Player found - this can be assigned in the Settings Manager.");
    }
    if (active) {
        // Ends any movement the player was still making, so it starts the scene standing still.
        active->EndPath();
        active->Halt(false);
    }
    if (save) {
        // Comes last, once the player to be followed has been settled.
        save->SpawnFollowingPlayers();
    }
}

// Picks a player in three steps: one with ID -1, then one with ID 0, then a copy of the default
// template. The whole list is searched for -1 first, so with IDs 0 and -1 the second player wins
// even though it comes later.
void KickStarter::AdoptScenePlayer(const std::vector<Player*>& players) {
    for (Player* each : players) {
        if (each->ID == -1) {
            // Assigned before SetPlayer, which passes the ID on to the save system. In a scene
            // with index 2, -1 becomes -4.
            each->ID = LocalPlayerID();
            SetPlayer(each);
            return;
        }
    }
    for (Player* each : players) {
        if (each->ID == 0) {
            SetPlayer(each);
            return;
        }
    }
    SettingsManager* settings = settingsManager();
    // With no settings or no default player nothing is set, and PreparePlayer then reports it.
    if (Player* playerTemplate = settings ? settings->GetDefaultPlayer(true) : nullptr) {
        SetPlayer(Player::SpawnFromTemplate(*playerTemplate, 0));
    }
}

void KickStarter::TurnOnTovel() {
    StateHandler* handler = stateHandler();
    if (!handler) {
        TovelDebug::LogWarning(
            "Cannot turn Tovel on because the PersistentEngine and GameEngine are not present!");
        return;
    }
    // State first, event second, the reverse of TurnOffTovel; in both cases listeners run while
    // the framework is on.
    handler->SetTovelState(true);
    if (EventManager* events = eventManager()) {
        events->Call_OnManuallySwitchTovel(true);
    }
    TovelDebug::Log("Tovelkit has been turned on.");
}

void KickStarter::TurnOffTovel() {
    StateHandler* handler = stateHandler();
    if (!handler) {
        TovelDebug::LogWarning("Cannot turn Tovel off because it is not on!");
        return;
    }
    // Listeners of the off notification still see the framework on.
    if (EventManager* events = eventManager()) {
        events->Call_OnManuallySwitchTovel(false);
    }
    handler->SetTovelState(false);
    TovelDebug::Log("Tovelkit has been turned off.");
}

void KickStarter::RestartGame(bool rebuildMenus, int sceneIndex) {
    // Old data is cleared before the scene change is asked for, so the new scene starts without
    // it.
    OnRestart(rebuildMenus);
    if (SceneChanger* changer = sceneChanger()) {
        changer->ChangeScene(sceneIndex, false, true, false);
    }
}

void KickStarter::RestartGame(bool rebuildMenus, const std::string& sceneName) {
    OnRestart(rebuildMenus);
    if (SceneChanger* changer = sceneChanger()) {
        changer->ChangeScene(sceneName, false, true, false);
    }
}

// Brings the persistent engine back to a fresh state without destroying it. Each system is tested
// on its own, so a missing one does not stop the others from being reset.
void KickStarter::OnRestart(bool rebuildMenus) {
    if (RuntimeInventory* inventory = runtimeInventory()) {
        inventory->SetNull();
        inventory->RemoveRecipes();
    }
    SettingsManager* settings = settingsManager();
    MainCamera* camera = mainCamera();
    if (settings && settings->blackOutWhenInitialising && camera) {
        // Set before the player and data go, so the overlay covers the frames in which the game is
        // rebuilt.
        camera->overlayFrames = 6;
    }
    if (Player* active = player()) {
        // Destroyed at once rather than at the end of the frame, so the old player is gone before
        // the data is cleared and the state handler starts again.
        Platform::DestroyNow(&active->Owner());
    }
    if (SaveSystem* save = saveSystem()) {
        save->ClearAllData();
    }
    if (LevelStorage* storage = levelStorage()) {
        storage->ClearAllLevelData();
    }
    StateHandler* handler = stateHandler();
    if (handler) {
        // Follows the clearing of saved and level data, so the handler starts from empty data;
        // rebuildMenus is passed on to it.
        handler->Initialise(rebuildMenus);
    }
    if (EventManager* events = eventManager()) {
        events->Call_OnRestartGame();
    }
    if (handler) {
        // Called after the restart event, so its listeners have run before the global start is
        // allowed again.
        handler->CanGlobalOnStart();
    }
}

} // namespace Tovel
