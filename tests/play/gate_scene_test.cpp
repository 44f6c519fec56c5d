#include "play/game_fixture.h"
#include "play/game_ids.h"
#include "play/place_helpers.h"

#include "core/kick_starter.h"
#include "game/features/marker_placement.h"
#include "interface/dialog.h"
#include "interface/speech/speech.h"
#include "platform/render/camera.h"
#include "platform/render/volume.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "world/characters/player.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Testing::Game;
using Testing::Place;

using namespace Testing::GameIds;

// Sends the first `sent` disks, as the Terminal's transmitter would have.
void Send(Place& place, int sent) {
    for (int i = 0; i < 6; ++i) {
        place.SetInteger(FirstDisk + i, i < sent ? 2 : 1);
    }
    place.SetInteger(VKCount, sent);
}

// Every song sent: up the lit stairs, through the gate, the whole lullaby, and the credits of the full
// ending.
TEST(GateScene, WithEverySongSentTheGateSingsTheWholeLullabyAndTheFullCreditsFollow) {
    Game game("en");
    Place place(game);
    Send(place, 6);
    place.SetBoolean(LampLit, true);
    ASSERT_TRUE(place.Enter("Lighthouse"));
    place.TapHotspot("Stairs");
    EXPECT_TRUE(place.Talk(2)) << "the gate glows, and every song is sent";
    EXPECT_EQ(place.heard.back(), 6053);
    ASSERT_TRUE(place.Choose("GateConfirm", 0));
    ASSERT_TRUE(game.WaitFor([&] { return game.Scene() == "Gate"; }, 5));
    game.Run(1);
    for (const char* disk : {"DiskMorning", "DiskShanty", "DiskLullaby"}) {
        EXPECT_TRUE(place.Renderer(disk).Enabled()) << disk << " waits on its stand";
    }
    // Each disk shows whole over its own stand: none covers another, nor lies under her.
    const char* disks[] = {"DiskMorning", "DiskFoghorn", "DiskGlass",
                           "DiskLantern", "DiskShanty",  "DiskLullaby"};
    std::optional<Platform::Rect> her = Quorrin::FigureOf(*Tovel::KickStarter::player());
    ASSERT_TRUE(her.has_value());
    for (size_t i = 0; i < std::size(disks); ++i) {
        Platform::Rect one = place.Renderer(disks[i]).WorldBounds();
        EXPECT_FALSE(one.Overlaps(*her)) << disks[i] << " lies under her";
        for (size_t j = i + 1; j < std::size(disks); ++j) {
            EXPECT_FALSE(one.Overlaps(place.Renderer(disks[j]).WorldBounds()))
                << disks[i] << " and " << disks[j] << " cover each other";
        }
    }

    place.heard.clear();
    EXPECT_TRUE(place.Talk(12));
    EXPECT_EQ(place.heard,
              (std::vector<int>{7001, 7002, 7003, 7004, 7101, 7102, 7103, 7104, 7105, 7106, 7301, 7302}));
    EXPECT_GE(place.Renderer("MorningAll").color.a, 0.99f) << "she wakes on the ferry, with every star";
    EXPECT_FALSE(place.Renderer("MorningSome").Enabled());
    EXPECT_TRUE(game.WaitFor([&] { return game.Scene() == "Credit_Complete"; }, 10));
    EXPECT_TRUE(game.Global(GameCleared)) << "the game is cleared";
}

// The stairs' choice comes up under a question of its own, whether songs are left or every one is sent, in
// either language, upright and beside the picture: its words on its card, the card inside the window and
// off her face.
TEST(GateScene, TheStairsChoiceAsksWhetherToGoWithSongsLeftOrAllSent) {
    struct Case {
        int sent;
        const char* conversation;
        const char* language;
        const char* question;
    };
    const Case cases[] = {{3, "GateAnyway", "ja", "それでも、行く？"},
                          {3, "GateAnyway", "en", "Go anyway?"},
                          {6, "GateConfirm", "ja", "門の向こうへ、行く？"},
                          {6, "GateConfirm", "en", "Through the gate, then?"}};
    for (Platform::Vector2Int screen : Testing::WindowSizes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.sent << " sent, in " << c.language << " at " << screen.x << "x" << screen.y);
            Game game(c.language, nullptr, screen);
            Place place(game);
            Send(place, c.sent);
            place.SetBoolean(LampLit, true);
            ASSERT_TRUE(place.Enter("Lighthouse"));
            place.TapHotspot("Stairs");
            ASSERT_TRUE(place.Talk(2));
            ASSERT_TRUE(game.WaitFor([&] { return place.InOptions(); }, 5));
            game.Run(1);
            Platform::SceneObject* card = game.FindObject("Question/Card");
            ASSERT_NE(card, nullptr) << "no question over the choices";
            auto* words = card->FindChild("Text")->GetComponent<Platform::UiText>();
            EXPECT_EQ(words->text, c.question);
            EXPECT_GT(card->GetComponentInParent<Platform::CanvasGroup>()->alpha, 0.9f) << "the card shows";
            Testing::ScreenBox cardBox = Testing::BoxOf(*card->GetComponent<Platform::RectTransform>());
            Testing::ExpectCardHoldsItsWords(cardBox, Testing::BoxOf(*words->GetRectTransform()), screen);
            EXPECT_TRUE(Testing::Apart(cardBox, Testing::FaceOf(*Tovel::KickStarter::player())))
                << "the card covers her face";
            ASSERT_TRUE(place.Choose(c.conversation, 1));
            EXPECT_TRUE(game.WaitFor([&] { return game.FindObject("Question") == nullptr; }, 1))
                << "the question stays up after its choices";
        }
    }
}

