#pragma once
/// The game as a child process: started with its output captured line by line, watched with a wall-clock
/// limit, and ended by the frame limit, by itself, or by SIGKILL.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Endurance {

using Clock = std::chrono::steady_clock;

struct GameRun {
    /// Standard output and error, interleaved as written.
    std::string log;
    /// Exit code when it exited by itself.
    std::optional<int> exitCode;
    /// The signal that ended it, when one did.
    std::optional<int> signal;
    bool killed = false;
    /// Ended by SIGTERM from the watch, as a system closing the game would: it quits as it does on a close.
    bool closed = false;
    bool timedOut = false;

    /// The lines of the log that start with "[error]", and sanitizer reports.
    std::vector<std::string> Errors() const;
    bool Has(const std::string& text) const { return log.find(text) != std::string::npos; }
    /// A clean end: exit code 0, no signal, no timeout.
    bool EndedWell() const { return exitCode == 0 && !signal && !timedOut; }
};

/// What the watch of a running game asks for.
enum class Verdict { Go, Kill, Close };

/// Runs `program` with `arguments` until it ends or `limit` passes (then it is killed and `timedOut`).
/// `watch`, when given, is called about every millisecond with the log so far, and at once when `wake`
/// (a descriptor, or -1) has something to read; it returns Kill to have the game killed with SIGKILL at
/// once, Close to have it asked to quit with SIGTERM. `inChild`, when given, runs in the child just before
/// the game starts (to change its user, limits or folder) and may make only system calls.
GameRun RunSteeredGame(const std::string& program, const std::vector<std::string>& arguments,
                       std::chrono::milliseconds limit,
                       const std::function<Verdict(const std::string& log)>& watch,
                       const std::function<void()>& inChild = {}, int wake = -1);

/// The same, with a watch that can only kill.
GameRun RunGame(const std::string& program, const std::vector<std::string>& arguments,
                std::chrono::milliseconds limit,
                const std::function<bool(const std::string& log)>& watch = {},
                const std::function<void()>& inChild = {});

/// Fills in what the game needs to run without a screen or sound card, unless already set.
void PrepareEnvironment();

/// A new empty folder under the system's temporary folder.
std::string MakeTemporaryFolder(const std::string& stem);

} // namespace Endurance
