#include "play/game_fixture.h"
#include "play/place_helpers.h"

#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "game/flow/credit_controller.h"
#include "game/services/cut_scene_loader.h"
#include "game/services/cut_scene_manager.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_element.h"
#include "interface/player_menus.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_service.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_service.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Testing::Game;

/// Gives the game a sound device, as a player's machine has; the play tests' own have none. Before the
/// first frame, which loads the launch scene.
void GiveSoundDevice(Game& game) {
    Platform::AudioService::Install(game.fixture.runtime(),
                                    Platform::AudioSettings{.device = Platform::AudioDevice::Loopback});
    ASSERT_TRUE(Platform::AudioService::Get().Engine().HasDevice());
}

// The "!" over her head on the title says that a tap starts her story: a tap on it as soon as it begins to
// show does so, upright and in a landscape window.
TEST(LaunchRoad, ATapOnTheTitlesMarkerAsSoonAsItShowsStartsTheGame) {
    for (Platform::Vector2Int screen : {Game::Screen, Platform::Vector2Int{1170, 540}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Game game("en", nullptr, screen);
        ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
        Platform::SceneObject* icon = game.FindObject("Tsugumi/TouchIcon");
        ASSERT_NE(icon, nullptr);
        auto* drawn = icon->GetComponent<Platform::SpriteRenderer>();
        ASSERT_TRUE(game.WaitFor([&] { return drawn->color.a > 0.0f; }, 10)) << "the marker never shows";
        ASSERT_TRUE(game.TapObject("Tsugumi/TouchIcon"));
        EXPECT_TRUE(game.WaitForScene("CutScene_Tutorial", 4)) << "the tap on the marker did nothing";
    }
}

// The launch's touch prompt waits for the touch it asks for. On a first launch the one tap that a player
// gives it ends there: the title that follows waits, and its language switch is the first thing to take a
// tap, by a finger or by a desktop's quick click.
TEST(LaunchRoad, ATapOnTheTouchPromptLeavesTheTitleWaitingForItsLanguageChoice) {
    for (bool byMouse : {false, true}) {
        SCOPED_TRACE(byMouse ? "a click" : "a finger");
        Game game("en", nullptr, {720, 1280});
        game.byMouse = byMouse;
        game.quickTaps = byMouse;
        ASSERT_TRUE(game.WaitFor([&] { return game.PromptStands(); }, 15));
        game.Step(2);
        // The prompt asks for a touch to go on, and waits for it.
        game.Run(10);
        EXPECT_GE(game.FindObject("Splash/Touch")->GetComponent<Platform::UiImage>()->color.a, 0.99f)
            << "the touch prompt went on by itself";
        game.Tap({360, 640});
        ASSERT_TRUE(game.WaitForScene("Title", 10));
        ASSERT_NE(game.TitleReady(), nullptr);
        game.Run(5);
        EXPECT_EQ(game.Scene(), "Title") << "the prompt's tap started the game";
        ASSERT_TRUE(game.TapObject("Japanese"));
        game.Run(0.5);
        EXPECT_EQ(Tovel::Options::GetLanguage(), 0) << "the title's switch does not take its first tap";
        EXPECT_EQ(game.Scene(), "Title");
    }
}

// After a kill in a place, the next launch's one tap on the touch prompt ends there too, however long it is
// held: the title waits for its own tap, with its language switch in view.
TEST(LaunchRoad, AfterAKillTheTapOnTheTouchPromptLeavesTheTitleWaiting) {
    Platform::MemoryFileSystem left;
    {
        Game first("en", nullptr, {720, 1280});
        Testing::Place place(first);
        ASSERT_TRUE(place.Start());
        ASSERT_TRUE(place.Go("ToPier", "Pier"));
        ASSERT_TRUE(place.Through());
        first.Run(2);
        Game::CopyData(first.fixture.files, left, Game::DataFolder);
    }
    struct Case {
        bool byMouse;
        int heldFrames;
    };
    for (Case tap : {Case{false, 1}, Case{true, 0}, Case{false, 30}, Case{true, 30}}) {
        SCOPED_TRACE(testing::Message()
                     << (tap.byMouse ? "a click" : "a finger") << " held " << tap.heldFrames << " frames");
        Game game("en", &left, {720, 1280});
        game.byMouse = tap.byMouse;
        ASSERT_TRUE(game.WaitFor([&] { return game.PromptStands(); }, 15));
        game.Step(2);
        if (tap.heldFrames == 0) {
            game.quickTaps = true;
            game.Tap({360, 640});
        } else {
            game.Press({360, 640});
            game.Step(tap.heldFrames);
            game.Release({360, 640});
        }
        ASSERT_TRUE(game.WaitForScene("Title", 10));
        game.Run(6);
        EXPECT_EQ(game.Scene(), "Title") << "the prompt's tap went past the title";
    }
}

// The title's controls come up only once they take a tap: none shows, however faintly, while a tap on it
// would do nothing, and the first tap on the language switch as it shows takes.
TEST(LaunchRoad, TheTitlesControlsShowOnlyOnceTheyTakeATap) {
    Game game("en", nullptr, {720, 1280});
    ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
    auto* title = game.fixture.runtime().FindComponent<Quorrin::TitleManager>();
    ASSERT_NE(title, nullptr);
    auto shown = [&] {
        Platform::SceneObject* control = game.FindObject("Japanese");
        return control ? Platform::GroupStateOf(*control->GetComponent<Platform::UiText>()).alpha : 0.0f;
    };
    bool deadButShown = false;
    ASSERT_TRUE(game.WaitFor(
        [&] {
            deadButShown = deadButShown || (shown() > 0.0f && !title->CanPlay());
            return shown() > 0.0f;
        },
        10))
        << "the controls never show";
    EXPECT_FALSE(deadButShown) << "a control showed before it took a tap";
    ASSERT_TRUE(game.TapObject("Japanese"));
    game.Run(0.5);
    EXPECT_EQ(Tovel::Options::GetLanguage(), 0) << "the switch did not take the tap as it showed";
}

// A tap on the language switch, or a button of the row, given before it takes taps, as it comes in on a
// slow phone, falls through to the tap that starts the game: it starts nothing, and once the switch takes
// taps the first one switches the language, upright and in a landscape window.
TEST(LaunchRoad, ATapOnATitleControlBeforeItTakesTapsDoesNotStartTheGame) {
    for (Platform::Vector2Int screen : {Platform::Vector2Int{1170, 540}, Platform::Vector2Int{720, 1280}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Game game("en", nullptr, screen);
        ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
        ASSERT_NE(game.TitleReady(), nullptr);
        Tovel::Menu* buttons = Tovel::PlayerMenus::GetMenuWithName("TitleButtons");
        Platform::Canvas* canvas = buttons ? buttons->RuntimeCanvas() : nullptr;
        ASSERT_NE(canvas, nullptr);
        auto* group = canvas->GetComponent<Platform::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        // The controls are there, but let taps through, as before their menu has come in.
        group->blocksRaycasts = false;
        ASSERT_TRUE(game.TapObject("Japanese"));
        game.Run(3);
        ASSERT_EQ(game.Scene(), "Title") << "a tap on the switch started the game";
        EXPECT_EQ(Tovel::Options::GetLanguage(), 1);
        group->blocksRaycasts = true;
        ASSERT_TRUE(game.TapObject("Japanese"));
        game.Run(0.5);
        EXPECT_EQ(Tovel::Options::GetLanguage(), 0) << "the switch took no tap once it could";
        EXPECT_EQ(game.Scene(), "Title");
    }
}

// The launch's two panels, which a first run shows in the device's language, carry that language's words
// alone.
TEST(LaunchRoad, TheSplashsPanelsSpeakThePlayersLanguage) {
    for (const char* language : {"ja", "en"}) {
        SCOPED_TRACE(language);
        Game game(language);
        GiveSoundDevice(game);
        bool english = std::string(language) == "en";
        for (const char* panel : {"Splash/Touch", "Splash/Listen"}) {
            SCOPED_TRACE(panel);
            Platform::UiImage* image = nullptr;
            ASSERT_TRUE(game.WaitFor(
                [&] {
                    Platform::SceneObject* object = game.FindObject(panel);
                    image = object ? object->GetComponent<Platform::UiImage>() : nullptr;
                    return image && image->color.a > 0.5f;
                },
                15))
                << "the panel never shows";
            ASSERT_NE(image->sprite.Get(), nullptr);
            EXPECT_EQ(image->sprite->name.ends_with("_en"), english) << image->sprite->name;
            // The prompt waits for its touch.
            if (std::string(panel) == "Splash/Touch") {
                ASSERT_TRUE(game.WaitFor([&] { return game.PromptStands(); }, 2));
                game.Step(2);
                game.Tap();
            }
        }
    }
}

// The panel that says the game is best heard through headphones shows only on a machine with a sound device:
// without one the touch panel alone shows, fading in and out with the figure, and the title follows.
TEST(LaunchRoad, TheHeadphonesPanelShowsOnlyWhereThereIsSoundToHear) {
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "with sound" : "without sound");
        Game game("en");
        if (sound) {
            GiveSoundDevice(game);
        }
        auto shows = [&](const char* path) {
            Platform::SceneObject* object = game.FindObject(path);
            auto* image = object ? object->GetComponent<Platform::UiImage>() : nullptr;
            return image && object->ActiveInHierarchy() && image->color.a > 0.5f;
        };
        bool touch = false;
        bool listen = false;
        bool figure = false;
        auto look = [&] {
            touch = touch || shows("Splash/Touch");
            listen = listen || shows("Splash/Listen");
            figure = figure || shows("Splash/Figure");
        };
        // The touch panel waits for its touch.
        ASSERT_TRUE(game.WaitFor(
            [&] {
                look();
                return game.PromptStands();
            },
            30));
        game.Step(2);
        game.Tap();
        ASSERT_TRUE(game.WaitFor(
            [&] {
                look();
                return game.Scene() == "Title";
            },
            30));
        EXPECT_TRUE(touch);
        EXPECT_TRUE(figure);
        EXPECT_EQ(listen, sound);
    }
}

