// The game in a landscape window, where the places' pictures stand in the middle as tall as the window and
// the words and buttons stand beside them, at the size a phone held upright shows.

#include "play/game_fixture.h"
#include "play/place_helpers.h"

#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "data/inventory/inv_item.h"
#include "data/runtime_variables.h"
#include "game/features/area_title.h"
#include "game/features/landscape_layout.h"
#include "game/features/look_around.h"
#include "game/features/marker_placement.h"
#include "game/flow/flow_helpers.h"
#include "game/flow/result_controller.h"
#include "game/services/save_notice.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "interface/speech/speech.h"
#include "platform/base/math.h"
#include "platform/render/camera.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"
#include "platform/ui/ui_text.h"
#include "world/characters/char.h"
#include "world/characters/player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Testing::BoxOf;
using Testing::FaceOf;
using Testing::Game;
using Testing::ScreenBox;

constexpr Platform::Vector2Int Landscape{1170, 540};

/// The least room, in pixels, between a screen's words or ribbons and the window's left or right edge.
constexpr float EdgeMargin = 10.0f;

/// Where a text's words stand on the screen, for words set in the middle of a rectangle that may be wider.
ScreenBox WordsOf(const Platform::UiText& text) {
    auto* rect = text.GetComponent<Platform::RectTransform>();
    ScreenBox box = BoxOf(*rect);
    Platform::Vector2 half = text.PreferredSize() * rect->GetCanvas()->ScaleFactor() * 0.5f;
    float middleX = (box.left + box.right) / 2.0f;
    float middleY = (box.top + box.bottom) / 2.0f;
    return {middleX - half.x, middleX + half.x, middleY - half.y, middleY + half.y};
}

/// Each of the screen's `parts` stands clear of the window's left and right edges; `more` checks the rest of
/// where it lies.
void ExpectClearOfTheSides(Game& game, std::span<const char* const> parts, float width,
                           const std::function<void(const ScreenBox&)>& more = {}) {
    for (const char* part : parts) {
        SCOPED_TRACE(part);
        Platform::SceneObject* object = game.FindObject(part);
        ASSERT_NE(object, nullptr);
        ScreenBox box = BoxOf(*object->GetComponent<Platform::RectTransform>());
        EXPECT_GE(box.left, EdgeMargin);
        EXPECT_LE(box.right, width - EdgeMargin);
        if (more) {
            more(box);
        }
    }
}

// The title's words and buttons in both languages: held upright the prompt stands in the painting's night
// sky, and in a landscape window, where the painting is a column as tall as the window, everything stands
// beside it, inside the window and clear of its edges, with its text no smaller than a phone held upright
// shows it.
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
            // The painting, 720 pixels wide at 32 a unit about the middle, is seen whole upright; in a
            // landscape window it is as tall as the window, nearly as wide as the places are shown there.
            Platform::Vector2 screen(shown.screen);
            Platform::Camera* camera = Tovel::KickStarter::CameraMain();
            ASSERT_NE(camera, nullptr);
            float paintingLeft = std::max(0.0f, camera->WorldToScreenPoint({-11.25f, 0.0f, 0.0f}).x);
            float paintingRight = std::min(screen.x, camera->WorldToScreenPoint({11.25f, 0.0f, 0.0f}).x);
            float paintingWidth = paintingRight - paintingLeft;
            EXPECT_GE(paintingWidth, shown.landscape ? 460.0f : screen.x - 1.0f) << "readable as the places";
            ExpectClearOfTheSides(game, parts, screen.x, [&](const ScreenBox& box) {
                EXPECT_GE(box.bottom, 0.0f);
                EXPECT_LE(box.top, screen.y);
                if (shown.landscape) {
                    EXPECT_TRUE(box.right <= paintingLeft || box.left >= paintingRight)
                        << "from " << box.left << " to " << box.right << " beside the painting from "
                        << paintingLeft << " to " << paintingRight;
                }
            });
            if (HasFatalFailure()) {
                return;
            }
            struct Words {
                const char* path;
                float smallest;
            };
            for (Words words : {Words{"Canvas/Start/Prompt", 30.0f}, Words{"Canvas/Logo/Subtitle", 18.0f}}) {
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
                } else {
                    // The words keep room from the window's edge and from the painting's.
                    ScreenBox shownWords = WordsOf(*text);
                    EXPECT_GE(shownWords.left, 16.0f) << text->text;
                    EXPECT_LE(shownWords.right, paintingLeft - 16.0f) << text->text;
                }
            }
        }
    }
}

// The result's heading, count, ribbon and controls stand inside the window, clear of its edges, in both
// languages, upright and beside its picture in a landscape window, with the ribbon drawn out to its width
// and its word on one line inside it; the full score's stamp stands in view over the six disks, covering
// none of them. Nothing on the screen touches anything else, the heading's words and the stamp above all,
// and upright the end and share buttons stand as one row in the middle of the picture.
TEST(Landscape, TheResultsWordsAndRibbonKeepClearOfTheWindowsEdgesAndItsStampOfTheDisks) {
    for (Platform::Vector2Int size :
         {Landscape, Platform::Vector2Int{540, 1170}, Platform::Vector2Int{720, 1280}}) {
        for (const char* language : {"ja", "en"}) {
            SCOPED_TRACE(testing::Message() << language << " at " << size.x << "x" << size.y);
            Game game(language, nullptr, size);
            ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
            game.SetGlobal(41, true);
            ASSERT_NE(game.TitleReady(), nullptr);
            game.Tap();
            ASSERT_TRUE(game.WaitForScene("Terminal", 4));
            // Every song sent: the ribbon's word is "Complete!".
            game.SetGlobal(2, 6);
            Quorrin::ChangeScene("Result");
            ASSERT_TRUE(game.WaitForScene("Result", 3));
            auto* result = game.fixture.runtime().FindComponent<Quorrin::ResultController>();
            ASSERT_NE(result, nullptr);
            ASSERT_TRUE(game.WaitFor([&] { return result->IsPlayable(); }, 20));
            game.Run(1);
            Platform::Vector2 screen(size);
            const char* parts[] = {"Canvas/Heading",        "Canvas/Counter", "Canvas/Ribbon",
                                   "Canvas/Ribbon/Caption", "Canvas/Share",   "Canvas/End"};
            ExpectClearOfTheSides(game, parts, screen.x);
            if (HasFatalFailure()) {
                return;
            }
            auto* caption = game.FindObject("Canvas/Ribbon/Caption")->GetComponent<Platform::UiText>();
            auto* rect = caption->GetComponent<Platform::RectTransform>();
            ScreenBox box = BoxOf(*rect);
            Platform::Vector2 needed = caption->PreferredSize() * rect->GetCanvas()->ScaleFactor();
            EXPECT_LE(needed.x, box.right - box.left + 1.0f) << "inside the ribbon: " << caption->text;
            EXPECT_LE(needed.y, box.top - box.bottom + 1.0f) << "on one line: " << caption->text;
            // The stamp, round as the disks are, stands in view and covers none of them.
            ASSERT_NE(result->completeDisk.Get(), nullptr);
            Platform::Rect stamp = result->completeDisk->WorldBounds();
            Platform::Camera* camera = Tovel::KickStarter::CameraMain();
            ASSERT_NE(camera, nullptr);
            for (Platform::Vector2 corner : {stamp.min(), stamp.max()}) {
                Platform::Vector3 at = camera->WorldToScreenPoint({corner.x, corner.y, 0.0f});
                EXPECT_GE(at.y, 0.0f);
                EXPECT_LE(at.y, screen.y);
            }
            for (const Platform::Ref<Quorrin::DiskResult>& slot : result->results) {
                Platform::Rect disk = slot->vkRend->WorldBounds();
                float apart = glm::length(disk.center() - stamp.center());
                EXPECT_GE(apart,
                          (std::min(disk.width, disk.height) + std::min(stamp.width, stamp.height)) * 0.5f)
                    << slot->Owner().name;
            }
            // Where each part shows on the screen: the heading by its words, the stamp by its picture.
            auto* heading = game.FindObject("Canvas/Heading")->GetComponent<Platform::UiText>();
            Platform::Vector3 low = camera->WorldToScreenPoint({stamp.xMin(), stamp.yMin(), 0.0f});
            Platform::Vector3 high = camera->WorldToScreenPoint({stamp.xMax(), stamp.yMax(), 0.0f});
            struct Part {
                const char* name;
                ScreenBox box;
            };
            std::vector<Part> shown{{"heading", WordsOf(*heading)},
                                    {"stamp", {low.x, high.x, low.y, high.y}}};
            for (const char* path : {"Canvas/Counter", "Canvas/Ribbon", "Canvas/Share", "Canvas/End"}) {
                shown.push_back(
                    {path, BoxOf(*game.FindObject(path)->GetComponent<Platform::RectTransform>())});
            }
            for (size_t one = 0; one < shown.size(); ++one) {
                for (size_t other = one + 1; other < shown.size(); ++other) {
                    EXPECT_TRUE(Testing::Apart(shown[one].box, shown[other].box))
                        << shown[one].name << " from " << shown[one].box.bottom << " to "
                        << shown[one].box.top << " touches " << shown[other].name << " from "
                        << shown[other].box.bottom << " to " << shown[other].box.top << ": " << heading->text;
                }
            }
            if (size.x < size.y) {
                const ScreenBox& share = shown[4].box;
                const ScreenBox& end = shown[5].box;
                EXPECT_NEAR((end.left + share.right) / 2.0f, screen.x / 2.0f, 1.0f) << "a row in the middle";
                EXPECT_NEAR((end.top + end.bottom) / 2.0f, (share.top + share.bottom) / 2.0f, 1.0f);
                EXPECT_LT(end.right, share.left) << "the end button on the left";
            } else {
                // Beside the disks the two sides balance: the share button level with the count, the end
                // button with the ribbon.
                auto middle = [](const ScreenBox& box) {
                    return (box.top + box.bottom) / 2.0f;
                };
                EXPECT_NEAR(middle(shown[4].box), middle(shown[2].box), 1.0f) << "share and count";
                EXPECT_NEAR(middle(shown[5].box), middle(shown[3].box), 1.0f) << "end and ribbon";
                // Each side keeps off the picture as far as off the window's edge, its words with it.
                Platform::Rect picture = Quorrin::LandscapeLayout::PictureArea(screen);
                for (const Part& part : shown) {
                    if (std::string(part.name) == "stamp") {
                        continue;
                    }
                    bool left = part.box.right <= picture.xMin();
                    EXPECT_TRUE(left || part.box.left >= picture.xMax()) << part.name << " over the picture";
                    float inner = left ? picture.xMin() - part.box.right : part.box.left - picture.xMax();
                    float outer = left ? part.box.left : screen.x - part.box.right;
                    EXPECT_GE(inner, 24.0f) << part.name << " against the picture: " << heading->text;
                    EXPECT_GE(outer, 24.0f) << part.name << " against the window's edge: " << heading->text;
                }
            }
        }
    }
}

// The result's shared picture is the painting with the disks on it, fitted whole on a card of a phone's
// size: in a landscape window neither the window with its bands and buttons shrunk to a strip on it, nor a
// card at the size of the window's narrow column. Held upright the two pictures are one.
TEST(Landscape, TheResultSharesItsPaintingOnACardAtAPhonesSize) {
    for (Platform::Vector2Int size : {Landscape, Platform::Vector2Int{540, 1170}}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        Game game("en", nullptr, size);
        ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
        ASSERT_TRUE(game.OpenDisplay(size));
        game.SetGlobal(2, 3);
        ASSERT_NO_FATAL_FAILURE(ShareFromTheResult(game));
        ASSERT_EQ(game.device.shareSheet.shared.size(), 1u);
        auto* shot = game.FindObject("ShareLayout/Card/Shot")->GetComponent<Platform::RawImage>();
        ASSERT_NE(shot->texture.Get(), nullptr);
        // The painting, 22.5 units across, as the main camera shows it.
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        float painting = camera->WorldToScreenPoint({11.25f, 0.0f, 0.0f}).x -
                         camera->WorldToScreenPoint({-11.25f, 0.0f, 0.0f}).x;
        EXPECT_NEAR(static_cast<float>(shot->texture->Width()),
                    std::min(painting, static_cast<float>(size.x)), 2.0f)
            << "the capture keeps to the painting";
        EXPECT_EQ(shot->texture->Height(), size.y);
        // The layout is drawn by the share camera, so its sizes are read in pixels through its scale.
        auto* cardRect = game.FindObject("ShareLayout/Card")->GetComponent<Platform::RectTransform>();
        float scale = cardRect->GetCanvas()->ScaleFactor();
        Platform::Vector2 card = cardRect->Size() * scale;
        Platform::Vector2 picture = shot->GetComponent<Platform::RectTransform>()->Size() * scale;
        if (size.x > size.y) {
            EXPECT_GE(card.y, static_cast<float>(size.y) * 0.9f) << "the card as tall as the window allows";
            EXPECT_GE(picture.y, card.x * 0.8f) << "the painting's height across the card's frame";
        }
    }
}

