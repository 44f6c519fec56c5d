// The immediate-mode pass: order and depth between callers, scoped tints, groups, textures, labels, keys
// and windows, read from what the pass would draw.

#include "platform/gui/gui.h"
#include "platform/gui/gui_pass.h"
#include "platform/input/input_service.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_service.h"
#include "platform/scene/scene_object.h"

#include "platform/text/fonts.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

using namespace Platform;

namespace {

/// Draws whatever its function says, from its `OnDrawGui`.
class Painter : public Component {
    DESCRIBED(Painter, Component)

public:
    // May be empty, in which case the component draws nothing.
    std::function<void()> draw;

protected:
    void OnDrawGui() override {
        if (draw) {
            draw();
        }
    }
};

void Painter::Describe(Type<Painter>&) {}
DEFINE_TYPE(Painter)

class GuiTest : public ::testing::Test {
protected:
    GuiTest() {
        // The pass reads the game's face from the content folder, where the build puts it.
        std::ifstream font(Testing::RegularFontPath, std::ios::binary);
        std::stringstream bytes;
        bytes << font.rdbuf();
        fixture.files.WriteAtomic("content/fonts/Mplus1-Regular.otf", bytes.str());
        // Points into the installed service and is used by the tests to feed events.
        input = &InputService::Install(fixture.runtime()).state;
        RenderService::Get().SetScreenSize({400, 300});
        // Runs after the drawing phase of each frame and replaces the earlier copy, so `drawn`
        // holds the last frame's quads in the order they are painted.
        fixture.runtime().AddSystem(FramePhase::AfterGui, [this] { drawn = GuiPass::Get().Ordered(); });
    }

    // The functions passed in often capture a test's local variables by reference, so frames may
    // be stepped just as long as those variables live.
    Painter& MakePainter(std::string name, std::function<void()> draw) {
        auto& painter = SceneObject::Create(std::move(name)).AddComponent<Painter>();
        painter.draw = std::move(draw);
        return painter;
    }

    /// The colours drawn this frame, back to front.
    std::vector<Color> Colors() const {
        std::vector<Color> colors;
        for (const GuiQuad& quad : drawn) {
            colors.push_back(quad.color);
        }
        return colors;
    }

    // Each call feeds one event and runs one frame, so a press and its release reach the windows
    // in separate frames. A point 60 from the top is fed as 300 - 60 = 240 from the bottom.
    void Touch(InputEventKind kind, Vector2 topLeft) {
        // Input counts from the bottom left; the pass from the top left of a 300 pixel tall screen.
        input->Feed(InputEvent::Touch(kind, 1, {topLeft.x, 300.0f - topLeft.y}));
        fixture.Step();
    }

