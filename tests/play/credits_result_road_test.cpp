#include "play/game_fixture.h"
#include "play/game_ids.h"
#include "play/place_helpers.h"

#include "core/kick_starter.h"
#include "data/runtime_variables.h"
#include "data/variables/gvar.h"
#include "game/flow/flow_helpers.h"
#include "game/flow/result_controller.h"
#include "game/flow/title_buttons.h"
#include "game/services/save_notice.h"
#include "platform/base/files.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/render_assets.h"
#include "platform/render/screen_capture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "world/characters/player.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Testing::Game;

/// The line the notice shows while it is in view, at the foot of the screen or in the place the screen
/// keeps for it; empty once it has faded.
std::string NoticeInView(Game& game) {
    for (auto* place : game.fixture.runtime().FindComponents<Quorrin::NoticePlace>()) {
        if (place->group && place->group->alpha >= 0.99f && place->text) {
            return place->text->text;
        }
    }
    Platform::SceneObject* notice = game.FindObject("SaveNotice");
    Platform::SceneObject* line = game.FindObject("SaveNotice/Panel/Line");
    if (!notice || !line || notice->GetComponent<Platform::CanvasGroup>()->alpha < 0.99f) {
        return {};
    }
    return line->GetComponent<Platform::UiText>()->text;
}

/// Where a sprite of the scene lies on the screen, in pixels.
Testing::ScreenBox SpriteBox(Game& game, const char* path) {
    Platform::Rect world = game.FindObject(path)->GetComponent<Platform::SpriteRenderer>()->WorldBounds();
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    Platform::Vector3 low = camera->WorldToScreenPoint({world.xMin(), world.y, 0});
    Platform::Vector3 high = camera->WorldToScreenPoint({world.xMax(), world.yMax(), 0});
    return {low.x, high.x, low.y, high.y};
}

/// Whether the screen is no lighter than the launch's backdrop, at its centre and its four corners.
bool ScreenIsDark() {
    Platform::Image screen = Platform::ScreenCapture::Capture();
    int w = screen.Width() - 1;
    int h = screen.Height() - 1;
    for (auto [x, y] : {std::pair{w / 2, h / 2}, {0, 0}, {w, 0}, {0, h}, {w, h}}) {
        Platform::Color pixel = screen.GetPixel(x, y);
        if (pixel.r > 0.08f || pixel.g > 0.08f || pixel.b > 0.08f) {
            return false;
        }
    }
    return true;
}

