/*
 * Plays conversations through a running scene, from the offer of options to the narrated answer.
 * Interact makes a conversation the player input's active one, the canvas menu shows its options
 * that are on, and choosing one runs its action list after a delay. That list then returns to the
 * offer or stops. Time moves only when a test steps frames, so the frame counts are chosen against
 * the delay, the timers and the length of the speech. Later fixtures add a cutscene that starts
 * the conversation, and a conversation read from written content.
 */
#include "interface/conversation.h"

#include "actions/action_list.h"
#include "actions/active_list.h"
#include "actions/library/dialogue/dialogue_actions.h"
#include "actions/library/speech/speech_actions.h"
#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/dialog.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_dialog_list.h"
#include "interface/menus/menu_timer.h"
#include "interface/player_menus.h"
#include "interface/speech/speech.h"
#include "platform/assets/scene_file.h"
#include "platform/render/image.h"
#include "platform/render/render_assets.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"
#include "save/constant_id.h"
#include "save/main_data.h"
#include "save/options.h"

#include <memory>

using namespace Tovel;
using Tovel::Testing::CoreTest;

namespace {

// These ids tie the menu to the scene: the menu and its slots name them, and Build puts the same
// ones on the canvas and its buttons. The three buttons get 31, 32 and 33.
constexpr int canvasID = 700;
constexpr int firstButtonID = 31;

/// A room with a conversation of three options, each answered by a narrated line, shown by a canvas
/// menu whose dialogue list has three buttons.
class ConversationTest : public CoreTest {
protected:
    ConversationTest() {
        auto menu = std::make_unique<Menu>();
        menu->title = "Conversation";
        menu->appearType = AppearType::DuringConversation;
        menu->menuSource = MenuSource::CanvasInScene;
        menu->canvasID = canvasID;
        auto list = std::make_unique<MenuDialogList>();
        list->title = "Options";
        for (int i = 0; i < 3; i++) {
            // A slot starts with its id alone. The button and text pointers are null here, since
            // the scene that holds them is not built yet.
            list->uiSlots.push_back({firstButtonID + i, nullptr, nullptr});
        }
        menu->elements.push_back(std::move(list));
        menuManager->menus.push_back(std::move(menu));
        // Narration appears whole and for a short time, so that tests can read an answer and see
        // it end within a few seconds of stepped time.
        speechManager->scrollNarration = false;
        speechManager->minimumDisplayTime = 0.0f;
        speechManager->screenTimeFactor = 0.1f;
        speechManager->languages = {"日本語", "English"};
        SpeechLine line(40, "Room", "Talk", "誰だ？", 2, Tovel_TextType::DialogueOption, false);
        // The text holds a backslash and an n, which the label shows as a real line break.
        line.translationText = {"Who\\nare you?"};
        speechManager->lines.push_back(line);
        AddScene("Room", [this](Platform::Scene& scene) { Build(scene); });
        Start("Room");
        // The picture is held black over the first frames of a scene.
        Step(6);
        // Two quarter-second frames make up this delay, so the tests step three before they expect
        // an answer.
        KickStarter::dialog()->conversationDelay = 0.5f;
        EventManager::OnClickConversation->Subscribe(
            [this](Conversation*, int id) { clicked.push_back(id); });
    }

    // The scene takes ownership first and the parent is set afterwards; the returned reference is
    // to the object the scene holds.
    Platform::SceneObject& Add(Platform::Scene& scene, const std::string& name,
                               Platform::SceneObject* parent = nullptr) {
        auto made = std::make_unique<Platform::SceneObject>();
        made->name = name;
        Platform::SceneObject& object = scene.AddRoot(std::move(made));
        if (parent) {
            object.SetParent(parent, false);
        }
        return object;
    }

    /// An option list that narrates `line`.
    DialogueOption& Answer(Platform::Scene& scene, const std::string& line) {
        auto& list = Add(scene, line).AddComponent<DialogueOption>();
        auto say = std::make_unique<ActionSpeech>();
        say->messageText = line;
        list.actions.push_back(std::move(say));
        list.Initialise();
        return list;
    }

