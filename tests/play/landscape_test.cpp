// The game in a landscape window, where the places' pictures stand in the middle as tall as the window and
// the words and buttons stand beside them, at the size a phone held upright shows.

#include "play/game_fixture.h"
#include "play/place_helpers.h"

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
                           "TitleButtonsCanvas/Boundary/Language", "TitleButtonsCanvas/Boundary/Link"};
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

} // namespace
