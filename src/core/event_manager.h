/*
 * Carries news between parts of the game that need not know one another: typed slots, and member
 * functions that fire them. A raiser turns one call into one or two slot invocations, choosing the
 * slot by a flag, a state value or the subject's own data, and repacks its parameters into what
 * that slot carries. Plain slots only tell, while answer slots hand a value back through the
 * raiser to its caller. The slots are shared by all hubs, so subscribing needs no hub instance but
 * raising does. Dispatch is synchronous, so a raiser called inside a subscriber finishes before
 * the outer one goes on.
 */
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
class PlayableDirector;
class SceneObject;
class TextureAsset;
class Transform;
} // namespace Platform

namespace Tovel {

// The declarations below use these types through pointers, references or shared_ptr, for which an
// incomplete type is enough. Code that looks inside one, such as a subscriber's body, has to
// include its definition.
class ActionList;
class ActionListAsset;
struct Button;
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
// The keyword has to agree with the one at the definition: MSVC encodes class or struct in symbol
// names, so a mismatch there can end in unresolved symbols rather than a compile error.
struct GVar;
struct InvInstance;
struct SaveFile;
class Speech;
struct TrackSnapData;

// Naming the underlying type makes these complete enough to pass by value without their
// enumerators. Each definition has to state the same `int`, or the two declarations conflict.
enum class GameState : int;
enum class LoadingGame : int;
enum class FileAccessState : int;
enum class DebugLogType : int;
enum class SoundType : int;
enum class HighlightType : int;
enum class QTEType : int;
enum class Tovel_ShiftInventory : int;

// For notifications without an answer. The alias hides the platform's own `Slot` inside this
// namespace: an unqualified `Slot` here wraps `Platform::Event`, while `Platform::Slot` is the
// kind that returns a result.
template <class... Args>
using Slot = Platform::PerRuntime<Platform::Event<Args...>>;
// For questions: the first template argument is the type of the answer, the rest are what the
// listener receives. `AnswerSlot<std::string, Menu*, int>` would pass a menu and a number and get
// a string back.
template <class Result, class... Args>
using AnswerSlot = Platform::PerRuntime<Platform::Slot<Result, Args...>>;

// The slots are static inline members, so one set exists however many hubs there are and the
// header can define them itself. Destroying a hub therefore clears no subscription; a subscriber
// with a shorter life than the runtime has to remove its own.
class EventManager : public Platform::Component {
    DESCRIBED(EventManager, Platform::Component)

public:
    // Speech.
    static inline Slot<Char*, const std::string&, int> OnStartSpeech;
    // Carries the line itself instead of speaker, text and ID; the other speech twins follow the
    // same pattern. As the twin is read after the plain slot returns, a plain handler that
    // subscribes here is still in time for the same raise. A handler may keep the shared_ptr to
    // hold the line alive, which the plain slot's raw `Char*` does not allow.
    static inline Slot<std::shared_ptr<Speech>> OnStartSpeech_Alt;
    static inline Slot<Char*> OnStopSpeech;
    static inline Slot<std::shared_ptr<Speech>> OnStopSpeech_Alt;
    static inline Slot<Char*, const std::string&, int> OnStartSpeechScroll;
    static inline Slot<std::shared_ptr<Speech>> OnStartSpeechScroll_Alt;
    static inline Slot<Char*, const std::string&, int> OnEndSpeechScroll;
    static inline Slot<std::shared_ptr<Speech>> OnEndSpeechScroll_Alt;
    static inline Slot<Char*, const std::string&, int> OnCompleteSpeechScroll;
    static inline Slot<std::shared_ptr<Speech>> OnCompleteSpeechScroll_Alt;
    // The line ID comes second, ahead of the key and value, whereas the start and scroll slots put
    // it last. The strings are references that a handler should copy if it needs them after it
    // returns.
    static inline Slot<Char*, int, const std::string&, const std::string&> OnSpeechToken;
    static inline Slot<std::shared_ptr<Speech>, const std::string&, const std::string&> OnSpeechToken_Alt;
    static inline AnswerSlot<std::string, std::shared_ptr<Speech>, const std::string&, const std::string&>
        OnRequestSpeechTokenReplacement;
    // Has no line argument, so it also serves text that is not speech. For a token "[colour:red]"
    // the listener receives "colour" and "red" and returns the text to put in its place. As the
    // raiser gives an empty string without listeners, the caller cannot tell that from a listener
    // that answered with one.
    static inline AnswerSlot<std::string, const std::string&, const std::string&>
        OnRequestTextTokenReplacement;
    static inline Slot<int> OnLoadSpeechAssetBundle;
    static inline Slot<std::shared_ptr<Speech>, bool> OnSkipSpeech;

