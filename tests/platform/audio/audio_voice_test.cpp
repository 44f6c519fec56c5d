/*
 * Checks a voice's playback rules by stepping an engine without a device, so time moves only by
 * the seconds a test passes in. Each test sets up the fixture's voice, steps the engine, then
 * reads back the position, playing state or output samples. Calls on the voice show in its state
 * at once, while positions advance only in a step. With the tone at 24000 frames a second, a
 * quarter of a second at normal pitch is 6000 frames.
 */
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_voice.h"

#include "sound_files.h"
#include "support/log_guard.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Platform;

namespace {

/// An engine with no device at 48 kHz, stepped in whole frames, and a one-second tone at 24 kHz: its
/// positions move at half the engine's rate, which shows they count the clip's own frames.
class SourceTest : public testing::Test {
protected:
    // Splitting a time into several steps matters where the test must cross a clip's end or seam
    // between updates.
    void Step(double seconds, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            engine.Update(seconds);
        }
    }

    Testing::LogGuard log;
    AudioEngine engine{{AudioDevice::None, "", 48000}};
    std::shared_ptr<AudioClip> tone =
        AudioClip::FromSamples("tone", 1, 24000, Testing::Sine(440, 1.0f, 24000));
    // This is the test's own share of the voice; ASourceLetGoIsNoLongerMixed relies on no other
    // lasting owner.
    std::shared_ptr<AudioVoice> source = engine.CreateVoice();
};

TEST_F(SourceTest, PlaysAtOnceAndCountsTheClipsOwnFrames) {
    source->SetClip(tone);
    source->Play();
    EXPECT_TRUE(source->IsPlaying()) << "playing in the same frame as play";
    EXPECT_EQ(source->TimeSamples(), 0);
    Step(0.25);
    EXPECT_EQ(source->TimeSamples(), 6000);
    EXPECT_FLOAT_EQ(source->Time(), 0.25f);
    source->SetPitch(2.0f);
    Step(0.25);
    // Pitch scales the advance: 6000 + 0.25 × 24000 × 2 = 18000.
    EXPECT_EQ(source->TimeSamples(), 18000);
}

TEST_F(SourceTest, NaturalEndAndStopRewind) {
    source->SetClip(tone);
    source->Play();
    Step(0.1, 9);
    EXPECT_EQ(source->TimeSamples(), 21600);
    // Nine steps reached 0.9 × 24000 = 21600 of 24000 frames. Two more pass the end, so the result
    // does not hang on whether the tenth step lands exactly on it.
    Step(0.1, 2);
    EXPECT_FALSE(source->IsPlaying()) << "the clip ends without a device";
    EXPECT_EQ(source->TimeSamples(), 0);

    source->Play();
    Step(0.5);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->TimeSamples(), 0);
    Step(0.5);
    EXPECT_EQ(source->TimeSamples(), 0);
}

TEST_F(SourceTest, StartsWhereThePositionWasSet) {
    source->SetClip(tone);
    source->SetTimeSamples(12000);
    EXPECT_EQ(source->TimeSamples(), 12000) << "a position set while stopped reads back";
    source->Play();
    EXPECT_EQ(source->TimeSamples(), 12000);
    Step(0.25);
    EXPECT_EQ(source->TimeSamples(), 18000);

    source->Play();
    EXPECT_EQ(source->TimeSamples(), 0) << "play on a playing source restarts it";
    Step(0.25);
    // Unlike the plain Play above, which rewinds to 0, this one must honour the position just
    // asked for.
    source->SetTimeSamples(3000);
    source->Play();
    EXPECT_EQ(source->TimeSamples(), 3000) << "a position set just before play holds while playing too";
}

TEST_F(SourceTest, LoopsWrapInsteadOfEnding) {
    source->SetClip(tone);
    source->loop = true;
    source->Play();
    // 1.5 seconds is 36000 frames, and wrapping at the clip's 24000 leaves 12000.
    Step(0.5, 3);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->TimeSamples(), 12000);
}

TEST_F(SourceTest, ListenerPauseHoldsPositionsUnlessIgnored) {
    std::shared_ptr<AudioVoice> menu = engine.CreateVoice();
    menu->ignoreListenerPause = true;
    for (AudioVoice* each : {source.get(), menu.get()}) {
        each->SetClip(tone);
        each->Play();
    }
    Step(0.25);
    engine.Listener().paused = true;
    Step(0.25);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->TimeSamples(), 6000);
    EXPECT_TRUE(menu->IsPlaying());
    EXPECT_EQ(menu->TimeSamples(), 12000);
    engine.Listener().paused = false;
    // No step lies between clearing the flag and this check, so the playing state must follow the
    // listener directly.
    EXPECT_TRUE(source->IsPlaying());
    Step(0.25);
    EXPECT_EQ(source->TimeSamples(), 12000);
}