// Each still of the opening stays up, its words wholly in, for as long as those words take an unhurried
// reader in the language shown: about seven Japanese characters or fifteen English ones a second. No other
// still is drawn over its words as the next fades in, and its words are gone before the next shows through.
TEST(LaunchRoad, EachStillOfTheOpeningStaysUpAsLongAsItsWordsTakeToRead) {
    for (const char* language : {"ja", "en"}) {
        SCOPED_TRACE(language);
        float perSecond = std::string(language) == "ja" ? 7.0f : 15.0f;
        Game game(language);
        ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
        ASSERT_NE(game.TitleReady(), nullptr);
        game.Tap();
        ASSERT_TRUE(game.WaitForScene("CutScene_Tutorial", 4));
        auto* loader = game.fixture.runtime().FindComponent<Quorrin::CutSceneLoader>();
        ASSERT_NE(loader, nullptr);
        ASSERT_TRUE(game.WaitFor([&] { return loader->StillCanvases().size() == 4; }, 4));
        std::vector<Platform::CanvasGroup*> stills;
        for (const auto& still : loader->StillCanvases()) {
            stills.push_back(still.Get());
        }
        // Each still carries its own part of the opening's story, and every line is read on one.
        const std::vector<std::vector<int>> lines{{1001, 1002, 1003, 1004}, {1005}, {1006}, {1007, 1008}};
        ASSERT_EQ(stills.size(), lines.size());
        for (size_t i = 0; i < stills.size(); ++i) {
            std::vector<int> carried;
            for (Quorrin::StillWords* line :
                 stills[i]->Owner().GetComponentsInChildren<Quorrin::StillWords>()) {
                auto* credit = line->Owner().GetComponent<Quorrin::CreditText>();
                ASSERT_NE(credit, nullptr);
                carried.insert(carried.end(), credit->textIDs.begin(), credit->textIDs.end());
            }
            EXPECT_EQ(carried, lines[i]) << "still " << i;
        }
        // The ferry's four lines read as paragraphs: a gap under each one's words, wider than a line's own.
        game.Run(0.5);
        for (int line = 1; line < 4; ++line) {
            auto rectOf = [&](int n) {
                return game.FindObject("still_ferry/Text/Line" + std::to_string(n))
                    ->GetComponent<Platform::RectTransform>();
            };
            Platform::RectTransform* upper = rectOf(line);
            float foot =
                upper->anchoredPosition.y - upper->GetComponent<Platform::UiText>()->PreferredSize().y;
            EXPECT_GE(foot - rectOf(line + 1)->anchoredPosition.y, 12.0f) << "no gap under line " << line;
        }
        // How long each still's words stood wholly in, and how long they take to read; and how long its
        // panel showed with none of its words on it.
        std::vector<double> shown(stills.size(), 0.0);
        std::vector<double> reading(stills.size(), 0.0);
        std::vector<int> empty(stills.size(), 0);
        // And how long its panel showed under another still drawn over it, as the next fades in, and over
        // another that showed through it.
        std::vector<int> covered(stills.size(), 0);
        std::vector<int> over(stills.size(), 0);
        auto drawnAt = [&](const std::vector<Platform::Canvas*>& order, size_t still) {
            auto* canvas = stills[still]->Owner().GetComponent<Platform::Canvas>();
            return std::find(order.begin(), order.end(), canvas) - order.begin();
        };
        for (int frame = 0; frame < 60 * 60 && game.Scene() == "CutScene_Tutorial"; ++frame) {
            std::vector<Platform::Canvas*> order = Platform::UiService::Get().PaintOrder();
            for (size_t i = 0; i < stills.size(); ++i) {
                auto words = stills[i]->Owner().GetComponentsInChildren<Quorrin::StillWords>();
                auto* panel = stills[i]->Owner().FindChild("Text")->GetComponent<Platform::CanvasGroup>();
                bool wordless = std::all_of(words.begin(), words.end(), [](Quorrin::StillWords* line) {
                    return line->words->alpha < 0.01f;
                });
                if (stills[i]->alpha > 0.1f && wordless && (!panel || panel->alpha > 0.01f)) {
                    ++empty[i];
                }
                for (size_t j = 0; j < stills.size(); ++j) {
                    bool above = j != i && stills[j]->alpha > 0.01f && drawnAt(order, j) > drawnAt(order, i);
                    if (above && stills[i]->alpha > 0.01f && panel && panel->alpha > 0.01f) {
                        ++covered[i];
                    }
                    // How much of the still under this one shows through it.
                    bool under = j != i && drawnAt(order, j) < drawnAt(order, i);
                    float through = under ? stills[j]->alpha * (1.0f - stills[i]->alpha) : 0.0f;
                    if (through > 0.05f && panel && panel->alpha * stills[i]->alpha > 0.05f) {
                        ++over[i];
                    }
                }
                bool read = stills[i]->alpha >= 0.999f && !words.empty();
                size_t letters = 0;
                for (Quorrin::StillWords* line : words) {
                    read = read && line->words->alpha >= 0.999f;
                    for (unsigned char byte : line->Owner().GetComponent<Platform::UiText>()->text) {
                        letters += (byte & 0xC0) != 0x80 ? 1 : 0;
                    }
                }
                reading[i] = static_cast<double>(letters) / perSecond;
                shown[i] += read ? Game::FrameSeconds : 0.0;
            }
            game.Step();
        }
        EXPECT_EQ(game.Scene(), "Terminal");
        for (size_t i = 0; i < stills.size(); ++i) {
            EXPECT_GE(shown[i], reading[i]) << "still " << i << " goes on before its words are read";
            EXPECT_EQ(empty[i], 0) << "still " << i << "'s panel shows empty for " << empty[i] << " frames";
            EXPECT_EQ(covered[i], 0) << "still " << i << "'s words lie under the next still for "
                                     << covered[i] << " frames";
            EXPECT_EQ(over[i], 0) << "still " << i
                                  << "'s words stand over the next still as it shows through for " << over[i]
                                  << " frames";
        }
    }
}