    // Game state.
    static inline Slot<GameState> OnEnterGameState;
    // Carries the state being left, while the enter slot carries the one being entered. A refresh
    // raises both with the same value, so a handler must not take either call as proof that the
    // state has changed.
    static inline Slot<GameState> OnExitGameState;

    // Conversations.
    static inline Slot<Conversation*> OnStartConversation;
    static inline Slot<Conversation*, int> OnClickConversation;
    static inline Slot<Conversation*> OnEndConversation;

    // Hotspots and interaction.
    static inline Slot<Hotspot*> OnHotspotSelect;
    // Shares `Call_OnChangeHotspot` with the select slot: `wasSelected` true means select, false
    // means this one. The handler receives just the hotspot, so the slot it subscribed to tells it
    // which happened.
    static inline Slot<Hotspot*> OnHotspotDeselect;
    static inline Slot<Hotspot*, Button*> OnHotspotInteract;
    static inline Slot<Hotspot*> OnDoubleClickHotspot;
    static inline Slot<Hotspot*> OnHotspotTurnOn;
    static inline Slot<Hotspot*> OnHotspotTurnOff;
    static inline Slot<Hotspot*> OnHotspotStopMovingTo;
    static inline Slot<Hotspot*, Button*> OnHotspotReach;
    // The listener receives the detector's hotspots as a const list and cannot edit them in place.
    // To drop or add one it has to build and return a complete new list, including the entries it
    // leaves alone.
    static inline AnswerSlot<std::vector<Hotspot*>, DetectHotspots*, const std::vector<Hotspot*>&>
        OnModifyHotspotDetectorCollection;
    static inline Slot<Hotspot*> OnRegisterHotspot;
    static inline Slot<Hotspot*> OnUnregisterHotspot;
    // One slot serves both directions, so the on/off flag is passed along here, unlike the turn-on
    // and turn-off pair above.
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
    // Show or hide is decided from the visibility the element has at the moment of the call. Code
    // that changes it must store the new value before raising, or the opposite slot fires.
    static inline Slot<MenuElement*> OnMenuElementShow;
    static inline Slot<MenuElement*> OnMenuElementHide;
    static inline Slot<MenuElement*, Tovel_ShiftInventory> OnMenuElementShift;
    static inline Slot<> OnGenerateMenus;
    // The flag says whether the change is instant, not whether the menu is on; the choice between
    // this slot and the next already says that.
    static inline Slot<Menu*, bool> OnMenuTurnOn;
    static inline Slot<Menu*, bool> OnMenuTurnOff;
    static inline Slot<Platform::Vector2, Platform::Vector2> OnUpdateDragLine;
    // The item comes from an inventory instance and is handed over only while that instance is
    // valid, so a handler must be ready for a call that concerns a hotspot alone.
    static inline Slot<Hotspot*, InvItem*> OnEnableInteractionMenus;
    static inline Slot<MenuJournal*, JournalPage*, int> OnJournalPageAdd;
    static inline Slot<MenuJournal*, JournalPage*, int> OnJournalPageRemove;
    // The two numbers are the slot within the element and then the language. Both are plain ints,
    // so a handler that takes them in the wrong order still compiles.
    static inline AnswerSlot<std::string, Menu*, MenuElement*, int, int> OnRequestMenuElementHotspotLabel;

    // Cursor.
    static inline Slot<int> OnChangeCursorMode;
    static inline Slot<Platform::TextureAsset*, Platform::Vector2> OnSetHardwareCursor;

