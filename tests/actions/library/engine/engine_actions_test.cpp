/*
 * Runs the engine actions against a started room and checks the systems they reach: the state
 * handler, player menus, player input, the log and the quit flag. Most tests fill in an action's
 * fields, call AssignValues and then Run, and read the result back from those shared systems or
 * from the action's CheckCondition. Two kinds of listener show where a message went: a
 * conversation that becomes the active one, and a component that keeps a list of what it heard. A
 * returned 0 means the action has finished, and another value asks for a further call. Warnings
 * are announced to the log before the run that raises them.
 */
#include "actions/library/engine/engine_actions.h"
#include "actions/library/variables/variable_actions.h"

#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/conversation.h"
#include "interface/input/player_input.h"
#include "interface/player_menus.h"
#include "interface/qte/player_qte.h"
#include "platform/scene/scene_object.h"

#include <string>
#include <tuple>
#include <vector>

using namespace Tovel;
using Tovel::Testing::CoreTest;

namespace {

/// Records what custom messages reach it, by the kind of argument each operation takes.
class Receiver : public Platform::Component {
    DESCRIBED(Receiver, Platform::Component)
public:
    void Show(bool instant) { heard.push_back(instant ? "Show(true)" : "Show(false)"); }
    void Count(int value) { heard.push_back("Count(" + std::to_string(value) + ")"); }
    // The cast drops the decimals, so 3.0f is recorded as "Scale(3)" and not as the
    // "Scale(3.000000)" that std::to_string writes for a float.
    void Scale(float value) { heard.push_back("Scale(" + std::to_string(static_cast<int>(value)) + ")"); }
    std::vector<std::string> heard;
};
void Receiver::Describe(Platform::Type<Receiver>& type) {
    // Messages find these operations by name, so the strings used as customMessage have to match
    // this list.
    METHODS(type, Show, Count, Scale);
}
DEFINE_TYPE(Receiver)

class EngineActionsTest : public CoreTest {
protected:
    EngineActionsTest() {
        AddScene("Room");
        Start("Room");
    }

    // Returns what the first Run asks for. Tests that need a later call use Run directly, because
    // coming back here would assign the values again.
    float Begin(Action& action) {
        action.AssignValues(nullptr);
        return action.Run();
    }
    PlayerInput& Input() { return *KickStarter::playerInput(); }