// The splash shows at every launch and again after every ending, so it is brief: after "Finish" the first
// logo comes a second or so after the result's fade to black (its fade and hold are the end's own four
// seconds), with nothing lighter flashing in the dark between the two scenes and no more than a moment of
// it without a sign of life, and a launch reaches the title in about ten seconds with the one touch its
// prompt waits for.
TEST(CreditsAndResult, AfterTheEndAndAtALaterLaunchTheSplashIsBriefWithNoFlashInTheDark) {
    auto first = std::make_unique<Game>("en");
    Game& game = *first;
    ASSERT_TRUE(game.OpenDisplay());
    EXPECT_TRUE(game.TouchThePrompt(11)) << "the first launch's splash runs long";
    Quorrin::ChangeScene("Result");
    ASSERT_TRUE(game.WaitForScene("Result", 3));
    auto* result = game.fixture.runtime().FindComponent<Quorrin::ResultController>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(game.WaitFor([&] { return result->IsPlayable(); }, 20));
    // The cover's sign of life shows none of the tally's pictures, which would read as left on the black.
    std::vector<std::string> tallied;
    for (auto* slot : game.fixture.runtime().FindComponents<Quorrin::DiskResult>()) {
        for (auto* shown : slot->Owner().GetComponentsInChildren<Platform::SpriteRenderer>(
                 Platform::IncludeInactive::Yes)) {
            if (shown->sprite) {
                tallied.push_back(shown->sprite->name);
            }
        }
    }
    ASSERT_FALSE(tallied.empty());
    for (auto* record : game.FindObject("Fade/Waiting")
                            ->GetComponentsInChildren<Platform::UiImage>(Platform::IncludeInactive::Yes)) {
        if (record->sprite) {
            EXPECT_EQ(std::count(tallied.begin(), tallied.end(), record->sprite->name), 0)
                << record->sprite->name << " on the cover is a picture of the tally";
        }
    }
    game.TapObject("Canvas/End");
    Platform::UiImage* logo = nullptr;
    int frames = 0;
    bool dark = false;
    int lighterFrames = 0;
    // The records at the foot of the result's dark cover are its sign of life.
    auto waitingShows = [&] {
        Platform::SceneObject* waiting = game.FindObject("Fade/Waiting");
        Platform::SceneObject* cover = game.FindObject("Fade");
        return waiting && cover && game.Scene() == "Result" && waiting->ActiveInHierarchy() &&
               cover->GetComponent<Platform::CanvasGroup>()->alpha >= 0.5f;
    };
    int stillFrames = 0;
    int longestStill = 0;
    for (; frames < 10 * 60 && !(logo && logo->color.a > 0.0f); ++frames) {
        game.Step();
        if (!logo && game.Scene() == "Launch") {
            if (Platform::SceneObject* tovel = game.FindObject("Splash/Tovel")) {
                logo = tovel->GetComponent<Platform::UiImage>();
            }
        }
        bool screenDark = ScreenIsDark();
        if (screenDark) {
            dark = true;
        } else if (dark && !(logo && logo->color.a > 0.0f)) {
            ++lighterFrames;
        }
        stillFrames = screenDark && !waitingShows() ? stillFrames + 1 : 0;
        longestStill = std::max(longestStill, stillFrames);
    }
    ASSERT_NE(logo, nullptr) << "the end restarts through the launch scene";
    EXPECT_TRUE(dark);
    EXPECT_LE(frames, 282) << "the first logo came " << frames << " frames after the tap";
    EXPECT_EQ(lighterFrames, 0) << "frames lighter than black between the result and the launch";
    EXPECT_LE(longestStill, 45) << "the screen stays dark with no sign of life for " << longestStill
                                << " frames";
    EXPECT_TRUE(game.TouchThePrompt(10.5)) << "the splash after the end runs long";
    game.Run(1);

    Platform::MemoryFileSystem saved;
    Game::CopyData(game.fixture.files, saved, Game::DataFolder);
    first.reset();
    Game later("en", &saved);
    EXPECT_TRUE(later.TouchThePrompt(11)) << "a later launch's splash runs long";
}

