/*
 * Opens the SDL video subsystem, a window and a GL ES 3 context, in that order, and releases them
 * in reverse through one owning Window. Open creates that owner as soon as the subsystem is up, so
 * a failure at any later step returns an error text and undoes what was done so far. The remaining
 * methods are thin calls on the window or on the GL context, which has to be current on the
 * calling thread.
 */
#include "platform/render/display.h"

#include "platform/base/log.h"
#include "platform/render/window_loss.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstdio>
#include <string_view>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Defined where the compiler reports AddressSanitizer through __has_feature; otherwise
// KeepTheDriverLoaded has an empty body.
#define QUORRIN_LEAK_CHECKED 1
#include <dlfcn.h>
#include <link.h>
#endif
#endif

namespace Platform {

// Holds one reference to the video subsystem, plus the window and context as Open fills them in.
// Either pointer may still be null on destruction, when opening stopped halfway. Copying is barred
// because two owners would release the same handles twice.
struct Display::Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() {
        // The context goes before the window it was made for, and both before the subsystem that
        // serves them.
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        // Also reached when opening failed before WindowLoss::Watch was called.
        WindowLoss::Forget();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

/// Under the leak checker, keeps the GL driver's libraries loaded until the program exits. The driver keeps
/// a few allocations for the life of the process; once it is unloaded on closing the display, the checker
/// can no longer see them held and reports them against whatever ran last.
void KeepTheDriverLoaded() {
#ifdef QUORRIN_LEAK_CHECKED
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            bool driver = name.find("_dri.so") != std::string_view::npos ||
                          name.find("libEGL") != std::string_view::npos ||
                          name.find("libGLES") != std::string_view::npos ||
                          name.find("libLLVM") != std::string_view::npos ||
                          name.find("libgallium") != std::string_view::npos ||
                          name.find("libglapi") != std::string_view::npos;
            // RTLD_NOLOAD limits this to libraries already in memory, so nothing new is loaded.
            if (driver) {
                // A second reference that is never released, and that marks the library as never unloaded.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            // Any other value would end the walk at this library.
            return 0;
        },
        nullptr);
#endif
}

// The context's version string reads "OpenGL ES major.minor ...".
bool IsGlEs3OrLater() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    int minor = 0;
    // "OpenGL ES 3.2 Mesa" gives 3 and 2 and passes; a desktop string such as "4.6.0" does not
    // match the text, so no number is read and the check fails.
    return version != nullptr && std::sscanf(version, "OpenGL ES %d.%d", &major, &minor) == 2 && major >= 3;
}

} // namespace

Display::Display(std::unique_ptr<Window> window) : window(std::move(window)) {}
// These are defaulted here, not in the header, because deleting the held Window needs its full
// type. A moved-from Display holds a null window, so the methods that reach through it must not be
// called.
Display::Display(Display&&) noexcept = default;
Display& Display::operator=(Display&&) noexcept = default;
Display::~Display() = default;

std::optional<Display> Display::Open(const DisplaySettings& settings, std::string& error) {
    // SDL reads the hint when video starts, so it is settled first. Resetting it drops an override
    // left by an earlier Open.
    if (settings.videoDriver.empty()) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    } else {
        // An explicit driver wins over SDL_VIDEODRIVER from the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, settings.videoDriver.c_str(), SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("No display: {}", SDL_GetError());
        return std::nullopt;
    }
    // Made only after the subsystem has started, since its destructor gives back that reference.
    auto owned = std::make_unique<Window>();
    // The attributes shape the window's pixel format as well as the context, so they are set
    // before either exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, settings.depthBuffer ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, settings.depthBuffer ? 8 : 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    owned->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.size.x, settings.size.y, flags);
    if (owned->window == nullptr) {
        error = fmt::format("No display: {}", SDL_GetError());
        return std::nullopt;
    }
    owned->context = SDL_GL_CreateContext(owned->window);
    if (owned->context == nullptr) {
        error = fmt::format("OpenGL ES 3.0 is not available: {}", SDL_GetError());
        return std::nullopt;
    }
    // Creating the context also made it current, which glGetString needs. The attributes are a
    // request, so the version received is checked too.
    if (!IsGlEs3OrLater()) {
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        error = fmt::format("OpenGL ES 3.0 is not available: the driver offers {}",
                            version != nullptr ? version : "no version");
        return std::nullopt;
    }
    KeepTheDriverLoaded();
    WindowLoss::Watch(owned->window);
    Display display(std::move(owned));
    // The result is ignored: a driver that refuses the swap interval still gives a usable display.
    display.SetVSync(settings.vsync);
    Log::Info("Display: {}", display.Describe());
    return display;
}

Vector2Int Display::WindowSize() const {
    Vector2Int size{0, 0};
    SDL_GetWindowSize(window->window, &size.x, &size.y);
    return size;
}

Vector2Int Display::DrawableSize() const {
    Vector2Int size{0, 0};
    SDL_GL_GetDrawableSize(window->window, &size.x, &size.y);
    return size;
}

bool Display::Lost() const {
    return WindowLoss::Happened();
}

void Display::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window->window, title.c_str());
}

bool Display::SetVSync(bool on) {
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

void Display::Present() {
    SDL_GL_SwapWindow(window->window);
}

std::string Display::Describe() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return fmt::format("{} on {} ({})", version != nullptr ? version : "?",
                       renderer != nullptr ? renderer : "?",
                       SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "no driver");
}

} // namespace Platform
