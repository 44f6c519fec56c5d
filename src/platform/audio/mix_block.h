#pragma once
/// Inside the sound folder only: one stretch of output that the engine asks its sources to mix into.

#include "platform/audio/listener_state.h"

namespace Platform::Detail {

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
