/*
 * Keeps the list of spoken lines and runs each from start to end. `StartDialog` clears the
 * speaker's earlier lines, creates the new one, appends it to `speechList` and hands it to the log
 * and the menus. From then on `_Update` feeds it input and `_LateUpdate` refreshes its display and
 * drops it once it is no longer alive. Every ending in this class goes through `RemoveAt`, whose
 * closing event can run code that changes the list, so loops restart, return or walk a copy after
 * it. A null speaker means narration throughout, and the managers are looked up on use and may be
 * absent.
 */
#include "interface/dialog.h"
#include "interface/player_menus.h"

#include "actions/action_list_manager.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "data/translations/lip_sync.h"
#include "interface/conversation.h"
#include "interface/input/player_input.h"
#include "interface/sound.h"
#include "interface/speech/speech.h"
#include "platform/assets/text_asset.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/base/strings.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "save/options.h"
#include "world/characters/char.h"

#include <algorithm>

namespace Tovel {

using Platform::AudioSource;

void Dialog::Describe(Platform::Type<Dialog>& type) {
    FIELDS(type, narratorSound, conversationDelay, richTextTags, defaultAudioSource, narratorAudioSource,
           speechEventTokenKeys);
}
DEFINE_TYPE(Dialog)

namespace {

// Called after the set of voiced lines changes, because the answer of `AudioIsPlaying` changes
// with it.
void RefreshVolumes() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->UpdateAllMaxVolumes();
    }
}

} // namespace

std::shared_ptr<Speech> Dialog::StartDialog(Char* speaker, const std::string& text, bool isBackground,
                                            int lineID, bool noAnimation, bool preventSkipping,
                                            Platform::AudioClipAsset* audioOverride,
                                            const Platform::TextAsset* lipSyncOverride) {
    // This test comes before anything is ended, so a refused line leaves the speaker's current
    // line running. Without runtime languages there is no such test and the line starts.
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages();
        languages && !languages->MarkLineAsSpoken(lineID)) {
        return nullptr;
    }
    ActionListManager* lists = KickStarter::actionListManager();
    StateHandler* handler = KickStarter::stateHandler();
    bool blocked = lists && lists->IsGameplayBlocked(nullptr, false);
    // A line can block only while an action list blocks gameplay or the handler enforces cutscene
    // mode; otherwise it becomes background whatever the caller asked. The change goes one way: a
    // line requested as background stays background during a cutscene.
    if (!blocked && !(handler && handler->EnforceCutsceneMode())) {
        isBackground = true;
    }
    // Restart the search after each end: ending a line raises events that may change the list.
    for (bool ended = true; ended;) {
        ended = false;
        for (size_t i = 0; i < speechList.size(); ++i) {
            if (speechList[i]->speaker() == speaker) {
                // Passing false skips `StopSpeaking` and `StopAudio`, as the same speaker carries
                // on with the new line. A null speaker matches too, so a new narration ends the
                // previous one.
                EndSpeech(static_cast<int>(i), false);
                ended = true;
                break;
            }
        }
    }
    std::shared_ptr<Speech> speech = Speech::Create(speaker, text, lineID, isBackground, noAnimation,
                                                    preventSkipping, audioOverride, lipSyncOverride);
    // Appending keeps the newest line at the back, which `GetLatestSpeech`, `GetSpeakingCharacter`
    // and `GetSpeaker` rely on.
    speechList.push_back(speech);
    if (RuntimeVariables* variables = KickStarter::runtimeVariables()) {
        variables->AddToSpeechLog(speech->log);
    }
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->AssignSpeechToMenu(speech);
    }
    if (speech->hasAudio) {
        const SpeechManager* settings = KickStarter::speechManager();
        if (settings && settings->relegateBackgroundSpeechAudio) {
            // The new line is already in the list, so it is passed as the one to keep. The other
            // lines lose only their sound and remain in the list.
            EndBackgroundSpeechAudio(speech);
        }
        RefreshVolumes();
    }
    return speech;
}

