/*
 * Covers the support code around the game: debug logging, hooks for outside tools, values derived
 * by the settings, packed arrays, manager packages and the safe area. The logging tests follow a
 * message from its caller through the OnDebugLog listeners to the printed log, with Expect called
 * before the line is due. Tests on CoreTest share the fixture's settings, managers and log, while
 * the plain ones build their own settings and, where they use one, their own runtime.
 */
#include "actions/action_list.h"
#include "actions/library/flow/wait_actions.h"
#include "core/core_fixture.h"
#include "core/integrations.h"
#include "core/kick_starter.h"
#include "core/managers/manager_package.h"
#include "core/tovel_debug.h"
#include "core/tovel_screen.h"
#include "core/vund_game.h"
#include "platform/device/device_service.h"
#include "platform/render/render_service.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "save/constant_id.h"
#include "save/serializer.h"
#include "world/characters/player.h"

#include <thread>

using namespace Tovel;
using Platform::LogLevel;
using Tovel::Testing::CoreTest;

TEST_F(CoreTest, TheLogLevelDecidesWhatIsPrintedWhileListenersSeeEverything) {
    AddScene("Title");
    Start("Title");
    std::vector<std::pair<std::string, bool>> offered;
    // A listener's return value becomes the printed text, so this one hands the message back
    // unchanged and only notes whether it will be displayed.
    EventManager::OnDebugLog->Subscribe(
        [&offered](const std::string& message, DebugLogType, Platform::Object*, bool isDisplayed) {
            offered.emplace_back(message, isDisplayed);
            return message;
        });
    settings->showDebugLogs = ShowDebugLogs::OnlyWarningsOrErrors;
    // Part of the line is enough for a match, as the printed one goes on with the logger's
    // signature.
    fixture.log.Expect(LogLevel::Warning, "loud");
    TovelDebug::Log("quiet");
    TovelDebug::LogWarning("loud");
    settings->showDebugLogs = ShowDebugLogs::Never;
    TovelDebug::LogError("silent");
    // All three messages are offered whatever the level. The level decides only the flag: it rules
    // out the plain message at first, and under Never even the error.
    EXPECT_EQ(offered, (std::vector<std::pair<std::string, bool>>{
                           {"quiet", false}, {"loud", true}, {"silent", false}}));
    EXPECT_FALSE(fixture.log.Contains("quiet"));
    EXPECT_FALSE(fixture.log.Contains("silent"));
    EXPECT_TRUE(fixture.log.Contains("loud\n\n -> Tovel debug logger"));
}

TEST_F(CoreTest, TheLastListenersAnswerIsPrinted) {
    AddScene("Title");
    Start("Title");
    std::vector<std::string> given;
    EventManager::OnDebugLog->Subscribe(
        [&given](const std::string& message, DebugLogType, Platform::Object*, bool) {
            given.push_back(message);
            return std::string("first");
        });
    EventManager::OnDebugLog->Subscribe(
        [&given](const std::string& message, DebugLogType, Platform::Object*, bool) {
            given.push_back(message);
            return std::string("second");
        });
    fixture.log.Expect(LogLevel::Warning, "second");
    TovelDebug::LogWarning("original");
    // The second listener is given the caller's text and not the first one's answer. Answers are
    // not chained, and the last one simply replaces what is printed.
    EXPECT_EQ(given, (std::vector<std::string>{"original", "original"}));
    EXPECT_FALSE(fixture.log.Contains("first"));
}

TEST_F(CoreTest, ListenersHearTheFrameworksOwnWarningsWithTheContextTheCallerGave) {
    AddScene("Title");
    Start("Title");
    std::vector<std::pair<std::string, Platform::Object*>> heard;
    EventManager::OnDebugLog->Subscribe(
        [&heard](const std::string& message, DebugLogType, Platform::Object* context, bool) {
            heard.emplace_back(message, context);
            return message;
        });
    auto& door = Platform::SceneObject::Create("Door");
    auto& list = door.AddComponent<ActionList>();
    // A disabled object makes Interact refuse to run and warn, which gives a message raised by the
    // list code itself. That code passes the list as context, so listeners receive it.
    door.SetActive(false);
    fixture.log.Expect(LogLevel::Warning, "Cannot run ActionList 'Door' because its GameObject is disabled!");
    list.Interact();
    ASSERT_EQ(heard.size(), 1u) << "a warning of the lists reaches the listeners";
    EXPECT_EQ(heard[0].second, &list);

    ActionComment comment;
    fixture.log.Expect(LogLevel::Warning, "about the door\n(From Action 'ActionList: Comment')");
    // The same list is passed here together with an action. The printed line gains the action's
    // suffix and keeps the link to Door, while listeners get a null context.
    TovelDebug::LogWarning("about the door", &list, &comment);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].second, nullptr) << "the list links the printed line, not what listeners are given";
    EXPECT_EQ(fixture.log.Messages().back().context, "Door");

    fixture.log.Expect(LogLevel::Warning, "The object 'Door' was not saved because it has no ConstantID");
    // Without a ConstantID the answer is 0, and the warning takes the same route through the
    // listeners as the others.
    EXPECT_EQ(Serializer::GetConstantID(&door), 0);
    ASSERT_EQ(heard.size(), 3u) << "a warning of the save records reaches them too";
    EXPECT_NE(heard[2].first.find("'Door' was not saved"), std::string::npos);
}

