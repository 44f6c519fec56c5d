#include "play/game_fixture.h"
#include "play/game_ids.h"
#include "play/place_helpers.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "game/features/background_lines.h"
#include "game/features/chill_placement.h"
#include "game/features/disk_data_view.h"
#include "game/features/disk_list.h"
#include "game/features/disk_node.h"
#include "game/features/get_disk.h"
#include "game/features/hotspot_sprite_changer.h"
#include "game/features/marker_placement.h"
#include "game/features/memo_views.h"
#include "game/features/speaker_tab.h"
#include "game/flow/credit_controller.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_element.h"
#include "interface/player_menus.h"
#include "interface/sound.h"
#include "platform/audio/audio_source.h"
#include "platform/base/math.h"
#include "platform/base/strings.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/screen_capture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"
#include "world/cameras/main_camera.h"
#include "world/characters/char.h"
#include "world/characters/player.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using Testing::Advance;
using Testing::BoxOf;
using Testing::Game;
using Testing::ScreenBox;
using Testing::TapOption;

namespace {

/// A point of the Terminal's painting, in its pixels from the top left, as a touch on the screen: the
/// whole painting is in view, so it fills the phone held upright.
Platform::Vector2 Painting(float x, float y) {
    return {x / 720.0f * Game::Screen.x, (1.0f - y / 1560.0f) * Game::Screen.y};
}

/// The windows held upright, and one of them with a landscape window.
constexpr std::array<Platform::Vector2Int, 2> UprightPhones{
    {Platform::Vector2Int{540, 1170}, Platform::Vector2Int{720, 1280}}};
constexpr std::array<Platform::Vector2Int, 2> PhoneAndLandscape{
    {Platform::Vector2Int{540, 1170}, Platform::Vector2Int{1170, 540}}};

/// Runs `body` on a fresh game at each of the window sizes `screens`, in `language`, once play has begun in
/// the Terminal; `setUp`, where given, readies each game before it starts.
void AtEachSize(std::span<const Platform::Vector2Int> screens,
                const std::function<void(Game&, Testing::Place&, Platform::Vector2Int)>& body,
                const char* language = "en", const std::function<void(Game&)>& setUp = {}) {
    for (Platform::Vector2Int screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Game game(language, nullptr, screen);
        if (setUp) {
            setUp(game);
        }
        Testing::Place place(game);
        ASSERT_TRUE(place.Start());
        body(game, place, screen);
    }
}

/// Sends the disk from the transmitter and waits, up to `seconds`, for the line `said` to play, then for
/// it to show whole; `line` is that line.
void SendTheDisk(Game& game, Testing::Place& place, int said, double seconds,
                 std::shared_ptr<Tovel::Speech>& line) {
    place.TapHotspot("Transmitter");
    ASSERT_TRUE(Advance(
        game, [&] { return place.InOptions(); }, 20));
    ASSERT_TRUE(place.Choose("Transfer", 0));
    Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
    ASSERT_TRUE(Advance(
        game, [&] { return dialog->LineIsPlaying(said); }, seconds));
    line = dialog->GetLiveSpeechWithID(said);
    ASSERT_TRUE(game.WaitFor([&] { return !line->IsScrolling(); }, 10));
}

/// Taps a hotspot and waits out her walk to where she uses it.
void TapThing(Game& game, Platform::Vector2 hotspot) {
    game.ClearLineOver(hotspot);
    game.Tap(hotspot);
    game.Run(0.2);
    game.WaitFor([] { return !Tovel::KickStarter::player()->GetPath(); }, 10);
    game.Run(0.2);
}

int Integer(int id) {
    Tovel::GVar* variable = Tovel::GlobalVariables::GetVariable(id);
    return variable ? variable->IntegerValue() : -1;
}

bool Playing() {
    return Tovel::KickStarter::stateHandler()->IsInGameplay();
}

/// Makes the game one that went through the gate with four songs sent.
void ClearWithFourSongs() {
    Tovel::GlobalVariables::SetBooleanValue(41, true);
    Tovel::GlobalVariables::SetBooleanValue(130, true);
    Tovel::GlobalVariables::SetBooleanValue(6, true);
    Tovel::GlobalVariables::SetIntegerValue(2, 4);
}

/// Launches the game on a phone whose safe area is the whole of its upright screen, and taps through to
/// the title until it takes a tap.
::testing::AssertionResult OnTheTitle(Game& game) {
    game.device.safeArea.area = {0.0f, 0.0f, static_cast<float>(Game::Screen.x),
                                 static_cast<float>(Game::Screen.y)};
    if (!game.TapUntil([&] { return game.Scene() == "Title"; }, 30)) {
        return ::testing::AssertionFailure() << "no title: the game is in " << game.Scene();
    }
    if (game.TitleReady() == nullptr) {
        return ::testing::AssertionFailure() << "the title does not take a tap";
    }
    return ::testing::AssertionSuccess();
}

/// Taps the title to start, and waits for the Terminal.
::testing::AssertionResult StartToTheTerminal(Game& game) {
    game.Tap();
    if (!game.WaitFor([&] { return game.Scene() == "Terminal"; }, 60)) {
        return ::testing::AssertionFailure() << "the title's start leads to " << game.Scene();
    }
    return ::testing::AssertionSuccess();
}

TEST(TerminalScene, GenGivesTheFirstDiskAndTheTransmitterSendsIt) {
    Game game("ja");
    ASSERT_TRUE(OnTheTitle(game));
    ASSERT_TRUE(StartToTheTerminal(game));

    // Gen's welcome: taps carry it through the disk-obtained screen to the memo, the ticket and the end.
    EXPECT_TRUE(Advance(
        game, [&] { return game.Global(130); }, 60))
        << "the first talk ends";
    EXPECT_EQ(Integer(101), 1) << "Harbour Morning is held";
    EXPECT_TRUE(game.Global(22)) << "memos are unlocked";
    Tovel::MenuElement* memo =
        Tovel::PlayerMenus::GetMenuWithName("InGame")->GetElementWithName("MemoButton");
    EXPECT_TRUE(memo->IsVisible()) << "and the memo button shows";
    EXPECT_TRUE(Advance(game, Playing, 20));
    game.Run(2);
    // The plate counts the songs sent of the six, and the goal reads apart from the count.
    auto written = [&](const char* child) {
        Platform::SceneObject* goal = game.fixture.runtime().Find("Goal");
        return goal->FindChild(child)->GetComponent<Platform::UiText>()->text;
    };
    EXPECT_EQ(written("Sent"), "0 / 6");
    EXPECT_EQ(written("Needed"), "VK6");

    TapThing(game, Painting(100, 1090));
    game.Run(1);
    EXPECT_TRUE(game.TapUntil([&] { return Tovel::KickStarter::playerInput()->IsInConversation(); }, 10))
        << "the transmitter asks what to do with the disk";
    game.Run(1);
    TapOption(game, 0);
    EXPECT_TRUE(Advance(
        game, [&] { return Integer(2) == 1; }, 30))
        << "sent: VK 1";
    EXPECT_EQ(Integer(101), 2);
    EXPECT_TRUE(Advance(game, Playing, 20)) << "the lines end and play goes on";
    EXPECT_EQ(written("Sent"), "1 / 6");
}

/// Opens a conversation by tapping its hotspot and picks an option once the options are up.
void Choose(Game& game, Platform::Vector2 hotspot, int option) {
    TapThing(game, hotspot);
    EXPECT_TRUE(Advance(
        game,
        [] { return Tovel::KickStarter::stateHandler()->gameState() == Tovel::GameState::DialogOptions; },
        10));
    game.Run(1);
    TapOption(game, option);
    EXPECT_TRUE(Advance(game, Playing, 20));
}

TEST(TerminalScene, TheClockAndTheRadioGiveTheCaptainsPasswordAtDawnAndTheLullabyAtNight) {
    Game game("en");
    ASSERT_TRUE(OnTheTitle(game));
    ASSERT_TRUE(StartToTheTerminal(game));
    ASSERT_TRUE(Advance(
        game, [&] { return game.Global(130) && Playing(); }, 80));

    Choose(game, Painting(360, 190), 3);
    EXPECT_EQ(Integer(35), 3) << "night";
    auto* face = game.fixture.runtime().Find("ClockFace3")->GetComponent<Platform::SpriteRenderer>();
    EXPECT_TRUE(face->Enabled()) << "the clock shows midnight";
    Choose(game, Painting(640, 1080), 4);
    EXPECT_EQ(Integer(1), 5);
    EXPECT_FALSE(game.Global(122)) << "at night the wireless has only waves";

    Choose(game, Painting(360, 190), 0);
    EXPECT_EQ(Integer(35), 0) << "dawn";
    EXPECT_FALSE(face->Enabled());
    Choose(game, Painting(640, 1080), 4);
    EXPECT_TRUE(game.Global(122)) << "at dawn the captain gives the lighthouse password";

    // Between the stations, at night, the lost and found gives back the lullaby.
    Choose(game, Painting(640, 1080), 3);
    TapThing(game, Painting(506, 1055));
    EXPECT_TRUE(Advance(game, Playing, 20));
    EXPECT_EQ(Integer(106), 0) << "not before night";
    Choose(game, Painting(360, 190), 3);
    TapThing(game, Painting(506, 1055));
    EXPECT_TRUE(Advance(
        game, [] { return Integer(106) == 1; }, 30))
        << "Lullaby for the Far Shore is found";
    EXPECT_TRUE(Advance(game, Playing, 20));
    EXPECT_TRUE(
        game.fixture.runtime().Find("LockerOpen")->GetComponent<Platform::SpriteRenderer>()->Enabled());
    EXPECT_FALSE(
        game.fixture.runtime().Find("LockerDisk")->GetComponent<Platform::SpriteRenderer>()->Enabled())
        << "the locker stands open and empty once its disk is taken";
}

// The buttons over play look at dusk and at night as they do by day once play goes on, also after the
// radio's line, which they come back under before play does: the hour's colour is the painting's alone,
// and a button that works looks it.
TEST(TerminalScene, TheButtonsOverPlayLookAtEveryHourAsTheyDoByDay) {
    Game game("en");
    Testing::Place place(game);
    ASSERT_TRUE(place.Start());
    auto tint = [&](const char* name) {
        Platform::SceneObject* button = game.FindObject(std::string("InGameCanvas/Boundary/Bar/") + name);
        return button->GetComponent<Platform::UiImage>()->tint;
    };
    Platform::Color day = tint("Bag");
    for (auto [hour, channel] : {std::pair{2, 2}, std::pair{3, 3}}) {
        SCOPED_TRACE(hour == 2 ? "dusk" : "night");
        ASSERT_TRUE(place.SetClock(hour));
        ASSERT_TRUE(place.Tune(channel));
        for (const char* name : {"Bag", "Status"}) {
            EXPECT_EQ(tint(name), day) << name;
        }
    }
}

TEST(TerminalScene, AClearedGameLandsInTheTerminalWhereGenGreetsAndPlayGoesOn) {
    Game game("en");
    ASSERT_TRUE(OnTheTitle(game));
    ClearWithFourSongs();
    ASSERT_TRUE(StartToTheTerminal(game)) << "every later start lands here";
    EXPECT_TRUE(Advance(game, Playing, 20)) << "Gen's greeting ends in play";
    // Gen still talks, and says goodbye from the last option.
    Choose(game, Painting(376, 1100), 3);
    EXPECT_TRUE(Tovel::KickStarter::stateHandler()->IsInGameplay());
    EXPECT_TRUE(game.Global(6)) << "the game stays cleared";
    // The notice board stands before the right bench, nearest the viewer.
    game.Run(1);
    game.Tap(Painting(620, 1290));
    EXPECT_TRUE(game.WaitFor([] { return Tovel::KickStarter::dialog()->LineIsPlaying(2301); }, 5));
}

// The hall under the windows takes the hour's light as every place does: dimmer and cooler at dawn than
// by day, while no lamp is lit yet, though not as dark as at night.
TEST(TerminalScene, TheHallUnderTheClockIsLitByTheHour) {
    Game game("en");
    ASSERT_TRUE(game.OpenDisplay());
    Testing::Place place(game);
    ASSERT_TRUE(place.Start());
    // How light the hall looks below the windows, from the gates' tops to the benches, the same people in
    // it at every hour.
    auto hallLight = [&](int hour) {
        EXPECT_TRUE(place.SetClock(hour));
        game.Run(1.5);
        Platform::Image screen = Platform::ScreenCapture::Capture();
        float sum = 0.0f;
        int count = 0;
        for (float x = -10.0f; x <= 10.0f; x += 1.0f) {
            for (float y = -22.0f; y <= -1.0f; y += 1.0f) {
                Platform::Vector3 at = Tovel::KickStarter::CameraMain()->WorldToScreenPoint({x, y, 0.0f});
                Platform::Color pixel = screen.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
                sum += 0.3f * pixel.r + 0.59f * pixel.g + 0.11f * pixel.b;
                ++count;
            }
        }
        return sum / static_cast<float>(count);
    };
    float day = hallLight(1);
    float dawn = hallLight(0);
    float night = hallLight(3);
    EXPECT_LT(dawn, day - 0.04f) << "the hall at dawn is lit as by day";
    EXPECT_GT(dawn, night + 0.03f) << "the hall at dawn is as dark as at night";
}

// The great clock's hands point to the hour set at it: each hour's hour hand its own way round the face,
// beside the minute hand at twelve, as a ring about the hub shows them on the screen.
TEST(TerminalScene, TheClocksHandsShowTheHourSet) {
    Game game("en");
    ASSERT_TRUE(game.OpenDisplay());
    Testing::Place place(game);
    ASSERT_TRUE(place.Start());
    // Clockwise from twelve, in degrees: dawn at five, noon, dusk at seven and night at ten.
    const int hourHand[] = {150, 0, 210, 300};
    for (int hour : {0, 3, 2, 1}) {
        SCOPED_TRACE(testing::Message() << "hour " << hour);
        ASSERT_TRUE(place.SetClock(hour));
        game.Run(1.5);
        Platform::Image screen = Platform::ScreenCapture::Capture();
        Platform::Vector3 hub = place.Find("ClockFace" + std::to_string(hour)).GetTransform().Position();
        // At a painted 24 px from the hub, inside the hour hand's length; the hour's dot below the hub is
        // not a hand.
        std::vector<int> dark;
        for (int degrees = 0; degrees < 360; degrees += 5) {
            if (degrees > 160 && degrees < 200) {
                continue;
            }
            float a = Platform::Math::Deg2Rad * static_cast<float>(degrees);
            Platform::Vector3 at = Tovel::KickStarter::CameraMain()->WorldToScreenPoint(
                {hub.x + 24.0f / 32.0f * std::sin(a), hub.y + 24.0f / 32.0f * std::cos(a), 0.0f});
            Platform::Color pixel = screen.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
            if (0.3f * pixel.r + 0.59f * pixel.g + 0.11f * pixel.b < 0.3f) {
                dark.push_back(degrees);
            }
        }
        auto near = [](int degrees, int to) {
            return std::min((degrees - to + 360) % 360, (to - degrees + 360) % 360) <= 15;
        };
        EXPECT_TRUE(std::any_of(dark.begin(), dark.end(), [&](int d) { return near(d, hourHand[hour]); }))
            << "no hand points at " << hourHand[hour] << " degrees";
        for (int degrees : dark) {
            EXPECT_TRUE(near(degrees, 0) || near(degrees, hourHand[hour]))
                << "a hand points at " << degrees << " degrees";
        }
    }
}

// At night the moon shows in the left window under the hanging lamp, its horn clear of the lamp's shade,
// bulb and glow, on every window.
TEST(TerminalScene, TheNightsMoonStandsClearUnderTheHangingLamp) {
    AtEachSize(Testing::WindowSizes, [](Game& game, Testing::Place& place, Platform::Vector2Int) {
        ASSERT_TRUE(place.SetClock(3));
        game.Run(1);
        // As painted, 32 pixels a unit from each picture's top: the moon's disc about (150, 210), 60
        // across, and the left lamp's bulb, its lowest part, down to 226.
        Platform::Rect sky = place.Renderer("Sky3").WorldBounds();
        Platform::Rect front = place.Renderer("Front").WorldBounds();
        float moonTop = sky.yMax() - (210.0f - 60.0f) / 32.0f;
        float lampFoot = front.yMax() - 226.0f / 32.0f;
        // A unit's gap, as the bulb's glow reaches below it.
        EXPECT_GE(lampFoot - moonTop, 1.0f)
            << "the moon's horn reaches the lamp: " << moonTop << " under " << lampFoot;
        EXPECT_TRUE(place.Renderer("Sky3").Enabled()) << "the night's sky";
    });
}

// Gen's welcome back is said once after the ending: a walk out to the Pier and back finds the hall quiet.
TEST(TerminalScene, GenWelcomesHerBackOnceAfterTheEndingAndNotOnEveryReturn) {
    Game game("en");
    ASSERT_TRUE(OnTheTitle(game));
    ClearWithFourSongs();
    Testing::Place place(game);
    ASSERT_TRUE(StartToTheTerminal(game));
    EXPECT_TRUE(place.Talk(2));
    EXPECT_EQ(place.Heard(), "2009 2010 ");
    ASSERT_TRUE(place.Through());
    ASSERT_TRUE(place.Go("ToPier", "Pier"));
    ASSERT_TRUE(place.Through());
    ASSERT_TRUE(place.Go("ToTerminal", "Terminal"));
    Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
    EXPECT_FALSE(game.WaitFor([&] { return dialog->LineIsPlaying(2009) || dialog->LineIsPlaying(2010); }, 4))
        << "Gen welcomed her back again on her return from the Pier";
    EXPECT_TRUE(place.InPlay());
}

// Choosing the hour that the clock already shows strikes nothing: no chime and no word of the light
// changing, only that the hands stand there already; a new hour strikes as ever.
TEST(TerminalScene, TheHourTheClockAlreadyShowsStrikesNothing) {
    Game game("en");
    Testing::Place place(game);
    ASSERT_TRUE(place.Start());
    const struct {
        int hour;
        int said;
    } choices[] = {{1, 2809}, {3, 2807}, {3, 2809}, {0, 2807}};
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.hour);
        ASSERT_TRUE(place.Pick("Clock", "ClockHands", choice.hour));
        EXPECT_TRUE(place.Talk(1));
        EXPECT_EQ(place.heard.back(), choice.said) << "heard " << place.Heard();
        EXPECT_EQ(Integer(35), choice.hour);
        ASSERT_TRUE(place.Through());
    }
}

