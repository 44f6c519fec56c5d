// The game in a landscape window, where the places' pictures stand in the middle as tall as the window and
// the words and buttons stand beside them, at the size a phone held upright shows.

#include "play/game_fixture.h"
#include "play/place_helpers.h"

#include "core/kick_starter.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace {

using Testing::Game;

constexpr Platform::Vector2Int Landscape{1170, 540};

/// Where a canvas rectangle lies on the screen, in pixels.
struct ScreenBox {
    float left;
    float right;
    float bottom;
    float top;
};

ScreenBox BoxOf(const Platform::RectTransform& rect) {
    std::array<Platform::Vector3, 4> corners = rect.WorldCorners();
    return {std::min(corners[0].x, corners[2].x), std::max(corners[0].x, corners[2].x),
            std::min(corners[0].y, corners[2].y), std::max(corners[0].y, corners[2].y)};
}

// The title's words and buttons in both languages: held upright the prompt stands in the painting's night
// sky, and in a landscape window, where the painting is a column as tall as the window, everything stands
// beside it, inside the window, with its text no smaller than a phone held upright shows it.
TEST(Landscape, TheTitleStandsBesideItsPaintingThereAndOverItUpright) {
    struct Case {
        Platform::Vector2Int screen;
        bool landscape;
    };
    const char* parts[] = {"Canvas/Logo", "Canvas/Logo/Subtitle", "Canvas/Start/Prompt",
                           "TitleButtonsCanvas/Boundary/Language"};
    for (Case shown : {Case{{540, 1170}, false}, Case{Landscape, true}}) {
        for (const char* language : {"ja", "en"}) {
            SCOPED_TRACE(testing::Message() << language << " at " << shown.screen.x << "x" << shown.screen.y);
            Game game(language, nullptr, shown.screen);
            ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
            ASSERT_NE(game.TitleReady(), nullptr);
            game.Run(1);
            // The painting is as tall as the screen, or as wide, whichever it meets first.
            Platform::Vector2 screen(shown.screen);
            float paintingWidth = std::min(screen.x, screen.y * 720.0f / 1560.0f);
            float paintingLeft = (screen.x - paintingWidth) / 2.0f;
            float paintingRight = paintingLeft + paintingWidth;
            for (const char* part : parts) {
                SCOPED_TRACE(part);
                Platform::SceneObject* object = game.FindObject(part);
                ASSERT_NE(object, nullptr);
                ScreenBox box = BoxOf(*object->GetComponent<Platform::RectTransform>());
                EXPECT_GE(box.left, 0.0f);
                EXPECT_LE(box.right, screen.x);
                EXPECT_GE(box.bottom, 0.0f);
                EXPECT_LE(box.top, screen.y);
                if (shown.landscape) {
                    EXPECT_TRUE(box.right <= paintingLeft || box.left >= paintingRight)
                        << "from " << box.left << " to " << box.right << " beside the painting from "
                        << paintingLeft << " to " << paintingRight;
                }
            }
            struct Words {
                const char* path;
                float smallest;
            };
            for (Words words : {Words{"Canvas/Start/Prompt", 30.0f}, Words{"Canvas/Logo/Subtitle", 20.0f}}) {
                SCOPED_TRACE(words.path);
                auto* text = game.FindObject(words.path)->GetComponent<Platform::UiText>();
                ASSERT_NE(text, nullptr);
                auto* rect = text->GetComponent<Platform::RectTransform>();
                ScreenBox box = BoxOf(*rect);
                float scale = rect->GetCanvas()->ScaleFactor();
                EXPECT_GE(text->fontSize * scale, words.smallest) << "the words read at a phone's size";
                Platform::Vector2 needed = text->PreferredSize() * scale;
                EXPECT_LE(needed.x, box.right - box.left + 1.0f) << "on one line: " << text->text;
                EXPECT_LE(needed.y, box.top - box.bottom + 1.0f) << "on one line: " << text->text;
                if (!shown.landscape) {
                    EXPECT_NEAR((box.left + box.right) / 2.0f, screen.x / 2.0f, 1.0f)
                        << "upright, the words stand over the painting";
                }
            }
        }
    }
}

