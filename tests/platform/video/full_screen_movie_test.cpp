// The device's movie player: a content file over the whole screen on black, its end, a touch that ends it,
// and its picture on the screen, checked by its pixels through an offscreen display.

#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_service.h"
#include "platform/input/input_service.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_service.h"
#include "platform/render/screen_capture.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/video/full_screen_movie.h"
#include "platform/video/video_types.h"

#include "support/runtime_fixture.h"
#include "video_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

using namespace Platform;

namespace {

constexpr int frameRate = 10;
const Color Red{1, 0, 0, 1};
const Color Blue{0, 0, 1, 1};
const Color Green{0, 1, 0, 1};
const Color Navy{0.1f, 0.1f, 0.3f, 1.0f};

// Alpha is not compared. The tolerance takes up the loss of the Y'CbCr conversion and the codec,
// yet still tells Navy from black, whose blue channels lie 0.3 apart.
bool Near(Color a, Color b) {
    float tolerance = 0.08f;
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

// Read as binary so that the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, not an error.
std::string SourceFile(const std::string& relative) {
    std::ifstream file(std::string(QUORRIN_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Installs loopback audio and input and enters an empty scene before any test body runs, then
// writes the clip under content/, which is the folder that the paths given to Play are relative
// to.
class Movie : public ::testing::Test, public Testing::RuntimeFixture {
protected:
    Movie() {
        RegisterVideoTypes(TypeRegistry::Global());
        AudioService::Install(runtime(), {AudioDevice::Loopback, "", 48000});
        InputService::Install(runtime());
        AddScene("Main", [](Scene&) {});
        runtime().Scenes().LoadScene("Main");
        Step();
        // Three pictures at ten a second last 0.3 seconds, the same as the sound, so both tracks
        // end together.
        std::vector<uint8_t> clip =
            Testing::EncodeClip({{Red, Blue}, {Green, Green}, {Blue, Red}}, 32, 32, frameRate, 0.3f);
        files.WriteAtomic("content/movies/opening.ogv", std::string(clip.begin(), clip.end()));
    }

    FullScreenMovie& Movies() { return FullScreenMovie::Get(); }
};

// The first step after Play shows picture 0 and the second picture 1, so the three steps that
// follow run past the end at 0.3 seconds.
TEST_F(Movie, AFilePlaysFromItsStartToItsEndAndThenLetsGo) {
    ASSERT_TRUE(Movies().Play("movies/opening.ogv", false));
    EXPECT_TRUE(Movies().IsPlaying());
    Step(1, 0.1);
    const TextureAsset* picture = Movies().Picture();
    ASSERT_NE(picture, nullptr);
    // Rows count from the bottom: of 32 rows, 28 lies in the top half and 3 in the bottom half,
    // both well away from the border between the colours.
    EXPECT_TRUE(Near(picture->GetImage().GetPixel(16, 28), Red)) << "the first picture's top half";
    EXPECT_TRUE(Near(picture->GetImage().GetPixel(16, 3), Blue));

    // A scene change does not end it, and a touch does not either unless asked.
    AddScene("Next", [](Scene&) {});
    runtime().Scenes().LoadScene("Next");
    InputService::Current()->Feed(InputEvent::Touch(InputEventKind::TouchDown, 1, {10, 10}));
    Step(1, 0.1);
    EXPECT_TRUE(Movies().IsPlaying());
    // Row 16 lies on the border of the two halves, which does no harm here because the second
    // picture is green in both.
    EXPECT_TRUE(Near(Movies().Picture()->GetImage().GetPixel(16, 16), Green));
    Step(3, 0.1);
    EXPECT_FALSE(Movies().IsPlaying()) << "three frames at ten a second last 0.3 seconds";
    EXPECT_EQ(Movies().Picture(), nullptr);

    ASSERT_TRUE(Movies().Play("movies/opening.ogv", false)) << "it plays again from the start";
    Step(1, 0.1);
    EXPECT_TRUE(Near(Movies().Picture()->GetImage().GetPixel(16, 28), Red));
}

TEST_F(Movie, ATouchEndsItWhenAskedAndAMissingOrDamagedFileFailsWithAnError) {
    ASSERT_TRUE(Movies().Play("movies/opening.ogv", true));
    Step(1, 0.1);
    InputService::Current()->Feed(InputEvent::Touch(InputEventKind::TouchDown, 1, {10, 10}));
    Step();
    EXPECT_FALSE(Movies().IsPlaying());

    // Each expected error is announced before the call that logs it.
    log.Expect(LogLevel::Error, "movies/missing.ogv");
    EXPECT_FALSE(Movies().Play("movies/missing.ogv", true));
    files.WriteAtomic("content/movies/broken.ogv", "not a video");
    log.Expect(LogLevel::Error, "movies/broken.ogv");
    EXPECT_FALSE(Movies().Play("movies/broken.ogv", true));
    EXPECT_FALSE(Movies().IsPlaying());
}

// The picture is scaled by the smaller of the two ratios and centred. For 32x32 on 64x32 the
// ratios are 2 and 1, so it keeps its size and the 32 spare columns split into 16 on each side. A
// picture without width gives an empty rectangle.
TEST(MoviePicture, FillsAsMuchOfTheScreenAsItsShapeAllows) {
    struct Case {
        Vector2Int picture;
        Vector2Int screen;
        Rect shown;
    };
    const Case cases[] = {
        {{32, 32}, {64, 32}, {16, 0, 32, 32}}, // bars at the sides
        {{64, 16}, {64, 32}, {0, 8, 64, 16}},  // bars above and below
        {{320, 180}, {1280, 720}, {0, 0, 1280, 720}},
        {{0, 10}, {64, 32}, {0, 0, 0, 0}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(FullScreenMovie::PictureRect(each.picture, each.screen), each.shown)
            << each.picture.x << "x" << each.picture.y << " on " << each.screen.x << "x" << each.screen.y;
    }
}

/// Holds the display, first among the test's bases, so that it outlives the runtime.
struct DisplayHolder {
    // Empty until SetUp opens it.
    std::optional<Display> display;
};

class MovieDrawing : public DisplayHolder, public Movie {
protected:
    // Runs after Movie's constructor, so the runtime and the clip are ready. The ASSERT macros
    // return from a void function, which lets them stop the test here but rules them out in a
    // constructor.
    void SetUp() override {
        // The shaders are copied from the source tree into the test's content before the display
        // is attached.
        for (const char* shader : {"unlit.glsl", "post.glsl"}) {
            std::string path = std::string("content/shaders/") + shader;
            files.WriteAtomic(path, SourceFile(path));
        }
        DisplaySettings settings;
        // Twice as wide as the square clip needs, so the picture fills columns 16 to 47 and leaves
        // a bar of 16 columns on each side.
        settings.size = {64, 32};
        settings.hidden = true;
        settings.videoDriver = "offscreen";
        std::string error;
        display = Display::Open(settings, error);
        ASSERT_TRUE(display) << error;
        ASSERT_TRUE(RenderService::Get().AttachDisplay(*display));
        SceneObject& object = SceneObject::Create("Camera");
        object.GetTransform().SetPosition({0, 0, -10});
        object.AddComponent<Camera>().backgroundColor = Navy;
    }
};

// Columns 4 and 60 fall in the bars, and column 32 is the middle of the picture. Four more steps
// carry the movie past its 0.3 seconds, after which the camera's Navy background replaces the
// black.
TEST_F(MovieDrawing, ThePictureCoversTheScreenOnBlack) {
    ASSERT_TRUE(Movies().Play("movies/opening.ogv", false));
    Step(1, 0.1);
    Image frame = ScreenCapture::Capture();
    ASSERT_EQ(frame.Width(), 64);
    EXPECT_TRUE(Near(frame.GetPixel(4, 16), Color::Black())) << "the bar at the left";
    EXPECT_TRUE(Near(frame.GetPixel(60, 16), Color::Black())) << "the bar at the right";
    EXPECT_TRUE(Near(frame.GetPixel(32, 28), Red)) << "the picture's top half, upright";
    EXPECT_TRUE(Near(frame.GetPixel(32, 3), Blue));
    Step(4, 0.1);
    frame = ScreenCapture::Capture();
    EXPECT_TRUE(Near(frame.GetPixel(4, 16), Navy)) << "once it has ended the scene shows again";
}

} // namespace