// Looks the line up by ID, translates it for the current language and passes it to the overload
// above, with skipping allowed and no audio override. A missing speech manager gives the same
// warning and null result as an unknown ID.
std::shared_ptr<Speech> Dialog::StartDialog(Char* speaker, int lineID, bool isBackground, bool noAnimation) {
    const SpeechManager* settings = KickStarter::speechManager();
    const SpeechLine* line = settings ? settings->GetLine(lineID) : nullptr;
    if (!line) {
        TovelDebug::LogWarning("Cannot start dialog because the line ID " +
                               Platform::Text::FormatInt(lineID) + " was not found in the Speech Manager.");
        return nullptr;
    }
    // The authored text stands when there are no runtime languages to translate it.
    std::string text = line->text;
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages()) {
        text = languages->GetTranslation(line->text, lineID, Options::GetLanguage());
    }
    return StartDialog(speaker, text, isBackground, lineID, noAnimation, false, nullptr);
}

// Takes one line out of the menus, the list and the volume balance, then announces it. The index
// must be valid, as it is not checked here. Callers must treat their indices and iterators as
// stale afterwards, since listeners may start or end lines.
void Dialog::RemoveAt(size_t index, bool stopCharacter) {
    // This copy keeps the speech alive after the erase below drops the list's own reference; the
    // later steps still use it.
    std::shared_ptr<Speech> speech = speechList[index];
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->RemoveSpeechFromMenu(speech);
    }
    if (stopCharacter) {
        if (Char* speaker = speech->speaker()) {
            speaker->StopSpeaking();
        }
        speech->StopAudio();
    }
    // Marks the line for holders of a copied list: `_Update` skips lines that were ended earlier
    // in the same pass.
    speech->isAlive = false;
    speechList.erase(speechList.begin() + static_cast<std::ptrdiff_t>(index));
    // Done after the erase, so that the removed line no longer counts when the volumes are worked
    // out.
    if (speech->hasAudio) {
        RefreshVolumes();
    }
    // Raised last, so that listeners find a list without this line and can start a new one.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnStopSpeech(speech, speech->speaker());
    }
}

// An index outside the list is ignored: with two lines, -1 and 2 do nothing.
void Dialog::EndSpeech(int index, bool stopCharacter) {
    if (index >= 0 && index < static_cast<int>(speechList.size())) {
        RemoveAt(static_cast<size_t>(index), stopCharacter);
    }
}

void Dialog::KillDialog(bool stopCharacter, bool forceMenusOff, SpeechMenuLimit limit, SpeechMenuType type,
                        const std::string& limitToCharacters) {
    bool any = false;
    // Each removal restarts the scan from the front, and the loop ends after a full pass without a
    // match. With lines A, B, C where A and C match, the passes remove A, then C, then find
    // nothing. A matching line that a listener starts meanwhile is ended as well.
    for (bool ended = true; ended;) {
        ended = false;
        for (size_t i = 0; i < speechList.size(); ++i) {
            if (HasConditions(*speechList[i], limit, type, limitToCharacters)) {
                RemoveAt(i, stopCharacter);
                ended = true;
                any = true;
                break;
            }
        }
    }
    if (any) {
        RefreshVolumes();
        PlayerMenus* menus = KickStarter::playerMenus();
        // Subtitles are forced off only if at least one line was ended. Only `limit` is passed on,
        // not the type or the character names.
        if (forceMenusOff && menus) {
            menus->ForceOffSubtitles(limit);
        }
    }
}

// Ends exactly this line, with its character and audio. A speech that has already left the list,
// or a null one, is only logged.
void Dialog::KillDialog(const std::shared_ptr<Speech>& speech) {
    auto found = std::find(speechList.begin(), speechList.end(), speech);
    if (found == speechList.end()) {
        TovelDebug::Log("Cannot kill dialog '" + (speech ? speech->log.fullText : std::string()) +
                        "' because it is not in the speech list.");
        return;
    }
    RemoveAt(static_cast<size_t>(found - speechList.begin()), true);
}

void Dialog::EndSpeechByCharacter(Char* speaker) {
    for (size_t i = 0; i < speechList.size(); ++i) {
        if (speechList[i]->speaker() == speaker) {
            RemoveAt(i, true);
            // Returning at once limits this to one line and avoids walking on through a list that
            // the removal has changed.
            return;
        }
    }
}

// With a null `speechToKeep`, the audio of every voiced background line stops. When the kept line
// is a narration, other narrations are spared too, as they share its null speaker.
void Dialog::EndBackgroundSpeechAudio(const std::shared_ptr<Speech>& speechToKeep) {
    for (const std::shared_ptr<Speech>& speech : speechList) {
        if (speech != speechToKeep && speech->isBackground && speech->hasAudio &&
            (!speechToKeep || speech->speaker() != speechToKeep->speaker())) {
            // The line's own source: a narration has no speaker to stop.
            speech->StopAudio();
        }
    }
}