// A place's way back to the Terminal lies at the foot of its picture, where the buttons over play stand on
// a phone held upright: in a landscape window a tap there still leads back, with the view resting on the
// picture's foot (the Pier's deck seen from the sand at its near right).
TEST(Landscape, EveryPlacesWayBackAtThePicturesFootTakesATap) {
    Game game("en", nullptr, Landscape);
    Testing::Place place(game);
    struct Way {
        const char* scene;
        std::optional<Platform::Vector2> standAt;
    };
    for (Way way : {Way{"Pier", Platform::Vector2{5.2f, -17.5f}}, Way{"Alley", {}}, Way{"Greenhouse", {}},
                    Way{"Lighthouse", {}}}) {
        SCOPED_TRACE(way.scene);
        ASSERT_TRUE(place.Enter(way.scene));
        ASSERT_TRUE(place.Through()) << "the greeting ends in play";
        if (way.standAt) {
            ASSERT_TRUE(Testing::WalkTo(game, *way.standAt));
        }
        EXPECT_TRUE(place.Leave());
    }
}

// The splash, the opening and the Terminal in a landscape window. The splash's panels and the opening's
// words keep the size a phone held upright shows, inside the window, the words beside the opening's picture
// and the looping figure beside the panel; in the Terminal, whose hall is seen whole as a narrow column, the
// buttons over play stand against the column's right edge, as they do beside the Pier's wider deck.
TEST(Landscape, TheSplashTheOpeningAndThePlacesKeepTheirWordsAndButtonsByThePicture) {
    Game game("en", nullptr, Landscape);
    Platform::Vector2 screen(Landscape);
    auto inside = [&](const ScreenBox& box) {
        EXPECT_GE(box.left, -0.5f);
        EXPECT_LE(box.right, screen.x + 0.5f);
    };

    ASSERT_TRUE(game.WaitFor([&] { return game.FindObject("Splash/Touch") != nullptr; }, 5));
    game.Run(0.2);
    ScreenBox panel = BoxOf(*game.FindObject("Splash/Touch")->GetComponent<Platform::RectTransform>());
    // The panel's words lie between 700 and 830 of its 1560 rows, under its picture from 300.
    float perRow = (panel.top - panel.bottom) / 1560.0f;
    EXPECT_GE(perRow, 0.74f) << "as large as upright on a phone of this height";
    EXPECT_LE(panel.top - 300.0f * perRow, screen.y + 0.5f) << "the panel's picture is in the window";
    EXPECT_GE(panel.top - 830.0f * perRow, -0.5f) << "the panel's words are in the window";
    inside(panel);
    ScreenBox figure = BoxOf(*game.FindObject("Splash/Noro")->GetComponent<Platform::RectTransform>());
    inside(figure);
    EXPECT_GE(figure.left, panel.right - 1.0f) << "the looping figure stands beside the panel";

    Testing::Place place(game);
    game.Tap();
    ASSERT_TRUE(game.WaitForScene("CutScene_Tutorial", 10));
    ASSERT_TRUE(game.WaitFor([&] { return game.FindObject("still_ferry/Text/Line1") != nullptr; }, 10));
    game.Run(0.5);
    ScreenBox picture =
        BoxOf(*game.FindObject("still_ferry/Picture")->GetComponent<Platform::RectTransform>());
    EXPECT_NEAR(picture.top - picture.bottom, screen.y, 1.0f) << "the picture is as tall as the window";
    ScreenBox words = BoxOf(*game.FindObject("still_ferry/Text")->GetComponent<Platform::RectTransform>());
    inside(words);
    EXPECT_GE(words.left, picture.right) << "the words stand beside the picture";
    auto* line = game.FindObject("still_ferry/Text/Line1")->GetComponent<Platform::UiText>();
    EXPECT_GE(line->fontSize * line->GetComponent<Platform::RectTransform>()->GetCanvas()->ScaleFactor(),
              23.0f);

    ASSERT_TRUE(game.WaitForScene("Terminal", 40));
    for (const char* scene : {"Terminal", "Pier"}) {
        SCOPED_TRACE(scene);
        if (game.Scene() != scene) {
            ASSERT_TRUE(place.Enter(scene));
        }
        ASSERT_TRUE(place.Through());
        // The painting is 720 pixels wide at 32 a unit, about its object's middle.
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        ASSERT_NE(camera, nullptr);
        Platform::Vector3 edge =
            place.Find("Back").GetTransform().Position() + Platform::Vector3{11.25f, 0.0f, 0.0f};
        float pictureRight = std::min(screen.x, camera->WorldToScreenPoint(edge).x);
        ScreenBox bar =
            BoxOf(*game.FindObject("InGameCanvas/Boundary/Bar")->GetComponent<Platform::RectTransform>());
        EXPECT_NEAR(bar.left, pictureRight, 2.0f) << "the buttons stand against the picture's right edge";
        inside(bar);
    }
}