    // Saving, loading, importing, profiles and restart.
    static inline Slot<int> OnBeforeSaving;
    static inline Slot<const SaveFile*> OnFinishSaving;
    static inline Slot<int> OnFailSaving;
    // Loading is not the mirror of saving: here the file goes with the start, the finish carries
    // nothing and the failure carries the number. A handler that needs the file after loading has
    // to note it at this point.
    static inline Slot<const SaveFile*> OnBeforeLoading;
    static inline Slot<> OnFinishLoading;
    static inline Slot<int> OnFailLoading;
    // The three import slots carry nothing. The `FileAccessState` given to `Call_OnImport` selects
    // the slot and is not visible to the handler.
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
    static inline Slot<Char*, Platform::PlayableDirector*, int> OnCharacterEnterTimeline;
    // The counterpart for leaving a timeline, with the same three arguments. The number is the
    // track index, which lets a handler match an exit to its enter when one director drives
    // several tracks.
    static inline Slot<Char*, Platform::PlayableDirector*, int> OnCharacterExitTimeline;
    static inline Slot<Char*, Paths*> OnCharacterEndPath;
    static inline Slot<Char*, Paths*> OnCharacterSetPath;
    static inline Slot<Char*, Paths*, int> OnCharacterReachNode;
    static inline Slot<Char*, Platform::Transform*, Platform::Vector3, bool> OnSetHeadTurnTarget;
    static inline Slot<Char*, bool> OnClearHeadTurnTarget;
    static inline Slot<Player*, PlayerStart*> OnOccupyPlayerStart;
    // The points are passed by reference for the length of the call, so a handler that follows the
    // route later must copy the vector. The flag is true for running.
    static inline Slot<const std::vector<Platform::Vector3>&, bool> OnPointAndClick;
    static inline Slot<Char*, Platform::Vector3, bool> OnSetLookDirection;
    static inline Slot<Char*, Expression*> OnCharacterSetExpression;

    // Inventory, containers and crafting.
    static inline Slot<InvItem*, int> OnInventoryAdd;
    // Adds the collection and the instance to what the plain slot tells, and is raised only when
    // the collection is known. A handler that must hear of additions without one has to use the
    // plain slot.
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
    // The container slots have no amount parameter, so an override given to
    // `Call_OnChangeInventory` does not reach their handlers.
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
    // Intensity first, then duration: `Call_OnShakeCamera(0.2f, 1.5f)` reports a strength of 0.2
    // for a duration of 1.5. Both are floats, so swapped arguments go unnoticed by the compiler.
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
    // Raised from an `ObjectiveInstance`, but the handler is given the objective and its state
    // rather than the instance.
    static inline Slot<Objective*, ObjectiveState*> OnObjectiveUpdate;
    static inline Slot<Objective*, ObjectiveState*> OnObjectiveSelect;

    // Music, ambience and sounds.
    static inline Slot<int, bool, float, int> OnPlayMusic;
    // The arguments are, as for music, the track ID, whether it loops, the fade time and the
    // starting sample.
    static inline Slot<int, bool, float, int> OnPlayAmbience;
    static inline Slot<float> OnStopMusic;
    static inline Slot<float> OnStopAmbience;
    static inline Slot<Char*, FootstepSounds*, bool, Platform::AudioSource*, Platform::AudioClip*>
        OnPlayFootstepSound;
    static inline Slot<Sound*, Platform::AudioSource*, Platform::AudioClip*, float> OnPlaySound;
    // Same shape as the play slot, but the float is the fade-out time here and the fade-in time
    // there.
    static inline Slot<Sound*, Platform::AudioSource*, Platform::AudioClip*, float> OnStopSound;

    // Action lists.
    static inline Slot<ActionList*, ActionListAsset*, int, bool> OnBeginActionList;
    // Has no starting index, unlike the begin slot; the flag is again whether the list is being
    // skipped.
    static inline Slot<ActionList*, ActionListAsset*, bool> OnEndActionList;
    static inline Slot<ActionList*> OnPauseActionList;
    static inline Slot<ActionList*> OnResumeActionList;
    static inline Slot<> OnSkipCutscene;

    // Quick-time events.
    static inline Slot<QTEType, const std::string&, float> OnQTEBegin;
    static inline Slot<QTEType> OnQTEWin;
    static inline Slot<QTEType> OnQTELose;

