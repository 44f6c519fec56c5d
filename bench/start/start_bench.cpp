// How long the game takes to show its first frame, and how much memory it holds at most, against a bare
// window with a GL context: each is started as its own process a number of times, and the medians are
// compared, and the best runs too. The first frame is timed from the start of the process to the return
// of the buffer swap that first shows it, which a small library loaded ahead of SDL reports: for the bare
// window its one flat fill, for the game the first frame with something on it, after which the game is
// asked to quit as a closed window would ask it. The whole run, ending included, is given beside it. The
// launch splash waits its authored `startDelay` before it shows anything; that wait is the content's, so
// it is given apart and the comparison is of the game's own start-up without it. Run from the release
// build folder: `./start_bench [runs]`.
#include "platform/render/display.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Run {
    double firstFrameSeconds = 0.0;
    double wholeSeconds = 0.0;
    double peakMiB = 0.0;
};

int64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

/// Starts `arguments` with `swapLibrary` loaded ahead of SDL, and waits for it. With `content`, the frame
/// timed is the first that shows more than a flat fill.
Run Measure(std::vector<std::string> arguments, const std::string& swapLibrary, bool content = false) {
    int ends[2];
    if (pipe(ends) != 0) {
        std::perror("error: pipe");
        std::exit(1);
    }
    int64_t start = MonotonicNanoseconds();
    pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        setenv("START_BENCH_PIPE", std::to_string(ends[1]).c_str(), 1);
        if (content) {
            setenv("START_BENCH_CONTENT", "1", 1);
        }
        const char* preload = std::getenv("LD_PRELOAD");
        std::string libraries = preload && *preload ? swapLibrary + ":" + preload : swapLibrary;
        setenv("LD_PRELOAD", libraries.c_str(), 1);
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::_Exit(127);
    }
    close(ends[1]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    int64_t end = MonotonicNanoseconds();
    int64_t swapped = 0;
    bool told = read(ends[0], &swapped, sizeof swapped) == static_cast<ssize_t>(sizeof swapped);
    close(ends[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "error: %s did not end cleanly\n", arguments[0].c_str());
        std::exit(1);
    }
    if (!told) {
        std::fprintf(stderr, "error: %s put no frame%s on its window\n", arguments[0].c_str(),
                     content ? " with content" : "");
        std::exit(1);
    }
    Run run;
    run.firstFrameSeconds = static_cast<double>(swapped - start) / 1e9;
    run.wholeSeconds = static_cast<double>(end - start) / 1e9;
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

/// The launch splash's authored wait before it shows anything, in milliseconds, read from the built
/// content's launch scene (its one `startDelay` key); 0 when it names none.
double SplashStartDelayMs(const std::filesystem::path& content) {
    std::ifstream scene(content / "scenes" / "launch.yaml");
    std::string line;
    const std::string key = "startDelay:";
    while (std::getline(scene, line)) {
        std::size_t at = line.find(key);
        if (at != std::string::npos) {
            return std::atof(line.c_str() + at + key.size()) * 1000.0;
        }
    }
    return 0.0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Best(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

/// The bare window: opened, presented once, closed.
int BareWindow() {
    Platform::DisplaySettings settings;
    settings.size = {540, 1170};
    std::string error;
    std::optional<Platform::Display> display = Platform::Display::Open(settings, error);
    if (!display) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 1;
    }
    display->Present();
    return 0;
}

struct Series {
    std::vector<double> firstFrame, whole, peak;

    void Add(const Run& run) {
        firstFrame.push_back(run.firstFrameSeconds * 1000.0);
        whole.push_back(run.wholeSeconds * 1000.0);
        peak.push_back(run.peakMiB);
    }

    void Print(const char* name) const {
        std::printf("%-12s first frame %.1f ms (best %.1f), whole run %.1f ms (best %.1f), peak %.1f MiB\n",
                    name, Median(firstFrame), Best(firstFrame), Median(whole), Best(whole), Median(peak));
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--bare-window") {
        return BareWindow();
    }
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::printf(
            "Usage: start_bench [RUNS]\n"
            "Starts a bare GL window and the game RUNS times each (10 by default), each as its own\n"
            "process on a fresh data folder, and compares the time to the first frame that shows\n"
            "something (the bare window's flat fill, the game's first frame with content), the whole\n"
            "run and the peak memory. The launch splash's authored start delay is given apart and\n"
            "left out of the comparison. Run it from the release build folder, on a display.\n");
        return 0;
    }
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::filesystem::path folder = std::filesystem::canonical("/proc/self/exe").parent_path();
    std::string self = (folder / "start_bench").string();
    std::string game = (folder / "quorrin").string();
    std::string swapLibrary = (folder / "libstart_bench_first_swap.so").string();
    std::string data = (std::filesystem::temp_directory_path() / "quorrin_start_bench").string();
    Series bare, first;
    for (int i = 0; i < runs; ++i) {
        std::filesystem::remove_all(data);
        bare.Add(Measure({self, "--bare-window"}, swapLibrary));
        // The frame limit only bounds a game that never shows anything.
        first.Add(
            Measure({game, "--frames", "3000", "--size", "540x1170", "--data-dir", data}, swapLibrary, true));
    }
    std::filesystem::remove_all(data);
    bare.Print("bare window:");
    first.Print("game:");
    double delay = SplashStartDelayMs(folder / "content");
    double own = Median(first.firstFrame) - delay;
    double ownBest = Best(first.firstFrame) - delay;
    std::printf("of the game's first frame, %.0f ms is the launch splash's authored start delay; its own "
                "start-up %.1f ms (best %.1f)\n",
                delay, own, ownBest);
    // On a machine that other work shares, the best runs are the ones least disturbed.
    std::printf(
        "own start-up %.2f times the bare window's first frame (best against best %.2f; at most 1.5); whole "
        "run %.2f times; peak memory %.1f MiB more (at most 60)\n",
        own / Median(bare.firstFrame), ownBest / Best(bare.firstFrame),
        Median(first.whole) / Median(bare.whole), Median(first.peak) - Median(bare.peak));
    return 0;
}
