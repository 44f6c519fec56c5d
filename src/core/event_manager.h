#pragma once
/// The event hub: the framework's shared notifications. Each slot is static, so subscriptions outlive the
/// scene whose hub raised them, and resets with the runtime. A part that announces something calls the
/// raiser `Call_` + the slot's name on the scene's hub; a part that reacts subscribes to the slot.
///
/// Every raiser calls its subscribers synchronously, in subscription order, on the calling thread. A slot
/// that pairs with a richer `_Alt` twin is raised first, and the twin is read only after it returns.

#include "platform/scene/component.h"
#include "platform/scene/runtime.h"

#include "platform/base/math.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class AudioClip;
class AudioSource;
class SceneObject;
class Texture;
class Transform;
} // namespace Platform

namespace Tovel {

class ActionList;
class ActionListAsset;
class Button;
class Char;
class Container;
class Conversation;
class DetectHotspots;
class Document;
class DragBase;
class DragTrack;
class Expression;
class FootstepSounds;
class Hotspot;
class InvCollection;
class InvItem;
class JournalPage;
class Menu;
class MenuElement;
class MenuJournal;
class Moveable_PickUp;
class Objective;
class ObjectiveInstance;
class ObjectiveState;
class Paths;
class Player;
class PlayerStart;
class Recipe;
class Sound;
class SubScene;
class Tovel_Trigger;
class Variables;
class _Camera;
struct GVar;
struct InvInstance;
struct SaveFile;
struct Speech;
struct TrackSnapData;

enum class GameState : int;
enum class LoadingGame : int;
enum class FileAccessState : int;
enum class DebugLogType : int;
enum class SoundType : int;
enum class HighlightType : int;
enum class QTEType : int;
enum class Tovel_ShiftInventory : int;

template <class... Args>
using Slot = Platform::PerRuntime<Platform::Event<Args...>>;
template <class Result, class... Args>
using AnswerSlot = Platform::PerRuntime<Platform::Slot<Result, Args...>>;

class EventManager : public Platform::Component {
    DESCRIBED(EventManager, Platform::Component)

public:
    // Speech.
    static inline Slot<Char*, const std::string&, int> OnStartSpeech;
    static inline Slot<std::shared_ptr<Speech>> OnStartSpeech_Alt;
    static inline Slot<Char*> OnStopSpeech;
    static inline Slot<std::shared_ptr<Speech>> OnStopSpeech_Alt;
    static inline Slot<Char*, const std::string&, int> OnStartSpeechScroll;
    static inline Slot<std::shared_ptr<Speech>> OnStartSpeechScroll_Alt;
    static inline Slot<Char*, const std::string&, int> OnEndSpeechScroll;
    static inline Slot<std::shared_ptr<Speech>> OnEndSpeechScroll_Alt;
    static inline Slot<Char*, const std::string&, int> OnCompleteSpeechScroll;
    static inline Slot<std::shared_ptr<Speech>> OnCompleteSpeechScroll_Alt;
    static inline Slot<Char*, int, const std::string&, const std::string&> OnSpeechToken;
    static inline Slot<std::shared_ptr<Speech>, const std::string&, const std::string&> OnSpeechToken_Alt;
    static inline AnswerSlot<std::string, std::shared_ptr<Speech>, const std::string&, const std::string&>
        OnRequestSpeechTokenReplacement;
    static inline AnswerSlot<std::string, const std::string&, const std::string&>
        OnRequestTextTokenReplacement;
    static inline Slot<int> OnLoadSpeechAssetBundle;
    static inline Slot<std::shared_ptr<Speech>, bool> OnSkipSpeech;

    // Game state.
    static inline Slot<GameState> OnEnterGameState;
    static inline Slot<GameState> OnExitGameState;

    // Conversations.
    static inline Slot<Conversation*> OnStartConversation;
    static inline Slot<Conversation*, int> OnClickConversation;
    static inline Slot<Conversation*> OnEndConversation;

