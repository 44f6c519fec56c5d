#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_voice.h"
#include "platform/audio/clip_reader.h"

#include "sound_files.h"
#include "support/log_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace Platform;

namespace {

constexpr int rate = 48000;

// The tests never reach the machine's speakers: the system device is the sound library's silent driver,
// which plays in real time. The library reads this once, when it first starts, so it is set before any test.
[[maybe_unused]] const bool silentDriver = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

/// The loopback device: what the mix sends is rendered by the sound library as a real device would play it.
class LoopbackTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(engine.HasDevice()); }

    /// Steps the engine by `seconds` and returns what the device played in that time. A change of gain
    /// ramps over the first step after it.
    std::vector<float> Listen(double seconds) {
        engine.Update(seconds);
        std::vector<float> heard(static_cast<size_t>(seconds * rate) * 2);
        engine.RenderLoopback(heard);
        return heard;
    }

    std::shared_ptr<AudioVoice> PlayTone(float frequency, int clipRate) {
        auto source = engine.CreateVoice();
        source->SetClip(
            AudioClip::FromSamples("tone", 1, clipRate, Testing::Sine(frequency, 2.0f, clipRate)));
        source->loop = true;
        source->Play();
        return source;
    }

    Testing::LogGuard log;
    AudioEngine engine{{AudioDevice::Loopback, "", rate}};
};

TEST_F(LoopbackTest, ADeviceHearsTheToneAtItsPitchAndLevel) {
    struct Case {
        float frequency;
        int clipRate;
        float pitch;
        float heardFrequency;
    };
    const Case cases[] = {{440, rate, 1.0f, 440}, {440, 22050, 1.0f, 440}, {300, rate, 2.0f, 600}};
    for (const Case& each : cases) {
        auto source = PlayTone(each.frequency, each.clipRate);
        source->SetPitch(each.pitch);
        std::vector<float> heard = Listen(0.5);
        for (int channel : {0, 1}) {
            EXPECT_NEAR(Testing::MeasureFrequency(heard, channel, rate), each.heardFrequency, 8.0f);
            EXPECT_NEAR(Testing::MeasureLevel(heard, channel), 0.5f / std::sqrt(2.0f), 0.01f);
        }
        source->Stop();
        Listen(0.1);
    }
}

TEST_F(LoopbackTest, GroupsAndTheListenerScaleTheLevel) {
    auto mixer = engine.CreateMixer("Main");
    auto music = mixer->AddGroup("Music");
    mixer->ExposeVolume("MusicVolume", music);
    mixer->SetFloat("MusicVolume", -6.0206f);
    auto source = PlayTone(440, rate);
    source->SetOutputGroup(music);
    source->SetVolume(0.5f);
    engine.Listener().volume = 0.5f;
    float expected = 0.5f / std::sqrt(2.0f) / 8.0f;
    EXPECT_NEAR(Testing::MeasureLevel(Listen(0.25), 0), expected, 0.005f);

    auto quiet = mixer->AddSnapshot("Silent");
    mixer->SetSnapshotVolume(*quiet, *music, AudioMixer::silenceDb);
    mixer->ClearFloat("MusicVolume");
    mixer->TransitionTo(*quiet, 0.5f);
    Listen(0.5);
    EXPECT_LT(Testing::MeasureLevel(Listen(0.1), 0), 1e-4f) << "the snapshot blend reaches silence";
}

TEST_F(LoopbackTest, SpatialSoundsPanTowardsTheirSide) {
    auto source = PlayTone(440, rate);
    source->SetSpatialBlend(1.0f);
    source->position = {2, 0, 0};
    std::vector<float> right = Listen(0.25);
    EXPECT_LT(Testing::MeasureLevel(right, 0), 1e-4f);
    EXPECT_NEAR(Testing::MeasureLevel(right, 1), 0.5f / std::sqrt(2.0f) / 2.0f, 0.01f)
        << "falls with distance";

    engine.Listener().rotation = Math::Euler(0, 180, 0);
    Listen(0.05);
    std::vector<float> turned = Listen(0.25);
    EXPECT_GT(Testing::MeasureLevel(turned, 0), 0.1f) << "a listener turning round hears it on the left";
    EXPECT_LT(Testing::MeasureLevel(turned, 1), 1e-4f);

    source->SetSpatialBlend(0.0f);
    Listen(0.05);
    std::vector<float> flat = Listen(0.25);
    EXPECT_NEAR(Testing::MeasureLevel(flat, 0), Testing::MeasureLevel(flat, 1), 1e-3f);
}

TEST(AudioEngine, AMissingDeviceWarnsAndTheGameRunsSilent) {
    Testing::LogGuard log;
    log.Expect(LogLevel::Warning, "the game runs silent");
    AudioEngine engine{{AudioDevice::Default, "No such sound device", rate}};
    EXPECT_FALSE(engine.HasDevice());
    auto source = engine.CreateVoice();
    source->SetClip(AudioClip::FromSamples("tone", 1, rate, Testing::Sine(440, 0.5f, rate)));
    source->Play();
    engine.Update(0.25);
    EXPECT_EQ(source->TimeSamples(), rate / 4);
    engine.Update(0.5);
    EXPECT_FALSE(source->IsPlaying());
}

