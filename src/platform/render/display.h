#pragma once
/// The window and its OpenGL ES 3 context. Everything else in this folder draws into the context of the
/// one open display, on the thread that opened it.

#include "platform/base/math.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform {

struct DisplaySettings {
    std::string title = "Quorrin";
    Vector2Int size{1280, 720};
    bool resizable = true;
    bool vsync = true;
    /// Keeps the window off the screen, for drawing that nobody watches.
    bool hidden = false;
    /// A depth and stencil buffer for the window's own pixels, for drawing straight onto them. The renderer
    /// draws into a picture of its own and only copies it there, so a game's window needs none.
    bool depthBuffer = false;
    /// The video driver to use ("offscreen" draws without a display); empty lets the system choose,
    /// which honours `SDL_VIDEODRIVER`.
    std::string videoDriver;
};

/// Owns the window and the GL ES 3 context. Without a display (no video device, or none that offers
/// OpenGL ES 3), opening fails with one line of text for the app to print.
class Display {
public:
    /// Under `SDL_VIDEODRIVER=offscreen` the window is an offscreen surface drawn by Mesa.
    static std::optional<Display> Open(const DisplaySettings& settings, std::string& error);

    Display(Display&&) noexcept;
    Display& operator=(Display&&) noexcept;
    ~Display();

    /// The window's size in screen units, which may differ from its pixels on a dense screen.
    Vector2Int WindowSize() const;
    /// The size in pixels of the default framebuffer.
    Vector2Int DrawableSize() const;
    /// Whether the window was destroyed from outside, without being asked to close; the game then closes as
    /// it does when asked.
    bool Lost() const;
    void SetTitle(const std::string& title);
    /// Whether presenting waits for the screen; false where the driver cannot honour it.
    bool SetVSync(bool on);
    /// Shows the finished frame.
    void Present();
    /// The GL ES version and renderer, for the log.
    std::string Describe() const;

private:
    struct Window;
    explicit Display(std::unique_ptr<Window> window);
    std::unique_ptr<Window> window;
};

} // namespace Platform