TEST(CreditsAndResult, TheEndingsCreditsLeadToTheResultWhichSharesAPictureAndRestartsThroughTheLaunch) {
    Game game("ja");
    ASSERT_TRUE(game.OpenDisplay());
    EXPECT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
    Tovel::Player* player = Tovel::KickStarter::player();
    ASSERT_NE(player, nullptr) << "the launch brings the default player";
    EXPECT_LT(player->GetTransform().Position().y, -500) << "out of view where there is no play";
    // A game whose tutorial is done starts in the Terminal; the ending leaves play for the credits through
    // a plain scene change, which the Terminal stands in for here.
    game.SetGlobal(41, true);
    ASSERT_NE(game.TitleReady(), nullptr);
    game.Tap();
    EXPECT_TRUE(game.WaitForScene("Terminal", 4)) << game.Scene();
    game.Run(1);
    EXPECT_FALSE(game.MenuIsLocked("InGame")) << "play unlocks the buttons over it";
    // Three of the songs reached the sea: the VK counter that the shared text reports.
    game.SetGlobal(2, 3);
    Quorrin::ChangeScene("Credit_Normal");
    EXPECT_TRUE(game.WaitForScene("Credit_Normal", 3));
    game.Step(2);
    EXPECT_TRUE(game.MenuIsLocked("InGame")) << "the credits are no play";
    EXPECT_EQ(Tovel::KickStarter::player(), player) << "one player lives on across the scenes";
    EXPECT_LT(player->GetTransform().Position().y, -500);
    game.Run(3);
    game.Tap();
    game.Run(2);
    EXPECT_EQ(game.Scene(), "Credit_Normal") << "a tap before the roll stays is not remembered";
    game.Run(12);
    game.Tap();
    EXPECT_TRUE(game.WaitForScene("Result", 4))
        << "credits that did not start at the title lead to the result, not to " << game.Scene();

    auto* result = game.fixture.runtime().FindComponent<Quorrin::ResultController>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(game.MenuIsLocked("InGame"));
    EXPECT_FALSE(game.MenuIsOn("InGame"));
    // The end and share controls stand as one row about the middle: they come up together, once the
    // tally is over, so that the end control never stands alone off the middle.
    auto shown = [&](const char* control) {
        Platform::SceneObject* object = game.FindObject(control);
        auto* group = object ? object->GetComponent<Platform::CanvasGroup>() : nullptr;
        auto* image = object ? object->GetComponent<Platform::UiImage>() : nullptr;
        return (group ? group->alpha : 1.0f) * (image ? image->color.a : 0.0f);
    };
    game.Run(3);
    EXPECT_LT(shown("Canvas/End"), 0.01f) << "the end control stands alone off the middle";
    EXPECT_LT(shown("Canvas/Share"), 0.01f);
    game.TapObject("Canvas/End");
    EXPECT_EQ(game.Scene(), "Result") << "the end control waits for the tally";
    EXPECT_TRUE(game.WaitFor([&] { return result->IsPlayable(); }, 20));
    EXPECT_GT(shown("Canvas/End"), 0.99f) << "the end control is not up with the tally over";
    EXPECT_GT(shown("Canvas/Share"), 0.99f);
    game.TapObject("Canvas/Share");
    game.Run(0.5);
    ASSERT_EQ(game.device.shareSheet.shared.size(), 1u);
    EXPECT_EQ(game.device.shareSheet.shared[0].text,
              "海へ届いた歌は 3 曲。\nのこりの歌は、まだどこかで鳴っている。")
        << "the VK counter in the line for a story not yet complete";
    EXPECT_TRUE(game.fixture.files.Exists(game.device.shareSheet.shared[0].picturePath));
    EXPECT_EQ(NoticeInView(game), "画像を " + game.device.shareSheet.shared[0].picturePath +
                                      " に保存し、文をクリップボードに入れました。")
        << "a desktop shows no sheet, so the player hears where the picture and the text went";
    game.Run(7);
    EXPECT_EQ(NoticeInView(game), "") << "the line goes after a while";
    game.device.shareSheet.outcome = Platform::ShareOutcome::Offered;
    game.TapObject("Canvas/Share");
    game.Run(0.5);
    ASSERT_EQ(game.device.shareSheet.shared.size(), 2u);
    EXPECT_EQ(NoticeInView(game), "") << "a phone's own sheet is sign enough";

    game.TapObject("Canvas/End");
    EXPECT_TRUE(game.WaitForScene("Launch", 6)) << "the end restarts through the launch scene";
    EXPECT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
}

