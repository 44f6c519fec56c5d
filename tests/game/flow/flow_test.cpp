/*
 * Drives the game's flow around play: launch and splash, title, credits, result screen, autosave
 * and debug menu. A test usually registers scenes and global variables, starts a scene, adds the
 * component under test to a fresh object, then steps frames and reads back the active scene,
 * files, alphas or save counts. Components whose fields must be filled first sit on an inactive
 * object that is switched on afterwards. The parts meet through shared framework state, namely
 * global variables, events and the save system. Messages a test provokes are declared on the log,
 * so wording and number of reports are part of what is checked.
 */
#include "game/flow/auto_save_controller.h"
#include "game/flow/credit_controller.h"
#include "game/flow/debugging/debug_menu_manager.h"
#include "game/flow/debugging/debug_setting.h"
#include "game/flow/language_setting.h"
#include "game/flow/preload_scene.h"
#include "game/flow/preload_splash.h"
#include "game/flow/result_controller.h"
#include "game/flow/title_buttons.h"
#include "game/flow/title_manager.h"
#include "game/services/fade_canvas.h"
#include "game/services/services_fixture.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/scene_changer.h"
#include "core/state_handler.h"
#include "data/inventory/inv_item.h"
#include "data/local_variables.h"
#include "data/runtime_inventory.h"
#include "data/runtime_variables.h"
#include "data/variables/gvar.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_button.h"
#include "interface/player_menus.h"
#include "platform/device/push_client.h"
#include "platform/input/input_service.h"
#include "platform/render/render_service.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"
#include "save/save_file_handler.h"
#include "save/save_system.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Quorrin::Testing {
namespace {

using Platform::LogLevel;

class FlowTest : public ServicesTest {
protected:
    // Returns the shared variable itself, so that a test can also raise change events with it.
    // Tests call this before Start, so the scene begins with the variable in place.
    std::shared_ptr<Tovel::GVar> AddGlobal(int id, const std::string& label, Tovel::VariableType type,
                                           int value) {
        auto variable = std::make_shared<Tovel::GVar>();
        variable->id = id;
        variable->label = label;
        variable->type = type;
        variable->val = value;
        variablesManager->vars.push_back(variable);
        return variable;
    }

    /// A launch component whose own launch never runs: its object is inactive.
    PreLoadScene& IdleLaunch() {
        // The object is switched off before the component is added. In the other order the launch
        // could begin by itself and touch the autosave the test is preparing; the tests call
        // OnFail by hand instead.
        Platform::SceneObject& object = Object("Launch");
        object.SetActive(false);
        return object.AddComponent<PreLoadScene>();
    }

    // The name is asked of the save handler because it depends on the active profile, so the tests
    // write to the very file the game would use.
    std::string AutosaveFile() {
        return Tovel::SaveSystem::SaveFileHandler()->SlotFileName(PreLoadScene::AutosaveSlot,
                                                                  Tovel::Options::GetActiveProfileID());
    }
};

TEST_F(FlowTest, AnAutosaveThatFailsToLoadIsKeptAsideBeforeANewOneIsWritten) {
    AddScene("Launch");
    Start("Launch");
    auto& launch = IdleLaunch();
    std::string slot = AutosaveFile();
    fixture.files.WriteAtomic(slot, "damaged");
    // With ".bad" already taken, the damaged slot has to move to the next free name, ".bad1". Both
    // kept files are then compared by content, to show that neither replaced the other.
    fixture.files.WriteAtomic(slot + ".bad", "older damage");

    fixture.log.Expect(LogLevel::Warning, "kept as");
    launch.OnFail(0);
    Step(2);
    EXPECT_EQ(fixture.files.Read(slot + ".bad1").bytes, "damaged") << "a kept file is never overwritten";
    EXPECT_EQ(fixture.files.Read(slot + ".bad").bytes, "older damage");
    ASSERT_TRUE(fixture.files.Exists(slot));
    EXPECT_NE(fixture.files.Read(slot).bytes, "damaged") << "a new autosave takes the slot";
}

TEST_F(FlowTest, AnAutosaveThatCannotBeMovedAsideIsNeverSavedOver) {
    AddScene("Launch");
    Start("Launch");
    auto& launch = IdleLaunch();
    Step(3);
    std::string slot = AutosaveFile();
    fixture.files.WriteAtomic(slot, "a good save behind a lasting read error");
    int failures = 0;
    // Subscribed before the failed load is reported, so the count of 1 at the end covers the whole
    // course: the failed move raises no save failure, only the refused save does.
    Tovel::EventManager::OnFailSaving->Subscribe([&failures](int) { ++failures; });

    // A folder that takes no renames, as a read-only one would; then it takes them again.
    fixture.files.failWrites = true;
    fixture.log.Expect(LogLevel::Error, "stays as it is");
    launch.OnFail(0);
    // Writing works again before the save is attempted. The refusal must therefore come from what
    // the launch remembered about this slot, and not from the file system.
    fixture.files.failWrites = false;
    fixture.log.Expect(LogLevel::Warning, "kept as it is until the next run");
    Tovel::SaveSystem::SaveAutoSave();
    Step(2);
    EXPECT_EQ(fixture.files.Read(slot).bytes, "a good save behind a lasting read error");
    EXPECT_FALSE(fixture.files.Exists(slot + ".bad"));
    EXPECT_EQ(failures, 1) << "the refused save is reported, so that the player hears of it";
}

TEST_F(FlowTest, ASplashPictureCoversTheScreenUnlessEitherHasNoArea) {
    struct Case {
        Platform::Vector2 size;
        Platform::Vector2Int screen;
        float scale;
    };
    // The scale is the larger of the height and width ratios. 360x780 on 720x1560 gives 2 both
    // ways; 720x720 gives 1 across and about 2.17 down, and the larger one covers the screen. A
    // picture or screen without area would mean a division by zero or a scale of 0, so the scale
    // stays 1.
    for (const Case& c : std::vector<Case>{{{360, 780}, {720, 1560}, 2.0f},
                                           {{720, 720}, {720, 1560}, 1560.0f / 720.0f},
                                           {{0, 780}, {720, 1560}, 1.0f},
                                           {{360, 780}, {0, 0}, 1.0f}}) {
        Platform::RenderService::Get().SetScreenSize(c.screen);
        AddScene("Launch");
        Start("Launch");
        Platform::SceneObject& canvas = Object("Splash");
        canvas.AddComponent<Platform::RectTransform>();
        canvas.AddComponent<Platform::Canvas>();
        // The canvas gets a frame to itself, so that the picture's first frame meets a canvas
        // already in place.
        Step();
        Platform::SceneObject& picture = Object("Picture");
        picture.SetParent(&canvas);
        // The size is set before SplashImage is added, so the component finds the final size when
        // it computes its scale.
        picture.AddComponent<Platform::RectTransform>().sizeDelta = c.size;
        picture.AddComponent<Platform::UiImage>();
        picture.AddComponent<SplashImage>();
        Step();
        EXPECT_FLOAT_EQ(picture.GetTransform().LocalScale().x, c.scale) << c.size.x << " on " << c.screen.x;
        EXPECT_FLOAT_EQ(picture.GetTransform().LocalScale().y, c.scale);
    }
}

/// A splash of two logos and two panels of 2 s each, with the default delays and fades.
class SplashTest : public FlowTest {
protected:
    SplashTest() {
        settings->assumeInputsDefined = true;
        // Installs the input service and keeps its state, into which the tests feed touches.
        input = &Platform::InputService::Install(runtime()).state;
        AddScene("Launch");
        Start("Launch");
        Platform::SceneObject& object = Object("Splash");
        // The object stays inactive until both rows and the loop are filled. The splash hides its
        // pictures when it comes alive, before ShowSplash runs, so a picture added later would
        // miss that.
        object.SetActive(false);
        splash = &object.AddComponent<PreloadSplash>();
        for (std::vector<PreloadSplash::SplashImage>* row : {&splash->splashs, &splash->explanations}) {
            for (int i = 0; i < 2; ++i) {
                row->push_back({&Picture(), 2.0f});
            }
        }
        splash->noriveLoop = &Picture();
        object.SetActive(true);
    }