TEST(TerminalScene, TheTapThatEndsATalkGoesNoFurther) {
    Game game("en");
    Testing::Place place(game);
    ASSERT_TRUE(place.Start());
    constexpr int WhichHour = 2801;
    constexpr int HoldFrames = 7;
    // Gen's goodbye, then the transmitter's sending, each tapped through on the speech box, which waits over
    // the clock.
    struct Talk {
        const char* hotspot;
        const char* conversation;
        int option;
    };
    auto lineUp = [] {
        std::shared_ptr<Tovel::Speech> line = Tovel::KickStarter::dialog()->GetLatestSpeech();
        return line && line->isAlive;
    };
    for (Talk talk : {Talk{"Gen", "GenTalk", 4}, Talk{"Transmitter", "Transfer", 0}}) {
        SCOPED_TRACE(talk.hotspot);
        ASSERT_TRUE(place.Pick(talk.hotspot, talk.conversation, talk.option));
        bool back = false;
        for (int taps = 0; taps < 40 && !back; ++taps) {
            if (DiskScreenUp(game) && game.FindObject("GetDisk/Continue")) {
                game.TapObject("GetDisk/Continue");
            } else {
                // A finger rests on the glass for a few frames.
                // Only on a box that shows: between lines, a tap on the clock is a tap on the clock.
                if (Platform::SceneObject* box = game.FindObject("Subtitles/Boundary/Box")) {
                    Platform::Vector2 at = Game::RectOnScreen(*box->GetComponent<Platform::RectTransform>());
                    game.Press(at);
                    game.Step(HoldFrames);
                    game.Release(at);
                }
            }
            game.Run(0.5);
            back = (place.InPlay() && !lineUp()) || Tovel::KickStarter::dialog()->LineIsPlaying(WhichHour);
        }
        ASSERT_TRUE(back) << "play is back";
        game.Run(1);
        EXPECT_TRUE(place.InPlay()) << "the tap that ended the talk went on to the clock";
        EXPECT_FALSE(Tovel::KickStarter::dialog()->LineIsPlaying(WhichHour));
        EXPECT_FALSE(Tovel::KickStarter::player()->GetPath()) << "the tap that ended the talk walked her";
    }
}

/// The hour's chime and Gen's goodbye answer a choice and wait to be read: left alone the chime stays up
/// past its reading time, and the next tap, on the status button, only reads it away; so does one on the
/// first gate's doorway under the goodbye, and the tap after it takes her through.
TEST(TerminalScene, ALineThatClosesATalkWaitsAndTheTapBesideItOnlyReadsItAway) {
    Game game("ja");
    Testing::Place place(game);
    ASSERT_TRUE(place.Start());
    Tovel::Dialog* dialog = Tovel::KickStarter::dialog();

    constexpr int Chime = 2807;
    std::optional<Platform::Vector2> status = game.ElementOnScreen("InGame", "StatusButton");
    ASSERT_TRUE(status);
    ASSERT_TRUE(place.Pick("Clock", "ClockHands", 3));
    ASSERT_TRUE(game.WaitFor([&] { return dialog->LineIsPlaying(Chime); }, 3));
    std::shared_ptr<Tovel::Speech> chime = dialog->GetLiveSpeechWithID(Chime);
    EXPECT_FALSE(place.InPlay()) << "play goes on under the chime";
    auto* lines = game.fixture.runtime().FindComponent<Quorrin::BackgroundLines>();
    ASSERT_NE(lines, nullptr);
    float reading = Quorrin::BackgroundLines::ReadingSeconds(
        Platform::Text::Utf16Length(chime->FullText()), lines->lettersPerSecond[0], lines->lookUpSeconds);
    game.Run(reading + 1.0);
    ASSERT_TRUE(dialog->LineIsPlaying(Chime)) << "the chime goes by itself";
    game.Tap(*status);
    game.Run(0.3);
    EXPECT_FALSE(dialog->LineIsPlaying(Chime)) << "the tap on the status button leaves the chime up";
    EXPECT_FALSE(game.WaitFor([&] { return game.MenuIsOn("Status"); }, 2))
        << "the tap that read the chime opened the view";
    EXPECT_TRUE(place.InPlay());

    // Gen's goodbye, and a tap on the first gate's doorway while he still says it.
    constexpr int Goodbye = 2642;
    ASSERT_TRUE(place.Pick("Gen", "GenTalk", 4));
    ASSERT_TRUE(game.WaitFor([&] { return dialog->LineIsPlaying(Goodbye); }, 3));
    EXPECT_FALSE(place.InPlay()) << "play goes on under the goodbye";
    std::shared_ptr<Tovel::Speech> goodbye = dialog->GetLiveSpeechWithID(Goodbye);
    ASSERT_TRUE(game.WaitFor([&] { return !goodbye->IsScrolling(); }, 5));
    game.Run(0.5);
    Platform::Vector3 doorway =
        Tovel::KickStarter::CameraMain()->WorldToScreenPoint(place.Find("ToPier").GetTransform().Position());
    game.Tap({doorway.x, doorway.y});
    game.Run(0.3);
    EXPECT_FALSE(dialog->LineIsPlaying(Goodbye)) << "the tap on the doorway leaves the goodbye up";
    EXPECT_FALSE(game.WaitForScene("Pier", 3)) << "the tap that read the goodbye took her through";
    game.Tap({doorway.x, doorway.y});
    EXPECT_TRUE(game.WaitForScene("Pier", 10)) << "the next tap on the doorway takes her through";
}

