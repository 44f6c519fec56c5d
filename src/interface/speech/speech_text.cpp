// Preparing a line's text: its speaker, pause, expression and event tokens and its rich-text tags are
// taken out and remembered by position, and the text shown for a number of revealed characters is built
// back from them.

#include "interface/speech/speech.h"
#include "interface/speech/speech_parts.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "interface/dialog.h"
#include "platform/base/strings.h"
#include "world/characters/char.h"

#include <algorithm>

namespace Tovel {

using SpeechParts::Events;
using SpeechParts::Settings;

namespace {

// Gives one element per character, so indices into the result can be stored directly as gap and
// tag positions.
std::u32string Decode(const std::string& text) {
    std::vector<char32_t> points = Platform::Text::Decode(text);
    return {points.begin(), points.end()};
}

std::string Encode(const std::u32string& text) {
    return Platform::Text::Encode(std::vector<char32_t>(text.begin(), text.end()));
}

// `at` must not exceed the text's size, or compare throws. A prefix longer than what is left
// simply does not match.
bool StartsAt(const std::u32string& text, size_t at, const std::u32string& prefix) {
    return text.compare(at, prefix.size(), prefix) == 0;
}

/// The length of a bracketed token that starts at `at` with `prefix`, up to and including the first "]"
/// after it; 0 when it is not closed, which leaves it as typed.
size_t ClosedTokenLength(const std::u32string& text, size_t at, const std::u32string& prefix) {
    if (!StartsAt(text, at, prefix)) {
        return 0;
    }
    // The search starts right after the prefix, or on its last character when that is itself the
    // bracket. For "[wait:2]" at 3 it starts at 9, finds the bracket at 10 and returns 8.
    size_t close = text.find(U']', at + prefix.size() - (prefix.back() == U']' ? 1 : 0));
    return close == std::u32string::npos ? 0 : close - at + 1;
}

} // namespace

RichTextTag::RichTextTag(const std::string& name) {
    usesParameters = name.find('=') != std::string::npos;
    if (usesParameters) {
        openTag = "<" + name;
        // Dropping the last character assumes that "=" ends the name: "size=" closes with
        // "</size>".
        closeTag = "</" + name.substr(0, name.size() - 1) + ">";
    } else {
        openTag = "<" + name + ">";
        closeTag = "</" + name + ">";
    }
}

// Prepares the line from its raw text. hasAudio, realName and the speaker must be set beforehand,
// because the tokens and the timing depend on them.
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
    // Without the reset, a replaced text carries on from the share already revealed.
    if (resetScroll) {
        scrollAmount = 0.0f;
    }
    // Only the first text is kept, with its tokens; preparing the line again with another text
    // does not overwrite it.
    if (originalText.empty()) {
        originalText = lineText;
    }
    std::string named = Platform::Text::Replace(lineText, "[speaker]", realName);
    std::u32string working = Decode(named);
    // Tokens go before tags, so textWithRichTextTags, taken in between, has the tags but no
    // tokens. For a line that cannot scroll the tags stay in the text and are shown as they stand.
    DetermineGaps(working);
    textWithRichTextTags = Encode(working);
    if (CanScroll()) {
        DetermineRichTextTags(working);
    }
    text = working;
    gapIndex = speechGaps.empty() ? -1 : 0;
    log.fullText = Encode(text);
    // Needs the cleaned text and the gaps, so it cannot be worked out any earlier.
    float displayTime = DisplayTime();
    if (CanScroll()) {
        displayText = " ";
    } else {
        // A line without a reveal shows everything up to its first gap. In a right-to-left
        // language the count is where the portion starts, so 0 gives the whole text.
        int upTo = gapIndex >= 0 ? speechGaps.front().characterIndex : (isRTL ? 0 : Length());
        displayText = GetTextPortion(upTo);
        if (continueIndex > 0 && Length() > 0) {
            // The continue point takes its share of the display time: position 10 of 40 characters
            // with a display time of 4 gives 1.
            continueTime = displayTime * static_cast<float>(continueIndex) / static_cast<float>(Length());
        }
    }
    isAlive = true;
    // Set only once the line is ready. Token replacement events are raised during preparation, and
    // a skip made from one of their handlers returns at once.
    isSkippable = true;
    pauseGap = false;
    endTime = displayTime;
    minSkipTime = Settings().skipThresholdTime;
    minDisplayTime = std::max(0.0f, Settings().minimumDisplayTime);
    const SpeechManager& settings = Settings();
    if (hasAudio && settings.syncSubtitlesToAudio && !settings.displayForever &&
        !(!_speaker && settings.displayNarrationForever)) {
        // With subtitles synced to audio, the text's length no longer decides how long the line
        // stays. Lines held by the display-forever settings are left out.
        endTime = 0.1f;
        minDisplayTime = 0.0f;
    }
}

