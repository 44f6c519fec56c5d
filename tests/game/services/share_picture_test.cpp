/*
 * Shares a picture from a real render to an offscreen display and examines the file that comes
 * out. Share hides the button through one callback, captures after the share camera has drawn,
 * writes the PNG, passes it to the share sheet and brings the button back through the other
 * callback, all within two frames. The camera clears to pure green, so pixel colours tell what was
 * captured. Size checks cover the preview rectangle and the cut to a card.
 */
#include "game/services/services_fixture.h"
#include "game/services/share_system.h"

#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/image.h"
#include "platform/render/render_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace Quorrin::Testing {
namespace {

// Reads from the source tree on the real disk, in binary so that the bytes arrive unchanged. A
// file that cannot be opened gives an empty string.
std::string ReadSourceFile(const std::string& relative) {
    std::ifstream file(std::string(QUORRIN_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The share camera drawing to a small offscreen display with the real shaders.
class SharePictureTest : public ServicesTest {
protected:
    explicit SharePictureTest(Platform::Vector2Int screen = {32, 32}) {
        // The renderer loads its shaders from the game's file system, which is in memory here, so
        // they are copied in before the display is attached.
        for (const char* shader : {"unlit.glsl", "post.glsl"}) {
            std::string path = std::string("content/shaders/") + shader;
            fixture.files.WriteAtomic(path, ReadSourceFile(path));
        }
        Platform::DisplaySettings settings;
        settings.size = screen;
        settings.hidden = true;
        settings.videoDriver = "offscreen";
        std::string error;
        display = Platform::Display::Open(settings, error);
        EXPECT_TRUE(display) << error;
        // A constructor cannot use the fatal ASSERT macros, so it stops here and `share` stays
        // null. Each test therefore asserts `display` before it touches anything else.
        if (!display) {
            return;
        }
        EXPECT_TRUE(Platform::RenderService::Get().AttachDisplay(*display));
        AddScene("Result");
        Start("Result");
        Platform::SceneObject& layout = Object("ShareLayout");
        share = &layout.AddComponent<ShareSystem>();
        share->rawImage = &layout.AddComponent<Platform::RawImage>();
        Platform::SceneObject& camera = Object("ShareCamera");
        // ShareSystem is not given the camera; the tag marks this one as the camera whose picture
        // is shared.
        camera.tag = ShareSystem::ShareCameraTag;
        camera.AddComponent<Platform::Camera>().backgroundColor = {0, 1, 0, 1};
    }
    // The destructor body runs before the members are destroyed, so the renderer lets go of the
    // display while it still exists.
    ~SharePictureTest() override {
        if (display) {
            Platform::RenderService::Get().DetachDisplay();
        }
    }

    std::optional<Platform::Display> display;
    ShareSystem* share = nullptr;
};

TEST_F(SharePictureTest, ThePictureIsTheScreenRightAfterTheShareCameraAndTheButtonIsHiddenInIt) {
    ASSERT_TRUE(display);
    bool hidden = false;
    share->Share(
        "look", [&] { hidden = true; }, [&] { hidden = false; });
    // Hiding happens inside the call to Share, ahead of the frame that is captured; showing again
    // waits until the picture is taken.
    EXPECT_TRUE(hidden);
    Step(2);
    EXPECT_FALSE(hidden);
    ASSERT_EQ(device.shareSheet.shared.size(), 1u);
    EXPECT_EQ(device.shareSheet.shared.front().picturePath, "/data/screenshot.png");
    Platform::FileRead file = fixture.files.Read("/data/screenshot.png");
    ASSERT_TRUE(file.ok());
    std::optional<Platform::Image> picture =
        Platform::Image::Decode({reinterpret_cast<const uint8_t*>(file.bytes.data()), file.bytes.size()});
    ASSERT_TRUE(picture);
    // The middle of the 32x32 picture. Green there shows that the share camera's output was
    // captured, with 0.02 allowed for rounding to eight-bit colour.
    Platform::Color pixel = picture->GetPixel(16, 16);
    EXPECT_NEAR(pixel.g, 1.0f, 0.02f);
    EXPECT_NEAR(pixel.r, 0.0f, 0.02f);
}

/// A window twice as wide as it is tall, shared onto an upright card.
class LandscapeSharePictureTest : public SharePictureTest {
protected:
    LandscapeSharePictureTest() : SharePictureTest({64, 32}) {}
};

TEST_F(LandscapeSharePictureTest, TheCaptureKeepsItsShapeInsideThePicturesRectangleShareAfterShare) {
    ASSERT_TRUE(display);
    Platform::SceneObject& picture = Object("Picture");
    // Object creates and does not look up, so this parent is a second ShareLayout beside the
    // fixture's own.
    picture.SetParent(&Object("ShareLayout"), false);
    auto& rect = picture.AddComponent<Platform::RectTransform>();
    rect.sizeDelta = {100, 200};
    share->rawImage = &picture.AddComponent<Platform::RawImage>();
    // A 64x32 capture is 2:1, so in a rectangle of 100x200 the width of 100 limits it and the
    // height becomes 50. The second share starts with the rectangle already at 100x50 and must not
    // shrink it further.
    for (int time = 0; time < 2; ++time) {
        share->Share("look", {}, {});
        Step(2);
        // The system has to be back at Wait before the next round calls Share again. Empty
        // callbacks are accepted where there is no button to hide.
        ASSERT_EQ(share->Status(), ShareSystem::ProcessStatus::Wait);
        EXPECT_NEAR(rect.Size().x, 100.0f, 0.01f) << "share " << time;
        EXPECT_NEAR(rect.Size().y, 50.0f, 0.01f) << "share " << time;
    }
}

TEST_F(LandscapeSharePictureTest, ThePictureIsCutToTheCardWhereOneIsGiven) {
    ASSERT_TRUE(display);
    // An upright card in the middle of a wide screen, drawn by the share camera red over its green.
    Platform::SceneObject& layout = Object("CardLayout");
    layout.AddComponent<Platform::RectTransform>();
    auto& canvas = layout.AddComponent<Platform::Canvas>();
    // Drawn through the share camera, the card is part of the captured frame; the fixture's camera
    // is the one FindComponent finds here.
    canvas.renderMode = Platform::CanvasRenderMode::ScreenSpaceCamera;
    canvas.worldCamera = fixture.runtime().FindComponent<Platform::Camera>();
    Platform::SceneObject& card = Object("Card");
    card.SetParent(&layout, false);
    auto& rect = card.AddComponent<Platform::RectTransform>();
    rect.sizeDelta = {24, 32};
    card.AddComponent<Platform::UiImage>().color = {1, 0, 0, 1};
    // With a card set, the capture is cut to that rectangle. 24 wide and centred in 64, it spans
    // columns 20 to 43.
    share->card = &rect;
    share->Share("look", {}, {});
    Step(2);
    Platform::FileRead file = fixture.files.Read("/data/screenshot.png");
    ASSERT_TRUE(file.ok());
    std::optional<Platform::Image> picture =
        Platform::Image::Decode({reinterpret_cast<const uint8_t*>(file.bytes.data()), file.bytes.size()});
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 24) << "the card, not the window";
    EXPECT_EQ(picture->Height(), 32);
    // Two opposite corners and the middle: a cut that was shifted sideways or too wide would let
    // the green background in at a corner.
    for (Platform::Vector2Int at : {Platform::Vector2Int{0, 0}, {23, 31}, {12, 16}}) {
        Platform::Color pixel = picture->GetPixel(at.x, at.y);
        EXPECT_NEAR(pixel.r, 1.0f, 0.02f) << "at " << at.x << ", " << at.y;
        EXPECT_NEAR(pixel.g, 0.0f, 0.02f) << "at " << at.x << ", " << at.y;
    }
}

} // namespace
} // namespace Quorrin::Testing