TEST_F(CoreTest, HooksForAbsentOutsideToolsAnswerEmptyAndSayWhatIsMissing) {
    AddScene("Title");
    Start("Title");
    auto& door = Platform::SceneObject::Create("Door");
    EXPECT_FALSE(PlayMakerIntegration::IsDefinePresent());
    EXPECT_FALSE(PlayMakerIntegration::HasFSM(&door));
    // The write is accepted silently and lost, so the read that follows gives 0 instead of 3.
    PlayMakerIntegration::SetInt("Count", 3);
    EXPECT_EQ(PlayMakerIntegration::GetInt("Count"), 0) << "a write has nowhere to go";
    EXPECT_EQ(PlayMakerIntegration::GetString("Name"), "");
    EXPECT_EQ(PlayMakerIntegration::GetSceneObject("Target"), nullptr);

    EXPECT_FALSE(FaceFXIntegration::IsDefinePresent());
    fixture.log.Expect(LogLevel::Warning,
                       "The 'FaceFXIsPresent' preprocessor define must be declared in the Player Settings.");
    // The hook warns about the missing define before a null argument could matter.
    FaceFXIntegration::Stop(nullptr);

    door.AddComponent<UltimateFPSIntegration>();
    fixture.log.Expect(LogLevel::Error, "'UltimateFPSIsPresent'");
    // The component reports from its frame and not on being added, which is why the error can
    // still be registered after AddComponent.
    Step();
}

TEST_F(CoreTest, MessagesFromAnotherThreadWaitForTheMainThread) {
    AddScene("Title");
    Start("Title");
    std::thread::id listenedOn;
    std::vector<std::string> heard;
    EventManager::OnDebugLog->Subscribe(
        [&listenedOn, &heard](const std::string& message, DebugLogType, Platform::Object*, bool) {
            listenedOn = std::this_thread::get_id();
            heard.push_back(message);
            return message;
        });
    // The action is shared with the worker by reference and has to outlive it. It also stays alive
    // until the frame that prints the message naming it.
    ActionComment comment;
    std::thread worker([&comment] {
        TovelDebug::LogWarning("from the save worker");
        TovelDebug::LogWarning("about an action", nullptr, &comment);
    });
    // Joining first means both messages have been sent before the log is checked. Their absence
    // then shows that they are waiting and not that the worker was slow.
    worker.join();
    EXPECT_FALSE(fixture.log.Contains("from the save worker"));
    fixture.log.Expect(LogLevel::Warning, "from the save worker");
    fixture.log.Expect(LogLevel::Warning, "about an action\n(From Action 'ActionList: Comment')");
    // The frame delivers the waiting messages in the order they were sent, and the listener runs
    // on this thread.
    Step();
    EXPECT_EQ(listenedOn, std::this_thread::get_id());
    EXPECT_EQ(heard, (std::vector<std::string>{"from the save worker", "about an action"}))
        << "listeners get the message as given, without the action's line";
}

