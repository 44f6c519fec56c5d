#pragma once
/// Inside the sound folder only: the device that plays the mix, behind a header free of its library.

#include "platform/audio/audio_engine.h"

#include <memory>
#include <span>

namespace Platform::Detail {

class AudioOutput {
public:
    /// The device the settings ask for, or null (after a warning for a missing system device).
    static std::unique_ptr<AudioOutput> Open(const AudioSettings& settings);
    virtual ~AudioOutput() = default;

    /// Queues interleaved stereo frames at the engine's rate.
    virtual void Submit(std::span<const float> interleaved) = 0;
    /// Loopback only: renders the next frames; other devices give silence.
    virtual void Render(std::span<float> interleaved) = 0;
};

} // namespace Platform::Detail
