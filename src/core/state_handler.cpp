/*
 * Runs the engine's work in up to four passes: update, late update, fixed step and GUI drawing.
 * Each pass first checks that a hub is bound and the framework is on, then walks the registries
 * and asks KickStarter for the other components, testing each pointer because any of them may be
 * absent. The passes share the on/off flags and `gameState()`, which is worked out afresh on every
 * call, so a change made early in a pass already counts for the steps after it. The late pass
 * compares that state with `previousUpdateState` and raises the change event, while
 * `OnEnterGameState` turns a state into a time scale and an audio pause. Start-up, saving and
 * loading of the flags, and the lazily made music and ambience players complete it.
 */
#include "core/state_handler.h"

#include "actions/action_list_asset.h"
#include "actions/action_list_manager.h"
#include "actions/trigger.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/status_box.h"
#include "core/tovel_debug.h"
#include "data/inventory/container.h"
#include "data/inventory/inv_instance.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "data/runtime_languages.h"
#include "data/runtime_objectives.h"
#include "data/runtime_variables.h"
#include "interface/cursor/player_cursor.h"
#include "interface/dialog.h"
#include "interface/hotspots/highlight.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/player_menus.h"
#include "interface/qte/player_qte.h"
#include "interface/sound.h"
#include "interface/sound/music.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "save/constant_id.h"
#include "save/level_storage.h"
#include "save/main_data.h"
#include "save/options.h"
#include "save/save_system.h"
#include "world/background_image.h"
#include "world/boundaries/arrow_prompt.h"
#include "world/cameras/background_camera.h"
#include "world/cameras/camera.h"
#include "world/cameras/main_camera.h"
#include "world/characters/char.h"
#include "world/characters/player.h"
#include "world/drag_base.h"
#include "world/follow_sorting_map.h"
#include "world/navigation/navigation_mesh.h"
#include "world/player_movement.h"
#include "world/sorting_map.h"
#include "world/visuals/limit_visibility.h"
#include "world/visuals/parallax_2d.h"

namespace Tovel {

void StateHandler::Describe(Platform::Type<StateHandler>& type) {
    FIELDS(type, inScriptedCutscene, inScriptedPause, cursorIsOff, inputIsOff, interactionIsOff, menuIsOff,
           movementIsOff, cameraIsOff, triggerIsOff, playerIsOff);
}
DEFINE_TYPE(StateHandler)

void StateHandler::OnCreate() {
    TovelDebug::SetMainThread();
}

// The three subscriptions must stay matched with those in `OnDisable`; one left behind there would
// still point at a disabled handler.
void StateHandler::OnEnable() {
    EventManager::OnInitialiseScene->Subscribe(this, &StateHandler::OnInitialiseScene);
    EventManager::OnAddSubScene->Subscribe(this, &StateHandler::OnAddSubScene);
    EventManager::OnEnterGameState->Subscribe(this, &StateHandler::OnEnterGameState);
}

void StateHandler::OnDisable() {
    EventManager::OnInitialiseScene->Unsubscribe(this, &StateHandler::OnInitialiseScene);
    EventManager::OnAddSubScene->Unsubscribe(this, &StateHandler::OnAddSubScene);
    EventManager::OnEnterGameState->Unsubscribe(this, &StateHandler::OnEnterGameState);
}

// The state is read before the scripted cutscene flag is cleared. If that flag was the only reason
// for Cutscene, the recorded state is Cutscene, and the next late update announces the change to
// Normal. The scripted pause flag is left as it is.
void StateHandler::OnInitialiseScene() {
    // A scene starts in whatever state holds now, and announces nothing for it.
    previousUpdateState = gameState();
    inScriptedCutscene = false;
}

// Goes over every registered navigation mesh, not only those of the added scene, so meshes that
// were handled earlier are visited again.
void StateHandler::OnAddSubScene(SubScene*) {
    IgnoreNavMeshCollisions();
}

// The order of the calls matters more than it seems, since each component starts on what the
// earlier ones have set up. A component that does not exist is skipped without stopping the rest.
void StateHandler::Initialise(bool rebuildMenus) {
    RegisterInitialConstantIDs();
    Platform::Runtime& runtime = Platform::Runtime::Current();
    // A restart may come from a paused game, where `OnEnterGameState` had left the scale at 0.
    runtime.time.timeScale = 1.0f;
    Platform::SceneObject& root = Owner();
    // Only an object without a parent is registered to survive scene loads; a nested one depends
    // on what its parent does.
    if (!root.Parent()) {
        runtime.Scenes().KeepAcrossLoads(root);
    }
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->OnInitPersistentEngine();
    }
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
        inventory->OnInitPersistentEngine();
    }
    if (SaveSystem* save = KickStarter::saveSystem()) {
        save->SetInitialPlayerID();
    }
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages()) {
        languages->OnInitPersistentEngine();
    }
    // Variables start in two steps: the transfer from the manager comes here, before options and
    // level storage start, and their own start-up follows after both. The pointer is fetched once
    // and tested at each step.
    RuntimeVariables* variables = KickStarter::runtimeVariables();
    if (variables) {
        variables->TransferFromManager();
    }
    if (Options* options = KickStarter::options()) {
        options->OnInitPersistentEngine();
    }
    if (LevelStorage* storage = KickStarter::levelStorage()) {
        storage->OnInitPersistentEngine();
    }
    if (variables) {
        variables->OnInitPersistentEngine();
    }
    if (RuntimeDocuments* documents = KickStarter::runtimeDocuments()) {
        documents->OnInitPersistentEngine();
    }
    if (RuntimeObjectives* objectives = KickStarter::runtimeObjectives()) {
        objectives->OnInitPersistentEngine();
    }
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        if (rebuildMenus) {
            menus->OnInitPersistentEngine();
        }
        // Runs even when the menus are not rebuilt, so menus kept through a restart are
        // recalculated too.
        menus->RecalculateAll();
    }
}