TEST(SavePrefix, IsTheFolderBeforeTheLastPartOfTheDataPathOrItsOnlyPart) {
    struct Case {
        std::string dataFolder;
        std::string expected;
    };
    // In the first path the last part is "saves" and the folder before it is "Quorrin". The bare
    // "Quorrin" has nothing before it and stands for itself.
    for (const Case& each :
         {Case{"/home/me/Quorrin/saves", "Quorrin"}, Case{"a/b/c", "b"}, Case{"Quorrin", "Quorrin"}}) {
        Platform::RuntimeOptions options;
        Platform::MemoryFileSystem files;
        // The runtime is given the file system by pointer, so the file system is declared first
        // and destroyed after it. Being in memory, it leaves the paths in the cases untouched on
        // disk.
        options.files = &files;
        options.dataFolder = each.dataFolder;
        Platform::Runtime runtime(options);
        SettingsManager settings;
        EXPECT_EQ(settings.SavePrefix(), each.expected) << each.dataFolder;
        // Once the prefix has been asked for, the field holds the same text.
        EXPECT_EQ(settings.saveFileName, each.expected);
    }
}

TEST_F(CoreTest, ANewDefaultPlayerIsMarkedAsTheDefault) {
    settings->playerSwitching = PlayerSwitching::Allow;
    std::unique_ptr<Platform::SceneObject> first = Platform::MakeTemplate("First");
    std::unique_ptr<Platform::SceneObject> second = Platform::MakeTemplate("Second");
    Player& firstPlayer = first->AddComponent<Player>();
    Player& secondPlayer = second->AddComponent<Player>();
    // Each entry gives an ID, a template and whether it is the default. Entry 1 has no template,
    // yet it is not filled: the unknown player is appended with ID 2.
    settings->players = {{0, &firstPlayer, true}, {1, nullptr, false}};
    settings->SetDefaultPlayer(&secondPlayer);
    ASSERT_EQ(settings->players.size(), 3u);
    EXPECT_EQ(settings->players[2].ID, 2);
    EXPECT_EQ(settings->GetDefaultPlayer(false), &secondPlayer);
    EXPECT_EQ(settings->GetDefaultPlayerID(), 2);
    // This player is already listed, so only the default moves, from ID 2 back to 0, and the list
    // stays at three entries.
    settings->SetDefaultPlayer(&firstPlayer);
    EXPECT_EQ(settings->players.size(), 3u);
    EXPECT_EQ(settings->GetDefaultPlayerID(), 0);
    EXPECT_EQ(settings->GetEmptyPlayerID(), 1);
}

TEST_F(CoreTest, ANewPlayerEntryTakesAnIDNoEntryHasWhateverTheirOrder) {
    settings->playerSwitching = PlayerSwitching::Allow;
    std::unique_ptr<Platform::SceneObject> made = Platform::MakeTemplate("Made");
    Player& madePlayer = made->AddComponent<Player>();
    // The order matters: adding one to the last entry's ID would give 2, which the first entry
    // already has. The new entry must get 3, the first number free after 0, 1 and 2.
    settings->players = {{2, nullptr, false}, {0, nullptr, true}, {1, nullptr, false}};
    // The IDs come back sorted, whatever order the entries are in.
    EXPECT_EQ(settings->GetPlayerIDArray(), (std::vector<int>{0, 1, 2}));
    settings->SetDefaultPlayer(&madePlayer);
    ASSERT_EQ(settings->players.size(), 4u);
    EXPECT_EQ(settings->players[3].ID, 3);
    EXPECT_EQ(settings->GetDefaultPlayerID(), 3);
}

TEST_F(CoreTest, TheInputListNamesWhatTheSettingsNeedOnceEach) {
    // With a touch screen the list starts at ToggleCursor, leaving out the interaction buttons and
    // cursor axes that mouse and keyboard add below.
    settings->inputMethod = InputMethod::TouchScreen;
    EXPECT_EQ(
        settings->GetInputList(),
        "\nToggleCursor (Button)\nFlashHotspots (Button)\nEndCutscene (Button)\nEndConversation (Button)");

    settings->inputMethod = InputMethod::MouseAndKeyboard;
    settings->movementMethod = MovementMethod::FirstPerson;
    speechManager->allowSpeechSkipping = true;
    settings->activeInputs.emplace_back().inputName = "Map";
    // This second input is left without a name and adds no line, so "Map" is the only active input
    // in the list.
    settings->activeInputs.emplace_back();
    // This adds the DialogueOption line, which stands for nine buttons in a single entry.
    settings->runConversationsWithKeys = true;
    EXPECT_EQ(
        settings->GetInputList(),
        "\nInteractionA (Button)\nInteractionB (Button)\nCursorHorizontal (Axis)\nCursorVertical (Axis)"
        "\nToggleCursor (Button)\nHorizontal (Axis)\nVertical (Axis)\nRun (Button/Axis)\nToggleRun (Button)"
        "\nJump (Button)\nMouse ScrollWheel (Axis)\nFlashHotspots (Button)\nSkipSpeech (Button)"
        "\nEndCutscene (Button)\nEndConversation (Button)\nMap (Button)\nDialogueOption[1-9] (Buttons)")
        << "the cursor axes that first person needs are listed already";

    settings->movementMethod = MovementMethod::PointAndClick;
    settings->inputMethod = InputMethod::TouchScreen;
    settings->interactionMethod = Tovel_InteractionMethod::ChooseInteractionThenHotspot;
    settings->allowDefaultinteractions = true;
    cursorManager->allowMainCursor = true;
    cursorManager->allowWalkCursor = true;
    // Speech skipping, the active inputs and the conversation keys are still set from the step
    // before. Only the stretch that the new settings bring in is searched for, and the whole list
    // is printed if it is not found.
    std::string list = settings->GetInputList();
    EXPECT_NE(list.find("\nCycleCursors (Button)\nCycleCursorsBack (Button)\nDefaultInteraction (Button)"
                        "\nIcon_Walk (Button)\nFlashHotspots (Button)"),
              std::string::npos)
        << list;
}