std::shared_ptr<Speech> Dialog::GetLatestSpeech() const {
    return speechList.empty() ? nullptr : speechList.back();
}

std::shared_ptr<Speech> Dialog::GetLiveSpeechWithID(int lineID) const {
    // If several lines carry the same ID, the oldest is returned.
    for (const std::shared_ptr<Speech>& speech : speechList) {
        if (speech->LineID() == lineID) {
            return speech;
        }
    }
    return nullptr;
}

// Null means either that no line is on or that the newest is narration, so it can't be used to
// test for silence.
Char* Dialog::GetSpeakingCharacter() const {
    return speechList.empty() ? nullptr : speechList.back()->speaker();
}

std::string Dialog::GetSpeaker(int language) const {
    return speechList.empty() ? "" : speechList.back()->GetSpeaker(language);
}

// Null is a valid argument and matches narration; `NarrationIsPlaying` depends on that.
bool Dialog::CharacterIsSpeaking(const Char* character) const {
    return std::any_of(speechList.begin(), speechList.end(),
                       [character](const auto& speech) { return speech->speaker() == character; });
}

bool Dialog::NarrationIsPlaying() const {
    return CharacterIsSpeaking(nullptr);
}

bool Dialog::LineIsPlaying(int lineID) const {
    return GetLiveSpeechWithID(lineID) != nullptr;
}

bool Dialog::IsAnySpeechPlaying(bool ignoreBackground) const {
    if (!ignoreBackground) {
        return !speechList.empty();
    }
    StateHandler* handler = KickStarter::stateHandler();
    // During gameplay the answer is false without looking at the lines, even if one in the list is
    // not marked as background.
    if (handler && handler->IsInGameplay()) {
        return false;
    }
    return std::any_of(speechList.begin(), speechList.end(),
                       [](const auto& speech) { return !speech->isBackground; });
}

// Looks at the `hasAudio` flags alone; `AudioIsPlaying` also requires a living line and a speech
// volume above zero.
bool Dialog::FoundAudio() const {
    return std::any_of(speechList.begin(), speechList.end(),
                       [](const auto& speech) { return speech->hasAudio; });
}

bool Dialog::AudioIsPlaying() const {
    // Muted speech counts as not playing, whatever lines are on.
    if (Options::GetSpeechVolume() <= 0.0f) {
        return false;
    }
    return std::any_of(speechList.begin(), speechList.end(),
                       [](const auto& speech) { return speech->isAlive && speech->hasAudio; });
}

void Dialog::PlayScrollAudio(Char* speaker) {
    const SpeechManager* settings = KickStarter::speechManager();
    if (!settings) {
        return;
    }
    // The character's own clip wins over the shared one from the settings, and narration has a
    // separate setting. A settings asset that is not an audio clip casts to null, and the method
    // then returns silently.
    Platform::AudioClipAsset* clip =
        speaker && speaker->textScrollClip
            ? speaker->textScrollClip.Get()
            : dynamic_cast<Platform::AudioClipAsset*>(
                  (speaker ? settings->textScrollCLip : settings->narrationTextScrollCLip).Get());
    if (!clip) {
        return;
    }
    AudioSource* source = nullptr;
    // Narration takes the default source even under the `Speech` setting. A character without a
    // speech source gets a warning and no sound, with no fallback to the default one.
    if (speaker && settings->speechScrollAudioSource == SpeechScrollAudioSource::Speech) {
        source = speaker->SpeechAudioSource();
        if (!source) {
            TovelDebug::LogWarning("Cannot play text scroll audio clip as the speaking character, " +
                                   speaker->GetName() + " has no Speech AudioSource defined");
            return;
        }
    } else {
        source = DefaultScrollSource();
        if (!source) {
            TovelDebug::LogWarning(
                "Cannot play text scroll audio clip as no 'Default sound' has been defined "
                "in the Scene Manager");
            return;
        }
    }
    // Unless every character is to sound, a letter stays silent while the source is still playing.
    if (!settings->playScrollAudioEveryCharacter && source->IsPlaying()) {
        return;
    }
    source->PlayOneShot(clip, 1.0f);
}