void StateHandler::RegisterInitialConstantIDs() {
    for (ConstantID* constantID : Platform::Runtime::Current().FindComponents<ConstantID>()) {
        constantIDManager.Register(constantID);
    }
}

KickStarter* StateHandler::ActiveKickStarter() const {
    return activeKickStarter.Get();
}

// Both conditions are needed: with the framework on but no hub bound, as between two scenes, the
// answer is still false.
bool StateHandler::CanRun() const {
    return !isTovelDisabled && activeKickStarter;
}

// Normal counts as gameplay, and so does DialogOptions if the settings allow play during
// conversations. Cutscene and Paused do not. With no settings manager, a conversation is not
// gameplay.
bool StateHandler::IsInGameplay() const {
    if (isTovelDisabled) {
        return false;
    }
    GameState state = gameState();
    if (state == GameState::Normal) {
        return true;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    return state == GameState::DialogOptions && settings && settings->allowGameplayDuringConversations;
}

// The first rule that holds wins, so the order of the tests is the priority. With both scripted
// flags set the result is Paused, because the pause flag is tested first; with a conversation open
// behind a pause menu it is also Paused, not DialogOptions. Reordering the tests changes what
// every caller sees.
GameState StateHandler::gameState() const {
    if (inScriptedPause) {
        return GameState::Paused;
    }
    // Each rule stands only while the component it asks exists: between scenes, in the loading scene or
    // with a manager unassigned, a missing one simply does not hold.
    ActionListManager* lists = KickStarter::actionListManager();
    PlayerMenus* menus = KickStarter::playerMenus();
    if (menus && menus->ArePauseMenusOn(nullptr)) {
        // An open pause menu does not always mean Paused: if an action list blocks gameplay and is
        // unfrozen, the state is Cutscene.
        return lists && lists->IsGameplayBlockedAndUnfrozen() ? GameState::Cutscene : GameState::Paused;
    }
    if (inScriptedCutscene) {
        return GameState::Cutscene;
    }
    MainCamera* camera = KickStarter::mainCamera();
    if (camera && camera->IsShowingForcedOverlay()) {
        return GameState::Cutscene;
    }
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    if (interaction && interaction->inPreInteractionCutscene) {
        return GameState::Cutscene;
    }
    if (lists && lists->IsGameplayBlocked(nullptr, false)) {
        return GameState::Cutscene;
    }
    PlayerInput* input = KickStarter::playerInput();
    if (input && input->IsInConversation(true)) {
        return GameState::DialogOptions;
    }
    return GameState::Normal;
}

void StateHandler::OnEnterGameState(GameState newState) {
    // Cancels a `PauseNextFrame` still waiting from an earlier call. Otherwise a game that entered
    // Paused in its first frame and left it at once would be stopped one frame later, in the wrong
    // state.
    StopAllRoutines();
    Platform::Runtime& runtime = Platform::Runtime::Current();
    if (newState == GameState::Paused) {
        if (runtime.time.time > 0.0) {
            Platform::AudioListener::SetPause(true);
            runtime.time.timeScale = 0.0f;
        } else {
            // The game has only just started: time cannot stop in its own first frame.
            StartRoutine(PauseNextFrame());
        }
        return;
    }
    // A scale above 0 means time was not stopped, so it is kept. Going from Normal to Cutscene at
    // a scale of 0.5 leaves 0.5, and the audio pause is not touched either.
    if (runtime.time.timeScale > 0.0f) {
        return;
    }
    Platform::AudioListener::SetPause(false);
    PlayerInput* input = KickStarter::playerInput();
    // Time resumes at the scale the player input holds, so a game slowed to 0.5 before the pause
    // comes back at 0.5 if the input still holds that value. The plain 1 serves only when there is
    // no input component.
    runtime.time.timeScale = input ? input->timeScale : 1.0f;
}

Platform::Task<> StateHandler::PauseNextFrame() {
    co_await Platform::NextFrame();
    Platform::AudioListener::SetPause(true);
    Platform::Runtime::Current().time.timeScale = 0.0f;
}

// A false result has two meanings: the work was already done, or it was done now but the settings
// name no list to run.
bool StateHandler::PlayGlobalOnStart() {
    if (runAtLeastOnce) {
        return false;
    }
    // Set before any of the work, so a call that comes back here from the menus or the list
    // returns at once instead of starting again.
    runAtLeastOnce = true;
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->ShowEnabledOnStartMenus();
    }
    if (SettingsManager* settings = KickStarter::settingsManager()) {
        for (ActiveInput& activeInput : settings->activeInputs) {
            activeInput.Upgrade();
            activeInput.SetDefaultState();
        }
    }
    // Asked after the start menus are shown, because a pause menu among them makes the state
    // Paused, and the audio pause must then be left alone.
    if (gameState() != GameState::Paused) {
        Platform::AudioListener::SetPause(false);
    }
    SettingsManager* settings = KickStarter::settingsManager();
    if (settings && settings->actionListOnStart) {
        ActionListAsset::Run(settings->actionListOnStart.Get());
        return true;
    }
    return false;
}