    Platform::UiImage& Picture() {
        Platform::SceneObject& picture = Object("Picture");
        picture.AddComponent<Platform::RectTransform>();
        return picture.AddComponent<Platform::UiImage>();
    }

    /// The alphas of the two logos, the two panels and the loop, in that order.
    std::vector<float> Alphas() const {
        std::vector<float> alphas;
        for (const std::vector<PreloadSplash::SplashImage>* row : {&splash->splashs, &splash->explanations}) {
            for (const PreloadSplash::SplashImage& entry : *row) {
                alphas.push_back(entry.splashImage->color.a);
            }
        }
        alphas.push_back(splash->noriveLoop->color.a);
        return alphas;
    }

    // The clock is read before the task starts, so the times given to RunUntil count from the
    // splash's very beginning.
    void Begin() {
        begin = runtime().time.time;
        splash->StartTask(splash->ShowSplash());
    }

    /// Runs until `seconds` after the splash began.
    void RunUntil(double seconds) {
        // Runs whole frames and stops at the first one at or past the given time, so it can
        // overshoot by up to a frame. A time already past runs nothing, which is why the tests ask
        // for rising times.
        while (runtime().time.time - begin < seconds) {
            fixture.Step(1, 1.0 / 60.0);
        }
    }

    // Down and up carry the same pointer number and position, so the second event releases the
    // finger the first one put down.
    void Touch(Platform::InputEventKind kind) {
        input->Feed(Platform::InputEvent::Touch(kind, 1, {360, 780}));
    }