// The disk screen shares the disk found, its jacket and its title, on the card, with none of the screen
// round them: upright not a phone's whole column on it, in a landscape window not the whole window shrunk
// to a strip, and without the close control. The jacket spans a third of the card or more, where the
// screen's whole width left it a quarter, and the picture fills its box on the card but for thin margins: a
// landscape window's jacket beside its title goes on a wide card, where an upright one showed it between
// wide empty bands.
TEST(Landscape, TheDiskScreenSharesTheDiskAtItsSizeOnACard) {
    for (Platform::Vector2Int shown : {Landscape, Platform::Vector2Int{540, 1170}}) {
        SCOPED_TRACE(testing::Message() << shown.x << "x" << shown.y);
        Game game("en", nullptr, shown);
        Testing::Place place(game);
        ASSERT_TRUE(game.OpenDisplay(shown));
        game.Tap();
        ASSERT_TRUE(game.WaitForScene("Terminal", 60));
        ASSERT_TRUE(Testing::Advance(
            game, [&] { return Testing::DiskScreenUp(game); }, 40));
        game.Run(3);
        auto* close = game.FindObject("GetDisk/Continue")->GetComponent<Platform::UiImage>();
        Platform::Color closeShown = close->color;
        game.TapObject("GetDisk/Share");
        game.Run(0.5);
        ASSERT_EQ(game.device.shareSheet.shared.size(), 1u);
        auto* shot = game.FindObject("ShareDisk/Layout/Card/Picture")->GetComponent<Platform::RawImage>();
        ASSERT_NE(shot->texture.Get(), nullptr);
        ScreenBox jacket =
            BoxOf(*game.FindObject("GetDisk/Rise/Jacket")->GetComponent<Platform::RectTransform>());
        ScreenBox ribbon = BoxOf(*game.FindObject("GetDisk/Ribbon")->GetComponent<Platform::RectTransform>());
        float held = std::max(jacket.right, ribbon.right) - std::min(jacket.left, ribbon.left);
        auto width = static_cast<float>(shot->texture->Width());
        EXPECT_GE(width, held) << "the capture cuts into the jacket or the title";
        EXPECT_LE(width, held + 0.2f * (jacket.right - jacket.left))
            << "the capture holds the screen round them";
        // The layout is drawn by the share camera, so its sizes are read in pixels through its scale.
        auto* cardRect = game.FindObject("ShareDisk/Layout/Card")->GetComponent<Platform::RectTransform>();
        float scale = cardRect->GetCanvas()->ScaleFactor();
        float card = cardRect->Size().x * scale;
        float picture = shot->GetComponent<Platform::RectTransform>()->Size().x * scale;
        EXPECT_GE((jacket.right - jacket.left) / width * picture, card / 3.0f)
            << "the jacket is small on the card";
        auto* pictureRect = shot->GetComponent<Platform::RectTransform>();
        Platform::Vector2 box = cardRect->Size() * (pictureRect->anchorMax - pictureRect->anchorMin);
        Platform::Vector2 fitted = pictureRect->Size();
        EXPECT_GE(fitted.x * fitted.y, 0.8f * box.x * box.y)
            << "the picture " << fitted.x << " x " << fitted.y << " in its box " << box.x << " x " << box.y;
        EXPECT_EQ(close->color, closeShown) << "the close control does not show again after the share";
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
// and the looping figure on the panel under its words; in the Terminal and on the Pier the buttons over play
// stand against the picture's right edge.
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
    ScreenBox figure = BoxOf(*game.FindObject("Splash/Figure")->GetComponent<Platform::RectTransform>());
    inside(figure);
    EXPECT_GE(figure.left, panel.left) << "the looping figure stands on the panel, not in the dark beside it";
    EXPECT_LE(figure.right, panel.right)
        << "the looping figure stands on the panel, not in the dark beside it";
    EXPECT_LE(figure.top, panel.top - 830.0f * perRow) << "under the panel's words";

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
    // The ferry's cut runs from its moon, about row 200 of the picture's 1560, to its shadow on the water,
    // about row 1275.
    ScreenBox still =
        BoxOf(*game.FindObject("still_ferry/Picture/Still")->GetComponent<Platform::RectTransform>());
    float row = (still.top - still.bottom) / 1560.0f;
    EXPECT_LE(still.top - 200.0f * row, picture.top + 0.5f) << "the moon is cut off";
    EXPECT_GE(still.top - 1275.0f * row, picture.bottom - 0.5f) << "the ferry's shadow is cut off";
    EXPECT_NEAR(still.right - still.left, picture.right - picture.left, 1.0f)
        << "the cut is the picture's width";

    // The last still's two lines stand together in the middle of their panel, as the other stills' do.
    ASSERT_TRUE(game.WaitFor(
        [&] {
            Platform::SceneObject* last = game.FindObject("still_wake/Text/Lines/Line2");
            return last && last->GetComponent<Platform::CanvasGroup>()->alpha >= 0.999f;
        },
        60));
    ScreenBox wakePanel = BoxOf(*game.FindObject("still_wake/Text")->GetComponent<Platform::RectTransform>());
    auto* first = game.FindObject("still_wake/Text/Lines/Line1")->GetComponent<Platform::RectTransform>();
    auto* last = game.FindObject("still_wake/Text/Lines/Line2")->GetComponent<Platform::RectTransform>();
    float scale = first->GetCanvas()->ScaleFactor();
    float wordsTop = BoxOf(*first).top;
    float wordsBottom = BoxOf(*last).top - last->GetComponent<Platform::UiText>()->PreferredSize().y * scale;
    EXPECT_NEAR(wakePanel.top - wordsTop, wordsBottom - wakePanel.bottom, 12.0f * scale)
        << "the last still's words are not in the middle of their panel";

    ASSERT_TRUE(game.WaitForScene("Terminal", 60));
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

// The options stand in the column right of the picture as a list: inside the window, from a margin under its
// top, rows of one height that do not cover one another, their words inside their pills and, for Pim's
// questions on the Pier, on one line, in both languages.
TEST(Landscape, OptionsHangInsideTheWindowInRowsOfOneHeightWithTheirWordsOnOneLine) {
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        Game game(language, nullptr, Landscape);
        Testing::Place place(game);
        ASSERT_TRUE(place.Enter("Pier"));
        ASSERT_TRUE(place.Through());
        place.TapHotspot("PimSpot");
        ASSERT_TRUE(Testing::Advance(
            game, [&] { return place.InOptions(); }, 20));
        game.Run(1);
        int shown = 0;
        std::optional<ScreenBox> above;
        for (int slot = 0; slot < 6; ++slot) {
            std::string path = "Conversation/Boundary/Option" + std::to_string(slot);
            Platform::SceneObject* option = game.FindObject(path);
            if (!option || !option->ActiveInHierarchy()) {
                continue;
            }
            SCOPED_TRACE(path);
            ++shown;
            auto* label = game.FindObject(path + "/Label")->GetComponent<Platform::UiText>();
            ScreenBox pill = BoxOf(*option->GetComponent<Platform::RectTransform>());
            EXPECT_LE(pill.top, static_cast<float>(Landscape.y) - EdgeMargin) << "clear of the window's top";
            EXPECT_GE(pill.bottom, 0.0f) << "inside the window";
            EXPECT_GE(pill.left, EdgeMargin);
            // The pill's face fills rows 8 to 100 of its picture's 112.
            float perRow = (pill.top - pill.bottom) / 112.0f;
            float scale = label->GetComponent<Platform::RectTransform>()->GetCanvas()->ScaleFactor();
            float wordsHeight = label->PreferredSize().y * scale;
            float middle = (pill.top + pill.bottom) / 2.0f;
            EXPECT_LE(middle + wordsHeight / 2.0f, pill.top - 8.0f * perRow) << label->text;
            EXPECT_GE(middle - wordsHeight / 2.0f, pill.bottom + 12.0f * perRow) << label->text;
            EXPECT_LT(wordsHeight, 1.6f * static_cast<float>(label->fontSize) * scale)
                << label->text << " stays on one line";
            if (above) {
                EXPECT_LE(pill.top, above->bottom + 0.5f) << "the pill stands clear of the one above";
                EXPECT_NEAR(pill.top - pill.bottom, above->top - above->bottom, 0.5f) << "one row height";
            }
            above = pill;
        }
        EXPECT_GE(shown, 3);
    }
}

// Every choice of the game, in both languages, upright and in a landscape window, stands on one line in its
// row, so that no line ends with a word or two alone under the rest, and in the row's middle.
TEST(Landscape, EveryChoiceStandsOnOneLineInTheMiddleOfItsRow) {
    for (Platform::Vector2Int size :
         {Landscape, Platform::Vector2Int{540, 1170}, Platform::Vector2Int{720, 1280}}) {
        for (const char* language : {"ja", "en"}) {
            SCOPED_TRACE(testing::Message() << language << " at " << size.x << "x" << size.y);
            Game game(language, nullptr, size);
            Testing::Place place(game);
            ASSERT_TRUE(place.Enter("Pier"));
            ASSERT_TRUE(place.Through());
            place.TapHotspot("PimSpot");
            ASSERT_TRUE(Testing::Advance(
                game, [&] { return place.InOptions(); }, 20));
            game.Run(1);
            Platform::SceneObject* option = game.FindObject("Conversation/Boundary/Option0");
            ASSERT_NE(option, nullptr);
            auto* label =
                game.FindObject("Conversation/Boundary/Option0/Label")->GetComponent<Platform::UiText>();
            auto* rect = label->GetComponent<Platform::RectTransform>();
            ScreenBox pill = BoxOf(*option->GetComponent<Platform::RectTransform>());
            ScreenBox room = BoxOf(*rect);
            EXPECT_NEAR((room.left + room.right) / 2.0f, (pill.left + pill.right) / 2.0f, 1.0f)
                << "the words stand in the middle of the row";
            float scale = rect->GetCanvas()->ScaleFactor();
            int choices = 0;
            for (const Tovel::SpeechLine& line : Tovel::KickStarter::speechManager()->lines) {
                if (line.textType != Tovel::Tovel_TextType::DialogueOption) {
                    continue;
                }
                ++choices;
                label->text = std::string(language) == "ja" ? line.text : line.translationText.at(0);
                Platform::Vector2 needed = label->PreferredSize() * scale;
                EXPECT_LT(needed.y, 1.6f * static_cast<float>(label->fontSize) * scale)
                    << label->text << " stays on one line";
                EXPECT_LE(needed.x, room.right - room.left + 1.0f) << label->text;
            }
            EXPECT_GE(choices, 20);
        }
    }
}

// Once the credits' roll stays, its names, the closing words, the logo and the prompt all stand inside the
// sky, the picture in the window's middle, one under another, in both languages and both endings; each
// role stands on a row of its own.
TEST(Landscape, TheCreditsRollStaysInsideItsSkyOneThingUnderAnother) {
    struct Case {
        const char* language;
        const char* scene;
    };
    for (Case shown : {Case{"en", "Credit_Normal"}, Case{"ja", "Credit_Complete"}}) {
        SCOPED_TRACE(testing::Message() << shown.language << " in " << shown.scene);
        Game game(shown.language, nullptr, Landscape);
        ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
        Quorrin::ChangeScene(shown.scene);
        ASSERT_TRUE(game.WaitForScene(shown.scene, 3));
        game.Run(18);
        // The sky is as tall as the window and as wide.
        float left = (static_cast<float>(Landscape.x) - static_cast<float>(Landscape.y)) / 2.0f;
        float right = left + static_cast<float>(Landscape.y);
        std::optional<ScreenBox> above;
        for (const char* part :
             {"Roll/Names/StoryRole", "Roll/Names/PicturesRole", "Roll/Names/MusicRole", "Roll/Names/Cast",
              "Roll/Names/Thanks", "Roll/Ending/Words", "Roll/Logo", "Roll/Tap"}) {
            SCOPED_TRACE(part);
            Platform::SceneObject* object = game.FindObject(part);
            ASSERT_NE(object, nullptr);
            auto* rect = object->GetComponent<Platform::RectTransform>();
            ScreenBox box = BoxOf(*rect);
            if (auto* text = object->GetComponent<Platform::UiText>()) {
                // Where the words themselves stand, for a rectangle wider than they are.
                float scale = rect->GetCanvas()->ScaleFactor();
                float middle = (box.top + box.bottom) / 2.0f;
                float half = text->PreferredSize().y * scale / 2.0f;
                box.top = std::min(box.top, middle + half);
                box.bottom = std::max(box.bottom, middle - half);
            }
            EXPECT_GE(box.left, left);
            EXPECT_LE(box.right, right);
            EXPECT_GE(box.bottom, 0.0f);
            EXPECT_LE(box.top, static_cast<float>(Landscape.y));
            if (above) {
                EXPECT_LE(box.top, above->bottom + 0.5f) << "under what stands above it";
            }
            above = box;
        }
    }
}

// The credits tie the team to all three roles it took on: a rule runs down beside the three, from the first
// one's top to the last one's foot, and the team's name stands at its middle. The typeface's makers read at
// nearly the size of the roles, under the typeface's name and above the cast; the thanks stand a group's gap
// under the last name; upright and in a landscape window, in both languages.
TEST(Landscape, TheCreditsTieTheTeamToItsThreeRolesAndTheTypefaceMakersReadAndTheThanksStandApart) {
    for (Platform::Vector2Int size : {Landscape, Platform::Vector2Int{540, 1170}}) {
        for (const char* language : {"en", "ja"}) {
            SCOPED_TRACE(testing::Message() << language << " at " << size.x << "x" << size.y);
            Game game(language, nullptr, size);
            ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
            Quorrin::ChangeScene("Credit_Normal");
            ASSERT_TRUE(game.WaitForScene("Credit_Normal", 3));
            game.Run(18);
            auto box = [&](const char* path) {
                return BoxOf(*game.FindObject(path)->GetComponent<Platform::RectTransform>());
            };
            auto words = [&](const char* path) {
                return WordsOf(*game.FindObject(path)->GetComponent<Platform::UiText>());
            };
            ASSERT_NE(game.FindObject("Roll/Names/TeamRule"), nullptr) << "a rule ties the team to its roles";
            ScreenBox rule = box("Roll/Names/TeamRule");
            EXPECT_NEAR(rule.top, words("Roll/Names/StoryRole").top, 6.0f) << "from the first role's top";
            EXPECT_NEAR(rule.bottom, words("Roll/Names/MusicRole").bottom, 6.0f) << "to the last one's foot";
            ScreenBox team = words("Roll/Names/Makers");
            EXPECT_NEAR((team.top + team.bottom) / 2.0f, (rule.top + rule.bottom) / 2.0f, 1.0f);
            EXPECT_TRUE(rule.right <= box("Roll/Names/Makers").left &&
                        rule.left >= box("Roll/Names/PicturesRole").right)
                << "between the roles and the team";
            auto* makers = game.FindObject("Roll/Names/TypeMakers")->GetComponent<Platform::UiText>();
            auto* role = game.FindObject("Roll/Names/TypeRole")->GetComponent<Platform::UiText>();
            EXPECT_GE(makers->fontSize, role->fontSize * 0.9f) << "reads beside the roles";
            ScreenBox makersWords = WordsOf(*makers);
            EXPECT_LE(makersWords.top, words("Roll/Names/Type").bottom + 0.5f) << "under the typeface";
            EXPECT_GE(makersWords.bottom, box("Roll/Names/Cast").top - 0.5f) << "above the cast";
            EXPECT_GE(makersWords.bottom, words("Roll/Names/CastTitle").top - 0.5f) << "above the cast";
            float groupGap = makersWords.bottom - words("Roll/Names/CastTitle").top;
            // The cast hangs from its rectangle's top.
            auto* cast = game.FindObject("Roll/Names/Cast")->GetComponent<Platform::UiText>();
            float castFoot = box("Roll/Names/Cast").top -
                             cast->PreferredSize().y *
                                 cast->GetComponent<Platform::RectTransform>()->GetCanvas()->ScaleFactor();
            float thanksGap = castFoot - words("Roll/Names/Thanks").top;
            EXPECT_GE(thanksGap, groupGap - 0.5f) << "the thanks close under the last name";
        }
    }
}

// The line that says where a share went, once it shows, stands clear of the disk screen's share and close
// controls, upright and in a landscape window, and the jacket rests inside the screen's frame.
TEST(Landscape, TheNoticeLineLeavesTheDiskScreensControlsFree) {
    for (Platform::Vector2Int shown : {Platform::Vector2Int{540, 1170}, Landscape}) {
        SCOPED_TRACE(testing::Message() << shown.x << "x" << shown.y);
        // In Japanese a data folder's path runs the line to two.
        Game game(shown.x > shown.y ? "ja" : "en", nullptr, shown);
        Testing::Place place(game);
        game.Tap();
        ASSERT_TRUE(game.WaitForScene("Terminal", 60));
        ASSERT_TRUE(Testing::Advance(
            game, [&] { return Testing::DiskScreenUp(game); }, 40));
        game.Run(3);
        Quorrin::SaveNotice::Tell(Quorrin::SaveNotice::SharedPictureKept,
                                  "/tmp/tmp.nmTDR4Mzj2/screenshot.png");
        game.Run(1);
        ScreenBox notice = BoxOf(*game.FindObject("GetDisk/Notice")->GetComponent<Platform::RectTransform>());
        for (const char* control : {"GetDisk/Share", "GetDisk/Continue", "GetDisk/Rise/Jacket"}) {
            SCOPED_TRACE(control);
            ScreenBox box = BoxOf(*game.FindObject(control)->GetComponent<Platform::RectTransform>());
            // The jacket plainly off it, rather than its foot on the notice's top.
            float clear = std::string(control) == "GetDisk/Rise/Jacket" ? 16.0f : 0.0f;
            bool apart = box.top <= notice.bottom - clear || box.bottom >= notice.top + clear ||
                         box.right <= notice.left - clear || box.left >= notice.right + clear;
            EXPECT_TRUE(apart) << "the control from " << box.bottom << " to " << box.top
                               << " lies under the notice from " << notice.bottom << " to " << notice.top;
        }
        // The jacket comes to rest inside the shade's frame, which lies 7% of the window in from its edges.
        ScreenBox jacket =
            BoxOf(*game.FindObject("GetDisk/Rise/Jacket")->GetComponent<Platform::RectTransform>());
        Platform::Vector2 screen(shown);
        EXPECT_LE(jacket.top, screen.y * 0.93f) << "under the frame's top";
        EXPECT_GE(jacket.left, screen.x * 0.07f) << "inside the frame's left";
    }
}

/// Where a place's painting lies on the screen: 720 by 1560 pixels at 32 a unit, about its object's middle.
ScreenBox PictureOf(Testing::Place& place, const char* back) {
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    Platform::Vector3 middle = place.Find(back).GetTransform().Position();
    Platform::Vector3 low = camera->WorldToScreenPoint(middle - Platform::Vector3{11.25f, 24.375f, 0.0f});
    Platform::Vector3 high = camera->WorldToScreenPoint(middle + Platform::Vector3{11.25f, 24.375f, 0.0f});
    return {low.x, high.x, low.y, high.y};
}

/// Whether the player's whole figure stands inside the main camera's view.
bool HerWholeInView() {
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    std::optional<Platform::Rect> figure = Quorrin::FigureOf(*Tovel::KickStarter::player());
    if (!camera || !figure) {
        return false;
    }
    float feet = camera->WorldToScreenPoint({figure->center().x, figure->yMin(), 0.0f}).y;
    float head = camera->WorldToScreenPoint({figure->center().x, figure->yMax(), 0.0f}).y;
    return feet >= 0.0f && head <= static_cast<float>(Landscape.y);
}

/// Goes to the place, plays its arrival through, and lets the view settle on the player.
bool Arrive(Game& game, Testing::Place& place, const std::string& scene) {
    if (!place.Enter(scene, false) || !place.Through()) {
        return false;
    }
    game.Run(2);
    return true;
}

// The places painted taller than a landscape window's view: there they show at the Pier's scale rather than
// as a narrow column, the view following the player within the picture, and a drag brings what stands high
// above the floor into view, where a tap uses it, as the great clock shows. Held upright, each is seen whole
// and its top is in view at once.
TEST(Landscape, TallPlacesShowAtTheDecksScaleAndADragBringsTheirTopsIntoView) {
    struct Top {
        const char* scene;
        const char* hotspot;
    };
    for (Platform::Vector2Int shown : {Landscape, Platform::Vector2Int{540, 1170}}) {
        bool landscape = shown.x > shown.y;
        SCOPED_TRACE(testing::Message() << shown.x << "x" << shown.y);
        Game game("en", nullptr, shown);
        Testing::Place place(game);
        Platform::Vector2 screen(shown);
        for (Top top : {Top{"Lighthouse", "Lens"}, Top{"Greenhouse", "Pane"}, Top{"Terminal", "Clock"}}) {
            SCOPED_TRACE(top.scene);
            ASSERT_TRUE(Arrive(game, place, top.scene));
            Platform::Camera* camera = Tovel::KickStarter::CameraMain();
            ScreenBox picture = PictureOf(place, "Back");
            if (landscape) {
                EXPECT_NEAR(picture.right - picture.left, 540.0f, 3.0f) << "as wide as the Pier's deck";
            } else {
                EXPECT_NEAR(picture.bottom, 0.0f, 1.0f) << "seen whole";
                EXPECT_NEAR(picture.top, screen.y, 1.0f) << "seen whole";
            }
            Platform::Vector3 feet =
                camera->WorldToScreenPoint(Tovel::KickStarter::player()->GetTransform().Position());
            EXPECT_GE(feet.y, 0.0f) << "the player stands in view";
            float topY = camera->WorldToScreenPoint(place.Find(top.hotspot).GetTransform().Position()).y;
            EXPECT_EQ(topY > screen.y, landscape) << "only a landscape window has to look up to it";
            place.BringIntoView(top.hotspot);
            picture = PictureOf(place, "Back");
            topY = camera->WorldToScreenPoint(place.Find(top.hotspot).GetTransform().Position()).y;
            EXPECT_LT(topY, screen.y) << "in view after the drag";
            EXPECT_GE(picture.top, screen.y - 1.0f) << "the view keeps within the picture";
            EXPECT_LE(picture.bottom, 1.0f) << "the view keeps within the picture";
        }
        // The clock, looked up to, sets the hour as it does upright.
        ASSERT_TRUE(place.SetClock(3));
        EXPECT_EQ(place.Integer(35), 3) << "night";
    }
}

// Every place shows at the Pier's scale, and its first view shows Tsugumi whole and what her arrival there
// points at: the numbers over the Terminal's gates, and the stall over her in the Alley. Nothing shows
// as a sliver at its foot, as the rim of the Alley's flower pot at the lane's near left would.
TEST(Landscape, EveryPlacesFirstViewShowsHerWholeAndWhatMatters) {
    struct FirstView {
        const char* scene;
        /// A world point that must be in view, or none.
        std::optional<Platform::Vector2> shows;
        /// The top of a thing at the picture's foot that the view's foot keeps above, or none.
        std::optional<float> clearAbove;
    };
    Game game("en", nullptr, Landscape);
    Testing::Place place(game);
    Platform::Vector2 screen(Landscape);
    for (FirstView first : {FirstView{"Terminal", Platform::Vector2{-8.4f, 1.2f}},
                            FirstView{"Alley", {}, (780.0f - 1460.0f) / 32.0f}, FirstView{"Lighthouse", {}},
                            FirstView{"Greenhouse", {}}, FirstView{"Pier", {}}}) {
        SCOPED_TRACE(first.scene);
        ASSERT_TRUE(Arrive(game, place, first.scene));
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        ScreenBox picture = PictureOf(place, "Back");
        EXPECT_NEAR(picture.right - picture.left, 540.0f, 3.0f) << "as wide as the Pier's deck";
        std::optional<Platform::Rect> figure = Quorrin::FigureOf(*Tovel::KickStarter::player());
        ASSERT_TRUE(figure.has_value());
        float feet = camera->WorldToScreenPoint({figure->center().x, figure->yMin(), 0.0f}).y;
        float head = camera->WorldToScreenPoint({figure->center().x, figure->yMax(), 0.0f}).y;
        EXPECT_GE(feet, 0.0f) << "her feet are in view";
        EXPECT_LE(head, screen.y) << "her head is in view";
        if (first.clearAbove) {
            EXPECT_LE(camera->WorldToScreenPoint({0.0f, *first.clearAbove, 0.0f}).y, 0.5f)
                << "a sliver of what stands at the picture's foot shows";
        }
        if (first.shows) {
            float y = camera->WorldToScreenPoint({first.shows->x, first.shows->y, 0.0f}).y;
            EXPECT_LE(y, screen.y) << "what matters is in view";
        }
    }
}

// A drag across the picture itself, by a finger or by a desktop window's mouse, moves the view and does
// nothing else: Tsugumi stays where she is, and the way to the Glasshouse the drag began on is not taken.
// A tap, by either, still walks her and uses what it lands on, as the great clock shows once in view.
TEST(Landscape, ADragOverThePictureOnlyMovesTheView) {
    for (bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "by the mouse" : "by a finger");
        // A game of its own for each: once a finger has touched the window, the mouse no longer stands in
        // for one.
        Game game("en", nullptr, Landscape);
        game.byMouse = mouse;
        Testing::Place place(game);
        ASSERT_TRUE(Arrive(game, place, "Terminal"));
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        Tovel::Player* player = Tovel::KickStarter::player();
        auto onScreen = [&](Platform::Vector3 world) {
            return camera->WorldToScreenPoint(world);
        };
        auto drag = [&](Platform::Vector2 from, Platform::Vector2 to) {
            game.Drag(from, to, 10);
            game.Run(1.5);
        };
        Platform::Vector3 before = player->GetTransform().Position();
        Platform::Vector3 way = onScreen(place.Find("ToGreenhouse").GetTransform().Position());
        float clockBefore = onScreen(place.Find("Clock").GetTransform().Position()).y;
        ASSERT_GT(clockBefore, static_cast<float>(Landscape.y)) << "the clock is above the view";
        drag({way.x, way.y}, {way.x, way.y - 200.0f});
        EXPECT_EQ(game.Scene(), "Terminal") << "the way the drag began on is not taken";
        float clockAfter = onScreen(place.Find("Clock").GetTransform().Position()).y;
        EXPECT_NEAR(clockBefore - clockAfter, 200.0f, 20.0f) << "the picture moves with the pointer";
        // From the floor beside her, or the window's foot while the view is too high to show it, the view
        // moves back down; she does not walk there.
        const Platform::Vector3 spot{-3.4f, -17.0f, 0.0f};
        Platform::Vector3 floor = onScreen(spot);
        floor.y = std::max(floor.y, 20.0f);
        drag({floor.x, floor.y}, {floor.x, floor.y + 150.0f});

        EXPECT_EQ(player->GetPath(), nullptr) << "a drag does not walk her";
        Platform::Vector3 after = player->GetTransform().Position();
        EXPECT_NEAR(after.x, before.x, 0.01f) << "a drag does not walk her";
        EXPECT_NEAR(after.y, before.y, 0.01f) << "a drag does not walk her";
        EXPECT_NEAR(clockAfter - onScreen(place.Find("Clock").GetTransform().Position()).y, -150.0f, 20.0f);

        // A tap on the floor still walks her there.
        floor = onScreen(spot);
        game.Tap({floor.x, floor.y});
        game.Run(3);
        Platform::Vector3 walked = player->GetTransform().Position();
        EXPECT_LT(Platform::Math::Distance(Platform::Vector2(walked.x, walked.y),
                                           Platform::Vector2(spot.x, spot.y)),
                  0.5f)
            << "a tap walks her";
        if (!mouse) {
            continue;
        }
        // A drag brings the clock into view, and a tap on it asks the hour.
        place.BringIntoView("Clock");
        Platform::Vector3 clock = onScreen(place.Find("Clock").GetTransform().Position());
        ASSERT_LT(clock.y, static_cast<float>(Landscape.y));
        game.Tap({clock.x, clock.y});
        EXPECT_TRUE(game.WaitFor([&] { return !place.InPlay(); }, 3)) << "the clock asks the hour";
    }
}