void StateHandler::IgnoreNavMeshCollisions() {
    navMeshBases.ForEach([](NavMeshBase& navMesh) { navMesh.IgnoreNavMeshCollisions(); });
}

void StateHandler::UpdateAllMaxVolumes() {
    sounds.ForEach([](Sound& sound) { sound.SetMaxVolume(); });
}

// The flag makes `OnUpdate` skip `UpdateInteraction`, so the current hotspot is deselected here,
// at the moment of switching off. Switching on only clears the flag; nothing is selected again.
void StateHandler::SetInteractionSystem(bool state) {
    interactionIsOff = !state;
    if (!state) {
        if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
            interaction->DeselectHotspot(true);
        }
    }
}

// The update and fixed passes do not look at this flag and keep stepping the draggable objects.
// Its effect here is to release what is held now; other code learns of it through
// `CanInteractWithDraggables`.
void StateHandler::SetDraggableSystem(bool state) {
    draggablesIsOff = !state;
    if (!state) {
        if (PlayerInput* input = KickStarter::playerInput()) {
            // A copy: letting go removes the object's own entry from the list.
            std::vector<HeldObjectData> held = input->heldObjectDatas;
            for (HeldObjectData& data : held) {
                if (DragBase* dragBase = data.dragBase.Get()) {
                    dragBase->LetGo(false);
                }
            }
        }
    }
}

// Covers two cases: the loading scene itself is open, or the scene changer is still loading while
// another scene is open. `OnUpdate` and `OnDrawGui` then do only their reduced work.
bool StateHandler::LoadingOrBetweenScenes() const {
    SettingsManager* settings = KickStarter::settingsManager();
    SceneChanger* changer = KickStarter::sceneChanger();
    return (settings && settings->IsInLoadingScene()) || (changer && changer->IsLoading());
}