    // Hotspots and interaction.
    static inline Slot<Hotspot*> OnHotspotSelect;
    static inline Slot<Hotspot*> OnHotspotDeselect;
    static inline Slot<Hotspot*, Button*> OnHotspotInteract;
    static inline Slot<Hotspot*> OnDoubleClickHotspot;
    static inline Slot<Hotspot*> OnHotspotTurnOn;
    static inline Slot<Hotspot*> OnHotspotTurnOff;
    static inline Slot<Hotspot*> OnHotspotStopMovingTo;
    static inline Slot<Hotspot*, Button*> OnHotspotReach;
    static inline AnswerSlot<std::vector<Hotspot*>, DetectHotspots*, const std::vector<Hotspot*>&>
        OnModifyHotspotDetectorCollection;
    static inline Slot<Hotspot*> OnRegisterHotspot;
    static inline Slot<Hotspot*> OnUnregisterHotspot;
    static inline Slot<Hotspot*, Button*, bool> OnHotspotSetInteractionState;

    // Triggers and teleports.
    static inline Slot<Tovel_Trigger*, Platform::SceneObject*> OnRunTrigger;
    static inline Slot<Platform::SceneObject*> OnTeleport;

    // Variables.
    static inline Slot<std::shared_ptr<GVar>> OnVariableChange;
    static inline Slot<std::shared_ptr<GVar>, Variables*> OnUploadVariable;
    static inline Slot<std::shared_ptr<GVar>, Variables*> OnDownloadVariable;

    // Menus.
    static inline Slot<Menu*, MenuElement*, int, int> OnMenuElementClick;
    static inline Slot<Menu*, MenuElement*, int> OnMouseOverMenu;
    static inline Slot<MenuElement*> OnMenuElementShow;
    static inline Slot<MenuElement*> OnMenuElementHide;
    static inline Slot<MenuElement*, Tovel_ShiftInventory> OnMenuElementShift;
    static inline Slot<> OnGenerateMenus;
    static inline Slot<Menu*, bool> OnMenuTurnOn;
    static inline Slot<Menu*, bool> OnMenuTurnOff;
    static inline Slot<Platform::Vector2, Platform::Vector2> OnUpdateDragLine;
    static inline Slot<Hotspot*, InvItem*> OnEnableInteractionMenus;
    static inline Slot<MenuJournal*, JournalPage*, int> OnJournalPageAdd;
    static inline Slot<MenuJournal*, JournalPage*, int> OnJournalPageRemove;
    static inline AnswerSlot<std::string, Menu*, MenuElement*, int, int> OnRequestMenuElementHotspotLabel;

    // Cursor.
    static inline Slot<int> OnChangeCursorMode;
    static inline Slot<Platform::Texture*, Platform::Vector2> OnSetHardwareCursor;

    // Saving, loading, importing, profiles and restart.
    static inline Slot<int> OnBeforeSaving;
    static inline Slot<const SaveFile*> OnFinishSaving;
    static inline Slot<int> OnFailSaving;
    static inline Slot<const SaveFile*> OnBeforeLoading;
    static inline Slot<> OnFinishLoading;
    static inline Slot<int> OnFailLoading;
    static inline Slot<> OnBeforeImporting;
    static inline Slot<> OnFinishImporting;
    static inline Slot<> OnFailImporting;
    static inline Slot<int> OnSwitchProfile;
    static inline Slot<> OnRestartGame;

    // Players and characters.
    static inline Slot<Player*> OnSetPlayer;
    static inline Slot<Player*> OnPlayerSpawn;
    static inline Slot<Player*> OnPlayerRemove;
    static inline Slot<Player*> OnPlayerJump;
    // TODO(Timeline): OnCharacterEnterTimeline and OnCharacterExitTimeline, with the director.
    static inline Slot<Char*, Paths*> OnCharacterEndPath;
    static inline Slot<Char*, Paths*> OnCharacterSetPath;
    static inline Slot<Char*, Paths*, int> OnCharacterReachNode;
    static inline Slot<Char*, Platform::Transform*, Platform::Vector3, bool> OnSetHeadTurnTarget;
    static inline Slot<Char*, bool> OnClearHeadTurnTarget;
    static inline Slot<Player*, PlayerStart*> OnOccupyPlayerStart;
    static inline Slot<const std::vector<Platform::Vector3>&, bool> OnPointAndClick;
    static inline Slot<Char*, Platform::Vector3, bool> OnSetLookDirection;
    static inline Slot<Char*, Expression*> OnCharacterSetExpression;

