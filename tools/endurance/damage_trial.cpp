// The damage trial. A good run leaves a save, its last good copy and the settings; then each pack and each
// of those files in turn is taken away, filled with noise, cut short or emptied, and the game must start,
// name what is wrong in its log (a missing settings file is a first launch, not an error), and end at its
// frame limit. A damaged save must give way to its last good copy, never to a new game. The save is also
// made unreadable, huge, a link, a folder; the disk full, the folder read-only, taken by another copy of
// the game, or no folder at all; and the old save must come through each unchanged.

#include "game_process.h"
#include "trials.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace Endurance {

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

enum class Damage { Missing, Noise, Cut, Empty };

constexpr const char* DamageNames[] = {"missing", "noise", "cut short", "empty"};

/// Where the story first asks for each pack: the scene to change to, and the preset that makes the scene
/// ask for it. A pack the build makes that is not here fails the trial, so that it gets a row.
struct PackStage {
    std::string pack;
    std::string scene;
    std::string preset;
};
const std::vector<PackStage> packStages = {
    {"musicclip", "", ""},
    {"stills_dream", "CutScene_Tutorial", ""},
    {"stills_wake", "CutScene_Tutorial", ""},
    {"bgm_tutorial", "CutScene_Tutorial", ""},
    {"bgm_pier", "Pier", "debug/preset_all_disks"},
    {"bgm_alley", "Alley", "debug/preset_all_disks"},
    {"bgm_greenhouse", "Greenhouse", "debug/preset_all_disks"},
    {"bgm_lighthouse", "Lighthouse", ""},
    {"bgm_lighthouse_lit", "Lighthouse", "debug/preset_lamp_lit"},
    {"bgm_gate", "Gate", "debug/preset_lamp_lit"},
};

struct Case {
    std::string name;
    /// The file damaged: a pack's path inside the content, or a file of the data folder.
    std::string file;
    bool inContent = false;
    Damage damage = Damage::Missing;
    /// What the log must name, in a warning or an error; empty when nothing may be reported as an error.
    std::string named;
    /// Whether the log is not judged at all: an empty file may read as damaged or as nothing yet saved.
    bool anyReport = false;
    std::vector<std::string> stage;
    /// Spoils the data folder in place of `damage`, when given.
    std::function<void(const fs::path& data)> spoil;
    /// Runs in the game's process before it starts: a user, a limit.
    std::function<void()> inChild;
    /// Whether the game runs as the user nobody, from where that user reaches it.
    bool asNobody = false;
    /// Gives the arguments' data folder in place of the copied one, when given.
    std::function<std::string(const fs::path& data)> dataDir;
    /// Judges the run beyond the log; an empty answer passes.
    std::function<std::string(const GameRun& game, const fs::path& data)> check;
};

/// The user the game runs as where permissions must hold: as root they would not.
constexpr uid_t nobody = 65534;

void AsNobody() {
    if (geteuid() == 0) {
        setgroups(0, nullptr);
        setgid(nobody);
        setuid(nobody);
    }
}

/// Hands the file to that user.
void Own(const fs::path& file) {
    if (geteuid() == 0 && chown(file.c_str(), nobody, nobody) != 0) {
        std::perror(file.c_str());
    }
}

/// Hands the data folder and what it holds to that user, and lets it through the folder above.
void OwnFolder(const fs::path& data, const std::string& except = {}) {
    fs::permissions(data.parent_path(), fs::perms::others_exec | fs::perms::group_exec,
                    fs::perm_options::add);
    Own(data);
    for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
        if (entry.path().filename() != except) {
            Own(entry.path());
        }
    }
}