// The hint over the Terminal's first view does what it invites: a tap on its chevrons or on the clock's sign
// under them looks up, as a drag would, and does not walk her; the hint has done its work. The clock's sign
// is the clock's marker, so a tap on it asks the hour at once, with the clock coming into view over the
// question; after the chevrons the clock, now in view, asks the hour when it is tapped.
TEST(Landscape, ATapOnTheLookUpHintBringsTheClockIntoView) {
    for (const char* part : {"LookUpHint/ClockSign", "LookUpHint/Chevrons"}) {
        SCOPED_TRACE(part);
        bool sign = std::string(part) == "LookUpHint/ClockSign";
        Game game("en", nullptr, Landscape);
        Testing::Place place(game);
        ASSERT_TRUE(Arrive(game, place, "Terminal"));
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        Tovel::Player* player = Tovel::KickStarter::player();
        Platform::Vector3 before = player->GetTransform().Position();
        Platform::SceneObject& hint = place.Find("LookUpHint");
        ASSERT_TRUE(hint.ActiveInHierarchy()) << "the hint shows over the first view";
        Platform::SceneObject* drawn = game.FindObject(part);
        ASSERT_NE(drawn, nullptr);
        // The clock's sign shows once the place's name over it has gone.
        ASSERT_TRUE(
            game.WaitFor([&] { return drawn->GetComponent<Platform::SpriteRenderer>()->Enabled(); }, 5));
        Platform::Vector2 middle = drawn->GetComponent<Platform::SpriteRenderer>()->WorldBounds().center();
        Platform::Vector3 tapped = camera->WorldToScreenPoint({middle.x, middle.y, 0.0f});
        game.Tap({tapped.x, tapped.y});
        game.Run(1.5);
        EXPECT_EQ(player->GetPath(), nullptr) << "the tap walks her";
        Platform::Vector3 after = player->GetTransform().Position();
        EXPECT_NEAR(after.x, before.x, 0.01f) << "the tap walks her";
        EXPECT_NEAR(after.y, before.y, 0.01f) << "the tap walks her";
        EXPECT_FALSE(hint.ActiveInHierarchy()) << "the hint stays once it was tapped";
        Platform::Vector3 clock = camera->WorldToScreenPoint(place.Find("Clock").GetTransform().Position());
        ASSERT_LT(clock.y, static_cast<float>(Landscape.y)) << "the clock is still above the view";
        ASSERT_GT(clock.y, 0.0f) << "the view rose past the clock";
        if (sign) {
            ASSERT_FALSE(place.InPlay()) << "one tap on the clock's sign does not use the clock";
        } else {
            EXPECT_TRUE(place.InPlay()) << "the chevrons do more than look up";
            game.Tap({clock.x, clock.y});
        }
        ASSERT_TRUE(Testing::Advance(
            game, [&] { return place.InOptions(); }, 20))
            << "the clock does not ask the hour";
        ASSERT_TRUE(place.Choose("ClockHands", 3));
        ASSERT_TRUE(place.Through());
        EXPECT_EQ(place.Integer(35), 3) << "night";
        game.Run(1.5);
        EXPECT_TRUE(HerWholeInView()) << "the hour chosen, the view is not back with her";
    }
}

