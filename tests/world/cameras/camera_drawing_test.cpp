/*
 * Draws real frames to a hidden display and reads single pixels back, so layout, camera choice and
 * fading are judged by what ends up on screen. SetUp opens the display, attaches it to the render
 * service, loads an empty scene and builds a main camera in it. A test then sets its options,
 * calls OnInitGameEngine, steps a frame and probes pixels. Colours tell who drew: red is the main
 * camera's background, black the border bars and green the marker sprite.
 */
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_service.h"
#include "platform/render/screen_capture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/runtime_fixture.h"
#include "world/cameras/camera.h"
#include "world/cameras/main_camera.h"

#include <fstream>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

using namespace Tovel;
using Platform::Color;

namespace {

constexpr int Side = 64;

// Allows a difference just under 0.02 per channel, about five steps of an 8-bit colour, to absorb
// rounding on the way through the shaders. Alpha is not compared.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

// Reads in binary mode so line endings arrive unchanged. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadSourceFile(const std::string& relative) {
    std::ifstream file(std::string(QUORRIN_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The main camera drawing to a 64 by 64 offscreen display, with the real shaders.
class CameraDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // The shaders are copied from the source tree into the fixture's own files before the
        // display is attached, so the renderer finds them under the usual content path.
        for (const char* shader : {"unlit.glsl", "post.glsl"}) {
            std::string path = std::string("shaders/") + shader;
            fixture.files.WriteAtomic("content/" + path, ReadSourceFile("content/" + path));
        }
        Platform::DisplaySettings display;
        display.size = {Side, Side};
        display.hidden = true;
        display.videoDriver = "offscreen";
        std::string error;
        screen = Platform::Display::Open(display, error);
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without a
        // display.
        ASSERT_TRUE(screen) << error;
        ASSERT_TRUE(Platform::RenderService::Get().AttachDisplay(*screen));
        fixture.AddScene("Main", [](Platform::Scene&) {});
        fixture.runtime().Scenes().LoadScene("Main");
        fixture.Step();
        KickStarter::SetSettingsManager(&settings);

        Platform::SceneObject& object = Platform::SceneObject::Create("MainCamera");
        object.tag = "MainCamera";
        rendering = &object.AddComponent<Platform::Camera>();
        rendering->backgroundColor = {1, 0, 0, 1};
        main = &object.AddComponent<MainCamera>();
        white = Platform::TextureAsset::FromImage(Platform::Image(4, 4, Color::White()), "white");
        square.texture = white.get();
        // Four pixels at four per unit make the sprite one unit wide, so an object's scale is its
        // size in units.
        square.pixelsPerUnit = 4.0f;
    }
    // The settings are a member of this fixture, so the global pointer to them must be dropped
    // before they are destroyed.
    void TearDown() override { KickStarter::SetSettingsManager(nullptr); }

    // Takes a fresh capture of the whole screen on every call, so it shows the last frame drawn:
    // step first, then probe.
    Color Pixel(int x, int y) { return Platform::ScreenCapture::Capture().GetPixel(x, y); }

    // Declared first and so destroyed last, which keeps the display alive while the runtime and
    // the textures below are torn down.
    std::optional<Platform::Display> screen;
    Testing::RuntimeFixture fixture;
    SettingsManager settings;
    Platform::Camera* rendering = nullptr;
    MainCamera* main = nullptr;
    std::unique_ptr<Platform::TextureAsset> white;
    Platform::Sprite square;
};

TEST_F(CameraDrawing, AFixedRatioDrawsTheGameBetweenBlackBarsFromTheBorderCamera) {
    settings.aspectRatioEnforcement = AspectRatioEnforcement::Fixed;
    settings.wantedAspectRatio = 0.5f;
    settings.renderBorderCamera = true;
    main->OnInitGameEngine();
    fixture.Step();
    // A square screen at a wanted 1 : 2 keeps the middle half, with a quarter of bar on each side.
    EXPECT_NEAR(main->BorderWidth(), 0.25f, 1e-6f);
    // A quarter of 64 pixels is 16, so the bars cover columns 0 to 15 and 48 to 63. Columns 8 and
    // 56 lie in the middle of the bars, 20 and 44 just inside the picture.
    EXPECT_TRUE(Near(Pixel(8, 32), Color::Black()));
    EXPECT_TRUE(Near(Pixel(56, 32), Color::Black()));
    EXPECT_TRUE(Near(Pixel(20, 32), Color(1, 0, 0, 1)));
    EXPECT_TRUE(Near(Pixel(44, 32), Color(1, 0, 0, 1)));
}

TEST_F(CameraDrawing, TheMainCameraShowsWhatItsGameCameraSeesAndASplitShowsBoth) {
    auto make = [&](const char* name, float x, Color background) -> _Camera& {
        Platform::SceneObject& object = Platform::SceneObject::Create(name);
        object.GetTransform().SetPosition({x, 0, -10});
        auto& engine = object.AddComponent<Platform::Camera>();
        engine.orthographic = true;
        // Half the view's height: 16 units over 64 pixels is 4 pixels per unit. The marker, 4
        // units wide, covers 16 pixels around the centre, from about 24 to 40, so the probe at 32
        // is well inside it.
        engine.orthographicSize = 8.0f;
        engine.backgroundColor = background;
        auto& camera = object.AddComponent<_Camera>();
        camera.targetIsPlayer = false;
        return camera;
    };
    // Both game cameras have a blue background that no check expects. Red at the probe therefore
    // proves that the main camera takes over their place and lens but keeps its own background
    // colour.
    _Camera& left = make("Left", 0.0f, {0, 0, 1, 1});
    _Camera& right = make("Right", 100.0f, {0, 0, 1, 1});
    Platform::SceneObject& marker = Platform::SceneObject::Create("Marker");
    marker.GetTransform().SetPosition({100, 0, 0});
    marker.GetTransform().SetLocalScale({4, 4, 1});
    auto& renderer = marker.AddComponent<Platform::SpriteRenderer>();
    renderer.sprite = &square;
    renderer.color = {0, 1, 0, 1};
    main->OnInitGameEngine();
    main->SetGameCamera(&left);
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(32, 32), Color(1, 0, 0, 1))) << "nothing at the left camera's place";
    main->SetGameCamera(&right);
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(32, 32), Color(0, 1, 0, 1))) << "the marker under the right camera";

    // Each half is 32 pixels wide, so columns 16 and 48 are the centres of the two views, where
    // the marker shows if that view's camera faces it.
    main->SetSplitScreen(&left, &right, CameraSplitOrientation::Vertical, true, 0.5f, 0.5f);
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(16, 32), Color(1, 0, 0, 1))) << "the main camera, on the left camera, on the left";
    EXPECT_TRUE(Near(Pixel(48, 32), Color(0, 1, 0, 1))) << "the right camera's own view on the right";
}

