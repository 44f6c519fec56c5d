/*
 * Checks how InputState gathers fed events into frames of touches, mouse, keys, text and wheel,
 * and how it runs the on-screen keyboard and the cursor requests. Events wait until BeginFrame,
 * which the fixture's Frame calls with a clock that moves 0.1 s at a time. Down and up edges,
 * typed text and wheel movement last one frame, while held keys and touches carry over. Mouse and
 * touch also stand in for each other: the left button can act as a finger, and the first finger
 * drives the mouse.
 */
#include "platform/input/input_state.h"

#include "support/log_guard.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

/// Drives an input state frame by frame, a tenth of a second apart.
class InputFrames : public ::testing::Test {
protected:
    void Frame() {
        // The first frame begins at 0.0 and the n-th at (n - 1) x 0.1, which is how the durations
        // in the tests below are worked out.
        input.BeginFrame(time);
        time += 0.1;
    }
    void Finger(InputEventKind kind, int64_t pointer, Vector2 position) {
        input.Feed(InputEvent::Touch(kind, pointer, position));
    }
    void Mouse(InputEventKind kind, MouseButton button, Vector2 position) {
        input.Feed(InputEvent::Mouse(kind, button, position));
    }
    void Key(InputEventKind kind, const char* name) { input.Feed(InputEvent::Key(kind, name)); }
    // The count check does not stop the test when it fails. Reading touch 0 is still allowed then,
    // since a missing touch reads as a default one.
    Touch Only() {
        EXPECT_EQ(input.TouchCount(), 1);
        return input.GetTouch(0);
    }

    Testing::LogGuard log;
    InputState input;
    double time = 0.0;
};

TEST_F(InputFrames, ATouchGoesThroughItsPhasesAndStaysOneFrameAsEnded) {
    // 7 is the pointer number of the event source. The touch gets an id of its own, counted from
    // 0.
    Finger(InputEventKind::TouchDown, 7, {10, 20});
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    EXPECT_EQ(Only().id, 0);
    EXPECT_EQ(Only().delta, Vector2(0.0f));

    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Stationary);

    // The delta is the new position less the old: (13 - 10, 16 - 20) = (3, -4). The touch began at
    // 0.0 and this frame is at 0.2; the stationary frame between them does not restart the count.
    Finger(InputEventKind::TouchMove, 7, {13, 16});
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Moved);
    EXPECT_EQ(Only().position, Vector2(13, 16));
    EXPECT_EQ(Only().delta, Vector2(3, -4));
    EXPECT_NEAR(Only().deltaTime, 0.2f, 1e-6f) << "seconds since it last changed, the Began frame";

    // The lift brings a new position too, and its last bit of movement, 14 - 13 = 1, still shows
    // in the Ended frame.
    Finger(InputEventKind::TouchUp, 7, {14, 16});
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    EXPECT_EQ(Only().delta, Vector2(1, 0));

    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputFrames, ADownAndUpInOneFrameShowsBeganThenEnded) {
    // Touch, mouse button and key follow the same rule: when both edges arrive before one frame,
    // the second waits for the next frame. Button 1 in the queries is the right one.
    Finger(InputEventKind::TouchDown, 1, {5, 5});
    Finger(InputEventKind::TouchUp, 1, {5, 5});
    Mouse(InputEventKind::MouseDown, MouseButton::Right, {5, 5});
    Mouse(InputEventKind::MouseUp, MouseButton::Right, {5, 5});
    Key(InputEventKind::KeyDown, "space");
    Key(InputEventKind::KeyUp, "space");
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetMouseButtonUp(1));
    EXPECT_TRUE(input.GetKeyDown("space"));
    EXPECT_TRUE(input.GetKey("space"));

    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_TRUE(input.GetKeyUp("space"));
    EXPECT_FALSE(input.GetKey("space"));

    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.GetMouseButtonUp(1));
    EXPECT_FALSE(input.GetKeyUp("space"));
}