    /// An object whose conversation is offered when it is sent "TurnOn".
    Conversation& Listener(const std::string& name) {
        auto& conversation = Platform::SceneObject::Create(name).AddComponent<Conversation>();
        conversation.options.emplace_back(1, "Hello", true);
        return conversation;
    }
};

TEST_F(EngineActionsTest, ManageSystemsChangesOnlyTheSwitchesItNames) {
    StateHandler& handler = *KickStarter::stateHandler();
    // No switch is named yet, so this first run has to leave interaction allowed and saving
    // unlocked.
    ActionSystemLock lock;
    Begin(lock);
    EXPECT_TRUE(handler.CanInteract());
    EXPECT_FALSE(KickStarter::playerMenus()->IsManualSaveLocked());

    lock.interactionLock = LockType::Disabled;
    lock.saveLock = LockType::Disabled;
    lock.keyboardGameplayMenusLock = LockType::Enabled;
    // The keyboard switch is asked for under a touch set-up first. It stays off here, and the same
    // request takes effect once the input method changes below.
    settings->inputMethod = InputMethod::TouchScreen;
    Begin(lock);
    EXPECT_FALSE(handler.CanInteract());
    EXPECT_FALSE(handler.AreTriggersDisabled()) << "a switch left at NoChange";
    EXPECT_TRUE(KickStarter::playerMenus()->IsManualSaveLocked());
    EXPECT_FALSE(Input().canKeyboardControlMenusDuringGameplay) << "ignored on a touch screen";

    settings->inputMethod = InputMethod::KeyboardOrController;
    // Only the save switch is turned round, which shows that one action can undo its own earlier
    // lock when it is run again.
    lock.saveLock = LockType::Enabled;
    Begin(lock);
    EXPECT_FALSE(KickStarter::playerMenus()->IsManualSaveLocked());
    EXPECT_TRUE(Input().canKeyboardControlMenusDuringGameplay);
}

TEST_F(EngineActionsTest, ChangeTimescaleRefusesZero) {
    ActionTimescale change;
    change.timeScale = 0.0f;
    fixture.log.Expect(Platform::LogLevel::Warning, "Cannot set timescale to zero!");
    // The refusal still ends the action with 0, so a list would carry on, and the time scale keeps
    // its value of 1.
    EXPECT_EQ(Begin(change), 0.0f);
    EXPECT_FLOAT_EQ(Input().timeScale, 1.0f);
    change.timeScale = 0.5f;
    EXPECT_EQ(Begin(change), 0.0f);
    EXPECT_FLOAT_EQ(Input().timeScale, 0.5f);
}

TEST_F(EngineActionsTest, EndGameHasNoOutputsAndQuits) {
    ActionEndGame end;
    EXPECT_EQ(end.NumSockets(), 0);
    Begin(end);
    EXPECT_TRUE(runtime().QuitRequested());
}

TEST_F(EngineActionsTest, SendMessageReachesChildrenOnlyWhenAsked) {
    Conversation& parent = Listener("Parent");
    Conversation& child = Listener("Child");
    child.Owner().SetParent(&parent.Owner(), false);
    ActionSendMessage send;
    send.linkedObject = &parent.Owner();
    Begin(send);
    // The message was left at its default, which reaches a conversation as "TurnOn".
    EXPECT_EQ(Input().activeConversation.Get(), &parent);
    // Both objects now get the message. Each conversation replaces the active one, so the last to
    // hear it is the one left in Input.
    send.affectChildren = true;
    Begin(send);
    EXPECT_EQ(Input().activeConversation.Get(), &child) << "the child heard it after its parent";

    send.messageToSend = MessageToSend::Custom;
    // No component has this operation. The run has to come back without a receiver, even with a
    // value to pass.
    send.customMessage = "NoSuchOperation";
    send.sendValue = true;
    Begin(send);

    ActionSendMessage nobody;
    fixture.log.Expect(Platform::LogLevel::Warning, "Cannot send message - no receiving object set!");
    Begin(nobody);
}

TEST_F(EngineActionsTest, ACustomMessagesNumberReachesIntFloatAndFlagOperations) {
    auto& parent = Platform::SceneObject::Create("Marker").AddComponent<Receiver>();
    auto& child = Platform::SceneObject::Create("Arrow").AddComponent<Receiver>();
    child.Owner().SetParent(&parent.Owner(), false);
    ActionSendMessage send;
    send.linkedObject = &parent.Owner();
    send.messageToSend = MessageToSend::Custom;
    send.sendValue = true;
    // The method is the outer loop, so the record holds both values of one operation before the
    // next. The 0 and 3 arrive as false and true for Show, and as plain numbers for Count and
    // Scale.
    for (const char* method : {"Show", "Count", "Scale"}) {
        send.customMessage = method;
        for (int value : {0, 3}) {
            send.customValue = value;
            Begin(send);
        }
    }
    EXPECT_EQ(parent.heard, (std::vector<std::string>{"Show(false)", "Show(true)", "Count(0)", "Count(3)",
                                                      "Scale(0)", "Scale(3)"}));
    // The arrow hung under the marker all along, but affectChildren was still off.
    EXPECT_TRUE(child.heard.empty());
    send.affectChildren = true;
    send.customMessage = "Show";
    // customValue is still 3 from the end of the loop, so the child hears "Show(true)".
    Begin(send);
    EXPECT_EQ(child.heard, (std::vector<std::string>{"Show(true)"}));
    send.sendValue = false;
    Begin(send);
    EXPECT_EQ(child.heard.size(), 1u) << "without a value, an operation that takes one is not called";
}

TEST_F(EngineActionsTest, CallEventRunsItsCallsOrWhenSkippingItsSkipCalls) {
    Conversation& run = Listener("Run");
    Conversation& skip = Listener("Skip");
    ActionEvent event;
    // A call is an object and the name of a message, so each list can be told apart by the
    // conversation it makes active.
    event.runEvent.calls.push_back({&run.Owner(), "TurnOn"});
    event.skipEvent.calls.push_back({&skip.Owner(), "TurnOn"});
    event.Skip();
    EXPECT_EQ(Input().activeConversation.Get(), &run) << "skipping runs the same calls by default";
    // With this set, Skip turns to skipEvent. The active conversation was the first one until now,
    // so the change proves which list ran.
    event.ignoreWhenSkipping = true;
    event.Skip();
    EXPECT_EQ(Input().activeConversation.Get(), &skip);
}

TEST_F(EngineActionsTest, CheckPlatformAnswersForThePhone) {
    // Only the first row spells out std::tuple, and the others take the element type deduced from
    // it. The check answers yes to the general touch type as well as to Android, and no to the
    // desktop and the other systems.
    for (auto [platform, expected] : {std::tuple{PlatformType::Desktop, false},
                                      {PlatformType::TouchScreen, true},
                                      {PlatformType::WebGL, false},
                                      {PlatformType::Windows, false},
                                      {PlatformType::iOS, false},
                                      {PlatformType::Android, true}}) {
        ActionPlatformCheck check;
        check.platformType = platform;
        EXPECT_EQ(check.CheckCondition(), expected) << static_cast<int>(platform);
    }
}

TEST_F(EngineActionsTest, CheckInputTakesAFrameBeforeItsConditionIsRead) {
    ActionInputCheck check;
    check.inputName = "Jump";
    // A negative result asks for another call on the next frame. The second Run ends the wait, and
    // the condition is read after that.
    EXPECT_LT(Begin(check), 0.0f);
    EXPECT_EQ(check.Run(), 0.0f);
    // Stands in for the real buttons and answers to one name, so a true condition also shows that
    // inputName was passed on.
    Input().InputGetButtonDelegate = [](const std::string& name) {
        return name == "Jump";
    };
    EXPECT_TRUE(check.CheckCondition());
    check.checkType = InputCheckType::Axis;
    // The value to compare with stays at its default, and the 0.5 from the delegate counts as more
    // than it.
    check.axisCondition = IntCondition::MoreThan;
    Input().InputGetAxisDelegate = [](const std::string&) {
        return 0.5f;
    };
    EXPECT_TRUE(check.CheckCondition());
    check.inputName.clear();
    // The new name is taken up by assigning again. The axis delegate still gives 0.5 for any name,
    // so a false answer must come from the name being empty.
    check.AssignValues(nullptr);
    EXPECT_FALSE(check.CheckCondition()) << "no name, no input";
    Input().InputGetButtonDelegate = nullptr;
    Input().InputGetAxisDelegate = nullptr;
}

TEST_F(EngineActionsTest, ToggleActiveWarnsOfAnUnknownInput) {
    ActionInputActive toggle;
    fixture.log.Expect(Platform::LogLevel::Warning, "No Active Inputs found!");
    Begin(toggle);
    settings->activeInputs.emplace_back();
    settings->activeInputs.back().ID = 4;
    // The one input in the list has ID 4. The search goes by ID and not by position, so 5 finds
    // nothing and the warning quotes it.
    toggle.activeInputID = 5;
    fixture.log.Expect(Platform::LogLevel::Warning, "Couldn't find the Active Input with ID=5");
    Begin(toggle);
}

TEST_F(EngineActionsTest, AQuickTimeEventWithoutInputOrTimeEndsAtOnce) {
    settings->inputMethod = InputMethod::KeyboardOrController;
    std::unique_ptr<ActionQTE> press = ActionQTE::CreateNew_SingleKeypress("", 2.0f);
    EXPECT_EQ(Begin(*press), 0.0f) << "no input on a keyboard set-up";
    std::unique_ptr<ActionQTE> instant = ActionQTE::CreateNew_SingleKeypress("Jump", 0.0f);
    EXPECT_EQ(Begin(*instant), 0.0f) << "no time";

    settings->inputMethod = InputMethod::TouchScreen;
    // The same event, still without an input name, now waits, because the input method is read
    // when it runs.
    EXPECT_EQ(Begin(*press), Action::defaultPauseTime) << "a tap wins it on a touch screen";
    EXPECT_EQ(press->Run(), Action::defaultPauseTime);
    // The event is under way here. Skip settles it as won, and the next Run then returns 0 instead
    // of waiting again.
    press->Skip();
    EXPECT_TRUE(press->CheckCondition()) << "skipping wins the event";
    EXPECT_EQ(press->Run(), 0.0f);

    // The last argument, 0.5, is the cooldown, and giving one turns doCooldown on.
    std::unique_ptr<ActionQTE> mash = ActionQTE::CreateNew_ButtonMash("Jump", 3.0f, 5, 0.5f);
    EXPECT_TRUE(mash->doCooldown);
    EXPECT_EQ(mash->qteType, QTEType::ButtonMash);
}

} // namespace
