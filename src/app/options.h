#pragma once
/// The program's command line.

#include <cstdint>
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
    /// The game's content; empty for `content` beside the executable.
    std::string contentDir;
    /// Plays by itself with these dice (see `Monkey`), on a clock of 1/60 s a frame that never waits.
    std::optional<uint32_t> monkeySeed;
    /// Seconds of game time with nothing changing before the monkey calls the game stuck.
    int monkeyPatience = 5 * 60;
    /// A debug preset of game data (such as "debug/preset_lamp_lit"), applied once the launch is done, to
    /// play from that stage of the story.
    std::string preset;
    /// A scene of the build to change to once the launch is done (and the preset applied), by name.
    std::string scene;
};

/// Parses the arguments. Returns an exit code when the program should stop at once (--help, --version,
/// or an error, which it has printed).
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

} // namespace App
