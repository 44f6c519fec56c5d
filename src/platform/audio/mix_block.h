#pragma once
/// Inside the sound folder only: one stretch of output that the engine asks its sources to mix into.

#include "platform/audio/listener_state.h"

#include <cstddef>

namespace Platform::Detail {

/// The samples in `frames` frames of interleaved stereo, and so where frame `frames` starts.
constexpr size_t StereoSamples(int frames) {
    return size_t{2} * static_cast<size_t>(frames);
}

struct MixBlock {
    const ListenerState* listener = nullptr;
    int sampleRate = 0;
    int frames = 0;
    /// Interleaved stereo, `frames` long: the sum of all sources so far.
    float* mix = nullptr;
    /// Interleaved stereo, `frames` long, for one source's own output.
    float* scratch = nullptr;
};

} // namespace Platform::Detail