    // Neither pointer owns anything: the input state belongs to the installed service and the
    // splash to its scene object.
    Platform::InputState* input = nullptr;
    PreloadSplash* splash = nullptr;
    double begin = 0.0;
};

TEST_F(SplashTest, LogosComeInTurnThenThePanelsSwitchInFrontOfTheLoopAndOnlyTheEdgesFade) {
    using Shown = std::vector<float>;
    // Whole rows can be compared exactly because a picture at rest has an alpha of exactly 0 or 1.
    // During a fade the tests only check that the value lies between.
    EXPECT_EQ(Alphas(), (Shown{0, 0, 0, 0, 0})) << "every picture starts invisible";
    Begin();
    RunUntil(0.9);
    EXPECT_EQ(Alphas(), (Shown{0, 0, 0, 0, 0})) << "the start delay";
    // The start delay ends at 1 s and the fade in at 2 s, so 1.5 s lies half way and at 2.2 s the
    // first logo is fully up.
    RunUntil(1.5);
    EXPECT_GT(Alphas()[0], 0.0f);
    EXPECT_LT(Alphas()[0], 1.0f);
    RunUntil(2.2);
    EXPECT_EQ(Alphas(), (Shown{1, 0, 0, 0, 0}));
    // A tap 0.3 s into the display ends it at once; the finger, still down in that frame, makes the way
    // out a jump.
    RunUntil(2.3);
    Touch(Platform::InputEventKind::TouchDown);
    // A frame has to run between the two events so that the splash sees the finger down; fed
    // together, they could pass within a single frame.
    fixture.Step(1, 1.0 / 60.0);
    Touch(Platform::InputEventKind::TouchUp);
    RunUntil(2.4);
    EXPECT_EQ(Alphas(), (Shown{0, 0, 0, 0, 0}));
    // The second logo: in from 2.8, up for 2 s, out by 6.8; the panels begin a second later.
    RunUntil(3.3);
    EXPECT_GT(Alphas()[1], 0.0f);
    RunUntil(6.3);
    EXPECT_GT(Alphas()[1], 0.0f);
    EXPECT_LT(Alphas()[1], 1.0f) << "fading out";
    RunUntil(7.5);
    EXPECT_EQ(Alphas(), (Shown{0, 0, 0, 0, 0})) << "the pause before the panels";
    // The panels begin at 7.8 s. The first fades in until 8.8 and stands until 10.8, the second
    // stands until 12.8, and it leaves together with the loop by 13.8. The checks at 8.3, 10, 11,
    // 13.3 and 14 s each fall well inside one of these stretches.
    RunUntil(8.3);
    EXPECT_GT(Alphas()[2], 0.0f);
    EXPECT_LT(Alphas()[2], 1.0f) << "the first panel fades in";
    RunUntil(10.0);
    EXPECT_EQ(Alphas(), (Shown{0, 0, 1, 0, 1}));
    RunUntil(11.0);
    EXPECT_EQ(Alphas(), (Shown{0, 0, 0, 1, 1})) << "panels switch without a fade";
    RunUntil(13.3);
    EXPECT_FALSE(splash->SplashEnd());
    EXPECT_GT(Alphas()[3], 0.0f) << "the last panel fades out with the loop";
    EXPECT_LT(Alphas()[3], 1.0f);
    EXPECT_LT(Alphas()[4], 1.0f);
    RunUntil(14.0);
    EXPECT_TRUE(splash->SplashEnd());
    EXPECT_EQ(Alphas(), (Shown{0, 0, 0, 0, 0}));
}

TEST_F(SplashTest, AHeldPointerTurnsEveryFadeIntoAJumpAndSkipsOnlyThePauseBeforeThePanels) {
    using Shown = std::vector<float>;
    Touch(Platform::InputEventKind::TouchDown);
    // The press gets a frame of its own before the splash begins, so the splash meets a pointer
    // that is already held and not a fresh tap.
    fixture.Step(1, 1.0 / 60.0);
    Begin();
    // Without fades the first logo stands from 1 to 3 s and, after a pause of 0.5 s, the second
    // from 3.5 to 5.5. The panels follow directly, from 5.5 to 7.5 and from 7.5 to 9.5.
    RunUntil(1.1);
    EXPECT_EQ(Alphas(), (Shown{1, 0, 0, 0, 0}));
    RunUntil(2.9);
    EXPECT_EQ(Alphas()[0], 1.0f) << "a held pointer is no new tap: the logo stays its full time";
    RunUntil(3.2);
    EXPECT_EQ(Alphas(), (Shown{0, 0, 0, 0, 0})) << "the pause between the logos remains";
    RunUntil(3.7);
    EXPECT_EQ(Alphas(), (Shown{0, 1, 0, 0, 0}));
    // If the pause of 1 s before the panels were kept, nothing would be visible here until 6.5 s.
    RunUntil(5.7);
    EXPECT_EQ(Alphas(), (Shown{0, 0, 1, 0, 1}));
    RunUntil(7.7);
    EXPECT_EQ(Alphas(), (Shown{0, 0, 0, 1, 1}));
    RunUntil(9.7);
    EXPECT_TRUE(splash->SplashEnd());
    EXPECT_EQ(Alphas(), (Shown{0, 0, 0, 0, 0}));
}

TEST_F(FlowTest, AScrollSpeedIsTakenOnlyFromALanguageTheSwitchHas) {
    AddScene("Title");
    Start("Title");
    auto& language = Object("Language").AddComponent<LanguageSetting>();
    language.languageDatas = {{0, 20}, {1, 45}};
    language.ChangeTextSpeed(1);
    EXPECT_FLOAT_EQ(speechManager->textScrollSpeed, 45.0f);
    // Two entries make 0 and 1 the valid languages; 2 and -1 lie just outside at either end. Both
    // are reported and the speed of 45 from the earlier call stays.
    fixture.log.Expect(LogLevel::Warning, "No scroll speed is set for language 2");
    fixture.log.Expect(LogLevel::Warning, "No scroll speed is set for language -1");
    language.ChangeTextSpeed(2);
    language.ChangeTextSpeed(-1);
    EXPECT_FLOAT_EQ(speechManager->textScrollSpeed, 45.0f);
}

TEST_F(FlowTest, ACreditTextShowsItsLinesJoinedOrTheTextAsAuthored) {
    for (int id : {10, 11, 12}) {
        speechManager->lines.emplace_back(id, "", "", "text" + std::to_string(id), 1,
                                          Tovel::Tovel_TextType::Speech, false);
    }
    AddScene("Credits");
    Start("Credits");
    auto text = [this](const std::vector<int>& ids) {
        Platform::SceneObject& line = Object("Line");
        line.AddComponent<Platform::RectTransform>();
        line.AddComponent<Platform::UiText>().text = "as authored";
        line.AddComponent<CreditText>().textIDs = ids;
        // Hands out the address of the live string and not a copy, so the checks see what the
        // component has written by the end of the Step below.
        return &line.GetComponent<Platform::UiText>()->text;
    };
    const std::string* none = text({});
    const std::string* one = text({11});
    const std::string* three = text({10, 11, 12});
    Step();
    // Without IDs the authored text stays; one ID gives its line alone, and several are joined by
    // a slash with none at the end.
    EXPECT_EQ(*none, "as authored");
    EXPECT_EQ(*one, "text11");
    EXPECT_EQ(*three, "text10/text11/text12");
}

TEST_F(FlowTest, TheRollClimbsByItsAnchoredPositionWhichTheLayoutKeeps) {
    AddScene("Credits");
    Start("Credits");
    Platform::SceneObject& canvas = Object("Roll");
    canvas.AddComponent<Platform::RectTransform>();
    // The names hang under a canvas so that layout takes part in every frame. A climb written to a
    // position that layout recomputes would be lost.
    canvas.AddComponent<Platform::Canvas>();
    Platform::SceneObject& names = Object("Names");
    names.SetParent(&canvas);
    auto& rect = names.AddComponent<Platform::RectTransform>();
    rect.anchoredPosition = {0, -1500};
    auto& carrier = names.AddComponent<CreditCarryer>();
    carrier.delay = 1;
    carrier.duration = 2;
    carrier.lastLocalPosY = 200;
    // At 30 frames a second these 30 frames use up exactly the delay of 1 s. The next 30 reach the
    // middle of the 2 s climb, and the last 45 bring the time to 3.5 s, past its end at 3 s.
    fixture.Step(30, 1.0 / 30.0);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -1500.0f) << "it waits out its delay";
    fixture.Step(30, 1.0 / 30.0);
    EXPECT_GT(rect.anchoredPosition.y, -1500.0f);
    EXPECT_LT(rect.anchoredPosition.y, 200.0f);
    fixture.Step(45, 1.0 / 30.0);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 200.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 0.0f);
}