// A tap moves the opening on from each still once the still and all its words are in, on their panel or on
// the picture, by a finger or a click, upright and in a landscape window. A tap given the moment the words
// come in does nothing, and the second touch of a double tap that moves one still on passes no still unread:
// the next one comes in, words and all, before a tap can move it on.
TEST(LaunchRoad, ATapMovesEachStillOfTheOpeningOnOnceItsWordsAreIn) {
    struct Case {
        Platform::Vector2Int screen;
        const char* language;
        bool onWords;
        bool byMouse;
    };
    for (Case road : {Case{{540, 1170}, "ja", true, false}, Case{{720, 1280}, "en", false, true},
                      Case{{1170, 540}, "en", true, false}}) {
        SCOPED_TRACE(testing::Message() << road.screen.x << "x" << road.screen.y << " " << road.language
                                        << (road.onWords ? " on the words" : " on the picture"));
        Game game(road.language, nullptr, road.screen);
        game.byMouse = road.byMouse;
        game.quickTaps = road.byMouse;
        ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
        ASSERT_NE(game.TitleReady(), nullptr);
        game.Tap();
        ASSERT_TRUE(game.WaitForScene("CutScene_Tutorial", 4));
        auto* loader = game.fixture.runtime().FindComponent<Quorrin::CutSceneLoader>();
        auto* passage = game.fixture.runtime().FindComponent<Quorrin::CutSceneManager>();
        ASSERT_NE(loader, nullptr);
        ASSERT_NE(passage, nullptr);
        ASSERT_TRUE(game.WaitFor([&] { return loader->StillCanvases().size() == 4; }, 4));
        const auto& stills = loader->StillCanvases();
        for (size_t i = 0; i < stills.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "still " << i);
            // Every one of its words is in: no earlier tap has passed it unread.
            ASSERT_TRUE(
                game.WaitFor([&] { return stills[i]->alpha >= 0.999f && passage->ShownStillIsLegible(); }, 4))
                << "the still never stands with its words in";
            Platform::SceneObject* panel = stills[i]->Owner().FindChild("Text");
            ASSERT_NE(panel, nullptr);
            Platform::Vector2 at = road.onWords
                                       ? Game::RectOnScreen(*panel->GetComponent<Platform::RectTransform>())
                                       : Platform::Vector2{Game::ScreenSize().x * 0.5f, 40.0f};
            auto gone = [&] {
                return i + 1 < stills.size() ? stills[i + 1]->alpha > 0.0f : stills[i]->alpha < 0.999f;
            };
            game.Tap(at);
            game.Step(6);
            EXPECT_FALSE(gone()) << "a tap the moment its words came in moved it on";
            game.Run(0.5);
            ASSERT_FALSE(gone());
            game.Tap(at);
            EXPECT_TRUE(game.WaitFor(gone, 3.0 * Game::FrameSeconds))
                << "a tap on the still did not move it on";
            // The second touch of a double tap.
            game.Step(6);
            game.Tap(at);
        }
        EXPECT_TRUE(game.WaitForScene("Terminal", 3)) << "the last still's tap did not lead into the hall";
    }
}

