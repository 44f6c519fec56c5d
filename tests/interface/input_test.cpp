/*
 * Drives the player input component one frame at a time and checks what gameplay code reads back
 * from it. Mouse, key and touch events are fed to the device and read after a step, while
 * simulated buttons and delegates go straight to the component. The save-string and cursor-icon
 * checks work on plain objects, and the save-string one needs no running engine.
 */
#include "interface/cursor/cursor_icon.h"
#include "interface/input/active_input.h"
#include "interface_fixture.h"
#include "save/main_data.h"

namespace {

using Testing::InterfaceFixture;
using Tovel::MouseState;

class InputTest : public InterfaceFixture {
protected:
    // The base fixture sets up a touch-screen game, so the mouse tests need this switch made
    // before any click is fed.
    InputTest() { settings.inputMethod = Tovel::InputMethod::MouseAndKeyboard; }

    /// Presses and releases the left button within one frame of `seconds`, and answers the click state.
    MouseState ClickAfter(double seconds) {
        Device().Feed(Platform::InputEvent::Mouse(Platform::InputEventKind::MouseDown,
                                                  Platform::MouseButton::Left, {100.0f, 100.0f}));
        Device().Feed(Platform::InputEvent::Mouse(Platform::InputEventKind::MouseUp,
                                                  Platform::MouseButton::Left, {100.0f, 100.0f}));
        // Both events are queued before this single step, so press and release are handled in the
        // same frame.
        game.Step(1, seconds);
        return input->GetMouseState(false);
    }
};

TEST_F(InputTest, SecondPressIsDoubleIgnoredOrSingleByItsDelay) {
    struct Case {
        // Unscaled seconds between the two clicks. At the rates below, clickTime runs out after
        // 0.3 / 4 = 0.075 s and doubleClickTime after 1.0 / 4 = 0.25 s. A gap of 0.05 falls inside
        // the first and is ignored, 0.1 falls between them and is a double click, and 0.3 is past
        // both and counts as a new single click.
        double gap;
        MouseState second;
    };
    // clickTime falls by 4 x unscaled time from 0.3, doubleClickTime from 1.0.
    const Case cases[] = {
        {0.1, MouseState::DoubleClick}, {0.05, MouseState::Normal}, {0.3, MouseState::SingleClick}};
    for (const Case& c : cases) {
        // Lets the timers left by the previous case run out, so that the next click starts as a
        // single one.
        game.Step(30);
        ASSERT_EQ(ClickAfter(1.0 / 60.0), MouseState::SingleClick);
        // ClickAfter steps one frame of 1/60 s itself, so that much is taken off here to make the
        // whole gap come out as c.gap.
        game.Step(1, c.gap - 1.0 / 60.0);
        EXPECT_EQ(ClickAfter(1.0 / 60.0), c.second) << "gap " << c.gap;
    }
}

TEST_F(InputTest, SimulatedPressIsSeenOnceAndEmptyNamesDoNothing) {
    input->SimulateInputButton("");
    EXPECT_FALSE(input->InputAnyKey());
    input->SimulateInputButton("Skip");
    EXPECT_TRUE(input->InputGetButtonDown("Skip"));
    // The first read of the press uses it up, so a second read in the same frame is false, while
    // the held state below still answers true.
    EXPECT_FALSE(input->InputGetButtonDown("Skip"));
    EXPECT_TRUE(input->InputGetButton("Skip"));
    game.Step(10);
    EXPECT_FALSE(input->InputGetButton("Skip"));
}

TEST_F(InputTest, UndefinedButtonReadsUpAndWarnsOncePerName) {
    // The fixture assumes every name is defined. With that off, a name absent from the map below
    // is reported instead.
    settings.assumeInputsDefined = false;
    Device().Map().SetEntries({Platform::InputAxis{.name = "InteractionA", .positiveKey = "space"},
                               Platform::InputAxis{.name = "InteractionB"},
                               Platform::InputAxis{.name = "ToggleCursor"}});
    game.log.Expect(Platform::LogLevel::Warning, "Cannot find Input button 'EndCutscene'");
    game.log.Expect(Platform::LogLevel::Warning, "Cannot find Input button 'SkipSpeech'");
    // The same two names are asked for in three frames, yet one warning for each is expected.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(input->InputGetButtonDown("EndCutscene"));
        EXPECT_FALSE(input->InputGetButtonDown("SkipSpeech"));
        EXPECT_FLOAT_EQ(input->InputGetAxis("Horizontal"), 0.0f) << "an axis reads 0 silently";
        game.Step();
    }
    Device().Feed(Platform::InputEvent::Key(Platform::InputEventKind::KeyDown, "space"));
    game.Step();
    EXPECT_TRUE(input->InputGetButtonDown("InteractionA")) << "a defined name reads the map";
}

TEST_F(InputTest, TimeScaleIgnoresZeroAndFollowsItsCurve) {
    // A scale of zero is dropped, so the value stays at 1; the half-speed call after it also
    // reaches the engine's clock.
    input->SetTimeScale(0.0f);
    EXPECT_FLOAT_EQ(input->timeScale, 1.0f);
    input->SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(game.runtime().time.timeScale, 0.5f);
}

