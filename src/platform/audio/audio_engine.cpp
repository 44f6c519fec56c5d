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
    : listener(std::make_shared<ListenerState>()), sampleRate(std::max(8000, settings.sampleRate)),
      mix(Detail::StereoSamples(blockFrames)), scratch(Detail::StereoSamples(blockFrames)) {
    AudioSettings opened = settings;
    opened.sampleRate = sampleRate;
    output = Detail::AudioOutput::Open(opened);
}

AudioEngine::~AudioEngine() = default;

std::shared_ptr<AudioVoice> AudioEngine::CreateVoice() {
    auto source = std::make_shared<AudioVoice>(listener);
    Prune(sources);
    sources.push_back(source);
    return source;
}

std::shared_ptr<AudioMixer> AudioEngine::CreateMixer(std::string name) {
    auto mixer = std::make_shared<AudioMixer>(std::move(name));
    Prune(mixers);
    mixers.push_back(mixer);
    return mixer;
}

void AudioEngine::Update(double unscaledDeltaSeconds) {
    if (!(unscaledDeltaSeconds > 0.0) || !std::isfinite(unscaledDeltaSeconds)) {
        return;
    }
    for (const std::weak_ptr<AudioMixer>& entry : mixers) {
        if (std::shared_ptr<AudioMixer> mixer = entry.lock()) {
            mixer->Update(unscaledDeltaSeconds);
        }
    }
    Prune(mixers);
    Prune(sources);
    // Whole frames only; the remainder carries over, so the position never drifts from the clock.
    pendingFrames += unscaledDeltaSeconds * sampleRate;
    double whole = std::floor(pendingFrames);
    pendingFrames -= whole;
    for (double left = whole; left > 0.0; left -= blockFrames) {
        Mix(static_cast<int>(std::min(left, static_cast<double>(blockFrames))));
    }
}

void AudioEngine::Mix(int frames) {
    std::fill_n(mix.begin(), Detail::StereoSamples(frames), 0.0f);
    Detail::MixBlock block{listener.get(), sampleRate, frames, mix.data(), scratch.data()};
    for (const std::weak_ptr<AudioVoice>& entry : sources) {
        if (std::shared_ptr<AudioVoice> source = entry.lock()) {
            source->Render(block);
        }
    }
    if (output == nullptr) {
        return;
    }
    float gain = Math::Clamp01(listener->volume);
    for (int i = 0; i < 2 * frames; ++i) {
        mix[static_cast<size_t>(i)] = Math::Clamp(mix[static_cast<size_t>(i)] * gain, -1.0f, 1.0f);
    }
    output->Submit(std::span<const float>(mix.data(), Detail::StereoSamples(frames)));
}

void AudioEngine::RenderLoopback(std::span<float> interleaved) {
    if (output == nullptr) {
        std::fill(interleaved.begin(), interleaved.end(), 0.0f);
        return;
    }
    output->Render(interleaved);
}

} // namespace Platform