/// Whether the user nobody can start the game where it is and read its content.
bool NobodyReaches(const fs::path& game) {
    // Made before the fork: the child of a process whose other threads may hold the heap's lock makes
    // only system calls.
    fs::path content = game.parent_path() / "content";
    pid_t child = fork();
    if (child == 0) {
        AsNobody();
        _exit(access(game.c_str(), X_OK) == 0 && access(content.c_str(), R_OK | X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// The game as the user nobody can start it: where it is, or else linked with its content into a folder
/// that user reaches (a build folder inside a private one is out of its reach).
std::string ReachableGame(const std::string& game) {
    static std::once_flag made;
    static std::string reachable;
    std::call_once(made, [&] {
        if (geteuid() != 0 || NobodyReaches(game)) {
            reachable = game;
            return;
        }
        fs::path folder = MakeTemporaryFolder("quorrin-reachable");
        fs::permissions(folder,
                        fs::perms::others_exec | fs::perms::others_read | fs::perms::group_exec |
                            fs::perms::group_read,
                        fs::perm_options::add);
        fs::path source = fs::path(game).parent_path();
        std::error_code code;
        fs::create_hard_link(game, folder / "quorrin", code);
        if (code) {
            fs::copy_file(game, folder / "quorrin");
        }
        fs::copy(source / "content", folder / "content",
                 fs::copy_options::recursive | fs::copy_options::create_hard_links, code);
        if (code) {
            fs::copy(source / "content", folder / "content", fs::copy_options::recursive);
        }
        reachable = (folder / "quorrin").string();
    });
    return reachable;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The data folder's files, for the cases that must leave them as they were.
std::vector<std::pair<std::string, std::string>> Snapshot(const fs::path& data) {
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code code;
    for (const fs::directory_entry& entry : fs::directory_iterator(data, code)) {
        if (entry.is_regular_file(code) && entry.path().filename().string().ends_with(".save")) {
            files.emplace_back(entry.path().filename().string(), ReadAll(entry.path()));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void Spoil(const fs::path& file, Damage damage, uint32_t seed) {
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    fs::remove(file);
    if (damage == Damage::Missing) {
        return;
    }
    if (damage == Damage::Noise) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> byte(0, 255);
        for (char& c : bytes) {
            c = static_cast<char>(byte(random));
        }
    } else if (damage == Damage::Cut) {
        bytes.resize(bytes.size() / 2);
    } else {
        bytes.clear();
    }
    std::ofstream(file, std::ios::binary) << bytes;
}

/// A content folder of links to the real one, but for the folders on the way to `damaged`, which are new,
/// and `damaged` itself, a copy to spoil.
fs::path LinkContent(const fs::path& content, const fs::path& into, const fs::path& damaged) {
    fs::path root = into / "content";
    fs::create_directories(root);
    fs::path source = content;
    fs::path target = root;
    for (const fs::path& step : damaged) {
        for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
            if (entry.path().filename() != step) {
                fs::create_symlink(entry.path(), target / entry.path().filename());
            }
        }
        source /= step;
        target /= step;
        if (fs::is_directory(source)) {
            fs::create_directory(target);
        } else {
            fs::copy_file(source, target);
        }
    }
    return root;
}

std::string CheckCase(const Common& common, const Case& trial, const fs::path& goodData,
                      const fs::path& content, int frames) {
    fs::path work = MakeTemporaryFolder("quorrin-damage");
    fs::path data = work / "data";
    fs::copy(goodData, data, fs::copy_options::recursive);
    std::string dataDir = trial.dataDir ? trial.dataDir(data) : data.string();
    std::vector<std::string> arguments{"--data-dir", dataDir,   "--monkey", std::to_string(common.seed),
                                       "--size",     "180x390", "--frames", std::to_string(frames)};
    if (trial.inContent) {
        fs::path linked = LinkContent(content, work, trial.file);
        Spoil(linked / trial.file, trial.damage, common.seed);
        arguments.insert(arguments.end(), {"--content-dir", linked.string()});
    } else if (trial.spoil) {
        trial.spoil(data);
    } else {
        Spoil(data / trial.file, trial.damage, common.seed);
    }
    arguments.insert(arguments.end(), trial.stage.begin(), trial.stage.end());
    GameRun game = RunGame(trial.asNobody ? ReachableGame(common.game) : common.game, arguments,
                           milliseconds(240000), {}, trial.inChild);
    std::string problem;
    if (game.timedOut) {
        problem = "the game hung";
    } else if (!game.EndedWell()) {
        problem = "the game did not end well";
    } else if (trial.anyReport) {
    } else if (trial.named.empty()) {
        std::vector<std::string> errors = game.Errors();
        if (!errors.empty()) {
            problem = "a missing file is no error, but the log says: " + errors.front();
        }
    } else {
        bool said = false;
        std::string line;
        std::istringstream lines(game.log);
        while (std::getline(lines, line)) {
            bool reported = line.starts_with("[error]") || line.starts_with("[warning]");
            said = said || (reported && line.find(trial.named) != std::string::npos);
        }
        if (!said) {
            problem = "no warning or error in the log names " + trial.named;
        }
    }
    if (problem.empty() && trial.check) {
        problem = trial.check(game, data);
    }
    if (!problem.empty()) {
        return problem + "\n" + game.log;
    }
    std::error_code code;
    fs::remove_all(work, code);
    return {};
}

/// The cases of the save slot and the data folder beyond plain damage, for a slot file named `slot`.
std::vector<Case> FolderCases(const std::string& slot, const fs::path& good) {
    std::string copy = slot + ".last";
    // The launch restores the last good copy, and goes on to play from it.
    auto restoresCopy = [copy](const GameRun& game, const fs::path&) -> std::string {
        if (!game.Has("Loading the save '") || game.log.find("/" + copy + "' (") == std::string::npos) {
            return "the launch did not restore the last good copy " + copy;
        }
        return {};
    };
    auto sparse = [](const fs::path& file, uintmax_t size) {
        fs::remove(file);
        std::ofstream(file, std::ios::binary).put('x');
        fs::resize_file(file, size);
    };
    std::vector<std::pair<std::string, std::string>> before = Snapshot(good);
    // Nothing of the saves changes: the game could not write, or was not to.
    auto unchanged = [before](const GameRun& game, const fs::path& data) -> std::string {
        if (Snapshot(data) != before) {
            return "the saves changed although the game could not or should not write them";
        }
        if (!game.Has("Could not save data") && !game.Has("Cannot use")) {
            return "the log says nothing of the saves that could not be written";
        }
        return {};
    };
    std::vector<Case> cases;
    auto add = [&](std::string name, std::string named, std::function<void(const fs::path&)> spoil,
                   std::function<std::string(const GameRun&, const fs::path&)> check,
                   std::function<void()> inChild = {}) {
        Case trial;
        // A play scene, which saves as it starts.
        trial.stage = {"--preset", "debug/preset_all_disks", "--scene", "Pier"};
        trial.name = std::move(name);
        trial.file = slot;
        trial.named = std::move(named);
        trial.spoil = std::move(spoil);
        trial.check = std::move(check);
        trial.inChild = std::move(inChild);
        cases.push_back(std::move(trial));
    };
    add(
        slot + " huge", slot, [=](const fs::path& data) { sparse(data / slot, uintmax_t(2) << 30); },
        restoresCopy);
    add(
        slot + " a folder", slot,
        [=](const fs::path& data) {
            fs::remove(data / slot);
            fs::create_directory(data / slot);
        },
        restoresCopy);
    add(
        slot + " a link outward", slot,
        [=](const fs::path& data) {
            fs::path outside = data.parent_path() / "outside";
            std::ofstream(outside) << "not a save";
            fs::remove(data / slot);
            fs::create_symlink(outside, data / slot);
        },
        [restoresCopy](const GameRun& game, const fs::path& data) -> std::string {
            if (ReadAll(data.parent_path() / "outside") != "not a save") {
                return "the game wrote through the link to a file outside its folder";
            }
            return restoresCopy(game, data);
        });
    add(
        slot + " unreadable", slot,
        [=](const fs::path& data) {
            fs::permissions(data / slot, fs::perms::none);
            OwnFolder(data, slot);
        },
        restoresCopy, AsNobody);
    cases.back().asNobody = true;
    add(
        slot + " and its copy noise", slot,
        [=](const fs::path& data) {
            Spoil(data / slot, Damage::Noise, 1);
            Spoil(data / copy, Damage::Noise, 2);
        },
        [=](const GameRun& game, const fs::path& data) -> std::string {
            // With nothing to restore, a new story begins, and both files are kept aside for it.
            if (!fs::exists(data / (slot + ".bad")) || !fs::exists(data / (copy + ".bad"))) {
                return "the damaged save and its copy were not kept aside";
            }
            return game.Has("kept as") ? std::string()
                                       : std::string("the log does not say where they are kept");
        });
    add(
        "a full disk", "Could not save data", [](const fs::path&) {}, unchanged,
        [] {
            // Every write past the first byte fails as on a full disk; the signal for it is ignored as the
            // game's writes must be told of the failure, not killed by it.
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{1, 1};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    add(
        "a read-only folder", "Could not save data",
        [](const fs::path& data) {
            OwnFolder(data);
            fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
        },
        unchanged, AsNobody);
    cases.back().asNobody = true;
    // Another copy of the game holds the folder while this one runs.
    auto held = std::make_shared<int>(-1);
    add(
        "a folder another copy holds", "another copy of the game",
        [held](const fs::path& data) {
            *held = open((data / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            flock(*held, LOCK_EX | LOCK_NB);
        },
        [held, unchanged](const GameRun& game, const fs::path& data) {
            close(*held);
            return unchanged(game, data);
        });
    // No folder can be had at all: nothing is written, and nowhere else either.
    Case unusable;
    unusable.name = "an unusable data folder";
    unusable.named = "Cannot use";
    unusable.dataDir = [slot](const fs::path& data) {
        return (data / slot / "inside").string();
    };
    unusable.spoil = [](const fs::path&) {
    };
    unusable.stage = {"--preset", "debug/preset_all_disks", "--scene", "Pier"};
    unusable.check = [](const GameRun&, const fs::path&) -> std::string {
        std::error_code code;
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::current_path(), code)) {
            std::string name = entry.path().filename().string();
            if (name.ends_with(".save") || name == "settings.txt") {
                return "the game wrote " + name + " into the folder it was started from";
            }
        }
        return {};
    };
    cases.push_back(std::move(unusable));
    return cases;
}

} // namespace

int DamageTrial(const Common& common, int frames, bool quick, const std::vector<std::string>& only) {
    fs::path content = fs::path(common.game).parent_path() / "content";
    fs::path good = MakeTemporaryFolder("quorrin-good");
    // The first launch writes the settings and the autosave; it has to be clean for the rest to mean much.
    GameRun first = RunGame(common.game,
                            {"--data-dir", good.string(), "--monkey", std::to_string(common.seed), "--size",
                             "180x390", "--frames", std::to_string(frames)},
                            milliseconds(240000));
    if (!first.EndedWell() || !first.Errors().empty()) {
        std::printf("FAILED: the undamaged launch is not clean; its data folder is kept at %s\n%s\n",
                    good.c_str(), first.log.c_str());
        return Close(0, 1);
    }
    std::vector<std::string> dataFiles;
    std::string slot;
    for (const fs::directory_entry& entry : fs::directory_iterator(good)) {
        std::string name = entry.path().filename().string();
        // The folder's lock holds nothing.
        if (entry.is_regular_file() && !name.starts_with(".")) {
            dataFiles.push_back(name);
        }
        if (name.ends_with("_0.save")) {
            slot = name;
        }
    }
    std::sort(dataFiles.begin(), dataFiles.end());
    // Each case below stands on these: a run that stopped writing one would leave its cases out unseen.
    for (const std::string& expected : {slot.empty() ? std::string("the autosave (NAME_0.save)") : slot,
                                        slot + ".last", std::string("settings.txt")}) {
        if (slot.empty() || std::find(dataFiles.begin(), dataFiles.end(), expected) == dataFiles.end()) {
            std::printf("FAILED: the undamaged launch left no %s in its data folder, kept at %s\n",
                        expected.c_str(), good.c_str());
            return Close(0, 1);
        }
    }
    std::string copy = slot + ".last";
    auto restores = [](const std::string& file) {
        return [file](const GameRun& game, const fs::path&) -> std::string {
            if (game.log.find("Loading the save '") == std::string::npos ||
                game.log.find("/" + file + "' (") == std::string::npos) {
                return "the launch did not restore " + file;
            }
            return {};
        };
    };
    std::vector<Case> cases;
    std::vector<Damage> kinds =
        quick ? std::vector<Damage>{Damage::Missing, Damage::Noise}
              : std::vector<Damage>{Damage::Missing, Damage::Noise, Damage::Cut, Damage::Empty};
    for (const std::string& file : dataFiles) {
        for (Damage damage : kinds) {
            Case trial{file + " " + DamageNames[static_cast<int>(damage)],
                       file,
                       false,
                       damage,
                       damage == Damage::Missing ? "" : file,
                       damage == Damage::Empty,
                       {}};
            if (file == slot) {
                // However the newest save is spoilt, the story goes on from its last good copy.
                trial.named = slot;
                trial.anyReport = false;
                trial.check = restores(copy);
            } else if (file == copy) {
                // The copy is not read while the newest save is good.
                trial.named.clear();
                trial.anyReport = false;
                trial.check = restores(slot);
            }
            cases.push_back(std::move(trial));
        }
    }
    for (Case& trial : FolderCases(slot, good)) {
        cases.push_back(std::move(trial));
    }
    int failed = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(content / "packs")) {
        std::string name = entry.path().filename().string();
        if (!name.ends_with(".zip")) {
            continue;
        }
        std::string pack = name.substr(0, name.size() - 4);
        auto row = std::find_if(packStages.begin(), packStages.end(),
                                [&](const PackStage& stage) { return stage.pack == pack; });
        if (row == packStages.end()) {
            std::printf(
                "FAILED: the pack %s has no row in the trial's table of where the story asks for it\n",
                pack.c_str());
            ++failed;
            continue;
        }
        std::vector<std::string> stage;
        if (!row->preset.empty()) {
            stage.insert(stage.end(), {"--preset", row->preset});
        }
        if (!row->scene.empty()) {
            stage.insert(stage.end(), {"--scene", row->scene});
        }
        // Noise and a missing file cover the two ways a pack fails; a cut one reads as noise.
        for (Damage damage : {Damage::Missing, Damage::Noise}) {
            cases.push_back({pack + " " + DamageNames[static_cast<int>(damage)], "packs/" + name, true,
                             damage, "'" + pack + "'", false, stage});
        }
    }
    // A pack of the table that the build did not make would leave its cases out unseen.
    for (const PackStage& row : packStages) {
        if (!fs::is_regular_file(content / "packs" / (row.pack + ".zip"))) {
            std::printf("FAILED: the build made no pack %s.zip, which the story asks for\n",
                        row.pack.c_str());
            ++failed;
        }
    }
    if (!only.empty()) {
        std::erase_if(cases, [&](const Case& trial) {
            return std::none_of(only.begin(), only.end(), [&](const std::string& part) {
                return trial.name.find(part) != std::string::npos;
            });
        });
        // A mistyped name must not pass on nothing.
        if (cases.empty()) {
            std::printf("FAILED: no case's name contains what --case asks for\n");
            ++failed;
        }
    }
    std::vector<std::future<std::string>> results;
    int passed = 0;
    for (size_t next = 0, collected = 0; collected < cases.size();) {
        while (next < cases.size() && results.size() - collected < static_cast<size_t>(common.jobs)) {
            results.push_back(std::async(std::launch::async, CheckCase, std::cref(common),
                                         std::cref(cases[next]), good, content, frames));
            ++next;
        }
        std::string problem = results[collected].get();
        std::printf("  %-40s %s\n", cases[collected].name.c_str(), problem.empty() ? "ok" : "FAILED");
        if (!problem.empty()) {
            std::printf("%s\n", problem.c_str());
            ++failed;
        } else {
            ++passed;
        }
        ++collected;
    }
    std::error_code code;
    fs::remove_all(good, code);
    if (std::string reachable = ReachableGame(common.game); reachable != common.game) {
        fs::remove_all(fs::path(reachable).parent_path(), code);
    }
    return Close(passed, failed);
}

} // namespace Endurance
