/*
 * Mixes all voices into stereo blocks, driven from one of two sides. If the device accepts the
 * callback in `Start`, its thread calls `Pull` for sound; otherwise `Update` mixes as many frames
 * as the clock has moved and submits them to the device, if there is one. Both paths end in
 * `MixLocked` and use the same buffers, voice list and `heard` listener, which `shared->lock`
 * guards.
 */
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_voice.h"
#include "platform/audio/mix_block.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

/// Frames mixed at a time. A long frame time is mixed in several blocks, so the buffers never grow.
constexpr int blockFrames = 2048;

template <class T>
void Prune(std::vector<std::weak_ptr<T>>& entries) {
    std::erase_if(entries, [](const std::weak_ptr<T>& entry) { return entry.expired(); });
}

} // namespace

AudioEngine::AudioEngine(const AudioSettings& settings)
    : shared(std::make_shared<Detail::MixShared>()), sampleRate(std::max(8000, settings.sampleRate)),
      mix(Detail::StereoSamples(blockFrames)), scratch(Detail::StereoSamples(blockFrames)) {
    AudioSettings opened = settings;
    // The device is opened at the raised rate, so it and the mix agree when the settings ask for
    // less than 8000.
    opened.sampleRate = sampleRate;
    output = Detail::AudioOutput::Open(opened);
    Start();
}

AudioEngine::AudioEngine(std::unique_ptr<Detail::AudioOutput> device, int sampleRate)
    : shared(std::make_shared<Detail::MixShared>()), output(std::move(device)),
      sampleRate(std::max(8000, sampleRate)), mix(Detail::StereoSamples(blockFrames)),
      scratch(Detail::StereoSamples(blockFrames)) {
    Start();
}

// `mix` and `scratch` are declared after `output`, so without the explicit reset they would be
// destroyed while the device could still pull.
AudioEngine::~AudioEngine() {
    // The device's thread stops before what it mixes from goes.
    output.reset();
}

// Must come last in a constructor: the device's thread may call `Pull` at once and needs the
// buffers ready.
void AudioEngine::Start() {
    if (output != nullptr) {
        pulling = output->StartPulling([this](std::span<float> interleaved) { Pull(interleaved); });
    }
}

ListenerState& AudioEngine::Listener() {
    return shared->listener;
}

std::shared_ptr<AudioVoice> AudioEngine::CreateVoice() {
    auto source = std::make_shared<AudioVoice>(shared);
    // The device's thread may be walking the list. It holds plain pointers, so the engine does not
    // keep a voice alive.
    std::lock_guard guard(shared->lock);
    shared->voices.push_back(source.get());
    return source;
}

std::shared_ptr<AudioMixer> AudioEngine::CreateMixer(std::string name) {
    auto mixer = std::make_shared<AudioMixer>(std::move(name));
    Prune(mixers);
    mixers.push_back(mixer);
    return mixer;
}

void AudioEngine::Update(double unscaledDeltaSeconds) {
    // Written as a negation so that NaN is refused along with zero and negative times.
    if (!(unscaledDeltaSeconds > 0.0) || !std::isfinite(unscaledDeltaSeconds)) {
        return;
    }
    for (const std::weak_ptr<AudioMixer>& entry : mixers) {
        if (std::shared_ptr<AudioMixer> mixer = entry.lock()) {
            mixer->Update(unscaledDeltaSeconds);
        }
    }
    Prune(mixers);
    std::lock_guard guard(shared->lock);
    // The listener and all voices change under one lock, so a pull hears either the previous
    // frame's settings or this one's, never a mixture.
    heard = shared->listener;
    for (AudioVoice* source : shared->voices) {
        source->Publish();
    }
    if (pulling) {
        return;
    }
    // Whole frames only; the remainder carries over, so the position never drifts from the clock.
    pendingFrames += unscaledDeltaSeconds * sampleRate;
    // At 44100 Hz, 0.0125 seconds is 551.25 frames: 551 are mixed and 0.25 waits for the next
    // update.
    double whole = std::floor(pendingFrames);
    pendingFrames -= whole;
    // A frame of 0.1 seconds at 48000 Hz takes blocks of 2048, 2048 and 704. Without a device the
    // blocks are still rendered, which moves the voices on.
    for (double left = whole; left > 0.0; left -= blockFrames) {
        int frames = static_cast<int>(std::min(left, static_cast<double>(blockFrames)));
        MixLocked(frames);
        if (output != nullptr) {
            output->Submit(std::span<const float>(mix.data(), Detail::StereoSamples(frames)));
        }
    }
}

// Reads `heard` and not `shared->listener`, which the game may change at any moment without the
// lock.
void AudioEngine::MixLocked(int frames) {
    std::fill_n(mix.begin(), Detail::StereoSamples(frames), 0.0f);
    Detail::MixBlock block{&heard, sampleRate, frames, mix.data(), scratch.data()};
    for (AudioVoice* source : shared->voices) {
        source->Render(block);
    }
    // The listener's volume can only lower the sound. Samples are limited after the gain, so a
    // loud sum that the volume brings back into range is not cut.
    float gain = Math::Clamp01(heard.volume);
    for (int i = 0; i < 2 * frames; ++i) {
        mix[static_cast<size_t>(i)] = Math::Clamp(mix[static_cast<size_t>(i)] * gain, -1.0f, 1.0f);
    }
}

void AudioEngine::Pull(std::span<float> interleaved) {
    std::lock_guard guard(shared->lock);
    size_t done = 0;
    // `done` counts floats, two to a frame: a request for 5000 floats takes 2048 frames and then
    // 452.
    while (done + 1 < interleaved.size()) {
        int frames = static_cast<int>(std::min<size_t>((interleaved.size() - done) / 2, blockFrames));
        MixLocked(frames);
        std::copy_n(mix.begin(), Detail::StereoSamples(frames),
                    interleaved.begin() + static_cast<long>(done));
        done += Detail::StereoSamples(frames);
    }
    // Silences the odd float left when the request is not a whole number of frames.
    std::fill(interleaved.begin() + static_cast<long>(done), interleaved.end(), 0.0f);
}

void AudioEngine::RenderLoopback(std::span<float> interleaved) {
    if (output == nullptr) {
        std::fill(interleaved.begin(), interleaved.end(), 0.0f);
        return;
    }
    output->Render(interleaved);
}

} // namespace Platform