/// Gen's word after a send waits to be read, in both languages: it stays up past its reading time, and a tap
/// on the floor beside it reads it away and does not walk her.
TEST(TerminalScene, GensWordAfterASendWaitsToBeReadAndATapBesideItOnlyReadsItAway) {
    for (const char* language : {"ja", "en"}) {
        SCOPED_TRACE(language);
        Game game(language);
        Testing::Place place(game);
        ASSERT_TRUE(place.Start());
        constexpr int Arrived = 2704;
        Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
        std::shared_ptr<Tovel::Speech> line;
        ASSERT_NO_FATAL_FAILURE(SendTheDisk(game, place, Arrived, 30, line));
        EXPECT_FALSE(place.InPlay()) << "play goes on under his word";
        auto* lines = game.fixture.runtime().FindComponent<Quorrin::BackgroundLines>();
        ASSERT_NE(lines, nullptr);
        float reading = Quorrin::BackgroundLines::ReadingSeconds(
            Platform::Text::Utf16Length(line->FullText()),
            lines->lettersPerSecond[std::string(language) == "ja" ? 0 : 1], lines->lookUpSeconds);
        game.Run(reading + 1.0);
        ASSERT_TRUE(dialog->LineIsPlaying(Arrived)) << "the word goes by itself: " << line->FullText();

        Platform::Vector3 floor = Tovel::KickStarter::CameraMain()->WorldToScreenPoint({-3.4f, -17.0f, 0.0f});
        game.Tap({floor.x, floor.y});
        game.Run(0.2);
        EXPECT_FALSE(dialog->LineIsPlaying(Arrived)) << "the tap beside the word leaves it up";
        EXPECT_FALSE(Tovel::KickStarter::player()->GetPath()) << "the tap that read the word walks her";
        EXPECT_TRUE(game.WaitFor([&] { return place.InPlay(); }, 2));
    }
}

/// Held upright, the sending's word waits at the top over the great clock, and Gen's word after it waits
/// there too, clear of every face, with its box above his head. A player tapping through the two puts the
/// taps where the first box stood: while his word is up such a tap reads it on and opens no clock, whenever
/// it falls. Once his word has gone, a tap on the clock sets the hour.
TEST(TerminalScene, GensWordAfterASendWaitsClearOfTheFacesAndATapWhereTheBoxStoodReadsItOnUpright) {
    struct Case {
        Platform::Vector2Int screen;
        int framesBetweenTaps;
    };
    for (Case check : {Case{{540, 1170}, 4}, Case{{540, 1170}, 12}, Case{{720, 1280}, 8}}) {
        SCOPED_TRACE(testing::Message() << check.screen.x << "x" << check.screen.y << ", "
                                        << check.framesBetweenTaps << " frames between taps");
        Game game("ja", nullptr, check.screen);
        Testing::Place place(game);
        ASSERT_TRUE(place.Start());
        Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        auto onScreen = [&](const Platform::Rect& world) {
            Platform::Vector3 low = camera->WorldToScreenPoint({world.xMin(), world.yMin(), 0});
            Platform::Vector3 high = camera->WorldToScreenPoint({world.xMax(), world.yMax(), 0});
            return ScreenBox{low.x, high.x, low.y, high.y};
        };
        auto* clock = game.fixture.runtime().Find("Clock")->GetComponent<Tovel::Hotspot>();
        constexpr int Sending = 2703;
        constexpr int Arrived = 2704;
        constexpr int WhichHour = 2801;

        place.TapHotspot("Transmitter");
        ASSERT_TRUE(Advance(
            game, [&] { return place.InOptions(); }, 20));
        ASSERT_TRUE(place.Choose("Transfer", 0));
        ASSERT_TRUE(Advance(
            game, [&] { return dialog->LineIsPlaying(Sending); }, 30));
        std::shared_ptr<Tovel::Speech> sending = dialog->GetLiveSpeechWithID(Sending);
        ASSERT_TRUE(game.WaitFor([&] { return !sending->IsScrolling(); }, 10));
        game.Run(0.3);
        // Where the sending's box lies over the clock's face.
        auto* rect = game.FindObject("Subtitles/Boundary/Box")->GetComponent<Platform::RectTransform>();
        ScreenBox box = BoxOf(*rect);
        ScreenBox face = onScreen(clock->AreaBounds());
        ASSERT_FALSE(Testing::Apart(box, face)) << "the sending's word leaves the clock bare";
        Platform::Vector2 spot{0.5f * (std::max(box.left, face.left) + std::min(box.right, face.right)),
                               0.5f * (std::max(box.bottom, face.bottom) + std::min(box.top, face.top))};
        for (int tap = 0; tap < 2; ++tap) {
            game.Press(spot);
            game.Step(3);
            game.Release(spot);
            game.Step(check.framesBetweenTaps);
        }
        game.Run(1);
        EXPECT_FALSE(dialog->LineIsPlaying(WhichHour)) << "the quick second tap opened the clock";
        ASSERT_TRUE(dialog->LineIsPlaying(Arrived)) << "the quick second tap ended Gen's word";
        ASSERT_FALSE(place.InPlay()) << "play goes on under his word";

        box = BoxOf(*rect);
        for (const char* who : {"Gen", "Koma"}) {
            auto* person = game.fixture.runtime().Find(who)->GetComponent<Tovel::Char>();
            EXPECT_TRUE(Testing::Apart(box, Testing::FaceOf(*person))) << "the box covers " << who;
        }
        EXPECT_TRUE(Testing::Apart(box, Testing::FaceOf(*Tovel::KickStarter::player())))
            << "the box covers her";
        auto* gen = game.fixture.runtime().Find("Gen")->GetComponent<Tovel::Char>();
        EXPECT_GT(box.bottom, Testing::FaceOf(*gen).top) << "the box stands above his head";
        // A tap where the sending's box stood, once his word is all there, is meant for the line: it reads
        // his word on and goes no further. Once his word has gone, the clock takes the tap.
        std::shared_ptr<Tovel::Speech> arrived = dialog->GetLiveSpeechWithID(Arrived);
        ASSERT_TRUE(game.WaitFor([&] { return !arrived->IsScrolling(); }, 10));
        game.Run(1);
        game.Tap(spot);
        game.Run(1);
        EXPECT_FALSE(dialog->LineIsPlaying(WhichHour)) << "a tap where the box stood opened the clock";
        EXPECT_FALSE(dialog->LineIsPlaying(Arrived)) << "a tap where the box stood left his word up";
        game.Tap(spot);
        EXPECT_TRUE(game.WaitFor([&] { return dialog->LineIsPlaying(WhichHour); }, 3))
            << "a tap on the clock once his word has gone does not reach it";
    }
}

/// A player taps on through a talk at one spot, every two seconds, there where its waiting lines stood:
/// through a send to Gen's word after it, and through the hour's question to the chime, upright and on a
/// window held wide. The tap that ends the talk's last line goes no further: the clock does not ask again,
/// nothing else answers, and she does not walk.
TEST(TerminalScene, TappingOnThroughATalkAtOneSpotEndsItThereAndGoesNoFurther) {
    constexpr int RestsHand = 2801;
    constexpr int WhichStation = 2908;
    struct Talk {
        const char* hotspot;
        const char* conversation;
        int option;
    };
    for (Talk talk : {Talk{"Transmitter", "Transfer", 0}, Talk{"Clock", "ClockHands", 3}}) {
        SCOPED_TRACE(talk.hotspot);
        AtEachSize(PhoneAndLandscape, [&](Game& game, Testing::Place& place, Platform::Vector2Int) {
            Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
            auto lineUp = [&] {
                std::shared_ptr<Tovel::Speech> line = dialog->GetLatestSpeech();
                return line && line->isAlive;
            };
            // The spot: where the talk's lines wait before its options, on the clock where they cover it.
            place.TapHotspot(talk.hotspot);
            std::optional<ScreenBox> stood;
            for (int step = 0; step < 40 && !place.InOptions(); ++step) {
                if (Platform::SceneObject* shown = game.FindObject("Subtitles/Boundary/Box")) {
                    stood = BoxOf(*shown->GetComponent<Platform::RectTransform>());
                }
                game.Tap();
                game.Run(0.5);
            }
            ASSERT_TRUE(place.InOptions());
            ASSERT_TRUE(stood) << "no line before the options";
            Platform::Camera* camera = Tovel::KickStarter::CameraMain();
            Platform::Rect clock =
                game.fixture.runtime().Find("Clock")->GetComponent<Tovel::Hotspot>()->AreaBounds();
            Platform::Vector3 low = camera->WorldToScreenPoint({clock.xMin(), clock.yMin(), 0});
            Platform::Vector3 high = camera->WorldToScreenPoint({clock.xMax(), clock.yMax(), 0});
            ScreenBox face{low.x, high.x, low.y, high.y};
            if (Testing::Apart(*stood, face)) {
                face = *stood;
            }
            Platform::Vector2 spot{
                0.5f * (std::max(stood->left, face.left) + std::min(stood->right, face.right)),
                0.5f * (std::max(stood->bottom, face.bottom) + std::min(stood->top, face.top))};
            ASSERT_TRUE(place.Choose(talk.conversation, talk.option));
            bool back = false;
            for (int taps = 0; taps < 30 && !back; ++taps) {
                game.Run(2);
                if (DiskScreenUp(game) && game.FindObject("GetDisk/Continue")) {
                    game.TapObject("GetDisk/Continue");
                } else {
                    game.Press(spot);
                    game.Step(6);
                    game.Release(spot);
                }
                game.Run(0.2);
                back = place.InPlay() && !lineUp();
                ASSERT_FALSE(dialog->LineIsPlaying(RestsHand))
                    << "a tap on through the talk opened the clock";
            }
            ASSERT_TRUE(back) << "play is back";
            EXPECT_FALSE(Tovel::KickStarter::player()->GetPath()) << "the tap that ended the talk walked her";
            EXPECT_FALSE(game.WaitFor(
                [&] { return dialog->LineIsPlaying(RestsHand) || dialog->LineIsPlaying(WhichStation); }, 5))
                << "the tap that ended the talk went on to what lies under it";
            EXPECT_EQ(game.Scene(), "Terminal");
        });
    }
}

/// Her word on the captain's password, after his call at dawn, waits to be read: a tap on the bench while it
/// comes only shows it whole, and she says nothing of the bench in its place.
TEST(TerminalScene, HerWordOnThePasswordWaitsToBeReadThroughATapOnTheBench) {
    Game game("en");
    Testing::Place place(game);
    ASSERT_TRUE(place.Start());
    game.SetGlobal(35, 0);
    constexpr int Password = 2921;
    Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
    ASSERT_TRUE(place.Pick("Radio", "RadioDial", 4));
    ASSERT_TRUE(Advance(
        game, [&] { return dialog->LineIsPlaying(Password); }, 20));
    std::shared_ptr<Tovel::Speech> line = dialog->GetLiveSpeechWithID(Password);
    game.Step(2);
    ASSERT_TRUE(line->IsScrolling());
    Platform::Vector3 bench =
        Tovel::KickStarter::CameraMain()->WorldToScreenPoint(place.Find("Bench").GetTransform().Position());
    game.Tap({bench.x, bench.y});
    game.Run(0.5);
    EXPECT_TRUE(dialog->LineIsPlaying(Password)) << "the tap on the bench ended her word";
    EXPECT_FALSE(line->IsScrolling()) << "the tap does not show her word whole";
    auto aboutTheBench = [&] {
        return dialog->LineIsPlaying(2501) || dialog->LineIsPlaying(2502);
    };
    EXPECT_FALSE(game.WaitFor(aboutTheBench, 5)) << "she speaks of the bench in her word's place";
    EXPECT_TRUE(dialog->LineIsPlaying(Password)) << "her word goes before it is read";
}