TEST_F(InputFrames, TheLeftMouseButtonIsFingerZeroUntilARealTouchArrives) {
    Mouse(InputEventKind::MouseDown, MouseButton::Right, {1, 1});
    Frame();
    EXPECT_EQ(input.TouchCount(), 0) << "only the left button is a finger";

    Mouse(InputEventKind::MouseDown, MouseButton::Left, {40, 30});
    Frame();
    EXPECT_EQ(Only().id, 0);
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(0));

    input.Feed(InputEvent::MouseMoved({50, 30}, {10, 0}));
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Moved);
    EXPECT_EQ(Only().delta, Vector2(10, 0));
    EXPECT_EQ(input.MouseDelta(), Vector2(10, 0));

    Mouse(InputEventKind::MouseUp, MouseButton::Left, {50, 30});
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    // Lets the Ended touch disappear before the real finger lands.
    Frame();

    // Once the screen reports fingers of its own, the mouse is a mouse again.
    Finger(InputEventKind::TouchDown, 99, {200, 100});
    Finger(InputEventKind::TouchUp, 99, {200, 100});
    // Three frames see the tap through Began, Ended and gone, so a touch counted afterwards could
    // only come from the mouse.
    Frame();
    Frame();
    Frame();
    // The finger has already left, yet the mouse no longer makes a touch: the switch outlasts the
    // finger that caused it.
    Mouse(InputEventKind::MouseDown, MouseButton::Left, {40, 30});
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
}

TEST_F(InputFrames, TheFirstRealFingerDrivesTheMouse) {
    Finger(InputEventKind::TouchDown, 3, {100, 50});
    Finger(InputEventKind::TouchDown, 4, {300, 50});
    Frame();
    EXPECT_EQ(input.MousePosition(), Vector2(100, 50));
    EXPECT_EQ(input.MouseDelta(), Vector2(0.0f)) << "landing is not moving";
    EXPECT_TRUE(input.GetMouseButtonDown(0));

    // The second finger's move is fed first and still has no effect: the pointer follows the
    // finger that landed first, not the one that moved first.
    Finger(InputEventKind::TouchMove, 4, {310, 60});
    Finger(InputEventKind::TouchMove, 3, {110, 50});
    Frame();
    EXPECT_EQ(input.MousePosition(), Vector2(110, 50)) << "the second finger leaves the pointer alone";
    EXPECT_EQ(input.MouseDelta(), Vector2(10, 0));

    // Finger 4 is still down, but the left button is let go with the finger that drove it.
    Finger(InputEventKind::TouchUp, 3, {110, 50});
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(InputFrames, FingersTakeTheLowestFreeIdAndQuickTapsCountUp) {
    Finger(InputEventKind::TouchDown, 10, {0, 0});
    Finger(InputEventKind::TouchDown, 11, {500, 0});
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).id, 0);
    EXPECT_EQ(input.GetTouch(1).id, 1);

    Finger(InputEventKind::TouchUp, 10, {0, 0});
    // The touch is Ended in this frame and gone in the next. Only then can its id be given out
    // again.
    Frame();
    Frame();
    Finger(InputEventKind::TouchDown, 12, {10, 10});
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    // The index into the touches is not the id: finger 11 has moved up to index 0 with id 1, and
    // the new finger follows at index 1 with id 0. The earlier tap ended at 0.1 and this one
    // begins at 0.3; (10, 10) lies about 14 px from (0, 0).
    EXPECT_EQ(input.GetTouch(1).id, 0) << "id 0 is free again once its touch has ended";
    EXPECT_EQ(input.GetTouch(1).tapCount, 2) << "0.2 s and 14 px after the last tap";

    Finger(InputEventKind::TouchUp, 12, {10, 10});
    // The lift falls at 0.4 and the next landing at 1.0. The place is the same, so the gap of 0.6
    // s alone starts the tap count again.
    Frame();
    Frame();
    Frame();
    Frame();
    Frame();
    Frame();
    Finger(InputEventKind::TouchDown, 13, {10, 10});
    Frame();
    EXPECT_EQ(input.GetTouch(1).tapCount, 1) << "too long after the last tap";
    EXPECT_EQ(input.GetTouch(5).position, Vector2(0.0f)) << "a missing touch reads as a default one";
}