    // Makes three options: ID 1 on, ID 2 off, ID 3 on and once-only. Slots count what is shown, so
    // slot 0 is ID 1 and slot 1 is ID 3, while among all options index 1 is ID 2. Many tests rest
    // on that difference.
    void Build(Platform::Scene& scene) {
        auto& canvas = Add(scene, "ConversationCanvas");
        canvas.AddComponent<Platform::RectTransform>();
        canvas.AddComponent<Platform::Canvas>();
        canvas.AddComponent<ConstantID>().constantID = canvasID;
        for (int i = 0; i < 3; i++) {
            auto& control = Add(scene, "Option" + std::to_string(i), &canvas);
            control.AddComponent<Platform::RectTransform>();
            control.AddComponent<ConstantID>().constantID = firstButtonID + i;
            buttons[i] = &control.AddComponent<Platform::Button>();
            auto& text = Add(scene, "Text", &control);
            text.AddComponent<Platform::RectTransform>();
            texts[i] = &text.AddComponent<Platform::UiText>();
        }
        auto& talk = Add(scene, "Talk");
        talk.AddComponent<ConstantID>().constantID = 900;
        conversation = &talk.AddComponent<Conversation>();
        conversation->options.emplace_back(1, "誰だ？", true, ConversationAction::ReturnToConversation,
                                           &Answer(scene, "A guard of the gate."));
        conversation->options.back().lineID = 40;
        conversation->options.emplace_back(2, "Let me in.", false, ConversationAction::Stop,
                                           &Answer(scene, "Nobody goes in."));
        conversation->options.emplace_back(3, "Nice hat.", true, ConversationAction::ReturnToConversation,
                                           &Answer(scene, "Thanks, it's new."));
        conversation->options.back().autoTurnOff = true;
    }

    /// Plays frames of a quarter second.
    void Quarters(int count) { fixture.Step(count, 0.25); }
    GameState State() { return KickStarter::stateHandler()->gameState(); }
    // Gives an empty string while nothing has been said, so a test can compare without a null
    // check.
    std::string Said() {
        std::shared_ptr<Speech> latest = KickStarter::dialog()->GetLatestSpeech();
        return latest ? latest->FullText() : "";
    }
    PlayerInput& Input() { return *KickStarter::playerInput(); }