    Testing::RuntimeFixture fixture;
    InputState* input = nullptr;
    std::vector<GuiQuad> drawn;
};

const Color Red{1, 0, 0, 1};
const Color Green{0, 1, 0, 1};
const Color Blue{0, 0, 1, 1};

TEST_F(GuiTest, CallOrderWithinACallerAndDepthBetweenCallers) {
    // Captured by reference, so changing it between steps moves the front caller without making a
    // new one.
    int frontDepth = 0;
    MakePainter("Back", [] {
        Gui::SetDepth(5);
        Gui::DrawRect({0, 0, 10, 10}, Red);
        Gui::DrawRect({0, 0, 10, 10}, Green);
    });
    MakePainter("Front", [&] {
        Gui::SetDepth(frontDepth);
        Gui::DrawRect({0, 0, 10, 10}, Blue);
    });
    fixture.Step();
    EXPECT_EQ(Colors(), (std::vector<Color>{Red, Green, Blue})) << "the deeper caller draws first";

    // 9 is deeper than the other caller's 5, so blue now goes behind red and green.
    frontDepth = 9;
    fixture.Step();
    EXPECT_EQ(Colors(), (std::vector<Color>{Blue, Red, Green}));

    frontDepth = 5;
    fixture.Step();
    EXPECT_EQ(Colors(), (std::vector<Color>{Red, Green, Blue})) << "equal depths keep the callers' order";
}

TEST_F(GuiTest, ATintReachesOnlyTheCallerThatSetIt) {
    MakePainter("Tinted", [] {
        // Drawn before the tint is set, so it stays white: a tint does not reach back to earlier
        // calls.
        Gui::DrawRect({0, 0, 10, 10}, Color::White());
        Gui::SetColor(Red);
        // The tint multiplies the colour: (1, 0, 0, 1) times (1, 1, 1, 0.5) gives half-transparent
        // red.
        Gui::DrawRect({0, 0, 10, 10}, Color{1, 1, 1, 0.5f});
    });
    MakePainter("Plain", [] { Gui::DrawRect({0, 0, 10, 10}, Color::White()); });
    fixture.Step();
    EXPECT_EQ(Colors(), (std::vector<Color>{Color::White(), Color{1, 0, 0, 0.5f}, Color::White()}));
    // The second frame shows whether the red left over at the end of the first one leaks into it.
    fixture.Step();
    EXPECT_EQ(Colors()[0], Color::White()) << "a caller's tint starts afresh each frame";
}

TEST_F(GuiTest, GroupsTranslateAndClip) {
    MakePainter("Grouped", [] {
        Gui::BeginGroup({100, 50, 40, 30});
        // Moves to 110, 60. The group ends at 100 + 40 = 140, so 30 of the 100 units of width
        // remain.
        Gui::DrawRect({10, 10, 100, 5}, Red);
        Gui::BeginGroup({20, 0, 100, 100});
        // Moves to 90, 55 and would reach 130, 95. Cut to the visible part of the inner group, it
        // keeps 120..130 × 55..80.
        Gui::DrawRect({-30, 5, 40, 40}, Green);
        // Lands at 170, 100, beyond the outer group's corner at 140, 80, so no quad is made at
        // all.
        Gui::DrawRect({50, 50, 5, 5}, Blue);
        Gui::EndGroup();
        Gui::EndGroup();
        // Were a group still open, this square would be shifted or clipped, so it checks that both
        // ends took effect.
        Gui::DrawRect({0, 0, 1, 1}, Red);
    });
    fixture.Step();
    ASSERT_EQ(drawn.size(), 3u) << "the blue square falls outside both groups";
    EXPECT_EQ(drawn[0].rect, (Rect{110, 60, 30, 5})) << "moved by the group and cut at its right edge";
    // The inner group starts at 120, 50 but only 120..140 × 50..80 of it is inside the outer one.
    EXPECT_EQ(drawn[1].rect, (Rect{120, 55, 10, 25}));
    EXPECT_EQ(drawn[2].rect, (Rect{0, 0, 1, 1})) << "closed groups no longer apply";
}

TEST_F(GuiTest, TexturesStretchFitOrShowCoordinatesFromTheBottomLeft) {
    // Twice as wide as tall, so that the three scalings give different results in a square.
    auto wide = TextureAsset::FromImage(Image(40, 20), "wide");
    MakePainter("Pictures", [&] {
        Gui::DrawTexture({0, 0, 100, 100}, *wide);
        Gui::DrawTexture({0, 0, 100, 100}, *wide, ImageScaling::ScaleToFit);
        Gui::DrawTexture({0, 0, 100, 100}, *wide, ImageScaling::ScaleAndCrop);
        Gui::DrawTextureWithCoords({0, 0, 10, 10}, *wide, {0.0f, 0.0f, 0.5f, 0.25f});
    });
    fixture.Step();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].rect, (Rect{0, 0, 100, 100}));
    // Fitted by its width: 100 wide and 50 tall, with the remaining 50 split above and below.
    EXPECT_EQ(drawn[1].rect, (Rect{0, 25, 100, 50}));
    EXPECT_EQ(drawn[2].rect, (Rect{0, 0, 100, 100}));
    // Cropping keeps the square whole and shows the middle half of the texture's width, from 0.25
    // to 0.75.
    EXPECT_NEAR(drawn[2].uv.x, 0.25f, 1e-5f);
    EXPECT_NEAR(drawn[2].uv.width, 0.5f, 1e-5f);
    // The pass's rows go down, so the quad's top edge shows the top of the coordinates.
    EXPECT_EQ(drawn[3].uv, (Rect{0.0f, 0.25f, 0.5f, -0.25f}));
}

TEST_F(GuiTest, LabelsShowTheirBackgroundWithoutTextAndMeasureOutsideThePass) {
    GuiStyle style;
    style.font = Testing::RegularFont();
    style.background = Blue;
    style.fontSize = 20;
    // Called before the first frame, when no pass is running.
    Vector2 measured = Gui::Measure("はい OK", style);
    EXPECT_GT(measured.x, 40.0f);
    EXPECT_GT(measured.y, 20.0f);
    MakePainter("Labels", [&] {
        Gui::Label({10, 10, 100, 30}, "", style);
        Gui::Label({10, 50, 200, 30}, "はい OK", style);
    });
    fixture.Step();
    // Two backgrounds and at least one glyph. The exact number of glyph quads is left open.
    ASSERT_GE(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].color, Blue);
    EXPECT_EQ(drawn[0].rect, (Rect{10, 10, 100, 30}));
    EXPECT_EQ(drawn[1].rect, (Rect{10, 50, 200, 30}));
    // Everything after the two backgrounds belongs to the second label, as the first has no text.
    for (size_t i = 2; i < drawn.size(); ++i) {
        EXPECT_TRUE(drawn[i].glyph);
        EXPECT_GE(drawn[i].rect.y, 50.0f + style.padding.y - 1.0f) << "glyphs hang below the top padding";
        // The label starts at 50 and is 30 tall.
        EXPECT_LE(drawn[i].rect.yMax(), 80.0f);
    }
}