TEST_F(InputFrames, LosingFocusCancelsTouchesAndLetsGoOfKeys) {
    Finger(InputEventKind::TouchDown, 1, {5, 5});
    Key(InputEventKind::KeyDown, "left");
    Frame();
    Frame();
    // Neither the finger nor the key has sent its own release. Losing focus ends both, along with
    // the left button that the finger was holding.
    input.Feed(InputEvent{.kind = InputEventKind::FocusLost});
    Frame();
    EXPECT_FALSE(input.HasFocus());
    EXPECT_EQ(Only().phase, TouchPhase::Canceled);
    EXPECT_TRUE(input.GetKeyUp("left"));
    EXPECT_FALSE(input.AnyKey());
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(InputFrames, KeysTextAndWheelBelongToTheirFrame) {
    Key(InputEventKind::KeyDown, "a");
    // Key presses and typed text are separate events. Text is joined in the order it was fed, and
    // the wheel adds up: 1 + 2 = 3.
    input.Feed(InputEvent::Typed("a"));
    input.Feed(InputEvent::Typed("あ"));
    input.Feed(InputEvent::Scrolled({0, 1}));
    input.Feed(InputEvent::Scrolled({0, 2}));
    Frame();
    EXPECT_TRUE(input.GetKeyDown("a"));
    EXPECT_TRUE(input.AnyKeyDown());
    EXPECT_FALSE(input.GetKey("b"));
    EXPECT_EQ(input.TypedText(), "aあ");
    EXPECT_EQ(input.Wheel(), Vector2(0, 3));

    // The held key carries over without a new event, while text and wheel start empty again.
    Frame();
    EXPECT_TRUE(input.GetKey("a"));
    EXPECT_FALSE(input.AnyKeyDown());
    EXPECT_TRUE(input.AnyKey());
    EXPECT_EQ(input.TypedText(), "");
    EXPECT_EQ(input.Wheel(), Vector2(0.0f));
}

TEST_F(InputFrames, TheOnScreenKeyboardEditsItsTextByCharacters) {
    // Three characters are there and the limit is four, so one of the three typed ones fits. In
    // UTF-8 each of these takes three bytes, so a limit counted in bytes would have cut even the
    // first text.
    input.OpenKeyboard("なまえ", KeyboardKind::Text, 4);
    input.Feed(InputEvent::Typed("だよね"));
    Frame();
    EXPECT_EQ(input.Keyboard().text, "なまえだ") << "the limit counts characters, not bytes";

    // Two presses in one frame, with no release between them, each remove a whole character.
    Key(InputEventKind::KeyDown, "backspace");
    Key(InputEventKind::KeyDown, "backspace");
    Frame();
    EXPECT_EQ(input.Keyboard().text, "なま");

    // Done lasts for one frame and the keyboard is Closed in the next, so a caller has that one
    // frame in which to see it.
    Key(InputEventKind::KeyDown, "return");
    Frame();
    EXPECT_EQ(input.Keyboard().status, KeyboardStatus::Done);
    EXPECT_EQ(input.Keyboard().text, "なま");
    Frame();
    EXPECT_EQ(input.Keyboard().status, KeyboardStatus::Closed);

    // The opening text is cut to the limit at once, before any frame begins.
    input.OpenKeyboard("123456", KeyboardKind::NumberPad, 3);
    EXPECT_EQ(input.Keyboard().text, "123");
    Key(InputEventKind::KeyDown, "escape");
    Frame();
    EXPECT_EQ(input.Keyboard().status, KeyboardStatus::Canceled);
}

TEST(InputRequests, CursorChangesBumpTheRevisionOnlyWhenSomethingChanges) {
    InputState input;
    int start = input.Cursor().revision;
    // These three match the state a new InputState starts in, so the revision stays put.
    input.SetCursorVisible(true);
    input.SetCursorLock(CursorLock::None);
    input.SetCursorPicture(nullptr);
    EXPECT_EQ(input.Cursor().revision, start);
    input.SetCursorLock(CursorLock::Locked);
    // Even a picture with nothing set in it differs from none. Each of the two changes adds one to
    // the revision.
    input.SetCursorPicture(std::make_shared<CursorPicture>());
    EXPECT_EQ(input.Cursor().revision, start + 2);
}

} // namespace
