// The kill trial. The game writes a save to a temporary file, syncs it and renames it over the slot, so
// whenever it dies the slot holds either the last finished save or the one that was being written. The
// trial watches the data folder to kill the game inside those writes, and at other moments, and has each
// next launch prove, by the digest of the bytes it restored, that it loaded exactly what the slot holds:
// not the last good copy, not a new game.

#include "game_process.h"
#include "trials.h"

#include <sched.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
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

/// What a launch must restore: the autosave as the kill before left it.
struct Expected {
    fs::path slot;
    /// The load line that names exactly these bytes.
    std::string loadLine;
};

std::optional<Expected> ExpectedLoad(const fs::path& folder) {
    std::optional<fs::path> slot = AutosaveIn(folder);
    if (!slot) {
        return std::nullopt;
    }
    std::ifstream in(*slot, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    // The same digest as the game's, over the same bytes.
    uint64_t hash = 14695981039346656037ull;
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char line[512];
    std::snprintf(line, sizeof line, "Loading the save '%s' (%zu bytes, fingerprint %016llx)", slot->c_str(),
                  bytes.size(), static_cast<unsigned long long>(hash));
    return Expected{*slot, line};
}

/// Whether a save's write was cut off: the temporary file of the autosave's or its last good copy's
/// atomic write is still in the folder. The settings' own writes are no save's.
bool HasUnfinishedWrite(const fs::path& folder) {
    std::error_code code;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, code)) {
        std::string name = entry.path().filename().string();
        bool slot = name.find("_0.save.tmp-") != std::string::npos ||
                    name.find("_0.save.last.tmp-") != std::string::npos;
        if (slot && name.find("ProfileData") == std::string::npos) {
            return true;
        }
    }
    return false;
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

    /// Reads what happened since the last call: counts begun writes of the slot and times finished ones.
    void Drain() {
        alignas(inotify_event) char buffer[4096];
        ssize_t got = 0;
        while ((got = read(handle, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + got;) {
                auto* event = reinterpret_cast<inotify_event*>(at);
                std::string name = event->len > 0 ? std::string(event->name) : std::string();
                // The slot's own writes: not its copy's, nor the profile's.
                bool slotWrite = name.find(".save.tmp-") != std::string::npos &&
                                 name.find("ProfileData") == std::string::npos;
                if ((event->mask & IN_CREATE) && slotWrite) {
                    ++begun;
                    begunAt = Clock::now();
                }
                // A save ends with its last good copy in place.
                if ((event->mask & IN_MOVED_TO) && name.ends_with(".save.last") &&
                    name.find("ProfileData") == std::string::npos) {
                    double took = duration<double, std::milli>(Clock::now() - begunAt).count();
                    writeMilliseconds = writeMilliseconds * 0.8 + took * 0.2;
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
    }

    int begun = 0;
    Clock::time_point begunAt;
    /// A running estimate of how long one save's writes take, as the trial sees them: from the slot's
    /// temporary file to its copy's rename.
    double writeMilliseconds = 4.0;

private:
    int handle;
};

} // namespace

int KillTrial(const Common& common, int runs, double insideShare, bool verbose) {
    // However loaded the machine, the trial must see a write begin in time to kill inside it: it runs
    // ahead of other work where it may, but the games it starts do not.
    sched_param priority{};
    priority.sched_priority = 1;
    if (sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &priority) != 0) {
        setpriority(PRIO_PROCESS, 0, -10);
    }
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
    // The last run is not killed: it proves the last kill's save and ends by itself. Until the share asked
    // for has landed inside a write, the trial kills again, up to three times the runs asked for, so that a
    // machine slow to show a write begin costs time rather than a false failure.
    int planned = runs;
    const int most = runs * 3;
    auto tooFewInside = [&] {
        return killsInWrites < insideShare * planned;
    };
    for (int run = 0; run <= planned; ++run) {
        if (run == planned && tooFewInside() && planned < most) {
            ++planned;
        }
        bool last = run == planned;
        std::optional<Expected> expected = ExpectedLoad(data);
        // Two runs in three are aimed at a write, at a random moment inside it; the rest at any moment.
        bool aimed = !last && run % 3 != 2;
        int writeToKill = std::uniform_int_distribution<int>(1, 2)(random);
        // The trial sees a write begin a little late, so the moment is drawn from the first part of it.
        double share = std::uniform_real_distribution<double>(0.0, 0.7)(random);
        double anyDelay = std::uniform_real_distribution<double>(0.0, 4000.0)(random);
        std::optional<int> begunAtLoad;
        Clock::time_point loadedAt;
        std::optional<Clock::time_point> killAt;
        bool loadTimedOut = false;
        Clock::time_point started = Clock::now();
        auto decide = [&](const std::string& log) {
            watch.Drain();
            if (last || killAt) {
                return killAt && Clock::now() >= *killAt;
            }
            // Every kill comes after the launch has restored the save, which is what the run checks.
            bool loaded =
                !expected || log.find("Loading the save '" + expected->slot.string()) != std::string::npos;
            if (!loaded) {
                if (Clock::now() - started > std::chrono::seconds(60)) {
                    loadTimedOut = true;
                    return true;
                }
                return false;
            }
            if (!begunAtLoad) {
                begunAtLoad = watch.begun;
                loadedAt = Clock::now();
            }
            if (aimed && watch.begun - *begunAtLoad >= writeToKill) {
                killAt = watch.begunAt + duration_cast<Clock::duration>(
                                             duration<double, std::milli>(share * watch.writeMilliseconds));
                return Clock::now() >= *killAt;
            }
            if (!aimed) {
                killAt =
                    Clock::now() + duration_cast<Clock::duration>(duration<double, std::milli>(anyDelay));
            } else if (Clock::now() - loadedAt > std::chrono::seconds(20)) {
                // Play that writes no save for a while is killed all the same, outside any write.
                killAt = Clock::now();
            }
            return false;
        };
        std::vector<std::string> arguments{
            "--data-dir", data,      "--monkey", std::to_string(common.seed + run),
            "--size",     "180x390", "--frames", last ? "600" : "1000000"};
        if (aimed) {
            // Once the launch has restored the save, play goes on in a scene that saves as it starts and as
            // the monkey changes things, so that writes come soon.
            static const char* const scenes[] = {"Pier", "Alley"};
            arguments.insert(arguments.end(),
                             {"--preset", "debug/preset_all_disks", "--scene", scenes[(run / 3) % 2]});
        }
        GameRun game = RunGame(common.game, arguments, milliseconds(last ? 300000 : 120000), decide);
        bool landedInWrite = game.killed && HasUnfinishedWrite(data);
        std::vector<std::string> errors = game.Errors();
        if (!errors.empty()) {
            fail(run, "the log has an error: " + errors.front(), game);
            continue;
        }
        if (game.timedOut || (!game.killed && !game.EndedWell())) {
            fail(run, game.timedOut ? "the game hung" : "the game did not end well", game);
            continue;
        }
        if (loadTimedOut) {
            fail(run, "the launch did not restore the save within a minute", game);
            continue;
        }
        if (expected) {
            if (!game.Has(expected->loadLine)) {
                fail(run,
                     "the launch did not restore the save that the kill before left (" + expected->loadLine +
                         "): it rolled back or began anew",
                     game);
                continue;
            }
            if (!AutosaveIn(data)) {
                fail(run, "the autosave vanished", game);
                continue;
            }
        }
        ++passed;
        if (!last) {
            ++(landedInWrite ? killsInWrites : killsElsewhere);
        }
        if (verbose) {
            std::printf("  run %d: %s after %.0f ms, %s; the launch %s\n", run,
                        last ? "ended by itself" : "killed",
                        duration<double, std::milli>(Clock::now() - started).count(),
                        landedInWrite ? "inside a write" : "outside any write",
                        expected ? "restored the save as left" : "found no save");
        }
        if ((run + 1) % 50 == 0) {
            std::printf("  %d kills so far\n", run + 1);
            std::fflush(stdout);
        }
    }
    std::printf("kill: %d kills, %d inside a save's write and %d elsewhere\n", planned, killsInWrites,
                killsElsewhere);
    // The trial means little unless kills do land inside writes, however loaded the machine is.
    if (tooFewInside()) {
        std::printf("FAILED: only %d of %d kills landed inside a write; at least %.0f%% must\n",
                    killsInWrites, planned, insideShare * 100.0);
        ++failed;
    }
    if (failed == 0) {
        std::printf("kill: every next launch restored exactly the save that the kill left\n");
        std::error_code code;
        fs::remove_all(data, code);
    } else {
        std::printf("kill: %d runs failed; the data folder is kept at %s\n", failed, data.c_str());
    }
    return Close(passed, failed);
}

} // namespace Endurance
