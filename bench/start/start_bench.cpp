// How long the game takes to show its first frame, and how much memory it holds at most, against a bare
// window with a GL context: each is started as its own process a number of times, and the medians are
// compared, and the best runs too. Run from the release build folder: `./start_bench [runs]`.
#include "platform/render/display.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Run {
    double seconds = 0.0;
    double peakMiB = 0.0;
};

/// Starts `arguments` and waits for it; its wall time and its peak resident memory.
Run Measure(std::vector<std::string> arguments) {
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::_Exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "error: %s did not end cleanly\n", arguments[0].c_str());
        std::exit(1);
    }
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--bare-window") {
        return BareWindow();
    }
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::filesystem::path folder = std::filesystem::canonical("/proc/self/exe").parent_path();
    std::string self = (folder / "start_bench").string();
    std::string game = (folder / "quorrin").string();
    std::string data = (std::filesystem::temp_directory_path() / "quorrin_start_bench").string();
    std::vector<double> bareSeconds, bareMiB, gameSeconds, gameMiB;
    for (int i = 0; i < runs; ++i) {
        std::filesystem::remove_all(data);
        Run bare = Measure({self, "--bare-window"});
        Run first = Measure({game, "--frames", "1", "--size", "540x1170", "--data-dir", data});
        bareSeconds.push_back(bare.seconds);
        bareMiB.push_back(bare.peakMiB);
        gameSeconds.push_back(first.seconds);
        gameMiB.push_back(first.peakMiB);
    }
    std::filesystem::remove_all(data);
    double bareTime = Median(bareSeconds);
    double gameTime = Median(gameSeconds);
    // On a machine that other work shares, the best runs are the ones least disturbed.
    double bareBest = *std::min_element(bareSeconds.begin(), bareSeconds.end());
    double gameBest = *std::min_element(gameSeconds.begin(), gameSeconds.end());
    std::printf("bare window: first frame %.1f ms (best %.1f), peak %.1f MiB\n", bareTime * 1000.0,
                bareBest * 1000.0, Median(bareMiB));
    std::printf("game:        first frame %.1f ms (best %.1f), peak %.1f MiB\n", gameTime * 1000.0,
                gameBest * 1000.0, Median(gameMiB));
    std::printf("first frame %.2f times the bare window's (best against best %.2f; at most 1.5); peak memory "
                "%.1f MiB more (at most 60)\n",
                gameTime / bareTime, gameBest / bareBest, Median(gameMiB) - Median(bareMiB));
    return 0;
}
