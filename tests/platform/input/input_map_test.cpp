/*
 * Feeds key, mouse button, movement and wheel events into an InputState and checks what its map
 * reports for named buttons and axes. Small builders fill in InputAxis entries, the fixture sets
 * them as the map's entries, and each test then feeds events and begins frames. A fed event shows
 * in the readings only once Frame has begun the next frame, so every test feeds first, steps, then
 * reads. InteractionA is entered twice, once for a mouse button and once for a key, and both
 * entries answer to the one name.
 */
#include "platform/input/input_map.h"

#include "platform/input/input_state.h"
#include "support/log_guard.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Sensitivity and gravity are speeds in units per second. With frames 0.25 s apart a held key
// moves the axis by 2 x 0.25 = 0.5 a frame, and it falls back by up to 4 x 0.25 = 1. The expected
// values below depend on these two numbers.
InputAxis KeyAxis(std::string name, std::string positive, std::string negative) {
    InputAxis axis;
    axis.name = std::move(name);
    axis.positiveKey = std::move(positive);
    axis.negativeKey = std::move(negative);
    axis.sensitivity = 2.0f;
    axis.gravity = 4.0f;
    return axis;
}

InputAxis MouseButtonEntry(std::string name, int button) {
    InputAxis axis;
    axis.name = std::move(name);
    axis.mouseButton = button;
    return axis;
}

// Sensitivity is a plain factor on the movement here, not a speed, and the dead zone is compared
// with the product rather than with the raw pixels.
InputAxis MouseMovement(std::string name, MouseAxis source, float sensitivity, float deadZone) {
    InputAxis axis;
    axis.name = std::move(name);
    axis.mouseAxis = source;
    axis.sensitivity = sensitivity;
    axis.deadZone = deadZone;
    return axis;
}

/// An input state with a map, stepped a quarter of a second at a time.
class InputMapFrames : public ::testing::Test {
protected:
    void SetUp() override {
        input.Map().SetEntries({
            KeyAxis("Horizontal", "right", "left"),
            MouseButtonEntry("InteractionA", 0),
            KeyAxis("InteractionA", "space", ""),
            MouseMovement("CursorHorizontal", MouseAxis::X, 0.5f, 1.0f),
            MouseMovement("Mouse ScrollWheel", MouseAxis::Wheel, 0.1f, 0.001f),
        });
    }
    void Frame() {
        // The time is passed on before it advances, so the first frame begins at 0 and the second
        // at 0.25. A quarter is exact in binary, so the steps add no rounding.
        input.BeginFrame(time);
        time += 0.25;
    }
    void Key(InputEventKind kind, const char* name) { input.Feed(InputEvent::Key(kind, name)); }
    const InputMap& map() const { return input.Map(); }

    Testing::LogGuard log;
    InputState input;
    double time = 0.0;
};

TEST_F(InputMapFrames, AButtonIsHeldWhileAnyOfItsEntriesIs) {
    input.Feed(InputEvent::Mouse(InputEventKind::MouseDown, MouseButton::Left, {0, 0}));
    Frame();
    EXPECT_TRUE(map().GetButtonDown("InteractionA"));
    EXPECT_TRUE(map().GetButton("InteractionA"));

    Key(InputEventKind::KeyDown, "space");
    // The press and the release land in the same frame, so the name is held on both sides of it
    // and neither edge is reported.
    input.Feed(InputEvent::Mouse(InputEventKind::MouseUp, MouseButton::Left, {0, 0}));
    Frame();
    EXPECT_FALSE(map().GetButtonDown("InteractionA")) << "the key took over from the button";
    EXPECT_FALSE(map().GetButtonUp("InteractionA"));
    EXPECT_TRUE(map().GetButton("InteractionA"));

    Key(InputEventKind::KeyUp, "space");
    Frame();
    EXPECT_TRUE(map().GetButtonUp("InteractionA"));
    EXPECT_FALSE(map().GetButton("InteractionA"));
}

TEST_F(InputMapFrames, AQuickTapOfAButtonIsSeenDownThenUp) {
    Key(InputEventKind::KeyDown, "space");
    // Both events come before one frame. The down shows in that frame and the up is held over to
    // the next, so a tap shorter than a frame is not lost.
    Key(InputEventKind::KeyUp, "space");
    Frame();
    EXPECT_TRUE(map().GetButtonDown("InteractionA"));
    Frame();
    EXPECT_TRUE(map().GetButtonUp("InteractionA"));
}