// The launch's log says only what is so: the player's figure finds the parked floor's depth order, and an
// English game does not name her in Japanese.
TEST(LaunchRoad, TheLaunchLogsNoMissingDepthOrderAndNamesThePlayerPlainly) {
    Game game("en");
    ASSERT_TRUE(game.WaitFor([&] { return game.FindObject("Splash/Tovel") != nullptr; }, 5));
    game.Run(1);
    EXPECT_FALSE(game.fixture.log.Contains("cannot find Sorting Map"));
    EXPECT_TRUE(game.fixture.log.Contains("Spawned instance of Player 'Tsugumi'."));
    EXPECT_FALSE(game.fixture.log.Contains("ツグミ"));
}

TEST(LaunchRoad, FromTheSplashThroughTheTitleAndTheTutorialIntoTheTerminalAndStraightThereOnTheNextLaunch) {
    auto first = std::make_unique<Game>("en");
    EXPECT_TRUE(first->TapUntil([&] { return first->Scene() == "Title"; }, 30))
        << "the splash gives way to the title";
    EXPECT_EQ(Tovel::Options::GetLanguage(), 1) << "a first run follows the device";

    Quorrin::TitleManager* title = first->TitleReady();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(first->MenuIsLocked("InGame")) << "no buttons over play on the title";
    EXPECT_FALSE(first->MenuIsOn("InGame"));
    first->TapObject("Japanese");
    first->Run(0.5);
    EXPECT_EQ(Tovel::Options::GetLanguage(), 0) << "the title's switch chooses the language";
    EXPECT_EQ(Tovel::KickStarter::speechManager()->textScrollSpeed, 20.0f);
    first->TapObject("English");
    first->Run(0.5);
    first->TapObject("Japanese");
    first->Run(0.5);
    EXPECT_EQ(Tovel::Options::GetLanguage(), 0);
    EXPECT_EQ(first->Scene(), "Title") << "the switch takes its taps; the start control behind it does not";

    first->Tap();
    EXPECT_TRUE(first->WaitForScene("CutScene_Tutorial", 4))
        << "a first game starts with the opening passage";
    first->Step(2);
    EXPECT_TRUE(first->MenuIsLocked("InGame"));
    // The passage's four stills come in packs, the first shown; the passage turns to the next in time.
    auto* stills = first->fixture.runtime().FindComponent<Quorrin::CutSceneLoader>();
    ASSERT_NE(stills, nullptr);
    EXPECT_TRUE(first->WaitFor([&] { return stills->StillCanvases().size() == 4; }, 2));
    first->Run(20);
    ASSERT_EQ(stills->StillCanvases().size(), 4u);
    EXPECT_FLOAT_EQ(stills->StillCanvases()[0]->alpha, 0.0f);
    EXPECT_FLOAT_EQ(stills->StillCanvases()[1]->alpha, 1.0f);
    EXPECT_TRUE(first->WaitForScene("Terminal", 30));
    EXPECT_TRUE(first->Global(41)) << "the passage marks the tutorial done";
    first->Run(1);
    Platform::MemoryFileSystem saved;
    Game::CopyData(first->fixture.files, saved, Game::DataFolder);
    first.reset();

    Game second("en", &saved);
    EXPECT_TRUE(second.TapUntil([&] { return second.Scene() == "Title"; }, 30));
    EXPECT_TRUE(second.Global(41)) << "the launch restored the progress in place";
    EXPECT_EQ(Tovel::Options::GetLanguage(), 0) << "a later run keeps the player's choice over the device";
    ASSERT_NE(second.TitleReady(), nullptr);
    second.Tap();
    EXPECT_TRUE(second.WaitForScene("Terminal", 4)) << "a later start goes straight to the Terminal";
    EXPECT_TRUE(second.Global(41));
    // Gen's welcome comes first: the buttons over play wait for it, and the memo button for his memo.
    second.Run(1);
    Tovel::Menu* inGame = Tovel::PlayerMenus::GetMenuWithName("InGame");
    ASSERT_NE(inGame, nullptr);
    EXPECT_FALSE(inGame->IsOn());
    Tovel::MenuElement* memo = inGame->GetElementWithName("MemoButton");
    ASSERT_NE(memo, nullptr);
    EXPECT_FALSE(memo->IsVisible());
    // Once Gen's welcome is through (the disk screen goes on by its own control), play shows the buttons.
    for (int tap = 0; tap < 120 && !second.MenuIsOn("InGame"); ++tap) {
        if (second.FindObject("GetDisk/Continue")) {
            second.TapObject("GetDisk/Continue");
        } else {
            second.Tap();
        }
        second.Run(0.5);
    }
    ASSERT_TRUE(second.MenuIsOn("InGame"));
    // The bag's button sits at the bottom right of the safe area, 110 pixels in.
    std::optional<Platform::Vector2> bag = second.ElementOnScreen("InGame", "BagButton");
    ASSERT_TRUE(bag.has_value());
    EXPECT_NEAR(bag->x, Game::Screen.x - 110, 1);
    EXPECT_NEAR(bag->y, 110, 1);
    EXPECT_TRUE(second.TapMenu("InGame", "StatusButton"));
    EXPECT_TRUE(second.WaitFor([&] { return second.MenuIsOn("Status"); }, 2)) << "the buttons take taps";
}

} // namespace
