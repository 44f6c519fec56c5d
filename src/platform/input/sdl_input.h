#pragma once
/// The SDL back end of input: SDL's events turned into the platform's, and the game's cursor and keyboard
/// requests carried out on SDL's window.

#include "platform/base/math.h"
#include "platform/input/input_event.h"

#include <memory>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;
struct SDL_Cursor;

namespace Platform {

class InputState;

/// A window's size in points, as SDL's mouse reports positions, and in the pixels it is drawn with. The
/// two differ on a high-density screen.
struct SdlWindowSize {
    Vector2 points{1.0f};
    Vector2 pixels{1.0f};
};

/// Appends what `event` means to `out`, with positions in pixels from the bottom left. Mouse events that
/// SDL makes up from touches, and touches it makes up from the mouse, are dropped: `InputState` does that
/// mapping itself, the same way on every back end. Key repeats are dropped too.
void TranslateSdlEvent(const SDL_Event& event, SdlWindowSize window, std::vector<InputEvent>& out);

/// A key's name as `InputState` uses it ("a", "space", "left shift"), or empty for a key without one.
std::string SdlKeyName(int keycode);

/// Carries the game's cursor and on-screen keyboard requests over to SDL whenever they change.
class SdlInputRequests {
public:
    explicit SdlInputRequests(SDL_Window* window);
    ~SdlInputRequests();
    SdlInputRequests(const SdlInputRequests&) = delete;
    SdlInputRequests& operator=(const SdlInputRequests&) = delete;

    void Apply(const InputState& input);

private:
    void ApplyCursor(const InputState& input);
    void ApplyKeyboard(const InputState& input);

    SDL_Window* window = nullptr;
    SDL_Cursor* cursor = nullptr;
    int cursorRevision = -1;
    bool keyboardShown = false;
};

} // namespace Platform