TEST_F(CameraDrawing, TheLastPictureOfASceneLeftIsFreedOnceTheFadeFromItIsOver) {
    main->OnInitGameEngine();
    fixture.Step();
    main->TakeOverlayScreenshot();
    // This reference does not keep the texture alive: it reads null once the texture is freed,
    // which is how the test sees the release.
    Platform::Ref<Platform::TextureAsset> overlay = main->GetFadeTexture();
    ASSERT_NE(overlay.Get(), nullptr);
    EXPECT_TRUE(Near(overlay->GetImage().GetPixel(32, 32), Color(1, 0, 0, 1)));
    main->FadeIn(0.5f);
    auto frame = [&] {
        fixture.Step(1, 0.1);
        main->_LateUpdate();
    };
    // Six frames of 0.1 seconds run just past the half second fade, so its alpha has reached zero.
    for (int i = 0; i < 6; ++i) {
        frame();
    }
    EXPECT_EQ(main->GetFadeAlpha(), 0.0f);
    EXPECT_NE(overlay.Get(), nullptr) << "still the fade texture until the fade lets it go";
    // Letting go takes both calls: the finished fade is drawn once more, then another frame
    // passes. Until then the overlay still exists although it is fully transparent.
    main->DrawCameraFade();
    frame();
    EXPECT_EQ(overlay.Get(), nullptr);
    EXPECT_EQ(main->GetFadeTexture(), nullptr);
}

} // namespace