TEST_F(FlowTest, CreditsOpenedAtTheTitleReturnThereAndOthersGoOn) {
    AddScene("Title");
    AddScene("Credits", [](Platform::Scene&) {});
    AddScene("Result");
    // Here the credits are the first scene, so there is no title to return to and they lead on to
    // Result.
    Start("Credits");
    auto& credits = Object("Credits").AddComponent<CreditController>();
    credits.GoNextScene();
    Step(2);
    EXPECT_EQ(ActiveScene(), "Result");

    Start("Title");
    // Arriving from Title through the scene changer, and not by Start, is the one difference from
    // the first half, and it sends the same call back to Title.
    Tovel::KickStarter::sceneChanger()->ChangeScene("Credits", true, false, false);
    Step(2);
    ASSERT_EQ(ActiveScene(), "Credits");
    Object("Credits").AddComponent<CreditController>().GoNextScene();
    Step(2);
    EXPECT_EQ(ActiveScene(), "Title");
}

TEST_F(FlowTest, DestroyingTheCreditsSwitchesTheFrameworkBackOnEvenBeforeTheirFirstFrame) {
    AddScene("Credits");
    Start("Credits");
    Platform::SceneObject& early = Object("Early");
    early.AddComponent<CreditController>();
    // DestroyNow acts at once, before the controller has had a frame. Its teardown must therefore
    // leave the framework running even though the roll never began.
    Platform::DestroyNow(&early);
    EXPECT_TRUE(Tovel::KickStarter::stateHandler()->CanRun());

    Platform::SceneObject& rolling = Object("Rolling");
    rolling.AddComponent<CreditController>();
    Step(3);
    EXPECT_FALSE(Tovel::KickStarter::stateHandler()->CanRun()) << "the roll runs with the framework off";
    // Unlike DestroyNow, Destroy takes effect only as frames run, hence the steps before the
    // check.
    rolling.Destroy();
    Step(2);
    EXPECT_TRUE(Tovel::KickStarter::stateHandler()->CanRun());
}

/// The title on its cover, with the two menus it turns on (neither has a canvas) and its constants.
class TitleTest : public FlowTest {
protected:
    TitleTest() {
        // With these menus registered the title finds them by name. The tests that build a title
        // without them have to expect a warning about 'Dummy'.
        for (const char* name : {"Dummy", "TitleButtons"}) {
            auto menu = std::make_unique<Tovel::Menu>();
            menu->title = name;
            menuManager->menus.push_back(std::move(menu));
        }
        AddGlobal(6, "GameCleared", Tovel::VariableType::Boolean, 0);
        AddGlobal(2, "VKCount", Tovel::VariableType::Integer, 0);
        // Set to 1 so that the start leads to Terminal. Where this variable is missing, the game
        // begins with CutScene_Tutorial instead.
        AddGlobal(41, "TutorialDone", Tovel::VariableType::Boolean, 1);
        AddScene("Title");
        AddScene("Terminal");
        Start("Title");
    }

    TitleManager& MakeTitle(bool withMaximum = true) {
        Platform::SceneObject& cover = Object("Fade");
        group = &cover.AddComponent<Platform::CanvasGroup>();
        auto& fade = cover.AddComponent<FadeCanvas>();
        auto& constants = Object("Constants").AddComponent<Tovel::Variables>();
        // Without the maximum the constants object still exists but is empty, which tests the
        // lookup of the figure and not a missing reference.
        if (withMaximum) {
            constants.vars = {Integer(TitleManager::VK_MAX_ID, 6)};
        }
        Platform::SceneObject& object = Object("Title");
        // The title stays inactive until the cover and the constants are assigned, so that it
        // finds both when it comes alive.
        object.SetActive(false);
        auto& title = object.AddComponent<TitleManager>();
        title.fadeCanvas = &fade;
        title.constantVars = &constants;
        object.SetActive(true);
        return title;
    }

    // Adding 0.5 rounds to the nearest whole frame. A product that lands just below a whole
    // number, such as 17.999 for 18 frames, would otherwise lose one.
    void RunFor(double seconds) { fixture.Step(static_cast<int>(seconds * 60.0 + 0.5), 1.0 / 60.0); }

    Platform::CanvasGroup* group = nullptr;
};