    // These pointers are filled by Build when the scene loads and are owned by that scene.
    Conversation* conversation = nullptr;
    std::vector<int> clicked;
    Platform::Button* buttons[3] = {};
    Platform::UiText* texts[3] = {};
};

TEST_F(ConversationTest, AClickOnAnOptionsButtonRunsItsListAndReturnsWithoutTheOnceOnlyOption) {
    conversation->Interact();
    Quarters(1);
    EXPECT_EQ(State(), GameState::DialogOptions);
    EXPECT_EQ(texts[0]->text, "誰だ？");
    EXPECT_EQ(texts[1]->text, "Nice hat.") << "the option that is off takes no slot";

    // The second button shows ID 3. Pressing it ends the offer at once, but the answer starts only
    // when the half-second delay has run out, hence the empty speech just below.
    buttons[1]->Press();
    EXPECT_FALSE(Input().IsInConversation());
    EXPECT_TRUE(conversation->IsActive(false)) << "waiting out the delay";
    EXPECT_EQ(Said(), "");
    Quarters(3);
    EXPECT_EQ(Said(), "Thanks, it's new.");
    EXPECT_TRUE(conversation->OptionWithIDHasBeenChosen(3));
    EXPECT_TRUE(conversation->IsActive(true)) << "while the answer runs";

    EXPECT_NE(State(), GameState::DialogOptions);
    Quarters(12);
    EXPECT_EQ(State(), GameState::DialogOptions) << "offered again when the answer's list ends";
    // One option is left: ID 2 was off from the start, and ID 3 turned itself off when it was
    // chosen.
    EXPECT_EQ(conversation->GetCount(), 1);
    EXPECT_EQ(texts[0]->text, "誰だ？");
}

TEST_F(ConversationTest, TheClickIsAnnouncedBeforeTheOptionCountsAsChosen) {
    std::vector<bool> chosenBefore;
    EventManager::OnClickConversation->Subscribe(
        [&](Conversation* talk, int id) { chosenBefore.push_back(talk->OptionWithIDHasBeenChosen(id)); });
    // In the first round the option has not been chosen when the click is announced. In the second
    // it has, from the round before, so the handler sees false and then true. The four seconds
    // between let the answer end.
    for (int round = 0; round < 2; round++) {
        conversation->Interact();
        conversation->RunOption(0);
        Quarters(16);
    }
    EXPECT_EQ(chosenBefore, (std::vector<bool>{false, true}));
    EXPECT_TRUE(conversation->OptionWithIDHasBeenChosen(1));
}

TEST_F(ConversationTest, OptionsWrittenWithoutIDsRunTheOneChosen) {
    for (ButtonDialog& option : conversation->options) {
        // With equal IDs a lookup by ID could not tell the options apart. Slot 1 must still lead
        // to the third option, so the choice has to be carried by position.
        option.ID = 1;
    }
    conversation->Interact();
    conversation->RunOption(1);
    Quarters(3);
    EXPECT_EQ(Said(), "Thanks, it's new.");
}

TEST_F(ConversationTest, SlotsCountShownOptionsUnlessForcedAndEmptySlotsGiveNothing) {
    EXPECT_EQ(conversation->GetOptionID(1), 3);
    EXPECT_EQ(conversation->GetOptionName(5), "");
    EXPECT_EQ(conversation->GetOptionIcon(5), nullptr);
    EXPECT_FALSE(conversation->OptionHasBeenChosen(5));
    // The id list covers every option, the one that is off included, unlike the slot lookups above
    // it.
    EXPECT_EQ(conversation->GetIDArray(), (std::vector<int>{1, 2, 3}));
    conversation->Interact();
    conversation->RunOption(1, true);
    Quarters(3);
    EXPECT_EQ(Said(), "Nobody goes in.") << "forced, slot 1 counts the option that is off";

    Conversation empty;
    EXPECT_EQ(empty.GetOptionName(0), "") << "no options, no label";
    // A timer of zero has no fraction left to compute, and the result must be a plain 0 rather
    // than the outcome of a division by zero.
    empty.timer = 0.0f;
    EXPECT_EQ(empty.GetTimeRemaining(), 0.0f);
}

TEST_F(ConversationTest, LabelsAreTranslatedWithLineBreaks) {
    EXPECT_EQ(conversation->GetOptionName(0), "誰だ？");
    // Index 1 is English in the language list; index 0 shows the text as written. The translatable
    // string and its id stay the same whichever language is set.
    Options::SetLanguage(1);
    EXPECT_EQ(conversation->GetOptionName(0), "Who\nare you?");
    EXPECT_EQ(conversation->GetTranslatableString(0), "誰だ？");
    EXPECT_EQ(conversation->GetTranslationID(0), 40);
}

TEST_F(ConversationTest, ALabelWhoseLineIsMissingShowsAsWrittenAndWarnsOnceWhereItWasWritten) {
    conversation->options[1].lineID = 4242;
    // Tells the conversation where it was written: file, row 30, column 5. The warning below ends
    // with exactly that place.
    conversation->ReadFrom({std::make_shared<const std::string>("scenes/gate.yaml"), 30, 5});
    fixture.log.Expect(
        Platform::LogLevel::Warning,
        "The line ID 4242 of the option 'Let me in.' was not found in the Speech Manager, so the "
        "option has no translation.\n(Written at scenes/gate.yaml:30:5)");
    Options::SetLanguage(1);
    EXPECT_EQ(conversation->GetOptionNameWithID(2), "Let me in.");
    EXPECT_EQ(conversation->GetOptionNameWithID(2), "Let me in.") << "a second look warns no more";
    EXPECT_EQ(conversation->GetOptionName(0), "Who\nare you?") << "the others are translated as before";
}

TEST_F(ConversationTest, ATimedConversationRunsItsDefaultUnlessAnOptionIsChosen) {
    conversation->isTimed = true;
    conversation->timer = 10.0f;
    conversation->defaultOption = 1;
    conversation->Interact();
    // Twenty quarters are 5 of the 10 seconds, so half the time remains. The tolerance of 0.03
    // admits a frame of 0.25 seconds, which is 0.025 of the whole.
    Quarters(20);
    EXPECT_NEAR(conversation->GetTimeRemaining(), 0.5f, 0.03f);
    conversation->RunOption(7);
    EXPECT_TRUE(Input().IsInConversation()) << "an empty slot neither runs nor stops the timer";
    // Another 5.75 seconds take the total to 10.75, past the timer. The default is index 1 among
    // all options, so ID 2 runs although it is off.
    Quarters(23);
    EXPECT_EQ(clicked, (std::vector<int>{2})) << "the default counts every option";

    Quarters(20);
    conversation->Interact();
    // The second argument forces the option, which is off. The 11 seconds that follow outlast the
    // timer, so a timer still running would add a third click.
    conversation->RunOptionWithID(2, true);
    Quarters(44);
    EXPECT_EQ(clicked, (std::vector<int>{2, 2})) << "the choice cancelled the timer";
}

TEST_F(ConversationTest, SavingWaitsForAConversationEvenWherePlayGoesOnBesideIt) {
    Tovel::PlayerMenus& menus = *KickStarter::playerMenus();
    conversation->Interact();
    Step();
    ASSERT_EQ(State(), GameState::DialogOptions);
    fixture.log.Expect(Platform::LogLevel::Warning, "Cannot save at this time - a Conversation is active.");
    EXPECT_TRUE(menus.IsSavingLocked(nullptr, true));

    // The same untimed offer is now allowed to be saved, since play goes on beside it. Giving it a
    // timer locks saving again, with a different warning.
    settings->allowGameplayDuringConversations = true;
    EXPECT_FALSE(menus.IsSavingLocked(nullptr, true)) << "an untimed offer beside play may be saved";
    conversation->isTimed = true;
    fixture.log.Expect(Platform::LogLevel::Warning,
                       "Cannot save at this time - a timed Conversation is active.");
    EXPECT_TRUE(menus.IsSavingLocked(nullptr, true));
}

TEST_F(ConversationTest, ATimerShowsTheTimeLeftAndIconSlotsShowTheirOptionsPictures) {
    auto picture = Platform::TextureAsset::FromImage(Platform::Image(4, 4), "key");
    // The option is given a plain pointer, so the local picture has to stay alive until the checks
    // are done.
    conversation->options[0].cursorIcon.texture = picture.get();
    Menu& menu = *PlayerMenus::GetMenuWithName("Conversation");
    // The cast holds because the fixture's menu has the dialogue list as its first element.
    auto& list = static_cast<MenuDialogList&>(*menu.elements[0]);
    list.displayType = ConversationDisplayType::IconAndText;
    Platform::UiImage* images[2] = {};
    for (int i = 0; i < 2; i++) {
        Platform::SceneObject& icon = Platform::SceneObject::Create("Icon", buttons[i]->Owner().GetScene());
        icon.SetParent(&buttons[i]->Owner(), false);
        icon.AddComponent<Platform::RectTransform>();
        images[i] = &icon.AddComponent<Platform::UiImage>();
    }
    // The icons were added after the scene had started, so the canvas is loaded again for the
    // slots to find them.
    menu.LoadCanvasUI(false);
    MenuTimer timer;
    timer.timerType = Tovel_TimerType::Conversation;
    conversation->isTimed = true;
    conversation->timer = 4.0f;
    conversation->Interact();
    Quarters(5);
    // One frame is a quarter of a second, or 0.0625 of the four-second timer. The tolerance of
    // 0.07 therefore allows the count to be one frame off either way.
    EXPECT_NEAR(timer.GetProgress(), 0.75f, 0.07f) << "a quarter of the time gone";
    ASSERT_NE(images[0]->sprite.Get(), nullptr);
    EXPECT_EQ(images[0]->sprite->texture.Get(), picture.get());
    EXPECT_FALSE(images[1]->Owner().ActiveSelf()) << "an option without a picture shows none";
    conversation->RunOptionWithID(1);
    EXPECT_EQ(timer.GetProgress(), 0.0f) << "no conversation on offer";
}

TEST_F(ConversationTest, ATimerLeftFromAnEndedOfferDoesNotCloseAnother) {
    Conversation& other = conversation->Owner().AddComponent<Conversation>();
    other.options.emplace_back(1, "Bye.", true);
    conversation->Interact();
    other.Interact();
    // Stands for a timer of the first conversation firing late, when the second has already taken
    // its place. The default must not run then, or the newer offer would be closed.
    conversation->RunDefault();
    EXPECT_EQ(Input().activeConversation.Get(), &other);
}

TEST_F(ConversationTest, AutoPlayRunsALoneOptionWithoutOfferingIt) {
    // Leaves ID 2 as the one option that is on, which is the case auto-play acts on. Its answer
    // still waits out the usual delay.
    conversation->options[0].isOn = false;
    conversation->options[2].isOn = false;
    conversation->options[1].isOn = true;
    conversation->autoPlay = true;
    conversation->Interact();
    EXPECT_FALSE(Input().IsInConversation());
    Quarters(3);
    EXPECT_EQ(Said(), "Nobody goes in.");
}

TEST_F(ConversationTest, AnAutoPlayedOptionThatOnlyReturnsIsOfferedInstead) {
    conversation->options.clear();
    // This option has no list and leads straight back to the conversation. Playing it
    // automatically would find the same lone option again without end, so it is offered to the
    // player instead.
    conversation->options.emplace_back(1, "Hm?", true, ConversationAction::ReturnToConversation,
                                       static_cast<DialogueOption*>(nullptr));
    conversation->autoPlay = true;
    conversation->Interact();
    EXPECT_EQ(Input().activeConversation.Get(), conversation);
    EXPECT_TRUE(fixture.log.Contains("No DialogueOption object found on Conversation 'Talk'"));
}

TEST_F(ConversationTest, AConversationOpenedWhileOneEndsStaysOpen) {
    Conversation& other = conversation->Owner().AddComponent<Conversation>();
    other.options.emplace_back(1, "Bye.", true);
    EventManager::OnEndConversation->Subscribe([&](Conversation* ended) {
        // The handler opens the other conversation while the first is still being ended, so the
        // ending must not clear the new one. The check on which conversation ended keeps it from
        // opening again when the other ends in turn.
        if (ended == conversation) {
            other.Interact();
        }
    });
    conversation->Interact();
    conversation->TurnOff();
    EXPECT_EQ(Input().activeConversation.Get(), &other);
    Input().EndConversation();
    EXPECT_FALSE(Input().IsInConversation());
}

TEST_F(ConversationTest, LockedOptionsKeepTheirState) {
    ActionDialogOption lockOff;
    lockOff.linkedConversation = conversation;
    lockOff.optionNumber = 0;
    lockOff.switchType = SwitchType::OffForever;
    // The action's fields are set first, then AssignValues, then Run, the same order as for the
    // rename below.
    lockOff.AssignValues(nullptr);
    lockOff.Run();
    EXPECT_FALSE(conversation->options[0].isOn) << "option number 0 is the option with ID 1";
    conversation->TurnOptionOn(1);
    EXPECT_FALSE(conversation->options[0].isOn);
    EXPECT_TRUE(fixture.log.Contains("Talk's option '誰だ？' cannot be turned on as it is locked."));
    // The argument lets this call override the lock that made TurnOptionOn fail above.
    conversation->TurnAllOptionsOn(true);
    EXPECT_TRUE(conversation->options[0].isOn);

    ActionDialogOptionRename rename;
    rename.linkedConversation = conversation;
    rename.optionID = 3;
    rename.newLabel = "Lovely hat.";
    rename.AssignValues(nullptr);
    rename.Run();
    EXPECT_EQ(conversation->GetOptionNameWithID(3), "Lovely hat.");
}

TEST_F(ConversationTest, NumberedKeysChooseByTheSlotShownAndTheOfferIsSaved) {
    settings->runConversationsWithKeys = true;
    conversation->Interact();
    Quarters(1);
    MainData saved;
    Input().SaveMainData(saved);
    // The save holds the ConstantID of the Talk object, not a pointer. Loading looks the
    // conversation up by that id after the active one has been reset.
    EXPECT_EQ(saved.activeConversation, 900);
    Input().activeConversation.Reset();
    Input().LoadMainData(saved);
    EXPECT_EQ(Input().activeConversation.Get(), conversation) << "the offer comes back with the game";

    // The delegate answers true on each frame it is installed, so it is removed after one. Key 2
    // means the second option shown, which is ID 3.
    Input().InputGetButtonDownDelegate = [](const std::string& name) {
        return name == "DialogueOption2";
    };
    Quarters(1);
    Input().InputGetButtonDownDelegate = nullptr;
    Quarters(2);
    EXPECT_EQ(clicked, (std::vector<int>{3})) << "the second shown option";
}

TEST_F(ConversationTest, AListRecordKeepsTheConversationItEndsIn) {
    DialogueOption* answer = conversation->options[0].dialogueOption.Get();
    // The list needs an id of its own so that Read can find it again from the text, just as the
    // conversation is found by its 900.
    answer->Owner().AddComponent<ConstantID>().constantID = 901;
    answer->conversation = conversation;
    ActiveList record(*answer, false, 0);
    record.isRunning = false;
    record.resumeIndices = {0};
    std::string data = record.GetSaveData(nullptr);
    EXPECT_NE(data.find(":900:"), std::string::npos) << data;
    std::shared_ptr<ActiveList> read = ActiveList::Read(data, nullptr, false);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->conversationOnEnd.Get(), conversation);
    // Opens the remembered conversation and clears the reference, so that it is used once.
    read->RunConversation();
    EXPECT_EQ(Input().activeConversation.Get(), conversation);
    EXPECT_FALSE(read->conversationOnEnd);
}

