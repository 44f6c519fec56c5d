#include "interface/speech/speech.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "data/runtime_languages.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "interface/input/player_input.h"
#include "interface/sound.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/base/strings.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "save/options.h"
#include "world/characters/char.h"
#include "world/characters/player.h"

#include <algorithm>

namespace Tovel {

using Platform::AudioSource;

namespace {

SpeechManager& Settings() {
    static SpeechManager fallback;
    SpeechManager* speech = KickStarter::speechManager();
    return speech ? *speech : fallback;
}

std::u32string Decode(const std::string& text) {
    std::vector<char32_t> points = Platform::Text::Decode(text);
    return {points.begin(), points.end()};
}

std::string Encode(const std::u32string& text) {
    return Platform::Text::Encode(std::vector<char32_t>(text.begin(), text.end()));
}

bool StartsAt(const std::u32string& text, size_t at, const std::u32string& prefix) {
    return text.compare(at, prefix.size(), prefix) == 0;
}

/// The length of a bracketed token that starts at `at` with `prefix`, up to and including the first "]"
/// after it; 0 when it is not closed, which leaves it as typed.
size_t ClosedTokenLength(const std::u32string& text, size_t at, const std::u32string& prefix) {
    if (!StartsAt(text, at, prefix)) {
        return 0;
    }
    size_t close = text.find(U']', at + prefix.size() - (prefix.back() == U']' ? 1 : 0));
    return close == std::u32string::npos ? 0 : close - at + 1;
}

EventManager* Events() {
    return KickStarter::eventManager();
}

} // namespace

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
    OnSpeechToken_Alt->Raise(speech, tokenKey, tokenValue);
}

RichTextTag::RichTextTag(const std::string& name) {
    usesParameters = name.find('=') != std::string::npos;
    if (usesParameters) {
        openTag = "<" + name;
        closeTag = "</" + name.substr(0, name.size() - 1) + ">";
    } else {
        openTag = "<" + name + ">";
        closeTag = "</" + name + ">";
    }
}

std::shared_ptr<Speech> Speech::Create(Char* speaker, const std::string& text, int lineID, bool isBackground,
                                       bool noAnimation, bool preventSkipping,
                                       Platform::AudioClipAsset* audioOverride) {
    auto speech = std::make_shared<Speech>(Token{});
    speech->isBackground = isBackground;
    speech->preventSkipping = preventSkipping;
    speech->noAnimation = noAnimation;
    speech->Start(speaker, text, lineID, audioOverride);
    return speech;
}

Char* Speech::speaker() const {
    return _speaker.Get();
}

void Speech::Start(Char* speakerChar, const std::string& lineText, int lineID,
                   Platform::AudioClipAsset* audioOverride) {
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
    if (audioOverride) {
        AssignAudioClip(audioOverride);
    } else if (lineID >= 0 && !log.speakerName.empty() && Settings().searchAudioFiles) {
        if (languages) {
            AssignAudioClip(
                dynamic_cast<Platform::AudioClipAsset*>(languages->GetSpeechAudioClip(lineID, speakerChar)));
        }
    }
    InitSpeech(lineText, true);
    StartSpeakerLipSync(speakerChar);
    if (EventManager* events = Events()) {
        events->Call_OnStartSpeech(shared_from_this(), speakerChar, log.fullText, lineID);
        if (CanScroll()) {
            events->Call_OnStartSpeechScroll(shared_from_this(), speakerChar, log.fullText, lineID);
        }
    }
}