// From the top of a tall place, whether a tap on the hint or a drag took the view there, a hint at the
// view's foot points back down while her feet are out of view; a tap on it, or on the place's lower edge
// where the Terminal's departure board stands, brings the view back to her without walking her, and the hint
// above shows again for a player who looked up by it. Held upright, where the whole place shows, no hint
// shows.
TEST(Landscape, FromTheTopOfATallPlaceATapOnTheWayDownBringsTheViewBackToHer) {
    struct Visit {
        const char* scene;
        const char* camera; ///< The place's camera, whose look holds the hints while they are put away.
        const char*
            top;        ///< What stands at the top, for a drag to bring into view; none looks up by the hint.
        bool onTheEdge; ///< A tap on the place's lower edge rather than on the hint.
    };
    for (Visit visit : {Visit{"Terminal", "TerminalCamera", nullptr, true},
                        Visit{"Terminal", "TerminalCamera", "Clock", false},
                        Visit{"Lighthouse", "CapeCamera", nullptr, false},
                        Visit{"Greenhouse", "GlasshouseCamera", "Pane", true}}) {
        SCOPED_TRACE(testing::Message() << visit.scene << (visit.top ? " by a drag" : " by the hint")
                                        << (visit.onTheEdge ? ", back by the edge" : ", back by the hint"));
        Game game("en", nullptr, Landscape);
        Testing::Place place(game);
        ASSERT_TRUE(Arrive(game, place, visit.scene));
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        Tovel::Player* player = Tovel::KickStarter::player();
        auto* look = place.Find(visit.camera).GetComponent<Quorrin::LookAround>();
        ASSERT_NE(look, nullptr);
        Platform::SceneObject& up = *look->hintAbove;
        Platform::SceneObject& down = *look->hintBelow;
        EXPECT_FALSE(down.ActiveInHierarchy()) << "no way down from her own view";
        auto tapMiddleOf = [&](const char* part) {
            Platform::SceneObject* drawn = game.FindObject(part);
            ASSERT_NE(drawn, nullptr);
            Platform::Vector2 middle =
                drawn->GetComponent<Platform::SpriteRenderer>()->WorldBounds().center();
            Platform::Vector3 at = camera->WorldToScreenPoint({middle.x, middle.y, 0.0f});
            game.Tap({at.x, at.y});
            game.Run(1.5);
        };
        if (visit.top) {
            place.BringIntoView(visit.top);
        } else {
            tapMiddleOf("LookUpHint/Chevrons");
        }
        ASSERT_FALSE(HerWholeInView()) << "her feet stay in view up there";
        ASSERT_TRUE(down.ActiveInHierarchy()) << "nothing points back down";
        Platform::Vector3 before = player->GetTransform().Position();
        if (visit.onTheEdge) {
            ScreenBox picture = PictureOf(place, "Back");
            game.Tap({(picture.left + picture.right) / 2.0f + 120.0f, 8.0f});
            game.Run(1.5);
        } else {
            tapMiddleOf("LookDownHint/Chevrons");
        }
        EXPECT_EQ(player->GetPath(), nullptr) << "the tap walks her";
        Platform::Vector3 after = player->GetTransform().Position();
        EXPECT_NEAR(after.x, before.x, 0.01f) << "the tap walks her";
        EXPECT_NEAR(after.y, before.y, 0.01f) << "the tap walks her";
        EXPECT_TRUE(HerWholeInView()) << "the view is not back with her";
        EXPECT_FALSE(down.ActiveInHierarchy()) << "the way down stays with her in view";
        EXPECT_EQ(up.ActiveInHierarchy(), visit.top == nullptr) << "the hint above, after a look up by it";
    }
    Game upright("en", nullptr, {540, 1170});
    Testing::Place hall(upright);
    ASSERT_TRUE(Arrive(upright, hall, "Terminal"));
    upright.Drag({20.0f, 300.0f}, {20.0f, 700.0f});
    upright.Run(1.5);
    auto* look = hall.Find("TerminalCamera").GetComponent<Quorrin::LookAround>();
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(look->hintBelow->ActiveInHierarchy()) << "upright the whole place shows";
    EXPECT_FALSE(look->hintAbove->ActiveInHierarchy()) << "upright the whole place shows";
}

// At the Lighthouse the hint's look up to the lamp room and her look at its lens leave the view above her;
// as the line ends the view comes back down to her and stops there, and a finger that taps Noro as it
// comes sees him stay where he was tapped while she walks to him, rather than the view easing on after
// her for a second or more with his marker sliding from under the finger.
TEST(Landscape, TheViewComingBackFromTheLampRoomStopsWhereItShowsHer) {
    Game game("en", nullptr, Landscape);
    Testing::Place place(game);
    ASSERT_TRUE(Arrive(game, place, "Lighthouse"));
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    auto onScreen = [&](Platform::Vector3 world) {
        return camera->WorldToScreenPoint(world);
    };
    Platform::Vector2 hint = game.FindObject("LookUpHint/Chevrons")
                                 ->GetComponent<Platform::SpriteRenderer>()
                                 ->WorldBounds()
                                 .center();
    Platform::Vector3 up = onScreen({hint.x, hint.y, 0.0f});
    game.Tap({up.x, up.y});
    game.Run(1.5);
    Platform::Vector3 lens = onScreen(place.Find("Lens").GetTransform().Position());
    ASSERT_LT(lens.y, static_cast<float>(Landscape.y)) << "the lens in view up there";
    game.Tap({lens.x, lens.y});
    ASSERT_TRUE(game.WaitFor([&] { return !place.InPlay(); }, 3)) << "she looks at the lens";
    // Tapped on through, the line ends at the tap.
    for (int tap = 0; tap < 10 && !place.InPlay(); ++tap) {
        game.Tap();
        game.WaitFor([&] { return place.InPlay(); }, 1);
    }
    ASSERT_TRUE(place.InPlay()) << "the line ends";
    ASSERT_FALSE(HerWholeInView()) << "the line ends with the view still up by the lens";
    // A tap aimed at him, not the finger tapping on through the line.
    game.LookBeforeTapping();
    // Noro's figure, where the finger sees it as the view comes down.
    Platform::Vector3 noro =
        onScreen(place.Find("Noro").GetTransform().Position() + Platform::Vector3{0, 4, 0});
    game.Tap({noro.x, noro.y});
    game.Run(0.6);
    ASSERT_NE(Tovel::KickStarter::player()->GetPath(), nullptr) << "she walks to Noro";
    float shown = onScreen(place.Find("Noro").GetTransform().Position()).y;
    float most = 0.0f;
    for (int frame = 0; frame < 120 && place.InPlay(); ++frame) {
        game.Run(1.0 / 60.0);
        most = std::max(most, std::abs(onScreen(place.Find("Noro").GetTransform().Position()).y - shown));
    }
    EXPECT_LT(most, 2.0f) << "the view moves on after it came back, in pixels";
    EXPECT_TRUE(HerWholeInView());
}

// A tap in the dark beside a place's picture is not a tap on its floor: the player stays where she is,
// rather than walking to the picture's edge, half out of view.
// In a landscape window the view follows her as she walks. While she walks to a thing whose marker was
// tapped, from across the place, the view holds still, so that the marker stays under the finger: a second
// tap there while she walks is a tap on the thing again, not on the floor, and the thing is used once.
TEST(Landscape, ATapOnAMarkerUsesItsThingOnce) {
    struct Mark {
        const char* scene;
        const char* marker;
        int lines;
        const char* heard; ///< What its thing says, here in the day on the first channel.
    };
    for (Mark mark : {Mark{"Alley", "StallRadio", 1, "4106 "}, Mark{"Pier", "TidePost", 2, "3201 613 "}}) {
        SCOPED_TRACE(mark.scene);
        Game game("en", nullptr, Landscape);
        Testing::Place place(game);
        place.SetInteger(35, 1);
        place.SetInteger(1, 1);
        ASSERT_TRUE(place.Enter(mark.scene));
        ASSERT_TRUE(place.Through()) << "the greeting ends in play";
        // The place's name shows over the markers as it fades in; they show once it has gone.
        game.Run(3.5);
        auto* icon = place.Find("Icons").FindChild(mark.marker)->GetComponent<Platform::SpriteRenderer>();
        ASSERT_TRUE(icon->Enabled()) << "the marker shows";
        Platform::Vector3 at = Tovel::KickStarter::CameraMain()->WorldToScreenPoint(
            {icon->WorldBounds().center().x, icon->WorldBounds().center().y, 0.0f});
        place.heard.clear();
        game.Tap({at.x, at.y});
        // Nothing seems to happen while she sets off, so the finger taps the marker again where it saw it.
        game.Run(2);
        ASSERT_NE(Tovel::KickStarter::player()->GetPath(), nullptr) << "she walks there";
        game.Tap({at.x, at.y});
        game.WaitFor([&] { return !place.InPlay(); }, 10);
        EXPECT_FALSE(place.InPlay()) << "the thing is used";
        place.Talk(mark.lines);
        EXPECT_EQ(place.Heard(), mark.heard);
        game.Run(2);
        EXPECT_TRUE(place.InPlay()) << "and once: play goes on";
    }
}

