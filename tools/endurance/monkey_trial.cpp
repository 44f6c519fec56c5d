// The monkey trial: the game's own monkey (`--monkey`) plays from each stage of the story, on a fresh data
// folder each. The game logs an error when it is stuck; the trial adds any other error, an unclean end, and
// a heap that keeps growing while the game stays in one scene. It refuses frame counts at which either check
// could not fire: a stage shorter than the patience, or no visit long enough to judge the heap.

#include "game_process.h"
#include "trials.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <future>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Endurance {

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

struct Stage {
    std::string name;
    std::vector<std::string> arguments;
};

/// A new game, then each place of the island with the game data that leads there.
const std::vector<Stage> stages = {
    {"a new game", {}},
    {"the Terminal, every disk held", {"--preset", "debug/preset_all_disks", "--scene", "Terminal"}},
    {"the Pier", {"--preset", "debug/preset_all_disks", "--scene", "Pier"}},
    {"Lantern Alley", {"--preset", "debug/preset_all_disks", "--scene", "Alley"}},
    {"the Glasshouse", {"--preset", "debug/preset_all_disks", "--scene", "Greenhouse"}},
    {"the Lighthouse, unlit", {"--scene", "Lighthouse"}},
    {"the Lighthouse, lit", {"--preset", "debug/preset_lamp_lit", "--scene", "Lighthouse"}},
    {"the Sea Gate", {"--preset", "debug/preset_lamp_lit", "--scene", "Gate"}},
};

/// Heap growth allowed within one visit to a scene, between the second and the last quarter of its reports:
/// the allocator's own slack. The first quarter is left out, as the caches fill there (the disks' songs,
/// each kept once first played). Visits are judged apart: a return visit finds the caches that other scenes
/// filled in between.
constexpr double AllowedGrowthBytes = 8.0 * 1024 * 1024;
constexpr double AllowedGrowthShare = 0.10;

/// Reports of one visit needed to judge its heap.
constexpr size_t ReportsToJudge = 8;

/// The monkey reports every few seconds of game time; this long without a line from the game is a hang.
constexpr std::chrono::seconds SilenceLimit{300};

/// A long run tells how far each stage has come this often, in frames, and any error as soon as it is
/// logged, so that a run cut short still says what it saw.
constexpr long ProgressFrames = 10000;

/// Reads the lines of a stage's log as they come and prints its progress and its first error.
class Progress {
public:
    Progress(std::string stage, uint32_t seed) : stage(std::move(stage)), seed(seed) {}

    void Read(const std::string& log) {
        size_t end = log.rfind('\n');
        if (end == std::string::npos || end + 1 <= scanned) {
            return;
        }
        std::istringstream lines(log.substr(scanned, end + 1 - scanned));
        scanned = end + 1;
        std::string line;
        while (std::getline(lines, line)) {
            GameRun one;
            one.log = line;
            if (!toldError && !one.Errors().empty()) {
                toldError = true;
                std::printf("  %s (seed %u): an error near frame %ld: %s\n", stage.c_str(), seed, frame,
                            line.c_str());
            }
            size_t at = line.find("monkey: frame ");
            if (at == std::string::npos) {
                continue;
            }
            std::istringstream words(line.substr(at + 14));
            words >> frame;
            if (frame >= nextReport) {
                nextReport = frame + ProgressFrames;
                std::printf("  %s (seed %u): %s\n", stage.c_str(), seed, line.substr(at + 8).c_str());
            }
        }
    }

private:
    std::string stage;
    uint32_t seed;
    size_t scanned = 0;
    long frame = 0;
    long nextReport = ProgressFrames;
    bool toldError = false;
};

struct HeapJudgement {
    /// Where the heap kept growing, or empty.
    std::string growth;
    /// Visits with enough reports to be judged.
    int judged = 0;
    /// The most frames that any report found nothing changed for: how near the run came to stuck.
    long stillest = 0;
};

/// Where the heap keeps growing in one visit to a scene, or nothing. Reports read "monkey: frame F scene S
/// state G heap B ..."; the least heap of the second and of the last quarter of a visit's reports are
/// compared, as peaks come and go.
HeapJudgement JudgeHeap(const std::string& log) {
    struct Visit {
        std::string scene;
        std::vector<double> heaps;
    };
    std::vector<Visit> visits;
    long stillest = 0;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        size_t at = line.find("monkey: frame ");
        if (at == std::string::npos) {
            continue;
        }
        std::istringstream words(line.substr(at));
        std::string monkey, frameWord, sceneWord, scene, stateWord, state, heapWord, stillWord;
        long frame = 0;
        double heap = 0;
        long still = 0;
        words >> monkey >> frameWord >> frame >> sceneWord >> scene >> stateWord >> state >> heapWord >>
            heap >> stillWord >> still;
        stillest = std::max(stillest, still);
        // The first reports of a run are taken while the launch is still loading.
        if (frame <= 600) {
            continue;
        }
        if (visits.empty() || visits.back().scene != scene) {
            visits.push_back({scene, {}});
        }
        visits.back().heaps.push_back(heap);
    }
    HeapJudgement judgement;
    judgement.stillest = stillest;
    for (const Visit& visit : visits) {
        const std::vector<double>& heaps = visit.heaps;
        if (heaps.size() < ReportsToJudge) {
            continue;
        }
        ++judgement.judged;
        auto quarter = [&](size_t which) {
            return heaps.begin() + static_cast<std::ptrdiff_t>(heaps.size() * which / 4);
        };
        double early = *std::min_element(quarter(1), quarter(2));
        double late = *std::min_element(quarter(3), heaps.end());
        if (late - early > AllowedGrowthBytes + early * AllowedGrowthShare) {
            char text[256];
            std::snprintf(text, sizeof text, "the heap grew in %s from %.1f MiB to %.1f MiB",
                          visit.scene.c_str(), early / 1048576.0, late / 1048576.0);
            judgement.growth = text;
            return judgement;
        }
    }
    return judgement;
}

