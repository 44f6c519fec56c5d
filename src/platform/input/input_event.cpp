/*
 * Builds input events by starting from a default `InputEvent` and filling in the fields that its
 * kind uses, so the rest keep their defaults.
 */
#include "platform/input/input_event.h"

#include <utility>

namespace Platform {

// `kind` is stored unchecked, as in `Mouse` and `Key`, so the caller must pass one that belongs to
// a touch.
InputEvent InputEvent::Touch(InputEventKind kind, int64_t pointer, Vector2 position) {
    InputEvent event;
    event.kind = kind;
    event.pointer = pointer;
    event.position = position;
    return event;
}

InputEvent InputEvent::Mouse(InputEventKind kind, MouseButton button, Vector2 position) {
    InputEvent event;
    event.kind = kind;
    event.button = button;
    event.position = position;
    return event;
}

InputEvent InputEvent::MouseMoved(Vector2 position, Vector2 delta) {
    InputEvent event;
    event.kind = InputEventKind::MouseMove;
    event.position = position;
    event.delta = delta;
    return event;
}

InputEvent InputEvent::Key(InputEventKind kind, std::string name) {
    InputEvent event;
    event.kind = kind;
    event.text = std::move(name);
    return event;
}

// Shares `text` with `Key`, which puts a key's name there, so readers must look at `kind` first.
InputEvent InputEvent::Typed(std::string text) {
    InputEvent event;
    event.kind = InputEventKind::Text;
    event.text = std::move(text);
    return event;
}

InputEvent InputEvent::Scrolled(Vector2 steps) {
    InputEvent event;
    event.kind = InputEventKind::Wheel;
    event.wheel = steps;
    return event;
}

} // namespace Platform