void Speech::StartSpeakerLipSync(Char* speakerChar) {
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
            speakerChar->StartLipSync(dialog->GenerateLipSyncShapes(Settings().lipSyncMode, log.fullText));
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

void Speech::InitSpeech(const std::string& lineText, bool resetScroll) {
    speechGaps.clear();
    richTextTagInstances.clear();
    endTime = 0.0f;
    continueTime = 0.0f;
    minSkipTime = 0.0f;
    pauseEndTime = 0.0f;
    minDisplayTime = 0.0f;
    currentCharIndex = 0;
    usingRichText = false;
    isSkippable = false;
    holdForever = false;
    pauseIsIndefinite = false;
    if (resetScroll) {
        scrollAmount = 0.0f;
    }
    if (originalText.empty()) {
        originalText = lineText;
    }
    std::string named = Platform::Text::Replace(lineText, "[speaker]", realName);
    std::u32string working = Decode(named);
    DetermineGaps(working);
    textWithRichTextTags = Encode(working);
    if (CanScroll()) {
        DetermineRichTextTags(working);
    }
    text = working;
    gapIndex = speechGaps.empty() ? -1 : 0;
    log.fullText = Encode(text);
    float displayTime = DisplayTime();
    if (CanScroll()) {
        displayText = " ";
    } else {
        int upTo = gapIndex >= 0 ? speechGaps.front().characterIndex : (isRTL ? 0 : Length());
        displayText = GetTextPortion(upTo);
        if (continueIndex > 0 && Length() > 0) {
            continueTime = displayTime * static_cast<float>(continueIndex) / static_cast<float>(Length());
        }
    }
    isAlive = true;
    isSkippable = true;
    pauseGap = false;
    endTime = displayTime;
    minSkipTime = Settings().skipThresholdTime;
    minDisplayTime = std::max(0.0f, Settings().minimumDisplayTime);
    const SpeechManager& settings = Settings();
    if (hasAudio && settings.syncSubtitlesToAudio && !settings.displayForever &&
        !(!_speaker && settings.displayNarrationForever)) {
        endTime = 0.1f;
        minDisplayTime = 0.0f;
    }
}

void Speech::ShiftAfter(int position, int length) {
    for (SpeechGap& gap : speechGaps) {
        if (gap.characterIndex > position) {
            gap.characterIndex -= length;
        }
    }
    // The continue point moves with the text around it, like a gap.
    if (continueIndex > position) {
        continueIndex -= length;
    }
}

void Speech::DetermineGaps(std::u32string& working) {
    static const std::u32string continueToken = U"[continue]";
    static const std::u32string holdToken = U"[hold]";
    static const std::u32string expressionToken = U"[expression:";
    static const std::u32string waitToken = U"[wait]";
    static const std::u32string timedWaitToken = U"[wait:";
    const std::vector<std::string>& keys =
        KickStarter::dialog() ? KickStarter::dialog()->speechEventTokenKeys : std::vector<std::string>{};
    bool found = true;
    while (found) {
        found = false;
        for (size_t i = 0; i < working.size() && !found; ++i) {
            int at = static_cast<int>(i);
            if (StartsAt(working, i, continueToken)) {
                working.erase(i, continueToken.size());
                ShiftAfter(at, static_cast<int>(continueToken.size()));
                continueIndex = at;
                found = true;
            } else if (StartsAt(working, i, holdToken)) {
                working.erase(i, holdToken.size());
                ShiftAfter(at, static_cast<int>(holdToken.size()));
                if (continueIndex < 0) {
                    continueIndex = at;
                }
                holdForever = true;
                found = true;
            } else if (size_t length = ClosedTokenLength(working, i, expressionToken);
                       length > 0 && _speaker) {
                std::u32string name =
                    working.substr(i + expressionToken.size(), length - expressionToken.size() - 1);
                int expressionID = _speaker->GetExpressionID(Encode(name));
                working.erase(i, length);
                ShiftAfter(at, static_cast<int>(length));
                // A name the speaker has no expression for changes nothing; a gap of -1 would hold the line.
                if (expressionID >= 0) {
                    speechGaps.emplace_back(at, expressionID);
                }
                found = true;
            } else if (StartsAt(working, i, waitToken)) {
                working.erase(i, waitToken.size());
                ShiftAfter(at, static_cast<int>(waitToken.size()));
                speechGaps.emplace_back(at, true);
                found = true;
            } else if (size_t waitLength = ClosedTokenLength(working, i, timedWaitToken); waitLength > 0) {
                std::string seconds =
                    Encode(working.substr(i + timedWaitToken.size(), waitLength - timedWaitToken.size() - 1));
                working.erase(i, waitLength);
                ShiftAfter(at, static_cast<int>(waitLength));
                speechGaps.emplace_back(at, Platform::Text::ParseFloat(seconds).value_or(0.0f));
                found = true;
            } else {
                for (const std::string& key : keys) {
                    if (key.empty()) {
                        continue;
                    }
                    std::u32string prefix = U"[" + Decode(key) + U":";
                    size_t length = ClosedTokenLength(working, i, prefix);
                    if (length == 0) {
                        continue;
                    }
                    std::string value = Encode(working.substr(i + prefix.size(), length - prefix.size() - 1));
                    std::string replacement;
                    if (EventManager* events = Events()) {
                        replacement =
                            events->Call_OnRequestSpeechTokenReplacement(shared_from_this(), key, value);
                    }
                    std::u32string inserted = Decode(replacement);
                    working.replace(i, length, inserted);
                    ShiftAfter(at, static_cast<int>(length) - static_cast<int>(inserted.size()));
                    speechGaps.emplace_back(at, key, value);
                    found = true;
                    break;
                }
            }
        }
    }
    std::stable_sort(speechGaps.begin(), speechGaps.end(), [this](const SpeechGap& a, const SpeechGap& b) {
        return isRTL ? a.characterIndex > b.characterIndex : a.characterIndex < b.characterIndex;
    });
}

void Speech::DetermineRichTextTags(std::u32string& working) {
    std::vector<RichTextTag> kinds;
    if (Dialog* dialog = KickStarter::dialog()) {
        for (const std::string& name : dialog->richTextTags) {
            if (!name.empty() && std::none_of(kinds.begin(), kinds.end(), [&](const RichTextTag& kind) {
                    return kind.openTag == RichTextTag(name).openTag;
                })) {
                kinds.emplace_back(name);
            }
        }
    }
    // The instance that each kind's next closing tag ends, innermost last.
    std::vector<std::vector<size_t>> open(kinds.size());
    bool found = true;
    while (found) {
        found = false;
        for (size_t i = 0; i < working.size() && !found; ++i) {
            for (size_t k = 0; k < kinds.size() && !found; ++k) {
                std::u32string openTag = Decode(kinds[k].openTag);
                std::u32string closeTag = Decode(kinds[k].closeTag);
                int at = static_cast<int>(i);
                if (StartsAt(working, i, openTag)) {
                    size_t length = openTag.size();
                    if (kinds[k].usesParameters) {
                        size_t close = working.find(U'>', i);
                        if (close == std::u32string::npos) {
                            continue;
                        }
                        length = close - i + 1;
                    }
                    RichTextTagInstance instance;
                    instance.startIndex = at;
                    instance.endIndex = at;
                    instance.openText = Encode(working.substr(i, length));
                    working.erase(i, length);
                    ShiftAfter(at, static_cast<int>(length));
                    open[k].push_back(richTextTagInstances.size());
                    richTextTagInstances.push_back(instance);
                    found = true;
                } else if (StartsAt(working, i, closeTag)) {
                    working.erase(i, closeTag.size());
                    ShiftAfter(at, static_cast<int>(closeTag.size()));
                    if (!open[k].empty()) {
                        RichTextTagInstance& instance = richTextTagInstances[open[k].back()];
                        instance.endIndex = at;
                        instance.closeText = kinds[k].closeTag;
                        open[k].pop_back();
                    }
                    found = true;
                }
            }
        }
    }
    usingRichText = !richTextTagInstances.empty();
}

float Speech::GetTotalWaitTokenDuration() const {
    float total = 0.0f;
    for (const SpeechGap& gap : speechGaps) {
        if (gap.waitTime > 0.0f) {
            total += gap.waitTime;
        }
    }
    return total;
}

int Speech::GetLengthWithoutRichText() const {
    // What is left of tokens that were not taken out (an expression in a narration, say) is not read.
    static const std::u32string leftovers[] = {U"[continue:",   U"[expression:", U"[localvar:", U"[param:",
                                               U"[paramlabel:", U"[var:",        U"[wait:"};
    int length = Length();
    for (const std::u32string& leftover : leftovers) {
        for (size_t at = text.find(leftover); at != std::u32string::npos;
             at = text.find(leftover, at + leftover.size())) {
            length -= static_cast<int>(leftover.size());
        }
    }
    return length;
}

float Speech::DisplayTime() const {
    const SpeechManager& settings = Settings();
    float time = 0.0f;
    if (hasAudio || (CanScroll() && !settings.scrollingTextFactorsLength)) {
        time = 5.0f * settings.screenTimeFactor;
    } else {
        float count = static_cast<float>(GetLengthWithoutRichText()) - GetTotalWaitTokenDuration();
        time = (count < 0.0f ? 0.1f : count) * settings.screenTimeFactor;
    }
    return std::max(time, 0.1f);
}

std::string Speech::GetTextPortion(int count) const {
    int from = 0;
    int to = 0;
    if (isRTL) {
        from = std::clamp(count, 0, Length());
        to = Length();
    } else {
        if (count <= 0) {
            return {};
        }
        to = std::min(count, Length());
    }
    if (!usingRichText) {
        return Encode(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
    }
    // What goes before each character position: closing texts first (innermost first), then opening ones.
    // A tag cut by the portion's edge opens or closes at that edge.
    size_t span = static_cast<size_t>(to - from);
    std::vector<std::string> closers(span + 1);
    std::vector<std::string> openers(span + 1);
    for (size_t i = richTextTagInstances.size(); i-- > 0;) {
        const RichTextTagInstance& instance = richTextTagInstances[i];
        if (!instance.IsValid() || instance.startIndex >= to ||
            (instance.startIndex < from && instance.endIndex <= from)) {
            continue;
        }
        openers[static_cast<size_t>(std::max(instance.startIndex, from) - from)].insert(0, instance.openText);
        closers[static_cast<size_t>(std::min(instance.endIndex, to) - from)] += instance.closeText;
    }
    std::string portion;
    for (size_t i = 0; i <= span; ++i) {
        portion += closers[i];
        portion += openers[i];
        if (i < span) {
            portion += Encode(text.substr(static_cast<size_t>(from) + i, 1));
        }
    }
    return portion;
}

bool Speech::HasReached(int revealed, int position) const {
    return isRTL ? revealed <= position : revealed >= position;
}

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

void Speech::MarkPending() {
    if (continueState == ContinueState::None) {
        continueState = ContinueState::Pending;
    }
}

void Speech::EndPause() {
    pauseGap = false;
    pauseEndTime = 0.0f;
    pauseIsIndefinite = false;
    gapIndex++;
    if (CanScroll()) {
        RaiseScroll(0);
    }
}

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
    if (pauseGap && displayText.empty()) {
        return false;
    }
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
        if (endTime > 0.0f && !(CanScroll() && scrollAmount < 1.0f)) {
            endTime -= dt;
        }
    } else if (!audioSource->IsPlaying()) {
        if (endTime > 0.0f) {
            endTime -= dt;
        }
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
                scrollAmount += settings.textScrollSpeed * dt * 0.5f / static_cast<float>(Length());
                if (scrollAmount >= 1.0f) {
                    StopScrolling();
                } else {
                    float shown = isRTL ? 1.0f - scrollAmount : scrollAmount;
                    int revealed = static_cast<int>(shown * static_cast<float>(Length()));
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
                if (gapIndex >= 0 && gapIndex < static_cast<int>(speechGaps.size()) &&
                    HasReached(reached, speechGaps[static_cast<size_t>(gapIndex)].characterIndex)) {
                    SetPauseGap();
                    return;
                }
                if (continueIndex >= 0 && HasReached(reached, continueIndex)) {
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
    if (!forceOff && gapIndex >= 0 && gapIndex < static_cast<int>(speechGaps.size())) {
        gapIndex++;
        return;
    }
    isAlive = false;
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->UpdateAllMaxVolumes();
    }
}

void Speech::StopAudio() {
    if (AudioSource* source = audioSource.Get(); source && hasAudio) {
        source->Stop();
    }
}

void Speech::ReplaceDisplayText(const std::string& newText) {
    if (!newText.empty()) {
        InitSpeech(newText, false);
    }
}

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
        OptionsData* options = Options::optionsData();
        speaker()->SetSpeechVolume(options ? options->speechVolume : 1.0f);
    }
    source->clip = clip;
    source->loop = false;
    source->Play();
    audioSource = source;
    hasAudio = true;
}