// Options that wrap to two lines in the narrow landscape column get pills as tall as their words, and the
// pills under them move down: no words run onto a pill's border and no pill covers the next, as Pim's
// questions on the Pier showed.
TEST(Landscape, TwoLineOptionsGetPillsAsTallAsTheirWords) {
    Game game("en", nullptr, Landscape);
    Testing::Place place(game);
    ASSERT_TRUE(place.Enter("Pier"));
    ASSERT_TRUE(place.Through());
    place.TapHotspot("PimSpot");
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return place.InOptions(); }, 20));
    game.Run(1);
    int wrapped = 0;
    std::optional<ScreenBox> above;
    for (int slot = 0; slot < 6; ++slot) {
        std::string path = "Conversation/Boundary/Option" + std::to_string(slot);
        Platform::SceneObject* option = game.FindObject(path);
        if (!option) {
            break;
        }
        SCOPED_TRACE(path);
        auto* label = game.FindObject(path + "/Label")->GetComponent<Platform::UiText>();
        ScreenBox pill = BoxOf(*option->GetComponent<Platform::RectTransform>());
        // The pill's face fills rows 8 to 100 of its picture's 112.
        float perRow = (pill.top - pill.bottom) / 112.0f;
        float scale = label->GetComponent<Platform::RectTransform>()->GetCanvas()->ScaleFactor();
        float wordsHeight = label->PreferredSize().y * scale;
        float middle = (pill.top + pill.bottom) / 2.0f;
        EXPECT_LE(middle + wordsHeight / 2.0f, pill.top - 8.0f * perRow) << label->text;
        EXPECT_GE(middle - wordsHeight / 2.0f, pill.bottom + 12.0f * perRow) << label->text;
        wrapped += wordsHeight > 1.6f * static_cast<float>(label->fontSize) * scale ? 1 : 0;
        if (above) {
            EXPECT_LE(pill.top, above->bottom + 0.5f) << "the pill stands clear of the one above";
        }
        above = pill;
    }
    EXPECT_GT(wrapped, 0) << "some option wraps in the narrow column";
}

// The line that says where a share went stands clear of the disk screen's share and close controls, upright
// and in a landscape window.
TEST(Landscape, TheNoticeLineLeavesTheDiskScreensControlsFree) {
    for (Platform::Vector2Int shown : {Platform::Vector2Int{540, 1170}, Landscape}) {
        SCOPED_TRACE(testing::Message() << shown.x << "x" << shown.y);
        Game game("en", nullptr, shown);
        Testing::Place place(game);
        game.Tap();
        ASSERT_TRUE(game.WaitForScene("Terminal", 40));
        ASSERT_TRUE(Testing::Advance(
            game, [&] { return Testing::DiskScreenUp(game); }, 40));
        game.Run(3);
        ScreenBox notice =
            BoxOf(*game.FindObject("SaveNotice/Panel")->GetComponent<Platform::RectTransform>());
        for (const char* control : {"GetDisk/Share", "GetDisk/Continue"}) {
            SCOPED_TRACE(control);
            ScreenBox box = BoxOf(*game.FindObject(control)->GetComponent<Platform::RectTransform>());
            bool apart = box.top <= notice.bottom || box.bottom >= notice.top || box.right <= notice.left ||
                         box.left >= notice.right;
            EXPECT_TRUE(apart) << "the control from " << box.bottom << " to " << box.top
                               << " lies under the notice from " << notice.bottom << " to " << notice.top;
        }
    }
}

} // namespace