TEST_F(TitleTest, TheStartIsTakenOnceOnlyAfterTheTimelineAndLeavesWhenTheCoverIsDark) {
    TitleManager& title = MakeTitle();
    Step();
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "the title starts covered";
    fixture.log.Expect(LogLevel::Error, "has no TitleButtonCanvas");
    // After 3 s the cover is gone but the timeline has not ended, so the click must be dropped. It
    // ends within the next 0.6 s, and only then does a click count.
    RunFor(3.0);
    title.OnStartButtonClicked();
    EXPECT_FALSE(title.CanPlay());
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "revealed, and nothing started";
    RunFor(0.6);
    ASSERT_TRUE(title.CanPlay());
    title.OnStartButtonClicked();
    // The second click comes in the same frame as the first. The event count at the end proves
    // that the pair led to a single scene change.
    title.OnStartButtonClicked();
    EXPECT_FALSE(title.CanPlay());
    // The cover takes about 2 s to darken: the scene is still Title after 1.9 s and has changed by
    // 2.2 s.
    RunFor(1.9);
    EXPECT_EQ(ActiveScene(), "Title") << "the change waits for the cover";
    fixture.log.Expect(LogLevel::Warning, "no fade texture");
    RunFor(0.3);
    EXPECT_EQ(ActiveScene(), "Terminal");
    EXPECT_EQ(std::count(events.begin(), events.end(), "BeforeChangeScene(Terminal)"), 1);
}

TEST_F(TitleTest, TheCreditsAreCompleteOnlyForAClearedGameWithEveryPoint) {
    struct Case {
        bool cleared;
        int points;
        bool withMaximum;
        bool complete;
    };
    // The maximum is 6. Each of the last three cases takes away one condition: a point, the
    // cleared flag, or the maximum itself. Without a maximum even 6 points do not count as
    // complete.
    for (const Case& c : std::vector<Case>{{true, 6, true, true},
                                           {true, 5, true, false},
                                           {false, 6, true, false},
                                           {true, 6, false, false}}) {
        Start("Title");
        // Both values are written after the scene has started and before the title is made, so the
        // title meets them from its first frame.
        Tovel::GlobalVariables::SetBooleanValue(TitleManager::VARIABLE_ID_GAME_CLEAR, c.cleared);
        Tovel::GlobalVariables::SetIntegerValue(TitleManager::VARIABLE_ID_VK_COUNT, c.points);
        if (!c.withMaximum) {
            fixture.log.Expect(LogLevel::Error, "no VK maximum");
        }
        TitleManager& title = MakeTitle(c.withMaximum);
        Step();
        EXPECT_EQ(title.IsClear(), c.cleared);
        EXPECT_EQ(title.IsAllVkCorrected(), c.complete)
            << c.cleared << " " << c.points << " " << c.withMaximum;
    }
}

TEST_F(TitleTest, APushCheckAnsweredOnAnotherThreadReachesOnlyATitleThatStillLives) {
    // The answer is held back until FinishCheck, which lets the title be destroyed while its check
    // is still open.
    device.pushClient.holdCheck = true;
    Platform::SceneObject& gone = MakeTitle().Owner();
    Step();
    Platform::DestroyNow(&gone);
    device.pushClient.result = Platform::PushCheckResult::Failed;
    // Joining at once makes the order certain: the answer has been given on the other thread
    // before the next frame runs on this one.
    std::thread([this] { device.pushClient.FinishCheck(); }).join();
    // Two frames give a forwarded answer time to arrive, so that the silence afterwards means
    // something.
    Step(2);
    EXPECT_FALSE(fixture.log.Contains("push messaging")) << "nobody is left to answer";

    MakeTitle();
    Step();
    // The result is still Failed from above. This time the title that asked is alive, so the same
    // answer ends in an error.
    std::thread([this] { device.pushClient.FinishCheck(); }).join();
    fixture.log.Expect(LogLevel::Error, "Could not resolve all push messaging dependencies: Failed");
    Step(2);
}

TEST_F(TitleTest, ControlsWithoutTheTitleSayWhyAndDoNothing) {
    Platform::SceneObject& controls = Object("Controls");
    controls.SetActive(false);
    auto& link = controls.AddComponent<LinkButton>();
    // The link does have an address, so if nothing opens, the missing title is the reason.
    link.linkURL = "https://quorrin.invalid/";
    auto& language = controls.AddComponent<LanguageSetting>();
    language.languageDatas = {{0, 20}, {1, 45}};
    controls.SetActive(true);
    // Coming alive gives one report although the object carries two controls. The two calls below
    // add one each, which is why the message is declared twice more.
    fixture.log.Expect(LogLevel::Error, "'Controls' has no title to answer to");
    Step();
    int before = Tovel::Options::GetLanguage();
    fixture.log.Expect(LogLevel::Error, "'Controls' has no title to answer to");
    fixture.log.Expect(LogLevel::Error, "'Controls' has no title to answer to");
    Platform::PointerEventData click;
    link.OnPointerClick(click);
    // Picks the language that is not active, 1 for 0 and otherwise 0, so that a change that went
    // through would show in the comparison.
    language.ChangeLanguage(before == 0 ? 1 : 0);
    EXPECT_TRUE(device.urlOpener.opened.empty());
    EXPECT_EQ(Tovel::Options::GetLanguage(), before);
}

TEST_F(TitleTest, ALinkWithoutAnAddressIsNotOfferedAndOpensNothing) {
    TitleManager& title = MakeTitle();
    // The game is marked as cleared, and the run below lasts until the title can play. With both
    // conditions met, only the missing address can keep the two buttons hidden.
    Tovel::GlobalVariables::SetBooleanValue(TitleManager::VARIABLE_ID_GAME_CLEAR, true);
    auto& canvas = Object("Buttons").AddComponent<TitleButtonCanvas>();
    canvas.SetTitleManager(&title);
    Platform::SceneObject& linkObject = Object("Link");
    auto& link = linkObject.AddComponent<LinkButton>();
    link.buttonCanvas = &canvas;
    Platform::SceneObject& butterflyObject = Object("Butterfly");
    butterflyObject.AddComponent<ButterflyButton>().buttonCanvas = &canvas;
    // SetTitleManager ties the canvas to the title but not the title to the canvas, so the title
    // still reports that it has none.
    fixture.log.Expect(LogLevel::Error, "has no TitleButtonCanvas");
    RunFor(3.6);
    ASSERT_TRUE(title.IsClear() && title.CanPlay());
    EXPECT_FALSE(linkObject.ActiveSelf());
    EXPECT_FALSE(butterflyObject.ActiveSelf());
    Platform::PointerEventData click;
    // The handler is called directly although the object is hidden, so the refusal has to come
    // from the link itself.
    link.OnPointerClick(click);
    EXPECT_TRUE(device.urlOpener.opened.empty());
}

