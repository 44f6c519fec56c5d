#pragma once
/// What a device back end reports, in the platform's own terms. Positions are pixels from the bottom left
/// of the screen; the back end does the flipping, so nothing above it ever sees window coordinates.
/// A focus or pause change needs no more than its kind: `InputEvent{.kind = InputEventKind::FocusLost}`.

#include "platform/base/math.h"

#include <cstdint>
#include <string>

namespace Platform {

enum class InputEventKind {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseDown,
    MouseMove,
    MouseUp,
    KeyDown,
    KeyUp,
    Text,
    Wheel,
    FocusGained,
    FocusLost,
    /// The application went to the background (a phone) or was minimised (a desktop), and came back.
    Paused,
    Resumed,
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

struct InputEvent {
    InputEventKind kind = InputEventKind::MouseMove;
    /// The back end's own finger id; only compared for equality.
    int64_t pointer = 0;
    MouseButton button = MouseButton::Left;
    /// Pixels from the bottom left.
    Vector2 position{0.0f};
    /// Mouse movement in pixels, y up; it still moves while the cursor is locked and the position does not.
    Vector2 delta{0.0f};
    /// Wheel steps, y away from the user.
    Vector2 wheel{0.0f};
    /// A key name ("a", "space", "left") or the typed UTF-8 text.
    std::string text;

    static InputEvent Touch(InputEventKind kind, int64_t pointer, Vector2 position);
    static InputEvent Mouse(InputEventKind kind, MouseButton button, Vector2 position);
    static InputEvent MouseMoved(Vector2 position, Vector2 delta);
    static InputEvent Key(InputEventKind kind, std::string name);
    static InputEvent Typed(std::string text);
    static InputEvent Scrolled(Vector2 steps);
};

} // namespace Platform