// Narrower than the test in `OnUpdate`: it does not ask the scene changer. While a load is under
// way in an ordinary scene, the late and fixed steps therefore go on although the full update does
// not.
bool StateHandler::DrivesSceneSteps() const {
    if (!CanRun()) {
        return false;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    return !(settings && settings->IsInLoadingScene());
}

// The step is passed as a member pointer so that the update, late and fixed passes share one rule
// for leaving the player out. With the player system off, other characters still move.
void StateHandler::StepCharacters(void (Char::*step)()) {
    characters.ForEach([this, step](Char& character) {
        if (!(playerIsOff && character.IsPlayer())) {
            (character.*step)();
        }
    });
}

void StateHandler::OnUpdate() {
    // Comes before the `CanRun` test, so queued messages are flushed even while the framework is
    // off or no hub is bound.
    TovelDebug::FlushQueued();
    if (!CanRun()) {
        return;
    }
    PlayerMenus* menus = KickStarter::playerMenus();
    if (LoadingOrBetweenScenes()) {
        if (!menuIsOff && menus) {
            menus->UpdateLoadingMenus();
        }
        return;
    }
    // Input is read first, so the interaction, menu and movement steps below work with this
    // frame's input and not the last one's.
    PlayerInput* input = KickStarter::playerInput();
    if (!inputIsOff && input) {
        if (gameState() == GameState::DialogOptions) {
            input->DetectConversationInputs();
        }
        input->UpdateInput();
        input->UpdateDirectInput(IsInGameplay());
        PlayerQTE* qte = KickStarter::playerQTE();
        if (qte && gameState() != GameState::Paused) {
            qte->UpdateQTE();
        }
    }
    if (Dialog* dialog = KickStarter::dialog()) {
        dialog->_Update();
    }
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    // The label is updated whether or not the interaction system is on; only the steps further
    // down test `interactionIsOff`.
    if (interaction) {
        interaction->UpdateInteractionLabel();
    }
    if (!cursorIsOff) {
        if (PlayerCursor* cursor = KickStarter::playerCursor()) {
            cursor->UpdateCursor();
        }
        UpdateHotspots();
    }
    if (!menuIsOff && menus) {
        menus->CheckForInput();
        SettingsManager* settings = KickStarter::settingsManager();
        // On a touch screen with a mouse state other than Normal, the menus get an extra update
        // before the interaction step. In such a frame `UpdateAllMenus` runs twice, here and at
        // its regular place below.
        if (settings && settings->inputMethod == InputMethod::TouchScreen && input &&
            input->GetMouseState(true) != MouseState::Normal) {
            menus->UpdateAllMenus();
        }
    }
    if (!interactionIsOff && interaction) {
        interaction->UpdateInteraction();
    }
    if (!interactionIsOff) {
        highlights.ForEach([](Highlight& highlight) { highlight._Update(); });
        SettingsManager* settings = KickStarter::settingsManager();
        if (settings && settings->hotspotDetection == HotspotDetection::MouseOver &&
            settings->scaleHighlightWithMouseProximity) {
            // Read once before the loop, so every hotspot in the pass is given the same answer.
            bool inGameplay = IsInGameplay();
            hotspots.ForEach([inGameplay](Hotspot& hotspot) { hotspot.SetProximity(inGameplay); });
        }
    }
    if (!triggerIsOff) {
        triggers.ForEach([](Tovel_Trigger& trigger) { trigger._Update(); });
    }
    if (!menuIsOff && menus) {
        menus->UpdateAllMenus();
    }
    dragBases.ForEach([](DragBase& dragBase) { dragBase.UpdateMovement(); });
    // The state is asked again here, so a cutscene or pause begun by an earlier step, such as a
    // trigger, already stops the player's movement in this frame.
    if (!movementIsOff && IsInGameplay()) {
        SettingsManager* settings = KickStarter::settingsManager();
        PlayerMovement* movement = KickStarter::playerMovement();
        if (settings && settings->movementMethod != MovementMethod::None && movement) {
            movement->UpdatePlayerMovement();
        }
    }
    if (!interactionIsOff && interaction) {
        interaction->UpdateInventory();
    }
    limitVisibilitys.ForEach([](LimitVisibility& limit) { limit._Update(); });
    sounds.ForEach([](Sound& sound) { sound._Update(); });
    StepCharacters(&Char::_Update);
    if (!cameraIsOff) {
        cameras.ForEach([](_Camera& camera) { camera._Update(); });
    }
}

// Works out the settings once and then applies them to each hotspot. It is called only while the
// cursor system is on, so switching that off also stops icon and proximity updates.
void StateHandler::UpdateHotspots() {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings) {
        return;
    }
    bool hideUnhandled =
        settings->interactionMethod == Tovel_InteractionMethod::ChooseInteractionThenHotspot &&
        settings->hideUnhandledHotspots;
    HotspotIconDisplay iconDisplay = settings->hotspotIconDisplay;
    bool inWorldSpace = settings->hotspotDrawing == ScreenWorld::WorldSpace;
    Player* player = KickStarter::player();
    // Includes the test for a player, which is why the next line can read the player's detector
    // without testing again. The detector itself may still be null when it is handed to the
    // hotspots.
    bool proximity = settings->hotspotDetection == HotspotDetection::PlayerVicinity &&
                     settings->placeDistantHotspotsOnSeparateLayer && player;
    DetectHotspots* detector = proximity ? player->hotspotDetector.Get() : nullptr;
    hotspots.ForEach([&](Hotspot& hotspot) {
        if (hideUnhandled && !hotspot.UpdateUnhandledVisibility()) {
            // Leaves only this hotspot's turn; the loop goes on with the next one. A hidden
            // hotspot gets no icon or proximity update.
            return;
        }
        if (iconDisplay != HotspotIconDisplay::Never) {
            hotspot.UpdateIcon();
            // World-space icons are drawn in this pass and screen-space ones in `OnDrawGui`, so an
            // icon is drawn by one of the two and not by both.
            if (inWorldSpace) {
                hotspot.DrawHotspotIcon(true);
            }
        }
        if (proximity) {
            hotspot.UpdateProximity(detector);
        }
    });
}