/// A cutscene that starts the conversation, then narrates one of three lines.
class StartConversationTest : public ConversationTest {
protected:
    // Builds the list with the start action at index 0 and the three lines at 1, 2 and 3. Each
    // line ends the list, so exactly one of them is heard. With overridden options, socket 0 skips
    // to index 1, socket 1 to 2 and socket 2 to 3; without them, the list simply goes on to index
    // 1.
    ActionList& StartingList(bool overrideOptions) {
        auto& list = Platform::SceneObject::Create("Cutscene").AddComponent<Tovel::Cutscene>();
        auto start = std::make_unique<ActionConversation>();
        start->conversation = conversation;
        start->overrideOptions = overrideOptions;
        start->willWait = true;
        start->numSockets = 3;
        // Taken before the move; the list owns the action from then on and the pointer stays valid
        // for setting the outputs.
        ActionConversation* action = start.get();
        list.actions.push_back(std::move(start));
        for (const std::string& line :
             {"First, as the list goes on.", "Second, as the list goes on.", "Third, as the list goes on."}) {
            auto say = std::make_unique<ActionSpeech>();
            say->messageText = line;
            say->SetOutput(ActionEnd(true));
            list.actions.push_back(std::move(say));
        }
        if (overrideOptions) {
            std::vector<ActionEnd> outputs;
            for (int index = 1; index <= 3; index++) {
                ActionEnd& output = outputs.emplace_back(index);
                output.resultAction = ResultAction::Skip;
            }
            action->SetOutputs(outputs);
        }
        list.Initialise();
        return list;
    }
};

