#pragma once
/// Scripts make characters and the narrator speak, end lines, and wait for them.

#include "actions/action.h"
#include "interface/dialog.h"

#include <memory>

namespace Tovel {

class Char;
class LocalVariables;
class Speech;

/// "Play speech": says a line and, unless it is background speech, holds the list until it has ended.
class ActionSpeech : public Action {
    DESCRIBED(ActionSpeech, Action)

public:
    ActionSpeech()
        : Action(ActionCategory::Dialogue, "Play speech", "Makes a character talk, or shows narration.") {}
    void AssignParentList(ActionList* actionList) override;
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    bool isPlayer = false;
    int playerID = -1;
    Platform::Ref<Char> speaker;
    int constantID = 0;
    int parameterID = -1;
    std::string messageText;
    int messageParameterID = -1;
    int lineID = -1;
    std::vector<int> multiLineIDs;
    bool isBackground = false;
    bool noAnimation = false;
    /// Clips a speaker with a custom face plays as the line starts, each on its animator layer.
    bool play2DHeadAnim = false;
    std::string headClip2D;
    int headLayer = 0;
    bool play2DMouthAnim = false;
    std::string mouthClip2D;
    int mouthLayer = 0;
    /// Seconds to wait after the line, on top of the speech settings' own.
    float waitTimeOffset = 0.0f;

private:
    /// The parts said one after another, in the current language; one part when lines are not split.
    std::vector<std::string> Parts() const;
    /// Warns, once, that `lineID` names no line of the speech settings, with where the action was written.
    void WarnOfMissingLine();
    void StartSpeech();

    Platform::Ref<Char> runtimeSpeaker;
    Platform::Ref<LocalVariables> localVariables;
    std::shared_ptr<Speech> speech;
    std::string runtimeMessage;
    std::string currentLangText;
    bool runActionListInBackground = false;
    const Parameters* ownParameters = nullptr;
    int splitIndex = 0;
    bool splitDelay = false;
    bool stopAction = false;
    bool warnedOfMissingLine = false;
};

/// "Stop speech": ends the lines that pass its filters.
class ActionSpeechStop : public Action {
    DESCRIBED(ActionSpeechStop, Action)

public:
    ActionSpeechStop() : Action(ActionCategory::Dialogue, "Stop speech", "Ends any lines of speech.") {}
    float Run() override;

    SpeechMenuLimit speechMenuLimit = SpeechMenuLimit::All;
    SpeechMenuType speechMenuType = SpeechMenuType::All;
    std::string limitToCharacters;
    bool forceMenus = false;
};

enum class SpeechWaitMethod : int { Speaker, LineID, AnySpeech };

/// "Wait for speech": holds the list while a matching line plays.
class ActionSpeechWait : public Action {
    DESCRIBED(ActionSpeechWait, Action)

public:
    ActionSpeechWait()
        : Action(ActionCategory::Dialogue, "Wait for speech", "Waits until a line of speech has ended.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override {}

    SpeechWaitMethod speechWaitMethod = SpeechWaitMethod::Speaker;
    int lineID = -1;
    int lineIDParameterID = -1;
    bool isPlayer = false;
    /// -1 for the active player.
    int playerID = -1;
    int playerParameterID = -1;
    Platform::Ref<Char> speaker;
    int constantID = 0;
    int parameterID = -1;

private:
    bool Matches() const;

    Platform::Ref<Char> runtimeSpeaker;
    int runtimeLineID = -1;
};

} // namespace Tovel
