// Loaded ahead of SDL into each process that the start-up comparison starts: the first time the process
// puts a frame on its window, the moment is written to the pipe that the comparison names, so that the
// time to the first frame leaves out the process's own ending.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

struct SDL_Window;

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static Swap next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static bool told = false;
    next(window);
    if (told) {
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
}
