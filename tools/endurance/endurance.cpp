// Long trials of the real game, as a player's device would put it through them: killed while it saves,
// started on damaged content and data, and played by a monkey for a long time. `.ci/run` runs short forms.

#include "game_process.h"
#include "trials.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

namespace Endurance {

// Only `failed` decides the exit status: 3 passed and 1 failed gives 1, but 0 and 0 gives 0.
// KillTrial returns this value and main passes it on; a missing game gives 2 instead.
int Close(int passed, int failed) {
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

} // namespace Endurance

int main(int argc, char** argv) {
    CLI::App parser{"Trials of the real game: kills while saving, damaged content and data, a monkey."};
    Endurance::Common common;
    // Built from the path the tool was started by: `build/tools/endurance` looks for
    // `build/tools/../quorrin`. Started by its bare name, it has no parent path, and the default
    // becomes `../quorrin` under the current folder.
    std::string game = (std::filesystem::path(argv[0]).parent_path() / ".." / "quorrin").string();
    parser.add_option("--game", common.game, "The game's executable")->default_val(game);
    parser.add_option("--seed", common.seed, "Seed of every random choice")->default_val(1);
    parser.add_option("--jobs", common.jobs, "Runs of the game at once, where they are independent")
        ->default_val(4)
        ->check(CLI::PositiveNumber);
    // Exactly one trial per start, which is why main can fall through to the monkey after testing
    // only the other two.
    parser.require_subcommand(1);

    int runs = 1000;
    CLI::App* kill = parser.add_subcommand("kill", "SIGKILL the game at random moments while it autosaves");
    kill->add_option("--runs", runs, "Kills")->default_val(1000)->check(CLI::PositiveNumber);
    bool verbose = false;
    kill->add_flag("--verbose", verbose, "A line for every run");
    // KillTrial multiplies this by the kills planned: with 1000 kills, 333 inside a write are too
    // few and 334 are enough. A share of 0 drops the demand.
    double insideShare = 1.0 / 3.0;
    kill->add_option("--inside-share", insideShare,
                     "The share of kills that must land inside a save's write for the trial to count")
        ->default_val(1.0 / 3.0)
        ->check(CLI::Range(0.0, 1.0));

    int damageFrames = 900;
    bool quick = false;
    CLI::App* damage =
        parser.add_subcommand("damage", "Take away or damage each pack, the save and the settings in turn");
    damage->add_option("--frames", damageFrames, "Frames each run plays")->default_val(900);
    damage->add_flag("--quick", quick, "One damage of each file, not every kind");
    std::vector<std::string> onlyCases;
    damage->add_option("--case", onlyCases, "Only the cases whose names contain this; may be repeated");

    int monkeyFrames = 1000000;
    CLI::App* monkey = parser.add_subcommand("monkey", "A seeded monkey plays from each stage of the story");
    monkey->add_option("--frames", monkeyFrames, "Frames in all, shared among the stages")
        ->default_val(1000000);
    int patience = 300;
    monkey
        ->add_option("--patience", patience,
                     "Seconds of game time with nothing changing before the game counts as stuck")
        ->default_val(300)
        ->check(CLI::PositiveNumber);
    std::vector<std::string> onlyStages;
    monkey->add_option("--stage", onlyStages, "Only the stages whose names contain this; may be repeated");
    // On a bad option or `--help` this returns from main with the parser's own exit code, so the
    // variables bound above are read only after a good parse.
    CLI11_PARSE(parser, argc, argv);

    // Progress shows as it happens, also when the output goes to a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Has to come before a trial starts a game, since the children inherit this environment.
    Endurance::PrepareEnvironment();
    if (!std::filesystem::exists(common.game)) {
        std::fprintf(stderr, "error: no game at %s; build it, or give --game\n", common.game.c_str());
        return 2;
    }
    // An absolute path still finds the game when a run changes the child's folder before the exec.
    common.game = std::filesystem::absolute(common.game).string();
    if (*kill) {
        return Endurance::KillTrial(common, runs, insideShare, verbose);
    }
    if (*damage) {
        return Endurance::DamageTrial(common, damageFrames, quick, onlyCases);
    }
    return Endurance::MonkeyTrial(common, monkeyFrames, patience, onlyStages);
}
