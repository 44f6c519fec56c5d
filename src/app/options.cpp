/*
 * Turns the command line into an Options with CLI11. Most flags are bound straight to fields of
 * the caller's struct, while the window size is read as text and split into two numbers once
 * parsing has succeeded. An empty result means the program should go on; a number is the exit code
 * to leave with.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <regex>

#ifndef QUORRIN_VERSION
#define QUORRIN_VERSION "0.1.0"
#endif

namespace App {

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App parser{"Quorrin: a point-and-click story game for touch screens."};
    // Held apart from `options` until it has passed the pattern, so a refused size leaves width
    // and height as they were.
    std::string size;
    parser.add_option("--size", size, "Window size in pixels, WxH (default: a portrait window that fits)");
    parser.add_option("--data-dir", options.dataDir, "Folder for saves and settings (default: the user's)");
    parser.add_option("--frames", options.frames, "Quit after this many frames")
        ->check(CLI::NonNegativeNumber);
    parser.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file");
    parser.add_option("--content-dir", options.contentDir,
                      "Folder to read the game's content from (default: content beside the program)");
    parser.add_option("--monkey", options.monkeySeed,
                      "Play by itself: seeded random taps and drags, a frame every 1/60 s of game time with "
                      "no waiting; logs an error when the game is stuck, and the heap every 300 frames");
    parser
        .add_option("--monkey-patience", options.monkeyPatience,
                    "Seconds of game time with nothing changing before the monkey calls the game stuck "
                    "(four times as long in a paused menu)")
        ->check(CLI::PositiveNumber);
    parser.add_option("--preset", options.preset,
                      "Start from a stage of the story: a debug preset of game data, such as "
                      "debug/preset_lamp_lit, applied once the launch is done");
    parser.add_option("--scene", options.scene,
                      "Change to this scene of the build, such as Pier, once the launch is done");
    parser.set_version_flag("--version", std::string("Quorrin ") + QUORRIN_VERSION);
    try {
        parser.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version arrive here as exceptions too: exit prints their text and gives 0,
        // while for a real error it prints the message and gives a non-zero code.
        return parser.exit(error);
    }
    if (!size.empty()) {
        std::smatch match;
        // A zero side would quietly fall back to the fitted window; it is refused like any other typo.
        static const std::regex pattern(R"(([1-9]\d{1,4})[xX]([1-9]\d{1,4}))");
        // The whole text has to match, two to five digits a side with no leading zero: 540x1170
        // and 540X1170 pass, while 9x1170, 0540x1170 and 123456x100 are refused.
        if (!std::regex_match(size, match, pattern)) {
            std::fprintf(stderr, "error: --size takes WIDTHxHEIGHT in pixels, such as 540x1170\n");
            return 2;
        }
        // The pattern allows at most 99999, so stoi can neither throw nor overflow here.
        options.width = std::stoi(match[1].str());
        options.height = std::stoi(match[2].str());
    }
    return std::nullopt;
}

} // namespace App