bool Speech::HeldOnScreenForever() const {
    const SpeechManager& settings = Settings();
    if (isBackground) {
        return false;
    }
    return settings.displayForever || (!speaker() && settings.displayNarrationForever);
}

bool Speech::SkipSpeechInput() const {
    if (minSkipTime > 0.0f || preventSkipping) {
        return false;
    }
    if (holdForever && scrollAmount >= 1.0f) {
        return false;
    }
    PlayerInput* input = KickStarter::playerInput();
    if (!input) {
        return false;
    }
    if (Settings().canSkipWithMouseClicks) {
        MouseState state = input->GetMouseState(false);
        if (state == MouseState::SingleClick || state == MouseState::RightClick) {
            return true;
        }
    }
    return input->InputGetButtonDown("SkipSpeech");
}

void Speech::UpdateInput() {
    if (SkipSpeechInput()) {
        OnSkipInput();
    }
}

void Speech::SkipThroughGaps(bool toNextOnly) {
    std::shared_ptr<Speech> self = shared_from_this();
    while (gapIndex >= 0 && gapIndex < static_cast<int>(speechGaps.size())) {
        const SpeechGap& gap = speechGaps[static_cast<size_t>(gapIndex)];
        if (gap.waitTime < 0.0f) {
            break;
        }
        gap.CallEvent(self);
        gapIndex++;
        if (toNextOnly) {
            break;
        }
    }
    if (gapIndex >= 0 && gapIndex < static_cast<int>(speechGaps.size())) {
        currentCharIndex = speechGaps[static_cast<size_t>(gapIndex)].characterIndex;
        displayText = GetTextPortion(currentCharIndex);
        SetPauseGap();
        return;
    }
    ExtendTime();
    StopScrolling();
}