TEST_F(FlowTest, ADebugPresetSkipsWhatItCannotFindAndAppliesTheRest) {
    // The framework draws the menu's button, measuring its label in the game's font.
    std::ifstream font("/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf", std::ios::binary);
    std::stringstream bytes;
    bytes << font.rdbuf();
    fixture.files.WriteAtomic("content/fonts/Mplus1-Regular.otf", bytes.str());
    auto item = std::make_shared<Tovel::InvItem>();
    item->id = 3;
    item->label = "Ticket";
    inventoryManager->items.push_back(item);
    auto inGame = std::make_unique<Tovel::Menu>();
    inGame->title = "InGame";
    auto memo = std::make_unique<Tovel::MenuButton>();
    memo->title = "MemoButton";
    inGame->elements.push_back(std::move(memo));
    menuManager->menus.push_back(std::move(inGame));
    AddScene("Terminal");
    Start("Terminal");
    // Two tickets are held beforehand. The preset leaves exactly 1, so it sets the count; adding
    // to it would give 3.
    Tovel::KickStarter::runtimeInventory()->Add(3, 2);

    auto& manager = Object("DebugMenu").AddComponent<Debugging::DebugMenuManager>();
    auto preset = std::make_unique<Debugging::PresetData>();
    preset->variablePresetId = 4;
    // The empty braces make an entry that keeps its default ID of -1, which matches no item.
    // Ticket 3 follows it, so it is handed out only if the bad entry is skipped and the list goes
    // on.
    preset->invItemIds = {{}, {3}};
    preset->invDocIds = {{}};
    auto& row = Object("Row").AddComponent<Debugging::PresetButton>();
    // Index 4 names no variables preset. This is reported when the button is set up and once more
    // when it is clicked, hence the two declarations.
    fixture.log.Expect(LogLevel::Error, "no variables preset at index 4");
    row.InitializeButton(*preset, manager);
    fixture.log.Expect(LogLevel::Error, "no variables preset at index 4");
    fixture.log.Expect(LogLevel::Error, "no item with ID -1");
    fixture.log.Expect(LogLevel::Error, "no document with ID -1");
    fixture.log.Expect(LogLevel::Error, "Global variable 22 is missing");
    row.OnClick();
    EXPECT_EQ(Tovel::KickStarter::runtimeInventory()->GetCount(3), 1) << "exactly one of each listed item";
    Tovel::MenuElement* button =
        Tovel::PlayerMenus::GetMenuWithName("InGame")->GetElementWithName("MemoButton");
    EXPECT_FALSE(button->IsVisible()) << "a missing memo flag reads false";
}

TEST_F(FlowTest, HoldingTheDebugCornerWithoutADebugMenuOpensNothing) {
    AddScene("Terminal");
    Start("Terminal");
    auto& corner = Object("Corner").AddComponent<Debugging::DebugButton>();
    corner.StartPress();
    fixture.log.Expect(LogLevel::Warning, "Couldn't find menu with the name 'DebugMenu'");
    // The press is never released, and 70 frames are about 1.17 s, long enough for the hold to
    // take effect. The warning proves that the menu was looked up by name.
    fixture.Step(70, 1.0 / 60.0);
}

/// Disks are the items of category 0; property 1 names each disk's status variable.
class ResultTest : public FlowTest {
protected:
    void AddDisk(int id, const std::string& statusVariable) {
        auto disk = std::make_shared<Tovel::InvItem>();
        disk->id = id;
        disk->label = "Disk" + std::to_string(id);
        disk->binID = ResultController::DiskCategory;
        // An empty name adds no property at all. A name without a matching global variable is the
        // other way to have no status, and both end in the same error.
        if (!statusVariable.empty()) {
            auto property = std::make_shared<Tovel::InvVar>();
            property->id = 1;
            property->type = Tovel::VariableType::String;
            property->textVal = statusVariable;
            disk->vars.push_back(property);
        }
        inventoryManager->items.push_back(disk);
    }

    DiskResult& AddSlot(ResultController& result) {
        Platform::SceneObject& slot = Object("Slot");
        auto& view = slot.AddComponent<DiskResult>();
        for (Platform::Ref<Platform::SpriteRenderer>* renderer :
             {&view.noHaveDiskRend, &view.havingDiskRend, &view.vkRend}) {
            // Each renderer sits on a child object of its own because the slot shows its status by
            // switching whole objects on and off.
            Platform::SceneObject& child = Object("Renderer");
            child.SetParent(&slot);
            *renderer = &child.AddComponent<Platform::SpriteRenderer>();
        }
        // The order of the calls matters: disks are given to slots in the order of this list.
        result.results.push_back(&view);
        return view;
    }
};

