/*
 * Tests how encoded or generated samples become clips, how voices play them, and how the worker
 * runs queued jobs. Sound is synthesised, encoded in memory and handed to a clip; a voice on an
 * engine without a device then plays it, and time moves only when the test calls Update. The
 * output is read back from the voice's history and measured for pitch and level, or compared with
 * another voice's. Expected errors are registered with the log guard before the call that logs
 * them. The worker test uses a gate and a promise in place of sleeps.
 */
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_voice.h"
#include "platform/audio/decode_worker.h"
#include "platform/base/files.h"
#include "platform/base/math.h"

#include "sound_files.h"
#include "support/log_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <ostream>
#include <vector>

using namespace Platform;

namespace {

/// Plays `clip` on an engine with no device and returns the last stretch of its output, of `seconds`.
std::vector<float> Hear(const std::shared_ptr<AudioClip>& clip, double seconds, int sampleRate = 48000) {
    AudioEngine engine{{AudioDevice::None, "", sampleRate}};
    auto source = engine.CreateVoice();
    source->SetClip(clip);
    source->Play();
    engine.Update(seconds);
    // Both channels are read after the one update, so index i is the same moment in each, and they
    // can be interleaved into the left, right order that the measuring helpers index by channel.
    std::vector<float> left(AudioVoice::outputHistory);
    std::vector<float> right(AudioVoice::outputHistory);
    source->GetOutputData(left, 0);
    source->GetOutputData(right, 1);
    std::vector<float> stereo;
    for (size_t i = 0; i < left.size(); ++i) {
        stereo.push_back(left[i]);
        stereo.push_back(right[i]);
    }
    return stereo;
}

/// Mono noise of `seconds` at 22050 Hz as Ogg Vorbis: any frame out of place shows in it, and its stream runs
/// to many pages.
std::vector<uint8_t> NoiseOgg(uint64_t seed, int seconds) {
    Random random(seed);
    // Widened to size_t before the multiplication; 3 seconds give 66150 samples.
    std::vector<float> noise(static_cast<size_t>(seconds) * 22050);
    for (float& sample : noise) {
        sample = random.Range(-0.5f, 0.5f);
    }
    return Testing::EncodeVorbis(noise, 1, 22050);
}

struct FileCase {
    const char* name;
    int channels;
    int sampleRate;
    ClipStorage storage;