TEST_F(StartConversationTest, WithOverriddenOptionsTheListGoesOnAlongTheChosenOutput) {
    StartingList(true).Interact();
    Quarters(1);
    EXPECT_EQ(State(), GameState::DialogOptions);
    // Shown slot 1 is the option at index 2, so socket 2 is taken, which skips to the action at
    // index 3. The option's own answer is not run.
    conversation->RunOption(1);
    Quarters(3);
    EXPECT_EQ(Said(), "Third, as the list goes on.") << "slot 1 is the option at index 2";
    EXPECT_FALSE(conversation->HasActionListOverride());
}

TEST_F(StartConversationTest, AWaitingStartGoesOnWhenTheConversationEnds) {
    // ID 2 is the option that stops the conversation, so it must be on for the waiting action to
    // see an end. Its own answer is heard before the cutscene's line.
    conversation->options[1].isOn = true;
    StartingList(false).Interact();
    Quarters(1);
    EXPECT_EQ(State(), GameState::DialogOptions);
    conversation->RunOptionWithID(2);
    Quarters(3);
    EXPECT_EQ(Said(), "Nobody goes in.");
    Quarters(8);
    EXPECT_EQ(Said(), "First, as the list goes on.")
        << "the Stop option ended it, and the list went on after the action";
}

