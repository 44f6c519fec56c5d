/*
 * Carries out scripted actions on the framework's managers, on scene objects and on player input.
 * Where an action takes parameters, AssignValues first resolves them into runtime members, and Run
 * then works from those. Run returns zero when it is done; a pause time instead brings it back
 * later, and isRunning tells the first call from the ones that follow. Checks then branch on
 * CheckCondition, and some actions have their own Skip for when the list is skipped. Managers are
 * fetched from KickStarter on each call and not kept, so each use has to allow for a missing one.
 */
#include "actions/library/engine/engine_actions.h"

#include "actions/library/variables/variable_actions.h"
#include "core/integrations.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/state_handler.h"
#include "interface/input/active_input.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "interface/qte/player_qte.h"
#include "platform/animation/animator.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "save/save_system.h"
#include "world/characters/player.h"
#include "world/player_movement.h"

namespace Tovel {

namespace {

/// The object of the player with that ID when players are switched, else of the active player.
Platform::SceneObject* PlayerObject(const Parameters* parameters, int parameterID, int playerID) {
    // Gives null when no player is found, so callers must test the result; Owner is reached only
    // after that test.
    Player* player = Assign::PlayerByID(parameters, parameterID, playerID);
    return player ? &player->Owner() : nullptr;
}

} // namespace

// ---- Manage systems ---------------------------------------------------------------------------------------

void ActionSystemLock::Describe(Platform::Type<ActionSystemLock>& type) {
    FIELDS(type, changeMovementMethod, newMovementMethod, cursorLock, inputLock, interactionLock,
           draggableLock, menuLock, movementLock, cameraLock, triggerLock, playerLock, saveLock,
           keyboardGameplayMenusLock);
}
DEFINE_TYPE(ActionSystemLock)

float ActionSystemLock::Run() {
    // Used by two separate blocks, the movement method here and the keyboard menus at the end, so
    // each tests it for null itself.
    SettingsManager* settings = KickStarter::settingsManager();
    if (changeMovementMethod) {
        if (PlayerInput* input = KickStarter::playerInput()) {
            // Gets the new method as an argument, so it does not depend on the settings, which are
            // written just after.
            input->InitialiseCursorLock(newMovementMethod);
        }
        if (settings) {
            settings->movementMethod = newMovementMethod;
        }
        // The old method's walk ends now, not next frame, when it would take a walk the list starts next.
        if (PlayerMovement* movement = KickStarter::playerMovement()) {
            // Takes no argument, so the new method has to be in the settings before this call.
            movement->ApplyMovementMethod();
        }
    }
    if (StateHandler* handler = KickStarter::stateHandler()) {
        using Setter = void (StateHandler::*)(bool);
        // Pairs each lock with the setter it drives, so that one loop serves them all; another
        // StateHandler switch needs only a row here. The save lock and the keyboard menu lock stay
        // out because they go to other objects.
        const std::pair<LockType, Setter> switches[] = {
            {cursorLock, &StateHandler::SetCursorSystem},
            {inputLock, &StateHandler::SetInputSystem},
            {interactionLock, &StateHandler::SetInteractionSystem},
            {draggableLock, &StateHandler::SetDraggableSystem},
            {menuLock, &StateHandler::SetMenuSystem},
            {movementLock, &StateHandler::SetMovementSystem},
            {cameraLock, &StateHandler::SetCameraSystem},
            {triggerLock, &StateHandler::SetTriggerSystem},
            {playerLock, &StateHandler::SetPlayerSystem},
        };
        for (auto [lock, setter] : switches) {
            // NoChange must be filtered out first, since the comparison below would turn it into
            // false and switch the system off.
            if (lock != LockType::NoChange) {
                (handler->*setter)(lock == LockType::Enabled);
            }
        }
    }
    if (saveLock != LockType::NoChange) {
        if (PlayerMenus* menus = KickStarter::playerMenus()) {
            // The sense is reversed here: the setter takes a lock, not a permission, so Disabled
            // gives true and Enabled gives false.
            menus->SetManualSaveLock(saveLock == LockType::Disabled);
        }
    }
    // Menus are not driven by keys on a touch screen.
    if (keyboardGameplayMenusLock != LockType::NoChange && settings &&
        settings->inputMethod != InputMethod::TouchScreen) {
        if (PlayerInput* input = KickStarter::playerInput()) {
            input->SetCanKeyboardControlMenusDuringGameplay(keyboardGameplayMenusLock == LockType::Enabled);
        }
    }
    return 0.0f;
}

// ---- Change timescale -------------------------------------------------------------------------------------

void ActionTimescale::Describe(Platform::Type<ActionTimescale>& type) {
    // Lists the authored fields only. The runtime scale is left out because AssignValues works it
    // out from them.
    FIELDS(type, timeScale, parameterID, useTimeCurve, timeCurve);
}
DEFINE_TYPE(ActionTimescale)

void ActionTimescale::AssignValues(const Parameters* parameters) {
    // Negative values are raised to zero, so -0.5 becomes 0, which Run then refuses to apply.
    runtimeTimeScale = std::max(0.0f, Assign::Float(parameters, parameterID, timeScale));
}

// A plain value is applied at once and the action ends. A curve is handed to PlayerInput, which
// follows it by itself; the action stays only if it was told to wait, and later calls just poll
// until the curve is gone.
float ActionTimescale::Run() {
    PlayerInput* input = KickStarter::playerInput();
    if (!input) {
        return 0.0f;
    }
    if (isRunning) {
        // Polls PlayerInput rather than timing the curve here, so the wait also ends if the curve
        // is removed early.
        if (input->HasTimeCurve()) {
            return defaultPauseTime;
        }
        isRunning = false;
        return 0.0f;
    }
    // Stays set only through the waiting return below; the other paths clear it before leaving, so
    // the next use starts afresh.
    isRunning = true;
    if (!useTimeCurve) {
        // A zero scale is refused and the current one stays in force. This applies to the plain
        // value only; the points of a curve are not checked here.
        if (runtimeTimeScale <= 0.0f) {
            LogWarning("Cannot set timescale to zero!");
        } else {
            input->SetTimeScale(runtimeTimeScale);
        }
    } else if (timeCurve.Length() > 0) {
        // Reached only for a curve with some length. An empty one falls through and the action
        // ends without touching the time scale.
        input->SetTimeCurve(timeCurve);
        if (willWait) {
            return defaultPauseTime;
        }
    }
    isRunning = false;
    return 0.0f;
}

// ---- End game ---------------------------------------------------------------------------------------------

void ActionEndGame::Describe(Platform::Type<ActionEndGame>& type) {
    FIELDS(type, endGameType, chooseSceneBy, sceneNumber, sceneName, resetMenus);
}
DEFINE_TYPE(ActionEndGame)

float ActionEndGame::Run() {
    switch (endGameType) {
    case Tovel_EndGameType::QuitGame:
        Platform::Runtime::Current().Quit();
        break;
    case Tovel_EndGameType::LoadAutosave:
        SaveSystem::LoadAutoSave();
        break;
    case Tovel_EndGameType::ResetScene:
        // Without a scene changer the reset is passed over silently.
        if (SceneChanger* changer = KickStarter::sceneChanger()) {
            changer->ResetCurrentScene();
        }
        break;
    case Tovel_EndGameType::RestartGame: {
        SettingsManager* settings = KickStarter::settingsManager();
        SceneChanger* changer = KickStarter::sceneChanger();
        // Two choices meet here. The settings decide whether RestartGame is given a name or an
        // index, while chooseSceneBy says which of the two was authored, so a mismatch needs
        // converting. With scene number 3 authored and names used in saves, IndexToName(3)
        // supplies the name. Missing settings count as using the index.
        bool byName = settings && settings->referenceScenesInSave == ChooseSceneBy::Name;
        if (byName) {
            // Only the scene changer can convert, so without one the authored name is passed as it
            // stands, even if the scene was chosen by number.
            std::string name = chooseSceneBy == ChooseSceneBy::Name || !changer
                                   ? sceneName
                                   : changer->IndexToName(sceneNumber);
            KickStarter::RestartGame(resetMenus, name);
        } else {
            // The mirror case: an authored number is passed on directly, and a name is looked up
            // unless there is no scene changer.
            int index = chooseSceneBy == ChooseSceneBy::Number || !changer ? sceneNumber
                                                                           : changer->NameToIndex(sceneName);
            KickStarter::RestartGame(resetMenus, index);
        }
        break;
    }
    }
    return 0.0f;
}

// ---- Call event -------------------------------------------------------------------------------------------

void ActionEvent::Describe(Platform::Type<ActionEvent>& type) {
    FIELDS(type, runEvent, skipEvent, ignoreWhenSkipping);
}
DEFINE_TYPE(ActionEvent)

float ActionEvent::Run() {
    runEvent.Invoke();
    return 0.0f;
}

// Despite its name, ignoreWhenSkipping does not make a skip silent: it invokes skipEvent in place
// of runEvent. When it is false, skipping has the same effect as running.
void ActionEvent::Skip() {
    if (ignoreWhenSkipping) {
        skipEvent.Invoke();
    } else {
        runEvent.Invoke();
    }
}

// ---- Send message -----------------------------------------------------------------------------------------

void ActionSendMessage::Describe(Platform::Type<ActionSendMessage>& type) {
    FIELDS(type, isPlayer, playerID, playerParameterID, linkedObject, constantID, parameterID, affectChildren,
           messageToSend, customMessage, customMessageParameterID, sendValue, customValue,
           customValueParameterID, ignoreWhenSkipping);
}
DEFINE_TYPE(ActionSendMessage)

void ActionSendMessage::AssignValues(const Parameters* parameters) {
    // The two branches use different parameter IDs, playerParameterID for the player and
    // parameterID for a linked object. The result is held as a Ref, and Run tests it again before
    // use.
    runtimeLinkedObject = isPlayer ? PlayerObject(parameters, playerParameterID, playerID)
                                   : Assign::File(parameters, parameterID, constantID, linkedObject.Get());
    // The message and the value are resolved whatever messageToSend says; Run decides whether they
    // are used.
    runtimeMessage = Assign::String(parameters, customMessageParameterID, customMessage);
    runtimeValue = Assign::Integer(parameters, customValueParameterID, customValue);
}

namespace {

/// Calls `method` with `value` on every component of `receiver`, and of its descendants when asked. The
/// authored value is a number, and an operation that takes a flag reads it as 0 for false and anything else
/// for true.
void SendNumber(Platform::SceneObject& receiver, const std::string& method, int value, bool descendants) {
    // A called method may destroy the receiver, so its life is followed through a Ref and not
    // through the reference passed in.
    Platform::Ref<Platform::SceneObject> alive = receiver;
    // The targets are collected before the first call, because the methods may add or destroy
    // components. Components added along the way are not called, and destroyed ones are skipped by
    // the Get test below.
    std::vector<Platform::Ref<Platform::Component>> targets;
    for (Platform::Component* component :
         descendants ? receiver.GetComponentsInChildren<Platform::Component>(Platform::IncludeInactive::Yes)
                     : receiver.GetComponents<Platform::Component>()) {
        targets.emplace_back(component);
    }
    for (const Platform::Ref<Platform::Component>& target : targets) {
        // Tested before each target, so once the receiver is gone the remaining calls stop, even
        // for descendants that still exist.
        if (!alive) {
            return;
        }
        if (Platform::Component* component = target.Get()) {
            // The flag form is tried only when the number form reports failure, so a component
            // that accepts the number is not called twice. A value of 2 is offered as 2 first and
            // then as true.
            if (!Platform::CallMethod(*component, method, Platform::CallArgument::Of(value))) {
                Platform::CallMethod(*component, method, Platform::CallArgument::Of(value != 0));
            }
        }
    }
}

} // namespace

// Sends through one of three routes: a fixed message, a custom message without a value, or a
// custom message with a number. It needs AssignValues to have run, since it reads only the
// resolved receiver, message and value.
float ActionSendMessage::Run() {
    Platform::SceneObject* receiver = runtimeLinkedObject.Get();
    if (!receiver) {
        LogWarning("Cannot send message - no receiving object set!");
        return 0.0f;
    }
    // Indexed by MessageToSend, so the order must match the enum: Interact is 2 and picks the
    // third name. Custom is 4, past the end of the array, and so must be ruled out before
    // indexing.
    static const char* const names[] = {"TurnOn", "TurnOff", "Interact", "Kill"};
    if (messageToSend != MessageToSend::Custom) {
        // Fixed messages go out with no argument, even if sendValue is set.
        receiver->SendMessage(names[static_cast<int>(messageToSend)], {}, affectChildren);
    } else if (!sendValue) {
        receiver->SendMessage(runtimeMessage, {}, affectChildren);
    } else {
        // Goes through SendNumber and not SendMessage so that a method taking a flag can be
        // reached as well as one taking a number.
        SendNumber(*receiver, runtimeMessage, runtimeValue, affectChildren);
    }
    return 0.0f;
}

// By default a skipped list still sends the message, with the same effect as Run; only
// ignoreWhenSkipping holds it back.
void ActionSendMessage::Skip() {
    if (!ignoreWhenSkipping) {
        Run();
    }
}

// ---- Check platform ---------------------------------------------------------------------------------------

void ActionPlatformCheck::Describe(Platform::Type<ActionPlatformCheck>& type) {
    FIELDS(type, platformType);
}
DEFINE_TYPE(ActionPlatformCheck)

bool ActionPlatformCheck::CheckCondition() {
    // Nothing is asked of the running device. The authored platformType alone decides, so Android
    // gives true and Windows gives false on every run.
    return platformType == PlatformType::TouchScreen || platformType == PlatformType::Android;
}

// ---- Check input ------------------------------------------------------------------------------------------

void ActionInputCheck::Describe(Platform::Type<ActionInputCheck>& type) {
    FIELDS(type, checkType, inputName, parameterID, axisCondition, axisValue);
}
DEFINE_TYPE(ActionInputCheck)

void ActionInputCheck::AssignValues(const Parameters* parameters) {
    runtimeInputName = Assign::String(parameters, parameterID, inputName);
}

// Takes two calls: the first only asks for a short wait, and the second ends the action. The input
// itself is read in CheckCondition, not here.
float ActionInputCheck::Run() {
    if (!isRunning) {
        // The input is read a frame later, once the press that started the list has passed.
        isRunning = true;
        return defaultPauseTime / 6.0f;
    }
    // Cleared so that the action waits again the next time the list runs it.
    isRunning = false;
    return 0.0f;
}

// Reads the input as it is at the moment of the call. Without a PlayerInput the answer is false,
// and so it is for a button or an axis with an empty name, even under NotEqualTo. The two tap
// checks need no name.
bool ActionInputCheck::CheckCondition() {
    PlayerInput* input = KickStarter::playerInput();
    if (!input) {
        return false;
    }
    switch (checkType) {
    case InputCheckType::Button:
        return !runtimeInputName.empty() && input->InputGetButton(runtimeInputName);
    case InputCheckType::Axis: {
        if (runtimeInputName.empty()) {
            return false;
        }
        float value = input->InputGetAxis(runtimeInputName);
        switch (axisCondition) {
        case IntCondition::EqualTo:
            // Axis values are floats, so equality allows a small tolerance. The less-than and
            // more-than tests below are exact and strict: a value equal to axisValue satisfies
            // neither.
            return Platform::Math::Approximately(value, axisValue);
        case IntCondition::NotEqualTo:
            return !Platform::Math::Approximately(value, axisValue);
        case IntCondition::LessThan:
            return value < axisValue;
        case IntCondition::MoreThan:
            return value > axisValue;
        }
        return false;
    }
    case InputCheckType::SingleTapOrClick:
        // The flag chooses the kind of click: false asks for a single one, true for a double one.
        return input->ClickedRecently(false);
    case InputCheckType::DoubleTapOrClick:
        return input->ClickedRecently(true);
    }
    return false;
}

// ---- Toggle active input ----------------------------------------------------------------------------------

void ActionInputActive::Describe(Platform::Type<ActionInputActive>& type) {
    FIELDS(type, activeInputID, newState);
}
DEFINE_TYPE(ActionInputActive)

float ActionInputActive::Run() {
    SettingsManager* settings = KickStarter::settingsManager();
    // Missing settings and an empty list share one warning, and the test order keeps the null
    // pointer from being read.
    if (!settings || settings->activeInputs.empty()) {
        LogWarning("No Active Inputs found! Is the Settings Manager assigned properly?");
        return 0.0f;
    }
    // Taken by reference, so that SetEnabled changes the entry in the settings and not a copy.
    for (ActiveInput& activeInput : settings->activeInputs) {
        // The first match ends the search, so a later entry with the same ID would be left
        // unchanged.
        if (activeInput.ID == activeInputID) {
            activeInput.SetEnabled(newState);
            return 0.0f;
        }
    }
    LogWarning("Couldn't find the Active Input with ID=" + std::to_string(activeInputID));
    return 0.0f;
}

// ---- QTE --------------------------------------------------------------------------------------------------

void ActionQTE::Describe(Platform::Type<ActionQTE>& type) {
    FIELDS(type, qteType, inputName, inputNameParameterID, verticalInputName, verticalInputNameParameterID,
           duration, durationParameterID, holdDuration, targetPresses, targetPressesParameterID, doCooldown,
           cooldownTime, axisThreshold, targetRotations, targetRotationsParameterID, rotationIsClockwise,
           wrongKeyFails, menuName, menuNameParameterID, animateUI);
}
DEFINE_TYPE(ActionQTE)

void ActionQTE::AssignValues(const Parameters* parameters) {
    runtimeMenuName = Assign::String(parameters, menuNameParameterID, menuName);
    runtimeInputName = Assign::String(parameters, inputNameParameterID, inputName);
    runtimeDuration = Assign::Float(parameters, durationParameterID, duration);
    runtimeTargetPresses = Assign::Integer(parameters, targetPressesParameterID, targetPresses);
}

// An empty name stands for no menu, and a name that finds none is passed over too, so this can be
// called whether or not a menu was shown.
void ActionQTE::TurnMenuOff() {
    if (Menu* menu = runtimeMenuName.empty() ? nullptr : PlayerMenus::GetMenuWithName(runtimeMenuName)) {
        menu->TurnOff(true);
    }
}

// The first call shows the menu and starts the event on PlayerQTE; later calls poll its state and
// hide the menu once it is decided. The outcome stays in PlayerQTE, where CheckCondition reads it.
float ActionQTE::Run() {
    PlayerQTE* qte = KickStarter::playerQTE();
    SettingsManager* settings = KickStarter::settingsManager();
    bool touch = settings && settings->inputMethod == InputMethod::TouchScreen;
    // On a touch screen an event without an input is won by a tap, except for an axis.
    bool noInput = runtimeInputName.empty() && !(touch && qteType != QTEType::SingleAxis);
    // Checked on every call, not just the first, and a duration of zero or less ends the action
    // without starting an event.
    if (!qte || noInput || runtimeDuration <= 0.0f) {
        isRunning = false;
        return 0.0f;
    }
    if (isRunning) {
        // None means the event is still undecided. Any other state ends the wait, whether it was
        // won or not.
        if (qte->GetState() == QTEState::None) {
            return defaultPauseTime;
        }
        TurnMenuOff();
        isRunning = false;
        return 0.0f;
    }
    isRunning = true;
    // Stays null unless animateUI is set, the menu is found, it has a canvas and the canvas object
    // carries an Animator. The start methods are then given null.
    Platform::Animator* animator = nullptr;
    if (Menu* menu = runtimeMenuName.empty() ? nullptr : PlayerMenus::GetMenuWithName(runtimeMenuName)) {
        menu->TurnOn(true);
        if (Platform::Canvas* canvas = animateUI ? menu->RuntimeCanvas() : nullptr) {
            animator = canvas->Owner().GetComponent<Platform::Animator>();
        }
    }
    // Each kind is passed the input name, duration, animator and wrongKeyFails, plus the fields
    // that only it uses, such as holdDuration for a held key.
    switch (qteType) {
    case QTEType::SingleKeypress:
        qte->StartSinglePressQTE(runtimeInputName, runtimeDuration, animator, wrongKeyFails);
        break;
    case QTEType::HoldKey:
        qte->StartHoldKeyQTE(runtimeInputName, runtimeDuration, holdDuration, animator, wrongKeyFails);
        break;
    case QTEType::ButtonMash:
        qte->StartButtonMashQTE(runtimeInputName, runtimeDuration, runtimeTargetPresses, doCooldown,
                                cooldownTime, animator, wrongKeyFails);
        break;
    case QTEType::SingleAxis:
        // For an axis, wrongKeyFails stands for pushing the wrong way, as the wrongDirectionFails
        // argument of CreateNew_SingleAxis shows.
        qte->StartSingleAxisQTE(runtimeInputName, runtimeDuration, axisThreshold, animator, wrongKeyFails);
        break;
    case QTEType::ThumbstickRotation:
        qte->StartThumbstickRotationQTE(runtimeInputName, verticalInputName, runtimeDuration, targetRotations,
                                        rotationIsClockwise, animator, wrongKeyFails);
        break;
    }
    // The action pauses after starting any kind of event, so the result is looked at on the next
    // call at the earliest.
    return defaultPauseTime;
}

// Leaves the outcome of the skipped event to PlayerQTE. The menu is turned off even when there is
// no PlayerQTE to tell.
void ActionQTE::Skip() {
    if (PlayerQTE* qte = KickStarter::playerQTE()) {
        qte->SkipQTE();
    }
    TurnMenuOff();
}

// Only a win gives true; an undecided event, any other result or a missing PlayerQTE gives false.
bool ActionQTE::CheckCondition() {
    PlayerQTE* qte = KickStarter::playerQTE();
    return qte && qte->GetState() == QTEState::Win;
}

// Builds an action in code, and the caller owns it. The other three factories start from this one.
// It fills the authored fields only, so AssignValues must run before Run: until then
// runtimeDuration is 0 and Run would end at once. Fields not given here keep their defaults from
// the class.
std::unique_ptr<ActionQTE> ActionQTE::CreateNew_SingleKeypress(const std::string& inputButtonName,
                                                               float duration, bool wrongButtonFails,
                                                               const std::string& menuToDisplay,
                                                               bool animateUI) {
    auto action = std::make_unique<ActionQTE>();
    action->qteType = QTEType::SingleKeypress;
    action->inputName = inputButtonName;
    action->duration = duration;
    action->wrongKeyFails = wrongButtonFails;
    action->menuName = menuToDisplay;
    action->animateUI = animateUI;
    return action;
}

std::unique_ptr<ActionQTE> ActionQTE::CreateNew_HoldKey(const std::string& inputButtonName, float duration,
                                                        float requiredDuration, bool wrongButtonFails,
                                                        const std::string& menuToDisplay, bool animateUI) {
    auto action =
        CreateNew_SingleKeypress(inputButtonName, duration, wrongButtonFails, menuToDisplay, animateUI);
    // Replaces the type set by the shared factory. Left as a single keypress, the event would
    // start without the hold duration.
    action->qteType = QTEType::HoldKey;
    action->holdDuration = requiredDuration;
    return action;
}

std::unique_ptr<ActionQTE> ActionQTE::CreateNew_SingleAxis(const std::string& inputAxisName, float duration,
                                                           float axisThreshold, bool wrongDirectionFails,
                                                           const std::string& menuToDisplay, bool animateUI) {
    auto action =
        CreateNew_SingleKeypress(inputAxisName, duration, wrongDirectionFails, menuToDisplay, animateUI);
    // Again replaces the single keypress type, so that Run passes the threshold on. The
    // wrong-direction flag has already been stored in wrongKeyFails.
    action->qteType = QTEType::SingleAxis;
    action->axisThreshold = axisThreshold;
    return action;
}

std::unique_ptr<ActionQTE> ActionQTE::CreateNew_ButtonMash(const std::string& inputButtonName, float duration,
                                                           int requiredPresses, float cooldownTime,
                                                           bool wrongButtonFails,
                                                           const std::string& menuToDisplay, bool animateUI) {
    auto action =
        CreateNew_SingleKeypress(inputButtonName, duration, wrongButtonFails, menuToDisplay, animateUI);
    action->qteType = QTEType::ButtonMash;
    action->targetPresses = requiredPresses;
    action->cooldownTime = cooldownTime;
    // A negative cooldown, such as the default -1, means none. Zero still counts as a cooldown: 0
    // gives true and -1 gives false.
    action->doCooldown = cooldownTime >= 0.0f;
    return action;
}

// ---- Outside tools ----------------------------------------------------------------------------------------

void ActionCinemaDirector::Describe(Platform::Type<ActionCinemaDirector>& type) {
    // The fields are listed although Run and Skip are empty in the class.
    FIELDS(type, disableCamera, constantID, parameterID);
}
DEFINE_TYPE(ActionCinemaDirector)

void ActionPlayMaker::Describe(Platform::Type<ActionPlayMaker>& type) {
    FIELDS(type, isPlayer, playerID, playerParameterID, linkedObject, constantID, parameterID, fsmName,
           fsmNameParameterID, eventName, eventNameParameterID);
}
DEFINE_TYPE(ActionPlayMaker)

float ActionPlayMaker::Run() {
    // The receiver is looked up on each run and not beforehand, because this class does not
    // override AssignValues. No parameter list is at hand here, so null is passed for it.
    Platform::SceneObject* receiver =
        isPlayer ? PlayerObject(nullptr, -1, playerID)
                 : Assign::File(nullptr, parameterID, constantID, linkedObject.Get());
    // Only a missing player is reported; a missing linked object ends the action without a
    // warning.
    if (isPlayer && !receiver) {
        LogWarning("Cannot use Player's FSM since no Player was found!");
    }
    // An empty event name sends nothing, while fsmName is handed over as it is, even when empty.
    if (receiver && !eventName.empty()) {
        PlayMakerIntegration::CallEvent(receiver, eventName, fsmName);
    }
    return 0.0f;
}

} // namespace Tovel
