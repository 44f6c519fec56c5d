/*
 * Turns calls from the rest of the program into raised events: a Call_ method picks the event or
 * events that fit its arguments and passes the arguments on. Flags choose between two opposite
 * events, and a FileAccessState chooses among before, after and failed. Some methods drop the call
 * when the object it concerns is null, while others pass null on to listeners. Several raise a
 * plain event first and then an _Alt one that carries the shared object. Methods that return a
 * value give Raise a starting result and return what comes back.
 */
#include "core/event_manager.h"

#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "data/inventory/container.h"
#include "data/inventory/inv_collection.h"
#include "data/inventory/inv_instance.h"
#include "data/objectives/objective.h"
#include "data/runtime_inventory.h"
#include "interface/menus/menu_element.h"
#include "save/save_system.h"

#include <algorithm>

namespace Tovel {

void EventManager::Describe(Platform::Type<EventManager>&) {}
DEFINE_TYPE(EventManager)

void EventManager::Call_OnChangeGameState(GameState oldGameState, GameState newGameState) {
    // Exit goes out before enter, so listeners can close the old state before others open the new
    // one. Equal states are not filtered out: both events are raised even then.
    OnExitGameState->Raise(oldGameState);
    OnEnterGameState->Raise(newGameState);
}

// The two events must share one type for the conditional to compile. A null hotspot is passed on
// here, unlike in the selection and interaction methods further down.
void EventManager::Call_OnRegisterHotspot(Hotspot* hotspot, bool wasRegistered) {
    (wasRegistered ? OnRegisterHotspot : OnUnregisterHotspot)->Raise(hotspot);
}

// Each stage uses only one of the two values: Before and Fail send the number, After sends the
// file. A call with Before and saveID 3 raises OnBeforeSaving(3) and ignores `saveFile`, which may
// then be null.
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

// The payloads differ from those of saving: Before sends the file, After sends nothing, and Fail
// sends the number. Code copied from the saving side would therefore not fit these events.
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

// A null player raises nothing, so listeners are not told through this event that there is no
// longer a player.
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

// Neither event carries a value: which of the two is raised is the whole message.
void EventManager::Call_OnManuallySwitchTovel(bool turnOn) {
    (turnOn ? OnManuallyTurnTovelOn : OnManuallyTurnTovelOff)->Raise();
}

std::string EventManager::Call_OnRequestTextTokenReplacement(const std::string& tokenKey,
                                                             const std::string& tokenValue) {
    // The empty string is the starting result and `tokenValue` only an argument, so the request
    // does not begin from the token's own value.
    return OnRequestTextTokenReplacement->Raise(std::string(), tokenKey, tokenValue);
}

std::string EventManager::Call_OnDebugLog(const std::string& message, DebugLogType debugLogType,
                                          Platform::Object* context, bool isDisplayed) {
    // The message goes in twice, first as the starting result and then as the text that listeners
    // are given. Leaving one out would shift the arguments after it.
    return OnDebugLog->Raise(message, message, debugLogType, context, isDisplayed);
}

// The plain event goes out before the _Alt one, and the handle is moved only in the last call, as
// nothing after that needs it. The other speech methods that raise a pair keep to the same order.
void EventManager::Call_OnStartSpeech(std::shared_ptr<Speech> speech, Char* speakingCharacter,
                                      const std::string& speechText, int lineID) {
    OnStartSpeech->Raise(speakingCharacter, speechText, lineID);
    OnStartSpeech_Alt->Raise(std::move(speech));
}

// There is no plain event with the character here: the speech itself is all that says who was
// talking.
void EventManager::Call_OnSkipSpeech(std::shared_ptr<Speech> speech, bool justCompletingScroll) {
    OnSkipSpeech->Raise(std::move(speech), justCompletingScroll);
}

// The plain event carries the character alone, without the text and line number that the start of
// speech sends.
void EventManager::Call_OnStopSpeech(std::shared_ptr<Speech> speech, Char* speakingCharacter) {
    OnStopSpeech->Raise(speakingCharacter);
    OnStopSpeech_Alt->Raise(std::move(speech));
}

// Same payloads as for the start of speech. The methods for the end and the completion of the
// scroll differ from this one only in the events they raise.
void EventManager::Call_OnStartSpeechScroll(std::shared_ptr<Speech> speech, Char* speakingCharacter,
                                            const std::string& speechText, int lineID) {
    OnStartSpeechScroll->Raise(speakingCharacter, speechText, lineID);
    OnStartSpeechScroll_Alt->Raise(std::move(speech));
}

void EventManager::Call_OnEndSpeechScroll(std::shared_ptr<Speech> speech, Char* speakingCharacter,
                                          const std::string& speechText, int lineID) {
    OnEndSpeechScroll->Raise(speakingCharacter, speechText, lineID);
    OnEndSpeechScroll_Alt->Raise(std::move(speech));
}

void EventManager::Call_OnCompleteSpeechScroll(std::shared_ptr<Speech> speech, Char* speakingCharacter,
                                               const std::string& speechText, int lineID) {
    OnCompleteSpeechScroll->Raise(speakingCharacter, speechText, lineID);
    OnCompleteSpeechScroll_Alt->Raise(std::move(speech));
}

std::string EventManager::Call_OnRequestSpeechTokenReplacement(std::shared_ptr<Speech> speech,
                                                               const std::string& tokenKey,
                                                               const std::string& tokenValue) {
    // Starts from an empty result, as the request for ordinary text tokens does, and adds the
    // speech to the arguments.
    return OnRequestSpeechTokenReplacement->Raise(std::string(), std::move(speech), tokenKey, tokenValue);
}

void EventManager::Call_OnLoadSpeechAssetBundle(int language) {
    OnLoadSpeechAssetBundle->Raise(language);
}

void EventManager::Call_OnStartConversation(Conversation* conversation) {
    if (conversation) {
        OnStartConversation->Raise(conversation);
    }
}

// The conversation is not checked here, unlike in the start and end methods: the option's number
// goes out even with a null conversation.
void EventManager::Call_OnClickConversation(Conversation* conversation, int optionID) {
    OnClickConversation->Raise(conversation, optionID);
}

void EventManager::Call_OnEndConversation(Conversation* conversation) {
    if (conversation) {
        OnEndConversation->Raise(conversation);
    }
}

// One call tells of one hotspot, so moving the selection from one hotspot to another takes two
// calls, one with `wasSelected` false and one with it true.
void EventManager::Call_OnChangeHotspot(Hotspot* hotspot, bool wasSelected) {
    if (hotspot) {
        (wasSelected ? OnHotspotSelect : OnHotspotDeselect)->Raise(hotspot);
    }
}

// Only the hotspot is required. A null button is passed on, so listeners have to test it before
// use; the same holds for Call_OnHotspotReach.
void EventManager::Call_OnInteractHotspot(Hotspot* hotspot, Button* button) {
    if (hotspot) {
        OnHotspotInteract->Raise(hotspot, button);
    }
}

void EventManager::Call_OnDoubleClickHotspot(Hotspot* hotspot) {
    if (hotspot) {
        OnDoubleClickHotspot->Raise(hotspot);
    }
}

void EventManager::Call_OnTurnHotspot(Hotspot* hotspot, bool isOn) {
    if (hotspot) {
        (isOn ? OnHotspotTurnOn : OnHotspotTurnOff)->Raise(hotspot);
    }
}

// The button is required here as well, because the event is about the state of that one
// interaction.
void EventManager::Call_OnHotspotSetInteractionState(Hotspot* hotspot, Button* button, bool isOn) {
    if (hotspot && button) {
        OnHotspotSetInteractionState->Raise(hotspot, button, isOn);
    }
}

void EventManager::Call_OnHotspotStopMovingTo(Hotspot* hotspot) {
    if (hotspot) {
        OnHotspotStopMovingTo->Raise(hotspot);
    }
}

void EventManager::Call_OnHotspotReach(Hotspot* hotspot, Button* button) {
    if (hotspot) {
        OnHotspotReach->Raise(hotspot, button);
    }
}

std::vector<Hotspot*>
EventManager::Call_OnModifyHotspotDetectorCollection(DetectHotspots* hotspotDetector,
                                                     const std::vector<Hotspot*>& hotspots) {
    // The list goes in both as the starting result and as an argument, so listeners can tell the
    // detector's own findings from the result so far. The caller gets a new vector, and the one it
    // passed in stays as it was.
    return OnModifyHotspotDetectorCollection->Raise(hotspots, hotspotDetector, hotspots);
}

// Only the trigger is checked; `collidingObject` goes out as given, null or not.
void EventManager::Call_OnRunTrigger(Tovel_Trigger* trigger, Platform::SceneObject* collidingObject) {
    if (trigger) {
        OnRunTrigger->Raise(trigger, collidingObject);
    }
}

void EventManager::Call_OnTeleport(Platform::SceneObject* object) {
    if (object) {
        OnTeleport->Raise(object);
    }
}

// For callers that already own a handle, which goes out unchecked. The raw-pointer overload near
// the end finds the handle itself and raises nothing when there is none; the download and upload
// methods come in the same two forms.
void EventManager::Call_OnVariableChange(std::shared_ptr<GVar> variable) {
    OnVariableChange->Raise(std::move(variable));
}

void EventManager::Call_OnDownloadVariable(std::shared_ptr<GVar> variable, Variables* variables) {
    OnDownloadVariable->Raise(std::move(variable), variables);
}

void EventManager::Call_OnUploadVariable(std::shared_ptr<GVar> variable, Variables* variables) {
    OnUploadVariable->Raise(std::move(variable), variables);
}

// Menu and element are not checked, here or in the methods for hovering, shifting and turning
// menus on or off, so a null reaches the listeners.
void EventManager::Call_OnMenuElementClick(Menu* menu, MenuElement* element, int slot, int buttonPressed) {
    OnMenuElementClick->Raise(menu, element, slot, buttonPressed);
}

// The event's name lacks the "Element" of the method's, so a search for one does not find the
// other.
void EventManager::Call_OnMouseOverMenuElement(Menu* menu, MenuElement* element, int slot) {
    OnMouseOverMenu->Raise(menu, element, slot);
}

void EventManager::Call_OnMenuElementShift(MenuElement* element, Tovel_ShiftInventory shiftType) {
    OnMenuElementShift->Raise(element, shiftType);
}

void EventManager::Call_OnGenerateMenus() {
    OnGenerateMenus->Raise();
}

void EventManager::Call_OnMenuTurnOn(Menu* menu, bool isInstant) {
    OnMenuTurnOn->Raise(menu, isInstant);
}

void EventManager::Call_OnMenuTurnOff(Menu* menu, bool isInstant) {
    OnMenuTurnOff->Raise(menu, isInstant);
}

void EventManager::Call_OnUpdateDragLine(Platform::Vector2 startScreenPosition,
                                         Platform::Vector2 endScreenPosition) {
    OnUpdateDragLine->Raise(startScreenPosition, endScreenPosition);
}

void EventManager::Call_OnEnableInteractionMenus(Hotspot* hotspot, const InvInstance* invInstance) {
    // An instance that fails IsValid becomes a null item instead of stopping the event, so
    // listeners still hear about the hotspot. They get the item only, not the instance.
    OnEnableInteractionMenus->Raise(hotspot,
                                    InvInstance::IsValid(invInstance) ? invInstance->GetInvItem() : nullptr);
}

// The same arguments go out for adding and removing. Whether the page is still in the journal when
// listeners run depends on when the caller makes the call.
void EventManager::Call_OnModifyJournalPage(MenuJournal* journal, JournalPage* page, int index,
                                            bool wasAdded) {
    (wasAdded ? OnJournalPageAdd : OnJournalPageRemove)->Raise(journal, page, index);
}

std::string EventManager::Call_OnRequestMenuElementHotspotLabel(Menu* menu, MenuElement* element, int slot,
                                                                int language) {
    // Begins from an empty label, not from one the element already has.
    return OnRequestMenuElementHotspotLabel->Raise(std::string(), menu, element, slot, language);
}

void EventManager::Call_OnChangeCursorMode(int cursorID) {
    OnChangeCursorMode->Raise(cursorID);
}

void EventManager::Call_OnSetHardwareCursor(Platform::TextureAsset* cursorTexture,
                                            Platform::Vector2 clickOffset) {
    OnSetHardwareCursor->Raise(cursorTexture, clickOffset);
}

// Unlike saving and loading, importing sends no data: each stage is a bare signal.
void EventManager::Call_OnImport(FileAccessState fileAccessState) {
    switch (fileAccessState) {
    case FileAccessState::Before:
        OnBeforeImporting->Raise();
        break;
    case FileAccessState::After:
        OnFinishImporting->Raise();
        break;
    case FileAccessState::Fail:
        OnFailImporting->Raise();
        break;
    }
}

void EventManager::Call_OnSwitchProfile(int profileID) {
    OnSwitchProfile->Raise(profileID);
}

void EventManager::Call_OnPlayerSpawn(Player* player) {
    if (player) {
        OnPlayerSpawn->Raise(player);
    }
}

void EventManager::Call_OnPlayerRemove(Player* player) {
    if (player) {
        OnPlayerRemove->Raise(player);
    }
}

// Passes a null player on, while the spawn and removal methods above drop it.
void EventManager::Call_OnPlayerJump(Player* player) {
    OnPlayerJump->Raise(player);
}

// Clearing a target is a separate event, and a null `headTurnTarget` is not turned into one: it
// goes out as a set with a null target.
void EventManager::Call_OnSetHeadTurnTarget(Char* character, Platform::Transform* headTurnTarget,
                                            Platform::Vector3 targetOffset, bool isInstant) {
    OnSetHeadTurnTarget->Raise(character, headTurnTarget, targetOffset, isInstant);
}

void EventManager::Call_OnClearHeadTurnTarget(Char* character, bool isInstant) {
    OnClearHeadTurnTarget->Raise(character, isInstant);
}

void EventManager::Call_OnCharacterEndPath(Char* character, Paths* path) {
    OnCharacterEndPath->Raise(character, path);
}

void EventManager::Call_OnCharacterSetPath(Char* character, Paths* path) {
    OnCharacterSetPath->Raise(character, path);
}

// `node` goes out as given; it is not compared with the path's length here.
void EventManager::Call_OnCharacterReachNode(Char* character, Paths* path, int node) {
    OnCharacterReachNode->Raise(character, path, node);
}

// Only the player is required, so `playerStart` may reach listeners as null.
void EventManager::Call_OnOccupyPlayerStart(Player* player, PlayerStart* playerStart) {
    if (player) {
        OnOccupyPlayerStart->Raise(player, playerStart);
    }
}

void EventManager::Call_OnPointAndClick(const std::vector<Platform::Vector3>& pointArray, bool run) {
    OnPointAndClick->Raise(pointArray, run);
}

void EventManager::Call_OnSetLookDirection(Char* character, Platform::Vector3 direction, bool isInstant) {
    OnSetLookDirection->Raise(character, direction, isInstant);
}

void EventManager::Call_OnCharacterSetExpression(Char* character, Expression* expression) {
    OnCharacterSetExpression->Raise(character, expression);
}

void EventManager::Call_OnCraftingSucceed(Recipe* recipe) {
    OnCraftingSucceed->Raise(recipe);
}

// None of the moveable methods, from this one to Call_OnPickUpThrow, checks its pointers; null
// goes through to the listeners.
void EventManager::Call_OnGrabMoveable(DragBase* dragBase) {
    OnGrabMoveable->Raise(dragBase);
}

void EventManager::Call_OnDropMoveable(DragBase* dragBase) {
    OnDropMoveable->Raise(dragBase);
}

void EventManager::Call_OnDraggableSnap(DragBase* dragBase, DragTrack* track, TrackSnapData* trackSnapData) {
    OnDraggableSnap->Raise(dragBase, track, trackSnapData);
}

void EventManager::Call_OnPickUpThrow(Moveable_PickUp* pickUp) {
    OnPickUpThrow->Raise(pickUp);
}

// A switch needs a camera to go to but not one to come from: with `fromCamera` null the event
// still goes out, so listeners must test it.
void EventManager::Call_OnSwitchCamera(_Camera* fromCamera, _Camera* toCamera, float transitionTime) {
    if (toCamera) {
        OnSwitchCamera->Raise(fromCamera, toCamera, transitionTime);
    }
}

void EventManager::Call_OnShakeCamera(float intensity, float duration) {
    OnShakeCamera->Raise(intensity, duration);
}

void EventManager::Call_OnUpdatePlayableScreenArea() {
    OnUpdatePlayableScreenArea->Raise();
}

void EventManager::Call_OnChangeLanguage(int language) {
    OnChangeLanguage->Raise(language);
}

void EventManager::Call_OnChangeVoiceLanguage(int voiceLanguage) {
    OnChangeVoiceLanguage->Raise(voiceLanguage);
}

// The volume goes out as given, with no clamping, unlike the fade times of the soundtrack methods
// below.
void EventManager::Call_OnChangeVolume(SoundType soundType, float volume) {
    OnChangeVolume->Raise(soundType, volume);
}

void EventManager::Call_OnChangeSubtitles(bool showSubtitles) {
    OnChangeSubtitles->Raise(showSubtitles);
}

void EventManager::Call_OnHandleDocument(Document* document, bool isOpening) {
    (isOpening ? OnOpenDocument : OnCloseDocument)->Raise(document);
}

// A negative fade time is raised to zero: -1.5 goes out as 0, and 2 stays 2. The track number and
// starting sample are passed on unchanged.
void EventManager::Call_OnPlaySoundtrack(int trackID, bool isMusic, bool loop, float fadeTime,
                                         int startingSample) {
    (isMusic ? OnPlayMusic : OnPlayAmbience)->Raise(trackID, loop, std::max(fadeTime, 0.0f), startingSample);
}

// Clamps the fade as above. No track number goes with it, so listeners learn only that music or
// ambience is to stop, and over how long.
void EventManager::Call_OnStopSoundtrack(bool isMusic, float fadeTime) {
    (isMusic ? OnStopMusic : OnStopAmbience)->Raise(std::max(fadeTime, 0.0f));
}

void EventManager::Call_OnPlayFootstepSound(Char* character, FootstepSounds* footstepSounds,
                                            bool isWalkingSound, Platform::AudioSource* audioSource,
                                            Platform::AudioClip* audioClip) {
    OnPlayFootstepSound->Raise(character, footstepSounds, isWalkingSound, audioSource, audioClip);
}

// The fade time is not clamped here, nor in Call_OnStopSound, so listeners get a negative one as
// it is.
void EventManager::Call_OnPlaySound(Sound* sound, Platform::AudioSource* audioSource,
                                    Platform::AudioClip* audioClip, float fadeInTime) {
    OnPlaySound->Raise(sound, audioSource, audioClip, fadeInTime);
}

void EventManager::Call_OnStopSound(Sound* sound, Platform::AudioSource* audioSource,
                                    Platform::AudioClip* audioClip, float fadeOutTime) {
    OnStopSound->Raise(sound, audioSource, audioClip, fadeOutTime);
}

// Both pointers are passed on unchecked, so a listener has to test the one it wants to use.
void EventManager::Call_OnBeginActionList(ActionList* actionList, ActionListAsset* actionListAsset,
                                          int startingIndex, bool isSkipping) {
    OnBeginActionList->Raise(actionList, actionListAsset, startingIndex, isSkipping);
}

void EventManager::Call_OnEndActionList(ActionList* actionList, ActionListAsset* actionListAsset,
                                        bool isSkipping) {
    OnEndActionList->Raise(actionList, actionListAsset, isSkipping);
}

void EventManager::Call_OnPauseActionList(ActionList* actionList) {
    OnPauseActionList->Raise(actionList);
}

void EventManager::Call_OnResumeActionList(ActionList* actionList) {
    OnResumeActionList->Raise(actionList);
}

void EventManager::Call_OnSkipCutscene() {
    OnSkipCutscene->Raise();
}

void EventManager::Call_OnQTEBegin(QTEType qteType, const std::string& inputName, float duration) {
    OnQTEBegin->Raise(qteType, inputName, duration);
}

// Sends the kind alone: a listener that needs the input name or the duration has to keep them from
// OnQTEBegin.
void EventManager::Call_OnQTEEnd(QTEType qteType, bool wasWon) {
    (wasWon ? OnQTEWin : OnQTELose)->Raise(qteType);
}

// Game-state data.

namespace {

/// The shared handle of a record that others hold by identity; null for one that nothing shares.
template <class T>
std::shared_ptr<T> Shared(T* record) {
    // weak_from_this gives an empty weak pointer for a record that no shared_ptr owns, so lock
    // returns null where shared_from_this would throw. T has to derive from
    // std::enable_shared_from_this.
    return record ? record->weak_from_this().lock() : nullptr;
}

} // namespace

// The local handle keeps the variable alive while listeners run. A null variable, or one that
// nothing shares, raises nothing.
void EventManager::Call_OnVariableChange(GVar* variable) {
    if (auto shared = Shared(variable)) {
        OnVariableChange->Raise(shared);
    }
}

// Finds the handle as Call_OnVariableChange does. `variables` is not checked and may be null; the
// same goes for the upload below.
void EventManager::Call_OnDownloadVariable(GVar* variable, Variables* variables) {
    if (auto shared = Shared(variable)) {
        OnDownloadVariable->Raise(shared, variables);
    }
}

void EventManager::Call_OnUploadVariable(GVar* variable, Variables* variables) {
    if (auto shared = Shared(variable)) {
        OnUploadVariable->Raise(shared, variables);
    }
}

void EventManager::Call_OnCharacterTimeline(Char* character, Platform::PlayableDirector* director,
                                            int trackIndex, bool isEntering) {
    // Only the character is required; a null director is passed on.
    if (!character) {
        return;
    }
    if (isEntering) {
        OnCharacterEnterTimeline->Raise(character, director, trackIndex);
    } else {
        OnCharacterExitTimeline->Raise(character, director, trackIndex);
    }
}

void EventManager::Call_OnMenuElementChangeVisibility(MenuElement* element) {
    if (!element) {
        return;
    }
    // The direction is read from the element and not passed in, so the caller must change the
    // visibility first and call afterwards. Called just before hiding an element, this would raise
    // OnMenuElementShow.
    if (element->IsVisible()) {
        OnMenuElementShow->Raise(element);
    } else {
        OnMenuElementHide->Raise(element);
    }
}

// The state is read during the call, so the instance must already be in its new state. Listeners
// get the objective and the state, not the instance.
void EventManager::Call_OnObjectiveUpdate(ObjectiveInstance* instance) {
    if (instance) {
        OnObjectiveUpdate->Raise(instance->GetObjective(), instance->CurrentState());
    }
}

// Sends the same two values as an update, so only the event tells the two apart.
void EventManager::Call_OnObjectiveSelect(ObjectiveInstance* instance) {
    if (instance) {
        OnObjectiveSelect->Raise(instance->GetObjective(), instance->CurrentState());
    }
}

// Tells of one change in up to two forms: a plain event for the player's inventory or a container,
// then an _Alt one that names the collection. With Add, the player's collection, a count of 3 and
// an override of -1, it raises OnInventoryAdd(item, 3) and then OnInventoryAdd_Alt(collection,
// handle, 3).
void EventManager::Call_OnChangeInventory(InvCollection* collection, InvInstance* instance, int type,
                                          int amountOverride) {
    // The _Alt events need a handle, so an instance that is null or that nothing shares ends the
    // call here, before any plain event.
    std::shared_ptr<InvInstance> shared = Shared(instance);
    if (!shared) {
        return;
    }
    if (!collection) {
        // The source may be null as well; the tests below allow for a missing collection.
        collection = instance->GetSource();
    }
    bool forPlayer = collection && collection->IsPlayerInventory();
    // Looked up only when the collection is not the player's, so adding or removing raises the
    // inventory's plain event or the container's, never both.
    Container* container = collection && !forPlayer ? collection->GetSourceContainer() : nullptr;
    // Only a negative override falls back to the count; zero is a real amount. With a count of 5,
    // -1 gives 5, 0 gives 0 and 2 gives 2.
    int amount = amountOverride < 0 ? instance->Count() : amountOverride;
    // A number that matches no case raises nothing.
    switch (static_cast<InventoryEventType>(type)) {
    case InventoryEventType::Add:
        if (forPlayer) {
            OnInventoryAdd->Raise(instance->GetInvItem(), amount);
        } else if (container) {
            // The container's event has no amount; an override reaches only those who listen to
            // the _Alt event.
            OnContainerAdd->Raise(container, shared);
        }
        // With no collection at all neither plain event fits, so the whole addition passes without
        // an event.
        if (collection) {
            OnInventoryAdd_Alt->Raise(collection, shared, amount);
        }
        break;
    case InventoryEventType::Remove:
        if (forPlayer) {
            // The item is read from the instance now, so the instance must still know its item
            // when a removal is told of.
            OnInventoryRemove->Raise(instance->GetInvItem(), amount);
        } else if (container) {
            OnContainerRemove->Raise(container, shared);
        }
        if (collection) {
            OnInventoryRemove_Alt->Raise(collection, shared, amount);
        }
        break;
    case InventoryEventType::Select:
        // Selecting is not tied to an owner: the plain event goes out for any collection, or none,
        // and only the _Alt one needs a collection.
        OnInventorySelect->Raise(instance->GetInvItem());
        if (collection) {
            OnInventorySelect_Alt->Raise(collection, shared);
        }
        break;
    case InventoryEventType::Deselect:
        OnInventoryDeselect->Raise(instance->GetInvItem());
        // Raised without a test of the collection, so listeners may get null here, which
        // OnInventorySelect_Alt does not send.
        OnInventoryDeselect_Alt->Raise(collection, shared);
        break;
    }
}

void EventManager::Call_OnUseInventory(InvInstance* instance, int iconID) {
    if (InvInstance::IsValid(instance)) {
        OnInventoryInteract->Raise(instance->GetInvItem(), iconID);
        // The handle is null when nothing shares the instance; the event still goes out, whereas
        // Call_OnChangeInventory gives up in that case.
        OnInventoryInteract_Alt->Raise(Shared(instance), iconID);
    }
}

// Both instances must be valid. Their order is kept in both events, so a listener that waits for a
// pair in either order has to test it both ways.
void EventManager::Call_OnCombineInventory(InvInstance* a, InvInstance* b) {
    if (InvInstance::IsValid(a) && InvInstance::IsValid(b)) {
        OnInventoryCombine->Raise(a->GetInvItem(), b->GetInvItem());
        OnInventoryCombine_Alt->Raise(Shared(a), Shared(b));
    }
}

// Needs a valid instance and a container, or nothing is raised. The event's name speaks of removal
// where the method's speaks of use.
void EventManager::Call_OnUseContainerFail(Container* container, InvInstance* instance) {
    if (InvInstance::IsValid(instance) && container) {
        OnContainerRemoveFail->Raise(container, Shared(instance));
    }
}

// Plain event first, then the _Alt one, whose handle may be null just as in Call_OnUseInventory.
void EventManager::Call_OnInventoryHighlight(InvInstance* instance, HighlightType highlightType) {
    if (InvInstance::IsValid(instance)) {
        OnInventoryHighlight->Raise(instance->GetInvItem(), highlightType);
        OnInventoryHighlight_Alt->Raise(Shared(instance), highlightType);
    }
}

} // namespace Tovel