/// A device that asks for sound from a thread of its own, as the system's does, but only when the test lets
/// it, and in periods of the system device's size.
class PullingDevice final : public Detail::AudioOutput {
public:
    static constexpr int period = 1024;

    bool StartPulling(Pull given) override {
        pull = std::move(given);
        return true;
    }
    void Submit(std::span<const float> /*interleaved*/) override {
        ADD_FAILURE() << "a pulling device was sent sound";
    }
    void Render(std::span<float> interleaved) override {
        std::fill(interleaved.begin(), interleaved.end(), 0.0f);
    }

    /// Plays `frames` frames on the device's thread while the game's thread only waits for it: a frame as
    /// long as the sound.
    std::vector<float> Play(int frames) {
        std::vector<float> heard(2 * static_cast<size_t>(frames));
        std::thread device([&] {
            for (size_t at = 0; at < heard.size(); at += 2 * period) {
                pull(std::span<float>(heard).subspan(at, std::min<size_t>(2 * period, heard.size() - at)));
            }
        });
        device.join();
        return heard;
    }

private:
    Pull pull;
};

struct PulledEngine {
    PulledEngine() {
        auto made = std::make_unique<PullingDevice>();
        device = made.get();
        engine = std::make_unique<AudioEngine>(std::move(made), rate);
    }
    PullingDevice* device = nullptr;
    std::unique_ptr<AudioEngine> engine;
};

TEST(AudioEngine, StreamedMusicPlaysThroughALongFrameWithoutAGap) {
    Testing::LogGuard log;
    PulledEngine pulled;
    AudioEngine& engine = *pulled.engine;
    std::vector<float> tone = Testing::Sine(440, 2.0f, rate);
    std::vector<uint8_t> encoded = Testing::EncodeVorbis(tone, 1, rate);
    auto music = engine.CreateVoice();
    music->SetClip(AudioClip::Decode("music.ogg", encoded, ClipStorage::Streamed));
    ASSERT_TRUE(music->Clip()->IsStreamed());
    music->loop = true;
    music->Play();
    engine.Update(1.0 / 60.0);

    // Three seconds, through the loop's seam, with the game's thread stalled all along.
    const int frames = 3 * rate;
    std::vector<float> heard = pulled.device->Play(frames);
    std::shared_ptr<AudioClip> decoded = AudioClip::Decode("music.ogg", encoded, ClipStorage::Decoded);
    std::unique_ptr<Detail::ClipReader> whole = decoded->OpenReader();
    const int length = music->Clip()->Samples();
    int wrong = 0;
    for (int i = 0; i < frames; ++i) {
        float expected = whole->Frame(i % length)[0];
        wrong += std::abs(heard[2 * static_cast<size_t>(i)] - expected) > 1e-4f ||
                 heard[2 * static_cast<size_t>(i) + 1] != heard[2 * static_cast<size_t>(i)];
    }
    EXPECT_EQ(wrong, 0) << "every frame plays once, in order, with nothing lost or doubled";
    EXPECT_EQ(music->TimeSamples(), frames % length) << "the voice moved on with the device";

    // The game's frames after the stall change nothing already played, and move nothing on.
    engine.Update(0.3);
    EXPECT_EQ(music->TimeSamples(), frames % length);
}

TEST(AudioEngine, ASoundStartedInAFrameIsHeardInTheDevicesNextPeriodWithItsSettings) {
    Testing::LogGuard log;
    PulledEngine pulled;
    AudioEngine& engine = *pulled.engine;
    auto effects = engine.CreateVoice();
    pulled.device->Play(PullingDevice::period);

    // Set up and started with no Update between, as a sound played at a point is.
    std::vector<float> click(rate / 10, 0.8f);
    effects->SetVolume(0.5f);
    effects->PlayOneShot(AudioClip::FromSamples("click", 1, rate, click));
    EXPECT_TRUE(effects->IsPlaying());
    std::vector<float> heard = pulled.device->Play(rate / 5);
    EXPECT_FLOAT_EQ(heard[0], 0.4f) << "from the first frame, at its volume";
    EXPECT_FLOAT_EQ(heard[2 * (rate / 10 - 1)], 0.4f);
    EXPECT_EQ(heard[2 * (rate / 10)], 0.0f) << "and once";
    EXPECT_FALSE(effects->IsPlaying()) << "it ended on the device's thread";

    engine.Update(1.0 / 60.0);
    EXPECT_FALSE(effects->IsPlaying());
    EXPECT_EQ(pulled.device->Play(PullingDevice::period)[0], 0.0f);
}

TEST(AudioEngine, FramesFollowTheClockWithoutDrift) {
    AudioEngine engine{{AudioDevice::None, "", 44100}};
    auto source = engine.CreateVoice();
    source->SetClip(AudioClip::FromSamples("long", 1, 44100, std::vector<float>(44100 * 4)));
    source->Play();
    for (int i = 0; i < 180; ++i) {
        engine.Update(1.0 / 60.0);
    }
    EXPECT_NEAR(source->TimeSamples(), 3 * 44100, 1);
    engine.Update(-1.0);
    engine.Update(std::nan(""));
    EXPECT_NEAR(source->TimeSamples(), 3 * 44100, 1) << "a bad frame time moves nothing";
}

} // namespace
