#pragma once
/// The framework's one per-frame driver and its game-state machine. Scene objects that need per-frame
/// work register here while enabled, and the state handler calls them in a fixed order, skipping the work
/// of any system that is switched off. After the frame's updates it computes the game state and announces
/// a change once a frame. It works only while a main scene's hub is bound to it.

#include "platform/base/registry.h"
#include "platform/scene/component.h"
#include "save/constant_id_manager.h"

namespace Tovel {

class Char;
class KickStarter;
class ConstantID;
class SubScene;
class Hotspot;
class Highlight;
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

    // Registration. Registering twice or unregistering an absent member changes nothing.
    void Register(Char* character);
    void Unregister(Char* character);
    void Register(ConstantID* constantID);
    void Unregister(ConstantID* constantID);
    void Register(KickStarter* kickStarter);
    /// Clears the bound hub only when it is the one given.
    void Unregister(KickStarter* kickStarter);
    // TODO(StateHandler): the registries of arrow prompts, draggables, parallax layers, hotspots,
    // highlights, triggers, game cameras, sounds, visibility limits, sorting-map followers, navigation
    // meshes, sorting maps, background cameras, background images and containers, with their classes.

    Platform::Registry<Char>& Characters() { return characters; }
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

    // TODO(Soundtrack): GetMusicEngine and GetAmbienceEngine, which make "_Music" and "_Ambience" on first
    // use.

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
    bool LoadingOrBetweenScenes() const;
    bool SkipsCharacter(Char& character) const;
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
    Platform::Registry<Char> characters;
    ConstantIDManager constantIDManager;

public:
    // Hotspots and their highlights.
    /// Raises the register notification when the hotspot was not yet registered.
    void Register(Hotspot* hotspot);
    void Unregister(Hotspot* hotspot);
    void Register(Highlight* highlight);
    void Unregister(Highlight* highlight);
    Platform::Registry<Hotspot>& Hotspots() { return hotspots; }
    Platform::Registry<Highlight>& Highlights() { return highlights; }

private:
    Platform::Registry<Hotspot> hotspots;
    Platform::Registry<Highlight> highlights;
};

} // namespace Tovel
