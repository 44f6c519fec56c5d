#pragma once
/// Inside the sound folder only: one stretch of output that the engine asks its sources to mix into.

#include "platform/audio/listener_state.h"

#include <cstddef>
#include <mutex>
#include <vector>

namespace Platform {
class AudioVoice;
}

namespace Platform::Detail {

/// The samples in `frames` frames of interleaved stereo, and so where frame `frames` starts.
constexpr size_t StereoSamples(int frames) {
    return size_t{2} * static_cast<size_t>(frames);
}

/// What an engine shares with its voices: the listener as the game sets it, the lock held by whichever
/// thread mixes (and by the game's thread while it changes what plays), and the voices it mixes.
struct MixShared {
    ListenerState listener;
    std::mutex lock;
    /// In creation order, under `lock`. A voice takes itself out as it goes, so the mix never holds one
    /// alive and never frees one.
    std::vector<AudioVoice*> voices;
};

struct MixBlock {
    /// The listener as the mix hears it: the game's, as it was at the engine's last Update.
    const ListenerState* listener = nullptr;
    int sampleRate = 0;
    int frames = 0;
    /// Interleaved stereo, `frames` long: the sum of all sources so far.
    float* mix = nullptr;
    /// Interleaved stereo, `frames` long, for one source's own output.
    float* scratch = nullptr;
};

} // namespace Platform::Detail
