/*
 * Carries one line of speech from its start to its end. Create builds the object and calls Start,
 * which settles the speaker's names, voice clip, text and lip sync and then announces the line.
 * UpdateDisplay, meant to be called once a frame, counts down the timers, reveals the text, halts
 * at gaps for waits, tokens and expressions, and calls EndMessage when time is up. gapIndex marks
 * the next gap, and scrollAmount runs from 0 to 1 over the text. A line that is held or continued
 * only marks itself as pending; a finished one clears isAlive.
 */
#include "interface/speech/speech.h"
#include "interface/speech/speech_parts.h"

#include "core/event_manager.h"
#include "core/integrations.h"
#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "data/runtime_languages.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "interface/menus/menu.h"
#include "interface/sound.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/render/render_assets.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "save/options.h"
#include "world/characters/char.h"
#include "world/characters/player.h"

namespace Tovel {

using Platform::AudioSource;

namespace SpeechParts {

// Callers always get a usable reference: with no manager present, a default-built one shared by
// all calls stands in.
SpeechManager& Settings() {
    static SpeechManager fallback;
    SpeechManager* speech = KickStarter::speechManager();
    return speech ? *speech : fallback;
}

EventManager* Events() {
    return KickStarter::eventManager();
}

} // namespace SpeechParts

using SpeechParts::Events;
using SpeechParts::Settings;

// Only a gap with a token value raises the event, so plain waits pass silently.
void SpeechGap::CallEvent(const std::shared_ptr<Speech>& speech) const {
    if (!tokenValue.empty()) {
        if (EventManager* events = Events()) {
            events->Call_OnSpeechToken(speech, tokenKey, tokenValue);
        }
    }
}

void EventManager::Call_OnSpeechToken(std::shared_ptr<Speech> speech, const std::string& tokenKey,
                                      const std::string& tokenValue) {
    if (!speech) {
        return;
    }
    OnSpeechToken->Raise(speech->speaker(), speech->LineID(), tokenKey, tokenValue);
    // The pointer is moved away here, so this call has to stay after the one above, which still
    // reads from it.
    OnSpeechToken_Alt->Raise(std::move(speech), tokenKey, tokenValue);
}

std::shared_ptr<Speech> Speech::Create(Char* speaker, const std::string& text, int lineID, bool isBackground,
                                       bool noAnimation, bool preventSkipping,
                                       Platform::AudioClipAsset* audioOverride,
                                       const Platform::TextAsset* lipSyncOverride) {
    // The object must belong to a shared_ptr before Start runs, because Start calls
    // shared_from_this. The flags are also set first: noAnimation is already consulted in Start
    // when the audio and lip sync are set up.
    auto speech = std::make_shared<Speech>(Token{});
    speech->isBackground = isBackground;
    speech->preventSkipping = preventSkipping;
    speech->noAnimation = noAnimation;
    speech->Start(speaker, text, lineID, audioOverride, lipSyncOverride);
    return speech;
}

Char* Speech::speaker() const {
    return _speaker.Get();
}

void Speech::Start(Char* speakerChar, const std::string& lineText, int lineID,
                   Platform::AudioClipAsset* audioOverride, const Platform::TextAsset* lipSyncOverride) {
    _speaker = speakerChar;
    log = {};
    log.fullText = lineText;
    log.lineID = lineID;
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    isRTL = languages && languages->LanguageReadsRightToLeft(Options::GetLanguageName());
    if (!speakerChar) {
        realName = "Narrator";
        log.speakerName = realName;
    } else {
        realName = speakerChar->Owner().name;
        log.speakerName = realName;
        // "Player" is used only for the active player character, and only while the settings don't
        // ask for the real name. A hotspot name found below replaces it. The casts bring two
        // different pointer types to a common base so that they can be compared.
        if (speakerChar->IsPlayer() &&
            static_cast<Platform::Object*>(speakerChar) ==
                static_cast<Platform::Object*>(KickStarter::player()) &&
            !Settings().usePlayerRealName) {
            log.speakerName = "Player";
        }
        if (Hotspot* hotspot = speakerChar->Owner().GetComponent<Hotspot>();
            hotspot && !hotspot->hotspotName.empty()) {
            realName = hotspot->hotspotName;
            log.speakerName = realName;
        }
        if (Settings().resetExpressionsEachLine) {
            speakerChar->ClearExpression();
        }
    }
    if (CanScroll() && Settings().textScrollSpeed <= 0.0f) {
        TovelDebug::LogWarning(
            "Text Scroll Speed must be greater than zero - please amend your Speech Manager");
    }
    // A given clip takes precedence over the search. The search needs a lineID of 0 or more, so a
    // line without an ID stays silent unless a clip is passed in. The names have to be settled by
    // now, as AssignAudioClip uses log.speakerName.
    if (audioOverride) {
        AssignAudioClip(audioOverride);
    } else if (lineID >= 0 && !log.speakerName.empty() && Settings().searchAudioFiles) {
        if (languages) {
            AssignAudioClip(
                dynamic_cast<Platform::AudioClipAsset*>(languages->GetSpeechAudioClip(lineID, speakerChar)));
        }
    }
    InitSpeech(lineText, true);
    StartSpeakerLipSync(speakerChar, lipSyncOverride);
    // Raised last, so listeners receive a line whose text, audio and lip sync are already in
    // place.
    if (EventManager* events = Events()) {
        events->Call_OnStartSpeech(shared_from_this(), speakerChar, log.fullText, lineID);
        if (CanScroll()) {
            events->Call_OnStartSpeechScroll(shared_from_this(), speakerChar, log.fullText, lineID);
        }
    }
}

void Speech::StartSpeakerLipSync(Char* speakerChar, const Platform::TextAsset* lipSyncOverride) {
    if (!speakerChar || noAnimation) {
        return;
    }
    switch (Settings().lipSyncMode) {
    case LipSyncMode::FromSpeechText:
    case LipSyncMode::ReadPamelaFile:
    case LipSyncMode::ReadSapiFile:
    case LipSyncMode::ReadPapagayoFile:
    case LipSyncMode::Salsa2D:
        if (Dialog* dialog = KickStarter::dialog()) {
            speakerChar->StartLipSync(dialog->GenerateLipSyncShapes(
                Settings().lipSyncMode, log.fullText, log.lineID, speakerChar, lipSyncOverride));
        }
        break;
    default:
        // The mouth is left to an outside tool, or not moved at all.
        speakerChar->CancelLipSync();
        break;
    }
}

bool Speech::CanScroll() const {
    return _speaker ? Settings().scrollSubtitles : Settings().scrollNarration;
}

// Right-to-left text counts its index down from Length to 0. With 20 characters and a position of
// 5, left-to-right text gets there at 5 or more, right-to-left text at 5 or less.
bool Speech::HasReached(int revealed, int position) const {
    return isRTL ? revealed <= position : revealed >= position;
}

// 0 reports that scrolling starts or goes on, 1 that it halts at a pause, and 2 that it halts
// because the whole line is shown, which raises the completion event as well.
void Speech::RaiseScroll(int which) {
    EventManager* events = Events();
    if (!events) {
        return;
    }
    std::shared_ptr<Speech> self = shared_from_this();
    if (which == 0) {
        events->Call_OnStartSpeechScroll(self, speaker(), log.fullText, log.lineID);
    } else {
        events->Call_OnEndSpeechScroll(self, speaker(), log.fullText, log.lineID);
        if (which == 2) {
            events->Call_OnCompleteSpeechScroll(self, speaker(), log.fullText, log.lineID);
        }
    }
}

// Changes the state only from None, so repeated calls from UpdateDisplay can't set a later state
// back to Pending.
void Speech::MarkPending() {
    if (continueState == ContinueState::None) {
        continueState = ContinueState::Pending;
    }
}

void Speech::EndPause() {
    pauseGap = false;
    pauseEndTime = 0.0f;
    pauseIsIndefinite = false;
    // Without this step UpdateDisplay would find the same gap again and pause there for ever.
    gapIndex++;
    if (CanScroll()) {
        RaiseScroll(0);
    }
}

// gapIndex must be a valid index here. A frame can overshoot the gap, so scrollAmount is set back
// to its exact place: for a gap at 10 in 40 characters that is 0.25, or 0.75 when reading right to
// left.
void Speech::SetPauseGap() {
    const SpeechGap& gap = speechGaps[static_cast<size_t>(gapIndex)];
    scrollAmount =
        Length() > 0 ? static_cast<float>(gap.characterIndex) / static_cast<float>(Length()) : 1.0f;
    if (isRTL && Length() > 0) {
        scrollAmount = 1.0f - scrollAmount;
    }
    pauseGap = true;
    if (gap.pauseIsIndefinite) {
        pauseIsIndefinite = true;
        pauseEndTime = 0.0f;
        RaiseScroll(1);
    } else if (gap.waitTime >= 0.0f) {
        pauseEndTime = gap.waitTime;
        gap.CallEvent(shared_from_this());
        if (gap.waitTime > 0.0f) {
            RaiseScroll(1);
        }
    } else {
        // An expression change takes no time: with pauseEndTime at 0, the next UpdateDisplay ends
        // the pause at once.
        pauseEndTime = 0.0f;
        if (Char* character = speaker(); character && gap.expressionID >= 0) {
            character->SetExpression(gap.expressionID);
        }
    }
}

void Speech::StopScrolling() {
    scrollAmount = 1.0f;
    displayText = textWithRichTextTags;
    currentCharIndex = Length();
    if (holdForever) {
        MarkPending();
    }
    RaiseScroll(2);
}

bool Speech::IsScrolling() const {
    return CanScroll() && scrollAmount < 1.0f;
}

bool Speech::IsPlayingAudio() const {
    AudioSource* source = audioSource.Get();
    return hasAudio && source && source->IsPlaying();
}

bool Speech::IsAnimating() const {
    if (noAnimation) {
        return false;
    }
    // A wait before any text has appeared shows no talking.
    if (pauseGap && displayText.empty()) {
        return false;
    }
    // When lip sync does not follow the audio, a scrolling line moves the mouth only while text is
    // being revealed, so it rests during pauses.
    if (CanScroll() && !Settings().LipSyncingIsAudioBased()) {
        return !pauseGap;
    }
    return true;
}

std::string Speech::GetSpeaker(int language) const {
    Char* who = speaker();
    return who ? who->GetName(language) : "";
}

void Speech::UpdateDisplay() {
    float dt = Platform::Runtime::Current().time.deltaTime;
    const SpeechManager& settings = Settings();
    for (float* countdown : {&minSkipTime, &minDisplayTime, &pauseEndTime}) {
        if (*countdown > 0.0f) {
            *countdown -= dt;
        }
    }
    // Returning here keeps endTime from running during a wait, so pauses don't use up the line's
    // display time. An indefinite pause is never ended by this method; something else has to clear
    // it.
    if (pauseGap) {
        if (pauseIsIndefinite || pauseEndTime > 0.0f) {
            return;
        }
        EndPause();
    }
    if (!hasAudio || !audioSource) {
        if (hasAudio && !audioSource) {
            TovelDebug::LogWarning("No AudioSource found to play speech for " + log.speakerName +
                                   " - has their Speech AudioSource been assigned?");
        }
        // For a line without sound, endTime starts to run only when the reveal is complete. For a
        // voiced line it stands still until the source falls silent.
        if (endTime > 0.0f && !(CanScroll() && scrollAmount < 1.0f)) {
            endTime -= dt;
        }
    } else if (!audioSource->IsPlaying()) {
        if (endTime > 0.0f) {
            endTime -= dt;
        }
        // With a timeScale of 0 a silent source is not taken as the end of the speech, so the
        // speaker is left talking.
        if (Platform::Runtime::Current().time.timeScale > 0.0f && speaker()) {
            if (speaker()->isTalking()) {
                speaker()->StopSpeaking();
            }
            noAnimation = true;
        }
    }

    if (CanScroll()) {
        if (scrollAmount < 1.0f) {
            // An empty line has nothing to reveal.
            if (Length() == 0) {
                StopScrolling();
            } else {
                // The factor 0.5 makes the speed twice the number of characters per second. At
                // speed 50 and a dt of 0.02, 40 characters advance by 50 * 0.02 * 0.5 / 40 =
                // 0.0125, which is half a character in that frame, or 25 in a second.
                scrollAmount += settings.textScrollSpeed * dt * 0.5f / static_cast<float>(Length());
                if (scrollAmount >= 1.0f) {
                    StopScrolling();
                } else {
                    float shown = isRTL ? 1.0f - scrollAmount : scrollAmount;
                    int revealed = static_cast<int>(shown * static_cast<float>(Length()));
                    // 0 is let through even when unchanged, so that displayText is also set at the
                    // very start. The scroll sound is kept for steps that reveal something new on
                    // a line without a voice.
                    if (revealed != currentCharIndex || revealed == 0) {
                        bool grew = isRTL ? revealed < currentCharIndex : revealed > currentCharIndex;
                        currentCharIndex = revealed;
                        displayText = GetTextPortion(revealed);
                        if (!hasAudio && grew) {
                            if (Dialog* dialog = KickStarter::dialog()) {
                                dialog->PlayScrollAudio(speaker());
                            }
                        }
                    }
                }
                // Checked on the frame the reveal completes too, so that a wait at the very end holds the
                // line for its time.
                int reached = scrollAmount < 1.0f ? currentCharIndex : (isRTL ? 0 : Length());
                // Gaps are tested before continueIndex, so a wait at the same place is served
                // first. The return skips the end checks below; otherwise a line could end on the
                // frame in which its wait begins.
                if (gapIndex >= 0 && gapIndex < static_cast<int>(speechGaps.size()) &&
                    HasReached(reached, speechGaps[static_cast<size_t>(gapIndex)].characterIndex)) {
                    SetPauseGap();
                    return;
                }
                if (continueIndex >= 0 && HasReached(reached, continueIndex)) {
                    // Set to -1 so that the continue point fires only once.
                    continueIndex = -1;
                    MarkPending();
                }
            }
        } else {
            displayText = GetTextPortion(isRTL ? 0 : Length());
        }
        if (scrollAmount >= 1.0f) {
            if (continueIndex >= 0) {
                continueIndex = -1;
                MarkPending();
            }
        }
    } else {
        // Without scrolling the text appears in blocks: everything up to the next gap is shown,
        // then the gap is carried out. Waits and indefinite pauses stay on the gap until EndPause
        // steps over it, while expression changes move on by themselves, one gap a frame.
        if (gapIndex >= 0 && gapIndex < static_cast<int>(speechGaps.size())) {
            const SpeechGap& gap = speechGaps[static_cast<size_t>(gapIndex)];
            displayText = GetTextPortion(gap.characterIndex);
            currentCharIndex = gap.characterIndex;
            if (gap.waitTime >= 0.0f) {
                pauseGap = true;
                pauseEndTime = gap.waitTime;
                gap.CallEvent(shared_from_this());
            } else if (gap.expressionID < 0) {
                pauseGap = true;
                pauseIsIndefinite = true;
            } else {
                if (Char* character = speaker()) {
                    character->SetExpression(gap.expressionID);
                }
                gapIndex++;
            }
        } else {
            displayText = GetTextPortion(isRTL ? 0 : Length());
            currentCharIndex = Length();
        }
        if (continueTime > 0.0f) {
            continueTime -= dt;
            if (continueTime <= 0.0f) {
                MarkPending();
            }
        }
    }

    // Both timers must have run out. Lines normally end here, apart from narration that is set to
    // stay. If lines are displayed forever, only background ones end; for the others the speaker
    // merely stops talking once the audio is over, unless the animation is set to go on.
    if (endTime <= 0.0f && minDisplayTime <= 0.0f) {
        if (!settings.displayForever) {
            if (!(!speaker() && settings.displayNarrationForever)) {
                EndMessage(false);
            }
        } else if (isBackground) {
            EndMessage(false);
        } else if (Char* character = speaker(); character && character->isTalking() && !IsPlayingAudio() &&
                                                !settings.playAnimationForever) {
            character->StopSpeaking();
            noAnimation = true;
        }
    }
    if (holdForever && scrollAmount >= 1.0f && endTime <= 0.0f) {
        MarkPending();
    }
}

void Speech::EndMessage(bool forceOff) {
    // A held line refuses to end even when forceOff is set, and its audio goes on too.
    if (holdForever) {
        MarkPending();
        return;
    }
    isSkippable = false;
    endTime = 0.0f;
    if (Char* character = speaker()) {
        character->StopSpeaking();
    }
    noAnimation = true;
    StopAudio();
    // With gaps still ahead, an unforced end moves on to the next one and the line stays alive. By
    // then the speaker and the audio have already been stopped.
    if (!forceOff && gapIndex >= 0 && gapIndex < static_cast<int>(speechGaps.size())) {
        gapIndex++;
        return;
    }
    // Cleared before the volumes are updated, so that the update finds this line already over.
    isAlive = false;
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->UpdateAllMaxVolumes();
    }
}

