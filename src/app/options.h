#pragma once
/// The program's command line.

#include <optional>
#include <string>

namespace App {

struct Options {
    /// Window size in pixels; empty to fit a portrait window to the desktop.
    int width = 0;
    int height = 0;
    std::string dataDir;
    /// Frames to run before quitting; 0 runs until the window closes. For tools and smoke tests.
    int frames = 0;
    /// Writes the last frame to this PNG before quitting.
    std::string screenshot;
};

/// Parses the arguments. Returns an exit code when the program should stop at once (--help, --version,
/// or an error, which it has printed).
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

} // namespace App
