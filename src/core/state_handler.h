#pragma once
/// The framework's one per-frame driver and its game-state machine. Scene objects that need per-frame
/// work register here while enabled, and the state handler calls them in a fixed order, skipping the work
/// of any system that is switched off. After the frame's updates it computes the game state and announces
/// a change once a frame. It works only while a main scene's hub is bound to it.

#include "platform/base/registry.h"
#include "platform/scene/component.h"
#include "save/constant_id_manager.h"

namespace Tovel {

class ArrowPrompt;
class BackgroundCamera;
class BackgroundImage;
class Char;
class Container;
class DragBase;
class FollowSortingMap;
class Highlight;
class Hotspot;
class LimitVisibility;
class NavMeshBase;
class Parallax2D;
class SortingMap;
class Sound;
class Music;
class Ambience;
class Tovel_Trigger;
class _Camera;
class KickStarter;
class ConstantID;
class SubScene;
struct MainData;

/// Never stored: computed from a fixed priority on every read.
enum class GameState : int { Normal, Cutscene, DialogOptions, Paused };

class StateHandler : public Platform::Component {
    DESCRIBED(StateHandler, Platform::Component)

public:
    /// Persistent start-up, for a new engine and on restart; menus are rebuilt only when asked.
    void Initialise(bool rebuildMenus);
    void RegisterInitialConstantIDs();

    GameState gameState() const;
    bool IsInGameplay() const;
    /// The framework is on and a main scene's hub is bound.
    bool CanRun() const;
    bool IsInCutscene() const { return gameState() == GameState::Cutscene; }
    bool IsPaused() const { return gameState() == GameState::Paused; }

    /// Once per engine: the start-of-game work and the settings' on-start list; true when a list ran.
    bool PlayGlobalOnStart();
    /// Lets the on-start list run once more, after a restart.
    void CanGlobalOnStart() { runAtLeastOnce = false; }
    void IgnoreNavMeshCollisions();
    void UpdateAllMaxVolumes();

    MainData& SaveMainData(MainData& mainData);
    void LoadMainData(const MainData& mainData);

    /// Sets the time scale and the audio pause that follow the state entered.
    void OnEnterGameState(GameState newState);

    // Registration, from the members' own enable and disable. Registering twice or unregistering an
    // absent member changes nothing.
    void Register(ArrowPrompt* member);
    void Unregister(ArrowPrompt* member);
    void Register(DragBase* member);
    void Unregister(DragBase* member);
    void Register(Parallax2D* member);
    void Unregister(Parallax2D* member);
    void Register(Hotspot* member);
    void Unregister(Hotspot* member);
    void Register(Highlight* member);
    void Unregister(Highlight* member);
    void Register(Tovel_Trigger* member);
    void Unregister(Tovel_Trigger* member);
    void Register(_Camera* member);
    void Unregister(_Camera* member);
    void Register(Sound* member);
    void Unregister(Sound* member);
    void Register(LimitVisibility* member);
    void Unregister(LimitVisibility* member);
    void Register(Char* member);
    void Unregister(Char* member);
    void Register(FollowSortingMap* member);
    void Unregister(FollowSortingMap* member);
    void Register(NavMeshBase* member);
    void Unregister(NavMeshBase* member);
    void Register(SortingMap* member);
    void Unregister(SortingMap* member);
    void Register(BackgroundCamera* member);
    void Unregister(BackgroundCamera* member);
    void Register(BackgroundImage* member);
    void Unregister(BackgroundImage* member);
    void Register(Container* member);
    void Unregister(Container* member);
    void Register(ConstantID* constantID);
    void Unregister(ConstantID* constantID);
    void Register(KickStarter* kickStarter);
    /// Clears the bound hub only when it is the one given.
    void Unregister(KickStarter* kickStarter);

    Platform::Registry<Char>& Characters() { return characters; }
    Platform::Registry<Sound>& Sounds() { return sounds; }
    Platform::Registry<Hotspot>& Hotspots() { return hotspots; }
    Platform::Registry<FollowSortingMap>& FollowSortingMaps() { return followSortingMaps; }
    Platform::Registry<SortingMap>& SortingMaps() { return sortingMaps; }
    Platform::Registry<BackgroundCamera>& BackgroundCameras() { return backgroundCameras; }
    Platform::Registry<BackgroundImage>& BackgroundImages() { return backgroundImages; }
    Platform::Registry<Container>& Containers() { return containers; }
    Platform::Registry<_Camera>& Cameras() { return cameras; }
    ConstantIDManager& GetConstantIDManager() { return constantIDManager; }
    KickStarter* ActiveKickStarter() const;