void Speech::ExtendTime() {
    const SpeechManager& settings = Settings();
    if (!hasAudio && settings.scrollingTextFactorsLength) {
        endTime = std::max(endTime,
                           (1.0f - scrollAmount) * settings.screenTimeFactor * static_cast<float>(Length()));
    }
}

void Speech::OnSkipInput() {
    if (!isSkippable) {
        return;
    }
    const SpeechManager& settings = Settings();
    PlayerInput* input = KickStarter::playerInput();
    StateHandler* handler = KickStarter::stateHandler();
    bool inCutscene = handler && handler->IsInCutscene();
    // The click that skips is used up, so that it does not also act on the scene.
    auto consumeClick = [input] {
        if (input) {
            input->ResetMouseClick();
        }
    };
    if (!isBackground && pauseGap) {
        const SpeechGap& gap = speechGaps[static_cast<size_t>(gapIndex)];
        if (gap.waitTime >= 0.0f && !settings.allowSpeechSkipping) {
            return;
        }
        consumeClick();
        EndPause();
        return;
    }
    bool revealing = IsScrolling();
    if (!HeldOnScreenForever()) {
        if (!isBackground && !settings.allowSpeechSkipping) {
            return;
        }
        if (isBackground && !(settings.allowGameplaySpeechSkipping &&
                              (settings.allowSpeechSkipping || settings.displayForever ||
                               (!speaker() && settings.displayNarrationForever)))) {
            return;
        }
        consumeClick();
        if (!inCutscene && !(settings.allowGameplaySpeechSkipping && handler && handler->IsInGameplay())) {
            return;
        }
        if (revealing && (settings.ifSkipWhileScrolling == IfSkipWhileScrolling::DisplayFullText ||
                          settings.ifSkipWhileScrolling == IfSkipWhileScrolling::SkipToNextWaitToken)) {
            SkipThroughGaps(settings.ifSkipWhileScrolling == IfSkipWhileScrolling::SkipToNextWaitToken);
            return;
        }
        if (revealing && settings.ifSkipWhileScrolling == IfSkipWhileScrolling::DoNothing) {
            return;
        }
        EndMessage(true);
        return;
    }
    consumeClick();
    if (!inCutscene) {
        TovelDebug::LogWarning(
            "Cannot skip the line " + log.fullText +
            " because it is not background speech but the gameState is not a Cutscene! Either "
            "mark it as background speech, or initiate a scripted cutscene with "
            "Tovel.KickStarter.stateHandler.StartCutscene ();");
        return;
    }
    std::shared_ptr<Speech> self = shared_from_this();
    if (revealing && settings.ifSkipWhileScrolling == IfSkipWhileScrolling::DisplayFullText) {
        StopScrolling();
        int lastExpression = -1;
        for (int i = std::max(gapIndex, 0); gapIndex >= 0 && i < static_cast<int>(speechGaps.size()); ++i) {
            const SpeechGap& gap = speechGaps[static_cast<size_t>(i)];
            gap.CallEvent(self);
            if (gap.expressionID >= 0) {
                lastExpression = gap.expressionID;
            }
        }
        // The face the passed text would have ended on.
        if (Char* character = speaker(); character && lastExpression >= 0) {
            character->SetExpression(lastExpression);
        }
        gapIndex = speechGaps.empty() ? -1 : static_cast<int>(speechGaps.size());
        if (continueIndex >= 0) {
            continueIndex = -1;
            MarkPending();
        }
        if (EventManager* events = Events()) {
            events->Call_OnSkipSpeech(self, true);
        }
        return;
    }
    if (revealing && settings.ifSkipWhileScrolling == IfSkipWhileScrolling::SkipToNextWaitToken) {
        SkipThroughGaps(true);
        return;
    }
    if (revealing && settings.ifSkipWhileScrolling == IfSkipWhileScrolling::DoNothing) {
        return;
    }
    EndMessage(true);
    if (EventManager* events = Events()) {
        events->Call_OnSkipSpeech(self, false);
    }
}

} // namespace Tovel
