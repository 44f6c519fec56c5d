/*
 * Queues events from the back end and folds them into one frame's view. `BeginFrame` ages the
 * previous view, applies the queued events in order, publishes the touch list and finally updates
 * the named map, which reads the finished keys and mouse. Fingers, buttons and keys share one
 * idea: an end that arrives in the frame of its beginning is held back until the next ageing, so
 * that readers see both. Touches can drive the mouse and the mouse can act as a finger, so the two
 * paths share state.
 */
#include "platform/input/input_state.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Platform {
namespace {

/// The pointer id under which the mouse's finger is tracked; no back end uses it for a real finger.
constexpr int64_t MousePointer = std::numeric_limits<int64_t>::min();

// Counts code points by skipping UTF-8 continuation bytes, those of the form 10xxxxxx. The two
// bytes C3 A9 (é) count as 1.
int CharacterCount(std::string_view text) {
    return static_cast<int>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Pops continuation bytes until the lead byte has gone too, so no half character is left behind.
// Empty text stays empty.
void RemoveLastCharacter(std::string& text) {
    while (!text.empty()) {
        bool continuation = (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80;
        text.pop_back();
        if (!continuation) {
            return;
        }
    }
}

/// The first `count` characters of UTF-8 text, cut at a character boundary.
std::string_view FirstCharacters(std::string_view text, int count) {
    size_t end = 0;
    int seen = 0;
    while (end < text.size()) {
        bool starts = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        // Stops at the start of the character after the last wanted one, which keeps every byte of
        // that last one. For "aéb" and a count of 2 it stops at byte 3, before "b". The result
        // points into `text` and must not outlive it.
        if (starts && seen++ == count) {
            break;
        }
        ++end;
    }
    return text.substr(0, end);
}

// The bound matches the size of `mouseButtons`; every index from outside passes through here
// first.
bool ValidButton(int button) {
    return button >= 0 && button < 3;
}

} // namespace

void InputState::ButtonState::Press() {
    // A repeated press while held does not read as a new one.
    if (!held) {
        down = true;
    }
    held = true;
    // Down, up and down again within one frame leaves the button held, so the waiting release is
    // dropped.
    releasePending = false;
}

void InputState::ButtonState::Release() {
    if (!held) {
        return;
    }
    // `held` stays true for the rest of this frame; `Age` carries out the release at the start of
    // the next.
    if (down) {
        releasePending = true;
        return;
    }
    held = false;
    up = true;
}

// The old edges are cleared before a waiting release is applied; the other way round, its `up`
// would be wiped before anyone read it.
void InputState::ButtonState::Age() {
    down = false;
    up = false;
    if (releasePending) {
        releasePending = false;
        held = false;
        up = true;
    }
}

InputState::InputState() = default;

void InputState::Feed(InputEvent event) {
    pending.push_back(std::move(event));
}

void InputState::BeginFrame(double unscaledTime) {
    // The first frame has no previous time and counts as 0 seconds, as does a clock that runs
    // backwards.
    double deltaTime = started ? std::max(0.0, unscaledTime - previousTime) : 0.0;
    started = true;
    previousTime = unscaledTime;
    // Set before any event is applied, because taps and touch times are measured against it.
    now = unscaledTime;

    // Ageing must come before the events, or it would erase the presses and movement they bring.
    AgeFrame();
    std::vector<InputEvent> events;
    events.swap(pending);
    for (const InputEvent& event : events) {
        Apply(event);
    }
    PublishTouches();
    map.Update(*this, static_cast<float>(deltaTime));
}

void InputState::AgeFrame() {
    // Ended touches have had their frame in the list. They go before waiting ends are applied
    // below; otherwise a touch that ends just now would be removed unseen.
    std::erase_if(fingers, [](const Finger& finger) {
        return finger.touch.phase == TouchPhase::Ended || finger.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& finger : fingers) {
        // The base from which `PublishTouches` measures this frame's movement.
        finger.frameStart = finger.touch.position;
        if (finger.endPending) {
            finger.endPending = false;
            finger.touch.phase = finger.endPhase;
        } else {
            finger.touch.phase = TouchPhase::Stationary;
        }
    }
    for (ButtonState& button : mouseButtons) {
        button.Age();
    }
    for (Key& key : keys) {
        key.state.Age();
    }
    mouseDelta = Vector2(0.0f);
    wheel = Vector2(0.0f);
    typedText.clear();
    if (keyboard.status == KeyboardStatus::Done || keyboard.status == KeyboardStatus::Canceled) {
        // A finished keyboard is reported for one frame so that its reader sees how it ended.
        keyboard.status = KeyboardStatus::Closed;
    }
}

void InputState::Apply(const InputEvent& event) {
    switch (event.kind) {
    case InputEventKind::TouchDown:
    case InputEventKind::TouchMove:
    case InputEventKind::TouchUp:
    case InputEventKind::TouchCancel:
        ApplyTouch(event);
        break;
    case InputEventKind::MouseDown:
    case InputEventKind::MouseMove:
    case InputEventKind::MouseUp:
        ApplyMouse(event);
        break;
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp:
        ApplyKey(event);
        break;
    case InputEventKind::Text:
        ApplyText(event.text);
        break;
    case InputEventKind::Wheel:
        wheel += event.wheel;
        break;
    case InputEventKind::FocusGained:
        focused = true;
        break;
    case InputEventKind::FocusLost:
        LoseFocus();
        break;
    case InputEventKind::Paused:
        paused = true;
        break;
    case InputEventKind::Resumed:
        paused = false;
        break;
    }
}

void InputState::ApplyTouch(const InputEvent& event) {
    // Stays set from here on, so the mouse starts no more fingers of its own.
    sawRealTouch = true;
    // `FingerDown` may move the fingers in memory, so this pointer must not be used after that
    // call.
    Finger* finger = Attached(event.pointer);
    // A second down for a finger that is already attached falls through to the last branch and
    // counts as a move.
    if (event.kind == InputEventKind::TouchDown && !finger) {
        FingerDown(event.pointer, event.position);
    } else if (finger && event.kind == InputEventKind::TouchUp) {
        FingerUp(*finger, event.position, TouchPhase::Ended);
    } else if (finger && event.kind == InputEventKind::TouchCancel) {
        FingerUp(*finger, event.position, TouchPhase::Canceled);
    } else if (finger) {
        FingerMove(*finger, event.position);
    }

    // The first finger stands in for the mouse, so that pointer-reading code works on a touch screen.
    bool drivesMouse =
        mouseFingerDown ? mouseFinger == event.pointer : event.kind == InputEventKind::TouchDown;
    // While a finger drives the mouse, only its own events count. Once it lifts, only a new touch
    // down takes over, so a second finger already resting on the screen does not make the pointer
    // jump.
    if (!drivesMouse) {
        return;
    }
    // A finger lands anywhere: only its sliding counts as movement, not the jump to where it landed.
    if (event.kind != InputEventKind::TouchDown) {
        // Taken before `mousePosition` is overwritten: a slide from x 100 to x 110 adds 10.
        mouseDelta += event.position - mousePosition;
    }
    mousePosition = event.position;
    if (event.kind == InputEventKind::TouchDown) {
        mouseFinger = event.pointer;
        mouseFingerDown = true;
        mouseButtons[0].Press();
    } else if (event.kind == InputEventKind::TouchUp || event.kind == InputEventKind::TouchCancel) {
        mouseFingerDown = false;
        mouseButtons[0].Release();
    }
}

void InputState::ApplyMouse(const InputEvent& event) {
    mousePosition = event.position;
    mouseDelta += event.delta;
    int button = static_cast<int>(event.button);
    bool left = event.button == MouseButton::Left;
    Finger* finger = Attached(MousePointer);
    switch (event.kind) {
    case InputEventKind::MouseDown:
        if (ValidButton(button)) {
            mouseButtons[button].Press();
        }
        // Only the start of a mouse finger depends on `sawRealTouch`. One that is already down
        // still moves and lifts normally if a real touch arrives meanwhile.
        if (left && !sawRealTouch && !finger) {
            FingerDown(MousePointer, event.position);
        }
        break;
    case InputEventKind::MouseUp:
        if (ValidButton(button)) {
            mouseButtons[button].Release();
        }
        if (left && finger) {
            FingerUp(*finger, event.position, TouchPhase::Ended);
        }
        break;
    default:
        if (finger) {
            FingerMove(*finger, event.position);
        }
        break;
    }
}

void InputState::ApplyKey(const InputEvent& event) {
    if (event.text.empty()) {
        return;
    }
    // The name is added on first use, and the key is recorded whether or not the on-screen
    // keyboard is open.
    Key& key = KeyNamed(event.text);
    if (event.kind == InputEventKind::KeyDown) {
        key.state.Press();
    } else {
        key.state.Release();
    }
    if (event.kind != InputEventKind::KeyDown || !keyboard.Visible()) {
        return;
    }
    // Acts on every key-down event, not just on the first press, so repeated events from a held
    // backspace keep deleting.
    if (event.text == "backspace") {
        RemoveLastCharacter(keyboard.text);
    } else if (event.text == "return" || event.text == "keypad enter") {
        keyboard.status = KeyboardStatus::Done;
    } else if (event.text == "escape") {
        keyboard.status = KeyboardStatus::Canceled;
    }
}

void InputState::ApplyText(const std::string& text) {
    // The frame's typed text is kept whole; the character limit applies only to the on-screen
    // keyboard.
    typedText += text;
    if (!keyboard.Visible()) {
        return;
    }
    std::string_view accepted = text;
    if (keyboard.characterLimit > 0) {
        // With a limit of 5 and "abc" already there, room is 2, so typing "xyz" adds "xy".
        int room = std::max(0, keyboard.characterLimit - CharacterCount(keyboard.text));
        accepted = FirstCharacters(text, room);
    }
    keyboard.text.append(accepted);
}

void InputState::LoseFocus() {
    // Nothing is reported as held while another window has the keys; the releases would never come.
    focused = false;
    for (Finger& finger : fingers) {
        if (finger.attached) {
            // Cancelling, unlike ending, leaves `lastTap` alone, so an interrupted touch cannot
            // count towards a double tap.
            FingerUp(finger, finger.touch.position, TouchPhase::Canceled);
        }
    }
    // Lets the next touch down take over the mouse.
    mouseFingerDown = false;
    for (ButtonState& button : mouseButtons) {
        button.Release();
    }
    for (Key& key : keys) {
        key.state.Release();
    }
}

void InputState::FingerDown(int64_t pointer, Vector2 position) {
    Finger finger;
    finger.pointer = pointer;
    finger.frameStart = position;
    finger.lastChange = now;
    // A touch that ended this frame is still listed and keeps its id, so a finger landing in the
    // same frame gets another one.
    finger.touch.id = FreeId();
    finger.touch.phase = TouchPhase::Began;
    finger.touch.position = position;
    // Time runs from the last lift to this landing. After a tap lifted at 1.0 s, landing nearby at
    // 1.4 s gives a count of 2, while landing at 1.6 s starts again at 1. The count check rules
    // out the initial record, before any tap.
    bool repeats = lastTap.count > 0 && now - lastTap.time <= MultiTapSeconds &&
                   Math::Distance(position, lastTap.position) <= MultiTapPixels;
    finger.touch.tapCount = repeats ? lastTap.count + 1 : 1;
    fingers.push_back(finger);
}

void InputState::FingerMove(Finger& finger, Vector2 position) {
    if (position == finger.touch.position) {
        return;
    }
    finger.touch.position = position;
    // Began outranks Moved, so a finger that slides in its first frame is still seen to begin.
    if (finger.touch.phase != TouchPhase::Began) {
        finger.touch.phase = TouchPhase::Moved;
    }
}

void InputState::FingerUp(Finger& finger, Vector2 position, TouchPhase phase) {
    finger.touch.position = position;
    // Detached at once, even if the end is shown later, so a new down with the same pointer starts
    // a separate finger.
    finger.attached = false;
    // Changing the phase now would hide that the touch began; `AgeFrame` sets `endPhase` in the
    // next frame.
    if (finger.touch.phase == TouchPhase::Began) {
        finger.endPending = true;
        finger.endPhase = phase;
    } else {
        finger.touch.phase = phase;
    }
    if (phase == TouchPhase::Ended) {
        lastTap = {now, position, finger.touch.tapCount};
    }
}

// Lifted fingers may still be listed under the same pointer, so they are skipped.
InputState::Finger* InputState::Attached(int64_t pointer) {
    for (Finger& finger : fingers) {
        if (finger.attached && finger.pointer == pointer) {
            return &finger;
        }
    }
    return nullptr;
}

// With ids 0 and 2 in use this gives 1. The loop ends because the list of fingers is finite.
int InputState::FreeId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(fingers.begin(), fingers.end(),
                                [id](const Finger& finger) { return finger.touch.id == id; });
        if (!used) {
            return id;
        }
    }
}

void InputState::PublishTouches() {
    touches.clear();
    for (Finger& finger : fingers) {
        Touch& touch = finger.touch;
        touch.delta = touch.phase == TouchPhase::Began ? Vector2(0.0f) : touch.position - finger.frameStart;
        // Read before `lastChange` moves on. For a touch last changed at 2.0 s, a still frame at
        // 2.1 s reads 0.1 and a move at 2.2 s reads 0.2; time then counts from 2.2 s.
        touch.deltaTime =
            touch.phase == TouchPhase::Began ? 0.0f : static_cast<float>(now - finger.lastChange);
        if (touch.phase != TouchPhase::Stationary) {
            finger.lastChange = now;
        }
        touches.push_back(touch);
    }
}

// The default touch has phase Began and id 0, so callers should check `TouchCount` rather than the
// phase.
Touch InputState::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        return Touch{};
    }
    return touches[static_cast<size_t>(index)];
}