TEST_F(ConversationTest, TheEndConversationInputEndsTheOffer) {
    conversation->Interact();
    Quarters(1);
    Input().InputGetButtonDownDelegate = [](const std::string& name) {
        return name == "EndConversation";
    };
    // One frame with the input held is enough to end the offer, without an option being run.
    Quarters(1);
    Input().InputGetButtonDownDelegate = nullptr;
    EXPECT_FALSE(Input().IsInConversation());
    EXPECT_EQ(State(), GameState::Normal);
}

/// A conversation as the game's content writes it.
class AuthoredConversationTest : public CoreTest {
protected:
    AuthoredConversationTest() {
        speechManager->scrollNarration = false;
        AddScene("Gate", [](Platform::Scene& scene) {
            Platform::ContentAccess access;
            access.types = &Platform::TypeRegistry::Global();
            // The options name their lists by path, as in Guard/Ask, and the lists are written
            // below them as children. Building the trees has to resolve these paths to the
            // components.
            auto document = Platform::ReadObjectTrees(R"(
- name: Guard
  Conversation:
    isTimed: true
    timer: 8
    defaultOption: 1
    options:
      - {ID: 1, label: 通してくれ, lineID: 12, dialogueOption: Guard/Ask}
      - {ID: 2, label: さようなら, conversationAction: Stop, autoTurnOff: true, dialogueOption: Guard/Leave}
  children:
    - name: Ask
      DialogueOption:
        actions:
          - ActionSpeech: {messageText: だめだ。}
    - name: Leave
      DialogueOption:
        actions:
          - ActionSpeech: {messageText: 気をつけて。}
)",
                                                      "scenes/gate.yaml", access);
            for (auto& root : Platform::BuildObjectTrees(*document, access, false)) {
                scene.AddRoot(std::move(root));
            }
        });
        Start("Gate");
        Step(6);
    }
};