TEST(Landscape, ATapBesideThePictureDoesNotWalk) {
    Game game("en", nullptr, Landscape);
    Testing::Place place(game);
    for (const char* scene : {"Terminal", "Lighthouse"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(Arrive(game, place, scene));
        ScreenBox picture = PictureOf(place, "Back");
        ASSERT_GT(picture.left, 100.0f) << "a band of dark beside the picture";
        Platform::Vector3 before = Tovel::KickStarter::player()->GetTransform().Position();
        Platform::Vector3 feet = Tovel::KickStarter::CameraMain()->WorldToScreenPoint(before);
        // At her feet's height, or over the row of buttons beside the picture where it stands there: a tap
        // on a button opens what it opens.
        ScreenBox buttons =
            BoxOf(*game.FindObject("InGameCanvas/Boundary/Bar")->GetComponent<Platform::RectTransform>());
        float y = std::max(feet.y, buttons.top + 20.0f);
        for (float x : {picture.left * 0.5f, (picture.right + static_cast<float>(Landscape.x)) * 0.5f}) {
            game.Tap({x, y});
            game.Run(1.5);
            EXPECT_EQ(Tovel::KickStarter::player()->GetPath(), nullptr) << "no walk from a tap at " << x;
            Platform::Vector3 after = Tovel::KickStarter::player()->GetTransform().Position();
            EXPECT_NEAR(after.x, before.x, 0.01f) << "a tap at " << x;
        }
    }
}

// The speech box in a landscape window stands against the picture's edge, on its right or, for a speaker
// left of whom they talk to, on its left, whatever the picture's width, and is no taller than its words
// need; its words keep clear of its frame, and are laid out whole as they type.
// Where the band beside the picture is narrower than the box, the box narrows to it rather than reach over
// the picture, whose people and things it would hide.
TEST(Landscape, TheSpeechBoxStandsAtTheWindowsEdgeWideEnoughToReadAndAsTallAsItsWords) {
    Game game("en", nullptr, Landscape);
    Testing::Place place(game);
    for (const char* scene : {"Terminal", "Gate"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(place.Enter(scene, false));
        ASSERT_TRUE(game.WaitFor(
            [&] {
                Platform::SceneObject* line = game.FindObject("Subtitles/Boundary/Box/Line");
                return line && line->ActiveInHierarchy() &&
                       !line->GetComponent<Platform::UiText>()->text.empty();
            },
            10));
        // While it types, the whole line is laid out and only its typed part shows, so that no word jumps
        // from one line's end to the next as it appears.
        auto* typing = game.FindObject("Subtitles/Boundary/Box/Line")->GetComponent<Platform::UiText>();
        std::shared_ptr<Tovel::Speech> typed = Tovel::KickStarter::dialog()->GetLatestSpeech();
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(typing->text, typed->textWithRichTextTags) << "typed " << typing->visibleCharacters;
        game.Run(1);
        ScreenBox picture = PictureOf(place, "Back");
        ScreenBox box =
            BoxOf(*game.FindObject("Subtitles/Boundary/Box")->GetComponent<Platform::RectTransform>());
        if (box.left >= picture.left) {
            EXPECT_GE(box.left, picture.right - 1.0f) << "beside the picture, not over it";
            EXPECT_LE(box.right, static_cast<float>(Landscape.x) - EdgeMargin)
                << "clear of the window's edge";
            EXPECT_GE(box.right, static_cast<float>(Landscape.x) - 20.0f) << "at the window's edge";
        } else {
            EXPECT_LE(box.right, picture.left + 1.0f) << "beside the picture, not over it";
            EXPECT_GE(box.left, EdgeMargin) << "clear of the window's edge";
            EXPECT_LE(box.left, 20.0f) << "at the window's edge";
        }
        auto* line = game.FindObject("Subtitles/Boundary/Box/Line")->GetComponent<Platform::UiText>();
        ScreenBox frame = BoxOf(*line->GetComponent<Platform::RectTransform>());
        EXPECT_GE(frame.right - frame.left, 200.0f) << "room for lines that read well";
        float scale = line->GetComponent<Platform::RectTransform>()->GetCanvas()->ScaleFactor();
        float words = line->PreferredSize().y * scale;
        EXPECT_LE(box.top - box.bottom, words + 130.0f * scale) << "no taller than its words: " << line->text;
        ScreenBox area = BoxOf(*line->GetComponent<Platform::RectTransform>());
        EXPECT_LE(words, area.top - area.bottom + 1.0f) << "the words keep inside the frame: " << line->text;
    }
}

/// How far a point lies from a box on the screen, 0 inside it.
float Apart(Platform::Vector2 point, const ScreenBox& box) {
    float across = std::max({box.left - point.x, 0.0f, point.x - box.right});
    float up = std::max({box.bottom - point.y, 0.0f, point.y - box.top});
    return std::hypot(across, up);
}

/// Talks with everyone, calling `check` on each line as it shows: Gen at the Terminal, his disk sent from the
/// transmitter where she stands before it, then a word with each of the others and their options in turn.
/// Taps through the lines and disk screens until the options are up, or play is back after a line.
void TalkWithEveryone(Game& game, Testing::Place& place, const std::function<void(Tovel::Speech&)>& check) {
    std::shared_ptr<Tovel::Speech> last;
    auto readOn = [&] {
        bool heard = false;
        for (int step = 0; step < 200; ++step) {
            std::shared_ptr<Tovel::Speech> line = Tovel::KickStarter::dialog()->GetLatestSpeech();
            bool alive = line && line->isAlive;
            if (alive && line != last) {
                last = line;
                heard = true;
                check(*line);
            }
            if (alive) {
                game.Tap();
            } else if (Testing::DiskScreenUp(game)) {
                EXPECT_TRUE(place.CloseDiskScreen());
            } else if (place.InOptions() || (place.InPlay() && (heard || step > 25))) {
                break;
            }
            game.Run(0.2);
        }
        game.Run(0.5);
    };
    ASSERT_TRUE(place.Enter("Terminal", false));
    readOn();
    // The first word with him hands over his disk; the next one offers the talk.
    for (int word = 0; word < 2 && !place.InOptions(); ++word) {
        place.TapHotspot("GenSpot");
        readOn();
    }
    ASSERT_TRUE(place.Choose("GenTalk", 1));
    readOn();
    ASSERT_TRUE(place.Choose("GenTalk", 4));
    readOn();
    // His disk on the transmitter's tray, from where she stands before it.
    place.TapHotspot("Transmitter");
    readOn();
    ASSERT_TRUE(place.Choose("Transfer", 0));
    readOn();

    // Each of the others: a word with them, and the options chosen in turn.
    struct Talk {
        const char* scene;
        const char* spot;
        const char* conversation;
        std::vector<int> options;
    };
    for (const Talk& talk :
         {Talk{"Pier", "PimSpot", "PimTalk", {4}}, Talk{"Alley", "SawaSpot", "SawaTalk", {1, 3}},
          Talk{"Greenhouse", "ShionSpot", "ShionTalk", {0, 2}},
          Talk{"Lighthouse", "NoroSpot", "NoroTalk", {2}}}) {
        SCOPED_TRACE(talk.scene);
        ASSERT_TRUE(place.Enter(talk.scene, false));
        readOn();
        place.TapHotspot(talk.spot);
        readOn();
        for (int option : talk.options) {
            ASSERT_TRUE(place.Choose(talk.conversation, option));
            readOn();
        }
    }
}

// In a landscape window the speakers stand in the picture, across from the box beside it, so a tail that
// stopped at the picture's edge would read as pointing at whatever stands there. Through a talk in each
// place, in both languages, every line's tail ends by its speaker's face, short of it and nearer it than any
// other face, and neither its tip nor its length lies over anyone's face; narration shows none, and the box
// covers no face. A speaker out of
// the view, as while it stands up at what a line speaks of, has none.
TEST(Landscape, EachLinesTailEndsAtItsSpeakersFaceAndCrossesNoOther) {
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        Game game(language, nullptr, Landscape);
        Testing::Place place(game);
        std::vector<std::string> speakers;
        std::vector<std::string> crossed;
        auto check = [&](Tovel::Speech& line) {
            SCOPED_TRACE(std::to_string(line.LineID()) + " " + line.FullText());
            game.Run(0.3);
            auto* tail = game.FindObject("Subtitles/Boundary/Box/Tail");
            ASSERT_NE(tail, nullptr);
            auto* image = tail->GetComponent<Platform::UiImage>();
            Tovel::Char* speaker = line.speaker();
            if (!speaker) {
                EXPECT_FALSE(image->Enabled()) << "narration shows a tail";
                return;
            }
            if (!Quorrin::FigureOf(*speaker)) {
                return;
            }
            // Where the view has risen to what the line speaks of, leaving the speaker's face out of it, the
            // tail has no one in view to point at.
            ScreenBox own = FaceOf(*speaker);
            if (own.top < 0.0f || own.bottom > static_cast<float>(Landscape.y)) {
                EXPECT_FALSE(image->Enabled()) << "a tail for " << speaker->Owner().name << ", out of view";
                return;
            }
            ASSERT_TRUE(image->Enabled()) << "no tail for " << speaker->Owner().name;
            std::array<Platform::Vector3, 4> corners =
                tail->GetComponent<Platform::RectTransform>()->WorldCorners();
            // The picture points from its right end, the root on the box, to its left end's middle.
            Platform::Vector2 tip{(corners[0].x + corners[1].x) / 2.0f, (corners[0].y + corners[1].y) / 2.0f};
            Platform::Vector2 root{(corners[2].x + corners[3].x) / 2.0f,
                                   (corners[2].y + corners[3].y) / 2.0f};
            ScreenBox box =
                BoxOf(*game.FindObject("Subtitles/Boundary/Box")->GetComponent<Platform::RectTransform>());
            float nearest = Apart(tip, own);
            EXPECT_LE(nearest, 48.0f) << speaker->Owner().name << "'s face is far from the tail's tip";
            // It points at the face and stops short of it, not on an eye.
            EXPECT_GE(nearest, 4.0f) << "the tail's tip lies on " << speaker->Owner().name << "'s face";
            for (int step = 0; step <= 20; ++step) {
                if (Apart(root + (tip - root) * (static_cast<float>(step) / 20.0f), own) == 0.0f) {
                    ADD_FAILURE() << speaker->Owner().name << "'s tail runs onto their own face";
                    break;
                }
            }
            Tovel::KickStarter::stateHandler()->Characters().ForEach([&](Tovel::Char& other) {
                if (!Quorrin::FigureOf(other)) {
                    return;
                }
                ScreenBox face = FaceOf(other);
                bool apart = box.right <= face.left || box.left >= face.right || box.top <= face.bottom ||
                             box.bottom >= face.top;
                EXPECT_TRUE(apart) << "the box from " << box.left << "," << box.bottom << " to " << box.right
                                   << "," << box.top << " covers " << other.Owner().name << "'s face from "
                                   << face.left << "," << face.bottom << " to " << face.right << ","
                                   << face.top;
                if (&other == speaker) {
                    return;
                }
                EXPECT_LT(nearest, Apart(tip, face))
                    << "the tip of " << speaker->Owner().name << "'s tail is nearer " << other.Owner().name;
                for (int step = 0; step <= 20; ++step) {
                    Platform::Vector2 along = root + (tip - root) * (static_cast<float>(step) / 20.0f);
                    if (Apart(along, face) == 0.0f) {
                        ADD_FAILURE() << speaker->Owner().name << "'s tail runs over " << other.Owner().name
                                      << "'s face";
                        break;
                    }
                }
            });
            Platform::Camera* camera = Tovel::KickStarter::CameraMain();
            // Nor over a marker on show, but the speaker's own, which the tail points past to them.
            Tovel::KickStarter::stateHandler()->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
                const std::optional<Platform::Rect>& area = hotspot.MarkerArea();
                if (!area || !hotspot.IsOn() || !hotspot.Owner().ActiveInHierarchy() ||
                    hotspot.Owner().name == speaker->Owner().name + "Spot") {
                    return;
                }
                Platform::Vector3 low = camera->WorldToScreenPoint({area->xMin(), area->yMin(), 0.0f});
                Platform::Vector3 high = camera->WorldToScreenPoint({area->xMax(), area->yMax(), 0.0f});
                ScreenBox marker{low.x, high.x, low.y, high.y};
                for (int step = 0; step <= 20; ++step) {
                    if (Apart(root + (tip - root) * (static_cast<float>(step) / 20.0f), marker) == 0.0f) {
                        crossed.push_back(std::to_string(line.LineID()) + " " + hotspot.Owner().name);
                        break;
                    }
                }
            });
            if (std::find(speakers.begin(), speakers.end(), speaker->Owner().name) == speakers.end()) {
                speakers.push_back(speaker->Owner().name);
            }
        };
        ASSERT_NO_FATAL_FAILURE(TalkWithEveryone(game, place, check));

        for (const char* who : {"Gen", "Pim", "Sawa", "Shion", "Noro"}) {
            EXPECT_NE(std::find(speakers.begin(), speakers.end(), who), speakers.end()) << who << " spoke";
        }
        // Sawa's goodbye, from beside the counter, has no way to her face round her radio's marker that keeps
        // off the heads and short of her face: it crosses the marker, drawn over it.
        for (const std::string& crossing : crossed) {
            EXPECT_EQ(crossing, "4032 StallRadio") << "a tail runs over a marker";
        }
        EXPECT_NE(std::find(speakers.begin(), speakers.end(), Tovel::KickStarter::player()->Owner().name),
                  speakers.end())
            << "she spoke";
    }
}

// A speaker right of the picture's middle with Tsugumi on their far side, as the stall's radio heard from
// where she stands to listen, or with her beside them, as Pim, has the box in the band on their own side:
// its tail runs in short from the nearer edge, not from the far band over the whole place. Only where she
// stands between, her head across every way in from that band, as just right of Pim, does the box stand in
// the other band. Either way the tail keeps off her face.
TEST(Landscape, TheSpeechBoxStandsInTheBandNearerItsSpeaker) {
    struct Case {
        const char* scene;
        const char* speaker;
        /// Where she stands, from the speaker's feet, in world units.
        Platform::Vector2 her;
        bool nearer;
    };
    Game game("en", nullptr, Landscape);
    Testing::Place place(game);
    float middle = static_cast<float>(Landscape.x) * 0.5f;
    for (const Case& shown :
         {Case{"Alley", "RadioVoice", {3.56f, -9.46f}, true}, Case{"Pier", "Pim", {-2.6f, 0.0f}, true},
          Case{"Pier", "Pim", {2.6f, 0.4f}, false}}) {
        SCOPED_TRACE(testing::Message() << shown.scene << " " << shown.speaker << " " << shown.her.x);
        ASSERT_TRUE(place.Enter(shown.scene, false));
        auto* speaker = place.Find(shown.speaker).GetComponent<Tovel::Char>();
        ASSERT_NE(speaker, nullptr);
        Platform::Vector3 feet = speaker->GetTransform().Position();
        Tovel::KickStarter::player()->Teleport({feet.x + shown.her.x, feet.y + shown.her.y, 0.0f});
        game.Run(1.5);
        ASSERT_TRUE(
            Tovel::KickStarter::dialog()->StartDialog(speaker, "A word from here, long enough to read."));
        game.Run(0.5);
        auto* tail = game.FindObject("Subtitles/Boundary/Box/Tail");
        ASSERT_NE(tail, nullptr);
        ASSERT_TRUE(tail->GetComponent<Platform::UiImage>()->Enabled()) << "no tail";
        std::array<Platform::Vector3, 4> corners =
            tail->GetComponent<Platform::RectTransform>()->WorldCorners();
        Platform::Vector2 tip{(corners[0].x + corners[1].x) / 2.0f, (corners[0].y + corners[1].y) / 2.0f};
        Platform::Vector2 root{(corners[2].x + corners[3].x) / 2.0f, (corners[2].y + corners[3].y) / 2.0f};
        ScreenBox box =
            BoxOf(*game.FindObject("Subtitles/Boundary/Box")->GetComponent<Platform::RectTransform>());
        bool speakerOnRight = tip.x > middle;
        bool boxOnRight = box.left > middle;
        EXPECT_EQ(boxOnRight == speakerOnRight, shown.nearer)
            << "the box from " << box.left << " to " << box.right << ", the tail's tip at " << tip.x;
        if (shown.nearer) {
            ScreenBox picture = PictureOf(place, "Back");
            EXPECT_LT(glm::length(tip - root), (picture.right - picture.left) * 0.5f)
                << "a tail across the place";
        }
        ScreenBox her = FaceOf(*Tovel::KickStarter::player());
        for (int step = 0; step <= 20; ++step) {
            EXPECT_GT(Apart(root + (tip - root) * (static_cast<float>(step) / 20.0f), her), 0.0f)
                << "the tail runs over her face";
        }
        ASSERT_TRUE(place.Through());
    }
}

