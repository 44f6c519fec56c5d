#pragma once
/// Scripts reach the framework's switches and the platform: systems on and off, the time scale, ending
/// or restarting the game, authored calls and messages to scene objects, checks of the platform and of
/// input, active inputs, and quick-time events.

#include "actions/action.h"
#include "platform/base/curve.h"
#include "platform/ui/callback_list.h"

#include <string>

namespace Tovel {

enum class MovementMethod : int;
enum class ChooseSceneBy : int;
enum class IntCondition;
enum class QTEType : int;

/// How an action changes a switch.
enum class LockType : int { Enabled, Disabled, NoChange };

/// "Manage systems": turns the framework's systems on and off.
class ActionSystemLock : public Action {
    DESCRIBED(ActionSystemLock, Action)

public:
    ActionSystemLock()
        : Action(ActionCategory::Engine, "Manage systems",
                 "Turns single systems of the framework on and off, such as interactions. Can also change "
                 "the movement method of the settings, which saved games do not record.") {}
    float Run() override;

    bool changeMovementMethod = false;
    MovementMethod newMovementMethod{};
    LockType cursorLock = LockType::NoChange;
    LockType inputLock = LockType::NoChange;
    LockType interactionLock = LockType::NoChange;
    LockType draggableLock = LockType::NoChange;
    LockType menuLock = LockType::NoChange;
    LockType movementLock = LockType::NoChange;
    LockType cameraLock = LockType::NoChange;
    LockType triggerLock = LockType::NoChange;
    LockType playerLock = LockType::NoChange;
    LockType saveLock = LockType::NoChange;
    LockType keyboardGameplayMenusLock = LockType::NoChange;
};

/// "Change timescale": sets the gameplay time scale, or follows a curve of it over time.
class ActionTimescale : public Action {
    DESCRIBED(ActionTimescale, Action)

public:
    ActionTimescale()
        : Action(ActionCategory::Engine, "Change timescale",
                 "Changes the time scale to a value between 0 and 1, for slow-motion effects.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    float timeScale = 0.0f;
    int parameterID = -1;
    bool useTimeCurve = false;
    Platform::AnimationCurve timeCurve;

private:
    float runtimeTimeScale = 0.0f;
};

enum class Tovel_EndGameType : int { QuitGame, LoadAutosave, ResetScene, RestartGame };

/// "End game": quits, loads the autosave, resets the scene or restarts the game. Nothing runs after it.
class ActionEndGame : public Action {
    DESCRIBED(ActionEndGame, Action)

public:
    ActionEndGame()
        : Action(ActionCategory::Engine, "End game",
                 "Ends the current game: loads the autosave, resets the scene, restarts or quits.") {}
    int NumSockets() const override { return 0; }
    float Run() override;

    Tovel_EndGameType endGameType = Tovel_EndGameType::QuitGame;
    ChooseSceneBy chooseSceneBy{};
    int sceneNumber = 0;
    std::string sceneName;
    bool resetMenus = false;
};

/// "Call event": invokes authored calls; skipping may call others instead.
class ActionEvent : public Action {
    DESCRIBED(ActionEvent, Action)

public:
    ActionEvent()
        : Action(ActionCategory::Object, "Call event", "Calls the authored operations on scene objects.") {}
    float Run() override;
    void Skip() override;

    Platform::CallbackList<> runEvent;
    Platform::CallbackList<> skipEvent;
    bool ignoreWhenSkipping = false;
};

enum class MessageToSend : int { TurnOn, TurnOff, Interact, Kill, Custom };

/// "Send message": calls an operation by name on every component of an object, and optionally its
/// children; components without it are passed over.
class ActionSendMessage : public Action {
    DESCRIBED(ActionSendMessage, Action)

public:
    ActionSendMessage()
        : Action(ActionCategory::Object, "Send message",
                 "Calls an operation by name on an object: one the framework knows (Interact, TurnOn and the "
                 "like) or a custom one, with an optional integer argument.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    bool isPlayer = false;
    int playerID = -1;
    int playerParameterID = -1;
    Platform::Ref<Platform::SceneObject> linkedObject;
    int constantID = 0;
    int parameterID = -1;
    bool affectChildren = false;
    MessageToSend messageToSend = MessageToSend::TurnOn;
    std::string customMessage;
    int customMessageParameterID = -1;
    bool sendValue = false;
    int customValue = 0;
    int customValueParameterID = -1;
    bool ignoreWhenSkipping = false;

private:
    Platform::Ref<Platform::SceneObject> runtimeLinkedObject;
    std::string runtimeMessage;
    int runtimeValue = 0;
};

enum class PlatformType : int { Desktop, TouchScreen, WebGL, Windows, Mac, Linux, iOS, Android };

/// "Check platform": the game is built for phones, so only the touch-screen and Android answers hold.
class ActionPlatformCheck : public ActionCheck {
    DESCRIBED(ActionPlatformCheck, ActionCheck)

public:
    ActionPlatformCheck()
        : ActionCheck(ActionCategory::Engine, "Check platform",
                      "Branches on the platform the game is running on.") {}
    bool CheckCondition() override;

