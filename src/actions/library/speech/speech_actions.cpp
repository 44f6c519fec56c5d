#include "actions/library/speech/speech_actions.h"

#include "actions/action_list.h"
#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "interface/speech/speech.h"
#include "platform/base/strings.h"
#include "save/options.h"
#include "world/characters/char.h"
#include "world/characters/player.h"

namespace Tovel {

namespace {

Char* ResolveSpeaker(const Parameters* parameters, bool isPlayer, int parameterID, int constantID,
                     Char* field) {
    if (isPlayer) {
        return KickStarter::player();
    }
    return Assign::File<Char>(parameters, parameterID, constantID, field);
}

} // namespace

void ActionSpeech::Describe(Platform::Type<ActionSpeech>& type) {
    FIELDS(type, isPlayer, playerID, speaker, constantID, parameterID, messageText, messageParameterID,
           lineID, multiLineIDs, isBackground, noAnimation, waitTimeOffset);
}
DEFINE_TYPE(ActionSpeech)

void ActionSpeech::AssignParentList(ActionList* actionList) {
    runActionListInBackground = actionList && actionList->actionListType == ActionListType::RunInBackground;
}

void ActionSpeech::AssignValues(const Parameters* parameters) {
    ownParameters = parameters;
    runtimeMessage = Assign::String(parameters, messageParameterID, messageText);
    // TODO(Player): a player other than the active one by `playerID`.
    runtimeSpeaker = ResolveSpeaker(parameters, isPlayer, parameterID, constantID, speaker.Get());
}

void ActionSpeech::StartSpeech() {
    // A part that starts nothing must not leave the previous part's line to be waited on.
    speech.reset();
    std::string text = runtimeMessage;
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages()) {
        text = languages->GetTranslation(runtimeMessage, lineID, Options::GetLanguage());
    }
    text = Platform::Text::Replace(text, "\\n", "\n");
    if (text.empty()) {
        return;
    }
    // TODO(SpeechManager): parts split at line breaks or "[next]", once the settings hold the switches.
    text = VundGame::ConvertTokens(text, Options::GetLanguage(), nullptr, ownParameters);
    Dialog* dialog = KickStarter::dialog();
    speech = dialog->StartDialog(runtimeSpeaker.Get(), text, isBackground || runActionListInBackground,
                                 lineID, noAnimation, false, nullptr);
    // TODO(AnimEngine): the speaker's speech animation for this action.
}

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
        stopAction = false;
        StartSpeech();
        if (!isBackground) {
            return defaultPauseTime;
        }
        isRunning = false;
        return 0.0f;
    }
    if (stopAction) {
        if (speech) {
            speech->continueState = Speech::ContinueState::Continued;
        }
        stopAction = false;
        isRunning = false;
        return 0.0f;
    }
    // No line counts as one that has ended.
    if (speech && speech->isAlive) {
        if (speech->continueState == Speech::ContinueState::Pending) {
            speech->continueState = Speech::ContinueState::Continued;
            isRunning = false;
            return 0.0f;
        }
        return defaultPauseTime;
    }
    float extra = waitTimeOffset;
    // TODO(SpeechManager): plus the settings' own wait after each line.
    if (extra > 0.0f) {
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
    if (RuntimeVariables* variables = KickStarter::runtimeVariables()) {
        SpeechLog line;
        line.fullText = runtimeMessage;
        line.speakerName = runtimeSpeaker ? runtimeSpeaker->GetName() : "";
        line.lineID = lineID;
        variables->AddToSpeechLog(line);
    }
}

void ActionSpeechStop::Describe(Platform::Type<ActionSpeechStop>& type) {
    FIELDS(type, speechMenuLimit, speechMenuType, limitToCharacters, forceMenus);
}
DEFINE_TYPE(ActionSpeechStop)

float ActionSpeechStop::Run() {
    if (Dialog* dialog = KickStarter::dialog()) {
        dialog->KillDialog(true, forceMenus, speechMenuLimit, speechMenuType, limitToCharacters);
    }
    return 0.0f;
}

void ActionSpeechWait::Describe(Platform::Type<ActionSpeechWait>& type) {
    FIELDS(type, speechWaitMethod, lineID, lineIDParameterID, isPlayer, speaker, constantID, parameterID);
}
DEFINE_TYPE(ActionSpeechWait)

void ActionSpeechWait::AssignValues(const Parameters* parameters) {
    runtimeLineID = Assign::Integer(parameters, lineIDParameterID, lineID);
    runtimeSpeaker = ResolveSpeaker(parameters, isPlayer, parameterID, constantID, speaker.Get());
}

bool ActionSpeechWait::Matches() const {
    Dialog* dialog = KickStarter::dialog();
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