    // Inventory, containers and crafting.
    static inline Slot<InvItem*, int> OnInventoryAdd;
    static inline Slot<InvCollection*, std::shared_ptr<InvInstance>, int> OnInventoryAdd_Alt;
    static inline Slot<InvItem*, int> OnInventoryRemove;
    static inline Slot<InvCollection*, std::shared_ptr<InvInstance>, int> OnInventoryRemove_Alt;
    static inline Slot<InvItem*> OnInventorySelect;
    static inline Slot<InvCollection*, std::shared_ptr<InvInstance>> OnInventorySelect_Alt;
    static inline Slot<InvItem*> OnInventoryDeselect;
    static inline Slot<InvCollection*, std::shared_ptr<InvInstance>> OnInventoryDeselect_Alt;
    /// The amount carries the interaction's icon ID.
    static inline Slot<InvItem*, int> OnInventoryInteract;
    static inline Slot<std::shared_ptr<InvInstance>, int> OnInventoryInteract_Alt;
    static inline Slot<InvItem*, InvItem*> OnInventoryCombine;
    static inline Slot<std::shared_ptr<InvInstance>, std::shared_ptr<InvInstance>> OnInventoryCombine_Alt;
    static inline Slot<Container*, std::shared_ptr<InvInstance>> OnContainerAdd;
    static inline Slot<Container*, std::shared_ptr<InvInstance>> OnContainerRemove;
    static inline Slot<Container*, std::shared_ptr<InvInstance>> OnContainerRemoveFail;
    static inline Slot<Recipe*> OnCraftingSucceed;
    static inline Slot<InvItem*, HighlightType> OnInventoryHighlight;
    static inline Slot<std::shared_ptr<InvInstance>, HighlightType> OnInventoryHighlight_Alt;

    // Draggables and pick-ups.
    static inline Slot<DragBase*> OnGrabMoveable;
    static inline Slot<DragBase*> OnDropMoveable;
    static inline Slot<DragBase*, DragTrack*, TrackSnapData*> OnDraggableSnap;
    static inline Slot<Moveable_PickUp*> OnPickUpThrow;

    // Camera and screen.
    static inline Slot<_Camera*, _Camera*, float> OnSwitchCamera;
    static inline Slot<float, float> OnShakeCamera;
    static inline Slot<> OnUpdatePlayableScreenArea;

    // Options.
    static inline Slot<int> OnChangeLanguage;
    static inline Slot<int> OnChangeVoiceLanguage;
    static inline Slot<SoundType, float> OnChangeVolume;
    static inline Slot<bool> OnChangeSubtitles;

    // Scenes.
    static inline Slot<const std::string&> OnBeforeChangeScene;
    static inline Slot<LoadingGame> OnAfterChangeScene;
    static inline Slot<> OnStartScene;
    static inline Slot<const std::string&> OnCompleteScenePreload;
    static inline Slot<const std::string&> OnAwaitSceneActivation;
    static inline Slot<SubScene*> OnAddSubScene;
    static inline Slot<> OnInitialiseScene;

    // Switching the framework on and off.
    static inline Slot<> OnManuallyTurnTovelOn;
    static inline Slot<> OnManuallyTurnTovelOff;

    // Logging: a listener may replace the message; the last one's answer is printed.
    static inline AnswerSlot<std::string, const std::string&, DebugLogType, Platform::Object*, bool>
        OnDebugLog;

    // Documents and objectives.
    static inline Slot<Document*> OnOpenDocument;
    static inline Slot<Document*> OnCloseDocument;
    static inline Slot<Objective*, ObjectiveState*> OnObjectiveUpdate;
    static inline Slot<Objective*, ObjectiveState*> OnObjectiveSelect;