/// With the sixth song sent Gen's word on the whole night follows his usual one, and like it waits for the
/// player: one tap ends it, there where the player tapped the board beside its box on a phone, and goes no
/// further.
TEST(TerminalScene, GensWordOnTheSixthSendEndsOnOneTapThatGoesNoFurther) {
    Platform::Vector2Int screen{720, 1280};
    Game game("ja", nullptr, screen);
    Testing::Place place(game);
    ASSERT_TRUE(place.Start());
    place.SetInteger(2, 5);
    constexpr int AllSix = 2707;
    Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
    std::shared_ptr<Tovel::Speech> line;
    ASSERT_NO_FATAL_FAILURE(SendTheDisk(game, place, AllSix, 40, line));
    game.Run(0.5);
    game.Tap({360.0f, static_cast<float>(screen.y) - 600.0f});
    game.Run(0.3);
    EXPECT_FALSE(dialog->LineIsPlaying(AllSix)) << "the tap leaves the word up";
    EXPECT_FALSE(Tovel::KickStarter::player()->GetPath()) << "the tap that ends the word walks her";
    EXPECT_TRUE(game.WaitFor([&] { return place.InPlay(); }, 2));
}

/// Upright, the transmitter's options come up where the line before them stood: a quick second tap on that
/// line, made as the first one ends it, chooses nothing, and a tap once they are read chooses.
TEST(TerminalScene, TheOptionsTakeNoTapMadeAsTheyComeUp) {
    Game game("en", nullptr, {540, 1170});
    Testing::Place place(game);
    ASSERT_TRUE(place.Start());
    place.TapHotspot("Transmitter");
    constexpr int OnTheTray = 2701;
    ASSERT_TRUE(game.WaitFor([] { return Tovel::KickStarter::dialog()->LineIsPlaying(OnTheTray); }, 10));
    game.Run(3);
    Platform::Vector2 line{505, 1170 - 310};
    for (int tap = 0; tap < 2; ++tap) {
        game.Press(line);
        game.Step(3);
        game.Release(line);
        game.Step(8);
    }
    game.Run(1);
    EXPECT_TRUE(place.InOptions()) << "the second tap chose an option";
    EXPECT_EQ(place.Integer(2), 0) << "the disk was sent";
    game.Run(Tovel::MenuDialogList::TapOnSeconds);
    ASSERT_TRUE(TapOption(game, 0));
    game.Run(0.3);
    EXPECT_FALSE(place.InOptions()) << "a tap once the options are read chooses";
}

/// The bag's lyrics, and its list: read, then a tap on the next row, in both languages.
TEST(TerminalScene, TheBagShowsLyricsLineByLineAndATapOnARowSelectsItWithItsSong) {
    for (const char* language : {"ja", "en"}) {
        SCOPED_TRACE(language);
        Game game(language);
        Testing::Place place(game);
        ASSERT_TRUE(place.Start());
        // Harbour Morning from Gen, and the Foghorn Waltz as if found under the pier.
        place.SetInteger(102, 1);
        place.Look("BagButton", "DiskBag", "Panel/Close", [&] {
            auto* list = game.fixture.runtime().FindComponent<Quorrin::DiskList>();
            ASSERT_NE(list, nullptr);
            Quorrin::DiskDataView& view = *list->dataView;
            bool english = std::string(language) == "en";
            std::string lyrics =
                (english ? view.musicLyricText_longLang : view.musicLyricText_shortLang)->text;
            EXPECT_EQ(lyrics.find('\\'), std::string::npos) << lyrics;
            EXPECT_EQ(std::count(lyrics.begin(), lyrics.end(), '\n'), 3) << "four lines: " << lyrics;

            auto* song = list->Owner().GetComponent<Platform::AudioSource>();
            const Platform::AudioClipAsset* first = song->clip.Get();
            ASSERT_TRUE(song->IsPlaying()) << "the top row's song";
            game.Tap(Game::RectOnScreen(*list->Nodes()[1]->GetComponent<Platform::RectTransform>()));
            EXPECT_EQ(list->SelectedIndex(), 1) << "the tapped row is selected";
            EXPECT_TRUE(list->selectSFX->IsPlaying()) << "with the click of a drag";
            game.Run(2);
            EXPECT_TRUE(song->IsPlaying() && song->clip.Get() != first) << "and its own song";
            EXPECT_NEAR(Game::RectOnScreen(*list->Nodes()[1]->GetComponent<Platform::RectTransform>()).y,
                        Game::RectOnScreen(*list->centerPoint).y, 4.0f)
                << "drawn onto the centre mark";
        });
    }
}

/// A tap on the memo list's or the bag's down arrow selects the next row, with the click of a drag, and the
/// list brings it onto the centre mark; a tap on the up arrow goes back. Upright and in a landscape window.
TEST(TerminalScene, ATapOnAListsArrowStepsItsSelection) {
    struct Case {
        const char* button;
        const char* menu;
        const char* close;
        const char* arrows;
    };
    constexpr std::array<Platform::Vector2Int, 2> Screens{
        {Platform::Vector2Int{720, 1280}, Platform::Vector2Int{1170, 540}}};
    for (Case shown : {Case{"MemoButton", "Memo", "Boundary/Close", "List/"},
                       Case{"BagButton", "DiskBag", "Panel/Close", "Panel/"}}) {
        SCOPED_TRACE(shown.menu);
        AtEachSize(Screens, [&](Game& game, Testing::Place& place, Platform::Vector2Int) {
            place.Look(shown.button, shown.menu, shown.close, [&] {
                Platform::Canvas* canvas = Tovel::PlayerMenus::GetMenuWithName(shown.menu)->RuntimeCanvas();
                ASSERT_NE(canvas, nullptr);
                auto* memos = canvas->Owner().GetComponent<Quorrin::MemoList>();
                auto* disks = canvas->Owner().GetComponent<Quorrin::DiskList>();
                ASSERT_TRUE(memos || disks);
                auto selected = [&] {
                    return memos ? memos->SelectedIndex() : disks->SelectedIndex();
                };
                auto selectedRow = [&] {
                    return memos ? memos->Nodes()[memos->SelectedIndex()]
                                       ->GetComponent<Platform::RectTransform>()
                                 : disks->Nodes()[disks->SelectedIndex()]
                                       ->GetComponent<Platform::RectTransform>();
                };
                Platform::RectTransform& mark = memos ? *memos->centerPoint : *disks->centerPoint;
                Tovel::Sound& click = memos ? *memos->selectSFX : *disks->selectSFX;
                auto arrow = [&](const char* name) {
                    Platform::SceneObject* found = &canvas->Owner();
                    std::string path = std::string(shown.arrows) + name;
                    for (size_t at = 0; found && at != std::string::npos;) {
                        size_t next = path.find('/', at);
                        found =
                            found->FindChild(path.substr(at, next == std::string::npos ? next : next - at));
                        at = next == std::string::npos ? next : next + 1;
                    }
                    return Game::RectOnScreen(*found->GetComponent<Platform::RectTransform>());
                };
                ASSERT_EQ(selected(), 0);
                game.Tap(arrow("Down"));
                EXPECT_EQ(selected(), 1) << "the down arrow selects the next row";
                EXPECT_TRUE(click.IsPlaying()) << "with the click of a drag";
                game.Run(2);
                EXPECT_NEAR(Game::RectOnScreen(*selectedRow()).y, Game::RectOnScreen(mark).y, 4.0f)
                    << "drawn onto the centre mark";
                game.Tap(arrow("Down"));
                game.Run(2);
                EXPECT_EQ(selected(), 2);
                game.Tap(arrow("Up"));
                game.Run(2);
                EXPECT_EQ(selected(), 1) << "the up arrow goes back a row";
                EXPECT_NEAR(Game::RectOnScreen(*selectedRow()).y, Game::RectOnScreen(mark).y, 4.0f);
            });
        });
    }
}

/// Held upright, every song's words and note in the bag read at about the speech box's size, each line of
/// the song on one line under the list and the note beside it, inside the window and clear of the list, in
/// both languages and on both phones.
TEST(TerminalScene, TheBagsWordsReadAtTheSpeechBoxsSizeOneSongLineALineUpright) {
    for (const char* language : {"ja", "en"}) {
        SCOPED_TRACE(language);
        auto body = [&](Game& game, Testing::Place& place, Platform::Vector2Int screen) {
            for (int status = 101; status <= 106; ++status) {
                place.SetInteger(status, 1);
            }
            place.Look("BagButton", "DiskBag", "Panel/Close", [&] {
                auto* list = game.fixture.runtime().FindComponent<Quorrin::DiskList>();
                ASSERT_NE(list, nullptr);
                ASSERT_EQ(list->Nodes().size(), 6u);
                Quorrin::DiskDataView& view = *list->dataView;
                bool english = std::string(language) == "en";
                Platform::UiText& lyrics =
                    *(english ? view.musicLyricText_longLang : view.musicLyricText_shortLang);
                Platform::UiText& note =
                    *(english ? view.musicFlavorText_longLang : view.musicFlavorText_shortLang);
                ScreenBox rows = BoxOf(*list->canvasRectTr);
                for (size_t row = 0; row < list->Nodes().size(); ++row) {
                    SCOPED_TRACE(testing::Message() << "row " << row);
                    if (row > 0) {
                        game.Tap(
                            Game::RectOnScreen(*list->Nodes()[row]->GetComponent<Platform::RectTransform>()));
                        game.Run(2);
                    }
                    ASSERT_EQ(list->SelectedIndex(), static_cast<int>(row))
                        << "a tap on the next row selects it";
                    for (Platform::UiText* words : {&lyrics, &note}) {
                        auto* rect = words->GetComponent<Platform::RectTransform>();
                        float scale = rect->GetCanvas()->ScaleFactor();
                        ScreenBox box = BoxOf(*rect);
                        EXPECT_GE(words->fontSize * scale, 17.5f) << "readable: " << words->text;
                        EXPECT_GE(box.left, 10.0f);
                        EXPECT_LE(box.right, screen.x - 10.0f);
                        if (words == &lyrics) {
                            EXPECT_LE(box.top, rows.bottom + 1.0f) << "under the list, not beside it";
                        } else {
                            EXPECT_GE(box.left, rows.right) << "the note beside the list, under the title";
                        }
                        EXPECT_LE(words->PreferredSize().y * scale, box.top - box.bottom + 1.0f)
                            << "inside its block: " << words->text;
                    }
                    EXPECT_GE(lyrics.fontSize *
                                  lyrics.GetComponent<Platform::RectTransform>()->GetCanvas()->ScaleFactor(),
                              19.0f)
                        << "the song's words at about the speech box's size";
                    // Unwrapped, the widest line of the song still fits: no line of it breaks in two.
                    auto* rect = lyrics.GetComponent<Platform::RectTransform>();
                    float width = BoxOf(*rect).right - BoxOf(*rect).left;
                    lyrics.wrap = false;
                    float widest = lyrics.PreferredSize().x * rect->GetCanvas()->ScaleFactor();
                    lyrics.wrap = true;
                    EXPECT_LE(widest, width + 1.0f) << "each line of the song on one line: " << lyrics.text;
                }
            });
        };
        AtEachSize(UprightPhones, body, language);
    }
}

/// Held upright, the buttons over play stand clear of every hotspot of the Terminal, the notice board nearest
/// the viewer among them.
TEST(TerminalScene, TheButtonsOverPlayCoverNoHotspotUpright) {
    AtEachSize(UprightPhones, [](Game& game, Testing::Place&, Platform::Vector2Int) {
        game.Run(1);
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        ASSERT_NE(camera, nullptr);
        int buttons = 0;
        for (const char* name : {"Status", "Memo", "Bag"}) {
            Platform::SceneObject* button = game.FindObject(std::string("InGameCanvas/Boundary/Bar/") + name);
            if (!button) {
                continue;
            }
            ++buttons;
            std::array<Platform::Vector3, 4> corners =
                button->GetComponent<Platform::RectTransform>()->WorldCorners();
            Platform::Rect drawn =
                Platform::Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
            Tovel::KickStarter::stateHandler()->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
                if (!hotspot.IsOn()) {
                    return;
                }
                Platform::Vector3 middle = hotspot.GetTransform().Position();
                Platform::Vector3 size = hotspot.GetTransform().LossyScale();
                Platform::Vector3 low = camera->WorldToScreenPoint(middle - size * 0.5f);
                Platform::Vector3 high = camera->WorldToScreenPoint(middle + size * 0.5f);
                EXPECT_FALSE(drawn.Overlaps(Platform::Rect::MinMax(low.x, low.y, high.x, high.y)))
                    << name << " covers " << hotspot.Owner().name;
            });
        }
        EXPECT_EQ(buttons, 3) << "the memo button shows once Gen has handed over his notes";
    });
}