// Gathers what the lip-sync generator needs: the words actually voiced, the text of a timing file
// if the mode reads one, and the current time as the start.
std::vector<LipSyncShape> Dialog::GenerateLipSyncShapes(LipSyncMode mode, const std::string& text, int lineID,
                                                        const Char* speaker,
                                                        const Platform::TextAsset* lipSyncOverride) const {
    const SpeechManager* settings = KickStarter::speechManager();
    auto now = static_cast<float>(Platform::Runtime::Current().time.time);
    if (!settings) {
        // Without settings the result is still one shape rather than an empty list.
        return {LipSyncShape(0, 0.0f, 1.0f, 15.0f, now)};
    }
    const SpeechLine* line = lineID >= 0 ? settings->GetLine(lineID) : nullptr;
    std::string spoken = text;
    // Voiced in the authored language only, the mouth follows the words the voice speaks.
    if (mode == LipSyncMode::FromSpeechText && line && !settings->translateAudio &&
        Options::GetLanguage() > 0) {
        spoken = line->text;
    }
    std::string fileText;
    bool fromFile = mode == LipSyncMode::ReadPamelaFile || mode == LipSyncMode::ReadSapiFile ||
                    mode == LipSyncMode::ReadPapagayoFile;
    // An override is used even when file searching is off or the line has no ID. Otherwise a file
    // is looked up only if all the settings allow it, and `fileText` stays empty when none is
    // found.
    if (fromFile && lipSyncOverride) {
        fileText = lipSyncOverride->Text();
    } else if (fromFile && lineID >= 0 && settings->searchAudioFiles && settings->UseFileBasedLipSyncing()) {
        RuntimeLanguages* languages = KickStarter::runtimeLanguages();
        if (auto* file = languages ? Platform::Cast<Platform::TextAsset>(
                                         languages->GetSpeechLipsyncFile(lineID, speaker))
                                   : nullptr) {
            fileText = file->Text();
        }
    }
    return LipSync::GenerateShapes(mode, *settings, spoken, fileText, now);
}

AudioSource* Dialog::DefaultScrollSource() {
    // The source is looked up once and then kept. If the scene has no default sound the result is
    // null, and the next call tries again.
    if (!defaultAudioSource) {
        SceneSettings* sceneSettings = KickStarter::sceneSettings();
        Sound* sound = sceneSettings ? sceneSettings->defaultSound.Get() : nullptr;
        defaultAudioSource = sound ? sound->audioSource() : nullptr;
    }
    return defaultAudioSource.Get();
}

Platform::SceneObject& Dialog::SoundsFolder() {
    Platform::SceneObject* folder = Platform::Runtime::Current().Find("_Sounds");
    // The search by name can return an object of another scene; the narrator's object must sit in
    // this component's own scene, so a folder is created there instead.
    if (!folder || folder->GetScene() != GetScene()) {
        folder = &Platform::SceneObject::Create("_Sounds", GetScene());
    }
    return *folder;
}

// Uses the assigned source first, then the source of `narratorSound`, and otherwise builds a
// "Narrator" object with both components.
AudioSource* Dialog::GetNarratorAudioSource() {
    if (!narratorAudioSource) {
        if (Sound* sound = narratorSound.Get()) {
            narratorAudioSource = sound->audioSource();
        } else {
            Platform::SceneObject& object = Platform::SceneObject::Create("Narrator", GetScene());
            object.SetParent(&SoundsFolder(), false);
            auto& source = object.AddComponent<AudioSource>();
            source.spatialBlend = 0.0f;
            source.playOnAwake = false;
            Sound& made = object.AddComponent<Sound>();
            made.soundType = SoundType::Speech;
            // Looked up now, so that the narration plays through the speech group from its first line.
            made.audioSource();
            // Both references are stored, so that later calls reuse this object instead of
            // creating another.
            narratorSound = &made;
            narratorAudioSource = &source;
        }
    }
    // Runs on every call, not only after creation, so each request brings the narrator's volume up
    // to date.
    if (Sound* sound = narratorSound.Get()) {
        sound->SetMaxVolume();
    }
    return narratorAudioSource.Get();
}