TEST_F(GuiTest, EachKeyPressReachesOneCallerOnce) {
    std::vector<std::string> seen;
    MakePainter("First", [&] {
        if (Gui::KeyDown("space")) {
            seen.push_back("first");
        }
    });
    MakePainter("Second", [&] {
        if (Gui::KeyDown("space")) {
            seen.push_back("second");
        }
        if (Gui::KeyDown("a")) {
            seen.push_back("second a");
        }
    });
    // Both keys go down before a single frame. The first caller takes the space, so the second one
    // finds just the "a".
    input->Feed(InputEvent::Key(InputEventKind::KeyDown, "space"));
    input->Feed(InputEvent::Key(InputEventKind::KeyDown, "a"));
    fixture.Step();
    // No new input comes in, so a press still being reported in this frame would add a third
    // entry.
    fixture.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second a"}));
}

TEST_F(GuiTest, AWindowDragsByItsTitleAndStacksItsContents) {
    Rect window{50, 50, 200, 150};
    int presses = 0;
    std::vector<Rect> labelRects;
    MakePainter("Tool", [&] {
        // The returned rectangle is stored and passed in again in the next frame; that is how a
        // drag lasts.
        window = Gui::Window(7, window, "Tool", [&](GuiWindow& contents) {
            contents.Label("One");
            contents.Label("Two");
            if (contents.Button("Press")) {
                ++presses;
            }
        });
    });
    // This frame lays the window out, so that the button's position is known before anything
    // touches it.
    fixture.Step();
    ASSERT_GE(drawn.size(), 2u);

    // The button stacks under two labels; find it by its colour.
    Rect button{};
    for (const GuiQuad& quad : drawn) {
        if (quad.color == GuiStyle::ButtonStyle().background) {
            button = quad.rect;
        }
    }
    // The rectangle starts out empty, so this stops the test if no quad had the button's colour.
    ASSERT_GT(button.width, 0.0f);
    EXPECT_GT(button.y, window.y + 22.0f + 20.0f) << "below the title and the labels";
    Vector2 centre = button.center();
    // A press counts when the finger goes down and comes up on the button, over two frames.
    Touch(InputEventKind::TouchDown, centre);
    Touch(InputEventKind::TouchUp, centre);
    EXPECT_EQ(presses, 1);
    Touch(InputEventKind::TouchDown, centre);
    Touch(InputEventKind::TouchMove, {5, 5});
    Touch(InputEventKind::TouchUp, {5, 5});
    EXPECT_EQ(presses, 1) << "released away from the button";

    // Grabs the title 10, 10 inside the window and moves by 30, 40, which takes the corner from
    // 50, 50 to 80, 90. The result also shows that the earlier drag from the button did not move
    // the window.
    Touch(InputEventKind::TouchDown, {60, 60});
    Touch(InputEventKind::TouchMove, {90, 100});
    Touch(InputEventKind::TouchUp, {90, 100});
    EXPECT_EQ(window, (Rect{80, 90, 200, 150})) << "dragged by the title bar";
}

TEST_F(GuiTest, AWindowTooShortForItsContentsGrowsToHoldThem) {
    Rect given{10, 10, 200, 21};
    Rect shown{};
    MakePainter("Status", [&] {
        // `given` is passed unchanged in each frame and `shown` is not fed back, so the growth has
        // to come from the window itself.
        shown = Gui::Window(3, given, "Status", [](GuiWindow& contents) {
            contents.Label("One");
            contents.Label("Two");
            contents.Button("Three");
        });
    });
    fixture.Step();
    // The checks look at this second frame, so a height learnt while laying out the first one may
    // be used.
    fixture.Step();
    Rect button{};
    for (const GuiQuad& quad : drawn) {
        if (quad.color == GuiStyle::ButtonStyle().background) {
            button = quad.rect;
        }
    }
    ASSERT_GT(button.height, 0.0f);
    EXPECT_GE(shown.y + shown.height, button.y + button.height) << "the box reaches below its last row";
    // Growing changes the height and leaves the width as given.
    EXPECT_EQ(shown.width, 200.0f);
}

} // namespace
