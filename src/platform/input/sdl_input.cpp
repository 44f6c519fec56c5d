/*
 * Turns SDL events into the platform's input events, and carries cursor and keyboard requests the
 * other way, from the game to SDL. `TranslateSdlEvent` picks a helper by event type, and the
 * helper appends its result to the caller's list, or nothing when the event is dropped. Positions
 * go through `FromWindow` or `FromTouch`, which turn y over so that it grows upwards.
 * `SdlInputRequests` remembers what it last applied, so a repeated `Apply` with unchanged requests
 * leaves SDL alone.
 */
#include "platform/input/sdl_input.h"

#include "platform/base/log.h"
#include "platform/input/input_state.h"

#include <SDL.h>

namespace Platform {
namespace {

/// Pixels a point; a window not yet sized counts as one to one.
Vector2 Scale(SdlWindowSize window) {
    // Both sides must be positive, since each is a divisor. A window of 800x600 points drawn with
    // 1600x1200 pixels gives a scale of 2, 2.
    bool sized = window.points.x > 0.0f && window.points.y > 0.0f;
    return sized ? window.pixels / window.points : Vector2(1.0f);
}

/// Converts window points, y down, to pixels from the bottom left.
Vector2 FromWindow(SdlWindowSize window, float x, float y) {
    Vector2 scale = Scale(window);
    // The 1 taken off makes the top row the last pixel, not one beyond it. With 1200 pixels on 600
    // points, y = 0 gives 1199 and y = 599 gives 1.
    return {x * scale.x, window.pixels.y - 1.0f - y * scale.y};
}

/// Converts SDL's touch coordinates, 0..1 across the window with y down, to pixels from the bottom left.
Vector2 FromTouch(SdlWindowSize window, float x, float y) {
    // The range 0..1 is spread from the first pixel to the last, so both edges stay inside: at
    // 1200 pixels high, y = 0 gives 1199 and y = 1 gives 0.
    Vector2 last = window.pixels - Vector2(1.0f);
    return {x * last.x, last.y - y * last.y};
}

MouseButton ButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    // An unlisted button would come out as Left, so `TranslateButton` asks `KnownButton` first.
    default:
        return MouseButton::Left;
    }
}

bool KnownButton(Uint8 button) {
    return button == SDL_BUTTON_LEFT || button == SDL_BUTTON_RIGHT || button == SDL_BUTTON_MIDDLE;
}

void TranslateWindowEvent(const SDL_WindowEvent& event, std::vector<InputEvent>& out) {
    if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        out.push_back(InputEvent{.kind = InputEventKind::FocusGained});
    } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        out.push_back(InputEvent{.kind = InputEventKind::FocusLost});
    } else if (event.event == SDL_WINDOWEVENT_MINIMIZED) {
        out.push_back(InputEvent{.kind = InputEventKind::Paused});
    } else if (event.event == SDL_WINDOWEVENT_RESTORED) {
        // Also sent when a maximised window is restored; a resume while not paused changes nothing.
        out.push_back(InputEvent{.kind = InputEventKind::Resumed});
    }
}

void TranslateTouch(const SDL_TouchFingerEvent& event, SdlWindowSize window, std::vector<InputEvent>& out) {
    if (event.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    InputEventKind kind = event.type == SDL_FINGERDOWN ? InputEventKind::TouchDown
                          : event.type == SDL_FINGERUP ? InputEventKind::TouchUp
                                                       : InputEventKind::TouchMove;
    out.push_back(InputEvent::Touch(kind, event.fingerId, FromTouch(window, event.x, event.y)));
}

void TranslateButton(const SDL_MouseButtonEvent& event, SdlWindowSize window, std::vector<InputEvent>& out) {
    if (event.which == SDL_TOUCH_MOUSEID || !KnownButton(event.button)) {
        return;
    }
    InputEventKind kind =
        event.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::MouseDown : InputEventKind::MouseUp;
    Vector2 position = FromWindow(window, static_cast<float>(event.x), static_cast<float>(event.y));
    out.push_back(InputEvent::Mouse(kind, ButtonOf(event.button), position));
}

void TranslateMotion(const SDL_MouseMotionEvent& event, SdlWindowSize window, std::vector<InputEvent>& out) {
    if (event.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    Vector2 scale = Scale(window);
    Vector2 position = FromWindow(window, static_cast<float>(event.x), static_cast<float>(event.y));
    // A difference needs the scale and the turned sign but no offset from the window's height: at
    // scale 2, a yrel of 3 downwards becomes -6.
    Vector2 delta(static_cast<float>(event.xrel) * scale.x, -static_cast<float>(event.yrel) * scale.y);
    out.push_back(InputEvent::MouseMoved(position, delta));
}

void TranslateWheel(const SDL_MouseWheelEvent& event, std::vector<InputEvent>& out) {
    if (event.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    // SDL marks a wheel as flipped when its values run opposite to the usual direction, so turning
    // the sign gives one meaning on both settings.
    float sign = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    out.push_back(InputEvent::Scrolled(Vector2(event.preciseX, event.preciseY) * sign));
}

void TranslateKey(const SDL_KeyboardEvent& event, std::vector<InputEvent>& out) {
    if (event.repeat != 0) {
        return;
    }
    std::string name = SdlKeyName(event.keysym.sym);
    if (name.empty()) {
        return;
    }
    InputEventKind kind = event.type == SDL_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp;
    out.push_back(InputEvent::Key(kind, std::move(name)));
}

} // namespace

void TranslateSdlEvent(const SDL_Event& event, SdlWindowSize window, std::vector<InputEvent>& out) {
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        TranslateTouch(event.tfinger, window, out);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateButton(event.button, window, out);
        break;
    case SDL_MOUSEMOTION:
        TranslateMotion(event.motion, window, out);
        break;
    case SDL_MOUSEWHEEL:
        TranslateWheel(event.wheel, out);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKey(event.key, out);
        break;
    case SDL_TEXTINPUT:
        out.push_back(InputEvent::Typed(event.text.text));
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window, out);
        break;
    case SDL_APP_DIDENTERBACKGROUND:
        // Focus goes before the pause, and on the way back it returns before the resume.
        out.push_back(InputEvent{.kind = InputEventKind::FocusLost});
        out.push_back(InputEvent{.kind = InputEventKind::Paused});
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        out.push_back(InputEvent{.kind = InputEventKind::FocusGained});
        out.push_back(InputEvent{.kind = InputEventKind::Resumed});
        break;
    default:
        break;
    }
}

