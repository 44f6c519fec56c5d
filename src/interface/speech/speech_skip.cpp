// What the player's skip does to a line: when it is read, and whether it ends a pause, completes the
// reveal or ends the line.

#include "interface/speech/speech.h"
#include "interface/speech/speech_parts.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "interface/input/player_input.h"
#include "world/characters/char.h"

#include <algorithm>

namespace Tovel {

using SpeechParts::Events;
using SpeechParts::Settings;

// Picks the branch that OnSkipInput takes. Background speech answers false whatever the display
// settings say, and a line without a speaker counts as narration.
bool Speech::HeldOnScreenForever() const {
    const SpeechManager& settings = Settings();
    if (isBackground) {
        return false;
    }
    return settings.displayForever || (!speaker() && settings.displayNarrationForever);
}

bool Speech::SkipSpeechInput() const {
    // These blocks come before any input is read. minSkipTime starts at the settings'
    // skipThresholdTime in InitSpeech, and input is refused while it is above zero.
    if (minSkipTime > 0.0f || preventSkipping) {
        return false;
    }
    // A [hold] line can still have its reveal hurried, but once scrollAmount reaches 1 no input
    // gets through.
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

// Passes the gaps from gapIndex on, raising their events, until one has a negative waitTime, which
// both [wait] and expression gaps have. With [wait:2] at 5, [wait:1] at 9 and [wait] at 12, a full
// skip from the first gap stops at 12 and pauses there. With toNextOnly it passes one gap at most.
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
    // ExtendTime measures the unrevealed share from scrollAmount, so it runs before the reveal is
    // stopped.
    ExtendTime();
    StopScrolling();
}

// Gives the player time to read what a skip has just shown at once. With 40 characters, a
// screenTimeFactor of 0.1 and scrollAmount at 0.25, endTime becomes at least 0.75 * 0.1 * 40 = 3;
// a longer endTime is kept.
void Speech::ExtendTime() {
    const SpeechManager& settings = Settings();
    if (!hasAudio && settings.scrollingTextFactorsLength) {
        endTime = std::max(endTime,
                           (1.0f - scrollAmount) * settings.screenTimeFactor * static_cast<float>(Length()));
    }
}

// A pause is dealt with first, then lines that time out, then lines held on screen. Where
// consumeClick stands among the checks matters: a return before it leaves the click for the scene.
void Speech::OnSkipInput() {
    if (!isSkippable) {
        return;
    }
    const SpeechManager& settings = Settings();
    PlayerInput* input = KickStarter::playerInput();
    StateHandler* handler = KickStarter::stateHandler();
    bool inCutscene = handler && handler->IsInCutscene();
    // The click that skips is used up, so that it does not also act on the scene, nor does the second touch
    // of a double tap there once the line that took the first has gone.
    auto consumeClick = [input] {
        if (input) {
            input->ResetMouseClick();
            input->TakePressAboveScene();
        }
    };
    if (!isBackground && pauseGap) {
        const SpeechGap& gap = speechGaps[static_cast<size_t>(gapIndex)];
        // A [wait] has a waitTime of -1, so the player can end it even when speech skipping is
        // off; a timed wait needs allowSpeechSkipping.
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
        // HeldOnScreenForever is false for background speech, so the display-forever settings are
        // tested again here, as alternatives to allowSpeechSkipping.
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
        // Reached when the text is fully shown, or when the setting is none of the three handled
        // above. Passing true ends the line even if gaps remain.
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
    // Keeps the line alive past EndMessage, so that it can still be handed to the skip event.
    std::shared_ptr<Speech> self = shared_from_this();
    if (revealing && settings.ifSkipWhileScrolling == IfSkipWhileScrolling::DisplayFullText) {
        StopScrolling();
        // Unlike SkipThroughGaps, this loop does not stop at a [wait]. Expressions are only noted
        // on the way: passing 2 and then 5 sets 5 once, and -1 leaves the face alone.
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
        // An index equal to the size means that every gap has been passed, while -1 means there
        // were none.
        gapIndex = speechGaps.empty() ? -1 : static_cast<int>(speechGaps.size());
        // The full text also passes the continue point, which is cleared so that it counts only
        // once.
        if (continueIndex >= 0) {
            continueIndex = -1;
            MarkPending();
        }
        if (EventManager* events = Events()) {
            // True reports that the skip completed the text and the line stays; the call after
            // EndMessage passes false.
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
