#pragma once
/// Turns a spoken line into a timed series of mouth shapes, from its text or from a lip-sync file written
/// by one of three outside tools. Every series starts with a rest shape at the current time.

#include "core/managers/speech_manager.h"

#include <string>
#include <vector>

namespace Tovel::LipSync {

/// The index of the first `phonemes` entry with a "/"-separated group equal to `sound` (compared in lower
/// case), or -1.
int FindPhoneme(const std::vector<std::string>& phonemes, const std::string& sound);

/// The shapes of `text` (FromSpeechText) or of `fileText` (the file modes), sorted by time; `now` is the
/// current game time. A damaged file line is skipped; a speed or frame rate of 0 gives the rest shape
/// alone.
std::vector<LipSyncShape> GenerateShapes(LipSyncMode mode, const SpeechManager& speech,
                                         const std::string& text, const std::string& fileText, float now);

} // namespace Tovel::LipSync