// The line that says where a shared picture went covers nothing the result shows, with the score full or
// not, upright and in a landscape window, in the language whose line runs longest there.
TEST(CreditsAndResult, TheShareLineCoversNothingTheResultShows) {
    struct Case {
        const char* language;
        Platform::Vector2Int screen;
        int sent;
    };
    for (const Case& c : {Case{"ja", {540, 1170}, 2}, Case{"ja", {540, 1170}, 6}, Case{"en", {720, 1280}, 6},
                          Case{"ja", {1170, 540}, 6}, Case{"en", {1170, 540}, 2}}) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.screen.x << "x" << c.screen.y << " with "
                                        << c.sent << " sent");
        Game game(c.language, nullptr, c.screen);
        ASSERT_TRUE(game.OpenDisplay());
        ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
        for (int disk = 0; disk < Testing::GameIds::DiskCount; ++disk) {
            game.SetGlobal(Testing::GameIds::FirstDisk + disk, disk < c.sent ? 2 : 1);
        }
        game.SetGlobal(2, c.sent);
        ASSERT_NO_FATAL_FAILURE(ShareFromTheResult(game));
        ASSERT_NE(NoticeInView(game), "");
        auto* place = game.fixture.runtime().FindComponent<Quorrin::NoticePlace>();
        ASSERT_NE(place, nullptr);
        Testing::ScreenBox notice = Testing::BoxOf(*place->group->GetComponent<Platform::RectTransform>());
        EXPECT_GE(notice.left, 0.0f);
        EXPECT_LE(notice.right, static_cast<float>(c.screen.x));
        EXPECT_GE(notice.bottom, 0.0f);
        EXPECT_LE(notice.top, static_cast<float>(c.screen.y));
        Testing::ScreenBox line = Testing::BoxOf(*place->text->GetComponent<Platform::RectTransform>());
        EXPECT_GT(line.right - line.left, 0.8f * (notice.right - notice.left)) << "the words run in a column";
        std::vector<const char*> shown = {"Canvas/Heading", "Canvas/Counter", "Canvas/End", "Canvas/Share"};
        if (c.sent == Testing::GameIds::DiskCount) {
            shown.push_back("Canvas/Ribbon");
        }
        for (const char* part : shown) {
            auto* rect = game.FindObject(part)->GetComponent<Platform::RectTransform>();
            EXPECT_TRUE(Testing::Apart(notice, Testing::BoxOf(*rect))) << "the line covers " << part;
        }
        std::vector<std::string> sprites = {"Stamp"};
        for (int slot = 1; slot <= Testing::GameIds::DiskCount; ++slot) {
            sprites.push_back("Slot" + std::to_string(slot) + (slot <= c.sent ? "/Sent" : "/Held"));
        }
        for (const std::string& sprite : sprites) {
            EXPECT_TRUE(Testing::Apart(notice, SpriteBox(game, sprite.c_str())))
                << "the line covers " << sprite;
        }
    }
}

// Short of the full score the stamp still stands over the disks, slate, and each song sent lights its own
// star on it as its disk comes in, none before; the full score's stamp covers it, every star lit.
TEST(CreditsAndResult, TheStampLightsAStarForEachSongSentAsItsDiskComesIn) {
    for (int sent : {0b001101, 0b111111}) {
        SCOPED_TRACE(testing::Message() << "sent " << std::bitset<6>(sent));
        Game game("en");
        ASSERT_TRUE(game.OpenDisplay());
        ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
        int count = 0;
        for (int disk = 0; disk < Testing::GameIds::DiskCount; ++disk) {
            bool went = (sent >> disk) & 1;
            game.SetGlobal(Testing::GameIds::FirstDisk + disk, went ? 2 : 1);
            count += went;
        }
        game.SetGlobal(2, count);
        Quorrin::ChangeScene("Result");
        ASSERT_TRUE(game.WaitForScene("Result", 3));
        auto star = [&](int slot) {
            std::string path = "Slot" + std::to_string(slot) + "/Sent/Star";
            Platform::SceneObject* object = game.FindObject(path.c_str());
            return object && object->ActiveInHierarchy() ? object->GetComponent<Platform::SpriteRenderer>()
                                                         : nullptr;
        };
        game.Run(4.5);
        for (int slot = 1; slot <= Testing::GameIds::DiskCount; ++slot) {
            if (Platform::SpriteRenderer* lit = star(slot)) {
                EXPECT_LT(lit->color.a, 0.01f) << "star " << slot << " shows before its disk";
            }
        }
        auto* result = game.fixture.runtime().FindComponent<Quorrin::ResultController>();
        ASSERT_TRUE(game.WaitFor([&] { return result->IsPlayable(); }, 25));
        ASSERT_NE(game.FindObject("WaitingStamp"), nullptr) << "no stamp stands short of the full score";
        auto* waiting = game.FindObject("WaitingStamp")->GetComponent<Platform::SpriteRenderer>();
        auto* full = game.FindObject("Stamp")->GetComponent<Platform::SpriteRenderer>();
        ASSERT_TRUE(waiting->Enabled() && waiting->Owner().ActiveInHierarchy());
        EXPECT_GE(waiting->color.a, 0.99f) << "the band where the stamp stands is not left empty";
        EXPECT_EQ(full->color.a >= 0.99f, sent == 0b111111) << "the full score's stamp shows at six only";
        EXPECT_TRUE(full->WorldBounds().Contains(waiting->WorldBounds().center()));
        for (int slot = 1; slot <= Testing::GameIds::DiskCount; ++slot) {
            SCOPED_TRACE(testing::Message() << "slot " << slot);
            Platform::SpriteRenderer* lit = star(slot);
            ASSERT_EQ(lit != nullptr, ((sent >> (slot - 1)) & 1) == 1) << "a star lit for a song not sent";
            if (!lit) {
                continue;
            }
            EXPECT_GE(lit->color.a, 0.99f);
            EXPECT_GT(lit->sortingOrder, waiting->sortingOrder);
            EXPECT_LT(lit->sortingOrder, full->sortingOrder);
            // Over its own dark star: clockwise from the top, as the songs stand in the bag.
            float turn = static_cast<float>(slot - 1) * 3.14159265f / 3.0f;
            Platform::Rect stamp = waiting->WorldBounds();
            Platform::Vector2 mark(stamp.center().x + stamp.width * (62.0f / 256.0f) * std::sin(turn),
                                   stamp.center().y + stamp.height * (62.0f / 256.0f) * std::cos(turn));
            Platform::Vector2 at = lit->WorldBounds().center();
            EXPECT_NEAR(at.x, mark.x, 0.05f);
            EXPECT_NEAR(at.y, mark.y, 0.05f);
        }
    }
}