bool InputState::GetMouseButton(int button) const {
    return ValidButton(button) && mouseButtons[button].held;
}
bool InputState::GetMouseButtonDown(int button) const {
    return ValidButton(button) && mouseButtons[button].down;
}
bool InputState::GetMouseButtonUp(int button) const {
    return ValidButton(button) && mouseButtons[button].up;
}

// Inserts at the sorted position, which the binary search in `FindKey` relies on. An insertion may
// move the other keys, so a returned reference holds only until the next new name.
InputState::Key& InputState::KeyNamed(std::string_view name) {
    auto at = std::lower_bound(keys.begin(), keys.end(), name,
                               [](const Key& key, std::string_view wanted) { return key.name < wanted; });
    if (at == keys.end() || at->name != name) {
        at = keys.insert(at, Key{std::string(name), {}});
    }
    return *at;
}

// Does not insert, so asking for unknown names never grows the list.
const InputState::Key* InputState::FindKey(std::string_view name) const {
    auto at = std::lower_bound(keys.begin(), keys.end(), name,
                               [](const Key& key, std::string_view wanted) { return key.name < wanted; });
    return at == keys.end() || at->name != name ? nullptr : &*at;
}

bool InputState::GetKey(std::string_view name) const {
    const Key* key = FindKey(name);
    return key && key->state.held;
}

