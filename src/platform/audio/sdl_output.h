#pragma once
/// Inside the sound folder only: the system's sound device through the window library.

#include "platform/audio/audio_output.h"

namespace Platform::Detail {

/// The named device of the system's, or its default one; null, after a warning, where there is none.
std::unique_ptr<AudioOutput> OpenSdlDevice(const AudioSettings& settings);

} // namespace Platform::Detail