// With songs left behind, only the stands of the songs sent light, each with its disk and its halo, and the
// words say what lit: several, one or none, and that the others stay dark only when some did light. The
// lullaby comes in pieces, and the ordinary credits follow.
TEST(GateScene, WithSongsLeftOnlyTheSentSongsStandsLightAndTheWordsSayHowMany) {
    const char* stands[] = {"Morning", "Foghorn", "Glass", "Lantern", "Shanty", "Lullaby"};
    struct Case {
        const char* language;
        int sent;
        std::vector<int> lines;
    };
    for (const Case& c : {Case{"ja", 2, {7001, 7002, 7003, 7004, 7201, 7202, 7203, 7204, 7301, 7302}},
                          Case{"en", 1, {7001, 7002, 7003, 7006, 7201, 7202, 7203, 7204, 7301, 7302}},
                          Case{"ja", 0, {7001, 7002, 7003, 7005, 7202, 7203, 7204, 7301, 7302}}}) {
        SCOPED_TRACE(testing::Message() << c.sent << " sent, in " << c.language);
        Game game(c.language);
        Place place(game);
        Send(place, c.sent);
        ASSERT_TRUE(place.Enter("Gate", /*playToNormal=*/false));
        for (int i = 0; i < 6; ++i) {
            std::string stand = stands[i];
            EXPECT_EQ(place.Renderer("Disk" + stand).Enabled(), i < c.sent) << stand << "'s disk waits";
            EXPECT_FALSE(place.Renderer("Halo" + stand).Enabled()) << stand << "'s stand is dark at first";
        }
        // The glimmer shines over the first stand to light, and nowhere when none lights.
        Platform::SpriteRenderer& glimmer = place.Renderer("Glimmer");
        if (c.sent == 0) {
            EXPECT_FALSE(glimmer.Enabled()) << "a glimmer over a stand that stays dark";
        } else {
            EXPECT_TRUE(glimmer.Enabled());
            EXPECT_NEAR(glimmer.WorldBounds().center().x,
                        place.Renderer("DiskMorning").WorldBounds().center().x, 0.5f)
                << "the glimmer shines over another stand than the one that lights";
        }
        EXPECT_TRUE(place.Talk(static_cast<int>(c.lines.size())));
        EXPECT_EQ(place.heard, c.lines);
        ASSERT_EQ(game.Scene(), "Gate");
        // Each disk put in stays on its lit stand until the light takes everything: no word tells of it
        // going.
        for (int i = 0; i < 6; ++i) {
            Platform::SpriteRenderer& halo = place.Renderer(std::string("Halo") + stands[i]);
            EXPECT_EQ(halo.Enabled() && halo.color.a > 0.9f, i < c.sent) << stands[i] << "'s stand lit";
            Platform::SpriteRenderer& disk = place.Renderer(std::string("Disk") + stands[i]);
            EXPECT_EQ(disk.Enabled() && disk.color.a > 0.9f, i < c.sent) << stands[i] << "'s disk in view";
        }
        // The light took all, and she wakes on the morning ferry the last words tell of, not at the gate.
        Platform::SpriteRenderer& morning = place.Renderer("MorningSome");
        EXPECT_TRUE(morning.Enabled() && morning.color.a >= 0.99f) << "the last words over the dark gate";
        EXPECT_FALSE(place.Renderer("MorningAll").Enabled());
        EXPECT_TRUE(game.WaitFor([&] { return game.Scene() == "Credit_Normal"; }, 10));
        EXPECT_TRUE(game.Global(GameCleared));
    }
}