// Held upright, a line that holds play waits in the box at the top of the screen, far over the speaker's
// head, and a tail from there would end over whatever stands between. Through a talk with everyone, each
// line's tail, where it shows, ends just over its speaker's head and under the box; where the box stands
// far over the head it shows none, and the name plate says who speaks.
class UprightTails : public ::testing::TestWithParam<Platform::Vector2Int> {};

TEST_P(UprightTails, EachLinesTailEndsJustOverItsSpeakersHeadOrShowsNone) {
    Game game("en", nullptr, GetParam());
    Testing::Place place(game);
    int shown = 0;
    int hidden = 0;
    float farthestShown = 0.0f;
    auto check = [&](Tovel::Speech& line) {
        SCOPED_TRACE(std::to_string(line.LineID()) + " " + line.FullText());
        game.Run(0.3);
        Tovel::Char* speaker = line.speaker();
        std::optional<Platform::Rect> figure = speaker ? Quorrin::FigureOf(*speaker) : std::nullopt;
        if (!figure) {
            return;
        }
        auto* tail = game.FindObject("Subtitles/Boundary/Box/Tail")->GetComponent<Platform::UiImage>();
        auto* box = game.FindObject("Subtitles/Boundary/Box")->GetComponent<Platform::RectTransform>();
        float scale = box->GetCanvas()->ScaleFactor();
        Platform::Vector3 head =
            Tovel::KickStarter::CameraMain()->WorldToScreenPoint({figure->center().x, figure->yMax(), 0.0f});
        float gap = BoxOf(*box).bottom - head.y;
        if (!tail->Enabled()) {
            ++hidden;
            EXPECT_GT(gap, 72.0f * scale)
                << speaker->Owner().name << " has no tail under a box just over them";
            return;
        }
        ++shown;
        ScreenBox drawn = BoxOf(*tail->GetComponent<Platform::RectTransform>());
        float over = drawn.bottom - head.y;
        farthestShown = std::max(farthestShown, over);
        EXPECT_LE(over, 96.0f * scale + 1.0f) << speaker->Owner().name << "'s tail ends far over their head";
        EXPECT_GE(over, -4.0f * scale) << speaker->Owner().name << "'s tail ends on their face";
    };
    ASSERT_NO_FATAL_FAILURE(TalkWithEveryone(game, place, check));
    EXPECT_GT(hidden, 0) << "every line shows a tail";
    std::cout << "tails shown " << shown << ", none " << hidden << ", farthest tip over a head "
              << farthestShown << " px\n";
}

INSTANTIATE_TEST_SUITE_P(Phones, UprightTails,
                         ::testing::Values(Platform::Vector2Int{540, 1170}, Platform::Vector2Int{720, 1280}),
                         [](const ::testing::TestParamInfo<Platform::Vector2Int>& info) {
                             return Testing::SizeName(info.param);
                         });

// In each tall place the name shown on arrival keeps under the hint that more of the place stands above,
// wherever the hint bobs to, and off Tsugumi's face.
TEST(Landscape, ThePlacesNameKeepsClearOfTheLookUpHint) {
    Game game("en", nullptr, Landscape);
    Testing::Place place(game);
    game.SetGlobal(41, true);
    for (const char* scene : {"Terminal", "Lighthouse", "Greenhouse"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(place.Enter(scene, false));
        // Through the arrival, if any, tapping no more once play is back, as the name shows then.
        ASSERT_TRUE(Testing::Advance(
            game, [&] { return place.InPlay(); }, 30));
        ASSERT_TRUE(game.WaitFor(
            [&] {
                Platform::SceneObject* title = game.FindObject("AreaTitle");
                auto* group = title ? title->GetComponent<Platform::CanvasGroup>() : nullptr;
                return group && group->alpha > 0.9f;
            },
            20))
            << "the place's name shows";
        Platform::SceneObject* hint = game.FindObject("LookUpHint/Chevrons");
        ASSERT_NE(hint, nullptr);
        ASSERT_TRUE(hint->ActiveInHierarchy()) << "the hint shows with the name";
        Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName("AreaTitle");
        ASSERT_NE(menu, nullptr);
        ScreenBox band =
            BoxOf(*menu->RuntimeCanvas()->Owner().FindChild("Band")->GetComponent<Platform::RectTransform>());
        // The hint bobs up and down by 0.3 units about its place.
        Platform::Rect bounds = hint->GetComponent<Platform::SpriteRenderer>()->WorldBounds();
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        float hintFoot = camera->WorldToScreenPoint({bounds.center().x, bounds.yMin() - 0.3f, 0.0f}).y;
        EXPECT_LE(band.top, hintFoot) << "the band keeps under the hint";
        EXPECT_TRUE(Testing::Apart(band, FaceOf(*Tovel::KickStarter::player()))) << "off her face";
    }
}

// On arrival in the Terminal the place's name lies where the clock's sign under the look-up hint stands:
// the sign waits until the name has gone, as the markers it would cover do, rather than showing through it.
TEST(Landscape, TheLookUpHintsSignWaitsUnderThePlacesNameUntilItHasGone) {
    Game game("en", nullptr, Landscape);
    Testing::Place place(game);
    game.SetGlobal(41, true);
    ASSERT_TRUE(place.Enter("Terminal", false));
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return place.InPlay(); }, 30));
    Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName("AreaTitle");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(game.WaitFor(
        [&] {
            auto* group = menu->RuntimeCanvas()->Owner().GetComponent<Platform::CanvasGroup>();
            return menu->IsOn() && group && group->alpha > 0.9f;
        },
        20))
        << "the place's name shows";
    ScreenBox band =
        BoxOf(*menu->RuntimeCanvas()->Owner().FindChild("Band")->GetComponent<Platform::RectTransform>());
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    Platform::SceneObject* whole = game.FindObject("LookUpHint");
    ASSERT_NE(whole, nullptr);
    std::vector<Platform::SpriteRenderer*> parts = whole->GetComponentsInChildren<Platform::SpriteRenderer>();
    int covered = 0;
    for (Platform::SpriteRenderer* part : parts) {
        Platform::Rect drawn = part->WorldBounds();
        Platform::Vector3 low = camera->WorldToScreenPoint({drawn.xMin(), drawn.yMin(), 0.0f});
        Platform::Vector3 high = camera->WorldToScreenPoint({drawn.xMax(), drawn.yMax(), 0.0f});
        bool under = low.y < band.top && high.y > band.bottom && low.x < band.right && high.x > band.left;
        covered += under ? 1 : 0;
        EXPECT_FALSE(part->Enabled() && under) << part->Owner().name << " shows under the place's name";
    }
    EXPECT_GT(covered, 0) << "the name lies clear of the hint: the case is gone";
    ASSERT_TRUE(game.WaitFor([&] { return menu->IsOff(); }, 10)) << "the place's name stays";
    game.Run(0.5);
    for (Platform::SpriteRenderer* part : parts) {
        EXPECT_TRUE(part->Enabled()) << part->Owner().name << " stays hidden once the name has gone";
    }
}

// Every place's name, in both languages and at each window's shape, stands on one line inside its band,
// clear of the band's ends, at the size the banner picks for its length.
TEST(Landscape, EveryPlacesNameStandsInsideItsBand) {
    for (Platform::Vector2Int size :
         {Landscape, Platform::Vector2Int{540, 1170}, Platform::Vector2Int{720, 1280}}) {
        for (const char* language : {"ja", "en"}) {
            SCOPED_TRACE(testing::Message() << language << " at " << size.x << "x" << size.y);
            Game game(language, nullptr, size);
            Testing::Place place(game);
            game.SetGlobal(41, true);
            ASSERT_TRUE(place.Enter("Pier"));
            Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName("AreaTitle");
            ASSERT_NE(menu, nullptr);
            Platform::SceneObject& root = menu->RuntimeCanvas()->Owner();
            auto* banner = root.GetComponent<Quorrin::AreaTitleCanvas>();
            ASSERT_NE(banner, nullptr);
            Tovel::InvVar* attribute = Tovel::KickStarter::sceneSettings()->GetAttribute(2);
            ASSERT_NE(attribute, nullptr);
            ScreenBox band = BoxOf(*root.FindChild("Band")->GetComponent<Platform::RectTransform>());
            // The band and its folded ends lie on the painting, 720 pixels wide at 32 a unit, not over the
            // dark beside it.
            Platform::Camera* camera = Tovel::KickStarter::CameraMain();
            Platform::Vector3 middle = place.Find("Back").GetTransform().Position();
            float pictureLeft = camera->WorldToScreenPoint(middle - Platform::Vector3{11.25f, 0.0f, 0.0f}).x;
            float pictureRight = camera->WorldToScreenPoint(middle + Platform::Vector3{11.25f, 0.0f, 0.0f}).x;
            EXPECT_GE(band.left, std::max(0.0f, pictureLeft) - 0.5f)
                << "the band's left end off the painting";
            EXPECT_LE(band.right, std::min(static_cast<float>(size.x), pictureRight) + 0.5f)
                << "the band's right end off the painting";
            for (int line = 101; line <= 106; ++line) {
                attribute->SetIntegerValue(line);
                banner->SetEnabled(false);
                banner->SetEnabled(true);
                const Platform::UiText& name = *banner->areaTitleText;
                SCOPED_TRACE(name.text);
                ScreenBox words = WordsOf(name);
                // The ribbon's ends take 40 of its picture's pixels each side.
                float end = 40.0f * name.GetComponent<Platform::RectTransform>()->GetCanvas()->ScaleFactor();
                EXPECT_GE(words.left, band.left + end);
                EXPECT_LE(words.right, band.right - end);
                EXPECT_LT(words.top - words.bottom,
                          1.6f * static_cast<float>(name.fontSize) *
                              name.GetComponent<Platform::RectTransform>()->GetCanvas()->ScaleFactor())
                    << "one line";
                EXPECT_GE(words.bottom, band.bottom);
                EXPECT_LE(words.top, band.top);
            }
        }
    }
}

// A line that speaks of a thing high up a place brings the thing's top into view, though the view stands
// lower with her: the departures board as Gen tells of the boats and as she reads the timetable, the great
// clock's dial as Gen gives her its memo and as Koma points her tail at it. Once the talk is over the view is
// back on her.
TEST(Landscape, WhatALineSpeaksOfUpThePlaceComesIntoView) {
    // Each thing's top, as painted, 32 pixels a unit from its picture's top.
    struct Thing {
        const char* picture;
        float top;
    };
    const Thing board{"Back", 668.0f};
    const Thing clock{"ClockFace1", 0.0f};
    struct Case {
        const char* scene;
        const char* tap; ///< What to tap for the line, or none for one said on arrival.
        int line;
        Thing thing;
        /// Whether the talk is tapped through after it, to see the view come back to her.
        bool through;
    };
    Game game("en", nullptr, Landscape);
    Testing::Place place(game);
    game.Tap();
    ASSERT_TRUE(game.WaitForScene("Terminal", 60));
    for (const Case& shown :
         {Case{"Terminal", nullptr, 2003, board, false}, Case{"Terminal", nullptr, 2006, clock, true},
          Case{"Terminal", "KomaSpot", 2403, clock, true}, Case{"Terminal", "Notice", 2301, board, true}}) {
        SCOPED_TRACE(testing::Message() << shown.scene << " " << shown.line);
        if (game.Scene() != shown.scene) {
            ASSERT_TRUE(place.Enter(shown.scene, false));
        }
        Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
        // Koma says one of three things, picked at random: she is asked again until she points at the clock.
        for (int tries = 0; shown.tap && tries < 20 && !dialog->LineIsPlaying(shown.line); ++tries) {
            place.TapHotspot(shown.tap);
            game.WaitFor([&] { return !place.InPlay(); }, 10);
            game.Run(0.5);
            if (!dialog->LineIsPlaying(shown.line)) {
                ASSERT_TRUE(place.Through());
            }
        }
        for (int step = 0; step < 60 && !dialog->LineIsPlaying(shown.line); ++step) {
            if (Testing::DiskScreenUp(game)) {
                EXPECT_TRUE(place.CloseDiskScreen());
            } else {
                game.Tap();
            }
            game.Run(0.5);
        }
        ASSERT_TRUE(dialog->LineIsPlaying(shown.line));
        game.Run(1.5);
        Platform::Rect drawn = place.Renderer(shown.thing.picture).WorldBounds();
        float top = drawn.yMax() - shown.thing.top / 32.0f;
        float onScreen = Tovel::KickStarter::CameraMain()->WorldToScreenPoint({0.0f, top, 0.0f}).y;
        EXPECT_LE(onScreen, static_cast<float>(Landscape.y)) << "its top is above the view";
        EXPECT_GE(onScreen, static_cast<float>(Landscape.y) / 3.0f) << "the view went past it";
        if (shown.through) {
            ASSERT_TRUE(place.Through());
            game.Run(1.5);
            ScreenBox face = FaceOf(*Tovel::KickStarter::player());
            EXPECT_GE(face.bottom, 0.0f) << "the view is not back on her";
            EXPECT_LE(face.top, static_cast<float>(Landscape.y)) << "the view is not back on her";
        }
    }
}

