/*
 * Picks the output that the settings ask for and implements the loopback one on OpenAL.
 * OpenLoopback checks for the extension, opens a device and hands it to an OpenAlOutput, whose
 * Start must succeed before anything else is called. After that each Submit takes back the buffers
 * already played, queues the new block and keeps the source playing, and Render pulls the result
 * out of the device. Buffers circulate between `queue` and `free`. Failure to open gives null and
 * a warning, not an error to the caller.
 */
#include "platform/audio/audio_output.h"
#include "platform/audio/sdl_output.h"
#include "platform/base/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <deque>
#include <vector>

namespace Platform::Detail {
namespace {

/// Loopback entry points, which an extension provides and so are looked up rather than linked.
struct LoopbackFunctions {
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT supports = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;

    // True only when all three are found, so the callers can use the pointers without testing them
    // again.
    bool Find() {
        open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        supports = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        return open != nullptr && supports != nullptr && render != nullptr;
    }
};

/// The loopback device, which tests listen through: the mix goes to it as one stream of queued buffers on
/// one source, played without any processing of the device's own, and comes back as rendered frames.
class OpenAlOutput final : public AudioOutput {
public:
    OpenAlOutput(ALCdevice* device, int sampleRate, LPALCRENDERSAMPLESSOFT render)
        : device(device), sampleRate(sampleRate), render(render) {}

    ~OpenAlOutput() override {
        if (context != nullptr) {
            alcMakeContextCurrent(context);
            // The order matters: a buffer still attached to a source cannot be deleted, so the
            // source is stopped and emptied first. The context goes before the device, and is made
            // not current before it is destroyed.
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
            alDeleteSources(1, &source);
            // Every buffer generated is in one of the two lists, so together they are all there is
            // to delete.
            std::vector<ALuint> all = free;
            all.insert(all.end(), queue.begin(), queue.end());
            alDeleteBuffers(static_cast<ALsizei>(all.size()), all.data());
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
    }

    bool Start() {
        // The mix is the engine's own, played on one source: no voice needs effect sends, and the library
        // sets aside room for them in every one of the voices it makes with the context.
        std::vector<ALCint> attributes = {ALC_FREQUENCY, sampleRate, ALC_MAX_AUXILIARY_SENDS, 0};
        // A loopback context has to be told its channels and sample type. The last 0 ends the
        // list; the one before it, above, is the value for the sends.
        attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                             ALC_FLOAT_SOFT, 0});
        context = alcCreateContext(device, attributes.data());
        if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
            return false;
        }
        alGenSources(1, &source);
        // Placed relative to the listener and left at the origin, so the listener's position has
        // no effect.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        if (alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE) {
            alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        }
        floats = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
        // OpenAL keeps the first error until it is read, so this one check covers all the calls
        // above.
        return alGetError() == AL_NO_ERROR;
    }

    void Submit(std::span<const float> interleaved) override {
        // The current context belongs to the whole process, so another output may have set its own
        // since the last call.
        alcMakeContextCurrent(context);
        Reclaim();
        Queue(interleaved);
        // A source that has run out of buffers stops by itself and must be started again. Played
        // buffers are reclaimed before this, since a restart begins at the head of the queue and
        // would repeat them.
        if (!IsPlaying()) {
            alSourcePlay(source);
        }
        ALenum error = alGetError();
        if (error != AL_NO_ERROR && !failed) {
            // Once is enough: the mix goes on, and a device that fails tends to fail every frame.
            Log::Warning("The sound device failed (OpenAL error {:#x}); sound may be lost", error);
            failed = true;
        }
    }

    void Render(std::span<float> interleaved) override {
        alcMakeContextCurrent(context);
        // The device counts frames, not samples: a span of 2048 floats asks for 1024 stereo
        // frames.
        render(device, interleaved.data(), static_cast<ALCsizei>(interleaved.size() / 2));
    }

private:
    bool IsPlaying() const {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    void Reclaim() {
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        // The source gives buffers back in the order they were queued, so the front of `queue` is
        // the one that comes off.
        for (ALint i = 0; i < processed && !queue.empty(); ++i) {
            ALuint buffer = queue.front();
            alSourceUnqueueBuffers(source, 1, &buffer);
            queue.pop_front();
            free.push_back(buffer);
        }
    }

    void Queue(std::span<const float> interleaved) {
        ALuint buffer = 0;
        // A new buffer is made only when none is free, so their number stops growing at the most
        // that were ever queued at once.
        if (free.empty()) {
            alGenBuffers(1, &buffer);
        } else {
            buffer = free.back();
            free.pop_back();
        }
        if (floats) {
            // OpenAL copies the data here, so neither the caller's span nor `shorts` has to
            // outlive the call.
            alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, interleaved.data(),
                         static_cast<ALsizei>(interleaved.size_bytes()), sampleRate);
        } else {
            shorts.resize(interleaved.size());
            for (size_t i = 0; i < interleaved.size(); ++i) {
                shorts[i] = static_cast<int16_t>(interleaved[i] * 32767.0f);
            }
            alBufferData(buffer, AL_FORMAT_STEREO16, shorts.data(),
                         static_cast<ALsizei>(shorts.size() * sizeof(int16_t)), sampleRate);
        }
        alSourceQueueBuffers(source, 1, &buffer);
        queue.push_back(buffer);
    }

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    int sampleRate = 0;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    bool floats = true;
    bool failed = false;
    ALuint source = 0;
    // Buffers on the source, oldest first, mirroring OpenAL's own queue.
    std::deque<ALuint> queue;
    std::vector<ALuint> free;
    std::vector<int16_t> shorts;
};

std::unique_ptr<AudioOutput> OpenLoopback(const AudioSettings& settings) {
    LoopbackFunctions functions;
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE || !functions.Find()) {
        Log::Warning("The sound library has no loopback device; the game runs silent");
        return nullptr;
    }
    ALCdevice* device = functions.open(nullptr);
    if (device == nullptr ||
        functions.supports(device, settings.sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) == ALC_FALSE) {
        // No output owns the device yet, so it is closed by hand.
        if (device != nullptr) {
            alcCloseDevice(device);
        }
        Log::Warning("The loopback sound device cannot be opened; the game runs silent");
        return nullptr;
    }
    // From here the output owns the device, and a failed Start closes it through the destructor.
    auto output = std::make_unique<OpenAlOutput>(device, settings.sampleRate, functions.render);
    if (!output->Start()) {
        Log::Warning("The loopback sound device cannot start; the game runs silent");
        return nullptr;
    }
    return output;
}

} // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(const AudioSettings& settings) {
    switch (settings.device) {
    case AudioDevice::Default:
        return OpenSdlDevice(settings);
    case AudioDevice::Loopback:
        return OpenLoopback(settings);
    case AudioDevice::None:
        return nullptr;
    }
    // Reached only by a value that matches no case, and treated like None: null, with no warning.
    return nullptr;
}

} // namespace Platform::Detail
