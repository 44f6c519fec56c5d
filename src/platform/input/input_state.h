#pragma once
/// The input of one frame. A back end feeds events as they come; `BeginFrame` folds them into a view that
/// stays the same until the next `BeginFrame`, so every reader in a frame agrees on what happened.
///
/// Touches follow two rules that gameplay leans on: a lifted touch is still listed for one frame as Ended,
/// and a touch that goes down and up between two frames shows as Began first and Ended in the next frame.
/// Buttons and keys follow the same rule, so a quick tap never goes unseen. Until a real touch arrives, the
/// left mouse button acts as finger 0; the first real finger also drives the mouse, so code that reads the
/// pointer works on a touch screen too.

#include "platform/base/math.h"
#include "platform/input/input_event.h"
#include "platform/input/input_map.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    /// The lowest number free when the finger went down; kept until it is lifted.
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    /// Pixels from the bottom left.
    Vector2 position{0.0f};
    /// Movement since the previous frame, in pixels.
    Vector2 delta{0.0f};
    /// Seconds since the touch last changed before this frame; 0 as it begins.
    float deltaTime = 0.0f;
    /// 2 for the second of two quick taps in one place, and so on.
    int tapCount = 1;
};

enum class CursorLock { None, Locked, Confined };

/// A cursor picture: RGBA, 8 bits a channel, rows from the top.
struct CursorPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    /// The pixel that points, from the picture's top left.
    Vector2Int hotSpot{0};
};

/// What the game wants of the system cursor; the back end carries it out whenever `revision` changes.
struct CursorRequest {
    bool visible = true;
    CursorLock lock = CursorLock::None;
    /// None for the system's own arrow.
    std::shared_ptr<const CursorPicture> picture;
    int revision = 0;
};

enum class KeyboardKind { Text, NumberPad };
enum class KeyboardStatus { Closed, Visible, Done, Canceled };

/// The on-screen keyboard as the game sees it. While it is visible, typed text is added to `text`,
/// "backspace" takes the last character off, "return" finishes and "escape" cancels.
struct OnScreenKeyboard {
    KeyboardStatus status = KeyboardStatus::Closed;
    KeyboardKind kind = KeyboardKind::Text;
    std::string text;
    /// In characters; 0 for no limit.
    int characterLimit = 0;

    bool Visible() const { return status == KeyboardStatus::Visible; }
};

class InputState {
public:
    /// Taps closer than this in time and space count up `tapCount`.
    static constexpr float MultiTapSeconds = 0.5f;
    static constexpr float MultiTapPixels = 40.0f;

    InputState();

    /// Takes an event for the next `BeginFrame`.
    void Feed(InputEvent event);
    /// Makes the view of the frame that starts at `unscaledTime` seconds.
    void BeginFrame(double unscaledTime);

    const std::vector<Touch>& Touches() const { return touches; }
    int TouchCount() const { return static_cast<int>(touches.size()); }
    /// The touch at `index` in the list (not its id); a missing one reads as a default touch at 0, 0.
    Touch GetTouch(int index) const;

    Vector2 MousePosition() const { return mousePosition; }
    /// The mouse's movement this frame, in pixels; it goes on while the cursor is locked.
    Vector2 MouseDelta() const { return mouseDelta; }
    /// Wheel steps this frame.
    Vector2 Wheel() const { return wheel; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    /// Keys by name: "a", "7", "space", "return", "escape", "backspace", "tab", "left", "right", "up",
    /// "down", "left shift", "f1"... An unknown name reads false.
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    bool AnyKey() const;
    bool AnyKeyDown() const;
    /// The text typed this frame, UTF-8.
    const std::string& TypedText() const { return typedText; }
    /// Whether the application has the input focus. Losing it lifts every touch, key and button.
    bool HasFocus() const { return focused; }
    /// Whether the application is in the background or minimised. It keeps running all the same.
    bool IsPaused() const { return paused; }

    InputMap& Map() { return map; }
    const InputMap& Map() const { return map; }

    const CursorRequest& Cursor() const { return cursor; }
    void SetCursorVisible(bool visible);
    void SetCursorLock(CursorLock lock);
    void SetCursorPicture(std::shared_ptr<const CursorPicture> picture);

    const OnScreenKeyboard& Keyboard() const { return keyboard; }
    void OpenKeyboard(std::string text, KeyboardKind kind = KeyboardKind::Text, int characterLimit = 0);
    void CloseKeyboard();

private:
    /// A button or key. A release that comes in the frame of its press waits for the next frame.
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
        bool releasePending = false;

        void Press();
        void Release();
        void Age();
    };
    struct Key {
        std::string name;
        ButtonState state;
    };
    struct Finger {
        Touch touch;
        int64_t pointer = 0;
        /// Still down, so later events for `pointer` belong to it.
        bool attached = true;
        /// Lifted in the frame it began; shows this phase in the next frame.
        bool endPending = false;
        TouchPhase endPhase = TouchPhase::Ended;
        Vector2 frameStart{0.0f};
        double lastChange = 0.0;
    };
    struct LastTap {
        double time = -1.0;
        Vector2 position{0.0f};
        int count = 0;
    };

    void AgeFrame();
    void Apply(const InputEvent& event);
    void ApplyTouch(const InputEvent& event);
    void ApplyMouse(const InputEvent& event);
    void ApplyKey(const InputEvent& event);
    void ApplyText(const std::string& text);
    void LoseFocus();
    void FingerDown(int64_t pointer, Vector2 position);
    void FingerMove(Finger& finger, Vector2 position);
    void FingerUp(Finger& finger, Vector2 position, TouchPhase phase);
    Finger* Attached(int64_t pointer);
    int FreeId() const;
    Key& KeyNamed(std::string_view name);
    const Key* FindKey(std::string_view name) const;
    void PublishTouches();

    std::vector<InputEvent> pending;
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    LastTap lastTap;
    bool sawRealTouch = false;
    /// The real finger that drives the mouse, if any.
    int64_t mouseFinger = 0;
    bool mouseFingerDown = false;

    Vector2 mousePosition{0.0f};
    Vector2 mouseDelta{0.0f};
    Vector2 wheel{0.0f};
    ButtonState mouseButtons[3];
    /// Sorted by name.
    std::vector<Key> keys;
    std::string typedText;
    bool focused = true;
    bool paused = false;

    double now = 0.0;
    double previousTime = 0.0;
    bool started = false;

    InputMap map;
    CursorRequest cursor;
    OnScreenKeyboard keyboard;
};

} // namespace Platform