// A phone wider than the picture shows it between black bands; the shared record is of the picture, so
// the screen it shows runs to its card's frame on both sides with none of the window's black beside it.
TEST(CreditsAndResult, TheSharedPictureHoldsThePictureWithoutTheWindowsBands) {
    Game game("en", nullptr, {720, 1280});
    ASSERT_TRUE(game.OpenDisplay());
    ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
    game.SetGlobal(2, 2);
    ASSERT_NO_FATAL_FAILURE(ShareFromTheResult(game));
    ASSERT_EQ(game.device.shareSheet.shared.size(), 1u);
    auto* shot = game.FindObject("ShareLayout/Card/Shot")->GetComponent<Platform::RawImage>();
    ASSERT_TRUE(shot->texture);
    // Inside the card's frame, above its name.
    Testing::ScreenBox card =
        Testing::BoxOf(*game.FindObject("ShareLayout/Card")->GetComponent<Platform::RectTransform>());
    Testing::ScreenBox framed = Testing::BoxOf(*shot->GetRectTransform());
    EXPECT_GE(framed.left, card.left);
    EXPECT_LE(framed.right, card.right);
    EXPECT_LE(framed.top, card.top);
    EXPECT_GE(framed.bottom, card.bottom + 0.2f * (card.top - card.bottom)) << "the picture covers the name";
    const Platform::Image& picture = shot->texture->GetImage();
    for (int x : {0, picture.Width() - 1}) {
        for (int y : {picture.Height() / 4, picture.Height() / 2, picture.Height() * 3 / 4}) {
            Platform::Color pixel = picture.GetPixel(x, y);
            EXPECT_GT(pixel.r + pixel.g + pixel.b, 0.05f) << "black at " << x << ", " << y;
        }
    }
}

