/*
 * Checks the area title banner, the sickness and status icons and the picture viewer. Cases set
 * scene attributes and variables first and then raise a state event or switch an object on, since
 * that is when these views read their input. For the same reason several objects are created
 * inactive, filled in and only then activated. Picture packs are loaded in the background, so the
 * viewer's cases step frames until a pack has arrived before they look at the picture.
 */
#include "game/features/area_title.h"
#include "game/features/feature_fixture.h"
#include "game/features/image_view_canvas.h"

#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "data/inventory/inv_item.h"
#include "data/runtime_languages.h"
#include "game/services/scene_status.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "platform/assets/resources.h"
#include "platform/base/files.h"
#include "platform/render/image.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_types.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"

#include <functional>
#include <thread>

namespace Quorrin::Testing {
namespace {

using namespace Platform;
using Tovel::GameState;

// Raises the event directly instead of going through the state handler, so a test can announce any
// state in any order.
void Enter(GameState state) {
    Tovel::EventManager::OnEnterGameState->Raise(state);
}

// Returned as a shared pointer, so a test can hand it to the scene settings and still change the
// value afterwards. Booleans are passed as 0 or 1.
std::shared_ptr<Tovel::InvVar> Attribute(int id, Tovel::VariableType type, int value) {
    auto attribute = std::make_shared<Tovel::InvVar>();
    attribute->id = id;
    attribute->type = type;
    attribute->val = value;
    return attribute;
}

// Dereferences the search result unchecked, so a scene with settings has to exist: call it only
// after `StartMain`.
Tovel::SceneSettings& Settings() {
    return *Runtime::Current().FindComponent<Tovel::SceneSettings>();
}

/// A scene with the banner's menu, and area names in the translation table.
class AreaTitleTest : public FeatureTest {
protected:
    // `showAreaTitle` decides whether the controller listens at all; without the attribute the
    // scene has no name to show.
    void Build(bool showAreaTitle = true, bool withAttribute = true) {
        auto menu = std::make_unique<Tovel::Menu>();
        menu->title = "AreaTitle";
        menuManager->menus.push_back(std::move(menu));
        auto line = [](int id, std::string text) {
            Tovel::SpeechLine entry;
            entry.lineID = id;
            entry.text = std::move(text);
            return entry;
        };
        // The first two names have seven and eight characters, on either side of the length at
        // which the font size drops from 60 to 50. Counted in UTF-8 bytes both would be far
        // longer. The third contains a backslash and an n, not a real line break, and is shown
        // with a space in their place.
        speechManager->lines = {line(1, "七文字の地名だ"), line(2, "八文字の地名です"),
                                line(3, "Old\\nPier")};
        StartMain([this, showAreaTitle](Scene&) {
            auto& holder = SceneObject::Create("Title");
            // The controller decides on coming on whether to listen, so its switch has to be set
            // while the object is still inactive.
            holder.SetActive(false);
            controller = &holder.AddComponent<AreaTitleController>();
            controller->showAreaTitle = showAreaTitle;
            holder.SetActive(true);
        });
        Tovel::KickStarter::runtimeLanguages()->LoadAssetBundle(0);
        if (withAttribute) {
            // The attribute's value is the ID of the line that holds the area's name; 1 picks the
            // first one.
            attribute = Attribute(2, Tovel::VariableType::Integer, 1);
            Settings().attributes.push_back(attribute);
        }
        menu_ = Tovel::PlayerMenus::GetMenuWithName("AreaTitle");
    }
    /// A banner canvas, enabled now.
    AreaTitleCanvas& Banner() {
        // Each call adds another canvas. It stays inactive until text and group are assigned,
        // because the banner uses both as soon as it is enabled.
        SceneObject& canvas = SceneObject::Create("Banner");
        canvas.SetActive(false);
        auto& banner = canvas.AddComponent<AreaTitleCanvas>();
        banner.areaTitleText = &canvas.AddComponent<UiText>();
        banner.canvasGroup = &canvas.AddComponent<CanvasGroup>();
        canvas.SetActive(true);
        return banner;
    }
    // Steps two frames before answering, so a call also moves the game on. A fading menu counts as
    // on; false means it is neither open nor fading.
    bool On() {
        Step(2);
        return menu_->IsOn() || menu_->IsFading();
    }