TEST_F(ResultTest, EachDiskShowsItsStatusAndOneWithoutAStatusVariableCountsAsNotFound) {
    AddGlobal(101, "Disk_A", Tovel::VariableType::Integer, 1);
    AddGlobal(102, "Disk_B", Tovel::VariableType::Integer, 2);
    AddDisk(1, "Disk_A");
    AddDisk(2, "Disk_B");
    AddDisk(3, "");
    AddDisk(4, "Disk_Missing");
    // The fifth disk has a valid status but meets only four slots, so it is reported and left out.
    AddDisk(5, "Disk_B");
    AddScene("Result");
    Start("Result");
    auto& result = Object("Result").AddComponent<ResultController>();
    std::vector<DiskResult*> slots;
    for (int i = 0; i < 4; ++i) {
        slots.push_back(&AddSlot(result));
    }
    DiskResult& spare = AddSlot(result);
    // The spare slot is built like the others and then taken off the list, so SetResults cannot
    // reach it. Its status shows what a slot holds before a disk is assigned.
    result.results.pop_back();

    fixture.log.Expect(LogLevel::Error, "'Disk3' names no status variable");
    fixture.log.Expect(LogLevel::Error, "'Disk4' names no status variable");
    fixture.log.Expect(LogLevel::Error, "No DiskResult slot is left for the disk 'Disk5'");
    // Called directly and without a frame, so the statuses are checked apart from the timed
    // reveal.
    result.SetResults();
    using Status = DiskNode::DiskStatus;
    // The variable's value picks the status: 1 is in possession and 2 is transferred. A disk
    // without a readable variable counts as not in possession.
    EXPECT_EQ(slots[0]->GetDiskStatus(), Status::InPossession);
    EXPECT_EQ(slots[1]->GetDiskStatus(), Status::Transferred);
    EXPECT_EQ(slots[2]->GetDiskStatus(), Status::NotInPossession);
    EXPECT_EQ(slots[3]->GetDiskStatus(), Status::NotInPossession);
    EXPECT_EQ(spare.GetDiskStatus(), Status::Transferred) << "a slot without a disk keeps its status";
    EXPECT_TRUE(slots[0]->havingDiskRend->Owner().ActiveSelf());
    EXPECT_FALSE(slots[0]->noHaveDiskRend->Owner().ActiveSelf());
    EXPECT_FALSE(slots[0]->vkRend->Owner().ActiveSelf());
    EXPECT_TRUE(slots[2]->noHaveDiskRend->Owner().ActiveSelf());
}

TEST_F(ResultTest, TheTallyCountsTransferredDisksAndWithoutAMaximumSkipsTheFullScore) {
    AddGlobal(101, "Disk_A", Tovel::VariableType::Integer, 2);
    AddGlobal(102, "Disk_B", Tovel::VariableType::Integer, 1);
    AddDisk(1, "Disk_A");
    AddDisk(2, "Disk_B");
    AddScene("Result");
    Start("Result");
    fixture.log.Expect(LogLevel::Warning, "Couldn't find menu with the name 'Dummy'");
    auto& result = Object("Result").AddComponent<ResultController>();
    AddSlot(result);
    AddSlot(result);
    Platform::SceneObject& stamp = Object("Stamp");
    result.completeDisk = &stamp.AddComponent<Platform::SpriteRenderer>();
    fixture.log.Expect(LogLevel::Error, "no VK maximum");
    Step();
    EXPECT_FALSE(result.IsPlayable());
    // The end control is not open yet, so this early click must neither leave the scene nor upset
    // the reveal that follows.
    result.OnClickEndButton();
    // 1 s, the 3 s reveal and its 1 s hold, two slots, 1 s, then the share button's half second.
    fixture.Step(60 * 8, 1.0 / 60.0);
    EXPECT_TRUE(result.IsPlayable()) << "a missing maximum skips the full score and the end control waits";
    // Only Disk_A, with the value 2, was transferred. Disk_B with 1 is merely held and adds
    // nothing.
    EXPECT_EQ(result.VkCount(), 1);
    EXPECT_FLOAT_EQ(result.completeDisk->color.a, 0.0f);
}

// Each point makes the count hop in place; a hop that starts while the last one is still in the air, as on
// a slow frame, still lands where the count rests.
TEST_F(ResultTest, TheCountHopsInPlaceAndLandsWhereItRestsWhenHopsOverlap) {
    AddScene("Result");
    Start("Result");
    fixture.log.Expect(LogLevel::Warning, "Couldn't find menu with the name 'Dummy'");
    auto& result = Object("Result").AddComponent<ResultController>();
    Platform::SceneObject& count = Object("Count");
    // The resting place is away from the origin, so a hop that lands at zero or drifts sideways
    // would be noticed.
    count.AddComponent<Platform::RectTransform>().anchoredPosition = {50.0f, 0.0f};
    result.vkCountText = &count.AddComponent<Platform::UiText>();
    Step();
    auto* rect = count.GetComponent<Platform::RectTransform>();
    result.AddVkCount();
    fixture.Step(2, 1.0 / 60.0);
    EXPECT_GT(rect->anchoredPosition.y, 1.0f) << "in the air";
    // The second hop starts two frames into the first. If it took the present height as its
    // ground, the count would come to rest too high.
    result.AddVkCount();
    fixture.Step(30, 1.0 / 60.0);
    EXPECT_EQ(rect->anchoredPosition, Platform::Vector2(50.0f, 0.0f));
    EXPECT_EQ(result.vkCountText->text, "2");
}