TEST_F(InputMapFrames, KeyAxesRiseBySensitivityAndFallByGravity) {
    // Starts the clock at 0, which makes the next frame a full quarter second long.
    Frame();
    Key(InputEventKind::KeyDown, "right");
    Frame();
    EXPECT_FLOAT_EQ(map().GetAxis("Horizontal"), 0.5f) << "2 a second for a quarter second";
    EXPECT_FLOAT_EQ(map().GetAxisRaw("Horizontal"), 1.0f);
    // The first of these two frames takes the axis from 0.5 to 1, and the second would reach 1.5
    // without the limit.
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(map().GetAxis("Horizontal"), 1.0f) << "never past 1";

    // The right key is still down, so the raw value is 1 - 1 = 0 and the axis falls by gravity,
    // from 1 to 0 in one frame.
    Key(InputEventKind::KeyDown, "left");
    Frame();
    EXPECT_FLOAT_EQ(map().GetAxisRaw("Horizontal"), 0.0f) << "both keys cancel out";
    EXPECT_FLOAT_EQ(map().GetAxis("Horizontal"), 0.0f) << "4 a second back to 0";

    // Only the left key remains. The raw value jumps to -1 while the smoothed one starts again
    // from 0 and gets to -0.5.
    Key(InputEventKind::KeyUp, "right");
    Frame();
    EXPECT_FLOAT_EQ(map().GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(map().GetAxis("Horizontal"), -0.5f);
}

TEST_F(InputMapFrames, MouseAxesReadThisFramesMovementBeyondTheDeadZone) {
    // Movements within a frame add up: (10 + 6) x 0.5 = 8. The dead zone of 1 is not taken off the
    // result, the frame's length plays no part, and the value may pass 1, unlike a key axis. The
    // wheel gives -2 x 0.1 = -0.2.
    input.Feed(InputEvent::MouseMoved({10, 0}, {10, 0}));
    input.Feed(InputEvent::MouseMoved({16, 0}, {6, 0}));
    input.Feed(InputEvent::Scrolled({0, -2}));
    Frame();
    EXPECT_FLOAT_EQ(map().GetAxis("CursorHorizontal"), 8.0f);
    EXPECT_FLOAT_EQ(map().GetAxisRaw("CursorHorizontal"), 8.0f);
    EXPECT_FLOAT_EQ(map().GetAxis("Mouse ScrollWheel"), -0.2f);

    input.Feed(InputEvent::MouseMoved({17, 0}, {1, 0}));
    Frame();
    EXPECT_FLOAT_EQ(map().GetAxis("CursorHorizontal"), 0.0f) << "0.5 is inside the dead zone of 1";
    EXPECT_FLOAT_EQ(map().GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputMapFrames, AnUndefinedNameCanBeDetectedAndReadsZero) {
    // A key is held meanwhile, so the zeros below come from the names and not from idle input.
    // Names are case-sensitive: "horizontal" does not find "Horizontal".
    Key(InputEventKind::KeyDown, "space");
    Frame();
    for (const char* name : {"Jump", "", "horizontal"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(map().IsDefined(name));
        EXPECT_FALSE(map().GetButton(name));
        EXPECT_FALSE(map().GetButtonDown(name));
        EXPECT_FALSE(map().GetButtonUp(name));
        EXPECT_EQ(map().GetAxis(name), 0.0f);
        EXPECT_EQ(map().GetAxisRaw(name), 0.0f);
    }
    EXPECT_TRUE(map().IsDefined("Horizontal"));
    EXPECT_TRUE(map().IsDefined("InteractionA"));
}

TEST_F(InputMapFrames, ValuesHoldStillUntilTheNextFrame) {
    Key(InputEventKind::KeyDown, "space");
    Frame();
    // No frame follows this release, so the readings are still those of the frame before.
    Key(InputEventKind::KeyUp, "space");
    EXPECT_TRUE(map().GetButtonDown("InteractionA")) << "a fed event waits for the next frame";
    EXPECT_TRUE(input.GetKey("space"));
}

} // namespace
