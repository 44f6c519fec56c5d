#include "platform/audio/sdl_output.h"
#include "platform/base/log.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace Platform::Detail {
namespace {

/// The system's device through the window library's sound. The library's own thread asks for each period
/// as the device plays it, and the engine mixes it there, so a long frame on the game's thread (a scene
/// change's uploads and first draw) does not starve the device; the mix is already whole, so this costs
/// little beside a library that sets aside room for hundreds of voices of its own.
class SdlOutput final : public AudioOutput {
public:
    ~SdlOutput() override {
        if (device != 0) {
            // Closing waits for a period being mixed, and the thread asks for no more.
            SDL_CloseAudioDevice(device);
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    /// Opens the named device, or the default one; false with the library's reason in the log.
    bool Open(const AudioSettings& settings) {
        SDL_AudioSpec wanted{};
        wanted.freq = settings.sampleRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 2;
        // About 21 ms a period at 48 kHz: a sound started in a frame is heard within about a period of
        // the frame's end, and the device wakes seldom enough to cost a phone little.
        wanted.samples = 1024;
        wanted.callback = &SdlOutput::Fill;
        wanted.userdata = this;
        const char* name = settings.deviceName.empty() ? nullptr : settings.deviceName.c_str();
        // The library converts to what the device takes, so the mix stays at the engine's rate and format.
        device = SDL_OpenAudioDevice(name, 0, &wanted, nullptr, 0);
        if (device == 0) {
            Log::Warning("No sound device{}{} ({}); the game runs silent", name != nullptr ? " named " : "",
                         settings.deviceName, SDL_GetError());
            return false;
        }
        return true;
    }

    bool StartPulling(Pull given) override {
        // The device opens paused, so its thread has not asked yet.
        pull = std::move(given);
        SDL_PauseAudioDevice(device, 0);
        return true;
    }

    void Submit(std::span<const float> /*interleaved*/) override {}

    void Render(std::span<float> interleaved) override {
        std::fill(interleaved.begin(), interleaved.end(), 0.0f);
    }

private:
    /// On the library's sound thread.
    static void Fill(void* userdata, Uint8* stream, int bytes) {
        auto& output = *static_cast<SdlOutput*>(userdata);
        std::span<float> frames(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
        if (output.pull) {
            output.pull(frames);
        } else {
            std::fill(frames.begin(), frames.end(), 0.0f);
        }
    }

    SDL_AudioDeviceID device = 0;
    Pull pull;
};

} // namespace

std::unique_ptr<AudioOutput> OpenSdlDevice(const AudioSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("No sound ({}); the game runs silent", SDL_GetError());
        return nullptr;
    }
    auto output = std::make_unique<SdlOutput>();
    if (!output->Open(settings)) {
        return nullptr;
    }
    return output;
}

} // namespace Platform::Detail