    // Raisers. Where the subject may be missing, a null one raises nothing. A raiser that picks one of two
    // slots by a flag does not pass the flag on. The raisers that read the classes they announce come with
    // those classes: Call_OnSpeechToken with `Speech`.
    /// `OnCharacterEnterTimeline` when `isEntering`, else `OnCharacterExitTimeline`.
    void Call_OnCharacterTimeline(Char* character, Platform::PlayableDirector* director, int trackIndex,
                                  bool isEntering);
    /// `OnMenuElementShow` or `OnMenuElementHide`, as the element's own visibility says.
    void Call_OnMenuElementChangeVisibility(MenuElement* element);
    // Takes the line by value, so the raiser holds its own reference and the line stays alive
    // while subscribers run, even if one of them releases it elsewhere. Speaker, text and ID feed
    // the plain slot; the line feeds the `_Alt` twin.
    void Call_OnStartSpeech(std::shared_ptr<Speech> speech, Char* speakingCharacter,
                            const std::string& speechText, int lineID);
    void Call_OnSkipSpeech(std::shared_ptr<Speech> speech, bool justCompletingScroll);
    /// Passes the line's speaker and line ID; nothing for a null line.
    void Call_OnSpeechToken(std::shared_ptr<Speech> speech, const std::string& tokenKey,
                            const std::string& tokenValue);
    // The plain stop slot receives the speaker alone; text and ID are not passed, so a handler
    // that needs them should use the `_Alt` twin and read the line.
    void Call_OnStopSpeech(std::shared_ptr<Speech> speech, Char* speakingCharacter);
    void Call_OnStartSpeechScroll(std::shared_ptr<Speech> speech, Char* speakingCharacter,
                                  const std::string& speechText, int lineID);
    void Call_OnEndSpeechScroll(std::shared_ptr<Speech> speech, Char* speakingCharacter,
                                const std::string& speechText, int lineID);
    void Call_OnCompleteSpeechScroll(std::shared_ptr<Speech> speech, Char* speakingCharacter,
                                     const std::string& speechText, int lineID);
    std::string Call_OnRequestSpeechTokenReplacement(std::shared_ptr<Speech> speech,
                                                     const std::string& tokenKey,
                                                     const std::string& tokenValue);
    void Call_OnLoadSpeechAssetBundle(int language);
    void Call_OnStartConversation(Conversation* conversation);
    void Call_OnClickConversation(Conversation* conversation, int optionID);
    void Call_OnEndConversation(Conversation* conversation);
    void Call_OnChangeHotspot(Hotspot* hotspot, bool wasSelected);
    void Call_OnInteractHotspot(Hotspot* hotspot, Button* button);
    void Call_OnDoubleClickHotspot(Hotspot* hotspot);
    // `isOn` picks the turn-on or turn-off slot.
    void Call_OnTurnHotspot(Hotspot* hotspot, bool isOn);
    void Call_OnHotspotSetInteractionState(Hotspot* hotspot, Button* button, bool isOn);
    void Call_OnHotspotStopMovingTo(Hotspot* hotspot);
    void Call_OnHotspotReach(Hotspot* hotspot, Button* button);
    std::vector<Hotspot*> Call_OnModifyHotspotDetectorCollection(DetectHotspots* hotspotDetector,
                                                                 const std::vector<Hotspot*>& hotspots);
    void Call_OnRunTrigger(Tovel_Trigger* trigger, Platform::SceneObject* collidingObject);
    void Call_OnTeleport(Platform::SceneObject* object);
    // Overloaded further down for a raw `GVar*`. A shared_ptr selects this version, while a raw
    // pointer or a literal `nullptr` selects the other, because shared_ptr does not convert
    // implicitly from a raw pointer and the null pointer conversion ranks higher for a literal.
    void Call_OnVariableChange(std::shared_ptr<GVar> variable);
    void Call_OnDownloadVariable(std::shared_ptr<GVar> variable, Variables* variables);
    void Call_OnUploadVariable(std::shared_ptr<GVar> variable, Variables* variables);
    void Call_OnMenuElementClick(Menu* menu, MenuElement* element, int slot, int buttonPressed);
    // Raises `OnMouseOverMenu`, whose name lacks the "Element" used here; search for that name to
    // find its subscribers.
    void Call_OnMouseOverMenuElement(Menu* menu, MenuElement* element, int slot);
    void Call_OnMenuElementShift(MenuElement* element, Tovel_ShiftInventory shiftType);
    void Call_OnGenerateMenus();
    void Call_OnMenuTurnOn(Menu* menu, bool isInstant);
    void Call_OnMenuTurnOff(Menu* menu, bool isInstant);
    void Call_OnUpdateDragLine(Platform::Vector2 startScreenPosition, Platform::Vector2 endScreenPosition);
    /// Passes the instance's item only while the instance is valid.
    void Call_OnEnableInteractionMenus(Hotspot* hotspot, const InvInstance* invInstance);
    // `wasAdded` picks the journal's add or remove slot; journal, page and index are passed on in
    // both cases.
    void Call_OnModifyJournalPage(MenuJournal* journal, JournalPage* page, int index, bool wasAdded);
    std::string Call_OnRequestMenuElementHotspotLabel(Menu* menu, MenuElement* element, int slot,
                                                      int language);
    void Call_OnChangeCursorMode(int cursorID);
    void Call_OnSetHardwareCursor(Platform::TextureAsset* cursorTexture, Platform::Vector2 clickOffset);
    void Call_OnImport(FileAccessState fileAccessState);
    void Call_OnSwitchProfile(int profileID);
    void Call_OnPlayerSpawn(Player* player);
    void Call_OnPlayerRemove(Player* player);
    void Call_OnPlayerJump(Player* player);
    void Call_OnSetHeadTurnTarget(Char* character, Platform::Transform* headTurnTarget,
                                  Platform::Vector3 targetOffset, bool isInstant);
    void Call_OnClearHeadTurnTarget(Char* character, bool isInstant);
    void Call_OnCharacterEndPath(Char* character, Paths* path);
    void Call_OnCharacterSetPath(Char* character, Paths* path);
    void Call_OnCharacterReachNode(Char* character, Paths* path, int node);
    void Call_OnOccupyPlayerStart(Player* player, PlayerStart* playerStart);
    void Call_OnPointAndClick(const std::vector<Platform::Vector3>& pointArray, bool run);
    void Call_OnSetLookDirection(Char* character, Platform::Vector3 direction, bool isInstant);
    void Call_OnCharacterSetExpression(Char* character, Expression* expression);
    void Call_OnCraftingSucceed(Recipe* recipe);
    void Call_OnGrabMoveable(DragBase* dragBase);
    void Call_OnDropMoveable(DragBase* dragBase);
    void Call_OnDraggableSnap(DragBase* dragBase, DragTrack* track, TrackSnapData* trackSnapData);
    void Call_OnPickUpThrow(Moveable_PickUp* pickUp);
    void Call_OnSwitchCamera(_Camera* fromCamera, _Camera* toCamera, float transitionTime);
    void Call_OnShakeCamera(float intensity, float duration);
    void Call_OnUpdatePlayableScreenArea();
    void Call_OnChangeLanguage(int language);
    void Call_OnChangeVoiceLanguage(int voiceLanguage);
    void Call_OnChangeVolume(SoundType soundType, float volume);
    void Call_OnChangeSubtitles(bool showSubtitles);
    // `isOpening` picks `OnOpenDocument` or `OnCloseDocument`.
    void Call_OnHandleDocument(Document* document, bool isOpening);
    // `isMusic` chooses between music and ambience and is dropped; the rest keep their order.
    // `Call_OnPlaySoundtrack(4, true, false, 0.5f, 0)` raises `OnPlayMusic` with 4, false, 0.5 and
    // 0, and with `isMusic` false the same four values go to `OnPlayAmbience`. The two flags are
    // adjacent, so take care not to swap them.
    void Call_OnPlaySoundtrack(int trackID, bool isMusic, bool loop, float fadeTime, int startingSample);
    // The track is not named: handlers learn whether music or ambience stops, and how long the
    // fade is.
    void Call_OnStopSoundtrack(bool isMusic, float fadeTime);
    void Call_OnPlayFootstepSound(Char* character, FootstepSounds* footstepSounds, bool isWalkingSound,
                                  Platform::AudioSource* audioSource, Platform::AudioClip* audioClip);
    void Call_OnPlaySound(Sound* sound, Platform::AudioSource* audioSource, Platform::AudioClip* audioClip,
                          float fadeInTime);
    void Call_OnStopSound(Sound* sound, Platform::AudioSource* audioSource, Platform::AudioClip* audioClip,
                          float fadeOutTime);
    void Call_OnBeginActionList(ActionList* actionList, ActionListAsset* actionListAsset, int startingIndex,
                                bool isSkipping);
    void Call_OnEndActionList(ActionList* actionList, ActionListAsset* actionListAsset, bool isSkipping);
    void Call_OnPauseActionList(ActionList* actionList);
    void Call_OnResumeActionList(ActionList* actionList);
    void Call_OnSkipCutscene();
    void Call_OnQTEBegin(QTEType qteType, const std::string& inputName, float duration);
    // `wasWon` picks the win or lose slot. Input name and duration are reported at the beginning
    // only, so a handler that wants them at the end must remember them.
    void Call_OnQTEEnd(QTEType qteType, bool wasWon);