void Speech::StopAudio() {
    // hasAudio is checked so that a line which never started a clip doesn't stop the source.
    if (AudioSource* source = audioSource.Get(); source && hasAudio) {
        source->Stop();
    }
}

void Speech::ReplaceDisplayText(const std::string& newText) {
    if (!newText.empty()) {
        InitSpeech(newText, false);
    }
}

Platform::Color Speech::GetColour() const {
    Char* speakerChar = speaker();
    return speakerChar ? speakerChar->speechColor : Platform::Color::White();
}

CursorIconBase* Speech::GetPortrait() const {
    Char* speakerChar = speaker();
    return speakerChar ? &speakerChar->GetPortrait() : nullptr;
}

Platform::TextureAsset* Speech::GetPortraitSprite() const {
    CursorIconBase* portrait = GetPortrait();
    return portrait ? portrait->texture.Get() : nullptr;
}

bool Speech::MenuCanShow(const Menu* menu) const {
    return menu && menu->CanShowSpeech(*this);
}

void Speech::UpdateVolume() {
    if (Char* speakerChar = speaker()) {
        speakerChar->SetSpeechVolume(Options::GetSpeechVolume());
        return;
    }
    // Narration plays through the narrator's sound, which holds the volume the option gives.
    AudioSource* source = audioSource.Get();
    Sound* sound = source ? source->Owner().GetComponent<Sound>() : nullptr;
    if (sound) {
        // Order matters: the maximum is worked out, the smoothed value jumps to it, and only then
        // is it copied to the source. Copying earlier would pass on the volume from before the
        // change.
        sound->SetMaxVolume();
        sound->SnapSmoothVolume();
        source->volume = sound->smoothVolume;
    } else if (source) {
        source->volume = Options::GetSpeechVolume();
    }
}