/// Taps through the lines, and closes any disk screen, until `lineID` shows.
bool ReadOnTo(Game& game, Testing::Place& place, int lineID) {
    Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
    for (int step = 0; step < 80 && !dialog->LineIsPlaying(lineID); ++step) {
        std::shared_ptr<Tovel::Speech> line = dialog->GetLatestSpeech();
        if (Testing::DiskScreenUp(game)) {
            place.CloseDiskScreen();
        } else if (line && line->isAlive) {
            game.TapLine();
        }
        game.Run(0.4);
    }
    return dialog->LineIsPlaying(lineID);
}

/// Where part of a picture lies on the screen, given in the picture's own pixels from its top left, 32 to a
/// unit.
ScreenBox PaintedBox(Testing::Place& place, const char* picture, Platform::Rect pixels) {
    Platform::Rect drawn = place.Renderer(picture).WorldBounds();
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    Platform::Vector3 low = camera->WorldToScreenPoint(
        {drawn.xMin() + pixels.xMin() / 32.0f, drawn.yMax() - pixels.yMax() / 32.0f, 0});
    Platform::Vector3 high = camera->WorldToScreenPoint(
        {drawn.xMin() + pixels.xMax() / 32.0f, drawn.yMax() - pixels.yMin() / 32.0f, 0});
    return {low.x, high.x, low.y, high.y};
}

// A line about a thing the view leaves out brings the whole thing into view while it shows: the lamp room
// as the lens begins to turn, the life ring on the boathouse's gable as she reads it, and, as the Sea Gate is
// first told of, as much of the gate as leaves the keepers' figures at its foot whole.
TEST(Landscape, ALineAboutAThingOutOfViewBringsTheWholeThingIntoView) {
    struct Case {
        const char* scene;
        int line;
        /// What the line speaks of, in its picture's pixels.
        const char* picture;
        Platform::Rect painted;
        /// Reaches the line from arrival.
        std::function<void(Game&, Testing::Place&)> reach;
    };
    auto norosWord = [](Game& game, Testing::Place& place) {
        place.TapHotspot("NoroSpot");
        place.Talk(1);
        ASSERT_TRUE(place.Choose("NoroTalk", 0));
        place.Talk(1);
        ASSERT_TRUE(place.Choose("Password", 1));
    };
    const Case cases[] = {
        {"Lighthouse", 6045, "Back", Platform::Rect::MinMax(430, 22, 560, 170), norosWord},
        // A tap on the boathouse's door, in view from the deck as she arrives.
        {"Pier", 3301, "Mid", Platform::Rect::MinMax(71, 761, 129, 819),
         [](Game& game, Testing::Place& place) {
             Platform::Camera* camera = Tovel::KickStarter::CameraMain();
             Platform::Vector3 door =
                 camera->WorldToScreenPoint({(100.0f - 360.0f) / 32.0f, (780.0f - 980.0f) / 32.0f, 0});
             ASSERT_LE(door.y, static_cast<float>(Landscape.y)) << "the door is out of view";
             game.Tap({door.x, door.y});
             game.Run(0.2);
             game.WaitFor([] { return !Tovel::KickStarter::player()->GetPath(); }, 10);
         }},
        // The keepers' figures at the gate's foot, from their heads to their feet.
        {"Gate", 7001, "Mid", Platform::Rect::MinMax(129, 937, 591, 1157), {}},
    };
    Game game("en", nullptr, Landscape);
    Testing::Place place(game);
    float height = static_cast<float>(Landscape.y);
    for (const Case& shown : cases) {
        SCOPED_TRACE(testing::Message() << shown.scene << " " << shown.line);
        // The captain's password heard, for the keeper's word.
        Tovel::GlobalVariables::SetBooleanValue(122, true);
        ASSERT_TRUE(place.Enter(shown.scene, shown.reach != nullptr));
        if (shown.reach) {
            shown.reach(game, place);
        }
        ASSERT_TRUE(ReadOnTo(game, place, shown.line));
        game.Run(1.5);
        ScreenBox thing = PaintedBox(place, shown.picture, shown.painted);
        EXPECT_LE(thing.top, height) << "its top is above the view";
        EXPECT_GE(thing.bottom, 0.0f) << "its foot is below the view";
        ASSERT_TRUE(place.Through());
    }
}

// Through Gen's first talk in the Terminal the view holds one height from line to line, the gates' numbers
// and Tsugumi whole in view, but where a line's subject needs it to move: it rises to the departures board as
// he tells of the boats and the hours, and stays there, and it rises to the great clock over the gates as he
// gives her its memo, coming back to the same height after it. Once play goes on the view is back where it
// stood as she arrived, and after the clock's hour is set from under the roof it comes back down to her, the
// gates' numbers in view.
TEST(Landscape, ATalkHoldsOneViewButForALineAboutAThingAboveIt) {
    Game game("en", nullptr, Landscape);
    Testing::Place place(game);
    float height = static_cast<float>(Landscape.y);
    auto viewTop = [] {
        return Tovel::KickStarter::CameraMain()->ViewportToWorldPoint({0.5f, 1.0f, 0.0f}).y;
    };
    // The board's top and the gates' numbers' tops, as painted: 32 pixels a unit from the hall's middle.
    constexpr float BoardTop = (780.0f - 668.0f) / 32.0f;
    constexpr float NumbersTop = (780.0f - 742.0f) / 32.0f;
    constexpr int BoardLine = 2003;
    constexpr int ClockLine = 2006;
    auto expectTheHallInView = [&](const char* when) {
        SCOPED_TRACE(when);
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        EXPECT_LE(camera->WorldToScreenPoint({0.0f, NumbersTop, 0.0f}).y, height)
            << "the gates' numbers are cut";
        EXPECT_TRUE(HerWholeInView()) << "she is cut";
    };
    ASSERT_TRUE(place.Enter("Terminal", false));
    std::shared_ptr<Tovel::Speech> last;
    std::optional<float> held;
    std::optional<float> arrived;
    int lines = 0;
    for (int step = 0; step < 200; ++step) {
        std::shared_ptr<Tovel::Speech> line = Tovel::KickStarter::dialog()->GetLatestSpeech();
        if (line && line->isAlive && line != last) {
            last = line;
            game.Run(1.5);
            ++lines;
            float top = viewTop();
            SCOPED_TRACE(testing::Message() << line->LineID() << " with the view's top at " << top);
            if (line->LineID() == ClockLine) {
                EXPECT_GT(top, *held + 1.0f) << "the view stays under the clock";
                continue;
            }
            expectTheHallInView("in the talk");
            bool boardSeen = line->LineID() >= BoardLine;
            if (boardSeen) {
                EXPECT_LE(Tovel::KickStarter::CameraMain()->WorldToScreenPoint({0.0f, BoardTop, 0.0f}).y,
                          height)
                    << "the board is cut";
            }
            if (held && line->LineID() == BoardLine) {
                EXPECT_GT(top, *held + 1.0f) << "the view stays under the board";
            } else if (held) {
                EXPECT_NEAR(top, *held, 1.0f / 24.0f) << "the view moved between lines";
            }
            held = top;
            arrived = arrived.value_or(top);
        }
        if (line && line->isAlive) {
            game.Tap();
        } else if (Testing::DiskScreenUp(game)) {
            EXPECT_TRUE(place.CloseDiskScreen());
        } else if (place.InPlay() && lines > 0) {
            break;
        }
        game.Run(0.2);
    }
    EXPECT_GE(lines, 7) << "Gen's first talk";
    ASSERT_TRUE(held.has_value());
    game.Run(2);
    EXPECT_NEAR(viewTop(), *arrived, 1.0f / 24.0f) << "play goes on at another height";
    expectTheHallInView("in play");
    ASSERT_TRUE(place.SetClock(2));
    game.Run(2);
    expectTheHallInView("back from the clock");
}

// What pops up over play in the Terminal leaves Gen's and Tsugumi's faces in view: the place's name as she
// arrives, the status view, the disk on its way to the transmitter and the count as it is sent, each
// beside the picture or along its top.
TEST(Landscape, WhatPopsUpOverPlayLeavesTheFacesInView) {
    Game game("en", nullptr, Landscape);
    Testing::Place place(game);
    auto faces = [&] {
        Tovel::Char* gen = Tovel::KickStarter::stateHandler()->Characters().Find(
            [](Tovel::Char& character) { return character.Owner().name == "Gen"; });
        EXPECT_NE(gen, nullptr);
        std::vector<ScreenBox> found{FaceOf(*Tovel::KickStarter::player())};
        if (gen) {
            found.push_back(FaceOf(*gen));
        }
        return found;
    };
    // A part of a menu's canvas, found through the menu as the player's menus know it.
    auto inMenu = [&](const char* menuName, const char* path) -> Platform::SceneObject* {
        Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName(menuName);
        Platform::Canvas* canvas = menu ? menu->RuntimeCanvas() : nullptr;
        return canvas ? canvas->Owner().FindChild(path) : nullptr;
    };
    auto clear = [&](Platform::SceneObject* object, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_NE(object, nullptr);
        ScreenBox box = BoxOf(*object->GetComponent<Platform::RectTransform>());
        for (const ScreenBox& face : faces()) {
            bool apart = box.right <= face.left || box.left >= face.right || box.top <= face.bottom ||
                         box.bottom >= face.top;
            EXPECT_TRUE(apart) << "from " << box.left << "," << box.bottom << " to " << box.right << ","
                               << box.top << " over the face from " << face.left << "," << face.bottom
                               << " to " << face.right << "," << face.top;
        }
    };
    game.Tap();
    ASSERT_TRUE(game.WaitForScene("Terminal", 60));
    // The name shows once play begins.
    ASSERT_TRUE(place.Through());
    ASSERT_TRUE(game.WaitFor(
        [&] {
            Platform::SceneObject* title = game.FindObject("AreaTitle");
            auto* group = title ? title->GetComponent<Platform::CanvasGroup>() : nullptr;
            return group && group->alpha > 0.9f;
        },
        20))
        << "the place's name shows";
    clear(inMenu("AreaTitle", "Band"), "the name");
    game.Run(4);

    ASSERT_TRUE(game.TapMenu("InGame", "StatusButton"));
    ASSERT_TRUE(game.WaitFor([&] { return game.MenuIsOn("Status"); }, 2));
    game.Run(1);
    clear(inMenu("Status", "Panel"), "the status view");
    {
        // It opens just above the row of buttons it came from, over its own button, inside the window.
        Platform::SceneObject* panel = inMenu("Status", "Panel");
        Platform::SceneObject* button = game.FindObject("InGameCanvas/Boundary/Bar/Status");
        ASSERT_NE(button, nullptr);
        ScreenBox view = BoxOf(*panel->GetComponent<Platform::RectTransform>());
        ScreenBox below = BoxOf(*button->GetComponent<Platform::RectTransform>());
        EXPECT_LE(view.left, below.left) << view.left << " beside the button at " << below.left;
        EXPECT_GE(view.right, below.right) << view.right << " beside the button at " << below.right;
        EXPECT_GE(view.bottom, below.top) << "over the button";
        EXPECT_LE(view.bottom, below.top + 40.0f) << view.bottom << " far above the button at " << below.top;
        EXPECT_GE(view.left, 0.0f);
        EXPECT_LE(view.right, static_cast<float>(Landscape.x));
        EXPECT_LE(view.top, static_cast<float>(Landscape.y));
    }
    game.Tap({static_cast<float>(Landscape.x) / 2.0f, static_cast<float>(Landscape.y) / 2.0f});
    ASSERT_TRUE(game.WaitFor([&] { return !game.MenuIsOn("Status"); }, 2));
    game.Run(1);

    place.TapHotspot("Transmitter");
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return place.InOptions(); }, 20));
    game.Run(1.5);
    clear(game.FindObject("SetDisk/Jacket"), "the jacket");
    clear(game.FindObject("SetDisk/Disk"), "the disk");
    ASSERT_TRUE(place.Choose("Transfer", 0));
    ASSERT_TRUE(game.WaitFor([&] { return game.FindObject("VKCount/Meter") != nullptr; }, 10));
    game.Run(0.5);
    clear(game.FindObject("VKCount/Meter"), "the count");
    EXPECT_TRUE(place.Through());
}

/// What she deals with in one place: who she talks to and what she takes or looks at, from where she may
/// come.
struct Dealing {
    const char* scene;
    /// Integer variables set before entering: the hour, a disk's state, the lamp.
    std::vector<std::pair<int, int>> integers;
    const char* hotspot;
    /// The character she talks to, or none.
    const char* who;
    /// What must stay in view and uncovered: an object with a picture, or a hotspot's picking box.
    std::vector<const char*> things;
    /// Where she stands when she taps it.
    std::vector<Platform::Vector2> from;
};

void PrintTo(const Dealing& dealing, std::ostream* out) {
    *out << dealing.scene << " " << dealing.hotspot;
}

using DealingCase = std::tuple<Dealing, Platform::Vector2Int>;

class Dealings : public testing::TestWithParam<DealingCase> {};

/// Where a world rectangle shows on the screen.
ScreenBox OnScreen(const Platform::Rect& world) {
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    Platform::Vector3 low = camera->WorldToScreenPoint({world.xMin(), world.yMin(), 0.0f});
    Platform::Vector3 high = camera->WorldToScreenPoint({world.xMax(), world.yMax(), 0.0f});
    return {low.x, high.x, low.y, high.y};
}