    PlatformType platformType = PlatformType::Desktop;
};

enum class InputCheckType : int { Button, Axis, SingleTapOrClick, DoubleTapOrClick };

/// "Check": waits one frame, then branches on a button, an axis or a recent tap.
class ActionInputCheck : public ActionCheck {
    DESCRIBED(ActionInputCheck, ActionCheck)

public:
    ActionInputCheck()
        : ActionCheck(ActionCategory::Input, "Check",
                      "Checks whether the player is pressing a named button or axis, or has just tapped.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    bool CheckCondition() override;

    InputCheckType checkType = InputCheckType::Button;
    std::string inputName;
    int parameterID = -1;
    IntCondition axisCondition{};
    float axisValue = 0.0f;

private:
    std::string runtimeInputName;
};

/// "Toggle active": turns one of the settings' active inputs on or off.
class ActionInputActive : public Action {
    DESCRIBED(ActionInputActive, Action)

public:
    ActionInputActive()
        : Action(ActionCategory::Input, "Toggle active", "Turns an active input on or off.") {}
    float Run() override;

    int activeInputID = 0;
    bool newState = true;
};

/// "QTE": runs a quick-time event, optionally with a menu shown, and branches on whether it was won.
class ActionQTE : public ActionCheck {
    DESCRIBED(ActionQTE, ActionCheck)

public:
    ActionQTE()
        : ActionCheck(
              ActionCategory::Input, "QTE",
              "Runs a quick-time event for a set time: a single press, a held button, button-mashing, an "
              "axis or a turn of the stick. The inputs are named inputs of the input map.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;
    bool CheckCondition() override;

    static std::unique_ptr<ActionQTE> CreateNew_SingleKeypress(const std::string& inputButtonName,
                                                               float duration, bool wrongButtonFails = false,
                                                               const std::string& menuToDisplay = "",
                                                               bool animateUI = false);
    static std::unique_ptr<ActionQTE> CreateNew_HoldKey(const std::string& inputButtonName, float duration,
                                                        float requiredDuration, bool wrongButtonFails = false,
                                                        const std::string& menuToDisplay = "",
                                                        bool animateUI = false);
    static std::unique_ptr<ActionQTE> CreateNew_SingleAxis(const std::string& inputAxisName, float duration,
                                                           float axisThreshold,
                                                           bool wrongDirectionFails = false,
                                                           const std::string& menuToDisplay = "",
                                                           bool animateUI = false);
    static std::unique_ptr<ActionQTE> CreateNew_ButtonMash(const std::string& inputButtonName, float duration,
                                                           int requiredPresses, float cooldownTime = -1.0f,
                                                           bool wrongButtonFails = false,
                                                           const std::string& menuToDisplay = "",
                                                           bool animateUI = false);

    QTEType qteType{};
    std::string inputName;
    int inputNameParameterID = -1;
    std::string verticalInputName;
    int verticalInputNameParameterID = -1;
    float duration = 0.0f;
    int durationParameterID = -1;
    float holdDuration = 0.0f;
    int targetPresses = 0;
    int targetPressesParameterID = -1;
    bool doCooldown = false;
    float cooldownTime = 0.0f;
    float axisThreshold = 0.2f;
    float targetRotations = 1.0f;
    int targetRotationsParameterID = -1;
    bool rotationIsClockwise = true;
    bool wrongKeyFails = false;
    std::string menuName;
    int menuNameParameterID = -1;
    bool animateUI = false;

private:
    void TurnMenuOff();

    std::string runtimeMenuName;
    std::string runtimeInputName;
    float runtimeDuration = 0.0f;
    int runtimeTargetPresses = 0;
};

/// An outside cut-scene sequencer that this build does not have: the action does nothing.
class ActionCinemaDirector : public Action {
    DESCRIBED(ActionCinemaDirector, Action)

public:
    ActionCinemaDirector()
        : Action(ActionCategory::ThirdParty, "Cinema Director", "Runs a cut-scene of an outside sequencer.") {
    }
    float Run() override { return 0.0f; }
    void Skip() override {}

    bool disableCamera = false;
    int constantID = 0;
    int parameterID = -1;
};

/// An outside state-machine tool that this build does not have: the event goes nowhere.
class ActionPlayMaker : public Action {
    DESCRIBED(ActionPlayMaker, Action)

public:
    ActionPlayMaker()
        : Action(ActionCategory::ThirdParty, "PlayMaker", "Calls an event of an outside state machine.") {}
    float Run() override;

    bool isPlayer = false;
    int playerID = -1;
    int playerParameterID = -1;
    Platform::Ref<Platform::SceneObject> linkedObject;
    int constantID = -1;
    int parameterID = -1;
    std::string fsmName;
    int fsmNameParameterID = -1;
    std::string eventName;
    int eventNameParameterID = -1;
};

} // namespace Tovel