// Corrects stored positions after text at `position` is removed. Taking out a "<b>" at 2 moves a
// gap from 8 to 5, while a gap at 2 stays, as nothing before it changed. A negative length moves
// positions up.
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
    // The conditional yields a temporary copy that the reference keeps alive, so a handler that
    // changes the dialog's list does not disturb the scan. Without a dialog, event tokens stay in
    // the text.
    const std::vector<std::string>& keys =
        KickStarter::dialog() ? KickStarter::dialog()->speechEventTokenKeys : std::vector<std::string>{};
    bool found = true;
    while (found) {
        // Each pass takes out one token and starts again from the beginning, so `i` is a position
        // in text already cleaned up to there. Text inserted for an event token is scanned as
        // well.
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
                // A [hold] also serves as the continue point unless one was already found; a
                // [continue] further on still replaces it.
                if (continueIndex < 0) {
                    continueIndex = at;
                }
                holdForever = true;
                found = true;
            } else if (size_t length = ClosedTokenLength(working, i, expressionToken);
                       length > 0 && _speaker) {
                // What lies between the prefix and the bracket: "[expression:Happy]" has 18
                // characters, 12 of them prefix, which leaves 5 for the name. In narration the
                // token is not matched here at all.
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
                // The argument's type chooses the kind of gap: a bool waits for the player, an int
                // sets an expression and a float is a timed wait. Changing the type changes the
                // stop without an error.
                speechGaps.emplace_back(at, true);
                found = true;
            } else if (size_t waitLength = ClosedTokenLength(working, i, timedWaitToken); waitLength > 0) {
                std::string seconds =
                    Encode(working.substr(i + timedWaitToken.size(), waitLength - timedWaitToken.size() - 1));
                working.erase(i, waitLength);
                ShiftAfter(at, static_cast<int>(waitLength));
                // A number that cannot be read gives a wait of 0, which is still a gap and can be
                // passed by a skip.
                speechGaps.emplace_back(at, Platform::Text::ParseFloat(seconds).value_or(0.0f));
                found = true;
            } else {
                for (const std::string& key : keys) {
                    if (key.empty()) {
                        continue;
                    }
                    // Built-in tokens are tried first, so a key named "wait" never gets here with
                    // a closed token.
                    std::u32string prefix = U"[" + Decode(key) + U":";
                    size_t length = ClosedTokenLength(working, i, prefix);
                    if (length == 0) {
                        continue;
                    }
                    std::string value = Encode(working.substr(i + prefix.size(), length - prefix.size() - 1));
                    std::string replacement;
                    // A handler can put text in the token's place; without an event manager the
                    // token just disappears.
                    if (EventManager* events = Events()) {
                        replacement =
                            events->Call_OnRequestSpeechTokenReplacement(shared_from_this(), key, value);
                    }
                    std::u32string inserted = Decode(replacement);
                    working.replace(i, length, inserted);
                    // Only the difference in length counts: a token of 10 characters replaced by 3
                    // moves later positions back by 7, and a longer replacement moves them
                    // forward.
                    ShiftAfter(at, static_cast<int>(length) - static_cast<int>(inserted.size()));
                    // The gap sits where the inserted text begins. Its waitTime is 0, so
                    // SkipThroughGaps raises its event and goes on.
                    speechGaps.emplace_back(at, key, value);
                    found = true;
                    break;
                }
            }
        }
    }
    // gapIndex walks the gaps in this order. The sort must be stable: in "[expression:Sad][wait]"
    // both gaps share a position, and the expression has to stay ahead of the wait.
    std::stable_sort(speechGaps.begin(), speechGaps.end(), [this](const SpeechGap& a, const SpeechGap& b) {
        return isRTL ? a.characterIndex > b.characterIndex : a.characterIndex < b.characterIndex;
    });
}

