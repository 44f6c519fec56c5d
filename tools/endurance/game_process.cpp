/*
 * Runs the game as a child process, gathers its output and error through one pipe, and steers it
 * with signals until that pipe closes. RunGame only adapts a yes-or-no watch and hands over to
 * RunSteeredGame, whose loop takes turns reading output, asking the watch and checking the
 * deadline. The result is a GameRun, whose log Errors searches afterwards. PrepareEnvironment must
 * come before the first run, as the child inherits what it sets.
 */
#include "game_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace Endurance {

std::vector<std::string> GameRun::Errors() const {
    std::vector<std::string> errors;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        // Sanitizer reports put a process number or a source position first, so these marks count
        // anywhere in a line, while "[error]" must open it.
        bool sanitizer =
            line.find("Sanitizer") != std::string::npos || line.find("runtime error:") != std::string::npos;
        if (line.starts_with("[error]") || sanitizer) {
            errors.push_back(line);
        }
    }
    return errors;
}

void PrepareEnvironment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The software GL driver draws on the game's own thread, so that runs side by side do not crowd out
    // each other's renderer threads, and no thread of its own is left running at exit for the leak checker
    // to trip over: a game under the sanitizers that leaks fails its trial.
    setenv("LP_NUM_THREADS", "0", 0);
    // Aborting makes a sanitizer's finding end the game by a signal, which EndedWell rejects. A
    // value already set replaces this whole string; the options are not merged.
    setenv("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1", 0);
    setenv("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1", 0);
}

std::string MakeTemporaryFolder(const std::string& stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    // mkdtemp writes the real name over the X's in place, so `pattern` is the folder's path
    // afterwards. Removing the folder is left to the caller.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder: " + pattern);
    }
    return pattern;
}

GameRun RunGame(const std::string& program, const std::vector<std::string>& arguments,
                std::chrono::milliseconds limit, const std::function<bool(const std::string& log)>& watch,
                const std::function<void()>& inChild) {
    // Stays empty when there is no watch, so that RunSteeredGame skips asking.
    std::function<Verdict(const std::string&)> verdict;
    if (watch) {
        verdict = [&watch](const std::string& log) {
            return watch(log) ? Verdict::Kill : Verdict::Go;
        };
    }
    return RunSteeredGame(program, arguments, limit, verdict, inChild);
}

GameRun RunSteeredGame(const std::string& program, const std::vector<std::string>& arguments,
                       std::chrono::milliseconds limit,
                       const std::function<Verdict(const std::string& log)>& watch,
                       const std::function<void()>& inChild, int wake) {
    int output[2];
    // Close-on-exec keeps both ends out of games started side by side; a stray write end there
    // would hold off this pipe's end. The copies dup2 makes lose the flag and survive the exec.
    if (pipe2(output, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    // Built before the fork, because the child may not allocate memory if other threads were
    // running. The pointers borrow from `program` and `arguments`.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("cannot start the game");
    }
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        if (inChild) {
            inChild();
        }
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit leaves the parent's copied stdio buffers unflushed,
        // and 127 shows up as the exit code.
        _exit(127);
    }
    // While the parent held its own write end, read would never report the end of the output.
    close(output[1]);
    GameRun run;
    Clock::time_point deadline = Clock::now() + limit;
    bool open = true;
    while (open) {
        pollfd waiting[2] = {{output[0], POLLIN, 0}, {wake, POLLIN, 0}};
        // Once the game is killed the watch is no longer asked, and so no longer drains `wake`.
        int ready = poll(waiting, wake >= 0 && !run.killed ? 2 : 1, 1);
        // Any event counts, not just POLLIN: a hang-up without data must reach read, whose 0 ends
        // the loop.
        if (ready > 0 && waiting[0].revents != 0) {
            char buffer[4096];
            ssize_t got = read(output[0], buffer, sizeof buffer);
            if (got > 0) {
                run.log.append(buffer, static_cast<size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                open = false;
            }
        }
        // The log may stop in the middle of a line here, as one round reads at most 4096 bytes.
        // After a Close the watch is still asked and can yet kill.
        Verdict asked = !run.killed && watch ? watch(run.log) : Verdict::Go;
        if (asked == Verdict::Kill) {
            kill(child, SIGKILL);
            run.killed = true;
        } else if (asked == Verdict::Close && !run.closed) {
            kill(child, SIGTERM);
            run.closed = true;
        }
        // The limit also covers a game that was asked to quit but goes on running. After a kill
        // the loop continues, to collect output still in the pipe.
        if (!run.killed && Clock::now() > deadline) {
            kill(child, SIGKILL);
            run.killed = true;
            run.timedOut = true;
        }
    }
    close(output[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A killed run gets a signal and no exit code; one that quits by itself after SIGTERM has
    // `closed` and an exit code.
    if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.signal = WTERMSIG(status);
    }
    return run;
}

} // namespace Endurance