    // Found by GoogleTest through argument lookup, so a failing case prints its file name instead
    // of its raw bytes.
    friend void PrintTo(const FileCase& file, std::ostream* out) { *out << file.name; }
};

class ClipFiles : public testing::TestWithParam<FileCase> {};

TEST_P(ClipFiles, DecodeToTheirLengthRateAndPitch) {
    Testing::LogGuard log;
    const FileCase& file = GetParam();
    std::vector<float> sine = Testing::Sine(1000, 2.0f, file.sampleRate, file.channels);
    bool wav = std::string(file.name).ends_with(".wav");
    std::vector<uint8_t> bytes = wav ? Testing::EncodeWav16(sine, file.channels, file.sampleRate)
                                     : Testing::EncodeVorbis(sine, file.channels, file.sampleRate);
    MemoryFileSystem files;
    files.WriteAtomic(file.name, std::string(bytes.begin(), bytes.end()));
    auto clip = AudioClip::Load(files, file.name, file.storage);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), file.channels);
    EXPECT_EQ(clip->Frequency(), file.sampleRate);
    // Samples counts frames, not single values: 2 seconds at 22050 Hz are 44100 for mono and
    // stereo alike.
    EXPECT_EQ(clip->Samples(), 2 * file.sampleRate);
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
    // The Auto cases must come out as not streamed, since a clip of 2 seconds is short enough to
    // decode whole.
    EXPECT_EQ(clip->IsStreamed(), file.storage == ClipStorage::Streamed);
    // Stops half a second before the clip ends, so the history holds tone and not the silence
    // after it.
    std::vector<float> heard = Hear(clip, 1.5);
    for (int channel : {0, 1}) {
        // Both output channels are checked for mono files too, so a mono clip has to reach left
        // and right at full level.
        EXPECT_NEAR(Testing::MeasureFrequency(heard, channel, 48000), 1000.0f, 50.0f);
        // A sine with a peak of 0.5 has a root mean square of 0.5 / sqrt(2), about 0.354.
        EXPECT_NEAR(Testing::MeasureLevel(heard, channel), 0.5f / std::sqrt(2.0f), 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ClipFiles,
                         testing::Values(FileCase{"mono.ogg", 1, 44100, ClipStorage::Decoded},
                                         FileCase{"stereo.ogg", 2, 48000, ClipStorage::Decoded},
                                         FileCase{"streamed.ogg", 2, 22050, ClipStorage::Streamed},
                                         FileCase{"mono.wav", 1, 22050, ClipStorage::Auto},
                                         FileCase{"stereo.wav", 2, 48000, ClipStorage::Auto}),
                         [](const testing::TestParamInfo<FileCase>& info) {
                             // GoogleTest allows no dot in a test name, so "mono.ogg" becomes
                             // "mono_ogg". A name without a dot would make replace throw, as find
                             // would return npos.
                             std::string name = info.param.name;
                             return name.replace(name.find('.'), 1, "_");
                         });

TEST(AudioClip, LongOggStreamsAndLoopsBackToItsStart) {
    Testing::LogGuard log;
    // One second above the threshold, so the default storage has to choose streaming.
    std::vector<float> sine = Testing::Sine(500, AudioClip::streamAboveSeconds + 1.0f, 8000);
    auto clip = AudioClip::Decode("music.ogg", Testing::EncodeVorbis(sine, 1, 8000));
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsStreamed());
    AudioEngine engine{{AudioDevice::None, "", 8000}};
    auto source = engine.CreateVoice();
    source->SetClip(clip);
    source->loop = true;
    source->SetTime(10.5f);
    source->Play();
    engine.Update(1.0);
    // From 10.5 s, one second of play runs 0.5 s to the end of an 11 s clip and 0.5 s past its
    // start: 0.5 * 8000 = 4000. The figures rest on a threshold of 10 s, so a change to it means a
    // new start time above.
    EXPECT_EQ(source->TimeSamples(), 4000);
    std::vector<float> left(AudioVoice::outputHistory);
    source->GetOutputData(left, 0);
    std::vector<float> stereo;
    // Doubles each sample, because the measuring helper expects interleaved stereo.
    for (float sample : left) {
        stereo.insert(stereo.end(), {sample, sample});
    }
    EXPECT_NEAR(Testing::MeasureFrequency(stereo, 0, 8000), 500.0f, 30.0f);
}