    // Music, ambience and sounds.
    static inline Slot<int, bool, float, int> OnPlayMusic;
    static inline Slot<int, bool, float, int> OnPlayAmbience;
    static inline Slot<float> OnStopMusic;
    static inline Slot<float> OnStopAmbience;
    static inline Slot<Char*, FootstepSounds*, bool, Platform::AudioSource*, Platform::AudioClip*>
        OnPlayFootstepSound;
    static inline Slot<Sound*, Platform::AudioSource*, Platform::AudioClip*, float> OnPlaySound;
    static inline Slot<Sound*, Platform::AudioSource*, Platform::AudioClip*, float> OnStopSound;

    // Action lists.
    static inline Slot<ActionList*, ActionListAsset*, int, bool> OnBeginActionList;
    static inline Slot<ActionList*, ActionListAsset*, bool> OnEndActionList;
    static inline Slot<ActionList*> OnPauseActionList;
    static inline Slot<ActionList*> OnResumeActionList;
    static inline Slot<> OnSkipCutscene;

    // Quick-time events.
    static inline Slot<QTEType, const std::string&, float> OnQTEBegin;
    static inline Slot<QTEType> OnQTEWin;
    static inline Slot<QTEType> OnQTELose;

    // The raisers of the framework core. The raisers of the other areas come with the classes that raise
    // them, since several read those classes (a speech line's speaker, an element's visibility); each
    // raises nothing for a null subject. TODO(EventManager): add them with those classes.

    /// Raises the exit slot with the old state, then the enter slot with the new one. Called with the
    /// current state twice, it makes the game-state listeners refresh.
    void Call_OnChangeGameState(GameState oldGameState, GameState newGameState);
    /// The register slot when `wasRegistered`, else the unregister slot.
    void Call_OnRegisterHotspot(Hotspot* hotspot, bool wasRegistered);
    /// Before and Fail carry the slot number, After the file.
    void Call_OnSave(FileAccessState fileAccessState, int saveID, const SaveFile* saveFile);
    void Call_OnLoad(FileAccessState fileAccessState, int saveID, const SaveFile* saveFile);
    void Call_OnRestartGame();
    void Call_OnSetPlayer(Player* player);
    void Call_OnBeforeChangeScene(const std::string& nextSceneName);
    void Call_OnAfterChangeScene(LoadingGame loadingGame);
    void Call_OnStartScene();
    void Call_OnCompleteScenePreload(const std::string& preloadedSceneName);
    void Call_OnAwaitSceneActivation(const std::string& nextSceneName);
    void Call_OnAddSubScene(SubScene* subScene);
    void Call_OnInitialiseScene();
    void Call_OnManuallySwitchTovel(bool turnOn);
    /// The replacement of a "[key:value]" token; empty without listeners.
    std::string Call_OnRequestTextTokenReplacement(const std::string& tokenKey,
                                                   const std::string& tokenValue);
    /// The message as the last listener left it; the message itself without listeners.
    std::string Call_OnDebugLog(const std::string& message, DebugLogType debugLogType,
                                Platform::Object* context, bool isDisplayed);

    // Game-state data. A raiser does nothing for a null subject, or an invalid inventory instance.
    void Call_OnVariableChange(GVar* variable);
    void Call_OnDownloadVariable(GVar* variable, Variables* variables);
    void Call_OnUploadVariable(GVar* variable, Variables* variables);
    /// `type` is an `InventoryEventType`; a negative amount stands for the instance's count. Routes to the
    /// player's slots or the container's, then to the `_Alt` slot when a collection is known.
    void Call_OnChangeInventory(InvCollection* collection, InvInstance* instance, int type,
                                int amountOverride);
    void Call_OnUseInventory(InvInstance* instance, int iconID);
    void Call_OnCombineInventory(InvInstance* a, InvInstance* b);
    void Call_OnUseContainerFail(Container* container, InvInstance* instance);
    void Call_OnInventoryHighlight(InvInstance* instance, HighlightType highlightType);
    void Call_OnHandleDocument(Document* document, bool isOpening);
    void Call_OnObjectiveUpdate(ObjectiveInstance* instance);
    void Call_OnObjectiveSelect(ObjectiveInstance* instance);
    void Call_OnLoadSpeechAssetBundle(int language);
};

} // namespace Tovel