/// What a thing shows: the middle of its picture, whose edges are a glow or a margin about it, or else its
/// picking box, a unit square under its scale.
Platform::Rect ThingOf(Platform::SceneObject& thing) {
    if (auto* picture = thing.GetComponent<Platform::SpriteRenderer>()) {
        Platform::Rect bounds = picture->WorldBounds();
        return Platform::Rect::MinMax(
            bounds.xMin() + bounds.width * 0.2f, bounds.yMin() + bounds.height * 0.2f,
            bounds.xMax() - bounds.width * 0.2f, bounds.yMax() - bounds.height * 0.2f);
    }
    Platform::Vector3 middle = thing.GetTransform().Position();
    Platform::Vector3 scale = thing.GetTransform().LocalScale();
    return Platform::Rect::MinMax(middle.x - scale.x / 2.0f, middle.y - scale.y / 2.0f,
                                  middle.x + scale.x / 2.0f, middle.y + scale.y / 2.0f);
}

float Shared(const ScreenBox& one, const ScreenBox& other) {
    float across = std::min(one.right, other.right) - std::max(one.left, other.left);
    float up = std::min(one.top, other.top) - std::max(one.bottom, other.bottom);
    return across > 0.0f && up > 0.0f ? across * up : 0.0f;
}

// Every talk and every look or pick-up, at each size and from either side: as the first line shows she
// stands where her figure leaves whom she talks to their face and what she deals with in view, whom she
// talks to leaves her face in view, all of it inside the window, and she faces them.
TEST_P(Dealings, SheFacesWhomAndWhatSheDealsWithAndLeavesThemInView) {
    const auto& [dealing, shown] = GetParam();
    Platform::Vector2 screen(shown);
    for (Platform::Vector2 from : dealing.from) {
        SCOPED_TRACE(testing::Message() << "from " << from.x << ", " << from.y);
        Game game("en", nullptr, shown);
        Testing::Place place(game);
        for (auto [id, value] : dealing.integers) {
            place.SetInteger(id, value);
        }
        ASSERT_TRUE(Arrive(game, place, dealing.scene));
        Tovel::Player& her = *Tovel::KickStarter::player();
        her.Teleport({from.x, from.y, 0.0f});
        game.Run(1.5);
        place.TapHotspot(dealing.hotspot);
        ASSERT_TRUE(game.WaitFor(
            [&] {
                std::shared_ptr<Tovel::Speech> line = Tovel::KickStarter::dialog()->GetLatestSpeech();
                return (line && line->isAlive) || place.InOptions();
            },
            10))
            << "no line and no choice";
        game.Run(0.5);
        std::optional<Platform::Rect> hers = Quorrin::FigureOf(her);
        ASSERT_TRUE(hers.has_value());
        ScreenBox figure = OnScreen(*hers);
        ScreenBox face = FaceOf(her);
        auto inWindow = [&](const ScreenBox& box, const std::string& what) {
            EXPECT_TRUE(box.left >= 0.0f && box.right <= screen.x && box.bottom >= 0.0f &&
                        box.top <= screen.y)
                << what << " from " << box.left << "," << box.bottom << " to " << box.right << "," << box.top
                << " is not wholly in the window";
        };
        inWindow(face, "her face");
        float towards = 0.0f;
        if (dealing.who) {
            auto* who = place.Find(dealing.who).GetComponent<Tovel::Char>();
            ASSERT_NE(who, nullptr);
            ScreenBox theirs = FaceOf(*who);
            inWindow(theirs, dealing.who + std::string("'s face"));
            if (Testing::DrawnOver(her, *who) >= 0) {
                EXPECT_EQ(Shared(figure, theirs), 0.0f) << "she stands before " << dealing.who << "'s face";
            } else {
                EXPECT_EQ(Shared(OnScreen(*Quorrin::FigureOf(*who)), face), 0.0f)
                    << dealing.who << " stands before her face";
            }
            towards = OnScreen(*Quorrin::FigureOf(*who)).left;
            towards = (towards + OnScreen(*Quorrin::FigureOf(*who)).right) / 2.0f;
        }
        for (const char* path : dealing.things) {
            ScreenBox thing = OnScreen(ThingOf(place.Find(path)));
            inWindow(thing, path);
            // A picking box reaches a little past its thing: a corner of the box is not the thing.
            bool picture = place.Find(path).GetComponent<Platform::SpriteRenderer>() != nullptr;
            float area = (thing.right - thing.left) * (thing.top - thing.bottom);
            EXPECT_LE(Shared(figure, thing), area * (picture ? 0.1f : 0.15f))
                << "she stands over " << path << " from " << thing.left << "," << thing.bottom << " to "
                << thing.right << "," << thing.top << ", her figure from " << figure.left << ","
                << figure.bottom << " to " << figure.right << "," << figure.top;
            if (!dealing.who && path == dealing.things.front()) {
                towards = (thing.left + thing.right) / 2.0f;
            }
        }
        float middle = (figure.left + figure.right) / 2.0f;
        std::string facing = her.GetSpriteDirectionSuffix(true);
        EXPECT_EQ(facing, towards < middle ? "L" : "R")
            << "she faces away, at " << her.GetTransform().Position().x << ", "
            << her.GetTransform().Position().y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, Dealings,
    ::testing::Combine(
        ::testing::Values(
            Dealing{"Terminal", {}, "GenSpot", "Gen", {}, {{-2.4f, -16.2f}, {-7.0f, -20.0f}}},
            Dealing{"Pier",
                    {{35, 0}},
                    "PimSpot",
                    "Pim",
                    {"TidePost", "Glint"},
                    {{-6.2f, -17.6f}, {8.0f, -20.0f}}},
            Dealing{"Pier", {{35, 0}}, "TidePost", nullptr, {"TidePost"}, {{-6.2f, -17.6f}, {7.0f, -16.0f}}},
            Dealing{"Pier", {{35, 0}}, "Sand", nullptr, {"Glint"}, {{-6.2f, -17.6f}}},
            Dealing{"Pier", {}, "Foghorn", nullptr, {"Foghorn"}, {{7.0f, -16.0f}}},
            Dealing{"Greenhouse", {}, "Pane", "Shion", {}, {{-6.0f, -18.5f}}},
            Dealing{"Alley", {}, "SawaSpot", "Sawa", {}, {{-5.5f, -20.3f}, {6.4f, -17.3f}}},
            Dealing{"Alley", {}, "StallRadio", "Sawa", {"StallRadio"}, {{-5.5f, -20.3f}}},
            Dealing{"Greenhouse", {}, "ShionSpot", "Shion", {}, {{-1.0f, -18.5f}, {9.0f, -20.0f}}},
            Dealing{
                "Greenhouse", {{104, 1}}, "Primrose", nullptr, {"Bloom"}, {{-6.0f, -18.5f}, {8.0f, -20.0f}}},
            Dealing{"Lighthouse", {}, "NoroSpot", "Noro", {"Wireless"}, {{-0.6f, -16.5f}, {-9.0f, -18.0f}}},
            Dealing{"Lighthouse", {}, "Wireless", "Noro", {"Wireless"}, {{-0.6f, -16.5f}, {8.0f, -18.0f}}},
            Dealing{"Lighthouse", {}, "Desk", "Noro", {"Desk", "Wireless"}, {{-0.6f, -16.5f}}}),
        ::testing::ValuesIn(Testing::WindowSizes)),
    [](const ::testing::TestParamInfo<DealingCase>& info) {
        const Dealing& dealing = std::get<0>(info.param);
        return std::string(dealing.scene) + "_" + dealing.hotspot + "_" +
               Testing::SizeName(std::get<1>(info.param));
    });

// Under a line that play goes on under, the next tap may be for whatever the box hides, so the box beside
// the picture reaches over its edge onto no thing that can be tapped, nor onto a face, as her word on coming
// into the glasshouse chilled. The status view opened under it leaves its words in view.
TEST(Landscape, ALineThatPlayGoesOnUnderCoversNoThingToTapAndTheStatusViewLeavesItsWords) {
    Game game("en", nullptr, Landscape);
    Testing::Place place(game);
    auto playing = [](int lineID) {
        return Tovel::KickStarter::dialog()->LineIsPlaying(lineID);
    };
    auto boxOf = [&](const char* path) {
        return BoxOf(*game.FindObject(path)->GetComponent<Platform::RectTransform>());
    };
    auto clear = [&](int lineID) {
        SCOPED_TRACE(lineID);
        ASSERT_TRUE(Testing::Advance(
            game, [&] { return playing(lineID); }, 30));
        game.Run(0.5);
        ASSERT_TRUE(playing(lineID));
        ASSERT_TRUE(place.InPlay()) << "play goes on under the line";
        ScreenBox box = boxOf("Subtitles/Boundary/Box");
        Tovel::KickStarter::stateHandler()->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
            if (hotspot.IsOn() && hotspot.Owner().ActiveInHierarchy()) {
                EXPECT_TRUE(Testing::Apart(box, OnScreen(hotspot.AreaBounds())))
                    << "the box covers " << hotspot.Owner().name;
            }
        });
        Tovel::KickStarter::stateHandler()->Characters().ForEach([&](Tovel::Char& other) {
            if (Quorrin::FigureOf(other)) {
                EXPECT_TRUE(Testing::Apart(box, FaceOf(other))) << "the box covers " << other.Owner().name;
            }
        });
    };
    game.Tap();
    ASSERT_TRUE(game.WaitForScene("Terminal", 60));
    ASSERT_TRUE(place.Through());

    place.SetInteger(34, 2);
    ASSERT_TRUE(place.Enter("Greenhouse"));
    constexpr int Warmth = 5001;
    clear(Warmth);
    ASSERT_TRUE(game.TapMenu("InGame", "StatusButton"));
    ASSERT_TRUE(game.WaitFor([&] { return game.MenuIsOn("Status"); }, 2));
    game.Run(0.5);
    ASSERT_TRUE(playing(Warmth));
    Tovel::Menu* status = Tovel::PlayerMenus::GetMenuWithName("Status");
    Platform::SceneObject* panel = status->RuntimeCanvas()->Owner().FindChild("Panel");
    ASSERT_NE(panel, nullptr);
    auto* line = game.FindObject("Subtitles/Boundary/Box/Line")->GetComponent<Platform::UiText>();
    ScreenBox words = boxOf("Subtitles/Boundary/Box/Line");
    words.bottom = words.top - line->PreferredSize().y *
                                   line->GetComponent<Platform::RectTransform>()->GetCanvas()->ScaleFactor();
    EXPECT_TRUE(Testing::Apart(words, BoxOf(*panel->GetComponent<Platform::RectTransform>())))
        << "the status view covers her words";
}

} // namespace

namespace {

/// Each drawn part of every screen now shown stands within the picture's width, and none of it in the
/// bands beside it; `what` names what is open.
void ExpectOnThePicture(float screenHeight, const ScreenBox& picture, const char* what) {
    SCOPED_TRACE(what);
    Platform::UiService::Get().canvases.ForEach([&](Platform::Canvas& canvasRef) {
        Platform::Canvas* canvas = &canvasRef;
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRoot() || !canvas->DrawsAsOverlay()) {
            return;
        }
        for (Platform::Graphic* graphic :
             canvas->Owner().GetComponentsInChildren<Platform::Graphic>(Platform::IncludeInactive::No)) {
            if (!graphic->Enabled() || (graphic->color * graphic->tint).a <= 0.01f ||
                Platform::GroupStateOf(*graphic).alpha <= 0.01f) {
                continue;
            }
            ScreenBox box = BoxOf(*graphic->GetComponent<Platform::RectTransform>());
            if (box.right - box.left <= 0.0f || box.top <= 0.0f || box.bottom >= screenHeight) {
                continue;
            }
            EXPECT_GE(box.left, picture.left - 1.0f)
                << graphic->Owner().name << " on " << canvas->Owner().name;
            EXPECT_LE(box.right, picture.right + 1.0f)
                << graphic->Owner().name << " on " << canvas->Owner().name;
        }
    });
}

} // namespace

// Held upright, a window wider than a phone shows every place at one scale, its painting whole between even
// black bands, and the screens over it, its panels and buttons, keep to the painting as they do on a phone
// of its shape, not out over the bands.
TEST(Landscape, UprightEveryPlaceAndScreenKeepsToThePictureBetweenTheBands) {
    for (Platform::Vector2Int shown : {Platform::Vector2Int{540, 1170}, Platform::Vector2Int{720, 1280},
                                       Platform::Vector2Int{600, 1280}}) {
        SCOPED_TRACE(testing::Message() << shown.x << "x" << shown.y);
        Game game("ja", nullptr, shown);
        Testing::Place place(game);
        Platform::Vector2 screen(shown);
        // The painting is 22.5 units wide and 48.75 high, seen whole from top to bottom.
        float width = std::min(screen.x, screen.y * 22.5f / 48.75f);
        ScreenBox column{(screen.x - width) / 2.0f, (screen.x + width) / 2.0f, 0.0f, screen.y};
        ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
        ASSERT_NE(game.TitleReady(), nullptr);
        game.Run(1);
        ExpectOnThePicture(screen.y, column, "the title");
        for (const char* scene : {"Terminal", "Alley", "Pier", "Lighthouse", "Greenhouse"}) {
            SCOPED_TRACE(scene);
            ASSERT_TRUE(Arrive(game, place, scene));
            ScreenBox picture = PictureOf(place, "Back");
            EXPECT_NEAR(picture.right - picture.left, width, 2.0f) << "at the Terminal's scale";
            EXPECT_NEAR(picture.left + picture.right, screen.x, 2.0f) << "between even bands";
            ExpectOnThePicture(screen.y, picture, "play");
            if (std::string(scene) == "Terminal") {
                EXPECT_TRUE(place.Look("BagButton", "DiskBag", "Panel/Close",
                                       [&] { ExpectOnThePicture(screen.y, picture, "the bag"); }));
                EXPECT_TRUE(place.Look("MemoButton", "Memo", "Boundary/Close",
                                       [&] { ExpectOnThePicture(screen.y, picture, "the memos"); }));
            }
        }
    }
}