    // System switches: true switches the system on.
    void SetTovelState(bool state) { isTovelDisabled = !state; }
    void SetCursorSystem(bool state) { cursorIsOff = !state; }
    void SetInputSystem(bool state) { inputIsOff = !state; }
    void SetInteractionSystem(bool state);
    void SetDraggableSystem(bool state);
    void SetMenuSystem(bool state) { menuIsOff = !state; }
    void SetMovementSystem(bool state) { movementIsOff = !state; }
    void SetCameraSystem(bool state) { cameraIsOff = !state; }
    void SetTriggerSystem(bool state) { triggerIsOff = !state; }
    void SetPlayerSystem(bool state) { playerIsOff = !state; }

    bool IsTovelEnabled() const { return !isTovelDisabled; }
    bool CanInteract() const { return !interactionIsOff; }
    bool CanInteractWithDraggables() const { return !draggablesIsOff; }
    bool AreTriggersDisabled() const { return triggerIsOff; }
    bool AreCamerasDisabled() const { return cameraIsOff; }
    bool MovementIsOff() const { return movementIsOff; }
    bool ApplicationIsInFocus() const { return applicationIsInFocus; }
    bool ApplicationIsPaused() const { return applicationIsPaused; }

    /// Forces Cutscene; cleared at every scene start.
    bool EnforceCutsceneMode() const { return inScriptedCutscene; }
    void SetEnforceCutsceneMode(bool value) { inScriptedCutscene = value; }
    /// Forces Paused.
    bool EnforcePauseMode() const { return inScriptedPause; }
    void SetEnforcePauseMode(bool value) { inScriptedPause = value; }

    /// The music and ambience players, each made on first use on an object of its own that outlives scenes.
    Music* GetMusicEngine();
    Ambience* GetAmbienceEngine();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedStep() override;
    void OnDrawGui() override;
    void OnApplicationFocus(bool focused) override { applicationIsInFocus = focused; }
    void OnApplicationPause(bool paused) override { applicationIsPaused = paused; }

private:
    void OnInitialiseScene();
    void OnAddSubScene(SubScene* subScene);
    Platform::Task<> PauseNextFrame();
    /// A new object of its own, not kept under the persistent engine, with a flat audio source.
    void CreateMusicEngine();
    void CreateAmbienceEngine();
    bool LoadingOrBetweenScenes() const;
    /// Whether the after-update and fixed steps run: a bound hub, outside the loading scene.
    bool DrivesSceneSteps() const;
    /// Runs the step on every registered character but, with the player system off, the player.
    void StepCharacters(void (Char::*step)());
    void UpdateHotspots();

    bool inScriptedCutscene = false;
    bool inScriptedPause = false;
    GameState previousUpdateState = GameState::Normal;
    bool isTovelDisabled = false;
    bool cursorIsOff = false;
    bool inputIsOff = false;
    bool interactionIsOff = false;
    bool draggablesIsOff = false;
    bool menuIsOff = false;
    bool movementIsOff = false;
    bool cameraIsOff = false;
    bool triggerIsOff = false;
    bool playerIsOff = false;
    bool applicationIsInFocus = true;
    bool applicationIsPaused = false;
    bool runAtLeastOnce = false;
    Platform::Ref<KickStarter> activeKickStarter;
    Platform::Registry<ArrowPrompt> arrowPrompts;
    Platform::Registry<DragBase> dragBases;
    Platform::Registry<Parallax2D> parallax2Ds;
    Platform::Registry<Hotspot> hotspots;
    Platform::Registry<Highlight> highlights;
    Platform::Registry<Tovel_Trigger> triggers;
    Platform::Registry<_Camera> cameras;
    Platform::Registry<Sound> sounds;
    Platform::Registry<LimitVisibility> limitVisibilitys;
    Platform::Registry<Char> characters;
    Platform::Registry<FollowSortingMap> followSortingMaps;
    Platform::Registry<NavMeshBase> navMeshBases;
    Platform::Registry<SortingMap> sortingMaps;
    Platform::Registry<BackgroundCamera> backgroundCameras;
    Platform::Registry<BackgroundImage> backgroundImages;
    Platform::Registry<Container> containers;
    ConstantIDManager constantIDManager;
    Platform::Ref<Music> musicEngine;
    Platform::Ref<Ambience> ambienceEngine;
};

} // namespace Tovel