/// Held upright, the status view opens clear of the great clock's face it reads out, and of every face in
/// the hall.
TEST(TerminalScene, UprightTheStatusViewHidesNeitherTheClockNorAFace) {
    AtEachSize(UprightPhones, [](Game& game, Testing::Place& place, Platform::Vector2Int) {
        game.Run(1);
        ASSERT_TRUE(game.TapMenu("InGame", "StatusButton"));
        ASSERT_TRUE(game.WaitFor([&] { return game.MenuIsOn("Status"); }, 2));
        game.Run(1);
        Platform::Canvas* canvas = Tovel::PlayerMenus::GetMenuWithName("Status")->RuntimeCanvas();
        ASSERT_NE(canvas, nullptr);
        Platform::SceneObject* panel = canvas->Owner().FindChild("Panel");
        ASSERT_NE(panel, nullptr);
        ScreenBox view = BoxOf(*panel->GetComponent<Platform::RectTransform>());
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        Platform::Transform& clock = place.Find("Clock").GetTransform();
        Platform::Vector3 low = camera->WorldToScreenPoint(clock.Position() - clock.LossyScale() * 0.5f);
        Platform::Vector3 high = camera->WorldToScreenPoint(clock.Position() + clock.LossyScale() * 0.5f);
        std::vector<std::pair<std::string, ScreenBox>> hidden{{"the clock", {low.x, high.x, low.y, high.y}}};
        Tovel::KickStarter::stateHandler()->Characters().ForEach([&](Tovel::Char& character) {
            // The radio's voice has no figure to hide.
            if (character.Owner().ActiveInHierarchy() && Quorrin::FigureOf(character)) {
                hidden.emplace_back(character.Owner().name, Testing::FaceOf(character));
            }
        });
        for (const auto& [what, box] : hidden) {
            EXPECT_TRUE(Testing::Apart(view, box)) << "the view lies over " << what;
        }
    });
}

/// Held upright, the status view opened under a line said as play goes on stands off the line's box, so
/// that its words stay in view, and off every face: under her word on coming into the glasshouse chilled.
TEST(TerminalScene, UprightTheStatusViewOpenedUnderALineLeavesItsWordsAndTheFaces) {
    AtEachSize(UprightPhones, [](Game& game, Testing::Place& place, Platform::Vector2Int) {
        auto playing = [](int lineID) {
            return Tovel::KickStarter::dialog()->LineIsPlaying(lineID);
        };
        auto check = [&](int lineID) {
            SCOPED_TRACE(lineID);
            ASSERT_TRUE(Advance(
                game, [&] { return playing(lineID); }, 30));
            game.Run(0.3);
            ASSERT_TRUE(place.InPlay());
            ASSERT_TRUE(game.TapMenu("InGame", "StatusButton"));
            ASSERT_TRUE(game.WaitFor([&] { return game.MenuIsOn("Status"); }, 2));
            game.Run(0.3);
            ASSERT_TRUE(playing(lineID)) << "the line went before the view was up";
            Platform::Canvas* canvas = Tovel::PlayerMenus::GetMenuWithName("Status")->RuntimeCanvas();
            ScreenBox view =
                BoxOf(*canvas->Owner().FindChild("Panel")->GetComponent<Platform::RectTransform>());
            ScreenBox box =
                BoxOf(*game.FindObject("Subtitles/Boundary/Box")->GetComponent<Platform::RectTransform>());
            EXPECT_TRUE(Testing::Apart(view, box)) << "the view lies over the line's box";
            Tovel::KickStarter::stateHandler()->Characters().ForEach([&](Tovel::Char& character) {
                if (character.Owner().ActiveInHierarchy() && Quorrin::FigureOf(character)) {
                    EXPECT_TRUE(Testing::Apart(view, Testing::FaceOf(character)))
                        << "the view lies over " << character.Owner().name;
                }
            });
            ASSERT_TRUE(game.TapMenu("Status", "CloseButton"));
            ASSERT_TRUE(game.WaitFor([&] { return !game.MenuIsOn("Status"); }, 2));
            ASSERT_TRUE(game.WaitFor([&] { return !playing(lineID); }, 20));
        };
        place.SetInteger(34, 2);
        ASSERT_TRUE(place.Enter("Greenhouse"));
        constexpr int Warmth = 5001;
        check(Warmth);
    });
}

/// The radio offers five stations and a way to leave it: all six choices stand in view on a phone held
/// upright, the station playing shows as the chosen row, and the last leaves the dial where it was.
TEST(TerminalScene, TheRadiosSixChoicesAllShowAndTheLastLeavesIt) {
    AtEachSize(UprightPhones, [](Game& game, Testing::Place& place, Platform::Vector2Int screen) {
        // The third station, so that the mark is not merely the first row's.
        game.SetGlobal(1, 3);
        int channel = Integer(1);
        int tries = Integer(134);
        TapThing(game, {640.0f / 720.0f * screen.x, (1.0f - 1080.0f / 1560.0f) * screen.y});
        ASSERT_TRUE(Advance(
            game, [&] { return place.InOptions(); }, 10));
        game.Run(1);
        Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName("Conversation");
        ASSERT_NE(menu, nullptr);
        Tovel::MenuElement* list = menu->GetElementWithName("Options");
        ASSERT_NE(list, nullptr);
        for (int slot = 0; slot < 6; ++slot) {
            std::optional<Platform::Vector2> at = game.ElementOnScreen("Conversation", "Options", slot);
            ASSERT_TRUE(at.has_value()) << "choice " << slot;
            EXPECT_TRUE(at->x > 0.0f && at->x < screen.x && at->y > 0.0f && at->y < screen.y)
                << "choice " << slot << " lies off the screen";
            Platform::RectTransform* control = Game::ControlOf(*menu, *list, slot);
            auto* button = control ? control->GetComponent<Platform::Button>() : nullptr;
            ASSERT_NE(button, nullptr) << "choice " << slot;
            EXPECT_EQ(button->CurrentState() == Platform::SelectionState::Selected, slot == channel - 1)
                << "choice " << slot << " with station " << channel << " playing";
            // Each channel goes by a name, the one between the stations too: dots read as a lost label.
            Platform::SceneObject* label = control->Owner().FindChild("Label");
            std::string words = label ? label->GetComponent<Platform::UiText>()->text : "";
            EXPECT_NE(words.find_first_not_of(". "), std::string::npos)
                << "choice " << slot << " reads \"" << words << "\"";
        }
        ASSERT_TRUE(TapOption(game, 5));
        EXPECT_TRUE(Advance(game, Playing, 10)) << "Leave it takes no tap";
        EXPECT_EQ(Integer(1), channel);
        EXPECT_EQ(Integer(134), tries);
    });
}

/// In the radio's and the clock's lists, upright and in a landscape window, one look means one thing: only
/// the row in focus lights its pill, the station playing in the radio's list and the hour that holds in
/// the clock's, and every other row reads alike. A row there is a setting, so one picked before, even the
/// way out, takes no quieter look, which a relaunch would forget. Each list is asked once and then shown
/// again after the other's taps, which the navigation took while the list was hidden. A tap on the question
/// over the rows, or beside them, leaves the focus where it is.
TEST(TerminalScene, OnlyTheSettingThatHoldsLightsItsPillAndEveryOtherRowReadsAlike) {
    struct List {
        const char* hotspot;
        const char* conversation;
        int rows;
        int asked;
        int focus;
    };
    const List lists[] = {{"Radio", "RadioDial", 6, 5, 2}, {"Clock", "ClockHands", 5, 4, 1}};
    AtEachSize(PhoneAndLandscape, [&](Game& game, Testing::Place& place, Platform::Vector2Int screen) {
        game.SetGlobal(1, 3);
        game.SetGlobal(35, 1);
        for (const List& list : lists) {
            ASSERT_TRUE(place.Ask(list.hotspot, list.conversation, list.asked)) << list.hotspot;
        }
        for (const List& list : lists) {
            SCOPED_TRACE(list.hotspot);
            place.TapHotspot(list.hotspot);
            ASSERT_TRUE(Advance(
                game, [&] { return place.InOptions(); }, 10));
            game.Run(1);
            Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName("Conversation");
            ASSERT_NE(menu, nullptr);
            Tovel::MenuElement* options = menu->GetElementWithName("Options");
            ASSERT_NE(options, nullptr);
            std::optional<Platform::Color> plainWords;
            for (int slot = 0; slot < list.rows; ++slot) {
                Platform::RectTransform* control = Game::ControlOf(*menu, *options, slot);
                auto* button = control ? control->GetComponent<Platform::Button>() : nullptr;
                auto* pill = control ? control->GetComponent<Platform::UiImage>() : nullptr;
                Platform::SceneObject* label = control ? control->Owner().FindChild("Label") : nullptr;
                auto* words = label ? label->GetComponent<Platform::UiText>() : nullptr;
                ASSERT_TRUE(button && pill && words) << "row " << slot;
                bool focused = slot == list.focus;
                EXPECT_EQ(button->CurrentState() == Platform::SelectionState::Selected, focused)
                    << "row " << slot << (focused ? " is not in focus" : " is in focus");
                EXPECT_EQ(pill->tint == button->colors.selectedColor, focused)
                    << "row " << slot << (focused ? " does not light its pill" : " lights its pill");
                if (plainWords) {
                    EXPECT_EQ(words->color, *plainWords) << "row " << slot << " takes other words"
                                                         << (slot == list.asked ? ", picked before" : "");
                }
                plainWords = words->color;
            }
            // A tap on the question over the rows, or beside them, leaves the row that holds in focus.
            Platform::SceneObject* question = game.FindObject("Question/Card");
            ASSERT_NE(question, nullptr) << "the question shows";
            for (Platform::Vector2 beside :
                 {game.RectOnScreen(*question->GetComponent<Platform::RectTransform>()),
                  Platform::Vector2{4.0f, 0.5f * static_cast<float>(screen.y)}}) {
                game.Tap(beside);
                game.Run(0.3);
                ASSERT_TRUE(place.InOptions()) << "a tap beside the rows ends the choice";
                Platform::RectTransform* control = Game::ControlOf(*menu, *options, list.focus);
                auto* button = control ? control->GetComponent<Platform::Button>() : nullptr;
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->CurrentState(), Platform::SelectionState::Selected)
                    << "a tap at " << beside.x << "," << beside.y
                    << " takes the focus off the row that holds";
            }
            ASSERT_TRUE(place.Choose(list.conversation, list.asked));
            ASSERT_TRUE(place.Through());
        }
    });
}

