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

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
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

/// The two temporary files of a save's write: the slot's own, then, once it reads back whole, its last good
/// copy's.
enum class Part { Slot, Copy };

/// Which part of the autosave's write a file name is the temporary file of. The settings' own writes are
/// no save's.
std::optional<Part> TemporaryPart(const std::string& name) {
    if (name.find("ProfileData") != std::string::npos) {
        return std::nullopt;
    }
    if (name.find("_0.save.last.tmp-") != std::string::npos) {
        return Part::Copy;
    }
    if (name.find("_0.save.tmp-") != std::string::npos) {
        return Part::Slot;
    }
    return std::nullopt;
}

/// Whether a save's write was cut off: the temporary file of the autosave's or its last good copy's
/// atomic write is still in the folder.
bool HasUnfinishedWrite(const fs::path& folder) {
    std::error_code code;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, code)) {
        if (TemporaryPart(entry.path().filename().string())) {
            return true;
        }
    }
    return false;
}

/// Events of the data folder that mark when each temporary file of a save's write appears and when it is
/// renamed into place.
class WriteWatch {
public:
    explicit WriteWatch(const std::string& folder) : handle(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(handle, folder.c_str(), IN_CREATE | IN_MOVED_FROM);
    }
    ~WriteWatch() { close(handle); }
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;

    /// Readable when the folder has news: the game's run wakes on it, so no write is seen late.
    int Handle() const { return handle; }

    /// Reads what happened since the last call: counts begun writes and times each temporary file's life.
    void Drain() {
        alignas(inotify_event) char buffer[4096];
        ssize_t got = 0;
        while ((got = read(handle, buffer, sizeof buffer)) > 0) {
            Clock::time_point now = Clock::now();
            for (char* at = buffer; at < buffer + got;) {
                auto* event = reinterpret_cast<inotify_event*>(at);
                at += sizeof(inotify_event) + event->len;
                std::optional<Part> part =
                    event->len > 0 ? TemporaryPart(std::string(event->name)) : std::nullopt;
                if (!part) {
                    continue;
                }
                auto which = static_cast<size_t>(*part);
                if (event->mask & IN_CREATE) {
                    if (*part == Part::Slot) {
                        ++begun;
                    }
                    createdAt[which] = now;
                    createdIn[which] = begun;
                } else if (event->mask & IN_MOVED_FROM) {
                    double took = duration<double, std::milli>(now - createdAt[which]).count();
                    lifeMilliseconds[which] = lifeMilliseconds[which] * 0.8 + took * 0.2;
                    renamedIn[which] = createdIn[which];
                }
            }
        }
    }

    /// Writes begun so far: temporary files of the slot made.
    int begun = 0;
    /// When each part's temporary file last appeared, and in which write.
    std::array<Clock::time_point, 2> createdAt{};
    std::array<int, 2> createdIn{0, 0};
    /// In which write each part's temporary file was last renamed into place.
    std::array<int, 2> renamedIn{0, 0};
    /// A running estimate of how long each part's temporary file lives, written and synced, until its
    /// rename: the window a kill must land in.
    std::array<double, 2> lifeMilliseconds{2.0, 2.0};

private:
    int handle;
};

