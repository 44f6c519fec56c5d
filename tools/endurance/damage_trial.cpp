// The damage trial. A good run leaves a save and the settings; then each pack, the save and the settings
// file in turn is taken away, filled with noise, cut short or emptied, and the game must start, name what
// is wrong in its log (a missing save or settings file is a first launch, not an error), and end at its
// frame limit.

#include "game_process.h"
#include "trials.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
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
};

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
    std::vector<std::string> arguments{"--data-dir", data.string(), "--monkey", std::to_string(common.seed),
                                       "--size",     "180x390",     "--frames", std::to_string(frames)};
    if (trial.inContent) {
        fs::path linked = LinkContent(content, work, trial.file);
        Spoil(linked / trial.file, trial.damage, common.seed);
        arguments.insert(arguments.end(), {"--content-dir", linked.string()});
    } else {
        Spoil(data / trial.file, trial.damage, common.seed);
    }
    arguments.insert(arguments.end(), trial.stage.begin(), trial.stage.end());
    GameRun game = RunGame(common.game, arguments, milliseconds(240000));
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
    if (!problem.empty()) {
        return problem + "\n" + game.log;
    }
    std::error_code code;
    fs::remove_all(work, code);
    return {};
}

} // namespace

int DamageTrial(const Common& common, int frames, bool quick) {
    fs::path content = fs::path(common.game).parent_path() / "content";
    fs::path good = MakeTemporaryFolder("quorrin-good");
    // The first launch writes the settings and the autosave; it has to be clean for the rest to mean much.
    GameRun first = RunGame(common.game,
                            {"--data-dir", good.string(), "--monkey", std::to_string(common.seed), "--size",
                             "180x390", "--frames", std::to_string(frames)},
                            milliseconds(240000));
    if (!first.EndedWell() || !first.Errors().empty()) {
        std::printf("FAILED: the undamaged launch is not clean\n%s\n", first.log.c_str());
        return Close(0, 1);
    }
    std::vector<std::string> dataFiles;
    for (const fs::directory_entry& entry : fs::directory_iterator(good)) {
        if (entry.is_regular_file()) {
            dataFiles.push_back(entry.path().filename().string());
        }
    }
    std::sort(dataFiles.begin(), dataFiles.end());
    std::vector<Case> cases;
    std::vector<Damage> kinds =
        quick ? std::vector<Damage>{Damage::Missing, Damage::Noise}
              : std::vector<Damage>{Damage::Missing, Damage::Noise, Damage::Cut, Damage::Empty};
    for (const std::string& file : dataFiles) {
        for (Damage damage : kinds) {
            cases.push_back({file + " " + DamageNames[static_cast<int>(damage)],
                             file,
                             false,
                             damage,
                             damage == Damage::Missing ? "" : file,
                             damage == Damage::Empty,
                             {}});
        }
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
    return Close(passed, failed);
}

} // namespace Endurance