TEST_F(FlowTest, TheAutosaveComesAtTheNextReturnToPlayAfterAChangeThatCounts) {
    auto ignored = AddGlobal(35, "TimeSlot", Tovel::VariableType::Integer, 0);
    auto counted = AddGlobal(2, "VKCount", Tovel::VariableType::Integer, 0);
    AddScene("Terminal");
    Start("Terminal");
    int saves = 0;
    // Counts finished saves and not requests, so a refused or failed one does not show up here.
    Tovel::EventManager::OnFinishSaving->Subscribe([&saves](const Tovel::SaveFile*) { ++saves; });
    auto& policy = Object("AutoSave").AddComponent<AutoSaveController>();
    policy.ignoreVariableIDs = {35};
    Step(2);
    EXPECT_EQ(saves, 1) << "the scene start saves";
    // The save completes as frames run, so the helper steps twice after raising the state and
    // before the caller reads the count.
    auto returnToPlay = [this] {
        Tovel::EventManager::OnEnterGameState->Raise(Tovel::GameState::Normal);
        Step(2);
    };

    // The events are raised by hand and the values stay as they are: the policy decides by the
    // event and the variable's ID.
    Tovel::EventManager::OnVariableChange->Raise(ignored);
    returnToPlay();
    EXPECT_EQ(saves, 1) << "an ignored variable calls for no save";
    Tovel::EventManager::OnVariableChange->Raise(counted);
    Tovel::EventManager::OnInventoryAdd->Raise(nullptr, 1);
    Tovel::EventManager::OnEnterGameState->Raise(Tovel::GameState::Cutscene);
    Step(2);
    EXPECT_EQ(saves, 1) << "only a return to play saves";
    returnToPlay();
    EXPECT_EQ(saves, 2) << "two changes, one save";
    // Nothing has changed since the last save, so the return to play finds nothing noted and
    // writes nothing.
    returnToPlay();
    EXPECT_EQ(saves, 2);

    policy.autoSaveEnabled = false;
    Tovel::EventManager::OnInventoryRemove->Raise(nullptr, 1);
    // Returning while saving is off must not clear the noted change, or there would be nothing to
    // save once it is on again.
    returnToPlay();
    EXPECT_EQ(saves, 2);
    policy.autoSaveEnabled = true;
    returnToPlay();
    EXPECT_EQ(saves, 3) << "a change noted while saving was off is saved once it is on";

    // A list that saves as it ends, while a talk is still on its choices, has saved the change already.
    Tovel::EventManager::OnVariableChange->Raise(counted);
    // The change is still pending in this state. The save requested next is not the policy's own,
    // yet it must settle that change too.
    Tovel::EventManager::OnEnterGameState->Raise(Tovel::GameState::DialogOptions);
    Tovel::SaveSystem::SaveAutoSave();
    Step(2);
    EXPECT_EQ(saves, 4);
    returnToPlay();
    EXPECT_EQ(saves, 4) << "the return to play writes the same again";
    Tovel::EventManager::OnVariableChange->Raise(counted);
    returnToPlay();
    EXPECT_EQ(saves, 5) << "a change after that save is saved";
}

TEST_F(FlowTest, AFailedAutosaveIsTriedAgainAtTheNextReturnToPlay) {
    AddScene("Terminal");
    Start("Terminal");
    int saves = 0;
    Tovel::EventManager::OnFinishSaving->Subscribe([&saves](const Tovel::SaveFile*) { ++saves; });
    // Writes fail before the component is added, so the save at the scene start is the one that is
    // lost.
    fixture.files.failWrites = true;
    fixture.log.Expect(LogLevel::Warning, "Could not save data to file");
    Object("AutoSave").AddComponent<AutoSaveController>();
    Step(2);
    fixture.files.failWrites = false;
    EXPECT_EQ(saves, 0);

    // No change event is raised here. The save can only come from the failed one being remembered,
    // and the second return shows that it is forgotten after it succeeds.
    Tovel::EventManager::OnEnterGameState->Raise(Tovel::GameState::Normal);
    Step(2);
    EXPECT_EQ(saves, 1) << "the unsaved start is saved with no new change";
    Tovel::EventManager::OnEnterGameState->Raise(Tovel::GameState::Normal);
    Step(2);
    EXPECT_EQ(saves, 1);
}

TEST_F(FlowTest, WithoutTheTutorialVariableTheGameStartsWithThePassage) {
    AddScene("Title");
    AddScene("CutScene_Tutorial");
    // Terminal is registered as well, so ending in CutScene_Tutorial is a choice and not the only
    // scene to be had.
    AddScene("Terminal");
    Start("Title");
    fixture.log.Expect(LogLevel::Error, "Global variable 6 is missing");
    fixture.log.Expect(LogLevel::Warning, "Couldn't find menu with the name 'Dummy'");
    auto& title = Object("Title").AddComponent<TitleManager>();
    fixture.log.Expect(LogLevel::Error, "Global variable 41 is missing");
    // Called directly, without waiting for the timeline or a click. The tutorial variable is read
    // at this point, which is why its error is declared just before.
    title.GoInGameScene();
    Step(2);
    EXPECT_EQ(ActiveScene(), "CutScene_Tutorial");
}

TEST_F(FlowTest, ATitleLeftHalfWayThroughItsRevealEndsItsTimelineQuietly) {
    AddGlobal(6, "GameCleared", Tovel::VariableType::Boolean, 0);
    AddGlobal(2, "VKCount", Tovel::VariableType::Integer, 0);
    AddScene("Title");
    Start("Title");
    fixture.log.Expect(LogLevel::Warning, "Couldn't find menu with the name 'Dummy'");
    Platform::SceneObject& object = Object("Title");
    auto& title = object.AddComponent<TitleManager>();
    auto& constants = Object("Constants").AddComponent<Tovel::Variables>();
    title.constantVars = &constants;
    // One second is well short of the timeline's end, which comes more than 3 s in, so the title
    // is destroyed with its steps still outstanding.
    fixture.Step(60, 1.0 / 60.0);
    EXPECT_FALSE(title.CanPlay());
    // The Ref outlives the object and turns empty on its destruction, whereas the plain reference
    // `title` must not be used after that.
    Platform::Ref<TitleManager> gone = &title;
    object.Destroy();
    // The rest of the timeline would reach the destroyed manager; the log guard sees any such use.
    fixture.Step(60 * 5, 1.0 / 60.0);
    EXPECT_TRUE(gone.Empty());
}

} // namespace
} // namespace Quorrin::Testing