/// How long an aimed launch waits for the write it drew, from the restored save or the last write begun,
/// before it has the game quit and aims the next launch at that launch's start save instead: play can sit
/// in a paused menu or a disk's screen, saving nothing, for far longer.
constexpr std::chrono::seconds WriteWait{12};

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
    int kills = 0;
    int killsInWrites = 0;
    int closes = 0;
    // The last launch is not killed: it proves the last kill's save and ends by itself. Until the share asked
    // for has landed inside a write, the trial kills again, up to three times the kills asked for, so that a
    // machine slow to show a write begin costs time rather than a false failure.
    int planned = runs;
    const int most = runs * 3;
    // Launches asked to quit, beyond which the trial ends: even on a quiet machine one launch in two or more
    // sees its drawn write come too late, as the monkey sits in a talk or a menu, or sees the start save's
    // files come and go within a drain (20 of 36, 31 of 44 and 34 of 50 in short runs), so three times the
    // kills asked for. Those launches did save; what fails the trial is a launch that began no write at all,
    // not even the start save, a few times over.
    const int mostCloses = runs * 3;
    int silentCloses = 0;
    const int mostSilentCloses = std::max(1, runs / 5);
    auto tooFewInside = [&] {
        return killsInWrites < insideShare * planned;
    };
    // A launch whose drawn write never came quits; the next one then aims at the write every launch makes.
    bool aimAtStart = false;
    for (int run = 0;; ++run) {
        if (kills == planned && tooFewInside() && planned < most) {
            ++planned;
        }
        // A game that saves nothing at all would have every aimed launch quit: that ends the trial too.
        bool last = kills >= planned || closes > mostCloses;
        std::optional<Expected> expected = ExpectedLoad(data);
        // Two kills in three are aimed at a write, the start save or the first save in play, at a random
        // moment while the slot's or its copy's temporary file lives; the rest at any moment.
        bool aimed = !last && (aimAtStart || kills % 3 != 2);
        int writeToKill = aimAtStart ? 1 : std::uniform_int_distribution<int>(1, 2)(random);
        auto part = static_cast<size_t>(std::uniform_int_distribution<int>(0, 1)(random));
        // The trial sees a file appear a little late, so the moment is drawn from the first part of its life.
        double share = std::uniform_real_distribution<double>(0.0, 0.7)(random);
        double anyDelay = std::uniform_real_distribution<double>(0.0, 4000.0)(random);
        aimAtStart = false;
        // Writes are counted from the launch, not from the moment its load line is read: the start save
        // begins as the load ends, and on a quiet machine the trial often reads both at once.
        watch.Drain();
        const int begunBefore = watch.begun;
        bool loadSeen = false;
        Clock::time_point waitingSince;
        std::optional<Clock::time_point> killAt;
        bool loadTimedOut = false;
        bool gaveUp = false;
        Clock::time_point started = Clock::now();
        auto decide = [&](const std::string& log) {
            watch.Drain();
            if (last || gaveUp) {
                return Verdict::Go;
            }
            // A drawn file that came and went before the kill could land moves the aim on to the next file
            // of the write, or to the next write, rather than spend the kill outside it.
            auto gone = [&] {
                return watch.renamedIn[part] >= watch.createdIn[part];
            };
            auto moveOn = [&] {
                killAt.reset();
                writeToKill += part == 1 ? 1 : 0;
                part = 1 - part;
            };
            if (killAt && aimed && gone()) {
                moveOn();
            }
            if (killAt) {
                return Clock::now() >= *killAt ? Verdict::Kill : Verdict::Go;
            }
            // Every kill comes after the launch has restored the save, which is what the run checks.
            bool loaded =
                !expected || log.find("Loading the save '" + expected->slot.string()) != std::string::npos;
            if (!loaded) {
                if (Clock::now() - started > std::chrono::seconds(60)) {
                    loadTimedOut = true;
                    return Verdict::Kill;
                }
                return Verdict::Go;
            }
            if (!loadSeen) {
                loadSeen = true;
                waitingSince = Clock::now();
            }
            if (!aimed) {
                killAt =
                    Clock::now() + duration_cast<Clock::duration>(duration<double, std::milli>(anyDelay));
                return Verdict::Go;
            }
            if (watch.createdIn[part] - begunBefore >= writeToKill && gone()) {
                moveOn();
                return Verdict::Go;
            }
            if (watch.createdIn[part] - begunBefore >= writeToKill) {
                killAt = watch.createdAt[part] + duration_cast<Clock::duration>(duration<double, std::milli>(
                                                     share * watch.lifeMilliseconds[part]));
                return Clock::now() >= *killAt ? Verdict::Kill : Verdict::Go;
            }
            if (watch.begun > begunBefore) {
                waitingSince = std::max(waitingSince, watch.createdAt[0]);
            }
            if (Clock::now() - waitingSince > WriteWait) {
                gaveUp = true;
                return Verdict::Close;
            }
            return Verdict::Go;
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
        GameRun game = RunSteeredGame(common.game, arguments, milliseconds(last ? 300000 : 120000), decide,
                                      {}, watch.Handle());
        bool landedInWrite = game.killed && !game.timedOut && HasUnfinishedWrite(data);
        if (game.killed) {
            ++kills;
        }
        if (game.closed) {
            ++closes;
            watch.Drain();
            if (watch.begun == begunBefore) {
                ++silentCloses;
            }
            aimAtStart = true;
        }
        std::string problem;
        std::vector<std::string> errors = game.Errors();
        if (!errors.empty()) {
            problem = "the log has an error: " + errors.front();
        } else if (game.timedOut || (!game.killed && !game.EndedWell())) {
            problem = game.timedOut ? "the game hung" : "the game did not end well";
        } else if (loadTimedOut) {
            problem = "the launch did not restore the save within a minute";
        } else if (expected && !game.Has(expected->loadLine)) {
            problem = "the launch did not restore the save that the run before left (" + expected->loadLine +
                      "): it rolled back or began anew";
        } else if (expected && !AutosaveIn(data)) {
            problem = "the autosave vanished";
        }
        if (!problem.empty()) {
            ++failed;
            std::printf("FAILED run %d: %s\n%s\n", run, problem.c_str(), game.log.c_str());
        } else {
            ++passed;
            if (landedInWrite) {
                ++killsInWrites;
            }
        }
        if (verbose) {
            const char* end = game.killed ? "killed" : game.closed ? "asked to quit" : "ended by itself";
            std::printf("  run %d: %s after %.0f ms%s; the launch %s\n", run, end,
                        duration<double, std::milli>(Clock::now() - started).count(),
                        !game.killed    ? ""
                        : landedInWrite ? ", inside a write"
                                        : ", outside any write",
                        expected ? "restored the save as left" : "found no save");
        }
        if (game.killed && kills % 50 == 0) {
            std::printf("  %d kills so far, %d inside a write\n", kills, killsInWrites);
        }
        if (last) {
            break;
        }
    }
    int launches = passed + failed;
    std::printf("kill: %d launches (%d passed, %d failed): %d kills, %d inside a save's write and %d "
                "elsewhere; %d asked to quit when no write came in time, %d of them having seen none\n",
                launches, passed, failed, kills, killsInWrites, kills - killsInWrites, closes, silentCloses);
    if (silentCloses > mostSilentCloses) {
        std::printf("FAILED: %d launches saw no write to aim at\n", silentCloses);
        ++failed;
    }
    // The trial means little unless kills do land inside writes, however loaded the machine is.
    if (tooFewInside()) {
        std::printf("FAILED: only %d of %d kills landed inside a write; at least %.0f%% must\n",
                    killsInWrites, kills, insideShare * 100.0);
        ++failed;
    }
    if (failed == 0) {
        std::printf("kill: every next launch restored exactly the save that the run before left\n");
        std::error_code code;
        fs::remove_all(data, code);
    } else {
        std::printf("kill: %d runs failed; the data folder is kept at %s\n", failed, data.c_str());
    }
    return Close(passed, failed);
}

} // namespace Endurance