// Takes out the tags that the dialog lists and leaves others as text. It runs after DetermineGaps,
// so each removal also corrects the gaps through ShiftAfter.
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
                        // A tag with a parameter runs to the next ">": "<color=red>" is 11
                        // characters and is kept whole as openText. Without a ">" it stays as
                        // typed.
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
                    // Holds an index, not a pointer, because adding instances can move the
                    // vector's contents.
                    open[k].push_back(richTextTagInstances.size());
                    richTextTagInstances.push_back(instance);
                    found = true;
                } else if (StartsAt(working, i, closeTag)) {
                    working.erase(i, closeTag.size());
                    ShiftAfter(at, static_cast<int>(closeTag.size()));
                    // A closing tag ends the latest open instance of its kind. One with no partner
                    // is still taken out of the text but leaves no instance.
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
    // An opening tag that was never closed counts here too, but its empty closeText makes it
    // invalid and GetTextPortion passes over it.
    usingRichText = !richTextTagInstances.empty();
}

// Counts timed waits only: waits of 2, -1, 0 and 1.5 add up to 3.5.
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
            // Only the fixed beginning is subtracted. "[expression:Sad]" left in a narration has
            // 16 characters, of which 12 are dropped and "Sad]" still counts.
            length -= static_cast<int>(leftover.size());
        }
    }
    return length;
}

// With a screenTimeFactor of 0.1, a line with audio gets 5 * 0.1 = 0.5, whatever its text, while
// 30 characters without audio, reveal or waits get 3. The result is at least 0.1, even for an
// empty text.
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

// For "abcdef" a count of 2 gives "ab", or "cdef" in a right-to-left language. Counts outside the
// text are brought back to its ends.
std::string Speech::GetTextPortion(int count) const {
    int from = 0;
    int to = 0;
    if (isRTL) {
        from = std::clamp(count, 0, Length());
        to = Length();
    } else {
        // Without this return a negative count would turn into a huge size in the conversions
        // below.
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
    // One slot more than there are characters, for tags that close after the last one.
    std::vector<std::string> closers(span + 1);
    std::vector<std::string> openers(span + 1);
    // Going backwards, openers are put in front and closers behind, which keeps nested tags in
    // order. For "<b><i>ab</i></b>" the i instance comes first, then b, giving "<b><i>" before the
    // text and "</i></b>" after it.
    for (size_t i = richTextTagInstances.size(); i-- > 0;) {
        const RichTextTagInstance& instance = richTextTagInstances[i];
        if (!instance.IsValid() || instance.startIndex >= to ||
            (instance.startIndex < from && instance.endIndex <= from)) {
            continue;
        }
        // Positions are cut to the portion. Bold from 2 to 8 in a portion of 0 to 5 opens in slot
        // 2 and closes in slot 5; in one that starts at 4 it opens in slot 0 and closes in slot 4.
        openers[static_cast<size_t>(std::max(instance.startIndex, from) - from)].insert(0, instance.openText);
        closers[static_cast<size_t>(std::min(instance.endIndex, to) - from)] += instance.closeText;
    }
    std::string portion;
    // Runs one step past the last character to write the final closers; the check inside keeps
    // that step from reading a character.
    for (size_t i = 0; i <= span; ++i) {
        portion += closers[i];
        portion += openers[i];
        if (i < span) {
            portion += Encode(text.substr(static_cast<size_t>(from) + i, 1));
        }
    }
    return portion;
}

} // namespace Tovel
