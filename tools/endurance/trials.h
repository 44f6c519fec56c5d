#pragma once
/// The three trials of the real game. Each prints what it did, a line per failure, and closes on
/// "N passed, N failed"; it returns the process's exit code.

#include <cstdint>
#include <string>
#include <vector>

namespace Endurance {

struct Common {
    /// The game's executable.
    std::string game;
    uint32_t seed = 1;
    /// Trials run at once, where they are independent.
    int jobs = 4;
};

/// Kills the game with SIGKILL `runs` times after its launch has restored the save, two in three aimed
/// inside a save's write (a launch whose drawn write never comes is asked to quit instead, and the next one
/// aims at its start save), and checks that every next launch restores exactly what the slot holds (the
/// last finished save or the one being written) and that at least `insideShare` of the kills landed inside
/// a write.
int KillTrial(const Common& common, int runs, double insideShare, bool verbose);

/// Takes away or damages each pack, the save and the settings file in turn, and checks that the game
/// starts, says what is wrong (a missing save or settings file is no error), and ends at its frame limit.
/// Runs every case, or those whose names contain one of `only`.
int DamageTrial(const Common& common, int frames, bool quick, const std::vector<std::string>& only);

/// Lets the monkey play `frames` frames in all, shared among the stages of the story, and checks for
/// errors in the log (a game stuck for `patience` seconds among them) and growth of the heap.
/// Plays every stage, or those whose names contain one of `only`.
int MonkeyTrial(const Common& common, int frames, int patience, const std::vector<std::string>& only);

/// The closing line that test runners read.
int Close(int passed, int failed);

} // namespace Endurance