    AreaTitleController* controller = nullptr;
    Tovel::Menu* menu_ = nullptr;
    std::shared_ptr<Tovel::InvVar> attribute;
};

TEST_F(AreaTitleTest, TheBannerOpensAtTheFirstNormalStateOnly) {
    Build();
    // The cutscene must neither open the banner nor use up its single showing, or the normal state
    // after it would find it spent.
    Enter(GameState::Cutscene);
    EXPECT_FALSE(On());
    Enter(GameState::Normal);
    EXPECT_TRUE(On());
    Enter(GameState::Paused);
    EXPECT_FALSE(On());
    Enter(GameState::Normal);
    EXPECT_FALSE(On()) << "spent for this scene";
}

TEST_F(AreaTitleTest, ASceneChangeClosesItAndAnOptedOutSceneNeverShowsIt) {
    Build(false);
    Enter(GameState::Normal);
    EXPECT_FALSE(On());
    // Opened by hand to give the scene change something to close; that it stays open shows that
    // nobody reacted.
    menu_->TurnOn(false);
    Tovel::EventManager::OnBeforeChangeScene->Raise("Next");
    EXPECT_TRUE(On()) << "an opted-out scene does not listen";

    // Changed just before the end, so the component is torn down with a switch that no longer
    // matches what it did when it came on.
    controller->showAreaTitle = true;
    controller->Owner().Destroy();
    Step();
    Enter(GameState::Cutscene);
    EXPECT_TRUE(On()) << "gone, it no longer listens, whatever its switch says now";
}

TEST_F(AreaTitleTest, TheNameIsOneLineSizedByItsLength) {
    Build();
    struct Case {
        int line;
        std::string text;
        int size;
    };
    for (const Case& c :
         {Case{1, "七文字の地名だ", 60}, Case{2, "八文字の地名です", 50}, Case{3, "Old Pier", 50}}) {
        // The scene settings share this object, so the new value takes effect for the next banner
        // without touching the settings.
        attribute->val = c.line;
        AreaTitleCanvas& banner = Banner();
        EXPECT_EQ(banner.areaTitleText->text, c.text);
        EXPECT_EQ(banner.areaTitleText->fontSize, c.size) << c.text;
        // Raised by hand, so that 0 after the deactivation is the banner's doing and not a
        // leftover.
        banner.canvasGroup->alpha = 1.0f;
        banner.Owner().SetActive(false);
        EXPECT_FLOAT_EQ(banner.canvasGroup->alpha, 0.0f);
    }
}

TEST_F(AreaTitleTest, WithoutTheAttributeTheBannerClosesAtOnce) {
    Build(true, false);
    // Opened first, because the banner's closing would otherwise leave nothing to see.
    menu_->TurnOn(false);
    AreaTitleCanvas& banner = Banner();
    EXPECT_EQ(banner.areaTitleText->text, "");
    EXPECT_FALSE(On());
}

class StatusViewTest : public FeatureTest {};

TEST_F(StatusViewTest, TheSickIconShowsInNormalPlayInScenesThatAllowIt) {
    DefineGlobal(SickIcon::VARIABLE_ID_SICK, Tovel::VariableType::Integer, 2);
    SpriteRenderer* icon = nullptr;
    StartMain([&](Scene&) {
        SceneObject& object = SceneObject::Create("Sick");
        icon = &object.AddComponent<SpriteRenderer>();
        object.AddComponent<SickIcon>().rend = icon;
    });
    Step();
    EXPECT_FALSE(icon->Enabled()) << "hidden from the first frame";
    auto allowed = Attribute(SickIcon::SCENE_ATTRIBUTE_SICK_ICON, Tovel::VariableType::Boolean, 1);
    struct Case {
        bool withAttribute;
        int allowedValue;
        int sickness;
        GameState state;
        bool shown;
    };
    // The first row meets every condition and each later row breaks one: the state in two of them,
    // then the scene's permission, the sickness value and finally the attribute itself, which is
    // absent.
    for (Case c :
         {Case{true, 1, 2, GameState::Normal, true}, Case{true, 1, 2, GameState::Cutscene, false},
          Case{true, 1, 2, GameState::DialogOptions, false}, Case{true, 0, 2, GameState::Normal, false},
          Case{true, 1, 1, GameState::Normal, false}, Case{false, 1, 2, GameState::Normal, false}}) {
        // Emptied each round, so a row without the attribute does not inherit it from the row
        // before. The values are in place before `Enter`, as the icon is judged when the state
        // event arrives.
        Settings().attributes.clear();
        if (c.withAttribute) {
            allowed->val = c.allowedValue;
            Settings().attributes.push_back(allowed);
        }
        Global(SickIcon::VARIABLE_ID_SICK).val = c.sickness;
        Enter(c.state);
        EXPECT_EQ(icon->Enabled(), c.shown) << c.withAttribute << c.allowedValue << c.sickness;
    }
}

TEST_F(StatusViewTest, IconsAreTintedByTheSceneConditionsOrWhiteWithoutStatus) {
    DefineGlobal(SceneStatus::VARIABLE_ID_RADIO, Tovel::VariableType::Integer, 3);
    DefineGlobal(SceneStatus::VARIABLE_ID_TIME, Tovel::VariableType::Integer, 1);
    DefineGlobal(50, Tovel::VariableType::Integer, 1);
    SceneObject* statusObject = nullptr;
    StartMain([&](Scene&) {
        statusObject = &SceneObject::Create("Status");
        auto& status = statusObject->AddComponent<SceneStatus>();
        // Global 50 is 1 as both conditions ask, so the first number decides. Radio is 3 and its
        // condition names 3, a match; time is 1 but its condition names 2, so the time icon stays
        // white.
        status.radioConditions = {{3, 50, 1}};
        status.timeConditions = {{2, 50, 1}};
    });
    auto holder = Attribute(SceneStatus::SCENE_ATTRIBUTE_STATUS, Tovel::VariableType::SceneObject, 0);
    holder->SetSceneObjectValue(statusObject);
    Settings().attributes.push_back(holder);

    auto view = [](const std::string& name) -> InGameStatusView& {
        SceneObject& object = SceneObject::Create(name);
        // The colours are applied when the object comes on, so every icon, text and colour has to
        // be assigned before that.
        object.SetActive(false);
        auto& status = object.AddComponent<InGameStatusView>();
        status.radioInvokeColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
        status.timeInvokeColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
        status.radioIcon = &SceneObject::Create("Radio").AddComponent<UiImage>();
        status.timeIcon = &SceneObject::Create("Time").AddComponent<UiImage>();
        status.radioText = &SceneObject::Create("RadioText").AddComponent<UiText>();
        status.timeText = &SceneObject::Create("TimeText").AddComponent<UiText>();
        object.SetActive(true);
        return status;
    };
    InGameStatusView& matched = view("Matched");
    EXPECT_EQ(matched.radioIcon->color, Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(matched.radioText->color, Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(matched.timeIcon->color, Color::White()) << "the time slot is another";

    // The status object and its matching radio condition still exist. Losing the attribute that
    // points to them is enough to fall back to white.
    Settings().attributes.clear();
    InGameStatusView& plain = view("Plain");
    EXPECT_EQ(plain.radioIcon->color, Color::White());
    EXPECT_EQ(plain.timeText->color, Color::White());
}

/// The picture viewer's canvas, with picture packs in the content folder.
class ImageViewTest : public FeatureTest {
protected:
    // The asset store has to know the render kinds before the first pack with a picture is read.
    ImageViewTest() { RegisterRenderKinds(*runtime().Service<AssetStore>()); }

    void Build() {
        StartMain([this](Scene&) {
            SceneObject& canvas = SceneObject::Create("ImageView");
            canvas.AddComponent<RectTransform>();
            canvas.AddComponent<Canvas>();
            viewer = &canvas.AddComponent<ImageViewCanvas>();
            viewer->pictureGroup = &canvas.AddComponent<CanvasGroup>();
            // The picture is a child because it is resized and scaled by itself, while the group
            // on the canvas does the fading.
            viewer->picture = &UiChild(canvas, "Picture").AddComponent<UiImage>();
        });
    }
    // Writes a real PNG inside a zip to the content folder, so loading runs through reading and
    // decoding. Call it before the pack is requested; the size is what later tells one pack from
    // another.
    void AddPicturePack(const std::string& name, int width, int height) {
        std::vector<uint8_t> png = Image(width, height).EncodePng();
        std::vector<std::pair<std::string, std::string>> files = {
            {"picture.png", std::string(png.begin(), png.end())}};
        fixture.files.WriteAtomic(runtime().ContentFolder() + "/packs/" + name + ".zip", MakePack(files));
    }
    /// Packs are read off the main thread, so arrival takes some frames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        // The condition is tested before each step, so one that already holds costs no frame. At
        // the limit the method returns false instead of waiting on.
        for (int frame = 0; frame < maxFrames && !done(); frame++) {
            Step();
            // Stepped frames take very little real time; yielding gives the reading thread a
            // chance to finish before the limit is used up.
            std::this_thread::yield();
        }
        return done();
    }
    bool Shown() const { return static_cast<bool>(viewer->picture->sprite); }
    /// Waits until a request of our own for the pack has arrived, and a little more.
    void Settle(const std::string& pack) {
        AssetBundle request = Resources::LoadPackAsync(pack);
        StepUntil([&] { return request->IsDone(); });
        // That this request is done does not mean the viewer's waiting task has continued yet, so
        // a few frames are left for it to act.
        Step(5);
    }
    // Only starts the task. Callers have to wait with `StepUntil` or `Settle` before they look at
    // the picture.
    void Show(const std::string& pack, const std::string& asset, float scale) {
        viewer->StartTask(viewer->SetUp(pack, asset, scale));
    }

    ImageViewCanvas* viewer = nullptr;
};

TEST_F(ImageViewTest, APictureIsLaidOutAtItsPixelSizeThenScaledAndFadedIn) {
    AddPicturePack("memo_pier", 1024, 512);
    Build();
    EXPECT_FLOAT_EQ(viewer->pictureGroup->alpha, 0.0f);
    Show("memo_pier", "picture", 0.5f);
    ASSERT_TRUE(StepUntil([this] { return Shown(); }));
    // The factor goes into the scale and not the layout: the rect keeps 1024 by 512 and the
    // picture appears at 512 by 256.
    EXPECT_EQ(viewer->picture->GetRectTransform()->sizeDelta, Vector2(1024.0f, 512.0f));
    EXPECT_EQ(viewer->picture->GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 1.0f));
    // Read as soon as the picture has arrived, when its fade has barely begun; a second later the
    // fade is complete.
    EXPECT_LT(viewer->pictureGroup->alpha, 0.5f);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(viewer->pictureGroup->alpha, 1.0f);

    viewer->Owner().SetActive(false);
    EXPECT_FALSE(viewer->picture->sprite) << "closing lets the pack and its picture go";
    viewer->Owner().SetActive(true);
    EXPECT_FLOAT_EQ(viewer->pictureGroup->alpha, 0.0f);
}

TEST_F(ImageViewTest, ANewerSetUpOrAClosingOvertakesAnEarlierOne) {
    AddPicturePack("first", 64, 32);
    AddPicturePack("second", 16, 8);
    Build();
    Show("first", "picture", 1.0f);
    // Started with no frame in between, so it overtakes the first while that is still loading. The
    // sizes, 64 by 32 and 16 by 8, show which of them won.
    Show("second", "picture", 1.0f);
    ASSERT_TRUE(StepUntil([this] { return Shown(); }));
    // Only once the first pack has arrived as well could it wrongly replace the newer picture.
    Settle("first");
    EXPECT_EQ(viewer->picture->GetRectTransform()->sizeDelta, Vector2(16.0f, 8.0f)) << "the newer one wins";

    Show("first", "picture", 1.0f);
    // Closed and reopened within one frame, so the viewer is active again when the pack arrives.
    // An empty picture then means the old set-up was dropped, not that the viewer was off.
    viewer->Owner().SetActive(false);
    viewer->Owner().SetActive(true);
    Settle("first");
    EXPECT_FALSE(Shown()) << "the set-up that the closing overtook shows nothing";
}

TEST_F(ImageViewTest, AMissingPackShowsNothingAndAMissingPictureIsAnError) {
    AddPicturePack("memo_pier", 8, 8);
    Build();
    fixture.log.Expect(LogLevel::Error, "'no_such_pack' cannot be loaded");
    Show("no_such_pack", "picture", 1.0f);
    // The missing pack can never arrive, so the arrival of an existing one serves as the measure
    // of how long to wait.
    Settle("memo_pier");
    EXPECT_FALSE(Shown());
    fixture.log.Expect(LogLevel::Error, "no picture 'missing'");
    Show("memo_pier", "missing", 1.0f);
    Settle("memo_pier");
    // Longer than the second a picture takes to fade in, so an alpha still at 0 means that no fade
    // was started.
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(viewer->pictureGroup->alpha, 0.0f);
}

} // namespace
} // namespace Quorrin::Testing