    /// Raises the exit slot with the old state, then the enter slot with the new one. Called with the
    /// current state twice, it makes the game-state listeners refresh.
    void Call_OnChangeGameState(GameState oldGameState, GameState newGameState);
    /// The register slot when `wasRegistered`, else the unregister slot.
    void Call_OnRegisterHotspot(Hotspot* hotspot, bool wasRegistered);
    /// Before and Fail carry the slot number, After the file.
    void Call_OnSave(FileAccessState fileAccessState, int saveID, const SaveFile* saveFile);
    // `saveFile` matters for the start of a load and `saveID` for its failure; the finish slot
    // uses neither.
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
    // True raises `OnManuallyTurnTovelOn`, false `OnManuallyTurnTovelOff`.
    void Call_OnManuallySwitchTovel(bool turnOn);
    /// The replacement of a "[key:value]" token; empty without listeners.
    std::string Call_OnRequestTextTokenReplacement(const std::string& tokenKey,
                                                   const std::string& tokenValue);
    /// The message as the last listener left it; the message itself without listeners.
    std::string Call_OnDebugLog(const std::string& message, DebugLogType debugLogType,
                                Platform::Object* context, bool isDisplayed);

    // Game-state data. A raiser does nothing for a null subject, or an invalid inventory instance.
    void Call_OnVariableChange(GVar* variable);
    // The pointer parameter does not convert from a shared_ptr, so a caller that owns one reaches
    // the other overload unless it passes `get()`.
    void Call_OnDownloadVariable(GVar* variable, Variables* variables);
    void Call_OnUploadVariable(GVar* variable, Variables* variables);
    /// `type` is an `InventoryEventType`; a negative amount stands for the instance's count. Routes to the
    /// player's slots or the container's, then to the `_Alt` slot when a collection is known.
    void Call_OnChangeInventory(InvCollection* collection, InvInstance* instance, int type,
                                int amountOverride);
    // Raises `OnInventoryInteract` and its twin, with `iconID` in the place where the add and
    // remove slots carry an amount. A handler shared between those slots would misread it as a
    // quantity.
    void Call_OnUseInventory(InvInstance* instance, int iconID);
    void Call_OnCombineInventory(InvInstance* a, InvInstance* b);
    // Raises `OnContainerRemoveFail`. It is separate from `Call_OnChangeInventory`, since a failed
    // removal changes no inventory.
    void Call_OnUseContainerFail(Container* container, InvInstance* instance);
    void Call_OnInventoryHighlight(InvInstance* instance, HighlightType highlightType);
    // Unpacks the instance into the objective and state that the slot carries; a null instance
    // raises nothing.
    void Call_OnObjectiveUpdate(ObjectiveInstance* instance);
    void Call_OnObjectiveSelect(ObjectiveInstance* instance);
};

} // namespace Tovel