struct StageResult {
    /// What went wrong, with the log, or empty.
    std::string problem;
    /// Visits whose heap was judged.
    int judged = 0;
    /// The longest time nothing changed, in frames.
    long stillest = 0;
};

StageResult PlayStage(const Common& common, const Stage& stage, uint32_t seed, int frames, int patience) {
    fs::path data = MakeTemporaryFolder("quorrin-monkey");
    std::vector<std::string> arguments{"--data-dir",
                                       data.string(),
                                       "--monkey",
                                       std::to_string(seed),
                                       "--monkey-patience",
                                       std::to_string(patience),
                                       "--size",
                                       "180x390",
                                       "--frames",
                                       std::to_string(frames)};
    arguments.insert(arguments.end(), stage.arguments.begin(), stage.arguments.end());
    // A hang is a game that reports nothing for minutes; a slow machine only makes the reports sparse. The
    // whole run is bounded too, far beyond what the slowest build takes.
    auto limit = milliseconds(600000 + static_cast<int64_t>(frames) * 1000);
    size_t heard = 0;
    Clock::time_point lastHeard = Clock::now();
    bool silent = false;
    Progress progress(stage.name, seed);
    GameRun game = RunGame(common.game, arguments, limit, [&](const std::string& log) {
        if (log.size() != heard) {
            heard = log.size();
            lastHeard = Clock::now();
            progress.Read(log);
        }
        silent = Clock::now() - lastHeard > SilenceLimit;
        return silent;
    });
    StageResult result;
    std::string& problem = result.problem;
    std::vector<std::string> errors = game.Errors();
    // How still the run stayed is told for a failed stage too: a stuck one says how long it waited.
    HeapJudgement heap = JudgeHeap(game.log);
    result.stillest = heap.stillest;
    if (game.timedOut || silent) {
        problem = "the game hung";
    } else if (!errors.empty()) {
        problem = "the log has an error: " + errors.front();
    } else if (!game.EndedWell()) {
        problem = "the game did not end well";
    } else {
        problem = heap.growth;
        result.judged = heap.judged;
    }
    std::error_code code;
    if (problem.empty()) {
        fs::remove_all(data, code);
        return result;
    }
    problem += " (seed " + std::to_string(seed) + ", data kept at " + data.string() + ")\n" + game.log;
    return result;
}

} // namespace

int MonkeyTrial(const Common& common, int frames, int patience, const std::vector<std::string>& only) {
    // A stage keeps its seed when others are left out, so that a failed stage can be played again alone.
    std::vector<size_t> chosen;
    for (size_t i = 0; i < stages.size(); ++i) {
        bool named = only.empty() || std::any_of(only.begin(), only.end(), [&](const std::string& part) {
                         return stages[i].name.find(part) != std::string::npos;
                     });
        if (named) {
            chosen.push_back(i);
        }
    }
    if (chosen.empty()) {
        std::fprintf(stderr, "error: no stage is named so\n");
        return 2;
    }
    int each = std::max(1, frames / static_cast<int>(chosen.size()));
    // A stuck game is called so after the patience with nothing changing, from the launch on at the soonest.
    int patienceFrames = patience * 60;
    if (each <= patienceFrames) {
        std::fprintf(
            stderr,
            "error: %d frames a stage cannot outlast a patience of %d s (%d frames): give more frames "
            "or less patience\n",
            each, patience, patienceFrames);
        return 2;
    }
    std::printf("monkey: %d frames from each of %zu stages, stuck after %d s with nothing changing\n", each,
                chosen.size(), patience);
    std::vector<std::future<StageResult>> results;
    int judged = 0;
    int passed = 0;
    int failed = 0;
    for (size_t next = 0, collected = 0; collected < chosen.size();) {
        while (next < chosen.size() && results.size() - collected < static_cast<size_t>(common.jobs)) {
            results.push_back(std::async(std::launch::async, PlayStage, std::cref(common),
                                         std::cref(stages[chosen[next]]),
                                         common.seed + static_cast<uint32_t>(chosen[next]), each, patience));
            ++next;
        }
        StageResult result = results[collected].get();
        const std::string& problem = result.problem;
        judged += result.judged;
        // A stage that never stayed long in one scene had its heap judged nowhere, which the line says.
        std::printf("  %-40s %s (still for %ld s at the most, heap judged in %d visits)\n",
                    stages[chosen[collected]].name.c_str(), problem.empty() ? "ok" : "FAILED",
                    result.stillest / 60, result.judged);
        if (problem.empty()) {
            ++passed;
        } else {
            std::printf("%s\n", problem.c_str());
            ++failed;
        }
        std::fflush(stdout);
        ++collected;
    }
    // A trial that never stayed long enough in one scene has not looked at the heap at all.
    std::printf("monkey: the heap was judged in %d visits of %zu reports or more\n", judged, ReportsToJudge);
    if (judged == 0 && failed == 0) {
        std::printf("error: no visit to a scene was long enough to judge the heap: give more frames\n");
        ++failed;
    }
    return Close(passed, failed);
}

} // namespace Endurance