// The name list is taken by value because it is wrapped in semicolons here, which makes each
// search match whole names. "Ann;Bob" becomes ";Ann;Bob;", in which ";Ann;" is found but ";An;" is
// not. An empty list becomes ";", which matches nobody.
bool Dialog::HasConditions(const Speech& speech, SpeechMenuLimit limit, SpeechMenuType type,
                           std::string limitToCharacters) {
    if (!limitToCharacters.starts_with(";")) {
        limitToCharacters.insert(0, ";");
    }
    if (!limitToCharacters.ends_with(";")) {
        limitToCharacters += ";";
    }
    if (limit == SpeechMenuLimit::BlockingOnly && speech.isBackground) {
        return false;
    }
    if (limit == SpeechMenuLimit::BackgroundOnly && !speech.isBackground) {
        return false;
    }
    Char* speaker = speech.speaker();
    // The entry "Player" stands for whichever character is the player, whatever their name.
    // Narration is never listed.
    auto listed = [&] {
        return speaker && (limitToCharacters.find(";" + speaker->GetName() + ";") != std::string::npos ||
                           (limitToCharacters.find(";Player;") != std::string::npos && speaker->IsPlayer()));
    };
    switch (type) {
    case SpeechMenuType::All:
        return true;
    case SpeechMenuType::CharactersOnly:
        return speaker != nullptr;
    case SpeechMenuType::NarrationOnly:
        return speaker == nullptr;
    case SpeechMenuType::SpecificCharactersOnly:
        return listed();
    case SpeechMenuType::AllExceptSpecificCharacters:
        // Narration fails this filter as well. With an empty name list, the lines of all
        // characters pass.
        return speaker != nullptr && !listed();
    }
    return true;
}

void Dialog::_Update() {
    StateHandler* handler = KickStarter::stateHandler();
    // A missing state handler counts as not paused, so lines still receive input.
    if (!handler || !handler->IsPaused()) {
        // A skip may end lines and start others.
        std::vector<std::shared_ptr<Speech>> lines = speechList;
        for (const std::shared_ptr<Speech>& speech : lines) {
            // An earlier line's input may have ended this one, which the copy still holds. Lines
            // started during the loop are not in the copy and get their first input on the next
            // update.
            if (speech->isAlive) {
                speech->UpdateInput();
            }
        }
    }
    PlayerInput* input = KickStarter::playerInput();
    if (handler && input && handler->gameState() == GameState::DialogOptions &&
        input->InputGetButtonDown("EndConversation")) {
        if (Conversation* conversation = input->activeConversation.Get()) {
            // Cleared before the event, so that a conversation its listeners open stays open.
            input->activeConversation.Reset();
            if (EventManager* events = KickStarter::eventManager()) {
                events->Call_OnEndConversation(conversation);
            }
        }
    }
}

// Removes at most one finished line per call and then stops, as the removal may have changed the
// list. With A, B, C where B has finished, A and B are updated and C waits for the next call.
void Dialog::_LateUpdate() {
    for (size_t i = 0; i < speechList.size(); ++i) {
        std::shared_ptr<Speech> speech = speechList[i];
        speech->UpdateDisplay();
        if (!speech->isAlive) {
            // Searched for again because updating the display may already have removed the line or
            // shifted its index.
            auto found = std::find(speechList.begin(), speechList.end(), speech);
            if (found != speechList.end()) {
                RemoveAt(static_cast<size_t>(found - speechList.begin()), false);
            }
            return;
        }
    }
}

// Takes no arguments so that it can serve as an event handler; the default filters let every line
// through, background ones included.
void Dialog::KillAll() {
    KillDialog(true, true);
}

void Dialog::OnChangeVolume(SoundType type, float) {
    if (type != SoundType::Speech) {
        return;
    }
    // Works on a copy, so that the loop stays valid and the lines stay alive if an update leads to
    // a change in the list.
    for (const std::shared_ptr<Speech>& speech : std::vector<std::shared_ptr<Speech>>(speechList)) {
        speech->UpdateVolume();
    }
}

// These three subscriptions must mirror those in `OnDisable`; one left behind would keep calling a
// disabled component.
void Dialog::OnEnable() {
    EventManager::OnInitialiseScene->Subscribe(this, &Dialog::KillAll);
    EventManager::OnManuallyTurnTovelOff->Subscribe(this, &Dialog::KillAll);
    EventManager::OnChangeVolume->Subscribe(this, &Dialog::OnChangeVolume);
}

void Dialog::OnDisable() {
    EventManager::OnInitialiseScene->Unsubscribe(this, &Dialog::KillAll);
    EventManager::OnManuallyTurnTovelOff->Unsubscribe(this, &Dialog::KillAll);
    EventManager::OnChangeVolume->Unsubscribe(this, &Dialog::OnChangeVolume);
}

} // namespace Tovel