TEST(AudioClip, AStreamedClipPlaysWhatTheDecodedOneDoesThroughLongFramesJumpsAndLoops) {
    Testing::LogGuard log;
    std::vector<uint8_t> bytes = NoiseOgg(11, 3);
    auto decoded = AudioClip::Decode("decoded.ogg", bytes, ClipStorage::Decoded);
    auto streamed = AudioClip::Decode("streamed.ogg", bytes, ClipStorage::Streamed);
    ASSERT_NE(decoded, nullptr);
    ASSERT_NE(streamed, nullptr);
    AudioEngine engine{{AudioDevice::None, "", 48000}};
    std::shared_ptr<AudioVoice> voices[] = {engine.CreateVoice(), engine.CreateVoice()};
    voices[0]->SetClip(decoded);
    voices[1]->SetClip(streamed);
    for (const std::shared_ptr<AudioVoice>& voice : voices) {
        voice->loop = true;
        // Slower than the clip's own rate, so that play reads frames twice across every seam.
        voice->SetPitch(0.93f);
        voice->Play();
    }
    std::vector<float> heard[2] = {std::vector<float>(AudioVoice::outputHistory),
                                   std::vector<float>(AudioVoice::outputHistory)};
    // By frame 150 the voices have covered about 2.67 s of the 3 s clip. The jump back to 0.4 s
    // and the 4.39 s played after it then carry them over the loop seam once.
    for (int frame = 0; frame < 400; ++frame) {
        if (frame == 150) {
            for (const std::shared_ptr<AudioVoice>& voice : voices) {
                voice->SetTime(0.4f);
            }
        }
        // A scene change's long frame now and then.
        engine.Update(frame % 97 == 0 ? 0.2 : 1.0 / 60.0);
        for (int i = 0; i < 2; ++i) {
            voices[i]->GetOutputData(heard[i], 0);
        }
        // Compared exactly, not within a tolerance: streaming must give the same floats as
        // decoding whole. The assert stops at the first frame that differs, which is the one worth
        // looking at.
        ASSERT_EQ(heard[0], heard[1]) << "frame " << frame;
        ASSERT_TRUE(voices[1]->IsPlaying());
    }
    // Two silent voices would also compare equal, so some sound is required.
    EXPECT_TRUE(std::any_of(heard[1].begin(), heard[1].end(), [](float sample) { return sample != 0.0f; }));
    EXPECT_EQ(voices[0]->TimeSamples(), voices[1]->TimeSamples());
}

TEST(AudioClip, MissingUnreadableAndDamagedFilesLogTheirPath) {
    Testing::LogGuard log;
    std::vector<float> sine = Testing::Sine(440, 0.5f, 22050);
    std::vector<uint8_t> ogg = Testing::EncodeVorbis(sine, 1, 22050);
    std::vector<uint8_t> wav = Testing::EncodeWav16(sine, 1, 22050);
    MemoryFileSystem files;
    // Forty bytes keep the Ogg page header but end inside the first Vorbis header, so the file is
    // known as Ogg and fails later than the noise does.
    files.WriteAtomic("sound/cut.ogg", std::string(ogg.begin(), ogg.begin() + 40));
    // Thirty bytes end before a WAV file's data chunk can begin.
    files.WriteAtomic("sound/headless.wav", std::string(wav.begin(), wav.begin() + 30));
    files.WriteAtomic("sound/noise.ogg", std::string(500, 'Z'));
    const std::pair<const char*, const char*> cases[] = {
        {"sound/missing.ogg", "no such file"},
        {"sound/cut.ogg", "not Vorbis data"},
        {"sound/headless.wav", "no sound data"},
        {"sound/noise.ogg", "neither Ogg Vorbis nor WAV"},
    };
    for (const auto& [path, reason] : cases) {
        log.Expect(LogLevel::Error, fmt::format("'{}': {}", path, reason));
        EXPECT_EQ(AudioClip::Load(files, path), nullptr) << path;
    }
    // The same path gave "not Vorbis data" above; with reads failing, the reason has to change,
    // which tells a read error from bad contents.
    files.failReads = true;
    log.Expect(LogLevel::Error, "'sound/cut.ogg': the file cannot be read");
    EXPECT_EQ(AudioClip::Load(files, "sound/cut.ogg"), nullptr);
}

