#pragma once
/// Inside the sound folder only: the device that plays the mix, behind a header free of its library.

#include "platform/audio/audio_engine.h"

#include <functional>
#include <memory>
#include <span>

namespace Platform::Detail {

class AudioOutput {
public:
    /// The device the settings ask for, or null (after a warning for a missing system device).
    static std::unique_ptr<AudioOutput> Open(const AudioSettings& settings);
    virtual ~AudioOutput() = default;

    /// Fills a span with the next interleaved stereo frames of the mix.
    using Pull = std::function<void(std::span<float>)>;
    /// A device that plays on a thread of its own starts asking `pull` for the mix, from that thread, and
    /// gives true; Submit is never called then. It stops asking before it is destroyed. Other devices give
    /// false, and are sent the mix by Submit.
    virtual bool StartPulling(Pull /*pull*/) { return false; }
    /// Queues interleaved stereo frames at the engine's rate.
    virtual void Submit(std::span<const float> interleaved) = 0;
    /// Loopback only: renders the next frames; other devices give silence.
    virtual void Render(std::span<float> interleaved) = 0;
};

} // namespace Platform::Detail