void StateHandler::OnLateUpdate() {
    if (!DrivesSceneSteps()) {
        return;
    }
    // Characters finish their late step before the main camera takes its own, and parallax offsets
    // come after the camera, so each works from positions already settled for this frame.
    StepCharacters(&Char::_LateUpdate);
    if (!cameraIsOff) {
        if (MainCamera* camera = KickStarter::mainCamera()) {
            camera->_LateUpdate();
        }
    }
    parallax2Ds.ForEach([](Parallax2D& parallax) { parallax.UpdateOffset(); });
    sortingMaps.ForEach([](SortingMap& sortingMap) { sortingMap.UpdateSimilarFollowers(); });
    if (Dialog* dialog = KickStarter::dialog()) {
        dialog->_LateUpdate();
    }
    // Only the state at the end of the late pass is compared. A change from Normal to Cutscene and
    // back within one frame is not announced.
    GameState state = gameState();
    if (state != previousUpdateState) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnChangeGameState(previousUpdateState, state);
        }
        // Stores the state that was announced and does not read it again. If a listener changes
        // the state during the event, the next late update sees the difference and announces it.
        // The value is stored even without an event manager, so that change is not announced
        // later.
        previousUpdateState = state;
    }
}

void StateHandler::OnFixedStep() {
    if (!DrivesSceneSteps()) {
        return;
    }
    StepCharacters(&Char::_FixedUpdate);
    dragBases.ForEach([](DragBase& dragBase) { dragBase._FixedUpdate(); });
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->_FixedUpdate();
    }
}

void StateHandler::OnDrawGui() {
    if (!CanRun()) {
        return;
    }
    // A switched-off system is turned into a null pointer here, so a single test below covers both
    // "off" and "absent".
    MainCamera* camera = cameraIsOff ? nullptr : KickStarter::mainCamera();
    PlayerMenus* menus = menuIsOff ? nullptr : KickStarter::playerMenus();
    if (LoadingOrBetweenScenes()) {
        SettingsManager* settings = KickStarter::settingsManager();
        bool inLoadingScene = settings && settings->IsInLoadingScene();
        // The loading scene draws no fade, only its loading menus and the borders. During a load
        // in any other scene the fade is drawn first, then the ordinary menus.
        if (camera && !inLoadingScene) {
            camera->DrawCameraFade();
        }
        if (menus) {
            if (inLoadingScene) {
                menus->DrawLoadingMenus();
            } else {
                menus->DrawMenus();
            }
        }
        if (camera) {
            camera->DrawBorders();
        }
        StatusBox::DrawDebugWindow();
        return;
    }
    SaveSystem* save = KickStarter::saveSystem();
    // While a save screenshot is being taken, hotspot and grab icons are left out so they do not
    // appear in it.
    if (!cursorIsOff && !(save && save->isTakingSaveScreenshot)) {
        SettingsManager* settings = KickStarter::settingsManager();
        if (settings && settings->hotspotIconDisplay != HotspotIconDisplay::Never &&
            settings->hotspotDrawing == ScreenWorld::ScreenSpace) {
            hotspots.ForEach([](Hotspot& hotspot) { hotspot.DrawHotspotIcon(false); });
        }
        if (IsInGameplay()) {
            dragBases.ForEach([](DragBase& dragBase) { dragBase.DrawGrabIcon(); });
        }
    }
    PlayerInput* input = inputIsOff ? nullptr : KickStarter::playerInput();
    if (input) {
        if (gameState() == GameState::DialogOptions) {
            input->DetectConversationNumerics();
        }
        input->DrawDragLine();
        arrowPrompts.ForEach([](ArrowPrompt& arrows) { arrows.DrawArrows(); });
    }
    if (menus) {
        menus->DrawMenus();
    }
    if (!cursorIsOff) {
        CursorManager* cursors = KickStarter::cursorManager();
        RuntimeInventory* inventory = KickStarter::runtimeInventory();
        // With software rendering the cursor component draws the whole cursor. With any other
        // rendering, only the count of the selected item is drawn, and only if a valid item is
        // selected.
        if (cursors && cursors->cursorRendering == CursorRendering::Software) {
            if (PlayerCursor* cursor = KickStarter::playerCursor()) {
                cursor->DrawCursor();
            }
        } else if (cursors && inventory && InvInstance::IsValid(inventory->SelectedInstance())) {
            inventory->DrawSelectedInventoryCount();
        }
    }
    if (camera) {
        camera->DrawCameraFade();
        camera->DrawBorders();
    }
    StatusBox::DrawDebugWindow();
}

