#include "platform/render/window_loss.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <atomic>

namespace Platform::WindowLoss {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

using ErrorHandler = int (*)(::Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using Sync = int (*)(::Display*, int);

std::atomic<unsigned long> watched{0};
std::atomic<bool> destroyed{false};
ErrorHandler previous = nullptr;
::Display* connection = nullptr;
Sync sync = nullptr;

bool AboutAGoneWindow(const XErrorEvent& error) {
    bool drawable = error.error_code == BadWindow || error.error_code == BadDrawable;
    if (drawable && error.resourceid == watched.load()) {
        return true;
    }
    // Once the window is gone, the drawing and input set up on it fail in their own ways too.
    return destroyed.load() && (drawable || error.error_code == BadMatch || error.error_code == BadGC);
}

// The default handler ends the process on any error; a request about our window after it was destroyed
// is answered with one, which is the window closing, not a fault.
int OnError(::Display* display, XErrorEvent* error) {
    if (watched.load() != 0 && AboutAGoneWindow(*error)) {
        destroyed.store(true);
        return 0;
    }
    return previous != nullptr ? previous(display, error) : 0;
}

} // namespace

void Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    // The window library loads the X library itself; asking for it again takes the copy already loaded.
    void* library = SDL_LoadObject("libX11.so.6");
    auto set = library != nullptr
                   ? reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(library, "XSetErrorHandler"))
                   : nullptr;
    if (set == nullptr) {
        return;
    }
    connection = info.info.x11.display;
    sync = reinterpret_cast<Sync>(SDL_LoadFunction(library, "XSync"));
    watched.store(info.info.x11.window);
    destroyed.store(false);
    ErrorHandler before = set(OnError);
    if (before != OnError) {
        previous = before;
    }
}

void Forget() {
    // Closing a window already gone is refused too: the answers are taken here, while they are known for
    // what they are, before the window library puts the default handler back and closes the connection.
    if (destroyed.load() && sync != nullptr && connection != nullptr) {
        sync(connection, 0);
    }
    watched.store(0);
}

bool Happened() {
    return destroyed.load();
}

#else

void Watch(SDL_Window*) {}
void Forget() {}
bool Happened() {
    return false;
}

#endif

} // namespace Platform::WindowLoss