/// A chilled Tsugumi walking the floor before the transmitter never has the chill over its dial or its
/// count, which the painting holds and the chill could not otherwise see, upright or in a landscape window.
// Back from any gate she stands where no face is hidden, hers, Gen's or Koma's, and clear of the notice
// board, the radio and the locker right of them, which she would hide or stand behind.
TEST(TerminalScene, FromEveryGateSheStandsBesideEveryoneAndClearOfTheThingsRightOfThem) {
    Game game("en");
    Testing::Place place(game);
    ASSERT_TRUE(place.Start());
    Tovel::Player& her = *Tovel::KickStarter::player();
    for (const char* start : {"Start_FromPier", "Start_FromAlley", "Start_FromGreenhouse",
                              "Start_FromLighthouse", "Start_FromGate"}) {
        SCOPED_TRACE(start);
        her.Teleport(place.Find(start).GetTransform().Position());
        game.Run(0.2);
        std::optional<Platform::Rect> hers = Quorrin::FigureOf(her);
        ASSERT_TRUE(hers);
        // The top quarter of a figure, less its sides: where the face is.
        auto face = [](const Platform::Rect& figure) {
            float middle = figure.center().x;
            return Platform::Rect::MinMax(middle - figure.width * 0.3f, figure.yMax() - figure.height * 0.25f,
                                          middle + figure.width * 0.3f, figure.yMax());
        };
        Tovel::KickStarter::stateHandler()->Characters().ForEach([&](Tovel::Char& other) {
            std::optional<Platform::Rect> theirs = &other == &her ? std::nullopt : Quorrin::FigureOf(other);
            if (!theirs) {
                return;
            }
            if (Testing::DrawnOver(her, other) > 0) {
                EXPECT_FALSE(face(*theirs).Overlaps(*hers)) << "she stands before " << other.Owner().name;
            } else {
                EXPECT_FALSE(face(*hers).Overlaps(*theirs)) << "she stands behind " << other.Owner().name;
            }
        });
        for (const char* thing : {"Notice", "Radio", "Locker"}) {
            const Platform::Transform& box = place.Find(thing).GetTransform();
            Platform::Vector3 at = box.Position();
            Platform::Vector3 size = box.LossyScale();
            Platform::Rect area = Platform::Rect::MinMax(at.x - size.x * 0.5f, at.y - size.y * 0.5f,
                                                         at.x + size.x * 0.5f, at.y + size.y * 0.5f);
            EXPECT_FALSE(area.Overlaps(*hers)) << "she stands over the " << thing;
        }
    }
}

TEST(TerminalScene, TheChillKeepsOffTheTransmittersDial) {
    AtEachSize(PhoneAndLandscape, [](Game& game, Testing::Place& place, Platform::Vector2Int) {
        place.SetInteger(34, 2);
        ASSERT_TRUE(place.Reenter("Terminal"));
        Tovel::Player& her = *Tovel::KickStarter::player();
        auto* chill = her.Owner().FindChild("SickIcon")->GetComponent<Platform::SpriteRenderer>();
        auto* dial = place.Find("DialClear").GetComponent<Quorrin::ChillClearArea>();
        ASSERT_NE(dial, nullptr);
        int checked = 0;
        for (float x = -9.0f; x <= 1.0f; x += 0.5f) {
            for (float y : {-15.2f, -16.5f, -18.0f}) {
                her.Teleport({x, y, 0.0f});
                game.Run(0.2);
                if (!chill->Enabled()) {
                    continue;
                }
                ++checked;
                EXPECT_FALSE(chill->WorldBounds().Overlaps(dial->Area()))
                    << "the chill covers the dial with her feet at " << x << ", " << y;
            }
        }
        EXPECT_GT(checked, 0) << "the chill never showed";
    });
}

/// The title's prompt comes up after its logo, only once a tap on it starts the game, and its own words
/// change with its language control, both ways.
TEST(TerminalScene, TheTitlesWordsFollowItsLanguage) {
    Game game("ja");
    ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
    auto alpha = [&](const char* path) {
        Platform::SceneObject* object = game.FindObject(path);
        return object ? object->GetComponent<Platform::CanvasGroup>()->alpha : -1.0f;
    };
    ASSERT_TRUE(game.WaitFor([&] { return alpha("Canvas/Logo") >= 1.0f; }, 5));
    EXPECT_FLOAT_EQ(alpha("Canvas/Start/Prompt"), 0.0f) << "the prompt shows with the logo or before it";
    float shownBefore = 0.0f;
    ASSERT_TRUE(game.WaitFor(
        [&] {
            auto* title = game.fixture.runtime().FindComponent<Quorrin::TitleManager>();
            if (title && title->CanPlay()) {
                return true;
            }
            shownBefore = std::max(shownBefore, alpha("Canvas/Start/Prompt"));
            return false;
        },
        5));
    EXPECT_FLOAT_EQ(shownBefore, 0.0f) << "the prompt shows while a tap on it is lost";
    game.Run(0.6);
    EXPECT_FLOAT_EQ(alpha("Canvas/Start/Prompt"), 1.0f) << "the prompt is not up soon after taps count";
    auto words = [&] {
        std::string all;
        for (auto* text : game.fixture.runtime().FindComponents<Quorrin::CreditText>()) {
            all += text->GetComponent<Platform::UiText>()->text + "|";
        }
        return all;
    };
    std::string japanese = words();
    EXPECT_NE(japanese.find("タップしてはじめる"), std::string::npos) << japanese;
    struct Choice {
        const char* control;
        const char* expected;
    };
    for (Choice choice : {Choice{"English", "Tap to begin"}, Choice{"Japanese", "タップしてはじめる"}}) {
        ASSERT_TRUE(game.TapObject(std::string("TitleButtonsCanvas/Boundary/Language/") + choice.control));
        game.Run(1);
        EXPECT_NE(words().find(choice.expected), std::string::npos) << words();
    }
}

/// The status button is a toggle at every size: a second tap on it closes the view it opened, as a tap over
/// play does.
TEST(TerminalScene, TheStatusButtonOpensAndClosesItsView) {
    AtEachSize(Testing::WindowSizes, [](Game& game, Testing::Place& place, Platform::Vector2Int) {
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(game.TapMenu("InGame", "StatusButton"));
            ASSERT_TRUE(game.WaitFor([&] { return game.MenuIsOn("Status"); }, 2)) << "round " << round;
            game.Run(0.5);
            ASSERT_TRUE(game.TapMenu("InGame", "StatusButton"));
            EXPECT_TRUE(game.WaitFor([&] { return !game.MenuIsOn("Status"); }, 2))
                << "the button closes the view, round " << round;
            game.Run(0.5);
        }
        EXPECT_TRUE(place.InPlay()) << "and play goes on";
    });
}

/// A tap over play that closes the status view ends there: she does not walk to the floor under it, by a
/// finger or a desktop window's mouse, with the press and the lift a frame apart or in the same frame; and
/// the next tap on the floor walks her at once.
TEST(TerminalScene, ATapThatClosesTheStatusViewEndsThere) {
    for (int way = 0; way < 4; ++way) {
        bool mouse = way % 2 == 1;
        bool quick = way >= 2;
        SCOPED_TRACE(testing::Message()
                     << (mouse ? "by mouse" : "by finger") << (quick ? ", press and lift in one frame" : ""));
        auto body = [](Game& game, Testing::Place&, Platform::Vector2Int) {
            Tovel::Player* player = Tovel::KickStarter::player();
            const Platform::Vector3 spot{2.0f, -17.5f, 0.0f};
            Platform::Vector3 floor = Tovel::KickStarter::CameraMain()->WorldToScreenPoint(spot);
            ASSERT_TRUE(game.TapMenu("InGame", "StatusButton"));
            ASSERT_TRUE(game.WaitFor([&] { return game.MenuIsOn("Status"); }, 2));
            game.Run(0.5);
            Platform::Vector3 before = player->GetTransform().Position();
            game.Tap({floor.x, floor.y});
            game.Run(1.0);
            EXPECT_FALSE(game.MenuIsOn("Status")) << "a tap over play closes the view";
            Platform::Vector3 after = player->GetTransform().Position();
            EXPECT_NEAR(after.x, before.x, 0.01f) << "the closing tap does not walk her";
            EXPECT_NEAR(after.y, before.y, 0.01f) << "the closing tap does not walk her";
            game.Tap({floor.x, floor.y});
            game.Run(0.2);
            EXPECT_NE(player->GetPath(), nullptr) << "the next tap walks her";
        };
        AtEachSize(PhoneAndLandscape, body, "en", [&](Game& game) {
            game.byMouse = mouse;
            game.quickTaps = quick;
        });
    }
}

/// A tap on the floor under the memos or the bag, open over play, does not walk her there; the screen's own
/// control closes it, and that tap goes no further either.
TEST(TerminalScene, ATapUnderTheMemosOrTheBagDoesNotWalk) {
    struct Case {
        const char* button;
        const char* menu;
        const char* close;
    };
    for (Case shown :
         {Case{"MemoButton", "Memo", "Boundary/Close"}, Case{"BagButton", "DiskBag", "Panel/Close"}}) {
        SCOPED_TRACE(shown.menu);
        auto body = [&](Game& game, Testing::Place& place, Platform::Vector2Int) {
            Tovel::Player* player = Tovel::KickStarter::player();
            Platform::Vector3 floor =
                Tovel::KickStarter::CameraMain()->WorldToScreenPoint(Platform::Vector3{2.0f, -17.5f, 0.0f});
            Platform::Vector3 before = player->GetTransform().Position();
            EXPECT_TRUE(place.Look(shown.button, shown.menu, shown.close, [&] {
                game.Tap({floor.x, floor.y});
                game.Run(1.0);
            }));
            game.Run(1.0);
            Platform::Vector3 after = player->GetTransform().Position();
            EXPECT_NEAR(after.x, before.x, 0.01f) << "no tap walks her under the screen";
            EXPECT_NEAR(after.y, before.y, 0.01f) << "no tap walks her under the screen";
        };
        AtEachSize(PhoneAndLandscape, body, "en", [](Game& game) { game.quickTaps = true; });
    }
}

/// The transmitter is walked to when tapped, as the people and things of the other places are, and used
/// from there; the radio and the lost and found, beyond Gen, Koma and the notice board, are used from where
/// she stands, so that she never stands before them.
TEST(TerminalScene, TheTransmitterIsWalkedToAndTheFarThingsUsedFromWhereSheStands) {
    struct Case {
        const char* hotspot;
        const char* standsAt; ///< Empty: used from where she stands.
    };
    for (Case thing : {Case{"Transmitter", "TransmitterApproach"}, Case{"Radio", ""}, Case{"Locker", ""}}) {
        SCOPED_TRACE(thing.hotspot);
        Game game("en");
        Testing::Place place(game);
        ASSERT_TRUE(place.Start());
        ASSERT_TRUE(WalkTo(game, {-3.4f, -17.0f}));
        Platform::Vector3 before = Tovel::KickStarter::player()->GetTransform().Position();
        place.TapHotspot(thing.hotspot);
        Platform::Vector3 at = Tovel::KickStarter::player()->GetTransform().Position();
        Platform::Vector3 mark =
            *thing.standsAt != '\0' ? place.Find(thing.standsAt).GetTransform().Position() : before;
        EXPECT_LT(Platform::Math::Distance(Platform::Vector2(at.x, at.y), Platform::Vector2(mark.x, mark.y)),
                  0.5f)
            << "she stands where she uses it";
        EXPECT_FALSE(place.InPlay()) << "and uses it";
    }
}

/// With no disk on hand, her word at the transmitter reads its meter as it stands: still before any song is
/// sent, moved once one is, full once all six are.
TEST(TerminalScene, TheTransmitterWithNoDiskSpeaksOfTheSongsAlreadySent) {
    Game game("en");
    Testing::Place place(game);
    ASSERT_TRUE(place.Start());
    ASSERT_TRUE(place.Send());
    struct Case {
        int sent;
        int line;
    };
    for (Case meter : {Case{0, 2101}, Case{1, 2102}, Case{5, 2102}, Case{6, 2103}}) {
        SCOPED_TRACE(testing::Message() << meter.sent << " sent");
        place.SetInteger(2, meter.sent);
        place.heard.clear();
        place.lastLine = nullptr;
        place.TapHotspot("Transmitter");
        ASSERT_TRUE(place.Talk(1));
        EXPECT_EQ(place.heard.front(), meter.line);
        ASSERT_TRUE(Advance(game, Playing, 10));
    }
}

