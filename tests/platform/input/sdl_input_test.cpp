/*
 * Builds SDL events by hand and checks the input events that TranslateSdlEvent makes of them.
 * Small builders fill in the SDL structures, and Translate runs one through a fixed window size
 * and returns what comes out, which may be nothing. Positions come out in pixels counted from the
 * bottom left, whereas SDL counts window points from the top left.
 */
#include "platform/input/sdl_input.h"

#include "support/log_guard.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

/// A window of 200 x 100 points drawn with 400 x 200 pixels.
constexpr SdlWindowSize Retina{{200, 100}, {400, 200}};

// The translator appends to the list it is given, so a new list here holds the results of this one
// event.
std::vector<InputEvent> Translate(const SDL_Event& event) {
    std::vector<InputEvent> out;
    TranslateSdlEvent(event, Retina, out);
    return out;
}

// The last argument is the mouse's id. SDL_TOUCH_MOUSEID there marks a mouse event that SDL made
// from a touch.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
}

SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

TEST(SdlInput, MousePositionsArePixelsFromTheBottomLeft) {
    // The window has two pixels to a point, so x is 10 x 2 = 20. Row 0 at the top becomes 200 - 1
    // - 0 = 199.
    auto events = Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 0));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputEventKind::MouseDown);
    EXPECT_EQ(events[0].button, MouseButton::Right);
    EXPECT_EQ(events[0].position, Vector2(20, 199)) << "the top row of pixels";

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 0;
    // The last row of points gives 199 - 99 x 2 = 1. Movement is only scaled and turned over, with
    // no offset: (3 x 2, -2 x 2) = (6, -4).
    motion.motion.y = 99;
    motion.motion.xrel = 3;
    motion.motion.yrel = 2;
    events = Translate(motion);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].position, Vector2(0, 1));
    EXPECT_EQ(events[0].delta, Vector2(6, -4)) << "moving down the window is moving down the screen";
}

TEST(SdlInput, TouchesSpanTheWholeScreen) {
    // SDL gives finger positions as fractions of the window from 0 to 1. The far edge maps to the
    // last pixel, so 1.0 gives 399 and not 400, and y is turned over as for the mouse.
    auto events = Translate(Finger(SDL_FINGERDOWN, 1, 42, 0.0f, 0.0f));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputEventKind::TouchDown);
    EXPECT_EQ(events[0].pointer, 42);
    EXPECT_EQ(events[0].position, Vector2(0, 199));

    events = Translate(Finger(SDL_FINGERUP, 1, 42, 1.0f, 1.0f));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputEventKind::TouchUp);
    EXPECT_EQ(events[0].position, Vector2(399, 0));
}

TEST(SdlInput, EventsThatSdlMadeUpAndKeyRepeatsAreDropped) {
    // InputState already makes touches from the mouse and the mouse from touches. Letting SDL's
    // own copies through as well would report one press twice.
    EXPECT_TRUE(Translate(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f)).empty());
    EXPECT_TRUE(Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID)).empty());
    EXPECT_TRUE(Translate(KeyEvent(SDL_KEYDOWN, SDLK_a, 1)).empty());
}

TEST(SdlInput, KeysAreNamedInLowerCase) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    };
    // Input maps and key queries look keys up by these strings, such as "space" and "left", so a
    // changed spelling would stop them from matching.
    for (Case each : {Case{SDLK_a, "a"}, Case{SDLK_SPACE, "space"}, Case{SDLK_ESCAPE, "escape"},
                      Case{SDLK_LEFT, "left"}, Case{SDLK_LSHIFT, "left shift"}, Case{SDLK_F1, "f1"},
                      Case{SDLK_RETURN, "return"}, Case{SDLK_BACKSPACE, "backspace"}}) {
        auto events = Translate(KeyEvent(SDL_KEYUP, each.key));
        ASSERT_EQ(events.size(), 1u) << each.name;
        EXPECT_EQ(events[0].kind, InputEventKind::KeyUp);
        EXPECT_EQ(events[0].text, each.name);
    }
}

TEST(SdlInput, WheelTextAndFocusComeThrough) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise amount is set and the whole-number one stays 0, so the expected -1.5 must
    // come from this field.
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "ね", sizeof(text.text.text));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;

    SDL_Event minimised = focus;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_Event background{};
    background.type = SDL_APP_DIDENTERBACKGROUND;

    std::vector<InputEvent> out;
    // All five go into one list, which checks their order too. They make six input events, because
    // entering the background gives both a loss of focus and a pause.
    for (const SDL_Event& event : {wheel, text, focus, minimised, background}) {
        TranslateSdlEvent(event, Retina, out);
    }
    // Stops the test on a wrong count, since the lines below index up to 5.
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0].wheel, Vector2(0, -1.5f)) << "a flipped wheel is turned back";
    EXPECT_EQ(out[1].text, "ね");
    EXPECT_EQ(out[2].kind, InputEventKind::FocusLost);
    EXPECT_EQ(out[3].kind, InputEventKind::Paused) << "a minimised window pauses, as the background does";
    EXPECT_EQ(out[4].kind, InputEventKind::FocusLost);
    EXPECT_EQ(out[5].kind, InputEventKind::Paused);
}

} // namespace