bool InputState::GetKeyDown(std::string_view name) const {
    const Key* key = FindKey(name);
    return key && key->state.down;
}

bool InputState::GetKeyUp(std::string_view name) const {
    const Key* key = FindKey(name);
    return key && key->state.up;
}

// Looks at keys alone; mouse buttons do not count.
bool InputState::AnyKey() const {
    return std::any_of(keys.begin(), keys.end(), [](const Key& key) { return key.state.held; });
}

bool InputState::AnyKeyDown() const {
    return std::any_of(keys.begin(), keys.end(), [](const Key& key) { return key.state.down; });
}

// Setting the same value again leaves `revision` alone, so calling this every frame gives the back
// end no extra work.
void InputState::SetCursorVisible(bool visible) {
    if (cursor.visible != visible) {
        cursor.visible = visible;
        ++cursor.revision;
    }
}

void InputState::SetCursorLock(CursorLock lock) {
    if (cursor.lock != lock) {
        cursor.lock = lock;
        ++cursor.revision;
    }
}

void InputState::SetCursorPicture(std::shared_ptr<const CursorPicture> picture) {
    // Compares which picture object it is, not its pixels: an equal picture in a new object counts
    // as a change.
    if (cursor.picture != picture) {
        cursor.picture = std::move(picture);
        ++cursor.revision;
    }
}

void InputState::OpenKeyboard(std::string text, KeyboardKind kind, int characterLimit) {
    keyboard.status = KeyboardStatus::Visible;
    keyboard.kind = kind;
    // A negative limit becomes 0 and so means no limit.
    keyboard.characterLimit = std::max(0, characterLimit);
    // Starting text is cut to the limit as typed text is. Opening a keyboard that is already
    // visible replaces its text.
    keyboard.text = keyboard.characterLimit > 0 ? std::string(FirstCharacters(text, keyboard.characterLimit))
                                                : std::move(text);
}

// Closes without passing through Done or Canceled, and leaves the text readable.
void InputState::CloseKeyboard() {
    keyboard.status = KeyboardStatus::Closed;
}

} // namespace Platform