TEST_F(AuthoredConversationTest, OptionsNameTheirListsAndTimeOutToTheDefault) {
    auto* conversation = runtime().FindComponents<Conversation>().front();
    ASSERT_EQ(conversation->options.size(), 2u);
    EXPECT_EQ(conversation->options[0].dialogueOption->Owner().name, "Ask");
    EXPECT_EQ(conversation->options[1].conversationAction, ConversationAction::Stop);
    // No option has been chosen yet, which is marked by -1.
    EXPECT_EQ(conversation->lastOption, -1);
    conversation->Interact();
    // 34 quarters are 8.5 seconds, just past the timer of 8. The default index 1 is the second
    // option, which also turns itself off when it runs.
    fixture.Step(34, 0.25);
    std::shared_ptr<Speech> said = KickStarter::dialog()->GetLatestSpeech();
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->FullText(), "気をつけて。") << "the default, slot 1 of all options";
    EXPECT_FALSE(conversation->options[1].isOn) << "a once-only option";
}

TEST_F(AuthoredConversationTest, AnAnswerScrollsPausesAtItsWaitTokenAndIsSkippedInTheSecondLanguage) {
    speechManager->scrollNarration = true;
    speechManager->textScrollSpeed = 8.0f;
    speechManager->allowSpeechSkipping = true;
    speechManager->languages = {"日本語", "English"};
    // Both languages carry their own wait token. The full text leaves it out, while the scrolling
    // text stops there until the player skips.
    SpeechLine line(30, "Gate", "Ask", "だめだ。[wait]帰れ。", 2, Tovel_TextType::Speech, false);
    line.translationText = {"No.[wait]Go home."};
    speechManager->lines.push_back(line);
    speechManager->searchAudioFiles = false;
    Options::SetLanguage(1);
    auto* conversation = runtime().FindComponents<Conversation>().front();
    auto* say = static_cast<ActionSpeech*>(conversation->options[0].dialogueOption->actions[0].get());
    say->messageText = "だめだ。[wait]帰れ。";
    say->lineID = 30;
    // The action was changed after the scene had been built, so the list is initialised again
    // before it runs.
    conversation->options[0].dialogueOption->Initialise();
    conversation->Interact();
    conversation->RunOption(0);
    fixture.Step(8, 0.25);
    std::shared_ptr<Speech> answer = KickStarter::dialog()->GetLatestSpeech();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->FullText(), "No.Go home.");
    EXPECT_TRUE(answer->IsPaused()) << "held at the wait token";
    EXPECT_EQ(answer->displayText, "No.");
    PlayerInput& input = *KickStarter::playerInput();
    input.InputGetButtonDownDelegate = [](const std::string& name) {
        return name == "SkipSpeech";
    };
    // The input is held for a single frame, which releases the pause. The three seconds after it
    // let the rest of the line scroll in.
    fixture.Step(1, 0.25);
    input.InputGetButtonDownDelegate = nullptr;
    EXPECT_FALSE(answer->IsPaused()) << "the skip input continues past it";
    fixture.Step(12, 0.25);
    EXPECT_EQ(answer->displayText, "No.Go home.");
}

} // namespace