/// Koma's head is at the end of her figure that she faces, not over its middle as a person's: her word's
/// tail ends there, under the box held upright and reaching from its side in a landscape window.
TEST(TerminalScene, KomasTailEndsAtHerHeadAtTheEndOfHerFigureSheFaces) {
    AtEachSize(PhoneAndLandscape, [](Game& game, Testing::Place& place, Platform::Vector2Int) {
        Tovel::Char* koma = game.fixture.runtime().Find("Koma")->GetComponent<Tovel::Char>();
        place.TapHotspot("KomaSpot");
        Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
        ASSERT_TRUE(game.WaitFor(
            [&] {
                std::shared_ptr<Tovel::Speech> line = dialog->GetLatestSpeech();
                return line && line->isAlive && line->speaker() == koma;
            },
            10));
        game.Run(0.5);
        // Her head: the third of her figure at the end she faces, its upper part.
        Platform::Rect figure = *Quorrin::FigureOf(*koma);
        bool facesRight = koma->spriteChild->GetTransform().LocalScale().x > 0.0f;
        float third = figure.width / 3.0f;
        float headLeft = facesRight ? figure.xMax() - third : figure.xMin();
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        Platform::Vector3 low =
            camera->WorldToScreenPoint({headLeft, figure.yMax() - figure.height * 0.6f, 0});
        Platform::Vector3 high = camera->WorldToScreenPoint({headLeft + third, figure.yMax(), 0});
        ScreenBox head{low.x, high.x, low.y, high.y};
        Platform::SceneObject* tail = game.FindObject("Subtitles/Boundary/Box/Tail");
        ASSERT_NE(tail, nullptr);
        ScreenBox box =
            BoxOf(*game.FindObject("Subtitles/Boundary/Box")->GetComponent<Platform::RectTransform>());
        if (!tail->GetComponent<Platform::UiImage>()->Enabled()) {
            // Held upright the box waits at the top of the screen, far over her: no tail, and the name plate
            // says who speaks.
            auto* pointer = game.FindObject("Subtitles/Boundary/Box")->GetComponent<Quorrin::SpeechTail>();
            float scale = tail->GetComponent<Platform::RectTransform>()->GetCanvas()->ScaleFactor();
            EXPECT_GT(box.bottom - head.top, pointer->farthest * scale)
                << "no tail under a box just over her";
            return;
        }
        ScreenBox drawn = BoxOf(*tail->GetComponent<Platform::RectTransform>());
        Platform::Vector2 headMiddle{(head.left + head.right) / 2.0f, (head.bottom + head.top) / 2.0f};
        Platform::Vector3 top = camera->WorldToScreenPoint({figure.center().x, figure.yMax(), 0});
        if (head.right < box.left || head.left > box.right) {
            // Reaching from the box's side: aimed at her head, not at the top of her figure's middle.
            std::array<Platform::Vector3, 4> corners =
                tail->GetComponent<Platform::RectTransform>()->WorldCorners();
            Platform::Vector2 tip{(corners[0].x + corners[1].x) / 2.0f, (corners[0].y + corners[1].y) / 2.0f};
            Platform::Vector2 root{(corners[2].x + corners[3].x) / 2.0f,
                                   (corners[2].y + corners[3].y) / 2.0f};
            Platform::Vector2 way = glm::normalize(tip - root);
            float atHead = glm::dot(way, glm::normalize(headMiddle - root));
            float atMiddle = glm::dot(way, glm::normalize(Platform::Vector2{top.x, top.y} - root));
            EXPECT_GT(atHead, atMiddle) << "the tail aims at the middle of her figure";
        } else {
            // Under the box: its tip over her head rather than over her figure's middle.
            auto* pointer = game.FindObject("Subtitles/Boundary/Box")->GetComponent<Quorrin::SpeechTail>();
            bool towardsLeft =
                tail->GetComponent<Platform::UiImage>()->sprite.Get() == pointer->towardsLeft.Get();
            float tip = towardsLeft ? drawn.left : drawn.right;
            EXPECT_LT(std::fabs(tip - headMiddle.x), std::fabs(tip - top.x))
                << "the tail points at the middle of her figure";
        }
    });
}

/// The lost and found calls with its "!" exactly while it answers a tap: at night, with the radio between
/// the stations and the lullaby still inside; else its eye shows, in its place.
TEST(TerminalScene, TheLostAndFoundCallsOnlyWhileItAnswers) {
    struct Case {
        int hour;
        int channel;
        int lullaby;
        bool calls;
    };
    Game game("en");
    Testing::Place place(game);
    ASSERT_TRUE(place.Start());
    Platform::Vector3 rest = place.Find("Locker").FindChild("Icon")->GetTransform().LocalPosition();
    for (Case c : {Case{3, 4, 0, true}, Case{2, 4, 0, false}, Case{3, 3, 0, false}, Case{3, 4, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "hour " << c.hour << ", channel " << c.channel);
        place.SetInteger(35, c.hour);
        place.SetInteger(1, c.channel);
        place.SetInteger(106, c.lullaby);
        ASSERT_TRUE(place.Reenter("Terminal"));
        game.Run(1);
        auto* icon = place.Find("Locker").FindChild("Icon")->GetComponent<Quorrin::HotSpotSpriteChanger>();
        EXPECT_EQ(icon->GetIsAttention(), c.calls);
        Platform::Vector3 now = icon->GetTransform().LocalPosition();
        EXPECT_NEAR(now.y, rest.y, 0.05f) << "on the locker either way";
    }
}

/// Each gate's painted doorway answers a tap anywhere in it, by its lower corners beside the hat stand, Gen,
/// the lost and found and the radio as by its middle and its top, on a phone held upright and in a
/// landscape window: no marker of the things below lies over a doorway to take the tap.
TEST(TerminalScene, EveryDoorwayTakesATapAnywhereInIt) {
    struct Gate {
        const char* hotspot;
        const char* leadsTo;
        float middle; ///< The doorway's middle across the hall, in world units.
    };
    const std::array<Gate, 4> gates{Gate{"ToPier", "Pier", -8.28f}, Gate{"ToAlley", "Alley", -2.97f},
                                    Gate{"ToGreenhouse", "Greenhouse", 2.97f},
                                    Gate{"ToLighthouse", "Lighthouse", 8.28f}};
    // In the doorway's own units: its foot is level with the floor's far edge, its arch tops out a little
    // under the gate's number.
    const std::array<Platform::Vector2, 4> spots{
        Platform::Vector2{-1.4f, -4.5f}, Platform::Vector2{1.4f, -4.5f}, Platform::Vector2{0.0f, -2.6f},
        Platform::Vector2{0.0f, -0.3f}};
    AtEachSize(PhoneAndLandscape, [&](Game& game, Testing::Place& place, Platform::Vector2Int screen) {
        for (const Gate& gate : gates) {
            for (Platform::Vector2 spot : spots) {
                SCOPED_TRACE(testing::Message() << gate.hotspot << " at " << spot.x << ", " << spot.y);
                game.Run(1);
                Platform::Vector3 at = Tovel::KickStarter::CameraMain()->WorldToScreenPoint(
                    {gate.middle + spot.x, spot.y, 0.0f});
                ASSERT_GT(at.y, 0.0f);
                ASSERT_LT(at.y, static_cast<float>(screen.y)) << "the doorway is in view";
                game.Tap({at.x, at.y});
                EXPECT_TRUE(game.WaitForScene(gate.leadsTo, 10)) << "the tap leads to " << game.Scene();
                ASSERT_TRUE(place.Enter("Terminal"));
            }
        }
    });
}

/// A second tap on a gate or on a place's way back, given while she goes to it or while the place changes,
/// does nothing in the place it leads to, though something there lies under the same spot: that place takes
/// only touches that begin once it is shown, upright and in a landscape window alike.
TEST(TerminalScene, ASecondTapOnAWayOutDoesNothingInThePlaceItLeadsTo) {
    struct Way {
        const char* from;
        const char* hotspot;
        const char* leadsTo;
    };
    const std::array<Way, 8> ways{Way{"Terminal", "ToPier", "Pier"},
                                  Way{"Terminal", "ToAlley", "Alley"},
                                  Way{"Terminal", "ToGreenhouse", "Greenhouse"},
                                  Way{"Terminal", "ToLighthouse", "Lighthouse"},
                                  Way{"Pier", "ToTerminal", "Terminal"},
                                  Way{"Alley", "ToTerminal", "Terminal"},
                                  Way{"Greenhouse", "ToTerminal", "Terminal"},
                                  Way{"Lighthouse", "ToTerminal", "Terminal"}};
    constexpr std::array<Platform::Vector2Int, 2> Screens{
        {Platform::Vector2Int{1170, 540}, Platform::Vector2Int{540, 1170}}};
    auto body = [&](Game& game, Testing::Place& place, Platform::Vector2Int) {
        std::vector<std::string> used;
        int token = Tovel::EventManager::OnHotspotInteract->Subscribe(
            [&](Tovel::Hotspot* hotspot, Tovel::Button*) { used.push_back(hotspot->Owner().name); });
        for (const Way& way : ways) {
            // The second tap given in the frame the place changes, as a phone gives one made while it loads,
            // and a little later, while the place it leads to still opens.
            for (int frames : {0, 15}) {
                SCOPED_TRACE(testing::Message()
                             << way.from << " " << way.hotspot << ", " << frames << " frames on");
                ASSERT_TRUE(place.Enter(way.from));
                game.Run(1);
                std::optional<Platform::Vector2> at = game.ObjectOnScreen(way.hotspot);
                ASSERT_TRUE(at.has_value());
                used.clear();
                game.Tap(*at);
                game.Step(frames);
                Tovel::MainCamera* camera = Tovel::KickStarter::mainCamera();
                bool early = game.Scene() != way.leadsTo || !place.InPlay() || (camera && camera->isFading());
                game.Tap(*at);
                ASSERT_TRUE(game.WaitForScene(way.leadsTo, 10)) << "the tap leads to " << game.Scene();
                game.WaitFor([&] { return place.InPlay(); }, 10);
                game.Run(2);
                for (const std::string& name : used) {
                    EXPECT_TRUE(!early || name == way.hotspot)
                        << "a tap acted on " << name << " in " << way.leadsTo;
                }
            }
        }
        Tovel::EventManager::OnHotspotInteract->Unsubscribe(token);
    };
    AtEachSize(Screens, body, "en", [](Game& game) {
        game.byMouse = true;
        game.quickTaps = true;
    });
}

/// Where a rectangle of the canvas or of the world shows on the screen, in pixels.
Platform::Rect OnScreen(const Platform::RectTransform& rect) {
    std::array<Platform::Vector3, 4> corners = rect.WorldCorners();
    return Platform::Rect::MinMax(std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
                                  std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y));
}
Platform::Rect OnScreen(const Tovel::Hotspot& hotspot) {
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    Platform::Vector3 middle = hotspot.GetTransform().Position();
    Platform::Vector3 size = hotspot.GetTransform().LossyScale();
    Platform::Vector3 low = camera->WorldToScreenPoint(middle - size * 0.5f);
    Platform::Vector3 high = camera->WorldToScreenPoint(middle + size * 0.5f);
    return Platform::Rect::MinMax(low.x, low.y, high.x, high.y);
}