MainData& StateHandler::SaveMainData(MainData& mainData) {
    mainData.cursorIsOff = cursorIsOff;
    mainData.inputIsOff = inputIsOff;
    mainData.interactionIsOff = interactionIsOff;
    mainData.menuIsOff = menuIsOff;
    mainData.movementIsOff = movementIsOff;
    mainData.cameraIsOff = cameraIsOff;
    mainData.triggerIsOff = triggerIsOff;
    mainData.playerIsOff = playerIsOff;
    // Reads the reference directly instead of calling `GetMusicEngine`, so saving never creates a
    // player. If there is none, its part of `mainData` stays as the caller passed it; the same
    // goes for ambience.
    if (Music* music = musicEngine.Get()) {
        music->SaveMainData(mainData);
    }
    if (Ambience* ambience = ambienceEngine.Get()) {
        ambience->SaveMainData(mainData);
    }
    if (RuntimeObjectives* objectives = KickStarter::runtimeObjectives()) {
        objectives->SaveGlobalObjectives(mainData);
    }
    return mainData;
}

void StateHandler::LoadMainData(const MainData& mainData) {
    cursorIsOff = mainData.cursorIsOff;
    inputIsOff = mainData.inputIsOff;
    interactionIsOff = mainData.interactionIsOff;
    menuIsOff = mainData.menuIsOff;
    movementIsOff = mainData.movementIsOff;
    cameraIsOff = mainData.cameraIsOff;
    triggerIsOff = mainData.triggerIsOff;
    playerIsOff = mainData.playerIsOff;
    // Unlike saving, loading goes through the getters, which create the players if needed, so
    // there is always one to receive the saved data.
    GetMusicEngine()->LoadMainData(mainData);
    GetAmbienceEngine()->LoadMainData(mainData);
    if (RuntimeObjectives* objectives = KickStarter::runtimeObjectives()) {
        objectives->AssignGlobalObjectives(mainData);
    }
}

namespace {

// Shared by the music and ambience players, which differ only in type and object name. The audio
// source is added and set up before the player component, so it is already in place when that
// component is created.
template <class T>
T* MakeSoundtrack(const char* name) {
    Platform::SceneObject& object = Platform::SceneObject::Create(name);
    auto& source = object.AddComponent<Platform::AudioSource>();
    source.spatialBlend = 0.0f;
    source.playOnAwake = false;
    return &object.AddComponent<T>();
}

} // namespace

// Creates the player when the reference is empty, so callers get one without having to set it up
// first. Code that must not create one has to read `musicEngine` itself.
Music* StateHandler::GetMusicEngine() {
    if (!musicEngine) {
        CreateMusicEngine();
    }
    return musicEngine.Get();
}

Ambience* StateHandler::GetAmbienceEngine() {
    if (!ambienceEngine) {
        CreateAmbienceEngine();
    }
    return ambienceEngine.Get();
}

void StateHandler::CreateMusicEngine() {
    musicEngine = MakeSoundtrack<Music>("_Music");
}

void StateHandler::CreateAmbienceEngine() {
    ambienceEngine = MakeSoundtrack<Ambience>("_Ambience");
}

} // namespace Tovel