TEST_F(CoreTest, PlayerTemplatesMatchWhenTheyShareTheFirstOnesAnimationEngine) {
    std::unique_ptr<Platform::SceneObject> first = Platform::MakeTemplate("First");
    std::unique_ptr<Platform::SceneObject> second = Platform::MakeTemplate("Second");
    Player& firstPlayer = first->AddComponent<Player>();
    Player& secondPlayer = second->AddComponent<Player>();
    // The first entry that has a template, ID 1, sets the engine that later ones are compared
    // with. Entry 0 has none, and neither sets the engine nor counts as a mismatch.
    settings->players = {{0, nullptr, false}, {1, &firstPlayer, true}, {2, &secondPlayer, false}};
    EXPECT_TRUE(settings->DoPlayerAnimEnginesMatch()) << "an entry without a template is passed over";
    secondPlayer.animationEngine = AnimationEngine::StateMachine;
    EXPECT_FALSE(settings->DoPlayerAnimEnginesMatch());
}

TEST(ConstantIDArrays, PackAndUnpack) {
    EXPECT_EQ(ConstantID::ArrayToString(std::vector<int>{3, 14}), "3|14");
    EXPECT_EQ(ConstantID::ArrayToString(std::vector<int>{}), "");
    EXPECT_EQ(ConstantID::ArrayToString(std::vector<bool>{true, false}), "True|False");
    EXPECT_EQ(ConstantID::ArrayToString(std::vector<float>{0.5f, 2.0f}), "0.5|2");
    std::string packed = ConstantID::ArrayToString(std::vector<std::string>{"a:b", "c"});
    // The colon is replaced by a token when packed and put back when unpacked, so text containing
    // one survives the round trip.
    EXPECT_EQ(packed, "a*COLON*b|c");
    EXPECT_EQ(ConstantID::StringToStringArray(packed), (std::vector<std::string>{"a:b", "c"}));
    // Booleans are read leniently: "x" counts as true, where the same piece makes the integer
    // version below return nothing at all.
    EXPECT_EQ(ConstantID::StringToBoolArray("True|False|x"), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(ConstantID::StringToIntArray("3|14"), (std::vector<int>{3, 14}));
    EXPECT_EQ(ConstantID::StringToIntArray("3|x"), std::nullopt) << "one bad piece fails the whole call";
    EXPECT_EQ(ConstantID::StringToIntArray(""), std::nullopt);
    // Here the separator itself is part of the text, so "|" has to be escaped along with ":" to
    // come back intact.
    EXPECT_EQ(VundGame::PrepareStringForLoading(VundGame::PrepareStringForSaving("a|b:c")), "a|b:c");
}

TEST(SettingsDerivedValues, MayDifferFromTheFieldOfTheSameName) {
    SettingsManager settings;
    // Context sensitive interaction overrules the inventory field: Multiple is stored, yet the
    // getter answers Single.
    settings.interactionMethod = Tovel_InteractionMethod::ContextSensitive;
    settings.inventoryInteractions = InventoryInteractions::Multiple;
    EXPECT_EQ(settings.GetInventoryInteractions(), InventoryInteractions::Single);

    // A touch screen has no cursor to hover with, so CursorOverHotspot is answered as
    // ClickOnHotspot. The field itself is not changed, and once offsetTouchCursor provides a
    // cursor that can be dragged, the getter gives the stored choice again.
    settings.inputMethod = InputMethod::TouchScreen;
    settings.seeInteractions = SeeInteractions::CursorOverHotspot;
    EXPECT_EQ(settings.GetSeeInteractions(), SeeInteractions::ClickOnHotspot);
    EXPECT_FALSE(settings.MouseOverForInteractionMenu());
    EXPECT_FALSE(settings.CanUseCursor());
    settings.offsetTouchCursor = true;
    EXPECT_EQ(settings.GetSeeInteractions(), SeeInteractions::CursorOverHotspot);
    EXPECT_TRUE(settings.CanDragCursor());

    // Dragging and dropping items takes precedence over the right-click choice, so ExaminesItem is
    // answered as DoesNothing.
    settings.inventoryDragDrop = true;
    settings.rightClickInventory = RightClickInventory::ExaminesItem;
    EXPECT_EQ(settings.GetRightClickInventory(), RightClickInventory::DoesNothing);

    settings.forceAspectRatio = true;
    settings.wantedAspectRatio = 1.5f;
    // The call has to come before the two checks below it. By then the plain flag has been turned
    // into the Fixed enforcement and cleared.
    EXPECT_EQ(settings.AspectRatio(), 1.5f);
    EXPECT_EQ(settings.aspectRatioEnforcement, AspectRatioEnforcement::Fixed);
    EXPECT_FALSE(settings.forceAspectRatio);
}

TEST(SettingsDerivedValues, ItemsCycledWithInteractionsCannotBeSelected) {
    Platform::RuntimeOptions options;
    Platform::MemoryFileSystem files;
    options.files = &files;
    Platform::Runtime runtime(options);
    ::Testing::LogGuard log;
    SettingsManager settings;
    settings.interactionMethod = Tovel_InteractionMethod::ChooseHotspotThenInteraction;
    settings.selectInteractions = SelectInteractions::CyclingCursorAndClickingHotspot;
    // Cycling the inventory along with the interactions uses up the click that would select an
    // item, so neither selecting nor giving is possible.
    settings.cycleInventoryCursors = true;
    EXPECT_FALSE(settings.CanSelectItems(false));
    EXPECT_FALSE(settings.CanGiveItems());
    log.Expect(LogLevel::Warning, "Inventory items cannot be selected with this combination of settings");
    // The argument only decides whether the refusal is logged. The call with false above gives the
    // same answer without a warning.
    EXPECT_FALSE(settings.CanSelectItems(true));
}

TEST_F(CoreTest, APackageWritesOnlyItsSetManagersIntoTheReferences) {
    ManagerPackage package;
    package.name = "Quorrin managers";
    SettingsManager otherSettings;
    MenuManager otherMenus;
    package.settingsManager = &otherSettings;
    package.menuManager = &otherMenus;
    // Only two of the managers are set, which is not enough to count as fully assigned. The
    // message after assigning counts those two.
    EXPECT_FALSE(package.IsFullyAssigned());
    package.AssignManagers();
    EXPECT_TRUE(fixture.log.Contains("Quorrin managers - (2) Managers assigned."));
    EXPECT_EQ(references->settingsManager.Get(), &otherSettings);
    // A manager left null in the package does not clear the reference, which still points at the
    // fixture's own speech manager.
    EXPECT_EQ(references->speechManager.Get(), speechManager.get()) << "unset ones stay";
}

TEST_F(CoreTest, TheSafeAreaIsTheDevicesOnlyWhenTheSettingsRelyOnIt) {
    Platform::FakeDevice device;
    // The area starts at y 40 and is 640 high. On the 720 high screen set below, that leaves 40
    // free at each end, as 40 + 640 = 680.
    device.safeArea.area = {0, 40, 1280, 640};
    Platform::DeviceService::Install(runtime(), device.Services());
    Platform::RenderService::Get().SetScreenSize({1280, 720});
    settings->relyOnSafeArea = true;
    EXPECT_EQ(TovelScreen::safeArea().y, 40.0f);
    settings->relyOnSafeArea = false;
    // Without the setting the device's area is ignored and the whole screen is returned, so y goes
    // from 40 to 0 and the height is the full 720.
    Platform::Rect whole = TovelScreen::safeArea();
    EXPECT_EQ(whole.y, 0.0f);
    EXPECT_EQ(whole.height, 720.0f);
    EXPECT_EQ(TovelScreen::width(), 1280);
}