TEST_F(InputTest, TouchDeltaOfATouchWithNoTimeIsRaw) {
    settings.inputMethod = Tovel::InputMethod::TouchScreen;
    TouchDown({10.0f, 10.0f});
    game.Step();
    EXPECT_EQ(input->InputTouchDeltaPosition(0), Platform::Vector2(0.0f));
    // Only one finger is down, so index 3 has no touch behind it and reads as cancelled.
    EXPECT_EQ(input->InputTouchPhase(3), Tovel::TouchPhaseState::Canceled);
}

TEST_F(InputTest, FreeAimEasesTowardsItsInputUnlessSmoothingIsOff) {
    // The delegate answers a constant full push to the right, so any difference in the aim comes
    // from the smoothing alone.
    input->InputGetFreeAimDelegate = [](bool, float) {
        return Platform::Vector2(1.0f, 0.0f);
    };
    settings.freeAimSmoothSpeed = 0.0f;
    game.Step(1, 0.1);
    EXPECT_EQ(input->GetFreeAim(), Platform::Vector2(1.0f, 0.0f));

    // The aim stands at 1 here, and the partway check below can hold only if it starts lower
    // again, so this call comes before the smoothed frame.
    input->SetInGameCursorState(false);
    settings.freeAimSmoothSpeed = 5.0f;
    game.Step(1, 0.1);
    float first = input->GetFreeAim().x;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 1.0f) << "partway there after one frame";
    game.Step(10, 0.1);
    EXPECT_FLOAT_EQ(input->GetFreeAim().x, 1.0f);
}

TEST(ActiveInputData, SavesStatesAndSkipsDamagedEntries) {
    std::vector<Tovel::ActiveInput> inputs(2);
    inputs[0].ID = 1;
    inputs[0].inputName = "Map";
    inputs[0].SetEnabled(true);
    inputs[1].ID = 2;
    EXPECT_EQ(Tovel::ActiveInput::CreateSaveData(inputs), "1:1|2:0");
    // Three entries, one good: 2:1 turns input 2 on, 9:0 matches no input, and the last has an ID
    // but no state, so input 1 must keep the state it had.
    Tovel::ActiveInput::LoadSaveData(inputs, "2:1|9:0|1");
    EXPECT_TRUE(inputs[1].IsEnabled());
    EXPECT_TRUE(inputs[0].IsEnabled());
    EXPECT_EQ(Tovel::ActiveInput::CreateSaveData({}), "");
}

class CursorIconTest : public InterfaceFixture {};

TEST_F(CursorIconTest, AnimatedSheetStaysInsideItsTexture) {
    Tovel::CursorIconBase icon;
    icon.isAnimated = true;
    icon.numFrames = 4;
    icon.numCols = 2;
    icon.numRows = 2;
    game.Step(1, 0.5);
    Tovel::TextureRect rect = icon.GetAnimatedRect();
    // A cell of a 2 by 2 sheet is half the texture wide and half high, and the first one sits at
    // the origin.
    EXPECT_EQ(rect, (Tovel::TextureRect{0.0f, 0.0f, 0.5f, 0.5f}));

    Tovel::CursorIconBase broken;
    broken.isAnimated = true;
    broken.numFrames = 3;
    // With no columns or rows there is no cell size to divide by, yet each rectangle must still
    // lie within 0 to 1.
    broken.numCols = 0;
    broken.numRows = 0;
    broken.endAnimOnLastFrame = true;
    for (int i = 0; i < 10; ++i) {
        Tovel::TextureRect frame = broken.GetAnimatedRect();
        EXPECT_GE(frame.x, 0.0f);
        EXPECT_LE(frame.x + frame.width, 1.0f);
    }
    // Three frames have indexes 0 to 2, and ending on the last one holds the index at 2 however
    // many more calls follow.
    EXPECT_FLOAT_EQ(broken.frameIndex, 2.0f);
}

} // namespace

namespace {

TEST_F(InputTest, SaveDataKeepsTheTimeScaleAndTheCursorToggle) {
    Tovel::MainData saved;
    input->SetTimeScale(0.5f);
    input->canKeyboardControlMenusDuringGameplay = true;
    input->SaveMainData(saved);
    EXPECT_EQ(saved.activeArrows, 0);
    // The live values are moved away from the saved ones, so only a load that restores them can
    // pass the checks below.
    input->SetTimeScale(1.0f);
    input->canKeyboardControlMenusDuringGameplay = false;
    // Nothing in this test turned the in-game cursor on, so the saved value is set by hand and
    // loading has to apply it.
    saved.toggleCursorState = 1;
    input->LoadMainData(saved);
    EXPECT_FLOAT_EQ(input->timeScale, 0.5f);
    EXPECT_FLOAT_EQ(game.runtime().time.timeScale, 1.0f) << "loading leaves the engine's scale alone";
    EXPECT_TRUE(input->canKeyboardControlMenusDuringGameplay);
    EXPECT_TRUE(input->GetInGameCursorState());
}

} // namespace