/// The clock's, the radio's and the transmitter's questions stand on their cards while the choices are up,
/// right above their options, and leave the thing they ask about in view, upright and in a landscape window;
/// the card and every option, six of them for the radio, keep clear of Gen's and Tsugumi's faces; no line
/// that the speech box shows over the thing asks it.
TEST(TerminalScene, AQuestionStandsWithItsOptionsAndLeavesWhatItAsksAboutAndTheFacesInView) {
    for (const char* asked : {"Clock", "Radio", "Transmitter"}) {
        SCOPED_TRACE(asked);
        AtEachSize(Testing::WindowSizes, [&](Game& game, Testing::Place& place, Platform::Vector2Int screen) {
            place.TapHotspot(asked);
            int linesOverIt = 0;
            ASSERT_TRUE(Advance(
                game,
                [&] {
                    Platform::SceneObject* box = game.FindObject("Subtitles/Boundary/Box");
                    Platform::SceneObject* line = game.FindObject("Subtitles/Boundary/Box/Line");
                    if (game.MenuIsOn("Subtitles") && box && line) {
                        std::string words = line->GetComponent<Platform::UiText>()->text;
                        Platform::Rect thing = OnScreen(*place.Find(asked).GetComponent<Tovel::Hotspot>());
                        if (!words.empty() &&
                            OnScreen(*box->GetComponent<Platform::RectTransform>()).Overlaps(thing)) {
                            ++linesOverIt;
                            EXPECT_EQ(words.find('?'), std::string::npos)
                                << "asked over the " << asked << ": " << words;
                        }
                    }
                    return place.InOptions();
                },
                10));
            if (std::string(asked) == "Clock" && screen.x < screen.y) {
                EXPECT_GT(linesOverIt, 0) << "upright, the speech box stands over the clock";
            }
            game.Run(1);
            Platform::SceneObject* card = game.FindObject("Question/Card");
            ASSERT_NE(card, nullptr);
            auto* words = card->FindChild("Text")->GetComponent<Platform::UiText>();
            std::string question = words->text;
            EXPECT_EQ(question.back(), '?') << "the card asks: " << question;
            Platform::Rect shown = OnScreen(*card->GetComponent<Platform::RectTransform>());
            EXPECT_GT(card->GetComponentInParent<Platform::CanvasGroup>()->alpha, 0.9f) << "the card shows";
            Platform::Rect thing = OnScreen(*place.Find(asked).GetComponent<Tovel::Hotspot>());
            EXPECT_FALSE(shown.Overlaps(thing)) << "the card covers the " << asked;
            if (screen.x > screen.y) {
                // Beside the picture, where the speech box stands there, whatever the view shows.
                Platform::Camera* camera = Tovel::KickStarter::CameraMain();
                float pictureRight = camera->WorldToScreenPoint({11.25f, 0.0f, 0.0f}).x;
                EXPECT_GE(shown.xMin(), pictureRight - 1.0f) << "the card stands over the picture";
            }
            EXPECT_TRUE(shown.xMin() >= 0.0f && shown.xMax() <= screen.x && shown.yMin() >= 0.0f &&
                        shown.yMax() <= screen.y)
                << "the card is inside the window";
            std::vector<Testing::ScreenBox> faces{Testing::FaceOf(*Tovel::KickStarter::player())};
            faces.push_back(Testing::FaceOf(*place.Find("Gen").GetComponent<Tovel::Char>()));
            Testing::ScreenBox cardBox = Testing::BoxOf(*card->GetComponent<Platform::RectTransform>());
            Testing::ScreenBox wordsBox = Testing::BoxOf(*words->GetRectTransform());
            Testing::ExpectCardHoldsItsWords(cardBox, wordsBox, screen);
            int options = 0;
            for (int slot = 0; slot < 7; ++slot) {
                std::string path = "Conversation/Boundary/Option" + std::to_string(slot);
                Platform::SceneObject* option = game.FindObject(path);
                if (!option || !option->ActiveInHierarchy()) {
                    continue;
                }
                SCOPED_TRACE(path);
                Testing::ScreenBox pill = Testing::BoxOf(*option->GetComponent<Platform::RectTransform>());
                if (options++ == 0) {
                    float gap = cardBox.bottom - pill.top;
                    EXPECT_GE(gap, 0.0f) << "the card stands above its options";
                    EXPECT_LE(gap, 0.03f * static_cast<float>(screen.y))
                        << "the card stands with its options";
                    float middle = (cardBox.left + cardBox.right) / 2.0f;
                    EXPECT_TRUE(middle > pill.left && middle < pill.right)
                        << "the card stands over its options";
                }
                for (const Testing::ScreenBox& face : faces) {
                    EXPECT_TRUE(Testing::Apart(pill, face)) << "an option covers a face: the option's bottom "
                                                            << pill.bottom << ", the face's top " << face.top;
                    EXPECT_TRUE(Testing::Apart(cardBox, face)) << "the card covers a face";
                }
            }
            std::map<std::string, int> offered{{"Clock", 5}, {"Radio", 6}, {"Transmitter", 2}};
            EXPECT_EQ(options, offered[asked]);
            // The last choice leaves the clock, the dial or the disk as it was, and the question goes with
            // its choices, not after what the choice sets going.
            ASSERT_TRUE(TapOption(game, offered[asked] - 1));
            EXPECT_TRUE(game.WaitFor([&] { return game.FindObject("Question") == nullptr; }, 1))
                << "the question stays up after its choices";
            EXPECT_TRUE(place.Through());
        });
    }
}

// Every talk's choices come up under the question the talk asks, in either language, with the faces in
// view and the question's words on its card, the card inside the window, upright and beside the picture.
// A question asked before takes greyed words, but the way out, however often it was taken, reads
// as every row not yet asked does: greyed, it would look locked.
TEST(TerminalScene, EveryTalksChoicesStandUnderItsQuestionAndItsWayOutNeverGreys) {
    struct Talk {
        const char* scene;
        const char* spot;
        const char* who;
        const char* conversation;
        int asked;
        int plain;
        int wayOut;
        // A Boolean global she has learnt first, for a question asked only once she knows of it; 0: none.
        int known = 0;
    };
    const Talk talks[] = {
        {"Terminal", "GenSpot", "Gen", "GenTalk", 0, 1, 4},
        {"Pier", "PimSpot", "Pim", "PimTalk", 2, 1, 4},
        {"Alley", "SawaSpot", "Sawa", "SawaTalk", 1, 2, 3},
        {"Greenhouse", "ShionSpot", "Shion", "ShionTalk", 1, 0, 2},
        // "What password?", once the captain's call was heard.
        {"Lighthouse", "NoroSpot", "Noro", "NoroTalk", 1, 0, 2, Testing::GameIds::PasswordKnown}};
    const std::pair<const char*, Platform::Vector2Int> shown[] = {{"ja", {540, 1170}}, {"en", {540, 1170}},
                                                                  {"ja", {720, 1280}}, {"en", {720, 1280}},
                                                                  {"ja", {1170, 540}}, {"en", {1170, 540}}};
    for (const auto& [language, screen] : shown) {
        for (const Talk& talk : talks) {
            SCOPED_TRACE(testing::Message()
                         << talk.conversation << " in " << language << " at " << screen.x << "x" << screen.y);
            Game game(language, nullptr, screen);
            Testing::Place place(game);
            if (talk.known != 0) {
                game.SetGlobal(talk.known, true);
            }
            ASSERT_TRUE(place.Enter(talk.scene, false) && place.Through());
            auto* conversation = place.Find(talk.conversation).GetComponent<Tovel::Conversation>();
            ASSERT_NE(conversation, nullptr);
            auto slotOf = [&](int id) {
                int slot = 0;
                for (const Tovel::ButtonDialog& option : conversation->options) {
                    if (option.ID == id) {
                        return slot;
                    }
                    slot += option.CanShow() ? 1 : 0;
                }
                return -1;
            };
            auto offered = [&] {
                place.TapHotspot(talk.spot);
                bool up = Advance(
                    game, [&] { return place.InOptions(); }, 20);
                game.Run(1);
                return up;
            };
            ASSERT_TRUE(offered());
            Platform::SceneObject* card = game.FindObject("Question/Card");
            ASSERT_NE(card, nullptr) << "no question over the choices";
            auto* words = card->FindChild("Text")->GetComponent<Platform::UiText>();
            std::string question = words->text;
            EXPECT_TRUE(Platform::Text::EndsWith(question, "?") || Platform::Text::EndsWith(question, "？"))
                << "the card asks: " << question;
            EXPECT_GT(card->GetComponentInParent<Platform::CanvasGroup>()->alpha, 0.9f) << "the card shows";
            Testing::ScreenBox cardBox = Testing::BoxOf(*card->GetComponent<Platform::RectTransform>());
            Testing::ScreenBox wordsBox = Testing::BoxOf(*words->GetRectTransform());
            Testing::ExpectCardHoldsItsWords(cardBox, wordsBox, screen);
            for (const Testing::ScreenBox& face :
                 {Testing::FaceOf(*Tovel::KickStarter::player()),
                  Testing::FaceOf(*place.Find(talk.who).GetComponent<Tovel::Char>())}) {
                EXPECT_TRUE(Testing::Apart(cardBox, face)) << "the card covers a face";
            }
            ASSERT_TRUE(place.Choose(talk.conversation, talk.asked));
            ASSERT_TRUE(Advance(
                game, [&] { return place.InOptions(); }, 30));
            ASSERT_TRUE(place.Choose(talk.conversation, talk.wayOut));
            ASSERT_TRUE(place.Through());

            ASSERT_TRUE(offered());
            Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName("Conversation");
            ASSERT_NE(menu, nullptr);
            Tovel::MenuElement* options = menu->GetElementWithName("Options");
            ASSERT_NE(options, nullptr);
            auto wordsOf = [&](int id) {
                Platform::RectTransform* control = Game::ControlOf(*menu, *options, slotOf(id));
                Platform::SceneObject* label = control ? control->Owner().FindChild("Label") : nullptr;
                auto* words = label ? label->GetComponent<Platform::UiText>() : nullptr;
                EXPECT_NE(words, nullptr) << "option " << id << " has no row";
                return words ? words->color : Platform::Color{};
            };
            EXPECT_FALSE(wordsOf(talk.asked) == wordsOf(talk.plain))
                << "the question asked before is not greyed";
            EXPECT_EQ(wordsOf(talk.wayOut), wordsOf(talk.plain)) << "the way out taken before is greyed";
        }
    }
}

// Gen's "Where are the disks?" reads as asked only while his answer holds: after a find he has a new hint,
// and the question reads as new until it is asked again.
TEST(TerminalScene, GensQuestionOfTheDisksReadsAsNewOnceItsAnswerHasChanged) {
    Game game("ja");
    Testing::Place place(game);
    ASSERT_TRUE(place.Enter("Terminal", false) && place.Through());
    auto* talk = place.Find("GenTalk").GetComponent<Tovel::Conversation>();
    constexpr int Disks = 1;
    constexpr int Home = 3;
    constexpr int WayOut = 4;
    // The words of an option's row as the options come up: the question of the disks beside one not asked.
    auto looksAsked = [&] {
        place.TapHotspot("GenSpot");
        EXPECT_TRUE(Advance(
            game, [&] { return place.InOptions(); }, 20));
        game.Run(1);
        Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName("Conversation");
        Tovel::MenuElement* options = menu->GetElementWithName("Options");
        auto colourOf = [&](int slot) {
            Platform::RectTransform* control = Game::ControlOf(*menu, *options, slot);
            return control->Owner().FindChild("Label")->GetComponent<Platform::UiText>()->color;
        };
        // No postcard yet: the slots are the IDs.
        return !(colourOf(Disks) == colourOf(Home));
    };
    auto ask = [&](int answer) {
        ASSERT_TRUE(place.Choose("GenTalk", Disks));
        EXPECT_TRUE(place.Talk(1));
        EXPECT_EQ(place.heard.back(), answer) << "heard " << place.Heard();
        ASSERT_TRUE(Advance(
            game, [&] { return place.InOptions(); }, 30));
        ASSERT_TRUE(place.Choose("GenTalk", WayOut));
        ASSERT_TRUE(place.Through());
    };
    EXPECT_FALSE(looksAsked()) << "never asked";
    ask(2612);
    EXPECT_TRUE(looksAsked()) << "asked, and his answer, to send the disk held, holds";
    ASSERT_TRUE(place.Choose("GenTalk", WayOut));
    ASSERT_TRUE(place.Through());
    // The first disk sent, then the foghorn disk found: each time his hint is of the next place.
    struct Change {
        int disk;
        int status;
        int answer;
    };
    for (Change change :
         {Change{Testing::GameIds::FirstDisk, 2, 2613}, Change{Testing::GameIds::DiskFoghorn, 1, 2614}}) {
        SCOPED_TRACE(change.answer);
        place.SetInteger(change.disk, change.status);
        EXPECT_FALSE(looksAsked()) << "his answer has changed, yet the question reads as asked";
        ask(change.answer);
        EXPECT_TRUE(looksAsked()) << "asked again";
        EXPECT_TRUE(talk->OptionWithIDHasBeenChosen(Disks));
        ASSERT_TRUE(place.Choose("GenTalk", WayOut));
        ASSERT_TRUE(place.Through());
    }
}

} // namespace
