// Canvases drawing real pixels through an offscreen display, over what the cameras drew.

#include "platform/gui/gui.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_service.h"
#include "platform/render/screen_capture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"
#include "platform/text/glyph_atlas.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"

#include "platform/text/fonts.h"
#include "ui_fixture.h"

#include <fstream>
#include <sstream>

using namespace Platform;

namespace {

// The pixel positions in the tests below are worked out for this size, so changing it means
// working them out again.
constexpr Vector2Int ScreenSize{240, 160};
const Color Navy{0.1f, 0.1f, 0.3f, 1.0f};
const Color Red{1, 0, 0, 1};
const Color Green{0, 1, 0, 1};

// Compares red, green and blue and leaves alpha out. The default tolerance is a little under 8
// steps of an 8-bit channel, which leaves room for rounding on the way through the display.
bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

// Reads in binary so that fonts come through byte for byte. A file that cannot be opened gives an
// empty string, not an error, so a wrong path shows up later, where the content is used.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string ReadSourceFile(const std::string& relative) {
    return ReadFile(std::string(QUORRIN_SOURCE_DIR) + "/" + relative);
}

// Does nothing unless the environment variable names a folder. The folder must exist already,
// since opening a file stream does not create it, and a failed write is not reported.
void WriteScreenshot(const Image& frame, const char* name) {
    if (const char* folder = std::getenv("QUORRIN_SCREENSHOT_DIR")) {
        std::vector<uint8_t> png = frame.EncodePng();
        std::ofstream(std::string(folder) + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
}

/// Draws in the immediate-mode pass from its `OnDrawGui`.
class Overlay : public Component {
    DESCRIBED(Overlay, Component)

protected:
    void OnDrawGui() override {
        Gui::DrawRect({0, 0, 20, 20}, {0, 0, 1, 1});
        Gui::DrawLine({30, 10}, {90, 10}, 4.0f, {1, 1, 0, 1});
        // The window's rectangle goes in and the returned one is stored for the next frame, so a
        // position the pass changes is carried on.
        window = Gui::Window(1, window, "デバッグ", [](GuiWindow& contents) {
            contents.Label("Frame 12");
            contents.Button("Reset");
        });
    }

private:
    Rect window{120, 70, 110, 85};
};

void Overlay::Describe(Type<Overlay>&) {}
DEFINE_TYPE(Overlay)

/// Holds the display, first among the test's bases, so it outlives the runtime and the pictures on it.
struct DisplayHolder {
    // Empty until SetUp opens the display, which can fail and then leaves it empty with a message
    // in error.
    std::optional<Display> display;
};

// Bases are destroyed in the reverse of their listed order, after the class's own members: picture
// goes first, then UiTest with its runtime, then the display. Swapping the bases would close the
// display while the runtime still stands.
class CanvasDrawing : public DisplayHolder, public Testing::UiTest {
protected:
    void SetUp() override {
        // The same relative path serves twice: to read the real shader from the source tree and to
        // place it among the fixture's files, where the runtime's content lies.
        for (const char* shader : {"unlit.glsl", "post.glsl"}) {
            std::string path = std::string("content/shaders/") + shader;
            fixture.files.WriteAtomic(path, ReadSourceFile(path));
        }
        DisplaySettings settings;
        settings.size = ScreenSize;
        settings.hidden = true;
        settings.videoDriver = "offscreen";
        std::string error;
        display = Display::Open(settings, error);
        ASSERT_TRUE(display) << error;
        // The shader files are in place before the render service is given the display. A failed
        // assertion here ends SetUp, and the test body is then skipped.
        ASSERT_TRUE(RenderService::Get().AttachDisplay(*display));
        fixture.files.WriteAtomic("content/fonts/Mplus1-Regular.otf", ReadFile(Testing::RegularFontPath));
        UiService::Get().defaultFont = Testing::RegularFont();
        UiService::Get().defaultBoldFont = Testing::BoldFont();

        SceneObject& object = SceneObject::Create("Camera");
        object.GetTransform().SetPosition({0, 0, -10});
        auto& camera = object.AddComponent<Camera>();
        // Navy differs clearly from the colours the tests paint with, so a navy pixel means that
        // no canvas drew there.
        camera.backgroundColor = Navy;
    }

    // Runs one whole frame before capturing, so changes made to the scene beforehand are in the
    // picture. Fed input is handled in that same step.
    Image Frame() {
        fixture.Step();
        return ScreenCapture::Capture();
    }

    /// A 4 × 4 picture: red with a green middle, for a sliced image's corners and centre.
    std::unique_ptr<Sprite> FramedSprite() {
        Image image(4, 4, Red);
        image.SetPixel(1, 1, Green);
        image.SetPixel(2, 1, Green);
        image.SetPixel(1, 2, Green);
        image.SetPixel(2, 2, Green);
        // The fixture owns the texture and the sprite is handed its address. A second call would
        // replace picture and free the texture the first sprite was given, so a test calls this
        // once.
        picture = TextureAsset::FromImage(image, "framed");
        // Point sampling keeps the red and green apart when four pixels are stretched over many;
        // blending would tint the pixels being compared.
        picture->filter = FilterMode::Point;
        auto sprite = std::make_unique<Sprite>();
        sprite->texture = picture.get();
        return sprite;
    }

    std::unique_ptr<TextureAsset> picture;
};

TEST_F(CanvasDrawing, ACanvasWithImagesAndTextDrawsOverTheCamerasInFewCalls) {
    std::unique_ptr<Sprite> framed = FramedSprite();
    SceneObject& canvas = MakeCanvas();
    UiImage& panel = MakeImage(canvas, "Panel", {10, 10, 220, 140});
    panel.color = {0.9f, 0.9f, 0.85f, 1.0f};
    UiImage& sliced = MakeImage(canvas, "Sliced", {20, 90, 80, 50});
    sliced.sprite = framed.get();
    sliced.type = ImageType::Sliced;
    // One picture pixel on each side is border. At 8 units each, the red frame of this 80 by 50
    // image covers 20..28 and 92..100 across, and 90..98 and 132..140 up.
    sliced.border = {1, 1, 1, 1};
    sliced.pixelsPerUnit = 8.0f;
    UiImage& bar = MakeImage(canvas, "Bar", {120, 90, 100, 20});
    bar.color = Green;
    bar.type = ImageType::Filled;
    // A quarter of the 100 units from 120 fills 120..145, so the pixel at 140 is green and the one
    // at 150 shows the panel.
    bar.fillAmount = 0.25f;
    auto& label = MakeRect(canvas, "Label", {20, 20, 200, 60}).Owner().AddComponent<UiText>();
    // The byte 0xff cannot occur in valid UTF-8. It sits amid Latin, bold and Japanese text to
    // show that a malformed byte does not stop the label from drawing.
    label.text = "Hello <b>世界</b>\xff!";
    label.fontSize = 28;
    label.color = {0.05f, 0.05f, 0.05f, 1.0f};
    SceneObject& window = MakeRect(canvas, "Window", {150, 20, 60, 40}).Owner();
    window.AddComponent<Mask>().showMaskGraphic = false;
    // The rectangle counts from the window's corner, so the image lies at 120..240 by 40..120 on
    // screen and reaches past the window on the left, right and top. What remains visible is
    // 150..210 by 40..60.
    UiImage& clipped = MakeImage(window, "Clipped", {-30, 20, 120, 80});
    clipped.color = Red;

    Image frame = Frame();
    WriteScreenshot(frame, "canvas.png");
    EXPECT_TRUE(Near(frame.GetPixel(3, 3), Navy)) << "the camera's picture shows around the panel";
    EXPECT_TRUE(Near(frame.GetPixel(15, 15), panel.color));
    // The sliced image keeps its one-pixel corners at eight units each and stretches its green middle.
    EXPECT_TRUE(Near(frame.GetPixel(23, 93), Red));
    EXPECT_TRUE(Near(frame.GetPixel(60, 115), Green));
    EXPECT_TRUE(Near(frame.GetPixel(96, 136), Red));
    EXPECT_TRUE(Near(frame.GetPixel(140, 100), Green)) << "the first quarter of the bar is filled";
    EXPECT_TRUE(Near(frame.GetPixel(150, 100), panel.color));
    // The mask shows only the part of its child inside the window at 150..210 × 20..60.
    EXPECT_TRUE(Near(frame.GetPixel(160, 50), Red));
    EXPECT_TRUE(Near(frame.GetPixel(145, 50), panel.color));
    EXPECT_TRUE(Near(frame.GetPixel(160, 65), panel.color));
    int ink = 0;
    for (int y = 20; y < 80; ++y) {
        for (int x = 20; x < 145; ++x) {
            // Dark glyphs have a red value near 0.05 and the panel 0.9. Green has no red either
            // and would count as ink, so the rows stop at 80, below the bar and the sliced image.
            ink += frame.GetPixel(x, y).r < 0.3f ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 200) << "the text drew dark glyphs on the panel";
    // The panel and the bar share a call though the sliced picture paints between them; the sliced picture
    // and the glyphs take one each, and the red square, which covers glyphs, one more.
    EXPECT_EQ(UiService::Get().LastStats().drawCalls, 4);
}

TEST_F(CanvasDrawing, AClearImageIsLeftOutOfTheDrawing) {
    std::unique_ptr<Sprite> framed = FramedSprite();
    SceneObject& canvas = MakeCanvas();
    UiImage& panel = MakeImage(canvas, "Panel", {10, 10, 100, 100});
    panel.color = Green;
    UiImage& waiting = MakeImage(canvas, "Waiting", {20, 20, 80, 80});
    // With a texture of its own, this image would need a second draw call if it were drawn at all.
    waiting.sprite = framed.get();
    waiting.color = {1, 1, 1, 0};

    Image frame = Frame();
    EXPECT_TRUE(Near(frame.GetPixel(25, 25), Green));
    // A fully clear image leaves the pixels unchanged even when it is drawn, so the colour check
    // alone proves nothing; the call count tells the two apart.
    EXPECT_EQ(UiService::Get().LastStats().drawCalls, 1) << "the clear picture takes no call of its own";
}

TEST_F(CanvasDrawing, LaterSiblingsAndHigherCanvasesPaintOver) {
    SceneObject& back = MakeCanvas("Back", 0);
    SceneObject& front = MakeCanvas("Front", 1);
    // The front canvas gets its image first, so painting in order of creation would put red on top
    // at (25, 25).
    MakeImage(front, "Top", {0, 0, 50, 50}).color = Green;
    MakeImage(back, "First", {0, 0, 100, 100}).color = Red;
    // The two squares overlap at 50..100 both ways. The pixel (75, 75) lies in the overlap and
    // must show the later sibling, while (75, 25) lies in the first square alone.
    MakeImage(back, "Second", {50, 50, 100, 100}).color = Green;
    auto& faded = MakeRect(back, "Faded", {150, 0, 50, 50}).Owner();
    faded.AddComponent<UiImage>().color = Red;
    faded.AddComponent<CanvasGroup>().alpha = 0.5f;

    Image frame = Frame();
    EXPECT_TRUE(Near(frame.GetPixel(25, 25), Green));
    EXPECT_TRUE(Near(frame.GetPixel(75, 25), Red));
    EXPECT_TRUE(Near(frame.GetPixel(75, 75), Green));
    Color half = frame.GetPixel(175, 25);
    // Half of red's 1.0 plus half of navy's 0.1 gives 0.55: the group's alpha blends its image
    // with the camera's picture.
    EXPECT_NEAR(half.r, 0.5f * 1.0f + 0.5f * Navy.r, 0.03f);
}

TEST_F(CanvasDrawing, ACameraCanvasDrawsThroughItsCamera) {
    auto* camera = Runtime::Current().FindComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 10.0f;
    SceneObject& canvas = MakeCanvas();
    // The canvas now lies on a plane 5 in front of the camera and is fitted to its view, so canvas
    // units still match screen pixels and the image covers 0..60 by 0..40.
    canvas.GetComponent<Canvas>()->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas.GetComponent<Canvas>()->worldCamera = camera;
    canvas.GetComponent<Canvas>()->planeDistance = 5.0f;
    UiImage& image = MakeImage(canvas, "Image", {0, 0, 60, 40});
    image.color = Green;
    Image frame = Frame();
    EXPECT_TRUE(Near(frame.GetPixel(30, 20), Green));
    EXPECT_TRUE(Near(frame.GetPixel(70, 50), Navy));
    // Hit testing has to follow the same camera as the drawing, so the points that were just
    // compared by colour are asked about again.
    EXPECT_TRUE(image.GetRectTransform()->ContainsScreenPoint({30, 20}));
    EXPECT_FALSE(image.GetRectTransform()->ContainsScreenPoint({70, 50}));
}

// A canvas in the world is a flat thing in the picture, like a sign painted on a wall: it sorts among the
// sprites by its order, over the wall behind it and under a figure that stands before it.
TEST_F(CanvasDrawing, ACanvasInTheWorldSortsAmongTheSpritesByItsOrder) {
    auto* camera = Runtime::Current().FindComponent<Camera>();
    camera->orthographic = true;
    // The orthographic size is half the height of the view: 80 for a screen of 160 pixels, which
    // makes one world unit one pixel.
    camera->orthographicSize = ScreenSize.y / 2.0f;
    std::unique_ptr<TextureAsset> white = TextureAsset::FromImage(Image(1, 1, Color::White()), "white");
    Sprite square;
    square.texture = white.get();
    // One pixel at one pixel per unit makes a square one unit wide, so the scale that place sets
    // is its size in pixels.
    square.pixelsPerUnit = 1.0f;
    auto place = [&](const char* name, Vector2 middle, float size, Color color, int order) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition({middle.x, middle.y, 0.0f});
        object.GetTransform().SetLocalScale({size, size, 1.0f});
        auto& drawn = object.AddComponent<SpriteRenderer>();
        drawn.sprite = &square;
        drawn.color = color;
        drawn.sortingOrder = order;
    };
    // On screen the wall covers 20..220 across and the full height, the figure 140..180 by 60..100
    // and the sign 70..170 by 50..110. With orders 1, 10 and 2, the sign comes between the other
    // two where all three overlap, as at (160, 80).
    place("Wall", {0.0f, 0.0f}, 200.0f, Red, 1);
    place("Figure", {40.0f, 0.0f}, 40.0f, {0, 0, 1, 1}, 10);
    SceneObject& sign = MakeCanvas("Sign", 2);
    sign.GetComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
    sign.GetComponent<RectTransform>()->sizeDelta = {100.0f, 60.0f};
    // Made as a screen's canvas, it filled the screen about its middle: it is moved into the world.
    sign.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    MakeImage(sign, "Face", {0, 0, 100, 60}).color = Green;

    // The camera's middle, the world's origin, is the screen's (120, 80).
    Image frame = Frame();
    EXPECT_TRUE(Near(frame.GetPixel(80, 80), Green)) << "the sign stands over the wall";
    EXPECT_TRUE(Near(frame.GetPixel(160, 80), {0, 0, 1, 1})) << "the figure stands before the sign";
    EXPECT_TRUE(Near(frame.GetPixel(120, 140), Red)) << "the wall shows round the sign";
}

TEST_F(CanvasDrawing, AScaledMenuListsButtonsInAMaskedScrollView) {
    MakeEventSystem();
    SceneObject& canvas = MakeCanvas("Menu");
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {480.0f, 320.0f};
    // The screen is half the reference, so every canvas unit is half a pixel.
    RectTransform& view = MakeRect(canvas, "View", {40, 20, 400, 280});
    view.Owner().AddComponent<UiImage>().color = {0.2f, 0.2f, 0.25f, 1.0f};
    view.Owner().AddComponent<Mask>();
    auto& scroll = view.Owner().AddComponent<ScrollRect>();
    scroll.horizontal = false;
    RectTransform& list = MakeRect(view.Owner(), "List", {});
    // Both anchors sit on the view's top edge and the pivot on the list's own top, so the list
    // takes the view's width and grows downwards as its height is set.
    list.anchorMin = {0.0f, 1.0f};
    list.anchorMax = {1.0f, 1.0f};
    list.pivot = {0.5f, 1.0f};
    list.sizeDelta = {0.0f, 0.0f};
    auto& stack = list.Owner().AddComponent<VerticalLayoutGroup>();
    stack.padding = {10, 10, 10, 10};
    stack.spacing = 8.0f;
    // The height starts at 0 and is taken from what the layout group asks for, which lets the list
    // follow the number of entries.
    list.Owner().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    scroll.content = &list;
    const char* entries[] = {"つづきから", "New game", "設定 Settings", "おまけ", "Credits", "終了"};
    for (const char* entry : entries) {
        // The height of 56 counts in the layout; the width of 0 is replaced by the group, which
        // widens each entry to the list less its padding.
        RectTransform& item = MakeRect(list.Owner(), entry, {0, 0, 0, 56});
        item.Owner().AddComponent<UiImage>().color = {0.85f, 0.8f, 0.7f, 1.0f};
        item.Owner().AddComponent<Button>();
        auto& label = MakeRect(item.Owner(), "Label", {}).Owner().AddComponent<UiText>();
        label.GetRectTransform()->Stretch();
        label.text = entry;
        label.fontSize = 30;
        label.alignment = TextAnchor::MiddleCenter;
        label.color = {0.1f, 0.08f, 0.05f, 1.0f};
        // With the label out of the way of hits, the touch lands on the button's own image.
        label.raycastTarget = false;
    }
    fixture.Step();
    // The sum is 396 units against a view of 280, so the lower entries run past the view and give
    // the mask something to cut.
    EXPECT_FLOAT_EQ(list.GetRect().height, 10.0f + 6 * 56.0f + 5 * 8.0f + 10.0f);
    // Press the second entry and hold it, to see its pressed tint.
    Touch(InputEventKind::TouchDown, {120.0f, 160.0f - (20.0f + 10.0f + 56.0f + 8.0f + 28.0f) * 0.5f});
    Image frame = Frame();
    WriteScreenshot(frame, "menu.png");
    // Both samples are taken near the entries' left edge, clear of the centred text. At 20 and 52
    // pixels from the top they fall within the first entry's 15..43 and the second's 47..75.
    Color first = frame.GetPixel(30, 160 - 20);
    Color pressed = frame.GetPixel(30, 160 - 52);
    EXPECT_TRUE(Near(first, {0.85f, 0.8f, 0.7f, 1.0f})) << "the first entry at the top of the view";
    EXPECT_LT(pressed.r, first.r - 0.1f) << "the held entry shows its pressed tint";
    // The view spans 10..150 pixels up; the list goes on below it, cut by the mask.
    EXPECT_TRUE(Near(frame.GetPixel(30, 5), Navy)) << "nothing drawn outside the view";
    EXPECT_TRUE(Near(frame.GetPixel(10, 80), Navy));
}

TEST_F(CanvasDrawing, TheImmediateModePassDrawsFromTheTopLeftOverEveryCanvas) {
    SceneObject& canvas = MakeCanvas("Top", 100);
    // The cover fills the screen on a canvas of order 100, so anything else in the picture must
    // have been drawn after the canvases.
    MakeImage(canvas, "Cover", {0, 0, 240, 160}).color = Red;
    SceneObject::Create("Overlay").AddComponent<Overlay>();
    Image frame = Frame();
    WriteScreenshot(frame, "gui.png");
    // Rows of the picture count from the bottom: the pass's top 20 rows are 140..159.
    EXPECT_TRUE(Near(frame.GetPixel(5, 155), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(frame.GetPixel(5, 135), Red));
    // Row 150 is 9 rows below the top, inside the line's 8..12: it is 4 thick about y 10. Row 140
    // is 19 rows down, clear of it.
    EXPECT_TRUE(Near(frame.GetPixel(60, 150), {1, 1, 0, 1})) << "the line";
    EXPECT_TRUE(Near(frame.GetPixel(60, 140), Red));
}

} // namespace