TEST_F(SourceTest, PauseHoldsAndUnpauseGoesOn) {
    source->SetClip(tone);
    source->Play();
    Step(0.25);
    source->Pause();
    Step(0.25);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->TimeSamples(), 6000);
    source->UnPause();
    Step(0.25);
    EXPECT_EQ(source->TimeSamples(), 12000);
}

TEST_F(SourceTest, AnotherClipStopsAndRewinds) {
    source->SetClip(tone);
    source->Play();
    Step(0.25);
    source->SetClip(AudioClip::FromSamples("other", 1, 24000, Testing::Sine(220, 1.0f, 24000)));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->TimeSamples(), 0);
}

TEST_F(SourceTest, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
    auto blip = AudioClip::FromSamples("blip", 1, 48000, Testing::Sine(1000, 0.1f, 48000));
    source->PlayOneShot(blip);
    EXPECT_TRUE(source->IsPlaying()) << "a one-shot sounds at once";
    EXPECT_EQ(source->TimeSamples(), 0) << "it has no position of the source's";
    Step(0.05);
    std::vector<float> heard(256);
    // The output is a single channel, but MeasureLevel reads pairs, so this measures every second
    // sample. That is enough to tell sound from silence.
    source->GetOutputData(heard, 0);
    EXPECT_GT(Testing::MeasureLevel(heard, 0), 0.0f);
    // The blip lasts 0.1 seconds and 0.05 have gone, so this step carries it past its end.
    Step(0.1);
    EXPECT_FALSE(source->IsPlaying());

    source->SetClip(tone);
    source->Play();
    source->PlayOneShot(blip);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying()) << "stop ends the one-shots too";
}

TEST_F(SourceTest, OutputDataHoldsTheLatestSamples) {
    auto level = AudioClip::FromSamples("dc", 2, 48000, std::vector<float>(2 * 48000, 0.25f));
    source->SetClip(level);
    source->SetVolume(0.5f);
    source->Play();
    Step(0.01);
    // Ten samples more than the voice keeps, so the front of the buffer has no history to show.
    // The newest sample is last: 0.25 × 0.5 = 0.125.
    std::vector<float> left(AudioVoice::outputHistory + 10);
    source->GetOutputData(left, 0);
    EXPECT_FLOAT_EQ(left.front(), 0.0f) << "beyond the history reads 0";
    EXPECT_FLOAT_EQ(left.back(), 0.125f);

    source->SetVolume(0.0f);
    Step(0.01);
    // 480 samples are exactly the last step, 0.01 × 48000, so the buffer holds the whole ramp from
    // 0.125 to 0 and its middle is half way, 0.0625.
    std::vector<float> fade(480);
    source->GetOutputData(fade, 0);
    EXPECT_NEAR(fade.front(), 0.125f, 0.001f) << "a change of volume ramps over a block rather than clicking";
    EXPECT_NEAR(fade[240], 0.0625f, 0.001f);
    EXPECT_FLOAT_EQ(fade.back(), 0.0f);

    source->Stop();
    Step(0.1);
    source->GetOutputData(left, 1);
    EXPECT_FLOAT_EQ(left.back(), 0.0f) << "a stopped source outputs silence";
}

TEST_F(SourceTest, SettingsAreClamped) {
    source->SetVolume(2.0f);
    source->SetPitch(-1.0f);
    source->SetSpatialBlend(1.5f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(source->Pitch(), 0.0f);
    EXPECT_FLOAT_EQ(source->SpatialBlend(), 1.0f);
    source->SetClip(tone);
    // A position is held to the clip's last frame, 23999, not to its length.
    source->SetTimeSamples(1 << 30);
    EXPECT_EQ(source->TimeSamples(), tone->Samples() - 1);
    source->SetTimeSamples(-5);
    EXPECT_EQ(source->TimeSamples(), 0);
}

TEST_F(SourceTest, ASourceLetGoIsNoLongerMixed) {
    std::weak_ptr<AudioVoice> weak = source;
    source->SetClip(tone);
    source->Play();
    // The engine must not keep a voice alive, even one still playing. The check comes after a
    // step, so a share held briefly while mixing is gone by then.
    source.reset();
    Step(0.1);
    EXPECT_TRUE(weak.expired());
}

} // namespace
