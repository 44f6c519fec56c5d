// Loaded ahead of SDL into each process that the start-up comparison starts: the first time the process
// puts a frame on its window, the moment is written to the pipe that the comparison names, so that the
// time to the first frame leaves out the process's own ending. With START_BENCH_CONTENT set, the frame
// that counts is the first that shows something, more than one colour, rather than a flat fill; the
// process is then asked to quit as a window's close would.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

struct SDL_Window;

namespace {

// The few GL and SDL calls used here, found in the process rather than linked, as the game links them.
constexpr unsigned GlRgba = 0x1908;
constexpr unsigned GlUnsignedByte = 0x1401;
constexpr unsigned SdlQuit = 0x100;

template <class Function>
Function Find(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

/// Whether the picture about to be shown holds more than one colour.
bool ShowsContent(SDL_Window* window) {
    using DrawableSize = void (*)(SDL_Window*, int*, int*);
    using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
    static auto drawableSize = Find<DrawableSize>("SDL_GL_GetDrawableSize");
    static auto readPixels = Find<ReadPixels>("glReadPixels");
    if (drawableSize == nullptr || readPixels == nullptr) {
        return true;
    }
    int width = 0;
    int height = 0;
    drawableSize(window, &width, &height);
    if (width <= 0 || height <= 0) {
        return false;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    readPixels(0, 0, width, height, GlRgba, GlUnsignedByte, pixels.data());
    for (uint32_t pixel : pixels) {
        if (pixel != pixels.front()) {
            return true;
        }
    }
    return false;
}

void AskToQuit() {
    using PushEvent = int (*)(void*);
    static auto pushEvent = Find<PushEvent>("SDL_PushEvent");
    if (pushEvent == nullptr) {
        return;
    }
    // An SDL event is a union of 56 bytes whose first word is its type.
    alignas(8) unsigned char event[56] = {};
    *reinterpret_cast<uint32_t*>(event) = SdlQuit;
    pushEvent(event);
}

} // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static Swap next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static bool told = false;
    static bool content = std::getenv("START_BENCH_CONTENT") != nullptr;
    bool counts = !told && (!content || ShowsContent(window));
    next(window);
    if (!counts) {
        return;
    }
    told = true;
    const char* pipe = std::getenv("START_BENCH_PIPE");
    if (pipe == nullptr) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    int64_t nanoseconds = int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
    ssize_t written = write(std::atoi(pipe), &nanoseconds, sizeof nanoseconds);
    (void)written;
    if (content) {
        AskToQuit();
    }
}