std::string SdlKeyName(int keycode) {
    std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(keycode));
    // Only ASCII capitals change, so the bytes of other UTF-8 characters in a name stay whole:
    // "Left Shift" becomes "left shift".
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
}

SdlInputRequests::SdlInputRequests(SDL_Window* window) : window(window) {}

SdlInputRequests::~SdlInputRequests() {
    // The default cursor is put in place first, so that the one being freed is no longer in use. A
    // held cursor means SDL calls here, so this object must go before SDL's video is shut down.
    if (cursor) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(cursor);
    }
}

void SdlInputRequests::Apply(const InputState& input) {
    ApplyCursor(input);
    ApplyKeyboard(input);
}

void SdlInputRequests::ApplyCursor(const InputState& input) {
    const CursorRequest& request = input.Cursor();
    if (request.revision == cursorRevision) {
        return;
    }
    // Stored before the work is done, so a picture that fails is reported once and not tried again
    // until the revision changes.
    cursorRevision = request.revision;
    SDL_ShowCursor(request.visible ? SDL_ENABLE : SDL_DISABLE);
    // Locked uses relative mode and Confined uses the grab. Both are set on every change, so
    // moving from one lock to the other also releases the first.
    SDL_SetRelativeMouseMode(request.lock == CursorLock::Locked ? SDL_TRUE : SDL_FALSE);
    if (window) {
        SDL_SetWindowMouseGrab(window, request.lock == CursorLock::Confined ? SDL_TRUE : SDL_FALSE);
    }

    SDL_Cursor* made = nullptr;
    const CursorPicture* picture = request.picture.get();
    // SDL gets a bare pointer and trusts the dimensions, so the byte count must match exactly:
    // 32x32 needs 4096. The sides are checked as positive before the cast, which would turn a
    // negative width into a huge one.
    bool complete = picture && picture->width > 0 && picture->height > 0 &&
                    picture->rgba.size() == static_cast<size_t>(picture->width) * picture->height * 4;
    if (complete) {
        // SDL only reads the pixels while making the cursor, so the surface may borrow them.
        void* pixels = const_cast<uint8_t*>(picture->rgba.data());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, picture->width, picture->height, 32,
                                                                  picture->width * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            made = SDL_CreateColorCursor(surface, picture->hotSpot.x, picture->hotSpot.y);
            SDL_FreeSurface(surface);
        }
        if (!made) {
            Log::Warning("Cannot make the cursor picture: {}", SDL_GetError());
        }
    } else if (picture) {
        Log::Warning("A cursor picture of {}x{} has {} bytes", picture->width, picture->height,
                     picture->rgba.size());
    }
    // The old cursor is freed only after SDL has switched away from it. A null `cursor` afterwards
    // means SDL's own default is in use, which is not ours to free.
    SDL_SetCursor(made ? made : SDL_GetDefaultCursor());
    if (cursor) {
        SDL_FreeCursor(cursor);
    }
    cursor = made;
}

void SdlInputRequests::ApplyKeyboard(const InputState& input) {
    bool visible = input.Keyboard().Visible();
    if (visible == keyboardShown) {
        return;
    }
    // Recorded before the support check, so without an on-screen keyboard a change is noted once
    // and SDL's text input is left as it was.
    keyboardShown = visible;
    // Where there is no on-screen keyboard, text input stays on, so that typing always reaches the game.
    if (!SDL_HasScreenKeyboardSupport()) {
        return;
    }
    if (visible) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

} // namespace Platform
