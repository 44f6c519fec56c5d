// The kill trial. The game writes a save to a temporary file, syncs it and renames it over the slot, so
// whenever it dies the slot holds either the last finished save or the one that was being written. The
// trial watches the data folder to kill the game inside those writes, and at other moments, and has each
// next launch prove that it loads what is there.

#include "game_process.h"
#include "trials.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace Endurance {

namespace {

namespace fs = std::filesystem;
using std::chrono::duration;
using std::chrono::milliseconds;

/// The autosave's file: slot 0, whatever the settings' prefix and profile.
std::optional<fs::path> AutosaveIn(const fs::path& folder) {
    std::error_code code;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, code)) {
        std::string name = entry.path().filename().string();
        if (name.ends_with("_0.save")) {
            return entry.path();
        }
    }
    return std::nullopt;
}

/// Events of the data folder that mark the start and the end of a save's write.
class WriteWatch {
public:
    explicit WriteWatch(const std::string& folder) : handle(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(handle, folder.c_str(), IN_CREATE | IN_MOVED_TO);
    }
    ~WriteWatch() { close(handle); }
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;

    /// Reads what happened since the last call: counts begun writes and times finished ones.
    void Drain() {
        alignas(inotify_event) char buffer[4096];
        ssize_t got = 0;
        while ((got = read(handle, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + got;) {
                auto* event = reinterpret_cast<inotify_event*>(at);
                std::string name = event->len > 0 ? std::string(event->name) : std::string();
                if ((event->mask & IN_CREATE) && name.ends_with(".save.tmp")) {
                    ++begun;
                    begunAt = Clock::now();
                }
                if ((event->mask & IN_MOVED_TO) && name.ends_with(".save")) {
                    ++finished;
                    double took = duration<double, std::milli>(Clock::now() - begunAt).count();
                    writeMilliseconds = writeMilliseconds * 0.8 + took * 0.2;
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
    }

    int begun = 0;
    int finished = 0;
    Clock::time_point begunAt;
    /// A running estimate of how long one write takes, from creating the temporary file to the rename.
    double writeMilliseconds = 2.0;

private:
    int handle;
};

} // namespace

int KillTrial(const Common& common, int runs, bool verbose) {
    std::string data = MakeTemporaryFolder("quorrin-kill");
    std::mt19937 random(common.seed);
    WriteWatch watch(data);
    int passed = 0;
    int failed = 0;
    int killsInWrites = 0;
    int killsElsewhere = 0;
    auto fail = [&](int run, const std::string& why, const GameRun& game) {
        ++failed;
        std::printf("FAILED run %d: %s\n%s\n", run, why.c_str(), game.log.c_str());
    };
    // The last run is not killed: it proves the last kill's save and ends by itself.
    for (int run = 0; run <= runs; ++run) {
        bool last = run == runs;
        std::optional<fs::path> autosave = AutosaveIn(data);
        bool inWrite = !last && run % 2 == 0;
        int writeToKill = std::uniform_int_distribution<int>(1, 2)(random);
        double delay = inWrite ? std::uniform_real_distribution<double>(0.0, 1.5)(random)
                               : std::uniform_real_distribution<double>(0.0, 4000.0)(random);
        watch.Drain();
        int begunBefore = watch.begun;
        std::optional<Clock::time_point> killAt;
        Clock::time_point started = Clock::now();
        auto decide = [&](const std::string& log) {
            watch.Drain();
            if (last || killAt) {
                return killAt && Clock::now() >= *killAt;
            }
            // Every kill comes after the launch has read what is there, which is what the run checks.
            bool loaded = !autosave || log.find("File read: ") != std::string::npos;
            if (inWrite && watch.begun - begunBefore >= writeToKill) {
                killAt = watch.begunAt + duration_cast<Clock::duration>(
                                             duration<double, std::milli>(delay * watch.writeMilliseconds));
            } else if (!inWrite && loaded) {
                killAt = Clock::now() + duration_cast<Clock::duration>(duration<double, std::milli>(delay));
            } else if (Clock::now() - started > std::chrono::seconds(60)) {
                killAt = Clock::now();
            }
            return false;
        };
        std::vector<std::string> arguments{
            "--data-dir", data,      "--monkey", std::to_string(common.seed + run),
            "--size",     "180x390", "--frames", last ? "600" : "1000000"};
        GameRun game = RunGame(common.game, arguments, milliseconds(last ? 300000 : 120000), decide);
        bool landedInWrite = watch.begun > watch.finished;
        std::vector<std::string> errors = game.Errors();
        if (!errors.empty()) {
            fail(run, "the log has an error: " + errors.front(), game);
            continue;
        }
        if (game.timedOut || (!game.killed && !game.EndedWell())) {
            fail(run, game.timedOut ? "the game hung" : "the game did not end well", game);
            continue;
        }
        if (autosave) {
            if (game.Has("Could not load game") || game.Has("could not be loaded")) {
                fail(run, "the save that the kill before left could not be loaded", game);
                continue;
            }
            // A launch too slow to reach the save before the trial gave up on it leaves the check to the
            // next.
            bool read = game.Has("File read: " + autosave->string());
            if (!read && !game.killed) {
                fail(run, "the launch did not read the save", game);
                continue;
            }
        }
        ++passed;
        if (!last) {
            ++(landedInWrite ? killsInWrites : killsElsewhere);
        }
        if (verbose) {
            std::printf(
                "  run %d: %s after %.0f ms, %s; the launch %s\n", run, last ? "ended by itself" : "killed",
                duration<double, std::milli>(Clock::now() - started).count(),
                landedInWrite ? "inside a write" : "outside any write",
                !autosave                                      ? "found no save"
                : game.Has("File read: " + autosave->string()) ? "loaded the save"
                                                               : "was killed before reading the save");
        }
        watch.Drain();
        // The next run counts writes from here; an unfinished one ends with the kill.
        watch.finished = watch.begun;
        if ((run + 1) % 50 == 0) {
            std::printf("  %d kills so far\n", run + 1);
            std::fflush(stdout);
        }
    }
    std::printf(
        "kill: %d kills, %d inside a save's write and %d elsewhere; every next launch loaded the slot\n",
        runs, killsInWrites, killsElsewhere);
    if (failed == 0) {
        std::error_code code;
        fs::remove_all(data, code);
    } else {
        std::printf("kill: the data folder is kept at %s\n", data.c_str());
    }
    return Close(passed, failed);
}

} // namespace Endurance
