#include "platform/audio/sdl_output.h"
#include "platform/base/log.h"

#include <SDL2/SDL.h>

#include <vector>

namespace Platform::Detail {
namespace {

/// The system's device through the window library's sound: the mix is already whole, so the device only
/// needs a queue of frames, and a queue costs little beside a library that sets aside room for hundreds of
/// voices of its own.
class SdlOutput final : public AudioOutput {
public:
    SdlOutput(SDL_AudioDeviceID device, int sampleRate) : device(device), sampleRate(sampleRate) {}

    ~SdlOutput() override {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Submit(std::span<const float> interleaved) override {
        int frames = static_cast<int>(interleaved.size() / 2);
        int queued = static_cast<int>(SDL_GetQueuedAudioSize(device) / FrameBytes);
        // A frame loop that runs ahead of the device drops sound rather than letting the delay grow.
        if (queued + frames > sampleRate * maxQueuedSeconds) {
            return;
        }
        if (queued == 0) {
            // Started or starved: silence ahead of the mix gives a long frame room before the queue runs dry.
            std::vector<float> lead(static_cast<size_t>(sampleRate * leadSeconds) * 2, 0.0f);
            Queue(lead);
        }
        Queue(interleaved);
        if (!playing) {
            SDL_PauseAudioDevice(device, 0);
            playing = true;
        }
    }

    void Render(std::span<float> interleaved) override {
        std::fill(interleaved.begin(), interleaved.end(), 0.0f);
    }

private:
    static constexpr Uint32 FrameBytes = 2 * sizeof(float);
    /// What may wait in the queue, and the silence put before a stream that starts or starved. The mix is
    /// sent as the frames' clock moves on, so the lead is what a long frame (a scene change's uploads and
    /// first draw) may take before the device runs dry.
    static constexpr double maxQueuedSeconds = 0.25;
    static constexpr double leadSeconds = 0.1;

    void Queue(std::span<const float> interleaved) {
        if (SDL_QueueAudio(device, interleaved.data(), static_cast<Uint32>(interleaved.size_bytes())) != 0 &&
            !failed) {
            // Once is enough: the mix goes on, and a device that fails tends to fail every frame.
            Log::Warning("The sound device failed ({}); sound may be lost", SDL_GetError());
            failed = true;
        }
    }

    SDL_AudioDeviceID device = 0;
    int sampleRate = 0;
    bool playing = false;
    bool failed = false;
};

} // namespace

std::unique_ptr<AudioOutput> OpenSdlDevice(const AudioSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("No sound ({}); the game runs silent", SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = settings.sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    // About 20 ms a period at 48 kHz: short beside the queue's lead.
    wanted.samples = 1024;
    const char* name = settings.deviceName.empty() ? nullptr : settings.deviceName.c_str();
    // The library converts to what the device takes, so the mix stays at the engine's rate and format.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(name, 0, &wanted, nullptr, 0);
    if (device == 0) {
        Log::Warning("No sound device{}{} ({}); the game runs silent", name != nullptr ? " named " : "",
                     settings.deviceName, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlOutput>(device, settings.sampleRate);
}

} // namespace Platform::Detail
