/*
 * Speaks lines for an action list, stops lines in progress and waits for them to end. To speak,
 * AssignParentList picks the variables, AssignValues resolves the text and speaker, and Run is
 * then called repeatedly: the first call starts the line, later calls poll it, and zero means
 * finished. Depending on the speech settings a message is split into parts, which Run steps
 * through by index while StartSpeech plays the one the index points to. The actions that stop and
 * wait for speech work on the same shared dialog.
 */
#include "actions/library/speech/speech_actions.h"

#include "actions/action_list.h"
#include "core/engine_version_handler.h"
#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "data/local_variables.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "interface/speech/speech.h"
#include "platform/base/strings.h"
#include "platform/scene/scene_object.h"
#include "save/options.h"
#include "world/characters/anim_engine.h"
#include "world/characters/char.h"
#include "world/characters/player.h"

#include <fmt/format.h>

namespace Tovel {

void ActionSpeech::Describe(Platform::Type<ActionSpeech>& type) {
    FIELDS(type, isPlayer, playerID, speaker, constantID, parameterID, messageText, messageParameterID,
           lineID, multiLineIDs, isBackground, noAnimation, play2DHeadAnim, headClip2D, headLayer,
           play2DMouthAnim, mouthClip2D, mouthLayer, waitTimeOffset);
}
DEFINE_TYPE(ActionSpeech)

void ActionSpeech::AssignParentList(ActionList* actionList) {
    // The tokens of a line read the variables of the scene its list is in.
    localVariables =
        actionList ? EngineVersionHandler::GetLocalVariablesOfSceneObject(actionList->Owner()) : nullptr;
    // Covers both a missing list and a list whose scene has no variables of its own.
    if (!localVariables) {
        localVariables = KickStarter::localVariables();
    }
    // Kept apart from isBackground, which alone decides whether Run waits; StartSpeech combines
    // the two.
    runActionListInBackground = actionList && actionList->actionListType == ActionListType::RunInBackground;
}

void ActionSpeech::AssignValues(const Parameters* parameters) {
    // The pointer is kept because tokens are converted only when a part starts, which may be
    // several calls of Run later. The parameters must therefore last as long as the action runs.
    ownParameters = parameters;
    runtimeMessage = Assign::String(parameters, messageParameterID, messageText);
    runtimeSpeaker = isPlayer ? Assign::PlayerByID(parameters, parameterID, playerID)
                              : Assign::File<Char>(parameters, parameterID, constantID, speaker.Get());
    // A speaker not in play yet has not looked up its display name, so it is translated by its name's line.
    if (Char* who = runtimeSpeaker.Get();
        who && !who->Owner().ActiveInHierarchy() && who->displayLineID < 0 && who->lineID >= 0) {
        who->displayLineID = who->lineID;
    }
}

namespace {

// True only when the settings exist, which is why Run can read the pause between parts without
// testing them again.
bool SplitsLines(const SpeechManager* settings) {
    return settings && (settings->separateLines || settings->separateLineWithTag);
}

std::string Translated(const std::string& text, int lineID) {
    // Without the languages object the text is returned as written.
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    return languages ? languages->GetTranslation(text, lineID, Options::GetLanguage()) : text;
}

} // namespace

// Returns the message as translated parts, with at least one entry. Splitting at line breaks comes
// first and translates each piece by itself; if that gives no more than one piece, the whole
// message is translated and may be split at the tag instead.
std::vector<std::string> ActionSpeech::Parts() const {
    const SpeechManager* settings = KickStarter::speechManager();
    if (settings && settings->separateLines) {
        // A backslash and n typed into the text count as a line break, so they are turned into a
        // real one before splitting.
        std::vector<std::string> source =
            Platform::Text::Split(Platform::Text::Replace(runtimeMessage, "\\n", "\n"), '\n');
        if (source.size() > 1) {
            std::vector<std::string> parts;
            // With lineID 10 and multiLineIDs of 11 and 12, four lines get the IDs 10, 11, 12 and
            // -1.
            for (size_t i = 0; i < source.size(); ++i) {
                // The first line is translated by the action's own ID, the others by theirs.
                int partID = i == 0 ? lineID : i - 1 < multiLineIDs.size() ? multiLineIDs[i - 1] : -1;
                parts.push_back(Translated(source[i], partID));
            }
            return parts;
        }
    }
    std::string text = Platform::Text::Replace(Translated(runtimeMessage, lineID), "\\n", "\n");
    if (settings && settings->separateLineWithTag) {
        // The tag is looked for in currentLangText, so Run must set that before the first call.
        // Text without the tag falls through to the single part below.
        std::vector<std::string> parts =
            Platform::Text::Split(Platform::Text::Replace(currentLangText, "\\n", "\n"), "[next]");
        if (parts.size() > 1) {
            return parts;
        }
    }
    return {text};
}

void ActionSpeech::WarnOfMissingLine() {
    const SpeechManager* settings = KickStarter::speechManager();
    // A negative ID means that the line has none, so there is nothing to look up or warn about.
    if (warnedOfMissingLine || lineID < 0 || !settings || settings->GetLine(lineID)) {
        return;
    }
    // The line plays as written; the author learns once where the ID that finds nothing was written.
    warnedOfMissingLine = true;
    LogWarning(fmt::format("The line ID {} was not found in the Speech Manager, so the line has no "
                           "translation or voice.",
                           lineID));
}

void ActionSpeech::StartSpeech() {
    // A part that starts nothing must not leave the previous part's line to be waited on.
    speech.reset();
    std::vector<std::string> parts = Parts();
    // The parts are worked out anew on each call, so the index is checked against the present
    // count.
    if (splitIndex < 0 || splitIndex >= static_cast<int>(parts.size())) {
        return;
    }
    std::string text = parts[static_cast<size_t>(splitIndex)];
    // An empty part starts nothing. Run then finds no live line and moves on to the next part or
    // the end.
    if (text.empty()) {
        return;
    }
    WarnOfMissingLine();
    // Tokens are converted after translating and splitting, so tokens inside a translation work
    // and a variable's value cannot add further parts.
    text = VundGame::ConvertTokens(text, Options::GetLanguage(), localVariables.Get(), ownParameters);
    Dialog* dialog = KickStarter::dialog();
    speech = dialog->StartDialog(runtimeSpeaker.Get(), text, isBackground || runActionListInBackground,
                                 lineID, noAnimation, false, nullptr);
    // The speaker is animated only when a line really started; narration has no speaker and so no
    // engine.
    if (speech && !noAnimation) {
        if (AnimEngine* engine = runtimeSpeaker ? runtimeSpeaker->GetAnimEngine() : nullptr) {
            engine->ActionSpeechRun(*this);
        }
    }
}

// Each call handles one state, and the order matters: first start, then the end of the extra wait,
// then a line at its continue point, then a line still alive, then the next part, and last the
// extra wait.
float ActionSpeech::Run() {
    Dialog* dialog = KickStarter::dialog();
    if (!dialog || !KickStarter::stateHandler()) {
        return 0.0f;
    }
    const SpeechManager* settings = KickStarter::speechManager();
    if (!isRunning) {
        if (settings && settings->referenceSpeechFiles == ReferenceSpeechFiles::ByAddressable &&
            lineID >= 0) {
            TovelDebug::LogWarning("Speech audio cannot be loaded by addressable keys in this build.");
        }
        isRunning = true;
        // An earlier run may have been cut short, so its leftover state is cleared before the
        // first part starts.
        stopAction = false;
        splitDelay = false;
        splitIndex = 0;
        currentLangText = runtimeMessage;
        if (int language = Options::GetLanguage(); language > 0 && lineID >= 0) {
            currentLangText = Translated(runtimeMessage, lineID);
        }
        StartSpeech();
        // A background line is started and left to itself, so the list goes on at once.
        if (!isBackground) {
            return defaultPauseTime;
        }
        // Nothing steps through the parts without waiting, so only the first one has been started.
        if (std::vector<std::string> parts = Parts(); SplitsLines(settings) && parts.size() > 1) {
            LogWarning("Cannot separate multiple speech lines when 'Is Background?' is checked - will only "
                       "play '" +
                       parts.front() + "'");
        }
        isRunning = false;
        return 0.0f;
    }
    // Set at the end of this method when an extra wait was asked for; that wait is now over.
    if (stopAction) {
        if (speech) {
            speech->continueState = Speech::ContinueState::Continued;
        }
        stopAction = false;
        isRunning = false;
        return 0.0f;
    }
    // A line that has reached its continue point lets the list go on, even on the frame it ends.
    if (speech && speech->continueState == Speech::ContinueState::Pending) {
        speech->continueState = Speech::ContinueState::Continued;
        isRunning = false;
        return 0.0f;
    }
    // No line counts as one that has ended.
    if (speech && speech->isAlive) {
        return defaultPauseTime;
    }
    if (SplitsLines(settings)) {
        // The pause is over and splitIndex already points to the next part, so it is started
        // without counting on.
        if (splitDelay) {
            splitDelay = false;
            StartSpeech();
            return defaultPauseTime;
        }
        // With three parts and a pause of 0.5, the end of part 0 moves the index to 1 and returns
        // 0.5, and the next call starts part 1. After the last part the index is 3, and the code
        // falls through to the extra wait.
        splitIndex++;
        if (splitIndex < static_cast<int>(Parts().size())) {
            if (settings->separateLinePause > 0.0f) {
                splitDelay = true;
                return settings->separateLinePause;
            }
            StartSpeech();
            return defaultPauseTime;
        }
    }
    // The action's offset and the general one add up, so a negative one can cancel the other: 0.5
    // and -0.5 give no wait.
    float extra = waitTimeOffset + (settings ? settings->waitTimeOffset : 0.0f);
    if (extra > 0.0f) {
        // Makes the next call finish the action instead of looking for another part.
        stopAction = true;
        return extra;
    }
    isRunning = false;
    return 0.0f;
}

void ActionSpeech::Skip() {
    if (Dialog* dialog = KickStarter::dialog()) {
        dialog->KillDialog(true, true);
    }
    // Skipping does not go through StartDialog, so the log entry is made here, with an empty
    // speaker name for narration.
    if (RuntimeVariables* variables = KickStarter::runtimeVariables()) {
        SpeechLog line;
        line.fullText = runtimeMessage;
        line.speakerName = runtimeSpeaker ? runtimeSpeaker->GetName() : "";
        line.lineID = lineID;
        variables->AddToSpeechLog(line);
    }
    if (!noAnimation) {
        if (AnimEngine* engine = runtimeSpeaker ? runtimeSpeaker->GetAnimEngine() : nullptr) {
            engine->ActionSpeechSkip(*this);
        }
    }
}

void ActionSpeechStop::Describe(Platform::Type<ActionSpeechStop>& type) {
    FIELDS(type, speechMenuLimit, speechMenuType, limitToCharacters, forceMenus);
}
DEFINE_TYPE(ActionSpeechStop)

float ActionSpeechStop::Run() {
    // Acts within a single call, so the list never waits here.
    if (Dialog* dialog = KickStarter::dialog()) {
        dialog->KillDialog(true, forceMenus, speechMenuLimit, speechMenuType, limitToCharacters);
    }
    return 0.0f;
}

void ActionSpeechWait::Describe(Platform::Type<ActionSpeechWait>& type) {
    FIELDS(type, speechWaitMethod, lineID, lineIDParameterID, isPlayer, playerID, playerParameterID, speaker,
           constantID, parameterID);
}
DEFINE_TYPE(ActionSpeechWait)

void ActionSpeechWait::AssignValues(const Parameters* parameters) {
    runtimeLineID = Assign::Integer(parameters, lineIDParameterID, lineID);
    runtimeSpeaker = isPlayer ? Assign::PlayerByID(parameters, playerParameterID, playerID)
                              : Assign::File<Char>(parameters, parameterID, constantID, speaker.Get());
}

bool ActionSpeechWait::Matches() const {
    Dialog* dialog = KickStarter::dialog();
    // No dialog means that nothing can be playing, so the wait ends.
    if (!dialog) {
        return false;
    }
    switch (speechWaitMethod) {
    case SpeechWaitMethod::AnySpeech:
        return dialog->IsAnySpeechPlaying(false);
    case SpeechWaitMethod::LineID:
        return dialog->LineIsPlaying(runtimeLineID);
    case SpeechWaitMethod::Speaker:
        return dialog->CharacterIsSpeaking(runtimeSpeaker.Get());
    }
    return false;
}

// Nothing is remembered between calls but the flag: the state of the dialog is asked for afresh
// each time, and a wait with nothing to wait for ends on its first call. The flag also keeps the
// message about a missing speaker from repeating at every poll.
float ActionSpeechWait::Run() {
    if (!isRunning && speechWaitMethod == SpeechWaitMethod::Speaker && !runtimeSpeaker) {
        TovelDebug::Log("No speaker set - checking for narration");
    }
    if (Matches()) {
        isRunning = true;
        return defaultPauseTime;
    }
    isRunning = false;
    return 0.0f;
}

} // namespace Tovel