// hasAudio is set only at the end. After a null clip or a missing source a new line therefore
// remains unvoiced, and UpdateDisplay times it by endTime alone.
void Speech::AssignAudioClip(Platform::AudioClipAsset* clip) {
    if (!clip) {
        return;
    }
    AudioSource* source = nullptr;
    if (!speaker()) {
        Dialog* dialog = KickStarter::dialog();
        source = dialog ? dialog->GetNarratorAudioSource() : nullptr;
        if (!source) {
            TovelDebug::LogWarning("Cannot play audio for speech line '" + log.fullText +
                                   "' as there is no AudioSource - assign a new 'Default Sound' in the Scene "
                                   "Manager.");
            return;
        }
    } else {
        source = speaker()->SpeechAudioSource();
        if (!source) {
            TovelDebug::LogWarning(log.speakerName + " has no audio source component!");
            return;
        }
        speaker()->SetSpeechVolume(Options::GetSpeechVolume());
        if (Settings().lipSyncMode == LipSyncMode::FaceFX && !noAnimation) {
            FaceFXIntegration::Play(speaker(), log.speakerName + std::to_string(log.lineID), clip);
        }
    }
    source->clip = clip;
    // A looping source would keep playing without end, and UpdateDisplay would never count endTime
    // down.
    source->loop = false;
    source->Play();
    audioSource = source;
    hasAudio = true;
}

} // namespace Tovel