// In a landscape window the gate shows at the other places' scale, as wide as the window is tall rather than
// a narrow column, with her and every stand in view as the disks light, after the first line has shown the
// arch it tells of; as they break the view rises to the lamp glass over the arch, and comes down to her for
// her promise; on the ferry it shows the harbour over her. Held upright the whole painting is in view
// throughout.
TEST(GateScene, ALandscapeWindowShowsItAtThePlacesScaleAndRisesToTheGlassAsTheDisksBreak) {
    for (Platform::Vector2Int shown : {Platform::Vector2Int{1170, 540}, Platform::Vector2Int{540, 1170}}) {
        SCOPED_TRACE(testing::Message() << shown.x << "x" << shown.y);
        bool landscape = shown.x > shown.y;
        Game game("en", nullptr, shown);
        Place place(game);
        Send(place, 2);
        ASSERT_TRUE(place.Enter("Gate", /*playToNormal=*/false));
        auto inView = [&](const char* path) {
            Platform::Camera* camera = Tovel::KickStarter::CameraMain();
            Platform::Vector3 at = camera->WorldToViewportPoint(place.Find(path).GetTransform().Position());
            return at.x >= 0.0f && at.x <= 1.0f && at.y >= 0.0f && at.y <= 1.0f;
        };
        // Taps each line through until the one of `id` shows.
        auto reach = [&](int id) {
            for (int step = 0; step < 300; ++step) {
                std::shared_ptr<Tovel::Speech> line = Tovel::KickStarter::dialog()->GetLatestSpeech();
                if (line && line->isAlive) {
                    if (line->LineID() == id) {
                        game.Run(0.5);
                        return true;
                    }
                    game.Tap();
                }
                game.Run(0.2);
            }
            return false;
        };
        ASSERT_TRUE(reach(7001)) << "the ending's first line";
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        Platform::Vector3 left = camera->WorldToScreenPoint({-11.25f, 0.0f, 0.0f});
        Platform::Vector3 right = camera->WorldToScreenPoint({11.25f, 0.0f, 0.0f});
        EXPECT_NEAR(right.x - left.x, landscape ? 540.0f : static_cast<float>(shown.x), 3.0f)
            << "the painting's width";
        // The first line tells of the gate, and the view stands up at its arch; as the stands light it is
        // back down at her.
        ASSERT_TRUE(reach(7004)) << "the stands light";
        game.Run(1);
        camera = Tovel::KickStarter::CameraMain();
        std::optional<Platform::Rect> figure = Quorrin::FigureOf(*Tovel::KickStarter::player());
        ASSERT_TRUE(figure.has_value());
        EXPECT_GE(camera->WorldToViewportPoint({0.0f, figure->yMin(), 0.0f}).y, 0.0f)
            << "her feet are in view";
        for (const char* stand :
             {"StandMorning", "StandFoghorn", "StandGlass", "StandLantern", "StandShanty", "StandLullaby"}) {
            EXPECT_TRUE(inView(stand)) << stand;
        }
        EXPECT_EQ(inView("Glass"), !landscape) << "only a landscape window has to rise to the glass";
        ASSERT_TRUE(reach(7203)) << "the lullaby in pieces, before the disks break";
        EXPECT_TRUE(game.TapUntil([&] { return inView("Glass"); }, 15)) << "the breaking glass is in view";
        ASSERT_TRUE(reach(7204)) << "her promise, after the glass breaks";
        figure = Quorrin::FigureOf(*Tovel::KickStarter::player());
        ASSERT_TRUE(figure.has_value());
        camera = Tovel::KickStarter::CameraMain();
        Platform::Vector3 head = camera->WorldToViewportPoint({figure->center().x, figure->yMax(), 0.0f});
        EXPECT_TRUE(head.y >= 0.0f && head.y <= 1.0f) << "she is in view as she makes her promise";
        // Waking on the ferry, the words name the harbour ahead: it shows whole, from its lighthouse's top
        // down to the water under its shore, over her face on the deck.
        ASSERT_TRUE(reach(7302)) << "the morning on the ferry";
        game.Run(2);
        camera = Tovel::KickStarter::CameraMain();
        constexpr float LighthouseTop = 2.8f;
        constexpr float Shore = -2.5f;
        constexpr float HerFace = -12.0f;
        for (float height : {LighthouseTop, Shore, HerFace}) {
            float y = camera->WorldToViewportPoint({0.0f, height, 0.0f}).y;
            EXPECT_TRUE(y >= 0.0f && y <= 1.0f) << "the morning at " << height << " is out of view, at " << y;
        }
    }
}

} // namespace