TEST(AudioClip, DamageInAStreamIsLoggedOnceAndPlaysOnAsSilence) {
    Testing::LogGuard log;
    std::vector<uint8_t> bytes = NoiseOgg(7, 5);
    // Scrambling pages in the middle keeps the headers and the last page, so the length still reads.
    std::vector<size_t> pages;
    // Written as i + 4 <= size, since size - 4 would wrap around for fewer than four bytes. Ogg
    // pages begin with "OggS".
    for (size_t i = 0; i + 4 <= bytes.size(); ++i) {
        if (std::equal(bytes.begin() + static_cast<long>(i), bytes.begin() + static_cast<long>(i) + 4,
                       "OggS")) {
            pages.push_back(i);
        }
    }
    // Leaves whole pages on both sides of the damage: with 7 pages, pages 3 and 4 are overwritten,
    // and 0 to 2 and 5 to 6 stay.
    ASSERT_GT(pages.size(), 6u);
    for (size_t i = pages[pages.size() / 2]; i < pages[pages.size() / 2 + 2]; ++i) {
        // Keeps the low byte of the product, so the damage is the same on every run.
        bytes[i] = static_cast<uint8_t>(i * 7919);
    }
    log.Expect(LogLevel::Error, "decoded.ogg");
    EXPECT_EQ(AudioClip::Decode("decoded.ogg", bytes, ClipStorage::Decoded), nullptr);
    // The same bytes that fail to decode whole still open as a stream, because the damage is only
    // met once play reaches it.
    auto clip = AudioClip::Decode("broken.ogg", bytes, ClipStorage::Streamed);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), 5 * 22050);
    AudioEngine engine{{AudioDevice::None, "", 22050}};
    auto source = engine.CreateVoice();
    source->SetClip(clip);
    source->Play();
    log.Expect(LogLevel::Error, "broken.ogg");
    // Sixty steps of 0.1 s allow 6 s for a 5 s clip; the bound keeps the test from hanging if the
    // voice never stops.
    for (int i = 0; i < 60 && source->IsPlaying(); ++i) {
        engine.Update(0.1);
    }
    EXPECT_FALSE(source->IsPlaying()) << "the clip still ends";
}

TEST(AudioClip, GeneratedSamplesNeedPlayableShape) {
    Testing::LogGuard log;
    log.Expect(LogLevel::Error, "six");
    // Sixty values divide evenly into six channels, so the channel count alone is what gets
    // refused.
    EXPECT_EQ(AudioClip::FromSamples("six", 6, 48000, std::vector<float>(60)), nullptr);
    // Five values in two channels make two whole frames and one value over.
    auto odd = AudioClip::FromSamples("odd", 2, 48000, std::vector<float>(5));
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->Samples(), 2) << "a trailing half frame is dropped";
}

} // namespace

namespace {

/// Notes the order it ran in, and says when it has.
struct NotedJob : Detail::DecodeJob {
    NotedJob(std::vector<int>& order, int name) : order(order), name(name) {}
    void RunOnWorker() override {
        // Runs on the worker's thread without a lock. The test reads the vector only after waiting
        // on the promise, so the push has to come before set_value.
        order.push_back(name);
        if (last) {
            done.set_value();
        }
    }
    std::vector<int>& order;
    int name;
    // Set on one job only, before it is posted; that job must run once, as a promise throws when
    // set twice.
    bool last = false;
    std::promise<void> done;
};

} // namespace

TEST(DecodeWorker, RunsWhatIsAskedInOrderAndSkipsAJobItsOwnerLetGo) {
    std::vector<int> order;
    auto first = std::make_shared<NotedJob>(order, 1);
    auto gone = std::make_shared<NotedJob>(order, 2);
    auto last = std::make_shared<NotedJob>(order, 3);
    last->last = true;
    std::future<void> done = last->done.get_future();
    // Declared after the vector and the jobs, so it is destroyed before them.
    Detail::DecodeWorker worker;
    {
        // Held so that none runs before all are asked and the second is let go.
        auto held = std::make_shared<std::promise<void>>();
        // Blocks the worker until the promise is set, which keeps the jobs posted behind it
        // waiting.
        struct Gate : Detail::DecodeJob {
            std::shared_future<void> open;
            void RunOnWorker() override { open.wait(); }
        };
        auto gate = std::make_shared<Gate>();
        gate->open = held->get_future().share();
        worker.Post(gate);
        worker.Post(first);
        worker.Post(gone);
        worker.Post(last);
        // Drops the test's only reference while the job is still queued; the other jobs keep their
        // owners until the test ends.
        gone.reset();
        held->set_value();
        // Jobs run in the order posted, so once the third is done the second has had its turn, and
        // its absence from the list is final.
        done.wait();
    }
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}