// The roll opens on its names, not on empty sky: three seconds in, the first role stands inside the window
// with the roll shown whole, upright and in a landscape window. Once it stays, its prompt never fades
// below three quarters, so that it reads over the stars.
TEST(CreditsAndResult, TheRollOpensOnItsNamesAndItsPromptStaysReadable) {
    struct Case {
        const char* language;
        const char* scene;
        Platform::Vector2Int screen;
    };
    for (const Case& c :
         {Case{"en", "Credit_Normal", Game::Screen}, Case{"ja", "Credit_Complete", {1170, 540}}}) {
        SCOPED_TRACE(testing::Message() << c.language << " in " << c.scene);
        Game game(c.language, nullptr, c.screen);
        ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
        Quorrin::ChangeScene(c.scene);
        ASSERT_TRUE(game.WaitForScene(c.scene, 3));
        game.Run(3);
        auto* roll = game.FindObject("Roll")->GetComponent<Platform::CanvasGroup>();
        EXPECT_GE(roll->alpha, 0.99f) << "the roll is up";
        Testing::ScreenBox first =
            Testing::BoxOf(*game.FindObject("Roll/Names/StoryRole")->GetComponent<Platform::RectTransform>());
        EXPECT_GT(first.top, 0.0f) << "the first role is still under the window's foot";
        EXPECT_LT(first.bottom, static_cast<float>(c.screen.y));
        game.Run(11);
        auto* prompt = game.FindObject("Roll/Tap")->GetComponent<Platform::CanvasGroup>();
        float faintest = 1.0f;
        for (int frame = 0; frame < 150; ++frame) {
            game.Step();
            faintest = std::min(faintest, prompt->alpha);
        }
        EXPECT_GE(faintest, 0.7f) << "the prompt fades into the stars";
        // The prompt stands inside the picture, clear of the window's foot and of the logo above it.
        Testing::ScreenBox tap =
            Testing::BoxOf(*game.FindObject("Roll/Tap")->GetComponent<Platform::RectTransform>());
        Testing::ScreenBox logo =
            Testing::BoxOf(*game.FindObject("Roll/Logo")->GetComponent<Platform::RectTransform>());
        EXPECT_GE(tap.bottom, 0.03f * static_cast<float>(c.screen.y))
            << "the prompt sits on the window's foot";
        EXPECT_LE(tap.top, logo.bottom) << "the prompt runs into the logo";
        game.Tap();
        EXPECT_TRUE(game.WaitFor([&] { return game.Scene() != c.scene; }, 4))
            << "the roll takes a tap by then";
    }
}

TEST(CreditsAndResult, CreditsOpenedAtTheClearedTitleReturnToIt) {
    Game game("en");
    ASSERT_TRUE(game.OpenDisplay());
    game.Run(0.5);
    // A cleared game with every point, as the ending leaves it; the title reads them as it starts.
    game.SetGlobal(6, true);
    game.SetGlobal(2, 6);
    EXPECT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
    ASSERT_NE(game.TitleReady(), nullptr);
    // The game has no page of its own: the cleared title offers no link that leads nowhere.
    EXPECT_EQ(game.FindObject("Link"), nullptr) << "a link without a page is offered";
    EXPECT_EQ(game.FindObject("Butterfly"), nullptr) << "a link without a page is offered";
    ASSERT_NE(game.FindObject("Credits"), nullptr);
    // The star says what it does.
    Platform::SceneObject* label = game.FindObject("Credits")->FindChild("Label");
    ASSERT_NE(label, nullptr) << "the credits' star has no word";
    EXPECT_EQ(label->GetComponent<Platform::UiText>()->text, "Credits");
    // Given a page, the link says that it is on its way, or that it could not be opened.
    Platform::SceneObject* buttons = game.FindObject("TitleButtonsCanvas/Boundary");
    ASSERT_NE(buttons, nullptr);
    Platform::SceneObject* linkObject = buttons->FindChild("Link");
    ASSERT_NE(linkObject, nullptr);
    linkObject->GetComponent<Quorrin::LinkButton>()->linkURL = "https://quorrin.invalid/";
    linkObject->SetActive(true);
    game.Run(0.1);
    game.TapObject("Link");
    game.Run(0.5);
    ASSERT_EQ(game.device.urlOpener.opened.size(), 1u);
    EXPECT_EQ(NoticeInView(game), "Opening " + game.device.urlOpener.opened[0] + " in your browser.")
        << "the link says that the page is on its way";
    EXPECT_EQ(game.Scene(), "Title") << "the link's tap starts no story";
    game.device.urlOpener.fail = true;
    game.TapObject("Link");
    game.Run(0.5);
    EXPECT_EQ(NoticeInView(game), "The page could not be opened: " + game.device.urlOpener.opened[0]);
    game.TapObject("Credits");
    EXPECT_TRUE(game.WaitForScene("Credit_Complete", 4)) << "every point leads to the complete credits";
    game.Run(17);
    game.Tap();
    EXPECT_TRUE(game.WaitForScene("Title", 4));
}

} // namespace
